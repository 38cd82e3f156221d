// The operator's window's resources: its template (a thin popup bar without caption, whose
// left strip is its title) and the pictures of its close and mirror buttons.
#include "Dudoviza/dialogs/objectbasedlg.h"

#include "platform/core/stringtable.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"

#include <iterator>

namespace {

// The bar in dialog units; the Chinese bar is narrower.
constexpr short kObjBarWidth = 310;
// The right-most control, the stroke button, ends at 276 + 20 = 296, so this width leaves 2 units
// beside it. A control moved or widened past 298 is cut off in this bar while it still shows in
// the wider one.
constexpr short kObjBarWidthChinese = 298;
// The preview frame (12 + 28) and the Proportional box (30 + 10) both end at 40, which leaves 2
// units below them.
constexpr short kObjBarHeight = 42;
// The two rows of fields start at 2 and 16, so a field covers 2 to 14 and leaves a gap of 2. A
// taller field would run into the second row.
constexpr short kObjBarFieldHeight = 12;
// X and Y run from 122 to 166, short of the labels at 170. Width and height run from 180 to 224,
// short of the percent fields at 228.
constexpr short kObjBarLengthWidth = 44;
// From 228 to 252, which leaves one unit before the "%" sign at 253.
constexpr short kObjBarPercentWidth = 24;

// Both templates share this table, so a change of place here moves the control in either language.
// Positions are fixed numbers, and widening one column means shifting the columns to its right by
// hand. The plain labels share IDC_STATIC and cannot be told apart by id.
const DLGITEMDEF kObjBarItems[] = {
    {.nID = IDC_OBJBAR_CLOSE, .kind = DlgItemKind::PushButton, .pszEnglish = "", .dwStyle = BS_BITMAP, .x = 0, .y = 0,
     .cx = 9, .cy = 9},
    {.nID = IDC_OBJBAR_COUNT, .kind = DlgItemKind::Static, .pszEnglish = "No. of Selected Objs",
     .pszChinese = "选中对象个数1123", .dwStyle = SS_CENTER, .x = 12, .y = 2, .cx = 60, .cy = 8},
    {.nID = IDC_OBJBAR_PREVIEW, .kind = DlgItemKind::Static, .pszEnglish = "", .dwStyle = SS_GRAYFRAME, .x = 12,
     .y = 12, .cx = 34, .cy = 28},
    {.nID = IDC_OBJBAR_GRID, .kind = DlgItemKind::Static, .pszEnglish = "", .dwStyle = SS_BLACKFRAME, .x = 53,
     .y = 16, .cx = 16, .cy = 16},
    {.nID = IDC_OBJBAR_UNIT, .kind = DlgItemKind::ComboBox, .dwStyle = WS_VSCROLL | WS_TABSTOP, .x = 76, .y = 2,
     .cx = 34, .cy = 40, .pszItemsEnglish = "mm\npound", .pszItemsChinese = "毫米\n磅"},
    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "X", .x = 114, .y = 4, .cx = 8, .cy = 8},
    {.nID = IDC_OBJBAR_X, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP | ES_AUTOHSCROLL, .x = 122, .y = 2,
     .cx = kObjBarLengthWidth, .cy = kObjBarFieldHeight},
    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "Y", .x = 114, .y = 18, .cx = 8, .cy = 8},
    {.nID = IDC_OBJBAR_Y, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP | ES_AUTOHSCROLL, .x = 122, .y = 16,
     .cx = kObjBarLengthWidth, .cy = kObjBarFieldHeight},
    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "W", .pszChinese = "宽", .x = 170, .y = 4,
     .cx = 10, .cy = 8},
    {.nID = IDC_OBJBAR_WIDTH, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP | ES_AUTOHSCROLL, .x = 180, .y = 2,
     .cx = kObjBarLengthWidth, .cy = kObjBarFieldHeight},
    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "H", .pszChinese = "高", .x = 170, .y = 18,
     .cx = 10, .cy = 8},
    {.nID = IDC_OBJBAR_HEIGHT, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP | ES_AUTOHSCROLL, .x = 180, .y = 16,
     .cx = kObjBarLengthWidth, .cy = kObjBarFieldHeight},
    {.nID = IDC_OBJBAR_WIDTH_PERCENT, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP | ES_AUTOHSCROLL, .x = 228,
     .y = 2, .cx = kObjBarPercentWidth, .cy = kObjBarFieldHeight},
    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "%", .x = 253, .y = 4, .cx = 6, .cy = 8},
    {.nID = IDC_OBJBAR_HEIGHT_PERCENT, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP | ES_AUTOHSCROLL, .x = 228,
     .y = 16, .cx = kObjBarPercentWidth, .cy = kObjBarFieldHeight},
    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "%", .x = 253, .y = 18, .cx = 6, .cy = 8},
    {.nID = IDC_OBJBAR_PROPORTIONAL, .kind = DlgItemKind::CheckBox, .pszEnglish = "Proportional",
     .pszChinese = "成比例", .dwStyle = WS_TABSTOP, .x = 122, .y = 30, .cx = 70, .cy = 10},
    {.nID = IDC_OBJBAR_MIRROR_H, .kind = DlgItemKind::PushButton, .pszEnglish = "", .dwStyle = BS_BITMAP | WS_TABSTOP,
     .x = 260, .y = 2, .cx = 14, .cy = kObjBarFieldHeight},
    {.nID = IDC_OBJBAR_MIRROR_V, .kind = DlgItemKind::PushButton, .pszEnglish = "", .dwStyle = BS_BITMAP | WS_TABSTOP,
     .x = 260, .y = 16, .cx = 14, .cy = kObjBarFieldHeight},
    {.nID = IDC_OBJBAR_STROKE, .kind = DlgItemKind::PushButton, .pszEnglish = "Stroke", .pszChinese = "勾画轮廓",
     .dwStyle = BS_MULTILINE | WS_TABSTOP, .x = 276, .y = 2, .cx = 20, .cy = 26},
};

// Without a caption there is no system close box either, which is why the item table has its own
// button in the corner at 0, 0.
constexpr DWORD kObjBarStyle = WS_POPUP | WS_BORDER;

// Carries the same id as the Chinese template, so one of the two is registered, not both.
// std::size takes the count from the table, so a control added there needs no change here.
const DLGTEMPLATEDEF kObjBarTemplate[] = {
    {.nID = IDD_OBJECT_BASE, .pszEnglish = "", .pItems = kObjBarItems, .nItems = std::size(kObjBarItems),
     .dwStyle = kObjBarStyle, .cx = kObjBarWidth, .cy = kObjBarHeight},
};
// Differs from the template above in its width alone.
const DLGTEMPLATEDEF kObjBarTemplateChinese[] = {
    {.nID = IDD_OBJECT_BASE, .pszEnglish = "", .pItems = kObjBarItems, .nItems = std::size(kObjBarItems),
     .dwStyle = kObjBarStyle, .cx = kObjBarWidthChinese, .cy = kObjBarHeight},
};

// The place of a character here is its index in kObjBarColours: "." is 0 and gives CLR_NONE, "#"
// is 1 and gives black. A new key needs a colour at the same place.
const char kObjBarKeys[] = ".#";
const COLORREF kObjBarColours[] = {CLR_NONE, RGB(0, 0, 0)};

// Seven rows of seven characters. The size is passed by hand at registration, so a picture redrawn
// larger or smaller needs new numbers there.
const char* const kCloseRows[] = {
    "#.....#",
    ".#...#.",
    "..#.#..",
    "...#...",
    "..#.#..",
    ".#...#.",
    "#.....#",
};
// Two arrows facing apart across a dotted axis.
const char* const kMirrorHRows[] = {
    "......#......",
    "..#.......#..",
    ".##...#...##.",
    "#####...#####",
    ".##...#...##.",
    "..#.......#..",
    "......#......",
};
// The upright counterpart, with its axis in row 6. Its shafts run right up to the axis, in rows 5
// and 7, while the sideways picture leaves columns 5 and 7 free of them.
const char* const kMirrorVRows[] = {
    "...#...",
    "..###..",
    ".#####.",
    "...#...",
    "...#...",
    "...#...",
    "#.#.#.#",
    "...#...",
    "...#...",
    "...#...",
    ".#####.",
    "..###..",
    "...#...",
};

// Stores pointers and copies no pixels, so the rows must have static storage, as the tables above
// have. cx is the length of a row and cy the number of rows; both must match the table handed in,
// since the pointer carries no count.
RESIMAGEDEF ObjBarImage(const char* const* ppRows, int cx, int cy)
{
    RESIMAGEDEF image;
    image.cx = cx;
    image.cy = cy;
    image.ppRows = ppRows;
    image.pszKeys = kObjBarKeys;
    image.pColors = kObjBarColours;
    return image;
}

} // namespace

// The work hangs on a local static, so it is done on the first call and later calls do nothing.
// The language is read at that moment too: a change of language afterwards does not swap the
// template.
void RegisterObjectBaseResources()
{
    static const bool s_bRegistered = [] {
        const bool bChinese = platform::GetLanguage() == platform::Language::Chinese;
        // Both arrays hold one template and so have the same type, which lets the conditional
        // yield the array itself with its length rather than a bare pointer.
        platform::ui::RegisterDialogTemplates(bChinese ? kObjBarTemplateChinese : kObjBarTemplate);
        platform::ui::RegisterBitmapResource(IDB_OBJBAR_CLOSE, ObjBarImage(kCloseRows, 7, 7));
        // Width comes first: 13 by 7 here, 7 by 13 for the upright picture below.
        platform::ui::RegisterBitmapResource(IDB_OBJBAR_MIRROR_H, ObjBarImage(kMirrorHRows, 13, 7));
        platform::ui::RegisterBitmapResource(IDB_OBJBAR_MIRROR_V, ObjBarImage(kMirrorVRows, 7, 13));
        return true;
    }();
    (void)s_bRegistered;
}
