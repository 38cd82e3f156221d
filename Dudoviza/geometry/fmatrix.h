// A 2-D affine transform: x' = a x + b y + tx, y' = c x + d y + ty.
//
// Rows r1 = (a, b, tx) and r2 = (c, d, ty). Translate, Rotate and Scale apply their step
// after the current transform (they act on the rows); the product A * B applies B first.
#pragma once

#include "Dudoviza/geometry/fcomplex.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "platform/core/types.h"

class CArchive;

class CFMatrix {
public:
    double a = 1.0;
    double b = 0.0;
    double tx = 0.0;
    double c = 0.0;
    double d = 1.0;
    double ty = 0.0;

    // The identity: the placements of items start as it.
    CFMatrix() = default;
    CFMatrix(double da, double db, double dtx, double dc, double dd, double dty)
        : a(da), b(db), tx(dtx), c(dc), d(dd), ty(dty) {}

    void SetMatrix(double da, double db, double dtx, double dc, double dd, double dty);
    void SetIdentity();

    CFMatrix operator*(const CFMatrix& m) const;
    // Inline: a picture maps every point it draws through it.
    CFPoint TransformPoint(const CFPoint& p) const { return CFPoint(a * p.x + b * p.y + tx, c * p.x + d * p.y + ty); }
    // Bounding rectangle of the four corners of r under m.
    static CFRect TransformRect(const CFMatrix& m, const CFRect& r);

    void Translate(double dx, double dy);
    void Rotate(double angle);
    void RotateCS(double cs, double sn);
    void RotateAt(const CFPoint& centre, const CFComplex& cs);
    void Scale(double sx, double sy);
    void MirrorY();

    BOOL IsInvertible() const;
    // Leaves out untouched when |det| < 1e-9, so that callers keep their previous matrix.
    void GetInverse(CFMatrix& out) const;
};

// Stored as a, b, tx, c, d, ty (doubles).
CArchive& operator<<(CArchive& ar, const CFMatrix& m);
CArchive& operator>>(CArchive& ar, CFMatrix& m);
