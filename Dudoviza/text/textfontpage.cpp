/*
 * Runs a dialog page on which the user picks two fonts, a character width and height, script
 * position, weight and slant. The constructors copy the settings into members, DoDataExchange
 * carries most of them to and from the controls, and the message handlers keep both sides in step.
 * Each size lives twice, as whole quarter points and as the number shown in the chosen unit, with
 * QuarterPoints and ShownSize converting between them. The font names bypass the exchange, since a
 * list selection stores them directly. UpdateData(FALSE) overwrites anything typed but not yet
 * read, which is why several handlers read the page first.
 */
#include "Dudoviza/text/textfontpage.h"

#include "Dudoviza/text/textattribresources.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textsample.h"
#include "Dudoviza/text/textsettings.h"
#include "Dudoviza/text/textsheetfocus.h"
#include "Dudoviza/text/texttoolbar.h"
#include "Dudoviza/text/textunitlist.h"

#include "outside/general/units.h"
#include "platform/core/debug.h"
#include "platform/core/textcodec.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/fontcatalog.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/windc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

// The size fields are handled when they lose the focus, not at each keystroke, so a half-typed
// number is not judged. The script and weight lists have no handler, because the data exchange
// alone reads them.
IMPLEMENT_DYNCREATE(CTFontPag0, CPropertyPage)

BEGIN_MESSAGE_MAP(CTFontPag0, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IDC_TEXTATTR_LATIN, OnLatinClicked)
    ON_CONTROL(BN_CLICKED, IDC_TEXTATTR_CHINESE, OnChineseClicked)
    ON_CONTROL(LBN_SELCHANGE, IDC_TEXTATTR_FONTLIST, OnFontSelected)
    ON_CONTROL(CBN_SELCHANGE, IDC_TEXTATTR_NAMEDSIZE, OnNamedSizeSelected)
    ON_CONTROL(CBN_SELCHANGE, IDC_TEXTATTR_XUNIT, OnXUnitChanged)
    ON_CONTROL(CBN_SELCHANGE, IDC_TEXTATTR_YUNIT, OnYUnitChanged)
    ON_CONTROL(EN_KILLFOCUS, IDC_TEXTATTR_XSIZE, OnXSizeLeft)
    ON_CONTROL(EN_KILLFOCUS, IDC_TEXTATTR_YSIZE, OnYSizeLeft)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TEXTATTR_XSPIN, OnXSizeSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TEXTATTR_YSPIN, OnYSizeSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TEXTATTR_SLANTSPIN, OnSlantSpin)
    ON_CONTROL(BN_CLICKED, IDC_TEXTATTR_BOLD, OnBoldClicked)
    ON_CONTROL(BN_CLICKED, IDC_TEXTATTR_ITALIC, OnItalicClicked)
END_MESSAGE_MAP()

namespace {

// These limits are checked against the number as shown, whichever unit is selected, and not
// against the quarter points.
constexpr float kXSizeMin = 0.25f;
constexpr float kXSizeMax = 10000000.0f;
constexpr float kYSizeMin = 0.25f;
constexpr float kYSizeMax = 1000000.0f;
constexpr int kQuarterPointsPerPoint = 4;
constexpr int kSmallestSize = 1;
// An 18-pixel row leaves 2 pixels below the 16-pixel picture, and the text indent leaves 3 pixels
// to its right.
constexpr UINT kFontEntryHeight = 18;
constexpr int kFontEntryTextIndent = 19;
constexpr int kFontBitmapSize = 16;
constexpr COLORREF kFontEntrySelected = RGB(0, 0, 128);
constexpr COLORREF kFontEntryBackground = RGB(255, 255, 255);
constexpr COLORREF kFontTextSelected = RGB(255, 255, 255);
constexpr COLORREF kFontTextSelectedMissing = RGB(192, 192, 192);
constexpr COLORREF kFontTextInstalled = RGB(0, 0, 0);
constexpr COLORREF kFontTextMissing = RGB(127, 127, 127);

// A name may fill all 32 bytes without a terminating zero, so the length search stops at the end
// of the field.
CString RecordName(const char (&field)[32])
{
    return CString(platform::Utf8FromGb18030(std::string(field, strnlen(field, sizeof(field)))));
}

// The list's entry for a font name: the prefix search, ignoring case; a Windows face name
// finds its installed stand-in.
int FindFontEntry(CListBox& list, const CString& strName)
{
    // Searching from -1 starts at the top of the list. A prefix is enough: "Ari" would find an
    // entry "Arial".
    int nIndex = list.FindString(-1, strName);
    if (nIndex < 0) {
        // The mapped name is tried only when it differs, as repeating the same search could not
        // succeed. A negative result means that neither name has an entry.
        const CString strStandIn = MapFaceName(strName);
        if (strStandIn != strName)
            nIndex = list.FindString(-1, strStandIn);
    }
    return nIndex;
}

// Combines a registered 16 × 16 picture with the DC at (x, y) by AND.
void AndFontBitmap(CDC* pDC, UINT nBitmap, int x, int y)
{
    HBITMAP hBitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(nBitmap));
    if (hBitmap == nullptr)
        return;
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap* pOld = memDC.SelectObject(CBitmap::FromHandle(hBitmap));
    // Under AND, white picture pixels keep the row colour beneath and black ones turn black, so
    // one picture fits both the white and the dark blue row.
    pDC->BitBlt(x, y, kFontBitmapSize, kFontBitmapSize, &memDC, 0, 0, SRCAND);
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    memDC.SelectObject(pOld);
    DeleteObject(hBitmap);
}

} // namespace

CTFontPag0::CTFontPag0() : CPropertyPage(IDD_TEXTFONTPAGE)
{
    // The registrations run during construction, ahead of the page's window, because creating the
    // dialog and drawing its list come later and use what they register.
    RegisterTextAttribTemplates();
    RegisterFontBitmaps();
    TakeSettings(CTextSettings());
}

CTFontPag0::CTFontPag0(const CTextSettings& settings) : CPropertyPage(IDD_TEXTFONTPAGE)
{
    RegisterTextAttribTemplates();
    RegisterFontBitmaps();
    TakeSettings(settings);
}

void CTFontPag0::TakeSettings(const CTextSettings& settings)
{
    m_strLatinFont = settings.m_strLatinFont;
    m_strChineseFont = settings.m_strChineseFont;
    m_nXSize = settings.m_nXSize;
    m_nYSize = settings.m_nYSize;
    // The shown sizes start out in points: 42 quarter points become 10.5. OnInitDialog selects
    // entry 0 of both unit lists, so that entry has to be points for number and unit to agree.
    m_fXSize = float(m_nXSize) / kQuarterPointsPerPoint;
    m_fYSize = float(m_nYSize) / kQuarterPointsPerPoint;
    m_nWeight = settings.m_nWeight;
    m_nScript = settings.m_nScript;
    m_nSlant = settings.m_nSlant;
    m_bBold = settings.m_bBold;
    m_bItalic = settings.m_bItalic;
}

int CTFontPag0::UnitCodeFromIndex(int nIndex)
{
    return TextUnitFromIndex(nIndex);
}

// Each range check directly follows the exchange of its own field, because a failed check puts the
// focus back on the control exchanged last. The quarter-point sizes are not exchanged here; the
// handlers and OnKillActive derive them from the shown numbers.
void CTFontPag0::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEXTATTR_FONTLIST, m_FontList);
    DDX_Control(pDX, IDC_TEXTATTR_LATIN, m_btnLatin);
    DDX_Control(pDX, IDC_TEXTATTR_CHINESE, m_btnChinese);
    DDX_Control(pDX, IDC_TEXTATTR_LATINNAME, m_stcLatinName);
    DDX_Control(pDX, IDC_TEXTATTR_CHINESENAME, m_stcChineseName);
    DDX_Text(pDX, IDC_TEXTATTR_XSIZE, m_fXSize);
    DDV_MinMaxFloat(pDX, m_fXSize, kXSizeMin, kXSizeMax);
    DDX_Control(pDX, IDC_TEXTATTR_XSPIN, m_spinXSize);
    DDX_Control(pDX, IDC_TEXTATTR_XUNIT, m_cbXUnit);
    DDX_Text(pDX, IDC_TEXTATTR_YSIZE, m_fYSize);
    DDV_MinMaxFloat(pDX, m_fYSize, kYSizeMin, kYSizeMax);
    DDX_Control(pDX, IDC_TEXTATTR_YSPIN, m_spinYSize);
    DDX_Control(pDX, IDC_TEXTATTR_YUNIT, m_cbYUnit);
    DDX_Control(pDX, IDC_TEXTATTR_NAMEDSIZE, m_cbNamedSize);
    DDX_CBIndex(pDX, IDC_TEXTATTR_SCRIPT, m_nScript);
    DDX_CBIndex(pDX, IDC_TEXTATTR_WEIGHT, m_nWeight);
    DDX_Text(pDX, IDC_TEXTATTR_SLANT, m_nSlant);
    DDV_MinMaxInt(pDX, m_nSlant, -kTextSlantLimit, kTextSlantLimit);
    DDX_Control(pDX, IDC_TEXTATTR_SLANTSPIN, m_spinSlant);
    DDX_Check(pDX, IDC_TEXTATTR_BOLD, m_bBold);
    DDX_Check(pDX, IDC_TEXTATTR_ITALIC, m_bItalic);
}

BOOL CTFontPag0::OnInitDialog()
{
    // The base call performs the first data exchange, which attaches the control members to their
    // windows. Using the list, buttons or spins before it would act on members without a window.
    CPropertyPage::OnInitDialog();
    m_nFontKind = kFontKindLatin;
    FillFontList();
    m_btnLatin.SetCheck(BST_CHECKED);
    m_btnChinese.SetCheck(BST_UNCHECKED);
    m_cbXUnit.SetCurSel(0);
    m_cbYUnit.SetCurSel(0);
    m_spinXSize.SetRange(kTextSpinRangeLow, kTextSpinRangeHigh);
    m_spinYSize.SetRange(kTextSpinRangeLow, kTextSpinRangeHigh);
    m_spinSlant.SetRange(-kTextSlantLimit, kTextSlantLimit);
    // The weight list is usable only while bold is on, and the slant field only while italic is
    // on; the click handlers keep up the same rule.
    GetDlgItem(IDC_TEXTATTR_WEIGHT)->EnableWindow(m_bBold);
    GetDlgItem(IDC_TEXTATTR_SLANT)->EnableWindow(m_bItalic);
    return TRUE;
}

// The library styles go in first, so that an entry's index is also its index in the style table;
// IsEntryInstalled depends on this. The list box must therefore keep the order of insertion and
// not sort.
void CTFontPag0::FillFontList()
{
    using S = CTextDefStyle;
    m_FontList.ResetContent();
    if (m_nFontKind == kFontKindLatin) {
        for (int i = 0; i < S::m_nLatinLibStyles; ++i)
            m_FontList.AddString(RecordName(S::m_LatinLibStyles[i].szDisplayName));
        for (const std::array<char, 32>& name : S::m_SortedFontNames)
            m_FontList.AddString(CString(platform::Utf8FromGb18030(std::string(name.data(), strnlen(name.data(), 32)))));
    } else {
        for (int i = 0; i < S::m_nChineseStyles; ++i)
            m_FontList.AddString(RecordName(S::m_ChineseStyles[i].szDisplayName));
        for (int i = 0; i < S::m_nGBStyles; ++i)
            m_FontList.AddString(RecordName(S::m_GBStyles[i].szDisplayName));
    }
    // When the font has no entry, the negative index leaves the list without a selection, and the
    // stored name stays unchanged.
    m_FontList.SetCurSel(FindFontEntry(m_FontList, m_nFontKind == kFontKindLatin ? m_strLatinFont : m_strChineseFont));
}

int CTFontPag0::XUnitCode() const
{
    return UnitCodeFromIndex(m_cbXUnit.GetCurSel());
}

int CTFontPag0::YUnitCode() const
{
    return UnitCodeFromIndex(m_cbYUnit.GetCurSel());
}

// Adding 0.5 before taking the floor rounds to the nearest quarter point: 10.6 points give 42.4,
// then 42.9, then 42.
int CTFontPag0::QuarterPoints(float shown, int nUnit)
{
    // A size below one quarter point would make text vanish, and the largest shown values in
    // the largest units pass what an int holds.
    const double size = std::floor(LengthConvert(shown, nUnit, UNIT_QUARTERPOINT, 0) + 0.5);
    // The negated comparison also catches a NaN, for which a plain "less than" test would be
    // false.
    if (!(size >= kSmallestSize))
        return kSmallestSize;
    // The comparison is made in double, before the cast, because converting a value that int
    // cannot hold is undefined.
    return size >= double(INT_MAX) ? INT_MAX : int(size);
}

float CTFontPag0::ShownSize(int nQuarterPoints, int nUnit)
{
    return float(LengthConvert(nQuarterPoints, UNIT_QUARTERPOINT, nUnit, 0));
}

void CTFontPag0::OnLatinClicked()
{
    if (m_btnLatin.GetCheck() != BST_CHECKED) {
        m_nFontKind = kFontKindChinese;
        return;
    }
    // The kind is set before FillFontList, which reads it to choose the names and the font to
    // select. UpdateData(TRUE) then saves typed values that the closing UpdateData(FALSE) would
    // otherwise replace with old ones.
    m_nFontKind = kFontKindLatin;
    UpdateData(TRUE);
    FillFontList();
    UpdateData(FALSE);
}

void CTFontPag0::OnChineseClicked()
{
    if (m_btnChinese.GetCheck() != BST_CHECKED) {
        m_nFontKind = kFontKindLatin;
        return;
    }
    m_nFontKind = kFontKindChinese;
    UpdateData(TRUE);
    FillFontList();
    UpdateData(FALSE);
}

void CTFontPag0::OnFontSelected()
{
    const int nIndex = m_FontList.GetCurSel();
    if (nIndex < 0)
        return;
    CString strName;
    m_FontList.GetText(nIndex, strName);
    if (m_nFontKind == kFontKindLatin) {
        m_strLatinFont = strName;
        m_stcLatinName.SetWindowText(strName);
    } else {
        m_strChineseFont = strName;
        m_stcChineseName.SetWindowText(strName);
    }
    // DrawFontEntry takes its colours from the current selection, so the rows are redrawn after it
    // has moved.
    m_FontList.Invalidate();
    PaintSample();
}

void CTFontPag0::OnNamedSizeSelected()
{
    const int nIndex = m_cbNamedSize.GetCurSel();
    if (nIndex < 0 || nIndex >= TEXTNAMEDSIZE_COUNT)
        return;
    // The page is read first so that pending entries in the other fields survive the write-back.
    // The sizes read here are then replaced by the named one.
    UpdateData(TRUE);
    // Width and height get the same stored size, yet may show different numbers, since each is
    // converted to its own unit.
    m_nXSize = m_nYSize = TextNamedSizes()[size_t(nIndex)].nSize;
    m_fXSize = ShownSize(m_nXSize, XUnitCode());
    m_fYSize = ShownSize(m_nYSize, YUnitCode());
    UpdateData(FALSE);
}

void CTFontPag0::OnXUnitChanged()
{
    // The X size is shown again from what is stored: a value typed elsewhere and not yet
    // confirmed gives way to its stored value.
    m_fXSize = ShownSize(m_nXSize, XUnitCode());
    UpdateData(FALSE);
}

void CTFontPag0::OnYUnitChanged()
{
    UpdateData(TRUE);
    // Converting from the stored quarter points, not from the number on show, keeps repeated unit
    // changes from piling up rounding errors.
    m_fYSize = ShownSize(m_nYSize, YUnitCode());
    UpdateData(FALSE);
}

// The arguments must be a matching pair of members, since UpdateData loads the typed number into
// fShown only if it refers to the field's own member. Typing 10.6 in points stores 42 and shows
// 10.5 again.
void CTFontPag0::ConfirmSize(int& nSize, float& fShown, int nUnit)
{
    // Only a move to another control of the sheet confirms: a prompt, or another program,
    // taking the focus leaves the field as it is.
    if (m_bConfirming || !IsFocusInSheet(this))
        return;
    m_bConfirming = true;
    // A refused value keeps the stored size; the prompt has already put the user back.
    if (UpdateData(TRUE)) {
        nSize = QuarterPoints(fShown, nUnit);
        fShown = ShownSize(nSize, nUnit);
        UpdateData(FALSE);
    }
    // The flag is cleared after a refused value too; otherwise no size field would be confirmed
    // again.
    m_bConfirming = false;
}

BOOL CTFontPag0::OnKillActive()
{
    // The base class reads and checks the page and returns FALSE if a value is refused, which
    // keeps the page active and the stored sizes unchanged.
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    m_nXSize = QuarterPoints(m_fXSize, XUnitCode());
    m_nYSize = QuarterPoints(m_fYSize, YUnitCode());
    return TRUE;
}

void CTFontPag0::OnXSizeLeft()
{
    ConfirmSize(m_nXSize, m_fXSize, XUnitCode());
}

void CTFontPag0::OnYSizeLeft()
{
    ConfirmSize(m_nYSize, m_fYSize, YUnitCode());
}

void CTFontPag0::OnXSizeSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pUpDown = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    // A step changes the stored size by whole quarter points whatever the unit: one step up from
    // 42 gives 43, shown as 10.75 points. Stepping down stops at one quarter point.
    m_nXSize = std::max(m_nXSize + pUpDown->iDelta, kSmallestSize);
    m_fXSize = ShownSize(m_nXSize, XUnitCode());
    UpdateData(FALSE);
    *pResult = 0;
}

void CTFontPag0::OnYSizeSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pUpDown = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    m_nYSize = std::max(m_nYSize + pUpDown->iDelta, kSmallestSize);
    m_fYSize = ShownSize(m_nYSize, YUnitCode());
    UpdateData(FALSE);
    *pResult = 0;
}

void CTFontPag0::OnSlantSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pUpDown = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    *pResult = 0;
    // The step starts from the angle now in the field, which may have been typed, so the page is
    // read first. A refused value cancels the step.
    if (!UpdateData(TRUE))
        return;
    // Stepping stops at the limits, so the field never shows an angle the page refuses.
    m_nSlant = std::clamp(m_nSlant + pUpDown->iDelta, -kTextSlantLimit, kTextSlantLimit);
    UpdateData(FALSE);
}

void CTFontPag0::OnBoldClicked()
{
    UpdateData(TRUE);
    // Switching bold off disables the list but keeps m_nWeight, so the earlier choice is there
    // when bold is switched on again.
    GetDlgItem(IDC_TEXTATTR_WEIGHT)->EnableWindow(m_bBold);
}

void CTFontPag0::OnItalicClicked()
{
    UpdateData(TRUE);
    GetDlgItem(IDC_TEXTATTR_SLANT)->EnableWindow(m_bItalic);
}

void CTFontPag0::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (nIDCtl != IDC_TEXTATTR_FONTLIST) {
        CPropertyPage::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
        return;
    }
    lpMeasureItemStruct->itemHeight = kFontEntryHeight;
}

void CTFontPag0::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (nIDCtl != IDC_TEXTATTR_FONTLIST) {
        CPropertyPage::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    DrawFontEntry(lpDrawItemStruct);
}

// m_Installed holds the Chinese library styles first and the Latin ones from CHINESESTYLE_COUNT
// on. Entries behind the library styles count as installed without a look-up: with 10 Latin
// library styles, index 3 is looked up and index 10 is not. The index must not be negative.
bool CTFontPag0::IsEntryInstalled(int nIndex) const
{
    using S = CTextDefStyle;
    if (m_nFontKind == kFontKindChinese)
        return nIndex >= S::m_nChineseStyles || S::m_Installed[nIndex] != 0;
    return nIndex >= S::m_nLatinLibStyles || S::m_Installed[CHINESESTYLE_COUNT + nIndex] != 0;
}

void CTFontPag0::DrawFontEntry(LPDRAWITEMSTRUCT lpDis)
{
    const int nIndex = int(lpDis->itemID);
    // An owner-drawn list box can ask for item -1 when it is empty, and there is no text to fetch
    // for that.
    if (nIndex < 0 || nIndex >= m_FontList.GetCount())
        return;
    CDC* pDC = CDC::FromHandle(lpDis->hDC);
    const CRect rc(lpDis->rcItem);
    const bool bSelected = nIndex == m_FontList.GetCurSel();
    const bool bInstalled = IsEntryInstalled(nIndex);
    CBrush background(bSelected ? kFontEntrySelected : kFontEntryBackground);
    // The whole row is filled before anything else, because the text is drawn transparently and
    // the picture is combined with the colour beneath it.
    pDC->FillRect(&rc, &background);
    if (bSelected)
        pDC->DrawFocusRect(&rc);

    CString strName;
    m_FontList.GetText(nIndex, strName);
    // The entries in the dialogs' own font, not the DC's default.
    CGdiObject* pOldFont = pDC->SelectStockObject(DEFAULT_GUI_FONT);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crText = bSelected ? (bInstalled ? kFontTextSelected : kFontTextSelectedMissing)
                                      : (bInstalled ? kFontTextInstalled : kFontTextMissing);
    const COLORREF crOld = pDC->SetTextColor(crText);
    const CSize extent = pDC->GetTextExtent(strName);
    // The text is centred in the row: a height of 14 in a row of 18 starts 2 pixels down.
    pDC->TextOut(rc.left + kFontEntryTextIndent, rc.top + (rc.Height() - extent.cy) / 2, strName);
    // The DC belongs to the list box, so its colour, mode and font are put back as they were.
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);

    UINT nBitmap;
    if (m_nFontKind == kFontKindChinese)
        nBitmap = bInstalled ? IDB_FONT_CHINESE_INSTALLED : IDB_FONT_CHINESE_LIBRARY;
    else
        nBitmap = bInstalled ? IDB_FONT_LATIN_INSTALLED : IDB_FONT_LATIN_LIBRARY;
    AndFontBitmap(pDC, nBitmap, rc.left, rc.top);
}

void CTFontPag0::OnPaint()
{
    {
        // Constructing the paint DC validates the window, without which WM_PAINT would keep
        // coming. The inner scope ends that painting before PaintSample draws through a DC of its
        // own.
        CPaintDC dc(this);
    }
    PaintSample();
}

void CTFontPag0::PaintSample()
{
    m_stcLatinName.SetWindowText(m_strLatinFont);
    m_stcChineseName.SetWindowText(m_strChineseFont);
    CWnd* pArea = GetDlgItem(IDC_TEXTATTR_SAMPLE);
    if (pArea == nullptr)
        return;
    // The sample area's own pending paint is carried out first; coming later, it would wipe out
    // the sample just drawn.
    pArea->UpdateWindow();
    CClientDC dc(pArea);
    CRect rc;
    pArea->GetClientRect(&rc);
    DrawTextSample(&dc, rc, m_strLatinFont, m_strChineseFont);
}
