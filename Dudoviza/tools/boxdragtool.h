// CBoxDragTool: what the polygon and spiral tools share: a box dragged from the press point,
// shown as an inverting figure that follows the mouse and the Shift (square) and Ctrl
// (centred on the press point) keys at once, and put away by the right button.
#pragma once

#include "Dudoviza/tools/drawtool.h"

class CDC;
class CTempBoxFigure;

class CBoxDragTool : public CDrawTool {
public:
    explicit CBoxDragTool(int nShape);
    ~CBoxDragTool() override;

    void OnLButtonDown(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnRButtonDown(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnKeyDown(CToolView* pView, UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(CToolView* pView, UINT nChar, UINT nRepCnt, UINT nFlags) override;

    // The figure of the current drag; null before the first move and between drags.
    CTempBoxFigure* m_pTemp = nullptr;

protected:
    // A new figure for a drag, owned by the tool, reading the tool's keys (the tool is its
    // CModifierKeys).
    virtual CTempBoxFigure* NewFigure() = 0;
    // The figure drawn once more on a DC of the view in R2_NOTXORPEN (erased), then deleted.
    void EraseFigure(CToolView* pView);
    // The figure drawn once on a DC of the view in R2_NOTXORPEN; bRecompute first builds its
    // box again.
    void DrawFigure(CToolView* pView, BOOL bRecompute = FALSE);
};
