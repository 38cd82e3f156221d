// Typed point arrays drawn into a device context: the items put their transformed outlines
// into a GDI path this way. One of the items' drawing helpers; the geometry kernel below
// draws nothing but through its path sinks.
#pragma once

#include "platform/core/pointrect.h"
#include "platform/core/types.h"

class CDC;

// A path point's type as the byte of a GDI point-type array: 0 moveto, 1 lineto, 3 Bezier,
// 4 closefigure; 0x7F for a type of no meaning.
BYTE PLTypeToPolyDrawType(int type);

// Draws n points by their type bytes with MoveTo, LineTo, PolyBezierTo and CloseFigure. A
// Bezier whose third type is a closefigure ends at the subpath's start and closes it. Bytes
// of no meaning are skipped; a Bezier cut short by the end of the points ends the drawing.
void PolyDrawPoints(CDC* pDC, const POINT* pPoints, const BYTE* pTypes, int n);
