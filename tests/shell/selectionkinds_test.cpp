// The update handlers that answer from the kinds the selection counts (Ungroup, Explode, Turn
// into Curves, Reverse, Combine) give the answer a walk over the whole selection gives, after
// every way a selection changes: selecting, deselecting, Select All, layers hidden, locked and
// deleted, the restructuring commands, Erase, Duplicate, Paste, Undo and Redo. The walk is the
// handlers' former code, kept here as the oracle; the counts themselves are checked against it
// for every item type too.
#include "Dudoviza/panels/playermanager.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gpolygon.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/relief.h"
#include "Dudoviza/items/vein.h"
#include "Dudoviza/frame/commandids.h"
#include "tests/shell/drawingviewfixture.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using drawingviewtest::DrawingView;

// The oracle: how many selected links hold an item of one of the types, read link by link.
int ScanCount(const CAllLayer* pDrawing, std::initializer_list<int> types)
{
    int n = 0;
    for (const CGExtItem& link : pDrawing->m_SelectedList) {
        if (link.m_pItem != nullptr && std::ranges::find(types, link.m_pItem->GetItemType()) != types.end())
            ++n;
    }
    return n;
}

struct HandlerRow {
    const char* pszName;
    UINT nID;
    std::function<bool(const CAllLayer*)> oracle;
};

const HandlerRow kHandlers[] = {
    {"Ungroup", ID_UNGROUP, [](const CAllLayer* p) { return ScanCount(p, {ITEM_GROUP}) > 0; }},
    {"Explode", ID_EXPLODE, [](const CAllLayer* p) { return ScanCount(p, {ITEM_GROUP, ITEM_VEIN, ITEM_RELIEF}) > 0; }},
    {"Turn into Curves", ID_TURN_INTO_CURVES,
     [](const CAllLayer* p) {
         return ScanCount(p, {ITEM_RECTANGLE, ITEM_SINECURVE, ITEM_ELLIPSE, ITEM_POLYGON, ITEM_TEXT}) > 0;
     }},
    {"Reverse", ID_REVERSE, [](const CAllLayer* p) { return ScanCount(p, {ITEM_POLYLINE}) > 0; }},
    {"Combine", ID_COMBINE, [](const CAllLayer* p) { return ScanCount(p, {ITEM_POLYLINE}) >= 2; }},
};

CPolyLine* MakePath(double x, double y, bool bClosed)
{
    auto* pPath = new CPolyLine;
    pPath->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_MOVETO));
    pPath->m_PointList.AddTail(CPLPoint(CFPoint(x + 40, y + 10), PL_LINETO));
    pPath->m_PointList.AddTail(CPLPoint(CFPoint(x + 20, y + 40), PL_LINETO));
    if (bClosed)
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_CLOSEFIGURE));
    return pPath;
}

CPath OutlineOf(CGItem* pItem)
{
    CPath path;
    pItem->GetPath(path);
    return path;
}

class SelectionKinds : public DrawingView {
protected:
    void SetUp() override
    {
        DrawingView::SetUp();
        // The front layer: a rectangle, an ellipse, a polygon, two paths, a vein, a relief and
        // a group of two rectangles; the back layer: a path and a rectangle.
        m_pRect = Add(new CRectangle(CFPoint(20, 20), CFPoint(80, 60), 0));
        m_pEllipse = Add(new CEllipse(CFPoint(150, 50), CFPoint(190, 50), 25));
        Add(new CPolygon(6, 1, 40));
        m_pPath = Add(MakePath(220, 20, false));
        m_pClosed = Add(MakePath(300, 20, true));
        CRectangle square(CFPoint(20, 200), CFPoint(60, 240), 0);
        m_pVein = Add(new CVein(OutlineOf(&square)));
        Add(new CRelief(OutlineOf(m_pRect)));
        CGItem* pA = Add(new CRectangle(CFPoint(300, 200), CFPoint(330, 230), 0));
        CGItem* pB = Add(new CRectangle(CFPoint(340, 200), CFPoint(370, 230), 0));
        Select({pA, pB});
        Drawing()->Group(nullptr);
        m_pGroup = Drawing()->GetLastItem().m_pItem;
        CLayer* pFront = Layer();
        Drawing()->m_pCurLayer = Drawing()->AddLayer("Back");
        m_pBackPath = Add(MakePath(400, 300, false));
        Add(new CRectangle(CFPoint(400, 100), CFPoint(450, 150), 0));
        Drawing()->m_pCurLayer = pFront;
        Drawing()->ClearSelection();
    }

    CGItem* Add(CGItem* pItem)
    {
        Drawing()->AddItem(pItem);
        return pItem;
    }
    void Select(std::initializer_list<CGItem*> items)
    {
        Drawing()->ClearSelection();
        for (CGItem* pItem : items)
            Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
    }
    void Command(UINT nID) { m_driver.SendCommand(m_pView, nID); }
    LRESULT LayerMessage(UINT message, WPARAM nLayer) { return m_pView->SendMessage(message, nLayer, 0); }

    // Every handler answers as the walk does, and every type's count is the walk's.
    void ExpectAnswersOfTheWalk()
    {
        for (const HandlerRow& row : kHandlers) {
            SCOPED_TRACE(row.pszName);
            EXPECT_EQ(m_driver.UpdateCommand(m_pView, row.nID).bEnabled != FALSE, row.oracle(Drawing()));
        }
        for (int nType = ITEM_UNKNOWN; nType <= ITEM_CLIP; ++nType) {
            SCOPED_TRACE("type " + std::to_string(nType));
            EXPECT_EQ(Drawing()->m_SelectedList.CountOfType(nType), ScanCount(Drawing(), {nType}));
        }
    }

    CGItem* m_pRect = nullptr;
    CGItem* m_pEllipse = nullptr;
    CGItem* m_pPath = nullptr;
    CGItem* m_pClosed = nullptr;
    CGItem* m_pVein = nullptr;
    CGItem* m_pGroup = nullptr;
    CGItem* m_pBackPath = nullptr;
};

TEST_F(SelectionKinds, HandlersAnswerAsTheWalkThroughEveryChangeOfTheSelection)
{
    struct Step {
        const char* pszName;
        std::function<void()> run;
        // How many items the step leaves selected, so that each step is seen to do its part.
        int nSelected;
    };
    const Step steps[] = {
        {"nothing selected", [] {}, 0},
        {"one rectangle", [&] { Select({m_pRect}); }, 1},
        {"Select All", [&] { Command(ID_EDIT_SELECTALL); }, 10},
        {"a path deselected", [&] { Drawing()->Deselect(CGExtItem(m_pPath), m_pView); }, 9},
        {"the back layer hidden", [&] { LayerMessage(WM_LAYER_TOGGLE_VISIBLE, 1); }, 7},
        {"shown again and Select All", [&] { LayerMessage(WM_LAYER_TOGGLE_VISIBLE, 1); Command(ID_EDIT_SELECTALL); }, 10},
        {"the back layer locked", [&] { LayerMessage(WM_LAYER_TOGGLE_LOCKED, 1); }, 8},
        {"unlocked, the group alone", [&] { LayerMessage(WM_LAYER_TOGGLE_LOCKED, 1); Select({m_pGroup}); }, 1},
        {"Ungroup", [&] { Command(ID_UNGROUP); }, 2},
        {"Undo of Ungroup", [&] { Command(ID_EDIT_UNDO); }, 1},
        {"Redo of Ungroup", [&] { Command(ID_EDIT_REDO); }, 2},
        {"Undo again", [&] { Command(ID_EDIT_UNDO); }, 1},
        {"rectangle and ellipse", [&] { Select({m_pRect, m_pEllipse}); }, 2},
        {"Turn into Curves", [&] { Command(ID_TURN_INTO_CURVES); }, 2},
        {"Undo of Turn into Curves", [&] { Command(ID_EDIT_UNDO); }, 2},
        {"two paths", [&] { Select({m_pPath, m_pClosed}); }, 2},
        {"the same path twice", [&] { Select({m_pPath, m_pPath}); }, 2},
        {"two paths again", [&] { Select({m_pPath, m_pClosed}); }, 2},
        {"Combine", [&] { Command(ID_COMBINE); }, 1},
        {"Undo of Combine", [&] { Command(ID_EDIT_UNDO); }, 2},
        {"the vein", [&] { Select({m_pVein}); }, 1},
        {"Explode", [&] { Command(ID_EXPLODE); }, -1},
        {"Select All for Group", [&] { Command(ID_EDIT_SELECTALL); }, -1},
        {"Group", [&] { Command(ID_GROUP); }, -1},
        {"Undo of Group", [&] { Command(ID_EDIT_UNDO); }, -1},
        {"Duplicate", [&] { Command(ID_DUPLICATE); }, -1},
        {"Erase", [&] { Command(ID_ERASE); }, 0},
        {"Undo of Erase", [&] { Command(ID_EDIT_UNDO); }, -1},
        {"Copy and Paste", [&] { Command(ID_EDIT_COPY); Command(ID_EDIT_PASTE); }, -1},
        {"the back path", [&] { Select({m_pBackPath, m_pRect}); }, 2},
        {"the back layer deleted", [&] { LayerMessage(WM_LAYER_DELETE, 1); }, 1},
        {"Undo of the deletion and Select All", [&] { Command(ID_EDIT_UNDO); Command(ID_EDIT_SELECTALL); }, -1},
        {"cleared", [&] { Drawing()->ClearSelection(); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pszName);
        step.run();
        if (step.nSelected >= 0) {
            EXPECT_EQ(Drawing()->m_SelectedList.GetCount(), step.nSelected);
        }
        ExpectAnswersOfTheWalk();
    }
}

} // namespace
