/*
 * Describes the controls of the array windows as tables and registers them, so that each window
 * can be built from its template id. Macros write the entries that recur, each item table lists
 * one window's controls with their captions, and kArrayTemplates ties the tables to ids and
 * titles. The control ids are the link to the dialog classes, whose data exchange, message maps
 * and swatch code find controls by them. CArrayDialog and CArrayCurveDialog call
 * RegisterArrayDialogTemplates from their constructors, before their windows are needed.
 */
#include "Dudoviza/dialogs/arraydialogresources.h"

#include "Dudoviza/dialogs/arraycurvedialog.h"
#include "Dudoviza/dialogs/arraydialog.h"
#include "Dudoviza/dialogs/multicopydialog.h"
#include "Dudoviza/dialogs/rectarraydialog.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"

#include <iterator>

namespace {

// Lets the Tab key reach the control; the edit, check box, swatch and unit list macros all set it.
constexpr DWORD kTab = WS_TABSTOP;
constexpr short kNumberWidth = 50;
constexpr short kSwatchWidth = 30;
constexpr short kSwatchHeight = 14;

// One unit per line. The position in the list is what the dialogs keep as m_nLastUnitIndex and
// turn into a unit code, so the order carries meaning and the wording does not: index 1 is mm and
// index 3 is inch in each of these lists.
const char kUnitsCircle[] = "pound\nmm\ncm\ninch\ndegree\nPICA";
const char kUnitsEllipse[] = "pount\nmm\ncm\ninch\ndegree\nPICA";
const char kUnitsRect[] = "POUND\nmm\ncm\ninch\nDEGREE\nPICA";
// Must keep the same order as the English lists, because an index saved under one language may be
// read back under the other.
const char kUnitsChinese[] = "磅\n毫米\n厘米\n英寸\n级\nPICA";

// Caption and field are a single entry, so the id belongs to the edit and the caption has none of
// its own.
#define ARRAY_EDIT(id, en, zh) {.nID = (id), .kind = DlgItemKind::Edit, .pszEnglish = (en), .pszChinese = (zh), .dwStyle = kTab, .cx = kNumberWidth}
// No style is set, so the control is not told to write a number into its edit. The dialog's
// UDN_DELTAPOS handler changes the value instead, which also works for fractions. In the tables
// each of these directly follows the edit it steps.
#define ARRAY_SPIN(id) {.nID = (id), .kind = DlgItemKind::UpDown}
#define ARRAY_CHECK(id, en, zh) {.nID = (id), .kind = DlgItemKind::CheckBox, .pszEnglish = (en), .pszChinese = (zh), .dwStyle = kTab}
// Expands to two entries, a caption without an id and the button beside it. The button is owner
// drawn, so its colour appears only because CArrayDialog::OnDrawItem paints it.
#define ARRAY_SWATCH(id, en, zh) \
    {.kind = DlgItemKind::Static, .pszEnglish = (en), .pszChinese = (zh)}, \
    {.nID = (id), .kind = DlgItemKind::OwnerDrawButton, .dwStyle = kTab, .cx = kSwatchWidth, .cy = kSwatchHeight, .nLayout = DLI_SAMEROW}
// The Chinese items are the same for each use, so only the English list is passed in.
#define ARRAY_UNITS(en, zh, items) \
    {.nID = IDC_ARRAY_UNIT, .kind = DlgItemKind::ComboBox, .pszEnglish = (en), .pszChinese = (zh), .dwStyle = WS_VSCROLL | kTab, .cx = 60, .pszItemsEnglish = (items), .pszItemsChinese = kUnitsChinese}
// Also two entries. The ids are fixed while the captions vary, so a differently named button still
// arrives as IDOK.
#define ARRAY_BUTTONS(ok, okzh, cancel) \
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = (ok), .pszChinese = (okzh)}, \
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = (cancel), .pszChinese = "取消", .nLayout = DLI_SAMEROW}

// The controls that CArrayCircleDialog exchanges. A GroupBox entry opens a frame and GroupEnd
// closes it; in these tables each group is closed before the next one opens, and the pairs have to
// stay balanced when entries are moved.
const DLGITEMDEF kCircleItems[] = {
    ARRAY_EDIT(IDC_ARRAY_NUM, "Num:", "复制个数:"),
    ARRAY_SPIN(IDC_ARRAY_NUM_SPIN),
    ARRAY_EDIT(IDC_ARRAY_ANGLE, "Rotation:", "旋转角度:"),
    // This one writes its position into the edit itself, as a whole number.
    {.nID = IDC_ARRAY_ANGLE_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT},
    ARRAY_CHECK(IDC_ARRAY_ROTATE, "Rotation when duplicate objects", "复制对象的同时旋转对象"),
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Gradully changing", .pszChinese = "渐变"},
    ARRAY_CHECK(IDC_ARRAY_COLORBLEND, "Color", "颜色:"),
    ARRAY_SWATCH(IDC_ARRAY_COLORFROM, "From", "从"),
    ARRAY_SWATCH(IDC_ARRAY_COLORTO, "To", "到"),
    ARRAY_CHECK(IDC_ARRAY_WIDTHBLEND, "Width", "线宽:"),
    ARRAY_EDIT(IDC_ARRAY_LINEFROM, "From", "从"),
    ARRAY_EDIT(IDC_ARRAY_LINETO, "To", "到"),
    {.kind = DlgItemKind::GroupEnd},
    ARRAY_CHECK(IDC_ARRAY_SETCENTER, "Rotation Center", "数值设定旋转中心"),
    ARRAY_EDIT(IDC_ARRAY_CENTERX, "X-axis", "X坐标:"),
    ARRAY_EDIT(IDC_ARRAY_CENTERY, "Y-axis", "Y坐标:"),
    ARRAY_UNITS("unit", "单位:", kUnitsCircle),
    ARRAY_BUTTONS("OK", "确定", "Cancel"),
};

// Close to the circle table, with a scaling check box and without the centre fields. The angle
// arrows are plain here, so their steps are left to the dialog's code. The confirming button is
// captioned for the ellipse that is to be chosen, but its id is still IDOK.
const DLGITEMDEF kEllipseItems[] = {
    ARRAY_EDIT(IDC_ARRAY_NUM, "Num:", "复制个数:"),
    ARRAY_SPIN(IDC_ARRAY_NUM_SPIN),
    ARRAY_EDIT(IDC_ARRAY_ANGLE, "Rotation Degree:", "旋转角度:"),
    ARRAY_SPIN(IDC_ARRAY_ANGLE_SPIN),
    ARRAY_CHECK(IDC_ARRAY_ROTATE, "Rotate", "复制的同时旋转对象"),
    ARRAY_CHECK(IDC_ARRAY_COMPACT, "Scale objects", "复制的同时沿椭圆压缩对象"),
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Gradually Changing", .pszChinese = "渐变"},
    ARRAY_CHECK(IDC_ARRAY_COLORBLEND, "Color:", "颜色:"),
    ARRAY_SWATCH(IDC_ARRAY_COLORFROM, "From", "从"),
    ARRAY_SWATCH(IDC_ARRAY_COLORTO, "To", "到"),
    ARRAY_CHECK(IDC_ARRAY_WIDTHBLEND, "Width", "线宽:"),
    ARRAY_EDIT(IDC_ARRAY_LINEFROM, "From", "从"),
    ARRAY_EDIT(IDC_ARRAY_LINETO, "To", "到"),
    {.kind = DlgItemKind::GroupEnd},
    ARRAY_UNITS("Unit:", "单位：", kUnitsEllipse),
    ARRAY_BUTTONS("Target Ellipse", "目标椭圆", "&Cancel"),
};

// Rows and columns have matching sets of fields with separate ids. The blends run in two
// directions, so there is one starting value and two targets, and this is the only table that uses
// IDC_ARRAY_COLORTOY and IDC_ARRAY_LINETOY.
const DLGITEMDEF kRectItems[] = {
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Row Properties", .pszChinese = "行属性"},
    ARRAY_EDIT(IDC_RECTARRAY_ROWS, "Rows", "行数:"),
    ARRAY_SPIN(IDC_RECTARRAY_ROWS_SPIN),
    ARRAY_EDIT(IDC_RECTARRAY_ROWOFFSETX, "Row Offset: in X-axis", "每行横坐标偏移量:"),
    ARRAY_SPIN(IDC_RECTARRAY_ROWOFFSETX_SPIN),
    ARRAY_EDIT(IDC_RECTARRAY_ROWOFFSETY, "Row Offset in Y-axis", "每行纵坐标偏移量:"),
    ARRAY_SPIN(IDC_RECTARRAY_ROWOFFSETY_SPIN),
    ARRAY_CHECK(IDC_RECTARRAY_ROWDENSE, "Dense", "行密排"),
    {.kind = DlgItemKind::GroupEnd},
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Column Properties", .pszChinese = "列属性"},
    ARRAY_EDIT(IDC_RECTARRAY_COLUMNS, "Columns:", "列数:"),
    ARRAY_SPIN(IDC_RECTARRAY_COLUMNS_SPIN),
    ARRAY_EDIT(IDC_RECTARRAY_COLOFFSETX, "Column Offset in X-axis", "每列横坐标偏移量:"),
    ARRAY_SPIN(IDC_RECTARRAY_COLOFFSETX_SPIN),
    ARRAY_EDIT(IDC_RECTARRAY_COLOFFSETY, "Column Offset in Y-axis", "每列纵坐标偏移量:"),
    ARRAY_SPIN(IDC_RECTARRAY_COLOFFSETY_SPIN),
    ARRAY_CHECK(IDC_RECTARRAY_COLDENSE, "Dense", "列密排"),
    {.kind = DlgItemKind::GroupEnd},
    ARRAY_CHECK(IDC_RECTARRAY_CONTINUOUS, "Continous", "连续平铺"),
    ARRAY_CHECK(IDC_ARRAY_COLORBLEND, "Color Changing", "颜色渐变"),
    ARRAY_SWATCH(IDC_ARRAY_COLORFROM, "Initial Color", "起始颜色"),
    ARRAY_SWATCH(IDC_ARRAY_COLORTO, "Horizontal Color", "横向目的颜色"),
    ARRAY_SWATCH(IDC_ARRAY_COLORTOY, "Vertical Color:", "纵向目的颜色"),
    ARRAY_CHECK(IDC_ARRAY_WIDTHBLEND, "Width Changing", "线宽渐变"),
    ARRAY_EDIT(IDC_ARRAY_LINEFROM, "Initial Width", "起始线宽"),
    ARRAY_EDIT(IDC_ARRAY_LINETO, "Horizontal Width", "横向目的线宽"),
    ARRAY_EDIT(IDC_ARRAY_LINETOY, "Vertical Width", "纵向目的线宽"),
    ARRAY_UNITS("Unit:", "单位：", kUnitsRect),
    ARRAY_BUTTONS("OK", "确定", "Cancel"),
};

// Has no up-down controls, so its numbers are typed. The shared ids, such as IDC_ARRAY_NUM, may
// recur from table to table because each table makes its own window, but within one table an id
// has to be unique for GetDlgItem to find the right control.
const DLGITEMDEF kMultiCopyItems[] = {
    ARRAY_EDIT(IDC_ARRAY_NUM, "Number", "复制个数:"),
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Offset", .pszChinese = "偏移量"},
    ARRAY_EDIT(IDC_MULTICOPY_OFFSETX, "Horizon", "横向:"),
    ARRAY_EDIT(IDC_MULTICOPY_OFFSETY, "Vertical", "纵向:"),
    {.kind = DlgItemKind::GroupEnd},
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Offset Inc.", .pszChinese = "偏移增量"},
    ARRAY_EDIT(IDC_MULTICOPY_OFFSETXINC, "Horizon", "横向:"),
    ARRAY_EDIT(IDC_MULTICOPY_OFFSETYINC, "Vertical", "纵向:"),
    {.kind = DlgItemKind::GroupEnd},
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Scale", .pszChinese = "缩放"},
    ARRAY_CHECK(IDC_MULTICOPY_PROPORTIONAL, "Proportional", "等比缩放"),
    ARRAY_EDIT(IDC_MULTICOPY_SCALEX, "Horizon ratio", "横轴缩放比:"),
    ARRAY_EDIT(IDC_MULTICOPY_SCALEY, "Vertical ratio", "纵轴缩放比:"),
    ARRAY_EDIT(IDC_MULTICOPY_WIDTHINC, "Width Inc.", "宽度增加量:"),
    ARRAY_EDIT(IDC_MULTICOPY_HEIGHTINC, "Height Inc.", "高度增加量:"),
    {.kind = DlgItemKind::GroupEnd},
    ARRAY_EDIT(IDC_ARRAY_ANGLE, "Rotate", "旋转"),
    {.kind = DlgItemKind::Static, .pszEnglish = "o", .pszChinese = "度", .nLayout = DLI_SAMEROW},
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Gradient", .pszChinese = "渐变"},
    ARRAY_CHECK(IDC_ARRAY_COLORBLEND, "Color", "颜色:"),
    ARRAY_SWATCH(IDC_ARRAY_COLORFROM, "From", "从"),
    ARRAY_SWATCH(IDC_ARRAY_COLORTO, "To:", "到"),
    ARRAY_CHECK(IDC_ARRAY_WIDTHBLEND, "Width", "线宽:"),
    ARRAY_EDIT(IDC_ARRAY_LINEFROM, "From", "从"),
    ARRAY_EDIT(IDC_ARRAY_LINETO, "To", "到"),
    {.kind = DlgItemKind::GroupEnd},
    {.nID = IDC_ARRAY_UNIT, .kind = DlgItemKind::ComboBox, .pszEnglish = "Unit", .pszChinese = "单位:",
     .dwStyle = WS_VSCROLL | kTab, .cx = 60, .pszItemsEnglish = kUnitsChinese, .pszItemsChinese = kUnitsChinese},
    ARRAY_BUTTONS("&Ok", "确定", "&Cancel"),
};

// The order of the radio buttons is part of the data: WS_GROUP on the first starts the group, and
// the exchange counts from there, giving 0 for Up, 1 for Middle and 2 for Down. The pick button
// shows a bitmap that OnInitDialog sets. Apply starts disabled and is enabled by UpdateApplyButton
// once there is a path and a selection.
const DLGITEMDEF kCurvePanelItems[] = {
    {.nID = IDC_ARRAYCURVE_PICK, .kind = DlgItemKind::PushButton, .pszChinese = "获取路径", .dwStyle = BS_BITMAP | kTab,
     .cx = 44, .cy = 20},
    ARRAY_EDIT(IDC_ARRAYCURVE_DISTANCE, "Distance:", "图元间距:"),
    ARRAY_SPIN(IDC_ARRAYCURVE_DISTANCE_SPIN),
    {.kind = DlgItemKind::Static, .pszEnglish = "mm", .pszChinese = "毫米", .nLayout = DLI_SAMEROW},
    ARRAY_EDIT(IDC_ARRAYCURVE_RATIO, "Init Size/End Size", "首尾比:"),
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Position", .pszChinese = "图元位置"},
    {.nID = IDC_ARRAYCURVE_UP, .kind = DlgItemKind::RadioButton, .pszEnglish = "Up", .pszChinese = "曲线上方",
     .dwStyle = WS_GROUP | kTab},
    {.nID = IDC_ARRAYCURVE_MIDDLE, .kind = DlgItemKind::RadioButton, .pszEnglish = "Middle", .pszChinese = "曲线"},
    {.nID = IDC_ARRAYCURVE_DOWN, .kind = DlgItemKind::RadioButton, .pszEnglish = "Down", .pszChinese = "曲线下方"},
    {.kind = DlgItemKind::GroupEnd},
    ARRAY_CHECK(IDC_ARRAY_ROTATE, "Rotation", "沿曲线旋转"),
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "Apply", .pszChinese = "应用",
     .dwStyle = WS_DISABLED | kTab},
};

#undef ARRAY_EDIT
#undef ARRAY_SPIN
#undef ARRAY_CHECK
#undef ARRAY_SWATCH
#undef ARRAY_UNITS
#undef ARRAY_BUTTONS

// The counts come from std::size on the arrays themselves, so they stay right when entries are
// added and include both entries of the two-part macros. The tables have static storage, so the
// pointers kept here stay valid while the program runs.
const DLGTEMPLATEDEF kArrayTemplates[] = {
    {.nID = kIdRectArrayDialog, .pszEnglish = "Rectangle Array", .pszChinese = "矩阵排列", .pItems = kRectItems,
     .nItems = std::size(kRectItems)},
    {.nID = kIdMultiCopyDialog, .pszEnglish = "MultiCopy", .pszChinese = "多重复制", .pItems = kMultiCopyItems,
     .nItems = std::size(kMultiCopyItems)},
    {.nID = kIdArrayCircleDialog, .pszEnglish = "Array Circularly", .pszChinese = "绕园排列", .pItems = kCircleItems,
     .nItems = std::size(kCircleItems)},
    {.nID = kIdArrayEllipseDialog, .pszEnglish = "Array around an Ellipse", .pszChinese = "绕椭圆排列",
     .pItems = kEllipseItems, .nItems = std::size(kEllipseItems)},
    {.nID = kIdArrayCurvePanel, .pszEnglish = "Array around curves", .pszChinese = "沿曲线排列",
     .pItems = kCurvePanelItems, .nItems = std::size(kCurvePanelItems)},
};

} // namespace

// May be called from any number of constructors: the static is initialised on the first call only,
// so opening a dialog a second time registers nothing again. The lambda returns a value just to
// give that static something to hold.
void RegisterArrayDialogTemplates()
{
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kArrayTemplates);
        return true;
    }();
    (void)s_bRegistered;
}
