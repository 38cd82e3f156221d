// CTextTool: places the text caret. A press on a text object opens it for typing at the
// pressed character, and a drag selects from there to the released character; a press
// anywhere else keeps the point where the first character typed makes a new text, and shows
// the window's caret there until it does.
#pragma once

#include "Dudoviza/tools/drawtool.h"

class CTextTool : public CDrawTool {
public:
    CTextTool();

    void OnLButtonDown(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CToolView* pView, UINT nFlags, const CPoint& point) override;
};
