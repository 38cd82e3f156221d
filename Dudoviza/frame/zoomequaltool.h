// CZoomEqualTool: a click shows the drawing at one pixel per point, centred on the clicked
// point, and puts the pointer at the centre of the window, where that point now lies.
#pragma once

#include "Dudoviza/tools/drawtool.h"

class CZoomEqualTool : public CDrawTool {
public:
    CZoomEqualTool();

    void OnLButtonDown(CToolView* pView, UINT nFlags, const CPoint& point) override;
};
