// CPolygon: the regular polygon and star item (type 8). The outline is an embedded path in
// document coordinates; beside it the matrix says where the unit model (vertices on the unit
// circle, the first at (0, 1)) lies in the drawing. Every transform is applied to both, so node
// editing can repeat each change, rotated, in every sector and keep the n-fold symmetry.
//
// Point counts of the outline (n vertices): a polygon or a star with odd n is one figure of
// n equal sectors and a closing point (count mod n = 1); a star with even n is two figures,
// each a polygon of n / 2 vertices (count mod n = 2).
#pragma once

#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/items/gpolyline.h"

class CNodeEditState;
class CSelectNode;

// The fewest vertices of a polygon and of a star.
constexpr int kPolygonMinVertices = 3;
constexpr int kStarMinVertices = 5;

class CPolygon : public CGItem {
    DECLARE_SERIAL(CPolygon)
public:
    // The unit model of nVertex vertices; nPercent pulls a polygon's edge middles towards the
    // centre (100 leaves them on the edges; a star ignores it).
    CPolygon(int nVertex = 5, int bStar = 0, int nPercent = 50);
    CPolygon(const CPolygon& other);
    ~CPolygon() override;

    // The item part, the outline as a whole path, the matrix, the vertex count and the star
    // flag. A loaded polygon whose count or outline breaks the rules above is marked invalid.
    void Serialize(CArchive& ar) override;
    CGItem* Clone(int nFlag) override;
    void Offset(double dx, double dy) override;
    CGItem* RotateCS(CFPoint centre, CFComplex cs) override;
    void Scale(double sx, double sy) override;
    CGItem* Transform(const CFMatrix& matrix) override;
    // The outline's bounds with its own line width's allowance.
    void RecalcBoundRect() override;
    void GetPath(CPath& path) override;
    BOOL DrawPathMatrix(CDC* pDC, CItemView* pView, const CFMatrix& matrix) override;
    BOOL DrawPath(CDC* pDC, CItemView* pView) override;
    double GetDistance(CFPoint point) override;
    double GetNearestPoint(CItemView* pView, CFPoint point, CFPoint* pOut, unsigned int nMaxPixels) override;

    // The vertex count and the outline keep the point-count rule (the outline's sectors).
    BOOL HasValidShape() const;

    // Symmetry; indices count the outline's points from 0 (gpolygon_nodes.cpp).
    BOOL IsCorrespondingNode(int i, int j) const;
    BOOL CorrespondsToFirst(POSITION pos) const;
    int GetSector(int i) const;
    // Copies the point at pos, rotated, to every corresponding point.
    void SyncCorrespondingNodes(POSITION pos, BOOL bCopyType);
    // Inserts pt after the point at pos and its rotations after every corresponding point.
    void InsertCorrespondingNodes(POSITION pos, CFPoint pt, int nType);
    // Removes the point at pos and every corresponding point; FALSE when pos is not in the
    // outline or the outline is left empty.
    BOOL RemoveCorrespondingNodes(POSITION pos);
    void MoveSelectNode(const CSelectNode& rec, double dx, double dy);
    // Appends the record unless a corresponding node is selected already.
    void AddSelectNode(CItemView* pView, const CSelectNode& rec);
    void SelectNodesInRect(CItemView* pView, const CRect& rect);
    void DrawEditNodes(CDC* pDC, CItemView* pView);
    void GetNodeButtonState(CItemView* pView);

    // Gives the point at pos, and through it every corresponding point, a new type (movetos
    // and close points keep theirs).
    void SetCorrespondingTypes(POSITION pos, int nType);
    // Moves the point at pos to pt and every corresponding point with it.
    void SetSymmetricPoint(POSITION pos, const CFPoint& pt);

    // The Node Editor's shape operations, repeated in every sector (gpolygon_nodeops.cpp).
    void AddNodes(CItemView* pView);
    void DeleteNodes(CItemView* pView);
    void NodesToLine(CItemView* pView);
    void NodesToCurve(CItemView* pView);
    void CuspNodes(CItemView* pView);
    void SmoothNodes(CItemView* pView);
    void SymmetricalNodes(CItemView* pView);
    void ReduceNodes(CItemView* pView);

    // Node editing by mouse on the outline (gpolygon_nodeedit.cpp): as the path item's, with
    // every change repeated in each sector; each handler expects the polygon to be the view's
    // item under node editing.
    void OnEditLButtonDown(CItemView* pView, UINT nFlags, CPoint point) override;
    void OnEditMouseMove(CItemView* pView, UINT nFlags, CPoint point) override;
    void OnEditLButtonUp(CItemView* pView, UINT nFlags, CPoint point) override;

private:
    // The common end of the shape operations: the records read the outline again, the marks
    // are drawn and the polygon repainted.
    void FinishNodeOperation(CItemView* pView, CNodeEditState& state, BOOL bRelocate);
    // SMOOTH and SYMMETRICAL.
    void AlignSelectedNodes(CItemView* pView, BOOL bSymmetrical);

public:
    CFMatrix m_Matrix;
    int m_nVertex = 5;
    int m_bStar = 0;
    CPolyLine m_Outline;
};
