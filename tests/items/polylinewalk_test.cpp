// The path item's walks over a list that no repair has seen (built in memory by an editor):
// triples are read strictly, a triple cut short ends every walk and a point of no meaning is
// skipped, each reported; reversal carries every point's mark with it.
#include "Dudoviza/items/gpolyline.h"
#include "tests/items/itemtest.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

using namespace itemtest;

namespace {

CPLPoint P(double x, double y, int type, int mark = 0)
{
    CPLPoint p(CFPoint(x, y), type);
    p.mark = mark;
    return p;
}

std::unique_ptr<CPolyLine> Path(std::initializer_list<CPLPoint> points)
{
    auto path = std::make_unique<CPolyLine>();
    for (const CPLPoint& p : points)
        path->m_PointList.AddTail(p);
    return path;
}

std::string PathText(CPolyLine& path)
{
    return outputtest::WriterText([&](CPSExport& e, CFile* f) { path.OutputPSPath(f, 0, &e); });
}

} // namespace

TEST_F(ItemTest, PathWalksReadDamagedListsStrictly)
{
    const struct {
        const char* name;
        std::unique_ptr<CPolyLine> path;
        const char* text;
    } cases[] = {
        {"control 2 a line", Path({P(0, 0, PL_MOVETO), P(5, 0, PL_LINETO), P(6, 1, PL_BEZIERTO), P(7, 2, PL_LINETO), P(8, 0, PL_BEZIERTO)}),
         "\r\nnp\r\n0. 0. m\r\n5. 0. l"},
        {"end a moveto", Path({P(0, 0, PL_MOVETO), P(1, 1, PL_BEZIERTO), P(2, 1, PL_BEZIERTO), P(3, 0, PL_MOVETO), P(4, 0, PL_LINETO)}),
         "\r\nnp\r\n0. 0. m"},
        {"no meaning", Path({P(0, 0, PL_MOVETO), P(3, 3, 7), P(5, 0, PL_LINETO)}), "\r\nnp\r\n0. 0. m\r\n5. 0. l"},
    };
    for (const auto& c : cases) {
        AssertWatch watch;
        EXPECT_EQ(PathText(*c.path), c.text) << c.name;
        EXPECT_EQ(watch.Fired(), 1) << c.name;
    }
}

TEST_F(ItemTest, PathReversalAndCurvesStopAtACutTriple)
{
    AssertWatch watch;
    // Marks go with their points; a closing edge's end is the moveto, mark and all.
    auto closed = Path({P(0, 0, PL_MOVETO, 1), P(4, 0, PL_LINETO, 2), P(4, 4, PL_LINETO), P(9, 9, PL_CLOSEFIGURE, 3)});
    CPLPointList out;
    closed->GetReversedPoints(out);
    std::string marks;
    for (POSITION pos = out.GetHeadPosition(); pos != nullptr;)
        marks += std::to_string(out.GetNext(pos).mark);
    EXPECT_EQ(marks, "1021");
    EXPECT_EQ(watch.Fired(), 0);

    // Lines before a cut triple become curves; the walk ends there and leaves the rest.
    auto cut = Path({P(0, 0, PL_MOVETO), P(3, 0, PL_LINETO), P(4, 1, PL_BEZIERTO), P(5, 1, PL_LINETO), P(6, 0, PL_LINETO)});
    cut->LinesToCurves();
    std::string types;
    for (POSITION pos = cut->m_PointList.GetHeadPosition(); pos != nullptr;)
        types += std::to_string(cut->m_PointList.GetNext(pos).type);
    EXPECT_EQ(types, "0333311");
    cut->GetReversedPoints(out);
    EXPECT_EQ(out.GetCount(), 4);
    EXPECT_EQ(watch.Fired(), 2);
}
