// CEllipse: the ellipse item (type 6) behind the circle and ellipse commands: the two ends P1
// and P2 of one axis and the half length m of the other (which may be the longer one). The
// ellipse is c + a cos t u + m sin t n, with c the middle of P1 P2, a half its length, u the
// unit direction from P2 to P1 and n = u turned a quarter anticlockwise.
//
// It stays an ellipse under every transform: a general matrix gives the exact image with new
// principal axes; scalings and one-axis stretches map the stored axis and recompute m.
#pragma once

#include "Dudoviza/items/gitem.h"

class CEllipse : public CGItem {
    DECLARE_SERIAL(CEllipse)
public:
    CEllipse();
    CEllipse(CFPoint p1, CFPoint p2, double dMinorAxis);
    CEllipse(const CEllipse& other);

    void GetAxisPoints(CFPoint& p1, CFPoint& p2) const;
    double GetMinorAxis() const { return m_dMinorAxis; }
    void SetMinorAxis(double dMinorAxis);
    CFPoint GetCenterPoint() const { return 0.5 * (m_ptAxis1 + m_ptAxis2); }
    void Copy(const CEllipse& other);

    // The item part, then P1, P2 and m (five doubles).
    void Serialize(CArchive& ar) override;
    CGItem* Clone(int nFlag) override;
    void Offset(double dx, double dy) override;
    CGItem* Rotate(CFPoint centre, double angle) override;
    CGItem* RotateCS(CFPoint centre, CFComplex cs) override;
    void Scale(double sx, double sy) override;
    CGItem* AxisScaleCS(CFPoint centre, CFComplex direction, double factor) override;
    CGItem* AxisScale(CFPoint centre, double angle, double factor) override;
    CGItem* Transform(const CFMatrix& matrix) override;
    void RecalcBoundRect() override;
    // Four Bezier quarters from P1, through c + m n and P2; nothing when P1 and P2 coincide
    // exactly.
    void GetClosePaths(CClosePathList& list) override;
    void GetPath(CPath& path) override;
    BOOL DrawPathMatrix(CDC* pDC, CItemView* pView, const CFMatrix& matrix) override;
    BOOL DrawPath(CDC* pDC, CItemView* pView) override;
    // Measured along the ray from the centre through the point.
    double GetDistance(CFPoint point) override;
    // The centre, the axis ends and the ends of the other axis.
    double GetNearestPoint(CItemView* pView, CFPoint point, CFPoint* pOut, unsigned int nMaxPixels) override;
    BOOL OutputPSPath(CFile* pFile, int nUnused, CPSExport* pExport) override;

    CFPoint m_ptAxis1;
    CFPoint m_ptAxis2;
    double m_dMinorAxis = 0.0;

private:
    BOOL HasAxis() const { return m_ptAxis1.x != m_ptAxis2.x || m_ptAxis1.y != m_ptAxis2.y; }
    // The 13 outline points: P1, four Bezier triples, the last ending at P1.
    void GetOutlinePoints(CFPoint points[13]) const;
};
