// Small numeric helpers with the program's tolerances, shared by the curve mathematics, the
// intersection engines and the pattern code. Curve parameters run over [0, 1].
#pragma once

#include "platform/core/types.h"

// 1, -1 or 0.
int Sign(double x);
// x^y keeping the sign of x: the real cube root of a negative number, for example.
double SignedPow(double x, double y);
// atan2 that gives 0 for the origin.
double SafeAtan2(double y, double x);
// The angle brought into [0, 2 pi).
double NormalizeAngle(double a);
// x strictly inside (min(a, b) - 1e-6, max(a, b) + 1e-6); FALSE for an interval shorter than
// 1e-6.
BOOL IsBetween(double x, double a, double b);
// The smallest of n values; 0.0 for none.
double MinOfArray(const double* values, int n);
// Snaps values within 1e-10 of [0, 1] onto it, drops the others (n shrinks) and sorts the
// rest ascending.
void CleanUnitParams(int& n, double* t);

template <class T>
void SafeDelete(T*& p)
{
    if (p != nullptr) {
        delete p;
        p = nullptr;
    }
}

// c0 + c1 x + ... by Horner's rule from the highest coefficient.
double EvalPoly1(double x, double c0, double c1);
double EvalPoly2(double x, double c0, double c1, double c2);
double EvalPoly3(double x, double c0, double c1, double c2, double c3);
double EvalPoly4(double x, double c0, double c1, double c2, double c3, double c4);
// Degree n from n + 1 coefficients, lowest first; 0.0 for n < 0.
double EvalPolyN(double x, int n, const double* c);

// Folds the closing path edge kinds (CPathEdge) onto their open kinds: a closing line becomes
// a line, a closing Bezier a Bezier.
void NormalizeEdgeKind(int& kind);
