// The arithmetic of math boxes that needs no formatter, and the nesting check that hosts run
// before they insert a box.
#include "textengine/format/mathvalues.h"
#include "textengine/format/rectformat.h"

#include "platform/core/cstring.h"
#include "platform/core/stringtable.h"
#include "platform/ui/msgbox.h"
#include "textengine/display/enginetexts.h"
#include "textengine/display/textengineapp.h"
#include "textengine/include/commands.h"
#include "textengine/include/mathlevel.h"
#include "textengine/include/navigation.h"

#include <algorithm>

namespace {

// Works out the sizes of scripts, stretched characters and accents, and decides whether a box may
// be added at a given nesting level. The size functions are integer arithmetic on their arguments
// alone, so they can be called in whatever order. The level check walks an array of coded cells
// without changing it, and shows a message when the limit would be passed.
constexpr int kMvSmallSizeLimit = 48;
constexpr int kMvMinScriptSize = 21;
// Stretched glyphs: none shorter than this; up to kMvStepLimit they come in steps.
constexpr int kMvLeastLength = 58;
constexpr int kMvStepLimit = 408;
constexpr int kMvStepBase = 8;
constexpr int kMvStep = 50;
constexpr int kMvDataObjectStep = 2;

} // namespace

// The factor changes at the limit, so 48 gives 32 but 49 gives 28. The result is held at 21 or
// more, which means a size below 21 comes back larger.
int MathReducedSize(int nSize)
{
    const int reduced = nSize <= kMvSmallSizeLimit ? nSize * 2 / 3 : nSize * 4 / 7;
    return std::max(reduced, kMvMinScriptSize);
}

// Lengths from 58 to 408 are rounded down to 58, 108, 158 and so on: 100 gives 58 and 407 gives
// 358. Longer ones stay exact.
int MathStretchedLength(int nLength)
{
    if (nLength < kMvLeastLength)
        return kMvLeastLength;
    if (nLength <= kMvStepLimit)
        return (nLength - kMvStepBase) / kMvStep * kMvStep + kMvStepBase;
    return nLength;
}

// Picks a wider form by the ratio of argument to em, with limits at 0.45, 0.55, 0.7 and 0.8. An
// argument of 60 with an em of 100 gets grade 2. Multiplying both sides avoids losing the fraction
// in a division.
WORD MathGradedAccent(WORD wCode, int nArgWidth, int nEm)
{
    if (wCode < MATH_GRADEDACCENT_FIRST || wCode > MATH_GRADEDACCENT_LAST || nArgWidth * 20 < 9 * nEm)
        return wCode;
    int grade = 4;
    if (nArgWidth * 20 < 11 * nEm)
        grade = 1;
    else if (nArgWidth * 10 < 7 * nEm)
        grade = 2;
    else if (nArgWidth * 5 < 4 * nEm)
        grade = 3;
    return WORD(wCode + grade * MATH_GRADEDACCENT_STEP);
}

// Returns 1 if nLevel plus the deepest nesting in the text stays within the maximum. A null text
// gives 0 with no message.
int CheckMathLevelUnderMax(int nLevel, TEXT* pText, int nCount)
{
    if (!pText)
        return 0;
    int depth = 0;
    int deepest = 0;
    for (int i = 0; i < nCount; ++i) {
        const WORD code = pText[i].code;
        if (!IsCmt(code))
            continue;
        // The record's cells are stepped over so that their contents aren't taken for codes; the
        // loop's own ++i supplies the last step.
        if (code == TC_LINERECORD) {
            i += LINERECORD_CELLS - 1;
        } else if (IsBoxOpen(code)) {
            deepest = std::max(deepest, ++depth);
        } else if ((code & TC_GROUPCLOSE_BITS) == TC_GROUPCLOSE_BITS) {
            // A close with nothing open belongs to a box outside this text, so the scan ends
            // there.
            if (depth == 0)
                break;
            --depth;
        } else if (code == TC_DATAOBJECT) {
            // The value is halved to get the cell count, with at least one cell: a value of 6
            // covers three cells, this one included.
            i += std::max(pText[i].value / kMvDataObjectStep, 1) - 1;
        } else if ((code & TC_GROUPOPEN_BITS) == TC_GROUPOPEN_BITS) {
            // Other groups are skipped whole, so boxes inside them don't count. The std::max keeps
            // i from going backwards, which could loop forever.
            i = std::max(i, FindBoxClose(pText, i, nCount));
        }
    }
    if (nLevel + deepest <= MATHBOX_MAXLEVEL)
        return 1;
    CString text;
    platform::LoadStringFrom(GetTextEngineApp().m_hResource, IDS_MATHTOODEEP, text);
    ::MessageBox(nullptr, text, "", MB_OK);
    return 0;
}
