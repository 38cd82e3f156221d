// The Fill with Curves panel's template. Its geometry is fixed: the controls in a column on the
// left, the tall Preview bar beside them, the preview area to the right of the bar; the two
// hidden statics mark where the panel ends folded in (after the bar) and folded out (after
// the preview).
#include "Dudoviza/dialogs/curvefilldlg.h"
#include "Dudoviza/dialogs/curvefilldlg_resources.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"

#include <iterator>

namespace {

// The column ends at 4 + 100 = 104, which leaves a gap of 4 before the bar at 108.
constexpr short kColumnX = 4;
constexpr short kColumnWidth = 100;
// Shared by the density box and its spin control, so that the two line up.
constexpr short kRowHeight = 12;
constexpr short kButtonHeight = 14;
constexpr short kBarX = 108;
constexpr short kBarWidth = 20;
constexpr short kPanelHeight = 132;
constexpr short kAreaTop = 4;
// 132 - 8 = 124; with the top at 4, the bar and the preview keep a margin of 4 above and below.
constexpr short kAreaHeight = kPanelHeight - 8;
// 108 + 20 = 128, the right end of the bar and of the panel when folded in.
constexpr short kNarrowEdgeX = kBarX + kBarWidth;
constexpr short kPreviewX = kNarrowEdgeX + 4;
constexpr short kPreviewWidth = 150;
// 132 + 150 = 282, the right end of the panel when folded out. The template uses it as its full
// width too.
constexpr short kWideEdgeX = kPreviewX + kPreviewWidth;
// Each marker is placed this much to the left of its edge, so that its right side falls exactly on
// 128 or 282, which is the side FitWidthTo measures.
constexpr short kEdgeWidth = 2;

// The order of the entries is also the order in which Tab visits the controls, so it follows the
// column from top to bottom. The density box ends at 46 + 46 = 92, where its spin control begins.
// Setup lies on the same spot as Apply and must stay hidden, which OnInitDialog sees to. The
// preview frame is 4 narrower than its space and ends at 278, 4 before the edge of the panel.
const DLGITEMDEF kCurveFillItems[] = {
    {.nID = IDC_CURVEFILL_UNIT, .kind = DlgItemKind::PushButton, .pszEnglish = "&Select Units",
     .pszChinese = "选择单元(&S)", .dwStyle = WS_TABSTOP, .x = kColumnX, .y = 4, .cx = kColumnWidth,
     .cy = kButtonHeight},
    {.kind = DlgItemKind::Static, .pszEnglish = "Density:", .pszChinese = "密度:", .x = kColumnX, .y = 24, .cx = 40,
     .cy = 10},
    {.nID = IDC_CURVEFILL_DENSITY, .kind = DlgItemKind::Edit, .dwStyle = ES_NUMBER | WS_TABSTOP, .x = 46, .y = 22,
     .cx = 46, .cy = kRowHeight, .nLayout = DLI_NOLABEL},
    // Not the buddy's own number: the panel steps the density itself.
    {.nID = IDC_CURVEFILL_DENSITY_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_ARROWKEYS, .x = 92, .y = 22,
     .cx = 10, .cy = kRowHeight},
    {.nID = IDC_CURVEFILL_SIMPLEJOINT, .kind = DlgItemKind::CheckBox, .pszEnglish = "Simple Joint",
     .pszChinese = "简单连接", .dwStyle = WS_TABSTOP, .x = kColumnX, .y = 40, .cx = kColumnWidth, .cy = 10},
    {.nID = IDC_CURVEFILL_SMOOTH, .kind = DlgItemKind::CheckBox, .pszEnglish = "&Smooth", .pszChinese = "光滑(&S)",
     .dwStyle = WS_TABSTOP, .x = kColumnX, .y = 54, .cx = kColumnWidth, .cy = 10},
    {.nID = IDC_CURVEFILL_AUTOROTATE, .kind = DlgItemKind::CheckBox, .pszEnglish = "Auto &Rotation",
     .pszChinese = "自动旋转(&R)", .dwStyle = WS_TABSTOP, .x = kColumnX, .y = 68, .cx = kColumnWidth, .cy = 10},
    {.nID = IDC_CURVEFILL_REFRESH, .kind = DlgItemKind::CheckBox, .pszEnglish = "Refresh", .pszChinese = "刷新",
     .dwStyle = WS_TABSTOP, .x = kColumnX, .y = 82, .cx = kColumnWidth, .cy = 10},
    {.nID = IDC_CURVEFILL_REGION, .kind = DlgItemKind::PushButton, .pszEnglish = "Select Domains(&R)",
     .pszChinese = "选择区域(&D)", .dwStyle = WS_TABSTOP, .x = kColumnX, .y = 96, .cx = kColumnWidth,
     .cy = kButtonHeight},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "&Apply", .pszChinese = "应用(&A)",
     .dwStyle = WS_TABSTOP, .x = kColumnX, .y = 114, .cx = kColumnWidth, .cy = kButtonHeight},
    {.nID = IDC_CURVEFILL_SETUP, .kind = DlgItemKind::PushButton, .pszEnglish = "&Setup", .pszChinese = "设置(&S)",
     .x = kColumnX, .y = 114, .cx = 40, .cy = kButtonHeight},
    {.nID = IDC_CURVEFILL_PREVIEWBAR, .kind = DlgItemKind::OwnerDrawButton, .pszEnglish = "Preview",
     .pszChinese = "预览", .dwStyle = BS_OWNERDRAW, .x = kBarX, .y = kAreaTop, .cx = kBarWidth, .cy = kAreaHeight},
    {.nID = IDC_CURVEFILL_NARROWEDGE, .kind = DlgItemKind::Static, .dwStyle = SS_BLACKFRAME,
     .x = kNarrowEdgeX - kEdgeWidth, .y = kAreaTop, .cx = kEdgeWidth, .cy = kEdgeWidth},
    {.nID = IDC_CURVEFILL_PREVIEW, .kind = DlgItemKind::Static, .dwStyle = SS_BLACKFRAME, .x = kPreviewX,
     .y = kAreaTop, .cx = kPreviewWidth - 4, .cy = kAreaHeight},
    {.nID = IDC_CURVEFILL_WIDEEDGE, .kind = DlgItemKind::Static, .dwStyle = SS_BLACKFRAME,
     .x = kWideEdgeX - kEdgeWidth, .y = kAreaTop, .cx = kEdgeWidth, .cy = kEdgeWidth},
};

// The panel is created at its full width, so that all controls lie inside it; OnInitDialog then
// folds it in.
const DLGTEMPLATEDEF kCurveFillTemplates[] = {
    {.nID = kIdCurveFillPanel, .pszEnglish = "Fill with curves", .pszChinese = "曲线填充", .pItems = kCurveFillItems,
     .nItems = std::size(kCurveFillItems), .cx = kWideEdgeX, .cy = kPanelHeight},
};

} // namespace

// The initialiser of a static local runs once, on the first call, so later panels do not register
// the template again. The value true only gives the variable something to hold.
void RegisterCurveFillTemplate()
{
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kCurveFillTemplates);
        return true;
    }();
    (void)s_bRegistered;
}
