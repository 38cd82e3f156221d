// The command codes of the text cell stream (textengine/include/textcell.h) and the bits of
// their values: one name for every code the library reads or writes. Stored drawings carry
// these numbers, so a code never changes its value; the formatter, the display and the text
// dialogs add their own codes here as they come.
//
// A code is a command when its top three bits are 100 (0x8000-0x9FFF). Within a command:
//   bit 7 (0x0080) opens a bracket and bit 6 (0x0040) closes one;
//   bits 8-9 (0x0300) both set with bit 7 or bit 6 make a math box open or close;
//   bit 12 (0x1000) marks a box close; a close keeps its open's kind bits (0x0F0F).
// Units: x and y values are engine units of 1/742 inch, stored as signed 16-bit words.
#pragma once

#include "platform/core/types.h"

// --- the bits of a code ---

constexpr WORD TC_CLASSMASK = 0xE000;        // the bits that tell a command from a character
constexpr WORD TC_COMMAND = 0x8000;          // those bits in every command
constexpr WORD TC_GROUPOPEN_BITS = 0x8080;   // a command that opens a bracket or a box
constexpr WORD TC_GROUPCLOSE_BITS = 0x8040;  // a command that closes one
constexpr WORD TC_BOXOPEN_MASK = 0xE380;     // a math box open: these bits read TC_BOXOPEN_BITS
constexpr WORD TC_BOXOPEN_BITS = 0x8380;
constexpr WORD TC_BOXCLOSE_MASK = 0xE340;    // a math box close, or the end of one box argument
constexpr WORD TC_BOXCLOSE_BITS = 0x8340;
constexpr WORD TC_BOXANY_MASK = 0xE300;      // a math box open or close: these bits read TC_BOXANY_BITS
constexpr WORD TC_BOXANY_BITS = 0x8300;
constexpr WORD TC_BOXCLOSE_FLAG = 0x1000;    // set in every box close, clear in every open
constexpr WORD TC_BOXKIND_MASK = 0x0F0F;     // the kind bits a box close keeps from its open
constexpr WORD TC_BOXCLOSE_FROMOPEN = 0x9040;  // the bits a box close adds to its open's kind

// --- structure of the stream ---

// Host text begins with cells of its own that no caret step or deletion reaches.
constexpr int HOSTTEXT_FIRSTCELL = 5;
// A voided cell: what deleting a command or character leaves in place, so that nothing moves.
constexpr WORD TC_VOID = 0x8000;
// The vertical position of the items that follow, from the line's baseline (formatted output).
constexpr WORD TC_YPOS = 0x8001;
// The line record of formatted output: four cells, this head (value: the baseline), the top
// and bottom offsets, the left and right x, and TC_LINERECORD_END (flags).
constexpr WORD TC_LINERECORD = 0x8003;
constexpr WORD TC_LINERECORD_END = 0x803F;
constexpr int LINERECORD_CELLS = 4;
// Drawn elements of the formatted output, which every walk steps over whole by their fixed
// number of cells: a rule or stretched character of a math box (head, (kind, parameter),
// (x1, y1), (x2, y2)), the same with a fifth cell for a dotted or slashed line, and the two
// elements the display reads.
constexpr WORD TC_DRAWELEMENT = 0x8006;
constexpr WORD TC_DRAWELEMENT5 = 0x8007;
constexpr WORD TC_DISPELEMENT3 = 0x8018;
constexpr WORD TC_DISPELEMENT4 = 0x8019;
constexpr int ELEMENT3_CELLS = 3;
constexpr int ELEMENT4_CELLS = 4;
constexpr int ELEMENT5_CELLS = 5;

// A display bracket: TC_BRACKET ... TC_BRACKET_END, the same value bits at both ends.
constexpr WORD TC_BRACKET = 0x8081;
constexpr WORD TC_BRACKET_END = 0x8041;
constexpr WORD BRACKET_SAVEFONT = 0x0001;     // the FONT at the open comes back at the close
constexpr WORD BRACKET_DISPLAYONLY = 0x0002;  // what is inside is shown, never replayed

// Objects whose two ends carry the same code. The short ones (TC_PAIROBJECT, TC_OVERPRINT,
// TC_SYMBOLOVERPRINT) are measured as their first character and end within PAIROBJECT_REACH
// (TC_PAIROBJECT) or PAIR_REACH cells.
constexpr WORD TC_PAIROBJECT = 0x8202;
constexpr WORD PAIROBJECT_CLASS2 = 0x0100;  // value bit: the object is of class 2 (else 3)
constexpr int PAIROBJECT_REACH = 9;
constexpr int PAIR_REACH = 5;
constexpr WORD TC_OVERPRINT = 0x8204;
// An overprint pair whose characters are measured in the symbol rows' font; inside a
// TC_PAIROBJECT each such code switches that measuring on or off.
constexpr WORD TC_SYMBOLOVERPRINT = 0x8207;
// The same code around a character a handler sets at a fixed x: (code, 0), (x, char), (code, 0).
constexpr WORD TC_PLACEDCHAR = TC_SYMBOLOVERPRINT;
// A composite character: the head's value bits 9-15 give its cells from head to close, the
// close's value gives them again; the cell before the close (TC_BOXXEND) holds its x end.
constexpr WORD TC_COMPOSITE = 0x8206;
constexpr int COMPOSITE_COUNTSHIFT = 9;
// A composite character whose count is the head's value bits 4-9.
constexpr WORD TC_SMALLCOMPOSITE = 0x8208;
constexpr int SMALLCOMPOSITE_COUNTSHIFT = 4;
constexpr WORD SMALLCOMPOSITE_COUNTMASK = 0x3F;
// An alignment pair: value bit 0 clear at its start, set at its end. A deleted line end
// becomes TC_ALIGNEND.
constexpr WORD TC_ALIGNPAIR = 0x820C;
constexpr WORD ALIGNPAIR_END = 0x0001;
constexpr WORD TC_ALIGNEND = 0x820D;

// A data object: the head's value >> 1 is the number of cells after it (the close included);
// in formatted output its first data cell holds its x and the second its width. The close's
// value is the number of cells back to the head.
constexpr WORD TC_DATAOBJECT = 0x8281;
constexpr WORD TC_DATAOBJECT_END = 0x8241;
constexpr int DATAOBJECT_COUNTSHIFT = 1;

// Math boxes: an open, arguments each ended by TC_ARGEND, the box's extents, and a close. The
// extents are four cells before the close: x start, x end, and two more.
constexpr WORD TC_MATHBOX = 0x8381;       // a fraction and the like
constexpr WORD TC_MATHBOX_END = 0x9341;
constexpr WORD TC_STACKBOX = 0x8383;      // a delimited stack of rows
constexpr WORD TC_STACKBOX_END = 0x9343;
constexpr WORD TC_SEALEDBOX = 0x838C;     // a box the caret never enters: taken whole
constexpr WORD TC_SEALEDBOX_END = 0x934C;
constexpr WORD TC_ARGEND = 0x923F;
// The other box kinds. Each close is BoxCloseCode of its open.
constexpr WORD TC_RADICALBOX = 0x8382;
constexpr WORD TC_MATRIXBOX = 0x8384;
constexpr WORD TC_INTEGRALBOX = 0x8385;
constexpr WORD TC_OPERATORBOX = 0x8386;
constexpr WORD TC_OVERSCRIPTBOX = 0x8388;
constexpr WORD TC_UNDERSCRIPTBOX = 0x8389;
constexpr WORD TC_OVERLINEBOX = 0x838A;
constexpr WORD TC_UNDERLINEBOX = 0x838B;
constexpr WORD TC_ACCENTBOX = TC_SEALEDBOX;
constexpr WORD TC_DROPCAPBOX = 0x838D;
// Super- and subscript of the item before them.
constexpr WORD TC_SUPERSCRIPTBOX = 0x8781;
constexpr WORD TC_SUBSCRIPTBOX = 0x8782;
// A box's further parameters, after its open and echoed in the output so that formatted text
// formats again to the same.
constexpr WORD TC_BOXPARAM = 0x8013;
// Fraction value: the no-bar kind in bits 12-15, the narrower argument's alignment in bits
// 8-11, an extra gap in bits 0-7.
constexpr int FRACTION_KINDSHIFT = 12;
constexpr WORD FRACTION_NOBAR = 4;
constexpr int FRACTION_ALIGNSHIFT = 8;
constexpr WORD FRACTION_ALIGNMASK = 0x0F;
constexpr WORD FRACTION_GAPMASK = 0xFF;
// The radical sign a radical box draws.
constexpr WORD MATH_RADICALSIGN = 0xA1CC;
// Accent codes whose glyph grows with the width of what they cover, in steps of this much.
constexpr WORD MATH_GRADEDACCENT_FIRST = 48000;
constexpr WORD MATH_GRADEDACCENT_LAST = 48004;
constexpr WORD MATH_GRADEDACCENT_STEP = 5;
// The parameter of a character drawn stretched: the element's size word.
constexpr WORD MATH_STRETCHPARAM = 42;
// Drawn-element kinds below this are character codes; the ranges above: lines of a style,
// and the rising and falling diagonals.
constexpr WORD ELEMENT_LINEKIND = 0x4000;
constexpr WORD ELEMENT_RISING = 0x8000;
constexpr WORD ELEMENT_FALLING = 0xC000;
constexpr WORD ELEMENT_STYLEMASK = 0x3FFF;
// The head and kind words of a dotted or slashed line element.
constexpr WORD ELEMENT_DOTTEDKIND = 0xB381;
constexpr WORD ELEMENT_DOTTED_A = 0xA1FB;
constexpr WORD ELEMENT_SLASHED_B = 0xA1FA;
constexpr WORD ELEMENT_NOCHAR = 0xFF00;
constexpr WORD TC_STACKROWS = 0x8013;     // first cell of a stack: its number of rows
constexpr WORD TC_BOXXSTART = 0x8014;
constexpr WORD TC_BOXXEND = 0x8015;
constexpr WORD TC_BOXYTOP = 0x8016;        // the box's top y, written before its close
constexpr WORD TC_BOXYBOTTOM = 0x8017;     // the box's bottom y
constexpr int BOXXSTART_BEFORECLOSE = 4;  // cells from the x start to the close
constexpr int BOXXEND_BEFORECLOSE = 3;    // cells from the x end to the close

// Line ends. After TC_LINEEND the caret position starts again from the block's environment;
// after TC_LINEBREAK the environment runs on. TC_TEXTEND ends the text.
constexpr WORD TC_LINEEND = 0x9201;
constexpr WORD TC_TEXTEND = 0x9202;
constexpr WORD TC_LINEBREAK = 0x9203;
constexpr WORD TC_TAB = 0x8A16;

// --- command runs inside a line ---

// A vertical group: its open (value: the least extent), the parameter cell that follows the
// open (offset << 2 | alignment), and its close.
constexpr WORD TC_VGROUP = 0x8A38;
constexpr WORD TC_VGROUPPARAM = 0x8012;
constexpr WORD TC_VGROUPEND = 0x820F;
// The end of a justified line (formatted output); met in a source it is dropped.
constexpr WORD TC_JUSTIFYCLOSE = 0x820E;
// Back to the environment the block started in.
constexpr WORD TC_BLOCKENV = 0x8A01;
// Horizontal kern by the signed value.
constexpr WORD TC_KERN = 0x8A0B;
// Host notes that the line layout passes to the output with their value.
constexpr WORD TC_PASSMARK1 = 0x8803;
constexpr WORD TC_PASSMARK2 = 0x8804;
// Cells of an earlier layout that the drawing program's source drops on reading.
constexpr WORD TC_OLDLAYOUT = 0x8010;
constexpr WORD TC_HOSTNOTE = 0x8A3E;

// --- the character environment (FONT) ---

constexpr WORD TC_XSIZE = 0x8A23;           // quarter points
constexpr WORD TC_YSIZE = 0x8A24;
// A font id in a library, which also becomes the current library: library << 11 | id.
constexpr WORD TC_FONT = 0x8A21;
constexpr int FONTVALUE_LIBSHIFT = 11;
constexpr WORD FONTVALUE_IDMASK = 0x07FF;
constexpr WORD TC_HOLLOW = 0x8A08;
constexpr WORD HOLLOW_PATTERNMASK = 0x7FFF;  // the pattern number
constexpr WORD HOLLOW_LASTPATTERN = 273;     // a larger number keeps only HOLLOW_KEPTBITS
constexpr WORD HOLLOW_KEPTBITS = 0x801F;
constexpr WORD TC_OLDOUTLINE = 0x8A04;      // the one-cell outline width of older texts
constexpr WORD TC_SLANT = 0x8A05;
constexpr WORD TC_CHARANGLE = 0x8801;
constexpr WORD TC_ROTATE = 0x8A06;
constexpr WORD TC_OLD3D = 0x8A07;           // the one-cell 3D mode word of older texts
constexpr WORD TC_3DCOLOR1_CM = 0x8A30;
constexpr WORD TC_3DCOLOR2_CM = 0x8A31;
constexpr WORD TC_3DCOLOR3_CM = 0x8A32;
constexpr WORD TC_3DCOLOR1_YK = 0x8A34;
constexpr WORD TC_3DCOLOR2_YK = 0x8A35;
constexpr WORD TC_3DCOLOR3_YK = 0x8A36;
constexpr WORD TC_WEIGHT = 0x8A09;
constexpr WORD TC_EMPHASIS = 0x8A0E;        // 1 and 2 the two emphasis kinds, else none
constexpr WORD EMPHASIS_NONE = 0;
constexpr WORD EMPHASIS_KIND1 = 1;
constexpr WORD EMPHASIS_KIND2 = 2;
constexpr WORD TC_SUPERSCRIPT = 0x8A11;     // non-zero on
constexpr WORD TC_SUBSCRIPT = 0x8A12;
constexpr WORD TC_CHARFRAME = 0x8A0F;       // the frame pattern of LINESTYLE
constexpr WORD TC_SHADE = 0x8A10;           // the shade type of SHADETYPE
constexpr WORD TC_EDGEDISTANCE = 0x8A15;
constexpr WORD TC_UPRIGHT = 0x8A19;         // bit 0: single-byte characters upright when vertical
constexpr WORD TC_LANGUAGE = 0x8A25;        // language << 8

// An attribute block: head, its data words (each in the value of a cell of code 0), close.
// Head and close carry the same value: cells after the head (close included) << 8 | kind.
constexpr WORD TC_ATTRBLOCK = 0x8A81;
constexpr WORD TC_ATTRBLOCK_END = 0x8A41;
constexpr WORD ATTRKIND_3D = 1;
constexpr WORD ATTRKIND_OUTLINE = 2;
constexpr WORD ATTRKIND_BKSHADE = 3;
constexpr WORD ATTRKIND_STROKE = 4;
constexpr WORD ATTRBLOCK_3D = 0x0801;
constexpr WORD ATTRBLOCK_OUTLINE = 0x0702;
constexpr WORD ATTRBLOCK_BKSHADE = 0x0E03;
constexpr WORD ATTRBLOCK_STROKE = 0x0A04;
// The first data word of the background-shade and stroke blocks is the SIMPLEFONT flag word, of
// which the block carries only these bits.
constexpr WORD ATTRBKSHADE_FLAGBITS = 0xF000;
constexpr WORD ATTRSTROKE_ADDLINEBIT = 0x0800;

// --- the line environment (LINEENV) ---

constexpr WORD TC_LINEGAP = 0x8A0A;         // also switches the pitch mode off
constexpr WORD TC_LINEPITCH = 0x8A1C;
constexpr WORD TC_PARASPACE = 0x8A1A;
constexpr WORD TC_FIRSTINDENT = 0x8A1B;
constexpr WORD TC_CHARSPACE = 0x8A0C;
constexpr WORD TC_CLASSSPACE = 0x8A14;
constexpr WORD TC_LEFTINDENT = 0x8A17;
constexpr WORD TC_RIGHTINDENT = 0x8A18;
constexpr WORD TC_TEXTCOLOR_CM = 0x8A3B;
constexpr WORD TC_TEXTCOLOR_YK = 0x8A3C;
constexpr WORD TC_WORDDIVISION = 0x8A33;
constexpr WORD TC_RUNMARK = 0x8A37;
constexpr WORD TC_TIGHTEN = 0x8A26;
constexpr WORD TC_SPACEDIVISOR = 0x8A27;
// The vertical offset of the line (formatted output); kept apart from the environment.
constexpr WORD TC_YOFFSET = 0x8A0D;

// --- the formatter ---

// Commands whose code reads TC_ENDCLASS under TC_ENDCLASS_MASK end a line or a paragraph;
// the line loop stops at them.
constexpr WORD TC_ENDCLASS_MASK = 0xF000;
constexpr WORD TC_ENDCLASS = 0x9000;
// A justified line end; with JUSTIFY_KEEPINDENTS the line's indents stay as they were.
constexpr WORD TC_JUSTIFYEND = 0x9207;
constexpr WORD JUSTIFY_KEEPINDENTS = 2;
// Paragraph start: the first-line indent and the space before the paragraph.
constexpr WORD TC_PARASTART = 0x8A22;
// Where a pending key took the rest of a block over unformatted (formatted output).
constexpr WORD TC_KEYSTOP = 0x8802;
// A selection mark: the start or the end of the selection; with POSMARK_DELAYED it stands at
// the next character.
constexpr WORD TC_POSMARK = 0x8A3F;
constexpr WORD POSMARK_START = 0x8000;
constexpr WORD POSMARK_END = 0x4000;
constexpr WORD POSMARK_DELAYED = 0x2000;
// Brackets a character that its width flags mark (value 1 before it, 0 after it).
constexpr WORD TC_CHARMARK = 0x801A;
// The centred and the flush-right run of a line, and the mark that aligns material across
// lines.
constexpr WORD TC_CENTRERUN = 0x8A39;
constexpr WORD TC_RIGHTRUN = 0x8A3A;
constexpr WORD TC_ACROSSMARK = 0x8A3D;
// Where the measuring of a justified line stops.
constexpr WORD TC_JUSTIFYMEASURE = 0x820E;

inline bool IsEndCmt(WORD code) { return (code & TC_ENDCLASS_MASK) == TC_ENDCLASS; }
