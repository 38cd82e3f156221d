/*
 * Parsing must stop at the text's end or in trailing white space; dValue is written last, so "12
 * mm" fails and leaves it untouched.
 */
#include "Dudoviza/dialogs/fieldnumber.h"

#include "platform/core/numtext.h"

#include <cctype>
#include <cmath>

BOOL ReadFieldNumber(const CString& strText, double& dValue)
{
    LPCTSTR psz = strText;
    char* pEnd = nullptr;
    const double d = platform::StrToD(psz, &pEnd);
    if (pEnd == psz || !std::isfinite(d))
        return FALSE;
    while (std::isspace(static_cast<unsigned char>(*pEnd)))
        ++pEnd;
    if (*pEnd != '\0')
        return FALSE;
    dValue = d;
    return TRUE;
}
