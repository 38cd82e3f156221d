// The index a picture finds its items by: for any area it gives every item whose bounds meet
// it, in drawing order, whatever mix of short and tall items lies before it, and besides them
// only items whose bounds come within a float's rounding of the area (their own drawing tests
// exactly). Made again in its own memory, it holds only the drawing's items of that time.
#include "Dudoviza/export/outputindex.h"
#include "Dudoviza/items/gpolyline.h"
#include "tests/output/testdrawing.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

class OutputIndexTest : public ::testing::Test {
protected:
    void SetUp() override { m_pLayer = outputtest::NewDrawing(m_doc); }

    // A closed path item with these bounds, selected.
    CGItem* AddBox(double left, double top, double right, double bottom)
    {
        auto* p = new CPolyLine;
        p->m_PointList.AddTail(CPLPoint(CFPoint(left, top), PL_MOVETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(right, top), PL_LINETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(right, bottom), PL_LINETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(left, top), PL_CLOSEFIGURE));
        m_pLayer->m_Graphes.AddItem(p);
        p->GetSelectFlag() = 1;
        m_items.push_back(p);
        return p;
    }

    // The items whose bounds meet rc, in drawing order, looked at one by one.
    std::vector<CGItem*> Meeting(const CFRect& rc)
    {
        std::vector<CGItem*> found;
        for (CGItem* p : m_items)
            if (p->GetSelectFlag() && RectsOverlap(p->GetBoundRect(TRUE), rc))
                found.push_back(p);
        return found;
    }

    // What the index gives for rc, checked against the items looked at one by one: all of
    // them, in order, and nothing else but items at most a rounding away.
    void ExpectMeeting(const COutputItemIndex& index, const CFRect& rc)
    {
        std::vector<OutputItemNumber> numbers;
        index.ItemsMeeting(rc, numbers);
        std::vector<CGItem*> exact;
        for (size_t i = 0; i < numbers.size(); ++i) {
            EXPECT_TRUE(i == 0 || numbers[i - 1] < numbers[i]) << "out of drawing order";
            CGItem* p = index.GetItem(numbers[i]);
            const CFRect bounds = p->GetBoundRect(TRUE);
            if (RectsOverlap(bounds, rc))
                exact.push_back(p);
            else
                EXPECT_TRUE(RectsOverlap(bounds, CFRect(rc.left - 1e-2, rc.top - 1e-2, rc.right + 1e-2,
                                                        rc.bottom + 1e-2)))
                    << "an item far from the area";
        }
        EXPECT_EQ(exact, Meeting(rc));
    }

    COrvantaDoc m_doc;
    CLayer* m_pLayer = nullptr;
    std::vector<CGItem*> m_items;
};

} // namespace

TEST_F(OutputIndexTest, FindsEveryItemMeetingAnAreaInDrawingOrder)
{
    // Rows of small items, drawn in no order of height, with tall items among them that begin
    // long before the areas asked about and reach into them, and one that reaches nowhere near.
    std::mt19937 random(1214);
    auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * double(random()) / double(random.max()); };
    for (int i = 0; i < 600; ++i) {
        const double x = uniform(0, 500), y = uniform(0, 700);
        if (i % 97 == 0)
            AddBox(x, y / 10, x + 30, y / 10 + uniform(300, 690));
        else
            AddBox(x, y, x + uniform(0, 8), y + uniform(0, 8));
    }
    AddBox(10, 0, 20, 5);

    COutputItemIndex index(m_doc.m_pAllLayer, OutputItems::Selection);
    ASSERT_EQ(index.GetCount(), m_items.size());
    const auto expectAreas = [&]() {
        for (double bandTop = 0; bandTop < 700; bandTop += 97) {
            SCOPED_TRACE(bandTop);
            ExpectMeeting(index, CFRect(0, bandTop, 500, bandTop + 97));
            for (double stripLeft = 0; stripLeft < 500; stripLeft += 123)
                ExpectMeeting(index, CFRect(stripLeft, bandTop, stripLeft + 123, bandTop + 97));
        }
    };
    expectAreas();

    // Made again after the selection changed: the items left out are gone, and every item
    // keeps its place in the drawing order.
    for (size_t i = 0; i < m_items.size(); i += 3)
        m_items[i]->GetSelectFlag() = 0;
    index.Rebuild(m_doc.m_pAllLayer, OutputItems::Selection);
    ASSERT_EQ(index.GetCount(), m_items.size() - (m_items.size() + 2) / 3);
    expectAreas();
}

// Bounds a float cannot hold exactly, lying right at an area's edges and a hair beyond them:
// those that meet the area by the exact test are never left out.
TEST_F(OutputIndexTest, BoundsAtAnAreasEdgesAreNotLostToRounding)
{
    const CFRect area(100.1, 200.3, 300.7, 400.9);
    for (const double d : {-2e-6, -1e-6, -5e-7, 0.0, 5e-7, 1e-6, 2e-6, 1e-5}) {
        AddBox(area.right + d, 50, area.right + d + 3, 60 + d);         // at the right edge
        AddBox(area.left - 3 - d, 150, area.left - d, 250.0 + d);        // at the left edge
        AddBox(150, area.bottom + d, 160, area.bottom + d + 4);          // at the bottom
        AddBox(170 + d, area.top - 4 - d, 180, area.top - d);            // at the top
    }
    // Bounds beyond the floats, and bounds a tiny double away from an edge at zero.
    AddBox(-1e300, -1e300, 1e300, 1e300);
    AddBox(-3, -3, -1e-300, -1e-300);
    AddBox(1e-300, 1e-300, 4, 4);
    AddBox(-1e39, 20, -5e38, 30);
    const COutputItemIndex index(m_doc.m_pAllLayer, OutputItems::Selection);
    ExpectMeeting(index, area);
    EXPECT_FALSE(Meeting(area).empty());
    ExpectMeeting(index, CFRect(0, 0, 50, 50));
    ExpectMeeting(index, CFRect(-1e39, 0, -1e38, 50));
}
