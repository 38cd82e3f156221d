/*
 * Keeps a fixed table of named font sizes and answers lookups by position or by code text.
 * StrToSizeIndex turns a code into an index, and the index methods turn that into a caption or a
 * size in quarter points.
 */
#include "outside/quillan2/sizetable.h"

#include "outside/quillanrecords/fontsize.h"

#include <cstring>

namespace {

// Largest size first; the position is the index, so reordering changes what a kept index means. 42
// quarter points are 10.5 points.
const struct {
    const char* pszCaption;
    int nQuarterPoints;
    const char* pszCode;
} kSizes[CFONTSIZE::SIZETABLE_COUNT] = {
    {"特大号", 288, "0000"}, {"大特号", 252, "000"}, {"特号", 216, "00"}, {"小特号", 192, "00\""},
    {"初号", 168, "0"},      {"小初", 144, "0\""},   {"一号", 104, "1"},  {"小一", 96, "1\""},
    {"二号", 88, "2"},       {"小二", 72, "2\""},    {"三号", 64, "3"},   {"小三", 60, "3\""},
    {"四号", 56, "4"},       {"小四", 48, "4\""},    {"五号", 42, "5"},   {"小五", 36, "5\""},
    {"六号", 30, "6"},       {"小六", 26, "6\""},    {"七号", 22, "7"},   {"小七", 21, "7\""},
    {"八号", 20, "8"},       {"小八", 18, "8\""},
};

} // namespace

BOOL CFONTSIZE::GetSizeIdString(int nIndex, CString& strCaption) const
{
    if (nIndex < 0 || nIndex >= SIZETABLE_COUNT) {
        strCaption.Empty();
        return FALSE;
    }
    strCaption = kSizes[nIndex].pszCaption;
    return TRUE;
}

int CFONTSIZE::IndexToDegree(int nIndex) const
{
    return nIndex >= 0 && nIndex < SIZETABLE_COUNT ? kSizes[nIndex].nQuarterPoints : 0;
}

int StrToSizeIndex(LPCTSTR lpszCode)
{
    if (!lpszCode)
        return -1;
    for (int i = 0; i < CFONTSIZE::SIZETABLE_COUNT; ++i)
        if (std::strcmp(lpszCode, kSizes[i].pszCode) == 0)
            return i;
    return -1;
}

void CFONTSIZE::FormPoint(int nSize, CString& strText)
{
    // %g drops trailing zeros: 42 gives "10.5", 48 gives "12".
    strText.Format("%g", nSize / 4.0);
}
