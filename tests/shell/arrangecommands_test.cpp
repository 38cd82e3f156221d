// The Arrange and Edit commands that change the selected items: Fill, Unfill, Stroke, Turn
// into Curves, Group, Make objects Opaque, the drawing order, Duplicate and Reverse, each
// sent by command id (or, behind a dialog still to come, through the view operation that
// takes the dialog's values) and each undone in one step.
#include "Dudoviza/document/undokinds.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/commandids.h"
#include "outside/general/colorstruct.h"
#include "platform/core/stringtable.h"
#include "tests/shell/drawingviewfixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using drawingviewtest::DrawingView;

// Builds a drawing of known items, sends commands to the view and reads back the layer lists, the
// selection and the last undo record. The helpers return plain vectors of item pointers, so a
// comparison checks both identity and order.
class ArrangeCommands : public DrawingView {
protected:
    void SetUp() override
    {
        DrawingView::SetUp();
        // Some tests compare menu and undo texts, which depend on the language, so it is fixed
        // rather than taken from the user's locale.
        platform::SetLanguage(platform::Language::English);
    }
    void TearDown() override
    {
        platform::UseLocaleLanguage();
        DrawingView::TearDown();
    }
    // The drawing takes the item over, and the tests do not delete it. Items are selected in the
    // order of the calls, which matters to the commands that work through the selection one by
    // one.
    CGItem* Add(CGItem* pItem, BOOL bSelect = TRUE)
    {
        Drawing()->AddItem(pItem);
        if (bSelect)
            Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
        return pItem;
    }
    CGItem* AddRect(double x, double y, BOOL bSelect = TRUE)
    {
        return Add(new CRectangle(CFPoint(x, y), CFPoint(x + 40, y + 30), 0), bSelect);
    }
    void Select(const std::vector<CGItem*>& items)
    {
        // The old selection goes first, so afterwards the selection holds exactly these items in
        // this order.
        Drawing()->m_SelectedList.RemoveAllSelected();
        for (CGItem* pItem : items)
            Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
    }
    std::vector<CGItem*> Selected() const
    {
        std::vector<CGItem*> items;
        for (const CGExtItem& link : Drawing()->m_SelectedList)
            items.push_back(link.m_pItem);
        return items;
    }
    // Lists a layer from back to front: the first entry is drawn behind the others.
    static std::vector<CGItem*> Items(CLayer* pLayer)
    {
        std::vector<CGItem*> items;
        for (const CGExtItem& link : pLayer->m_Graphes.m_ItemList)
            items.push_back(link.m_pItem);
        return items;
    }
    void Command(UINT nID) { m_driver.SendCommand(m_pView, nID); }
    // Needs at least one undo record, because the tail of an empty list cannot be read.
    int LastKind() const { return m_doc.m_UndoManager.m_UndoList.GetTail()->m_nKind; }
    CString UndoText() { return m_driver.UpdateCommand(m_pView, ID_EDIT_UNDO).strText; }
};

// Copies the points out, so that the state before a command can still be compared after the path
// has changed.
std::vector<CPLPoint> PointsOf(const CPolyLine* pPath)
{
    std::vector<CPLPoint> points;
    for (const CPLPoint& point : pPath->m_PointList)
        points.push_back(point);
    return points;
}

// Compares coordinates exactly, without a tolerance, and compares the point types too, so a path
// with the right places but wrong segments counts as different.
bool SamePoints(const std::vector<CPLPoint>& a, const std::vector<CPLPoint>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].type != b[i].type)
            return false;
    }
    return true;
}

COLORSTRUCT Rgb(BYTE r, BYTE g, BYTE b)
{
    COLORSTRUCT colour;
    SetColorRGB(&colour, "", r, g, b);
    return colour;
}

TEST_F(ArrangeCommands, FillGivesEveryItemTheColourAndUndoGivesEachItsOwn)
{
    CGItem* pA = AddRect(10, 10);
    CGItem* pB = AddRect(100, 10);
    // The two items start with different fill kinds and colours, 2 with red and 0 with blue, so an
    // undo that gave both the same fill would be noticed.
    pA->m_FillStruct.m_nKind = 2;
    pA->m_FillStruct.m_Color = Rgb(200, 0, 0);
    pB->m_FillStruct.m_Color = Rgb(0, 0, 200);
    // The dialog opens on the first item's colour; OK keeps it.
    m_driver.AnswerDialog(IDOK);
    Command(ID_FILL);
    for (CGItem* pItem : {pA, pB}) {
        EXPECT_EQ(pItem->m_FillStruct.m_nKind, 1);
        EXPECT_EQ(GetColorRGB(&pItem->m_FillStruct.m_Color), RGB(200, 0, 0));
    }
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(LastKind(), UNDO_FILL);
    EXPECT_TRUE(m_doc.IsModified());
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(pA->m_FillStruct.m_nKind, 2);
    EXPECT_EQ(GetColorRGB(&pA->m_FillStruct.m_Color), RGB(200, 0, 0));
    EXPECT_EQ(pB->m_FillStruct.m_nKind, 0);

    m_driver.AnswerDialog(IDCANCEL);
    Command(ID_FILL);
    EXPECT_EQ(UndoCount(), 1) << "Cancel records nothing (the undone step stays for Redo)";
    EXPECT_EQ(pA->m_FillStruct.m_nKind, 2);
}

TEST_F(ArrangeCommands, UnfillIsNamedInTheUndoItem)
{
    CGItem* pA = AddRect(10, 10);
    // Gives the item a fill to lose, in an undo step of its own. Undoing the unfill below must
    // therefore bring back this green and not the state before it.
    m_pView->FillSelection(Rgb(0, 128, 0));
    Command(ID_UNFILL);
    EXPECT_EQ(pA->m_FillStruct.m_nKind, 0);
    EXPECT_EQ(LastKind(), UNDO_UNFILL);
    // With the kind's name "Unfilling" the whole item reads "&Undo Unfilling(&U)", a tab and
    // "Ctrl+Z".
    EXPECT_EQ(UndoText(), "&Undo " + GetUndoKindName(UNDO_UNFILL) + "(&U)\tCtrl+Z");
    EXPECT_EQ(GetUndoKindName(UNDO_UNFILL), "Unfilling");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(pA->m_FillStruct.m_nKind, 1);
    EXPECT_EQ(GetColorRGB(&pA->m_FillStruct.m_Color), RGB(0, 128, 0));
}

TEST_F(ArrangeCommands, StrokeModesChooseColourAndWidth)
{
    struct Case {
        BYTE nMode;
        bool bColour, bWidth;
    };
    // The modes are bits: colour and width can be asked for separately or together, and the first
    // case asks for neither. The cap is expected to change in all four cases.
    const Case cases[] = {{kStrokeStyleOnly, false, false},
                          {kStrokeColour, true, false},
                          {kStrokeWidth, false, true},
                          {kStrokeColour | kStrokeWidth, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.nMode));
        // Rectangles of earlier cases stay in the drawing, so they are deselected to keep the
        // stroke to the new one.
        Drawing()->m_SelectedList.RemoveAllSelected();
        CGItem* pItem = AddRect(10, 10);
        pItem->m_LineCharacter.m_dWidth = 1.0;
        pItem->m_LineCharacter.m_nCap = 0;
        CLineCharacter line;
        line.m_Color = Rgb(0, 0, 255);
        line.m_dWidth = 4.0;
        line.m_nCap = 1;
        // Read before the stroke, so the test does not depend on what colour a new item starts
        // with.
        const COLORREF before = GetColorRGB(&pItem->m_LineCharacter.m_Color);
        m_pView->StrokeSelection(line, c.nMode);
        EXPECT_EQ(pItem->m_LineCharacter.m_nCap, 1);
        EXPECT_EQ(pItem->m_LineCharacter.m_dWidth, c.bWidth ? 4.0 : 1.0);
        EXPECT_EQ(GetColorRGB(&pItem->m_LineCharacter.m_Color), c.bColour ? RGB(0, 0, 255) : before);
        EXPECT_EQ(LastKind(), UNDO_STROKE);
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(pItem->m_LineCharacter.m_dWidth, 1.0);
        EXPECT_EQ(pItem->m_LineCharacter.m_nCap, 0);
    }
}

TEST_F(ArrangeCommands, TurnIntoCurvesReplacesInPlace)
{
    // Unselected items stand behind and in front of the selected ones, so a path that was put at
    // either end of the layer instead of at the rectangle's place would show.
    CGItem* pBack = AddRect(0, 0, FALSE);
    CGItem* pCircle = Add(new CCircle(CFPoint(100, 100), 20));
    CGItem* pRect = AddRect(200, 10);
    CGItem* pFront = AddRect(300, 10, FALSE);
    pRect->m_FillStruct.m_nKind = 1;
    // Must be taken before the command, which replaces the rectangle by another object.
    const CFRect bounds = pRect->GetBoundRect(TRUE);
    Command(ID_TURN_INTO_CURVES);
    const std::vector<CGItem*> items = Items(Layer());
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0], pBack);
    EXPECT_EQ(items[1], pCircle);
    EXPECT_EQ(items[3], pFront);
    CGItem* pPath = items[2];
    EXPECT_EQ(pPath->GetItemType(), ITEM_POLYLINE);
    EXPECT_EQ(pPath->m_FillStruct.m_nKind, 1);
    const CFRect pathBounds = pPath->GetBoundRect(TRUE);
    EXPECT_NEAR(pathBounds.left, bounds.left, 1e-6);
    EXPECT_NEAR(pathBounds.right, bounds.right, 1e-6);
    EXPECT_NEAR(pathBounds.top, bounds.top, 1e-6);
    EXPECT_NEAR(pathBounds.bottom, bounds.bottom, 1e-6);
    // The circle cannot be converted and stays selected as it is, while the new path takes the
    // rectangle's place in the selection.
    EXPECT_EQ(Selected(), (std::vector<CGItem*>{pCircle, pPath}));
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(LastKind(), UNDO_TYPECONVERT);

    Command(ID_EDIT_UNDO);
    // The pointers are compared, so undo must put back the rectangle itself and not a copy. The
    // undo record therefore has to keep the replaced item alive.
    EXPECT_EQ(Items(Layer()), (std::vector<CGItem*>{pBack, pCircle, pRect, pFront}));

    // Nothing convertible: nothing recorded.
    Select({pCircle});
    Command(ID_TURN_INTO_CURVES);
    // The count is still 1 because the undone step is kept for Redo; a further record would show
    // here.
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(ArrangeCommands, GroupAndOpaqueGroupUndoInOneStep)
{
    CGItem* pA = AddRect(10, 10);
    Command(ID_GROUP);
    EXPECT_EQ(UndoCount(), 0) << "one item makes no group";
    EXPECT_EQ(Items(Layer()), (std::vector<CGItem*>{pA}));

    CGItem* pB = AddRect(100, 10);
    Command(ID_GROUP);
    ASSERT_EQ(ItemCount(), 1);
    auto* pGroup = dynamic_cast<CGroupItem*>(Item(0));
    ASSERT_NE(pGroup, nullptr);
    // The same class serves both commands, and the mode tells them apart: 1 after Group, 0 after
    // making the objects opaque.
    EXPECT_EQ(pGroup->GetGroupMode(), 1);
    EXPECT_EQ(LastKind(), UNDO_GROUP);
    EXPECT_EQ(Selected(), (std::vector<CGItem*>{pGroup}));
    Command(ID_EDIT_UNDO);
    // The members return as the same objects in their old order, which the second half of the test
    // relies on when it selects them again.
    EXPECT_EQ(Items(Layer()), (std::vector<CGItem*>{pA, pB}));

    // Selects both items again explicitly, so this part does not depend on what undo leaves
    // selected.
    Select({pA, pB});
    Command(ID_MAKE_OPAQUE);
    auto* pOpaque = dynamic_cast<CGroupItem*>(Item(0));
    ASSERT_NE(pOpaque, nullptr);
    EXPECT_EQ(pOpaque->GetGroupMode(), 0);
    EXPECT_EQ(LastKind(), UNDO_OPAQUE);
    EXPECT_EQ(UndoText(), "&Undo " + GetUndoKindName(UNDO_OPAQUE) + "(&U)\tCtrl+Z");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(ItemCount(), 2);
}

// The order commands: the layer's list after each, from A B C D (A at the back).
TEST_F(ArrangeCommands, OrderCommandsMoveWithinTheLayer)
{
    struct Case {
        const char* pszName;
        UINT nID;
        std::string selection; // in selection order
        std::string after;
    };
    // The selected items move one after another in selection order, which explains the pairs.
    // Forward on "AB" moves A to give BACD, then B to give ABCD again; on "BA" it moves B to give
    // ACBD, then A to give CABD. To the front with "AC" gives BCDA and then BDAC; to the back with
    // "CB" gives CABD and then BCAD.
    const Case cases[] = {
        {"forward", ID_FORWARD, "B", "ACBD"},
        {"forward of the front item", ID_FORWARD, "D", "ABCD"},
        {"forward of an adjacent pair ends where it began", ID_FORWARD, "AB", "ABCD"},
        {"forward of a pair selected front first", ID_FORWARD, "BA", "CABD"},
        {"backward", ID_BACKWARD, "C", "ACBD"},
        {"backward of the back item", ID_BACKWARD, "A", "ABCD"},
        {"to the front", ID_FRONTGROUND, "AC", "BDAC"},
        {"to the back", ID_BACKGROUND, "CB", "BCAD"},
        {"to the back of the back item", ID_BACKGROUND, "A", "ABCD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Each case starts from an empty layer and an empty selection, so the letters A to D stand
        // for its own four items.
        Layer()->m_Graphes.DeleteAllItems();
        Drawing()->m_SelectedList.RemoveAll();
        std::vector<CGItem*> items;
        for (int i = 0; i < 4; ++i)
            items.push_back(AddRect(10.0 * i, 0, FALSE));
        std::vector<CGItem*> selection;
        // Turns a letter into an index, so 'C' picks items[2], and keeps the order of the string
        // as the selection order.
        for (char ch : c.selection)
            selection.push_back(items[ch - 'A']);
        Select(selection);
        const std::vector<int> ids = {items[0]->GetID(), items[1]->GetID(), items[2]->GetID(), items[3]->GetID()};
        // Building the case may already have marked the document as changed, so the flag is
        // cleared to make the check after the command mean something.
        m_doc.SetModifiedFlag(FALSE);
        Command(c.nID);
        // Writes the layer back as letters by looking up each pointer in items. An object that was
        // not among the four would come out as 'E'.
        std::string order;
        for (CGItem* pItem : Items(Layer()))
            order.push_back(static_cast<char>('A' + (std::find(items.begin(), items.end(), pItem) - items.begin())));
        EXPECT_EQ(order, c.after);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(items[i]->GetID(), ids[i]) << "items keep their ids";
        EXPECT_TRUE(m_doc.IsModified()) << "a new order is a change to save";
        // These commands leave no undo record, although they do mark the document as changed.
        EXPECT_EQ(UndoCount(), 0);
    }
}

TEST_F(ArrangeCommands, OrderCommandsKeepItemsInTheirLayers)
{
    // One item is selected on each of two layers and the second layer is current. A command that
    // used the current layer for the whole selection would move the first item to the wrong list.
    CGItem* pA = AddRect(0, 0);
    CGItem* pA2 = AddRect(10, 0, FALSE);
    CLayer* pFirst = Layer();
    CLayer* pSecond = Drawing()->AddLayer();
    Drawing()->m_pCurLayer = pSecond;
    CGItem* pB2 = AddRect(20, 0, FALSE);
    CGItem* pB = AddRect(30, 0);
    Command(ID_FORWARD);
    EXPECT_EQ(Items(pFirst), (std::vector<CGItem*>{pA2, pA}));
    // The selected item was already at the front of its layer, so moving it forward leaves this
    // list as it was while the other one changes.
    EXPECT_EQ(Items(pSecond), (std::vector<CGItem*>{pB2, pB}));
    Command(ID_BACKGROUND);
    EXPECT_EQ(Items(pFirst), (std::vector<CGItem*>{pA, pA2}));
    EXPECT_EQ(Items(pSecond), (std::vector<CGItem*>{pB, pB2}));
}

TEST_F(ArrangeCommands, DuplicateCopiesOntoTheCurrentLayer)
{
    CGItem* pA = AddRect(10, 10);
    CLayer* pFirst = Layer();
    CLayer* pSecond = Drawing()->AddLayer();
    Drawing()->m_pCurLayer = pSecond;
    CGItem* pB = Add(new CCircle(CFPoint(200, 200), 15));
    // Measured before the command, because the originals are the reference for how far the copies
    // are shifted.
    const CFRect a = pA->GetBoundRect(TRUE), b = pB->GetBoundRect(TRUE);
    Command(ID_DUPLICATE);
    EXPECT_EQ(Items(pFirst).size(), 1u);
    const std::vector<CGItem*> copies = Items(pSecond);
    // The second layer held the circle alone, so the copies of both items follow it at positions 1
    // and 2, in selection order. The copy of the rectangle lands here although its original lies
    // on the first layer.
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(Selected(), (std::vector<CGItem*>{copies[1], copies[2]}));
    // The selection passes from the originals to the copies, which is what lets a repeated
    // Duplicate go on from the last copies.
    EXPECT_FALSE(pA->m_bSelected);
    EXPECT_EQ(copies[1]->GetItemType(), ITEM_RECTANGLE);
    // Copies are shifted by 18 in both directions, the same figure as the application's default
    // duplicate offsets.
    EXPECT_NEAR(copies[1]->GetBoundRect(TRUE).left - a.left, 18, 1e-9);
    EXPECT_NEAR(copies[1]->GetBoundRect(TRUE).top - a.top, 18, 1e-9);
    EXPECT_NEAR(copies[2]->GetBoundRect(TRUE).left - b.left, 18, 1e-9);
    EXPECT_EQ(LastKind(), UNDO_CREATE);
    // Again: the copies are copied.
    Command(ID_DUPLICATE);
    // The second command copies the first copies, so the offsets add up: 18 + 18 = 36 from the
    // original.
    EXPECT_NEAR(Selected()[0]->GetBoundRect(TRUE).left - a.left, 36, 1e-9);
    EXPECT_NEAR(Selected()[1]->GetBoundRect(TRUE).bottom - b.bottom, 36, 1e-9);
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO);
    // Each undo removes the copies of one command, so two of them leave the circle alone on this
    // layer.
    EXPECT_EQ(Items(pSecond), (std::vector<CGItem*>{pB}));
}

TEST_F(ArrangeCommands, ReverseTurnsOnlyPathsAndUndoes)
{
    auto* pPath = new CPolyLine;
    // A closed figure with a line, one curve and a closing line. The three Bezier points in a row
    // are two control points and the end of the curve, so a reversal has to assign types anew as
    // well as turn the order round.
    const std::vector<CPLPoint> points = {
        {CFPoint(0, 0), PL_MOVETO},     {CFPoint(50, 0), PL_LINETO},
        {CFPoint(60, 10), PL_BEZIERTO}, {CFPoint(60, 40), PL_BEZIERTO},
        {CFPoint(50, 50), PL_BEZIERTO},        {CFPoint(0, 0), PL_CLOSEFIGURE},
    };
    for (const CPLPoint& point : points)
        pPath->m_PointList.AddTail(point);
    Add(pPath);
    CGItem* pCircle = Add(new CCircle(CFPoint(200, 200), 15));
    // The circle is selected with the path but has no point list to turn, so its bounds must stay
    // exactly equal.
    const CFRect circle = pCircle->GetBoundRect(TRUE);
    Command(ID_REVERSE);
    const std::vector<CPLPoint> reversed = PointsOf(pPath);
    ASSERT_EQ(reversed.size(), points.size());
    EXPECT_EQ(reversed.front().type, PL_MOVETO);
    EXPECT_EQ(reversed.back().type, PL_CLOSEFIGURE) << "a closed figure stays closed";
    // The original leaves its start for (50, 0); run the other way from the same start, it would
    // first go to (50, 50).
    EXPECT_FALSE(reversed[1].x == points[1].x && reversed[1].y == points[1].y) << "the figure runs the other way";
    EXPECT_EQ(pCircle->GetBoundRect(TRUE).left, circle.left);
    EXPECT_EQ(pCircle->GetBoundRect(TRUE).top, circle.top);
    EXPECT_EQ(LastKind(), UNDO_POLYLINEEDIT);
    // Reversed twice, the path is what it was; each Reverse undoes on its own.
    Command(ID_REVERSE);
    // Two reversals must cancel exactly, point types included, since SamePoints allows no
    // difference.
    EXPECT_TRUE(SamePoints(PointsOf(pPath), points));
    // Takes back just the second reversal, so the path is expected in its reversed form before the
    // next undo restores the original.
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(SamePoints(PointsOf(pPath), reversed));
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(SamePoints(PointsOf(pPath), points));
}

} // namespace
