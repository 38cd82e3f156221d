#include "Dudoviza/geometry/sectsegments.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Pieces of this many median segments.
constexpr double kPieceMedians = 4.0;

double BoxSize(const CFRect& r)
{
    return std::fabs(r.Width()) + std::fabs(r.Height());
}

// The largest coordinate of the box, either sign.
double MaxAbs(const CFRect& r)
{
    return std::max({std::fabs(r.left), std::fabs(r.top), std::fabs(r.right), std::fabs(r.bottom)});
}

double MedianOf(std::vector<double>& sizes)
{
    if (sizes.empty())
        return 0.0;
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    return sizes[sizes.size() / 2];
}

// Beyond every tolerance of the pair rules: the point identity (0.002), the end slack of a
// line crossing (its square 1e-6) and the collinearity of a point with a line (0.001 of the
// larger extent).
constexpr double kReachMargin = 0.004;
constexpr double kReachRelative = 0.002;

// The reach bounds of a record array are grown by this share of their size and of their
// largest coordinate beyond every piece's margin: the pieces' control points are computed,
// and may stray from the whole hull by rounding. Bounds past the limit stand for nothing.
constexpr double kReachBoundsRounding = 1e-6;
constexpr double kReachBoundsLimit = 1e300;

// The walk accepts a meeting closer than about 1.1e-4; its parameters may lie 1e-6 beyond the
// ends, where the curve moves at most three times its hull's size per unit.
constexpr double kBezierReach = 2e-4;
constexpr double kBezierReachRelative = 1e-5;
// Halvings and box tests a pair may take before it is handed to the walk anyway.
constexpr int kHullDepth = 24;
constexpr int kHullTests = 96;

// The box of the four points as CFRect's SetRectPoints and IncludePoint make it, written out
// here: the hull tests take boxes of halved pieces by the million.
inline void Widen(double v, double& low, double& high)
{
    if (v < low)
        low = v;
    if (v > high)
        high = v;
}

inline CFRect HullBox(const CBezierCtrlPts& c)
{
    CFRect r;
    const bool bSwapX = c.p3.x < c.p0.x, bSwapY = c.p3.y < c.p0.y;
    r.left = bSwapX ? c.p3.x : c.p0.x;
    r.right = bSwapX ? c.p0.x : c.p3.x;
    r.top = bSwapY ? c.p3.y : c.p0.y;
    r.bottom = bSwapY ? c.p0.y : c.p3.y;
    Widen(c.p1.x, r.left, r.right);
    Widen(c.p1.y, r.top, r.bottom);
    Widen(c.p2.x, r.left, r.right);
    Widen(c.p2.y, r.top, r.bottom);
    return r;
}

// len times the signed distance of p from b's chord.
inline double ChordSide(const CBezierCtrlPts& b, const CFPoint& p)
{
    const double dx = b.p3.x - b.p0.x, dy = b.p3.y - b.p0.y;
    return dx * (p.y - b.p0.y) - dy * (p.x - b.p0.x);
}

// a's ends lie strictly on either side of b's chord. Ends on one side (or on it) can never lie
// beyond the band below on both sides, whatever its width: most pairs of pieces end here,
// before any root is taken.
inline bool EndsStraddleChord(const CBezierCtrlPts& a, const CBezierCtrlPts& b)
{
    const double s0 = ChordSide(b, a.p0), s3 = ChordSide(b, a.p3);
    return (s0 < 0.0 && s3 > 0.0) || (s0 > 0.0 && s3 < 0.0);
}

// The slack of the crossing proof below, relative to the largest coordinate: far beyond the
// rounding of pieces halved kHullDepth times and of the products the proof takes.
constexpr double kSureCrossRelative = 1e-9;
// The rounding slack of a separation across a chord, relative to the largest coordinate.
constexpr double kApartRelative = 1e-12;

// TRUE only when the curve of a surely meets the curve of b. b lies in the band of its control
// points about its chord; the control points of a lie within the chord's stretch (measured
// along it) with b's ends beyond them on either side, and a starts beyond the band on one
// side and ends beyond it on the other. Then a runs across the slab of its own stretch from
// below the band to above it, while b runs through that slab from one side to the other
// inside the band: the two must meet. Every inequality keeps a slack for rounding, so the
// curves the pieces stand for meet, not just the pieces as rounded.
bool CrossesBand(const CBezierCtrlPts& a, const CBezierCtrlPts& b, double slack)
{
    const double dx = b.p3.x - b.p0.x, dy = b.p3.y - b.p0.y;
    // len times the signed distance from the chord, and len times the distance along it.
    const auto side = [&](const CFPoint& p) { return ChordSide(b, p); };
    const auto along = [&](const CFPoint& p) { return dx * (p.x - b.p0.x) + dy * (p.y - b.p0.y); };
    const double s0 = side(a.p0), s3 = side(a.p3);
    const double len2 = dx * dx + dy * dy;
    const double len = std::sqrt(len2);
    if (!(len > 4.0 * slack))
        return false;
    const double margin = slack * len;
    const double band = std::max(std::fabs(side(b.p1)), std::fabs(side(b.p2))) + margin;
    const double a0 = along(a.p0), a1 = along(a.p1), a2 = along(a.p2), a3 = along(a.p3);
    const double aLow = std::min({a0, a1, a2, a3}), aHigh = std::max({a0, a1, a2, a3});
    if (!(aLow > 2.0 * margin && aHigh < len2 - 2.0 * margin))
        return false;
    return (s0 < -band && s3 > band) || (s0 > band && s3 < -band);
}

// A meeting of the two pieces proven, with either as the one that crosses the other's band.
bool PiecesSurelyMeet(const CBezierCtrlPts& a, const CBezierCtrlPts& b)
{
    const bool bAcross = EndsStraddleChord(a, b), bBackAcross = EndsStraddleChord(b, a);
    if (!bAcross && !bBackAcross)
        return false;
    double m = 0.0;
    for (const CBezierCtrlPts* c : {&a, &b})
        for (const CFPoint* p : {&c->p0, &c->p1, &c->p2, &c->p3})
            m = std::max({m, std::fabs(p->x), std::fabs(p->y)});
    const double slack = kSureCrossRelative * (m + 1.0);
    return (bAcross && CrossesBand(a, b, slack)) || (bBackAcross && CrossesBand(b, a, slack));
}

// Two pieces with their hull boxes: a halved piece's partner keeps the box it had.
struct HullPair {
    CBezierCtrlPts a, b;
    CFRect ra, rb;
    int nDepth = 0;

    HullPair() = default;
    HullPair(const CBezierCtrlPts& first, const CBezierCtrlPts& second, int depth)
        : a(first), b(second), ra(HullBox(first)), rb(HullBox(second)), nDepth(depth)
    {
    }
    HullPair(const CBezierCtrlPts& first, const CFRect& firstBox, const CBezierCtrlPts& second, const CFRect& secondBox, int depth)
        : a(first), b(second), ra(firstBox), rb(secondBox), nDepth(depth)
    {
    }
};

// Room for the pairs of one search. It is not cleared: a search makes every slot before it
// reads it, and the searches run by the hundred thousand, where clearing some 7 KB each time
// was a good part of their cost.
class CHullStack {
public:
    HullPair* Slots() { return reinterpret_cast<HullPair*>(m_Room); }

private:
    alignas(HullPair) unsigned char m_Room[(kMaxSeedStretches + kHullDepth + 2) * sizeof(HullPair)];
};

bool HullsWithin(const CFRect& a, const CFRect& b, double reach)
{
    return a.left - reach <= b.right && b.left - reach <= a.right && a.top - reach <= b.bottom && b.top - reach <= a.bottom;
}

// a's and b's control points, and with them the pieces, lie apart by more than reach across
// the chord of a: a lies in the band of its own control points about its chord, and all of b
// beyond it on one side. Pieces of curves that cross each other's boxes (diagonal petals
// beside each other) are told apart here at once instead of after many halvings. The band's
// slack covers the rounding of the products at the size of the coordinates.
bool ApartAcrossChord(const CBezierCtrlPts& a, const CBezierCtrlPts& b, double reach, double scale)
{
    const double dx = a.p3.x - a.p0.x, dy = a.p3.y - a.p0.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0.0 && len < 1e300))
        return false;
    const double s1 = ChordSide(a, a.p1), s2 = ChordSide(a, a.p2);
    const double margin = (reach + kApartRelative * scale) * len;
    const double low = std::min({0.0, s1, s2}) - margin, high = std::max({0.0, s1, s2}) + margin;
    const double b0 = ChordSide(a, b.p0), b1 = ChordSide(a, b.p1), b2 = ChordSide(a, b.p2), b3 = ChordSide(a, b.p3);
    return (b0 > high && b1 > high && b2 > high && b3 > high) || (b0 < low && b1 < low && b2 < low && b3 < low);
}

// The largest magnitude of a coordinate of two boxes, plus one.
double BoxesScale(const CFRect& a, const CFRect& b)
{
    return std::max({std::fabs(a.left), std::fabs(a.right), std::fabs(a.top), std::fabs(a.bottom), std::fabs(b.left), std::fabs(b.right),
                     std::fabs(b.top), std::fabs(b.bottom)}) +
           1.0;
}

// Half way from a to b, as 0.5 * (a + b), written out here: the hull tests halve curves
// dozens of times per pair, and the point operators are not inline.
CFPoint HalfWay(const CFPoint& a, const CFPoint& b)
{
    return CFPoint(0.5 * (a.x + b.x), 0.5 * (a.y + b.y));
}

// The two halves of a Bezier (de Casteljau at 1/2).
void HalveBezier(const CBezierCtrlPts& c, CBezierCtrlPts& first, CBezierCtrlPts& second)
{
    const CFPoint p01 = HalfWay(c.p0, c.p1), p12 = HalfWay(c.p1, c.p2), p23 = HalfWay(c.p2, c.p3);
    const CFPoint p012 = HalfWay(p01, p12), p123 = HalfWay(p12, p23);
    const CFPoint mid = HalfWay(p012, p123);
    first = CBezierCtrlPts(c.p0, p01, p012, mid);
    second = CBezierCtrlPts(mid, p123, p23, c.p3);
}

BOOL IsSegmentRecordKind(int kind)
{
    return kind >= S_EnvSect::kLine && kind <= S_EnvSect::kClosingBezier;
}

} // namespace

CFRect CrossReachBox(const CFRect& exact)
{
    CFRect r = exact;
    const double m = kReachMargin + kReachRelative * (std::fabs(exact.Width()) + std::fabs(exact.Height()));
    r.left -= m;
    r.top -= m;
    r.right += m;
    r.bottom += m;
    return r;
}

CFRect SSectSegment::Reach() const
{
    return CrossReachBox(exact);
}

CFRect SegmentExactBounds(bool bLine, const CBezierCtrlPts& points)
{
    CFRect r;
    if (bLine) {
        r.SetRectPoints(points.p0, points.p3);
        return r;
    }
    CBezierCoefs coefs;
    BezierToCoefs(points.p0, points.p1, points.p2, points.p3, &coefs);
    return BezierCtrlBoundRect(points, coefs);
}

SSectSegment MakeLineSegment(const CFPoint& start, const CFPoint& end)
{
    SSectSegment s;
    s.bSegment = true;
    s.bLine = true;
    s.bezier = CBezierCtrlPts(start, start, end, end);
    s.exact = SegmentExactBounds(true, s.bezier);
    return s;
}

SSectSegment MakeBezierSegment(const CBezierCtrlPts& bezier, const CFRect* pExact)
{
    SSectSegment s;
    s.bSegment = true;
    s.bLine = false;
    s.bezier = bezier;
    BezierToCoefs(bezier.p0, bezier.p1, bezier.p2, bezier.p3, &s.coefs);
    s.exact = pExact != nullptr ? *pExact : BezierCtrlBoundRect(bezier, s.coefs);
    return s;
}

bool CSectSegmentReader::Next(const S_EnvSect& r, bool& bLine, CBezierCtrlPts& points)
{
    if (r.m_nKind == S_EnvSect::kStart) {
        m_FigureStart = m_Current = r.m_ptMoveTo;
        return false;
    }
    if (!IsSegmentRecordKind(r.m_nKind))
        return false;
    bLine = r.m_nKind == S_EnvSect::kLine || r.m_nKind == S_EnvSect::kClosingLine;
    switch (r.m_nKind) {
    case S_EnvSect::kLine:
        points = CBezierCtrlPts(m_Current, m_Current, r.m_ptLineEnd, r.m_ptLineEnd);
        break;
    case S_EnvSect::kClosingLine:
        points = CBezierCtrlPts(m_Current, m_Current, m_FigureStart, m_FigureStart);
        break;
    case S_EnvSect::kBezier:
        points = CBezierCtrlPts(m_Current, r.m_ptCtrl1, r.m_ptCtrl2, r.m_ptCurveEnd);
        break;
    default:
        points = CBezierCtrlPts(m_Current, r.m_ptCloseCtrl1, r.m_ptCloseCtrl2, m_FigureStart);
        break;
    }
    m_Current = points.p3;
    return true;
}

SSectSegment CSectSegmentReader::Next(const S_EnvSect& r, const CFRect* pExact)
{
    bool bLine = true;
    CBezierCtrlPts points;
    if (!Next(r, bLine, points))
        return SSectSegment();
    return bLine ? MakeLineSegment(points.p0, points.p3) : MakeBezierSegment(points, pExact);
}

void GetSectSegments(const CArray<S_EnvSect>& records, SSectSegments& out)
{
    out.clear();
    out.reserve(static_cast<size_t>(records.GetSize()));
    CSectSegmentReader reader;
    for (const S_EnvSect& r : records)
        out.push_back(reader.Next(r));
}

BOOL BeziersMayCross(const SSectSegment& a, const SSectSegment& b)
{
    return BezierStretchesMayCross(a, nullptr, 0, b);
}

namespace {

// Depth first over pairs of pieces, from the nTop pairs on the stack; every piece lies within
// its own control hull. FALSE only when every pair of pieces falls apart by more than reach.
BOOL HullPiecesComeWithin(HullPair* stack, int nTop, double reach)
{
    for (int nTests = 0; nTop > 0; ++nTests) {
        if (nTests == kHullTests)
            return TRUE;
        // The pair on top is worked on where it lies: a halved pair's second half takes its
        // slot and the first goes above it, so that no pair is copied whole.
        HullPair& pair = stack[nTop - 1];
        const CFRect& ra = pair.ra;
        const CFRect& rb = pair.rb;
        if (!HullsWithin(ra, rb, reach)) {
            --nTop;
            continue;
        }
        const double scale = BoxesScale(ra, rb);
        if (ApartAcrossChord(pair.a, pair.b, reach, scale) || ApartAcrossChord(pair.b, pair.a, reach, scale)) {
            --nTop;
            continue;
        }
        // Curves that surely meet are passed at once: the halving could only end in passing
        // them, since the pieces holding their meeting point are never told apart.
        if (PiecesSurelyMeet(pair.a, pair.b))
            return TRUE;
        const double sa = ra.Width() + ra.Height(), sb = rb.Width() + rb.Height();
        // Pieces no larger than the reach, or halved as far as the stack goes: they may meet.
        if ((sa <= 4 * reach && sb <= 4 * reach) || pair.nDepth == kHullDepth)
            return TRUE;
        CBezierCtrlPts first, second;
        if (sa >= sb) {
            HalveBezier(pair.a, first, second);
            new (&stack[nTop++]) HullPair(first, HullBox(first), pair.b, rb, pair.nDepth + 1);
            pair.a = second;
            pair.ra = HullBox(second);
        } else {
            HalveBezier(pair.b, first, second);
            new (&stack[nTop++]) HullPair(pair.a, ra, first, HullBox(first), pair.nDepth + 1);
            pair.b = second;
            pair.rb = HullBox(second);
        }
        ++pair.nDepth;
    }
    return FALSE;
}

// The stretches of a as pieces against the whole of b, last first on the stack.
int PushStretchPairs(const CBezierCoefs& a, const SParamStretch* pStretches, int nStretches, const CBezierCtrlPts& b, HullPair* stack)
{
    const CFRect rb = HullBox(b);
    int nTop = 0;
    for (int i = nStretches - 1; i >= 0; --i) {
        CFPoint q0, q1, q2, q3;
        BezierPieceFromCoefs(a, pStretches[i].t0, pStretches[i].t1, q0, q1, q2, q3);
        const CBezierCtrlPts piece(q0, q1, q2, q3);
        new (&stack[nTop++]) HullPair(piece, HullBox(piece), b, rb, 0);
    }
    return nTop;
}

} // namespace

BOOL BezierStretchesMayCross(const SSectSegment& a, const SParamStretch* pStretches, int nStretches, const SSectSegment& b)
{
    // The reach is the whole curves' whatever stretches the search starts from.
    const double reach = kBezierReach + kBezierReachRelative * (std::fabs(a.exact.Width()) + std::fabs(a.exact.Height()) +
                                                                std::fabs(b.exact.Width()) + std::fabs(b.exact.Height()));
    if (!(reach < 1e300))
        return TRUE;
    // Curves apart as a whole are apart in every stretch, without cutting the stretches out.
    const double scale = BoxesScale(HullBox(a.bezier), HullBox(b.bezier));
    if (ApartAcrossChord(a.bezier, b.bezier, reach, scale) || ApartAcrossChord(b.bezier, a.bezier, reach, scale))
        return FALSE;
    CHullStack room;
    HullPair* stack = room.Slots();
    int nTop = 0;
    if (nStretches <= 0 || nStretches > kMaxSeedStretches)
        new (&stack[nTop++]) HullPair(a.bezier, b.bezier, 0);
    else
        nTop = PushStretchPairs(a.coefs, pStretches, nStretches, b.bezier, stack);
    return HullPiecesComeWithin(stack, nTop, reach);
}

BOOL BezierStretchesComeWithin(const CBezierCoefs& a, const SParamStretch* pStretches, int nStretches, const CBezierCtrlPts& b, double reach)
{
    if (nStretches <= 0)
        return FALSE;
    if (nStretches > kMaxSeedStretches || !(reach < 1e300))
        return TRUE;
    CHullStack room;
    HullPair* stack = room.Slots();
    return HullPiecesComeWithin(stack, PushStretchPairs(a, pStretches, nStretches, b, stack), reach);
}

namespace {

// Halvings of a reach piece: a segment is held against the tree in at most 2^12 pieces.
constexpr int kMaxPieceHalvings = 12;

// The box of a segment's stretch [t0, t1], grown by margin.
CFRect StretchBox(const SSectSegment& s, double t0, double t1, double margin)
{
    CFRect r;
    if (s.bLine) {
        const CFPoint& start = s.Start();
        const CFPoint& end = s.End();
        r.SetRectPoints(start + t0 * (end - start), t1 == 1.0 ? end : start + t1 * (end - start));
    } else {
        CFPoint q0, q1, q2, q3;
        BezierPieceFromCoefs(s.coefs, t0, t1, q0, q1, q2, q3);
        r.SetRectPoints(q0, q3);
        r.IncludePoint(q1.x, q1.y);
        r.IncludePoint(q2.x, q2.y);
    }
    r.left -= margin;
    r.top -= margin;
    r.right += margin;
    r.bottom += margin;
    return r;
}

} // namespace

void GetReachPieces(const SSectSegment& s, double pieceSize, std::vector<CFRect>& out)
{
    const double size = BoxSize(s.exact);
    int m = 1;
    if (pieceSize > 0.0 && size > pieceSize)
        m = size < kMaxReachPieces * pieceSize ? static_cast<int>(std::ceil(size / pieceSize)) : kMaxReachPieces;
    const CFRect reach = s.Reach();
    if (m == 1 || !(size < 1e300)) {
        out.push_back(reach);
        return;
    }
    // The margin the segment's reach box has around its exact bounds, around every piece.
    const double margin = s.exact.left - reach.left;
    // The last piece ends at t = m / m = 1.0 exactly, which the box takes as the segment's end.
    for (int k = 0; k < m; ++k)
        out.push_back(StretchBox(s, static_cast<double>(k) / m, static_cast<double>(k + 1) / m, margin));
}

CReachPiece::CReachPiece(const SSectSegment& s) : m_pSegment(&s), m_Box(s.Reach())
{
    m_Margin = s.exact.left - m_Box.left;
}

CReachPiece::CReachPiece(const SSectSegment& s, double t0, double t1, int nDepth, double margin)
    : m_pSegment(&s), m_t0(t0), m_t1(t1), m_nDepth(nDepth), m_Margin(margin), m_Box(StretchBox(s, t0, t1, margin))
{
}

bool CReachPiece::Halve(CReachPiece& first, CReachPiece& second) const
{
    // A box that is no number is met by nothing; one so large halves into no use. Nor does
    // halving a piece whose box is mostly margin: its halves' boxes are hardly smaller.
    if (m_pSegment == nullptr || m_nDepth >= kMaxPieceHalvings || !(BoxSize(m_Box) < 1e300))
        return false;
    const double margin = m_Margin;
    if (BoxSize(m_Box) - 4.0 * margin <= 2.0 * margin)
        return false;
    const double tMiddle = 0.5 * (m_t0 + m_t1);
    first = CReachPiece(*m_pSegment, m_t0, tMiddle, m_nDepth + 1, margin);
    second = CReachPiece(*m_pSegment, tMiddle, m_t1, m_nDepth + 1, margin);
    return true;
}

double MedianSegmentSize(const SSectSegments& segments)
{
    std::vector<double> sizes;
    for (const SSectSegment& s : segments)
        if (s.bSegment)
            sizes.push_back(BoxSize(s.exact));
    return MedianOf(sizes);
}

double MedianSegmentSize(const CArray<S_EnvSect>& records, std::vector<CFRect>& exact)
{
    exact.clear();
    exact.reserve(static_cast<size_t>(records.GetSize()));
    std::vector<double> sizes;
    CSectSegmentReader reader;
    bool bLine = true;
    CBezierCtrlPts points;
    for (const S_EnvSect& r : records) {
        if (!reader.Next(r, bLine, points)) {
            exact.emplace_back();
            continue;
        }
        exact.push_back(SegmentExactBounds(bLine, points));
        sizes.push_back(BoxSize(exact.back()));
    }
    return MedianOf(sizes);
}

bool GetReachBounds(const CArray<S_EnvSect>& records, const std::vector<CFRect>& exact, CFRect& bounds)
{
    // A halved piece's box is its stretch's control hull, which lies in the whole segment's
    // hull but for rounding; every piece keeps the segment's reach margin around it.
    CSectSegmentReader reader;
    bool bLine = true;
    CBezierCtrlPts points;
    bool bAny = false;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        if (!reader.Next(records[i], bLine, points))
            continue;
        const CFRect& e = exact[static_cast<size_t>(i)];
        const CFRect reach = CrossReachBox(e);
        CFRect r = HullBox(points);
        r.left -= e.left - reach.left;
        r.top -= e.left - reach.left;
        r.right += e.left - reach.left;
        r.bottom += e.left - reach.left;
        r.IncludeRect(reach);
        if (!bAny)
            bounds = r;
        else
            bounds.IncludeRect(r);
        bAny = true;
        if (!(BoxSize(r) < kReachBoundsLimit) || std::isnan(r.left) || std::isnan(r.top) || std::isnan(r.right) || std::isnan(r.bottom))
            return false;
    }
    if (!bAny)
        return false;
    const double room = kReachBoundsRounding * (BoxSize(bounds) + MaxAbs(bounds)) + kReachMargin;
    bounds.left -= room;
    bounds.top -= room;
    bounds.right += room;
    bounds.bottom += room;
    return true;
}

double ReachPieceSize(double medianA, double medianB)
{
    const double finer = medianA > 0.0 && (medianB <= 0.0 || medianA < medianB) ? medianA : medianB;
    return kPieceMedians * finer;
}
