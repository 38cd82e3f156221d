// The Relief with Curves panel's template: the settings in the left half, the preview and its
// "Refresh" box in the right half, which the panel shows only while it is wide.
#include "Dudoviza/document/pickimages.h"
#include "Dudoviza/generators/curvereliefdlg.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"

#include <iterator>

namespace {

// Supplies the item table and template for one dialog panel and registers them at run time. The
// unit lists feed the combo box item, the item array feeds the single template, and
// RegisterCurveReliefResources hands that template to the platform together with the pick button
// images. The tables are constants with static storage, so pointers into them stay valid for the
// whole run.
const char kReliefUnitsEnglish[] = "pound\nmm\ncm\ninch\ndegree\nPICA";
// Entries are separated by newlines and match the English list position by position, six in each.
// A unit added, removed or moved in one list needs the same change in the other, or one selection
// index would mean different units in the two languages.
const char kReliefUnitsChinese[] = "磅\n毫米\n厘米\n英寸\n级\nPICA";

// Order matters among the radio buttons: WS_GROUP on the first opens their group and WS_GROUP on
// the angle edit closes it, so an item placed between them joins the group. Settings end at x =
// 116 and the preview starts at x = 124.
const DLGITEMDEF kCurveReliefItems[] = {
    {.nID = IDC_RELIEF_SHADE, .kind = DlgItemKind::PushButton, .pszEnglish = "Shade",
     .dwStyle = BS_BITMAP | WS_TABSTOP, .x = 6, .y = 6, .cx = 30, .cy = 22},
    {.nID = IDC_RELIEF_APPLY, .kind = DlgItemKind::DefPushButton, .pszEnglish = "Apply",
     .dwStyle = WS_DISABLED | WS_TABSTOP, .x = 44, .y = 6, .cx = 70, .cy = 14},
    {.nID = IDC_RELIEF_EXPAND, .kind = DlgItemKind::PushButton, .pszEnglish = ">>", .dwStyle = WS_TABSTOP,
     .x = 96, .y = 24, .cx = 18, .cy = 12},
    {.kind = DlgItemKind::Static, .pszEnglish = "Height:", .x = 6, .y = 34, .cx = 40, .cy = 8},
    {.nID = IDC_RELIEF_HEIGHT, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP, .x = 6, .y = 44, .cx = 40,
     .cy = 12, .nLayout = DLI_NOLABEL},
    {.nID = IDC_RELIEF_HEIGHT_SPIN, .kind = DlgItemKind::UpDown, .x = 46, .y = 44, .cx = 10, .cy = 12},
    {.nID = IDC_RELIEF_UNIT, .kind = DlgItemKind::ComboBox, .dwStyle = WS_VSCROLL | WS_TABSTOP, .x = 60, .y = 44,
     .cx = 54, .cy = 60, .pszItemsEnglish = kReliefUnitsEnglish, .pszItemsChinese = kReliefUnitsChinese,
     .nLayout = DLI_NOLABEL},
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Direction", .x = 4, .y = 60, .cx = 66, .cy = 66},
    {.nID = IDC_RELIEF_DEFAULT, .kind = DlgItemKind::RadioButton, .pszEnglish = "Default",
     .dwStyle = WS_GROUP | WS_TABSTOP, .x = 8, .y = 70, .cx = 58, .cy = 10},
    {.nID = IDC_RELIEF_CUSTOM, .kind = DlgItemKind::RadioButton, .pszEnglish = "Custom", .x = 8, .y = 81, .cx = 58,
     .cy = 10},
    {.nID = IDC_RELIEF_CURVE, .kind = DlgItemKind::RadioButton, .pszEnglish = "Custom curve", .x = 8, .y = 92,
     .cx = 58, .cy = 10},
    {.nID = IDC_RELIEF_ANGLE, .kind = DlgItemKind::Edit, .dwStyle = WS_GROUP | WS_TABSTOP, .x = 8, .y = 103,
     .cx = 30, .cy = 12, .nLayout = DLI_NOLABEL},
    {.kind = DlgItemKind::Static, .pszEnglish = "degree", .x = 40, .y = 105, .cx = 28, .cy = 8},
    {.nID = IDC_RELIEF_UPWARD, .kind = DlgItemKind::CheckBox, .pszEnglish = "Upward", .dwStyle = WS_TABSTOP,
     .x = 8, .y = 116, .cx = 58, .cy = 9},
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "slope", .x = 72, .y = 60, .cx = 44, .cy = 66},
    {.nID = IDC_RELIEF_SLOPE1, .kind = DlgItemKind::Slider, .dwStyle = TBS_VERT | TBS_AUTOTICKS | WS_TABSTOP,
     .x = 76, .y = 70, .cx = 16, .cy = 52},
    {.nID = IDC_RELIEF_SLOPE2, .kind = DlgItemKind::Slider, .dwStyle = TBS_VERT | TBS_AUTOTICKS | WS_TABSTOP,
     .x = 96, .y = 70, .cx = 16, .cy = 52},
    {.nID = IDC_RELIEF_PREVIEW, .kind = DlgItemKind::Static, .dwStyle = SS_BLACKFRAME, .x = 124, .y = 6, .cx = 114,
     .cy = 104, .nLayout = DLI_NOLABEL},
    {.nID = IDC_RELIEF_REFRESH, .kind = DlgItemKind::CheckBox, .pszEnglish = "Refresh", .dwStyle = WS_TABSTOP,
     .x = 124, .y = 114, .cx = 60, .cy = 10},
};

// The item count comes from std::size, so adding a control needs no second edit here.
const DLGTEMPLATEDEF kCurveReliefTemplates[] = {
    {.nID = kIdCurveReliefPanel, .pszEnglish = "Relief with Curves", .pItems = kCurveReliefItems,
     .nItems = std::size(kCurveReliefItems), .cx = 244, .cy = 129},
};

} // namespace

void RegisterCurveReliefResources()
{
    // A function-local static is initialised once, so repeated calls register nothing again.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kCurveReliefTemplates);
        RegisterPickButtonImages();
        return true;
    }();
    (void)s_bRegistered;
}
