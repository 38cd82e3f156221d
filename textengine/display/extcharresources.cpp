// The palette's texts and its menu of character sets.
#include "textengine/display/extcharwnd.h"

#include "platform/core/stringtable.h"
#include "platform/ui/menutemplate.h"
#include "textengine/display/extcharcodes.h"
#include "textengine/display/extcharids.h"

namespace {

// 700 and 701 are shared with the fancy-border dialog, which registers the same lines.
const platform::StringTableEntry kExtCharTexts[] = {
    {IDS_EXTCHAR_CAPTION, "Extended Characters", "扩展字符"},
    {IDS_EXTNUM_CHARS, nullptr, "&D字符:"},
    {IDS_EXTNUM_NUMBER, nullptr, "&D编号:"},
    {IDS_EXTNUM_TRADITIONAL, "(Traditional)", "(繁)"},
    {IDS_EXTNUM_SIMPLIFIED, "(Simplified)", "(简)"},
    {IDS_EXTNUM_SHINIANSA, "Use 十廿卅", "使用十廿卅"},
    {IDS_EXTCHAR_SEND, "Send", "发送"},
    {IDS_EXTNUM_RESULT, "Result:", "结果："},
    {IDS_EXTMARK_MAIN, "Main", "主体字"},
    {IDS_EXTMARK_ADDED, "Mark", "附加字"},
    {IDS_EXTMARK_OFFSET, "Offset", "偏移"},
    {IDS_EXTMARK_DISTANCE, "Distance", "距离"},
    {IDS_EXTNUM_BOLD, "Bold", "加粗"},
};

// The ids are the set numbers themselves: a pick arrives in OnSelectSet through the command range
// EXTSET_FIRST to EXTSET_LAST, and the same id places the check mark. A new set therefore needs an
// id inside that range; the order of the lines here is free.
const MENUITEMDEF kKeyMenuItems[] = {
    {.nDepth = 0, .nID = EXTSET_NUMBERED, .pszEnglish = "&A Numbered notation", .pszChinese = "A简谱"},
    {.nDepth = 0, .nID = EXTSET_STAFF, .pszEnglish = "&B Staff notation", .pszChinese = "B五线谱"},
    {.nDepth = 0, .nID = EXTSET_CHESS, .pszEnglish = "&C Chess and cards", .pszChinese = "C棋牌"},
    {.nDepth = 0, .nID = EXTSET_CHINESE, .pszEnglish = "&D Chinese numerals", .pszChinese = "D中文数码"},
    {.nDepth = 0, .nID = EXTSET_ARABIC, .pszEnglish = "&E Arabic numerals", .pszChinese = "E阿拉伯数码"},
    {.nDepth = 0, .nID = EXTSET_COMPOSE, .pszEnglish = "&F Added marks", .pszChinese = "F附加字符"},
    {.nDepth = 0, .nID = EXTSET_FRACTION, .pszEnglish = "&G Fractions", .pszChinese = "G分数码"},
    {.nDepth = 0, .nID = EXTSET_OTHERS, .pszEnglish = "&H Others", .pszChinese = "H其它"},
};
// The name must stay the one CreateSystemWindow passes to Create, which finds the menu by it and
// not by its id.
const MENUTEMPLATEDEF kExtCharMenus[] = {
    {.nID = IDR_EXTCHAR_MENU, .pItems = kKeyMenuItems, .nItems = std::size(kKeyMenuItems), .pszName = EXTCHAR_MENUNAME},
};

} // namespace

// Must run before the palette's window is created, since that loads the caption and the menu
// registered here.
void RegisterExtCharResources(LPCTSTR lpszModuleName)
{
    // The texts go first because their registration returns the module handle under which the menu
    // is registered.
    const HINSTANCE hModule = platform::RegisterStringTable(lpszModuleName, kExtCharTexts);
    platform::ui::RegisterMenuTemplates(kExtCharMenus, hModule);
}
