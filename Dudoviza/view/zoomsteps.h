// The arithmetic of the view's zoom commands, apart from any window: the zoom-in and zoom-out
// limits, the zoom that frames a rectangle, the document origin that centres a point, and the
// placing of a page on the screen at the first update.
//
// The canvas extents E1 (vertical) and E2 (horizontal) are the whole inches the scroll ranges
// cover around the page; the limits keep the canvas at least a quarter of the screen when
// zooming out and every logical coordinate of it within 32 bits when zooming in.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "platform/core/pointrect.h"

// What a zoom step did.
enum class ZoomStepResult {
    kZoomedIn,
    kZoomedOut,
    kAtMinimum, // refused: the canvas would be smaller than a quarter of the screen
    kAtMaximum, // refused: the canvas would leave the logical coordinate range
};

struct ZoomCanvas {
    int nScreenWidth;
    int nScreenHeight;
    int nVertExtent; // E1, inches
    int nHorzExtent; // E2, inches
};

// Shift reverses the asked direction. On success *pZoom is halved or doubled; a refused step
// leaves it alone.
ZoomStepResult StepZoom(double* pZoom, bool bZoomIn, bool bShiftDown, const ZoomCanvas& canvas);

// The zoom that fits a document rectangle into a client area. A side no wider than 1e-6 points
// sets no limit; a rectangle with no width at all gets 1000 pixels per point.
double FramingZoom(int nClientWidth, int nClientHeight, const CFRect& rect);

// The document origin that puts the document point centre at the centre of the client area
// (0, 0, width, height) for a viewport origin and zoom.
CFPoint OriginForCentre(const CFPoint& centre, int nClientWidth, int nClientHeight, CPoint ptViewportOrg,
                        double dZoom);

// The placing of the whole page (inches) with a one-inch margin on an area of the given
// pixels: where logical (0, 0) lies, the pixels per inch that hold it, and the zoom in pixels
// per point. The first update gives it the screen size; a page change the client size.
struct PagePlacement {
    CPoint ptViewportOrg;
    double dPageScale = 1.0;
    double dZoom = 1.0;
};
PagePlacement PlacePage(int nWidth, int nHeight, double dPageWidth, double dPageHeight);
