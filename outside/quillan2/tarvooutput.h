// The character output of the text-support library: the display of the text library draws
// every plain character through TarvoTextOut, which only collects it; the characters collected
// are drawn together, in the DC's font and text colour, when TarvoDisplayText flushes them.
// The display flushes before anything that changes the font, the colour or the baseline, and
// once at its end (EndTarvoDisplayText), so a run of characters costs one glyph run.
//
// Character codes are the cells' values: below 0x100 a single byte of the Windows Latin code
// page, from 0x8000 a GBK code. In the font "GBK_S" (ours, made at build time) a code c is the
// character U+F0000 + c, so that no other font ever stands in for it.
//
// One thread: the collected characters are this library's process-wide state, as the display
// of the text library allows one drawing at a time.
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "platform/gdi/gdidefs.h"

class CFont;
struct LocalInfo;

// The face of the engine's own symbol font, and where its characters sit.
constexpr const char* GBKS_FACENAME = "GBK_S";
constexpr char32_t GBKS_CODEBASE = 0xF0000;

// The modes of TarvoChangeColor's pairs: shapes, shades, placeholder marks.
constexpr int TARVOCOLOR_SHAPE = 0;
constexpr int TARVOCOLOR_SHADE = 1;
constexpr int TARVOCOLOR_PLACEHOLDER = 2;

// The screen colour of a CMYK colour: each channel 255 minus the ink and black, at least 0.
COLORREF CMYKtoRGB(COLOR_ITEM color);

// The Unicode character a cell's code stands for in a font of the given face.
char32_t TarvoCharOf(WORD wCode, bool bGbkS);
// Whether the code lies in one of GBK's user-defined areas (0xAAA1-0xAFFE, 0xF8A1-0xFEFE,
// 0xA140-0xA7A0), which hold the engine's private characters: they are drawn and outlined in
// GBK_S whatever the font.
bool IsGbkUserDefined(WORD wCode);

// Starts a display on the DC: drops anything collected for it before.
void TarvoCkeyDCInit(HDC hdc, int bVerticalOrMirrored);
// Flushes, then sets the DC's text and background colours.
void TarvoSetColor(HDC hdc, COLORREF crText, COLORREF crBack, int nFontLib);
// The first call of a pair flushes and keeps the DC's colours (placeholder marks are drawn in
// grey); the second puts them back.
void TarvoChangeColor(HDC hdc, int nFontLib, int nMode);
// Collects a character at its baseline point (logical units); a user-defined code is
// collected apart and drawn in GBK_S at the DC's font size.
void TarvoTextOut(HDC hdc, int x, int y, WORD wCode, LocalInfo* pInfo);
// Draws what was collected for the DC.
void TarvoDisplayText(HDC hdc);
void EndTarvoDisplayText(HDC hdc);

// A font for the FONT at the LOGFONT's size: the LOGFONT's face (a Windows face name is taken
// to the installed family that stands in for it), weight and angle. Without a FONT, a nonzero
// wHeight makes the font wHeight pixels high instead: the glyph fonts of TarvoExtTextOut (16).
// With pOut the font is attached to it as well. Null when no font can be made.
HFONT TarvoExtCreateFont(LOGFONT* pLogFont, const FONT* pFont, WORD wWidth, WORD wHeight, CFont* pOut);

// The side of the glyph bitmap TarvoExtTextOut draws through.
constexpr int TARVO_GLYPHBITS = 16;
// Draws one code of hFont (a font TARVO_GLYPHBITS pixels high, such as TarvoExtCreateFont makes
// for the palette) in a square of nSize device pixels whose top-left corner is (x, y): the glyph
// is laid into a 16 x 16 one-bit bitmap, its top row at the font's ascent, and each of its
// pixels is stretched to the square in the DC's text colour; the square's other pixels stay.
// Returns the glyph's advance stretched the same way, 0 when nothing could be drawn.
int TarvoExtTextOut(HDC hdc, int x, int y, int nSize, WORD wCode, HFONT hFont);
// The same for the FONT of a display call, at its cell size; selected into nothing.
HFONT TarvoCreateFont(LOGFONT* pLogFont, LocalInfo* pInfo);

// The printing flag and the raster operation of character bitmaps, for this library's own
// bitmap drawing.
void SetDrawPrinting(int bPrinting, DWORD dwRop);
int GetDrawPrinting();
DWORD GetDrawRop();
