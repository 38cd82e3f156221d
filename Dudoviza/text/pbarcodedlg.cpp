#include "Dudoviza/text/pbarcodedlg.h"

#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/text/barcodebuilder.h"
#include "Dudoviza/text/barcodedlg_resources.h"
#include "Dudoviza/text/barcodepatterns.h"
#include "platform/core/debug.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/scrollbar.h"

#include <cstring>

namespace {

// Control ids the record reaches.
constexpr int IDC_DATA = 1008;
constexpr int IDC_CHECKDIGIT = 1092;
constexpr int IDC_PREVIEW = 11083;
constexpr int IDC_PREVIEWSCROLL = 11096;
constexpr int IDC_STARTCODES = 11092;
constexpr int IDC_DATACODES = 11093;
constexpr int IDC_ISBN = 11297;
constexpr int IDC_ISSN = 11298;

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction, type and tables

CPBarCodeDlg::CPBarCodeDlg(COrvantaView* pView, CWnd* pParent)
    : CDialog(IDD, pParent),
      m_pOwnerView(pView),
      m_nStartCodeSel(-1),
      m_nDataCodeSel(-1),
      m_nFileVersion(BARCODE_FILE_VERSION),
      m_bValid(FALSE),
      m_bSettingText(FALSE),
      m_bDrawPreview(TRUE),
      m_nScrollX(0),
      m_bIgnoreUpdate(TRUE),
      m_bCode128Inserted(FALSE),
      m_rcPreviewClient(0, 0, 0, 0),
      m_rcPreview(0, 0, 0, 0),
      m_crDisabledFace(0)
{
    const barcode::KindTables& tables = barcode::DefaultKindTables();
    std::memcpy(m_nDataLength, tables.nDataLength, sizeof m_nDataLength);
    std::memcpy(m_SizeTable, tables.dSize, sizeof m_SizeTable);
    std::memcpy(m_ModuleTable, tables.nModules, sizeof m_ModuleTable);
    std::memcpy(m_LayoutTable, tables.layout, sizeof m_LayoutTable);
    m_cISBNCheck = 0;
    RegisterBarcodeDialogs();
    // The settings come from the settings file when the dialog starts; until then they hold
    // the defaults, so that nothing ever encodes or draws from values no one set.
    SetDefaultSettings();
}

CPBarCodeDlg::~CPBarCodeDlg() = default;

BOOL CPBarCodeDlg::SetBarcodeType(int nType)
{
    ASSERT(nType >= 0 && nType < BARCODE_TYPES);
    if (nType < 0 || nType >= BARCODE_TYPES)
        return FALSE;
    m_nBarcodeType = nType;
    m_nKind = barcode::KindOfType(nType);
    CopyKindRows();
    return TRUE;
}

void CPBarCodeDlg::CopyKindRows()
{
    ASSERT(m_nKind >= 0 && m_nKind < BARCODE_KINDS);
    if (m_nKind < 0 || m_nKind >= BARCODE_KINDS)
        return;
    std::memcpy(m_dSize, m_SizeTable[m_nKind], sizeof m_dSize);
    std::memcpy(m_nModules, m_ModuleTable[m_nKind], sizeof m_nModules);
    m_Layout = m_LayoutTable[m_nKind];
}

// ---------------------------------------------------------------------------------------------
// The settings file

barcode::Settings CPBarCodeDlg::TakeSettings() const
{
    barcode::Settings s;
    s.nVersion = m_nFileVersion;
    s.nType = m_nBarcodeType;
    s.bBackground = m_bBackground;
    s.bNegative = m_bNegative;
    s.bReadable = m_bReadable;
    s.dWidthReduce = m_dWidthReduce;
    s.dScale = m_dScale;
    s.dMarginLeft = m_dMarginLeft;
    s.dMarginRight = m_dMarginRight;
    s.dMarginTop = m_dMarginTop;
    s.dMarginBottom = m_dMarginBottom;
    s.dITFRatio = m_LayoutTable[BARCODE_ITF].dRatio;
    s.dCode39Ratio = m_LayoutTable[BARCODE_CODE39].dRatio;
    s.dCodabarRatio = m_LayoutTable[BARCODE_CODABAR].dRatio;
    s.bITFCheck = m_bITFCheck;
    s.bCode39Check = m_bCode39Check;
    s.bAddMark = m_bAddMark;
    s.bTitle = m_bTitle;
    s.nCodabarStart = m_nCodabarStart;
    s.nCodabarStop = m_nCodabarStop;
    std::memcpy(s.szFontName, m_szFontName, sizeof s.szFontName);
    std::memcpy(s.szLabel, m_szLabel, sizeof s.szLabel);
    s.strData = m_strData;
    s.foreground = m_Foreground;
    s.background = m_Background;
    s.bSuperscript = m_bSuperscript;
    s.bISBNLine = m_bISBNLine;
    s.bISSNLine = m_bISSNLine;
    s.nResolution = m_nResolution;
    s.nReduceLines = m_nReduceLines;
    s.strAddOn = m_strAddOn;
    s.strISBN = m_strISBN;
    s.nCode128Count = m_nCode128Count;
    std::memcpy(s.nCode128Len, m_nCode128Len, sizeof s.nCode128Len);
    return s;
}

// The form written stays the dialog's own.
void CPBarCodeDlg::ApplySettings(const barcode::Settings& s)
{
    SetBarcodeType(s.nType);
    m_bBackground = s.bBackground;
    m_bNegative = s.bNegative;
    m_bReadable = s.bReadable;
    m_dWidthReduce = s.dWidthReduce;
    m_dScale = s.dScale;
    m_dMarginLeft = s.dMarginLeft;
    m_dMarginRight = s.dMarginRight;
    m_dMarginTop = s.dMarginTop;
    m_dMarginBottom = s.dMarginBottom;
    m_LayoutTable[BARCODE_ITF].dRatio = s.dITFRatio;
    m_LayoutTable[BARCODE_CODE39].dRatio = s.dCode39Ratio;
    m_LayoutTable[BARCODE_CODABAR].dRatio = s.dCodabarRatio;
    m_Layout = m_LayoutTable[m_nKind];
    m_bITFCheck = s.bITFCheck;
    m_bCode39Check = s.bCode39Check;
    m_bAddMark = s.bAddMark;
    m_bTitle = s.bTitle;
    m_nCodabarStart = s.nCodabarStart;
    m_nCodabarStop = s.nCodabarStop;
    std::memcpy(m_szFontName, s.szFontName, sizeof m_szFontName);
    std::memcpy(m_szLabel, s.szLabel, sizeof m_szLabel);
    m_strData = s.strData;
    m_Foreground = s.foreground;
    m_Background = s.background;
    m_bSuperscript = s.bSuperscript;
    m_bISBNLine = s.bISBNLine;
    m_bISSNLine = s.bISSNLine;
    m_nResolution = s.nResolution;
    m_nReduceLines = s.nReduceLines;
    m_strAddOn = s.strAddOn;
    m_strISBN = s.strISBN;
    m_nCode128Count = s.nCode128Count;
    std::memcpy(m_nCode128Len, s.nCode128Len, sizeof m_nCode128Len);
}

void CPBarCodeDlg::SetDefaultSettings()
{
    barcode::Settings s = TakeSettings();
    barcode::SetDefaultSettings(s);
    ApplySettings(s);
}

BOOL CPBarCodeDlg::LoadSettings()
{
    barcode::Settings s = TakeSettings();
    const BOOL bLoaded = barcode::LoadSettings(s);
    ApplySettings(s);
    return bLoaded;
}

void CPBarCodeDlg::SaveSettings()
{
    barcode::SaveSettings(TakeSettings());
}

BOOL CPBarCodeDlg::ReadSettings(CFile& file)
{
    barcode::Settings s = TakeSettings();
    if (!barcode::ReadSettings(file, s))
        return FALSE;
    ApplySettings(s);
    return TRUE;
}

void CPBarCodeDlg::WriteSettings(CFile& file)
{
    barcode::WriteSettings(file, TakeSettings());
}

// ---------------------------------------------------------------------------------------------
// Preview state

void CPBarCodeDlg::ClearPreview()
{
    if (CWnd* pFrame = GetSafeHwnd() != nullptr ? GetDlgItem(IDC_PREVIEW) : nullptr) {
        if (CDC* pDC = pFrame->GetDC()) {
            CBrush brush(m_crDisabledFace);
            pDC->FillRect(&m_rcPreviewClient, &brush);
            pFrame->ReleaseDC(pDC);
        }
    }
    m_bValid = FALSE;
    EnableOK(FALSE);
}

void CPBarCodeDlg::RedrawPreview()
{
    ClearPreview();
    m_bValid = TRUE;
    EnableOK(TRUE);
    m_bDrawPreview = TRUE;
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(&m_rcPreview, TRUE);
}

// ---------------------------------------------------------------------------------------------
// Encoding

barcode::SymbolInput CPBarCodeDlg::TakeSymbolInput() const
{
    barcode::SymbolInput in;
    in.nKind = m_nKind;
    in.nType = m_nBarcodeType;
    in.nDataLength = (m_nKind >= 0 && m_nKind < BARCODE_KINDS) ? m_nDataLength[m_nKind] : 0;
    in.strData = m_strData;
    in.strAddOn = m_strAddOn;
    in.bITFCheck = m_bITFCheck;
    in.bCode39Check = m_bCode39Check;
    in.nCodabarStart = m_nCodabarStart;
    in.nCodabarStop = m_nCodabarStop;
    in.nCode128Count = m_nCode128Count;
    std::memcpy(in.nCode128Len, m_nCode128Len, sizeof in.nCode128Len);
    in.dRatio = m_Layout.dRatio;
    return in;
}

barcode::Symbol CPBarCodeDlg::TakeSymbol() const
{
    barcode::Symbol sym;
    sym.strData = m_strData;
    sym.strText = m_strText;
    sym.strModules = m_strModules;
    sym.strISSN = m_strISSN;
    std::memcpy(sym.dSize, m_dSize, sizeof sym.dSize);
    std::memcpy(sym.nModules, m_nModules, sizeof sym.nModules);
    return sym;
}

void CPBarCodeDlg::StoreSymbol(const barcode::Symbol& sym)
{
    m_strData = sym.strData;
    m_strText = sym.strText;
    m_strModules = sym.strModules;
    m_strISSN = sym.strISSN;
    std::memcpy(m_dSize, sym.dSize, sizeof m_dSize);
    std::memcpy(m_nModules, sym.nModules, sizeof m_nModules);
    if (!sym.strCheck.IsEmpty())
        ShowCheckText(sym.strCheck);
}

void CPBarCodeDlg::RunEncoder(void (*pEncoder)(const barcode::SymbolInput&, barcode::Symbol&))
{
    barcode::Symbol sym = TakeSymbol();
    pEncoder(TakeSymbolInput(), sym);
    StoreSymbol(sym);
}

BOOL CPBarCodeDlg::IsDataComplete() const
{
    return barcode::IsDataComplete(TakeSymbolInput());
}

void CPBarCodeDlg::EncodeBarcode()
{
    if (IsDataComplete() && (m_nBarcodeType != BARCODE_TYPE_ISSN || barcode::IsAddOnComplete(m_strAddOn))) {
        m_bValid = TRUE;
        EnableOK(TRUE);
        RunEncoder(barcode::EncodeSymbol);
        if (m_nKind == BARCODE_EAN13)
            ShowBookNumbers();
        PreparePreviewScroll();
        m_bDrawPreview = TRUE;
        return;
    }
    ShowIncompleteData();
}

void CPBarCodeDlg::ShowIncompleteData()
{
    const BOOL bDataComplete = IsDataComplete();
    m_nCode128Count = 0;
    HidePreviewScroll();
    ClearPreview();
    if (m_nBarcodeType != BARCODE_TYPE_ISSN) {
        ShowCheckText(CString());
    } else if (m_strData.GetLength() != m_nDataLength[m_nKind]) {
        ShowCheckText(CString());
        if (!m_strISSN.IsEmpty()) {
            m_strISSN.Empty();
            ShowISSNText();
        }
    } else if (bDataComplete && m_strISSN.IsEmpty()) {
        // The ISSN text can be shown before the add-on is typed.
        EncodeEAN13();
    }
}

void CPBarCodeDlg::EncodeUPCA()
{
    RunEncoder(barcode::EncodeUPCA);
}

void CPBarCodeDlg::EncodeUPCE()
{
    RunEncoder(barcode::EncodeUPCE);
}

void CPBarCodeDlg::EncodeEAN13()
{
    RunEncoder(barcode::EncodeEAN13);
    ShowBookNumbers();
}

void CPBarCodeDlg::EncodeEAN8()
{
    RunEncoder(barcode::EncodeEAN8);
}

void CPBarCodeDlg::EncodeITF()
{
    RunEncoder(barcode::EncodeITF);
}

void CPBarCodeDlg::EncodeCode39()
{
    RunEncoder(barcode::EncodeCode39);
}

void CPBarCodeDlg::EncodeCodabar()
{
    RunEncoder(barcode::EncodeCodabar);
}

void CPBarCodeDlg::EncodeCode128()
{
    RunEncoder(barcode::EncodeCode128);
}

void CPBarCodeDlg::EncodeCode93()
{
    RunEncoder(barcode::EncodeCode93);
}

CString CPBarCodeDlg::MakeISBNText() const
{
    return barcode::MakeISBNText(m_strData, m_strISBN);
}

BOOL CPBarCodeDlg::IsRefusedChar(char c) const
{
    return barcode::IsRefusedChar(m_nKind, c);
}

// ---------------------------------------------------------------------------------------------
// Character functions

int CPBarCodeDlg::CheckDigitComplement(int nSum, int m)
{
    return barcode::CheckDigitComplement(nSum, m);
}

BOOL CPBarCodeDlg::IsCharInRange(char c, char cLow, char cHigh)
{
    return barcode::IsCharInRange(c, cLow, cHigh);
}

int CPBarCodeDlg::Code39Value(char c)
{
    return barcode::Code39Value(c);
}

char CPBarCodeDlg::Code39Char(int nValue)
{
    return barcode::Code39Char(nValue);
}

int CPBarCodeDlg::Code39SpaceRow(int nValue)
{
    return barcode::Code39SpaceRow(nValue);
}

void CPBarCodeDlg::AppendCode39Elements(const char* pszBars, const char* pszSpaces)
{
    if (std::strlen(pszBars) != barcode::CODE39_BAR_COUNT || std::strlen(pszSpaces) != barcode::CODE39_SPACE_COUNT)
        return;
    for (size_t i = 0; i < barcode::CODE39_SPACE_COUNT; ++i) {
        m_strModules += pszBars[i];
        m_strModules += pszSpaces[i];
    }
    m_strModules += pszBars[barcode::CODE39_SPACE_COUNT];
}

int CPBarCodeDlg::Code128Value(const CString& strToken, int nSet)
{
    return barcode::Code128Value(strToken, nSet);
}

// ---------------------------------------------------------------------------------------------
// Code 128 tokens

BOOL CPBarCodeDlg::WalkCode128Tokens(const CString& strText, const int* pLengths, int nCount, int* pnStartSet,
                                     int* pValues)
{
    return barcode::WalkCode128Tokens(strText, pLengths, nCount, pnStartSet, pValues);
}

barcode::Code128Tokens CPBarCodeDlg::TakeTokens() const
{
    barcode::Code128Tokens tokens;
    tokens.strData = m_strData;
    tokens.nCount = m_nCode128Count;
    std::memcpy(tokens.nLen, m_nCode128Len, sizeof tokens.nLen);
    return tokens;
}

void CPBarCodeDlg::StoreTokens(const barcode::Code128Tokens& tokens)
{
    m_strData = tokens.strData;
    m_nCode128Count = tokens.nCount;
    std::memcpy(m_nCode128Len, tokens.nLen, sizeof m_nCode128Len);
}

BOOL CPBarCodeDlg::EditCode128Tokens(int nMode, const CString& strEdit, int nSelStart, int nSelEnd,
                                     const CString& strItem, CString& rstrNewText)
{
    barcode::Code128Tokens tokens = TakeTokens();
    if (!barcode::EditCode128Tokens(tokens, {nMode, strEdit, nSelStart, nSelEnd, strItem}, rstrNewText))
        return FALSE;
    StoreTokens(tokens);
    if (nMode != CODE128_TYPED)
        m_bCode128Inserted = TRUE;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Conversions for the item builder

void CPBarCodeDlg::MakeBarcodeLineEnv(LINEENV& env, double dXSize, double dYSize, int nFontLib, WORD wFontId) const
{
    barcode::MakeBarcodeLineEnv(env, m_Foreground, dXSize, dYSize, nFontLib, wFontId);
}

void CPBarCodeDlg::AddBarRectangle(double x1, double y1, double x2, double y2, CGroupItem* pGroup,
                                   BOOL bForeground) const
{
    const barcode::BarNarrowing narrowing{m_dWidthReduce, m_nReduceLines, m_nResolution};
    barcode::AddBarRectangle(*pGroup, barcode::NarrowBar(x1, y1, x2, y2, narrowing),
                             bForeground ? m_Foreground : m_Background, m_pBarPrototype);
}

void CPBarCodeDlg::LookUpBarcodeFont(int& nFontLib, WORD& wFontId, double* pdSizeFactor) const
{
    const CString strName(m_szFontName, static_cast<int>(strnlen(m_szFontName, sizeof m_szFontName)));
    barcode::LookUpBarcodeFont(strName, nFontLib, wFontId, pdSizeFactor);
}

void CPBarCodeDlg::SetTitleCells(CTextItem* pItem) const
{
    barcode::SetTitleCells(*pItem, m_dScale, m_dWidthReduce);
}

// ---------------------------------------------------------------------------------------------
// The window side

BOOL CPBarCodeDlg::GetListItem(int nListId, int nSel, CString& rstrItem)
{
    CWnd* pList = GetDlgItem(nListId);
    if (pList == nullptr || nSel < 0)
        return FALSE;
    const auto nLen = static_cast<int>(pList->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nSel)));
    if (nLen <= 0)
        return FALSE;
    pList->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nSel), reinterpret_cast<LPARAM>(rstrItem.GetBuffer(nLen)));
    rstrItem.ReleaseBuffer();
    return TRUE;
}

BOOL CPBarCodeDlg::EditCode128Tokens(int nMode)
{
    CWnd* pEdit = GetSafeHwnd() != nullptr ? GetDlgItem(IDC_DATA) : nullptr;
    if (pEdit == nullptr)
        return FALSE;
    CString strEdit;
    pEdit->GetWindowText(strEdit);
    DWORD dwStart = 0;
    DWORD dwEnd = 0;
    pEdit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    const int nStart = static_cast<int>(dwStart);
    const int nEnd = static_cast<int>(dwEnd);

    CString strItem;
    if (nMode != CODE128_TYPED) {
        const BOOL bStart = (nMode == CODE128_INSERT_START);
        if (!GetListItem(bStart ? IDC_STARTCODES : IDC_DATACODES, bStart ? m_nStartCodeSel : m_nDataCodeSel, strItem))
            return FALSE;
    }

    CString strNew;
    if (!EditCode128Tokens(nMode, strEdit, nStart, nEnd, strItem, strNew))
        return FALSE;
    if (nMode != CODE128_TYPED) {
        // The token replaces the selection; the edit's change notification reads the text
        // back and encodes it.
        const CString strToken = strNew.Mid(nStart, strNew.GetLength() - strEdit.GetLength() + (nEnd - nStart));
        pEdit->SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(strToken.c_str()));
    }
    return TRUE;
}

void CPBarCodeDlg::ShowCheckText(const CString& strCheck)
{
    if (GetSafeHwnd() != nullptr && GetDlgItem(IDC_CHECKDIGIT) != nullptr)
        SetDlgItemText(IDC_CHECKDIGIT, strCheck);
}

void CPBarCodeDlg::ShowISSNText()
{
    if (GetSafeHwnd() != nullptr && GetDlgItem(IDC_ISSN) != nullptr)
        SetDlgItemText(IDC_ISSN, m_strISSN);
}

// m_strISBN follows through the edit's change notification.
void CPBarCodeDlg::ShowISBNText(const CString& strISBN)
{
    if (GetSafeHwnd() != nullptr && GetDlgItem(IDC_ISBN) != nullptr)
        SetDlgItemText(IDC_ISBN, strISBN);
}

// The texts of the book numbers, which the EAN-13 symbol carries.
void CPBarCodeDlg::ShowBookNumbers()
{
    if (m_nBarcodeType == BARCODE_TYPE_ISSN)
        ShowISSNText();
    if (m_nBarcodeType == BARCODE_TYPE_ISBN)
        ShowISBNText(MakeISBNText());
}

void CPBarCodeDlg::EnableOK(BOOL bEnable)
{
    if (CWnd* pOK = GetSafeHwnd() != nullptr ? GetDlgItem(IDOK) : nullptr)
        pOK->EnableWindow(bEnable);
}

void CPBarCodeDlg::PreparePreviewScroll()
{
    auto* pBar = static_cast<CScrollBar*>(GetSafeHwnd() != nullptr ? GetDlgItem(IDC_PREVIEWSCROLL) : nullptr);
    const int nTotal = m_nModules[BARCODE_MODULES_TOTAL];
    if (nTotal > m_rcPreviewClient.right - 1) {
        if (pBar != nullptr) {
            pBar->ShowWindow(SW_SHOW);
            pBar->SetScrollRange(0, nTotal - m_rcPreviewClient.right + 1);
            pBar->SetScrollPos(0);
        }
    } else {
        if (pBar != nullptr)
            pBar->ShowWindow(SW_HIDE);
        m_nScrollX = 0;
    }
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(&m_rcPreview, TRUE);
}

void CPBarCodeDlg::HidePreviewScroll()
{
    if (CWnd* pBar = GetSafeHwnd() != nullptr ? GetDlgItem(IDC_PREVIEWSCROLL) : nullptr)
        pBar->ShowWindow(SW_HIDE);
    m_nScrollX = 0;
}

// ---------------------------------------------------------------------------------------------
// Building the barcode

void CPBarCodeDlg::BuildBarcodeItems(CGroupItem* pGroup, CDocument* /*pDoc*/)
{
    if (pGroup == nullptr)
        return;
    CBarcodeItemBuilder builder(*this, *pGroup);
    builder.Build();
}
