// The phonetic record that the text engine fills with the zhuyin symbols or pinyin letters
// of one annotation and that Formatting measures.
//
// Our measuring: the items stand one annotation em apart along the annotation (the x size
// along a horizontal annotation, the y size along a vertical one), the first at offset 0; a
// tone mark stands above its symbol, at the symbol's offset. The spacing is that em, the
// length the items times it, the thickness one em across. Sizes are quarter points, results
// engine units.
#pragma once

#include "outside/quillanrecords/fontsize.h"
#include "outside/quillanrecords/lineenv.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"

constexpr int ZYRECORD_MAXITEMS = 8;
// Flag bits.
constexpr DWORD ZYFLAG_VERTICAL = 0x1;  // the annotation runs vertically
constexpr DWORD ZYFLAG_UPRIGHT = 0x2;   // pinyin letters stand upright in a vertical annotation
constexpr DWORD ZYFLAG_PINYIN = 0x4;

struct ZYITEM {
    DWORD dwChar = 0;      // the character (low word) and its offset along (high word)
    DWORD dwMark = 0;      // a selection mark that stood before it
    DWORD dwTone = 0;      // a tone mark (low word) and its offset (high word)
    DWORD dwToneMark = 0;  // a selection mark before the tone mark
};

class ZYRECORD {
public:
    int m_nCount = 0;
    ZYITEM m_Items[ZYRECORD_MAXITEMS];
    int m_nXSize = 0;
    int m_nYSize = 0;
    int m_nSpacing = 0;
    DWORD m_dwFlags = 0;

    // Fills the items' offsets and the spacing; the annotation's length (cx) and thickness
    // (cy) in engine units.
    CSize Formatting(CFONTSIZE* pSize, LINEENV* pEnv);
};
