#include "Dudoviza/effects/contourwalk.h"

#include "Dudoviza/geometry/beziercross.h"
#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/geometry/lines.h"
#include "platform/core/debug.h"

#include <algorithm>
#include <vector>

namespace {

// An offset whose start runs against the segment by more than this runs backwards.
constexpr double kBackwards = -1e-9;
// A Bezier is halved at most this often before its offset is taken as it is.
constexpr int kMaxMidAngleSplits = 40;
// Reach boxes are grown by this before two segments count as apart.
constexpr double kBoxSlack = 0.01;

CBezierCoefs WalkCoefs(const CCurveSeg& seg)
{
    CBezierCoefs coefs;
    BezierToCoefs(seg.start, seg.ctrl1, seg.ctrl2, seg.end, &coefs);
    return coefs;
}

CFVector ForwardEndTangent(const CCurveSeg& seg)
{
    const CFVector v = seg.GetEndTangent();
    return CFVector(-v.x, -v.y);
}

CFPoint WalkMovedBy(const CFPoint& p, const CFVector& v, double k)
{
    return CFPoint(p.x + k * v.x, p.y + k * v.y);
}

// The box of the segment's points; a Bezier lies inside the box of its controls.
CFRect WalkReachBox(const CCurveSeg& seg)
{
    CFRect box(seg.start.x, seg.start.y, seg.end.x, seg.end.y);
    if (seg.kind == CCurveSeg::kBezier) {
        box.IncludePoint(seg.ctrl1.x, seg.ctrl1.y);
        box.IncludePoint(seg.ctrl2.x, seg.ctrl2.y);
    }
    box.InflateRect(kBoxSlack, kBoxSlack);
    return box;
}

BOOL WalkBoxesMeet(const CFRect& a, const CFRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Parameters on the Bezier where the segment a-b crosses it, ascending; the count.
int LineCrossParams(const CFPoint& a, const CFPoint& b, const CCurveSeg& bezier, double params[3])
{
    const CBezierCoefs coefs = WalkCoefs(bezier);
    int n = 0;
    LineBezierIntersect2(a, b, &coefs, n, params);
    std::sort(params, params + n);
    return n;
}

// The crossing of two Beziers with the smallest parameter on the first (the first on a tie).
BOOL FirstBezierCrossing(const CCurveSeg& first, const CCurveSeg& second, S_CrossParam& pair)
{
    S_CrossParam found[kMaxBezierCrossings];
    int n = 0;
    GetBezierCrossParams(WalkCoefs(first), WalkCoefs(second), &n, found);
    if (n <= 0)
        return FALSE;
    pair = found[0];
    for (int i = 1; i < n; ++i) {
        if (found[i].tA < pair.tA)
            pair = found[i];
    }
    ASSERT(-1e-6 < pair.tA && pair.tA < 1.000001 && -1e-6 < pair.tB && pair.tB < 1.000001);
    return TRUE;
}

double WalkParam(double t)
{
    ASSERT(-1e-6 < t && t < 1.000001);
    return std::clamp(t, 0.0, 1.0);
}

// What a crossing join did.
enum class CrossJoin { kNone, kAppended, kMerged };

// Joins the piece to the element e at pos by their crossing: the elements after e are removed,
// e ends at the crossing and the rest of the piece is appended (or, for collinear lines, e is
// extended to the piece's end). kNone, out unchanged, when they do not cross.
CrossJoin JoinAtCrossing(CCurveSegList& out, POSITION pos, CCurveSeg& piece)
{
    CCurveSeg& e = out.GetAt(pos);
    if (e.kind == CCurveSeg::kLine && piece.kind == CCurveSeg::kLine) {
        CFPoint x;
        const int result = SegmentIntersect(e.start, e.end, piece.start, piece.end, x);
        if (result == kSegmentsCross) {
            RemoveCurveSegs(out, pos, nullptr);
            e.end = x;
            e.ctrl2 = x;
            piece.start = x;
            piece.ctrl1 = x;
            out.AddTail(piece);
            return CrossJoin::kAppended;
        }
        if (result == kSegmentsOverlap) {
            RemoveCurveSegs(out, pos, nullptr);
            e.end = piece.end;
            e.ctrl2 = piece.end;
            return CrossJoin::kMerged;
        }
        return CrossJoin::kNone;
    }
    double params[3];
    if (e.kind == CCurveSeg::kLine) {
        const int n = LineCrossParams(e.start, e.end, piece, params);
        if (n == 0)
            return CrossJoin::kNone;
        const double t = WalkParam(params[n - 1]);
        RemoveCurveSegs(out, pos, nullptr);
        e.end = piece.PointAt(t);
        e.ctrl2 = e.end;
        out.AddTail(CurveSegPart(piece, t, 1.0));
        return CrossJoin::kAppended;
    }
    if (piece.kind == CCurveSeg::kLine) {
        const int n = LineCrossParams(piece.start, piece.end, e, params);
        if (n == 0)
            return CrossJoin::kNone;
        const double t = WalkParam(params[0]);
        RemoveCurveSegs(out, pos, nullptr);
        e = CurveSegPart(e, 0.0, t);
        out.AddTail(LineSeg(e.end, piece.end));
        return CrossJoin::kAppended;
    }
    S_CrossParam pair;
    if (!FirstBezierCrossing(e, piece, pair))
        return CrossJoin::kNone;
    RemoveCurveSegs(out, pos, nullptr);
    e = CurveSegPart(e, 0.0, WalkParam(pair.tA));
    out.AddTail(CurveSegPart(piece, WalkParam(pair.tB), 1.0));
    return CrossJoin::kAppended;
}

void AppendSquaredJoin(double d, const CFVector& e, const CFVector& s, const CCurveSeg& piece, CCurveSegList& out)
{
    const CFPoint from = out.GetTail().end;
    const CFPoint p1 = WalkMovedBy(from, e, d);
    const CFPoint p2 = WalkMovedBy(piece.start, s, d);
    out.AddTail(LineSeg(from, p1));
    out.AddTail(LineSeg(p1, p2));
    out.AddTail(LineSeg(p2, piece.start));
    out.AddTail(piece);
}

// What the miter step decided.
enum class MiterStep { kDone, kRemoveLast };

MiterStep JoinByMiter(double d, CCurveSeg& piece, double tol, CCurveSegList& out, CFPoint& x)
{
    CCurveSeg& last = out.GetTail();
    const CFVector e = UnitVector(ForwardEndTangent(last));
    const CFVector startTangent = piece.GetStartTangent();
    const CFVector s = UnitVector(CFVector(-startTangent.x, -startTangent.y));
    if (!LineLineIntersectParam(last.end, e, piece.start, s, x)) {
        AppendSquaredJoin(d, e, s, piece, out);
        return MiterStep::kDone;
    }
    if (std::fabs(e.x * s.y - e.y * s.x) < tol && PointDistance(x, last.end) > d && PointDistance(x, piece.start) > d) {
        AppendSquaredJoin(d, e, s, piece, out);
        return MiterStep::kDone;
    }
    if (DotProduct(CFVector(x - last.end), ForwardEndTangent(last)) <= 0.0)
        return MiterStep::kRemoveLast;
    if (DotProduct(CFVector(piece.end - x), startTangent) < 0.0)
        return MiterStep::kDone; // the corner lies beyond the piece: the piece is dropped
    if (last.kind == CCurveSeg::kLine) {
        last.end = x;
        last.ctrl2 = x;
    } else {
        out.AddTail(LineSeg(last.end, x));
    }
    if (piece.kind == CCurveSeg::kLine) {
        piece.start = x;
        piece.ctrl1 = x;
    } else {
        out.AddTail(LineSeg(x, piece.start));
    }
    out.AddTail(piece);
    return MiterStep::kDone;
}

// How the walk handles one prepared Bezier.
enum class BezierStep { kJoin, kSkip, kAsLine };

BezierStep OffsetPreparedBezier(CCurveSegList& prepared, POSITION at, POSITION& next, int mode, double d,
                                CCurveSeg& piece)
{
    for (int splits = 0;; ++splits) {
        const CCurveSeg& s = prepared.GetAt(at);
        OffsetBezierSeg(SegToBezier(s), mode, d, &piece);
        const double a = DotProduct(s.GetStartTangent(), piece.GetStartTangent());
        const double b = DotProduct(ForwardEndTangent(s), ForwardEndTangent(piece));
        // A piece whose ends have come together is too small to gain from halving.
        if (((a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0)) && splits < kMaxMidAngleSplits && !IsSamePoint(s.start, s.end)) {
            // One end of the offset is reversed: halve the segment and offset its first half.
            CCurveSeg first, second;
            SplitBezierAtMidAngle(SegToBezier(s), &first, &second);
            // Near a cusp the halves shrink towards a point; one that is a point has no
            // direction to offset along, so halving stops and the piece is taken as it is.
            if (!IsPointBezier(first.start, first.ctrl1, first.ctrl2, first.end) &&
                !IsPointBezier(second.start, second.ctrl1, second.ctrl2, second.end)) {
                prepared.SetAt(at, first);
                next = prepared.InsertAfter(at, second);
                continue;
            }
        }
        if (!(a < 0.0 && b < 0.0) && GetBezierTurnSign(SegToBezier(s)) * GetBezierTurnSign(SegToBezier(piece)) == -1)
            return BezierStep::kAsLine;
        return a < kBackwards ? BezierStep::kSkip : BezierStep::kJoin;
    }
}

} // namespace

CCurveSeg CurveSegPart(const CCurveSeg& seg, double t1, double t2)
{
    if (seg.kind == CCurveSeg::kLine)
        return LineSeg(seg.PointAt(t1), seg.PointAt(t2));
    CBezierCtrlPts part;
    BezierPieceFromCoefs(WalkCoefs(seg), t1, t2, part.p0, part.p1, part.p2, part.p3);
    return BezierToSeg(part);
}

void RemoveCurveSegs(CCurveSegList& list, POSITION after, POSITION until)
{
    POSITION pos = after;
    if (pos == nullptr)
        pos = list.GetHeadPosition();
    else
        list.GetNext(pos);
    while (pos != nullptr && pos != until) {
        const POSITION at = pos;
        list.GetNext(pos);
        list.RemoveAt(at);
    }
}

void OffsetCurveSegs(CCurveSegList& prepared, int mode, double d, double tol, CCurveSegList& out)
{
    int flag = 0;
    POSITION pos = prepared.GetHeadPosition();
    while (pos != nullptr) {
        const POSITION at = pos;
        prepared.GetNext(pos);
        CCurveSeg piece;
        CCurveSeg& s = prepared.GetAt(at);
        if (s.kind == CCurveSeg::kBezier) {
            if (IsPointBezier(s.start, s.ctrl1, s.ctrl2, s.end))
                continue;
            const BezierStep step = OffsetPreparedBezier(prepared, at, pos, mode, d, piece);
            if (step == BezierStep::kSkip) {
                flag = 1;
                continue;
            }
            if (step == BezierStep::kAsLine)
                prepared.SetAt(at, LineSeg(prepared.GetAt(at).start, prepared.GetAt(at).end));
        }
        const CCurveSeg& seg = prepared.GetAt(at);
        if (seg.kind == CCurveSeg::kLine) {
            if (IsSamePoint(seg.start, seg.end))
                continue;
            const BOOL bOffset = OffsetLineSeg(seg.start, seg.end, mode, d, &piece);
            ASSERT(bOffset);
            if (!bOffset)
                continue;
        }
        if (flag == 0)
            JoinOffsetSeg(d, piece, tol, out, &flag);
        else
            JoinAfterGap(piece, out, &flag);
    }
}

void JoinOffsetSeg(double d, CCurveSeg& piece, double tol, CCurveSegList& out, int* pSkipFlag)
{
    // Miter corners that lay behind the end of a removed last element: once the piece is
    // joined, a piece that ends behind one of them has been consumed, and the pieces after it
    // must look further back. A loop, not a recursion: the removals may go back a long way.
    std::vector<CFPoint> corners;
    for (;;) {
        if (out.IsEmpty() || IsSamePoint(out.GetTail().end, piece.start)) {
            out.AddTail(piece);
            break;
        }
        if (JoinAtCrossing(out, out.GetTailPosition(), piece) != CrossJoin::kNone)
            break;
        CFPoint x;
        if (JoinByMiter(d, piece, tol, out, x) == MiterStep::kDone)
            break;
        out.RemoveTail();
        corners.push_back(x);
    }
    const CFVector startTangent = piece.GetStartTangent();
    for (const CFPoint& x : corners) {
        if (DotProduct(CFVector(piece.end - x), startTangent) < 0.0)
            *pSkipFlag = 1;
    }
}

void JoinAfterGap(CCurveSeg& piece, CCurveSegList& out, int* pSkipFlag)
{
    ASSERT(*pSkipFlag == 1);
    const CFRect pieceBox = WalkReachBox(piece);
    POSITION pos = out.GetTailPosition();
    while (pos != nullptr) {
        const POSITION at = pos;
        const CCurveSeg& e = out.GetPrev(pos);
        if (WalkBoxesMeet(pieceBox, WalkReachBox(e))) {
            if (JoinAtCrossing(out, at, piece) != CrossJoin::kNone) {
                *pSkipFlag = 0;
                return;
            }
        }
        if (IsSamePoint(out.GetAt(at).end, piece.start)) {
            out.AddTail(piece);
            *pSkipFlag = 0;
            return;
        }
    }
}
