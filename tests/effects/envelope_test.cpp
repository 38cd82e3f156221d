// The envelope mapping: a frame left as the rectangle it started from maps nothing away, a
// frame of straight sides is the bilinear map of its corners, even sides measure arc length,
// bad frames are refused with the anchor message, and items pass through it as their frames
// say.
#include "Dudoviza/effects/envelope.h"
#include "Dudoviza/items/envelopeframe.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "platform/ui/testing/testdriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The returned item is a bare heap pointer that the caller owns; the tests below either hold it in
// a unique_ptr or hand it to a group.
CPolyLine* EnvMakePath(std::initializer_list<CPLPoint> points)
{
    auto* p = new CPolyLine;
    for (const CPLPoint& q : points)
        p->m_PointList.AddTail(q);
    return p;
}

// A mark of 1 makes the point an anchor, one of the four corners a frame must have; the default 0
// leaves it an ordinary node or control point.
CPLPoint EnvPoint(double x, double y, int type, int mark = 0)
{
    CPLPoint p(CFPoint(x, y), type);
    p.mark = mark;
    return p;
}

// A closed square with one curved segment, inside (10, 20)-(110, 70).
CPolyLine* EnvMakeShape()
{
    return EnvMakePath({EnvPoint(10, 20, PL_MOVETO), EnvPoint(110, 20, PL_LINETO), EnvPoint(110, 70, PL_LINETO), EnvPoint(80, 90, PL_BEZIERTO),
                     EnvPoint(30, 50, PL_BEZIERTO), EnvPoint(10, 70, PL_BEZIERTO), EnvPoint(10, 20, PL_CLOSEFIGURE)});
}

// The rectangle is 100 wide and 50 high, so u = (x - 10) / 100 and v = (y - 20) / 50; the point
// (60, 45) sits at u = v = 0.5.
const CFRect kEnvRef(10, 20, 110, 70);

// The frame's outline replaced by a moveto at the first corner, lines through the others and
// a close; marks on the four corners.
void EnvSetQuadFrame(CEnvelopeFrame& frame, const CFPoint corners[4])
{
    // Only the outline is dropped. The reference rectangle stays the one given to SetRectFrame, so
    // that call has to come before this helper.
    frame.m_PointList.RemoveAll();
    frame.m_PointList.AddTail(EnvPoint(corners[0].x, corners[0].y, PL_MOVETO, 1));
    for (int i = 1; i < 4; ++i)
        frame.m_PointList.AddTail(EnvPoint(corners[i].x, corners[i].y, PL_LINETO, 1));
    // The close repeats the first corner without a mark. Marked as well, it would be a fifth
    // anchor and SetFrame would refuse the frame.
    frame.m_PointList.AddTail(EnvPoint(corners[0].x, corners[0].y, PL_CLOSEFIGURE));
}

// Gives 121 points in an 11 by 11 grid that includes the border and the four corners, where the
// mapping must meet the sides exactly.
std::vector<CFPoint> EnvGridOf(const CFRect& r)
{
    std::vector<CFPoint> points;
    for (int i = 0; i <= 10; ++i) {
        for (int j = 0; j <= 10; ++j)
            points.emplace_back(r.left + r.Width() * i / 10.0, r.top + r.Height() * j / 10.0);
    }
    return points;
}

CFPoint EnvBilinear(const CFPoint c[4], double u, double v)
{
    // The corners go round the outline: c[0] at (u, v) = (0, 0), c[1] at (1, 0), c[2] at (1, 1),
    // c[3] at (0, 1). The weights add up to one; at u = 0.5, v = 0 the result is halfway between
    // c[0] and c[1].
    const double w0 = (1 - u) * (1 - v), w1 = u * (1 - v), w2 = u * v, w3 = (1 - u) * v;
    return CFPoint(w0 * c[0].x + w1 * c[1].x + w2 * c[2].x + w3 * c[3].x,
                   w0 * c[0].y + w1 * c[1].y + w2 * c[2].y + w3 * c[3].y);
}

// A polyline's length along the segment, from 10,000 pieces.
double EnvMeasuredLength(const CCurveSeg& seg, double from, double to)
{
    // Chords are summed, so the result can only fall short of the true length; with this many
    // pieces the shortfall is far below the 1e-3 its user allows.
    constexpr int kPieces = 10000;
    double len = 0.0;
    CFPoint last = seg.PointAt(from);
    for (int i = 1; i <= kPieces; ++i) {
        const CFPoint p = seg.PointAt(from + (to - from) * i / kPieces);
        len += std::hypot(p.x - last.x, p.y - last.y);
        last = p;
    }
    return len;
}

// The driver records the messages that SetFrame puts up, so tests can read them from its
// transcript. Each test gets a new fixture and with it a new driver.
class EnvelopeTest : public ::testing::Test {
protected:
    platform::ui::CTestDriver m_driver;
};

} // namespace

// Runs the four pairings of straight or Bezier sides with lookup by count or by arc length. While
// the outline still lies on its reference rectangle, none of these choices may move a point.
TEST_F(EnvelopeTest, UnchangedRectangleFramesMapEveryPointOntoItself)
{
    for (const bool bCurves : {false, true}) {
        for (const BYTE bEven : {FALSE, TRUE}) {
            std::unique_ptr<CPolyLine> pItem(EnvMakeShape());
            CEnvelopeFrame frame;
            if (bCurves)
                frame.SetBezierRectFrame(kEnvRef, pItem.get());
            else
                frame.SetRectFrame(kEnvRef, pItem.get());
            CEnvelope envelope;
            envelope.m_bEven = bEven;
            ASSERT_TRUE(envelope.SetFrame(&frame));
            for (const CFPoint& p : EnvGridOf(kEnvRef)) {
                const CFPoint q = envelope.MapPoint(p);
                EXPECT_NEAR(q.x, p.x, 1e-9) << bCurves << bEven;
                EXPECT_NEAR(q.y, p.y, 1e-9) << bCurves << bEven;
            }
        }
    }
    // Accepted frames must not put up a message; the refusal tests rely on a message meaning a
    // refusal.
    EXPECT_TRUE(m_driver.Transcript().empty());
}

// Each side is a single line, so half its count and half its length are the same place and m_bEven
// must make no difference. The centre (60, 45) goes to the mean of the corners, (87.5, 70).
TEST_F(EnvelopeTest, StraightSidedFrameIsTheBilinearMapOfItsCorners)
{
    const CFPoint corners[4] = {CFPoint(0, 0), CFPoint(200, 30), CFPoint(170, 160), CFPoint(-20, 90)};
    std::unique_ptr<CPolyLine> pItem(EnvMakeShape());
    CEnvelopeFrame frame;
    frame.SetRectFrame(kEnvRef, pItem.get());
    EnvSetQuadFrame(frame, corners);
    for (const BYTE bEven : {FALSE, TRUE}) {
        CEnvelope envelope;
        envelope.m_bEven = bEven;
        ASSERT_TRUE(envelope.SetFrame(&frame));
        for (const CFPoint& p : EnvGridOf(kEnvRef)) {
            const double u = (p.x - kEnvRef.left) / kEnvRef.Width();
            const double v = (p.y - kEnvRef.top) / kEnvRef.Height();
            const CFPoint q = envelope.MapPoint(p);
            const CFPoint expected = EnvBilinear(corners, u, v);
            EXPECT_NEAR(q.x, expected.x, 1e-9);
            EXPECT_NEAR(q.y, expected.y, 1e-9);
        }
    }
}

TEST_F(EnvelopeTest, FrameTransformIsTakenBackBeforeMapping)
{
    // The sides are read through the inverse of the frame's transform.
    std::unique_ptr<CPolyLine> pItem(EnvMakeShape());
    CEnvelopeFrame frame;
    frame.SetRectFrame(kEnvRef, pItem.get());
    // The outline is transformed by the same matrix that m_Matrix holds. The two have to agree:
    // the inverse then brings the sides back onto the reference rectangle and the mapping is the
    // identity again.
    frame.m_Matrix = CFMatrix(2, 0, 5, 0, 2, -7);
    frame.Transform(frame.m_Matrix);
    CEnvelope envelope;
    ASSERT_TRUE(envelope.SetFrame(&frame));
    const CFPoint q = envelope.MapPoint(CFPoint(35, 40));
    EXPECT_NEAR(q.x, 35, 1e-9);
    EXPECT_NEAR(q.y, 40, 1e-9);
}

TEST_F(EnvelopeTest, CurvedLeftSideCarriesThePointsAtUZero)
{
    std::unique_ptr<CPolyLine> pItem(EnvMakeShape());
    CEnvelopeFrame frame;
    frame.SetBezierRectFrame(kEnvRef, pItem.get());
    // Bow the left side outwards: its two Bezier segments' controls move left.
    int i = 0;
    // The frame has 25 points: the moveto, then two Beziers of three points for each side. The
    // left side comes last, at 19 to 24, drawn from bottom to top; 21 is its middle node and 24
    // the closing point, so both stay put.
    for (CPLPoint& p : frame.m_PointList) {
        if (i >= 19 && i <= 23 && i != 21)
            p.x -= 40;
        ++i;
    }
    CEnvelope envelope;
    ASSERT_TRUE(envelope.SetFrame(&frame));
    ASSERT_EQ(envelope.m_LeftSide.GetSize(), 2);
    // The left side runs from anchor 0 down to anchor 3.
    EXPECT_EQ(envelope.m_LeftSide[0].start.y, kEnvRef.top);
    // The outline draws this side upwards while v grows downwards, so SetFrame has to store its
    // segments turned round. Without that, v = 0 would land on the bottom corner.
    EXPECT_EQ(envelope.m_LeftSide[1].end.y, kEnvRef.bottom);
    // At u = 0 the left side alone decides the result, at its ends, at its middle node and in
    // between. Moving both controls of a cubic by 40 moves its middle by three quarters of that,
    // 30, so the last check can safely ask for more than 10.
    for (const double v : {0.0, 0.2, 0.5, 0.8, 1.0}) {
        const CFPoint q = envelope.MapPoint(CFPoint(kEnvRef.left, kEnvRef.top + v * kEnvRef.Height()));
        const CFPoint onSide = envelope.SidePoint(CEnvelope::kLeft, v);
        EXPECT_NEAR(q.x, onSide.x, 1e-9) << v;
        EXPECT_NEAR(q.y, onSide.y, 1e-9) << v;
    }
    // Between the side's nodes the bowed curve lies well left of where it was.
    EXPECT_LT(envelope.MapPoint(CFPoint(kEnvRef.left, kEnvRef.top + kEnvRef.Height() / 4)).x, kEnvRef.left - 10);
}

TEST_F(EnvelopeTest, SidePositionsByCountOrByArcLength)
{
    // The top side: a short line (10) then a long one (90).
    std::unique_ptr<CPolyLine> pItem(EnvMakeShape());
    CEnvelopeFrame frame;
    frame.SetRectFrame(CFRect(0, 0, 100, 50), pItem.get());
    // The new node has no mark, so the frame keeps its four anchors and the top side gains a
    // second segment.
    frame.m_PointList.InsertAfter(frame.m_PointList.GetHeadPosition(), EnvPoint(10, 0, PL_LINETO));
    for (const BYTE bEven : {FALSE, TRUE}) {
        CEnvelope envelope;
        envelope.m_bEven = bEven;
        ASSERT_TRUE(envelope.SetFrame(&frame));
        const CFPoint half = envelope.SidePoint(CEnvelope::kTop, 0.5);
        // By count, 0.5 of two segments is the node between them, x = 10. By length it is 50 of
        // 100: past the first 10 and 40 into the second line, x = 50.
        EXPECT_NEAR(half.x, bEven ? 50.0 : 10.0, 1e-9);
        int nSegment = -1;
        double s = -1;
        // The end of the side must come back as the end of the last segment, not as the start of a
        // segment 2 that does not exist.
        envelope.LocateOnSide(CEnvelope::kTop, 1.0, nSegment, s);
        EXPECT_EQ(nSegment, 1);
        EXPECT_EQ(s, 1.0);
        envelope.LocateOnSide(CEnvelope::kTop, 0.0, nSegment, s);
        EXPECT_EQ(nSegment, 0);
        EXPECT_EQ(s, 0.0);
    }
}

TEST_F(EnvelopeTest, EvenBezierSideLandsAtHalfItsArcLength)
{
    // A curved top side of two segments of very different lengths.
    std::unique_ptr<CPolyLine> pItem(EnvMakeShape());
    CEnvelopeFrame frame;
    frame.SetRectFrame(CFRect(0, 0, 100, 50), pItem.get());
    frame.m_PointList.RemoveAll();
    // Only the four corners are marked. The node at (15, 0) is not, so both curves belong to the
    // top side.
    for (const CPLPoint& p : {EnvPoint(0, 0, PL_MOVETO, 1), EnvPoint(5, -20, PL_BEZIERTO), EnvPoint(10, 20, PL_BEZIERTO), EnvPoint(15, 0, PL_BEZIERTO),
                              EnvPoint(40, -60, PL_BEZIERTO), EnvPoint(80, 60, PL_BEZIERTO), EnvPoint(100, 0, PL_BEZIERTO, 1),
                              EnvPoint(100, 50, PL_LINETO, 1), EnvPoint(0, 50, PL_LINETO, 1), EnvPoint(0, 0, PL_CLOSEFIGURE)})
        frame.m_PointList.AddTail(p);
    CEnvelope envelope;
    envelope.m_bEven = TRUE;
    ASSERT_TRUE(envelope.SetFrame(&frame));
    ASSERT_EQ(envelope.m_TopSide.GetSize(), 2);
    const double total = EnvMeasuredLength(envelope.m_TopSide[0], 0, 1) + EnvMeasuredLength(envelope.m_TopSide[1], 0, 1);
    int nSegment = -1;
    double s = 0;
    envelope.LocateOnSide(CEnvelope::kTop, 0.5, nSegment, s);
    // By count, 0.5 would fall on the node between the curves. The second curve is much the
    // longer, so half the length lies inside it.
    ASSERT_EQ(nSegment, 1);
    // The length reached is the whole first curve plus the second up to s. It is measured
    // independently of the envelope's own arc lengths.
    const double reached = EnvMeasuredLength(envelope.m_TopSide[0], 0, 1) + EnvMeasuredLength(envelope.m_TopSide[1], 0, s);
    EXPECT_NEAR(reached / total, 0.5, 1e-3);
}

TEST_F(EnvelopeTest, EvenLookupFindsTheSegmentAWalkFinds)
{
    // Many sides pieces of varied lengths, some of none: the search must agree with a plain
    // walk over the segments with a length.
    std::unique_ptr<CPolyLine> pItem(EnvMakeShape());
    CEnvelopeFrame frame;
    frame.SetRectFrame(CFRect(0, 0, 1000, 50), pItem.get());
    POSITION pos = frame.m_PointList.GetHeadPosition();
    double x = 0;
    for (int i = 1; i < 40; ++i) {
        // Every fifth step adds nothing and leaves a segment of no length; the others add 1 to 19.
        // The 39 nodes end at x = 314, so a fortieth segment of 686 runs on to the corner at 1000.
        x += (i % 5 == 0) ? 0.0 : (i % 7) * 3.0 + 1.0;
        // Moving pos along to the new node keeps the nodes in order; inserting after the head each
        // time would reverse them.
        pos = frame.m_PointList.InsertAfter(pos, EnvPoint(x, 0, PL_LINETO));
    }
    CEnvelope envelope;
    envelope.m_bEven = TRUE;
    ASSERT_TRUE(envelope.SetFrame(&frame));
    const CCurveSegArray& top = envelope.m_TopSide;
    // The side is 1000 long, so the targets are whole units and many fall right on a node, where a
    // search and a walk are most likely to disagree.
    for (int k = 0; k <= 1000; ++k) {
        const double t = k / 1000.0;
        const double target = t * envelope.m_dTopLen;
        double acc = 0;
        int nWalk = -1;
        for (INT_PTR i = 0; i < top.GetSize(); ++i) {
            const double len = top[i].GetLength();
            // A segment without length cannot hold a position, and dividing by its length would
            // give an s that the finite check below catches.
            if (len <= 0)
                continue;
            // A target on a node belongs to the segment that ends there: 4 picks segment 0, which
            // runs from 0 to 4, and 5 picks segment 1. The 0.0001 keeps rounding from pushing such
            // a target into the next segment.
            if (target - acc <= len + 0.0001) {
                nWalk = static_cast<int>(i);
                break;
            }
            acc += len;
        }
        int nSegment = -1;
        double s = 0;
        envelope.LocateOnSide(CEnvelope::kTop, t, nSegment, s);
        // When no segment takes the target, only the parameter is pinned: it has to be the end of
        // whichever segment comes back.
        if (nWalk < 0)
            EXPECT_EQ(s, 1.0) << t;
        else
            EXPECT_EQ(nSegment, nWalk) << t;
        EXPECT_TRUE(std::isfinite(s));
    }
}

TEST_F(EnvelopeTest, BadFramesAreRefusedWithTheAnchorMessage)
{
    std::unique_ptr<CPolyLine> pItem(EnvMakeShape());
    struct Case {
        const char* name;
        std::vector<int> marks; // per point of the five of the straight frame
        int firstType;
    };
    // The third case still has four marks; it is refused because the outline does not start on an
    // anchor.
    const Case cases[] = {
        {"three anchors", {1, 1, 1, 0, 0}, PL_MOVETO},
        {"five anchors", {1, 1, 1, 1, 1}, PL_MOVETO},
        {"first point no anchor", {0, 1, 1, 1, 1}, PL_MOVETO},
    };
    for (const Case& c : cases) {
        CEnvelopeFrame frame;
        frame.SetRectFrame(kEnvRef, pItem.get());
        int i = 0;
        for (CPLPoint& p : frame.m_PointList)
            p.mark = c.marks[i++];
        CEnvelope envelope;
        // The driver lives through all the cases, so the transcript is emptied before each one;
        // otherwise the count of one message would include earlier refusals.
        m_driver.ClearTranscript();
        EXPECT_FALSE(envelope.SetFrame(&frame)) << c.name;
        ASSERT_EQ(m_driver.Transcript().size(), 1u) << c.name;
        EXPECT_EQ(m_driver.Transcript()[0].strText, kEnvelopeAnchorMessage);
        // A refused frame must leave no sides behind that a later MapPoint could use.
        EXPECT_EQ(envelope.m_TopSide.GetSize(), 0);
    }
    // Two figures are no frame either.
    CEnvelopeFrame frame;
    frame.SetRectFrame(kEnvRef, pItem.get());
    // The added points carry no marks, so there are still four anchors and the second figure alone
    // is the reason for the refusal.
    frame.m_PointList.AddTail(EnvPoint(0, 0, PL_MOVETO));
    frame.m_PointList.AddTail(EnvPoint(5, 5, PL_LINETO));
    CEnvelope envelope;
    m_driver.ClearTranscript();
    EXPECT_FALSE(envelope.SetFrame(&frame));
    EXPECT_EQ(m_driver.Transcript().size(), 1u);
}

TEST_F(EnvelopeTest, DegenerateReferenceRectangleIsRefused)
{
    std::unique_ptr<CPolyLine> pItem(EnvMakeShape());
    CEnvelopeFrame frame;
    // Top and bottom are both 20. With no height, v = (y - top) / height has no value.
    frame.SetRectFrame(CFRect(10, 20, 110, 20), pItem.get());
    CEnvelope envelope;
    EXPECT_FALSE(envelope.SetFrame(&frame));
}

TEST_F(EnvelopeTest, KeepLinesDecidesWhetherLinesBend)
{
    for (const BOOL bKeep : {FALSE, TRUE}) {
        std::unique_ptr<CPolyLine> pItem(EnvMakePath({EnvPoint(10, 45, PL_MOVETO), EnvPoint(110, 45, PL_LINETO)}));
        CEnvelopeFrame frame;
        frame.SetBezierRectFrame(kEnvRef, pItem.get());
        // The top side's middle node pushed up: the frame is no longer straight there.
        POSITION pos = frame.m_PointList.GetHeadPosition();
        // Three steps from the head leave pos on point 3, the node between the top side's two
        // curves.
        for (int i = 0; i < 3; ++i)
            frame.m_PointList.GetNext(pos);
        frame.m_PointList.GetAt(pos).y -= 40;
        CEnvelope envelope;
        ASSERT_TRUE(envelope.SetFrame(&frame));
        std::unique_ptr<CPolyLine> pLine(EnvMakePath({EnvPoint(10, 45, PL_MOVETO), EnvPoint(110, 45, PL_LINETO)}));
        // The line is changed in place, so each pass needs a fresh one.
        EnvTransPolyLine(pLine.get(), &envelope, bKeep, kEnvelopeMapRefit);
        const CPLPointList& out = pLine->m_PointList;
        if (bKeep) {
            // Kept as a line, only its two end points are mapped, however much the envelope bends
            // between them.
            ASSERT_EQ(out.GetCount(), 2);
            EXPECT_EQ(out.GetTail().type, PL_LINETO);
        } else {
            // The line has become a single cubic: the moveto followed by two controls and an end
            // point.
            ASSERT_EQ(out.GetCount(), 4);
            // The refitted curve goes through the mapped middle of the line.
            CPLPoint pts[4];
            int i = 0;
            for (const CPLPoint& p : out)
                pts[i++] = p;
            const CFPoint mid = envelope.MapPoint(CFPoint(60, 45));
            CCurveSeg seg;
            seg.kind = CCurveSeg::kBezier;
            seg.start = pts[0];
            seg.ctrl1 = pts[1];
            seg.ctrl2 = pts[2];
            seg.end = pts[3];
            // The refit is checked a third of the way along: the cubic at 1/3 must meet the mapped
            // image of the line's own point there, x = 43.33.
            const CFPoint third = seg.PointAt(1.0 / 3.0);
            const CFPoint mappedThird = envelope.MapPoint(CFPoint(10 + 100.0 / 3.0, 45));
            EXPECT_NEAR(third.x, mappedThird.x, 1e-9);
            EXPECT_NEAR(third.y, mappedThird.y, 1e-9);
            EXPECT_LT(mid.y, 45 - 1); // the line really bends
        }
    }
}

TEST_F(EnvelopeTest, ClosingBezierEndsOnTheMappedFirstPoint)
{
    std::unique_ptr<CPolyLine> pItem(EnvMakePath({EnvPoint(10, 20, PL_MOVETO), EnvPoint(110, 20, PL_LINETO), EnvPoint(110, 70, PL_LINETO),
                                               EnvPoint(60, 90, PL_BEZIERTO), EnvPoint(20, 80, PL_BEZIERTO), EnvPoint(10, 20, PL_CLOSEFIGURE)}));
    const CFPoint corners[4] = {CFPoint(0, 0), CFPoint(200, 30), CFPoint(170, 160), CFPoint(-20, 90)};
    CEnvelopeFrame frame;
    frame.SetRectFrame(kEnvRef, pItem.get());
    EnvSetQuadFrame(frame, corners);
    CEnvelope envelope;
    ASSERT_TRUE(envelope.SetFrame(&frame));
    // The last two Bezier points and the close make one cubic, so the refit has to write its end
    // point into the close and keep that type. The ends are compared exactly, since even a tiny
    // gap would leave the figure's ends apart.
    EnvTransPolyLine(pItem.get(), &envelope, TRUE, kEnvelopeMapRefit);
    const CPLPoint& head = pItem->m_PointList.GetHead();
    const CPLPoint& tail = pItem->m_PointList.GetTail();
    EXPECT_EQ(tail.type, PL_CLOSEFIGURE);
    EXPECT_EQ(tail.x, head.x);
    EXPECT_EQ(tail.y, head.y);
    EXPECT_NEAR(head.x, 0, 1e-9);
}

TEST_F(EnvelopeTest, PointModeMapsControlsAsTheyAre)
{
    std::unique_ptr<CPolyLine> pItem(EnvMakeShape());
    const CFPoint corners[4] = {CFPoint(0, 0), CFPoint(200, 30), CFPoint(170, 160), CFPoint(-20, 90)};
    CEnvelopeFrame frame;
    frame.SetRectFrame(kEnvRef, pItem.get());
    EnvSetQuadFrame(frame, corners);
    CEnvelope envelope;
    ASSERT_TRUE(envelope.SetFrame(&frame));
    std::unique_ptr<CPolyLine> pCopy(EnvMakeShape());
    // Without a refit each stored point, controls included, is mapped on its own. The output then
    // has one point for each input point and the two lists can be walked in step.
    EnvTransPolyLine(pCopy.get(), &envelope, TRUE, kEnvelopeMapPoints);
    POSITION a = pItem->m_PointList.GetHeadPosition();
    for (const CPLPoint& q : pCopy->m_PointList) {
        const CPLPoint& p = pItem->m_PointList.GetNext(a);
        const CFPoint expected = envelope.MapPoint(p);
        EXPECT_EQ(q.type, p.type);
        EXPECT_NEAR(q.x, expected.x, 1e-12);
        EXPECT_NEAR(q.y, expected.y, 1e-12);
    }
}

TEST_F(EnvelopeTest, ItemsTakeTheirOutlineFromTheFrameAndHandItOn)
{
    // A group of a path and a nested group; each leaf keeps its own stored outline.
    auto* pSquare = EnvMakeShape();
    // The fill is set so that the check below can tell whether the replacement item takes it over.
    pSquare->m_FillStruct.m_nKind = FILL_EVENODD;
    auto* pLine = EnvMakePath({EnvPoint(20, 30, PL_MOVETO), EnvPoint(90, 60, PL_LINETO)});
    auto* pInner = new CGroupItem;
    pInner->AddItem(pLine);
    std::unique_ptr<CGroupItem> pGroup(new CGroupItem);
    pGroup->AddItem(pSquare);
    pGroup->AddItem(pInner);
    auto* pFrame = new CEnvelopeFrame;
    pGroup->m_pEnvelope = pFrame;
    pFrame->SetBezierRectFrame(kEnvRef, pGroup.get());
    ASSERT_NE(pSquare->m_pEnvelope, nullptr);
    // The pointer is kept because the frame itself changes hands: the check below looks for this
    // same object on the replacement.
    CEnvelopeFrame* pSquareFrame = pSquare->m_pEnvelope;
    // The square changes after set-up: the distortion still starts from its stored outline.
    pSquare->Offset(1000, 0);

    CEnvelope envelope;
    ASSERT_TRUE(envelope.SetFrame(pFrame));
    // Groups are edited in place and returned, while each leaf is replaced by a new item. pSquare
    // and pLine therefore stay valid but no longer belong to the group.
    CGItem* pResult = EnvTransItem(pGroup.get(), pFrame->m_Matrix, &envelope, TRUE, kEnvelopeMapRefit);
    ASSERT_EQ(pResult, pGroup.get());
    CGItem* pNewSquare = pGroup->GetHead().m_pItem;
    ASSERT_NE(pNewSquare, pSquare);
    EXPECT_EQ(pNewSquare->m_pEnvelope, pSquareFrame);
    // The old leaf gives up its pointer, so two items never hold the same frame.
    EXPECT_EQ(pSquare->m_pEnvelope, nullptr);
    EXPECT_EQ(pNewSquare->m_FillStruct.m_nKind, FILL_EVENODD);
    const CPLPoint& first = static_cast<CPolyLine*>(pNewSquare)->m_PointList.GetHead();
    // The x is 10 and not 1010: the later offset has no part in the result, and the unchanged
    // frame maps the stored corner onto itself.
    EXPECT_NEAR(first.x, 10, 1e-9);
    POSITION second = pGroup->FindChildIndex(1);
    ASSERT_NE(second, nullptr);
    // The nested group is the same object as before; only the line inside it was swapped.
    EXPECT_EQ(pGroup->GetItemAt(second).m_pItem, pInner);
    EXPECT_NE(pInner->GetHead().m_pItem, pLine);
    // The replaced leaves are the caller's.
    delete pSquare;
    delete pLine;
}
