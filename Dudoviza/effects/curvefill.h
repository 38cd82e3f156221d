// Fill with curves: a unit of fine lines bent all the way around a ring-shaped region.
//
// The region is any item whose outline has exactly two figures (an outer and an inner
// outline). The ring is cut in two along a vertical line through its middle (SplitFillRegion,
// ringsplit.h); each half becomes a four-cornered envelope frame, and every figure of every
// unit part is bent through both halves. An open unit curve comes out as two halves that meet
// on both cuts and are joined into one closed loop around the ring; a closed unit figure comes
// out as two closed loops, one in each half. Every unit part gives one new path item with the
// part's line and fill; several are grouped.
#pragma once

#include "platform/core/types.h"

class CDrawingView;
class CFigure;
class CGItem;

// The messages of a fill that cannot be made (shown with an OK button).
extern const char kCurveFillBadRegionText[];
extern const char kCurveFillFlatUnitText[];

// Fills the ring of pRegion's outline with pUnit. On success *ppResult receives a new item
// that the caller owns (not in any layer); on failure, after a message where there is one,
// *ppResult is left as it was and nothing else changes. Neither pUnit nor pRegion is changed.
// bSimple joins the halves of a curve with plain midpoints, otherwise with smooth handles;
// bEven spaces the unit evenly by arc length along the ring; bAutoRotate turns a ring whose
// two outlines' centres differ in x until they lie one above the other, fills it and turns
// the result back. pView is handed on to the ring split, which does not use it.
void FillWithCurves(CDrawingView* pView, CGItem* pUnit, CGItem* pRegion, CGItem** ppResult, BOOL bSimple, BOOL bEven,
                    BOOL bAutoRotate);

// A and B are open figures that meet at both ends (A's last point is B's first, B's last is
// A's first). A becomes one closed figure of A followed by B; of B only the first point
// changes (it moves to the joint). See the simple and smooth joints above.
void JoinRingHalves(CFigure* pA, CFigure* pB, BOOL bSimple);
