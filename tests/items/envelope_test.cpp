// The envelope frame: its two starting shapes with their corner marks, and the item's outline
// kept in the frame (groups pass it to their members).
#include "Dudoviza/items/envelopeframe.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/groupitem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Copies the list into a vector so that tests can reach points by index; an empty list gives an
// empty vector.
std::vector<CPLPoint> PointsOf(const CPLPointList& list)
{
    std::vector<CPLPoint> points;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        points.push_back(list.GetNext(pos));
    return points;
}

CPolyLine* MakeTriangle()
{
    CPolyLine* p = new CPolyLine;
    p->m_PointList.AddTail(CPLPoint(CFPoint(0, 0), PL_MOVETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(4, 0), PL_LINETO));
    // The closing point repeats the start, so the triangle has four points, the count expected of
    // its stored outline below.
    p->m_PointList.AddTail(CPLPoint(CFPoint(2, 3), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(0, 0), PL_CLOSEFIGURE));
    return p;
}

} // namespace

TEST(EnvelopeFrameTest, StraightFrameHasMarkedCorners)
{
    std::unique_ptr<CPolyLine> pItem(MakeTriangle());
    CEnvelopeFrame frame;
    frame.SetRectFrame(CFRect(0, 0, 10, 20), pItem.get());
    const std::vector<CPLPoint> points = PointsOf(frame.m_PointList);
    // The corners run from (0, 0) along the top edge and round. The closing point lies on the
    // first corner but carries no mark, so that no corner is marked twice.
    const struct { double x, y; int type, mark; } expected[] = {
        {0, 0, PL_MOVETO, 1}, {10, 0, PL_LINETO, 1}, {10, 20, PL_LINETO, 1}, {0, 20, PL_LINETO, 1}, {0, 0, PL_CLOSEFIGURE, 0}};
    ASSERT_EQ(points.size(), std::size(expected));
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].x, expected[i].x) << i;
        EXPECT_EQ(points[i].y, expected[i].y) << i;
        EXPECT_EQ(points[i].type, expected[i].type) << i;
        EXPECT_EQ(points[i].mark, expected[i].mark) << i;
    }
    EXPECT_EQ(frame.m_bActive, 1);
    EXPECT_EQ(frame.GetOrigRect().bottom, 20);
    // The item got a frame of its own holding its outline.
    ASSERT_NE(pItem->m_pEnvelope, nullptr);
    EXPECT_EQ(pItem->m_pEnvelope->m_OrigOutline.GetCount(), 4);
}

TEST(EnvelopeFrameTest, BezierFrameSplitsEachSideAtItsMiddle)
{
    std::unique_ptr<CPolyLine> pItem(MakeTriangle());
    CEnvelopeFrame frame;
    frame.SetBezierRectFrame(CFRect(0, 0, 12, 6), pItem.get());
    const std::vector<CPLPoint> points = PointsOf(frame.m_PointList);
    // One starting point, then four sides of two curves with three points each: 1 + 4 * 2 * 3 =
    // 25. The last curve's end point is the one that carries the closing type.
    ASSERT_EQ(points.size(), 25u);
    EXPECT_EQ(points[0].type, PL_MOVETO);
    EXPECT_EQ(points[24].type, PL_CLOSEFIGURE);
    for (size_t i = 1; i < 24; ++i)
        EXPECT_EQ(points[i].type, PL_BEZIERTO) << i;
    // The first half of the top side runs from 0 to 6, with its control points at the thirds, 2
    // and 4, so the curve starts out as a straight line.
    EXPECT_DOUBLE_EQ(points[1].x, 2);
    EXPECT_DOUBLE_EQ(points[2].x, 4);
    EXPECT_DOUBLE_EQ(points[3].x, 6);
    EXPECT_DOUBLE_EQ(points[3].y, 0);
    // The constants are exactly these doubles, not 1.0 / 3.0.
    EXPECT_EQ(points[7].y, 3 * 0.3333333333333333 + 0 * 0.6666666666666666);
    // A side takes six points, so corners fall on multiples of six; 24 closes the figure on the
    // first corner and stays unmarked.
    const std::vector<size_t> corners = {0, 6, 12, 18};
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i].mark, std::count(corners.begin(), corners.end(), i) ? 1 : 0) << i;
    EXPECT_EQ(points[6].x, 12);
    EXPECT_EQ(points[12].y, 6);
    EXPECT_EQ(points[18].x, 0);
    EXPECT_EQ(points[18].y, 6);

    // Making it again starts over.
    frame.SetRectFrame(CFRect(0, 0, 1, 1), pItem.get());
    // Five points rather than 30: the curved frame's 25 are dropped before the straight ones are
    // added.
    EXPECT_EQ(frame.m_PointList.GetCount(), 5);

    const CEnvelopeFrame copy(frame);
    EXPECT_EQ(copy.m_PointList.GetCount(), 5);
    EXPECT_EQ(copy.m_OrigOutline.GetCount(), frame.m_OrigOutline.GetCount());
    EXPECT_EQ(copy.m_bActive, 1);
}

TEST(EnvelopeFrameTest, StoringTheOutlineByItemKind)
{
    CGroupItem group;
    CPolyLine* pA = MakeTriangle();
    CCircle* pB = new CCircle(CFPoint(0, 0), 1);
    group.AddItem(CGExtItem(pA));
    group.AddItem(CGExtItem(pB));
    // A group gets no frame of its own; the outlines go to its members. The group owns them, but
    // pA and pB stay usable while it lives.
    StoreEnvelopeOutline(&group);
    EXPECT_EQ(group.m_pEnvelope, nullptr);
    ASSERT_NE(pA->m_pEnvelope, nullptr);
    EXPECT_EQ(PointsOf(pA->m_pEnvelope->m_OrigOutline).size(), 4u);
    EXPECT_EQ(pA->m_pEnvelope->m_bActive, 0);
    // Storing an outline creates a frame without making it active, so a non-null m_pEnvelope does
    // not mean that the item counts as having an envelope.
    EXPECT_FALSE(pA->HasEnvelope());
    // A circle's outline is its path: 14 points.
    ASSERT_NE(pB->m_pEnvelope, nullptr);
    EXPECT_EQ(pB->m_pEnvelope->m_OrigOutline.GetCount(), 14);

    // Storing again replaces rather than appends.
    StoreEnvelopeOutline(pA);
    EXPECT_EQ(pA->m_pEnvelope->m_OrigOutline.GetCount(), 4);

    // A copy carries no frame.
    std::unique_ptr<CGItem> pCopy(pA->Clone(1));
    // Cloning an item drops its frame, whereas copying a frame directly, as in the test above,
    // keeps its points and outline.
    EXPECT_EQ(pCopy->m_pEnvelope, nullptr);
}
