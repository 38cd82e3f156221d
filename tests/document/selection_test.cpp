// The drawing's selection: the item under a point (layer and age order, filled areas before
// outlines, the 8-pixel reach), area selection, selection bounds and Erase with its undo.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/graphes.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gpolyline.h"
#include "tests/document/doctest.h"
#include "tests/items/itemtest.h"
#include "tests/support/archivebytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using doctest::TestDocument;
using itemtest::BoxPath;
using itemtest::TestView;

namespace {

// A drawing of a document with two layers, "Lower" (current) and "Upper", seen by a view at
// one pixel per point.
class SelectionTest : public itemtest::ItemTest {
protected:
    // The order of these calls sets the stacking: the layer added later lies above.
    SelectionTest()
    {
        all.m_pDoc = &doc;
        lower = all.AddLayer("Lower");
        upper = all.AddLayer("Upper");
    }
    // The current layer is switched for the call, as AddItem adds to that one, and then restored,
    // so tests can fill either layer in any order.
    CPolyLine* Add(CLayer* pLayer, CPolyLine* pItem)
    {
        CLayer* pCur = all.m_pCurLayer;
        all.m_pCurLayer = pLayer;
        all.AddItem(pItem);
        all.m_pCurLayer = pCur;
        return pItem;
    }
    // Also checks on each call that the returned flag and the link agree: a hit fills the link, a
    // miss leaves it without an item.
    CGItem* Hit(double x, double y)
    {
        CGExtItem link;
        const BOOL bHit = all.HitTest(CFPoint(x, y), &view, &link);
        EXPECT_EQ(bHit, link.m_pItem != nullptr);
        return link.m_pItem;
    }
    std::vector<CGItem*> Selection()
    {
        std::vector<CGItem*> items;
        for (POSITION pos = all.m_SelectedList.GetHeadPosition(); pos != nullptr;)
            items.push_back(all.m_SelectedList.GetNext(pos).m_pItem);
        return items;
    }
    // Items in drawing order, the oldest first.
    std::vector<CGItem*> Items(CLayer* pLayer)
    {
        std::vector<CGItem*> items;
        CList<CGExtItem, CGExtItem>& list = pLayer->m_Graphes.m_ItemList;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            items.push_back(list.GetNext(pos).m_pItem);
        return items;
    }

    TestDocument doc;
    CAllLayer all;
    CLayer* lower = nullptr;
    CLayer* upper = nullptr;
    TestView view;
};

} // namespace

TEST_F(SelectionTest, EqualOutlineDistancesGoToTheHigherLayerThenTheNewerItem)
{
    Add(lower, BoxPath(0, 0, 100, 100));
    CPolyLine* newer = Add(lower, BoxPath(0, 0, 100, 100));
    // Both edges lie 3 away, so age decides. Once the upper layer has the same box, the layer
    // decides before age does.
    EXPECT_EQ(Hit(50, 3), newer);
    CPolyLine* top = Add(upper, BoxPath(0, 0, 100, 100));
    EXPECT_EQ(Hit(50, 3), top);
    // A nearer outline below wins over a farther one above.
    CPolyLine* nearer = Add(lower, BoxPath(0, -5, 100, 100));
    EXPECT_EQ(Hit(50, -3), nearer);
}

TEST_F(SelectionTest, FilledAreaWinsUnlessAnOutlinePassesExactlyThroughThePoint)
{
    CPolyLine* filled = Add(lower, BoxPath(0, 0, 100, 100));
    filled->m_FillStruct.m_nKind = 1;
    CPolyLine* outline = Add(upper, BoxPath(40, 40, 60, 55));
    // The outline's edge at y = 55 is 3 away, within reach and in the higher layer, and still
    // loses to the filled area. On the next line the distance is exactly 0, which is what lets the
    // outline win.
    EXPECT_EQ(Hit(50, 52), filled);
    EXPECT_EQ(Hit(50, 55), outline);
    // Outside the filled area only the outline can be hit.
    EXPECT_EQ(Hit(50, 103), filled);
    EXPECT_EQ(Hit(50, 120), nullptr);
}

TEST_F(SelectionTest, OutlinesReachEightPixelsAtAnyZoom)
{
    Add(lower, BoxPath(0, 0, 100, 100));
    struct Case {
        double zoom, pixels;
        bool hit;
    };
    for (const Case& c : {Case{1, 7.5, true}, Case{1, 8.5, false}, Case{4, 7.5, true}, Case{4, 8.5, false}}) {
        view.m_Coords.m_Zoom.m_dZoom = c.zoom;
        // The pixel distance is divided by the zoom to get document units: at zoom 4, 7.5 pixels
        // are 1.875 points and 8.5 pixels are 2.125.
        EXPECT_EQ(Hit(50, -c.pixels / c.zoom) != nullptr, c.hit) << c.zoom << " " << c.pixels;
    }
    // The link starts with an item that is not in the drawing. Without a view there is no reach to
    // work with, so the test fails even on the edge, and the link must come back empty and not
    // keep the old pointer.
    std::unique_ptr<CPolyLine> stale(BoxPath(0, 0, 1, 1));
    CGExtItem link(stale.get());
    EXPECT_FALSE(all.HitTest(CFPoint(50, 0), nullptr, &link));
    EXPECT_EQ(link.m_pItem, nullptr);
}

TEST_F(SelectionTest, HiddenAndLockedLayersAreNeitherHitNorAreaSelected)
{
    CPolyLine* a = Add(lower, BoxPath(0, 0, 10, 10));
    CPolyLine* b = Add(upper, BoxPath(0, 0, 10, 10));
    // Of two equal outlines the upper would win, so finding a shows that the locked layer was
    // skipped.
    upper->SetLocked(1);
    EXPECT_EQ(Hit(0, 5), a);
    lower->SetVisible(0);
    EXPECT_EQ(Hit(0, 5), nullptr);
    // The rectangle holds both boxes; one layer is hidden and the other locked, so nothing is
    // added and the result is FALSE.
    EXPECT_FALSE(all.SelectInRect(CFRect(-20, -20, 20, 20)));
    // Only a locked flag of exactly 1 locks.
    upper->SetLocked(2);
    EXPECT_EQ(Hit(0, 5), b);
    EXPECT_TRUE(all.SelectInRect(CFRect(-20, -20, 20, 20)));
    EXPECT_EQ(Selection(), std::vector<CGItem*>{b});
}

TEST_F(SelectionTest, AreaSelectionAppendsInDrawingOrderAndNeverTwice)
{
    CPolyLine* a = Add(lower, BoxPath(0, 0, 10, 10));
    CPolyLine* b = Add(lower, BoxPath(20, 0, 30, 10));
    CPolyLine* c = Add(upper, BoxPath(5, 0, 15, 10));
    CPolyLine* far = Add(lower, BoxPath(200, 0, 210, 10));
    // Selected beforehand: far lies outside the rectangle used below, b lies inside it.
    all.m_SelectedList.AddSelectedItem(CGExtItem(far));
    all.m_SelectedList.AddSelectedItem(CGExtItem(b));
    EXPECT_TRUE(all.SelectInRect(CFRect(-1, -1, 31, 11)));
    // Existing entries keep their places, b is not added again, and the new ones follow with the
    // lower layer first.
    EXPECT_EQ(Selection(), (std::vector<CGItem*>{far, b, a, c}));
    // Two entries for the two items this call added, a and c; b was selected already.
    EXPECT_EQ(all.m_ItemIDList.GetCount(), 2);
    // Everything in the rectangle is selected by now. FALSE means nothing was added, not that
    // nothing was found.
    EXPECT_FALSE(all.SelectInRect(CFRect(-1, -1, 31, 11)));
    EXPECT_EQ(all.m_SelectedList.GetCount(), 4);
    for (CGItem* p : {a, b, c, far})
        EXPECT_EQ(p->m_bSelected, 1);

    // Clearing has to reset the mark on each item as well as empty the list, and to tell the
    // views, passing the selection as the hint object.
    all.ClearSelection();
    EXPECT_TRUE(all.IsSelectionEmpty());
    EXPECT_EQ(a->m_bSelected, 0);
    ASSERT_FALSE(doc.m_Updates.empty());
    EXPECT_EQ(doc.m_Updates.back().lHint, HINT_TRACKERS);
    EXPECT_EQ(doc.m_Updates.back().pHint, &all.m_SelectedList);
}

TEST_F(SelectionTest, SelectionRectHoldsHalfTheLineWidths)
{
    // An empty selection gives a rectangle of zeros.
    EXPECT_EQ(all.GetSelectionRect().left, 0.0);
    EXPECT_EQ(all.GetSelectionRect().bottom, 0.0);
    CPolyLine* a = Add(lower, BoxPath(0, 0, 10, 10, 2.0));
    CPolyLine* b = Add(upper, BoxPath(50, 20, 60, 40, 0.0));
    all.m_SelectedList.AddSelectedItem(CGExtItem(a));
    all.m_SelectedList.AddSelectedItem(CGExtItem(b));
    const CFRect r = all.GetSelectionRect();
    // The 2-point line of a reaches 1 past its path, from 0 to -1. The line of b has no width, so
    // the right and bottom edges stay at exactly 60 and 40.
    EXPECT_DOUBLE_EQ(r.left, -1.0);
    EXPECT_DOUBLE_EQ(r.top, -1.0);
    EXPECT_DOUBLE_EQ(r.right, 60.0);
    EXPECT_DOUBLE_EQ(r.bottom, 40.0);
}

TEST_F(SelectionTest, DeselectUneditableKeepsItemsOfEditableLayers)
{
    CPolyLine* a = Add(lower, BoxPath(0, 0, 10, 10));
    CPolyLine* b = Add(upper, BoxPath(0, 0, 10, 10));
    all.m_SelectedList.AddSelectedItem(CGExtItem(a));
    all.m_SelectedList.AddSelectedItem(CGExtItem(b));
    // Locking a layer does not deselect its items, so b is still selected here until
    // DeselectUneditable takes it out.
    upper->SetLocked(1);
    all.DeselectUneditable();
    EXPECT_EQ(Selection(), std::vector<CGItem*>{a});
    EXPECT_EQ(b->m_bSelected, 0);
    // Given a view, Deselect also invalidates the item's area there, once.
    all.Deselect(CGExtItem(a), &view);
    EXPECT_TRUE(all.IsSelectionEmpty());
    EXPECT_EQ(view.m_Invalid.size(), 1u);
}

TEST_F(SelectionTest, EraseOfNeighboursIsUndoneInTheirOldOrder)
{
    Add(lower, BoxPath(0, 0, 10, 10));
    CPolyLine* b = Add(lower, BoxPath(20, 0, 30, 10));
    CPolyLine* c = Add(lower, BoxPath(40, 0, 50, 10));
    Add(lower, BoxPath(60, 0, 70, 10));
    const std::string before = testsupport::Store([&](CArchive& ar) { all.Serialize(ar); });
    const std::vector<CGItem*> order = Items(lower);
    // The two are neighbours and are selected in the opposite of their list order. Undo must put
    // them back so that each finds its place even though the item beside it was erased too.
    all.m_SelectedList.AddSelectedItem(CGExtItem(c));
    all.m_SelectedList.AddSelectedItem(CGExtItem(b));
    all.DeleteSelection();
    EXPECT_TRUE(all.IsSelectionEmpty());
    EXPECT_EQ(Items(lower).size(), 2u);
    const std::string after = testsupport::Store([&](CArchive& ar) { all.Serialize(ar); });
    for (int round = 0; round < 2; ++round) {
        doc.m_UndoManager.Undo();
        // The addresses match, so these are the erased objects themselves and not copies.
        EXPECT_EQ(Items(lower), order);
        EXPECT_EQ(testsupport::Store([&](CArchive& ar) { all.Serialize(ar); }), before);
        doc.m_UndoManager.Redo();
        EXPECT_EQ(testsupport::Store([&](CArchive& ar) { all.Serialize(ar); }), after);
    }
    // Erase with nothing selected still records.
    all.DeleteSelection();
    // One record from the first erase, which is applied again after the last Redo, and one from
    // the empty erase.
    EXPECT_EQ(doc.m_UndoManager.m_UndoList.GetCount(), 2);
}
