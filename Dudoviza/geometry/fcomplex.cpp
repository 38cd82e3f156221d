/*
 * Complex arithmetic for rotations kept as unit numbers: a quotient of two directions, scaled to
 * modulus 1, turns the divisor's direction into the dividend's.
 */
#include "Dudoviza/geometry/fcomplex.h"

#include "platform/core/debug.h"

#include <cmath>

double CFComplex::Modulus() const
{
    return std::sqrt(re * re + im * im);
}

void CFComplex::Unitize()
{
    if (re == 0.0 && im == 0.0)
        return;
    const double m = Modulus();
    re /= m;
    im /= m;
}

CFComplex CFComplex::operator/(const CFComplex& z) const
{
    const double n = z.re * z.re + z.im * z.im;
    ASSERT(n != 0.0);
    if (n == 0.0)
        return *this; // no quotient exists; an infinite one would spread through the drawing
    // Multiplying by the conjugate of z leaves only the real divisor n, the squared modulus.
    return CFComplex((re * z.re + im * z.im) / n, (im * z.re - re * z.im) / n);
}

CFComplex Conjugate(const CFComplex& z)
{
    return CFComplex(z.re, -z.im);
}

CFComplex UnitComplex(const CFComplex& z)
{
    if (z.re == 0.0 && z.im == 0.0)
        return z;
    const double m = z.Modulus();
    return CFComplex(z.re / m, z.im / m);
}

CFComplex RotationBetween(const CFComplex& a, const CFComplex& b)
{
    // A zero b has no direction, so a is measured from the positive real axis.
    if (b.re == 0.0 && b.im == 0.0) {
        if (a.re == 0.0 && a.im == 0.0)
            return CFComplex(1.0, 0.0);
        return UnitComplex(a);
    }
    // For a = (0, 2) and b = (3, 0) the quotient (0, 2/3) scales to (0, 1), a quarter turn.
    return UnitComplex(a / b);
}
