// CLocateTool: a document's drawing aids, the grid, the guidelines and the snap switches.
// Mouse points pass through it on their way to the tools: onto a nearby item outline, a
// guideline or the crossing of two, or the nearest grid node. It also draws the grid and the
// guidelines and finds the guideline under the cursor for dragging.
//
// Only the guidelines are stored (by the document, as a list of GUIDELINE objects); the
// switches and the grid live in memory and start anew with every document.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/fvector.h"
#include "platform/core/list.h"
#include "platform/core/object.h"

class CAllLayer;
class CDC;
class CItemView;

// The infinite line through m_ptOrigin along m_vDirection.
class GUIDELINE : public CObject {
    DECLARE_SERIAL(GUIDELINE)
public:
    GUIDELINE() = default;

    // Origin x, y, direction x, y (doubles), then the kind (16 bits).
    void Serialize(CArchive& ar) override;

    // 0 horizontal, 1 vertical, 2 through two points, 3 given by an angle.
    short m_nType = 0;
    CFPoint m_ptOrigin;
    CFVector m_vDirection;
};

// What the tool asks of the document that owns it: the drawing whose items it snaps to.
class CLocateToolOwner {
public:
    virtual CAllLayer* GetCurrentDrawing() = 0;

protected:
    ~CLocateToolOwner() = default;
};

class CLocateTool : public CObject {
public:
    CLocateTool() = default;
    // Deletes every guideline.
    ~CLocateTool() override;
    CLocateTool(const CLocateTool&) = delete;
    CLocateTool& operator=(const CLocateTool&) = delete;

    // An item outline, then a guideline, then the grid, as the switches allow; the field is in
    // pixels. With nothing in reach *pOut is the point and the result FALSE.
    BOOL SnapPoint(CItemView* pView, CFPoint point, CFPoint* pOut, unsigned int nField);
    // The nearest guideline's foot, or the crossing of the nearest two when that is in reach.
    BOOL SnapToGuideLines(CItemView* pView, CFPoint point, CFPoint* pOut, unsigned int nField);
    // The nearest grid node (an exact half goes away from zero).
    void SnapToGrid(CItemView* pView, CFPoint point, CFPoint* pOut);
    BOOL IsSnapOff() const;
    // The guideline nearest the point within 8 pixels.
    BOOL HitTestGuideLine(CItemView* pView, CFPoint point, POSITION* pPos);
    void DrawGrid(CDC* pDC, CItemView* pView);
    void DrawGuideLines(CDC* pDC, CItemView* pView);
    void DrawNewGuideLine(CDC* pDC, CItemView* pView, CFPoint point, CFVector direction);

    // The grid cell in points.
    double GetCellWidth() const;
    double GetCellHeight() const;

    int m_bShowGuideLines = 1;
    int m_bSnapToGuideLines = 0;
    int m_bShowGrid = 0;
    int m_bSnapToGrid = 0;
    CTypedPtrList<CObList, GUIDELINE*> m_GuideLineList{10};
    int m_bSnapToObjects = 0;
    // Cells per metre.
    double m_dGridX = 1000.0;
    double m_dGridY = 1000.0;
    // Not part of the tool's data: the document that answers the drawing to snap to.
    CLocateToolOwner* m_pOwner = nullptr;
};

// The part of the guideline inside the view's visible area, in document points.
void GetGuideLineSegment(CItemView* pView, GUIDELINE* pGuide, CFPoint* p1, CFPoint* p2);
// The part of the line through origin along direction inside the rectangle (y up); the end
// with the smaller x first. FALSE when the line misses the rectangle or has no direction.
BOOL ClipGuideLine(const CFRect& visible, CFPoint origin, CFVector direction, CFPoint* p1, CFPoint* p2);
