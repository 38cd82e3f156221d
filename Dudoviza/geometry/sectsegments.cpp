#include "Dudoviza/geometry/sectsegments.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond every tolerance of the pair rules: the point identity (0.002), the end slack of a
// line crossing (its square 1e-6) and the collinearity of a point with a line (0.001 of the
// larger extent).
constexpr double kReachMargin = 0.004;
constexpr double kReachRelative = 0.002;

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

SSectSegment MakeLineSegment(const CFPoint& start, const CFPoint& end)
{
    SSectSegment s;
    s.bSegment = TRUE;
    s.bLine = TRUE;
    s.start = start;
    s.end = end;
    s.exact.SetRectPoints(start, end);
    s.reach = CrossReachBox(s.exact);
    return s;
}

SSectSegment MakeBezierSegment(const CBezierCtrlPts& bezier)
{
    SSectSegment s;
    s.bSegment = TRUE;
    s.bLine = FALSE;
    s.start = bezier.p0;
    s.end = bezier.p3;
    s.bezier = bezier;
    BezierToCoefs(bezier.p0, bezier.p1, bezier.p2, bezier.p3, &s.coefs);
    s.exact = BezierCoefsBoundRect(&s.coefs);
    s.reach = CrossReachBox(s.exact);
    return s;
}

void GetSectSegments(const CArray<S_EnvSect>& records, std::vector<SSectSegment>& out)
{
    out.clear();
    out.resize(static_cast<size_t>(records.GetSize()));
    CFPoint figureStart, current;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const S_EnvSect& r = records[i];
        if (r.m_nKind == S_EnvSect::kStart) {
            figureStart = current = r.m_ptMoveTo;
            continue;
        }
        if (!IsSegmentRecordKind(r.m_nKind))
            continue;
        SSectSegment& s = out[static_cast<size_t>(i)];
        switch (r.m_nKind) {
        case S_EnvSect::kLine:
            s = MakeLineSegment(current, r.m_ptLineEnd);
            break;
        case S_EnvSect::kClosingLine:
            s = MakeLineSegment(current, figureStart);
            break;
        case S_EnvSect::kBezier:
            s = MakeBezierSegment(CBezierCtrlPts(current, r.m_ptCtrl1, r.m_ptCtrl2, r.m_ptCurveEnd));
            break;
        default:
            s = MakeBezierSegment(CBezierCtrlPts(current, r.m_ptCloseCtrl1, r.m_ptCloseCtrl2, figureStart));
            break;
        }
        current = s.end;
    }
}
