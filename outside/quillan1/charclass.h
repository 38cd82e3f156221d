// The class table: the class of every single-byte code and every GBK code, and how the
// double-byte characters sit in their em.
//
// A class word holds the font library that sets the character in bits 12-15 (4 for the
// TrueType library 0, which sets every single-byte code; 0 for the Chinese library 1, which
// sets every double-byte code) and the class proper in the low byte. The classes are chosen by
// where a line may break around the character and what space goes beside it, as the line
// layout's pair table reads them:
//
//   class  row  characters
//   0      3    hanzi: GB2312 rows 16-87, GBK/3 and GBK/4; set one em apart, breaks between them
//   1      0    double-byte letters that form words: full-width Latin, Cyrillic (hyphenated)
//   5      8    opening punctuation, set in half an em with half an em of space before it
//   6      9    middle dots, set in half an em; no break before them
//   7      10   closing punctuation, set in half an em with half an em of space after it
//   8      5    single-byte opening brackets ( [ {: a break may come before them
//   9      12   the single-byte hyphen: a break may come after it
//   10     11   single-byte closing brackets ) ] }
//   11     1    digits, single- and double-byte: numbers
//   13     0    single-byte . and , that stay inside numbers and words
//   14     6    spaces, single-byte and the full-width space
//   15     0    other single-byte signs and letters' companions: they stay with their word
//   16     9    single-byte ! ? ; : : no break before them
//   19     13   the single-byte slash: a break may come after it
//   25     0    Greek and pinyin letters: words that are not hyphenated
//   26     0    single-byte letters (Windows Latin): words, hyphenated as English
//   31, 32 4    hiragana, katakana: set like hanzi, and tightened against each other
//   33     4    every other double-byte sign (numerals, symbols, box drawing, user-defined
//                codes): set like hanzi
//
// The user-defined codes 0xA39F/0xA3A0, 0xA49F/0xA4A0, 0xA59F/0xA5A0 are the engine's own
// full-width brackets, and 0xA1A0, 0xA29F, 0xA69F, 0xA6A0, 0xA974 its own full-width closing
// marks (! , : ; ?); they take the classes of their kind.
#pragma once

#include "platform/core/types.h"

constexpr WORD CHARCLASS_IDEOGRAPH = 0;
constexpr WORD CHARCLASS_WORDLETTER = 1;
constexpr WORD CHARCLASS_OPENPUNCT = 5;
constexpr WORD CHARCLASS_MIDDLEPUNCT = 6;
constexpr WORD CHARCLASS_CLOSEPUNCT = 7;
constexpr WORD CHARCLASS_OPENBRACKET = 8;
constexpr WORD CHARCLASS_HYPHEN = 9;
constexpr WORD CHARCLASS_CLOSEBRACKET = 10;
constexpr WORD CHARCLASS_DIGIT = 11;
constexpr WORD CHARCLASS_NUMBERMARK = 13;
constexpr WORD CHARCLASS_SPACE = 14;
constexpr WORD CHARCLASS_SIGN = 15;
constexpr WORD CHARCLASS_SENTENCEMARK = 16;
constexpr WORD CHARCLASS_SLASH = 19;
constexpr WORD CHARCLASS_LETTER = 25;
constexpr WORD CHARCLASS_LATIN = 26;
constexpr WORD CHARCLASS_HIRAGANA = 31;
constexpr WORD CHARCLASS_KATAKANA = 32;
constexpr WORD CHARCLASS_SYMBOL = 33;

// Font library bits of the class word.
constexpr WORD CHARCLASS_LIB0 = 0x4000;  // single-byte codes
constexpr WORD CHARCLASS_LIB1 = 0x0000;  // double-byte codes

// The class word of a character (a single byte below 0x8000, else a GBK code), without
// language bits.
WORD GetCharClass(WORD wChar);

// Double-byte characters that vertical layout turns by 90 degrees: brackets, quotation
// marks, dashes, the wave and the ellipsis.
BOOL IsTurnedInVertical(WORD wChar);
// Characters whose runs join into one stroke (the dash, the ellipsis).
BOOL IsJoinedInRun(WORD wChar);
