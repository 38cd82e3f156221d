// The barcode dialog's window side: initialisation, the controls of each symbology, the
// handlers, the input filters of the number, data and ISBN edits, and OK.
#include "Dudoviza/text/pbarcodedlg.h"

#include "Dudoviza/text/barcodeadvance.h"
#include "Dudoviza/text/barcodedlg_resources.h"
#include "Dudoviza/text/barcodefont.h"
#include "Dudoviza/text/barcodenamefield.h"
#include "Dudoviza/text/textdefstyle.h"
#include "outside/generalui/colordlg.h"
#include "platform/core/textcodec.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/fontcatalog.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/spinbutton.h"
#include "platform/ui/syscolor.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <system_error>

// Routes the dialog's control notifications to handlers that read a control into a member and,
// where the picture depends on it, redraw the preview or encode again. OnInitDialog loads the
// settings first, fills the controls from the members, and only then arranges and encodes. The
// chosen symbology decides which controls show: OnTypeChange stores it and ArrangeControls applies
// it. Two flags keep the program's own text changes from being handled as typing: m_bSettingText
// for the number edits and m_bIgnoreUpdate for the data edit. OnOK closes the dialog only while
// m_bValid holds.
BEGIN_MESSAGE_MAP(CPBarCodeDlg, CDialog)
    ON_CONTROL(CBN_SELCHANGE, IDC_BARCODE_TYPE, OnTypeChange)
    ON_CONTROL(EN_UPDATE, IDC_BARCODE_DATA, OnDataUpdate)
    ON_CONTROL(BN_CLICKED, IDC_BARCODE_BACKGROUND, OnBackgroundClicked)
    ON_CONTROL(BN_CLICKED, IDC_BARCODE_FORECOLOR, OnForegroundColor)
    ON_CONTROL(BN_CLICKED, IDC_BARCODE_BACKCOLOR, OnBackgroundColor)
    ON_CONTROL(EN_CHANGE, IDC_BARCODE_MARGINLEFT, OnMarginLeftChange)
    ON_CONTROL(EN_CHANGE, IDC_BARCODE_MARGINRIGHT, OnMarginRightChange)
    ON_CONTROL(EN_CHANGE, IDC_BARCODE_MARGINTOP, OnMarginTopChange)
    ON_CONTROL(EN_CHANGE, IDC_BARCODE_MARGINBOTTOM, OnMarginBottomChange)
    ON_CONTROL(EN_CHANGE, IDC_BARCODE_RATIO, OnRatioChange)
    ON_CONTROL(BN_CLICKED, IDC_BARCODE_CHECKOPTION, OnCheckOptionClicked)
    ON_CONTROL(BN_CLICKED, IDC_BARCODE_ADDMARK, OnAddMarkClicked)
    ON_CONTROL(BN_CLICKED, IDC_BARCODE_READABLE, OnReadableClicked)
    ON_CONTROL(LBN_SELCHANGE, IDC_BARCODE_FONT, OnFontSelChange)
    ON_CONTROL(CBN_SELCHANGE, IDC_BARCODE_STARTCODES, OnStartCodeSelChange)
    ON_CONTROL(CBN_SELCHANGE, IDC_BARCODE_DATACODES, OnDataCodeSelChange)
    ON_CONTROL(CBN_SELCHANGE, IDC_BARCODE_CODABARSTART, OnCodabarStartSelChange)
    ON_CONTROL(CBN_SELCHANGE, IDC_BARCODE_CODABARSTOP, OnCodabarStopSelChange)
    ON_CONTROL(EN_CHANGE, IDC_BARCODE_SCALE, OnScaleChange)
    ON_CONTROL(EN_KILLFOCUS, IDC_BARCODE_SCALE, OnScaleKillFocus)
    ON_NOTIFY(UDN_DELTAPOS, IDC_BARCODE_SCALESPIN, OnScaleSpin)
    ON_CONTROL(EN_CHANGE, IDC_BARCODE_REDUCE, OnReduceChange)
    ON_CONTROL(EN_CHANGE, IDC_BARCODE_ADDON, OnAddOnChange)
    ON_CONTROL(EN_CHANGE, IDC_BARCODE_ISBN, OnISBNChange)
    ON_CONTROL(EN_CHANGE, IDC_BARCODE_ISSN, OnISSNChange)
    ON_CONTROL(BN_CLICKED, IDC_BARCODE_ADVANCE, OnAdvance)
    ON_CONTROL(BN_CLICKED, IDC_BARCODE_ISBNLINE, OnISBNLineClicked)
    ON_CONTROL(BN_CLICKED, IDC_BARCODE_ISSNLINE, OnISSNLineClicked)
END_MESSAGE_MAP()

namespace {

// Text limits of the edits.
constexpr int kReduceChars = 2;
constexpr int kAddOnChars = 2;
constexpr int kISBNChars = 11;
constexpr int kNumberReadChars = 31;
// The reduction's up-down control, in micrometres.
constexpr int kReduceSpinMin = 0;
// Two digits at most, in step with the two characters that kReduceChars lets the edit take.
constexpr int kReduceSpinMax = 99;
// The number edits' ranges.
constexpr double kMarginMin = 0.0;
constexpr double kMarginMax = 500.0;
constexpr double kRatioMin = 2.0;
constexpr double kRatioMax = 3.0;
// The edit accepts values from 0 so that a number can be typed piece by piece; ClampScale applies
// the tighter limits once the edit loses the focus.
constexpr double kScaleMin = 0.0;
constexpr double kScaleMax = 2.0;
constexpr double kScaleStep = 0.1;
// The magnification limits ClampScale keeps.
constexpr double kITF14ScaleMin = 0.625;
constexpr double kITF14ScaleMax = 1.2;
constexpr double kScaleLowest = 0.8;
// Code 128 counts its data in tokens.
constexpr int kCode128ShownLength = CODE128_MAXTOKENS;
// The face colour is darkened by this much on each of red, green and blue for an empty
// preview.
constexpr int kDisabledFaceStep = 2;
// An ISBN text: nine digits and two hyphens; its check character weighs the digits 10 down
// to 2.
constexpr int kISBNDigits = 9;
constexpr int kISBNHyphens = 2;
constexpr int kISBNModulus = 11;
constexpr int kISBNCheckTen = 10;
// Where the ISBN's digits stand in the EAN-13 text: after the three-digit prefix.
constexpr int kISBNTextStart = 3;
constexpr UINT kDefaultBeep = 0;

BOOL IsDigit(char c)
{
    // Bytes of multi-byte characters, which are negative where char is signed, fall outside the
    // range and count as no digit.
    return c >= '0' && c <= '9';
}

// The leading part of the text that forms a number, in the C form; 0 when none does.
double LeadingNumber(const CString& strText)
{
    const char* p = strText.c_str();
    const char* pEnd = p + strText.GetLength();
    // from_chars takes no leading plus, though IsNumberChar lets one be typed, so it is stepped
    // over here.
    if (p < pEnd && *p == '+')
        ++p;
    double dValue = 0.0;
    // The point is the decimal sign in every locale, and no exponent is read. Reading stops at the
    // first character that does not fit: 1.2.3 gives 1.2, 5e3 gives 5, and a lone minus gives 0.
    const auto result = std::from_chars(p, pEnd, dValue, std::chars_format::fixed);
    return result.ec == std::errc() ? dValue : 0.0;
}

// The first character of a number edit may also be a sign or the point; every later one a
// digit or the point.
BOOL IsNumberChar(char c, int nIndex)
{
    if (IsDigit(c) || c == '.')
        return TRUE;
    // A minus may be typed although none of the ranges goes below 0: FilterNumberEdit then
    // replaces -5 by the minimum.
    return nIndex == 0 && (c == '-' || c == '+');
}

// Prints five decimals and takes the spare zeros off: 0.8 goes through 0.80000 and comes out as
// 0.8.
CString FormatNumber(double dValue)
{
    CString str;
    str.Format("%.5f", dValue);
    TrimZeros(str);
    return str;
}

// With a step of 2, RGB(240, 240, 240) becomes RGB(238, 238, 238).
COLORREF DarkerFace(COLORREF crFace)
{
    auto lower = [](BYTE c) { return static_cast<BYTE>((c - kDisabledFaceStep) & 0xFF); };
    return RGB(lower(GetRValue(crFace)), lower(GetGValue(crFace)), lower(GetBValue(crFace)));
}

// A register record's display name, held in the Chinese code page.
CString DisplayName(const STYLEREC& rec)
{
    // The length is bounded by the field, so a name that fills it without a closing zero is still
    // read correctly.
    return CString(platform::Utf8FromGb18030(
        std::string(rec.szDisplayName, strnlen(rec.szDisplayName, sizeof rec.szDisplayName))));
}

} // namespace

void TrimZeros(CString& strText)
{
    const int nPoint = strText.ReverseFind('.');
    if (nPoint < 0)
        return;
    int nEnd = strText.GetLength();
    while (nEnd > nPoint + 1 && strText[nEnd - 1] == '0')
        --nEnd;
    if (nEnd == nPoint + 1)
        nEnd = nPoint;
    strText = strText.Left(nEnd);
}

// ---------------------------------------------------------------------------------------------
// Initialisation

void CPBarCodeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Only the two Code 128 lists go through the exchange; the other controls are filled in
    // OnInitDialog and ArrangeControls and read by their handlers.
    DDX_CBIndex(pDX, IDC_BARCODE_STARTCODES, m_nStartCodeSel);
    DDX_CBIndex(pDX, IDC_BARCODE_DATACODES, m_nDataCodeSel);
}

// A settings file that can be neither read nor made has been reported; the dialog then runs on
// the defaults and writes no file.
BOOL CPBarCodeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* pReduce = static_cast<CEdit*>(GetDlgItem(IDC_BARCODE_REDUCE)))
        pReduce->LimitText(kReduceChars);
    if (auto* pAddOn = static_cast<CEdit*>(GetDlgItem(IDC_BARCODE_ADDON)))
        pAddOn->LimitText(kAddOnChars);
    if (auto* pISBN = static_cast<CEdit*>(GetDlgItem(IDC_BARCODE_ISBN)))
        pISBN->LimitText(kISBNChars);
    if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_BARCODE_REDUCESPIN)))
        pSpin->SetRange(kReduceSpinMin, kReduceSpinMax);

    // Must come before the controls are filled, since everything below shows the members as the
    // settings leave them.
    LoadSettings();

    CheckDlgButton(IDC_BARCODE_BACKGROUND, m_bBackground ? BST_CHECKED : BST_UNCHECKED);
    // Called directly because setting the check from code sends no click. It reads the check back
    // and enables the background colour button to match.
    OnBackgroundClicked();
    CheckDlgButton(IDC_BARCODE_READABLE, m_bReadable ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BARCODE_ADDMARK, m_bAddMark ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BARCODE_ISBNLINE, m_bISBNLine ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BARCODE_ISSNLINE, m_bISSNLine ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_BARCODE_ADDON, m_strAddOn);
    if (auto* pType = static_cast<CComboBox*>(GetDlgItem(IDC_BARCODE_TYPE)))
        pType->SetCurSel(m_nBarcodeType);
    SetDlgItemText(IDC_BARCODE_ISBN, m_strISBN);

    // Filling the edits sends change notifications. While the flag is set, FilterNumberEdit
    // returns at once, so the loaded values are neither limited nor written back from their text.
    m_bSettingText = TRUE;
    CDataExchange dx(this, FALSE);
    DDX_Text(&dx, IDC_BARCODE_MARGINLEFT, m_dMarginLeft);
    DDX_Text(&dx, IDC_BARCODE_MARGINRIGHT, m_dMarginRight);
    DDX_Text(&dx, IDC_BARCODE_MARGINTOP, m_dMarginTop);
    DDX_Text(&dx, IDC_BARCODE_MARGINBOTTOM, m_dMarginBottom);
    DDX_Text(&dx, IDC_BARCODE_SCALE, m_dScale);
    // Shown as a whole number, with the fraction cut off: 12.7 appears as 12.
    int nReduce = static_cast<int>(m_dWidthReduce);
    DDX_Text(&dx, IDC_BARCODE_REDUCE, nReduce);
    SetDlgItemText(IDC_BARCODE_DATA, m_strData);
    m_bSettingText = FALSE;

    if (auto* pStart = static_cast<CComboBox*>(GetDlgItem(IDC_BARCODE_CODABARSTART)))
        pStart->SetCurSel(m_nCodabarStart);
    if (auto* pStop = static_cast<CComboBox*>(GetDlgItem(IDC_BARCODE_CODABARSTOP)))
        pStop->SetCurSel(m_nCodabarStop);

    // Two rectangles of the same frame are kept: its client area in its own coordinates, and its
    // window area in the dialog's coordinates, each drawn in to stay clear of the border.
    if (CWnd* pFrame = GetDlgItem(IDC_BARCODE_PREVIEW)) {
        pFrame->GetClientRect(&m_rcPreviewClient);
        m_rcPreviewClient.DeflateRect(1, 1);
        pFrame->GetWindowRect(&m_rcPreview);
        ScreenToClient(&m_rcPreview);
        m_rcPreview.DeflateRect(2, 2);
    }
    m_crDisabledFace = DarkerFace(GetSysColor(COLOR_BTNFACE));

    FillFontList();
    // The font list has to be filled by now, because ArrangeControls may select an entry in it.
    // Encoding comes last, when the kind's rows and the scale are settled.
    ArrangeControls();
    EncodeBarcode();
    // The data is what the dialog is opened to type: it takes the keys typed right after the
    // command (in the type list, a digit would pick a symbology).
    if (CWnd* pData = GetDlgItem(IDC_BARCODE_DATA)) {
        GotoDlgCtrl(pData);
        // FALSE tells the dialog manager that the focus has been set; with TRUE it would move the
        // focus to its own default control.
        return FALSE;
    }
    return TRUE;
}

// Lists the font records and selects the current font. The name is looked up as it stands, then
// under its mapped face name, and at last the first entry is taken. Only that last case changes
// m_szFontName; a mapped match leaves the stored name alone.
void CPBarCodeDlg::FillFontList()
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_BARCODE_FONT));
    if (pList == nullptr)
        return;
    // The smaller of the record count and the array's size, so the index stays inside the array
    // even if the two disagree.
    const int nFonts = std::min(CTextDefStyle::m_nFontStyles, static_cast<int>(CTextDefStyle::m_FontStyles.size()));
    for (int i = 0; i < nFonts; ++i)
        pList->AddString(DisplayName(CTextDefStyle::m_FontStyles[static_cast<size_t>(i)]));
    if (pList->GetCount() == 0)
        return;

    const CString strName = barcode::NameFieldText(m_szFontName, sizeof m_szFontName);
    // FindString matches the beginning of an entry and, with -1, searches from the top, so the
    // first entry that starts with the name is selected.
    int nIndex = pList->FindString(-1, strName);
    if (nIndex < 0) {
        const CString strStandIn = MapFaceName(strName);
        if (strStandIn != strName)
            nIndex = pList->FindString(-1, strStandIn);
    }
    if (nIndex < 0) {
        CString strFirst;
        pList->GetText(0, strFirst);
        SetFontName(strFirst);
        nIndex = 0;
    }
    pList->SetCurSel(nIndex);
}

void CPBarCodeDlg::SetFontName(const CString& strName)
{
    barcode::SetNameField(m_szFontName, sizeof m_szFontName, strName);
}

// ---------------------------------------------------------------------------------------------
// The controls of the kind

void CPBarCodeDlg::ShowItem(int nID, BOOL bShow)
{
    // An ID with no control in the dialog is passed over.
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

BOOL CPBarCodeDlg::IsChecked(int nID) const
{
    return IsDlgButtonChecked(nID) == BST_CHECKED ? TRUE : FALSE;
}

// Brings every control that depends on the symbology in line with m_nKind and m_nBarcodeType. It
// runs at start and after each accepted type change, and can be repeated freely because it sets
// each control from the members. The scale is clamped first, since its limits depend on the kind.
void CPBarCodeDlg::ArrangeControls()
{
    ClampScale();
    if (CWnd* pList = GetDlgItem(IDC_BARCODE_FONT)) {
        // Kinds up to BARCODE_EAN8 are switched to the default barcode font whenever the controls
        // are arranged. If that font has no record, the name is left alone and the list is
        // disabled.
        if (m_nKind <= BARCODE_EAN8) {
            const int nIndex = barcode::FindBarcodeFontRecord(
                CTextDefStyle::m_FontStyles.data(),
                std::min(CTextDefStyle::m_nFontStyles, static_cast<int>(CTextDefStyle::m_FontStyles.size())),
                barcode::DEFAULT_BARCODE_FONT);
            if (nIndex >= 0) {
                SetFontName(barcode::DEFAULT_BARCODE_FONT);
                // The record's index serves as the list index. This relies on FillFontList adding
                // the records in order and on the list not sorting them.
                static_cast<CListBox*>(pList)->SetCurSel(nIndex);
            }
            pList->EnableWindow(nIndex >= 0);
        } else {
            pList->EnableWindow(TRUE);
        }
    }
    CopyKindRows();

    // The kind tells how the bars are made; ISBN and ISSN are told apart only by the type, so
    // their controls test t and the others test k.
    const int k = m_nKind;
    const int t = m_nBarcodeType;
    const BOOL bCodabar = k == BARCODE_CODABAR;
    for (int nID : {IDC_BARCODE_CODABARSTART, IDC_BARCODE_CODABARSTOP, IDC_BARCODE_CODABARSTARTLABEL,
                    IDC_BARCODE_CODABARSTOPLABEL})
        ShowItem(nID, bCodabar);

    const BOOL bRatio = k == BARCODE_ITF || k == BARCODE_CODE39 || k == BARCODE_CODABAR;
    ShowItem(IDC_BARCODE_RATIO, bRatio);
    ShowItem(IDC_BARCODE_RATIOLABEL, bRatio);
    // The text is set under m_bSettingText, so OnRatioChange does not filter it and only writes
    // the same ratio back to the current kind's row.
    if (bRatio)
        SetNumberText(IDC_BARCODE_RATIO, m_Layout.dRatio);

    const BOOL bCheckOption = k == BARCODE_ITF || k == BARCODE_CODE39;
    ShowItem(IDC_BARCODE_CHECKOPTION, bCheckOption);
    if (bCheckOption)
        CheckDlgButton(IDC_BARCODE_CHECKOPTION, (k == BARCODE_ITF ? m_bITFCheck : m_bCode39Check) ? BST_CHECKED : BST_UNCHECKED);

    // The first kinds show a check digit regardless of options; ITF and Code 39 show one only when
    // their own check option is on. OnCheckOptionClicked keeps these two controls in step
    // afterwards.
    const BOOL bCheckShown = k <= BARCODE_EAN8 || k == BARCODE_ITF14 || k == BARCODE_CODE128 || k == BARCODE_CODE93 ||
                             (k == BARCODE_ITF && m_bITFCheck) || (k == BARCODE_CODE39 && m_bCode39Check);
    ShowItem(IDC_BARCODE_CHECKLABEL, bCheckShown);
    ShowItem(IDC_BARCODE_CHECKDIGIT, bCheckShown);

    const BOOL bCode128 = k == BARCODE_CODE128;
    for (int nID : {IDC_BARCODE_STARTCODES, IDC_BARCODE_DATACODES, IDC_BARCODE_STARTLABEL, IDC_BARCODE_DATACODESLABEL})
        ShowItem(nID, bCode128);
    // An ignore flag left over from earlier would swallow the first change typed for Code 128.
    if (bCode128)
        m_bIgnoreUpdate = FALSE;

    ShowItem(IDC_BARCODE_ISBNLINE, t == BARCODE_TYPE_ISBN);
    for (int nID : {IDC_BARCODE_ISBNLABEL, IDC_BARCODE_ISBN, IDC_BARCODE_ISBNCHECK})
        ShowItem(nID, t == BARCODE_TYPE_ISBN && m_bISBNLine);
    ShowItem(IDC_BARCODE_ISSNLINE, t == BARCODE_TYPE_ISSN);
    ShowItem(IDC_BARCODE_ISSNLABEL, t == BARCODE_TYPE_ISSN && m_bISSNLine);
    ShowItem(IDC_BARCODE_ISSN, t == BARCODE_TYPE_ISSN && m_bISSNLine);
    ShowItem(IDC_BARCODE_ADDONLABEL, t == BARCODE_TYPE_ISSN);
    ShowItem(IDC_BARCODE_ADDON, t == BARCODE_TYPE_ISSN);
    ShowItem(IDC_BARCODE_ADDMARK, t == BARCODE_TYPE_ISBN || t == BARCODE_TYPE_ISSN);

    ShowDataLength();
}

void CPBarCodeDlg::ShowDataLength()
{
    const int nLength = m_nDataLength[m_nKind];
    // For Code 128 the number shown is the token limit, while the edit itself is still limited by
    // the character count in the kind's row.
    SetDlgItemInt(IDC_BARCODE_DATALENGTH, m_nKind == BARCODE_CODE128 ? kCode128ShownLength : nLength);
    if (auto* pData = static_cast<CEdit*>(GetDlgItem(IDC_BARCODE_DATA)))
        pData->LimitText(nLength);
}

void CPBarCodeDlg::OnTypeChange()
{
    auto* pType = static_cast<CComboBox*>(GetDlgItem(IDC_BARCODE_TYPE));
    // A missing list or a selection that SetBarcodeType turns down leaves the dialog as it was.
    if (pType == nullptr || !SetBarcodeType(pType->GetCurSel()))
        return;
    // The token count belongs to the data being discarded, so it goes back to 0 before the edit is
    // emptied below.
    m_nCode128Count = 0;
    ArrangeControls();
    ShowItem(IDC_BARCODE_PREVIEWSCROLL, FALSE);
    SetDlgItemText(IDC_BARCODE_DATA, "");
    // Emptying the data edit can run OnDataUpdate and encode again, so m_bValid is read only after
    // it.
    if (m_bValid) {
        ClearPreview();
        SetDlgItemText(IDC_BARCODE_CHECKDIGIT, "");
    }
}

// ---------------------------------------------------------------------------------------------
// Number edits

void CPBarCodeDlg::SetNumberText(int nID, double dValue)
{
    // The former state is restored rather than FALSE, so a call made while the flag is already set
    // does not end the outer caller's protection.
    const BOOL bSetting = m_bSettingText;
    m_bSettingText = TRUE;
    SetDlgItemText(nID, FormatNumber(dValue));
    m_bSettingText = bSetting;
}

// Puts the scale within the kind's limits. At 2 an ITF-14 symbol drops to 1.2, and at 0.5 it rises
// to 0.625; other kinds rise from 0.5 to 0.8 and have no upper limit here. An unchanged scale
// leaves the text of the edit alone.
void CPBarCodeDlg::ClampScale()
{
    double dScale = m_dScale;
    if (m_nKind == BARCODE_ITF14) {
        if (dScale < kITF14ScaleMin)
            dScale = kITF14ScaleMin;
        else if (dScale > kITF14ScaleMax)
            dScale = kITF14ScaleMax;
    } else if (dScale < kScaleLowest) {
        dScale = kScaleLowest;
    }
    if (dScale == m_dScale)
        return;
    m_dScale = dScale;
    SetNumberText(IDC_BARCODE_SCALE, m_dScale);
}

// Turns the text of a number edit into a value inside the range, stores it in rdTarget, and
// corrects the text only when something was refused. The target is therefore always updated, even
// when the text is still half typed.
void CPBarCodeDlg::FilterNumberEdit(int nID, double& rdTarget, double dMin, double dMax)
{
    if (m_bSettingText)
        return;
    CString strText;
    GetDlgItemText(nID, strText);
    strText = strText.Left(kNumberReadChars);

    BOOL bDeleted = FALSE;
    for (int i = 0; i < strText.GetLength(); ++i) {
        // One character is taken out per call; rewriting the text removes the rest. From 1a2b the
        // a goes, 12b reads as 12, and 12 is put into the edit.
        if (!IsNumberChar(strText[i], i)) {
            MessageBeep(kDefaultBeep);
            strText.Delete(i, 1);
            bDeleted = TRUE;
            break;
        }
    }

    double dValue = LeadingNumber(strText);
    BOOL bLimited = FALSE;
    if (dValue > dMax) {
        dValue = dMax;
        bLimited = TRUE;
    } else if (dValue < dMin) {
        dValue = dMin;
        bLimited = TRUE;
    }
    rdTarget = dValue;

    // Text that needed no correction stays as typed, so 2. or an emptied margin edit, which counts
    // as 0, can stand while typing goes on.
    if (bDeleted || bLimited) {
        SetNumberText(nID, dValue);
        // Typing goes on after the number.
        if (auto* pEdit = static_cast<CEdit*>(GetDlgItem(nID))) {
            const int nEnd = pEdit->GetWindowTextLength();
            pEdit->SetSel(nEnd, nEnd);
        }
    }
}

void CPBarCodeDlg::OnMarginLeftChange()
{
    FilterNumberEdit(IDC_BARCODE_MARGINLEFT, m_dMarginLeft, kMarginMin, kMarginMax);
}

void CPBarCodeDlg::OnMarginRightChange()
{
    FilterNumberEdit(IDC_BARCODE_MARGINRIGHT, m_dMarginRight, kMarginMin, kMarginMax);
}

void CPBarCodeDlg::OnMarginTopChange()
{
    FilterNumberEdit(IDC_BARCODE_MARGINTOP, m_dMarginTop, kMarginMin, kMarginMax);
}

void CPBarCodeDlg::OnMarginBottomChange()
{
    FilterNumberEdit(IDC_BARCODE_MARGINBOTTOM, m_dMarginBottom, kMarginMin, kMarginMax);
}

// The ratio is a setting of the kind's row, which the settings file keeps.
void CPBarCodeDlg::OnRatioChange()
{
    // An emptied ratio edit reads as 0, which is below the range, so 2 is put back at once.
    FilterNumberEdit(IDC_BARCODE_RATIO, m_Layout.dRatio, kRatioMin, kRatioMax);
    m_LayoutTable[m_nKind].dRatio = m_Layout.dRatio;
}

void CPBarCodeDlg::OnScaleChange()
{
    FilterNumberEdit(IDC_BARCODE_SCALE, m_dScale, kScaleMin, kScaleMax);
}

void CPBarCodeDlg::OnScaleKillFocus()
{
    // Done when the focus leaves and not on each change: otherwise the 0 typed on the way to 0.9
    // would turn into 0.8 straight away.
    ClampScale();
}

// The spin's range runs downwards, so its upper arrow gives a negative step.
void CPBarCodeDlg::OnScaleSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pUpDown = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    if (pUpDown->iDelta < 0)
        m_dScale += kScaleStep;
    else if (pUpDown->iDelta > 0)
        m_dScale -= kScaleStep;
    // Set without m_bSettingText on purpose of the range: the change notification runs
    // OnScaleChange, which limits the result. From 2 a step up gives 2.1, and the filter brings
    // both the member and the text back to 2.
    SetDlgItemText(IDC_BARCODE_SCALE, FormatNumber(m_dScale));
    *pResult = 0;
}

void CPBarCodeDlg::OnReduceChange()
{
    CDataExchange dx(this, TRUE);
    // Text that is no number makes the exchange throw. The exception ends here and is released
    // with Delete, as exceptions of this class have to be.
    try {
        DDX_Text(&dx, IDC_BARCODE_REDUCE, m_dWidthReduce);
    } catch (CUserException* e) {
        e->Delete();
    }
}

// ---------------------------------------------------------------------------------------------
// The data edit

void CPBarCodeDlg::OnDataUpdate()
{
    // The flag is good for one notification and clears itself. EN_UPDATE arrives before the edit
    // is redrawn, so characters taken out here are not seen first.
    if (m_bIgnoreUpdate) {
        m_bIgnoreUpdate = FALSE;
        return;
    }
    if (m_nKind == BARCODE_CODE128)
        FilterCode128Data();
    else
        FilterPlainData();
}

// Lets EditCode128Tokens decide whether a typed change fits the token list. An accepted change
// becomes m_strData and is encoded; a refused one is taken out of the edit again, so that the text
// and m_strData agree on return.
void CPBarCodeDlg::FilterCode128Data()
{
    auto* pEdit = static_cast<CEdit*>(GetDlgItem(IDC_BARCODE_DATA));
    if (pEdit == nullptr)
        return;
    // For a flagged insertion the text is taken over as it stands, without another pass through
    // EditCode128Tokens.
    if (m_bCode128Inserted) {
        m_bCode128Inserted = FALSE;
        pEdit->GetWindowText(m_strData);
        EncodeBarcode();
        return;
    }
    const CString strBefore = m_strData;
    if (EditCode128Tokens(CODE128_TYPED)) {
        // With the buffer emptied, the Undo further down can only take back changes made after
        // this one.
        pEdit->EmptyUndoBuffer();
        pEdit->GetWindowText(m_strData);
        EncodeBarcode();
        return;
    }

    // Refused: the change is taken back, and the data stays as it was.
    m_bIgnoreUpdate = TRUE;
    // A positive d is the number of characters gained. With ABC before and AXBC now, d is 1 and
    // the caret is at 2, so 1 to 2 is selected and X is cleared. Without a gain, as after a
    // deletion, the edit's own Undo brings the text back.
    const int d = pEdit->GetWindowTextLength() - strBefore.GetLength();
    int s = 0;
    int e = 0;
    pEdit->GetSel(s, e);
    if (d > 0) {
        pEdit->SetSel(s - d, e);
        pEdit->Clear();
        pEdit->EmptyUndoBuffer();
    } else {
        pEdit->Undo();
        pEdit->SetSel(s, s);
    }
    // Text typed over a selection is not brought back by either: the data is shown again.
    CString strNow;
    pEdit->GetWindowText(strNow);
    // For example, XYZ pasted over BC in ABCD gives AXYZD: d is 1, only Z is cleared, and AXYD
    // still differs from the former text. The flag is set again because clearing may have used it
    // up.
    if (strNow != strBefore) {
        m_bIgnoreUpdate = TRUE;
        pEdit->SetWindowText(strBefore);
        pEdit->SetSel(s, s);
    }
    // Cleared by hand in case no notification came to use it up; otherwise the next typed
    // character would pass unfiltered.
    m_bIgnoreUpdate = FALSE;
    m_strData = strBefore;
    // The beep tells a refusal for lack of room from one for the character itself, which is
    // silent.
    if (m_nCode128Count >= CODE128_MAXTOKENS)
        MessageBeep(kDefaultBeep);
}

// Handles the kinds that are not Code 128. Either refused characters are removed and the work is
// left to the notification this causes, or the text is stored and encoded.
void CPBarCodeDlg::FilterPlainData()
{
    CString strText;
    GetDlgItemText(IDC_BARCODE_DATA, strText);
    int nFirst = -1;
    int nLast = -1;
    for (int i = 0; i < strText.GetLength(); ++i) {
        if (!IsRefusedChar(strText[i]))
            continue;
        if (nFirst < 0)
            nFirst = i;
        nLast = i;
    }
    if (nFirst >= 0) {
        // Clearing notifies again, and then the text is clean.
        if (auto* pEdit = static_cast<CEdit*>(GetDlgItem(IDC_BARCODE_DATA))) {
            // The whole span from the first to the last refused character goes in one step: with x
            // for a refused character, 12x3x4 becomes 124.
            pEdit->SetSel(nFirst, nLast + 1);
            pEdit->Clear();
        }
        return;
    }
    // The same text is not encoded twice, for instance when the edit is filled from m_strData.
    if (strText != m_strData) {
        m_strData = strText;
        EncodeBarcode();
    }
}

// Adds a start or data code picked from a list. No selection does nothing, a full token list
// beeps, and a code that EditCode128Tokens refuses brings up a message.
void CPBarCodeDlg::InsertCode128Item(int nMode, int nSel)
{
    if (nSel < 0)
        return;
    if (m_nCode128Count >= CODE128_MAXTOKENS) {
        MessageBeep(kDefaultBeep);
        return;
    }
    if (!EditCode128Tokens(nMode))
        AfxMessageBox(BarcodeDialogText(IDS_BARCODE_BADOPTION), MB_OK);
}

void CPBarCodeDlg::OnStartCodeSelChange()
{
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BARCODE_STARTCODES));
    // Without the list the selection is -1, which InsertCode128Item ignores.
    m_nStartCodeSel = pList != nullptr ? pList->GetCurSel() : -1;
    InsertCode128Item(CODE128_INSERT_START, m_nStartCodeSel);
}

void CPBarCodeDlg::OnDataCodeSelChange()
{
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BARCODE_DATACODES));
    m_nDataCodeSel = pList != nullptr ? pList->GetCurSel() : -1;
    InsertCode128Item(CODE128_INSERT_DATA, m_nDataCodeSel);
}

// ---------------------------------------------------------------------------------------------
// Options

void CPBarCodeDlg::OnBackgroundClicked()
{
    m_bBackground = IsChecked(IDC_BARCODE_BACKGROUND);
    if (CWnd* pButton = GetDlgItem(IDC_BARCODE_BACKCOLOR)) {
        pButton->EnableWindow(m_bBackground);
        pButton->Invalidate();
    }
    // The background changes how the symbol is drawn, not how it is encoded, so a redraw is
    // enough. The add mark, the readable text, the font and the colours are handled the same way.
    if (m_bValid)
        RedrawPreview();
}

void CPBarCodeDlg::PickColor(COLORSTRUCT& rColor, int nButtonId)
{
    CTeskColorDlg dlg(nullptr, &rColor, nullptr);
    // On Cancel nothing is fetched or redrawn.
    if (dlg.DoModal() != IDOK)
        return;
    dlg.GetColor(&rColor);
    // The colour shows on its button and, once the dialog above is gone, in the preview.
    if (CWnd* pButton = GetDlgItem(nButtonId))
        pButton->Invalidate();
    if (m_bValid)
        RedrawPreview();
}

void CPBarCodeDlg::OnForegroundColor()
{
    PickColor(m_Foreground, IDC_BARCODE_FORECOLOR);
}

void CPBarCodeDlg::OnBackgroundColor()
{
    PickColor(m_Background, IDC_BARCODE_BACKCOLOR);
}

void CPBarCodeDlg::OnCheckOptionClicked()
{
    const BOOL bCheck = IsChecked(IDC_BARCODE_CHECKOPTION);
    // ArrangeControls shows this check box for ITF and Code 39 alone, so any other kind here means
    // Code 39.
    if (m_nKind == BARCODE_ITF)
        m_bITFCheck = bCheck;
    else
        m_bCode39Check = bCheck;
    ShowItem(IDC_BARCODE_CHECKLABEL, bCheck);
    ShowItem(IDC_BARCODE_CHECKDIGIT, bCheck);
    // The old picture is cleared first, because the option changes the encoded symbol itself and a
    // redraw would not do.
    ClearPreview();
    EncodeBarcode();
}

void CPBarCodeDlg::OnAddMarkClicked()
{
    m_bAddMark = IsChecked(IDC_BARCODE_ADDMARK);
    if (m_bValid)
        RedrawPreview();
}

void CPBarCodeDlg::OnReadableClicked()
{
    m_bReadable = IsChecked(IDC_BARCODE_READABLE);
    if (m_bValid)
        RedrawPreview();
}

void CPBarCodeDlg::OnFontSelChange()
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_BARCODE_FONT));
    if (pList == nullptr || pList->GetCurSel() < 0)
        return;
    CString strName;
    pList->GetText(pList->GetCurSel(), strName);
    SetFontName(strName);
    if (m_bValid)
        RedrawPreview();
}

void CPBarCodeDlg::CodabarLetterChanged()
{
    if (!m_bValid)
        return;
    // The start and stop letters stand at the two ends of m_strText and are taken off before
    // encoding with the new ones: A123B becomes 123.
    if (m_strText.GetLength() >= 2)
        m_strText = m_strText.Mid(1, m_strText.GetLength() - 2);
    ClearPreview();
    EncodeBarcode();
}

void CPBarCodeDlg::OnCodabarStartSelChange()
{
    // With nothing selected the former letter is kept, so the member does not become -1.
    if (auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BARCODE_CODABARSTART)); pList && pList->GetCurSel() >= 0)
        m_nCodabarStart = pList->GetCurSel();
    CodabarLetterChanged();
}

void CPBarCodeDlg::OnCodabarStopSelChange()
{
    if (auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BARCODE_CODABARSTOP)); pList && pList->GetCurSel() >= 0)
        m_nCodabarStop = pList->GetCurSel();
    CodabarLetterChanged();
}

void CPBarCodeDlg::OnAddOnChange()
{
    GetDlgItemText(IDC_BARCODE_ADDON, m_strAddOn);
    EncodeBarcode();
}

void CPBarCodeDlg::OnISSNChange()
{
    GetDlgItemText(IDC_BARCODE_ISSN, m_strISSN);
}

void CPBarCodeDlg::OnISBNLineClicked()
{
    m_bISBNLine = IsChecked(IDC_BARCODE_ISBNLINE);
    // Only the visibility changes; the text stays in m_strISBN. The type needs no test, as the
    // check box itself shows only for ISBN.
    for (int nID : {IDC_BARCODE_ISBNLABEL, IDC_BARCODE_ISBN, IDC_BARCODE_ISBNCHECK})
        ShowItem(nID, m_bISBNLine);
}

void CPBarCodeDlg::OnISSNLineClicked()
{
    m_bISSNLine = IsChecked(IDC_BARCODE_ISSNLINE);
    ShowItem(IDC_BARCODE_ISSNLABEL, m_bISSNLine);
    ShowItem(IDC_BARCODE_ISSN, m_bISSNLine);
}

// ---------------------------------------------------------------------------------------------
// The ISBN text

void CPBarCodeDlg::OnISBNChange()
{
    // Stores the text, drops characters other than digits and hyphens, and shows the check
    // character once there are exactly nine digits.
    GetDlgItemText(IDC_BARCODE_ISBN, m_strISBN);
    int nFirst = -1;
    int nLast = -1;
    int nDigits = 0;
    int nSum = 0;
    for (int i = 0; i < m_strISBN.GetLength(); ++i) {
        const char c = m_strISBN[i];
        if (IsDigit(c)) {
            // Weights 10, 9, ... 2 from the left, for the first nine digits.
            if (nDigits < kISBNDigits)
                nSum += (c - '0') * (kISBNCheckTen - nDigits);
            ++nDigits;
            continue;
        }
        if (c == '-')
            continue;
        if (nFirst < 0)
            nFirst = i;
        nLast = i;
    }
    if (nFirst >= 0) {
        if (auto* pEdit = static_cast<CEdit*>(GetDlgItem(IDC_BARCODE_ISBN))) {
            pEdit->SetSel(nFirst, nLast + 1);
            pEdit->Clear();
        }
        // Clearing notifies again, and the check character is worked out in that call from the
        // cleaned text.
        return;
    }
    CString strCheck = "-";
    // With fewer or more than nine digits there is no check character: the member is 0 and a bare
    // hyphen is shown.
    m_cISBNCheck = 0;
    if (nDigits == kISBNDigits) {
        // For 1-234-56789 the sum is 210, the remainder 1 and the check value 10, written X. A
        // remainder of 0 gives 0, as 11 has no character.
        const int r = nSum % kISBNModulus;
        const int nCheck = r == 0 ? 0 : kISBNModulus - r;
        m_cISBNCheck = nCheck < kISBNCheckTen ? static_cast<char>('0' + nCheck) : 'X';
        strCheck += m_cISBNCheck;
    }
    SetDlgItemText(IDC_BARCODE_ISBNCHECK, strCheck);
}

// Compares the typed ISBN with the encoded data, showing a message for the first test that fails.
// The length is tested first, so that two hyphens leave exactly nine other characters; where the
// hyphens stand is not tested.
BOOL CPBarCodeDlg::CheckISBNText()
{
    if (m_strISBN.GetLength() != kISBNChars) {
        AfxMessageBox(BarcodeDialogText(IDS_BARCODE_BADLENGTH), MB_OK);
        return FALSE;
    }
    CString strDigits;
    int nHyphens = 0;
    for (int i = 0; i < m_strISBN.GetLength(); ++i) {
        if (m_strISBN[i] == '-')
            ++nHyphens;
        else
            strDigits += m_strISBN[i];
    }
    if (nHyphens != kISBNHyphens) {
        AfxMessageBox(BarcodeDialogText(IDS_BARCODE_BADCHARS), MB_OK);
        return FALSE;
    }
    // For the data 9781234567897 the nine characters from index 3 are 123456789. The last digit is
    // left out, because EAN-13 and the ISBN compute their check characters differently.
    if (strDigits != m_strText.Mid(kISBNTextStart, kISBNDigits)) {
        AfxMessageBox(BarcodeDialogText(IDS_BARCODE_MISMATCH), MB_OK);
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// The advanced options and OK

void CPBarCodeDlg::OnAdvance()
{
    CBarcodeAdvance dlg(m_bNegative, m_bSuperscript, m_bTitle, m_szLabel, m_nResolution, m_nReduceLines, nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    if (dlg.m_bNegative != m_bNegative)
        EncodeBarcode();
    m_bNegative = dlg.m_bNegative;
    m_bSuperscript = dlg.m_bSuperscript;
    m_bTitle = dlg.m_bTitle;
    // The whole field is rewritten, so that the same label is always stored the same way.
    barcode::SetNameField(m_szLabel, sizeof m_szLabel, barcode::NameFieldText(dlg.m_szLabel, sizeof dlg.m_szLabel));
    m_nResolution = dlg.m_nResolution;
    m_nReduceLines = dlg.m_nReduceLines;
}

void CPBarCodeDlg::OnOK()
{
    // Without a valid symbol OK does nothing and the dialog stays open.
    if (!m_bValid)
        return;
    if (m_nBarcodeType == BARCODE_TYPE_ISBN && m_bISBNLine && !CheckISBNText())
        return;
    // Settings are saved only after the tests have passed, so a refused OK writes nothing.
    SaveSettings();
    CDialog::OnOK();
}
