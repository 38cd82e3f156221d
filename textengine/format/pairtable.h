// Spacing and line-break rules between two neighbouring characters. Every character class maps
// to one of 16 rows; the table gives, for the row of the left character and the row of the
// right one, a flag word: the space that goes between them (a divisor of the em), whether a
// line may end between them, and how the gap may grow or shrink when a line is justified. The
// formatter reads it for every pair it places (RECTFORMAT::SetPairSpace); the functions here
// hold the rules that need no formatter, so the rules can be checked on their own.
#pragma once

#include "platform/core/types.h"

constexpr int PAIRROW_COUNT = 16;
// The classes the row map knows; a class beyond them (a language module may answer any) reads
// as a word letter, the row that adds no space and allows no break.
constexpr int PAIRCLASS_COUNT = 36;

// Rows that the rules name.
constexpr int PAIRROW_WORD = 0;       // letters of words (Latin, Greek, full-width Latin)
constexpr int PAIRROW_FORMULA = 2;    // class 12
constexpr int PAIRROW_IDEOGRAPH = 3;  // hanzi
constexpr int PAIRROW_KANA = 4;       // kana and the other double-byte signs
constexpr int PAIRROW_SPACE = 6;

// The fields of a pair flag word.
constexpr DWORD PAIR_DIVISORMASK = 0x003F;       // 0: no space; else em / divisor
constexpr DWORD PAIR_DIVISOR_THREEQUARTERS = 63; // the divisor that means three quarters of an em
constexpr DWORD PAIR_DIVISOR_QUARTER = 4;
constexpr DWORD PAIR_LINEBREAK = 0x0040;         // the line may end between the two
constexpr DWORD PAIR_SHRINK = 0x0080;            // glue: the gap may shrink
constexpr DWORD PAIR_STRETCH = 0x0100;           //       the gap may grow
constexpr DWORD PAIR_SHRINK_P2 = 0x0200;         // shrink and stretch priorities 2, 1, 3
constexpr DWORD PAIR_STRETCH_P2 = 0x0400;
constexpr DWORD PAIR_SHRINK_P1 = 0x0800;
constexpr DWORD PAIR_STRETCH_P1 = 0x1000;
constexpr DWORD PAIR_SHRINK_P3 = 0x2000;
constexpr DWORD PAIR_STRETCH_P3 = 0x4000;
// The glue bits that only count while the class-space switch turns the glue on.
constexpr DWORD PAIR_GATEDGLUE = PAIR_SHRINK | PAIR_SHRINK_P2 | PAIR_STRETCH_P2;

// The class-space switches (LINEENV::m_dwClassSpace, command 0x8A14).
constexpr DWORD CLASSSPACE_GLUEMASK = 0x0003;  // the glue is on when these bits read 1
constexpr DWORD CLASSSPACE_GLUEON = 0x0001;
constexpr DWORD CLASSSPACE_NOMIXEDSPACE = 0x0020;  // no quarter em between hanzi and Latin

// The row of a class (its low byte).
int PairRow(int nClass);
// The table's flag word for a left and a right row (rows outside the table read as words).
DWORD PairTableFlags(int nLeftRow, int nRightRow);

// What of the environment and the block the pair rules read.
struct PAIRRULE {
    DWORD dwClassSpace = CLASSSPACE_GLUEON;  // LINEENV class-space switches
    BOOL bVertical = FALSE;                  // vertical setting
    BOOL bUpright = FALSE;                   // single-byte characters stand upright (SIMPLEFONT bit 5)
    BOOL bBreakEveryPair = FALSE;            // the block ends lines after any pair (BLKATTR bit 3)
};

// The table's flags for the two rows, changed by the rules of the environment: upright
// vertical words may break, the glue gated by the class-space switch, the quarter em between
// hanzi and words (or none), a block that breaks after every pair.
DWORD AdjustPairFlags(DWORD dwFlags, int nLeftRow, int nRightRow, const PAIRRULE& rule);
// The space the divisor of the flags asks for, in the units of nEm.
int PairDivisorSpace(DWORD dwFlags, int nEm);

// Tightening between kana (LINEENV::m_dwTighten, command 0x8A26): bit 3 turns it on, bits 4-6
// choose the fraction of the size taken off.
constexpr DWORD TIGHTEN_ON = 0x0008;
constexpr int TIGHTEN_STEPSHIFT = 4;
constexpr DWORD TIGHTEN_STEPMASK = 0x7;
// The (negative) space between two characters of the given classes, nSize the em it is a
// fraction of; 0 when tightening is off, a class is no kana, or the step has no fraction.
int TightenSpace(DWORD dwTighten, int nLeftClass, int nRightClass, int nSize);
