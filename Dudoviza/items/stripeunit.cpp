#include "Dudoviza/items/stripeunit.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/edges.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/figureiterator.h"
#include "Dudoviza/geometry/figurejoin.h"
#include "Dudoviza/geometry/segments.h"
#include "Dudoviza/geometry/stripmap.h"
#include "platform/core/array.h"
#include "platform/core/debug.h"

#include <cmath>
#include <numbers>

namespace {

// Shorter chords would make the walks take endless steps.
constexpr double kMinChord = 0.0001;
// More steps than any drawing needs; a bound on the walk whatever the figure holds.
constexpr int kMaxSteps = 1000000;
constexpr int kAdjustPasses = 10;
constexpr double kCloseGap = 10.0;

double Chord(const CStripeUnitPath& unit)
{
    const CFPoint v = unit.m_ptChordEnd - unit.m_ptChordStart;
    return std::hypot(v.x, v.y);
}

// The motif with its chord from (0, 0) to (c, 0): its height is its local y.
CPath NormalizedMotif(const CStripeUnitPath& unit)
{
    CPath motif(unit.m_UnitPath);
    motif.Offset(-unit.m_ptChordStart.x, -unit.m_ptChordStart.y);
    const CFPoint v = unit.m_ptChordEnd - unit.m_ptChordStart;
    const double c = std::hypot(v.x, v.y);
    motif.RotateCS(CFPoint(0, 0), CFComplex(v.x / c, -v.y / c));
    return motif;
}

CFVector UnitNormalOfLine(const CFPoint& S, const CFPoint& E)
{
    CFVector n = Perpendicular(CFVector(E - S));
    n.Normalize();
    return n;
}

// The chord that spans an arc of length L on the circle of curvature k.
double ArcChord(double L, double k, BOOL bFirstStep)
{
    if (std::fabs(k) > 0.001) {
        if (std::numbers::pi / k > L)
            return 2.0 * std::sin(L * k / 2.0) / k;
        if (!bFirstStep)
            return 2.0 / k;
    }
    return L;
}

// Walks the figure in steps of length L (a chord corrected for the curvature on Beziers),
// handing every step P -> A with the unit normals at both ends to step(P, N_P, A, N_A).
// Returns the number of steps; last is the last step point (the figure's start without any)
// and lastNormal its normal.
template <class Step>
int WalkSteps(const CFigure& figure, double L, Step step, CFPoint* pLast = nullptr, CFVector* pLastNormal = nullptr)
{
    const INT_PTR nPoints = figure.m_PointArray.GetSize();
    int nSteps = 0;
    if (nPoints == 0 || !(L >= kMinChord))
        return 0;
    CFPoint P = figure.m_PointArray[0];
    CFVector N;
    double k = 0.0;
    CFigureIterator it(&figure, 0);
    int kind = 0;
    CFPoint S, p1, p2, p3;
    for (INT_PTR nSegment = 0; nSegment < nPoints && it.GetSegment(&kind, &S, &p1, &p2, &p3); ++nSegment) {
        if (kind == 2 || kind == 4) {
            // A line without length (a closepath on the last node) has no normal to step with.
            if (IsSamePoint(S, p1)) {
                if (!it.Next())
                    break;
                continue;
            }
            const CFVector lineNormal = UnitNormalOfLine(S, p1);
            if (IsSamePoint(P, S)) {
                N = lineNormal;
                k = 0.0;
            }
            CFPoint A;
            BOOL bBeyond = FALSE;
            while (nSteps < kMaxSteps && NextPointAtDistance(S, p1, P, bBeyond, L, &A)) {
                step(P, N, A, lineNormal);
                P = A;
                N = lineNormal;
                k = 0.0;
                bBeyond = TRUE;
                ++nSteps;
            }
        } else if (kind == 3 || kind == 5) {
            CBezierCoefs coefs;
            BezierToCoefs(S, p1, p2, p3, &coefs);
            const CBezierCtrlPts ctrl(S, p1, p2, p3);
            if (IsSamePoint(P, S)) {
                N = BezierUnitNormal(coefs, 0.0);
                k = std::fabs(BezierCurvature(&coefs, 0.0));
            }
            double w = ArcChord(L, k, TRUE);
            double tLast = 0.0, t = 0.0;
            while (nSteps < kMaxSteps && BezierParamAtDistance(P, w, &ctrl, tLast, t) && t > tLast) {
                const CFPoint A = BezierPoint(coefs, t);
                const CFVector NA = BezierUnitNormal(coefs, t);
                step(P, N, A, NA);
                P = A;
                N = NA;
                tLast = t;
                k = std::fabs(BezierCurvature(&coefs, t));
                w = ArcChord(L, k, FALSE);
                ++nSteps;
            }
        } else {
            ASSERT(FALSE);
        }
        if (!it.Next())
            break;
    }
    if (pLast != nullptr)
        *pLast = P;
    if (pLastNormal != nullptr)
        *pLastNormal = N;
    return nSteps;
}

// A copy of the normalized motif bent onto the step and joined onto out.
void LayCopy(const CPath& motif, double c, const CFPoint& P, const CFVector& NP, const CFPoint& A, const CFVector& NA,
             const CFVector& joinDirection, CPath& out)
{
    CPath copy(motif);
    MapPathToQuad(&copy, c, P, NP, A, NA);
    JoinPathFiguresSnapped(&out, &copy, &joinDirection, TRUE);
}

} // namespace

CStripeUnitPath::CStripeUnitPath() : m_rcBounds(0, 0, 0, 0)
{
}

CStripeUnitPath::~CStripeUnitPath() = default;

BOOL CStripeUnitPath::FindLongestOpenFigure()
{
    double best = -1.0;
    for (INT_PTR i = 0; i < m_UnitPath.m_FigureArray.GetSize(); ++i) {
        const CFigure& figure = m_UnitPath.m_FigureArray[i];
        const INT_PTR n = figure.m_PointArray.GetSize();
        if (n == 0 || figure.IsClosed())
            continue;
        const CFPoint first = figure.m_PointArray[0], last = figure.m_PointArray[n - 1];
        const double d = std::hypot(last.x - first.x, last.y - first.y);
        if (d > best) {
            best = d;
            m_ptChordStart = first;
            m_ptChordEnd = last;
        }
    }
    return best >= 0.001;
}

void CStripeUnitPath::PrepareThroughFigures()
{
    const CFPoint chord = m_ptChordEnd - m_ptChordStart;
    for (INT_PTR i = 0; i < m_UnitPath.m_FigureArray.GetSize(); ++i) {
        CFigure& figure = m_UnitPath.m_FigureArray[i];
        const INT_PTR n = figure.m_PointArray.GetSize();
        if (n == 0 || figure.IsClosed())
            continue;
        if (IsSamePoint(figure.m_PointArray[n - 1] - figure.m_PointArray[0], chord))
            SubdivideEndSegments(&figure);
    }
    m_bBoundsValid = 0;
}

CFRect CStripeUnitPath::GetBoundRect()
{
    if (!m_bBoundsValid)
        RecalcBoundRect();
    return m_rcBounds;
}

void CStripeUnitPath::RecalcBoundRect()
{
    m_rcBounds = m_UnitPath.GetBoundRect();
    m_bBoundsValid = 1;
}

void BuildStripeArray(const CStripeUnitPath& unit, int count, CPath& out)
{
    out.m_FigureArray.RemoveAll();
    const CFPoint chord = unit.m_ptChordEnd - unit.m_ptChordStart;
    const CFVector direction(chord);
    for (int i = 0; i < count; ++i) {
        CPath copy(unit.m_UnitPath);
        copy.Offset(i * chord.x, i * chord.y);
        // Copies of one motif always have as many figures as out.
        ASSERT(i == 0 || copy.m_FigureArray.GetSize() == out.m_FigureArray.GetSize());
        JoinPathFigures(&out, &copy, &direction, FALSE);
    }
    out.SplitSubpaths();
}

void BuildStripeSegsFromPath(const CStripeUnitPath& unit, const CPath& target, CPath& out)
{
    out.m_FigureArray.RemoveAll();
    for (INT_PTR i = 0; i < target.m_FigureArray.GetSize(); ++i) {
        CPath laid;
        BuildStripeSegsFromFigure(unit, target.m_FigureArray[i], laid);
        for (INT_PTR j = 0; j < laid.m_FigureArray.GetSize(); ++j)
            out.m_FigureArray.Add(laid.m_FigureArray[j]);
    }
}

void BuildStripeSegsFromFigure(const CStripeUnitPath& unit, const CFigure& figure, CPath& out)
{
    if (figure.IsClosed())
        BuildStripeAlongClosedFigure(unit, figure, out);
    else
        BuildStripeAlongOpenFigure(unit, figure, out);
}

void BuildStripeAlongOpenFigure(const CStripeUnitPath& unit, const CFigure& figure, CPath& out)
{
    out.m_FigureArray.RemoveAll();
    const double c = Chord(unit);
    if (figure.m_PointArray.GetSize() < 2 || c < kMinChord)
        return;
    const CPath motif = NormalizedMotif(unit);
    WalkSteps(figure, c, [&](const CFPoint& P, const CFVector& NP, const CFPoint& A, const CFVector& NA) {
        LayCopy(motif, c, P, NP, A, NA, NP, out);
    });
    out.SplitSubpaths();
}

void BuildStripeAlongClosedFigure(const CStripeUnitPath& unit, const CFigure& figure, CPath& out)
{
    const double c = Chord(unit);
    if (c < kMinChord || figure.m_PointArray.GetSize() == 0)
        return;
    const CFPoint start = figure.m_PointArray[0];
    auto noStep = [](const CFPoint&, const CFVector&, const CFPoint&, const CFVector&) {};

    // The step length c - e: e is bisected until one more step than plain copies of length c
    // fits and the gap left at the start is small.
    double e = 0.0, lo = 0.0, hi = 0.0;
    int n = 0;
    BOOL bBracketed = FALSE;
    for (int pass = 0; pass < kAdjustPasses; ++pass) {
        CFPoint last;
        const int m = WalkSteps(figure, c - e, noStep, &last);
        const CFPoint from = m > 0 ? last : CFPoint(0, 0);
        const double g = std::hypot(start.x - from.x, start.y - from.y);
        if (pass == 0) {
            n = m + 1;
            hi = (c - g) / n;
            lo = 0.0;
        } else {
            if (m == n && g < kCloseGap)
                break;
            if (m >= n) {
                hi = e;
                bBracketed = TRUE;
            } else {
                lo = e;
                if (!bBracketed)
                    hi = 2.0 * hi - lo;
            }
        }
        e = (hi + lo) / 2.0;
    }
    const double L = c - e;

    CArray<StripeSeg> segs;
    CFVector joinDirection;
    WalkSteps(
        figure, L,
        [&](const CFPoint& P, const CFVector& NP, const CFPoint& A, const CFVector& NA) {
            segs.Add({P, NP, A, NA});
        },
        nullptr, &joinDirection);
    const INT_PTR m = segs.GetSize();
    if (m == 0)
        return;

    // One normal at the seam, and the gap spread evenly so that the last copy ends exactly
    // where the first begins.
    const CFPoint D = (1.0 / m) * (segs[0].m_ptFrom - segs[m - 1].m_ptTo);
    CFVector seam = segs[0].m_vFromNormal + segs[m - 1].m_vToNormal;
    seam.Normalize();
    segs[0].m_vFromNormal = seam;
    segs[m - 1].m_vToNormal = seam;
    for (INT_PTR i = 0; i < m; ++i) {
        segs[i].m_ptFrom += static_cast<double>(i) * D;
        segs[i].m_ptTo += static_cast<double>(i + 1) * D;
    }

    const CPath motif = NormalizedMotif(unit);
    for (INT_PTR i = 0; i < m; ++i)
        LayCopy(motif, c, segs[i].m_ptFrom, segs[i].m_vFromNormal, segs[i].m_ptTo, segs[i].m_vToNormal, joinDirection, out);
    out.CloseFigures(FALSE);
    out.SplitSubpaths();
}
