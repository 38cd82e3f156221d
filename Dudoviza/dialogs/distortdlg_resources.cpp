// The Filter panel's template: the grid and its filtered image side by side on top, the
// settings below them, Apply at the bottom.
#include "Dudoviza/dialogs/distortdlg.h"
#include "Dudoviza/dialogs/distortdlg_resources.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"

#include <iterator>

namespace {

// Positions and sizes are in dialog units, which scale with the dialog font. The constants build
// on one another, so a changed preview size moves columns, rows and panel edge with it.
constexpr short kFilterLeft = 4;
constexpr short kFilterPreviewWidth = 65;
constexpr short kFilterPreviewHeight = 66;
// The right column starts one 4-unit gap after the left preview: 4 + 65 + 4 = 73. The panel width
// adds the second preview and the same gap: 73 + 65 + 4 = 142.
constexpr short kFilterRightX = kFilterLeft + kFilterPreviewWidth + 4;
constexpr short kFilterPanelWidth = kFilterRightX + kFilterPreviewWidth + 4;
constexpr short kFilterLabelWidth = 34;
constexpr short kFilterFieldX = kFilterLeft + kFilterLabelWidth;
constexpr short kFilterFieldWidth = 50;
constexpr short kFilterSpinWidth = 10;
constexpr short kFilterRowHeight = 12;
constexpr short kFilterRow0 = kFilterPreviewHeight + 8;
constexpr short kFilterRowStep = 15;
constexpr short kFilterCheckWidth = 60;
constexpr short kFilterButtonHeight = 14;
// Six steps lead to row 6, which holds the button: 74 + 90 + 14 + 6 = 184. The button sits 2 units
// into its row and ends at 180, leaving 4 units below it.
constexpr short kFilterPanelHeight = kFilterRow0 + 6 * kFilterRowStep + kFilterButtonHeight + 6;

// Top of settings row n, counted from 0: row 3 is at 74 + 3 * 15 = 119. The cast is needed because
// short operands are added as int.
constexpr short Row(int n)
{
    return static_cast<short>(kFilterRow0 + n * kFilterRowStep);
}

// Each up-down follows the edit field it stands beside, and its x is that field's right edge.
// WS_GROUP on the first radio button starts the group, and the second has to stay directly after
// it, without the style, to belong to the same choice. The combo box's height of 80 covers its
// dropped-down list, not just the closed field. The node count and its spin share one preview
// width: 73 + 55 + 10 = 138, where the right preview ends.
const DLGITEMDEF kFilterItems[] = {
    {.nID = IDC_FILTER_GRIDPREVIEW, .kind = DlgItemKind::Static, .dwStyle = SS_BLACKFRAME, .x = kFilterLeft, .y = 4,
     .cx = kFilterPreviewWidth, .cy = kFilterPreviewHeight},
    {.nID = IDC_FILTER_RESULTPREVIEW, .kind = DlgItemKind::Static, .dwStyle = SS_BLACKFRAME, .x = kFilterRightX,
     .y = 4, .cx = kFilterPreviewWidth, .cy = kFilterPreviewHeight},
    {.kind = DlgItemKind::Static, .pszEnglish = "Density", .pszChinese = "密度", .x = kFilterLeft, .y = Row(0) + 2,
     .cx = kFilterLabelWidth, .cy = 10},
    {.nID = IDC_FILTER_DENSITY, .kind = DlgItemKind::Edit, .dwStyle = ES_NUMBER | WS_TABSTOP, .x = kFilterFieldX,
     .y = Row(0), .cx = kFilterFieldWidth, .cy = kFilterRowHeight, .nLayout = DLI_NOLABEL},
    {.nID = IDC_FILTER_DENSITY_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_ARROWKEYS,
     .x = kFilterFieldX + kFilterFieldWidth, .y = Row(0), .cx = kFilterSpinWidth, .cy = kFilterRowHeight},
    {.kind = DlgItemKind::Static, .pszEnglish = "Filter", .pszChinese = "滤波类型", .x = kFilterLeft, .y = Row(1) + 2,
     .cx = kFilterLabelWidth, .cy = 10},
    {.nID = IDC_FILTER_KIND, .kind = DlgItemKind::ComboBox, .dwStyle = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
     .x = kFilterFieldX, .y = Row(1), .cx = kFilterFieldWidth + kFilterSpinWidth, .cy = 80, .nLayout = DLI_NOLABEL},
    {.kind = DlgItemKind::Static, .pszEnglish = "Coef", .pszChinese = "系数", .x = kFilterLeft, .y = Row(2) + 2,
     .cx = kFilterLabelWidth, .cy = 10},
    {.nID = IDC_FILTER_COEF, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP, .x = kFilterFieldX, .y = Row(2),
     .cx = kFilterFieldWidth, .cy = kFilterRowHeight, .nLayout = DLI_NOLABEL},
    {.nID = IDC_FILTER_COEF_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_ARROWKEYS,
     .x = kFilterFieldX + kFilterFieldWidth, .y = Row(2), .cx = kFilterSpinWidth, .cy = kFilterRowHeight},
    {.nID = IDC_FILTER_KEEPLINE, .kind = DlgItemKind::CheckBox, .pszEnglish = "Keep Line", .pszChinese = "保持直线",
     .dwStyle = WS_TABSTOP, .x = kFilterLeft, .y = Row(3), .cx = kFilterCheckWidth, .cy = 10},
    {.nID = IDC_FILTER_KEEPGRID, .kind = DlgItemKind::CheckBox, .pszEnglish = "Keep grid", .pszChinese = "保留网格",
     .dwStyle = WS_TABSTOP, .x = kFilterRightX, .y = Row(3), .cx = kFilterCheckWidth, .cy = 10},
    {.nID = IDC_FILTER_DIVIDEOBJ, .kind = DlgItemKind::CheckBox, .pszEnglish = "Divide Obj", .pszChinese = "分割对象",
     .dwStyle = WS_TABSTOP, .x = kFilterLeft, .y = Row(4), .cx = kFilterCheckWidth, .cy = 10},
    {.nID = IDC_FILTER_DIVIDEGRID, .kind = DlgItemKind::RadioButton, .pszEnglish = "Divide grid",
     .pszChinese = "网格分割", .dwStyle = WS_GROUP | WS_TABSTOP, .x = kFilterRightX, .y = Row(4),
     .cx = kFilterCheckWidth, .cy = 10},
    {.nID = IDC_FILTER_INSERTNODES, .kind = DlgItemKind::RadioButton, .pszEnglish = "Insert nodes",
     .pszChinese = "插入节点", .x = kFilterLeft, .y = Row(5), .cx = kFilterCheckWidth, .cy = 10},
    {.nID = IDC_FILTER_NODECOUNT, .kind = DlgItemKind::Edit, .dwStyle = ES_NUMBER | WS_TABSTOP, .x = kFilterRightX,
     .y = Row(5), .cx = kFilterPreviewWidth - kFilterSpinWidth, .cy = kFilterRowHeight, .nLayout = DLI_NOLABEL},
    {.nID = IDC_FILTER_NODECOUNT_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_ARROWKEYS,
     .x = kFilterRightX + kFilterPreviewWidth - kFilterSpinWidth, .y = Row(5), .cx = kFilterSpinWidth,
     .cy = kFilterRowHeight},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "Apply", .pszChinese = "应用",
     .dwStyle = WS_TABSTOP, .x = kFilterLeft, .y = Row(6) + 2, .cx = kFilterPanelWidth - 2 * kFilterLeft,
     .cy = kFilterButtonHeight},
};

// The entry points at kFilterItems, which has static storage, so the pointer stays valid after
// registration. std::size counts the controls, so adding one needs no edit here.
const DLGTEMPLATEDEF kFilterTemplates[] = {
    {.nID = kIdFilterPanel, .pszEnglish = "Filter", .pszChinese = "Filter", .pItems = kFilterItems,
     .nItems = std::size(kFilterItems), .cx = kFilterPanelWidth, .cy = kFilterPanelHeight},
};

} // namespace

void RegisterFilterTemplate()
{
    // The initializer of a function-local static runs once, so repeated calls register the
    // template a single time. The lambda returns a value only to give the static something to
    // hold.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kFilterTemplates);
        return true;
    }();
    (void)s_bRegistered;
}
