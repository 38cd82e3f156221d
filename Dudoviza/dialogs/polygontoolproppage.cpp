/*
 * Runs the settings page of the polygon tool: the kind of figure, its vertex count and its
 * sharpness, with a live preview. The input handlers bring an edited value into the members, hold
 * it to its range, write the fields back where needed and call RedrawPreview, which gets the
 * corners from BuildPolygonPreview and strokes them. m_nType, m_nPointNum and m_nSharpness are the
 * shared state behind the fields, the slider, the preview and SaveSettings. The dialog template
 * has to be registered before the page's window is created, and the base OnInitDialog has to
 * attach the controls before they are used.
 */
#include "Dudoviza/dialogs/polygontoolproppage.h"

#include "Dudoviza/dialogs/polygonpreview.h"
#include "Dudoviza/items/gpolygon.h"
#include "Dudoviza/tools/tempshapes.h"
#include "platform/core/debug.h"
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/windc.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

IMPLEMENT_DYNCREATE(CPolygonToolPropPage, CPropertyPage)

namespace {

constexpr const char* kPolygonPageStringModule = "dudoviza_dialogs";
// The preview's rectangle in the page lies this far inside the control; the figures this far
// inside its client area.
constexpr int kPreviewPageInset = 3;
constexpr int kPreviewDrawInset = 4;
constexpr int kSliderTickStep = 10;
constexpr short kPointSpinLower = 0;
constexpr short kPointSpinUpper = 100;
constexpr int kNumberBase = 10;
const COLORREF kPreviewBackground = RGB(255, 255, 255);

// WS_GROUP on the first radio button and again on the vertex field bounds the radio group, so the
// three kinds exclude one another.
const DLGITEMDEF kPolygonPageItems[] = {
    {.nID = IDC_POLYGON_PLAIN, .kind = DlgItemKind::RadioButton, .pszEnglish = "Polygon", .pszChinese = "多边形",
     .dwStyle = WS_GROUP | WS_TABSTOP},
    {.nID = IDC_POLYGON_STAR, .kind = DlgItemKind::RadioButton, .pszEnglish = "Star", .pszChinese = "星形",
     .nLayout = DLI_SAMEROW},
    {.nID = IDC_POLYGON_STARLIKE, .kind = DlgItemKind::RadioButton, .pszEnglish = "Starlike Polygon",
     .pszChinese = "星状多边形", .nLayout = DLI_SAMEROW},
    {.nID = IDC_POLYGON_POINTNUM, .kind = DlgItemKind::Edit, .pszEnglish = "Verticle Num:", .pszChinese = "顶点数:",
     .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, .cx = 40},
    {.nID = IDC_POLYGON_POINTNUM_SPIN, .kind = DlgItemKind::UpDown},
    {.nID = IDC_POLYGON_SHARPNESS_LABEL, .kind = DlgItemKind::Static, .pszEnglish = "Convex ", .pszChinese = "凹凸程度:"},
    {.nID = IDC_POLYGON_SLIDER, .kind = DlgItemKind::Slider, .pszEnglish = "Slider1", .dwStyle = TBS_AUTOTICKS,
     .cx = 160, .nLayout = DLI_SAMEROW | DLI_NOLABEL},
    {.nID = IDC_POLYGON_SHARPNESS, .kind = DlgItemKind::Edit, .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .cx = 30,
     .nLayout = DLI_SAMEROW},
    {.nID = IDC_POLYGON_PREVIEW, .kind = DlgItemKind::Custom, .dwStyle = WS_BORDER, .cx = 110, .cy = 80},
};

const DLGTEMPLATEDEF kPolygonPageTemplates[] = {
    {.nID = IDD_POLYGON_TOOL_PAGE, .pszEnglish = "Polygon", .pszChinese = "多边形", .pItems = kPolygonPageItems,
     .nItems = std::size(kPolygonPageItems)},
};

// Names of the profile section and keys SaveSettings writes under, not texts of the page: changing
// one cuts off the values already stored under it.
const platform::StringTableEntry kPolygonPageStrings[] = {
    {IDS_POLYGON_TYPE_KEY, "type", nullptr},
    {IDS_POLYGON_POINTNUM_KEY, "m_nPointNum", nullptr},
    {IDS_POLYGON_SHARPNESS_KEY, "m_nSharpness", nullptr},
    {IDS_POLYGON_SECTION, "CPolygonToolPropertyDlg", nullptr},
};

HINSTANCE RegisterPolygonPageResources()
{
    // The static's initialiser runs once, so later calls only return the handle and register
    // nothing twice.
    static const HINSTANCE s_hModule = [] {
        platform::ui::RegisterDialogTemplates(kPolygonPageTemplates);
        return platform::RegisterStringTable(kPolygonPageStringModule, kPolygonPageStrings);
    }();
    return s_hModule;
}

CString PolygonPageString(UINT nID)
{
    CString str;
    platform::LoadStringFrom(RegisterPolygonPageResources(), nID, str);
    return str;
}

CString DecimalText(int nValue)
{
    CString str;
    str.Format("%d", nValue);
    return str;
}

} // namespace

BEGIN_MESSAGE_MAP(CPolygonToolPropPage, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IDC_POLYGON_PLAIN, OnPlain)
    ON_CONTROL(BN_CLICKED, IDC_POLYGON_STAR, OnStar)
    ON_CONTROL(BN_CLICKED, IDC_POLYGON_STARLIKE, OnStarLike)
    ON_CONTROL(EN_KILLFOCUS, IDC_POLYGON_SHARPNESS, OnSharpnessKillFocus)
    ON_CONTROL(EN_KILLFOCUS, IDC_POLYGON_POINTNUM, OnPointNumKillFocus)
    ON_CONTROL(EN_CHANGE, IDC_POLYGON_POINTNUM, OnPointNumChanged)
    ON_NOTIFY(UDN_DELTAPOS, IDC_POLYGON_POINTNUM_SPIN, OnPointSpin)
END_MESSAGE_MAP()

CPolygonToolPropPage::CPolygonToolPropPage() : CPropertyPage(IDD_POLYGON_TOOL_PAGE)
{
    RegisterPolygonPageResources();
}

// Both numbers travel together: UpdateData(TRUE) fails if either field does not hold a number, and
// UpdateData(FALSE) overwrites both texts. A handler needs both members current before it writes
// back.
void CPolygonToolPropPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_POLYGON_POINTNUM_SPIN, m_PointSpin);
    DDX_Control(pDX, IDC_POLYGON_SLIDER, m_Slider);
    DDX_Text(pDX, IDC_POLYGON_SHARPNESS, m_nSharpness);
    DDX_Text(pDX, IDC_POLYGON_POINTNUM, m_nPointNum);
}

BOOL CPolygonToolPropPage::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches m_Slider and m_PointSpin; the
    // calls below rely on that.
    CPropertyPage::OnInitDialog();
    if (CWnd* pPreview = GetDlgItem(IDC_POLYGON_PREVIEW)) {
        pPreview->GetWindowRect(&m_rcPreview);
        // Kept in the page's client coordinates, because RedrawPreview invalidates it on the page
        // and not on the control.
        ScreenToClient(&m_rcPreview);
        m_rcPreview.DeflateRect(kPreviewPageInset, kPreviewPageInset);
    }
    m_Slider.SetRange(kPolygonSharpnessMin, kPolygonSharpnessMax);
    m_Slider.SetTicFreq(kSliderTickStep);
    m_Slider.SetPos(m_nSharpness);
    m_PointSpin.SetRange(kPointSpinLower, kPointSpinUpper);
    // CheckRadioButton sends no BN_CLICKED, so the kind's handler is called directly to set up the
    // sharpness controls and draw.
    switch (m_nType) {
    case kPolygonPlain:
        CheckRadioButton(IDC_POLYGON_PLAIN, IDC_POLYGON_STARLIKE, IDC_POLYGON_PLAIN);
        OnPlain();
        break;
    case kPolygonStar:
        CheckRadioButton(IDC_POLYGON_PLAIN, IDC_POLYGON_STARLIKE, IDC_POLYGON_STAR);
        OnStar();
        break;
    case kPolygonStarLike:
        CheckRadioButton(IDC_POLYGON_PLAIN, IDC_POLYGON_STARLIKE, IDC_POLYGON_STARLIKE);
        OnStarLike();
        break;
    default:
        ASSERT(FALSE);
        break;
    }
    return TRUE;
}

BOOL CPolygonToolPropPage::OnKillActive()
{
    // The base call reads the fields; if that fails the page stays active and nothing below runs.
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    RaiseToMinimum();
    m_nSharpness = std::clamp(m_nSharpness, kPolygonSharpnessMin, kPolygonSharpnessMax);
    UpdateData(FALSE);
    return TRUE;
}

BOOL CPolygonToolPropPage::IsStarChosen() const
{
    // Without a window there is no button to ask, so the stored kind decides.
    if (m_hWnd == nullptr)
        return m_nType == kPolygonStar;
    return IsDlgButtonChecked(IDC_POLYGON_STAR) == BST_CHECKED;
}

// Caps the count as well as raising it: 5000 becomes 1000. The lower bound depends on whether a
// star is chosen.
void CPolygonToolPropPage::RaiseToMinimum()
{
    m_nPointNum = ClampPolygonPointNum(m_nPointNum, IsStarChosen());
}

// The slider and the field edit the same value, so they are switched together; only the star-like
// figure uses it.
void CPolygonToolPropPage::EnableSharpness(BOOL bEnable)
{
    m_Slider.EnableWindow(bEnable);
    if (CWnd* pEdit = GetDlgItem(IDC_POLYGON_SHARPNESS))
        pEdit->EnableWindow(bEnable);
}

void CPolygonToolPropPage::OnPlain()
{
    m_nType = kPolygonPlain;
    EnableSharpness(FALSE);
    RedrawPreview();
}

void CPolygonToolPropPage::OnStar()
{
    m_nType = kPolygonStar;
    // DrawPreview would raise the member too, but would leave the old number in the field, so the
    // text is written here.
    if (m_nPointNum < kStarMinVertices) {
        m_nPointNum = kStarMinVertices;
        UpdateData(FALSE);
    }
    EnableSharpness(FALSE);
    RedrawPreview();
}

void CPolygonToolPropPage::OnStarLike()
{
    m_nType = kPolygonStarLike;
    EnableSharpness(TRUE);
    m_Slider.SetPos(m_nSharpness);
    UpdateData(FALSE);
    RedrawPreview();
}

BOOL CPolygonToolPropPage::IsSheetOpen()
{
    // The focus also leaves as the sheet's windows go after OK or Cancel: a check then would
    // ask again at every control that goes.
    CWnd* pSheet = GetParent();
    return pSheet != nullptr && pSheet->ContinueModal();
}

void CPolygonToolPropPage::OnSharpnessKillFocus()
{
    // UpdateData reads both fields, so both values are held to their ranges below, not just the
    // sharpness.
    if (!IsSheetOpen() || !UpdateData(TRUE))
        return;
    m_nSharpness = std::clamp(m_nSharpness, kPolygonSharpnessMin, kPolygonSharpnessMax);
    RaiseToMinimum();
    m_Slider.SetPos(m_nSharpness);
    UpdateData(FALSE);
    RedrawPreview();
}

void CPolygonToolPropPage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    ASSERT(pScrollBar != nullptr);
    // A slider reports through WM_HSCROLL like a scroll bar, so the address tells whether it is
    // this one.
    if (reinterpret_cast<CWnd*>(pScrollBar) == &m_Slider) {
        m_nSharpness = m_Slider.GetPos();
        // Rewrites the count field too, from the member OnPointNumChanged keeps in step with the
        // typing.
        UpdateData(FALSE);
        RedrawPreview();
    }
    CPropertyPage::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CPolygonToolPropPage::OnPointSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // Read first, so that the step starts from the number now in the field.
    if (!UpdateData(TRUE))
        return;
    // The count moves by the signed step, not to the control's position; 1000 plus 1 is then held
    // to 1000.
    m_nPointNum += reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    RaiseToMinimum();
    UpdateData(FALSE);
    RedrawPreview();
}

void CPolygonToolPropPage::OnPointNumKillFocus()
{
    if (!IsSheetOpen() || !UpdateData(TRUE))
        return;
    RaiseToMinimum();
    UpdateData(FALSE);
    RedrawPreview();
}

void CPolygonToolPropPage::OnPointNumChanged()
{
    // Taken as it is typed, without a message; a count typed huge or negative is held to the
    // vertices the preview may draw. The field keeps the text.
    CString strText;
    GetDlgItemText(IDC_POLYGON_POINTNUM, strText);
    // Empty text gives 0, which the clamp turns into the minimum; "12x" gives 12.
    const long long nTyped = std::strtoll(strText, nullptr, kNumberBase);
    m_nPointNum = ClampPolygonPointNum(nTyped, IsStarChosen());
    RedrawPreview();
}

void CPolygonToolPropPage::OnPaint()
{
    // The base painting has to come first, as the preview is drawn on top of it.
    CPropertyPage::OnPaint();
    DrawPreview();
}

void CPolygonToolPropPage::RedrawPreview()
{
    if (m_hWnd == nullptr)
        return;
    // The invalidation brings a later OnPaint; the direct call shows the change at once.
    InvalidateRect(&m_rcPreview, TRUE);
    DrawPreview();
}

void CPolygonToolPropPage::DrawPreview()
{
    RaiseToMinimum();
    CWnd* pArea = GetDlgItem(IDC_POLYGON_PREVIEW);
    if (pArea == nullptr)
        return;
    CClientDC dc(pArea);
    CRect rc;
    pArea->GetClientRect(&rc);
    CBrush background(kPreviewBackground);
    // Filled before the rectangle shrinks, so the margin is cleared too. A client area of 100 by
    // 80 leaves (4, 4) to (96, 76) for the figure, with its first vertex at (50, 4) and its centre
    // at (50, 40).
    dc.FillRect(&rc, &background);
    CGdiObject* pOldPen = dc.SelectStockObject(BLACK_PEN);
    rc.DeflateRect(kPreviewDrawInset, kPreviewDrawInset);
    ASSERT(m_nType == kPolygonPlain || m_nType == kPolygonStar || m_nType == kPolygonStarLike);
    // A star of 6 comes back as two triangles. Each figure gets its own path, and StrokePath draws
    // only the outline, so overlapping figures do not cover one another.
    for (const PreviewFigure& figure : BuildPolygonPreview(rc, m_nPointNum, m_nType, m_nSharpness)) {
        dc.BeginPath();
        dc.Polygon(figure.data(), static_cast<int>(figure.size()));
        dc.CloseFigure();
        dc.EndPath();
        dc.StrokePath();
    }
    // The old pen goes back in before dc is destroyed at the end of the method.
    dc.SelectObject(pOldPen);
}

// Stores the members as they stand, without reading the fields; a successful OnKillActive leaves
// them read and within range.
void CPolygonToolPropPage::SaveSettings()
{
    CProfile& profile = platform::AppProfile();
    const CString strSection = PolygonPageString(IDS_POLYGON_SECTION);
    profile.WriteProfileString(strSection, PolygonPageString(IDS_POLYGON_SHARPNESS_KEY), DecimalText(m_nSharpness));
    profile.WriteProfileString(strSection, PolygonPageString(IDS_POLYGON_POINTNUM_KEY), DecimalText(m_nPointNum));
    profile.WriteProfileString(strSection, PolygonPageString(IDS_POLYGON_TYPE_KEY), DecimalText(m_nType));
}
