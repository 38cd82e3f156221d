// CRelief: the linear relief item (type 14), the hatch lines GenerateRelief computed, held as
// one flat list of path points: 0 moveto, 1 lineto, 3 Bezier point (control 1, control 2,
// end), 4 closepath. A Bezier triple whose third point is a closepath ends at its figure's
// moveto and closes the figure. A relief is plain line work: it is never regenerated, never
// filled, and it hits anywhere inside its bounds.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/items/gitem.h"
#include "platform/core/array.h"

class CRelief : public CGItem {
    DECLARE_SERIAL(CRelief)
public:
    CRelief();
    // The points of all the path's figures in order.
    explicit CRelief(const CPath& path);
    CRelief(const CRelief& other);
    ~CRelief() override;

    // Replaces the points by those of the path; the bounds flag is left alone.
    void SetPath(const CPath& path);

    // The item part, then the points (count, then x, y and type of each), unchanged.
    void Serialize(CArchive& ar) override;
    CGItem* Clone(int nFlag) override;
    // Seven device pixels anywhere strictly inside the bounds.
    double GetHitDistance(CFPoint point, CItemView* pView) override;
    void Offset(double dx, double dy) override;
    CGItem* RotateCS(CFPoint centre, CFComplex cs) override;
    // About the centre of the bounds.
    void Scale(double sx, double sy) override;
    CGItem* Transform(const CFMatrix& matrix) override;
    // Tight around the curves, not their control points; an empty relief keeps its bounds.
    void RecalcBoundRect() override;
    void GetPath(CPath& path) override;
    // Stroked only, in pieces of about 50 points, so that thousands of lines keep the GDI
    // path small. Draws nothing (and returns 0) with fewer than two points.
    BOOL Draw(CDC* pDC, CItemView* pView) override;
    BOOL DrawPath(CDC* pDC, CItemView* pView) override;
    void FillWhite(CDC* pDC, CItemView* pView, const CFMatrix& matrix) override;
    // 0 strictly inside the outer bounds, 32767 elsewhere.
    double GetDistance(CFPoint point) override;
    BOOL OutputPSPath(CFile* pFile, int nUnused, CPSExport* pExport) override;
    // Stroked with the line attributes, never filled.
    BOOL OutputPS(CFile* pFile, int nUnused, CPSExport* pExport) override;
    void OutputPSFillWhite(CFile* pFile, int nUnused, CPSExport* pExport) override;

    CArray<CPLPoint> m_Points;
};
