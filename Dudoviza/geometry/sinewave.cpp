#include "Dudoviza/geometry/sinewave.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/roots.h"
#include "platform/core/debug.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kWavePi = 3.14159265358979323846;

struct Hump {
    CFPoint H0, H1, H2, H3;
};

Hump MakeHump(double W)
{
    const double a = 2.0 * W / (3.0 * kWavePi);
    return {CFPoint(0.0, 0.0), CFPoint(a, 4.0 / 3.0), CFPoint(W / 2.0 - a, 4.0 / 3.0), CFPoint(W / 2.0, 0.0)};
}

// The parameter at which the hump reaches x. x(t) rises from 0 to W/2, so there is one root in
// [0, 1]; when several close ones come out of the solver the last is taken. An x outside the
// hump (a broken precondition) gives the nearer end.
double HumpParamAt(const CBezierCoefs& k, double x)
{
    int count = 0;
    double r[3];
    SolveCubic(k.ax, k.bx, k.cx, k.dx - x, count, r[0], r[1], r[2]);
    double t = -1.0;
    BOOL bFound = FALSE;
    for (int i = 0; i < count; ++i) {
        if (r[i] < -1e-6 || r[i] > 1.000001)
            continue;
        ASSERT(!bFound || std::fabs(r[i] - t) < 1e-6);
        t = r[i];
        bFound = TRUE;
    }
    ASSERT(bFound);
    if (!bFound)
        return x <= k.dx ? 0.0 : 1.0;
    return t;
}

// Writes the pieces of a chain into the caller's array; nothing beyond its capacity.
class ChainWriter {
public:
    ChainWriter(CFPoint* pPoints, int nCapacity) : m_pPoints(pPoints), m_nCapacity(nCapacity) {}

    // mirror: the negative half wave; dx: the shift of the piece.
    void Piece(const CFPoint q[4], BOOL bMirror, double dx, BOOL bInFull)
    {
        for (int i = bInFull ? 0 : 1; i < 4; ++i)
            Put(CFPoint(q[i].x + dx, bMirror ? -q[i].y : q[i].y));
    }
    int Count() const { return m_nCount; }
    CFPoint* Points() const { return m_pPoints; }

private:
    void Put(const CFPoint& p)
    {
        if (m_nCount >= m_nCapacity) {
            ASSERT(!"more sine wave points than room");
            return;
        }
        m_pPoints[m_nCount++] = p;
    }

    CFPoint* m_pPoints;
    int m_nCapacity;
    int m_nCount = 0;
};

} // namespace

void SineHumpPiece(double W, double xa, double xb, CFPoint& q0, CFPoint& q1, CFPoint& q2, CFPoint& q3)
{
    ASSERT(-1e-6 <= xa && xa <= W / 2.0 + 1e-6);
    ASSERT(-1e-6 <= xb && xb <= W / 2.0 + 1e-6);
    ASSERT(xa < xb);
    const Hump h = MakeHump(W);
    CBezierCoefs k;
    BezierToCoefs(h.H0, h.H1, h.H2, h.H3, &k);
    const double ta = HumpParamAt(k, xa);
    const double tb = HumpParamAt(k, xb);
    ASSERT(ta < tb);
    BezierSplit(h.H0, h.H1, h.H2, h.H3, ta, tb, q0, q1, q2, q3);
}

void SineWaveToBeziers(double phase, double W, double L, CFPoint points[], int capacity, int& count)
{
    count = 0;
    ASSERT(-1e-6 <= phase && phase <= 6.283186307179586);
    ASSERT(L > 0.0);
    // Without a wave length or a length there is no wave, and the piece count below would
    // not be a number.
    if (!(W > 0.0) || !(L > 0.0) || !std::isfinite(W) || !std::isfinite(L) || !std::isfinite(phase))
        return;
    const double halfW = W / 2.0;
    const double x0 = phase * W * 0.5 / kWavePi;
    const double x1 = x0 + L;
    const double wholeWaves = std::trunc(L / W + phase * 0.5 / kWavePi);
    ASSERT(wholeWaves <= (capacity - 7) / 7.0);
    // A chain of n whole waves has at most 6 n + 7 points; one that cannot fit is not begun.
    if (wholeWaves > (std::max(capacity, 7) - 7) / 6.0) {
        ASSERT(!"sine wave longer than its buffer");
        return;
    }
    const int n = static_cast<int>(wholeWaves);

    const Hump hump = MakeHump(W);
    const CFPoint H[4] = {hump.H0, hump.H1, hump.H2, hump.H3};
    ChainWriter chain(points, capacity);
    CFPoint q[4];
    // Whether the run begins in the negative half wave: the final shift brings the start of
    // that half wave, not of the whole wave, to x = 0.
    BOOL bNegativeStart = FALSE;

    if (n <= 0) {
        if (x0 >= halfW) {
            // Also exactly at the half-wave point (phase pi), where the run is the negative
            // half wave from its start.
            bNegativeStart = TRUE;
            if (x1 - x0 > 0.0001) {
                SineHumpPiece(W, x0 - halfW, x1 - halfW, q[0], q[1], q[2], q[3]);
                chain.Piece(q, TRUE, 0.0, TRUE);
            }
        } else if (x1 < halfW) {
            if (x1 - x0 > 0.0001) {
                SineHumpPiece(W, x0, x1, q[0], q[1], q[2], q[3]);
                chain.Piece(q, FALSE, 0.0, TRUE);
            }
        } else {
            if (halfW - x0 > 0.0001) {
                SineHumpPiece(W, x0, halfW, q[0], q[1], q[2], q[3]);
                chain.Piece(q, FALSE, 0.0, TRUE);
            }
            if (x1 - halfW >= 0.0001) {
                SineHumpPiece(W, 0.0, x1 - halfW, q[0], q[1], q[2], q[3]);
                chain.Piece(q, TRUE, halfW, chain.Count() == 0);
            }
        }
    } else {
        if (x0 >= halfW - 1e-6) {
            bNegativeStart = TRUE;
            SineHumpPiece(W, x0 - halfW, halfW, q[0], q[1], q[2], q[3]);
            chain.Piece(q, TRUE, 0.0, TRUE);
        } else {
            SineHumpPiece(W, x0, halfW, q[0], q[1], q[2], q[3]);
            chain.Piece(q, FALSE, 0.0, TRUE);
            chain.Piece(H, TRUE, 0.0, FALSE);
        }
        for (int i = 1; i < n; ++i) {
            chain.Piece(H, FALSE, 0.0, FALSE);
            chain.Piece(H, TRUE, 0.0, FALSE);
        }
        const double r = x1 - n * W;
        if (r <= halfW && r >= 1e-6) {
            SineHumpPiece(W, 0.0, r, q[0], q[1], q[2], q[3]);
            chain.Piece(q, FALSE, 0.0, FALSE);
        } else if (r > halfW) {
            chain.Piece(H, FALSE, 0.0, FALSE);
            if (r - halfW >= 1e-6) {
                SineHumpPiece(W, 0.0, r - halfW, q[0], q[1], q[2], q[3]);
                chain.Piece(q, TRUE, 0.0, FALSE);
            }
        }
        // Each piece after the first moves to its own half wave.
        for (int k = 1; k < chain.Count(); ++k)
            points[k].x += ((k - 1) / 3) * halfW;
    }

    const double p = bNegativeStart ? phase - kWavePi : phase;
    const double shift = W * p / (2.0 * kWavePi);
    for (int k = 0; k < chain.Count(); ++k)
        points[k].x -= shift;
    count = chain.Count();
}
