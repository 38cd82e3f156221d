// The Clip panel in a view: the clip item picked, the side to cut away clicked, the selection
// replaced by what remains as one item, and one undo step that puts every item back at its
// place. Closed results are judged against Qt's path operations by point samples.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/effects/clippanel.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/button.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/drawingviewfixture.h"

#include <QPainterPath>
#include <QPolygonF>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Counter-clockwise rectangles as points of a path item.
void AddRectangle(CPolyLine* p, double x0, double y0, double x1, double y1)
{
    p->m_PointList.AddTail(CPLPoint(CFPoint(x0, y0), PL_MOVETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x1, y0), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x1, y1), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x0, y1), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x0, y0), PL_CLOSEFIGURE));
}

CPolyLine* RectanglePath(double x0, double y0, double x1, double y1)
{
    auto* p = new CPolyLine;
    AddRectangle(p, x0, y0, x1, y1);
    return p;
}

CPolyLine* LinePath(CFPoint a, CFPoint b)
{
    auto* p = new CPolyLine;
    p->m_PointList.AddTail(CPLPoint(a, PL_MOVETO));
    p->m_PointList.AddTail(CPLPoint(b, PL_LINETO));
    return p;
}

QPainterPath RectRegion(double x0, double y0, double x1, double y1)
{
    QPainterPath path;
    path.addRect(x0, y0, x1 - x0, y1 - y0);
    return path;
}

// The path items of a result, groups opened.
void CollectPaths(CGItem* pItem, std::vector<CPolyLine*>& paths)
{
    if (auto* pPath = dynamic_cast<CPolyLine*>(pItem)) {
        paths.push_back(pPath);
    } else if (auto* pGroup = dynamic_cast<CGroupItem*>(pItem)) {
        for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;)
            CollectPaths(pGroup->GetNext(pos).m_pItem, paths);
    }
}

QPainterPath RegionOf(const CPolyLine& path)
{
    QPainterPath region;
    region.setFillRule(Qt::WindingFill);
    std::vector<CPLPoint> pts(path.m_PointList.begin(), path.m_PointList.end());
    for (size_t i = 0; i < pts.size(); ++i) {
        const CPLPoint& p = pts[i];
        if (p.type == PL_MOVETO) {
            region.moveTo(p.x, p.y);
        } else if (p.type == PL_BEZIERTO && i + 2 < pts.size()) {
            region.cubicTo(p.x, p.y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
            i += 2;
            if (pts[i].type == PL_CLOSEFIGURE)
                region.closeSubpath();
        } else {
            region.lineTo(p.x, p.y);
            if (p.type == PL_CLOSEFIGURE)
                region.closeSubpath();
        }
    }
    return region;
}

// Every figure point of the path, and points along its lines.
std::vector<CFPoint> LineSamples(const CPolyLine& path)
{
    std::vector<CFPoint> samples;
    CFPoint previous;
    for (const CPLPoint& p : path.m_PointList) {
        const CFPoint here(p.x, p.y);
        if (p.type != PL_MOVETO) {
            for (int k = 1; k < 10; ++k)
                samples.push_back(previous + (k / 10.0) * (here - previous));
        }
        samples.push_back(here);
        previous = here;
    }
    return samples;
}

// Grid points kept half a unit off every edge, which all lie on multiples of 10.
void ExpectSameRegion(const QPainterPath& actual, const QPainterPath& expected, const char* name)
{
    int nDiffer = 0;
    for (double x = 50.5; x < 560; x += 10)
        for (double y = 50.5; y < 460; y += 10)
            nDiffer += actual.contains(QPointF(x, y)) != expected.contains(QPointF(x, y));
    EXPECT_EQ(nDiffer, 0) << name;
}

class ClipPanel : public drawingviewtest::DrawingView {
protected:
    void SetUp() override
    {
        DrawingView::SetUp();
        m_pView->OnClip();
        m_pPanel = dynamic_cast<CClipCutDlg*>(m_pView->GetPanel(PANEL_CLIPCUT));
        ASSERT_NE(m_pPanel, nullptr);
        ASSERT_NE(m_pPanel->GetSafeHwnd(), nullptr);
    }
    CGItem* Add(CGItem* pItem, BOOL bSelect)
    {
        Drawing()->AddItem(pItem);
        if (bSelect)
            Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
        return pItem;
    }
    CPoint ClientOf(CFPoint point)
    {
        const CPoint client = m_pView->DocToClient(point);
        EXPECT_TRUE(client.x > 0 && client.x < drawingviewtest::kWidth && client.y > 0 &&
                    client.y < drawingviewtest::kHeight);
        return client;
    }
    // Picks the clip item by a click at a point of its outline.
    void PickClip(CFPoint onOutline)
    {
        m_driver.Later([this, onOutline] { Click(ClientOf(onOutline)); });
        m_driver.ClickButton(m_pPanel, IDC_CLIP_PICK);
    }
    // "Clip off" with the side clicked at the point.
    void ClipOff(CFPoint side, BOOL bKeepClose = TRUE)
    {
        m_driver.SetCheck(m_pPanel, IDC_CLIP_KEEPCLOSE, bKeepClose ? BST_CHECKED : BST_UNCHECKED);
        m_driver.Later([this, side] { Click(ClientOf(side)); });
        m_driver.ClickButton(m_pPanel, IDOK);
    }
    BOOL ClipOffEnabled() { return platform::ui::IsItemEnabled(m_pPanel, IDOK); }
    HBITMAP ShownPicture() const
    {
        auto* pButton = dynamic_cast<CButton*>(m_pPanel->GetDlgItem(IDC_CLIP_PICK));
        return pButton != nullptr ? pButton->GetBitmap() : nullptr;
    }
    std::vector<CGItem*> Items(CLayer* pLayer) const
    {
        std::vector<CGItem*> items;
        for (const CGExtItem& link : pLayer->m_Graphes.m_ItemList)
            items.push_back(link.m_pItem);
        return items;
    }
    CGItem* OnlySelected() const
    {
        return Drawing()->m_SelectedList.GetCount() == 1 ? Drawing()->m_SelectedList.GetHead().m_pItem : nullptr;
    }

    CClipCutDlg* m_pPanel = nullptr;
};

} // namespace

struct ClosedClipCase {
    const char* name;
    CFPoint side;
    // The side clicked is the inside of the clip square.
    bool bInside;
};

class ClosedClip : public ClipPanel, public testing::WithParamInterface<ClosedClipCase> {};

TEST_P(ClosedClip, TheClickedSideIsCutAwayAndUndoPutsTheItemsBack)
{
    const ClosedClipCase& c = GetParam();
    CGItem* clip = Add(RectanglePath(200, 200, 400, 400), FALSE);
    CGItem* bar = Add(RectanglePath(100, 250, 500, 350), TRUE);
    CGItem* line = Add(LinePath(CFPoint(150, 300), CFPoint(450, 300)), TRUE);

    EXPECT_FALSE(ClipOffEnabled());
    PickClip(CFPoint(300, 400));
    EXPECT_EQ(m_pPanel->m_ClipPath.m_FigureArray.GetSize(), 1);
    EXPECT_TRUE(ClipOffEnabled());
    ClipOff(c.side);

    // The clip item stays; the two cut items give way to one new item, selected.
    const std::vector<CGItem*> after = Items(Layer());
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], clip);
    CGItem* pResult = after[1];
    EXPECT_EQ(OnlySelected(), pResult);
    std::vector<CPolyLine*> parts;
    CollectPaths(pResult, parts);
    ASSERT_EQ(parts.size(), 2u);
    const QPainterPath barRegion = RectRegion(100, 250, 500, 350);
    const QPainterPath square = RectRegion(200, 200, 400, 400);
    ExpectSameRegion(RegionOf(*parts[0]), c.bInside ? barRegion.subtracted(square) : barRegion.intersected(square),
                     "closed item");
    // Points on the clip's edges belong to either side.
    for (const CFPoint& p : LineSamples(*parts[1])) {
        const bool bStrictlyIn = p.x > 200 + 1e-6 && p.x < 400 - 1e-6;
        const bool bStrictlyOut = p.x < 200 - 1e-6 || p.x > 400 + 1e-6;
        EXPECT_FALSE(c.bInside ? bStrictlyIn : bStrictlyOut) << p.x << ", " << p.y;
    }
    // The clip outline is spent.
    EXPECT_EQ(m_pPanel->m_ClipPath.m_FigureArray.GetSize(), 0);
    EXPECT_FALSE(ClipOffEnabled());

    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(m_doc.m_UndoManager.m_UndoList.GetHead()->m_nKind, UNDO_CLIP);
    m_doc.m_UndoManager.Undo();
    EXPECT_EQ(Items(Layer()), (std::vector<CGItem*>{clip, bar, line}));
    m_doc.m_UndoManager.Redo();
    EXPECT_EQ(Items(Layer()), (std::vector<CGItem*>{clip, pResult}));
}

INSTANTIATE_TEST_SUITE_P(Sides, ClosedClip,
                         testing::Values(ClosedClipCase{"inside", CFPoint(300, 300), true},
                                         ClosedClipCase{"outside", CFPoint(450, 450), false}),
                         [](const testing::TestParamInfo<ClosedClipCase>& info) { return info.param.name; });

struct OpenClipCase {
    const char* name;
    CFPoint from, to, side;
    bool bKeepBelow;
};

class OpenClip : public ClipPanel, public testing::WithParamInterface<OpenClipCase> {};

TEST_P(OpenClip, TheClickedSideIsCutAwayWhicheverWayTheClipRuns)
{
    const OpenClipCase& c = GetParam();
    Add(LinePath(c.from, c.to), FALSE);
    Add(RectanglePath(100, 100, 500, 300), TRUE);
    PickClip(CFPoint(520, 200));
    ClipOff(c.side);
    std::vector<CPolyLine*> parts;
    CollectPaths(OnlySelected(), parts);
    ASSERT_EQ(parts.size(), 1u);
    const QPainterPath expected = c.bKeepBelow ? RectRegion(100, 100, 500, 200) : RectRegion(100, 200, 500, 300);
    ExpectSameRegion(RegionOf(*parts[0]), expected, "kept half");
}

INSTANTIATE_TEST_SUITE_P(
    Directions, OpenClip,
    testing::Values(OpenClipCase{"RightwardAbove", {50, 200}, {550, 200}, {300, 280}, true},
                    OpenClipCase{"RightwardBelow", {50, 200}, {550, 200}, {300, 120}, false},
                    OpenClipCase{"LeftwardAbove", {550, 200}, {50, 200}, {300, 280}, true},
                    OpenClipCase{"LeftwardBelow", {550, 200}, {50, 200}, {300, 120}, false}),
    [](const testing::TestParamInfo<OpenClipCase>& info) { return info.param.name; });

TEST_F(ClipPanel, EachClipFigureCutsEveryItemAndThePartsMakeOneResult)
{
    auto* clip = RectanglePath(150, 150, 250, 250);
    AddRectangle(clip, 350, 150, 450, 250);
    Add(clip, FALSE);
    CGItem* bar = Add(RectanglePath(100, 180, 500, 220), TRUE);
    PickClip(CFPoint(200, 250));
    EXPECT_EQ(m_pPanel->m_ClipPath.m_FigureArray.GetSize(), 2);
    // Outside the first square: the parts inside each square remain.
    ClipOff(CFPoint(300, 300));
    auto* pResult = dynamic_cast<CGroupItem*>(OnlySelected());
    ASSERT_NE(pResult, nullptr);
    std::vector<CPolyLine*> parts;
    CollectPaths(pResult, parts);
    ASSERT_EQ(parts.size(), 2u);
    ExpectSameRegion(RegionOf(*parts[0]), RectRegion(150, 180, 250, 220), "first square");
    ExpectSameRegion(RegionOf(*parts[1]), RectRegion(350, 180, 450, 220), "second square");
    m_doc.m_UndoManager.Undo();
    EXPECT_EQ(OnlySelected(), bar);
}

TEST_F(ClipPanel, ItemsWhollyCutAwayComeBackAtTheirPlacesInTheirLayers)
{
    CLayer* pFirst = Layer();
    CGItem* clip = Add(RectanglePath(200, 200, 400, 400), FALSE);
    CGItem* inner = Add(RectanglePath(250, 250, 300, 300), TRUE);
    CGItem* crossing = Add(RectanglePath(350, 250, 450, 300), TRUE);
    CGItem* after = Add(RectanglePath(100, 100, 120, 120), FALSE);
    CLayer* pSecond = Drawing()->AddLayer();
    ASSERT_NE(pSecond, nullptr);
    Drawing()->m_pCurLayer = pSecond;
    CGItem* other = Add(RectanglePath(380, 380, 420, 420), TRUE);
    CGItem* top = Add(RectanglePath(100, 400, 120, 420), FALSE);
    Drawing()->m_pCurLayer = pFirst;

    PickClip(CFPoint(200, 300));
    ClipOff(CFPoint(300, 350));
    // What remains outside goes to the layer of the last item handled, at its end.
    EXPECT_EQ(Items(pFirst), (std::vector<CGItem*>{clip, after}));
    const std::vector<CGItem*> second = Items(pSecond);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0], top);
    EXPECT_EQ(OnlySelected(), second[1]);

    m_doc.m_UndoManager.Undo();
    EXPECT_EQ(Items(pFirst), (std::vector<CGItem*>{clip, inner, crossing, after}));
    EXPECT_EQ(Items(pSecond), (std::vector<CGItem*>{other, top}));
    EXPECT_EQ(Drawing()->m_SelectedList.GetCount(), 3);
    m_doc.m_UndoManager.Redo();
    EXPECT_EQ(Items(pFirst), (std::vector<CGItem*>{clip, after}));
    EXPECT_EQ(Items(pSecond), (std::vector<CGItem*>{top, second[1]}));
}

TEST_F(ClipPanel, AnItemWhollyCutAwayAloneLeavesNoResultAndNoSelection)
{
    CGItem* clip = Add(RectanglePath(200, 200, 400, 400), FALSE);
    CGItem* inner = Add(RectanglePath(250, 250, 300, 300), TRUE);
    CGItem* after = Add(RectanglePath(100, 100, 120, 120), FALSE);
    PickClip(CFPoint(400, 300));
    ClipOff(CFPoint(220, 220));
    EXPECT_EQ(Items(Layer()), (std::vector<CGItem*>{clip, after}));
    EXPECT_TRUE(Drawing()->IsSelectionEmpty());
    ASSERT_EQ(UndoCount(), 1);
    m_doc.m_UndoManager.Undo();
    EXPECT_EQ(Items(Layer()), (std::vector<CGItem*>{clip, inner, after}));
    EXPECT_EQ(OnlySelected(), inner);
}

// The clip item selected with the rest (everything selected, then the clip picked among it):
// its outline lies on the cut, on neither side, so it is kept whole, whichever side is cut
// away and whether the parts are closed along the cut or not. A bar through it is cut as ever.
struct SelfClipCase {
    const char* name;
    CFPoint side;
    BOOL bKeepClose;
    // The side clicked is the inside of the circle.
    bool bInside;
};

class SelfClip : public ClipPanel, public testing::WithParamInterface<SelfClipCase> {};

TEST_P(SelfClip, TheClipItemInTheSelectionKeepsItsWholeOutline)
{
    const SelfClipCase& c = GetParam();
    constexpr double kRadius = 100;
    const CFPoint centre(300, 300);
    auto* circle = new CCircle(centre, kRadius);
    CPath outline;
    circle->GetPath(outline);
    Add(circle, TRUE);
    Add(RectanglePath(100, 280, 500, 320), TRUE);
    PickClip(CFPoint(centre.x - kRadius, centre.y));
    ClipOff(c.side, c.bKeepClose);

    std::vector<CPolyLine*> parts;
    CollectPaths(OnlySelected(), parts);
    ASSERT_EQ(parts.size(), 2u);
    auto whole = std::make_unique<CPolyLine>();
    PathToPolyLine(outline, whole.get());
    const QPainterPath circleRegion = RegionOf(*whole);
    const QPainterPath kept = RegionOf(*parts[0]);
    // An open part is judged by its length: the whole round, not an arc of it.
    EXPECT_NEAR(kept.length(), circleRegion.length(), 1e-6 * circleRegion.length());
    if (!c.bKeepClose)
        return;
    ExpectSameRegion(kept, circleRegion, "the clip item");
    const QPainterPath bar = RectRegion(100, 280, 500, 320);
    ExpectSameRegion(RegionOf(*parts[1]), c.bInside ? bar.subtracted(circleRegion) : bar.intersected(circleRegion),
                     "the bar");
}

INSTANTIATE_TEST_SUITE_P(
    Sides, SelfClip,
    testing::Values(SelfClipCase{"InsideClosed", CFPoint(300, 350), TRUE, true},
                    SelfClipCase{"InsideOpen", CFPoint(300, 350), FALSE, true},
                    SelfClipCase{"OutsideClosed", CFPoint(450, 450), TRUE, false},
                    SelfClipCase{"OutsideOpen", CFPoint(450, 450), FALSE, false}),
    [](const testing::TestParamInfo<SelfClipCase>& info) { return info.param.name; });

// The same with an open clip item: the line selected with a bar across it keeps its whole length
// whichever side is cut away.
class OpenSelfClip : public ClipPanel, public testing::WithParamInterface<CFPoint> {};

TEST_P(OpenSelfClip, TheClipLineInTheSelectionKeepsItsWholeLength)
{
    Add(LinePath(CFPoint(100, 300), CFPoint(500, 300)), TRUE);
    Add(RectanglePath(250, 200, 350, 400), TRUE);
    PickClip(CFPoint(150, 300));
    ClipOff(GetParam(), FALSE);
    std::vector<CPolyLine*> parts;
    CollectPaths(OnlySelected(), parts);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_NEAR(RegionOf(*parts[0]).length(), 400.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Sides, OpenSelfClip, testing::Values(CFPoint(300, 250), CFPoint(300, 350)));

// A square drawn on the grid clipped by shapes that share its sides, parts of them or its
// corners: an edge of the square on the clip's outline goes with the side the square's inside
// faces there, so a clip sharing sides cuts as one that only crosses the square. Judged by the
// length of what is kept and, closed along the clip, its area.
struct ClipShape {
    std::vector<CFPoint> corners;
    // A point of the clip's outline off the square's, where a click picks the clip.
    CFPoint pick;
};

struct SharedSideCase {
    const char* name;
    ClipShape clip;
    CFPoint side;
    BOOL bKeepClose;
    double dLength;
    // Of a closed result; 0 where nothing remains.
    double dArea;
};

void PrintTo(const SharedSideCase& c, std::ostream* os)
{
    *os << c.name;
}

// The area enclosed by the subpaths of a result, each taken alone.
double EnclosedArea(const QPainterPath& region)
{
    double area = 0.0;
    for (const QPolygonF& poly : region.toSubpathPolygons()) {
        double twice = 0.0;
        for (int i = 0; i < poly.size(); ++i) {
            const QPointF& a = poly[i];
            const QPointF& b = poly[(i + 1) % poly.size()];
            twice += a.x() * b.y() - b.x() * a.y();
        }
        area += std::fabs(twice) / 2.0;
    }
    return area;
}

CPolyLine* PolygonPath(const std::vector<CFPoint>& corners)
{
    auto* p = new CPolyLine;
    p->m_PointList.AddTail(CPLPoint(corners[0], PL_MOVETO));
    for (size_t i = 1; i < corners.size(); ++i)
        p->m_PointList.AddTail(CPLPoint(corners[i], PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(corners.back(), PL_CLOSEFIGURE));
    return p;
}

class SharedSideClip : public ClipPanel, public testing::WithParamInterface<SharedSideCase> {};

TEST_P(SharedSideClip, KeepsWhatAClipThatOnlyCrossesWouldKeep)
{
    const SharedSideCase& c = GetParam();
    Add(PolygonPath(c.clip.corners), FALSE);
    Add(RectanglePath(200, 200, 400, 400), TRUE);
    PickClip(c.clip.pick);
    ClipOff(c.side, c.bKeepClose);

    std::vector<CPolyLine*> parts;
    CollectPaths(OnlySelected(), parts);
    double dLength = 0.0, dArea = 0.0;
    for (CPolyLine* part : parts) {
        const QPainterPath region = RegionOf(*part);
        dLength += region.length();
        dArea += EnclosedArea(region);
    }
    constexpr double kTolerance = 1e-6;
    EXPECT_NEAR(dLength, c.dLength, kTolerance);
    if (c.bKeepClose) {
        EXPECT_NEAR(dArea, c.dArea, kTolerance);
    }
}

namespace {

const ClipShape kLeftHalf = {{{200, 200}, {300, 200}, {300, 400}, {200, 400}}, {300, 300}};
const ClipShape kRightHalf = {{{300, 200}, {400, 200}, {400, 400}, {300, 400}}, {300, 300}};
const ClipShape kTopHalf = {{{200, 200}, {400, 200}, {400, 300}, {200, 300}}, {300, 300}};
// Beside the square on its left, sharing that side.
const ClipShape kBeside = {{{100, 200}, {200, 200}, {200, 400}, {100, 400}}, {100, 300}};
// A turned rectangle along the square's diagonal: two corners shared, no side.
const ClipShape kOnTheDiagonal = {{{200, 200}, {400, 400}, {300, 500}, {100, 300}}, {350, 450}};
// Over the left half and beyond it: no side shared.
const ClipShape kAcross = {{{150, 150}, {300, 150}, {300, 450}, {150, 450}}, {150, 300}};

const double kDiagonal = 200 * std::sqrt(2.0);
const CFPoint kFarOutside(450, 450);

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Grid, SharedSideClip,
    testing::Values(SharedSideCase{"LeftHalfInsideOpen", kLeftHalf, {250, 300}, FALSE, 400, 0},
                    SharedSideCase{"LeftHalfInsideClosed", kLeftHalf, {250, 300}, TRUE, 600, 20000},
                    SharedSideCase{"LeftHalfOutsideOpen", kLeftHalf, kFarOutside, FALSE, 400, 0},
                    SharedSideCase{"LeftHalfOutsideClosed", kLeftHalf, kFarOutside, TRUE, 600, 20000},
                    SharedSideCase{"RightHalfInsideOpen", kRightHalf, {350, 300}, FALSE, 400, 0},
                    SharedSideCase{"RightHalfInsideClosed", kRightHalf, {350, 300}, TRUE, 600, 20000},
                    SharedSideCase{"RightHalfOutsideOpen", kRightHalf, kFarOutside, FALSE, 400, 0},
                    SharedSideCase{"RightHalfOutsideClosed", kRightHalf, kFarOutside, TRUE, 600, 20000},
                    SharedSideCase{"TopHalfInsideOpen", kTopHalf, {300, 250}, FALSE, 400, 0},
                    SharedSideCase{"TopHalfInsideClosed", kTopHalf, {300, 250}, TRUE, 600, 20000},
                    SharedSideCase{"TopHalfOutsideOpen", kTopHalf, kFarOutside, FALSE, 400, 0},
                    SharedSideCase{"TopHalfOutsideClosed", kTopHalf, kFarOutside, TRUE, 600, 20000},
                    // The square lies wholly outside the clip: all of it or nothing remains.
                    SharedSideCase{"BesideInsideOpen", kBeside, {150, 300}, FALSE, 800, 0},
                    SharedSideCase{"BesideInsideClosed", kBeside, {150, 300}, TRUE, 800, 40000},
                    SharedSideCase{"BesideOutsideOpen", kBeside, kFarOutside, FALSE, 0, 0},
                    SharedSideCase{"BesideOutsideClosed", kBeside, kFarOutside, TRUE, 0, 0},
                    SharedSideCase{"DiagonalInsideOpen", kOnTheDiagonal, {250, 350}, FALSE, 400, 0},
                    SharedSideCase{"DiagonalInsideClosed", kOnTheDiagonal, {250, 350}, TRUE, 400 + kDiagonal, 20000},
                    SharedSideCase{"DiagonalOutsideOpen", kOnTheDiagonal, {450, 250}, FALSE, 400, 0},
                    SharedSideCase{"DiagonalOutsideClosed", kOnTheDiagonal, {450, 250}, TRUE, 400 + kDiagonal, 20000},
                    SharedSideCase{"AcrossInsideOpen", kAcross, {250, 300}, FALSE, 400, 0},
                    SharedSideCase{"AcrossInsideClosed", kAcross, {250, 300}, TRUE, 600, 20000},
                    SharedSideCase{"AcrossOutsideOpen", kAcross, kFarOutside, FALSE, 400, 0},
                    SharedSideCase{"AcrossOutsideClosed", kAcross, kFarOutside, TRUE, 600, 20000}),
    [](const testing::TestParamInfo<SharedSideCase>& info) { return info.param.name; });

TEST_F(ClipPanel, PicksAskAgainRestartAndGiveUpCleanly)
{
    Add(RectanglePath(200, 200, 400, 400), FALSE);
    CGItem* bar = Add(RectanglePath(100, 250, 500, 350), FALSE);
    // Both pictures exist; the button shows which state the panel is in.
    ASSERT_NE(m_pPanel->m_bmpPicked, nullptr);
    ASSERT_NE(m_pPanel->m_bmpNotPicked, nullptr);
    EXPECT_EQ(ShownPicture(), m_pPanel->m_bmpNotPicked);
    // A pick with nothing selected holds the outline; Clip off waits for a selection.
    PickClip(CFPoint(300, 400));
    EXPECT_EQ(m_pPanel->m_ClipPath.m_FigureArray.GetSize(), 1);
    EXPECT_EQ(ShownPicture(), m_pPanel->m_bmpPicked);
    EXPECT_FALSE(ClipOffEnabled());
    Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(bar));
    m_pView->SendMessage(kPanelRefreshMessage);
    EXPECT_TRUE(ClipOffEnabled());

    // A miss asks again: OK repeats the pick, Cancel gives the outline up.
    m_driver.ClearTranscript();
    m_driver.AnswerMessageBox(IDOK);
    m_driver.AnswerMessageBox(IDCANCEL);
    m_driver.Later([this] {
        Click(ClientOf(CFPoint(150, 150)));
        m_driver.Later([this] { Click(ClientOf(CFPoint(150, 150))); });
    });
    m_driver.ClickButton(m_pPanel, IDC_CLIP_PICK);
    EXPECT_EQ(m_driver.Transcript().size(), 2u);
    EXPECT_EQ(m_pPanel->m_ClipPath.m_FigureArray.GetSize(), 0);
    EXPECT_FALSE(ClipOffEnabled());
    EXPECT_EQ(ShownPicture(), m_pPanel->m_bmpNotPicked);

    // Escape during the pick of the clip item gives it up too, and the button says so.
    PickClip(CFPoint(300, 400));
    EXPECT_TRUE(ClipOffEnabled());
    m_driver.Later([this] { m_driver.KeyDown(m_pView, VK_ESCAPE); });
    m_driver.ClickButton(m_pPanel, IDC_CLIP_PICK);
    EXPECT_EQ(m_pPanel->m_ClipPath.m_FigureArray.GetSize(), 0);
    EXPECT_FALSE(ClipOffEnabled());

    // Escape during the side pick starts that pick again; the clip still happens.
    PickClip(CFPoint(300, 400));
    m_driver.Later([this] {
        m_driver.KeyDown(m_pView, VK_ESCAPE);
        m_driver.Later([this] { Click(ClientOf(CFPoint(300, 300))); });
    });
    m_driver.ClickButton(m_pPanel, IDOK);
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_NE(OnlySelected(), bar);
    EXPECT_NE(OnlySelected(), nullptr);
}
