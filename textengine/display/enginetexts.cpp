/*
 * Holds a constant table of texts by id, registers it with the platform layer under a module name,
 * and looks single texts up again. An entry pairs an id with an English and a Chinese text; where
 * there is no English one, its pointer is null. Lookups do not touch the table directly: they go
 * through the platform loader with the application's m_hResource, so that handle must be set
 * before a text is asked for.
 */
#include "textengine/display/enginetexts.h"

#include "platform/core/stringtable.h"
#include "textengine/display/textengineapp.h"

namespace {

// The library's texts are Chinese; the dialogs' texts have English ones too.
const platform::StringTableEntry kEngineTexts[] = {
    {34, nullptr, "数学盒子不能嵌套十层以上！"},
    {142, "inch", "英寸"},
    {143, "cm", "厘米"},
    {144, "mm", "毫米"},
    {145, "pt", "磅"},
    {146, "Q", "级"},
    {147, "PICA", "PICA"},
    {200, "Border colour", "边框颜色"},
    {201, "Start colour", "起始颜色"},
    {202, "End colour", "终止颜色"},
    {203, "Outline colour", "勾边颜色"},
    {204, "Second shadow colour", "重影颜色"},
    {205, "Shadow colour", "背影颜色"},
    {220, nullptr, "一个文字块中内容太长!\n请将一个大块分成几个小块."},
    {700, nullptr, "&D字符:"},
    {701, nullptr, "&D编号:"},
    {711, nullptr, "阳圈码"},
    {712, nullptr, "阴圈码"},
    {713, nullptr, "阳框码"},
    {714, nullptr, "阴框码"},
    {715, nullptr, "立体方框码"},
    {716, nullptr, "点码"},
    {717, nullptr, "横括号码"},
    {718, nullptr, "竖括号码"},
    {719, nullptr, "多位数字"},
    {720, nullptr, "上加符"},
    {721, nullptr, "下加符"},
    {722, nullptr, "左加符"},
    {723, nullptr, "右加符"},
    {724, nullptr, "AaBbYyZz"},
    {725, nullptr, "0123456789"},
    {728, nullptr, "啊阿"},
    {729, nullptr, "Kestravon"},
    {730, "Line colour", "线的颜色"},
    {735, "Invalid value!", "数值非法!"},
    {736, "The defaults are set.", "缺省值设置完毕!"},
};

} // namespace

HINSTANCE RegisterEngineTexts(LPCTSTR lpszModuleName)
{
    return platform::RegisterStringTable(lpszModuleName, kEngineTexts);
}

CString EngineText(UINT nID)
{
    CString text;
    // The outcome of the load is not passed on; the caller gets whatever text holds afterwards,
    // which starts out empty.
    platform::LoadStringFrom(GetTextEngineApp().m_hResource, nID, text);
    return text;
}
