/*
 * Finds real roots in closed form. A polynomial is scaled so that its largest coefficient is 1,
 * which leaves the roots alone and lets fixed tolerances decide degree and root count. Cubics and
 * quartics are then shifted to lose their second term, solved in that depressed form and shifted
 * back. The quartic leans on the cubic twice: when its leading term vanishes, and to split itself
 * into two quadratics. Callers may read only the first count results.
 */
#include "Dudoviza/geometry/roots.h"

#include "Dudoviza/geometry/scalar.h"
#include "platform/core/debug.h"

#include <algorithm>
#include <cmath>

void SolveQuadratic(double a, double b, double c, int& count, double& r1, double& r2)
{
    count = 0;
    const double m = std::max({std::fabs(a), std::fabs(b), std::fabs(c)});
    if (m < 1e-9)
        return;
    a /= m;
    b /= m;
    c /= m;
    if (std::fabs(a) >= 1e-9) {
        const double D = b * b - 4.0 * a * c;
        // A discriminant of exactly -1e-6 counts as negative.
        if (D <= -1e-6)
            return;
        // A discriminant slightly below zero is taken as a touching root blurred by rounding. For
        // t^2 - 2t + 1, scaled to 0.5, -1, 0.5, D is 0 and the one root is 1.
        if (D <= 0.0) {
            count = 1;
            r1 = -0.5 * b / a;
            return;
        }
        count = 2;
        r1 = (-b + std::sqrt(D)) / (2.0 * a);
        r2 = (-b - std::sqrt(D)) / (2.0 * a);
        // With a positive leading coefficient the plus root is the larger one, so the pair is
        // exchanged to keep r1 <= r2.
        if (r1 > r2)
            std::swap(r1, r2);
    } else if (std::fabs(b) >= 1e-9) {
        count = 1;
        r1 = -c / b;
    }
    // Otherwise only a non-zero constant is left: no root.
}

CCubicRoots SolveCubic(double a, double b, double c, double d, int& count, double& r1, double& r2, double& r3)
{
    CCubicRoots roots;
    count = 0;
    const double m = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)});
    if (m < 1e-10)
        return roots;
    a /= m;
    b /= m;
    c /= m;
    d /= m;

    if (std::fabs(a) >= 1e-10) {
        double shift, p, q;
        DepressCubic(b / a, c / a, d / a, shift, p, q);
        SolveDepressedCubic(p, q, count, r1, r2, r3);
        ASSERT(count >= 1 && count <= 3);
        // The depressed solver may return no root at all, so each shift is guarded by the count;
        // otherwise a value that was never set would be read.
        if (count >= 1)
            r1 += shift;
        if (count >= 2)
            r2 += shift;
        if (count >= 3)
            r3 += shift;
        switch (count) {
        case 1:
            roots.entry[0] = {r1, 1};
            break;
        case 2:
            // The double-root form delivers the simple root first and the double one second; if
            // they coincide, the root is triple. For t^3 - 3t + 2 the entries are -2 once and 1
            // twice, while count is 2.
            if (r1 == r2) {
                roots.entry[0] = {r1, 3};
            } else {
                roots.entry[0] = {r1, 1};
                roots.entry[1] = {r2, 2};
            }
            break;
        case 3:
            if (r1 == r2 || r1 == r3) {
                roots.entry[0] = {r1, 2};
                roots.entry[1] = {r1 == r2 ? r3 : r2, 1};
            } else {
                roots.entry[0] = {r1, 1};
                roots.entry[1] = {r2, 1};
                roots.entry[2] = {r3, 1};
            }
            break;
        default:
            break;
        }
    } else if (std::fabs(b) >= 1e-10) {
        // b t^2 + c t + d. The bands are closed outwards: exactly -1e-6 has no root, exactly
        // 1e-6 has two.
        const double D = c * c - 4.0 * b * d;
        // Unlike SolveQuadratic, a small positive discriminant also gives a single double root
        // here, and two roots stay in plus, minus order without sorting.
        if (D <= -1e-6) {
            count = 0;
        } else if (std::fabs(D) < 1e-6) {
            count = 1;
            r1 = -c / (2.0 * b);
            roots.entry[0] = {r1, 2};
        } else {
            count = 2;
            r1 = (-c + std::sqrt(D)) / (2.0 * b);
            r2 = (-c - std::sqrt(D)) / (2.0 * b);
            roots.entry[0] = {r1, 1};
            roots.entry[1] = {r2, 1};
        }
    } else if (std::fabs(c) >= 1e-10) {
        count = 1;
        r1 = -d / c;
        roots.entry[0] = {r1, 1};
    }
    return roots;
}

CCubicRoots SolveCubicWithMultiplicity(double a, double b, double c, double d)
{
    int count;
    double r1, r2, r3;
    return SolveCubic(a, b, c, d, count, r1, r2, r3);
}

void DepressCubic(double B, double C, double D, double& shift, double& p, double& q)
{
    // This shift cancels the square term. For t^3 - 6t^2 + 11t - 6 it is 2, with p = -1 and q = 0;
    // y^3 - y has the roots -1, 0, 1, which shift back to 1, 2, 3.
    shift = -B / 3.0;
    p = C - B * B / 3.0;
    q = B * (2.0 * B * B / 27.0 - C / 3.0) + D;
}

void SolveDepressedCubic(double p, double q, int& count, double& r1, double& r2, double& r3)
{
    count = 0;
    const double D = q * q + 4.0 * p * p * p / 27.0;
    if (D > 1e-10) {
        const double sq = std::sqrt(D);
        count = 1;
        // One real root, the sum of two real cube roots. Either radicand may be negative, where
        // std::pow with a fractional exponent would give NaN, hence SignedPow.
        r1 = SignedPow((-q + sq) / 2.0, 1.0 / 3.0) + SignedPow((-q - sq) / 2.0, 1.0 / 3.0);
    } else if (-1e-10 < D && D < 1e-10) {
        const double u = SignedPow(-q / 2.0, 1.0 / 3.0);
        count = 2;
        r1 = 2.0 * u;
        r2 = -r1 / 2.0;
    } else if (D < -1e-10) {
        // Three real roots: the cube root of the complex number x + iy is taken by a third of its
        // angle and the cube root of its modulus. For y^3 - y, theta is pi/2, c is 0.5 and sqrt3 *
        // s is 0.5, so the roots come out as 1, -1, 0.
        const double x = -q / 2.0, y = std::sqrt(-D) / 2.0;
        const double theta = std::atan2(y, x);
        const double rho = SignedPow(x * x + y * y, 1.0 / 6.0);
        const double c = rho * std::cos(theta / 3.0), s = rho * std::sin(theta / 3.0);
        const double sqrt3 = std::sqrt(3.0);
        count = 3;
        r1 = 2.0 * c;
        r2 = -c - sqrt3 * s;
        r3 = -c + sqrt3 * s;
    }
    // A discriminant of exactly +-1e-10 falls between the bands and gives no root.
}

void SolveQuartic(double a, double b, double c, double d, double e, int& count, double roots[4])
{
    count = 0;
    const double m = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d), std::fabs(e)});
    if (m < 1e-9)
        return;
    const double am = a / m;
    if (std::fabs(am) < 1e-9) {
        double r1, r2, r3;
        SolveCubic(b / m, c / m, d / m, e / m, count, r1, r2, r3);
        const double found[3] = {r1, r2, r3};
        for (int i = 0; i < count; ++i)
            roots[i] = found[i];
        return;
    }

    double s, p, q, r;
    DepressQuartic((b / m) / am, (c / m) / am, (d / m) / am, (e / m) / am, s, p, q, r);
    // A fourfold root, reported once: (t - 1)^4 gives s = 1 and p = q = r = 0. Leaving here also
    // keeps the scale k below from being zero.
    if (std::fabs(p) < 1e-9 && std::fabs(q) < 1e-9 && std::fabs(r) < 1e-9) {
        count = 1;
        roots[0] = s;
        return;
    }
    // Rescale y so that the depressed coefficients are of order one; the factorisation's
    // fixed tolerances are meant for that size.
    const double k = std::max({std::sqrt(std::fabs(p)), std::pow(std::fabs(q), 1.0 / 3.0), std::pow(std::fabs(r), 0.25)});
    ASSERT(k != 0.0);
    // Substituting y = k z divides the coefficients by these powers of k, and the roots are
    // multiplied by k afterwards. For y^4 - 16, k is 2, r becomes -1, and the roots 1 and -1
    // return as 2 and -2.
    p /= k * k;
    q /= k * k * k;
    r /= k * k * k * k;
    SolveDepressedQuartic(p, q, r, count, roots);
    for (int i = 0; i < count; ++i)
        roots[i] = k * roots[i] + s;
}

void DepressQuartic(double B, double C, double D, double E, double& s, double& p, double& q, double& r)
{
    // Moving by a quarter of B cancels the cubic term; p, q and r are the remaining coefficients
    // of the polynomial expanded around s.
    s = -B / 4.0;
    p = 3.0 * B * s + 6.0 * s * s + C;
    q = 2.0 * C * s + 3.0 * B * s * s + 4.0 * s * s * s + D;
    r = D * s + B * s * s * s + C * s * s + s * s * s * s + E;
}

void SolveDepressedQuartic(double p, double q, double r, int& count, double roots[4])
{
    // (y^2 + u y + alpha)(y^2 - u y + beta)
    double u = 0.0, alpha = 0.0, beta = 0.0;
    // Used when u is zero or nearly so. With D negative, r exceeds p * p / 4, so both square roots
    // taken there are of positive numbers; otherwise the quartic is a quadratic in y^2.
    const auto biquadratic = [&] {
        const double D = p * p - 4.0 * r;
        if (D < 0.0) {
            alpha = beta = std::sqrt(r);
            u = std::sqrt(2.0 * std::sqrt(r) - p);
        } else {
            alpha = (p + std::sqrt(D)) / 2.0;
            beta = (p - std::sqrt(D)) / 2.0;
        }
    };

    if (std::fabs(q) < 1e-9) {
        u = 0.0;
        biquadratic();
    } else {
        int n;
        double z[3];
        // Matching coefficients gives alpha + beta = u^2 + p and u (beta - alpha) = q; eliminating
        // both leaves this cubic in z = u^2. Its roots multiply to q^2, which is positive here, so
        // a positive root exists.
        SolveCubic(1.0, 2.0 * p, p * p - 4.0 * r, -q * q, n, z[0], z[1], z[2]);
        int chosen = -1;
        for (int i = 0; i < n; ++i)
            if (z[i] >= -1e-9) {
                chosen = i;
                break;
            }
        ASSERT(chosen >= 0);
        // A z accepted slightly below zero is rounding and counts as 0, which keeps the square
        // root real.
        u = chosen >= 0 && z[chosen] > 0.0 ? std::sqrt(z[chosen]) : 0.0;
        if (std::fabs(u) >= 1e-9) {
            alpha = (u * u + p - q / u) / 2.0;
            beta = (u * u + p + q / u) / 2.0;
        } else {
            biquadratic();
        }
    }

    count = 0;
    // Each factor is solved on its own, so a root common to both is listed twice: (y^2 - 1)^2
    // yields 1, -1, 1, -1.
    const double D1 = u * u - 4.0 * alpha;
    if (std::fabs(D1) < 1e-6) {
        roots[count++] = -u / 2.0;
    } else if (D1 > 0.0) {
        roots[count++] = (-u + std::sqrt(D1)) / 2.0;
        roots[count++] = (-u - std::sqrt(D1)) / 2.0;
    }
    const double D2 = u * u - 4.0 * beta;
    if (std::fabs(D2) < 1e-6) {
        roots[count++] = u / 2.0;
    } else if (D2 > 0.0) {
        roots[count++] = (u + std::sqrt(D2)) / 2.0;
        roots[count++] = (u - std::sqrt(D2)) / 2.0;
    }
    for (int i = 0; i < count; ++i) {
        const double y = roots[i];
        ASSERT(std::fabs(((y * y + p) * y + q) * y + r) < 1e-6);
    }
}

BOOL SolveImplicitLines(const double* coefs, double& x, double& y)
{
    const double a1 = coefs[0], b1 = coefs[1], c1 = coefs[2];
    const double a2 = coefs[3], b2 = coefs[4], c2 = coefs[5];
    // Cramer's rule. The lines x - 2 = 0 and y - 3 = 0 give det 1 and the point (2, 3). The
    // determinant grows with the coefficients, so the parallel bound depends on their scale.
    const double det = a1 * b2 - a2 * b1;
    if (std::fabs(det) < 1e-9)
        return FALSE;
    x = (b1 * c2 - b2 * c1) / det;
    y = (a2 * c1 - a1 * c2) / det;
    return TRUE;
}
