// The selection archive (clipboard data and the objects of block files) and the block file
// around it.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/blockfile.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gline.h"
#include "tests/document/doctest.h"
#include "tests/platform/exceptioncheck.h"
#include "tests/support/archivebytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using doctest::TestDocument;
using testsupport::Bytes;
using testsupport::Load;
using testsupport::Store;
using testsupport::ToHex;

namespace {

// The drawing keeps a pointer to the document. doc is declared first and so destroyed last, which
// keeps that pointer valid for the whole life of the drawing.
struct ArchivedDrawing {
    ArchivedDrawing()
    {
        all.m_pDoc = &doc;
        all.AddLayer(kFirstLayerName);
    }
    TestDocument doc;
    CAllLayer all;
};

// Selects the drawing's items with the given ids.
void Select(CAllLayer& all, std::initializer_list<int> ids)
{
    // The walk follows the drawing, so items are selected in layer and list order whatever the
    // order of the ids.
    for (POSITION lp = all.m_LayerList.GetHeadPosition(); lp != nullptr;) {
        CLayer* pLayer = all.m_LayerList.GetNext(lp);
        for (POSITION pos = pLayer->m_Graphes.m_ItemList.GetHeadPosition(); pos != nullptr;) {
            const CGExtItem& link = pLayer->m_Graphes.m_ItemList.GetNext(pos);
            for (int id : ids)
                if (link.m_pItem->GetID() == id)
                    all.m_SelectedList.AddSelectedItem(link);
        }
    }
}

std::vector<int> SelectedIds(const CAllLayer& all)
{
    std::vector<int> ids;
    for (POSITION pos = all.m_SelectedList.GetHeadPosition(); pos != nullptr;)
        ids.push_back(all.m_SelectedList.GetNext(pos).m_pItem->GetID());
    return ids;
}

TEST(SelectionArchive, PastingTheSameDataTwiceGivesTwoSelectedSetsWithNewIds)
{
    std::string clip;
    {
        ArchivedDrawing source;
        source.all.AddItem(new CLine(CFPoint(0, 0), CFPoint(5, 5)));
        source.all.AddItem(new CCircle(CFPoint(1, 1), 2));
        source.all.AddItem(new CLine(CFPoint(9, 9), CFPoint(8, 8)));
        // Items get the ids 1, 2, 3 as they are added. Asking for {3, 1} still selects 1 before 3,
        // so the line from (0, 0) is stored first.
        Select(source.all, {3, 1});
        // FALSE keeps the target's layers as they are on loading; TRUE adds a new layer. The
        // source is gone before the first load, so the bytes have to stand on their own.
        clip = Store([&](CArchive& ar) { source.all.SerializeSelection(ar, FALSE); });
    }
    // The item count leads, then the first object with its class name. The length 8 is given
    // because the literal holds zero bytes, at which the string would otherwise end.
    EXPECT_EQ(ToHex(clip.substr(0, 2 + 2 + 2 + 2 + 5)), ToHex(std::string("\x02\x00\xff\xff\x01\x00\x05\x00", 8) + "CLine"));

    ArchivedDrawing target;
    target.all.AddItem(new CCircle);
    // The target has a selection of its own, which loading must replace, and an item with id 1,
    // which the stored id 1 would clash with. The loaded items therefore get 2 and 3, and the
    // second time 4 and 5.
    Select(target.all, {1});
    Load(clip, [&](CArchive& ar) { target.all.SerializeSelection(ar, FALSE); });
    EXPECT_EQ(SelectedIds(target.all), (std::vector<int>{2, 3}));
    Load(clip, [&](CArchive& ar) { target.all.SerializeSelection(ar, FALSE); });
    EXPECT_EQ(SelectedIds(target.all), (std::vector<int>{4, 5}));
    EXPECT_EQ(target.all.m_LayerList.GetCount(), 1);
    // One item of its own and two from each load, in the same single layer.
    EXPECT_EQ(target.all.m_pCurLayer->m_Graphes.m_ItemList.GetCount(), 5);
    const CGItem* pFirst = target.all.m_pCurLayer->m_Graphes.m_ItemList.GetHead().m_pItem;
    EXPECT_FALSE(pFirst->m_bSelected);
    // Each load told the views to take the selection frames away first.
    ASSERT_FALSE(target.doc.m_Updates.empty());
    EXPECT_EQ(target.doc.m_Updates.front().lHint, HINT_TRACKERS);
}

TEST(SelectionArchive, EmptySelectionStoresNoItemsAndStillGivesANewLayer)
{
    ArchivedDrawing d;
    const std::string stored = Store([&](CArchive& ar) { d.all.SerializeSelection(ar, FALSE); });
    EXPECT_EQ(ToHex(stored), "0000");
    // With TRUE a layer is added at the top and made current even though there is no item to put
    // into it.
    Load(stored, [&](CArchive& ar) { d.all.SerializeSelection(ar, TRUE); });
    ASSERT_EQ(d.all.m_LayerList.GetCount(), 2);
    EXPECT_EQ(d.all.m_pCurLayer, d.all.m_LayerList.GetTail());
    EXPECT_STREQ(d.all.m_pCurLayer->GetName(), "Layer 2");
}

TEST(SelectionArchive, AnItemStoredTwiceIsRefusedAsDamagedAndNothingIsKept)
{
    // The second element refers back to the first object: one item with two owners.
    CLine line(CFPoint(0, 0), CFPoint(1, 1));
    // Written by hand in the form of a selection, since a real selection holds an item just once.
    const std::string damaged = Store([&](CArchive& ar) {
        ar.WriteCount(2);
        ar << &line;
        ar << &line;
    });
    ArchivedDrawing d;
    // The first item has been read by the time the second is refused. It must not stay behind in
    // the layer or the selection, as the checks below show.
    EXPECT_TRUE(testsupport::ThrowsCException<CArchiveException>(
        [&] { Load(damaged, [&](CArchive& ar) { d.all.SerializeSelection(ar, FALSE); }); },
        CArchiveException::badIndex));
    EXPECT_TRUE(d.all.m_SelectedList.IsEmpty());
    EXPECT_TRUE(d.all.m_pCurLayer->m_Graphes.m_ItemList.IsEmpty());
}

TEST(BlockFile, HeaderFieldBoundsAndObjectsAreStoredAndReadBack)
{
    std::string block;
    {
        ArchivedDrawing d;
        d.all.AddItem(new CLine(CFPoint(1, 2), CFPoint(3, 4)));
        Select(d.all, {1});
        block = Store([&](CArchive& ar) { StoreBlockFile(ar, d.all, CFRect(1, 2, 3, 4)); });
    }
    // The header field has a fixed 32 bytes: 25 characters of text, the rest zeros.
    std::string header(32, '\0');
    header.replace(0, 25, "Dudoviza Print Block File");
    ASSERT_GE(block.size(), 64u);
    EXPECT_EQ(ToHex(block.substr(0, 32)), ToHex(header));
    // The bounds are four doubles of 8 bytes, so the objects start at byte 64, in the same form as
    // a stored selection with its count first.
    EXPECT_EQ(ToHex(block.substr(32, 32)), ToHex(Bytes().d(1).d(2).d(3).d(4).s));
    EXPECT_EQ(ToHex(block.substr(64, 2)), "0100");

    // Read back, also with the header in other case, into a new layer of another drawing.
    std::string lower = block;
    lower.replace(0, 25, "dudoviza print block file");
    // The header text is compared without regard to case, so both versions must load alike.
    for (const std::string& file : {block, lower}) {
        ArchivedDrawing d;
        CFRect bounds;
        BOOL bRead = FALSE;
        Load(file, [&](CArchive& ar) { bRead = LoadBlockFile(ar, d.all, bounds); });
        EXPECT_TRUE(bRead);
        EXPECT_EQ(bounds.right, 3);
        EXPECT_EQ(bounds.bottom, 4);
        // The objects go into a layer added for them, not into the first one. The new drawing has
        // no items, so the loaded line can have id 1.
        ASSERT_EQ(d.all.m_LayerList.GetCount(), 2);
        EXPECT_EQ(d.all.m_pCurLayer->m_Graphes.m_ItemList.GetCount(), 1);
        EXPECT_EQ(SelectedIds(d.all), std::vector<int>{1});
    }
}

TEST(BlockFile, OtherFilesAreNotTakenForBlockFiles)
{
    std::string other(40, '\0');
    // One letter short of the header text, in a file long enough to hold the whole header field.
    other.replace(0, 24, "Dudoviza Print Block Fil");
    ArchivedDrawing d;
    // Bounds and flag start with values that a wrong result would change. On refusal the caller's
    // rectangle stays as it was and no layer is added.
    CFRect bounds(5, 5, 6, 6);
    BOOL bRead = TRUE;
    Load(other, [&](CArchive& ar) { bRead = LoadBlockFile(ar, d.all, bounds); });
    EXPECT_FALSE(bRead);
    EXPECT_EQ(bounds.left, 5);
    EXPECT_EQ(d.all.m_LayerList.GetCount(), 1);
}

} // namespace
