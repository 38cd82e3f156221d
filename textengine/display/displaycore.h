// Internal to the display: the operations its files share. The walk (disppdl.cpp) calls the
// character output (charoutput.cpp), which draws through the fonts and glyph buffer
// (displayfont.cpp), the mapping of the box (displaymap.cpp), the effect fill
// (chareffects.cpp) and the decorations (decorations.cpp); the outline walk (textpath.cpp)
// reuses the fonts and the glyph outlines (glyphoutline.cpp).
#pragma once

#include "outside/quillanrecords/localinfo.h"
#include "textengine/display/displaystate.h"
#include "textengine/include/dispinfo.h"
#include "textengine/include/textcell.h"

class RECTTXTBLOCK;

// What one walk carries besides DISPINFO and LocalInfo.
struct DISPWALK {
    HWND hOwner = nullptr;
    RECTTXTBLOCK* pBlock = nullptr;
    const TEXT* pCells = nullptr;
    int nLen = 0;              // cells that may be read
    int bPlaceholderArmed = 0;
    int bFlushEach = 0;        // flush before each character
    int bGbkS = 0;             // characters are drawn in the engine's symbol font
    int bRunContinues = 0;     // handed to the highlight
    int nOffset = 0;           // baseline offset of the font library
    int bStartedInside = 0;
    int nLastSkipped = -1;     // record of the last line skipped whole
};

// The font and baseline a display bracket (BRACKET_SAVEFONT) keeps while it is open; the
// display walk and the outline walk both honour it.
struct SAVEDBRACKETFONT {
    FONT font;
    int nBaseline = 0;
    void Keep(const LocalInfo& info, const DISPINFO* pDisp)
    {
        font = info.font;
        nBaseline = pDisp->nBaseline;
    }
    void Restore(LocalInfo& info, DISPINFO* pDisp) const
    {
        info.font = font;
        pDisp->nBaseline = nBaseline;
    }
};

CDisplayState& DisplayState();

// --- mapping of the box (scale, then skew, then rotation, about the box's centre) ---
int ScaleAboutCentre(int nCentre, int v, float s);
POINT MapDisplayPoint(const LocalInfo* pInfo, const DISPINFO* pDisp, int x, int y);
void MapDisplayRect(const RECT& rc, POINT pts[5], const LocalInfo* pInfo, const DISPINFO* pDisp);
void ShadeMappedRect(HDC hdc, int nLeft, int nTop, int nRight, int nBottom, const SHADETYPE* pShade,
                     LocalInfo* pInfo, DISPINFO* pDisp);
void FrameMappedCharBox(HDC hdc, const RECT& rc, LocalInfo* pInfo, DISPINFO* pDisp);
// The rectangle a shade of the rectangle (x1, y1, x2, y2) is laid out over: the rectangle as
// the box's scale sets it, moved to where the box's skew and rotation carry it.
RECT ShadeLayoutRect(const DISPINFO* pDisp, int x1, int y1, int x2, int y2);
// A copy of the FONT whose current library is that of a frame's pattern character.
FONT PatternCharFont(const FONT& font, WORD wPattern);
// A point already at the box's scale, skewed and turned as the box is.
POINT SkewAndTurnPoint(const LocalInfo* pInfo, const DISPINFO* pDisp, int x, int y);
// Rules drawn with the bracket pieces of the symbol font.
void DrawCharRule(HDC hdc, TEXT cmd, TEXT kindWidth, TEXT p1, TEXT p2, LocalInfo* pInfo, DISPINFO* pDisp);
void DrawRepeatedChar(HDC hdc, WORD wCode, int x1, int y1, int x2, int y2, int nSize, LocalInfo* pInfo,
                      DISPINFO* pDisp);
void DrawStretchedChar(HDC hdc, LOGFONT* pLogFont, int nKind, int nLeft, int nTop, int nRight, int nBottom,
                       int nSize, LocalInfo* pInfo, DISPINFO* pDisp);
// The logical size of one device pixel along y.
int LogicalPixel(HDC hdc);

// --- fonts and the glyph buffer ---
HFONT CreateInfoFont(LOGFONT* pLogFont, LocalInfo* pInfo, CFont* pOut);
void CreateDisplayFont(HDC hdc, LocalInfo* pInfo, DISPINFO* pDisp, int bGbkS);
int PrepareGlyphBuffer(HDC hdc, LocalInfo* pInfo, DISPINFO* pDisp);
int GetFontClass(const FONT& font);
// The face of a font command's library and id into the display LOGFONT's face name: an
// enumerated TrueType font (library 0) by the face its width file names, so that the screen
// draws the face the outlines, the PostScript and the widths come from; other libraries by the
// style table (FONTSTYLES::GetDispName).
void SetDisplayFaceName(int nLib, int nId, int nFaceVariant);
// The LOGFONT every display call starts from: the system font's, at the FONT's size.
void ResetDisplayLogFont(const FONT& font);
// A line record: the new line's baseline. A vertical offset is relative to its line, so the
// characters of a line that sets none keep the previous line's offset on their own line.
void FollowLineBaseline(bool bAfterLine, DISPINFO* pDisp, int nLineBaseline);
// The baseline offset of the current font library, with or without the box's scale.
int BaselineOffset(const LocalInfo* pInfo, const DISPINFO* pDisp, bool bScaled);
bool IsTurned(const FONT& font);

// --- glyph outlines and the print reference DC ---
// The array builders' results: appended, a glyph without outline (nothing appended), or arrays
// that could not grow.
constexpr int GLYPHARRAYS_APPENDED = 1;
constexpr int GLYPHARRAYS_NOOUTLINE = 0;
constexpr int GLYPHARRAYS_NOMEMORY = -1;
void SetPrintReferenceDC(int bPrinting, HDC hPrinter);
HGDIOBJ SelectIntoReferenceDC(HGDIOBJ hObject);
int AddEffectGlyphPath(HDC hdc, int x, int y, WORD wCode, LocalInfo* pInfo, DISPINFO* pDisp, int nOffset);
int AddPlainGlyphPath(HDC hdc, int x, int y, WORD wCode, LocalInfo* pInfo, DISPINFO* pDisp);
int BuildEffectGlyphArrays(HDC hdc, int x, int y, WORD wCode, LocalInfo* pInfo, DISPINFO* pDisp, HGLOBAL* phPoints,
                           HGLOBAL* phTypes, int* pnCount, int nOffset);
int AppendPlainGlyphArrays(HDC hdc, int x, int y, WORD wCode, LocalInfo* pInfo, DISPINFO* pDisp, HGLOBAL* phPoints,
                           HGLOBAL* phTypes, int* pnCount);

// --- drawing ---
// The character's transformed outline drawn with every effect of its FONT (chareffects.h), for
// characters that need turning, slanting, rotating, scaling or skewing or carry effects.
void PaintCharEffects(HDC hdc, int x, int y, WORD wCode, LocalInfo* pInfo, DISPINFO* pDisp, int nOffset);
// The character cell at the walk's index (decorations, placeholder, highlight, marks, frame,
// output); returns the next index.
int DrawCharacterCell(HDC hdc, int nIndex, DISPINFO* pDisp, LocalInfo* pInfo, DISPWALK* pWalk);

// --- decorations, selection highlight and grey bars ---
void DispAddLineRun(HDC hdc, const TEXT* pCells, int nIndex, DISPINFO* pDisp, LocalInfo* pInfo, RECTTXTBLOCK* pBlock);
void DispBkShadeRun(HDC hdc, const TEXT* pCells, int nIndex, DISPINFO* pDisp, LocalInfo* pInfo, RECTTXTBLOCK* pBlock);
// Highlights (or greys, when too small) the run that starts at the index; the next index.
// bRunContinues: a paired object is open, so its commands do not end the run.
int HighlightRun(HDC hdc, const TEXT* pCells, int nIndex, DISPINFO* pDisp, LocalInfo* pInfo, RECTTXTBLOCK* pBlock,
                 int bRunContinues);
// Inverts (highlight) or greys the rectangle between two points, given before the box's
// mapping; HighlightPolygon is its form for a mapping that is not the identity.
void HighlightBar(HDC hdc, POINT a, POINT b, DISPINFO* pDisp, LocalInfo* pInfo);
void HighlightPolygon(HDC hdc, POINT a, POINT b, DISPINFO* pDisp, LocalInfo* pInfo);
