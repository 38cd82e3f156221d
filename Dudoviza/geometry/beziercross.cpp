#include "Dudoviza/geometry/beziercross.h"

#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/lonecrossing.h"
#include "platform/core/debug.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kMaxIterations = 500;
// Starts per curve; the collection of one search holds one result per start.
constexpr int kStarts = 16;

// The curve of a pair a walk's point lies on.
constexpr int kOnFirstCurve = 0;
constexpr int kOnSecondCurve = 1;

// Where the tangent lines of one pair's walks met the other curve, by the curve and the exact
// parameter they leave from. The tangent line at a parameter, and so where it meets the other
// curve, depends on nothing else; walks that close in on one crossing pass through the same
// parameters to the last bit, and the 32 walks of a search ask the same solve again about a
// quarter of the time. A table full enough leaves further hits unrecorded.
class CTangentHits {
public:
    CTangentHits() { std::memset(m_States, kEmpty, sizeof m_States); }

    // TRUE when the hit from this parameter is known: bHit and, for a hit, u as recorded.
    BOOL Find(int nCurve, double t, BOOL& bHit, double& u) const
    {
        const std::uint64_t key = Key(t);
        for (int nProbe = 0, i = Slot(key, nCurve); nProbe < kMaxProbes; ++nProbe, i = (i + 1) % kSlots) {
            if (m_States[i] == kEmpty)
                return FALSE;
            if (m_Keys[i] == key && m_Curves[i] == nCurve) {
                bHit = m_States[i] == kHit;
                u = m_Params[i];
                return TRUE;
            }
        }
        return FALSE;
    }
    void Record(int nCurve, double t, BOOL bHit, double u)
    {
        const std::uint64_t key = Key(t);
        for (int nProbe = 0, i = Slot(key, nCurve); nProbe < kMaxProbes; ++nProbe, i = (i + 1) % kSlots) {
            if (m_States[i] == kEmpty) {
                m_Keys[i] = key;
                m_Curves[i] = static_cast<std::uint8_t>(nCurve);
                m_Params[i] = u;
                m_States[i] = bHit ? kHit : kMiss;
                return;
            }
        }
    }

private:
    static constexpr int kSlots = 256;
    static constexpr int kMaxProbes = 8;
    static constexpr std::uint8_t kEmpty = 0, kHit = 1, kMiss = 2;

    // The parameter's bits: the same parameter to the last bit, and -0.0 apart from +0.0.
    static std::uint64_t Key(double t)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &t, sizeof bits);
        return bits;
    }
    static int Slot(std::uint64_t key, int nCurve)
    {
        return static_cast<int>(((key + static_cast<std::uint64_t>(nCurve)) * 0x9E3779B97F4A7C15ull) >> 56) % kSlots;
    }

    std::uint64_t m_Keys[kSlots];
    double m_Params[kSlots];
    std::uint8_t m_Curves[kSlots];
    std::uint8_t m_States[kSlots];
};

bool IsSearchParam(double t)
{
    return -1e-6 < t && t < 1.000001;
}

// BezierPoint and PointDistance as the walk's inner loop uses them, written out here so that
// they are inlined; the same operations in the same order, so the same doubles.
inline CFPoint WalkPoint(const CBezierCoefs& curve, double t)
{
    ASSERT(IsSearchParam(t));
    return CFPoint(((curve.ax * t + curve.bx) * t + curve.cx) * t + curve.dx, ((curve.ay * t + curve.by) * t + curve.cy) * t + curve.dy);
}

inline double WalkDistance(const CFPoint& p, const CFPoint& q)
{
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
}

// The line through P along V against the curve, keeping the crossing nearest to P.
BOOL LineHit(const CFPoint& P, const CFVector& V, const CBezierCoefs& curve, double& u)
{
    int n = 0;
    double roots[3];
    LineBezierRoots(&P, &V, &curve, n, roots);
    if (!PickNearestCrossParam(P, V, curve, &n, roots))
        return FALSE;
    u = roots[0];
    return TRUE;
}

// When the tangent misses the other curve the walk has overshot it: two lines through P that
// lean from the tangent towards and away from the last step's direction D try to find it
// again; of two hits the one nearer to P wins.
BOOL FallbackHit(const CFPoint& P, const CFVector& T, const CFPoint& from, const CBezierCoefs& curve, double& u)
{
    const CFVector t = UnitVector(T);
    const CFVector d = UnitVector(CFVector(P - from));
    double u1 = 0.0, u2 = 0.0;
    const BOOL b1 = LineHit(P, t + d, curve, u1);
    const BOOL b2 = LineHit(P, CFVector(d.x - t.x, d.y - t.y), curve, u2);
    if (b1 && b2) {
        u = PointDistanceSq(BezierPoint(curve, u2), P) < PointDistanceSq(BezierPoint(curve, u1), P) ? u2 : u1;
        return TRUE;
    }
    if (!b1 && !b2)
        return FALSE;
    u = b1 ? u1 : u2;
    return TRUE;
}

// The side of a walk: the curve its points lie on (X, at parameter t, point P), the one it
// steps onto, and where the tangent hits of the search are kept (none: each is solved).
struct SWalkSide {
    const CBezierCoefs& X;
    const CBezierCoefs& Y;
    CTangentHits* pHits;
    int nCurve;
};

// The tangent line at P = X(t) against Y, as LineHit, through the search's table.
BOOL TangentHit(const CFPoint& P, double t, const SWalkSide& side, double& u)
{
    BOOL bHit = FALSE;
    if (side.pHits != nullptr && side.pHits->Find(side.nCurve, t, bHit, u))
        return bHit;
    bHit = LineHit(P, BezierTangentAt(side.X, t), side.Y, u);
    if (side.pHits != nullptr)
        side.pHits->Record(side.nCurve, t, bHit, u);
    return bHit;
}

// One half step of the walk: from P = X(t) along the tangent onto the other curve. bHit is set
// by a tangent hit and cleared by a fallback, so that two fallbacks in a row fail.
BOOL HalfStep(const CFPoint& P, double t, const SWalkSide& side, const CFPoint& from, BOOL& bHit, double& u)
{
    if (TangentHit(P, t, side, u)) {
        bHit = TRUE;
        return TRUE;
    }
    if (!bHit)
        return FALSE;
    bHit = FALSE;
    return FallbackHit(P, BezierTangentAt(side.X, t), from, side.Y, u);
}

// RefineBezierCrossParams with the tangent hits kept in pHits (may be null); bSwapped when A
// is the second curve of the pair the table is kept for. *pStrict (may be null) tells a meeting
// closer than 1e-9 from one the walk stalled on.
BOOL WalkToCrossing(const CBezierCoefs& A, const CBezierCoefs& B, double t0, CTangentHits* pHits, BOOL bSwapped, S_CrossParam* pOut,
                    BOOL* pStrict = nullptr)
{
    ASSERT(IsSearchParam(t0));
    const SWalkSide onA{A, B, pHits, bSwapped ? kOnSecondCurve : kOnFirstCurve};
    const SWalkSide onB{B, A, pHits, bSwapped ? kOnFirstCurve : kOnSecondCurve};
    double s = t0;
    double best = 1e38;
    BOOL bHit = FALSE;
    CFPoint from;
    for (int nIter = 0; nIter < kMaxIterations; ++nIter) {
        const double tA = s;
        const CFPoint P = WalkPoint(A, tA);
        double u = 0.0;
        if (!HalfStep(P, tA, onA, from, bHit, u))
            return FALSE;
        from = P;
        const CFPoint Q = WalkPoint(B, u);
        const double d = WalkDistance(P, Q);
        // Met; or the walk has stopped closing in right at the crossing, where rounding keeps
        // the distance from falling further.
        BOOL bFound = d < 1e-9;
        if (!bFound && d > best) {
            if (!(d - best < 0.0001 && best < 1e-5))
                return FALSE;
            bFound = TRUE;
        }
        if (bFound) {
            ASSERT(IsSearchParam(tA) && IsSearchParam(u));
            *pOut = S_CrossParam(tA, u);
            if (pStrict != nullptr)
                *pStrict = d < 1e-9;
            return TRUE;
        }
        best = d;
        if (!HalfStep(Q, u, onB, from, bHit, s))
            return FALSE;
        from = Q;
    }
    return FALSE;
}

} // namespace

CFVector BezierTangentAt(const CBezierCoefs& curve, double t)
{
    return CFVector(3.0 * curve.ax * t * t + 2.0 * curve.bx * t + curve.cx,
                    3.0 * curve.ay * t * t + 2.0 * curve.by * t + curve.cy);
}

BOOL PickNearestCrossParam(const CFPoint& P, const CFVector& V, const CBezierCoefs& curve, int* pCount, double params[])
{
    if (*pCount <= 0)
        return FALSE;
    int nKept = 0;
    if (*pCount > 1) {
        const auto along = [&](double u) {
            const CFPoint d = BezierPoint(curve, u) - P;
            return std::fabs(d.x * V.x + d.y * V.y);
        };
        double best = along(params[0]);
        for (int i = 1; i < *pCount; ++i) {
            const double v = along(params[i]);
            if (v < best) {
                best = v;
                nKept = i;
            }
        }
    }
    params[0] = params[nKept];
    *pCount = 1;
    return TRUE;
}

BOOL RefineBezierCrossParams(const CBezierCoefs& A, const CBezierCoefs& B, double t0, S_CrossParam* pOut)
{
    return WalkToCrossing(A, B, t0, nullptr, FALSE, pOut);
}

BOOL RefineBezierCrossPoint(const CBezierCoefs& A, const CBezierCoefs& B, double t0, CFPoint* pOut)
{
    ASSERT(IsSearchParam(t0));
    double s = t0;
    double previous = 1e38;
    for (int nIter = 0; nIter < kMaxIterations; ++nIter) {
        const CFPoint P = BezierPoint(A, s);
        double u = 0.0;
        if (!LineHit(P, BezierTangentAt(A, s), B, u))
            return FALSE;
        const CFPoint Q = BezierPoint(B, u);
        const double d = PointDistance(P, Q);
        if (d < 1e-9) {
            *pOut = Q;
            return TRUE;
        }
        if (d > previous)
            return FALSE;
        previous = d;
        if (!LineHit(Q, BezierTangentAt(B, u), A, s))
            return FALSE;
    }
    return FALSE;
}

namespace {

// The search's walks in order: from each start on A onto B, then from each start on B onto A.
BOOL SearchWalk(const CBezierCoefs& A, const CBezierCoefs& B, int nWalk, CTangentHits& hits, S_CrossParam& r, BOOL& bStrict)
{
    if (nWalk < kStarts)
        return WalkToCrossing(A, B, static_cast<double>(nWalk) / kStarts, &hits, FALSE, &r, &bStrict);
    S_CrossParam swapped;
    if (!WalkToCrossing(B, A, static_cast<double>(nWalk - kStarts) / kStarts, &hits, TRUE, &swapped, &bStrict))
        return FALSE;
    r = S_CrossParam(swapped.tB, swapped.tA);
    return TRUE;
}

} // namespace

void GetBezierCrossParams(const CBezierCoefs& A, const CBezierCoefs& B, int* pCount, S_CrossParam out[])
{
    S_CrossParam found[2 * kStarts];
    int n = 0;
    CTangentHits hits;
    for (int nWalk = 0; nWalk < 2 * kStarts; ++nWalk) {
        S_CrossParam r;
        BOOL bStrict = FALSE;
        if (!SearchWalk(A, B, nWalk, hits, r, bStrict))
            continue;
        found[n++] = r;
        // The common crossing of two curves across each other: once it is found, every later
        // walk fails or finds it again, and the search would keep this first one.
        if (n == 1 && bStrict && IsLoneBezierCrossing(A, B, r)) {
            out[0] = r;
            *pCount = 1;
            return;
        }
    }
    SortUniqueCrossParams(&n, found);
    // So many distinct crossings of two cubics means they run along each other.
    if (n > kMaxBezierCrossings) {
        *pCount = 0;
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = found[i];
    *pCount = n;
}

void GetBezierCrossPoints(const CBezierCoefs& A, const CBezierCoefs& B, int* pCount, CFPoint out[])
{
    CFPoint found[2 * kStarts];
    int n = 0;
    for (int i = 0; i < 2; ++i) {
        CFPoint p;
        if (RefineBezierCrossPoint(A, B, i / 2.0, &p))
            found[n++] = p;
    }
    for (int i = 0; i < 2; ++i) {
        CFPoint p;
        if (RefineBezierCrossPoint(B, A, i / 2.0, &p))
            found[n++] = p;
    }
    RemoveSamePoints(&n, found);
    if (n > kMaxBezierCrossings) {
        *pCount = 0;
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = found[i];
    *pCount = n;
}

void IntersectBezierPair(const CBezierCtrlPts* pA, const CBezierCtrlPts* pB, int* pCount, S_CrossParam out[])
{
    CBezierCoefs A, B;
    BezierToCoefs(pA->p0, pA->p1, pA->p2, pA->p3, &A);
    BezierToCoefs(pB->p0, pB->p1, pB->p2, pB->p3, &B);
    IntersectBezierCoefs(A, BezierCoefsBoundRect(&A), B, BezierCoefsBoundRect(&B), pCount, out);
}

void IntersectBezierCoefs(const CBezierCoefs& A, const CFRect& rA, const CBezierCoefs& B, const CFRect& rB, int* pCount,
                          S_CrossParam out[])
{
    if (!RectsOverlap(rA, rB)) {
        *pCount = 0;
        return;
    }
    GetBezierCrossParams(A, B, pCount, out);
    for (int i = 0; i < *pCount; ++i)
        ASSERT(IsSamePoint(BezierPoint(A, out[i].tA), BezierPoint(B, out[i].tB)));
}

BOOL GetBezierCrossParamsFrom(const CBezierCtrlPts* pA, const CBezierCtrlPts* pB, double t0, S_CrossParam* pOut)
{
    CBezierCoefs A, B;
    BezierToCoefs(pA->p0, pA->p1, pA->p2, pA->p3, &A);
    BezierToCoefs(pB->p0, pB->p1, pB->p2, pB->p3, &B);
    return RefineBezierCrossParams(A, B, t0, pOut);
}

BOOL GetBezierCrossPointFrom(const CBezierCtrlPts* pA, const CBezierCtrlPts* pB, double t0, CFPoint* pOut)
{
    CBezierCoefs A, B;
    BezierToCoefs(pA->p0, pA->p1, pA->p2, pA->p3, &A);
    BezierToCoefs(pB->p0, pB->p1, pB->p2, pB->p3, &B);
    return RefineBezierCrossPoint(A, B, t0, pOut);
}

void SortUniqueCrossParams(int* pCount, S_CrossParam params[])
{
    int n = *pCount;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n;) {
            if (std::fabs(params[i].tA - params[j].tA) >= 1e-6) {
                if (params[i].tA > params[j].tA) {
                    const S_CrossParam t = params[i];
                    params[i] = params[j];
                    params[j] = t;
                }
                ++j;
            } else {
                params[j] = params[--n];
            }
        }
    }
    *pCount = n;
}

void RemoveSamePoints(int* pCount, CFPoint points[])
{
    int n = *pCount;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n;) {
            if (IsSamePoint(points[i], points[j]))
                points[j] = points[--n];
            else
                ++j;
        }
    }
    *pCount = n;
}
