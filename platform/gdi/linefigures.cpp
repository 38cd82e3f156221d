#include "platform/gdi/linefigures.h"

#include <cmath>

namespace platform::gdi {
namespace {

// Far beyond any device, well within what QPainterPath takes: a point this far away or more
// is left to QPainterPath, whatever it makes of it.
constexpr double kFarCoordinate = 1e100;

bool PlainPoint(const QPointF& pt)
{
    return std::abs(pt.x()) < kFarCoordinate && std::abs(pt.y()) < kFarCoordinate;
}

bool SamePlace(const QPointF& a, const QPointF& b)
{
    return a.x() == b.x() && a.y() == b.y();
}

} // namespace

bool LineFigures(const PathPointF* pCalls, size_t nCalls, std::vector<FigurePoint>& out)
{
    // A cleared QPainterPath holds a move to the origin; its figure starts there.
    out.assign(1, FigurePoint{QPointF(0, 0), true});
    size_t nStart = 0;
    bool bNeedMove = false;
    for (size_t i = 0; i < nCalls; ++i) {
        const QPointF& pt = pCalls[i].pt;
        switch (pCalls[i].op) {
        case PointOp::Move:
            if (!PlainPoint(pt))
                return false;
            bNeedMove = false;
            if (out.back().bMove)
                out.back().pt = pt;
            else
                out.push_back({pt, true});
            nStart = out.size() - 1;
            break;
        case PointOp::Line:
            if (!PlainPoint(pt))
                return false;
            if (bNeedMove) {
                out.push_back({out.back().pt, true});
                bNeedMove = false;
            }
            // QPointF compares fuzzily, as QPainterPath does here.
            if (pt == out.back().pt)
                break;
            out.push_back({pt, false});
            break;
        case PointOp::Close: {
            if (out.size() == 1 && out.front().bMove)
                break;
            bNeedMove = true;
            const QPointF first = out[nStart].pt;
            QPointF& last = out.back().pt;
            if (SamePlace(first, last))
                break;
            if (qFuzzyCompare(first.x(), last.x()) && qFuzzyCompare(first.y(), last.y()))
                last = first;
            else
                out.push_back({first, false});
            break;
        }
        }
    }
    return true;
}

} // namespace platform::gdi
