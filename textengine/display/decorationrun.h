// Internal to the display: the decorations of runs of characters. The two passes that the walk
// calls (DispAddLineRun, DispBkShadeRun in displaycore.h) measure a run here
// (decorations.cpp) and draw it with the painters of added lines (addline.cpp) and of
// background box pieces (decorationbox.cpp).
#pragma once

#include "outside/quillanrecords/localinfo.h"
#include "textengine/include/dispinfo.h"
#include "textengine/include/textcell.h"

// A measured run: its two corners in display coordinates, clamped to the box, and whether the
// text goes on in the next line (background boxes only).
struct DECORATIONRUN {
    POINT pt1{0, 0};
    POINT pt2{0, 0};
    bool bSplit = false;
};

// Measures the run of the added line (bBox false) or background box (bBox true) that starts
// at cell i, and sets that pass's done flag. 0 when a math box opening at i records no run
// (its close outside the drawn cells).
int MeasureDecorationRun(const TEXT* pCells, int i, const DISPINFO* pDisp, LocalInfo* pInfo, bool bBox,
                         DECORATIONRUN& run);

// The pending added line: measured, not drawn yet.
inline bool IsAddLinePending(const LocalInfo& info)
{
    return info.ptAddLine1.x != 0 || info.ptAddLine1.y != 0 || info.ptAddLine2.x != 0 || info.ptAddLine2.y != 0;
}
inline void ClearAddLine(LocalInfo& info)
{
    info.ptAddLine1 = POINT{0, 0};
    info.ptAddLine2 = POINT{0, 0};
}

// Added-line positions of the line style.
constexpr int ADDLINE_TOP = 1;
constexpr int ADDLINE_MIDDLE = 2;
constexpr int ADDLINE_BOTTOM = 3;
constexpr int ADDLINE_SLANTDOWN = 4;   // first corner to second
constexpr int ADDLINE_SLANTUP = 5;     // from the second corner's y to the first's
constexpr int ADDLINE_CROSS = 6;       // both slants
// The kind of a single added line; every other kind is double.
constexpr int ADDLINE_SINGLE = 1;
// The pen of a line style of width 0.
constexpr int ADDLINE_DEFAULTWIDTH = 2;

// Draws the pending added line, horizontal and vertical layout.
void PaintAddLine(HDC hdc, LocalInfo* pInfo, DISPINFO* pDisp);
void PaintAddLineV(HDC hdc, LocalInfo* pInfo, DISPINFO* pDisp);

// The pen width and corner angle of background boxes, and the outline's budget.
constexpr int BKBOX_PENWIDTH = 2;
constexpr int BKBOX_MAXPOINTS = 64;
constexpr int BKBOX_TOLERANCE = 5;
constexpr int BKBOX_RIGHTANGLE = 90;

// Draws one piece of a background box between the corners (display coordinates); bSplit when
// the text goes on in the next line. The vertical twin orders the outline from the top.
void PaintBkShadeBox(HDC hdc, LocalInfo* pInfo, int x1, int y1, int x2, int y2, DISPINFO* pDisp, int bSplit);
void PaintBkShadeBoxV(HDC hdc, LocalInfo* pInfo, int x1, int y1, int x2, int y2, DISPINFO* pDisp, int bSplit);
