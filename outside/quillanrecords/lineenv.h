// The line environment LINEENV: a FONT followed by the line and paragraph settings. The
// formatter, the display and the caret functions each carry one and change it cell by cell;
// a host builds a start environment for every text and hands the library copies of it.
//
// Packing: the FONT part first, then the fields in the order declared, with the compiler's
// natural alignment (see outside/quillanrecords/fontenv.h). Copy by assignment.
#pragma once

#include "outside/quillanrecords/fontenv.h"

// A run mark (phonetic annotation and decoration runs), a 16-bit word kept in 32 bits:
// bits 0-1 kind (0 none, 1-3), then fields of 2, 4, 4 and 4 bits.
constexpr int RUNMARK_ANNOTATION = 2;  // the kind of a phonetic annotation run

class RUNMARK {
public:
    DWORD m_dwWord = 0;

    WORD GetWord() const { return LOWORD(m_dwWord); }
    void SetWord(WORD w) { m_dwWord = w; }
    int GetKind() const { return int(m_dwWord & 0x3); }
    BOOL IsOn() const { return GetKind() != 0; }
};

// The bits of the line fields that the line commands set.
constexpr DWORD LINEPITCH_MODEMASK = 0x3;     // the pitch mode of m_dwLinePitch (0 = off)
constexpr DWORD LINEPITCH_WORDMASK = 0xFFFF;  // the mode and the pitch
constexpr DWORD CLASSSPACE_MASK = 0x3F;
constexpr DWORD WORDDIVISION_MASK = 0x3;
constexpr DWORD TIGHTEN_MASK = 0xFFFF;

class QUILLAN_RECORDS_API LINEENV : public FONT {
public:
    LINEENV() = default;

    LONG m_nLineGap = 54;          // space added between lines (0x8A0A)
    // Bits 0-1 pitch mode (0 = off), bits 2-15 the pitch; with a mode the line layout makes
    // the line gap pitch - em (0x8A1C).
    DWORD m_dwLinePitch = 0x0288;
    LONG m_nParaSpace = 0;         // space before a paragraph (0x8A1A)
    LONG m_nFirstIndent = 216;     // first-line indent (0x8A1B)
    LONG m_nCharSpace = 0;         // added to the advance of every character (0x8A0C)
    LONG m_nLeftIndent = 0;        // 0x8A17
    LONG m_nRightIndent = 0;       // 0x8A18
    DWORD m_dwClassSpace = 1;      // class-pair spacing switches, bits 0-5 (0x8A14)
    COLOR_ITEM m_TextColor;        // 0x8A3B, 0x8A3C
    DWORD m_dwWordDivision = 3;    // bit 1 hyphenation, bit 0 stretching of short lines (0x8A33)
    RUNMARK m_RunMark;             // 0x8A37
    DWORD m_dwTighten = 0;         // tightening of adjacent characters, bits 0-15 (0x8A26)
    LONG m_nSpaceDivisor = 0;      // non-zero: a space is em / divisor wide (0x8A27)

    DWORD GetClassSpace() const { return m_dwClassSpace & CLASSSPACE_MASK; }
    DWORD GetWordDivision() const { return m_dwWordDivision & WORDDIVISION_MASK; }
    WORD GetRunMark() const { return m_RunMark.GetWord(); }
    DWORD GetTighten() const { return m_dwTighten & TIGHTEN_MASK; }
    DWORD GetLinePitch() const { return m_dwLinePitch & LINEPITCH_WORDMASK; }
};
