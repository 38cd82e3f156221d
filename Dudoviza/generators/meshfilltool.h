// CMeshFillTool: the tool that colours one cell of a mesh of crossing curves. The user drags a
// rectangle around the cell (Shift makes it a square, Ctrl doubles it about its left top
// corner) and picks a colour; the selection is then replaced by path items of the same
// curves, with nodes at the cell's corners, and a filled closed path for the cell, as one
// undo step. A closed figure of the selection that lies wholly inside the rectangle is taken
// as the cell as it stands.
#pragma once

#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/tools/drawtool.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"

class CGroupItem;
class CPath;
class CPolyLine;

// The message of a pick that finds no cell.
constexpr const char* kMsgMeshNoCell = "您未选中任何网孔或同时选择了多个网孔,请重选!";
// The band's pen: dotted, one pixel, red, drawn inverting.
constexpr COLORREF kMeshBandColor = RGB(255, 0, 0);

// The figures of a selection's outline sorted for one pick: those whose bounds miss the pick
// rectangle (as new path items in the group), those that touch it (the mesh), and a closed
// figure strictly inside it, which is the cell when there is one.
struct CMeshPickParts {
    CGroupItem* pGroup = nullptr;
    CPolyLine* pCell = nullptr;
};
// The last closed figure strictly inside the rectangle becomes the cell; other such figures
// join the group, so that none of the selection is lost. The mesh receives the rest.
CMeshPickParts SortPickFigures(const CPath& outline, const CFRect& rcPick, CPath& mesh);

class CMeshFillTool : public CDrawTool {
public:
    CMeshFillTool();
    ~CMeshFillTool() override;

    void OnLButtonDown(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnRButtonDown(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CToolView* pView, UINT nFlags, const CPoint& point) override;

    // The band drawn once, inverting: a second call with the same band takes it off.
    void DrawBand(CToolView* pView);
    // Finds the cell the document rectangle encloses, asks for its colour and replaces the
    // selection; a pick without a cell says so and changes nothing.
    void PickAndFill(CToolView* pView, const CFRect& rcPick);

    // The band in client pixels; empty while none is on the screen.
    CRect m_rcBand;
    // 1 from the left button's press to its release.
    int m_nDragging = 0;
};
