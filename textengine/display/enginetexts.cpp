#include "textengine/display/enginetexts.h"

#include "platform/core/stringtable.h"

namespace {

// The library's texts are Chinese only; they serve both languages.
const platform::StringTableEntry kEngineTexts[] = {
    {34, nullptr, "数学盒子不能嵌套十层以上！"},
    {220, nullptr, "一个文字块中内容太长!\n请将一个大块分成几个小块."},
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
};

} // namespace

HINSTANCE RegisterEngineTexts(LPCTSTR lpszModuleName)
{
    return platform::RegisterStringTable(lpszModuleName, kEngineTexts);
}
