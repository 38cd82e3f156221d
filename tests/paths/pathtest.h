// Shared pieces of the node-editing tests: a view with a node-edit state that records the
// Node Editor's buttons and adds new items to a drawing, the drawing with its undo history,
// and paths written as point tables.
#pragma once

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/items/gpolygon.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/nodeeditstate.h"
#include "tests/document/doctest.h"
#include "tests/items/itemtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace pathtest {

// Client pixels are document points with y turned over: (x, h - y).
class NodeView : public itemtest::TestView {
public:
    NodeView() : TestView(320, 240) {}

    CNodeEditState* GetNodeEditState() override { return &m_State; }
    BOOL IsNodeEditElastic() override { return m_bElastic; }
    void UpdateNodeEditorButtons() override { ++m_nButtonUpdates; }
    void EnableNodeEditorButton(int nControl, BOOL bEnable) override { m_Buttons[nControl] = bEnable != FALSE; }
    int AddNewItem(CGItem* pItem) override { return m_pDrawing != nullptr ? m_pDrawing->AddItem(pItem) : -1; }

    // Client point of a document point.
    CPoint At(double x, double y) const { return DocToClient(CFPoint(x, y)); }
    // Node editing on the item, nothing selected.
    void Edit(CGItem* pItem)
    {
        m_State.m_bActive = 1;
        m_State.m_Item.m_pItem = pItem;
        m_State.m_SelNodes.RemoveAll();
        m_State.m_SelSegment.m_nKind = kSegmentNone;
    }

    CNodeEditState m_State;
    BOOL m_bElastic = FALSE;
    int m_nButtonUpdates = 0;
    std::map<int, bool> m_Buttons;
    CAllLayer* m_pDrawing = nullptr;
};

// A drawing of a test document with one layer; the trash is emptied at the end.
struct Drawing {
    Drawing()
    {
        all.m_pDoc = &doc;
        all.AddLayer("Layer 1");
    }
    ~Drawing()
    {
        while (!doc.m_UndoManager.m_TrashItemList.IsEmpty())
            doc.m_UndoManager.DeleteTrashedItem(doc.m_UndoManager.m_TrashItemList.GetHead());
    }
    CLayer* Layer() { return all.m_pCurLayer; }
    int ItemCount() { return int(Layer()->m_Graphes.m_ItemList.GetCount()); }
    CUndoManager& Undo() { return doc.m_UndoManager; }

    doctest::TestDocument doc;
    CAllLayer all;
};

struct Pt {
    double x, y;
    int type;
};

inline void SetPoints(CPLPointList& list, std::initializer_list<Pt> points)
{
    list.RemoveAll();
    for (const Pt& p : points)
        list.AddTail(CPLPoint(CFPoint(p.x, p.y), p.type));
}

inline CPolyLine* NewPath(std::initializer_list<Pt> points)
{
    auto* pPath = new CPolyLine;
    SetPoints(pPath->m_PointList, points);
    return pPath;
}

inline std::vector<Pt> Points(const CPLPointList& list)
{
    std::vector<Pt> out;
    for (const CPLPoint& p : list)
        out.push_back({p.x, p.y, p.type});
    return out;
}

// Exact copies: the same coordinates bit for bit and the same types.
inline bool SameList(const CPLPointList& a, const CPLPointList& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    POSITION pa = a.GetHeadPosition();
    POSITION pb = b.GetHeadPosition();
    while (pa != nullptr) {
        const CPLPoint& p = a.GetNext(pa);
        const CPLPoint& q = b.GetNext(pb);
        if (std::memcmp(&p.x, &q.x, sizeof(double)) != 0 || std::memcmp(&p.y, &q.y, sizeof(double)) != 0 ||
            p.type != q.type)
            return false;
    }
    return true;
}

inline void ExpectPoints(const CPLPointList& list, std::initializer_list<Pt> expected, double tolerance = 1e-9)
{
    const std::vector<Pt> got = Points(list);
    ASSERT_EQ(got.size(), expected.size());
    size_t i = 0;
    for (const Pt& e : expected) {
        EXPECT_NEAR(got[i].x, e.x, tolerance) << "point " << i;
        EXPECT_NEAR(got[i].y, e.y, tolerance) << "point " << i;
        EXPECT_EQ(got[i].type, e.type) << "point " << i;
        ++i;
    }
}

inline POSITION PositionAt(const CPLPointList& list, int index)
{
    POSITION pos = list.GetHeadPosition();
    for (int i = 0; i < index && pos != nullptr; ++i)
        list.GetNext(pos);
    return pos;
}

// Selects the node nearest the document point, as a click of the node-edit tool does.
inline bool SelectNodeAt(CPolyLine& path, NodeView& view, double x, double y)
{
    CSelectNode rec;
    const CPoint q = view.At(x, y);
    if (!path.HitTestNode(&view, q.x, q.y, rec))
        return false;
    view.m_State.m_SelNodes.AddTail(rec);
    return true;
}

// The cubic at t by repeated halving of the control polygon (de Casteljau).
inline CFPoint DeCasteljau(CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3, double t)
{
    auto lerp = [t](CFPoint a, CFPoint b) { return CFPoint(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)); };
    const CFPoint a = lerp(p0, p1), b = lerp(p1, p2), c = lerp(p2, p3);
    const CFPoint d = lerp(a, b), e = lerp(b, c);
    return lerp(d, e);
}

} // namespace pathtest
