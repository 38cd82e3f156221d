// The figures worked out from the calls that build a path of lines are the elements
// QPainterPath holds after the same calls: random runs of moves, lines and closes, with
// points repeated, almost repeated (a close then lands the last point on the start), on an
// axis (where almost equal means equal), lone moves, closes of nothing and lines straight
// after a close. Points QPainterPath refuses are left to it.
#include "platform/gdi/linefigures.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace linefigures_test {

using namespace platform::gdi;

namespace {

constexpr int kTrials = 4000;

// A point from a few, so that calls repeat points; sometimes one a hair off the last.
QPointF RandomPoint(std::mt19937& random, const QPointF& last)
{
    static const double kPlaces[] = {0.0, 3.5, -7.25, 1e6 / 3, 40.0};
    switch (random() % 6) {
    case 0: return last;
    case 1: return QPointF(last.x() * (1 + 1e-14), last.y());
    case 2: return QPointF(last.x(), last.y() + 1e-13);
    default: return QPointF(kPlaces[random() % std::size(kPlaces)], kPlaces[random() % std::size(kPlaces)]);
    }
}

std::vector<PathPointF> RandomCalls(std::mt19937& random)
{
    std::vector<PathPointF> calls;
    QPointF last;
    const int nCalls = int(random() % 12);
    for (int i = 0; i < nCalls; ++i) {
        const unsigned kind = random() % 8;
        const PointOp op = kind < 2 ? PointOp::Move : kind < 6 ? PointOp::Line : PointOp::Close;
        if (op != PointOp::Close)
            last = RandomPoint(random, last);
        calls.push_back({last, op});
    }
    return calls;
}

std::vector<FigurePoint> ElementsOf(const std::vector<PathPointF>& calls)
{
    QPainterPath path;
    path.moveTo(12, 34);
    path.clear();
    for (const PathPointF& call : calls) {
        switch (call.op) {
        case PointOp::Move: path.moveTo(call.pt); break;
        case PointOp::Line: path.lineTo(call.pt); break;
        case PointOp::Close: path.closeSubpath(); break;
        }
    }
    std::vector<FigurePoint> out;
    for (int i = 0; i < path.elementCount(); ++i)
        out.push_back({QPointF(path.elementAt(i).x, path.elementAt(i).y), path.elementAt(i).isMoveTo()});
    return out;
}

} // namespace

TEST(LineFigures, AreTheElementsQPainterPathHolds)
{
    std::mt19937 random(20261216);
    std::vector<FigurePoint> figures;
    for (int trial = 0; trial < kTrials; ++trial) {
        const std::vector<PathPointF> calls = RandomCalls(random);
        ASSERT_TRUE(LineFigures(calls.data(), calls.size(), figures));
        const std::vector<FigurePoint> expected = ElementsOf(calls);
        ASSERT_EQ(figures.size(), expected.size()) << "trial " << trial;
        for (size_t i = 0; i < expected.size(); ++i) {
            // Bit for bit: the pixels are written from these coordinates.
            ASSERT_EQ(figures[i].pt.x(), expected[i].pt.x()) << "trial " << trial << " element " << i;
            ASSERT_EQ(figures[i].pt.y(), expected[i].pt.y()) << "trial " << trial << " element " << i;
            ASSERT_EQ(figures[i].bMove, expected[i].bMove) << "trial " << trial << " element " << i;
        }
    }
}

TEST(LineFigures, LeavePointsQPainterPathRefusesToIt)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInfinity = std::numeric_limits<double>::infinity();
    std::vector<FigurePoint> figures;
    for (const QPointF bad : {QPointF(kNaN, 1), QPointF(1, kInfinity), QPointF(-1e200, 0)}) {
        const PathPointF asMove[] = {{bad, PointOp::Move}, {QPointF(1, 1), PointOp::Line}};
        EXPECT_FALSE(LineFigures(asMove, std::size(asMove), figures));
        const PathPointF asLine[] = {{QPointF(1, 1), PointOp::Move}, {bad, PointOp::Line}};
        EXPECT_FALSE(LineFigures(asLine, std::size(asLine), figures));
    }
}

} // namespace linefigures_test
