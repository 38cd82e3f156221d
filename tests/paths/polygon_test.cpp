// The regular polygon and star: the unit model for polygons and stars of odd and even counts,
// the symmetry rules, the matrix following every transform, node editing that keeps the
// symmetry, and the stored form (a hand-checked fixture) with damaged ones refused.
#include "Dudoviza/items/layeritemlist.h"
#include "tests/paths/pathtest.h"
#include "tests/support/archivebytes.h"
#include "tests/support/tempdir.h"

#include <cmath>
#include <memory>
#include <numbers>

using namespace pathtest;
using testsupport::FromHex;
using testsupport::Load;
using testsupport::Store;
using testsupport::ToHex;

namespace {

std::vector<CFPoint> Xy(const CPLPointList& list)
{
    std::vector<CFPoint> out;
    for (const CPLPoint& p : list)
        out.push_back(p);
    return out;
}

// Every point of sector k, taken back into the unit model, is the same point of sector 0
// rotated by k steps.
void ExpectSymmetric(CPolygon& polygon)
{
    CFMatrix inverse;
    polygon.m_Matrix.GetInverse(inverse);
    const std::vector<CFPoint> points = Xy(polygon.m_Outline.m_PointList);
    std::vector<int> types;
    for (const CPLPoint& p : polygon.m_Outline.m_PointList)
        types.push_back(p.type);
    const int n = polygon.m_nVertex;
    ASSERT_TRUE(polygon.HasValidShape());
    for (int i = 0; i < int(points.size()); ++i) {
        for (int j = 0; j < int(points.size()); ++j) {
            // A close point keeps where it was put; the figure's start stands for it.
            if (!polygon.IsCorrespondingNode(i, j) || types[size_t(i)] == PL_CLOSEFIGURE || types[size_t(j)] == PL_CLOSEFIGURE)
                continue;
            const double angle = (polygon.GetSector(j) - polygon.GetSector(i)) * 2.0 * std::numbers::pi / n;
            const CFPoint a = inverse.TransformPoint(points[size_t(i)]);
            const CFPoint b = inverse.TransformPoint(points[size_t(j)]);
            EXPECT_NEAR(a.x * std::cos(angle) - a.y * std::sin(angle), b.x, 1e-9) << i << " -> " << j;
            EXPECT_NEAR(a.x * std::sin(angle) + a.y * std::cos(angle), b.y, 1e-9) << i << " -> " << j;
        }
    }
}

} // namespace

TEST(PolygonTest, UnitModels)
{
    CPolygon square(4, 0, 100);
    ExpectPoints(square.m_Outline.m_PointList,
                 {{0, 1, PL_MOVETO}, {-0.5, 0.5, PL_LINETO}, {-1, 0, PL_LINETO}, {-0.5, -0.5, PL_LINETO}, {0, -1, PL_LINETO},
                  {0.5, -0.5, PL_LINETO}, {1, 0, PL_LINETO}, {0.5, 0.5, PL_LINETO}, {0, 1, PL_CLOSEFIGURE}});
    CPolygon pinched(4, 0, 50);
    ExpectPoints(pinched.m_Outline.m_PointList,
                 {{0, 1, PL_MOVETO}, {-0.25, 0.25, PL_LINETO}, {-1, 0, PL_LINETO}, {-0.25, -0.25, PL_LINETO}, {0, -1, PL_LINETO},
                  {0.25, -0.25, PL_LINETO}, {1, 0, PL_LINETO}, {0.25, 0.25, PL_LINETO}, {0, 1, PL_CLOSEFIGURE}});
    EXPECT_EQ(square.GetItemType(), ITEM_POLYGON);

    // A five-pointed star visits its vertices two steps apart and ignores the percentage.
    CPolygon star(5, 1, 10);
    const std::vector<CFPoint> s = Xy(star.m_Outline.m_PointList);
    ASSERT_EQ(s.size(), 11u);
    const double degrees[] = {0, 144, 288, 72, 216};
    for (int k = 0; k < 5; ++k) {
        const double a = degrees[k] * std::numbers::pi / 180;
        EXPECT_NEAR(s[size_t(2 * k)].x, -std::sin(a), 1e-12) << k;
        EXPECT_NEAR(s[size_t(2 * k)].y, std::cos(a), 1e-12) << k;
    }
    EXPECT_NEAR(s[1].x, (s[0].x + s[2].x) / 2, 1e-12);
    EXPECT_EQ(star.GetSector(4), 4);

    // Six points: two triangles of seven points each, the second turned by 60 degrees.
    CPolygon six(6, 1, 50);
    const CPLPointList& hex = six.m_Outline.m_PointList;
    ASSERT_EQ(hex.GetCount(), 14);
    EXPECT_EQ(hex.GetAt(PositionAt(hex, 7)).type, PL_MOVETO);
    EXPECT_EQ(hex.GetAt(PositionAt(hex, 13)).type, PL_CLOSEFIGURE);
    EXPECT_NEAR(hex.GetAt(PositionAt(hex, 7)).x, -std::sin(std::numbers::pi / 3), 1e-12);
    EXPECT_TRUE(six.IsCorrespondingNode(1, 8));
    EXPECT_FALSE(six.IsCorrespondingNode(1, 2));

    CPolygon pentagon(5, 0, 100);
    EXPECT_EQ(pentagon.GetSector(4), 2);
    EXPECT_EQ(pentagon.GetSector(5), 2);
    EXPECT_TRUE(pentagon.CorrespondsToFirst(pentagon.m_Outline.m_PointList.GetTailPosition()));

    // Counts below the minimum are raised (and reported as the caller's error).
    testsupport::AssertWatch watch;
    EXPECT_EQ(CPolygon(3, 1, 50).m_nVertex, 5);
    EXPECT_EQ(CPolygon(2, 0, 50).m_nVertex, 3);
    EXPECT_EQ(watch.Fired(), 2);
    for (CPolygon* p : {&square, &star, &six, &pentagon})
        ExpectSymmetric(*p);
}

TEST(PolygonTest, TheMatrixFollowsEveryTransform)
{
    CPolygon polygon(5, 0, 80);
    polygon.Transform(CFMatrix(30, 0, 100, 0, 20, 80));
    polygon.Offset(5, -3);
    polygon.RotateCS(CFPoint(10, 20), CFComplex(std::cos(0.4), std::sin(0.4)));
    polygon.Scale(1.5, 0.5);
    ExpectSymmetric(polygon);
    // The bounds carry the outline's own line width.
    polygon.m_Outline.m_LineCharacter.m_dWidth = 4;
    polygon.m_LineCharacter.m_dWidth = 0;
    polygon.InvalidateBounds();
    const CFRect outer = polygon.GetBoundRect(FALSE);
    polygon.m_Outline.InvalidateBounds();
    const CFRect geometry = polygon.m_Outline.GetBoundRect(TRUE);
    EXPECT_NEAR(outer.left, geometry.left - 2, 1e-9);

    std::unique_ptr<CGItem> clone(polygon.Clone(1));
    auto* pCopy = static_cast<CPolygon*>(clone.get());
    EXPECT_TRUE(SameList(pCopy->m_Outline.m_PointList, polygon.m_Outline.m_PointList));
    EXPECT_EQ(pCopy->m_nVertex, 5);
}

TEST(PolygonTest, MovingOneVertexMovesThemAll)
{
    CPolygon polygon(6, 0, 70);
    polygon.Transform(CFMatrix(40, 0, 150, 0, 40, 120));
    CPLPointList& list = polygon.m_Outline.m_PointList;
    CSelectNode rec;
    rec.m_posFigureStart = list.GetHeadPosition();
    rec.m_posNode = PositionAt(list, 4);
    polygon.m_Outline.RelocateSelectNode(rec);
    polygon.MoveSelectNode(rec, 7, -3);
    ExpectSymmetric(polygon);
    // The close point stays on the first vertex.
    const CFPoint first = list.GetHead();
    EXPECT_NEAR(list.GetTail().x, first.x, 1e-9);
    EXPECT_NEAR(list.GetTail().y, first.y, 1e-9);
}

TEST(PolygonTest, NodeOperationsKeepTheSymmetryAndUndoRestoresTheOutline)
{
    Drawing d;
    NodeView view;
    auto* pPolygon = new CPolygon(5, 0, 60);
    pPolygon->Transform(CFMatrix(60, 0, 160, 0, 60, 120));
    d.all.AddItem(pPolygon);
    view.Edit(pPolygon);
    CPLPointList& list = pPolygon->m_Outline.m_PointList;
    CPLPointList before(list);

    // A point on the first edge, added in every sector.
    const CFPoint a = list.GetAt(PositionAt(list, 0)), b = list.GetAt(PositionAt(list, 1));
    const CPoint q = view.At((a.x + b.x) / 2, (a.y + b.y) / 2);
    ASSERT_TRUE(pPolygon->m_Outline.HitTestSegment(&view, q.x, q.y, view.m_State.m_SelSegment));
    pPolygon->AddNodes(&view);
    EXPECT_EQ(list.GetCount(), 16);
    ExpectSymmetric(*pPolygon);

    // The vertex node becomes a curve on both sides, is made symmetrical, and its neighbour
    // is deleted: the counts stay in step and so does the symmetry.
    view.m_State.m_SelNodes.RemoveAll();
    view.m_State.m_SelSegment.m_nKind = kSegmentNone;
    CSelectNode rec;
    const CPoint v = view.At(list.GetAt(PositionAt(list, 3)).x, list.GetAt(PositionAt(list, 3)).y);
    ASSERT_TRUE(pPolygon->m_Outline.HitTestNode(&view, v.x, v.y, rec));
    pPolygon->AddSelectNode(&view, rec);
    // A corresponding node of another sector is not selected twice.
    CSelectNode twin;
    const CPoint w = view.At(list.GetAt(PositionAt(list, 6)).x, list.GetAt(PositionAt(list, 6)).y);
    ASSERT_TRUE(pPolygon->m_Outline.HitTestNode(&view, w.x, w.y, twin));
    pPolygon->AddSelectNode(&view, twin);
    EXPECT_EQ(view.m_State.m_SelNodes.GetCount(), 1);
    pPolygon->NodesToCurve(&view);
    ExpectSymmetric(*pPolygon);
    EXPECT_EQ(list.GetCount(), 26);
    pPolygon->SymmetricalNodes(&view);
    ExpectSymmetric(*pPolygon);
    pPolygon->NodesToLine(&view);
    EXPECT_EQ(list.GetCount(), 16);
    ExpectSymmetric(*pPolygon);
    pPolygon->DeleteNodes(&view);
    EXPECT_EQ(list.GetCount(), 11);
    ExpectSymmetric(*pPolygon);

    pPolygon->GetNodeButtonState(&view);
    EXPECT_FALSE(view.m_Buttons.at(kNodeButtonBreak));
    EXPECT_FALSE(view.m_Buttons.at(kNodeButtonExtract));

    while (d.Undo().CanUndo())
        d.Undo().Undo();
    EXPECT_TRUE(SameList(list, before));
}

TEST(PolygonTest, AnEvenStarRepeatsAnAddedNodeInBothFigures)
{
    NodeView view;
    CPolygon star(6, 1, 50);
    star.Transform(CFMatrix(60, 0, 160, 0, 60, 120));
    view.Edit(&star);
    CPLPointList& list = star.m_Outline.m_PointList;
    const CFPoint a = list.GetAt(PositionAt(list, 2)), b = list.GetAt(PositionAt(list, 3));
    const CPoint q = view.At(a.x + 0.25 * (b.x - a.x), a.y + 0.25 * (b.y - a.y));
    ASSERT_TRUE(star.m_Outline.HitTestSegment(&view, q.x, q.y, view.m_State.m_SelSegment));
    star.AddNodes(&view);
    // One new point in each of the six sectors, three in each triangle.
    EXPECT_EQ(list.GetCount(), 20);
    EXPECT_EQ(list.GetAt(PositionAt(list, 10)).type, PL_MOVETO);
    ExpectSymmetric(star);
}

TEST(PolygonTest, StoredFormByteForByte)
{
    CPolygon polygon(4, 0, 100);
    SetPoints(polygon.m_Outline.m_PointList,
              {{0, 1, PL_MOVETO}, {-0.5, 0.5, PL_LINETO}, {-1, 0, PL_LINETO}, {-0.5, -0.5, PL_LINETO}, {0, -1, PL_LINETO},
               {0.5, -0.5, PL_LINETO}, {1, 0, PL_LINETO}, {0.5, 0.5, PL_LINETO}, {0, 1, PL_CLOSEFIGURE}});
    polygon.m_Matrix = CFMatrix(2, 0, 10, 0, 3, 20);
    polygon.m_LineCharacter.m_dWidth = 1.0;
    polygon.m_Outline.m_LineCharacter.m_dWidth = 1.0;
    polygon.GetBoundRect(0);
    polygon.m_Outline.GetBoundRect(0);
    const std::string stored = Store([&](CArchive& ar) { ar << &polygon; });

    const std::string black = "426c61636b000000000000000000000000000000000000000000000000000000"
                              "0200" "6400" "0000" "0000" "0000" "ff00" "00000000";
    const std::string lineAndFill = black + "000000000000f03f" "0000000000000000" "00000000" "02000000" "00000000"
                                            "0000000000002440" + "00000000" + black;
    const std::string zero = "0000000000000000", one = "000000000000f03f", minusOne = "000000000000f0bf";
    const std::string half = "000000000000e03f", minusHalf = "000000000000e0bf";
    const std::string expected =
        "ffff" "0100" "0800" "43506f6c79676f6e" +                                        // "CPolygon"
        lineAndFill + zero + zero + "08000000" +                                            // no offset, type 8
        "000000000000f8bf" "000000000000f8bf" "000000000000f83f" "000000000000f83f" +       // the outline's bounds and half its width
        lineAndFill + zero + zero + "07000000" +                                            // the outline's item part
        minusOne + minusOne + one + one + "0900" +                                          // its bounds, nine points
        zero + one + "00000000" + minusHalf + half + "01000000" + minusOne + zero + "01000000" +
        minusHalf + minusHalf + "01000000" + zero + minusOne + "01000000" + half + minusHalf + "01000000" +
        one + zero + "01000000" + half + half + "01000000" + zero + one + "04000000" +
        "0000000000000040" + zero + "0000000000002440" + zero + "0000000000000840" + "0000000000003440" + // a b tx c d ty
        "04000000" "00000000";                                                                           // 4 vertices, no star
    EXPECT_EQ(ToHex(stored), expected);

    CPolygon* pLoaded = nullptr;
    Load(FromHex(expected), [&](CArchive& ar) { ar >> pLoaded; });
    std::unique_ptr<CPolygon> loaded(pLoaded);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_TRUE(SameList(pLoaded->m_Outline.m_PointList, polygon.m_Outline.m_PointList));
    EXPECT_EQ(pLoaded->m_nVertex, 4);
    EXPECT_EQ(pLoaded->m_Matrix.ty, 20);
    EXPECT_TRUE(pLoaded->m_bValid);

    // A vertex count below the minimum, or one the outline's points do not fit, would divide
    // by zero or walk past the sectors: such a polygon is refused.
    for (const char* count : {"02000000", "03000000", "00000000"}) {
        std::string damaged = expected;
        damaged.replace(damaged.size() - 16, 8, count);
        CPolygon* pDamaged = nullptr;
        Load(FromHex(damaged), [&](CArchive& ar) { ar >> pDamaged; });
        std::unique_ptr<CPolygon> owned(pDamaged);
        ASSERT_NE(pDamaged, nullptr);
        EXPECT_FALSE(pDamaged->m_bValid) << count;
    }
}

// Ghostscript renders the star's PostScript; the device context's drawing must cover the same
// pixels but along the outline.
class PolygonGhostscriptTest : public itemtest::ItemTest {};

TEST_F(PolygonGhostscriptTest, FilledStarDrawsAsItsPostScript)
{
    for (int n : {7, 8}) {
        SCOPED_TRACE(n);
        CPolygon star(n, 1, 50);
        star.Transform(CFMatrix(90, 0, 160, 0, 90, 120));
        star.m_LineCharacter.m_dWidth = 3.0;
        star.m_FillStruct.m_nKind = FILL_WINDING;
        itemtest::TestView view;
        itemtest::Canvas canvas(view);
        ASSERT_TRUE(star.Draw(&canvas.dc, &view));
        testsupport::TempDir dir;
        const std::vector<bool> gs = itemtest::GhostscriptMask(dir, star, view.m_nWidth, view.m_nHeight);
        ASSERT_EQ(gs.size(), size_t(view.m_nWidth) * view.m_nHeight);
        const testsupport::PixelComparison cmp = testsupport::CompareDarkPixels(gs, canvas.DarkMask(), view.m_nWidth, view.m_nHeight);
        EXPECT_EQ(cmp.offOutline, 0);
        EXPECT_GT(cmp.dark, 8000);
        EXPECT_LT(cmp.differing, cmp.dark / 6) << cmp.differing << " of " << cmp.dark;
    }
}
