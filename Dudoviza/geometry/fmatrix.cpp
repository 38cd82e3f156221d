/*
 * Builds, combines and inverts affine transforms held as two rows of three numbers. The in-place
 * steps rewrite the rows so that they act on the result of the transform so far, which makes the
 * order of calls matter; RotateAt is a chain of such steps.
 */
#include "Dudoviza/geometry/fmatrix.h"

#include "platform/core/archive.h"
#include "platform/core/debug.h"

#include <cmath>

void CFMatrix::SetMatrix(double da, double db, double dtx, double dc, double dd, double dty)
{
    a = da;
    b = db;
    tx = dtx;
    c = dc;
    d = dd;
    ty = dty;
}

void CFMatrix::SetIdentity()
{
    SetMatrix(1.0, 0.0, 0.0, 0.0, 1.0, 0.0);
}

CFMatrix CFMatrix::operator*(const CFMatrix& m) const
{
    // The translation of m passes through this matrix before tx and ty are added. A scale by 2
    // times a shift by 3 in x gives tx = 2 * 3 = 6, the other order gives 3.
    return CFMatrix(a * m.a + b * m.c, a * m.b + b * m.d, a * m.tx + b * m.ty + tx,
                    c * m.a + d * m.c, c * m.b + d * m.d, c * m.tx + d * m.ty + ty);
}

CFRect CFMatrix::TransformRect(const CFMatrix& m, const CFRect& r)
{
    CFRect out;
    out.SetRectPoints(m.TransformPoint(CFPoint(r.left, r.top)), m.TransformPoint(CFPoint(r.right, r.bottom)));
    const CFPoint lb = m.TransformPoint(CFPoint(r.left, r.bottom));
    const CFPoint rt = m.TransformPoint(CFPoint(r.right, r.top));
    // A turn can make these two corners the outermost: for the unit square at 45 degrees the first
    // two both land on x = 0, and these widen the box to about -0.707 and 0.707.
    out.IncludePoint(lb.x, lb.y);
    out.IncludePoint(rt.x, rt.y);
    return out;
}

void CFMatrix::Translate(double dx, double dy)
{
    tx += dx;
    ty += dy;
}

void CFMatrix::Rotate(double angle)
{
    RotateCS(std::cos(angle), std::sin(angle));
}

void CFMatrix::RotateCS(double cs, double sn)
{
    // Both new rows mix both old ones, so the old values must outlive the first assignments.
    const CFMatrix old = *this;
    a = cs * old.a - sn * old.c;
    b = cs * old.b - sn * old.d;
    tx = cs * old.tx - sn * old.ty;
    c = sn * old.a + cs * old.c;
    d = sn * old.b + cs * old.d;
    ty = sn * old.tx + cs * old.ty;
}

void CFMatrix::RotateAt(const CFPoint& centre, const CFComplex& cs)
{
    // The centre is in the coordinates the current transform produces, and it stays fixed.
    Translate(-centre.x, -centre.y);
    RotateCS(cs.re, cs.im);
    Translate(centre.x, centre.y);
}

void CFMatrix::Scale(double sx, double sy)
{
    a *= sx;
    b *= sx;
    tx *= sx;
    c *= sy;
    d *= sy;
    ty *= sy;
}

void CFMatrix::MirrorY()
{
    c = -c;
    d = -d;
    ty = -ty;
}

BOOL CFMatrix::IsInvertible() const
{
    return a * d - c * b != 0.0;
}

void CFMatrix::GetInverse(CFMatrix& out) const
{
    const double det = a * d - c * b;
    ASSERT(det != 0.0);
    if (std::fabs(det) < 1e-9)
        return;
    // Built aside first, so that a matrix may be inverted into itself.
    CFMatrix inv;
    inv.a = d / det;
    inv.b = -b / det;
    inv.c = -c / det;
    inv.d = a / det;
    // The inverse undoes the shift last, so its shift is the old one mapped and negated: a = 2, tx
    // = 6, b = c = 0 gives inv.a = 0.5 and inv.tx = -3.
    inv.tx = -inv.a * tx - inv.b * ty;
    inv.ty = -inv.c * tx - inv.d * ty;
    out = inv;
}

CArchive& operator<<(CArchive& ar, const CFMatrix& m)
{
    return ar << m.a << m.b << m.tx << m.c << m.d << m.ty;
}

CArchive& operator>>(CArchive& ar, CFMatrix& m)
{
    return ar >> m.a >> m.b >> m.tx >> m.c >> m.d >> m.ty;
}
