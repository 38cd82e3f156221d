// Real roots of polynomials of degree 2, 3 and 4, with the fixed bands of the curve code.
//
// Coefficients are given leading first. Each solver first divides by its largest coefficient
// and falls to the lower degree when the leading one is negligible (below 1e-9, or 1e-10 for
// the cubic), down to "no root". The cubic reports its roots in the closed-form order, not
// sorted and not limited to [0, 1]; out-parameters beyond the count are left as they were.
#pragma once

#include "platform/core/types.h"

// The roots of a cubic with their multiplicities. An entry of multiplicity 0 holds no root.
class CCubicRoots {
public:
    struct Entry {
        double root = 0.0;
        int multiplicity = 0;
    };
    Entry entry[3];
};

// a t^2 + b t + c. count 0, 1 or 2; r1 <= r2.
void SolveQuadratic(double a, double b, double c, int& count, double& r1, double& r2);

// a t^3 + b t^2 + c t + d. count is the number of roots the closed form produced (a double
// root of a depressed cubic is reported twice); the record merges equal roots.
CCubicRoots SolveCubic(double a, double b, double c, double d, int& count, double& r1, double& r2, double& r3);
CCubicRoots SolveCubicWithMultiplicity(double a, double b, double c, double d);
// t^3 + B t^2 + C t + D = y^3 + p y + q with t = y + shift.
void DepressCubic(double B, double C, double D, double& shift, double& p, double& q);
// Cardano on y^3 + p y + q; a discriminant within 1e-10 of zero gives the double-root form.
void SolveDepressedCubic(double p, double q, int& count, double& r1, double& r2, double& r3);

// a t^4 + b t^3 + c t^2 + d t + e; up to four roots, unsorted.
void SolveQuartic(double a, double b, double c, double d, double e, int& count, double roots[4]);
// t^4 + B t^3 + C t^2 + D t + E = y^4 + p y^2 + q y + r with t = y + s.
void DepressQuartic(double B, double C, double D, double E, double& s, double& p, double& q, double& r);
// y^4 + p y^2 + q y + r through its factorisation into two quadratics.
void SolveDepressedQuartic(double p, double q, double r, int& count, double roots[4]);

// The crossing of a1 x + b1 y + c1 = 0 and a2 x + b2 y + c2 = 0 (coefs in that order);
// FALSE with x and y untouched for (nearly) parallel lines.
BOOL SolveImplicitLines(const double* coefs, double& x, double& y);
