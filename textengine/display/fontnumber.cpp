/*
 * Parses a typed font setting into a library, two sizes and a font id. ParseFontNumber upper-cases
 * the text and walks it once from left to right with a single position: TakePrefix returns where
 * the text after an optional prefix starts, TakeSize moves on past each size code, and what is
 * left is looked up as the font name. All three parts are optional, and a missing one leaves the
 * caller's values as they were.
 */
#include "textengine/display/fontnumber.h"

#include "outside/quillan2/fontstyles.h"
#include "outside/quillan2/sizetable.h"
#include "textengine/display/textenginestate.h"

#include <cctype>
#include <string>

namespace {

constexpr char kPrefixMark = ':';
constexpr char kSizeSeparator = ',';

bool IsSizeChar(char c)
{
    return (c >= '0' && c <= '9') || c == '"';
}

// Upper-cases the ASCII letters; Chinese bytes stay.
std::string UpperAscii(LPCTSTR lpszText)
{
    std::string text = lpszText != nullptr ? lpszText : "";
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

// The prefix "X:": the library and character set it chooses; the position after it.
size_t TakePrefix(const std::string& text, int& nLib, BOOL& bTraditional)
{
    // The second character alone is not enough: "5:" is no prefix, since a letter must stand
    // before the colon. The cast keeps bytes above 127 from reaching isalpha as negative values.
    if (text.size() < 2 || text[1] != kPrefixMark || !std::isalpha(static_cast<unsigned char>(text[0])))
        return 0;
    switch (text[0]) {
    case 'F':
        nLib = STYLELIB_CHINESE;
        bTraditional = TRUE;
        break;
    case 'H':
        nLib = STYLELIB_CHINESE;
        bTraditional = FALSE;
        break;
    case 'W':
        nLib = STYLELIB_FOREIGN;
        bTraditional = FALSE;
        break;
    default:
        nLib = STYLELIB_SECOND;
        bTraditional = FALSE;
        break;
    }
    return 2;
}

// One size code at nPos: its table index, -1 when it names no size; nPos moves past it.
int TakeSize(const std::string& text, size_t& nPos)
{
    char szCode[SIZESTR_MAX + 1];
    std::string rest = text.substr(nPos);
    nPos += size_t(GetSizeStr(rest.data(), szCode));
    return StrToSizeIndex(szCode);
}

} // namespace

int GetSizeStr(char* pszSource, char* pszTarget)
{
    int n = 0;
    while (n < SIZESTR_MAX && pszSource[n] != '\0' && IsSizeChar(pszSource[n])) {
        pszTarget[n] = pszSource[n];
        ++n;
    }
    pszTarget[n] = '\0';
    return n;
}

int ParseFontNumber(int& nLib, WORD& wXSize, WORD& wYSize, WORD* pFontIds, LPCTSTR lpszText, BOOL bTraditional,
                    const FONTSTYLES& styles)
{
    const std::string text = UpperAscii(lpszText);
    size_t nPos = TakePrefix(text, nLib, bTraditional);
    if (nPos < text.size() && text[nPos] >= '0' && text[nPos] <= '9') {
        const CFONTSIZE& sizes = GetTextEngineState().FontSize();
        const int nFirst = TakeSize(text, nPos);
        if (nFirst < 0)
            return 0;
        int nSecond = nFirst;
        if (nPos < text.size() && text[nPos] == kSizeSeparator) {
            ++nPos;
            nSecond = TakeSize(text, nPos);
            if (nSecond < 0)
                return 0;
        }
        // Of two sizes the first is the vertical one.
        wYSize = WORD(sizes.IndexToDegree(nFirst));
        // With one size nSecond equals nFirst, so "5" sets both; "5,4" gives wYSize the 5 and
        // wXSize the 4.
        wXSize = WORD(sizes.IndexToDegree(nSecond));
    }
    // Empty text, a prefix alone or sizes alone succeed here without touching the font ids.
    if (nPos >= text.size())
        return 1;
    const int nId = styles.PsNameToStyle(text.substr(nPos).c_str(), nLib, bTraditional);
    if (nId < 0)
        return 0;
    pFontIds[nLib & FONTLIB_MASK] = WORD(nId);
    styles.FontMapping(pFontIds, nLib);
    return 1;
}
