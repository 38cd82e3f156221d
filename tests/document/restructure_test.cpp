// Restructuring the selection: Group and Ungroup with the records their commands make,
// Explode, Combine and Break with their own records, each undone and redone.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/graphes.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/undogroupparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/relief.h"
#include "Dudoviza/items/reliefgen.h"
#include "tests/document/doctest.h"
#include "tests/items/itemtest.h"
#include "tests/support/archivebytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using doctest::TestDocument;
using itemtest::BoxPath;

namespace {

// Three layers share one document, whose undo manager takes the records. Tests compare items by
// address, which shows that undo and redo bring back the same objects and not copies, and compare
// whole drawings by their stored bytes, which also catches changes in ids, order and attributes.
class RestructureTest : public itemtest::ItemTest {
protected:
    RestructureTest()
    {
        all.m_pDoc = &doc;
        lower = all.AddLayer("Lower");
        upper = all.AddLayer("Upper");
        top = all.AddLayer("Top");
    }
    // AddItem puts an item into the current layer, so the layer is switched for the call and put
    // back afterwards. The item comes back with its own type, ready for direct access to its
    // fields.
    template <class T>
    T* Add(CLayer* pLayer, T* pItem)
    {
        CLayer* pCur = all.m_pCurLayer;
        all.m_pCurLayer = pLayer;
        all.AddItem(pItem);
        all.m_pCurLayer = pCur;
        return pItem;
    }
    // Adds to the selection without clearing it. Several tests depend on that and build a
    // selection in steps.
    void Select(std::initializer_list<CGItem*> items)
    {
        for (CGItem* p : items)
            all.m_SelectedList.AddSelectedItem(CGExtItem(p));
    }
    // The order is the order of selecting, which the tests check as well as the members.
    std::vector<CGItem*> Selection()
    {
        std::vector<CGItem*> items;
        for (POSITION pos = all.m_SelectedList.GetHeadPosition(); pos != nullptr;)
            items.push_back(all.m_SelectedList.GetNext(pos).m_pItem);
        return items;
    }
    // The list runs from the bottom of the layer to its top; a newly added item is at the end.
    std::vector<CGItem*> Items(CLayer* pLayer)
    {
        std::vector<CGItem*> items;
        CList<CGExtItem, CGExtItem>& list = pLayer->m_Graphes.m_ItemList;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            items.push_back(list.GetNext(pos).m_pItem);
        return items;
    }
    // The stored form holds each item's cached bounds, so they are brought up to date first.
    std::string Bytes()
    {
        for (POSITION layer = all.m_LayerList.GetHeadPosition(); layer != nullptr;) {
            CList<CGExtItem, CGExtItem>& list = all.m_LayerList.GetNext(layer)->m_Graphes.m_ItemList;
            for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
                list.GetNext(pos).m_pItem->GetBoundRect(0);
        }
        return testsupport::Store([&](CArchive& ar) { all.Serialize(ar); });
    }
    // Undo gives the bytes before, Redo the bytes after, twice over.
    void ExpectRoundTrip(const std::string& before)
    {
        const std::string after = Bytes();
        for (int round = 0; round < 2; ++round) {
            doc.m_UndoManager.Undo();
            EXPECT_EQ(Bytes(), before);
            doc.m_UndoManager.Redo();
            EXPECT_EQ(Bytes(), after);
        }
    }

    TestDocument doc;
    CAllLayer all;
    CLayer* lower = nullptr;
    CLayer* upper = nullptr;
    CLayer* top = nullptr;
};

} // namespace

TEST_F(RestructureTest, GroupFromTwoLayersLandsInTheCurrentLayer)
{
    CPolyLine* a = Add(lower, BoxPath(0, 0, 10, 10));
    CPolyLine* b = Add(upper, BoxPath(20, 0, 30, 10));
    const int nA = a->GetID();
    Select({a});
    // A single item makes no group: it stays selected as it was.
    all.Group();
    EXPECT_EQ(Selection(), std::vector<CGItem*>{a});
    // This joins a, which is still selected, so the group gets a first and b second.
    Select({b});
    all.m_pCurLayer = top;
    // Taken after the layer switch, so that grouping is the one difference between the two states.
    const std::string before = Bytes();
    itemtest::TestView view;
    all.Group(&view);
    ASSERT_EQ(Items(top).size(), 1u);
    CGroupItem* pGroup = dynamic_cast<CGroupItem*>(Items(top)[0]);
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->m_nGroupMode, 1);
    EXPECT_EQ(Selection(), std::vector<CGItem*>{pGroup});
    EXPECT_TRUE(Items(lower).empty());
    EXPECT_TRUE(Items(upper).empty());
    ASSERT_EQ(pGroup->GetCount(), 2);
    EXPECT_EQ(pGroup->GetHead().m_pItem, a);
    // Members keep their ids inside the group but lose the selected mark, as the group is what is
    // selected now.
    EXPECT_EQ(a->GetID(), nA);
    EXPECT_EQ(a->m_bSelected, 0);
    // One area is invalidated for the whole operation, not one for each member.
    EXPECT_EQ(view.m_Invalid.size(), 1u);

    // Group itself leaves no record, so the test makes the one its command would: the former
    // members in group order, and the group. Undo has to send a and b back to two different
    // layers, neither of them the current one.
    CUndoGroupParam* pParam = new CUndoGroupParam;
    pParam->m_AffectedList.AddTail(a);
    pParam->m_AffectedList.AddTail(b);
    pParam->m_pGroup = pGroup;
    doc.m_UndoManager.AddUndo(pParam);
    ExpectRoundTrip(before);
}

TEST_F(RestructureTest, UngroupPutsTheMembersWhereTheGroupWas)
{
    CRectangle* rect = Add(lower, new CRectangle(CFPoint(0, 0), CFPoint(10, 10), 0));
    CPolyLine* m1 = Add(lower, BoxPath(0, 0, 1, 1));
    CPolyLine* m2 = Add(lower, BoxPath(2, 0, 3, 1));
    CPolyLine* m3 = Add(lower, BoxPath(4, 0, 5, 1));
    Select({m1, m2, m3});
    all.Group();
    // After Group the new group is the whole selection, so the head is the group.
    CGItem* pGroup = all.m_SelectedList.GetHead().m_pItem;
    // Needed because Select appends: without it the group would come before rect and the order
    // checked below would differ.
    all.m_SelectedList.RemoveAllSelected();
    CPolyLine* after = Add(lower, BoxPath(50, 0, 60, 10));
    // The group between two items, so that "in place" shows.
    EXPECT_EQ(Items(lower), (std::vector<CGItem*>{rect, pGroup, after}));
    // A rectangle goes along to show that Ungroup passes over items that are not groups and leaves
    // them selected.
    Select({rect, pGroup});
    all.Ungroup();
    CUndoUngroupParam* pParam = new CUndoUngroupParam;
    pParam->m_AffectedList.AddTail(pGroup);
    doc.m_UndoManager.AddUndo(pParam);
    // The three members take the group's place in the list, between rect and after, and keep their
    // order.
    EXPECT_EQ(Items(lower), (std::vector<CGItem*>{rect, m1, m2, m3, after}));
    EXPECT_EQ(Selection(), (std::vector<CGItem*>{rect, m1, m2, m3}));
    // The emptied group is not deleted yet. It waits in the trash list, since Undo has to put it
    // back.
    EXPECT_EQ(doc.m_UndoManager.m_TrashItemList.GetCount(), 1);
    EXPECT_EQ(doc.m_Updates.front().lHint, HINT_TRACKERS);
    EXPECT_EQ(doc.m_Updates.back().lHint, HINT_TRACKERS);
}

TEST_F(RestructureTest, UngroupRecordedByItsCommandRoundTrips)
{
    CPolyLine* m1 = Add(lower, BoxPath(0, 0, 1, 1));
    CPolyLine* m2 = Add(lower, BoxPath(2, 0, 3, 1));
    Select({m1, m2});
    all.Group();
    CGItem* pGroup = all.m_SelectedList.GetHead().m_pItem;
    const std::string before = Bytes();
    all.Ungroup();
    CUndoUngroupParam* pParam = new CUndoUngroupParam;
    pParam->m_AffectedList.AddTail(pGroup);
    doc.m_UndoManager.AddUndo(pParam);
    ExpectRoundTrip(before);
    // Leaving the history applied frees the group but not its members, which are in the layer.
    doc.m_nUndoSteps = 1;
    // With one step kept, this empty record pushes out the Ungroup record above it. The members
    // must survive that, because the layer holds them now.
    doc.m_UndoManager.AddUndo(new CUndoUngroupParam);
    EXPECT_EQ(Items(lower), (std::vector<CGItem*>{m1, m2}));
}

TEST_F(RestructureTest, ExplodeTakesGroupsApartAndLeavesOtherItems)
{
    CRectangle* rect = Add(lower, new CRectangle(CFPoint(0, 0), CFPoint(10, 10), 0));
    CPolyLine* m1 = Add(lower, BoxPath(0, 0, 1, 1));
    CPolyLine* m2 = Add(lower, BoxPath(2, 0, 3, 1));
    Select({m1, m2});
    all.Group();
    CGItem* pGroup = all.m_SelectedList.GetHead().m_pItem;
    all.m_SelectedList.RemoveAllSelected();
    // The group is selected first, yet rect comes out first below: rect keeps its entry while the
    // group's is removed and its members are appended.
    Select({pGroup, rect});
    const std::string before = Bytes();
    all.Explode();
    EXPECT_EQ(Selection(), (std::vector<CGItem*>{rect, m1, m2}));
    EXPECT_EQ(Items(lower), (std::vector<CGItem*>{rect, m1, m2}));
    // Explode makes its own record, so the test adds none. The count of 1 also shows that the
    // Group call above recorded nothing.
    EXPECT_EQ(doc.m_UndoManager.m_UndoList.GetCount(), 1);
    ExpectRoundTrip(before);
}

TEST_F(RestructureTest, CombineJoinsOnlyPathsWithTheFirstOnesAttributes)
{
    CRectangle* rect = Add(lower, new CRectangle(CFPoint(0, 0), CFPoint(10, 10), 0));
    // The two paths differ in line width and fill, so that the result shows whose attributes were
    // taken.
    CPolyLine* p1 = Add(lower, BoxPath(0, 0, 1, 1, 2.0));
    p1->m_FillStruct.m_nKind = 1;
    CPolyLine* p2 = Add(upper, BoxPath(5, 0, 6, 1, 0.5));
    all.m_pCurLayer = top;
    Select({p1});
    // One path alone is not enough to combine, and in the next call the rectangle does not count
    // as a second one. Neither call changes the selection or leaves a record.
    all.Combine();
    Select({rect});
    all.Combine();
    EXPECT_EQ(doc.m_UndoManager.m_UndoList.GetCount(), 0);
    EXPECT_EQ(Selection(), (std::vector<CGItem*>{p1, rect}));

    // The selection is now p1, rect, p2. The rectangle between the paths is skipped and stays
    // selected in its own layer.
    Select({p2});
    all.Combine();
    ASSERT_EQ(Items(top).size(), 1u);
    CPolyLine* pCombined = dynamic_cast<CPolyLine*>(Items(top)[0]);
    ASSERT_NE(pCombined, nullptr);
    EXPECT_EQ(Selection(), (std::vector<CGItem*>{rect, pCombined}));
    // p1 and p2 have left the layers but can still be read, because the undo record needs them.
    EXPECT_EQ(pCombined->m_PointList.GetCount(), p1->m_PointList.GetCount() + p2->m_PointList.GetCount());
    EXPECT_EQ(pCombined->m_PointList.GetHead().x, 0.0);
    // A box has five points, so index 5 is the first point of p2, which must keep type 0. The -1
    // makes a list that is too short fail the comparison, where GetAt on a null position would
    // break the test run.
    EXPECT_EQ(pCombined->m_PointList.FindIndex(5) != nullptr ? pCombined->m_PointList.GetAt(pCombined->m_PointList.FindIndex(5)).type : -1, 0);
    EXPECT_EQ(pCombined->m_LineCharacter.m_dWidth, 2.0);
    EXPECT_EQ(pCombined->m_FillStruct.m_nKind, 1);
    EXPECT_EQ(Items(lower), std::vector<CGItem*>{rect});
    EXPECT_TRUE(Items(upper).empty());

    doc.m_UndoManager.Undo();
    EXPECT_TRUE(Items(top).empty());
    // Each path goes back to the layer it came from, although the combined one was in a third
    // layer.
    EXPECT_EQ(Items(lower), (std::vector<CGItem*>{rect, p1}));
    EXPECT_EQ(Items(upper), std::vector<CGItem*>{p2});
    doc.m_UndoManager.Redo();
    // Redo brings back the same object and does not combine anew.
    EXPECT_EQ(Items(top), std::vector<CGItem*>{pCombined});
}

TEST_F(RestructureTest, BreakGivesOnePathPerSubpathAtTheTopOfItsLayer)
{
    CPolyLine* single = Add(lower, BoxPath(100, 0, 110, 10));
    CPolyLine* three = Add(lower, BoxPath(0, 0, 10, 10, 1.5));
    for (double x : {20.0, 40.0}) {
        CPolyLine* part = BoxPath(x, 0, x + 10, 10);
        // AddTail with a list copies its points, so the part can be deleted right after. The path
        // ends up with boxes starting at x = 0, 20 and 40.
        three->m_PointList.AddTail(&part->m_PointList);
        delete part;
    }
    three->m_FillStruct.m_nKind = 1;
    CPolyLine* last = Add(lower, BoxPath(200, 0, 210, 10));
    Select({single});
    // A path with one subpath has nothing to break and leaves no record.
    all.Break();
    EXPECT_EQ(doc.m_UndoManager.m_UndoList.GetCount(), 0);
    Select({three});
    all.Break();
    const std::vector<CGItem*> items = Items(lower);
    // Two untouched items and three pieces: the broken path itself is gone. The pieces come after
    // last, not where the path was.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0], single);
    EXPECT_EQ(items[1], last);
    EXPECT_EQ(Selection(), (std::vector<CGItem*>{single, items[2], items[3], items[4]}));
    for (int i = 0; i < 3; ++i) {
        CPolyLine* piece = dynamic_cast<CPolyLine*>(items[2 + i]);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->m_PointList.GetCount(), 5);
        // The pieces keep the order of the subpaths, so they start at 0, 20 and 40. Each gets a
        // copy of the line width and fill of the whole path.
        EXPECT_EQ(piece->m_PointList.GetHead().x, 20.0 * i);
        EXPECT_EQ(piece->m_LineCharacter.m_dWidth, 1.5);
        EXPECT_EQ(piece->m_FillStruct.m_nKind, 1);
    }
    doc.m_UndoManager.Undo();
    // Undo puts the path at the end of the list, above last, though it began below it. The stored
    // bytes would therefore differ from those before the break.
    EXPECT_EQ(Items(lower), (std::vector<CGItem*>{single, last, three}));
    doc.m_UndoManager.Redo();
    EXPECT_EQ(Items(lower).size(), 5u);
}

TEST_F(RestructureTest, LinearReliefReplacesTheSelectionUnselected)
{
    CPolyLine* a = Add(lower, BoxPath(0, 0, 40, 40));
    CPolyLine* b = Add(upper, BoxPath(50, 0, 90, 40));
    all.m_pCurLayer = top;
    Select({a, b});
    all.MakeLinearRelief(Relief_Param(5.0, CFVector(1, 0), 0.0, 1.0, 1.0));
    // Unlike Combine, the operation leaves the result unselected.
    EXPECT_TRUE(all.IsSelectionEmpty());
    EXPECT_TRUE(Items(lower).empty());
    EXPECT_TRUE(Items(upper).empty());
    ASSERT_EQ(Items(top).size(), 1u);
    CRelief* pRelief = dynamic_cast<CRelief*>(Items(top)[0]);
    ASSERT_NE(pRelief, nullptr);
    // A relief built from nothing would have no extent, so a width above zero shows that the two
    // boxes went into it.
    EXPECT_GT(pRelief->GetBoundRect(1).Width(), 0.0);
    ASSERT_EQ(doc.m_UndoManager.m_UndoList.GetCount(), 1);
    doc.m_UndoManager.Undo();
    // The source paths were kept for this and return to their separate layers; Redo then shows the
    // same relief object again.
    EXPECT_EQ(Items(lower), std::vector<CGItem*>{a});
    EXPECT_EQ(Items(upper), std::vector<CGItem*>{b});
    EXPECT_TRUE(Items(top).empty());
    doc.m_UndoManager.Redo();
    EXPECT_EQ(Items(top), std::vector<CGItem*>{pRelief});
}
