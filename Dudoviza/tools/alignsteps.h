// The arithmetic of the align bar: each command's offset of an object's outer bounds r from
// the reference's R, and the order and targets of the even spacing.
#pragma once

#include <vector>

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"

// Offsets that put r's centre, left, right, vertical centre line, lower or upper side, or
// horizontal centre line onto R's (y up: top is the lower side).
CFPoint SameCenterOffset(const CFRect& r, const CFRect& ref);
CFPoint AlignLeftOffset(const CFRect& r, const CFRect& ref);
CFPoint AlignRightOffset(const CFRect& r, const CFRect& ref);
CFPoint AlignVertCenterOffset(const CFRect& r, const CFRect& ref);
CFPoint AlignBottomOffset(const CFRect& r, const CFRect& ref);
CFPoint AlignTopOffset(const CFRect& r, const CFRect& ref);
CFPoint AlignHorzCenterOffset(const CFRect& r, const CFRect& ref);

// r resized about its centre to R's width, height, or both.
CFRect SameExtentRect(const CFRect& r, const CFRect& ref, bool bWidth, bool bHeight);

// The order the spacing walks: a selection sort of the centres that swaps whenever a later
// centre is strictly smaller than the one at the current place. Returns the indexes of the
// input in their new order; equal centres keep the order the swaps leave.
std::vector<int> SpaceOrder(const std::vector<double>& centres);
// The target of the inner entry i (1 .. n - 2) between first and last, n entries in all.
double SpaceTarget(double dFirst, double dLast, int i, int n);
