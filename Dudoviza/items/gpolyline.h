// CPolyLine: the general path item of a drawing (type 7). Any number of figures of straight
// and cubic Bezier segments, open or closed, in one list of typed points:
//   0 moveto: starts a figure;
//   1 lineto: a line from the previous node;
//   3 Bezier point: three in a row, control 1, control 2, end;
//   4 close: alone, the closing line back to the figure's moveto; as the third point of a
//     Bezier triple, the closing curve ending at the moveto. It carries the moveto's
//     coordinates, but drawing, bounds, distance and PostScript take the moveto's position.
// Most generators deliver their output as path items, the node editor reshapes them, and
// other items of this layer derive from them (the envelope frame) or turn into them.
//
// The list is walked and kept by POSITION: a position stays valid until its own point is
// removed, so editors may hold positions across calls.
#pragma once

#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/geometry/plpointlist.h"
#include "Dudoviza/items/gitem.h"

class CFigure;
class CNodeEditState;
class CNodeSegment;
class CPath;
class CSelectNode;
class CSelectSegment;

class CPolyLine : public CGItem {
    DECLARE_SERIAL(CPolyLine)
public:
    CPolyLine();
    CPolyLine(const CPolyLine& other);
    ~CPolyLine() override;

    // The item part, then the points (count, then x, y and type of each). A loaded list whose
    // point grammar is damaged is repaired (see the source).
    void Serialize(CArchive& ar) override;
    CGItem* Clone(int nFlag) override;
    void Offset(double dx, double dy) override;
    CGItem* Rotate(CFPoint centre, double angle) override;
    CGItem* RotateCS(CFPoint centre, CFComplex cs) override;
    void Scale(double sx, double sy) override;
    CGItem* AxisScaleCS(CFPoint centre, CFComplex direction, double factor) override;
    CGItem* AxisScale(CFPoint centre, double angle, double factor) override;
    CGItem* Transform(const CFMatrix& matrix) override;
    // Exact Bezier extremes; an empty list gives (0, 0, 0, 0).
    void RecalcBoundRect() override;
    // The closed figures only.
    void GetClosePaths(CClosePathList& list) override;
    // One figure per moveto, and the figure being collected at the end even when empty.
    void GetPath(CPath& path) override;
    BOOL Draw(CDC* pDC, CItemView* pView) override;
    BOOL DrawPathMatrix(CDC* pDC, CItemView* pView, const CFMatrix& matrix) override;
    BOOL DrawPath(CDC* pDC, CItemView* pView) override;
    double GetDistance(CFPoint point) override;
    // Nodes and the midpoints of straight segments; never Bezier controls.
    double GetNearestPoint(CItemView* pView, CFPoint point, CFPoint* pOut, unsigned int nMaxPixels) override;
    BOOL OutputPSPath(CFile* pFile, int nUnused, CPSExport* pExport) override;

    // The path item's own virtual operation, after those of CGItem: the attributes
    // (CopyFrom) and every point of the other path.
    virtual void CopyPolyLine(const CPolyLine& other);

    BOOL HasSeveralFigures() const;
    // The whole path reversed: figures in reverse order, each run backwards, every segment
    // keeping its kind.
    void GetReversedPoints(CPLPointList& out) const;
    // Every straight segment, closing ones included, as an equivalent Bezier.
    void LinesToCurves();

    // Node editing (nodeeditstate.h). Device coordinates are client pixels of the view; the
    // selection and the chosen segment are the view's node-edit state. Selection, navigation,
    // hit tests and marks: gpolyline_nodes.cpp.
    BOOL HitTestNode(CItemView* pView, int x, int y, CSelectNode& rec);
    // kNodePart... of the part of one selected node under the point.
    int HitTestNodeHandle(const CSelectNode& rec, CItemView* pView, int x, int y);
    BOOL HitTestSegment(CItemView* pView, int x, int y, CSelectSegment& seg);
    // Appends a record for every node inside the client rectangle that is not selected yet.
    void SelectNodesInRect(CItemView* pView, const CRect& rect);
    // Fills the incoming and outgoing data and the node kind from the node and the figure;
    // returns the node kind.
    int CompleteSelectNode(CSelectNode& rec);
    // Refreshes a record after the list changed; a record whose node is gone gets a null node.
    int RelocateSelectNode(CSelectNode& rec);
    int SelectPrevNode(CSelectNode& rec);
    int SelectNextNode(CSelectNode& rec);
    // The selected record of the node at pos, or null.
    CSelectNode* FindSelectNode(CNodeEditState& state, POSITION pos);
    // kNodeCusp, kNodeSmooth or kNodeSymmetrical from the geometry.
    int GetNodeKind(const CSelectNode& rec);
    // Moves the node with the controls next to it.
    void MoveSelectNode(CSelectNode rec, double dx, double dy);
    void UpdateSegmentPoint(CSelectSegment& seg);
    void GetInSegment(POSITION posStart, POSITION posEnd, POSITION posLastNode, POSITION posNode, CNodeSegment& seg);
    void GetOutSegment(POSITION posStart, POSITION posEnd, POSITION posLastNode, POSITION posNode, CNodeSegment& seg);
    // Marks, drawn with the DC's raster operation (inverting: a second drawing erases).
    void DrawEditNodes(CDC* pDC, CItemView* pView);
    void DrawSelectedNodes(CDC* pDC, CItemView* pView);
    void DrawSelectedNode(CDC* pDC, CItemView* pView, const CSelectNode& rec);
    void DrawInsertionMark(CDC* pDC, CItemView* pView);
    void DrawSegmentFeedback(CDC* pDC, CItemView* pView, CNodeSegment seg);
    void DrawOutlineFeedback(CDC* pDC, CItemView* pView);
    // DrawSelectedNodes on a DC of the view's window: the operations erase the marks before a
    // change and draw them after it.
    void DrawSelectedNodesOnView(CItemView* pView);
    // Enables the Node Editor's buttons for the current selection.
    void GetNodeButtonState(CItemView* pView);

    // The Node Editor's shape operations on the selected nodes, each one undo step
    // (gpolyline_nodeops.cpp).
    void AddNodes(CItemView* pView);
    void DeleteNodes(CItemView* pView);
    void NodesToLine(CItemView* pView);
    void NodesToCurve(CItemView* pView);
    void CuspNodes(CItemView* pView);
    void SmoothNodes(CItemView* pView);
    void SymmetricalNodes(CItemView* pView);
    void ReduceNodes(CItemView* pView);
    // Makes the node smooth: its controls on one line through it.
    void AlignNodeControls(CSelectNode& rec);
    // The one Bezier that takes the place of the two segments at a deleted node, with the end
    // directions and curvatures of the old ones; the node's controls are replaced, the node
    // itself stays for the caller to remove.
    void MergeSegmentsAt(const CSelectNode& rec);
    // The two controls of that Bezier, the list untouched.
    void GetMergedControls(const CSelectNode& rec, CFPoint& c1, CFPoint& c2) const;
    // The unit direction a smooth node's controls take, from both controls of a node between
    // two Beziers; zero when the controls give none.
    CFVector SmoothDirectionAt(const CSelectNode& rec) const;

    // Opening, joining and extracting figures (gpolyline_figures.cpp).
    void BreakNodes(CItemView* pView);
    void JoinNodes(CItemView* pView);
    void AutoJoinNodes(CItemView* pView);
    void ExtractSubpath(CItemView* pView);

    // Node editing by mouse (gpolyline_nodeedit.cpp): the node-edit tool hands the path the
    // press, the moves and the release; a press picks a handle of the single selected node,
    // a node, a segment or nothing, and the release makes a drag one undo step.
    void OnEditLButtonDown(CItemView* pView, UINT nFlags, CPoint point) override;
    void OnEditMouseMove(CItemView* pView, UINT nFlags, CPoint point) override;
    void OnEditLButtonUp(CItemView* pView, UINT nFlags, CPoint point) override;

    CPLPointList m_PointList;
};

// Empty the item's list and append the figure's points, or those of every figure of the path.
// The bounds-valid flag is left alone: callers that change an existing item clear it.
void FigureToPolyLine(const CFigure& figure, CPolyLine* pTarget);
void PathToPolyLine(const CPath& path, CPolyLine* pTarget);
