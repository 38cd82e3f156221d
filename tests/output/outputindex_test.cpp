// The index a picture finds its items by: for any area, and for any area within a band, it
// gives exactly the items whose bounds meet it, in drawing order, whatever mix of short and
// tall items lies before it.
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
            if (RectsOverlap(p->GetBoundRect(TRUE), rc))
                found.push_back(p);
        return found;
    }

    COrvantaDoc m_doc;
    CLayer* m_pLayer = nullptr;
    std::vector<CGItem*> m_items;
};

} // namespace

TEST_F(OutputIndexTest, FindsExactlyTheItemsMeetingAnAreaInDrawingOrder)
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

    const COutputItemIndex index(m_doc.m_pAllLayer, OutputItems::Selection);
    ASSERT_EQ(index.GetCount(), m_items.size());
    for (double bandTop = 0; bandTop < 700; bandTop += 97) {
        const CFRect band(0, bandTop, 500, bandTop + 97);
        EXPECT_EQ(index.ItemsMeeting(band), Meeting(band)) << "band at " << bandTop;
        const COutputItemIndex part = index.Within(band);
        for (double stripLeft = 0; stripLeft < 500; stripLeft += 123) {
            const CFRect strip(stripLeft, bandTop, stripLeft + 123, bandTop + 97);
            EXPECT_EQ(part.ItemsMeeting(strip), Meeting(strip)) << "strip at " << stripLeft << ", " << bandTop;
        }
    }
}
