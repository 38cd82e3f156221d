// The size calculator CFONTSIZE: how wide a character cell is in the current environment, and
// to which class it belongs. Every decision of the line layout rests on these two answers, and
// the host measures its own texts with GetCharW, so this is the width function of the whole
// system.
//
// The class is split over three libraries, as its maker split it: the constructor, the
// measure record and the size table in Quillan2 (outside/quillan2), the tables of double-byte
// characters in Quillan1 (outside/quillan1), the rest in libquillan3. The object holds no
// state (the width tables are Quillan1's one table), so any object answers alike; libquillan3
// keeps one, and a host may build its own.
//
// Units: widths in engine units of 1/742 inch; sizes in quarter points.
//
// A character's class is a 16-bit word: the class proper in the low byte (the classes of the
// line layout, below), the language in bits 8-11 and the font library that sets the
// character in bits 12-15, as libquillan3's GetFontLibType reads it (0 the Chinese library 1,
// 1 the built-in Latin library 3, 2 library 2, 4 the TrueType library 0). Classes fixed here:
// 2 and 3 (commands), 27 (a character with its own frame or shade), 40 (the placeholder
// 0xFFFF) and 0x301B (a phonetic letter inside an annotation run); the others come from
// Quillan1's class table (outside/quillan1/charclass.h) or from a language module.
#pragma once

#include "outside/quillanrecords/recordsapi.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FONT;
class LINEENV;

// The measure record of the current font, in engine units, filled by CFONTSIZE::SetAttr.
struct WORDATTR {
    LONG m_nXOffset;          // added to the x of every character
    LONG m_nTopOffset;        // top of the character box below the top of the line
    LONG m_nBaseline;         // baseline below the top of the character box
    LONG m_nEmWidth;          // em along the line: the character box width
    LONG m_nEmHeight;         // em across the line: the character box height
    LONG m_nLineHeight;       // height the characters take in a line
    LONG m_nSmallEmWidth;     // the em width of raised or lowered characters
    LONG m_nSmallLineHeight;  // their line height
};

// The classes fixed by the size calculator itself.
constexpr int CHARCLASS_MARKEDCOMMAND = 2;        // a paired object whose value marks it so
constexpr int CHARCLASS_COMMAND = 3;              // every other command
constexpr int CHARCLASS_OWNFRAME = 27;            // a character with its own frame or shade
constexpr int CHARCLASS_PLACEHOLDER = 40;
constexpr int CHARCLASS_ANNOTATIONLETTER = 0x301B;  // a phonetic letter inside an annotation run

// The fields of a class word above the class proper.
constexpr WORD CHARCLASS_LANGUAGEMASK = 0x0F00;
constexpr int CHARCLASS_FONTLIBSHIFT = 12;

// The class GetCharW and GetCharWide are given when the character's class is to be found.
constexpr int CHARTYPE_FIND = -1;

// GetCharW's result bits.
constexpr WORD CHARW_TURNED = 0x0001;  // turned in vertical layout
constexpr WORD CHARW_JOINED = 0x0020;  // a run of the same character joins into one

class QUILLAN_RECORDS_API CFONTSIZE {
public:
    // --- Quillan2 ---
    CFONTSIZE();
    // Fills the measure record for the FONT: the character box from its sizes (X size along
    // the line, Y size across it; the other way round when vertical), the baseline from its
    // baseline ratio, raised and lowered characters at half size.
    void SetAttr(int bVertical, const FONT* pFont, WORDATTR* pAttr) const;
    // The size table of the font dialogs: 22 named sizes, from the largest.
    static constexpr int SIZETABLE_COUNT = 22;
    // The caption of an entry ("五号"); FALSE and an empty text outside the table.
    BOOL GetSizeIdString(int nIndex, CString& strCaption) const;
    // The size of an entry in quarter points; 0 outside the table.
    int IndexToDegree(int nIndex) const;
    // A size in quarter points as points ("10.5" for 42).
    static void FormPoint(int nSize, CString& strText);
    // The advance of a character that carries its own frame or shade, for a character box of
    // nEm engine units: the box and the edge distance on both sides.
    static int GetDecoW(const FONT* pFont, int nEm);

    // --- libquillan3 ---
    // A size in quarter points in engine units: size x 742 / 288, truncating toward zero.
    static int CalcInSize(int nSize) { return nSize * 742 / 288; }
    // Width of the character (the value of a cell) under the environment, written to
    // *pWidth. nType is the character's class, or CHARTYPE_FIND to have it found. *pFlag is set to 0 and
    // may receive the offset of the character from the pen. Result: bit 0 set when the
    // character is to be turned in vertical layout; bit 5 set when a run of the same
    // character joins into one. With bSymbol, characters of the symbol rows of GBK
    // (0xA000-0xAFFF) are measured in the first font of the current library.
    WORD GetCharW(WORD* pWidth, WORD wChar, int nType, const LINEENV* pEnv, int bVertical, int* pFlag, int bSymbol);
    // Width of a single-byte character (the low byte), always in the font of library 0.
    WORD GetANSIW(WORD wChar, const FONT* pFont, int bVertical);
    // Class of a cell: commands, the placeholder, or the character of its value.
    int GetType(UINT nCode, const WORD* pValue, const LINEENV* pEnv, int bVertical, int bSymbol);
    // Class of a character: a language module's answer first, then the frame, the phonetic
    // letters of an annotation run, then Quillan1's table.
    int CharType(const WORD* pChar, const LINEENV* pEnv, int bVertical, int bSymbol);

    // --- Quillan1 ---
    // GetCharW for a double-byte character whose class is known: the width (a whole em, or
    // half an em for the punctuation that the pair spacing completes), the offset of the
    // glyph from the pen in *pFlag, and the result bits of GetCharW.
    WORD GetCharWide(WORD* pWidth, WORD wChar, int nType, const LINEENV* pEnv, int bVertical, int* pFlag, int bSymbol);
    // Class of a character from the class table, with the environment's language.
    int GetCharType(const WORD* pChar, const LINEENV* pEnv, int bVertical, int bSymbol);
    // The code under which the character is set; every character is set under its own code.
    WORD ConvertCode(WORD wValue, const LINEENV* pEnv, int bVertical);
};
