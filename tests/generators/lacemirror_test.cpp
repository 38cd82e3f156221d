// The Mirror command: a drawn half becomes a symmetric unit the lace generator accepts, as one
// undo step.
#include <gtest/gtest.h>

#include <memory>

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/generators/lacemaker.h"
#include "Dudoviza/generators/lacemirror.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/selecteditemlist.h"
#include "generatorfixtures.h"
#include "tests/document/doctest.h"

using gentest::MakePath;
using gentest::PointsOf;

namespace {

// Holds a document and a drawing with one layer. The items a test adds go into that layer, and
// ItemCount and Item look at the same list, so a replaced selection shows there directly.
class LaceMirror : public ::testing::Test {
protected:
    LaceMirror()
    {
        // The drawing is tied to its document and given a layer before any test runs, since
        // ItemCount and Item go through m_pCurLayer without a check.
        drawing.m_pDoc = &doc;
        drawing.AddLayer("Layer");
    }
    // The item is handed to the drawing and the tests do not delete it afterwards. The returned
    // pointer serves to compare identities after undo.
    CGItem* AddSelected(CGItem* pItem)
    {
        drawing.AddItem(pItem);
        drawing.m_SelectedList.AddSelectedItem(CGExtItem(pItem));
        return pItem;
    }
    int ItemCount() const { return static_cast<int>(drawing.m_pCurLayer->m_Graphes.m_ItemList.GetCount()); }
    CGItem* Item(int i) const
    {
        // The index must be below ItemCount: FindIndex gives a null position past the end, and
        // GetAt needs a real one.
        return drawing.m_pCurLayer->m_Graphes.m_ItemList.GetAt(drawing.m_pCurLayer->m_Graphes.m_ItemList.FindIndex(i)).m_pItem;
    }

    // Declared before the drawing and so destroyed after it, because the drawing keeps a pointer
    // to this document.
    doctest::TestDocument doc;
    CAllLayer drawing;
};

// The half runs between (10, 10) and (20, 0). Its right end is the axis, so (10, 10) is mirrored
// to (30, 10). Both drawing directions must give the same left-to-right order 10, 20, 30.
TEST_F(LaceMirror, OpenCurveRunsOnIntoItsMirrorEitherWayItWasDrawn)
{
    for (bool bLeftToRight : {true, false}) {
        CSELECTEDITEMLIST selection;
        std::unique_ptr<CPolyLine> half(bLeftToRight ? MakePath({{10, 10, PL_MOVETO}, {20, 0, PL_LINETO}})
                                                     : MakePath({{20, 0, PL_MOVETO}, {10, 10, PL_LINETO}}));
        selection.AddSelectedItem(CGExtItem(half.get()));
        std::unique_ptr<CGItem> unit(BuildLaceMirror(selection));
        // The selection refers to a line the unique_ptr owns, and that line is destroyed before
        // the selection, so it has to be taken out first.
        selection.RemoveAllSelected();
        ASSERT_NE(unit, nullptr);
        ASSERT_EQ(unit->GetItemType(), ITEM_POLYLINE);
        const auto pts = PointsOf(*static_cast<CPolyLine*>(unit.get()));
        ASSERT_EQ(pts.size(), 3u);
        EXPECT_EQ(pts[0].x, 10.0);
        EXPECT_EQ(pts[1].x, 20.0);
        EXPECT_EQ(pts[2].x, 30.0);
        EXPECT_EQ(pts[2].y, 10.0);
    }
}

TEST_F(LaceMirror, ReplacesTheSelectionAsOneUndoStepAndFeedsTheGenerator)
{
    CGItem* half = AddSelected(MakePath({{0, 0, PL_MOVETO}, {4, -6, PL_LINETO}, {10, -8, PL_LINETO}}));
    CGItem* circle = AddSelected(new CCircle(CFPoint(4, -3), 1.5));
    ASSERT_TRUE(ReplaceSelectionByMirror(&drawing, &doc));
    ASSERT_EQ(ItemCount(), 1);
    CGItem* unit = Item(0);
    ASSERT_EQ(unit->GetItemType(), ITEM_GROUP);
    // The extended curve, the circle and its mirror image about x = 10.
    auto* group = static_cast<CGroupItem*>(unit);
    ASSERT_EQ(group->GetCount(), 3);
    POSITION pos = group->FindChildIndex(2);
    // Child 2 is the mirror image. The curve ends at x = 10, so the circle's centre at 4 goes to 2
    // * 10 - 4 = 16.
    const CFRect mirrored = group->GetItemAt(pos).m_pItem->GetBoundRect(TRUE);
    EXPECT_NEAR(mirrored.CenterPoint().x, 16, 1e-6);
    EXPECT_EQ(doc.m_UndoManager.m_UndoList.GetCount(), 1);

    // The mirrored unit passes the generator's symmetry test.
    drawing.m_SelectedList.AddSelectedItem(CGExtItem(unit));
    CLaceMaker maker(&drawing.m_SelectedList, 300, 200);
    std::unique_ptr<CGItem> lace(maker.MakeLace());
    EXPECT_NE(lace, nullptr);
    // With the selection emptied here, the two selected items found after Undo must have been put
    // back by the undo step itself.
    drawing.m_SelectedList.RemoveAllSelected();

    doc.m_UndoManager.Undo();
    ASSERT_EQ(ItemCount(), 2);
    // Undo must bring back the same objects, not copies, but their order in the layer is left
    // open.
    EXPECT_TRUE((Item(0) == half && Item(1) == circle) || (Item(0) == circle && Item(1) == half));
    EXPECT_EQ(drawing.m_SelectedList.GetCount(), 2);
    doc.m_UndoManager.Redo();
    ASSERT_EQ(ItemCount(), 1);
    // Redo puts the very unit back that was built the first time instead of mirroring again.
    EXPECT_EQ(Item(0), unit);
}

// Tried first with an empty selection, then with a circle alone, which has no open curve to give
// an axis. The empty undo list shows that a refused command leaves no step behind.
TEST_F(LaceMirror, NothingToMirrorChangesNothing)
{
    EXPECT_FALSE(ReplaceSelectionByMirror(&drawing, &doc));
    AddSelected(new CCircle(CFPoint(4, -3), 1.5));
    EXPECT_FALSE(ReplaceSelectionByMirror(&drawing, &doc));
    EXPECT_EQ(ItemCount(), 1);
    EXPECT_EQ(doc.m_UndoManager.m_UndoList.GetCount(), 0);
    drawing.m_SelectedList.RemoveAllSelected();
}

} // namespace
