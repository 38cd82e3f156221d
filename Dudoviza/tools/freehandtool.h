// CFreeHandTool: records a stroke while the button is held and turns it into a path, node by
// node or fitted to lines and curves within the "Autotrace" tolerance.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/tools/drawtool.h"
#include "platform/core/array.h"

class CPolyLine;

class CFreeHandTool : public CDrawTool {
public:
    CFreeHandTool();

    void OnLButtonDown(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnRButtonDown(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CToolView* pView, UINT nFlags, const CPoint& point) override;

    // The fitting tolerance in pixels; 0 keeps every recorded point as a node.
    static int s_nFreeHandTolerance;
    // The stroke in document points.
    static CArray<CFPoint> s_FreeHandPoints;

    // The last stroke became an object or was erased.
    int m_bStrokeDone = 1;
};

// The path of a stroke: with a tolerance (document units) above 0 fitted to lines and
// Beziers, else a line to every point. Null for fewer than three points.
CPolyLine* MakeFreeHandPath(const CFPoint* pPoints, int nCount, double dTolerance);
