/*
 * Maps numeric ids to English and Chinese texts held in a platform string table. LoadSupportText
 * gets the table handle through SupportTexts, which makes sure that the table is registered before
 * the lookup.
 */
#include "outside/quillan2/supporttexts.h"

#include "platform/core/stringtable.h"

namespace {

// An id is a base plus a code, so unit 3 is 103 and library 31 is 231. Codes may have gaps: unit 5
// has no entry here.
const platform::StringTableEntry kSupportTexts[] = {
    {IDS_SUPPORT_UNITNAME + 1, "units", "单位"},
    {IDS_SUPPORT_UNITNAME + 2, "pt", "磅"},
    {IDS_SUPPORT_UNITNAME + 3, "mm", "毫米"},
    {IDS_SUPPORT_UNITNAME + 4, "inch", "英寸"},
    {IDS_SUPPORT_UNITNAME + 6, "cm", "厘米"},
    {IDS_SUPPORT_UNITNAME + 7, "Q", "级"},
    {IDS_SUPPORT_UNITNAME + 8, "PICA", "PICA"},
    {IDS_SUPPORT_FONTLIB + 0, "Latin", "英文"},
    {IDS_SUPPORT_FONTLIB + 1, "Chinese", "汉字"},
    {IDS_SUPPORT_FONTLIB + 2, "Symbols", "符号"},
    {IDS_SUPPORT_FONTLIB + 3, "Foreign", "外文"},
    {IDS_SUPPORT_FONTLIB + 6, "Mathematics", "数学"},
    {IDS_SUPPORT_FONTLIB + 31, "Chinese", "汉字"},
    {IDS_SUPPORT_FONTLIB_OTHER, "Library %d", "字库%d"},
    {IDS_SUPPORT_BADENTRY, "The entry is not valid.", "输入的数值不正确!"},
    {IDS_SUPPORT_BADENTRY_CAPTION, "Input error", "输入错误"},
};

HINSTANCE SupportTexts()
{
    // Registered on first use: a static initialiser could be dropped by the linker.
    static const HINSTANCE handle = platform::RegisterStringTable("quillan2", kSupportTexts);
    return handle;
}

} // namespace

CString LoadSupportText(UINT nID)
{
    CString text;
    platform::LoadStringFrom(SupportTexts(), nID, text);
    return text;
}
