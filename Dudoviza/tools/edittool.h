// CEditTool: the select tool (shape kShapeSelect), current when the program starts. A click
// selects an object (Shift+click deselects it); clicking a selected object shows its scale
// handles, then its rotate and skew marks, then nothing. Dragging moves the object whose
// handles are shown, scales it by a handle, rotates it by a corner mark, skews it by a side
// mark, or moves its rotation centre. A press on empty paper starts the view's rubber-band
// selection, a press on a shown guideline the view's guideline drag.
//
// Every finished transformation is one undo record and marks the document modified.
#pragma once

#include "Dudoviza/tools/drawtool.h"
#include "platform/core/pointrect.h"

class CGItem;

// The program's cursors of the rotate and skew drags.
constexpr UINT kCursorRotate = 10027;
constexpr UINT kCursorSkewHorz = 10028;
constexpr UINT kCursorSkewVert = 10029;

// The view's pending commands the tool starts: the rubber-band selection (Select's id) and the
// guideline drag.
constexpr int kCommandSelectRect = 32800;
constexpr int kCommandGuideLineDrag = 32821;

class CEditTool : public CDrawTool {
public:
    CEditTool();
    ~CEditTool() override;

    void OnLButtonDown(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonDblClk(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnToolHook(CToolView* pView) override;

    // 1 when the object under the last press is the one whose handles are shown, or when no
    // object has handles.
    int m_bSameItem = 1;
    // The focus rectangle last drawn while scaling, in client pixels.
    CRect m_rcTrack;

private:
    // The press, split by what it grabbed.
    BOOL GrabHandle(CToolView* pView, const CFPoint& p);
    BOOL GrabGuideLine(CToolView* pView, const CFPoint& p);
    void StartRubberBand(CToolView* pView, const CFPoint& p);
    void SetAnchor(CToolView* pView, CGItem* pItem, const CFPoint& p, const CPoint& point);
    // The drag's feedback by mode.
    void TrackMove(CToolView* pView, const CFPoint& q, const CPoint& c);
    void TrackScale(CToolView* pView, UINT nFlags, const CFPoint& q);
    void TrackMark(CToolView* pView, const CPoint& c, const CFPoint& q);
    void TrackCentre(CToolView* pView, CGItem* pItem, const CPoint& c, const CFPoint& q);
    // The release, split by what it finishes.
    void Click(CToolView* pView, UINT nFlags);
    void FinishMove(CToolView* pView, const CFPoint& d);
    void FinishScale(CToolView* pView, UINT nFlags, const CFPoint& d);
    void FinishMark(CToolView* pView, const CPoint& c);
    CGItem* FinishRotate(CToolView* pView, CGItem* pItem, const CPoint& c, const CPoint& centreClient);
    CGItem* FinishSkew(CToolView* pView, CGItem* pItem, const CPoint& c);
    // The shown handles' object when shown in a non-zero mode; null otherwise.
    CGItem* HandlesItem(CToolView* pView) const;
    // The client position of the grabbed mark on the bounds grown by the handles' outset.
    CPoint GrabbedMarkPoint(CToolView* pView, CGItem* pItem) const;
    // The skew outline of a side mark, drawn with the dotted inverting pen.
    // nShift kNoOutline draws the fixed side alone.
    void DrawSkewOutline(CToolView* pView, CGItem* pItem, int nShift);
    void DrawRotatedOutline(CToolView* pView);
    // How far the pointer at c has dragged the grabbed side mark along its side.
    int SkewShift(CToolView* pView, CGItem* pItem, const CPoint& c) const;
    // The feedback of a drag that ended where it began taken off the screen.
    void EraseFeedback(CToolView* pView);

    static constexpr int kNoOutline = 0x7FFFFFFF;
};
