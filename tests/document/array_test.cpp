// Array copies, blends and the array along a curve on drawings built in code: where the copies
// land, how colours and widths blend, the group and selection they leave, the one undo step,
// and that a count the machine cannot hold changes nothing.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/arraycolors.h"
#include "Dudoviza/document/arraycurvepos.h"
#include "Dudoviza/document/arrayparams.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/document/doctest.h"
#include "tests/document/messageboxes.h"
#include "tests/items/itemtest.h"
#include "tests/support/archivebytes.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <algorithm>
#include <climits>
#include <memory>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using doctest::TestDocument;
using itemtest::BoxPath;

namespace {

// These empty types stand on the parameter classes of the array commands. A test creates one, sets
// the members its case is about, and leaves the others as the base class has them.
struct MultiCopyValues : CMultiCopyParam {};
struct RectArrayValues : CRectArrayParam {};
struct CircleValues : CArrayCircleParam {};
struct EllipseValues : CArrayEllipseParam {};

// The fixture joins a drawing with one layer to a document, so commands called on `all` leave
// their records in doc.m_UndoManager. Tests add selected items, run one command, and read the
// result through Items(), Selection() and Members().
class ArrayTest : public itemtest::ItemTest {
protected:
    ArrayTest()
    {
        // Without this link the commands could not reach the document whose undo list the tests
        // inspect. The layer is made current so that added items land where Items() looks for
        // them.
        all.m_pDoc = &doc;
        layer = all.AddLayer("Layer");
        all.m_pCurLayer = layer;
    }
    template <class T>
    T* Add(T* pItem, bool bSelect = true)
    {
        // Adds to the drawing first and selects second, unless told not to. The returned pointer
        // is for setting up the item; after a command the drawing may hold a copy in its place.
        all.AddItem(pItem);
        if (bSelect)
            all.m_SelectedList.AddSelectedItem(CGExtItem(pItem));
        return pItem;
    }
    std::vector<CGItem*> Selection()
    {
        std::vector<CGItem*> items;
        for (POSITION pos = all.m_SelectedList.GetHeadPosition(); pos != nullptr;)
            items.push_back(all.m_SelectedList.GetNext(pos).m_pItem);
        return items;
    }
    // Lists the top level of the layer. An array that was grouped counts as a single item here,
    // and Members() opens it.
    std::vector<CGItem*> Items()
    {
        std::vector<CGItem*> items;
        for (POSITION pos = layer->m_Graphes.m_ItemList.GetHeadPosition(); pos != nullptr;)
            items.push_back(layer->m_Graphes.m_ItemList.GetNext(pos).m_pItem);
        return items;
    }
    // Gives the direct members of a group. Something that is not a group gives an empty list, so a
    // wrong result fails a size check instead of a cast.
    static std::vector<CGItem*> Members(CGItem* pGroup)
    {
        std::vector<CGItem*> items;
        CGroupItem* g = dynamic_cast<CGroupItem*>(pGroup);
        if (g == nullptr)
            return items;
        for (POSITION pos = g->GetHeadPosition(); pos != nullptr;)
            items.push_back(g->GetNext(pos).m_pItem);
        return items;
    }
    // Stores the drawing as bytes so that two states can be compared exactly. The items are asked
    // for their bounds first, so that both snapshots are taken after the same calculation.
    std::string Bytes()
    {
        for (CGItem* p : Items())
            p->GetBoundRect(0);
        return testsupport::Store([&](CArchive& ar) { all.Serialize(ar); });
    }
    // One record of the kind; Undo gives the drawing before byte for byte, Redo the after.
    void ExpectOneUndoStep(const std::string& before, int nKind)
    {
        // This needs a test that has run exactly one recorded command so far. The function ends
        // after Redo, so the drawing holds the command's result again when it returns.
        ASSERT_EQ(doc.m_UndoManager.m_UndoList.GetCount(), 1);
        EXPECT_EQ(doc.m_UndoManager.m_UndoList.GetHead()->m_nKind, nKind);
        const std::string after = Bytes();
        doc.m_UndoManager.Undo();
        EXPECT_EQ(Bytes(), before);
        doc.m_UndoManager.Redo();
        EXPECT_EQ(Bytes(), after);
    }

    TestDocument doc;
    CAllLayer all;
    CLayer* layer = nullptr;
};

// The item's centre is the usual measure of where a copy landed, since it does not depend on the
// item's type.
CFPoint Centre(CGItem* p)
{
    return p->GetCenter(1);
}

COLORSTRUCT Rgb(BYTE r, BYTE g, BYTE b)
{
    COLORSTRUCT c;
    SetColorRGB(&c, "", r, g, b);
    return c;
}

COLORSTRUCT Cmyk(BYTE c, BYTE m, BYTE y, BYTE k)
{
    COLORSTRUCT color;
    SetColorCMYK(&color, "", c, m, y, k);
    return color;
}

// Puts the model first and the four component values after it, so that one comparison covers both
// and a failure prints plain numbers.
std::vector<int> Components(const COLORSTRUCT& c)
{
    return {c.nModel, c.nValue[0], c.nValue[1], c.nValue[2], c.nValue[3]};
}

} // namespace

TEST_F(ArrayTest, MultiCopyGapsGrowByTheIncrementAndTheChainIsOneUndoStep)
{
    Add(BoxPath(0, 0, 4, 4));
    const std::string before = Bytes();
    MultiCopyValues v;
    // The number counts the copy at the starting place too: four members come out, not five. The
    // gaps are 10, 12 and 14, which puts their left edges at 0, 10, 22 and 36.
    v.m_nNum = 4;
    v.m_fOffsetX = 10;
    v.m_fOffsetXInc = 2;
    v.m_fOffsetY = 0;
    ASSERT_TRUE(all.MultiCopy(v));
    ASSERT_EQ(Items().size(), 1u);
    CGItem* pGroup = Items()[0];
    EXPECT_EQ(pGroup->GetItemType(), ITEM_GROUP);
    EXPECT_EQ(Selection(), std::vector<CGItem*>{pGroup});
    std::vector<double> xs;
    // The box is 4 wide, so taking 2 from the centre gives the left edge.
    for (CGItem* p : Members(pGroup))
        xs.push_back(Centre(p).x - 2.0);
    EXPECT_EQ(xs, (std::vector<double>{0, 10, 22, 36}));
    ExpectOneUndoStep(before, UNDO_MULTICOPY);
}

TEST_F(ArrayTest, OneCopyOfOneItemReplacesItUngroupedButTwoItemsAreGrouped)
{
    CPolyLine* a = Add(BoxPath(0, 0, 4, 4));
    a->m_LineCharacter.m_Color = Rgb(10, 20, 30);
    MultiCopyValues v;
    // A count of one leaves nothing to blend towards, so the copy has the starting colour (10, 20,
    // 30) and not the target. The fourth component comes out as 1 because zero components are
    // raised to one.
    v.m_nNum = 1;
    v.m_bColorBlend = TRUE;
    v.m_colorFrom = Rgb(10, 20, 30);
    v.m_colorTo = Rgb(200, 200, 200);
    ASSERT_TRUE(all.MultiCopy(v));
    ASSERT_EQ(Items().size(), 1u);
    CGItem* pCopy = Items()[0];
    EXPECT_NE(pCopy, a);
    EXPECT_EQ(pCopy->GetItemType(), ITEM_POLYLINE);
    EXPECT_EQ(Selection(), std::vector<CGItem*>{pCopy});
    const CFRect box = pCopy->GetBoundRect(1);
    EXPECT_EQ(std::vector<double>({box.left, box.top, box.right, box.bottom}), std::vector<double>({0, 0, 4, 4}));
    EXPECT_EQ(Components(pCopy->m_LineCharacter.m_Color), (std::vector<int>{COLOR_MODEL_RGB, 10, 20, 30, 1}));

    // The copy from the first call is still selected, so this box makes two selected items. One
    // copy of each is then kept together in a group.
    Add(BoxPath(10, 0, 14, 4));
    ASSERT_TRUE(all.MultiCopy(v));
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Members(Items()[0]).size(), 2u);
}

TEST_F(ArrayTest, MultiCopyDropsCopiesBeyondTheCoordinateRangeAndTurnsRectanglesIntoPaths)
{
    Add(new CRectangle(CFPoint(0, 0), CFPoint(10, 10), 0));
    MultiCopyValues v;
    v.m_nNum = 5;
    v.m_fOffsetX = 10000;
    v.m_fOffsetY = 0;
    // The turn grows from copy to copy, so the first is not turned and can stay a rectangle. A
    // turned rectangle can no longer be described by two corners and becomes a path.
    v.m_fAngle = 30;
    ASSERT_TRUE(all.MultiCopy(v));
    const std::vector<CGItem*> members = Members(Items()[0]);
    // 0, 10000, 20000, 30000 fit; 40000 does not.
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[0]->GetItemType(), ITEM_RECTANGLE);
    for (size_t i = 1; i < members.size(); ++i)
        EXPECT_EQ(members[i]->GetItemType(), ITEM_POLYLINE) << i;
}

TEST_F(ArrayTest, ColoursArePreparedInOneWorkingModelWithZeroComponentsRaisedToOne)
{
    // t is the share of the way from the first colour to the second; expected is in the order that
    // Components() gives.
    struct Case {
        COLORSTRUCT from, to;
        double t;
        std::vector<int> expected;
    };
    HSBCOLOR red;
    const COLORSTRUCT pureRed = Rgb(255, 0, 0);
    GetColorHSB(&pureRed, &red);
    // The HSB cases below count on brightness running to 100. This makes sure of that scale before
    // they are judged.
    ASSERT_EQ(static_cast<int>(red.brightness), 100);
    const Case cases[] = {
        // Zero components blend from 1.
        {Rgb(0, 0, 0), Rgb(0, 100, 0), 0.0, {COLOR_MODEL_RGB, 1, 1, 1, 1}},
        {Rgb(0, 0, 0), Rgb(0, 100, 0), 0.5, {COLOR_MODEL_RGB, 1, 50, 1, 1}},
        // RGB against CMYK blends in HSB: red (0, 100, 100) to black (0, 0, 0).
        {Rgb(255, 0, 0), Cmyk(0, 0, 0, 255), 0.0, {COLOR_MODEL_HSB, 1, 100, 100, 1}},
        {Rgb(255, 0, 0), Cmyk(0, 0, 0, 255), 0.5, {COLOR_MODEL_HSB, 1, 50, 50, 1}},
        {Cmyk(10, 0, 0, 0), Cmyk(20, 0, 0, 0), 1.0, {COLOR_MODEL_CMYK, 20, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const COLORSTRUCT* colors[] = {&c.from, &c.to};
        // The model is chosen from both colours together: a shared model is kept, and different
        // ones meet in HSB. Both colours must then be prepared in that same model, or their
        // components could not be blended with each other.
        const SHORT nModel = ChooseArrayColorModel(colors, 2);
        const ArrayColor blended =
            BlendArrayColor(PrepareArrayColor(c.from, nModel), PrepareArrayColor(c.to, nModel), c.t);
        // Halfway from a raised 1 to 100 is 50.5, which is stored as 50. That explains the
        // odd-looking middle values in the expected lists.
        EXPECT_EQ(Components(MakeArrayColor(blended)), c.expected) << c.t;
    }
}

TEST_F(ArrayTest, TheRectangleArraysFarCornerStaysWithinEachModelsRange)
{
    struct Case {
        COLORSTRUCT from, toX, toY;
        std::vector<int> expected;
    };
    // The corner follows the ratio of both edges: toX times toY divided by the start, held within
    // the model's range. In the second case 50 * 60 / 100 gives 30; in the first 200 * 200 / 10 is
    // 4000 and is cut to 255.
    const Case cases[] = {
        // CMYK components reach 255, not 100.
        {Cmyk(10, 100, 1, 1), Cmyk(200, 100, 1, 1), Cmyk(200, 100, 1, 1), {COLOR_MODEL_CMYK, 255, 100, 1, 1}},
        {Cmyk(100, 1, 1, 1), Cmyk(50, 1, 1, 1), Cmyk(60, 1, 1, 1), {COLOR_MODEL_CMYK, 30, 1, 1, 1}},
        {Rgb(2, 10, 1), Rgb(200, 7, 1), Rgb(200, 3, 1), {COLOR_MODEL_RGB, 255, 2, 1, 1}},
    };
    for (const Case& c : cases) {
        const SHORT nModel = c.from.nModel;
        const ArrayColor corner = ArrayCornerColor(PrepareArrayColor(c.from, nModel), PrepareArrayColor(c.toX, nModel),
                                                   PrepareArrayColor(c.toY, nModel));
        EXPECT_EQ(Components(MakeArrayColor(corner)), c.expected);
    }
    // Widths use the same ratio: 1 * 1 / 4 is 0.25. A start of zero cannot be divided by and gives
    // the upper limit of 100, which also cuts 200 * 200 / 1.
    EXPECT_DOUBLE_EQ(ArrayCornerWidth(4, 1, 1), 0.25);
    EXPECT_DOUBLE_EQ(ArrayCornerWidth(0, 1, 1), 100.0);
    EXPECT_DOUBLE_EQ(ArrayCornerWidth(1, 200, 200), 100.0);
}

TEST_F(ArrayTest, RectangleArrayWidthsGrowLinearlyOrBilinearly)
{
    struct Case {
        double w0, wX, wY;
        std::vector<double> expected; // row by row, 3 x 3
    };
    // In the first case both growths add up, so the far corner is 1 + 1 + 1 = 3. In the second,
    // adding would give 4 - 3 - 3 = -2, so the corner is 0.25 and the rest lies between the four
    // corners: the middle is (4 + 1 + 1 + 0.25) / 4 = 1.5625.
    const Case cases[] = {
        {1, 2, 2, {1, 1.5, 2, 1.5, 2, 2.5, 2, 2.5, 3}},
        {4, 1, 1, {4, 2.5, 1, 2.5, 1.5625, 0.625, 1, 0.625, 0.25}},
    };
    for (const Case& c : cases) {
        // The group from the previous case stays in the drawing. It must be deselected or it would
        // be copied along with the new box.
        all.m_SelectedList.RemoveAllSelected();
        Add(BoxPath(0, 0, 4, 4));
        RectArrayValues v;
        v.m_nRowNum = 3;
        v.m_nColumnNum = 3;
        v.m_bWidthBlend = TRUE;
        v.m_fLineFrom = c.w0;
        v.m_fLineToX = c.wX;
        v.m_fLineToY = c.wY;
        ASSERT_TRUE(all.RectangleArray(v));
        std::vector<double> widths;
        // The new group is taken from the selection, because the first item of the layer is still
        // the group of the first case.
        for (CGItem* p : Members(all.m_SelectedList.GetHead().m_pItem))
            widths.push_back(p->m_LineCharacter.m_dWidth);
        ASSERT_EQ(widths.size(), c.expected.size());
        for (size_t i = 0; i < widths.size(); ++i)
            EXPECT_NEAR(widths[i], c.expected[i], 1e-12) << c.w0 << " copy " << i;
    }
}

TEST_F(ArrayTest, OneRowOfColumnsBlendsToTheHorizontalColourOnly)
{
    Add(BoxPath(0, 0, 4, 4));
    const std::string before = Bytes();
    RectArrayValues v;
    // With a single row there is no vertical direction to blend in, so the blue of m_colorToY must
    // not appear. The red component runs from a raised 1 to 200 and is 100 in the middle.
    v.m_nRowNum = 1;
    v.m_nColumnNum = 3;
    v.m_fColumnOffsetX = 10;
    v.m_fColumnOffsetY = 0;
    v.m_bColorBlend = TRUE;
    v.m_colorFrom = Rgb(0, 0, 0);
    v.m_colorToX = Rgb(200, 0, 0);
    v.m_colorToY = Rgb(0, 0, 250);
    ASSERT_TRUE(all.RectangleArray(v));
    const std::vector<CGItem*> members = Members(Items()[0]);
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(Components(members[1]->m_LineCharacter.m_Color), (std::vector<int>{1, 100, 1, 1, 1}));
    EXPECT_EQ(Components(members[2]->m_LineCharacter.m_Color), (std::vector<int>{1, 200, 1, 1, 1}));
    // The box's centre starts at x = 2 and two column offsets of 10 are added.
    EXPECT_DOUBLE_EQ(Centre(members[2]).x, 22.0);
    ExpectOneUndoStep(before, UNDO_RECTARRAY);
}

TEST_F(ArrayTest, ContinuousArrayNeedsAnOpenSubpathAndLeavesNoSelection)
{
    Add(BoxPath(0, 0, 4, 4));
    RectArrayValues v;
    v.m_bContinuous = TRUE;
    // The closed box has no open end to continue from, so the command refuses and leaves the
    // drawing and the undo list as they were.
    EXPECT_FALSE(all.ContinuousRectangleArray(v));
    EXPECT_EQ(Items().size(), 1u);
    EXPECT_EQ(doc.m_UndoManager.m_UndoList.GetCount(), 0);

    // The box stays in the drawing but must leave the selection, so that the open path is the one
    // being arrayed. The result is for the same reason looked for at the end of the layer.
    all.m_SelectedList.RemoveAllSelected();
    CPolyLine* wave = new CPolyLine;
    wave->m_PointList.AddTail(CPLPoint(CFPoint(0, 0), PL_MOVETO));
    wave->m_PointList.AddTail(CPLPoint(CFPoint(5, 5), PL_LINETO));
    wave->m_PointList.AddTail(CPLPoint(CFPoint(10, 0), PL_LINETO));
    Add(wave);
    v.m_nRowNum = 2;
    v.m_nColumnNum = 3;
    v.m_fRowOffsetY = 20;
    ASSERT_TRUE(all.ContinuousRectangleArray(v));
    EXPECT_TRUE(all.m_SelectedList.IsEmpty());
    CGItem* pGroup = Items().back();
    const std::vector<CGItem*> rows = Members(pGroup);
    ASSERT_EQ(rows.size(), 2u);
    // Each row is one joined item: three waves of width 10 set end to end are 30 wide. The group
    // therefore has two members for two rows, not six.
    EXPECT_NEAR(rows[0]->GetBoundRect(1).Width(), 30.0, 1e-9);
    EXPECT_NEAR(Centre(rows[1]).y - Centre(rows[0]).y, 20.0, 1e-9);
}

TEST_F(ArrayTest, CircleArrayKeepsCopiesUprightUnlessTheyTurn)
{
    Add(new CRectangle(CFPoint(90, -5), CFPoint(110, 5), 0));
    const std::string before = Bytes();
    // The angle is the step between neighbouring copies and the number includes the one at the
    // start. Four steps of 90 degrees take the centre (100, 0) once around the origin.
    CircleValues v;
    v.m_nNum = 4;
    v.m_fAngle = 90;
    ASSERT_TRUE(all.CircleArray(CFPoint(0, 0), v));
    std::vector<CGItem*> members = Members(Items()[0]);
    ASSERT_EQ(members.size(), 4u);
    const CFPoint expected[] = {{100, 0}, {0, 100}, {-100, 0}, {0, -100}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(Centre(members[i]).x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(Centre(members[i]).y, expected[i].y, 1e-9) << i;
        EXPECT_EQ(members[i]->GetItemType(), ITEM_RECTANGLE);
        // The rectangle is 20 wide and 10 high. Keeping the width of 20 at the top and bottom of
        // the circle shows that the copies were moved without being turned.
        EXPECT_NEAR(members[i]->GetBoundRect(1).Width(), 20.0, 1e-9);
    }
    ExpectOneUndoStep(before, UNDO_CIRCLEARRAY);

    // ExpectOneUndoStep has left the array redone. This Undo brings back the single rectangle,
    // selected, for the second call to work on.
    doc.m_UndoManager.Undo();
    v.m_bRotate = TRUE;
    ASSERT_TRUE(all.CircleArray(CFPoint(0, 0), v));
    members = Members(Items()[0]);
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[0]->GetItemType(), ITEM_RECTANGLE);
    EXPECT_EQ(members[1]->GetItemType(), ITEM_POLYLINE);
    // Turned a quarter: 10 wide, 20 high.
    EXPECT_NEAR(members[1]->GetBoundRect(1).Width(), 10.0, 1e-9);
    EXPECT_NEAR(Centre(members[1]).y, 100.0, 1e-9);
}

TEST_F(ArrayTest, EllipseArrayWithRatioOneIsTheCircleArray)
{
    for (BOOL bRotate : {FALSE, TRUE}) {
        CFPoint centres[2][6];
        // The first pass stores the centres of the circle array and the second those of the
        // ellipse array, so that the two can be compared copy by copy.
        for (int pass = 0; pass < 2; ++pass) {
            all.m_SelectedList.RemoveAllSelected();
            Add(BoxPath(40, 0, 60, 10));
            if (pass == 0) {
                CircleValues v;
                v.m_nNum = 6;
                v.m_fAngle = 60;
                v.m_bRotate = bRotate;
                ASSERT_TRUE(all.CircleArray(CFPoint(5, 5), v));
            } else {
                EllipseValues v;
                v.m_nNum = 6;
                v.m_fAngle = 60;
                v.m_bRotate = bRotate;
                v.m_bCompact = FALSE;
                // With a ratio of 1 both axes are equal, so the axis direction of 0.7 must make no
                // difference. A nonzero value is used to show that.
                ASSERT_TRUE(all.EllipseArray(CFPoint(5, 5), 0.7, 1.0, v));
            }
            const std::vector<CGItem*> members = Members(all.m_SelectedList.GetHead().m_pItem);
            ASSERT_EQ(members.size(), 6u);
            for (int i = 0; i < 6; ++i)
                centres[pass][i] = Centre(members[i]);
        }
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(centres[0][i].x, centres[1][i].x, 1e-9) << i;
            EXPECT_NEAR(centres[0][i].y, centres[1][i].y, 1e-9) << i;
        }
    }
}

TEST_F(ArrayTest, EllipseArrayPlacesCopiesOnTheEllipse)
{
    // A path and a circle, squeezed with the ellipse or kept as they are.
    for (BOOL bCompact : {TRUE, FALSE}) {
        for (int kind = 0; kind < 2; ++kind) {
            all.m_SelectedList.RemoveAllSelected();
            if (kind == 0)
                Add(BoxPath(99, -1, 101, 1));
            else
                Add(new CCircle(CFPoint(100, 0), 1));
            // Both items are centred on (100, 0). With a ratio of 0.5 the second copy, a quarter
            // on, stands at (0, 50), and the third at (-100, 0).
            EllipseValues v;
            v.m_nNum = 4;
            v.m_fAngle = 90;
            v.m_bCompact = bCompact;
            ASSERT_TRUE(all.EllipseArray(CFPoint(0, 0), 0.0, 0.5, v));
            const std::vector<CGItem*> members = Members(all.m_SelectedList.GetHead().m_pItem);
            ASSERT_EQ(members.size(), 4u);
            EXPECT_NEAR(Centre(members[1]).x, 0.0, 1e-9) << bCompact << kind;
            EXPECT_NEAR(Centre(members[1]).y, 50.0, 1e-9) << bCompact << kind;
            EXPECT_NEAR(Centre(members[2]).x, -100.0, 1e-9) << bCompact << kind;
        }
    }
}

TEST_F(ArrayTest, ACountTheMachineCannotHoldChangesNothing)
{
    // The driver has to exist before the commands run, because it answers and records the message
    // that each refusal brings.
    platform::ui::CTestDriver driver;
    doctest::MessagesAsBoxes boxes;
    Add(BoxPath(0, 0, 4, 4));
    const std::string before = Bytes();
    CircleValues c;
    c.m_nNum = INT_MAX;
    EXPECT_FALSE(all.CircleArray(CFPoint(0, 0), c));
    MultiCopyValues m;
    m.m_nNum = INT_MAX;
    EXPECT_FALSE(all.MultiCopy(m));
    RectArrayValues r;
    // Rows and columns are both at the limit, so their product is beyond an int as well. The
    // command has to refuse this before anything is changed.
    r.m_nRowNum = INT_MAX;
    r.m_nColumnNum = INT_MAX;
    EXPECT_FALSE(all.RectangleArray(r));
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(doc.m_UndoManager.m_UndoList.GetCount(), 0);
    // One message is expected for each of the three refused calls. The size is asserted first
    // because the next line reads an entry.
    ASSERT_EQ(driver.Transcript().size(), 3u);
    EXPECT_EQ(driver.Transcript()[0].strText, CString("没有足够的内存空间"));
}

TEST_F(ArrayTest, EmptySelectionDoesNothingAndSucceeds)
{
    // The box is in the drawing but not selected. An empty selection counts as success with
    // nothing done, unlike the refusals above, and adds no undo record.
    Add(BoxPath(0, 0, 4, 4), false);
    const std::string before = Bytes();
    EXPECT_TRUE(all.MultiCopy(MultiCopyValues()));
    EXPECT_TRUE(all.RectangleArray(RectArrayValues()));
    EXPECT_TRUE(all.CircleArray(CFPoint(0, 0), CircleValues()));
    EXPECT_TRUE(all.ArrayAlongCurve(CPath(), 0, TRUE, 0, 1.0));
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(doc.m_UndoManager.m_UndoList.GetCount(), 0);
}

// ---- Blends ---------------------------------------------------------------------------

namespace {

// Makes a path with one subpath from straight lines. Closing repeats the first corner as a closing
// point, so a closed triangle has four points; this reads the first corner, and the list must not
// be empty then.
CPath PathOf(std::initializer_list<CFPoint> corners, bool bClose = true)
{
    CFigure f;
    int type = PL_MOVETO;
    for (const CFPoint& p : corners) {
        f.m_PointArray.Add(CPLPoint(p, type));
        type = PL_LINETO;
    }
    if (bClose)
        f.m_PointArray.Add(CPLPoint(*corners.begin(), PL_CLOSEFIGURE));
    CPath path;
    path.m_FigureArray.Add(f);
    return path;
}

// Copies the points with their types. Anything that is not a path gives an empty list, which the
// size checks of the callers then report.
std::vector<CPLPoint> PointsOf(CGItem* p)
{
    std::vector<CPLPoint> points;
    CPolyLine* poly = dynamic_cast<CPolyLine*>(p);
    if (poly == nullptr)
        return points;
    for (POSITION pos = poly->m_PointList.GetHeadPosition(); pos != nullptr;)
        points.push_back(poly->m_PointList.GetNext(pos));
    return points;
}

} // namespace

TEST_F(ArrayTest, BlendStepsInterpolateATriangleIntoASquareCornerByCorner)
{
    const CPath triangle = PathOf({{0, 0}, {40, 0}, {20, 40}});
    const CPath square = PathOf({{100, 0}, {140, 0}, {140, 40}, {100, 40}});
    // Nodes of the all-curve outlines after pairing: the triangle's closing point (its start)
    // pairs with the square's last corner and then with the square's start.
    const CFPoint triNodes[] = {{0, 0}, {40, 0}, {20, 40}, {0, 0}, {0, 0}};
    const CFPoint sqNodes[] = {{100, 0}, {140, 0}, {140, 40}, {100, 40}, {100, 0}};
    for (int n : {1, 3}) {
        // Blend hands its group to the caller and does not put it into the drawing, so the test
        // owns it and deletes it.
        std::unique_ptr<CGroupItem> group(all.Blend(triangle, square, n, 0.0));
        ASSERT_NE(group, nullptr);
        const std::vector<CGItem*> steps = Members(group.get());
        ASSERT_EQ(steps.size(), static_cast<size_t>(n));
        for (int s = 0; s < n; ++s) {
            // The two outlines themselves are not among the steps: three steps stand at 1/4, 1/2
            // and 3/4 of the way, a single one at 1/2.
            const double t = (s + 1.0) / (n + 1.0);
            const std::vector<CPLPoint> points = PointsOf(steps[s]);
            // The four edges become curves of three points each after the starting point, 1 + 4 *
            // 3 = 13. The corners are therefore found at every third index.
            ASSERT_EQ(points.size(), 13u);
            EXPECT_EQ(points[0].type, PL_MOVETO);
            EXPECT_EQ(points[12].type, PL_CLOSEFIGURE);
            for (int k = 1; k < 12; ++k)
                EXPECT_EQ(points[k].type, PL_BEZIERTO);
            for (int node = 0; node < 5; ++node) {
                const CPLPoint& p = points[node * 3];
                // For a single step the third node lies between (20, 40) and (140, 40), at (80,
                // 40).
                EXPECT_NEAR(p.x, (1 - t) * triNodes[node].x + t * sqNodes[node].x, 1e-9) << n << " " << node;
                EXPECT_NEAR(p.y, (1 - t) * triNodes[node].y + t * sqNodes[node].y, 1e-9) << n << " " << node;
            }
        }
    }
    // No steps means no group, so a caller has to expect null.
    EXPECT_EQ(all.Blend(triangle, square, 0, 0.0), nullptr);
}

TEST_F(ArrayTest, AFurtherSubpathOfTheStartCollapsesTowardsTheEndsLastPoint)
{
    CPath start = PathOf({{0, 0}, {10, 0}}, false);
    // The start has two subpaths and the end has one, so the second subpath has no partner. It
    // runs towards (110, 0), the last point of the end.
    start.m_FigureArray.Add(PathOf({{0, 20}, {10, 20}}, false).m_FigureArray[0]);
    const CPath end = PathOf({{100, 0}, {110, 0}}, false);
    std::unique_ptr<CGroupItem> group(all.Blend(start, end, 1, 0.0));
    ASSERT_NE(group, nullptr);
    const std::vector<CPLPoint> points = PointsOf(Members(group.get())[0]);
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(points[4].type, PL_MOVETO);
    // Halfway from (0, 20) to (110, 0) is (55, 10), and halfway from (10, 20) to the same point
    // has x = 60. The subpath shrinks as it goes.
    EXPECT_DOUBLE_EQ(points[4].x, 55.0);
    EXPECT_DOUBLE_EQ(points[4].y, 10.0);
    EXPECT_DOUBLE_EQ(points[7].x, 60.0);
}

TEST_F(ArrayTest, BlendTurnsEachStepByItsShare)
{
    const CPath a = PathOf({{-10, 0}, {10, 0}}, false);
    // Blending a shape with itself leaves the turn as the sole change. The single step stands at
    // half the way and so gets half of the angle.
    std::unique_ptr<CGroupItem> group(all.Blend(a, a, 1, std::numbers::pi));
    const std::vector<CPLPoint> points = PointsOf(Members(group.get())[0]);
    // Half of a half turn: the horizontal line stands upright.
    EXPECT_NEAR(points.front().x, 0.0, 1e-9);
    // The absolute value accepts the upright line with either end on top.
    EXPECT_NEAR(std::fabs(points.front().y), 10.0, 1e-9);
}

TEST_F(ArrayTest, BlendAlongAPathSharesTheStepsOutPerSegment)
{
    const CPath a = PathOf({{-1, 0}, {1, 0}}, false);
    // Two segments of very different lengths: the single step stands at the second's start.
    const CPath guide = PathOf({{0, 0}, {10, 0}, {10, 100}}, false);
    std::unique_ptr<CGroupItem> group(all.BlendAlongPath(a, a, guide, TRUE, 1));
    ASSERT_NE(group, nullptr);
    CGItem* step = Members(group.get())[0];
    // Shared out by length, the step would stand at 55 of 110, which is (10, 45). Sharing by
    // segment puts it at the joint (10, 0) instead.
    EXPECT_NEAR(Centre(step).x, 10.0, 1e-9);
    EXPECT_NEAR(Centre(step).y, 0.0, 1e-9);
    // Turned to the vertical segment's direction, absolutely.
    EXPECT_NEAR(step->GetBoundRect(1).Width(), 0.0, 1e-9);
    EXPECT_NEAR(step->GetBoundRect(1).Height(), 2.0, 1e-9);

    std::unique_ptr<CGroupItem> straight(all.BlendAlongPath(a, a, PathOf({{0, 0}, {30, 30}}, false), TRUE, 2));
    for (CGItem* p : Members(straight.get())) {
        const std::vector<CPLPoint> pts = PointsOf(p);
        // On a guide at 45 degrees the turned line must rise as far as it runs, so the two
        // differences are equal.
        EXPECT_NEAR(pts.back().x - pts.front().x, pts.back().y - pts.front().y, 1e-9);
    }
}

// ---- Array along a curve ----------------------------------------------------------------

TEST_F(ArrayTest, CopiesStandOneStepApartAlongAStraightLine)
{
    CPolyLine* item = Add(BoxPath(0, 0, 10, 4));
    // A step is the box's width of 10 plus the gap of 5. Positions at multiples of 15 fit up to 90
    // on a line of 100, which makes seven copies.
    ASSERT_TRUE(all.ArrayAlongCurve(PathOf({{0, 0}, {100, 0}}, false), 5, FALSE, 0, 1.0));
    CGItem* pGroup = Items().back();
    // Unlike the other arrays, this one leaves the original in the drawing and selected, after the
    // new group.
    EXPECT_EQ(Selection(), (std::vector<CGItem*>{pGroup, item}));
    const std::vector<CGItem*> members = Members(pGroup);
    ASSERT_EQ(members.size(), 7u);
    for (size_t i = 0; i < members.size(); ++i)
        EXPECT_NEAR(members[i]->GetBoundRect(0).left, 15.0 * i, 1e-9) << i;
    EXPECT_EQ(doc.m_UndoManager.m_UndoList.GetHead()->m_nKind, UNDO_CURVEARRAY);
    doc.m_UndoManager.Undo();
    EXPECT_EQ(Items(), std::vector<CGItem*>{item});
}

TEST_F(ArrayTest, ItemsTakeTurnsAndTheModesPlaceTheirBoxes)
{
    Add(BoxPath(0, 0, 10, 6));
    Add(BoxPath(0, 0, 20, 6));
    // The items alternate and each advances by its own width: 0, 10, 30, 40, 60. The next
    // position, 70, is past the end at 65. The last box reaches beyond the guide, so it is the
    // position that has to fit, not the box.
    ASSERT_TRUE(all.ArrayAlongCurve(PathOf({{0, 0}, {65, 0}}, false), 0, FALSE, 2, 1.0));
    std::vector<double> lefts;
    std::vector<double> widths;
    for (CGItem* p : Members(Items().back())) {
        lefts.push_back(p->GetBoundRect(0).left);
        widths.push_back(p->GetBoundRect(0).Width());
        // This placement puts the larger y of the box on the guide, so boxes of one height hang on
        // its lower side.
        EXPECT_NEAR(p->GetBoundRect(0).bottom, 0.0, 1e-9);
    }
    const double expectedLefts[] = {0, 10, 30, 40, 60};
    const double expectedWidths[] = {10, 20, 10, 20, 10};
    ASSERT_EQ(lefts.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(lefts[i], expectedLefts[i], 1e-9) << i;
        EXPECT_NEAR(widths[i], expectedWidths[i], 1e-9) << i;
    }
}

TEST_F(ArrayTest, CopiesTurnWithTheCurveAboutTheirPositions)
{
    Add(BoxPath(0, 0, 10, 2));
    ASSERT_TRUE(all.ArrayAlongCurve(PathOf({{0, 0}, {0, 100}}, false), 0, TRUE, 0, 1.0));
    const std::vector<CGItem*> members = Members(Items().back());
    // The guide's length of 100 is a multiple of the step of 10, and the position at the very end
    // counts too, which makes 11 copies.
    ASSERT_EQ(members.size(), 11u);
    // The box stands on the upward path: a quarter turn about its position.
    const CFRect r = members[1]->GetBoundRect(0);
    // A quarter turn takes (x, y) to (-y, x), so the box 10 wide and 2 high covers -2 to 0 across
    // and 0 to 10 upwards. Its position at (0, 10) then lifts it to 10 to 20.
    EXPECT_NEAR(r.left, -2.0, 1e-9);
    EXPECT_NEAR(r.right, 0.0, 1e-9);
    EXPECT_NEAR(r.top, 10.0, 1e-9);
    EXPECT_NEAR(r.bottom, 20.0, 1e-9);
}

TEST_F(ArrayTest, AStepTooSmallRefusesAndAShortSubpathMakesNothing)
{
    Add(BoxPath(0, 0, 10, 4));
    const std::string before = Bytes();
    // A gap of -10 cancels the box's width of 10. The step would be zero and the copies would have
    // no end, so the command refuses.
    EXPECT_FALSE(all.ArrayAlongCurve(PathOf({{0, 0}, {100, 0}}, false), -10, TRUE, 0, 1.0));
    // A guide too short to hold a copy is no error: the result is true, but neither an item nor an
    // undo record is made.
    EXPECT_TRUE(all.ArrayAlongCurve(PathOf({{0, 0}, {0.0001, 0}}, false), 5, TRUE, 0, 1.0));
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(doc.m_UndoManager.m_UndoList.GetCount(), 0);
}

TEST_F(ArrayTest, ChordsAlongACircleAreEvenArcs)
{
    // The circle item's outline is the guide; Qt measures the same Beziers by arc length, and
    // neighbouring copies must stand as far apart as the ends of a 30-point arc.
    CCircle circle(CFPoint(0, 0), 100);
    CPath guide;
    circle.GetPath(guide);
    ASSERT_EQ(guide.m_FigureArray.GetSize(), 1);
    const CFigure& f = guide.m_FigureArray[0];
    // The same edges are rebuilt in a Qt path, which gives positions by arc length that do not
    // come from the function under test.
    QPainterPath judge;
    CPathEdgeCursor cursor(f.m_PointArray);
    CPathEdge edge;
    for (int step; (step = cursor.Next(edge)) != CPathEdgeCursor::kStepEnd;) {
        if (edge.kind == CPathEdge::kMove)
            judge.moveTo(edge.p0.x, edge.p0.y);
        else if (edge.kind == CPathEdge::kBezier || edge.kind == CPathEdge::kClosingBezier)
            judge.cubicTo(edge.p1.x, edge.p1.y, edge.p2.x, edge.p2.y, edge.p3.x, edge.p3.y);
    }
    const double length = judge.length();
    CArray<double> steps;
    steps.Add(30.0);
    double scale = 1.0;
    CArray<ArrayCurve_Pos> positions;
    FindArrayCurvePositions(f, steps, scale, positions);
    // One copy stands at the start and one more after each full step, hence the 1 added to the
    // whole number of steps. A length of 95, for example, would give positions at 0, 30, 60 and
    // 90.
    ASSERT_EQ(positions.GetSize(), static_cast<INT_PTR>(length / 30.0) + 1);
    std::vector<double> chords;
    // Neighbours are compared pair by pair. The remainder between the last copy and the start of
    // the circle is shorter than a step and is left out.
    for (INT_PTR k = 0; k + 1 < positions.GetSize(); ++k) {
        const QPointF a = judge.pointAtPercent(judge.percentAtLength(30.0 * k));
        const QPointF b = judge.pointAtPercent(judge.percentAtLength(30.0 * (k + 1)));
        // The expected value is the straight distance between the arc's ends, which is a little
        // less than the 30 measured along the curve.
        const double expected = std::hypot(b.x() - a.x(), b.y() - a.y());
        const double chord =
            std::hypot(positions[k + 1].pt.x - positions[k].pt.x, positions[k + 1].pt.y - positions[k].pt.y);
        // Qt's arc lengths are flattened, good to a few hundredths here.
        EXPECT_NEAR(chord, expected, 0.05) << k;
        chords.push_back(chord);
    }
    // Among themselves the chords are even to far better than the judge.
    EXPECT_LT(*std::max_element(chords.begin(), chords.end()) - *std::min_element(chords.begin(), chords.end()), 0.01);
}
