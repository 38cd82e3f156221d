// Character widths and classes: the members of the size calculator that this library holds.
#include "textengine/format/charwidth.h"

#include "outside/quillan1/widetable.h"
#include "outside/quillanrecords/lineenv.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/commands.h"
#include "textengine/include/extlanguage.h"
#include "textengine/include/textcell.h"

namespace {

// Characters from this bit on are double-byte codes, lead byte high.
constexpr WORD DOUBLEBYTE_FIRST = 0x8000;
constexpr BYTE SPACE_CODE = 0x20;

bool InSymbolRows(WORD wChar) { return wChar >= 0xA000 && wChar <= 0xAFFF; }

// The phonetic letters of GBK row 8.
bool IsPhoneticLetter(WORD wChar) { return wChar > 0xA8C3 && wChar < 0xA8EA; }

// The environment in which a character of the symbol rows is measured: the first font of the
// current library.
LINEENV SymbolEnv(const LINEENV* pEnv)
{
    // The font is changed in a copy, so the caller's environment stays as it was.
    LINEENV env = *pEnv;
    env.m_SimpleFont.SetLibFont(env.m_SimpleFont.GetFontLib(), 0);
    return env;
}

} // namespace

CFONTSIZE& GetFontSize()
{
    return GetTextEngineState().FontSize();
}

// Puts the advance along the line into pWidth and returns flags or the answer of the class lookup.
// Single-byte codes are settled from the em or the width table, double-byte codes by a language
// module or by class. Superscripts and subscripts get half the width, once on each path.
WORD CFONTSIZE::GetCharW(WORD* pWidth, WORD wChar, int nType, const LINEENV* pEnv, int bVertical, int* pFlag,
                         int bSymbol)
{
    const SIMPLEFONT& sf = pEnv->m_SimpleFont;
    const bool turn = !sf.GetUpright() && bVertical;
    const bool upright = sf.GetUpright() && bVertical;
    const bool half = sf.IsSuperscript() || sf.IsSubscript();
    *pFlag = 0;
    WORD result = 0;

    // The placeholder has no width here; the caret code gives it one em itself.
    if (wChar == TEXT_PLACEHOLDER) {
        *pWidth = 0;
        return 0;
    }
    // The line runs along the y size in vertical text and along the x size otherwise.
    const int emAlong = CalcInSize(bVertical ? sf.GetYSize() : sf.GetXSize());
    const int emAcross = CalcInSize(bVertical ? sf.GetXSize() : sf.GetYSize());

    if (!(wChar & DOUBLEBYTE_FIRST)) {
        result = turn ? CHARW_TURNED : 0;
        const BYTE low = LOBYTE(wChar);
        // An upright single-byte character in vertical text takes a whole em; a space does not,
        // and goes on to the divisor or the table.
        if (upright && low != SPACE_CODE) {
            *pWidth = WORD(half ? emAlong / 2 : emAlong);
        } else if (low == SPACE_CODE && pEnv->m_nSpaceDivisor != 0) {
            // An em of 120 with a divisor of 4 gives a space of 30, or 15 in a superscript.
            const int width = emAlong / pEnv->m_nSpaceDivisor;
            *pWidth = WORD(half ? width / 2 : width);
        } else {
            *pWidth = GetANSIW(wChar, pEnv, bVertical);
        }
        return result;
    }

    if (sf.GetLanguage() != 0) {
        WORD width = 0;
        WORD answer = 0;
        // A module that answers decides alone, and its width is halved here for scripts. If it
        // declines, the built-in classes below apply.
        if (GetExtLanguage()->ExtGetCharW(wChar, pEnv, bVertical, emAlong, emAcross, nType, &width, &answer, pFlag)) {
            *pWidth = half ? WORD(width >> 1) : width;
            return answer;
        }
    }
    // A caller that already knows the class passes it and saves this lookup.
    if (nType == CHARTYPE_FIND)
        nType = GetType(0, &wChar, pEnv, bVertical, bSymbol);
    // The symbol flag is passed on as 0 because the copied environment already carries the symbol
    // font.
    if (bSymbol && InSymbolRows(wChar)) {
        const LINEENV env = SymbolEnv(pEnv);
        result = GetCharWide(pWidth, wChar, nType, &env, bVertical, pFlag, 0);
    } else {
        result = GetCharWide(pWidth, wChar, nType, pEnv, bVertical, pFlag, bSymbol);
    }
    if (half)
        *pWidth = WORD(*pWidth >> 1);
    return result;
}

WORD CFONTSIZE::GetANSIW(WORD wChar, const FONT* pFont, int bVertical)
{
    const SIMPLEFONT& sf = pFont->m_SimpleFont;
    const unsigned tableWidth = GetTextEngineState().WideTable().ANSIWide(LOBYTE(wChar), sf.GetLibFont(0));
    const unsigned em = unsigned(CalcInSize(bVertical ? sf.GetYSize() : sf.GetXSize()));
    // A table width of 96 is one em. Multiplying first keeps the precision: 50 at an em of 200
    // gives 104, where dividing first would give 100. The script halving is done here, so GetCharW
    // must not repeat it.
    unsigned width = tableWidth * em / 96;
    if (sf.IsSuperscript() || sf.IsSubscript())
        width /= 2;
    return WORD(width);
}

int CFONTSIZE::GetType(UINT nCode, const WORD* pValue, const LINEENV* pEnv, int bVertical, int bSymbol)
{
    // For a command cell the value word holds parameters, so it must not be classed as a
    // character.
    if ((nCode & TC_CLASSMASK) == TC_COMMAND)
        return CommandClass(nCode, *pValue);
    if (*pValue == TEXT_PLACEHOLDER)
        return CHARCLASS_PLACEHOLDER;
    if (bSymbol && InSymbolRows(*pValue)) {
        const LINEENV env = SymbolEnv(pEnv);
        return CharType(pValue, &env, bVertical, 0);
    }
    return CharType(pValue, pEnv, bVertical, bSymbol);
}

// The first match wins: the language module, then the character frame, then annotation letters,
// and only then the general class. Changing the order changes the class of characters that meet
// several conditions.
int CFONTSIZE::CharType(const WORD* pChar, const LINEENV* pEnv, int bVertical, int bSymbol)
{
    // Only a module of the environment's language answers; language 0 has none.
    int nClass = 0;
    if (pEnv->m_SimpleFont.GetLanguage() != 0 && GetExtLanguage()->ExtCharType(pChar, pEnv, bVertical, &nClass))
        return nClass;
    if (pEnv->HasCharFrame())
        return CHARCLASS_OWNFRAME;
    if (pEnv->m_RunMark.GetKind() == RUNMARK_ANNOTATION && IsPhoneticLetter(*pChar))
        return CHARCLASS_ANNOTATIONLETTER;
    if (bSymbol && InSymbolRows(*pChar)) {
        const LINEENV env = SymbolEnv(pEnv);
        return GetCharType(pChar, &env, bVertical, 0);
    }
    return GetCharType(pChar, pEnv, bVertical, bSymbol);
}
