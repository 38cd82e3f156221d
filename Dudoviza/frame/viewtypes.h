// The small types the view's declaration uses: the roll-up panels it owns and the message that
// refreshes them, the modes of its stroke command, and the DC mapping its paint saves.
#pragma once

#include "platform/core/pointrect.h"
#include "platform/core/types.h"

// The DC mapping found when a paint began, put back before the editing marks are drawn.
struct CSavedMapping {
    int nMapMode = 1; // MM_TEXT
    CPoint ptViewportOrg;
    CSize sizeViewportExt;
    CPoint ptWindowOrg;
    CSize sizeWindowExt;
};

// The view sends itself this message when the selection changed; the roll-up panels then
// refresh their buttons.
constexpr UINT kPanelRefreshMessage = 0x4AA;

// The modes of StrokeSelection: besides the style, the colour and the width of the line.
constexpr BYTE kStrokeStyleOnly = 0;
constexpr BYTE kStrokeColour = 1;
constexpr BYTE kStrokeWidth = 2;

// The roll-up panels the view owns, in the order the view creates them.
enum ViewPanel {
    PANEL_FITCURVE,     // deformation around a curve
    PANEL_ARRAYCURVE,   // array around curves
    PANEL_CLIPCUT,      // clip
    PANEL_BLEND,        // blend
    PANEL_ENVELOPE,     // envelope
    PANEL_CONTOUR,      // equidistance
    PANEL_CURVERELIEF,  // curve relief
    PANEL_FRACTAL,      // stepwise fractal generator
    PANEL_CURVEFILL,    // fill with curves
    PANEL_OBJECTBASE,   // operator's window
    PANEL_FISHEYE,      // fisheye
    PANEL_DISTORT,      // filter
    PANEL_COUNT
};
