// The classes and widths of single-byte characters, and the flags of the last pair of classes,
// kept from one formatting run to the next on the thread (with the run's other kept buffers)
// while the parts of the environment they depend on, and the width table, stay as they were. A
// text of plain characters asks the size calculator the same few questions again and again
// (each digit of a number, each letter of a word, twice for the class: once as the next
// character, once as the current one), and every question passes the engine's state, the
// language modules and the width table. Each answer here is the calculator's own, asked the
// first time; a character outside the single-byte codes, or a language that a module may answer
// for, is always asked afresh.
#pragma once

#include "outside/quillanrecords/lineenv.h"
#include "platform/core/types.h"
#include "textengine/format/charwidth.h"
#include "textengine/format/pairtable.h"
#include "textengine/include/textcell.h"

#include <array>
#include <bitset>

class CWideTable;

class PLAINCHARS {
public:
    // A run starts: widths kept from a width table that was loaded again since are dropped.
    void BeginRun(const CWideTable& table);
    // CFONTSIZE::GetType of a cell in pEnv, symbol rows not asked for.
    int Class(const TEXT& cell, const LINEENV& env, BOOL bVertical)
    {
        if (IsCmt(cell.code))
            return CommandClass(cell.code, cell.value);
        if (KeepsClass(cell, env) && m_ClassKey.nFrame == env.HasCharFrame() && m_bClassKnown[BYTE(cell.value)])
            return m_Classes[BYTE(cell.value)];
        return FindClass(cell, env, bVertical);
    }
    // CFONTSIZE::GetCharW of a character in pEnv, symbol rows not asked for: the flags, the
    // width and the pen offset.
    WORD Measure(WORD* pWidth, WORD wChar, int nType, const LINEENV& env, BOOL bVertical, int* pOffset)
    {
        if (wChar < kFirstDoubleByte && m_bWidthKnown[wChar] && WidthKey(env, bVertical) == m_WidthKey) {
            const WIDTH& known = m_Widths[wChar];
            *pWidth = known.wWidth;
            *pOffset = known.nOffset;
            return known.wFlags;
        }
        return FindWidth(pWidth, wChar, nType, env, bVertical, pOffset);
    }
    // The pair table's flags for two classes, as the environment's rules change them.
    DWORD PairFlags(WORD wLeftClass, WORD wRightClass, const PAIRRULE& rule)
    {
        const PAIRKEY key{wLeftClass, wRightClass, rule.dwClassSpace, rule.bVertical, rule.bUpright, rule.bBreakEveryPair};
        if (!(key == m_PairKey)) {
            const int rowL = PairRow(wLeftClass);
            const int rowR = PairRow(wRightClass);
            m_dwPairFlags = AdjustPairFlags(PairTableFlags(rowL, rowR), rowL, rowR, rule);
            m_PairKey = key;
        }
        return m_dwPairFlags;
    }

    // For a stretch of single-byte characters in one environment of language 0 (a run of plain
    // tokens): whether the classes and the widths kept are that environment's, and then the
    // answers kept for a character (false where none is kept yet).
    bool ClassesAre(const LINEENV& env) const { return m_ClassKey.nFrame == env.HasCharFrame(); }
    bool WidthsAre(const LINEENV& env, BOOL bVertical) const { return WidthKey(env, bVertical) == m_WidthKey; }
    bool KeptClass(BYTE c, int* pClass) const
    {
        if (!m_bClassKnown[c])
            return false;
        *pClass = m_Classes[c];
        return true;
    }
    bool KeptWidth(BYTE c, WORD* pWidth, int* pOffset, WORD* pFlags) const
    {
        if (!m_bWidthKnown[c])
            return false;
        *pWidth = m_Widths[c].wWidth;
        *pOffset = m_Widths[c].nOffset;
        *pFlags = m_Widths[c].wFlags;
        return true;
    }

private:
    static constexpr int kCodes = 256;
    // Codes below this are single-byte characters, which neither the symbol rows nor a
    // language module (for language 0) answer for.
    static constexpr WORD kFirstDoubleByte = kCodes;

    // A class is kept for a single-byte character in language 0: a module of the
    // environment's language may class any character.
    static bool KeepsClass(const TEXT& cell, const LINEENV& env)
    {
        return !IsCmt(cell.code) && cell.value < kFirstDoubleByte && env.m_SimpleFont.GetLanguage() == 0;
    }
    int FindClass(const TEXT& cell, const LINEENV& env, BOOL bVertical);
    WORD FindWidth(WORD* pWidth, WORD wChar, int nType, const LINEENV& env, BOOL bVertical, int* pOffset);

    // What a single-byte class depends on once no language module can answer: the frame.
    struct CLASSKEY {
        int nFrame = -1;
        bool operator==(const CLASSKEY&) const = default;
    };
    // The width key's direction and style bits.
    static constexpr WORD kWidthVertical = 0x0001;
    static constexpr WORD kWidthUpright = 0x0002;
    static constexpr WORD kWidthRaised = 0x0004;
    static constexpr WORD kWidthLowered = 0x0008;
    // What a single-byte width depends on: the font of the Latin library, the size, the
    // direction, upright, raised and lowered, and the space divisor.
    struct WIDTHKEY {
        WORD wFont = 0;
        WORD wXSize = 0;
        WORD wYSize = 0;
        WORD wFlags = 0;
        LONG nSpaceDivisor = 0;
        bool bValid = false;
        bool operator==(const WIDTHKEY&) const = default;
    };
    // Left unset until its bit is: a formatter is made for every block, the entries only for
    // the characters it meets.
    struct WIDTH {
        WORD wWidth;
        WORD wFlags;
        int nOffset;
    };

    static WIDTHKEY WidthKey(const LINEENV& env, BOOL bVertical)
    {
        const SIMPLEFONT& sf = env.m_SimpleFont;
        WIDTHKEY key;
        key.wFont = sf.GetLibFont(0);
        key.wXSize = sf.GetXSize();
        key.wYSize = sf.GetYSize();
        key.wFlags = WORD((bVertical ? kWidthVertical : 0) | (sf.GetUpright() ? kWidthUpright : 0)
                          | (sf.IsSuperscript() ? kWidthRaised : 0) | (sf.IsSubscript() ? kWidthLowered : 0));
        key.nSpaceDivisor = env.m_nSpaceDivisor;
        key.bValid = true;
        return key;
    }
    void ForgetWidths();

    CLASSKEY m_ClassKey;
    std::bitset<kCodes> m_bClassKnown;
    std::array<SHORT, kCodes> m_Classes;
    // The last pair asked for: a text's pairs mostly repeat (digit and digit, letter and letter).
    struct PAIRKEY {
        int nLeft = -1;
        int nRight = -1;
        DWORD dwClassSpace = 0;
        BOOL bVertical = FALSE;
        BOOL bUpright = FALSE;
        BOOL bBreakEveryPair = FALSE;
        bool operator==(const PAIRKEY&) const = default;
    };
    PAIRKEY m_PairKey;
    DWORD m_dwPairFlags = 0;
    const CWideTable* m_pTable = nullptr;
    unsigned m_nTableLoads = 0;
    WIDTHKEY m_WidthKey;
    std::bitset<kCodes> m_bWidthKnown;
    std::array<WIDTH, kCodes> m_Widths;
};
