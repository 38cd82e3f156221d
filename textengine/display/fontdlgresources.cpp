/*
 * Describes the font dialogs as constant tables and hands them to the platform's dialog layer.
 * Macros hold the blocks that several dialogs share, and each item array places those blocks by
 * its own offsets. The table kFontDialogs then ties each array to a dialog id, titles, a frame
 * style and a size, and RegisterFontDialogTemplates passes that table on once. Nothing here
 * creates a window or handles input; a dialog class meets these controls through their ids. Item
 * order matters, since a dialog template's order sets the tab order and the reach of WS_GROUP.
 */
#include "textengine/display/fontdlgresources.h"

#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/scrollbar.h"

#include <iterator>

namespace {

using K = DlgItemKind;

// LBS_NOTIFY makes a list box report selection changes and double clicks to its parent through
// WM_COMMAND; without it the dialog's list handlers would hear nothing. LBS_SORT is left out, so
// rows keep the order they were added in unless a list asks for sorting itself.
constexpr DWORD kNotifyList = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
// Owner-drawn rows are measured and painted by the dialog, through OnMeasureItem and OnDrawItem in
// CFontDlg. FIXED gives all rows one height.
constexpr DWORD kTypeList = LBS_OWNERDRAWFIXED | LBS_SORT | kNotifyList;
// With neither WS_CAPTION nor WS_SYSMENU there is no title bar and no close box, so the user
// leaves such a dialog by its buttons or their keys, and cannot drag it by a title.
constexpr DWORD kNoCaption = WS_POPUP | WS_BORDER | DS_MODALFRAME;
// WS_CAPTION already contains WS_BORDER, which is why the border is not named here as it is in
// kNoCaption.
constexpr DWORD kCaption = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// The macro leaves out the comma after its last item; the array using it supplies that. The label
// must stay directly before the edit field: a static cannot take the focus, so its Alt key passes
// on to the next control. It sits 2 units lower than the field to line up the text: TOP 6 puts the
// field at 6 and the label at 8. Designated initializers must follow the member order of
// DLGITEMDEF, and members not named keep their defaults.
#define FONTNUMBER_ITEMS(TOP)                                                                                         \
    {.kind = K::Static, .pszEnglish = "Font &number:", .pszChinese = "&I输入字体号:", .x = 6, .y = (TOP) + 2,          \
     .cx = 52, .cy = 9},                                                                                            \
    {.nID = IDC_FONT_NUMBER, .kind = K::Edit, .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .x = 60, .y = (TOP), .cx = 70,   \
     .cy = 12}

// Both lists start 10 units below the frame's top and are HEIGHT - 30 high, which leaves 20 units
// under them for the check boxes. With TOP 22 and HEIGHT 134 the lists run from 32 to 136, the
// check boxes from 140 to 150, and the frame ends at 156. SORT is 0 or LBS_SORT and touches the
// style list alone; the type list is sorted in either case. The matching option's caption runs on
// from the check box into the static beside it, in both languages, so change the two texts
// together.
#define FONTCHOICE_ITEMS(LEFT, TOP, HEIGHT, SORT)                                                                        \
    {.kind = K::GroupBox, .pszEnglish = "Font", .pszChinese = "字体选择", .x = (LEFT), .y = (TOP), .cx = 150, .cy = (HEIGHT)}, \
    {.nID = IDC_FONT_TYPELIST, .kind = K::ListBox, .dwStyle = kTypeList, .x = (LEFT) + 4, .y = (TOP) + 10, .cx = 72,      \
     .cy = (HEIGHT) - 30},                                                                                               \
    {.nID = IDC_FONT_STYLELIST, .kind = K::ListBox, .dwStyle = kNotifyList | (SORT), .x = (LEFT) + 78,            \
     .y = (TOP) + 10, .cx = 68, .cy = (HEIGHT) - 30},                                                                      \
    {.nID = IDC_FONT_TRADITIONAL, .kind = K::CheckBox, .pszEnglish = "&Traditional", .pszChinese = "&F繁体",         \
     .dwStyle = WS_TABSTOP, .x = (LEFT) + 4, .y = (TOP) + (HEIGHT) - 16, .cx = 44, .cy = 10},                                 \
    {.nID = IDC_FONT_MATCH, .kind = K::CheckBox, .pszEnglish = "&Match Chinese", .pszChinese = "&M汉体与外",          \
     .dwStyle = WS_TABSTOP, .x = (LEFT) + 50, .y = (TOP) + (HEIGHT) - 16, .cx = 50, .cy = 10},                                \
    {.nID = IDC_FONT_MATCHLABEL, .kind = K::Static, .pszEnglish = "and Latin", .pszChinese = "体自动搭配",            \
     .x = (LEFT) + 100, .y = (TOP) + (HEIGHT) - 15, .cx = 46, .cy = 9}

// WS_GROUP on the first radio button opens the group and WS_GROUP on the size list closes it, so
// the arrow keys and the automatic exclusion stay within the three buttons. Each size field ends
// at LEFT + 42, where its spin bar begins: a vertical scroll bar of the same height, which reports
// through OnVScroll and is no tab stop. The combo box's height of 70 includes its dropped list, so
// it may run past the frame, which is 112 high.
#define SIZECHOICE_ITEMS(LEFT, TOP)                                                                                      \
    {.kind = K::GroupBox, .pszEnglish = "Size", .pszChinese = "字号选择", .x = (LEFT), .y = (TOP), .cx = 110, .cy = 112},  \
    {.nID = IDC_FONT_BOTHSIZES, .kind = K::RadioButton, .pszEnglish = "&Both sizes", .pszChinese = "&S XY字号",      \
     .dwStyle = WS_GROUP | WS_TABSTOP, .x = (LEFT) + 4, .y = (TOP) + 12, .cx = 50, .cy = 10},                            \
    {.nID = IDC_FONT_XSIZEONLY, .kind = K::RadioButton, .pszEnglish = "&X size", .pszChinese = "&X字号",            \
     .x = (LEFT) + 4, .y = (TOP) + 24, .cx = 50, .cy = 10},                                                              \
    {.nID = IDC_FONT_YSIZEONLY, .kind = K::RadioButton, .pszEnglish = "&Y size", .pszChinese = "&Y字号",            \
     .x = (LEFT) + 4, .y = (TOP) + 36, .cx = 50, .cy = 10},                                                              \
    {.nID = IDC_FONT_SIZELIST, .kind = K::ListBox, .dwStyle = kNotifyList | WS_GROUP, .x = (LEFT) + 56, .y = (TOP) + 10,  \
     .cx = 50, .cy = 60},                                                                                           \
    {.nID = IDC_FONT_XSIZE, .kind = K::Edit, .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .x = (LEFT) + 4, .y = (TOP) + 52,     \
     .cx = 38, .cy = 12},                                                                                           \
    {.nID = IDC_FONT_XSPIN, .kind = K::ScrollBar, .dwStyle = SBS_VERT, .x = (LEFT) + 42, .y = (TOP) + 52, .cx = 8,       \
     .cy = 12},                                                                                                     \
    {.nID = IDC_FONT_YSIZE, .kind = K::Edit, .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .x = (LEFT) + 4, .y = (TOP) + 70,     \
     .cx = 38, .cy = 12},                                                                                           \
    {.nID = IDC_FONT_YSPIN, .kind = K::ScrollBar, .dwStyle = SBS_VERT, .x = (LEFT) + 42, .y = (TOP) + 70, .cx = 8,       \
     .cy = 12},                                                                                                     \
    {.kind = K::Static, .pszEnglish = "&Unit", .pszChinese = "&U使用单位", .x = (LEFT) + 56, .y = (TOP) + 76, .cx = 50,    \
     .cy = 9},                                                                                                      \
    {.nID = IDC_FONT_UNIT, .kind = K::ComboBox, .dwStyle = WS_TABSTOP | WS_VSCROLL, .x = (LEFT) + 56, .y = (TOP) + 88,     \
     .cx = 50, .cy = 70}

// GAP is the distance between the two left edges, not the space between the buttons. Each is 50
// wide, so GAP 54 leaves 4 units free, and a value under 50 would make them overlap. IDOK and
// IDCANCEL are the ids the dialog manager also sends for Enter and Esc.
#define OKCANCEL_ITEMS(LEFT, TOP, GAP)                                                                                    \
    {.nID = IDOK, .kind = K::DefPushButton, .pszEnglish = "&OK", .dwStyle = WS_TABSTOP, .x = (LEFT), .y = (TOP),          \
     .cx = 50, .cy = 14},                                                                                           \
    {.nID = IDCANCEL, .kind = K::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消", .dwStyle = WS_TABSTOP,    \
     .x = (LEFT) + (GAP), .y = (TOP), .cx = 50, .cy = 14}

// The full dialog, in two columns: the font frame spans x 4 to 154, the size frame 158 to 268,
// inside a width of 272. SORT is 0, so the style list shows its rows in the order the dialog adds
// them. Of the three templates of CFontDlg this one alone has the variant and decoration buttons.
const DLGITEMDEF kFontItems[] = {
    FONTNUMBER_ITEMS(6),
    FONTCHOICE_ITEMS(4, 22, 134, 0),
    SIZECHOICE_ITEMS(158, 4),
    {.nID = IDC_FONT_VARIANT, .kind = K::PushButton, .pszEnglish = "&Variants", .pszChinese = "&V变体字",
     .dwStyle = WS_TABSTOP, .x = 158, .y = 122, .cx = 54, .cy = 14},
    {.nID = IDC_FONT_ATTRIB, .kind = K::PushButton, .pszEnglish = "&Decoration", .pszChinese = "&D装饰属性",
     .dwStyle = WS_TABSTOP, .x = 214, .y = 122, .cx = 54, .cy = 14},
    OKCANCEL_ITEMS(162, 140, 54),
};

// Sizes only. The control ids are those of the full dialog, so the same class can serve both, but
// the font lists and their check boxes do not exist here; code that reaches for them must allow
// for a missing control. The buttons span 14 to 64 and 74 to 124, flush with both edges of the
// size frame.
const DLGITEMDEF kFontSizeItems[] = {
    FONTNUMBER_ITEMS(6),
    SIZECHOICE_ITEMS(14, 22),
    OKCANCEL_ITEMS(14, 142, 60),
};

// Fonts only, so the size fields, spin bars and unit list are absent. Unlike in the full dialog
// the style list gets LBS_SORT: a row's index then depends on its text, and code must not take it
// for the order of adding. HEIGHT 118 gives lists 88 high.
const DLGITEMDEF kFontStyleItems[] = {
    FONTNUMBER_ITEMS(6),
    FONTCHOICE_ITEMS(24, 22, 118, LBS_SORT),
    OKCANCEL_ITEMS(44, 146, 64),
};

#undef FONTNUMBER_ITEMS
#undef FONTCHOICE_ITEMS
#undef SIZECHOICE_ITEMS

// Three columns of frames 84 wide start at x 4, 92 and 180. In the right column the weight and
// unit frames together end at 150, level with their neighbours (114 + 36 = 58 + 92). Each run of
// radio buttons opens with WS_GROUP and is closed by WS_GROUP on the control after it; without
// that, separate choices would exclude each other. The direction buttons use IDC_VAR_DIRFIRST + 1
// and + 2, so those ids must stay free for them. The unit statics carry no caption, so their text
// has to be set at run time.
const DLGITEMDEF kFontVarItems[] = {
    // Hollow.
    {.kind = K::GroupBox, .pszEnglish = "", .x = 4, .y = 2, .cx = 84, .cy = 54},
    {.nID = IDC_VAR_HOLLOW, .kind = K::CheckBox, .pszEnglish = "&Hollow", .pszChinese = "&H空心",
     .dwStyle = WS_TABSTOP, .x = 8, .y = 10, .cx = 40, .cy = 10},
    {.nID = IDC_VAR_HOLLOWBORDER, .kind = K::CheckBox, .pszEnglish = "With &line", .pszChinese = "&L带边框",
     .dwStyle = WS_TABSTOP, .x = 8, .y = 22, .cx = 50, .cy = 10},
    {.nID = IDC_VAR_MESH, .kind = K::Edit, .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .x = 8, .y = 38, .cx = 24,
     .cy = 12},
    {.nID = IDC_VAR_MESHTYPE, .kind = K::PushButton, .pszEnglish = "Mesh type", .pszChinese = "网纹类型",
     .dwStyle = WS_TABSTOP, .x = 36, .y = 37, .cx = 48, .cy = 14},
    // Slant.
    {.kind = K::GroupBox, .pszEnglish = "", .x = 92, .y = 2, .cx = 84, .cy = 54},
    {.nID = IDC_VAR_SLANT, .kind = K::CheckBox, .pszEnglish = "&Slant", .pszChinese = "&T倾斜",
     .dwStyle = WS_TABSTOP, .x = 96, .y = 10, .cx = 40, .cy = 10},
    {.nID = IDC_VAR_SLANTLEFT, .kind = K::RadioButton, .pszEnglish = "&Left", .pszChinese = "&C左倾",
     .dwStyle = WS_GROUP | WS_TABSTOP, .x = 96, .y = 22, .cx = 36, .cy = 10},
    {.nID = IDC_VAR_SLANTRIGHT, .kind = K::RadioButton, .pszEnglish = "&Right", .pszChinese = "&B右倾", .x = 134,
     .y = 22, .cx = 36, .cy = 10},
    {.kind = K::Static, .pszEnglish = "&Angle (0-30):", .pszChinese = "&A角度(0-30):", .dwStyle = WS_GROUP, .x = 96,
     .y = 40, .cx = 48, .cy = 9},
    {.nID = IDC_VAR_SLANTANGLE, .kind = K::Edit, .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .x = 144, .y = 38, .cx = 20,
     .cy = 12},
    {.nID = 238, .kind = K::Static, .pszEnglish = "deg", .pszChinese = "度", .x = 166, .y = 40, .cx = 9, .cy = 9},
    // Rotation.
    {.kind = K::GroupBox, .pszEnglish = "", .x = 180, .y = 2, .cx = 84, .cy = 54},
    {.nID = IDC_VAR_ROTATE, .kind = K::CheckBox, .pszEnglish = "&Rotate", .pszChinese = "&R旋转",
     .dwStyle = WS_TABSTOP, .x = 184, .y = 10, .cx = 40, .cy = 10},
    {.nID = 516, .kind = K::Static, .pszEnglish = "A&ngle", .pszChinese = "&N角度", .x = 184, .y = 26, .cx = 28,
     .cy = 9},
    {.nID = IDC_VAR_ROTATEANGLE, .kind = K::Edit, .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .x = 214, .y = 24,
     .cx = 30, .cy = 12},
    // Outline.
    {.kind = K::GroupBox, .pszEnglish = "", .x = 4, .y = 58, .cx = 84, .cy = 92},
    {.nID = IDC_VAR_OUTLINE, .kind = K::CheckBox, .pszEnglish = "&Outline", .pszChinese = "&F勾边",
     .dwStyle = WS_TABSTOP, .x = 8, .y = 66, .cx = 40, .cy = 10},
    {.nID = IDC_VAR_OUTLINECOLOR1, .kind = K::OwnerDrawButton, .x = 56, .y = 65, .cx = 28, .cy = 12},
    {.nID = 513, .kind = K::Static, .pszEnglish = "O&utline width:", .pszChinese = "&U勾边宽度:", .x = 8, .y = 80,
     .cx = 60, .cy = 9},
    {.nID = IDC_VAR_OUTLINEWIDTH, .kind = K::Edit, .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .x = 8, .y = 90, .cx = 40,
     .cy = 12},
    {.nID = IDC_VAR_OUTLINEUNIT, .kind = K::Static, .x = 50, .y = 92, .cx = 34, .cy = 9},
    {.nID = IDC_VAR_OUTLINEBORDER, .kind = K::CheckBox, .pszEnglish = "With &border", .pszChinese = "&V带边框",
     .dwStyle = WS_TABSTOP, .x = 8, .y = 106, .cx = 46, .cy = 10},
    {.nID = IDC_VAR_OUTLINECOLOR2, .kind = K::OwnerDrawButton, .x = 56, .y = 105, .cx = 28, .cy = 12},
    {.nID = 514, .kind = K::Static, .pszEnglish = "Border &thickness:", .pszChinese = "&X边框厚度:", .x = 8,
     .y = 120, .cx = 60, .cy = 9},
    {.nID = IDC_VAR_BORDERTHICKNESS, .kind = K::Edit, .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .x = 8, .y = 130,
     .cx = 40, .cy = 12},
    {.nID = IDC_VAR_THICKNESSUNIT, .kind = K::Static, .x = 50, .y = 132, .cx = 34, .cy = 9},
    // 3D.
    {.kind = K::GroupBox, .pszEnglish = "", .x = 92, .y = 58, .cx = 84, .cy = 92},
    {.nID = IDC_VAR_3D, .kind = K::CheckBox, .pszEnglish = "&3D", .pszChinese = "&D立体", .dwStyle = WS_TABSTOP,
     .x = 96, .y = 66, .cx = 40, .cy = 10},
    {.nID = 515, .kind = K::Static, .pszEnglish = "&Shadow:", .pszChinese = "&S影宽:", .x = 96, .y = 80, .cx = 28,
     .cy = 9},
    {.nID = IDC_VAR_3DWIDTH, .kind = K::Edit, .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .x = 124, .y = 78, .cx = 30,
     .cy = 12},
    {.nID = IDC_VAR_3DUNIT, .kind = K::Static, .x = 156, .y = 80, .cx = 18, .cy = 9},
    {.nID = IDC_VAR_DIRFIRST, .kind = K::RadioButton, .pszEnglish = "&<Right down", .pszChinese = "&<右下",
     .dwStyle = WS_GROUP | WS_TABSTOP, .x = 96, .y = 94, .cx = 38, .cy = 10},
    {.nID = IDC_VAR_DIRFIRST + 1, .kind = K::RadioButton, .pszEnglish = "&>Left down", .pszChinese = "&>左下",
     .x = 136, .y = 94, .cx = 38, .cy = 10},
    {.nID = IDC_VAR_DIRFIRST + 2, .kind = K::RadioButton, .pszEnglish = "R&ight up", .pszChinese = "&I右上",
     .x = 96, .y = 105, .cx = 38, .cy = 10},
    {.nID = IDC_VAR_DIRLAST, .kind = K::RadioButton, .pszEnglish = "Left up", .pszChinese = "&K左上", .x = 136,
     .y = 105, .cx = 38, .cy = 10},
    {.nID = IDC_VAR_3DBORDER, .kind = K::CheckBox, .pszEnglish = "&Margin", .pszChinese = "&M带边框",
     .dwStyle = WS_GROUP | WS_TABSTOP, .x = 96, .y = 117, .cx = 40, .cy = 10},
    {.nID = IDC_VAR_GRADIENT, .kind = K::CheckBox, .pszEnglish = "&Gradient", .pszChinese = "&G渐变",
     .dwStyle = WS_TABSTOP, .x = 136, .y = 117, .cx = 38, .cy = 10},
    {.nID = IDC_VAR_DOUBLESHADOW, .kind = K::CheckBox, .pszEnglish = "Dou&ble", .pszChinese = "&S重影",
     .dwStyle = WS_TABSTOP, .x = 96, .y = 128, .cx = 40, .cy = 10},
    {.nID = IDC_VAR_3DCOLOR1, .kind = K::OwnerDrawButton, .x = 96, .y = 139, .cx = 24, .cy = 9},
    {.nID = IDC_VAR_3DCOLOR2, .kind = K::OwnerDrawButton, .x = 122, .y = 139, .cx = 24, .cy = 9},
    {.nID = IDC_VAR_3DCOLOR3, .kind = K::OwnerDrawButton, .x = 148, .y = 139, .cx = 24, .cy = 9},
    // Weight.
    {.kind = K::GroupBox, .pszEnglish = "", .x = 180, .y = 58, .cx = 84, .cy = 54},
    {.nID = IDC_VAR_WEIGHT, .kind = K::CheckBox, .pszEnglish = "&Weight", .pszChinese = "&W粗细",
     .dwStyle = WS_TABSTOP, .x = 184, .y = 66, .cx = 40, .cy = 10},
    {.nID = IDC_VAR_THICKER, .kind = K::RadioButton, .pszEnglish = "Thic&ker", .pszChinese = "&Y变粗",
     .dwStyle = WS_GROUP | WS_TABSTOP, .x = 184, .y = 78, .cx = 38, .cy = 10},
    {.nID = IDC_VAR_THINNER, .kind = K::RadioButton, .pszEnglish = "Thinner", .pszChinese = "&Z变细", .x = 224,
     .y = 78, .cx = 38, .cy = 10},
    {.nID = 512, .kind = K::Static, .pszEnglish = "L&evel (1-4):", .pszChinese = "&E级别(1-4):",
     .dwStyle = WS_GROUP, .x = 184, .y = 96, .cx = 48, .cy = 9},
    {.nID = IDC_VAR_WEIGHTLEVEL, .kind = K::Edit, .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .x = 234, .y = 94,
     .cx = 20, .cy = 12},
    // Unit.
    {.kind = K::GroupBox, .pszEnglish = "", .x = 180, .y = 114, .cx = 84, .cy = 36},
    {.kind = K::Static, .pszEnglish = "&Unit", .pszChinese = "&U单位", .x = 184, .y = 126, .cx = 22, .cy = 9},
    {.nID = IDC_VAR_UNITLIST, .kind = K::ComboBox, .dwStyle = WS_TABSTOP | WS_VSCROLL, .x = 208, .y = 124, .cx = 52,
     .cy = 80},
    OKCANCEL_ITEMS(160, 156, 54),
};

// The buttons are written out because they stand one above the other, at y 10 and 30, while
// OKCANCEL_ITEMS puts both on one line. The static after the distance field has no caption here;
// the unit's name has to be set at run time.
const DLGITEMDEF kFontAttItems[] = {
    {.kind = K::Static, .pszEnglish = "&Distance:", .pszChinese = "&D字边距离:", .x = 8, .y = 12, .cx = 48, .cy = 9},
    {.nID = IDC_ATT_EDGEDISTANCE, .kind = K::Edit, .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .x = 58, .y = 10,
     .cx = 40, .cy = 12},
    {.nID = IDC_ATT_UNITNAME, .kind = K::Static, .x = 100, .y = 12, .cx = 28, .cy = 9},
    {.nID = IDC_ATT_FANCY, .kind = K::PushButton, .pszEnglish = "&Fancy border", .pszChinese = "&F花边",
     .dwStyle = WS_TABSTOP, .x = 8, .y = 36, .cx = 54, .cy = 14},
    {.nID = IDC_ATT_SHADE, .kind = K::PushButton, .pszEnglish = "&Shade", .pszChinese = "&S底纹",
     .dwStyle = WS_TABSTOP, .x = 66, .y = 36, .cx = 54, .cy = 14},
    {.nID = IDOK, .kind = K::DefPushButton, .pszEnglish = "&OK", .dwStyle = WS_TABSTOP, .x = 132, .y = 10, .cx = 50,
     .cy = 14},
    {.nID = IDCANCEL, .kind = K::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消", .dwStyle = WS_TABSTOP,
     .x = 132, .y = 30, .cx = 50, .cy = 14},
};

#undef OKCANCEL_ITEMS

// One row per dialog; an item array without a row here is never registered. std::size takes the
// count from the array, so adding an item needs no change to nItems, but cx and cy are set by hand
// and must still enclose the items: the size frame of the full dialog ends at 158 + 110 = 268,
// within 272. Positions and sizes are dialog units, which scale with the dialog's font. Rows with
// kNoCaption have a title too, though no title bar shows it.
const DLGTEMPLATEDEF kFontDialogs[] = {
    {.nID = IDD_FONT, .pszEnglish = "Font", .pszChinese = "字体", .pItems = kFontItems,
     .nItems = std::size(kFontItems), .dwStyle = kNoCaption, .cx = 272, .cy = 160, .pszName = "IDD_FONT"},
    {.nID = IDD_FONTSIZE, .pszEnglish = "Font Size", .pszChinese = "改变字号", .pItems = kFontSizeItems,
     .nItems = std::size(kFontSizeItems), .dwStyle = kCaption, .cx = 139, .cy = 163, .pszName = "IDD_FONTSIZE"},
    {.nID = IDD_FONTSTYLE, .pszEnglish = "Font", .pszChinese = "改变字体", .pItems = kFontStyleItems,
     .nItems = std::size(kFontStyleItems), .dwStyle = kCaption, .cx = 200, .cy = 165, .pszName = "IDD_FONTSTYLE"},
    {.nID = IDD_FONTVAR, .pszEnglish = "Variants", .pszChinese = "变体字", .pItems = kFontVarItems,
     .nItems = std::size(kFontVarItems), .dwStyle = kNoCaption, .cx = 268, .cy = 176, .pszName = "IDD_FONTVAR"},
    {.nID = IDD_FONTATT, .pszEnglish = "Decoration", .pszChinese = "装饰属性", .pItems = kFontAttItems,
     .nItems = std::size(kFontAttItems), .dwStyle = kNoCaption, .cx = 188, .cy = 68, .pszName = "IDD_FONTATT"},
};

} // namespace

// These templates reach the dialog layer only through this call, so it has to come before a dialog
// with one of their ids is created. Calling it again is harmless and does nothing more.
void RegisterFontDialogTemplates()
{
    // The initializer of a local static runs on the first call only, and the language makes
    // threads arriving together wait for it. The value itself is not needed; the flag exists to
    // run the lambda once. If the registration threw, the flag would stay uninitialized and the
    // next call would try again.
    static const bool registered = [] {
        // The whole table is passed, so a new row needs no change here. It and the item arrays and
        // texts it points to have static storage, so those pointers stay valid until the program
        // ends.
        platform::ui::RegisterDialogTemplates(kFontDialogs);
        return true;
    }();
    (void)registered;
}
