// CLine: the straight-segment item (type 1), two end points in no particular order. Line
// items come only from archives (drawings, blocks, the clipboard) and from cloning.
#pragma once

#include "Dudoviza/items/gitem.h"

class CLine : public CGItem {
    DECLARE_SERIAL(CLine)
public:
    CLine();
    CLine(CFPoint start, CFPoint end);
    CLine(int x1, int y1, int x2, int y2);
    CLine(const CLine& other);
    // CopyFrom, then both points.
    CLine& operator=(const CLine& other);

    void SetStartPoint(CFPoint p);
    void SetEndPoint(CFPoint p);
    void SetPoints(CFPoint start, CFPoint end);
    void MoveStartPoint(CFPoint v);
    void MoveEndPoint(CFPoint v);
    CFPoint GetMidPoint() const { return 0.5 * (m_ptStart + m_ptEnd); }
    CFPoint GetStartPoint() const { return m_ptStart; }
    CFPoint GetEndPoint() const { return m_ptEnd; }

    // The item part, then start and end (four doubles).
    void Serialize(CArchive& ar) override;
    CGItem* Clone(int nFlag) override;
    void Offset(double dx, double dy) override;
    CGItem* Rotate(CFPoint centre, double angle) override;
    CGItem* RotateCS(CFPoint centre, CFComplex cs) override;
    // About the line's midpoint.
    void Scale(double sx, double sy) override;
    CGItem* AxisScaleCS(CFPoint centre, CFComplex direction, double factor) override;
    CGItem* AxisScale(CFPoint centre, double angle, double factor) override;
    CGItem* Transform(const CFMatrix& matrix) override;
    void RecalcBoundRect() override;
    void GetClosePaths(CClosePathList& list) override;
    void GetPath(CPath& path) override;
    // The segment, clipped to the visible area, as a GDI path.
    BOOL DrawPathMatrix(CDC* pDC, CItemView* pView, const CFMatrix& matrix) override;
    BOOL DrawPath(CDC* pDC, CItemView* pView) override;
    double GetDistance(CFPoint point) override;
    // Always stroked, whatever the width; never filled.
    BOOL OutputPS(CFile* pFile, int nUnused, CPSExport* pExport) override;

    CFPoint m_ptStart;
    CFPoint m_ptEnd;
};
