// The shapes the display of formatted text draws through the text-support library: rules,
// rectangles, ellipses, the dotted element, character frames and shades, and the face names
// of font ids. Lengths are logical units; a shape is drawn with the DC's pen unless it says
// otherwise, and every GDI object made here is deselected and deleted before the call returns
// (the shade brush excepted: SelectMonoShadeBrush hands it to its caller).
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "platform/gdi/gdidefs.h"

class STYLETABLE;

// The five cells of the drawn element 0x8007: head, (kind, width), the two end points, and the
// mark pair that tells a dotted line (0xA1FB, 0xFF00) from a slashed one (0xFF00, 0xA1FA).
struct ARROW_PDL {
    WORD wCode = 0;
    WORD wValue = 0;
    WORD wKind = 0;
    WORD wWidth = 0;
    SHORT x1 = 0;
    SHORT y1 = 0;
    SHORT x2 = 0;
    SHORT y2 = 0;
    WORD wMark1 = 0;
    WORD wMark2 = 0;
};
static_assert(sizeof(ARROW_PDL) == 20, "ARROW_PDL is the element's five cells");

// The mark word of a slashed element's first mark cell.
constexpr WORD ARROW_SLASHMARK = 0xFF00;
// Line kinds of the rules: 3 a dotted line; 2 and 4 the thin kinds.
constexpr WORD LINEKIND_DOTTED = 3;
// The line kind of a fancy border drawn from the pattern file, and of a frame drawn with its
// pattern character.
constexpr int LINEKIND_FANCY = 3;
constexpr int LINEKIND_CHARFRAME = 4;
// A kind from this code on is a character (a single-byte code from the space, or a
// double-byte code) stretched along the rule; the kinds below are the rule styles 1-15 and the
// bracket rules 50-58.
constexpr WORD LINEKIND_FIRSTCHAR = 0x0020;

// A rule between two points with the DC's pen; a character kind is that character's outline
// in the DC's font stretched along the rule (along its length, at its own size across it).
void PaintDrawLine(HDC hdc, const POINT* pPoints, int nWidth, WORD wKind, int nReserved, int nPercent1,
                   int nPercent2, int nPercent3);
// A one-line side of a frame.
void PaintSingleLine(HDC hdc, const POINT* pPoints, int nWidth);
// The outline of the rectangle between two corners, in a pen of the given width.
void PaintDrawRect(HDC hdc, const POINT* pCorners, int nWidth, WORD wKind, int nReserved, int nPercent1,
                   int nPercent2, int nPercent3);
// The ellipse in the rectangle between two corners: filled with the text colour when bFill.
void PaintSingleEllipse(HDC hdc, const POINT* pCorners, int bFill);
// The dotted or slashed horizontal element.
void PaintArrow(HDC hdc, const ARROW_PDL* pArrow);

// Character frames: a border along a closed polygon, along one side, or around a rectangle.
// A fancy rectangle draws the pattern file's pieces (fancyborder.h); a side, or a rectangle of
// kind LINEKIND_CHARFRAME, whose pattern is a double-byte character (bit 15) draws that
// character repeated along it in the FONT's current library, an em of the width's size apart;
// along a polygon, and where the file lacks the pattern, the border is a fine line in the text
// colour.
void PaintFcPolygon(HDC hdc, const POINT* pPoints, int nWidth, WORD wPattern, int nCount);
void PaintFcLine(HDC hdc, const POINT* pPoints, int nCount, int nWidth, WORD wPattern, const FONT* pFont);
void PaintFancyRect(HDC hdc, const RECT* pRect, int nKind, int nWidth, WORD wPattern, const FONT* pFont);

// Shades: a solid brush of the shade's first colour selected into the DC (the brush selected
// before is returned; the caller deletes the new one after deselecting it), the raster
// operation a shade is drawn with, and a rectangle filled with the shade.
HBRUSH SelectMonoShadeBrush(HDC hdc, const SHADETYPE* pShade);
int GetShadeOp(const SHADETYPE* pShade);
void PaintRectShade(HDC hdc, int nLeft, int nTop, int nRight, int nBottom, const SHADETYPE* pShade, int nReserved1,
                    int nReserved2, void* pOwner, void* pReserved);

// A rectangle of a text box's own layout turned into the box's orientation (vertical: x runs
// down and y from the right; mirrored: x from the right), for a box of the given width.
void ConvRect(RECT* pRect, int nWidth, int nHeight, int bVertical, int bMirrored);

// The face of a font id of a font library: the style table's face for the id, else the
// library's default face (Chinese libraries "宋体", the others "Arial"). The face name buffer
// holds LF_FACESIZE bytes.
void GetDispName(const STYLETABLE* pTable, int nFontLib, int nFontId, char* pszFace, int nVariant);
// Whether the style of a library-1 font id sets simplified characters.
BOOL IsJTChinese(const STYLETABLE* pTable, int nFontId);
