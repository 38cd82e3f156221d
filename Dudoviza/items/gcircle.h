// CCircle: the circle item (type 3), a centre and a radius. Circles come only from archives
// and cloning (the circle command makes an ellipse). A circle stays a circle: rotations move
// its centre, scalings change its radius only, and a general transform leaves it unchanged.
#pragma once

#include "Dudoviza/items/gitem.h"

class CCircle : public CGItem {
    DECLARE_SERIAL(CCircle)
public:
    CCircle();
    CCircle(CFPoint centre, double dRadius);
    CCircle(const CCircle& other);

    void SetCenter(CFPoint centre);
    void MoveBy(CFPoint offset);
    void SetRadius(double dRadius);
    void Copy(const CCircle& other);

    // The item part, then centre x, centre y and radius (three doubles).
    void Serialize(CArchive& ar) override;
    CGItem* Clone(int nFlag) override;
    void Offset(double dx, double dy) override;
    CGItem* Rotate(CFPoint centre, double angle) override;
    CGItem* RotateCS(CFPoint centre, CFComplex cs) override;
    // The radius grows by the larger of the two factors' magnitudes; the centre stays.
    void Scale(double sx, double sy) override;
    // A general transform (a skew of a selection holding the circle) leaves the circle as it
    // is; that is its answer, not a shape operation it lacks.
    CGItem* Transform(const CFMatrix& matrix) override;
    void RecalcBoundRect() override;
    void GetClosePaths(CClosePathList& list) override;
    // Four Bezier quarters from (cx + r, cy), anticlockwise on the screen.
    void GetPath(CPath& path) override;
    BOOL DrawPathMatrix(CDC* pDC, CItemView* pView, const CFMatrix& matrix) override;
    BOOL DrawPath(CDC* pDC, CItemView* pView) override;
    double GetDistance(CFPoint point) override;
    BOOL OutputPSPath(CFile* pFile, int nUnused, CPSExport* pExport) override;

    CFPoint m_ptCenter;
    double m_dRadius = 0.0;
};

// 4 (sqrt 2 - 1) / 3: the control distance of a Bezier quarter of the unit circle.
constexpr double kBezierCircleFactor = 0.5522847498307936;
