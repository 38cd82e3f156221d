/*
 * Keeps an ellipse as the two ends of one axis and the half-length of the axis across it, and
 * works out centre, direction and outline from these on demand. Moves and rotations touch only the
 * ends, while scalings and Transform also recompute the half-length. GetOutlinePoints supplies the
 * Bezier quarters for closed paths, paths and drawing, whereas GetDistance and the PostScript
 * output use the ellipse itself. Coincident ends give no direction, so much of the code tests for
 * an axis before dividing by its length.
 */
#include "Dudoviza/items/gellipse.h"

#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/output/psexport.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/gdi/dc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_SERIAL(CEllipse, CGItem, 1)

CEllipse::CEllipse()
{
    m_nType = ITEM_ELLIPSE;
}

// dMinorAxis is a half-length, measured from the centre, whereas p1 and p2 span a full axis. It
// may exceed half the distance between them.
CEllipse::CEllipse(CFPoint p1, CFPoint p2, double dMinorAxis) : m_ptAxis1(p1), m_ptAxis2(p2), m_dMinorAxis(dMinorAxis)
{
    m_nType = ITEM_ELLIPSE;
}

CEllipse::CEllipse(const CEllipse& other)
    : CGItem(other), m_ptAxis1(other.m_ptAxis1), m_ptAxis2(other.m_ptAxis2), m_dMinorAxis(other.m_dMinorAxis)
{
}

void CEllipse::GetAxisPoints(CFPoint& p1, CFPoint& p2) const
{
    p1 = m_ptAxis1;
    p2 = m_ptAxis2;
}

void CEllipse::SetMinorAxis(double dMinorAxis)
{
    m_dMinorAxis = dMinorAxis;
    InvalidateBounds();
}

void CEllipse::Copy(const CEllipse& other)
{
    CopyFrom(other);
    m_ptAxis1 = other.m_ptAxis1;
    m_ptAxis2 = other.m_ptAxis2;
    m_dMinorAxis = other.m_dMinorAxis;
    m_bBoundsValid = other.m_bBoundsValid;
}

void CEllipse::Serialize(CArchive& ar)
{
    CGItem::Serialize(ar);
    if (ar.IsStoring())
        ar << m_ptAxis1 << m_ptAxis2 << m_dMinorAxis;
    else
        ar >> m_ptAxis1 >> m_ptAxis2 >> m_dMinorAxis;
}

CGItem* CEllipse::Clone(int nFlag)
{
    ASSERT(nFlag == 1);
    return new CEllipse(*this);
}

void CEllipse::Offset(double dx, double dy)
{
    m_ptAxis1 += CFPoint(dx, dy);
    m_ptAxis2 += CFPoint(dx, dy);
    OffsetBounds(dx, dy);
}

CGItem* CEllipse::Rotate(CFPoint centre, double angle)
{
    // Turning keeps lengths, so m_dMinorAxis needs no change.
    m_ptAxis1.Rotate(centre, angle);
    m_ptAxis2.Rotate(centre, angle);
    InvalidateBounds();
    return this;
}

CGItem* CEllipse::RotateCS(CFPoint centre, CFComplex cs)
{
    m_ptAxis1.RotateCS(centre, cs);
    m_ptAxis2.RotateCS(centre, cs);
    InvalidateBounds();
    return this;
}

void CEllipse::Scale(double sx, double sy)
{
    // Centre, length and direction are taken before the ends move. For ends (10, 0) and (-10, 0)
    // with half-length 5, factors 2 and 3 give ny = 1, a half-length of 15 and ends at x = 20 and
    // -20.
    const CFPoint c = GetCenterPoint();
    const double L = PointDistance(m_ptAxis1, m_ptAxis2);
    if (L > 0.0) {
        // The other axis grows by the stretch of its direction.
        const double nx = -(m_ptAxis1.y - m_ptAxis2.y) / L, ny = (m_ptAxis1.x - m_ptAxis2.x) / L;
        m_dMinorAxis *= std::sqrt(sx * sx * nx * nx + sy * sy * ny * ny);
    } else {
        // Ends that coincide give no direction: the degenerate ellipse (a circle of radius m
        // by its bounds) grows as a circle does.
        m_dMinorAxis *= std::max(std::fabs(sx), std::fabs(sy));
    }
    for (CFPoint* p : {&m_ptAxis1, &m_ptAxis2})
        *p = CFPoint(c.x + sx * (p->x - c.x), c.y + sy * (p->y - c.y));
    InvalidateBounds();
}

CGItem* CEllipse::AxisScaleCS(CFPoint centre, CFComplex direction, double factor)
{
    ASSERT(HasAxis());
    if (!HasAxis())
        return this;
    const CFPoint c = GetCenterPoint();
    const double L = PointDistance(m_ptAxis1, m_ptAxis2);
    const CFPoint n(-(m_ptAxis1.y - m_ptAxis2.y) / L, (m_ptAxis1.x - m_ptAxis2.x) / L);
    // The end of the other axis is scaled along with the centre, and their distance afterwards is
    // the new half-length, so it comes out non-negative.
    CFPoint other = c + m_dMinorAxis * n;
    CFPoint newCentre = c;
    other.AxisScaleCS(centre, direction, factor);
    newCentre.AxisScaleCS(centre, direction, factor);
    m_dMinorAxis = PointDistance(other, newCentre);
    m_ptAxis1.AxisScaleCS(centre, direction, factor);
    m_ptAxis2.AxisScaleCS(centre, direction, factor);
    InvalidateBounds();
    return this;
}

CGItem* CEllipse::AxisScale(CFPoint centre, double angle, double factor)
{
    return AxisScaleCS(centre, CFComplex(std::cos(angle), std::sin(angle)), factor);
}

// A transform need not keep the two axes perpendicular, so the new ones are found from the
// equation of the image. The larger square coefficient is turned onto the first axis, so the
// stored pair never becomes the longer axis: with ends (10, 0) and (-10, 0), half-length 5 and the
// identity, the pair ends up at y = 5 and -5 and m_dMinorAxis at 10.
CGItem* CEllipse::Transform(const CFMatrix& M)
{
    ASSERT(HasAxis());
    if (!HasAxis())
        return this;
    const CFPoint c = GetCenterPoint();
    const double L = PointDistance(m_ptAxis1, m_ptAxis2);
    const double a = L / 2.0, m = m_dMinorAxis;
    const double ux = (m_ptAxis1.x - m_ptAxis2.x) / L, uy = (m_ptAxis1.y - m_ptAxis2.y) / L;
    // The frame that maps the unit circle onto the ellipse, then the transform after it.
    const CFMatrix G(a * ux, -m * uy, c.x, a * uy, m * ux, c.y);
    const CFMatrix V = M * G;
    // The inverse is refused (left as it is) below the kernel's determinant guard, so the
    // same guard decides here.
    if (!V.IsInvertible() || !(std::fabs(V.a * V.d - V.b * V.c) >= 1e-9)) {
        ASSERT(!"CEllipse::Transform: the transformed ellipse is flat");
        return this;
    }
    CFMatrix W;
    V.GetInverse(W);
    // The image is where |W (x, y)| = 1: the conic with these coefficients.
    const double w11 = W.a, w12 = W.b, w13 = W.tx, w21 = W.c, w22 = W.d, w23 = W.ty;
    // The cross and linear coefficients are held halved: the equation reads Axx x^2 + 2 Axy x y +
    // Ayy y^2 + 2 Ax x + 2 Ay y + A0 = 0.
    double Axx = w11 * w11 + w21 * w21, Ayy = w12 * w12 + w22 * w22, Axy = w11 * w12 + w21 * w22;
    double Ax = w11 * w13 + w21 * w23, Ay = w12 * w13 + w22 * w23, A0 = w13 * w13 + w23 * w23 - 1.0;
    // A common factor leaves the curve unchanged and cancels again in F / Rxx and F / Ryy.
    const double k = Axx > Ayy ? Axx : Ayy;
    Axx /= k, Ayy /= k, Axy /= k, Ax /= k, Ay /= k, A0 /= k;
    // Turned onto its principal axes the conic has no cross term.
    const double theta = 0.5 * std::atan2(2.0 * Axy, Axx - Ayy);
    const double cs = std::cos(theta), sn = std::sin(theta);
    const double Rxx = cs * cs * Axx + sn * sn * Ayy + 2.0 * sn * cs * Axy;
    const double Ryy = sn * sn * Axx + cs * cs * Ayy - 2.0 * sn * cs * Axy;
    const double Rx = cs * Ax + sn * Ay, Ry = -sn * Ax + cs * Ay;
    ASSERT(Rxx != 0.0 && Ryy != 0.0);
    // Completing both squares leaves F as the constant. In the identity example F = 25, Rxx = 1
    // and Ryy = 0.25, which gives half-lengths 5 and 10.
    const double F = Rx * Rx / Rxx + Ry * Ry / Ryy - A0;
    ASSERT(F != 0.0);
    const double s1 = std::sqrt(F / Rxx), s2 = std::sqrt(F / Ryy);
    // The negated test also catches NaN. The members are written only further down, so this return
    // leaves the ellipse as it was.
    if (!(s1 > 0.0 && s2 > 0.0 && std::isfinite(s1) && std::isfinite(s2))) {
        ASSERT(!"CEllipse::Transform: no ellipse found");
        return this;
    }
    const CFPoint centre = M.TransformPoint(c);
    const CFPoint axis(s1 * cs, s1 * sn);
    m_ptAxis1 = centre + axis;
    m_ptAxis2 = centre - axis;
    m_dMinorAxis = s2;
    InvalidateBounds();
    return this;
}

void CEllipse::RecalcBoundRect()
{
    const double m = m_dMinorAxis;
    if (IsSamePoint(m_ptAxis1, m_ptAxis2)) {
        m_rcBounds.SetRect(m_ptAxis1.x - m, m_ptAxis1.y - m, m_ptAxis1.x + m, m_ptAxis1.y + m);
    } else {
        const CFPoint c = GetCenterPoint();
        const double L = PointDistance(m_ptAxis1, m_ptAxis2);
        const double a = L / 2.0;
        const double cs = (m_ptAxis1.x - m_ptAxis2.x) / L, sn = (m_ptAxis1.y - m_ptAxis2.y) / L;
        // These are the half-extents of a turned ellipse: with a = 10, m = 5, cs = 0.6 and sn =
        // 0.8, W is sqrt(36 + 16), about 7.2, and H is sqrt(64 + 9), about 8.5.
        const double W = std::sqrt(a * a * cs * cs + m * m * sn * sn);
        const double H = std::sqrt(a * a * sn * sn + m * m * cs * cs);
        m_rcBounds.SetRect(c.x - W, c.y - H, c.x + W, c.y + H);
    }
    m_bBoundsValid = 1;
}

// Points 0, 3, 6, 9 and 12 lie on the ellipse and the others are controls; the walk goes from
// m_ptAxis1 over the +n side to m_ptAxis2 and back over the -n side. It divides by L, so
// GetClosePaths and DrawPathMatrix test HasAxis() first.
void CEllipse::GetOutlinePoints(CFPoint points[13]) const
{
    const double k = kBezierCircleFactor;
    const CFPoint c = GetCenterPoint();
    const double L = PointDistance(m_ptAxis1, m_ptAxis2);
    const double a = L / 2.0, m = m_dMinorAxis;
    const CFPoint u((m_ptAxis1.x - m_ptAxis2.x) / L, (m_ptAxis1.y - m_ptAxis2.y) / L);
    const CFPoint n(-u.y, u.x);
    const CFPoint au = a * u, mn = m * n;
    points[0] = m_ptAxis1;
    points[1] = c + au + k * mn;
    points[2] = c + k * au + mn;
    points[3] = c + mn;
    points[4] = c - k * au + mn;
    points[5] = c - au + k * mn;
    points[6] = m_ptAxis2;
    points[7] = c - au - k * mn;
    points[8] = c - k * au - mn;
    points[9] = c - mn;
    points[10] = c + k * au - mn;
    points[11] = c + au - k * mn;
    points[12] = m_ptAxis1;
}

void CEllipse::GetClosePaths(CClosePathList& list)
{
    if (!HasAxis())
        return;
    CFPoint points[13];
    GetOutlinePoints(points);
    CClosePath closed;
    closed.Add(CPLPoint(points[0], PL_MOVETO));
    for (int i = 1; i < 13; ++i)
        closed.Add(CPLPoint(points[i], PL_BEZIERTO));
    closed.Add(CPLPoint(points[0], PL_CLOSEFIGURE));
    list.AddTail(closed);
}

void CEllipse::GetPath(CPath& path)
{
    CClosePathList list;
    GetClosePaths(list);
    if (list.IsEmpty())
        return;
    CFigure figure;
    figure.m_PointArray.Copy(list.GetHead());
    path.m_FigureArray.Add(figure);
}

BOOL CEllipse::DrawPathMatrix(CDC* pDC, CItemView* pView, const CFMatrix& matrix)
{
    if (!HasAxis())
        return TRUE;
    CFPoint outline[13];
    GetOutlinePoints(outline);
    POINT points[13];
    // Transforming the control points transforms the whole curve, so a skew needs no special case.
    // The matrix acts on document points, before the view's conversion.
    for (int i = 0; i < 13; ++i)
        points[i] = pView->DocToLogical(matrix.TransformPoint(outline[i]));
    pDC->BeginPath();
    pDC->PolyBezier(points, 13);
    pDC->CloseFigure();
    pDC->EndPath();
    return TRUE;
}

BOOL CEllipse::DrawPath(CDC* pDC, CItemView* pView)
{
    return DrawPathMatrix(pDC, pView, CFMatrix());
}

// Measures along the ray from the centre through the point, not to the nearest point of the
// outline. With half-axes 10 along x and 5 along y, a point at (20, 0) gives 10 and one at (0, 10)
// gives 5.
double CEllipse::GetDistance(CFPoint point)
{
    ASSERT(HasAxis());
    const CFPoint c = GetCenterPoint();
    const double L = PointDistance(m_ptAxis1, m_ptAxis2);
    const double m = m_dMinorAxis;
    if (!(L > 0.0))
        return std::fabs(PointDistance(point, c) - std::fabs(m));
    const CFPoint u((m_ptAxis1.x - m_ptAxis2.x) / L, (m_ptAxis1.y - m_ptAxis2.y) / L);
    const CFPoint n(-u.y, u.x);
    const CFPoint d = point - c;
    const double o = d.x * u.x + d.y * u.y, w = d.x * n.x + d.y * n.y;
    // The centre has no ray through it; the nearer axis end is taken.
    if (o == 0.0 && w == 0.0)
        return std::min(L / 2.0, std::fabs(m));
    double A = 0.0, B = 0.0;
    // Dividing by the larger component keeps D between -1 and 1 and the divisor nonzero.
    if (std::fabs(o) >= std::fabs(w)) {
        const double D = w / o;
        A = 1.0 / std::sqrt(4.0 / (L * L) + D * D / (m * m));
        B = D * A;
        // The root gives a positive A, but the line through the centre meets the ellipse on both
        // sides; the pair is negated when the point lies on the other one.
        if (std::fabs(o + A) < std::fabs(o - A))
            A = -A, B = -B;
    } else {
        const double D = o / w;
        B = 1.0 / std::sqrt(4.0 * D * D / (L * L) + 1.0 / (m * m));
        A = D * B;
        if (std::fabs(w + B) < std::fabs(w - B))
            A = -A, B = -B;
    }
    const double distance = std::hypot(o - A, w - B);
    // A flat ellipse (m 0) is its axis.
    if (std::isnan(distance))
        return DistanceToSegment(point, m_ptAxis1, m_ptAxis2);
    return distance;
}

double CEllipse::GetNearestPoint(CItemView* pView, CFPoint point, CFPoint* pOut, unsigned int nMaxPixels)
{
    if (!HasAxis())
        return kNoHitDistance;
    const CFPoint c = GetCenterPoint();
    const double L = PointDistance(m_ptAxis1, m_ptAxis2);
    const CFPoint n(-(m_ptAxis1.y - m_ptAxis2.y) / L, (m_ptAxis1.x - m_ptAxis2.x) / L);
    const CFPoint candidates[] = {c, m_ptAxis1, m_ptAxis2, c + m_dMinorAxis * n, c - m_dMinorAxis * n};
    const double zoom = pView->GetViewZoom().m_dZoom;
    double best = kNoHitDistance;
    const CFPoint* pBest = nullptr;
    for (const CFPoint& candidate : candidates) {
        const double d = PointDistance(candidate, point);
        // The reach is in pixels: at zoom 2 a limit of 8 admits only candidates closer than 4
        // document units. The strict comparison lets the earlier candidate win a tie, so the
        // centre goes before the axis ends.
        if (d < best && static_cast<double>(nMaxPixels) > d * zoom) {
            best = d;
            pBest = &candidate;
        }
    }
    if (pBest != nullptr && best < 32766.0) {
        *pOut = *pBest;
        return best;
    }
    *pOut = point;
    return kNoHitDistance;
}

BOOL CEllipse::OutputPSPath(CFile* pFile, int /*nUnused*/, CPSExport* pExport)
{
    const CFPoint c = GetCenterPoint();
    // The direction runs from the first end to the second, so ends (10, 0) and (-10, 0) give 180
    // degrees; over a full sweep that is the same outline as 0 degrees.
    const double angle = std::atan2(m_ptAxis2.y - m_ptAxis1.y, m_ptAxis2.x - m_ptAxis1.x) * 180.0 / std::numbers::pi;
    pExport->WriteNewPath(pFile);
    pExport->WriteAnyEllipse(pFile, c.x, c.y, angle, PointDistance(m_ptAxis1, m_ptAxis2) / 2.0, m_dMinorAxis, 0.0, 360.0);
    pExport->WriteClosePath(pFile);
    return TRUE;
}
