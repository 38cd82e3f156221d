// CEllipseSin: a closed curve winding around an ellipse with a sine modulation, placed by its
// own matrix. It has bounds, a distance and transforms but no outline: it draws nothing and
// gives no path. It has no run-time class of its own, so archiving one writes a plain item
// (class name "CGItem", type code 0) and loading gives a plain item back.
#pragma once

#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/items/gitem.h"

class CEllipseSin : public CGItem {
public:
    // k (the amplitude factor) must not be negative.
    CEllipseSin(double rx, double ry, double k, int nWaves, double phase);
    CEllipseSin(const CEllipseSin& other);
    ~CEllipseSin() override;

    // The item part through CopyFrom, then the five values and the placement.
    void Copy(const CEllipseSin& other);
    // The curve point of the local angle t, before the placement.
    CFPoint PointAt(double t) const;

    CGItem* Clone(int nFlag) override;
    void Offset(double dx, double dy) override;
    CGItem* Rotate(CFPoint centre, double angle) override;
    CGItem* AxisScale(CFPoint centre, double angle, double factor) override;
    // The placed frame of radii rx + k and ry + k.
    void RecalcBoundRect() override;
    BOOL DrawPath(CDC* pDC, CItemView* pView) override;
    // Measured in the local frame, to the curve point at the ellipse angle of the point.
    double GetDistance(CFPoint point) override;

    double m_dRadiusX;
    double m_dRadiusY;
    double m_dAmplitude;
    int m_nWaves;
    double m_dPhase;
    CFMatrix m_Matrix;
};
