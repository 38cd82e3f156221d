// Every undo record kind against the stored drawing: store it, carry out the operation as its
// command does and record it, then Undo must give back the stored bytes and Redo the bytes
// after the operation, twice over. Then the kinds' own promises: places kept or not, hints,
// the refused singular transform, the rectangle's conversion, and the menu texts.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/graphes.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/undoclipparams.h"
#include "Dudoviza/document/undoenvelopeparams.h"
#include "Dudoviza/document/undofillparam.h"
#include "Dudoviza/document/undogroupparams.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undokinds.h"
#include "Dudoviza/document/undolayerparam.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoplaceparams.h"
#include "Dudoviza/document/undoshapeparams.h"
#include "Dudoviza/document/undostrokeparam.h"
#include "Dudoviza/items/envelopeframe.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/gsinecurve.h"
#include "platform/core/stringtable.h"
#include "tests/document/doctest.h"
#include "tests/items/itemtest.h"
#include "tests/support/archivebytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using doctest::TestDocument;
using itemtest::TestView;
using testsupport::Store;

namespace {

// Three corners and the way back: Square(150, 20, 10) runs from (150, 20) to (160, 20) to (160,
// 30) and closes at its start. The shape is half a square, with bounds of side by side. The caller
// owns it until a layer, a container or a record takes it.
CPolyLine* Square(double x, double y, double side)
{
    CPolyLine* p = new CPolyLine;
    p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_MOVETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x + side, y), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x + side, y + side), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_CLOSEFIGURE));
    return p;
}

// A drawing of a document: on its first layer a line A, a rectangle B, a sine curve C, two
// paths D and P and an ellipse E (last), on a second layer a circle F. Line widths are 0, so
// that scalings work on the geometry alone and stay exact.
struct UndoDrawing {
    UndoDrawing()
    {
        // Items reach the history through the drawing's document, so the link is set before
        // anything is added: items that record their own steps, such as the dragged rectangle,
        // depend on it.
        all.m_pDoc = &doc;
        all.AddLayer(kFirstLayerName);
        all.AddLayer("Layer 2");
        A = Add(new CLine(CFPoint(10, 10), CFPoint(50, 30)));
        B = Add(new CRectangle(CFPoint(60, 10), CFPoint(120, 50), 5));
        C = new CSineCurve(10, 40, 0.5, 100);
        C->m_Matrix = CFMatrix(1, 0, 20, 0, 1, 100);
        Add(C);
        D = Add(Square(150, 20, 10));
        P = Add(Square(170, 40, 8));
        E = Add(new CEllipse(CFPoint(200, 150), CFPoint(260, 150), 20));
        all.m_pCurLayer = all.m_LayerList.GetTail();
        F = Add(new CCircle(CFPoint(100, 180), 12));
        // Later additions through all.AddItem go to the current layer, so it has to be the first
        // one again: the tests compare the contents of Layer1().
        all.m_pCurLayer = all.m_LayerList.GetHead();
    }
    template <class T>
    T* Add(T* p)
    {
        p->m_LineCharacter.m_dWidth = 0.0;
        all.AddItem(p);
        return p;
    }
    // As stored after a repaint: every item's cached bounds are current.
    std::string Bytes()
    {
        for (POSITION pos = all.m_LayerList.GetHeadPosition(); pos != nullptr;)
            for (CGItem* p : Items(all.m_LayerList.GetNext(pos)->m_Graphes))
                p->GetBoundRect(1);
        return Store([&](CArchive& ar) { all.Serialize(ar); });
    }
    CUndoManager& Undo() { return doc.m_UndoManager; }
    CGraphes& Layer1() { return all.m_LayerList.GetHead()->m_Graphes; }
    std::vector<CGItem*> Items(CGraphes& g)
    {
        // A snapshot of pointers in drawing order. Comparing two of them checks identity as well
        // as order, so a copy in an item's place would not pass.
        std::vector<CGItem*> out;
        for (POSITION pos = g.m_ItemList.GetHeadPosition(); pos != nullptr;)
            out.push_back(g.m_ItemList.GetNext(pos).m_pItem);
        return out;
    }
    // The item that follows one in its layer.
    CGItem* Follower(CGItem* p) { return CGraphes::FromItem(p)->GetFollowingItem(p); }
    void Select(std::initializer_list<CGItem*> items)
    {
        for (CGItem* p : items)
            all.m_SelectedList.AddSelectedItem(CGExtItem(p));
    }
    void ClearSelection()
    {
        // The selection is kept twice, in the list and in each item's flag, so the flags are
        // cleared before RemoveAll drops the list that leads to them.
        for (POSITION pos = all.m_SelectedList.GetHeadPosition(); pos != nullptr;)
            all.m_SelectedList.GetNext(pos).m_pItem->m_bSelected = 0;
        all.m_SelectedList.RemoveAll();
    }
    // The items out of their layer into a new group at the end of the current layer.
    CGroupItem* GroupOf(std::initializer_list<CGItem*> items)
    {
        auto* pGroup = new CGroupItem;
        for (CGItem* p : items) {
            // RemoveItem, as the item passes to the group at once. DeleteItem is used below for
            // items that leave the drawing, still alive, and wait for their record to bring them
            // back.
            all.RemoveItem(p);
            pGroup->AddItem(CGExtItem(p));
        }
        all.AddItem(pGroup);
        return pGroup;
    }

    // The history is destroyed last, after the drawing: it frees only what is out of it.
    TestDocument doc;
    CAllLayer all;
    CLine* A;
    CRectangle* B;
    CSineCurve* C;
    CPolyLine *D, *P;
    CEllipse* E;
    CCircle* F;
};

struct KindCase {
    const char* name;
    int kind;
    // Carries out the operation and returns its record, or null when the operation has
    // recorded itself.
    std::function<CUndoParam*(UndoDrawing&, TestView&)> op;
    // What the bytes cannot show, checked in either state.
    std::function<void(UndoDrawing&, bool applied)> verify = nullptr;
};

// Appends the items in the order given and returns the record as the base type, so that a row can
// fill and return it in one expression. Lists that run parallel to the affected one, such as
// followers or offsets, have to match this order.
CUndoParam* Record(CUndoParam* p, std::initializer_list<CGItem*> items)
{
    for (CGItem* item : items)
        p->m_AffectedList.AddTail(item);
    return p;
}

// A record does not carry out the first run: AddUndo only stores it, so a row performs its
// operation and then describes it. The lists in the record must match what was done, in the same
// order.
std::vector<KindCase> AllKinds()
{
    return {
        {"create", UNDO_CREATE,
         [](UndoDrawing& d, TestView&) {
             CGItem* p = d.Add(new CEllipse(CFPoint(0, 0), CFPoint(30, 0), 10));
             return Record(new CUndoCreateParam, {p});
         }},
        {"delete three neighbours", UNDO_DELETE,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoDeleteParam;
             // Each follower is read before its item goes: B is followed by C, then C by D, then D
             // by P. Undo therefore has to work backwards, D before P, then C before D, then B
             // before C, since B's follower is itself out of the layer at first.
             for (CGItem* p : {static_cast<CGItem*>(d.B), static_cast<CGItem*>(d.C), static_cast<CGItem*>(d.D)}) {
                 r->m_AffectedList.AddTail(p);
                 r->m_FollowerList.AddTail(d.Follower(p));
                 d.all.DeleteItem(p);
             }
             return r;
         }},
        {"delete the last", UNDO_DELETE,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoDeleteParam;
             r->m_AffectedList.AddTail(d.E);
             r->m_FollowerList.AddTail(static_cast<CGItem*>(nullptr));
             d.all.DeleteItem(d.E);
             return r;
         }},
        {"change", UNDO_CHANGE,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoChangeParam;
             // A change swaps objects: the old ellipse goes to the affected list unaltered and a
             // shifted clone takes over. Undo puts old items at the end of the layer, so the row
             // uses E, which was the last one already.
             CGItem* pNew = d.E->Clone(1);
             pNew->Offset(5, 5);
             d.all.DeleteItem(d.E);
             d.all.AddItem(pNew);
             r->m_AffectedList.AddTail(d.E);
             r->m_NewList.AddTail(pNew);
             return r;
         }},
        {"group", UNDO_GROUP,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoGroupParam;
             auto* pGroup = new CGroupItem;
             for (CGItem* p : {static_cast<CGItem*>(d.P), static_cast<CGItem*>(d.E)}) {
                 d.all.RemoveItem(p);
                 pGroup->AddItem(CGExtItem(p));
                 r->m_AffectedList.AddTail(p);
             }
             r->m_pGroup = pGroup;
             d.all.AddItem(pGroup);
             return r;
         }},
        {"ungroup", UNDO_UNGROUP,
         [](UndoDrawing& d, TestView&) {
             // The ellipse plays the group. It has no members to give back, so this row covers
             // just the group object leaving the drawing and returning; real groups follow in
             // ContainersAndTheirMembersSurviveEveryWayOut.
             d.all.DeleteItem(d.E);
             return Record(new CUndoUngroupParam, {d.E});
         }},
        {"delete the current layer", UNDO_DELETELAYER,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoDeleteLayerParam;
             // The layer pointer has to be taken before DeleteLayer, while the list still leads to
             // it. A is selected first so that the check can see the deletion drop it from the
             // selection.
             r->m_pLayer = d.all.m_LayerList.GetHead();
             r->m_nIndex = 0;
             d.A->m_bSelected = 0;
             d.all.m_SelectedList.AddSelectedItem(CGExtItem(d.A));
             d.all.DeleteLayer(0);
             return r;
         },
         [](UndoDrawing& d, bool applied) {
             // The second layer is current in both states: after Undo the list again has two
             // layers, but the returned one at the head does not become current, and A is not
             // selected again either.
             EXPECT_EQ(d.all.m_pCurLayer, d.all.m_LayerList.GetTail());
             EXPECT_EQ(d.all.m_SelectedList.FindItem(d.A) != nullptr, false) << "its items leave the selection";
             EXPECT_EQ(d.all.m_LayerList.GetCount(), applied ? 1 : 2);
         }},
        {"move", UNDO_MOVE,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoMoveParam;
             r->m_dOffsetX = 3, r->m_dOffsetY = -4;
             for (CGItem* p : {static_cast<CGItem*>(d.A), static_cast<CGItem*>(d.C)}) {
                 p->Offset(3, -4);
                 r->m_AffectedList.AddTail(p);
             }
             return r;
         }},
        {"rotate", UNDO_ROTATE,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoRotateParam;
             r->m_ptCenter = CFPoint(50, 50);
             // The rotation is a complex number, cosine and sine: (0, 1) is a quarter turn. With 0
             // and 1 as its parts, turning there and back involves no rounding, so the stored
             // bytes can match exactly.
             r->m_Rotation = CFComplex(0, 1);
             for (CGItem* p : {static_cast<CGItem*>(d.A), static_cast<CGItem*>(d.C), static_cast<CGItem*>(d.D)}) {
                 p->RotateCS(r->m_ptCenter, r->m_Rotation);
                 r->m_AffectedList.AddTail(p);
             }
             return r;
         }},
        {"rectangle radius drag", UNDO_RECTSHAPE,
         [](UndoDrawing& d, TestView& view) -> CUndoParam* {
             // B spans (60, 10) to (120, 50) with radius 5, so a radius handle lies at x = 60 + 5
             // on the edge y = 50. Dragging it to x = 70 gives radius 70 - 60 = 10. The rectangle
             // adds the record itself during the drag, hence the null.
             d.B->OnEditLButtonDown(&view, 0, view.DocToClient(CFPoint(65, 50)));
             d.B->OnEditMouseMove(&view, 1, view.DocToClient(CFPoint(70, 45)));
             d.B->OnEditLButtonUp(&view, 0, view.DocToClient(CFPoint(70, 45)));
             EXPECT_EQ(d.B->GetRadius(), 10);
             return nullptr;
         }},
        {"explode", UNDO_EXPLODE,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoExplodeParam;
             d.all.DeleteItem(d.P);
             // An explode record carries two inner records, one for groups taken apart and one for
             // items changed into others, each with its own lists. P plays the group here and E
             // the changed item.
             r->m_UngroupParam.m_AffectedList.AddTail(d.P);
             CGItem* pNew = d.E->Clone(1);
             pNew->Offset(1, 1);
             d.all.DeleteItem(d.E);
             d.all.AddItem(pNew);
             r->m_ChangeParam.m_AffectedList.AddTail(d.E);
             r->m_ChangeParam.m_NewList.AddTail(pNew);
             EXPECT_EQ(r->m_UngroupParam.m_nKind, UNDO_UNGROUP);
             EXPECT_EQ(r->m_ChangeParam.m_nKind, UNDO_CHANGE);
             return r;
         }},
        {"scale", UNDO_SCALE,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoScaleParam;
             // Redo does the first scaling, so the operation and a later Redo use the same
             // arithmetic. The factors 2 and 4 are powers of two: multiplying and dividing by them
             // loses no bits, which lets Undo reach the stored bytes.
             r->m_dScaleX = 2, r->m_dScaleY = 4, r->m_ptOffset = CFPoint(8, 16);
             r->m_AffectedList.AddTail(d.A);
             r->m_AffectedList.AddTail(d.D);
             r->Redo(&d.Undo());
             return r;
         }},
        {"transform", UNDO_TRANSFORM,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoTransformParam;
             // The determinant is 2 * 1 - 1 * 0 = 2, so the inverse has the entries 0.5, -0.5, 0
             // and 1 and shifts of -1.5 and 0, all exact in binary. A determinant of 3 would bring
             // rounding into Undo.
             r->m_Matrix = CFMatrix(2, 1, 3, 0, 1, 0);
             r->m_AffectedList.AddTail(d.C);
             r->m_AffectedList.AddTail(d.D);
             r->Redo(&d.Undo());
             return r;
         }},
        {"rotation centre", UNDO_MOVEROTATECENTER,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoMoveRotateCenterParam;
             // The record receives the old offset alone, so for Redo to work Undo has to keep the
             // item's new offset in exchange.
             r->m_ptOffset = d.B->m_ptRotateOffset;
             d.B->m_ptRotateOffset = CFPoint(5, 6);
             return Record(r, {d.B});
         }},
        {"fill", UNDO_FILL,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoFillParam;
             r->m_NewFill.m_nKind = FILL_EVENODD;
             for (CGItem* p : {static_cast<CGItem*>(d.A), static_cast<CGItem*>(d.B)}) {
                 p->SaveFillStruct(*r);
                 p->SetFillStruct(r->m_NewFill);
             }
             return r;
         }},
        {"stroke", UNDO_STROKE,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoStrokeParam;
             r->m_NewLine.m_dWidth = 3;
             r->m_NewLine.m_nCap = 1;
             for (CGItem* p : {static_cast<CGItem*>(d.B), static_cast<CGItem*>(d.C)}) {
                 p->SaveLineCharacter(*r);
                 p->SetLineCharacter(r->m_NewLine, r->m_nLineMode);
             }
             return r;
         }},
        {"sine curve handle drag", UNDO_SINESHAPE,
         [](UndoDrawing& d, TestView& view) -> CUndoParam* {
             // The end handle sits on the curve at x = 100 in its own coordinates, and the matrix
             // takes it to document coordinates. Releasing at the point for x = 60 shortens the
             // curve to about 60; client points are whole pixels, hence the tolerance of 1.
             const CFPoint end = d.C->m_Matrix.TransformPoint(CFPoint(100, d.C->GetYAt(100)));
             const CFPoint to = d.C->m_Matrix.TransformPoint(CFPoint(60, d.C->GetYAt(60)));
             d.C->OnEditLButtonDown(&view, 0, view.DocToClient(end));
             d.C->OnEditLButtonUp(&view, 0, view.DocToClient(to));
             EXPECT_NEAR(d.C->m_dLength, 60, 1);
             return nullptr;
         }},
        {"path reshaped", UNDO_POLYLINESHAPE,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoPolyLineShapeParam;
             // AddTail with a list appends copies of its points, so the record keeps the shape
             // from before the edit. The second point then moves from x = 160 to 167, and because
             // the points are changed directly, the cached bounds have to be marked invalid by
             // hand.
             r->m_PointList.AddTail(&d.D->m_PointList);
             d.D->m_PointList.GetAt(d.D->m_PointList.FindIndex(1)).x += 7;
             d.D->SetBoundsValid(0);
             return Record(r, {d.D});
         }},
        {"paths extracted", UNDO_POLYLINEEXTRACT,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoPolyLineExtractParam;
             r->m_ShapeParam.m_PointList.AddTail(&d.D->m_PointList);
             r->m_ShapeParam.m_AffectedList.AddTail(d.D);
             d.D->m_PointList.RemoveTail();
             d.D->SetBoundsValid(0);
             CGItem* pPiece = d.Add(Square(0, 0, 3));
             r->m_CreateParam.m_AffectedList.AddTail(pPiece);
             return r;
         }},
        {"rectangle turned into a path by a rotation", UNDO_TYPECONVERT,
         [](UndoDrawing& d, TestView&) -> CUndoParam* {
             // RotateCS on a rectangle can return another object, here a path, and records the
             // conversion itself. A caller must go on with the returned pointer, as d.B has left
             // the drawing.
             CGItem* pPath = d.B->RotateCS(CFPoint(0, 0), CFComplex(0, 1));
             EXPECT_EQ(pPath->GetItemType(), ITEM_POLYLINE);
             return nullptr;
         }},
        {"clip by curves", UNDO_CLIP,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoClipParam;
             CPolyLine* pCut = Square(10, 10, 40);
             // The cut path goes in before A while A's position still exists; deleting A first
             // would leave no place to insert at. The layer then reads cut path, B, D, P, E, since
             // C is deleted outright with D noted as its follower.
             d.Layer1().InsertItemBefore(pCut, d.A->GetPosition());
             d.all.DeleteItem(d.A);
             r->m_ConvertParam.m_AffectedList.AddTail(d.A);
             r->m_ConvertParam.m_NewList.AddTail(pCut);
             r->m_DeleteParam.m_AffectedList.AddTail(d.C);
             r->m_DeleteParam.m_FollowerList.AddTail(d.Follower(d.C));
             d.all.DeleteItem(d.C);
             return r;
         }},
        {"align", UNDO_POSITIONCHANGE,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoPositionChangeParam;
             d.A->Offset(1, 2);
             d.D->Offset(-3, 0.5);
             r->m_OffsetList.AddTail(CFPoint(1, 2));
             r->m_OffsetList.AddTail(CFPoint(-3, 0.5));
             return Record(r, {d.A, d.D});
         }},
        {"same size", UNDO_SAMESIZE,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoPositionBoundRectChange;
             // The old bounds are taken before the fit. D is 10 by 10, so the new rectangle scales
             // it by 2 and 4, and the way back by a half and a quarter is exact.
             r->m_RectList.AddTail(d.D->GetBoundRect(0));
             d.D->FitToRect(CFRect(0, 0, 20, 40));
             return Record(r, {d.D});
         }},
        {"envelope added", UNDO_ADDENVELOPE,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoAddEnvelopeParam;
             // Record and item share the one frame. The stored bytes do not show it, so the check
             // looks at the pointer: set while applied, null after Undo.
             r->m_pFrame = new CEnvelopeFrame;
             d.A->m_pEnvelope = r->m_pFrame;
             return Record(r, {d.A});
         },
         [](UndoDrawing& d, bool applied) { EXPECT_EQ(d.A->m_pEnvelope != nullptr, applied); }},
        {"envelope deleted", UNDO_DELENVELOPE,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoDelEnvelopeParam;
             // A never had a frame; the row starts in the applied state, with the frame already in
             // the record, and the first Undo puts it on A.
             r->m_pFrame = new CEnvelopeFrame;
             return Record(r, {d.A});
         },
         [](UndoDrawing& d, bool applied) { EXPECT_EQ(d.A->m_pEnvelope != nullptr, !applied); }},
        {"enveloping a single item", UNDO_ENVTRANS,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoEnvTransParam;
             CGItem* pDistorted = d.C->Clone(1);
             pDistorted->Offset(5, 5);
             d.C->m_pEnvelope = new CEnvelopeFrame;
             // The distorted clone is inserted while C still marks the place, and only then is C
             // taken out. The frame moves over to the clone and C's pointer is cleared, so that
             // one item at a time carries it; the record collects the plain C as the leaf to bring
             // back.
             d.Layer1().InsertItemBefore(pDistorted, d.C->GetPosition());
             d.Layer1().RemoveItem(d.C);
             pDistorted->m_pEnvelope = d.C->m_pEnvelope;
             d.C->m_pEnvelope = nullptr;
             CollectLeafItems(d.C, r);
             return Record(r, {pDistorted});
         },
         [](UndoDrawing& d, bool) {
             // The frame stays on whichever version is in the drawing.
             const std::vector<CGItem*> items = d.Items(d.Layer1());
             EXPECT_NE(items[2]->m_pEnvelope, nullptr);
         }},
        {"paths reversed", UNDO_POLYLINEEDIT,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoPolyLineEditParam;
             for (CPolyLine* p : {d.D, d.P}) {
                 CPLPointList reversed;
                 p->GetReversedPoints(reversed);
                 // Each path gets its own heap copy of the old points, in step with the affected
                 // list. Nothing here deletes these lists: they belong to the record from now on.
                 r->m_PointLists.AddTail(new CPLPointList(p->m_PointList));
                 p->m_PointList.RemoveAll();
                 p->m_PointList.AddTail(&reversed);
                 p->SetBoundsValid(0);
                 r->m_AffectedList.AddTail(p);
             }
             return r;
         }},
        {"put into a clip container", UNDO_VIRTUALCLIP,
         [](UndoDrawing& d, TestView&) {
             auto* r = new CUndoVirtualClipParam;
             d.all.RemoveItem(d.D);
             auto* pContainer = new CGClipItem(d.D);
             r->m_AffectedList.AddTail(d.D);
             for (CGItem* p : {static_cast<CGItem*>(d.P), static_cast<CGItem*>(d.E)}) {
                 d.all.RemoveItem(p);
                 pContainer->m_ClippedItems.AddTail(p);
                 r->m_AffectedList.AddTail(p);
             }
             r->m_pContainer = pContainer;
             d.all.AddItem(pContainer);
             return r;
         }},
        {"taken from a clip container", UNDO_UNVIRTUALCLIP,
         [](UndoDrawing& d, TestView&) {
             // The ellipse stands in for a container that held a line and its clip path.
             auto* r = new CUndoUnVirtualClipParam;
             CLine* pHeld = new CLine(CFPoint(1, 1), CFPoint(9, 9));
             CPolyLine* pClip = Square(0, 0, 10);
             d.all.DeleteItem(d.E);
             d.Layer1().AddItem(pHeld);
             d.Layer1().AddItem(pClip);
             r->m_ClippedList.AddTail(pHeld);
             r->m_pClipPath = pClip;
             return Record(r, {d.E});
         }},
    };
}

} // namespace

class UndoKindTest : public itemtest::ItemTest {};

TEST_F(UndoKindTest, EveryKindGivesBackTheStoredDrawing)
{
    for (const KindCase& c : AllKinds()) {
        SCOPED_TRACE(c.name);
        UndoDrawing d;
        TestView view;
        const std::string before = d.Bytes();
        CUndoParam* pRecord = c.op(d, view);
        const std::string after = d.Bytes();
        if (pRecord != nullptr)
            d.Undo().AddUndo(pRecord);
        ASSERT_TRUE(d.Undo().CanUndo());
        EXPECT_EQ(d.Undo().m_UndoList.GetTail()->m_nKind, c.kind);
        // An unchanged drawing would let a record that does nothing pass. The two envelope kinds
        // are exempt, as a frame leaves no trace in the bytes.
        if (c.kind != UNDO_ADDENVELOPE && c.kind != UNDO_DELENVELOPE) {
            EXPECT_NE(after, before);
        }
        // The second round shows that Undo and Redo leave the record itself intact, which matters
        // for kinds that exchange data with the drawing. The loop ends on Redo, so the drawing is
        // destroyed with its record applied.
        for (int round = 0; round < 2; ++round) {
            d.Undo().Undo();
            EXPECT_EQ(d.Bytes(), before) << "undo, round " << round;
            if (c.verify)
                c.verify(d, false);
            d.Undo().Redo();
            EXPECT_EQ(d.Bytes(), after) << "redo, round " << round;
            if (c.verify)
                c.verify(d, true);
        }
    }
}

// Grouping, ungrouping, clipping and unclipping with the real containers. Whichever way the
// record leaves the history, the container and its members are freed exactly once: a member
// the drawing holds must outlive the container, a container out of the drawing must not take
// the drawing's items along (the sanitizer build reports either fault).
TEST_F(UndoKindTest, ContainersAndTheirMembersSurviveEveryWayOut)
{
    struct Case {
        const char* name;
        // The drawing before the operation: the containers it starts with, the selection.
        std::function<void(UndoDrawing&)> setup;
        std::function<CUndoParam*(UndoDrawing&)> op;
    };
    // Filled by the setups that need them and read by the matching op. The lambdas capture them by
    // reference, and since setup runs again for every drawing, they refer to the current one's
    // objects.
    CGroupItem* pGroup = nullptr;
    CGClipItem* pContainer = nullptr;
    CLine* pHeld = nullptr;
    const std::vector<Case> cases = {
        {"group", [&](UndoDrawing& d) { d.Select({d.P, d.E}); },
         [&](UndoDrawing& d) -> CUndoParam* {
             auto* r = new CUndoGroupParam;
             // The selection is emptied while P and E are still in the layer, and the group is
             // selected once it is in. Undo selects the members again, which is why setup begins
             // with them selected.
             d.ClearSelection();
             r->m_pGroup = d.GroupOf({d.P, d.E});
             d.Select({r->m_pGroup});
             return Record(r, {d.P, d.E});
         }},
        {"ungroup",
         [&](UndoDrawing& d) {
             pGroup = d.GroupOf({d.P, d.E});
             d.Select({pGroup});
         },
         [&](UndoDrawing& d) -> CUndoParam* {
             d.ClearSelection();
             d.all.DeleteItem(pGroup);
             for (CGItem* p : {static_cast<CGItem*>(d.P), static_cast<CGItem*>(d.E)}) {
                 // The group keeps P and E in its member list while the layer holds them too. If
                 // the group is freed in this state, it must leave its members alone.
                 d.Layer1().AddItem(p);
                 d.Select({p});
             }
             return Record(new CUndoUngroupParam, {pGroup});
         }},
        // The path clicked as the clip path was in the drawing too; the record lists it first.
        // Undo selects it with the items, so here it starts selected.
        {"put into a clip container", [&](UndoDrawing& d) { d.Select({d.D, d.P, d.E}); },
         [&](UndoDrawing& d) -> CUndoParam* {
             auto* r = new CUndoVirtualClipParam;
             d.ClearSelection();
             d.all.RemoveItem(d.D);
             auto* pNew = new CGClipItem(d.D);
             r->m_AffectedList.AddTail(d.D);
             for (CGItem* p : {static_cast<CGItem*>(d.P), static_cast<CGItem*>(d.E)}) {
                 d.all.RemoveItem(p);
                 pNew->m_ClippedItems.AddTail(p);
             }
             d.all.AddItem(pNew);
             d.Select({pNew});
             r->m_pContainer = pNew;
             return Record(r, {d.P, d.E});
         }},
        {"taken from a clip container",
         // Undo brings the container back unselected, so it starts unselected.
         [&](UndoDrawing& d) {
             pHeld = new CLine(CFPoint(1, 1), CFPoint(9, 9));
             pContainer = new CGClipItem(Square(0, 0, 10));
             pContainer->m_ClippedItems.AddTail(pHeld);
             d.all.AddItem(pContainer);
             // As stored after a repaint.
             pHeld->GetBoundRect(1);
         },
         [&](UndoDrawing& d) -> CUndoParam* {
             auto* r = new CUndoUnVirtualClipParam;
             d.all.DeleteItem(pContainer);
             d.Layer1().AddItem(pHeld);
             d.Layer1().AddItem(pContainer->m_pClipPath);
             d.Select({pHeld, pContainer->m_pClipPath});
             r->m_ClippedList.AddTail(pHeld);
             r->m_pClipPath = pContainer->m_pClipPath;
             return Record(r, {pContainer});
         }},
    };
    // Two ways end by a later record and two by the history's own destruction, each with the
    // record applied or undone. Which state it is in decides who owns the members and so what has
    // to be freed.
    enum class Out { DiscardApplied, DiscardUndone, DestroyedApplied, DestroyedUndone };
    for (const Case& c : cases) {
        for (Out out : {Out::DiscardApplied, Out::DiscardUndone, Out::DestroyedApplied, Out::DestroyedUndone}) {
            SCOPED_TRACE(std::string(c.name) + ", way out " + std::to_string(static_cast<int>(out)));
            UndoDrawing d;
            const auto selection = [&d] {
                std::vector<CGItem*> list;
                for (POSITION pos = d.all.m_SelectedList.GetHeadPosition(); pos != nullptr;)
                    list.push_back(d.all.m_SelectedList.GetNext(pos).m_pItem);
                return list;
            };
            c.setup(d);
            const std::vector<CGItem*> itemsBefore = d.Items(d.Layer1());
            const std::vector<CGItem*> selectedBefore = selection();
            const std::string before = d.Bytes();
            d.Undo().AddUndo(c.op(d));
            const std::vector<CGItem*> itemsAfter = d.Items(d.Layer1());
            const std::vector<CGItem*> selectedAfter = selection();
            const std::string after = d.Bytes();
            for (int round = 0; round < 2; ++round) {
                d.Undo().Undo();
                EXPECT_EQ(d.Items(d.Layer1()), itemsBefore) << "round " << round;
                EXPECT_EQ(selection(), selectedBefore) << "round " << round;
                EXPECT_TRUE(d.Bytes() == before) << "round " << round;
                d.Undo().Redo();
                EXPECT_EQ(d.Items(d.Layer1()), itemsAfter) << "round " << round;
                EXPECT_EQ(selection(), selectedAfter) << "round " << round;
                EXPECT_TRUE(d.Bytes() == after) << "round " << round;
            }
            // Both rounds end on Redo, so the record is applied at this point, and the undone
            // cases need one more Undo.
            const bool undone = out == Out::DiscardUndone || out == Out::DestroyedUndone;
            if (undone)
                d.Undo().Undo();
            if (out == Out::DiscardApplied || out == Out::DiscardUndone) {
                // A later record pushes this one out: past the limit, or over the undone one.
                d.doc.m_nUndoSteps = 1;
                // The move is carried out before it is recorded, as the record describes it. With
                // a limit of 1 the new record trims an applied one; an undone one is dropped as
                // redo history instead. Either way one record is left.
                d.A->Offset(1, 0);
                auto* pMove = new CUndoMoveParam;
                pMove->m_dOffsetX = 1;
                d.Undo().AddUndo(Record(pMove, {d.A}));
                ASSERT_EQ(d.Undo().m_UndoList.GetCount(), 1);
                // Every item the drawing holds is still alive.
                EXPECT_EQ(d.Items(d.Layer1()), undone ? itemsBefore : itemsAfter);
                // The result is not compared: storing reads every item in the drawing, so one that
                // was freed by mistake shows up in the sanitizer build.
                d.Bytes();
            }
        }
    }
}

// Enveloping a group swaps the versions of its leaves in the group's own member slots, in
// the order the leaves were collected; the group stays in the drawing.
TEST_F(UndoKindTest, EnvelopingAGroupSwapsItsMembers)
{
    UndoDrawing d;
    auto* pGroup = new CGroupItem;
    for (CGItem* p : {static_cast<CGItem*>(d.P), static_cast<CGItem*>(d.E)}) {
        d.all.RemoveItem(p);
        pGroup->AddItem(CGExtItem(p));
    }
    d.all.AddItem(pGroup);
    const auto members = [pGroup] {
        std::vector<CGItem*> out;
        for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;)
            out.push_back(pGroup->GetNext(pos).m_pItem);
        return out;
    };
    auto* r = new CUndoEnvTransParam;
    // The leaves are collected while the group still holds the plain versions. DetachChildren then
    // empties the group without freeing P and E, which the record needs, before the clones move
    // into the slots.
    CollectLeafItems(pGroup, r);
    CGItem* pDistortedP = d.P->Clone(1);
    CGItem* pDistortedE = d.E->Clone(1);
    pDistortedP->Offset(5, 5);
    pDistortedE->Offset(5, 5);
    pGroup->DetachChildren();
    pGroup->AddItem(CGExtItem(pDistortedP));
    pGroup->AddItem(CGExtItem(pDistortedE));
    d.Undo().AddUndo(Record(r, {pGroup}));
    // The clones lie 5 further in each direction, so the group's left edge tells which versions it
    // holds, provided its bounds are computed afresh.
    const CFRect distorted = pGroup->GetBoundRect(1);

    d.Undo().Undo();
    EXPECT_EQ(members(), (std::vector<CGItem*>{d.P, d.E}));
    EXPECT_EQ(d.Items(d.Layer1()).back(), pGroup);
    EXPECT_NE(pGroup->GetBoundRect(1).left, distorted.left) << "the group's bounds follow its members";
    d.Undo().Redo();
    EXPECT_EQ(members(), (std::vector<CGItem*>{pDistortedP, pDistortedE}));
    EXPECT_EQ(pGroup->GetBoundRect(1).left, distorted.left);
    // The history frees the plain versions it holds now; the drawing the distorted ones.
}

TEST_F(UndoKindTest, PlacesKeptAndPlacesLost)
{
    // Delete: a follower that has left the layer since sends the item to the end.
    {
        UndoDrawing d;
        auto* r = new CUndoDeleteParam;
        r->m_AffectedList.AddTail(d.B);
        r->m_FollowerList.AddTail(d.C);
        d.all.DeleteItem(d.B);
        d.Undo().AddUndo(r);
        // C is B's noted follower. With it out of the layer the place is unknown, and B lands
        // behind E instead of between A and D.
        d.all.RemoveItem(d.C);
        d.Undo().Undo();
        EXPECT_EQ(d.Items(d.Layer1()), (std::vector<CGItem*>{d.A, d.D, d.P, d.E, d.B}));
        EXPECT_EQ(d.B->m_bSelected, 1);
        // RemoveItem left C with no owner, so it goes back into the drawing to be freed with it.
        d.all.AddItem(d.C);
    }
    // Create: Redo puts the created items back at the ends of their layers, in their order.
    {
        UndoDrawing d;
        CGItem* p1 = d.Add(Square(0, 0, 1));
        CGItem* p2 = d.Add(Square(0, 0, 2));
        d.Undo().AddUndo(Record(new CUndoCreateParam, {p1, p2}));
        d.Undo().Undo();
        EXPECT_EQ(d.Items(d.Layer1()).size(), 6u);
        d.Undo().Redo();
        EXPECT_EQ(d.Items(d.Layer1()), (std::vector<CGItem*>{d.A, d.B, d.C, d.D, d.P, d.E, p1, p2}));
        EXPECT_EQ(p1->m_bSelected, 0);
    }
    // Change: Undo appends the old items, in their order, and selects them.
    {
        UndoDrawing d;
        auto* r = new CUndoChangeParam;
        // The layer reads C, D, P, E and the new item once A and B are gone. Undo takes the new
        // one out and appends A and B, so they end up last although they began first.
        CGItem* pNew = d.Add(Square(0, 0, 5));
        for (CGItem* p : {static_cast<CGItem*>(d.A), static_cast<CGItem*>(d.B)}) {
            d.all.DeleteItem(p);
            r->m_AffectedList.AddTail(p);
        }
        r->m_NewList.AddTail(pNew);
        d.Undo().AddUndo(r);
        d.Undo().Undo();
        EXPECT_EQ(d.Items(d.Layer1()), (std::vector<CGItem*>{d.C, d.D, d.P, d.E, d.A, d.B}));
        EXPECT_EQ(d.all.m_SelectedList.GetCount(), 2);
    }
}

// Records of several items put them back lying over one another as they did: after Undo the
// layer reads as before the operation, after Redo as after it.
TEST_F(UndoKindTest, SeveralItemsComeBackInTheirOrder)
{
    struct Case {
        const char* name;
        std::function<CUndoParam*(UndoDrawing&)> op;
    };
    const Case cases[] = {
        {"create three",
         [](UndoDrawing& d) {
             // The elements of a braced list are evaluated from left to right, so the three paths
             // enter the layer in the order they are recorded.
             return Record(new CUndoCreateParam, {d.Add(Square(0, 0, 1)), d.Add(Square(0, 0, 2)), d.Add(Square(0, 0, 3))});
         }},
        {"delete three apart, the last among them",
         [](UndoDrawing& d) {
             // The followers noted are C, P and null, since the neighbours in between stay in the
             // layer. Undo has to handle both kinds, a place before an item and the end.
             auto* r = new CUndoDeleteParam;
             for (CGItem* p : {static_cast<CGItem*>(d.B), static_cast<CGItem*>(d.D), static_cast<CGItem*>(d.E)}) {
                 r->m_AffectedList.AddTail(p);
                 r->m_FollowerList.AddTail(d.Follower(p));
                 d.all.DeleteItem(p);
             }
             return r;
         }},
        {"change the last three into three new ones",
         [](UndoDrawing& d) {
             auto* r = new CUndoChangeParam;
             for (CGItem* p : {static_cast<CGItem*>(d.D), static_cast<CGItem*>(d.P), static_cast<CGItem*>(d.E)}) {
                 d.all.DeleteItem(p);
                 r->m_AffectedList.AddTail(p);
             }
             for (double side : {1.0, 2.0, 3.0})
                 r->m_NewList.AddTail(d.Add(Square(0, 0, side)));
             return r;
         }},
        {"convert three in place",
         [](UndoDrawing& d) {
             auto* r = new CUndoTypeConvertParam;
             for (CGItem* p : {static_cast<CGItem*>(d.B), static_cast<CGItem*>(d.C), static_cast<CGItem*>(d.D)}) {
                 CPolyLine* pNew = Square(0, 0, 4);
                 d.Layer1().InsertItemBefore(pNew, p->GetPosition());
                 d.all.DeleteItem(p);
                 r->m_AffectedList.AddTail(p);
                 r->m_NewList.AddTail(pNew);
             }
             return r;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoDrawing d;
        const std::vector<CGItem*> before = d.Items(d.Layer1());
        d.Undo().AddUndo(c.op(d));
        const std::vector<CGItem*> after = d.Items(d.Layer1());
        // Guards the rounds below: if the operation changed nothing, an Undo that does nothing
        // would pass.
        ASSERT_NE(after, before);
        for (int round = 0; round < 2; ++round) {
            d.Undo().Undo();
            EXPECT_EQ(d.Items(d.Layer1()), before) << "undo, round " << round;
            d.Undo().Redo();
            EXPECT_EQ(d.Items(d.Layer1()), after) << "redo, round " << round;
        }
    }
}

// An item placed without an undo step after recorded operations (a barcode) stays where it
// is through Undo all and Redo all: every record puts its items back where it took them out,
// and the drawing is stored to the bytes of before.
TEST_F(UndoKindTest, AnItemPlacedWithoutAStepKeepsItsPlaceThroughUndoAndRedo)
{
    struct Case {
        const char* name;
        // Carries out the operations and returns their records, oldest first.
        std::function<std::vector<CUndoParam*>(UndoDrawing&)> ops;
    };
    const Case cases[] = {
        {"create two",
         [](UndoDrawing& d) {
             return std::vector<CUndoParam*>{Record(new CUndoCreateParam, {d.Add(Square(0, 0, 1))}),
                                             Record(new CUndoCreateParam, {d.Add(Square(0, 0, 2))})};
         }},
        {"change",
         [](UndoDrawing& d) {
             auto* r = new CUndoChangeParam;
             d.all.DeleteItem(d.D);
             r->m_AffectedList.AddTail(d.D);
             r->m_NewList.AddTail(d.Add(Square(0, 0, 5)));
             return std::vector<CUndoParam*>{r};
         }},
        {"group two from the middle",
         [](UndoDrawing& d) {
             auto* r = new CUndoGroupParam;
             // C and D leave the middle and the group is appended. The unrecorded item then
             // follows the group, so Redo cannot simply append the group again.
             r->m_pGroup = d.GroupOf({d.C, d.D});
             return std::vector<CUndoParam*>{Record(r, {d.C, d.D})};
         }},
        {"ungroup two groups",
         [](UndoDrawing& d) {
             // The groups are built without a record, so the history begins with the ungrouping.
             // One record covers both groups, whose members then lie in the layer as B, C, D, P
             // behind A and E.
             CGroupItem* pFirst = d.GroupOf({d.B, d.C});
             CGroupItem* pSecond = d.GroupOf({d.D, d.P});
             for (CGroupItem* pGroup : {pFirst, pSecond}) {
                 d.all.DeleteItem(pGroup);
                 for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;)
                     d.Layer1().AddItem(pGroup->GetNext(pos).m_pItem);
             }
             return std::vector<CUndoParam*>{Record(new CUndoUngroupParam, {pFirst, pSecond})};
         }},
        {"explode a group and a relief",
         [](UndoDrawing& d) {
             auto* r = new CUndoExplodeParam;
             CGroupItem* pGroup = d.GroupOf({d.B, d.C});
             d.all.DeleteItem(pGroup);
             d.Layer1().AddItem(d.B);
             d.Layer1().AddItem(d.C);
             r->m_UngroupParam.m_AffectedList.AddTail(pGroup);
             d.all.DeleteItem(d.P);
             r->m_ChangeParam.m_AffectedList.AddTail(d.P);
             r->m_ChangeParam.m_NewList.AddTail(d.Add(Square(0, 0, 7)));
             return std::vector<CUndoParam*>{r};
         }},
        {"put into a clip container",
         [](UndoDrawing& d) {
             auto* r = new CUndoVirtualClipParam;
             d.all.RemoveItem(d.D);
             auto* pContainer = new CGClipItem(d.D);
             r->m_AffectedList.AddTail(d.D);
             for (CGItem* p : {static_cast<CGItem*>(d.B), static_cast<CGItem*>(d.C)}) {
                 d.all.RemoveItem(p);
                 pContainer->m_ClippedItems.AddTail(p);
                 r->m_AffectedList.AddTail(p);
             }
             r->m_pContainer = pContainer;
             d.all.AddItem(pContainer);
             return std::vector<CUndoParam*>{r};
         }},
        {"taken from a clip container",
         [](UndoDrawing& d) {
             auto* pContainer = new CGClipItem(Square(0, 0, 10));
             CLine* pHeld = new CLine(CFPoint(1, 1), CFPoint(9, 9));
             pContainer->m_ClippedItems.AddTail(pHeld);
             d.all.AddItem(pContainer);
             auto* r = new CUndoUnVirtualClipParam;
             d.all.DeleteItem(pContainer);
             d.Layer1().AddItem(pHeld);
             d.Layer1().AddItem(pContainer->m_pClipPath);
             r->m_ClippedList.AddTail(pHeld);
             r->m_pClipPath = pContainer->m_pClipPath;
             return std::vector<CUndoParam*>{Record(r, {pContainer})};
         }},
        {"paths extracted",
         [](UndoDrawing& d) {
             auto* r = new CUndoPolyLineExtractParam;
             r->m_ShapeParam.m_PointList.AddTail(&d.D->m_PointList);
             r->m_ShapeParam.m_AffectedList.AddTail(d.D);
             d.D->m_PointList.RemoveTail();
             d.D->SetBoundsValid(0);
             r->m_CreateParam.m_AffectedList.AddTail(d.Add(Square(0, 0, 3)));
             return std::vector<CUndoParam*>{r};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoDrawing d;
        const std::vector<CUndoParam*> records = c.ops(d);
        for (CUndoParam* pRecord : records)
            d.Undo().AddUndo(pRecord);
        // The item without a step goes in after the recorded ones. A Redo that appended would put
        // its items behind this one and change the order, which the comparison after each round
        // would show.
        d.Add(Square(300, 300, 20));
        const std::vector<CGItem*> items = d.Items(d.Layer1());
        const std::string bytes = d.Bytes();
        for (int round = 0; round < 2; ++round) {
            for (size_t i = 0; i < records.size(); ++i)
                d.Undo().Undo();
            for (size_t i = 0; i < records.size(); ++i)
                d.Undo().Redo();
            EXPECT_EQ(d.Items(d.Layer1()), items) << "round " << round;
            EXPECT_TRUE(d.Bytes() == bytes) << "round " << round;
        }
    }
}

// A place that is gone by Redo (the barcode the items lay under deleted meanwhile, another
// placed) sends the items to the end, still in their order.
TEST_F(UndoKindTest, RedoAfterThePlaceIsGoneAppends)
{
    UndoDrawing d;
    CGItem* p1 = d.Add(Square(0, 0, 1));
    d.Undo().AddUndo(Record(new CUndoCreateParam, {p1}));
    CGItem* p2 = d.Add(Square(0, 0, 2));
    d.Undo().AddUndo(Record(new CUndoCreateParam, {p2}));
    CGItem* pBarcode = d.Add(Square(300, 300, 20));
    // p2 goes out first, with the barcode behind it, then p1, which by now is also directly
    // followed by the barcode. Both records therefore note the same place.
    d.Undo().Undo();
    d.Undo().Undo();
    // Gone for good: the records must not read it.
    d.all.RemoveItem(pBarcode);
    delete pBarcode;
    CGItem* pOther = d.Add(Square(300, 300, 30));
    d.Undo().Redo();
    d.Undo().Redo();
    EXPECT_EQ(d.Items(d.Layer1()), (std::vector<CGItem*>{d.A, d.B, d.C, d.D, d.P, d.E, pOther, p1, p2}));
}

// The allocator may hand a deleted follower's address to the next item made; the release
// build does so at once. The same object taken out and put back with a new id is that later
// item, whatever the allocator: neither the place a record noted nor a deletion's follower
// may be taken for it.
TEST_F(UndoKindTest, AnotherItemAtTheFollowersAddressIsNotTheFollower)
{
    const auto standInAtSameAddress = [](UndoDrawing& d, CGItem* pGone) {
        d.all.RemoveItem(pGone);
        // An id of -1 makes AddItem hand out a new one. The address stays the same, so a record
        // that compared only pointers would take the item for the follower it noted.
        pGone->SetID(-1);
        d.all.AddItem(pGone);
    };
    {
        SCOPED_TRACE("place noted by a creation");
        UndoDrawing d;
        CGItem* p1 = d.Add(Square(0, 0, 1));
        d.Undo().AddUndo(Record(new CUndoCreateParam, {p1}));
        CGItem* pNext = d.Add(Square(300, 300, 20));
        d.Undo().Undo();
        standInAtSameAddress(d, pNext);
        // p1 belongs at the end, behind pLast. A record misled by the address would put it in
        // front of pNext instead.
        CGItem* pLast = d.Add(Square(300, 300, 30));
        d.Undo().Redo();
        EXPECT_EQ(d.Items(d.Layer1()), (std::vector<CGItem*>{d.A, d.B, d.C, d.D, d.P, d.E, pNext, pLast, p1}));
    }
    {
        SCOPED_TRACE("follower of a deletion");
        UndoDrawing d;
        auto* r = new CUndoDeleteParam;
        r->m_AffectedList.AddTail(d.C);
        r->m_FollowerList.AddTail(d.D);
        d.all.DeleteItem(d.C);
        d.Undo().AddUndo(r);
        standInAtSameAddress(d, d.D);
        d.Undo().Undo();
        // D was put back at the end, so the layer reads A, B, P, E, D before Undo. C is appended
        // behind D; had D been taken for the follower, C would stand in front of it.
        EXPECT_EQ(d.Items(d.Layer1()), (std::vector<CGItem*>{d.A, d.B, d.P, d.E, d.D, d.C}));
    }
}

TEST_F(UndoKindTest, DeleteUndoTogglesTheFramesBeforeAndAfter)
{
    UndoDrawing d;
    auto* r = new CUndoDeleteParam;
    r->m_AffectedList.AddTail(d.C);
    r->m_FollowerList.AddTail(d.D);
    d.all.DeleteItem(d.C);
    d.Undo().AddUndo(r);
    // Updates sent so far are dropped, so the two counted below come from Undo. Their order is
    // part of the check, and the selection update must point to the drawing's own list, not a
    // copy.
    d.doc.m_Updates.clear();
    d.Undo().Undo();
    ASSERT_EQ(d.doc.m_Updates.size(), 2u);
    EXPECT_EQ(d.doc.m_Updates[0].lHint, HINT_TRACKERS);
    EXPECT_EQ(d.doc.m_Updates[1].lHint, HINT_SELECTION);
    EXPECT_EQ(d.doc.m_Updates[1].pHint, &d.all.m_SelectedList);
}

TEST_F(UndoKindTest, SingularTransformsAreNotRecorded)
{
    UndoDrawing d;
    auto* r = new CUndoTransformParam;
    // The determinant is 1 * 4 - 2 * 2 = 0: the plane collapses onto a line and no inverse could
    // undo it. AddUndo refuses the record but still takes it over, so the caller does not delete
    // it.
    r->m_Matrix = CFMatrix(1, 2, 0, 2, 4, 0);
    r->m_AffectedList.AddTail(d.D);
    d.Undo().AddUndo(r);
    EXPECT_FALSE(d.Undo().CanUndo());
    EXPECT_TRUE(d.Undo().m_UndoList.IsEmpty());
    // An invertible one is.
    auto* ok = new CUndoTransformParam;
    ok->m_Matrix = CFMatrix(1, 0.5, 0, 0, 1, 0);
    d.Undo().AddUndo(ok);
    EXPECT_TRUE(d.Undo().CanUndo());
}

TEST_F(UndoKindTest, RectangleConversionKeepsSelectionAndPlace)
{
    UndoDrawing d;
    d.all.m_SelectedList.AddSelectedItem(CGExtItem(d.A));
    d.all.m_SelectedList.AddSelectedItem(CGExtItem(d.B));
    const int nOldID = d.B->GetID();
    // A shear leaves no rectangle with sides along the axes, so Transform puts a path in B's place
    // and returns it. The path takes over B's slot in the layer and in the selection but gets an
    // id of its own, and B waits in the trash.
    CGItem* pPath = d.B->Transform(CFMatrix(1, 0.25, 0, 0, 1, 0));
    ASSERT_EQ(pPath->GetItemType(), ITEM_POLYLINE);
    EXPECT_EQ(d.Items(d.Layer1()), (std::vector<CGItem*>{d.A, pPath, d.C, d.D, d.P, d.E}));
    EXPECT_NE(pPath->GetID(), nOldID);
    EXPECT_EQ(d.all.m_SelectedList.GetTail().m_pItem, pPath);
    EXPECT_EQ(pPath->m_bSelected, 1);
    EXPECT_EQ(d.B->m_bSelected, 0);
    EXPECT_NE(d.Undo().m_TrashItemList.Find(d.B), nullptr);
    d.Undo().Undo();
    EXPECT_EQ(d.Items(d.Layer1()), (std::vector<CGItem*>{d.A, d.B, d.C, d.D, d.P, d.E}));
    EXPECT_EQ(d.B->GetID(), nOldID);
    EXPECT_EQ(d.B->m_bSelected, 1);
    EXPECT_EQ(pPath->m_bSelected, 0);

    // A rectangle its list does not hold (as a group's member is held): the path takes its
    // owner and id, and the history refers to the path from then on.
    CRectangle* pMember = new CRectangle(CFPoint(0, 0), CFPoint(10, 10), 0);
    // SetGraphes names an owner without entering the item in its list. Unlike the listed case
    // above, the conversion then inserts nothing, so the layer keeps its six items, and the path
    // inherits id 99 instead of getting a new one.
    pMember->SetGraphes(&d.Layer1());
    pMember->SetID(99);
    auto* pMove = new CUndoMoveParam;
    pMove->m_AffectedList.AddTail(pMember);
    d.Undo().AddUndo(pMove);
    CGItem* pMemberPath = pMember->RotateCS(CFPoint(0, 0), CFComplex(0, 1));
    EXPECT_EQ(pMemberPath->GetGraphes(), &d.Layer1());
    EXPECT_EQ(pMemberPath->GetID(), 99);
    EXPECT_EQ(pMove->m_AffectedList.GetHead(), pMemberPath);
    EXPECT_EQ(d.Items(d.Layer1()).size(), 6u);
    // No layer or group holds the path, so the test frees it.
    delete pMemberPath;
}

TEST_F(UndoKindTest, RadiusDragsAreUndoneByTheirRecord)
{
    UndoDrawing d;
    TestView view;
    // The edge x = 120 carries a handle at y = 10 + 5, the radius away from the corner. Moving it
    // to y = 22 gives radius 22 - 10 = 12. The release passes the point (0, 0) and changes
    // nothing, so the last move decides.
    d.B->OnEditLButtonDown(&view, 0, view.DocToClient(CFPoint(120, 15)));
    ASSERT_EQ(view.DragState().m_nRadiusHandle, 8);
    d.B->OnEditMouseMove(&view, 1, view.DocToClient(CFPoint(120, 22)));
    d.B->OnEditLButtonUp(&view, 0, CPoint());
    EXPECT_EQ(d.B->GetRadius(), 12);
    // A press and release without a move records a step too.
    d.B->OnEditLButtonDown(&view, 0, view.DocToClient(CFPoint(120, 22)));
    d.B->OnEditLButtonUp(&view, 0, CPoint());
    EXPECT_EQ(d.Undo().m_UndoList.GetCount(), 2);
    d.Undo().Undo();
    d.Undo().Undo();
    EXPECT_EQ(d.B->GetRadius(), 5);
    d.Undo().Redo();
    EXPECT_EQ(d.B->GetRadius(), 12);
    // Turned into a path, the rectangle waits in the trash, and its radius record applies again
    // once the conversion is undone.
    d.B->Rotate(CFPoint(0, 0), 0.1);
    EXPECT_EQ(d.Undo().m_UndoList.GetTail()->m_nKind, UNDO_TYPECONVERT);
    d.Undo().Undo();
    d.Undo().Undo();
    EXPECT_EQ(d.B->GetRadius(), 5);
}

TEST_F(UndoKindTest, MenuTextsNameTheKinds)
{
    RegisterUndoKindNames();
    platform::SetLanguage(platform::Language::English);
    UndoDrawing d;
    EXPECT_EQ(std::string(GetUndoMenuText(d.Undo())), "&Undo\tCtrl+Z");
    EXPECT_EQ(std::string(GetRedoMenuText(d.Undo())), "&Redo\tCtrl+Y");
    auto* r = new CUndoCreateParam;
    // The class stays a creation while the kind is overwritten: the menu text goes by m_nKind.
    r->m_nKind = UNDO_LINEFILL;
    d.Undo().AddUndo(Record(new CUndoMoveParam, {d.A}));
    d.Undo().AddUndo(r);
    // A kind without a name still gives the text for an existing record, with an empty name; the
    // text for an empty history has no "(&U)".
    EXPECT_EQ(std::string(GetUndoMenuText(d.Undo())), "&Undo (&U)\tCtrl+Z") << "kind 49 has no name";
    d.Undo().Undo();
    EXPECT_EQ(std::string(GetUndoMenuText(d.Undo())), "&Undo Move(&U)\tCtrl+Z");
    d.Undo().Undo();
    // Redo names the record it would apply next, the move, and not the newest one in the list.
    EXPECT_EQ(std::string(GetRedoMenuText(d.Undo())), "&Redo Move\tCtrl+Y");
    const struct {
        int kind;
        const char* english;
        const char* chinese;
    } names[] = {{1, "Create", "创建"}, {17, "Edit Sine Curve", "编辑正弦线"}, {21, "Convert", "转为曲线"},
                 {34, "combination", "结合"}, {48, "Filling with curves", "曲线填充"}, {49, "", ""}};
    for (const auto& n : names) {
        platform::SetLanguage(platform::Language::English);
        EXPECT_EQ(std::string(GetUndoKindName(n.kind)), n.english);
        platform::SetLanguage(platform::Language::Chinese);
        EXPECT_EQ(std::string(GetUndoKindName(n.kind)), n.chinese);
    }
    // The language is a setting of the whole process, so it is put back for the tests that follow.
    platform::UseLocaleLanguage();
}
