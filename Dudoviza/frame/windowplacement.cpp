/*
 * Turns a WINDOWPLACEMENT into one line of text and back, and keeps that line in the application's
 * profile. Saving and loading share one format string, so the argument lists of the formatter and
 * the parser must keep the same field order.
 */
#include "Dudoviza/frame/windowplacement.h"

#include "platform/ui/winapp.h"

#include <cstdio>

namespace {
constexpr const char* kPlacementFormat = "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d";
// Must equal the number of conversions in the format, or the parser rejects every text.
constexpr int kPlacementFields = 10;
} // namespace

CString FormatWindowPlacement(const WINDOWPLACEMENT& wp)
{
    CString str;
    str.Format(kPlacementFormat, wp.flags, wp.showCmd, wp.ptMinPosition.x, wp.ptMinPosition.y, wp.ptMaxPosition.x,
               wp.ptMaxPosition.y, wp.rcNormalPosition.left, wp.rcNormalPosition.top, wp.rcNormalPosition.right,
               wp.rcNormalPosition.bottom);
    return str;
}

BOOL ParseWindowPlacement(LPCTSTR lpszText, WINDOWPLACEMENT& wp)
{
    if (lpszText == nullptr || *lpszText == '\0')
        return FALSE;
    // sscanf stores fields as it goes, so a text such as "1,2,3" would leave a half-filled result;
    // the local copy takes that instead.
    WINDOWPLACEMENT read;
    const int nFields = std::sscanf(lpszText, kPlacementFormat, &read.flags, &read.showCmd, &read.ptMinPosition.x,
                                    &read.ptMinPosition.y, &read.ptMaxPosition.x, &read.ptMaxPosition.y,
                                    &read.rcNormalPosition.left, &read.rcNormalPosition.top,
                                    &read.rcNormalPosition.right, &read.rcNormalPosition.bottom);
    if (nFields != kPlacementFields)
        return FALSE;
    // The length is not part of the text, yet Windows expects it to be set in the structure.
    read.length = sizeof(WINDOWPLACEMENT);
    wp = read;
    return TRUE;
}

BOOL LoadWindowPlacement(WINDOWPLACEMENT* pwp)
{
    const CString strText = AfxGetApp()->GetProfileString(kSectionSettings, kKeyWindowPos, "");
    return ParseWindowPlacement(strText, *pwp);
}

void SaveWindowPlacement(const WINDOWPLACEMENT* pwp)
{
    AfxGetApp()->WriteProfileString(kSectionSettings, kKeyWindowPos, FormatWindowPlacement(*pwp));
}
