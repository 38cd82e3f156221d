/*
 * Converts typed values to and from the text held in the application profile. Two free functions
 * do the work, using the type code to decide what the untyped pointer refers to. The class methods
 * forward to them, and the overloads taking resource numbers first load the section and key names.
 */
#include "Dudoviza/document/inifileio.h"

#include "platform/core/cstring.h"
#include "platform/core/debug.h"
#include "platform/core/numtext.h"
#include "platform/core/profile.h"

#include <cstdlib>

namespace {

// Texts longer than a value may be are cut between characters, never inside a multi-byte
// UTF-8 sequence.
CString CutToValueSize(const CString& str)
{
    if (str.GetLength() <= kMaxIniValueText)
        return str;
    int nLength = kMaxIniValueText;
    const char* psz = str;
    // Looks at the first byte to be dropped; while it continues a character, the cut moves back. A
    // two-byte character at offsets 98 and 99 is dropped whole, leaving 98 bytes.
    while (nLength > 0 && (static_cast<unsigned char>(psz[nLength]) & 0xC0) == 0x80)
        --nLength;
    return str.Left(nLength);
}

} // namespace

// The pointer must refer to the type that nType names; nothing here can check it.
BOOL IniWriteValue(LPCTSTR lpszSection, LPCTSTR lpszKey, int nType, const void* pValue)
{
    CString strText;
    switch (nType) {
    case INI_BOOL:
        // Any nonzero BOOL is written as TRUE and so comes back as 1.
        strText = *static_cast<const BOOL*>(pValue) ? "TRUE" : "FALSE";
        break;
    case INI_INT:
        strText.Format("%d", *static_cast<const int*>(pValue));
        break;
    case INI_DOUBLE:
        // The Windows form, so that profiles move between the two programs unchanged.
        strText = platform::FormatE(*static_cast<const double*>(pValue));
        break;
    case INI_STRING:
        strText = CutToValueSize(*static_cast<const CString*>(pValue));
        break;
    default:
        ASSERT(FALSE);
        return FALSE;
    }
    platform::AppProfile().WriteProfileString(lpszSection, lpszKey, strText);
    return TRUE;
}

BOOL IniReadValue(LPCTSTR lpszSection, LPCTSTR lpszKey, int nType, void* pValue)
{
    // Checked before the lookup, so the default case below can only mean INI_STRING.
    if (nType < INI_BOOL || nType > INI_STRING) {
        ASSERT(FALSE);
        return FALSE;
    }
    const CString strText = CutToValueSize(platform::AppProfile().GetProfileString(lpszSection, lpszKey, ""));
    // The empty default makes a missing key and an empty stored text look alike, and both leave
    // the caller's value alone.
    if (strText.IsEmpty())
        return FALSE;
    switch (nType) {
    case INI_BOOL:
        *static_cast<BOOL*>(pValue) = strText == "TRUE" ? 1 : 0;
        break;
    // Text that does not start with a number gives 0 and still counts as read.
    case INI_INT:
        *static_cast<int*>(pValue) = std::atoi(strText);
        break;
    case INI_DOUBLE:
        *static_cast<double*>(pValue) = platform::StrToD(strText, nullptr);
        break;
    default:
        *static_cast<CString*>(pValue) = strText;
        break;
    }
    return TRUE;
}

BOOL CInifileIO::WriteValue(LPCTSTR lpszSection, LPCTSTR lpszKey, int nType, const void* pValue)
{
    return IniWriteValue(lpszSection, lpszKey, nType, pValue);
}

BOOL CInifileIO::ReadValue(LPCTSTR lpszSection, LPCTSTR lpszKey, int nType, void* pValue)
{
    return IniReadValue(lpszSection, lpszKey, nType, pValue);
}

BOOL CInifileIO::WriteValue(UINT nIDSection, UINT nIDKey, int nType, const void* pValue)
{
    CString strSection;
    CString strKey;
    strSection.LoadString(nIDSection);
    strKey.LoadString(nIDKey);
    return IniWriteValue(strSection, strKey, nType, pValue);
}

BOOL CInifileIO::ReadValue(UINT nIDSection, UINT nIDKey, int nType, void* pValue)
{
    CString strSection;
    CString strKey;
    strSection.LoadString(nIDSection);
    strKey.LoadString(nIDKey);
    return IniReadValue(strSection, strKey, nType, pValue);
}
