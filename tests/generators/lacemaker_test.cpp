// The lace generator: frame sizing, its refusals, one closed band for a single strand, the
// band's symmetry, decorations that close up at the corners, and the order of several items.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

#include "Dudoviza/generators/fractalmessages.h"
#include "Dudoviza/generators/lacemaker.h"
#include "Dudoviza/generators/lacemessages.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/selecteditemlist.h"
#include "generatorfixtures.h"

using gentest::MakePath;
using gentest::MessageLog;

namespace {

// The selected items, deleted with the fixture.
struct Selection {
    CSELECTEDITEMLIST list;
    std::vector<std::unique_ptr<CGItem>> items;
    void Add(CGItem* pItem)
    {
        items.emplace_back(pItem);
        list.AddSelectedItem(CGExtItem(pItem));
    }
    // The body runs before the members are destroyed, so the list is emptied while the items still
    // exist; items is declared after list and would otherwise go first.
    ~Selection() { list.RemoveAllSelected(); }
};

// A cubic with both controls at height lift reaches three quarters of it at mid-span: with the
// defaults the controls are (5, -10) and (15, -10) and the top is (10, -7.5). The tests below rely
// on that 7.5 as the unit's height.
CPolyLine* ArchStrand(double w = 20, double lift = -10)
{
    return MakePath({{0, 0, PL_MOVETO}, {w / 4, lift, PL_BEZIERTO}, {3 * w / 4, lift, PL_BEZIERTO}, {w, 0, PL_BEZIERTO}});
}

std::vector<CFigure> FiguresOf(CGItem* pItem)
{
    CPath path;
    pItem->GetPath(path);
    return std::vector<CFigure>(path.m_FigureArray.GetData(), path.m_FigureArray.GetData() + path.m_FigureArray.GetSize());
}

TEST(LaceMaker, FrameHasWholePeriodsNearestTheRequest)
{
    // The arch opens 20 wide, so both sides must be multiples of 20, odd counts included (300 is
    // 15 periods). 305 is 15.25 periods and goes down to 300; 310 is exactly 15.5 and goes up to
    // 320.
    struct Case {
        double W, H;
        double width, height;
    } cases[] = {
        {200, 200, 200, 200}, {300, 200, 300, 200}, {305, 200, 300, 200}, {310, 200, 320, 200},
        {315, 200, 320, 200}, {200, 305, 200, 300}, {200, 310, 200, 320},
    };
    for (const Case& c : cases) {
        Selection sel;
        sel.Add(ArchStrand());
        CLaceMaker maker(&sel.list, c.W, c.H);
        std::unique_ptr<CGItem> lace(maker.MakeLace());
        ASSERT_NE(lace, nullptr) << c.W << " x " << c.H;
        EXPECT_EQ(maker.GetPeriod(), 20.0);
        const CFRect frame = maker.GetFrame();
        EXPECT_NEAR(frame.Width(), c.width, 1e-9) << c.W << " x " << c.H;
        EXPECT_NEAR(frame.Height(), c.height, 1e-9) << c.W << " x " << c.H;
    }
}

TEST(LaceMaker, RefusesUnitsItCannotRepeat)
{
    // Each unit is allocated with the table and passes to the Selection of its own turn, which
    // deletes it. The two frame cases differ in measure: a width of 10 is below twice the arch's
    // height (15), while 35 clears that but is below two openings (40). The last unit reads line
    // then curve from the left, but curve then line from the right.
    struct Case {
        const char* name;
        CPolyLine* unit;
        double W, H;
        const char* message;
    } cases[] = {
        {"only closed figures", MakePath({{0, 0, PL_MOVETO}, {9, 0, PL_LINETO}, {9, 9, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}}), 200, 200,
         kMsgLaceOpeningTooSmall},
        {"opening of exactly the smallest width", MakePath({{0, 0, PL_MOVETO}, {0.001, 0, PL_LINETO}}), 200, 200, kMsgLaceNoWideOpening},
        {"frame lower than twice the unit", ArchStrand(), 10, 200, kMsgLaceWidthTooSmall},
        {"frame narrower than twice the unit", ArchStrand(), 35, 30, kMsgLaceWidthTooSmall},
        {"kinds that do not mirror", MakePath({{0, 0, PL_MOVETO}, {2, -2, PL_LINETO}, {4, -4, PL_BEZIERTO}, {8, -4, PL_BEZIERTO}, {10, 0, PL_BEZIERTO}}),
         200, 200, kMsgLaceNotSymmetric},
    };
    for (const Case& c : cases) {
        MessageLog log;
        Selection sel;
        sel.Add(c.unit);
        CLaceMaker maker(&sel.list, c.W, c.H);
        EXPECT_EQ(maker.MakeLace(), nullptr) << c.name;
        ASSERT_EQ(MessageLog::Texts().size(), 1u) << c.name;
        EXPECT_EQ(MessageLog::Texts()[0], c.message) << c.name;
    }
    // Nothing selected: nothing made, no message.
    MessageLog log;
    CSELECTEDITEMLIST empty;
    CLaceMaker maker(&empty, 200, 200);
    EXPECT_EQ(maker.MakeLace(), nullptr);
    EXPECT_TRUE(MessageLog::Texts().empty());
}

// A frame whose border needs more points than can be held is refused at once, before any copy
// is made (a width of 99999999999 points ran for minutes and took gigabytes); so is a size that
// is no number. Frames just inside the limit are made.
TEST(LaceMaker, RefusesFramesWhoseBorderCannotBeHeld)
{
    const double kHuge = 99999999999.0;
    // A negative size gets the same message as a huge one. NaN makes every ordered comparison
    // false, so a check written only as "greater than the limit" would let it pass.
    struct Case {
        double W, H;
    } refused[] = {
        {kHuge, 600}, {900, kHuge}, {kHuge, kHuge}, {900, -kHuge}, {1e300, 600},
        {std::numeric_limits<double>::infinity(), 600}, {900, std::numeric_limits<double>::quiet_NaN()},
    };
    for (const Case& c : refused) {
        MessageLog log;
        Selection sel;
        sel.Add(ArchStrand());
        CLaceMaker maker(&sel.list, c.W, c.H);
        EXPECT_EQ(maker.MakeLace(), nullptr) << c.W << " x " << c.H;
        ASSERT_EQ(MessageLog::Texts().size(), 1u) << c.W << " x " << c.H;
        EXPECT_EQ(MessageLog::Texts()[0], LaceTooLargeText(kLaceMaxPoints).c_str());
        EXPECT_NE(MessageLog::Texts()[0].find("2000000"), std::string::npos);
    }
    // The arch has 4 points and an opening of 20: a frame of 20000 by 10000 points (about
    // 12000 points of border) is made.
    MessageLog log;
    Selection sel;
    sel.Add(ArchStrand());
    CLaceMaker maker(&sel.list, 20000, 10000);
    std::unique_ptr<CGItem> lace(maker.MakeLace());
    EXPECT_NE(lace, nullptr);
    EXPECT_TRUE(MessageLog::Texts().empty());
}

TEST(LaceMaker, SingleStrandGivesOneClosedBand)
{
    Selection sel;
    sel.Add(ArchStrand());
    CLaceMaker maker(&sel.list, 200, 200);
    std::unique_ptr<CGItem> lace(maker.MakeLace());
    ASSERT_NE(lace, nullptr);
    ASSERT_EQ(lace->GetItemType(), ITEM_POLYLINE);
    const auto* band = static_cast<CPolyLine*>(lace.get());
    EXPECT_FALSE(band->HasSeveralFigures());
    EXPECT_EQ(band->m_PointList.GetTail().type, PL_CLOSEFIGURE);
    // The band runs round the frame, within the unit's height of it.
    const CFRect frame = maker.GetFrame();
    const CFRect b = lace->GetBoundRect(TRUE);
    // The arch rises 7.5, so the band may reach that far beyond the frame on each side, 15 over
    // the whole width; 1e-6 absorbs rounding.
    EXPECT_NEAR(b.Width(), frame.Width(), 7.5 * 2 + 1e-6);
    EXPECT_GE(b.left, frame.left - 7.5 - 1e-6);
    EXPECT_LE(b.right, frame.right + 7.5 + 1e-6);
    EXPECT_GE(b.top, frame.top - 7.5 - 1e-6);
    EXPECT_LE(b.bottom, frame.bottom + 7.5 + 1e-6);
}

// TRUE when every point has a partner within tol after the mapping.
template <class Map>
bool MapsOntoItself(const std::vector<CPLPoint>& pts, Map map, double tol)
{
    // Looking up partners in one direction is enough for the reflections passed in, because each
    // undoes itself. Point kinds are not compared, an empty list gives true, and the cost grows
    // with the square of the point count.
    for (const CPLPoint& p : pts) {
        const CFPoint q = map(p);
        bool found = false;
        for (const CPLPoint& r : pts) {
            if (std::fabs(r.x - q.x) < tol && std::fabs(r.y - q.y) < tol) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

TEST(LaceMaker, BandOfAnySymmetricStrandIsSymmetricAndStaysNearTheFrame)
{
    // The fixed seed repeats the same trials with a given standard library; the distributions may
    // yield other values under another one.
    std::mt19937 rng(34);
    std::uniform_real_distribution<double> control(1.0, 9.0), lift(-12.0, 12.0), size(150.0, 260.0);
    for (int trial = 0; trial < 12; ++trial) {
        // a stays below 10, half the opening, and the second control mirrors the first at 20 - a,
        // so the strand is symmetric about x = 10 whatever is drawn.
        const double a = control(rng), b = lift(rng);
        Selection sel;
        sel.Add(MakePath({{0, 0, PL_MOVETO}, {a, b, PL_BEZIERTO}, {20 - a, b, PL_BEZIERTO}, {20, 0, PL_BEZIERTO}}));
        CLaceMaker maker(&sel.list, size(rng), size(rng));
        std::unique_ptr<CGItem> lace(maker.MakeLace());
        ASSERT_NE(lace, nullptr) << trial;
        const auto figures = FiguresOf(lace.get());
        std::vector<CPLPoint> pts;
        for (const CFigure& f : figures)
            for (INT_PTR i = 0; i < f.m_PointArray.GetSize(); ++i)
                pts.push_back(f.m_PointArray[i]);
        const CFRect frame = maker.GetFrame();
        const CFPoint c = frame.CenterPoint();
        EXPECT_TRUE(MapsOntoItself(pts, [&](const CFPoint& p) { return CFPoint(2 * c.x - p.x, p.y); }, 1e-6)) << trial;
        EXPECT_TRUE(MapsOntoItself(pts, [&](const CFPoint& p) { return CFPoint(p.x, 2 * c.y - p.y); }, 1e-6)) << trial;
        // A Bezier curve stays within the hull of its control points, so |b| bounds the strand's
        // height; its actual top is 0.75 * |b|.
        const double h = std::fabs(b) + 1e-6;
        const CFRect bounds = lace->GetBoundRect(TRUE);
        EXPECT_GE(bounds.left, frame.left - h) << trial;
        EXPECT_LE(bounds.right, frame.right + h) << trial;
        EXPECT_GE(bounds.top, frame.top - h) << trial;
        EXPECT_LE(bounds.bottom, frame.bottom + h) << trial;
    }
}

TEST(LaceMaker, DecorationsRepeatAlongTheSidesAndCloseAtTheCorners)
{
    Selection sel;
    // The arch is the only open figure here and so the strand; the diamond is closed and centred
    // on x = 10, which gives it the arch's own symmetry.
    auto* unit = new CGroupItem;
    unit->AddItem(CGExtItem(ArchStrand()));
    // A diamond inside the arch.
    unit->AddItem(CGExtItem(MakePath({{10, -2, PL_MOVETO}, {12, -4, PL_LINETO}, {10, -6, PL_LINETO}, {8, -4, PL_LINETO}, {10, -2, PL_CLOSEFIGURE}})));
    sel.Add(unit);
    CLaceMaker maker(&sel.list, 230, 170);
    std::unique_ptr<CGItem> lace(maker.MakeLace());
    ASSERT_NE(lace, nullptr);
    int nClosed = 0, nOpen = 0;
    for (const CFigure& f : FiguresOf(lace.get())) {
        // A figure counts as closed by the kind of its last point; an empty one counts as open and
        // would fail the check below.
        const INT_PTR n = f.m_PointArray.GetSize();
        (n > 0 && f.m_PointArray[n - 1].type == PL_CLOSEFIGURE ? nClosed : nOpen)++;
    }
    EXPECT_EQ(nOpen, 0);
    // The band, and one diamond per period on each side (the corner ones made of two halves).
    const CFRect frame = maker.GetFrame();
    // 230 and 170 are 11.5 and 8.5 periods; with halves going up, as the frame test expects, the
    // frame is 240 by 180 and 840 / 20 = 42 periods, so 34 to 43 closed figures pass. lround
    // guards against a quotient just under a whole number, which a plain cast would cut to one
    // less.
    const int perimeterPeriods = static_cast<int>(std::lround(2 * (frame.Width() + frame.Height()) / 20));
    EXPECT_GE(nClosed, perimeterPeriods - 8);
    EXPECT_LE(nClosed, perimeterPeriods + 1);
}

TEST(LaceMaker, SeveralItemsGiveTheirLacesInReverseSelectionOrder)
{
    Selection sel;
    sel.Add(ArchStrand(20, -10));
    // This arch rises 3 against the first one's 7.5, with the same opening of 20.
    CPolyLine* second = ArchStrand(20, -4);
    second->Offset(0, -30);
    sel.Add(second);
    CLaceMaker maker(&sel.list, 200, 200);
    std::unique_ptr<CGItem> lace(maker.MakeLace());
    ASSERT_NE(lace, nullptr);
    ASSERT_EQ(lace->GetItemType(), ITEM_GROUP);
    auto* group = static_cast<CGroupItem*>(lace.get());
    ASSERT_EQ(group->GetCount(), 2);
    // The second (shallower) arch's band comes first: its bounds are the narrower ones.
    POSITION pos = group->GetHeadPosition();
    // GetNext moves pos on, so the two reads must stay in this order; the count of 2 asserted
    // above makes both valid.
    const CFRect first = group->GetNext(pos).m_pItem->GetBoundRect(TRUE);
    const CFRect then = group->GetNext(pos).m_pItem->GetBoundRect(TRUE);
    EXPECT_LT(first.Width(), then.Width());
}

} // namespace
