// The barcode's rectangles: background, bearers, the bars of the main symbol and its guards,
// and the ISSN add-on's bars. The main text is collected while the bars are walked, since each
// character stands under its own symbol character.
#include "Dudoviza/text/barcodebuilder.h"

#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/text/pbarcodedlg.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/textps/glyphoutlinereader.h"

#include <utility>

namespace {

// ITF-14's bearer bars, millimetres (at any magnification).
constexpr double kBearer = 4.8;
// The superscript option's room on each side, millimetres.
constexpr double kSuperscriptMargin = 2.5;
// Points a module of the readable font takes: F = 12 x magnification.
constexpr double kFontPointsPerScale = 12.0;
// How far a corrected bar's edge moves, millimetres at magnification 1.
constexpr double kBarCorrection = 0.03;
// The add-on's bars: from this far below the top of the main bars to this far, mm at 1.
constexpr double kAddOnBarTop = 3.4;
constexpr double kAddOnBarBottom = 24.5;
// The ISSN symbol's width grows by its add-on and the add-on's quiet zone, in modules.
constexpr double kAddOnWidthModules = 27.0;
// The add-on's guard: gap after the main symbol, bar, space, double bar, in modules.
constexpr double kAddOnGapModules = 9.0;
// The ITF kinds count bar and space over a digit pair: ten elements.
constexpr int kITFPairElements = 10;
// The main text and the two characters outside the symbol.
constexpr int kMostTextMembers = 3;
// A wide element of the ratio-coded symbologies.
constexpr char kWideElement = '1';

bool IsITFKind(int nKind)
{
    return nKind == BARCODE_ITF || nKind == BARCODE_ITF14;
}

// The width in modules of a width-coded element: a digit its value, a letter its distance
// from 'a' or 'A'.
int ElementModules(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a';
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A';
    return 0;
}

// How a bar's correction moves its edge: narrowed (lower-case) 1, widened (upper-case) -1, as
// it is 0. Element letters are ASCII, which every locale classes alike.
int CorrectionSign(char ch)
{
    if (ch >= 'a' && ch <= 'z')
        return 1;
    if (ch >= 'A' && ch <= 'Z')
        return -1;
    return 0;
}

} // namespace

CBarcodeItemBuilder::CBarcodeItemBuilder(CPBarCodeDlg& dlg, CGroupItem& group)
    : m_dlg(dlg), m_group(group), m_Layout(dlg.m_Layout)
{
}

CBarcodeItemBuilder::~CBarcodeItemBuilder()
{
    // A main text the walk did not finish belongs to no group.
    delete m_pMainText;
    if (m_dlg.m_pBarPrototype == &m_BarPrototype)
        m_dlg.m_pBarPrototype = nullptr;
}

void CBarcodeItemBuilder::Build()
{
    SetUp();
    barcode::SetBarLook(m_BarPrototype, m_dlg.m_Foreground);
    m_dlg.m_pBarPrototype = &m_BarPrototype;
    m_Narrowing = {m_dlg.m_dWidthReduce, m_dlg.m_nReduceLines, m_dlg.m_nResolution};
    AddBackground();
    if (m_dlg.m_nKind == BARCODE_ITF14)
        AddBearers();
    AddMainSymbol();
    const double xEnd = m_dX;
    if (m_dlg.m_bReadable && (m_Layout.nLeftOutside != 0 || m_Layout.nRightOutside != 0))
        AddOutsideCharacters();
    if (m_dlg.m_nBarcodeType == BARCODE_TYPE_ISSN) {
        if (m_dlg.m_bReadable)
            AddISSNText(xEnd);
        m_dX = xEnd;
        AddISSNBars();
    }
    if ((m_dlg.m_nBarcodeType == BARCODE_TYPE_ISSN && m_dlg.m_bISSNLine)
        || (m_dlg.m_nBarcodeType == BARCODE_TYPE_ISBN && m_dlg.m_bISBNLine))
        AddBookNumberLine();
    if (m_dlg.m_bTitle)
        AddTitleLine();
    if (m_dlg.m_szLabel[0] != '\0')
        AddLabelLine();
}

void CBarcodeItemBuilder::SetUp()
{
    CPBarCodeDlg& d = m_dlg;
    m_dScale = d.m_dScale;
    m_dFont = kFontPointsPerScale * m_dScale;
    if (d.m_bNegative)
        std::swap(d.m_Foreground, d.m_Background);

    const double* size = d.m_dSize;
    const bool bBearers = d.m_nKind == BARCODE_ITF14;
    m_dModule = m_dScale * size[BARCODE_SIZE_MODULE];
    // ITF-14's bearers keep their 4.8 mm at every magnification (they are drawn so), while its
    // table width includes them: scaled whole, a magnification below 1 would take from the
    // right quiet zone what the bearers keep, leaving it under the ten modules ITF asks for.
    const double dBearers = bBearers ? 2 * kBearer : 0.0;
    m_dWidth = m_dScale * (size[BARCODE_SIZE_TOTAL] - dBearers) + dBearers;
    m_dHeight = m_dScale * size[BARCODE_SIZE_HEIGHT] + (bBearers ? 2 * kBearer : 0.0);
    m_dGuard = m_dScale * size[BARCODE_SIZE_GUARDHEIGHT];
    m_dBar = m_dScale * size[BARCODE_SIZE_BARHEIGHT];
    if (d.m_bSuperscript) {
        d.m_dMarginLeft += kSuperscriptMargin;
        d.m_dMarginRight += kSuperscriptMargin;
        d.m_dMarginTop += kSuperscriptMargin;
        d.m_dMarginBottom += kSuperscriptMargin;
    }

    d.m_dTotalWidth = d.m_dMarginLeft + d.m_dMarginRight + m_dWidth;
    d.m_dTotalHeight = d.m_dMarginTop + d.m_dMarginBottom + m_dHeight;
    if (d.m_nBarcodeType == BARCODE_TYPE_ISSN)
        d.m_dTotalWidth += kAddOnWidthModules * m_dModule;

    m_dTextTop = m_dScale * size[BARCODE_SIZE_TEXTREGION];
    m_dMainDrop = m_dScale * size[BARCODE_SIZE_TEXTDROP];
    m_dOutsideDrop = m_dScale * size[BARCODE_SIZE_OUTSIDEDROP];
    m_dLeftQuiet = m_dScale * size[BARCODE_SIZE_LEFTQUIET];
    m_dGap = m_dScale * size[BARCODE_SIZE_GAP];
    m_dRatio = m_Layout.dRatio;
    m_nTextIndex = m_Layout.nLeftOutside;

    if (d.m_bReadable) {
        // ITF-14's double-size digits hang from the bearer bar with no gap, and are not aligned
        // by their ink: at the stand-in's smaller size the line's baseline, placed in whole
        // points, can leave them reaching into the bar. The region has room for the stand-in
        // as it is.
        const double dMainFont = bBearers ? 2 * m_dFont : m_dFont;
        m_pMainText = NewText(dMainFont, dMainFont, !bBearers);
        m_pMainCells = std::make_unique<barcode::CBarcodeTextCells>(*m_pMainText, 2 * d.m_strText.GetLength() + 1);
    }

    m_dX0 = m_dLeftQuiet + d.m_dMarginLeft + (bBearers ? kBearer : 0.0);
    m_dYB = m_dTextTop + d.m_dMarginBottom + (bBearers ? kBearer : 0.0);
    const double dLine = m_dFont / barcode::POINTS_PER_MILLIMETRE;
    m_dLines = 0.0;
    if (d.m_bTitle)
        m_dLines += dLine * 2 / 3;
    if (d.m_szLabel[0] != '\0')
        m_dLines += dLine * 2 / 3;
    if ((d.m_nBarcodeType == BARCODE_TYPE_ISSN && d.m_bISSNLine)
        || (d.m_nBarcodeType == BARCODE_TYPE_ISBN && d.m_bISBNLine))
        m_dLines += dLine;
    m_dBoxBottom = d.m_bReadable ? 0.0 : m_dTextTop - m_dGuard;
}

void CBarcodeItemBuilder::AddBackground()
{
    if (!m_dlg.m_bBackground)
        return;
    m_dlg.m_dTotalHeight += m_dLines;
    m_dlg.AddBarRectangle(0.0, m_dlg.m_dTotalHeight, m_dlg.m_dTotalWidth, m_dBoxBottom, &m_group, FALSE);
}

// Placed from the top of the box: they enclose the bars exactly when the top margin is 0 and
// no text line was added above the symbol.
void CBarcodeItemBuilder::AddBearers()
{
    const double tw = m_dlg.m_dTotalWidth;
    const double th = m_dlg.m_dTotalHeight;
    const double g = m_dGuard;
    m_dlg.AddBarRectangle(0.0, th, tw, th - kBearer, &m_group, TRUE);
    m_dlg.AddBarRectangle(0.0, th - kBearer - g, tw, th - 2 * kBearer - g, &m_group, TRUE);
    m_dlg.AddBarRectangle(0.0, th - kBearer, kBearer, th - kBearer - g, &m_group, TRUE);
    m_dlg.AddBarRectangle(tw - kBearer, th - kBearer, tw, th - kBearer - g, &m_group, TRUE);
}

void CBarcodeItemBuilder::AddMainSymbol()
{
    const CString& modules = m_dlg.m_strModules;
    const int nElements = m_Layout.nElements;
    m_nElements = modules.GetLength();
    if (m_dlg.m_nBarcodeType == BARCODE_TYPE_ISSN)
        m_nElements -= m_dlg.m_strAddOn.GetLength() * nElements;
    if (nElements <= 0 || m_nElements < 0)
        return;
    const int nChars = m_nElements / nElements;
    const bool bPairs = IsITFKind(m_dlg.m_nKind);

    // The group's room for the bars and texts to come, in one piece.
    const int nGuardBars = (m_Layout.nStartGuard + 1) / 2 + m_Layout.nCentreGuard / 2 + (m_Layout.nEndGuard + 1) / 2;
    m_group.ReserveMembers((m_nElements + 1) / 2 + nGuardBars + kMostTextMembers);

    m_dX = m_dX0;
    AddStartGuard();
    for (int k = 0; k < m_nElements; ++k) {
        const int c = k / nElements;
        const int nCounter = bPairs ? k % kITFPairElements : k % nElements;
        if (nCounter == 0) {
            if (c > 0 && m_Layout.nGap != 0)
                m_dX += m_dGap;
            if (c == m_Layout.nBeforeCentre && m_Layout.nCentreGuard != 0)
                AddCentreGuard();
            if (m_pMainText != nullptr)
                AddMainText(c);
        }
        const bool bUPCAEnd = m_dlg.m_nKind == BARCODE_UPCA && (c == 0 || c == nChars - 1);
        AddElement(k, nCounter, bUPCAEnd ? m_dGuard : m_dBar, c <= m_Layout.nBeforeCentre, m_dYB);
    }
    AddEndGuard();
    if (m_pMainText != nullptr)
        FinishMainText();
}

void CBarcodeItemBuilder::AddStartGuard()
{
    for (int i = 0; i < m_Layout.nStartGuard; ++i) {
        if (i % 2 == 0)
            AddBar(m_dX, m_dX + m_dModule, m_dYB, m_dYB - m_dGuard);
        m_dX += m_dModule;
    }
}

void CBarcodeItemBuilder::AddCentreGuard()
{
    for (int i = 0; i < m_Layout.nCentreGuard; ++i) {
        if (i % 2 == 1)
            AddBar(m_dX, m_dX + m_dModule, m_dYB, m_dYB - m_dGuard);
        m_dX += m_dModule;
    }
}

// UPC-E's end guard begins with a space; Code 128's is the stop character's double bar.
void CBarcodeItemBuilder::AddEndGuard()
{
    const int nKind = m_dlg.m_nKind;
    const int nFirstBar = nKind == BARCODE_UPCE ? 1 : 0;
    for (int i = 0; i < m_Layout.nEndGuard; ++i) {
        double w = m_dModule;
        if (nKind == BARCODE_CODE128)
            w = 2 * m_dModule;
        else if (i == 0 && IsITFKind(nKind))
            w = m_dModule * m_dRatio;
        if (i % 2 == nFirstBar)
            AddBar(m_dX, m_dX + w, m_dYB, m_dYB - m_dGuard);
        m_dX += w;
    }
}

void CBarcodeItemBuilder::AddElement(int k, int nCounter, double dHeight, BOOL bLeftCorrection, double dTop)
{
    // Read straight from the text: every element of every symbol passes here.
    const char ch = m_dlg.m_strModules.str()[k];
    const bool bBar = nCounter % 2 == 0;
    if (m_dRatio > 1.0) {
        const double w = ch == kWideElement ? m_dModule * m_dRatio : m_dModule;
        if (bBar)
            AddBar(m_dX, m_dX + w, dTop, dTop - dHeight);
        m_dX += w;
        return;
    }
    const int nModules = ElementModules(ch);
    const double w = nModules * m_dModule;
    if (bBar && nModules > 0) {
        double x1 = m_dX;
        double x2 = m_dX + w;
        // A narrowed bar (lower-case) loses, a widened one (upper-case) gains, on one edge.
        const double d = kBarCorrection * m_dScale;
        const int nSign = CorrectionSign(ch);
        if (bLeftCorrection)
            x1 += nSign * d;
        else
            x2 -= nSign * d;
        AddBar(x1, x2, dTop, dTop - dHeight);
    }
    m_dX += w;
}

// Guard bar, space, double bar before the first digit; space and a bar between the two.
void CBarcodeItemBuilder::AddISSNBars()
{
    const double yA = m_dYB - kAddOnBarTop * m_dScale;
    const double yB = m_dYB - kAddOnBarBottom * m_dScale;
    const double x = m_dModule;
    const int nElements = m_Layout.nElements;
    const int nDigits = m_dlg.m_strAddOn.GetLength();
    for (int nDigit = 0; nDigit < nDigits; ++nDigit) {
        if (nDigit == 0) {
            m_dX += kAddOnGapModules * x;
            AddBar(m_dX, m_dX + x, yA, yB);
            m_dX += 2 * x;
            AddBar(m_dX, m_dX + 2 * x, yA, yB);
            m_dX += 2 * x;
        } else {
            m_dX += x;
            AddBar(m_dX, m_dX + x, yA, yB);
            m_dX += x;
        }
        const int kStart = m_nElements + nDigit * nElements;
        for (int e = 0; e < nElements && kStart + e < m_dlg.m_strModules.GetLength(); ++e)
            AddElement(kStart + e, e, yA - yB, TRUE, yA);
    }
}

void CBarcodeItemBuilder::AddBar(double x1, double x2, double dTop, double dBottom)
{
    barcode::AppendBar(m_group, barcode::NarrowBar(x1, dTop, x2, dBottom, m_Narrowing), m_BarPrototype);
}
