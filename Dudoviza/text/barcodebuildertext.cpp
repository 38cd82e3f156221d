// The barcode's text items: the main text under the bars, the characters outside the symbol,
// the ISSN add-on's digits and the lines above the symbol (book number, title, label). Each is
// a text item in the barcode's font whose origin, the upper-left corner of its text box, is
// placed in the barcode's frame; the characters of UPC and EAN are then aligned by their ink.
#include "Dudoviza/text/barcodebuilder.h"

#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/text/keptcharwidths.h"
#include "Dudoviza/text/pbarcodedlg.h"
#include "Dudoviza/text/shorttypesets.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/textps/glyphoutlinereader.h"
#include "platform/core/textcodec.h"

#include <string>

namespace {

// Engine units (1/742 inch) of a length in millimetres, truncated toward zero.
constexpr double kEngineUnitsPerInch = 742.0;

int ToEngineUnits(double dMillimetres)
{
    return static_cast<int>(dMillimetres * kEngineUnitsPerInch / barcode::MILLIMETRES_PER_INCH);
}

double FromEngineUnits(int nUnits)
{
    return nUnits * barcode::MILLIMETRES_PER_INCH / kEngineUnitsPerInch;
}

// ITF-14's bearer bar below the symbol, which the main text goes under.
constexpr double kTextBearer = 4.8;
// Sizes in points of the outside characters of UPC-A and UPC-E, at magnification 1.
constexpr double kUPCOutsidePoints = 9.0;
// The add-on's digits: the second this many modules after the first, the mark after it.
constexpr double kAddOnDigitModules = 9.0;
constexpr double kAddOnMarkModules = 6.5;
// The add-on's digits stand this many modules right of the main symbol's end.
constexpr double kAddOnTextModules = 13.0;
// The book-number lines are spread over this many modules.
constexpr int kISSNSpanModules = 124;
constexpr int kISBNSpanModules = 95;
// Code 128 tokens of seven characters and more are keywords that print nothing.
constexpr int kCode128PrintedTokenLength = 7;
// Cells of a one-character text: the character and the paragraph end.
constexpr int kOneCharCells = 2;
// Cells of the add-on's text: two digits, two moves, the mark and the paragraph end.
constexpr int kAddOnCells = 6;
constexpr WORD kMarkChar = '>';

const RECT kTypesetRect{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT};

// Millimetres from bounds in points.
void RectInMillimetres(const CFRect& rc, double* pdRect)
{
    pdRect[0] = rc.left;
    pdRect[1] = rc.top;
    pdRect[2] = rc.right;
    pdRect[3] = rc.bottom;
    PointsToMillimetres(pdRect);
}

// The fields of a rectangle of four doubles; bottom is the larger y, the top edge here.
constexpr int kLeft = 0;
constexpr int kRight = 2;
constexpr int kBottom = 3;

} // namespace

// The font is looked up when the first text is made: a barcode without texts needs none.
CTextItem* CBarcodeItemBuilder::NewText(double dXSize, double dYSize, BOOL bStandInSize)
{
    if (!m_bFontFound) {
        m_dlg.LookUpBarcodeFont(m_nFontLib, m_wFontId, &m_dFaceSize);
        m_bFontFound = TRUE;
    }
    const double dFactor = bStandInSize ? m_dFaceSize : 1.0;
    // The widths taken for the text before are not this one's, even at its address.
    m_pWidthsItem = nullptr;
    auto* pItem = new CTextItem;
    m_dlg.MakeBarcodeLineEnv(pItem->m_LineEnv, dXSize * dFactor, dYSize * dFactor, m_nFontLib, m_wFontId);
    return pItem;
}

void CBarcodeItemBuilder::MoveText(CTextItem* pItem, double x, double y)
{
    pItem->Offset(x * barcode::POINTS_PER_MILLIMETRE, y * barcode::POINTS_PER_MILLIMETRE);
}

void CBarcodeItemBuilder::TypesetText(CTextItem* pItem)
{
    CShortTextTypesets::Shared().Typeset(*pItem, kTypesetRect);
    pItem->CalcTextExtent();
    pItem->InvalidateBounds();
}

void CBarcodeItemBuilder::TypesetBeforeMeasure(CTextItem* pItem)
{
    CShortTextTypesets::Shared().Typeset(*pItem, kTypesetRect);
    pItem->InvalidateBounds();
}

void CBarcodeItemBuilder::AddText(CTextItem* pItem)
{
    m_group.AddItem(CGExtItem(pItem));
}

BOOL CBarcodeItemBuilder::MeasureInk(CTextItem* pItem, int nInkSides, double* pdBox, double* pdInk)
{
    RectInMillimetres(pItem->GetBoundRect(TRUE), pdBox);
    // Only the outlines' bounds are wanted: they are walked, not made into curves; the reader
    // is made when a glyph is read for the first time.
    CFRect ink;
    if (!pItem->GetCurvesBounds(ink, m_pOutlines, nInkSides))
        return FALSE;
    RectInMillimetres(ink, pdInk);
    return TRUE;
}

void CBarcodeItemBuilder::AlignByCurves(CTextItem* pItem)
{
    double box[4];
    double ink[4];
    if (!MeasureInk(pItem, CURVESIDE_LEFT | CURVESIDE_BOTTOM, box, ink))
        return;
    m_dAlignX = box[kLeft] - ink[kLeft];
    m_dAlignY = box[kBottom] - ink[kBottom];
    MoveText(pItem, m_dAlignX, m_dAlignY);
}

int CBarcodeItemBuilder::CharWidth(const CTextItem* pItem, WORD wChar)
{
    CKeptCharWidths& kept = CKeptCharWidths::Shared();
    if (wChar >= CKeptCharWidths::kCodes)
        return kept.Width(m_FontSize, pItem->m_LineEnv, wChar);
    if (pItem != m_pWidthsItem) {
        m_Widths = kept.Known(pItem->m_LineEnv);
        m_pWidthsItem = pItem;
    }
    if (!m_Widths.known.test(wChar)) {
        m_Widths.widths[wChar] = kept.Width(m_FontSize, pItem->m_LineEnv, wChar);
        m_Widths.known.set(wChar);
    }
    return m_Widths.widths[wChar];
}

// ---- The main text

void CBarcodeItemBuilder::AddMainText(int c)
{
    const int nChars = m_Layout.nElements > 0 ? m_nElements / m_Layout.nElements : 0;
    const int nKind = m_dlg.m_nKind;
    // UPC-A's end digits stand outside the symbol; Code 93's start and stop print nothing.
    if ((nKind == BARCODE_UPCA || nKind == BARCODE_CODE93) && (c == 0 || c == nChars - 1))
        return;
    if (nKind == BARCODE_CODE128) {
        AddCode128Token(c);
        return;
    }
    const CString& text = m_dlg.m_strText;
    if (m_nTextIndex >= text.GetLength())
        return;
    AddMainTextChar(m_dX, static_cast<BYTE>(text[m_nTextIndex++]), 0);
    // The ITF kinds walk a digit pair at a time: the second digit one character further.
    if ((nKind == BARCODE_ITF || nKind == BARCODE_ITF14) && m_nTextIndex < text.GetLength()) {
        const double w = (m_Layout.nWide * m_dRatio + m_Layout.nNarrow) * m_dModule;
        AddMainTextChar(m_dX + w, static_cast<BYTE>(text[m_nTextIndex++]), 0);
    }
}

// A character at x; the move before it makes up for where the previous one ended. nWidthAfter
// adds a character written right after this one without a move.
void CBarcodeItemBuilder::AddMainTextChar(double x, WORD wChar, int nWidthAfter)
{
    if (m_bFirstChar) {
        m_dFirstX = x;
        m_bFirstChar = FALSE;
    } else {
        m_pMainCells->AddMove(ToEngineUnits(x) - ToEngineUnits(m_dPrevX) - m_nPrevWidth);
    }
    m_pMainCells->AddChar(wChar);
    m_dPrevX = x;
    m_nPrevWidth = CharWidth(m_pMainText, wChar) + nWidthAfter;
}

// A character prints itself, a digit pair both digits, a keyword in parentheses its first and
// last letters; the start and code set keywords print nothing.
void CBarcodeItemBuilder::AddCode128Token(int c)
{
    if (c >= m_dlg.m_nCode128Count || c >= CODE128_MAXTOKENS)
        return;
    const CString& text = m_dlg.m_strText;
    const int n = m_dlg.m_nCode128Len[c];
    const int nStart = m_nTextIndex;
    m_nTextIndex += n;
    if (n <= 0 || n >= kCode128PrintedTokenLength || nStart + n > text.GetLength())
        return;
    WORD wFirst = static_cast<BYTE>(text[nStart]);
    WORD wSecond = 0;
    if (n == 2) {
        wSecond = static_cast<BYTE>(text[nStart + 1]);
    } else if (n > 2) {
        wFirst = static_cast<BYTE>(text[nStart + 1]);
        wSecond = static_cast<BYTE>(text[nStart + n - 2]);
    }
    const int nPrinted = wSecond != 0 ? 2 : 1;
    const double x =
        m_dX + (m_Layout.nWide * m_dRatio + m_Layout.nNarrow) * m_dModule * (2 - nPrinted) / 3;
    const int nSecondWidth = wSecond != 0 ? CharWidth(m_pMainText, wSecond) : 0;
    AddMainTextChar(x, wFirst, nSecondWidth);
    if (wSecond != 0)
        m_pMainCells->AddChar(wSecond);
}

void CBarcodeItemBuilder::FinishMainText()
{
    m_pMainCells->AddEnd();
    m_pMainCells.reset();
    CTextItem* pItem = m_pMainText;
    m_pMainText = nullptr;
    const double dBearer = m_dlg.m_nKind == BARCODE_ITF14 ? kTextBearer : 0.0;
    MoveText(pItem, m_dFirstX + m_dModule, m_dYB - m_dMainDrop - dBearer);
    if (m_dlg.m_nKind <= BARCODE_EAN8) {
        TypesetBeforeMeasure(pItem);
        AlignByCurves(pItem);
    } else {
        TypesetText(pItem);
    }
    AddText(pItem);
}

// ---- Outside the symbol: the first character left of it, the last (or ">") right of it

void CBarcodeItemBuilder::AddOutsideCharacters()
{
    const bool bUPC = m_dlg.m_nKind == BARCODE_UPCA || m_dlg.m_nKind == BARCODE_UPCE;
    const double dSize = bUPC ? kUPCOutsidePoints * m_dScale : m_dFont;
    const double h = bUPC ? 0.0 : m_dModule;
    const double x = m_dX0 - m_dLeftQuiet + h;
    const double y = m_dYB - m_dOutsideDrop;
    const CString& text = m_dlg.m_strText;

    CTextItem* pLeft = NewText(dSize, dSize);
    {
        barcode::CBarcodeTextCells cells(*pLeft, kOneCharCells);
        if (m_Layout.nLeftOutside != 0 && !text.IsEmpty())
            cells.AddChar(static_cast<BYTE>(text[0]));
        cells.AddEnd();
    }
    MoveText(pLeft, x, y);
    TypesetBeforeMeasure(pLeft);
    AlignByCurves(pLeft);
    AddText(pLeft);

    const int nRight = m_Layout.nRightOutside;
    if (nRight == 0 && !(m_dlg.m_nBarcodeType == BARCODE_TYPE_ISBN && m_dlg.m_bAddMark))
        return;
    CTextItem* pRight = NewText(dSize, dSize);
    {
        barcode::CBarcodeTextCells cells(*pRight, kOneCharCells);
        if (nRight == 0)
            cells.AddChar(kMarkChar);
        else if (nRight < text.GetLength())
            cells.AddChar(static_cast<BYTE>(text[nRight]));
        cells.AddEnd();
    }
    MoveText(pRight, x, y);
    TypesetBeforeMeasure(pRight);
    // Its glyph's right edge goes to the end of the right quiet zone (less h).
    double box[4];
    double ink[4];
    if (MeasureInk(pRight, CURVESIDE_RIGHT | CURVESIDE_BOTTOM, box, ink))
        MoveText(pRight, m_dlg.m_dMarginLeft + m_dWidth - h - ink[kRight], box[kBottom] - ink[kBottom]);
    AddText(pRight);
}

// ---- The ISSN add-on's digits, over its bars

void CBarcodeItemBuilder::AddISSNText(double xEnd)
{
    const CString& addOn = m_dlg.m_strAddOn;
    if (addOn.GetLength() < 2)
        return;
    CTextItem* pItem = NewText(m_dFont, m_dFont);
    {
        barcode::CBarcodeTextCells cells(*pItem, kAddOnCells);
        const auto wFirst = static_cast<WORD>(static_cast<BYTE>(addOn[0]));
        const auto wSecond = static_cast<WORD>(static_cast<BYTE>(addOn[1]));
        cells.AddChar(wFirst);
        cells.AddMove(ToEngineUnits(kAddOnDigitModules * m_dModule) - CharWidth(pItem, wFirst));
        cells.AddChar(wSecond);
        if (m_dlg.m_bAddMark) {
            cells.AddMove(ToEngineUnits(kAddOnMarkModules * m_dModule) - CharWidth(pItem, wSecond));
            cells.AddChar(kMarkChar);
        }
        cells.AddEnd();
    }
    MoveText(pItem, xEnd + kAddOnTextModules * m_dModule, m_dYB);
    TypesetText(pItem);
    MoveText(pItem, m_dAlignX, m_dAlignY);
    AddText(pItem);
}

// ---- The lines above the symbol

void CBarcodeItemBuilder::AddBookNumberLine()
{
    const bool bISSN = m_dlg.m_nBarcodeType == BARCODE_TYPE_ISSN;
    std::string text;
    double dSize = m_dFont;
    int nSpan = kISSNSpanModules;
    if (bISSN) {
        text = "ISSN " + std::string(m_dlg.m_strISSN.str());
    } else {
        text = "ISBN " + std::string(m_dlg.m_strISBN.str()) + "-";
        if (m_dlg.m_cISBNCheck != 0)
            text += m_dlg.m_cISBNCheck;
        dSize = m_dFont * 2 / 3;
        nSpan = kISBNSpanModules;
    }
    CTextItem* pItem = NewText(dSize, dSize);
    WORD wWidth = 0;
    {
        barcode::CBarcodeTextCells cells(*pItem, static_cast<int>(text.size()) + 1);
        for (const char ch : text) {
            const auto wChar = static_cast<WORD>(static_cast<BYTE>(ch));
            cells.AddChar(wChar);
            wWidth = static_cast<WORD>(wWidth + CharWidth(pItem, wChar));
        }
        cells.AddEnd();
    }
    const double x = m_dX0 + (nSpan * m_dModule - FromEngineUnits(wWidth)) / 2;
    MoveText(pItem, x, m_dYB + m_dFont / barcode::POINTS_PER_MILLIMETRE);
    TypesetText(pItem);
    AddText(pItem);
}

void CBarcodeItemBuilder::AddTitleLine()
{
    CTextItem* pItem = NewText(m_dFont / 2, m_dFont / 2);
    m_dlg.SetTitleCells(pItem);
    const double dLine = m_dFont / barcode::POINTS_PER_MILLIMETRE;
    double y = m_dYB + m_dlg.m_dMarginTop + dLine * 2 / 3;
    if ((m_dlg.m_nBarcodeType == BARCODE_TYPE_ISSN && !m_dlg.m_strISSN.IsEmpty())
        || (m_dlg.m_nBarcodeType == BARCODE_TYPE_ISBN && !m_dlg.m_strISBN.IsEmpty()))
        y += dLine;
    MoveText(pItem, m_dX0, y);
    TypesetText(pItem);
    AddText(pItem);
}

void CBarcodeItemBuilder::AddLabelLine()
{
    const std::string label(m_dlg.m_szLabel, strnlen(m_dlg.m_szLabel, sizeof m_dlg.m_szLabel));
    const std::string bytes = platform::Gb18030FromUtf8(label);
    CTextItem* pItem = NewText(m_dFont / 2, m_dFont / 2);
    {
        barcode::CBarcodeTextCells cells(*pItem, static_cast<int>(bytes.size()) + 1);
        cells.AddBytes(bytes);
        cells.AddEnd();
    }
    MoveText(pItem, m_dX0, m_dYB + m_dlg.m_dMarginTop + m_dLines);
    TypesetText(pItem);
    AddText(pItem);
}
