/*
 * Changes a placement matrix in place, each step acting after what the matrix already does.
 * Turning and scaling about a centre move that centre to the origin, apply the operation and move
 * it back.
 */
#include "Dudoviza/items/placement.h"

void OffsetPlacement(CFMatrix& placement, double dx, double dy)
{
    placement.Translate(dx, dy);
}

void RotatePlacement(CFMatrix& placement, CFPoint centre, double angle)
{
    placement.Translate(-centre.x, -centre.y);
    placement.Rotate(angle);
    placement.Translate(centre.x, centre.y);
}

void RotatePlacementCS(CFMatrix& placement, CFPoint centre, CFComplex cs)
{
    placement.RotateAt(centre, cs);
}

void ScalePlacement(CFMatrix& placement, CFPoint centre, double sx, double sy)
{
    // With centre.x 3 and sx 2, an x of 5 becomes 2, then 4, then 7.
    placement.Translate(-centre.x, -centre.y);
    placement.Scale(sx, sy);
    placement.Translate(centre.x, centre.y);
}

void AxisScalePlacement(CFMatrix& placement, CFPoint centre, double angle, double factor)
{
    placement.Translate(-centre.x, -centre.y);
    // Turns the axis onto x, so that scaling y alone stretches across it.
    placement.Rotate(-angle);
    placement.Scale(1.0, factor);
    placement.Rotate(angle);
    placement.Translate(centre.x, centre.y);
}

void AxisScalePlacementCS(CFMatrix& placement, CFPoint centre, CFComplex direction, double factor)
{
    placement.Translate(-centre.x, -centre.y);
    // The conjugate is the inverse turn only for a direction of unit length.
    placement.RotateCS(direction.re, -direction.im);
    placement.Scale(1.0, factor);
    placement.RotateCS(direction.re, direction.im);
    placement.Translate(centre.x, centre.y);
}

void TransformPlacement(CFMatrix& placement, const CFMatrix& matrix)
{
    // The left factor acts last; swapped, matrix would act in the item's local frame.
    placement = matrix * placement;
}
