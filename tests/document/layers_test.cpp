// Drawings, layers and item lists: ids, names and the current layer, items in and out of the
// selection and the trash, positions that survive edits, and the drawing's stored form.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/graphes.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gline.h"
#include "tests/document/doctest.h"
#include "tests/platform/exceptioncheck.h"
#include "tests/support/archivebytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using doctest::TestDocument;
using testsupport::FromHex;
using testsupport::Load;
using testsupport::Store;
using testsupport::ToHex;

// An item whose own data cannot be restored (a linked file that is gone, say).
class CUnrestorableTestItem : public CLine {
    DECLARE_SERIAL(CUnrestorableTestItem)
public:
    void Serialize(CArchive& ar) override
    {
        CLine::Serialize(ar);
        if (ar.IsLoading())
            m_bValid = 0;
    }
};
IMPLEMENT_SERIAL(CUnrestorableTestItem, CLine, 1)

namespace {

// A drawing of a document, as the view makes a new one.
struct LayeredDrawing {
    LayeredDrawing()
    {
        all.m_pDoc = &doc;
        all.AddLayer(kFirstLayerName);
    }
    // The trash of this test's undo history is emptied by hand: no record owns it.
    ~LayeredDrawing()
    {
        while (!doc.m_UndoManager.m_TrashLayerList.IsEmpty())
            doc.m_UndoManager.DeleteTrashedLayer(doc.m_UndoManager.m_TrashLayerList.GetHead());
        while (!doc.m_UndoManager.m_TrashItemList.IsEmpty())
            doc.m_UndoManager.DeleteTrashedItem(doc.m_UndoManager.m_TrashItemList.GetHead());
    }
    TestDocument doc;
    CAllLayer all;
};

std::vector<int> Ids(const CLayer* pLayer)
{
    std::vector<int> ids;
    const CList<CGExtItem, CGExtItem>& items = pLayer->m_Graphes.m_ItemList;
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;)
        ids.push_back(items.GetNext(pos).m_pItem->GetID());
    return ids;
}

} // namespace

TEST(DrawingTest, LayerNamesIdsAndTheCurrentLayer)
{
    LayeredDrawing d;
    CLayer* pFirst = d.all.m_pCurLayer;
    EXPECT_STREQ(pFirst->GetName(), "BackGround");
    EXPECT_EQ(pFirst->m_nID, 1);
    CLayer* p2 = d.all.AddLayer();
    CLayer* p3 = d.all.AddLayer();
    EXPECT_STREQ(p2->GetName(), "Layer 2");
    EXPECT_EQ(d.all.m_pCurLayer, pFirst);
    EXPECT_EQ(p3->m_pOwner, &d.all);
    EXPECT_TRUE(p3->IsVisible() && p3->IsOutput() && !p3->IsLocked() && !p3->GetUseLayerColor());

    // Deleting another layer keeps the current one; deleting the current one makes the top
    // layer current; the ids are not given again.
    d.all.DeleteLayer(1);
    EXPECT_EQ(d.all.m_pCurLayer, pFirst);
    d.all.m_pCurLayer = pFirst;
    d.all.DeleteLayer(0);
    EXPECT_EQ(d.all.m_pCurLayer, p3);
    EXPECT_EQ(d.doc.m_UndoManager.m_TrashLayerList.GetCount(), 2);
    EXPECT_STREQ(d.all.AddLayer()->GetName(), "Layer 4");
    // The last layer is never deleted.
    d.all.DeleteLayer(1);
    d.all.DeleteLayer(0);
    EXPECT_EQ(d.all.m_LayerList.GetCount(), 1);
    EXPECT_EQ(d.all.m_LayerList.GetHead(), d.all.m_pCurLayer);

    // A name is held to 254 bytes, cut between characters.
    std::string name;
    for (int i = 0; i < 100; ++i)
        name += "层";
    CLayer* pLong = d.all.AddLayer(name.c_str());
    EXPECT_EQ(std::string(pLong->GetName()), name.substr(0, 252));
}

TEST(DrawingTest, ItemsKeepTheirIdsAndPositions)
{
    LayeredDrawing d;
    CGraphes& list = d.all.m_pCurLayer->m_Graphes;
    auto* a = new CLine;
    auto* b = new CLine;
    auto* c = new CCircle;
    auto* moved = new CLine;
    EXPECT_EQ(d.all.AddItem(a), 1);
    EXPECT_EQ(d.all.AddItem(b), 2);
    moved->SetID(40);
    EXPECT_EQ(list.AddItem(moved), 40);
    EXPECT_EQ(list.AddItem(c), 3);
    EXPECT_EQ(d.all.GetLastItem().m_pItem, c);
    const POSITION posB = b->GetPosition();
    auto* before = new CLine;
    list.InsertItemBefore(before, posB);
    auto* after = new CLine;
    list.InsertItemAfterWithID(after, 77, posB);
    EXPECT_EQ(Ids(d.all.m_pCurLayer), (std::vector<int>{1, 4, 2, 77, 40, 3}));
    // Positions stay with their items through the edits.
    EXPECT_EQ(b->GetPosition(), posB);
    EXPECT_EQ(list.FindItem(b), posB);
    EXPECT_EQ(list.m_ItemList.GetAt(after->GetPosition()).m_pItem, after);

    // The chain up from an item.
    EXPECT_EQ(b->GetLayer(), d.all.m_pCurLayer);
    EXPECT_EQ(b->GetAllLayer(), &d.all);
    d.doc.m_wVersion = 0xF1E0;
    EXPECT_EQ(b->GetDocVersion(), 0xF1E0);
    CLine loose;
    EXPECT_EQ(loose.GetDocVersion(), 0xF1F0);
    EXPECT_EQ(loose.GetLayer(), nullptr);

    // Taken out: out of the selection, the views told, not freed; the item keeps its list
    // and id, and a second removal finds nothing to remove.
    d.all.m_SelectedList.AddSelectedItem(CGExtItem(b));
    d.all.m_SelectedList.AddSelectedItem(CGExtItem(c));
    d.all.RemoveItem(b);
    EXPECT_EQ(b->m_bSelected, 0);
    EXPECT_EQ(d.all.m_SelectedList.GetCount(), 1);
    ASSERT_EQ(d.doc.m_Updates.size(), 1u);
    EXPECT_EQ(d.doc.m_Updates[0].lHint, HINT_ITEMREMOVED);
    EXPECT_EQ(d.doc.m_Updates[0].pHint, b);
    EXPECT_EQ(b->GetLayer(), d.all.m_pCurLayer);
    EXPECT_EQ(b->GetID(), 2);
    d.all.RemoveItem(b);
    EXPECT_EQ(Ids(d.all.m_pCurLayer), (std::vector<int>{1, 4, 77, 40, 3}));
    // Put back where it was.
    list.InsertItemBeforeWithID(b, b->GetID(), after->GetPosition());
    EXPECT_EQ(Ids(d.all.m_pCurLayer), (std::vector<int>{1, 4, 2, 77, 40, 3}));

    // Deleted: into the trash, without a view update.
    d.all.DeleteItem(c);
    EXPECT_EQ(d.all.m_SelectedList.GetCount(), 0);
    EXPECT_EQ(d.doc.m_UndoManager.m_TrashItemList.GetHead(), c);
    EXPECT_EQ(d.doc.m_Updates.size(), 2u);
}

TEST(DrawingTest, DeletedLayersLeaveTheSelection)
{
    LayeredDrawing d;
    CLayer* pTop = d.all.AddLayer();
    d.all.m_pCurLayer = pTop;
    auto* inTop = new CLine;
    auto* inFirst = new CLine;
    d.all.AddItem(inTop);
    d.all.m_LayerList.GetHead()->m_Graphes.AddItem(inFirst);
    d.all.m_SelectedList.AddSelectedItem(CGExtItem(inTop));
    d.all.m_SelectedList.AddSelectedItem(CGExtItem(inFirst));
    d.all.DeleteLayer(1);
    EXPECT_EQ(d.all.m_SelectedList.GetCount(), 1);
    EXPECT_EQ(d.all.m_SelectedList.GetHead().m_pItem, inFirst);
    EXPECT_EQ(inTop->m_bSelected, 0);
    // The layer and its item live on in the trash.
    EXPECT_EQ(d.doc.m_UndoManager.m_TrashLayerList.GetHead(), pTop);
    EXPECT_EQ(pTop->m_Graphes.m_ItemList.GetHead().m_pItem, inTop);
}

TEST(DrawingTest, StoredFormOfAnEmptyLayer)
{
    CAllLayer all;
    CLayer* pLayer = all.AddLayer("A");
    pLayer->SetLocked(1);
    const std::string stored = Store([&](CArchive& ar) { all.Serialize(ar); });
    const std::string expected = "0100"                                // one layer
                                 "ffff" "0100" "0600" "434c61796572"    // new class CLayer
                                 "0000"                                // no items
                                 "01" "41"                             // "A"
                                 "01000000" "01000000" "01000000";     // visible, locked, output
    EXPECT_EQ(ToHex(stored), expected);
}

TEST(DrawingTest, LoadingNumbersItemsAndDropsTheUnrestorable)
{
    std::string stored;
    {
        LayeredDrawing d;
        d.all.AddItem(new CLine(CFPoint(1, 1), CFPoint(2, 2)));
        d.all.AddItem(new CCircle(CFPoint(5, 5), 3));
        CLayer* pTop = d.all.AddLayer("Top");
        pTop->SetVisible(0);
        pTop->SetOutputable(0);
        pTop->m_Graphes.AddItem(new CUnrestorableTestItem);
        pTop->m_Graphes.AddItem(new CLine);
        // Ids with gaps, as editing leaves them.
        d.all.m_nNextItemID = 50;
        d.all.AddItem(new CLine);
        stored = Store([&](CArchive& ar) { d.all.Serialize(ar); });
    }
    CAllLayer loaded;
    Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.m_LayerList.GetCount(), 2);
    CLayer* pFirst = loaded.m_LayerList.GetHead();
    CLayer* pTop = loaded.m_LayerList.GetTail();
    EXPECT_EQ(Ids(pFirst), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ids(pTop), (std::vector<int>{4}));
    EXPECT_EQ(pFirst->m_nID, 1);
    EXPECT_EQ(pTop->m_nID, 2);
    EXPECT_EQ(loaded.m_pCurLayer, pTop);
    EXPECT_STREQ(pTop->GetName(), "Top");
    EXPECT_EQ(pTop->IsVisible(), 0);
    EXPECT_EQ(pTop->IsOutput(), 0);
    EXPECT_EQ(pTop->m_pOwner, &loaded);
    CGItem* pItem = pFirst->m_Graphes.m_ItemList.GetHead().m_pItem;
    EXPECT_EQ(pItem->GetLayer(), pFirst);
    EXPECT_EQ(pFirst->m_Graphes.FindItem(pItem), pItem->GetPosition());
    EXPECT_EQ(loaded.NewItemID(), 5);
}

TEST(DrawingTest, DrawingStoredWithoutLayersGetsItsFirstLayer)
{
    CAllLayer loaded;
    Load(FromHex("0000"), [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_NE(loaded.m_pCurLayer, nullptr);
    EXPECT_STREQ(loaded.m_pCurLayer->GetName(), "BackGround");
    auto* pItem = new CLine;
    EXPECT_EQ(loaded.AddItem(pItem), 1);
    EXPECT_EQ(pItem->GetLayer(), loaded.m_pCurLayer);

    // A null layer or item a damaged file holds is dropped; a file cut short is refused and
    // leaves nothing behind.
    const std::string withNulls = FromHex("0200" "0000" "ffff" "0100" "0600" "434c61796572" "0100" "0000" "00" "01000000"
                                          "00000000" "01000000");
    CAllLayer repaired;
    Load(withNulls, [&](CArchive& ar) { repaired.Serialize(ar); });
    ASSERT_EQ(repaired.m_LayerList.GetCount(), 1);
    EXPECT_TRUE(repaired.m_pCurLayer->m_Graphes.m_ItemList.IsEmpty());

    std::string cut;
    {
        LayeredDrawing d;
        d.all.AddItem(new CCircle(CFPoint(1, 2), 3));
        d.all.AddLayer()->m_Graphes.AddItem(new CLine);
        cut = Store([&](CArchive& ar) { d.all.Serialize(ar); });
    }
    cut.resize(cut.size() - 20);
    CAllLayer truncated;
    EXPECT_TRUE(testsupport::ThrowsCException<CArchiveException>(
        [&] { Load(cut, [&](CArchive& ar) { truncated.Serialize(ar); }); }, CArchiveException::endOfFile));
}
