// The Fish Eyes panel's template: the preview of the deformed grid on the left, the fields,
// check boxes and buttons in a column on its right.
#include "Dudoviza/dialogs/fisheyedlg.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"

#include <iterator>

namespace {

// The sizes from here down to the panel's width form one chain: the column, the fields and the
// spin buttons are placed from the margin and the preview's side, so changing either moves the
// whole right-hand column. The vertical positions in the item table are plain numbers and do not
// follow. The preview ends at 4 + 65 = 69 and the buttons start at 76, so a preview more than 7
// taller would run into the Region button.
constexpr short kFisheyePreviewSide = 65;
constexpr short kFisheyeMargin = 4;
constexpr short kFisheyeColumnX = kFisheyeMargin + kFisheyePreviewSide + 6;
constexpr short kFisheyeLabelWidth = 20;
// 75 + 20 + 2 = 97; the spin button then starts at 97 + 30 = 127, flush with the field's right
// edge.
constexpr short kFisheyeFieldX = kFisheyeColumnX + kFisheyeLabelWidth + 2;
constexpr short kFisheyeFieldWidth = 30;
constexpr short kFisheyeSpinWidth = 10;
// 20 + 2 + 30 + 10 = 62. The check boxes and Apply use the same width, so their right edges line
// up with the spin buttons' at 75 + 62 = 137.
constexpr short kFisheyeColumnWidth = kFisheyeLabelWidth + 2 + kFisheyeFieldWidth + kFisheyeSpinWidth;
constexpr short kFisheyeRow = 12;
constexpr short kFisheyeButtonHeight = 14;
// 75 + 62 + 4 = 141, which leaves the same margin on the right as on the left.
constexpr short kFisheyePanelWidth = kFisheyeColumnX + kFisheyeColumnWidth + kFisheyeMargin;
constexpr short kFisheyePanelHeight = 112;

const DLGITEMDEF kFisheyeItems[] = {
    {.nID = IDC_FISHEYE_PREVIEW, .kind = DlgItemKind::Static, .dwStyle = SS_BLACKFRAME, .x = kFisheyeMargin,
     .y = kFisheyeMargin, .cx = kFisheyePreviewSide, .cy = kFisheyePreviewSide},
    {.kind = DlgItemKind::Static, .pszEnglish = "Den", .pszChinese = "密度", .x = kFisheyeColumnX, .y = 6,
     .cx = kFisheyeLabelWidth, .cy = 10},
    {.nID = IDC_FISHEYE_DENSITY, .kind = DlgItemKind::Edit, .dwStyle = ES_NUMBER | WS_TABSTOP, .x = kFisheyeFieldX,
     .y = 4, .cx = kFisheyeFieldWidth, .cy = kFisheyeRow, .nLayout = DLI_NOLABEL},
    {.nID = IDC_FISHEYE_DENSITY_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_ARROWKEYS,
     .x = kFisheyeFieldX + kFisheyeFieldWidth, .y = 4, .cx = kFisheyeSpinWidth, .cy = kFisheyeRow},
    {.kind = DlgItemKind::Static, .pszEnglish = "Coe", .pszChinese = "系数", .x = kFisheyeColumnX, .y = 22,
     .cx = kFisheyeLabelWidth, .cy = 10},
    {.nID = IDC_FISHEYE_COEF, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP, .x = kFisheyeFieldX, .y = 20,
     .cx = kFisheyeFieldWidth, .cy = kFisheyeRow, .nLayout = DLI_NOLABEL},
    {.nID = IDC_FISHEYE_COEF_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_ARROWKEYS,
     .x = kFisheyeFieldX + kFisheyeFieldWidth, .y = 20, .cx = kFisheyeSpinWidth, .cy = kFisheyeRow},
    {.nID = IDC_FISHEYE_KEEPLINE, .kind = DlgItemKind::CheckBox, .pszEnglish = "Keep &Line", .pszChinese = "保持直线",
     .dwStyle = WS_TABSTOP, .x = kFisheyeColumnX, .y = 36, .cx = kFisheyeColumnWidth, .cy = 10},
    {.nID = IDC_FISHEYE_KEEPGRID, .kind = DlgItemKind::CheckBox, .pszEnglish = "Keep &Grid", .pszChinese = "保留网格",
     .dwStyle = WS_TABSTOP, .x = kFisheyeColumnX, .y = 49, .cx = kFisheyeColumnWidth, .cy = 10},
    {.nID = IDC_FISHEYE_DIVIDE, .kind = DlgItemKind::CheckBox, .pszEnglish = "Divide Obj", .pszChinese = "分割对象",
     .dwStyle = WS_TABSTOP, .x = kFisheyeColumnX, .y = 62, .cx = kFisheyeColumnWidth, .cy = 10},
    {.nID = IDC_FISHEYE_REGION, .kind = DlgItemKind::PushButton, .pszEnglish = "&Region", .pszChinese = "选择区域",
     .dwStyle = WS_TABSTOP, .x = kFisheyeMargin, .y = 76, .cx = kFisheyePreviewSide, .cy = kFisheyeButtonHeight},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "&Apply", .pszChinese = "应用",
     .dwStyle = WS_TABSTOP, .x = kFisheyeColumnX, .y = 76, .cx = kFisheyeColumnWidth, .cy = kFisheyeButtonHeight},
};

// The template points at the item table and takes its count from std::size, so an added item is
// counted without further edits.
const DLGTEMPLATEDEF kFisheyeTemplates[] = {
    {.nID = kIdFisheyePanel, .pszEnglish = "fisheye", .pszChinese = "鱼眼变换对话框", .pItems = kFisheyeItems,
     .nItems = std::size(kFisheyeItems), .cx = kFisheyePanelWidth, .cy = kFisheyePanelHeight},
};

} // namespace

void RegisterFisheyeTemplate()
{
    // A function-local static is initialised once, so repeated calls register the template a
    // single time.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kFisheyeTemplates);
        return true;
    }();
    (void)s_bRegistered;
}
