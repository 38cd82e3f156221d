// The stripe the fill with curves bends: copies laid along the unit's chord, through strokes
// joined into one, closed shapes side by side, group parts kept apart with their own line and
// fill, and a stripe that does not divide evenly never read outside itself.
#include "Dudoviza/effects/curvefillunit.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/fillstruct.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/linecharacter.h"
#include "outside/general/colorstruct.h"
#include "platform/core/debug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// A wavy stroke of two Bezier arches from (x0, y) to (x0 + 40, y); reversed runs right to left.
void AddWave(CPolyLine& line, double x0, double y, bool bReversed = false)
{
    std::vector<CFPoint> points = {CFPoint(x0, y),           CFPoint(x0 + 5, y + 8),  CFPoint(x0 + 15, y + 8),
                                   CFPoint(x0 + 20, y),      CFPoint(x0 + 25, y - 8), CFPoint(x0 + 35, y - 8),
                                   CFPoint(x0 + 40, y)};
    if (bReversed)
        std::reverse(points.begin(), points.end());
    line.m_PointList.AddTail(CPLPoint(points[0], PL_MOVETO));
    for (size_t i = 1; i < points.size(); ++i)
        line.m_PointList.AddTail(CPLPoint(points[i], PL_BEZIERTO));
}

void AddSquare(CPolyLine& line, double x, double y, double side)
{
    line.m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_MOVETO));
    for (const CFPoint& corner : {CFPoint(x + side, y), CFPoint(x + side, y + side), CFPoint(x, y + side)})
        line.m_PointList.AddTail(CPLPoint(corner, PL_LINETO));
    line.m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_CLOSEFIGURE));
}

void Colour(CGItem& item, BYTE r, BYTE g, BYTE b, double dWidth)
{
    SetColorRGB(&item.m_LineCharacter.m_Color, "", r, g, b);
    item.m_LineCharacter.m_dWidth = dWidth;
}

void Fill(CGItem& item, BYTE r, BYTE g, BYTE b)
{
    item.m_FillStruct.m_nKind = FILL_EVENODD;
    SetColorRGB(&item.m_FillStruct.m_Color, "", r, g, b);
}

CPath Outline(CGItem& item)
{
    CPath path;
    item.GetPath(path);
    return path;
}

CGItem* Child(CGItem& group, int n)
{
    auto& g = dynamic_cast<CGroupItem&>(group);
    POSITION pos = g.FindChildIndex(n);
    return pos != nullptr ? g.GetItemAt(pos).m_pItem : nullptr;
}

const CFPoint& FirstPoint(const CFigure& f)
{
    return f.m_PointArray[0];
}

const CFPoint& LastPoint(const CFigure& f)
{
    return f.m_PointArray[f.m_PointArray.GetSize() - 1];
}

} // namespace

TEST(StripeUnit, NoUnitGivesNothingAndOneCopyIsAFilledClone)
{
    EXPECT_EQ(MakeStripeUnit(nullptr, 3), nullptr);

    CPolyLine unit;
    AddSquare(unit, 0, 0, 10);
    Colour(unit, 200, 0, 0, 2.5);
    Fill(unit, 0, 0, 255);
    std::unique_ptr<CGItem> copy(MakeStripeUnit(&unit, 1));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), &unit);
    EXPECT_EQ(copy->GetItemType(), ITEM_POLYLINE);
    EXPECT_EQ(copy->m_FillStruct.m_nKind, FILL_EVENODD);
    EXPECT_EQ(GetColorRGB(&copy->m_FillStruct.m_Color), RGB(0, 0, 255));
    EXPECT_EQ(copy->m_LineCharacter.m_dWidth, 2.5);
}

TEST(StripeUnit, StrokesJoinIntoOneAndClosedShapesLieSideBySide)
{
    struct Case {
        const char* pszName;
        bool bReversed;
        bool bShape;
    };
    for (const Case& c : {Case{"stroke", false, false}, Case{"reversed stroke", true, false}, Case{"shape", false, true}}) {
        SCOPED_TRACE(c.pszName);
        CPolyLine unit;
        if (c.bShape)
            AddSquare(unit, 5, 0, 10);
        else
            AddWave(unit, 0, 50, c.bReversed);
        Colour(unit, 0, 128, 0, 1.5);
        Fill(unit, 255, 0, 0);
        std::unique_ptr<CGItem> stripe(MakeStripeUnit(&unit, 3));
        ASSERT_NE(stripe, nullptr);
        ASSERT_EQ(stripe->GetItemType(), ITEM_POLYLINE);
        // The stripe keeps the unit's line but never its fill.
        EXPECT_EQ(stripe->m_FillStruct.m_nKind, FILL_NONE);
        EXPECT_EQ(stripe->m_LineCharacter.m_dWidth, 1.5);
        EXPECT_EQ(GetColorRGB(&stripe->m_LineCharacter.m_Color), RGB(0, 128, 0));

        const CPath path = Outline(*stripe);
        if (c.bShape) {
            // No open figure: the chord is the bounds' mid-line, one width per copy.
            ASSERT_EQ(path.m_FigureArray.GetSize(), 3);
            for (int k = 0; k < 3; ++k) {
                const CFRect bounds = path.m_FigureArray[k].GetBoundRect();
                EXPECT_NEAR(bounds.left, 5 + 10.0 * k, 1e-9);
                EXPECT_NEAR(bounds.right, 15 + 10.0 * k, 1e-9);
            }
        } else {
            // One stroke three units long, running left to right whichever way it was drawn.
            ASSERT_EQ(path.m_FigureArray.GetSize(), 1);
            const CFigure& f = path.m_FigureArray[0];
            EXPECT_NEAR(FirstPoint(f).x, 0, 1e-9);
            EXPECT_NEAR(LastPoint(f).x, 120, 1e-9);
            EXPECT_NEAR(LastPoint(f).y, 50, 1e-9);
            const CFRect bounds = path.GetBoundRect();
            EXPECT_NEAR(bounds.left, 0, 1e-9);
            EXPECT_NEAR(bounds.right, 120, 1e-9);
        }
    }
}

TEST(StripeUnit, GroupPartsKeepTheirColoursAndFurtherCopiesFollowTheirPart)
{
    CGroupItem unit;
    auto* pStroke = new CPolyLine;
    AddWave(*pStroke, 0, 0);
    Colour(*pStroke, 255, 0, 0, 1);
    auto* pShape = new CPolyLine;
    AddSquare(*pShape, 10, 20, 10);
    Colour(*pShape, 0, 0, 255, 2);
    Fill(*pShape, 0, 0, 128);
    unit.AddItem(CGExtItem(pStroke));
    unit.AddItem(CGExtItem(pShape));

    std::unique_ptr<CGItem> stripe(MakeStripeUnit(&unit, 4));
    ASSERT_NE(stripe, nullptr);
    ASSERT_EQ(stripe->GetItemType(), ITEM_GROUP);
    ASSERT_EQ(dynamic_cast<CGroupItem&>(*stripe).GetCount(), 3);

    // The red stroke joined into one, four units long.
    CGItem* pRed = Child(*stripe, 0);
    EXPECT_EQ(GetColorRGB(&pRed->m_LineCharacter.m_Color), RGB(255, 0, 0));
    EXPECT_EQ(pRed->m_FillStruct.m_nKind, FILL_NONE);
    const CPath red = Outline(*pRed);
    ASSERT_EQ(red.m_FigureArray.GetSize(), 1);
    EXPECT_NEAR(LastPoint(red.m_FigureArray[0]).x, 160, 1e-9);

    // The first blue shape where the unit has it, then the other three, each with line and fill.
    const double expectedLeft[][3] = {{10, 0, 0}, {50, 90, 130}};
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        CGItem* pBlue = Child(*stripe, n);
        EXPECT_EQ(GetColorRGB(&pBlue->m_LineCharacter.m_Color), RGB(0, 0, 255));
        EXPECT_EQ(pBlue->m_LineCharacter.m_dWidth, 2);
        EXPECT_EQ(pBlue->m_FillStruct.m_nKind, FILL_EVENODD);
        EXPECT_EQ(GetColorRGB(&pBlue->m_FillStruct.m_Color), RGB(0, 0, 128));
        const CPath blue = Outline(*pBlue);
        const int nShapes = n == 1 ? 1 : 3;
        ASSERT_EQ(blue.m_FigureArray.GetSize(), nShapes);
        for (int k = 0; k < nShapes; ++k)
            EXPECT_NEAR(blue.m_FigureArray[k].GetBoundRect().left, expectedLeft[n - 1][k], 1e-9);
    }
}

TEST(StripeUnit, PartlyJoinedPartTakesOnlyWhatTheStripeHolds)
{
    // One part holding a through stroke and a shape: its further copies are one per copy, not
    // two, and the stripe is read neither twice nor outside itself.
    CGroupItem unit;
    auto* pPart = new CPolyLine;
    AddWave(*pPart, 0, 0);
    AddSquare(*pPart, 10, 20, 10);
    unit.AddItem(CGExtItem(pPart));
    auto* pSecond = new CPolyLine;
    AddSquare(*pSecond, 0, 40, 5);
    unit.AddItem(CGExtItem(pSecond));

    const int nAsserts = platform::AssertCount();
    std::unique_ptr<CGItem> stripe(MakeStripeUnit(&unit, 3));
    ASSERT_NE(stripe, nullptr);
    auto& group = dynamic_cast<CGroupItem&>(*stripe);
    INT_PTR nFigures = 0;
    for (int n = 0; n < group.GetCount(); ++n)
        nFigures += Outline(*Child(*stripe, n)).m_FigureArray.GetSize();
    // The joined stroke, three shapes of each kind.
    EXPECT_EQ(nFigures, 1 + 3 + 3);
    EXPECT_EQ(platform::AssertCount(), nAsserts);
}

TEST(StripeUnit, GroupPartsAreCollectedDepthFirst)
{
    CGroupItem outer;
    auto* pA = new CPolyLine;
    AddSquare(*pA, 0, 0, 1);
    Colour(*pA, 1, 0, 0, 1);
    auto* pInner = new CGroupItem;
    auto* pB = new CPolyLine;
    AddSquare(*pB, 0, 0, 1);
    AddSquare(*pB, 2, 0, 1);
    Colour(*pB, 2, 0, 0, 2);
    Fill(*pB, 0, 9, 0);
    auto* pC = new CPolyLine;
    AddWave(*pC, 0, 0);
    Colour(*pC, 3, 0, 0, 3);
    pInner->AddItem(CGExtItem(pB));
    pInner->AddItem(CGExtItem(pC));
    outer.AddItem(CGExtItem(pA));
    outer.AddItem(CGExtItem(pInner));

    CArray<CLineCharacter> lines;
    CTypedPtrArray<CPtrArray, CFillStruct*> fills;
    CArray<unsigned> counts;
    CollectGroupParts(outer, lines, fills, counts);
    ASSERT_EQ(lines.GetSize(), 3);
    ASSERT_EQ(fills.GetSize(), 3);
    ASSERT_EQ(counts.GetSize(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines[i].m_dWidth, i + 1);
    EXPECT_EQ(fills[0], nullptr);
    ASSERT_NE(fills[1], nullptr);
    EXPECT_NE(fills[1], &pB->m_FillStruct);
    EXPECT_EQ(GetColorRGB(&fills[1]->m_Color), RGB(0, 9, 0));
    EXPECT_EQ(fills[2], nullptr);
    EXPECT_EQ(counts[0], 1U);
    EXPECT_EQ(counts[1], 2U);
    EXPECT_EQ(counts[2], 1U);
    for (CFillStruct* pFill : fills)
        delete pFill;
}
