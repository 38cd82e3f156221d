#include "Dudoviza/text/code128tokens.h"

#include "Dudoviza/text/barcodechars.h"

namespace barcode {

namespace {

// The names of the control characters 0-31, the keywords of code set A.
const char* const kControlNames[32] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "HT", "LF", "VT", "FF", "CR", "SO", "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US",
};
constexpr int kFirstControlValue = 64;   // NUL in code set A

// Single characters: code set A takes space to "_", code set B space to "~"; both count from
// the space.
constexpr int kFirstPrintable = 32;
constexpr int kLastSetAChar = 95;
constexpr int kLastSetBChar = 126;

struct KeywordValue {
    const char* pszName;
    int nValue;
};

const KeywordValue kSetAKeywords[] = {
    {"FNC3", 96}, {"FNC2", 97}, {"SHIFT", 98}, {"CODEC", 99}, {"CODEB", 100}, {"FNC4", 101}, {"FNC1", 102},
};
const KeywordValue kSetBKeywords[] = {
    {"DEL", 95}, {"FNC3", 96}, {"FNC2", 97}, {"SHIFT", 98}, {"CODEC", 99}, {"FNC4", 100}, {"CODEA", 101}, {"FNC1", 102},
};
const KeywordValue kSetCKeywords[] = {
    {"CODEB", 100}, {"CODEA", 101}, {"FNC1", 102},
};

// The set letter of a start keyword stands at this index of "(STARTA)".
constexpr int kStartSetLetter = 6;
// Tokens this long and longer are the keywords that change the set ("(SHIFT)", "(CODEA)").
constexpr int kSetChangeLength = 7;

template <size_t N>
int KeywordLookUp(const KeywordValue (&table)[N], const CString& strToken)
{
    for (const KeywordValue& k : table) {
        if (strToken == k.pszName)
            return k.nValue;
    }
    return -1;
}

// The value of a one-character token, read from the text in place: most tokens are single
// characters, and every symbol's tokens are walked twice (checked, then encoded). Set C takes
// none.
int OneCharValue(char ch, int nSet)
{
    const auto c = static_cast<signed char>(ch);
    switch (nSet) {
    case CODE128_SETA: return (c >= kFirstPrintable && c <= kLastSetAChar) ? c - kFirstPrintable : -1;
    case CODE128_SETB: return (c >= kFirstPrintable && c <= kLastSetBChar) ? c - kFirstPrintable : -1;
    default: return -1;
    }
}

int SetAValue(const CString& strToken)
{
    if (strToken.GetLength() == 1)
        return OneCharValue(strToken[0], CODE128_SETA);
    for (int i = 0; i < 32; ++i) {
        if (strToken == kControlNames[i])
            return kFirstControlValue + i;
    }
    return KeywordLookUp(kSetAKeywords, strToken);
}

// Set C takes only digit pairs: a token of other characters has no value there rather than
// the value its character codes would compute to.
int SetCValue(const CString& strToken)
{
    if (strToken.GetLength() == 2) {
        if (!IsDigit(strToken[0]) || !IsDigit(strToken[1]))
            return -1;
        return 10 * (strToken[0] - '0') + (strToken[1] - '0');
    }
    return KeywordLookUp(kSetCKeywords, strToken);
}

// The lengths are all in range and add up to the text, whose first token is a start keyword.
BOOL IsDivision(const CString& strText, const int* pLengths, int nCount)
{
    if (pLengths == nullptr || nCount < 1 || nCount > CODE128_MAXTOKENS)
        return FALSE;
    int nTotal = 0;
    for (int i = 0; i < nCount; ++i) {
        if (pLengths[i] < 1 || pLengths[i] > CODE128_MAX_TOKEN_LENGTH)
            return FALSE;
        nTotal += pLengths[i];
    }
    if (nTotal != strText.GetLength() || pLengths[0] != CODE128_START_LENGTH)
        return FALSE;
    const CString strStart = strText.Left(CODE128_START_LENGTH);
    return strStart == "(STARTA)" || strStart == "(STARTB)" || strStart == "(STARTC)";
}

// The token at p of length nLen without its parentheses; FALSE when a keyword lacks them.
BOOL TokenText(const CString& strText, int p, int nLen, CString& rstrToken)
{
    if (nLen <= 2) {
        rstrToken = strText.Mid(p, nLen);
        return TRUE;
    }
    if (strText[p] != '(' || strText[p + nLen - 1] != ')')
        return FALSE;
    rstrToken = strText.Mid(p + 1, nLen - 2);
    return TRUE;
}

} // namespace

int Code128Value(const CString& strToken, int nSet)
{
    switch (nSet) {
    case CODE128_SETA:
        return SetAValue(strToken);
    case CODE128_SETB:
        if (strToken.GetLength() == 1)
            return OneCharValue(strToken[0], CODE128_SETB);
        return KeywordLookUp(kSetBKeywords, strToken);
    case CODE128_SETC:
        return SetCValue(strToken);
    default:
        return -1;
    }
}

BOOL WalkCode128Tokens(const CString& strText, const int* pLengths, int nCount, int* pnStartSet, int* pValues)
{
    if (!IsDivision(strText, pLengths, nCount))
        return FALSE;
    int nSet = strText[kStartSetLetter] - 'A';
    if (pnStartSet != nullptr)
        *pnStartSet = nSet;
    int nShiftSet = -1;
    int p = CODE128_START_LENGTH;
    for (int i = 1; i < nCount; ++i) {
        const int nLen = pLengths[i];
        if (nLen == CODE128_START_LENGTH)
            return FALSE;  // only one start
        if (nLen == 1) {
            const int v = OneCharValue(strText.str()[size_t(p)], nShiftSet >= 0 ? nShiftSet : nSet);
            if (v < 0)
                return FALSE;
            if (pValues != nullptr)
                pValues[i] = v;
            nShiftSet = -1;
            p += nLen;
            continue;
        }
        CString strToken;
        if (!TokenText(strText, p, nLen, strToken))
            return FALSE;
        const int v = Code128Value(strToken, nShiftSet >= 0 ? nShiftSet : nSet);
        if (v < 0)
            return FALSE;
        if (pValues != nullptr)
            pValues[i] = v;
        nShiftSet = -1;
        if (nLen >= kSetChangeLength) {
            if (strToken == "SHIFT")
                nShiftSet = (nSet == CODE128_SETA) ? CODE128_SETB : CODE128_SETA;
            else
                nSet = strToken[strToken.GetLength() - 1] - 'A';
        }
        p += nLen;
    }
    return TRUE;
}

} // namespace barcode
