// Containers that put a path item in a rectangle member's place must take the undo history
// along: a fill change of a group lists the members, and undoing it after the group was
// rotated or transformed must reach the path item, not the deleted rectangle. Run under the
// sanitizers, the old behaviour is a use after free.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/undofillparam.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "tests/document/doctest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Drawing {
    Drawing()
    {
        all.m_pDoc = &doc;
        all.AddLayer(kFirstLayerName);
    }
    // The fill change as the fill command records it.
    void ChangeFill(CGItem* pItem, int nKind)
    {
        auto* pRecord = new CUndoFillParam;
        pRecord->m_NewFill.m_nKind = nKind;
        pItem->SaveFillStruct(*pRecord);
        pItem->SetFillStruct(pRecord->m_NewFill);
        doc.m_UndoManager.AddUndo(pRecord);
    }
    doctest::TestDocument doc;
    CAllLayer all;
};

CRectangle* FilledRectangle(double l, double t, double r, double b)
{
    CRectangle* p = new CRectangle(CFPoint(l, t), CFPoint(r, b), 0);
    p->m_FillStruct.m_nKind = FILL_WINDING;
    p->m_LineCharacter.m_dWidth = 3.0;
    return p;
}

} // namespace

TEST(ContainerHistoryTest, UndoingAFillChangeAfterTheGroupReplacedItsRectangle)
{
    const CFMatrix shear(1, 0.5, 0, 0, 1, 0);
    for (int nOperation = 0; nOperation < 4; ++nOperation) {
        Drawing d;
        CGroupItem* pGroup = new CGroupItem;
        pGroup->AddItem(CGExtItem(FilledRectangle(0, 0, 10, 10)));
        pGroup->AddItem(CGExtItem(FilledRectangle(20, 0, 30, 10)));
        d.all.AddItem(pGroup);
        d.ChangeFill(pGroup, FILL_EVENODD);
        switch (nOperation) {
        case 0: pGroup->RotateCS(CFPoint(0, 0), CFComplex(0, 1)); break;
        case 1: pGroup->Rotate(CFPoint(0, 0), std::atan(1.0)); break;
        case 2: pGroup->Transform(shear); break;
        default: pGroup->AxisScale(CFPoint(0, 0), std::atan(1.0), 2.0); break;
        }
        ASSERT_EQ(pGroup->GetCount(), 2) << nOperation;
        for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;) {
            CGItem* pMember = pGroup->GetNext(pos).m_pItem;
            EXPECT_EQ(pMember->GetItemType(), ITEM_POLYLINE) << nOperation;
            EXPECT_EQ(pMember->m_FillStruct.m_nKind, FILL_EVENODD);
            EXPECT_EQ(pMember->m_LineCharacter.m_dWidth, 3.0);
        }
        d.doc.m_UndoManager.Undo();
        for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;)
            EXPECT_EQ(pGroup->GetNext(pos).m_pItem->m_FillStruct.m_nKind, FILL_WINDING) << nOperation;
        d.doc.m_UndoManager.Redo();
        EXPECT_EQ(pGroup->GetHead().m_pItem->m_FillStruct.m_nKind, FILL_EVENODD);
    }
}

TEST(ContainerHistoryTest, UndoingAFillChangeAfterTheClipContainerReplacedItsRectangles)
{
    Drawing d;
    CGClipItem* pClip = new CGClipItem(FilledRectangle(0, 0, 50, 50));
    CRectangle* pInside = FilledRectangle(10, 10, 20, 20);
    pClip->GetItemList().AddTail(pInside);
    d.all.AddItem(pClip);
    // The first fill record lists the container, the second the clipped rectangle.
    d.ChangeFill(pClip, FILL_EVENODD);
    auto* pRecord = new CUndoFillParam;
    pRecord->m_NewFill.m_nKind = FILL_EVENODD;
    pInside->SaveFillStruct(*pRecord);
    pInside->SetFillStruct(pRecord->m_NewFill);
    d.doc.m_UndoManager.AddUndo(pRecord);

    pClip->Transform(CFMatrix(1, 0.5, 0, 0, 1, 0));
    EXPECT_EQ(pClip->m_pClipPath->GetItemType(), ITEM_POLYLINE);
    CGItem* pNewInside = pClip->GetItemList().GetHead();
    EXPECT_EQ(pNewInside->GetItemType(), ITEM_POLYLINE);
    d.doc.m_UndoManager.Undo();
    EXPECT_EQ(pNewInside->m_FillStruct.m_nKind, FILL_WINDING);
    d.doc.m_UndoManager.Undo();
    EXPECT_EQ(pClip->m_pClipPath->m_FillStruct.m_nKind, FILL_WINDING);
}

TEST(ContainerHistoryTest, AGroupARecordNamesFollowsItsMembersConversion)
{
    // A group that only a record holds, linking an item of the drawing; it outlives the
    // history.
    CGroupItem holder;
    Drawing d;
    CRectangle* pOld = FilledRectangle(0, 0, 10, 10);
    CPolyLine* pNew = new CPolyLine;
    holder.AppendItem(CGExtItem(pOld));
    auto* pRecord = new CUndoFillParam;
    pRecord->AppendFill(&holder, CFillStruct());
    d.doc.m_UndoManager.AddUndo(pRecord);
    d.doc.m_UndoManager.ReplaceItem(pOld, pNew);
    EXPECT_EQ(holder.GetHead().m_pItem, pNew);
    EXPECT_EQ(pRecord->m_AffectedList.GetHead(), &holder);
    holder.DetachChildren();
    delete pOld;
    delete pNew;
}
