// The arithmetic of the transform commands and of the select tool's marks, as free functions
// over plain values, so that it can be checked without a window.
#pragma once

#include "Dudoviza/geometry/fcomplex.h"
#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"

// The side marks of the select tool's rotate and skew handles (the handle numbers of the items).
constexpr int kHandleLowerMiddle = 2;
constexpr int kHandleRightMiddle = 4;
constexpr int kHandleUpperMiddle = 6;
constexpr int kHandleLeftMiddle = 8;

// A scale factor of smaller magnitude would collapse the objects; it becomes kMinScaleFactor.
constexpr double kTinyScaleFactor = 1e-6;
constexpr double kMinScaleFactor = 0.001;

// The rotation of an angle in degrees as its (cos, sin) pair.
CFComplex RotationPair(double dDegrees);

// The skew about the centre: a horizontal shear about the line y = centre.y by the horizontal
// angle, after a vertical shear about the line x = centre.x by the vertical angle (degrees).
CFMatrix SkewMatrix(const CFPoint& centre, double dHorzDegrees, double dVertDegrees);

// The Size command's step from the old bounds to the new: the offset of the centres, the new
// centre the objects are scaled about, and the factors (tiny ones raised to the minimum).
struct CSizeStep {
    CFPoint ptOffset;
    CFPoint ptCentre;
    double dScaleX = 1.0;
    double dScaleY = 1.0;
};
CSizeStep MakeSizeStep(const CFRect& rcOld, const CFRect& rcNew);
// The factor itself, or the minimum when it is (nearly) zero.
double FloorScaleFactor(double dFactor);

// The rotation a corner mark gives: the turn from the grabbed mark H to the pointer c about
// the centre C, in client pixels (y down), as a document rotation (y up), unitized. FALSE,
// leaving *pOut alone, when the mark or the pointer lies within a pixel of the centre: no turn
// is defined (a zero pair would flatten the object beyond any undo).
BOOL MarkRotation(const CPoint& c, const CPoint& centre, const CPoint& mark, CFComplex* pOut);

// The shear a side mark gives: the mark (kHandle...Middle) dragged by
// (dx, dy) client pixels, with the object's document bounds and client size; the opposite
// side stays. The identity for another handle or an empty client size.
CFMatrix SideMarkSkew(int nHandle, const CFRect& bounds, int nClientWidth, int nClientHeight, int dx, int dy);

// The four client corners (L, T), (R, T), (R, B), (L, B) turned about the centre by the
// client rotation r (coordinates truncated).
void RotateClientCorners(const CRect& rc, const CPoint& centre, const CFComplex& r, CPoint* pCorners);
