/*
 * Holds the two pages of the character sheet as constant data: each page is an array of control
 * definitions, and a template record ties that array to the page's id, captions and size.
 * Registration hands both records to the dialog layer in one call, made once however often it is
 * asked for. The table of named sizes stands apart from the templates but runs in the same order
 * as the items of the size list, so the two must be changed together.
 */
#include "Dudoviza/text/textattribresources.h"

#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"

#include <iterator>

namespace {

// Both unit texts hold six entries, split at the line breaks and in the same order, so an index
// means the same unit in either language. The X size, Y size, word space and line space lists
// share them.
constexpr const char* kUnitItemsEnglish = "pound\nmm\ncm\ninch\ndegree\nPICA";
constexpr const char* kUnitItemsChinese = "磅\n毫米\n厘米\n英寸\n级\nPICA";
constexpr DWORD kListStyle = WS_TABSTOP | WS_VSCROLL;
// UDS_SETBUDDYINT is left out, so the up-down control does not write its position into the edit
// field; showing a stepped value is up to the page.
constexpr DWORD kSpinStyle = UDS_ARROWKEYS;

// The named sizes as the list shows them, in list order.
constexpr const char* kNamedSizeItems =
    "7\"\n7\n6\"\n6\n5\"\n5\n4\"\n4\n3\n2\"\n2\n1\"\n1\n0\"\n0\n10\"\n10\n11\n63\n72\n84\n96";

// WS_GROUP on the first radio button puts both in one group, so choosing one clears the other. The
// font list is owner-drawn, and LBS_HASSTRINGS makes it keep the item texts itself. Each row is 17
// units below the last, with labels 2 units lower than their fields. Up-down controls touch their
// edit field: 202 + 52 = 254. A combo box's height includes its dropped list, so it reaches past
// the next row. In the weight list, indexes 0-3 are bolder levels 1-4 and 4-7 lighter levels 1-4.
const DLGITEMDEF kFontPageItems[] = {
    {.nID = IDC_TEXTATTR_LATIN, .kind = DlgItemKind::RadioButton, .pszEnglish = "&English", .pszChinese = "英文(&E):",
     .dwStyle = WS_GROUP | WS_TABSTOP, .x = 7, .y = 7, .cx = 56, .cy = 10},
    {.nID = IDC_TEXTATTR_LATINNAME, .kind = DlgItemKind::Static, .pszEnglish = "", .dwStyle = SS_LEFTNOWORDWRAP,
     .x = 64, .y = 8, .cx = 86, .cy = 9},
    {.nID = IDC_TEXTATTR_CHINESE, .kind = DlgItemKind::RadioButton, .pszEnglish = "&Chinese", .pszChinese = "中文(&C):",
     .x = 7, .y = 20, .cx = 56, .cy = 10},
    {.nID = IDC_TEXTATTR_CHINESENAME, .kind = DlgItemKind::Static, .pszEnglish = "", .dwStyle = SS_LEFTNOWORDWRAP,
     .x = 64, .y = 21, .cx = 86, .cy = 9},
    {.nID = IDC_TEXTATTR_FONTLIST, .kind = DlgItemKind::ListBox,
     .dwStyle = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, .x = 7,
     .y = 34, .cx = 143, .cy = 130},

    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "X-Size:", .pszChinese = "X 字号:", .x = 160,
     .y = 9, .cx = 40, .cy = 9},
    {.nID = IDC_TEXTATTR_XSIZE, .kind = DlgItemKind::Edit, .pszEnglish = "X-Size:", .pszChinese = "X 字号:",
     .x = 202, .y = 7, .cx = 52, .cy = 12},
    {.nID = IDC_TEXTATTR_XSPIN, .kind = DlgItemKind::UpDown, .dwStyle = kSpinStyle, .x = 254, .y = 7, .cx = 10,
     .cy = 12},
    {.nID = IDC_TEXTATTR_XUNIT, .kind = DlgItemKind::ComboBox, .dwStyle = kListStyle, .x = 268, .y = 7, .cx = 46,
     .cy = 90, .pszItemsEnglish = kUnitItemsEnglish, .pszItemsChinese = kUnitItemsChinese},
    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "Y size:", .pszChinese = "Y 字号:", .x = 160,
     .y = 26, .cx = 40, .cy = 9},
    {.nID = IDC_TEXTATTR_YSIZE, .kind = DlgItemKind::Edit, .pszEnglish = "Y size:", .pszChinese = "Y 字号:",
     .x = 202, .y = 24, .cx = 52, .cy = 12},
    {.nID = IDC_TEXTATTR_YSPIN, .kind = DlgItemKind::UpDown, .dwStyle = kSpinStyle, .x = 254, .y = 24, .cx = 10,
     .cy = 12},
    {.nID = IDC_TEXTATTR_YUNIT, .kind = DlgItemKind::ComboBox, .dwStyle = kListStyle, .x = 268, .y = 24, .cx = 46,
     .cy = 90, .pszItemsEnglish = kUnitItemsEnglish, .pszItemsChinese = kUnitItemsChinese},
    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "XY-Size", .pszChinese = "XY 字号:", .x = 160,
     .y = 43, .cx = 40, .cy = 9},
    {.nID = IDC_TEXTATTR_NAMEDSIZE, .kind = DlgItemKind::ComboBox, .pszEnglish = "XY-Size",
     .pszChinese = "XY 字号:", .dwStyle = kListStyle, .x = 202, .y = 41, .cx = 52, .cy = 120,
     .pszItemsEnglish = kNamedSizeItems},
    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "Positions:", .pszChinese = "放置：", .x = 160,
     .y = 60, .cx = 40, .cy = 9},
    {.nID = IDC_TEXTATTR_SCRIPT, .kind = DlgItemKind::ComboBox, .pszEnglish = "Positions:", .pszChinese = "放置：",
     .dwStyle = kListStyle, .x = 202, .y = 58, .cx = 76, .cy = 60,
     .pszItemsEnglish = "Normal Script\nSuperscript\nSubscript", .pszItemsChinese = "常规字\n上标字\n下标字"},
    {.nID = IDC_TEXTATTR_BOLD, .kind = DlgItemKind::CheckBox, .pszEnglish = "Bold", .pszChinese = "粗细",
     .dwStyle = WS_TABSTOP, .x = 160, .y = 77, .cx = 40, .cy = 10},
    {.nID = IDC_TEXTATTR_WEIGHT, .kind = DlgItemKind::ComboBox, .dwStyle = kListStyle, .x = 202, .y = 75, .cx = 76,
     .cy = 110,
     .pszItemsEnglish = "变粗（级1）\n变粗（级2）\n变粗（级3）\n变粗（级4）\n变细（级1）\n变细（级2）\n变细（级3）\n变细（级4）"},
    {.nID = IDC_TEXTATTR_ITALIC, .kind = DlgItemKind::CheckBox, .pszEnglish = "Italics", .pszChinese = "倾斜",
     .dwStyle = WS_TABSTOP, .x = 160, .y = 94, .cx = 40, .cy = 10},
    {.nID = IDC_TEXTATTR_SLANT, .kind = DlgItemKind::Edit, .x = 202, .y = 92, .cx = 30, .cy = 12},
    {.nID = IDC_TEXTATTR_SLANTSPIN, .kind = DlgItemKind::UpDown, .dwStyle = kSpinStyle, .x = 232, .y = 92, .cx = 10,
     .cy = 12},
    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "degree", .pszChinese = "度", .x = 246, .y = 94,
     .cx = 30, .cy = 9},
    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "TrueType Samples", .pszChinese = "TrueType字体示例",
     .x = 160, .y = 112, .cx = 120, .cy = 9},
    {.nID = IDC_TEXTATTR_SAMPLE, .kind = DlgItemKind::Custom, .dwStyle = WS_BORDER, .x = 160, .y = 122, .cx = 154,
     .cy = 42},
};

// In the list of space widths index 0 is the default, taken from the character width, and index n
// from 1 to 8 is one nth of a full-width space: index 1 is the full width, index 4 a quarter.
// Inserting an entry would break that relation. The rows are 19 units apart, and the edit fields
// end where their up-down controls begin, at 70 + 60 = 130.
const DLGITEMDEF kSpacingPageItems[] = {
    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "Width of spaces", .pszChinese = "空格宽度：",
     .x = 7, .y = 9, .cx = 60, .cy = 9},
    {.nID = IDC_TEXTATTR_SPACEWIDTH, .kind = DlgItemKind::ComboBox, .pszEnglish = "Width of spaces",
     .pszChinese = "空格宽度：", .dwStyle = kListStyle, .x = 70, .y = 7, .cx = 90, .cy = 120,
     .pszItemsEnglish = "缺省：按字宽\n全身空\n二分空\n三分空\n四分空\n五分空\n六分空\n七分空\n八分空"},
    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "Word Space", .pszChinese = "字间距:", .x = 7,
     .y = 28, .cx = 60, .cy = 9},
    {.nID = IDC_TEXTATTR_WORDSPACE, .kind = DlgItemKind::Edit, .pszEnglish = "Word Space", .pszChinese = "字间距:",
     .x = 70, .y = 26, .cx = 60, .cy = 12},
    {.nID = IDC_TEXTATTR_WORDSPIN, .kind = DlgItemKind::UpDown, .dwStyle = kSpinStyle, .x = 130, .y = 26, .cx = 10,
     .cy = 12},
    {.nID = IDC_TEXTATTR_WORDUNIT, .kind = DlgItemKind::ComboBox, .dwStyle = kListStyle, .x = 144, .y = 26,
     .cx = 46, .cy = 90, .pszItemsEnglish = kUnitItemsEnglish, .pszItemsChinese = kUnitItemsChinese},
    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "Line Space", .pszChinese = "行间距:", .x = 7,
     .y = 47, .cx = 60, .cy = 9},
    {.nID = IDC_TEXTATTR_LINESPACE, .kind = DlgItemKind::Edit, .pszEnglish = "Line Space", .pszChinese = "行间距:",
     .x = 70, .y = 45, .cx = 60, .cy = 12},
    {.nID = IDC_TEXTATTR_LINESPIN, .kind = DlgItemKind::UpDown, .dwStyle = kSpinStyle, .x = 130, .y = 45, .cx = 10,
     .cy = 12},
    {.nID = IDC_TEXTATTR_LINEUNIT, .kind = DlgItemKind::ComboBox, .dwStyle = kListStyle, .x = 144, .y = 45,
     .cx = 46, .cy = 90, .pszItemsEnglish = kUnitItemsEnglish, .pszItemsChinese = kUnitItemsChinese},
};

// The records point at the item arrays above, which live as long as the program, and std::size
// keeps the counts right when a control is added. Both pages have the same size; on the font page
// the lowest controls end at 164 of 172.
const DLGTEMPLATEDEF kTextAttribTemplates[] = {
    {.nID = IDD_TEXTFONTPAGE, .pszEnglish = "Fonts", .pszChinese = "字体", .pItems = kFontPageItems,
     .nItems = std::size(kFontPageItems), .cx = 322, .cy = 172},
    {.nID = IDD_TEXTSPACINGPAGE, .pszEnglish = "Text Properties", .pszChinese = "属性", .pItems = kSpacingPageItems,
     .nItems = std::size(kSpacingPageItems), .cx = 322, .cy = 172},
};

} // namespace

// Sizes rise strictly through the table, and of two labels that differ by the quote mark the
// quoted one is the smaller: 5" is 36 quarter points, or 9 points, and 5 is 42, or 10.5 points.
// The last four labels are plain point sizes, as 63 * 4 = 252.
const std::array<TEXTNAMEDSIZE, TEXTNAMEDSIZE_COUNT>& TextNamedSizes()
{
    // Built on the first call, so code that runs during static initialisation can use it too.
    // Callers share this one table by reference.
    static const std::array<TEXTNAMEDSIZE, TEXTNAMEDSIZE_COUNT> kSizes = {{
        {"7\"", 21}, {"7", 24},   {"6\"", 28},  {"6", 32},   {"5\"", 36},  {"5", 42},   {"4\"", 48},  {"4", 56},
        {"3", 63},   {"2\"", 72}, {"2", 84},    {"1\"", 96}, {"1", 110},   {"0\"", 126}, {"0", 144},  {"10\"", 168},
        {"10", 192}, {"11", 224}, {"63", 252},  {"72", 288}, {"84", 336},  {"96", 384},
    }};
    return kSizes;
}

void RegisterTextAttribTemplates()
{
    // The initialiser of a local static runs once, even with several threads calling, so later
    // calls register nothing. The value itself carries no information.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kTextAttribTemplates);
        return true;
    }();
    (void)s_bRegistered;
}
