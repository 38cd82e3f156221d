// Moving an item carries its computed bounds along instead of walking its outline again: for
// every kind of item, bounds kept through a run of moves (arrow-key steps, a long move and the
// undo that takes it back) agree with the bounds computed afresh from the moved shape, and an
// item whose bounds were never computed computes them from the moved shape.
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/ellipsesin.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/generalcurve.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/gpolygon.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/gsinecurve.h"
#include "Dudoviza/items/guilloche.h"
#include "Dudoviza/items/relief.h"
#include "Dudoviza/items/vein.h"
#include "tests/items/itemtest.h"
#include "tests/support/archivebytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>

using namespace itemtest;

namespace {

// Far below any pixel at any zoom, far above what the moves' rounding leaves.
constexpr double kTolerance = 1e-9;

// A path whose curves bulge beyond their end points, so that its bounds come from the
// Bezier extremes and not from its points.
CPolyLine* CurvedPath(double x, double y, double width)
{
    auto* p = new CPolyLine;
    p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_MOVETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x + 10, y + 80), PL_BEZIERTO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x + 50, y - 70), PL_BEZIERTO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x + 60, y + 3), PL_BEZIERTO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x + 90, y + 20), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x + 130, y - 40), PL_BEZIERTO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x + 40, y - 90), PL_BEZIERTO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_BEZIERTO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_CLOSEFIGURE));
    p->m_LineCharacter.m_dWidth = width;
    return p;
}

CPath VeinLikePath()
{
    CPath path;
    CFigure figure;
    const CPLPoint points[] = {{CFPoint(10, 10), PL_MOVETO},     {CFPoint(50, 10), PL_LINETO},
                               {CFPoint(90, -30), PL_BEZIERTO},  {CFPoint(70, 60), PL_BEZIERTO},
                               {CFPoint(50, 50), PL_BEZIERTO},   {CFPoint(10, 50), PL_LINETO},
                               {CFPoint(10, 10), PL_CLOSEFIGURE}};
    for (const CPLPoint& p : points)
        figure.m_PointArray.Add(p);
    path.m_FigureArray.Add(figure);
    return path;
}

// Holds the formula record of the general curves for the whole test.
class HeldCurveFunc {
public:
    HeldCurveFunc() : m_p(new CCurveParamFunc(0.0, 2.0 * std::numbers::pi, 1, "k1", ""))
    {
        CurveFuncAddRef(m_p);
        m_p->SetRect(CFRect(-40, -40, 40, 40));
    }
    ~HeldCurveFunc() { CurveFuncRelease(&m_p); }
    CCurveParamFunc* Get() const { return m_p; }

private:
    CCurveParamFunc* m_p;
};

struct Kind {
    const char* pszName;
    std::function<std::unique_ptr<CGItem>(const HeldCurveFunc&)> make;
    // The bounds flag after the moves: 0 for the kinds that compute their bounds on every
    // query and never keep them.
    int nFlagAfterMoves;
};

std::unique_ptr<CGItem> Group()
{
    auto group = std::make_unique<CGroupItem>();
    group->AddItem(CGExtItem(CurvedPath(20, 30, 3.0)));
    group->AddItem(CGExtItem(new CCircle(CFPoint(300, 200), 25)));
    auto* pInner = new CGroupItem;
    pInner->AddItem(CGExtItem(new CLine(CFPoint(-15.5, 7.25), CFPoint(12, 90))));
    pInner->AddItem(CGExtItem(BoxPath(100, 100, 140, 130, 8.0)));
    group->AddItem(CGExtItem(pInner));
    return group;
}

std::unique_ptr<CGItem> Guilloche()
{
    auto g = std::make_unique<CGuilloche>();
    g->AddItemAt(CurvedPath(20, 30, 1.0), CFPoint(20, 30));
    g->AddItemAt(new CEllipse(CFPoint(40, 40), CFPoint(90, 70), 12), CFPoint(20, 30));
    g->RotateCS(CFPoint(0, 0), CFComplex(0.6, 0.8));
    return g;
}

std::unique_ptr<CGItem> Clip()
{
    auto clip = std::make_unique<CGClipItem>(CurvedPath(0, 0, 2.0));
    clip->GetItemList().AddTail(BoxPath(10, -20, 70, 30));
    clip->GetItemList().AddTail(new CCircle(CFPoint(40, 0), 30));
    return clip;
}

const Kind kKinds[] = {
    {"curved path",
     [](const HeldCurveFunc&) { return std::unique_ptr<CGItem>(CurvedPath(12.3, 45.6, 2.5)); },
     kBoundsMoved},
    {"rounded rectangle",
     [](const HeldCurveFunc&) { return std::make_unique<CRectangle>(CFPoint(10, 20), CFPoint(110.5, 70.25), 8); },
     kBoundsMoved},
    {"circle", [](const HeldCurveFunc&) { return std::make_unique<CCircle>(CFPoint(33.3, 44.4), 17.5); }, kBoundsMoved},
    {"line",
     [](const HeldCurveFunc&) { return std::make_unique<CLine>(CFPoint(-3.5, 9), CFPoint(80.125, -40)); },
     kBoundsMoved},
    {"turned ellipse",
     [](const HeldCurveFunc&) { return std::make_unique<CEllipse>(CFPoint(10, 10), CFPoint(70, 45), 12.5); },
     kBoundsMoved},
    {"turned sine curve",
     [](const HeldCurveFunc&) {
         auto c = std::make_unique<CSineCurve>(15.0, 40.0, 0.3, 170.0);
         c->Rotate(CFPoint(5, 5), 0.7);
         return c;
     },
     kBoundsMoved},
    {"sine ellipse",
     [](const HeldCurveFunc&) {
         auto e = std::make_unique<CEllipseSin>(50, 30, 4, 9, 0.25);
         e->Rotate(CFPoint(0, 0), 0.4);
         return e;
     },
     kBoundsMoved},
    {"general curve",
     [](const HeldCurveFunc& f) {
         auto c = std::make_unique<CGeneralCurve>(f.Get());
         c->m_dK1 = 40;
         c->Rotate(CFPoint(3, 4), 0.3);
         return c;
     },
     kBoundsMoved},
    {"star",
     [](const HeldCurveFunc&) {
         auto s = std::make_unique<CPolygon>(7, 1);
         s->Scale(60, 45);
         s->RotateCS(CFPoint(10, 0), CFComplex(0.8, 0.6));
         return s;
     },
     kBoundsMoved},
    {"relief", [](const HeldCurveFunc&) { return std::make_unique<CRelief>(VeinLikePath()); }, kBoundsMoved},
    {"vein", [](const HeldCurveFunc&) { return std::make_unique<CVein>(VeinLikePath()); }, kBoundsMoved},
    {"nested group", [](const HeldCurveFunc&) { return Group(); }, kBoundsMoved},
    {"guilloche", [](const HeldCurveFunc&) { return Guilloche(); }, kBoundsMoved},
    {"clip container", [](const HeldCurveFunc&) { return Clip(); }, 0},
};

// Arrow-key steps, Shift steps, a long move and the move back that undoes it.
const CFPoint kMoves[] = {{7.2, 0}, {7.2, 0}, {0, -36}, {1234.5678, -987.654321}, {-1234.5678, 987.654321}, {-7.2, 0}};

void ExpectNearRect(const CFRect& r, const CFRect& expected)
{
    EXPECT_NEAR(r.left, expected.left, kTolerance);
    EXPECT_NEAR(r.top, expected.top, kTolerance);
    EXPECT_NEAR(r.right, expected.right, kTolerance);
    EXPECT_NEAR(r.bottom, expected.bottom, kTolerance);
}

} // namespace

TEST(MovedBoundsTest, KeptBoundsMatchTheBoundsOfTheMovedShape)
{
    HeldCurveFunc func;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.pszName);
        std::unique_ptr<CGItem> kept = kind.make(func);
        std::unique_ptr<CGItem> fresh = kind.make(func);
        const CFRect before = kept->GetBoundRect(1);
        kept->GetBoundRect(0);
        fresh->InvalidateBounds();
        CFPoint total(0, 0);
        for (const CFPoint& d : kMoves) {
            kept->Offset(d.x, d.y);
            fresh->Offset(d.x, d.y);
            total += d;
        }
        // The move keeps what was computed and computes nothing.
        EXPECT_EQ(kept->m_bBoundsValid, kind.nFlagAfterMoves);
        EXPECT_EQ(fresh->m_bBoundsValid, 0);

        const CFRect recomputed = fresh->GetBoundRect(1);
        ExpectNearRect(kept->GetBoundRect(1), recomputed);
        ExpectNearRect(kept->GetBoundRect(0), fresh->GetBoundRect(0));
        // The moves were not lost on the way: the recomputation is the first bounds moved.
        ExpectNearRect(recomputed, CFRect(before.left + total.x, before.top + total.y, before.right + total.x,
                                          before.bottom + total.y));
        EXPECT_GT(recomputed.Width(), 1.0);
        // Stored, the moved item holds the bounds its geometry gives, as an item opened from
        // the file computes them: storing that one again gives the same bytes.
        const auto stored = [](CGItem* pItem) { return testsupport::Store([&](CArchive& ar) { ar << pItem; }); };
        EXPECT_EQ(stored(kept.get()), stored(fresh.get()));
    }
}

// A group's members keep theirs too, so that the group computed again after the move unites
// the members' moved bounds into the bounds it carried.
TEST(MovedBoundsTest, GroupMembersCarryTheirBoundsAlong)
{
    std::unique_ptr<CGItem> group = Group();
    const CFRect outer = group->GetBoundRect(0);
    group->Offset(-7.2, 36);
    const CFRect carried = group->GetBoundRect(0);
    ExpectNearRect(carried, CFRect(outer.left - 7.2, outer.top + 36, outer.right - 7.2, outer.bottom + 36));
    for (const CGExtItem& link : static_cast<CGroupItem&>(*group).m_ChildList)
        EXPECT_EQ(link.m_pItem->m_bBoundsValid, kBoundsMoved);
    group->InvalidateBounds();
    EXPECT_EQ(group->GetBoundRect(0).left, carried.left);
    EXPECT_EQ(group->GetBoundRect(0).bottom, carried.bottom);
}

// The general curve turns and stretches its placement about a centre between two moves: those
// steps change the shape, so the bounds come from the turned placement, not from the moves.
TEST(MovedBoundsTest, TurningAboutACentreIsNoMove)
{
    HeldCurveFunc func;
    CGeneralCurve curve(func.Get());
    curve.Offset(100, 0);
    curve.GetBoundRect(1);
    curve.Rotate(CFPoint(0, 0), std::numbers::pi / 2);
    EXPECT_NEAR(curve.GetBoundRect(1).left, -40, kTolerance);
    EXPECT_NEAR(curve.GetBoundRect(1).top, 60, kTolerance);
    curve.AxisScale(CFPoint(0, 0), 0.0, 2.0);
    EXPECT_NEAR(curve.GetBoundRect(1).top, 160, kTolerance);
}
