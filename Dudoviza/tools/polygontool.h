// CPolygonTool: drags a regular polygon, a star or a star-like polygon into a box. The
// parameters come from the tool property sheet; each construction of the tool sets their
// start values.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/tools/boxdragtool.h"
#include "platform/core/types.h"

class CPLPointList;

class CPolygonTool : public CBoxDragTool {
public:
    CPolygonTool();

    void OnLButtonUp(CToolView* pView, UINT nFlags, const CPoint& point) override;

    // The number of vertices, the "Convex" percentage and the mode (kPolygonPlain,
    // kPolygonStar, kPolygonStarLike).
    static int s_nPolygonSides;
    static int s_nPolygonRatio;
    static int s_nPolygonMode;

protected:
    CTempBoxFigure* NewFigure() override;
};

// The unit model of a polygon (bStar 0) or star of n vertices, first vertex at (0, 1): a
// polygon with its edge midpoints pulled towards the centre to nPercent, a star joining every
// second vertex (two figures when n is even). A polygon has at least 3 vertices, a star 5.
void BuildPolygonModel(int nVertex, BOOL bStar, int nPercent, CPLPointList& points);
