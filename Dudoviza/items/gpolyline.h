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

#include "Dudoviza/geometry/plpointlist.h"
#include "Dudoviza/items/gitem.h"

class CFigure;
class CPath;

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

    CPLPointList m_PointList;
};

// Empty the item's list and append the figure's points, or those of every figure of the path.
// The bounds-valid flag is left alone: callers that change an existing item clear it.
void FigureToPolyLine(const CFigure& figure, CPolyLine* pTarget);
void PathToPolyLine(const CPath& path, CPolyLine* pTarget);
