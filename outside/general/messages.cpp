/*
 * Holds a table of English and Chinese texts and hands messages to the platform layer. Loading a
 * text fetches the table's handle first, which registers the table if need be, so callers have no
 * set-up step. Reporting by id loads the text and then takes the same path as a caller's own text.
 */
#include "outside/general/messages.h"

#include "platform/core/messagehook.h"
#include "platform/core/stringtable.h"

namespace {

// Each id is a base plus a mode or unit code. The unit names have gaps: codes 0 and 7 to 9 have no
// entry.
const platform::StringTableEntry kGeneralTexts[] = {
    {IDS_GENERAL_COLORMODE + 0, "Unknown colour mode", "未知颜色模式"},
    {IDS_GENERAL_COLORMODE + 1, "Indexed colour", "索引色"},
    {IDS_GENERAL_COLORMODE + 2, "Black and white", "黑白"},
    {IDS_GENERAL_COLORMODE + 3, "Grey", "灰度"},
    {IDS_GENERAL_COLORMODE + 4, "RGB", "RGB"},
    {IDS_GENERAL_COLORMODE + 5, "CMYK", "CMYK"},
    {IDS_GENERAL_COLORMODE + 6, "Lab", "Lab"},
    {IDS_GENERAL_COLORMODE + 7, "Multichannel", "多通道"},
    // The names the unit lists of the dialogs use.
    {IDS_GENERAL_UNITNAME + 1, "inch", "英寸"},
    {IDS_GENERAL_UNITNAME + 2, "mm", "毫米"},
    {IDS_GENERAL_UNITNAME + 3, "cm", "厘米"},
    {IDS_GENERAL_UNITNAME + 4, "m", "米"},
    {IDS_GENERAL_UNITNAME + 5, "pound", "磅"},
    {IDS_GENERAL_UNITNAME + 6, "PICA", "PICA"},
    {IDS_GENERAL_UNITNAME + 10, "degree", "级"},
    {IDS_GENERAL_FILEERROR, "Cannot open or read the file", "无法打开或读取文件"},
    {IDS_GENERAL_NOMEMORY, "Not enough memory.", "内存不足。"},
    {IDS_GENERAL_BADCOLORMODE, "Unsupported colour mode", "不支持的颜色模式"},
};

} // namespace

HINSTANCE GetGeneralResourceHandle()
{
    // Registered on first use: a static initialiser could be dropped by the linker.
    static const HINSTANCE handle = platform::RegisterStringTable("general", kGeneralTexts);
    return handle;
}

CString GLoadResourceFromGeneral(UINT nID)
{
    CString text;
    platform::LoadStringFrom(GetGeneralResourceHandle(), nID, text);
    return text;
}

HINSTANCE SetGeneralResourceHandle()
{
    const HINSTANCE general = GetGeneralResourceHandle();
    // Read before the switch, or the caller could not restore it. Nested switches must be undone
    // in reverse order.
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(general);
    return previous;
}

int GReportGenaralErrMSG(UINT nMsgID, UINT nType)
{
    // The temporary string lives until the whole call returns, so the text stays valid while the
    // message is shown.
    return GShowMessage(GLoadResourceFromGeneral(nMsgID), nType);
}

int GShowMessage(LPCTSTR lpszText, UINT nType)
{
    return platform::ReportMessage(lpszText, nType);
}

void SetGeneralMessageHook(GeneralMessageHook pHook)
{
    platform::SetMessageHook(pHook);
}
