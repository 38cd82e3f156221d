// Fill with curves (see curvefill.h).
#include "Dudoviza/dialogs/curvefill.h"

#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/items/gitem.h"

// Says that the fill region is not valid; the next text says that a unit without height cannot
// fill.
const char kCurveFillBadRegionText[] = "充区域不合法";
const char kCurveFillFlatUnitText[] = "单元没有高度,无法填充";

void FillWithCurves(CDrawingView*, CGItem*, CGItem*, CGItem**, BOOL, BOOL, BOOL) {}

void JoinRingHalves(CFigure*, CFigure*, BOOL) {}
