// The text bar: its creation and filling, the two boxes over their separators, the owner-drawn
// font list, and showing the current settings on it.
#include "Dudoviza/text/texttoolbar.h"

#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textsettings.h"

#include "platform/core/debug.h"
#include "platform/core/textcodec.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/fontcatalog.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/syscolor.h"

#include <cstdio>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CTextToolBar, CToolBar)
IMPLEMENT_DYNAMIC(CFontBar, CComboBox)
IMPLEMENT_DYNAMIC(CFontSizeBar, CComboBox)

namespace {

constexpr UINT kBarSeparator = 0;
// Positions matter here: kFontPlace and kSizePlace index this table, so with two places, their
// separators and one more separator, bold stands at 5 and subscript at 8. Separators use no image,
// which makes bold image 2.
constexpr UINT kTextBarButtons[] = {ID_TEXTBAR_FONTPLACE, kBarSeparator, ID_TEXTBAR_SIZEPLACE, kBarSeparator,
                                    kBarSeparator, ID_TEXT_BOLD, ID_TEXT_ITALIC, ID_TEXT_SUPERSCRIPT,
                                    ID_TEXT_SUBSCRIPT};
constexpr int kTextBarButtonCount = int(sizeof kTextBarButtons / sizeof kTextBarButtons[0]);
constexpr int kFontPlace = 0;
constexpr int kSizePlace = 2;
constexpr int kFontPlaceImage = 0;
constexpr int kSizePlaceImage = 1;
constexpr int kFontBoxWidth = 175;
// For a combo box the height given at creation covers the dropped list too, not just the closed
// field.
constexpr int kFontListHeight = 350;
constexpr int kSizeBoxWidth = 75;
constexpr int kSizeListHeight = 200;
// The size box stands this far right of its separator's left edge; both boxes 2 pixels up.
constexpr int kSizeBoxOffset = 8;
constexpr int kComboRaise = 2;
constexpr const char* kDefaultFontPrefix = "Arial";
// Not one of kSizeEntries, so it is written into the edit field instead of being selected from the
// list.
constexpr const char* kInitialSize = "10.5";
constexpr const char* kSizeEntries[] = {"8", "9", "10", "11", "12", "14", "16", "18",
                                        "20", "22", "24", "26", "28", "32", "48", "72"};
// m_nXSize counts quarter points: 48 is shown as "12", 42 as "10.50".
constexpr int kQuarterPoints = 4;

// The font list: the text starts right of the 16-pixel bitmap.
constexpr int kFontTextIndent = 19;
constexpr int kFontBitmapSize = 16;
constexpr COLORREF kHighlightNavy = RGB(0, 0, 128);
constexpr COLORREF kSecondEntryMark = RGB(255, 0, 0);
constexpr int kSecondEntryMarkHeight = 2;
constexpr int kSecondEntry = 1;
constexpr COLORREF kInstalledText = RGB(0, 0, 0);
constexpr COLORREF kInstalledHighlightText = RGB(255, 255, 255);
constexpr COLORREF kLibraryText = RGB(127, 127, 127);
constexpr COLORREF kLibraryHighlightText = RGB(192, 192, 192);

// There is no CBS_SORT: GetFontItemState reads an entry's kind from its position, so entries must
// stay in the order they were added. CBS_HASSTRINGS keeps the texts in the owner-drawn box, where
// SelectString and GetLBText find them.
constexpr DWORD kFontBoxStyle =
    WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_AUTOHSCROLL;
constexpr DWORD kSizeBoxStyle = WS_CHILD | WS_VSCROLL | CBS_DROPDOWN | CBS_HASSTRINGS | CBS_AUTOHSCROLL;

// The entry the font list drew highlighted last, shared by every drawing of the list.
int s_nLastHighlight = -1;
CRect s_rcLastHighlight;

// A name may fill its whole field with no terminating zero, so the length stops at the field's
// end; the GB18030 bytes are then converted to UTF-8.
CString FieldName(const char* pszField, size_t nSize)
{
    return CString(platform::Utf8FromGb18030(std::string(pszField, strnlen(pszField, nSize))).c_str());
}

// The box's entry for a font name, by prefix; a Windows face name that no entry carries
// chooses its installed stand-in, as the character sheet's list does.
void SelectFontEntry(CComboBox& box, const CString& strName)
{
    // The search starts at the top and takes the first entry that begins with the name. When
    // nothing matches, the selection stays as it was.
    if (box.SelectString(-1, strName) != CB_ERR)
        return;
    const CString strStandIn = MapFaceName(strName);
    // An unmapped name comes back unchanged, and searching for it again would only fail again.
    if (strStandIn != strName)
        box.SelectString(-1, strStandIn);
}

} // namespace

CTextToolBar::CTextToolBar() = default;
CTextToolBar::~CTextToolBar() = default;

// The order of the steps counts: the boxes are children of the bar's window, so that comes first,
// and ShowCombos comes last because it needs both the buttons and the boxes.
BOOL CTextToolBar::CreateTextBar(CWnd* pParentWnd, int nBitmap, BOOL bToolTips, UINT nID)
{
    m_nBitmap = nBitmap;
    m_bVertical = FALSE;
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_SIZE_DYNAMIC;
    if (bToolTips)
        dwStyle |= CBRS_TOOLTIPS | CBRS_FLYBY;
    if (!Create(pParentWnd, dwStyle, nID))
        return FALSE;
    if (!LoadBarBitmap(nBitmap) || !SetButtons(kTextBarButtons, kTextBarButtonCount))
        return FALSE;
    if (!CreateFontBox() || !CreateSizeBox())
        return FALSE;
    // Covers bold to the end of the table, positions 5 to 8. Should bold not be found, the index
    // is negative and the loop does nothing.
    for (int i = CommandToIndex(ID_TEXT_BOLD); i >= 0 && i < kTextBarButtonCount; ++i)
        SetButtonStyle(i, TBBS_CHECKBOX);
    return ShowCombos();
}

// Adds the enumerated faces first and the GB fonts last; GetFontItemState counts from both ends of
// the list, so a change of order here must be made there as well.
BOOL CTextToolBar::CreateFontBox()
{
    // The rectangle lies wholly left of and above the bar's origin, and the style lacks
    // WS_VISIBLE, so nothing shows until PlaceCombo moves the box. PlaceCombo keeps the size, so
    // width and height are settled here.
    if (!m_wndFontBox.Create(kFontBoxStyle, CRect(-kFontBoxWidth, -kFontListHeight, 0, 0), this,
                             IDC_TEXTBAR_FONTNAME))
        return FALSE;
    for (int i = 0; i < CTextDefStyle::m_nFontStyles; ++i) {
        const auto& name = CTextDefStyle::m_SortedFontNames[size_t(i)];
        m_wndFontBox.AddString(FieldName(name.data(), name.size()));
    }
    // From here on the font lists offer the installed fonts only.
    CTextDefStyle::m_nChineseStyles = 0;
    CTextDefStyle::m_nLatinLibStyles = 0;
    for (int i = 0; i < CTextDefStyle::m_nLatinLibStyles; ++i) {
        const LATINSTYLEREC& rec = CTextDefStyle::m_LatinLibStyles[i];
        m_wndFontBox.AddString(FieldName(rec.szDisplayName, sizeof rec.szDisplayName));
    }
    for (int i = 0; i < CTextDefStyle::m_nChineseStyles; ++i) {
        const STYLEREC& rec = CTextDefStyle::m_ChineseStyles[i];
        m_wndFontBox.AddString(FieldName(rec.szDisplayName, sizeof rec.szDisplayName));
    }
    for (int i = 0; i < CTextDefStyle::m_nGBStyles; ++i) {
        const STYLEREC& rec = CTextDefStyle::m_GBStyles[size_t(i)];
        m_wndFontBox.AddString(FieldName(rec.szDisplayName, sizeof rec.szDisplayName));
    }
    // Must follow the filling, since only entries already in the box can be selected.
    SelectFontEntry(m_wndFontBox, kDefaultFontPrefix);
    return TRUE;
}

BOOL CTextToolBar::CreateSizeBox()
{
    if (!m_wndSizeBox.Create(kSizeBoxStyle, CRect(-kSizeBoxWidth, -kSizeListHeight, 0, 0), this,
                             IDC_TEXTBAR_FONTSIZE))
        return FALSE;
    for (const char* pszSize : kSizeEntries)
        m_wndSizeBox.AddString(pszSize);
    m_wndSizeBox.SetWindowText(kInitialSize);
    return TRUE;
}

BOOL CTextToolBar::LoadBarBitmap(int nBitmap)
{
    m_nBitmap = nBitmap;
    // Must come before LoadToolBar, which needs the template for IDR_TEXTBAR to be registered.
    // Calling it again does no further work.
    RegisterTextBarResources();
    return LoadToolBar(IDR_TEXTBAR);
}

BOOL CTextToolBar::ShowCombos()
{
    m_bVertical = FALSE;
    // A bar without a side lies at the top; a docked bar keeps the side its dock gave it
    // (this also runs while a vertical bar is only measured lying horizontally).
    if ((GetBarStyle() & CBRS_ALIGN_ANY) == 0)
        SetBarStyle(GetBarStyle() | CBRS_ALIGN_TOP);
    // For a separator the last argument is a width in pixels, not an image number. This reserves
    // the room the box will cover, and the separator carries the box's own control id.
    SetButtonInfo(kFontPlace, IDC_TEXTBAR_FONTNAME, TBBS_SEPARATOR, kFontBoxWidth);
    SetButtonInfo(kSizePlace, IDC_TEXTBAR_FONTSIZE, TBBS_SEPARATOR, kSizeBoxWidth);
    // A layout may be asked for before the boxes exist; then only the separators are set.
    if (m_wndFontBox.GetSafeHwnd() != nullptr)
        PlaceCombo(m_wndFontBox, kFontPlace, 0);
    // Placed after both separators have their widths, because the font separator's 175 pixels
    // decide where the size place begins.
    if (m_wndSizeBox.GetSafeHwnd() != nullptr)
        PlaceCombo(m_wndSizeBox, kSizePlace, kSizeBoxOffset);
    return TRUE;
}

void CTextToolBar::PlaceCombo(CComboBox& box, int nIndex, int nOffset)
{
    CRect rect;
    GetItemRect(nIndex, &rect);
    // The zero width and height are ignored because of SWP_NOSIZE, and SWP_NOACTIVATE keeps the
    // move from activating the box.
    box.SetWindowPos(nullptr, rect.left + nOffset, rect.top - kComboRaise, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    box.ShowWindow(SW_SHOW);
}

BOOL CTextToolBar::HideCombos()
{
    m_bVertical = TRUE;
    // With TBBS_BUTTON the last argument is an image number again, so the wide separators shrink
    // to ordinary buttons that fit a narrow vertical bar.
    SetButtonInfo(kFontPlace, ID_TEXTBAR_FIND, TBBS_BUTTON, kFontPlaceImage);
    SetButtonInfo(kSizePlace, ID_TEXTBAR_SIZEPLACE, TBBS_BUTTON, kSizePlaceImage);
    // The boxes are hidden, not destroyed, so their entries, selection and typed size are still
    // there when ShowCombos brings them back.
    if (m_wndFontBox.GetSafeHwnd() != nullptr)
        m_wndFontBox.ShowWindow(SW_HIDE);
    if (m_wndSizeBox.GetSafeHwnd() != nullptr)
        m_wndSizeBox.ShowWindow(SW_HIDE);
    return TRUE;
}

// With LM_COMMIT the bar really changes its form and keeps it. Without it the caller only asks for
// a size, so any switch made for the measurement is undone before returning.
CSize CTextToolBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    if (nMode & LM_COMMIT) {
        // Only docking at a vertical side hides the boxes; any other commit, floating included,
        // has them shown. The m_bVertical tests skip the switch when the bar already has the right
        // form.
        if (nMode & LM_VERTDOCK) {
            if (!m_bVertical)
                HideCombos();
        } else if (m_bVertical) {
            ShowCombos();
        }
        const CSize size = CToolBar::CalcDynamicLayout(nLength, nMode);
        // The boxes follow their separators to where this layout put them.
        if (!m_bVertical)
            ShowCombos();
        return size;
    }
    // A measurement counts as vertical with LM_VERTDOCK, or when neither LM_HORZDOCK nor LM_HORZ
    // is given: LM_HORZ alone measures horizontally, a mode of 0 vertically.
    const bool bAskVertical = (nMode & LM_VERTDOCK) != 0 || ((nMode & LM_HORZDOCK) == 0 && (nMode & LM_HORZ) == 0);
    const bool bSwitch = bAskVertical != bool(m_bVertical);
    // The base class measures the buttons as they stand, so the bar must have the asked form
    // first: a 175-pixel separator and a plain button give different sizes.
    if (bSwitch)
        bAskVertical ? HideCombos() : ShowCombos();
    const CSize size = CToolBar::CalcDynamicLayout(nLength, nMode);
    // Goes back to the form the bar had, which also restores m_bVertical.
    if (bSwitch)
        bAskVertical ? ShowCombos() : HideCombos();
    return size;
}

BOOL CTextToolBar::PreTranslateMessage(MSG* pMsg)
{
    const HWND hSizeBox = m_wndSizeBox.GetSafeHwnd();
    // The editable box holds its edit field as a child window, and keys typed there carry the
    // child's handle, so both handles are tested.
    const bool bInSizeBox = hSizeBox != nullptr && (pMsg->hwnd == hSizeBox || m_wndSizeBox.IsChild(CWnd::FromHandle(pMsg->hwnd)));
    // While the list is open, Enter is left to the box, which uses it to accept the entry and
    // close the list.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && bInSizeBox && !m_wndSizeBox.GetDroppedState()) {
        if (CWnd* pOwner = GetOwner())
            pOwner->SendMessage(WM_COMMAND, IDOK, 0);
        // Enter is consumed even when the bar has no owner.
        return TRUE;
    }
    return CToolBar::PreTranslateMessage(pMsg);
}

void CTextToolBar::GetFontItemState(int nIndex, BOOL& bInstalled, BOOL& bLatin) const
{
    const int nEnumerated = CTextDefStyle::m_nFontStyles;
    const int nLatinEnd = nEnumerated + CTextDefStyle::m_nLatinLibStyles;
    // Counted back from the end of the box, where the GB fonts were added; without a window the
    // table counts give the same kind of boundary.
    const int nGBStart = m_wndFontBox.GetSafeHwnd() != nullptr ? m_wndFontBox.GetCount() - CTextDefStyle::m_nGBStyles
                                                               : nLatinEnd + CTextDefStyle::m_nChineseStyles;
    bLatin = nIndex < nLatinEnd;
    // With 100 enumerated faces, empty library tables and 8 GB fonts the box holds 108 entries:
    // index 99 is Latin and installed, index 100 is the first GB font, Chinese and installed.
    if (nIndex < nEnumerated || nIndex >= nGBStart)
        bInstalled = TRUE;
    else if (nIndex < nLatinEnd)
        bInstalled = CTextDefStyle::m_Installed[CHINESESTYLE_COUNT + nIndex - nEnumerated] != 0;
    else
        bInstalled = CTextDefStyle::m_Installed[nIndex - nLatinEnd] != 0;
}

void CTextToolBar::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (UINT(nIDCtl) != IDC_TEXTBAR_FONTNAME) {
        CToolBar::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    const int nIndex = int(lpDrawItemStruct->itemID);
    // An item id of -1 means there is no entry to draw, as in an empty box.
    if (nIndex < 0)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rect(lpDrawItemStruct->rcItem);
    const bool bDropped = m_wndFontBox.GetDroppedState() != FALSE;
    // While the list is open the entry under the mouse is the current one.
    const bool bCurrent = bDropped ? (lpDrawItemStruct->itemState & ODS_SELECTED) != 0
                                   : nIndex == m_wndFontBox.GetCurSel();
    if (bCurrent) {
        // Paints the previously highlighted entry plain again at its remembered place, so that two
        // entries never stay highlighted in the open list.
        if (s_nLastHighlight >= 0 && s_nLastHighlight != nIndex && bDropped) {
            CBrush window(GetSysColor(COLOR_WINDOW));
            pDC->FillRect(&s_rcLastHighlight, &window);
            DrawFontEntry(pDC, s_nLastHighlight, s_rcLastHighlight, false);
        }
        // The closed field gets no navy bar; its entry is only remembered as the last one.
        if (bDropped) {
            CBrush navy(kHighlightNavy);
            pDC->FillRect(&rect, &navy);
            pDC->DrawFocusRect(&rect);
        }
        s_nLastHighlight = nIndex;
        s_rcLastHighlight = rect;
    }
    // Drawn after the highlight's fill, which would otherwise cover it, and before the text. In an
    // entry from 16 to 32 the strip takes rows 30 and 31.
    if (bDropped && nIndex == kSecondEntry) {
        CBrush red(kSecondEntryMark);
        const CRect bar(rect.left, rect.bottom - kSecondEntryMarkHeight, rect.right, rect.bottom);
        pDC->FillRect(&bar, &red);
    }
    DrawFontEntry(pDC, nIndex, rect, bCurrent && bDropped);
}

// Does not paint a background: OnDrawItem must have filled it before, since the text is
// transparent and the bitmap is combined with what is there.
void CTextToolBar::DrawFontEntry(CDC* pDC, int nIndex, const CRect& rect, bool bHighlighted)
{
    BOOL bInstalled = TRUE, bLatin = TRUE;
    GetFontItemState(nIndex, bInstalled, bLatin);
    COLORREF crText = bInstalled ? kInstalledText : kLibraryText;
    if (bHighlighted)
        crText = bInstalled ? kInstalledHighlightText : kLibraryHighlightText;
    const UINT nBitmap = bLatin ? (bInstalled ? IDB_FONT_LATIN_INSTALLED : IDB_FONT_LATIN_LIBRARY)
                                : (bInstalled ? IDB_FONT_CHINESE_INSTALLED : IDB_FONT_CHINESE_LIBRARY);
    CString strText;
    m_wndFontBox.GetLBText(nIndex, strText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(crText);
    const CSize extent = pDC->GetTextExtent(strText);
    // Centres the text vertically: in an entry 20 high, text 14 high starts 3 pixels down.
    pDC->TextOut(rect.left + kFontTextIndent, rect.top + (rect.Height() - extent.cy) / 2, strText);
    // The DC belongs to the control, so its colour and mode are put back.
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
    CBitmap bitmap;
    CDC memDC;
    // If the bitmap or the memory DC can't be made, the entry still has its text. The attached
    // bitmap is freed at the end of the function.
    if (bitmap.Attach(platform::ui::RenderBitmapResource(nBitmap, kFontBitmapSize, kFontBitmapSize))
        && memDC.CreateCompatibleDC(pDC)) {
        CBitmap* pOld = memDC.SelectObject(&bitmap);
        // SRCAND keeps the background wherever the image is white, so the image needs no mask.
        pDC->BitBlt(rect.left, rect.top, kFontBitmapSize, kFontBitmapSize, &memDC, 0, 0, SRCAND);
        // The bitmap must leave the memory DC before it is destroyed.
        memDC.SelectObject(pOld);
    }
}

// Leaves the structure as it arrives, so the entry height in it is not changed.
void CTextToolBar::OnMeasureItem(int, LPMEASUREITEMSTRUCT) {}

void UpdateTextToolBar(const CTextSettings& settings, CTextToolBar* pBar)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    char szSize[32];
    // Whole points are shown without decimals, others with two.
    if (settings.m_nXSize % kQuarterPoints == 0)
        std::snprintf(szSize, sizeof szSize, "%d", settings.m_nXSize / kQuarterPoints);
    else
        std::snprintf(szSize, sizeof szSize, "%.2f", settings.m_nXSize / double(kQuarterPoints));
    SelectFontEntry(pBar->m_wndFontBox, settings.m_strLatinFont);
    pBar->m_wndSizeBox.SetWindowText(szSize);
    auto check = [pBar](UINT nID, bool bChecked) {
        const int nIndex = pBar->CommandToIndex(nID);
        if (nIndex < 0)
            return;
        // Only the checked bit changes; the others, TBBS_CHECKBOX among them, are kept.
        const UINT nStyle = pBar->GetButtonStyle(nIndex);
        pBar->SetButtonStyle(nIndex, bChecked ? nStyle | TBBS_CHECKED : nStyle & ~TBBS_CHECKED);
    };
    check(ID_TEXT_BOLD, settings.m_bBold != 0);
    check(ID_TEXT_ITALIC, settings.m_bItalic != 0);
    // The normal script clears both buttons; a value outside the range leaves both as they are.
    if (settings.m_nScript >= kScriptNormal && settings.m_nScript <= kScriptSub) {
        check(ID_TEXT_SUPERSCRIPT, settings.m_nScript == kScriptSuper);
        check(ID_TEXT_SUBSCRIPT, settings.m_nScript == kScriptSub);
    }
}
