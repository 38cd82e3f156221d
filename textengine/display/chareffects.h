// The per-character effect passes over a character's outline, back to front: 3D extrusion or
// drop shadow, outer and inner outline, thickening, the body (solid or patterned), thinning.
// The outline is built once (glyphoutline.cpp) and every pass strokes or fills it again.
#pragma once

#include "outside/quillanrecords/localinfo.h"
#include "textengine/include/dispinfo.h"

// Bits 4-5 of DISPINFO's flags choose the outline passes: 0 both, 1 the inner one alone,
// 2 neither.
constexpr DWORD DISPFLAG_OUTLINESELECT = 0x0030;
constexpr int DISPFLAG_OUTLINESHIFT = 4;
constexpr int OUTLINESELECT_BOTH = 0;
constexpr int OUTLINESELECT_NONE = 2;
// At most this many extrusion layers, one per hundredth of an inch of depth on the device.
constexpr int DIM3_MAXLAYERS = 100;

// Draws every effect of the FONT in pInfo over the outline (logical points and PolyDraw
// types), in the DC's text colour for the body.
void PaintEffectPasses(HDC hdc, const POINT* pPoints, const BYTE* pTypes, int nCount, LocalInfo* pInfo,
                       DISPINFO* pDisp);

// The number of extrusion layers for a shift of (dx, dy) device pixels on a device of so many
// pixels per inch: one per hundredth of an inch, at least 1 and at most DIM3_MAXLAYERS.
int ExtrusionLayers(int dx, int dy, int nPixelsPerInch);

// Fills the outline with a solid brush of the colour and no pen (the DC's objects restored).
void FillPolyDrawPath(HDC hdc, COLORREF crFill, const POINT* pPoints, const BYTE* pTypes, int nCount);
// Copies nCount points adding (dx, dy).
void OffsetPoints(int nCount, const POINT* pSource, POINT* pDest, int dx, int dy);
// Selects the brush of a SHADETYPE with default settings and the shade kind; returns the
// brush selected before, which the caller selects back before deleting the one it gets back.
HBRUSH SelectShadeKindBrush(HDC hdc, int nShadeKind);
