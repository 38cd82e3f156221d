// The layer manager panel against a view that only records what it is asked: rows topmost
// first, what a click or double click in each column sends, dragging rows, the pop-up's
// items, the layer pick, and the rows as painted on the list's surface. Moving and copying
// the selection and reordering layers, the work behind the messages, come last.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/panels/layermanagerresources.h"
#include "Dudoviza/document/layertransfer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/panels/playermanager.h"
#include "Dudoviza/items/gline.h"
#include "platform/core/stringtable.h"
#include "platform/ui/capture.h"
#include "platform/ui/cursor.h"
#include "platform/ui/menu.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/view.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::ui::CTestDriver;

struct Sent {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Sent&) const = default;
};

// A view that answers the layer manager's requests by noting them.
class CRecordingView : public CView {
public:
    std::vector<Sent> m_sent;
    void OnDraw(CDC*) override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_LAYER_NEW && message <= WM_LAYER_MOVE) {
            m_sent.push_back({message, wParam, lParam});
            return 1;
        }
        return CView::WindowProc(message, wParam, lParam);
    }
};

std::vector<std::string> RowNames(const CPLayerListBox& list)
{
    std::vector<std::string> names;
    for (int nRow = 0; nRow < list.GetCount(); ++nRow)
        names.emplace_back(list.LayerOfRow(nRow)->GetName());
    return names;
}

std::vector<std::string> LayerNames(const CAllLayer& drawing)
{
    std::vector<std::string> names;
    for (CLayer* pLayer : drawing.m_LayerList)
        names.emplace_back(pLayer->GetName());
    return names;
}

// A drawing of layers L0 (bottom), L1, L2 with L0 current, shown in the panel.
class LayerManagerPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetLanguage(platform::Language::English);
        m_pDrawing = new CAllLayer;
        m_pDrawing->m_pDoc = &m_doc;
        m_doc.m_AllLayerList.AddTail(m_pDrawing);
        m_doc.m_pAllLayer = m_pDrawing;
        for (const char* pszName : {"L0", "L1", "L2"})
            m_pLayers.push_back(m_pDrawing->AddLayer(pszName));
        m_pView = new CRecordingView;
        m_doc.AddView(m_pView);
        ASSERT_TRUE(m_driver.CreateTopLevel(m_pView, CRect(400, 0, 600, 200)));
        ASSERT_TRUE(m_panel.CreatePanel());
        m_panel.UpdateLayerManager(&m_doc);
        m_panel.ShowPanel();
        m_driver.Pump();
    }
    void TearDown() override { platform::UseLocaleLanguage(); }

    CPLayerListBox& List() { return m_panel.m_wndLayerList; }
    CPoint CellCentre(int nRow, LayerColumn column) { return List().CellRect(nRow, column).CenterPoint(); }
    void ClickCell(int nRow, LayerColumn column)
    {
        m_driver.Click(&List(), CellCentre(nRow, column));
        m_driver.Pump();
    }
    void DoubleClickCell(int nRow, LayerColumn column)
    {
        const CPoint point = CellCentre(nRow, column);
        m_driver.Click(&List(), point);
        m_driver.LButtonDblClk(&List(), point);
        m_driver.LButtonUp(&List(), point);
        m_driver.Pump();
    }
    void DragRow(int nFrom, int nTo)
    {
        m_driver.LButtonDown(&List(), CellCentre(nFrom, LAYERCOL_NAME));
        m_driver.MouseMove(&List(), CellCentre(nTo, LAYERCOL_NAME), MK_LBUTTON);
        m_driver.LButtonUp(&List(), CellCentre(nTo, LAYERCOL_NAME));
        m_driver.Pump();
    }
    // Runs fn from the event loop once a prompt beyond the first nPrompts has been answered:
    // input given while a question is open would never reach the pick.
    void AfterPrompt(size_t nPrompts, std::function<void()> fn)
    {
        m_driver.Later([this, nPrompts, fn] {
            if (m_driver.Transcript().size() > nPrompts)
                fn();
            else
                AfterPrompt(nPrompts, fn);
        });
    }
    CString CurrentName() { return m_driver.GetItemText(&m_panel, IDC_LAYER_CURRENT_NAME); }
    // The item's state in the pop-up: enabled or not.
    bool Enabled(UINT nID) { return (m_panel.m_menuLayer.GetMenuState(nID, MF_BYCOMMAND) & MF_GRAYED) == 0; }
    void SelectRow(int nRow) { List().SetCurSel(nRow); }
    CGItem* AddSelectedLine(CLayer* pLayer)
    {
        auto* pLine = new CLine(0, 0, 10, 10);
        pLayer->m_Graphes.AddItem(pLine);
        m_pDrawing->m_SelectedList.AddSelectedItem(CGExtItem(pLine));
        return pLine;
    }

    COrvantaDoc m_doc;
    CTestDriver m_driver;
    CAllLayer* m_pDrawing = nullptr;
    std::vector<CLayer*> m_pLayers;
    CRecordingView* m_pView = nullptr;
    CPLayerManager m_panel;
};

TEST_F(LayerManagerPanel, RowsRunTopmostFirstUnderTheCurrentLayersName)
{
    EXPECT_EQ(RowNames(List()), (std::vector<std::string>{"L2", "L1", "L0"}));
    EXPECT_EQ(CurrentName(), "L0");
    EXPECT_EQ(LayerIndexOfRow(0, 3), 2);
    EXPECT_EQ(LayerIndexOfRow(2, 3), 0);
    EXPECT_EQ(LayerIndexOfRow(3, 3), -1);
    EXPECT_EQ(LayerIndexOfRow(-1, 3), -1);

    // Showing no document empties the list.
    m_panel.UpdateLayerManager(nullptr);
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_EQ(m_panel.GetDocument(), nullptr);
    EXPECT_EQ(CurrentName(), "");
}

TEST_F(LayerManagerPanel, ClickInEachColumnSendsItsMessageWithTheRowsLayerIndex)
{
    struct Case {
        int nRow;
        LayerColumn column;
        std::vector<Sent> expected;
    };
    const Case cases[] = {
        {0, LAYERCOL_VISIBLE, {{WM_LAYER_TOGGLE_VISIBLE, 2, 0}}},
        {1, LAYERCOL_LOCK, {{WM_LAYER_TOGGLE_LOCKED, 1, 0}}},
        {2, LAYERCOL_OUTPUT, {{WM_LAYER_TOGGLE_OUTPUT, 0, 0}}},
        {0, LAYERCOL_COLOUR, {}},
        {1, LAYERCOL_NAME, {}},
    };
    for (const Case& c : cases) {
        m_pView->m_sent.clear();
        ClickCell(c.nRow, c.column);
        EXPECT_EQ(m_pView->m_sent, c.expected) << "row " << c.nRow << " column " << c.column;
    }
    EXPECT_FALSE(List().m_bDragging);
}

TEST_F(LayerManagerPanel, MarkerColumnMakesTheLayerCurrentWithoutAskingTheView)
{
    ClickCell(2, LAYERCOL_CURRENT);
    EXPECT_EQ(m_pDrawing->m_pCurLayer, m_pLayers[0]);
    ClickCell(0, LAYERCOL_CURRENT);
    EXPECT_EQ(m_pDrawing->m_pCurLayer, m_pLayers[2]);
    EXPECT_EQ(CurrentName(), "L2");
    EXPECT_TRUE(m_pView->m_sent.empty());
    EXPECT_EQ(m_doc.m_UndoManager.m_UndoList.GetCount(), 0);
}

TEST_F(LayerManagerPanel, DoubleClickTogglesTwiceOrAsksForTheSettingsOrTheColour)
{
    DoubleClickCell(1, LAYERCOL_VISIBLE);
    EXPECT_EQ(m_pView->m_sent, (std::vector<Sent>{{WM_LAYER_TOGGLE_VISIBLE, 1, 0}, {WM_LAYER_TOGGLE_VISIBLE, 1, 0}}));
    m_pView->m_sent.clear();
    DoubleClickCell(0, LAYERCOL_NAME);
    EXPECT_EQ(m_pView->m_sent, (std::vector<Sent>{{WM_LAYER_SETTINGS, 2, 0}}));
    m_pView->m_sent.clear();
    DoubleClickCell(2, LAYERCOL_COLOUR);
    EXPECT_EQ(m_pView->m_sent, (std::vector<Sent>{{WM_LAYER_COLOUR, 0, 0}}));
}

TEST_F(LayerManagerPanel, DraggingARowByItsNameAsksTheViewToMoveTheLayer)
{
    // L0 dropped on L2 goes above it.
    DragRow(2, 0);
    EXPECT_EQ(m_pView->m_sent, (std::vector<Sent>{{WM_LAYER_MOVE, 0, 2}}));
    EXPECT_EQ(RowNames(List()), (std::vector<std::string>{"L0", "L2", "L1"}));
    EXPECT_EQ(List().GetCurSel(), 0);
    EXPECT_FALSE(List().m_bDragging);

    // Dropped on itself or on the row just below: nothing.
    m_pView->m_sent.clear();
    DragRow(1, 1);
    DragRow(1, 2);
    EXPECT_TRUE(m_pView->m_sent.empty());
    EXPECT_EQ(RowNames(List()), (std::vector<std::string>{"L0", "L2", "L1"}));

    // Dragged downwards it lands one place above the target row.
    DragRow(0, 2);
    EXPECT_EQ(m_pView->m_sent, (std::vector<Sent>{{WM_LAYER_MOVE, 2, 1}}));
    EXPECT_EQ(RowNames(List()), (std::vector<std::string>{"L2", "L0", "L1"}));

    // A press on an icon column starts no drag.
    m_pView->m_sent.clear();
    m_driver.LButtonDown(&List(), CellCentre(0, LAYERCOL_OUTPUT));
    m_driver.MouseMove(&List(), CellCentre(2, LAYERCOL_OUTPUT), MK_LBUTTON);
    m_driver.LButtonUp(&List(), CellCentre(2, LAYERCOL_OUTPUT));
    EXPECT_EQ(m_pView->m_sent, (std::vector<Sent>{{WM_LAYER_TOGGLE_OUTPUT, 2, 0}}));

    EXPECT_EQ(LayerDropRow(2, 0), 0);
    EXPECT_EQ(LayerDropRow(0, 2), 1);
    EXPECT_EQ(LayerDropRow(0, 3), 2);
    EXPECT_EQ(LayerDropRow(1, -1), -1);
}

TEST_F(LayerManagerPanel, PopupItemsFollowTheSelectedRowAndTheDrawingsSelection)
{
    m_panel.PrepareMenu();
    EXPECT_FALSE(Enabled(ID_LAYER_DELETE));
    EXPECT_FALSE(Enabled(ID_LAYER_SETTINGS));
    EXPECT_FALSE(Enabled(ID_LAYER_MOVE_TO));
    EXPECT_TRUE(Enabled(ID_LAYER_CREATE));

    SelectRow(1);
    AddSelectedLine(m_pLayers[0]);
    m_panel.PrepareMenu();
    EXPECT_TRUE(Enabled(ID_LAYER_DELETE));
    EXPECT_TRUE(Enabled(ID_LAYER_SETTINGS));
    EXPECT_TRUE(Enabled(ID_LAYER_MOVE_TO));
    EXPECT_TRUE(Enabled(ID_LAYER_COPY_TO));

    // A locked selected layer cannot be deleted, nor the only layer.
    m_pLayers[1]->SetLocked(1);
    m_panel.PrepareMenu();
    EXPECT_FALSE(Enabled(ID_LAYER_DELETE));
    m_pLayers[1]->SetLocked(0);
    List().DeleteString(2);
    List().DeleteString(0);
    SelectRow(0);
    m_panel.PrepareMenu();
    EXPECT_FALSE(Enabled(ID_LAYER_DELETE));

    // The items and their texts, separators between the groups; the editing-across-layers
    // command has a text but no item.
    const UINT ids[] = {ID_LAYER_CREATE, ID_LAYER_DELETE, 0, ID_LAYER_SETTINGS, 0, ID_LAYER_MOVE_TO, ID_LAYER_COPY_TO};
    ASSERT_EQ(m_panel.m_menuLayer.GetMenuItemCount(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m_panel.m_menuLayer.GetMenuItemID(i), ids[i]);
    platform::SetLanguage(platform::Language::Chinese);
    EXPECT_EQ(LoadLayerManagerString(IDS_LAYER_MOVE_TO), "移动到...");
    EXPECT_EQ(LoadLayerManagerString(IDS_LAYER_CROSS_EDIT), "跨层编辑");
}

TEST_F(LayerManagerPanel, MenuButtonShowsThePopupAndItsCommandsAskTheView)
{
    m_driver.AnswerDialog(static_cast<int>(ID_LAYER_CREATE));
    m_driver.ClickButton(&m_panel, IDC_LAYER_MENU_BUTTON);
    m_driver.Pump();
    EXPECT_EQ(m_pView->m_sent, (std::vector<Sent>{{WM_LAYER_NEW, 0, 0}}));

    // The list is filled again after each request (the selection goes with it).
    m_pView->m_sent.clear();
    SelectRow(0);
    m_panel.SendMessage(WM_COMMAND, ID_LAYER_DELETE);
    EXPECT_EQ(List().GetCurSel(), -1);
    SelectRow(1);
    m_panel.SendMessage(WM_COMMAND, ID_LAYER_SETTINGS);
    EXPECT_EQ(m_pView->m_sent, (std::vector<Sent>{{WM_LAYER_DELETE, 2, 0}, {WM_LAYER_SETTINGS, 1, 0}}));
}

TEST_F(LayerManagerPanel, PickingALayerForTheSelection)
{
    AddSelectedLine(m_pLayers[0]);
    const CPoint ptL1 = CellCentre(1, LAYERCOL_NAME);

    // A visible, unlocked layer is taken at once, with the move cursor shown meanwhile.
    UINT nCursor = 0;
    m_driver.Later([&] {
        nCursor = platform::ui::GetCursorResourceId(::GetCursor());
        m_driver.Click(&List(), ptL1);
    });
    m_panel.SendMessage(WM_COMMAND, ID_LAYER_MOVE_TO);
    EXPECT_EQ(nCursor, IDC_CURSOR_LAYER_MOVE);
    EXPECT_EQ(m_pView->m_sent, (std::vector<Sent>{{WM_LAYER_MOVE_OBJECTS, 1, 0}}));
    EXPECT_EQ(::GetCapture(), nullptr);

    // A hidden layer asks first: No ends the pick with nothing sent.
    m_pView->m_sent.clear();
    m_pLayers[1]->SetVisible(0);
    m_driver.AnswerMessageBox(IDNO);
    m_driver.Later([&] { m_driver.Click(&List(), ptL1); });
    m_panel.SendMessage(WM_COMMAND, ID_LAYER_COPY_TO);
    EXPECT_TRUE(m_pView->m_sent.empty());
    ASSERT_FALSE(m_driver.Transcript().empty());
    EXPECT_EQ(m_driver.Transcript().back().strText, "locked or not visible, continue");

    // Yes goes on picking: a hidden or locked layer is never taken, the next row pressed is.
    m_driver.AnswerMessageBox(IDYES);
    const size_t nPrompts = m_driver.Transcript().size();
    m_driver.Later([&] {
        m_driver.Click(&List(), ptL1);
        AfterPrompt(nPrompts, [&] { m_driver.Click(&List(), CellCentre(2, LAYERCOL_NAME)); });
    });
    m_panel.SendMessage(WM_COMMAND, ID_LAYER_COPY_TO);
    EXPECT_EQ(m_pView->m_sent, (std::vector<Sent>{{WM_LAYER_COPY_OBJECTS, 0, 0}}));

    // Escape, or losing the mouse, gives up.
    m_pView->m_sent.clear();
    m_driver.Later([&] { m_driver.KeyDown(&List(), VK_ESCAPE); });
    m_panel.SendMessage(WM_COMMAND, ID_LAYER_MOVE_TO);
    m_driver.Later([&] { ::ReleaseCapture(); });
    m_panel.SendMessage(WM_COMMAND, ID_LAYER_MOVE_TO);
    EXPECT_TRUE(m_pView->m_sent.empty());
    EXPECT_NE(m_panel.GetSafeHwnd(), nullptr);
    EXPECT_EQ(m_driver.Unanswered(), 0);
}

TEST_F(LayerManagerPanel, RowsArePaintedOnTheListsSurface)
{
    SetColorRGB(m_pLayers[1]->GetColor(), "", 0, 160, 0);
    m_pLayers[2]->SetVisible(0);
    SelectRow(1);
    List().Invalidate();
    const QImage image = m_driver.SurfaceImage(&List()).convertToFormat(QImage::Format_RGB32);
    const CRect rcRow1 = List().CellRect(1, LAYERCOL_NAME);
    const int yMiddle = rcRow1.CenterPoint().y;

    // The selected row's name on navy, the others' on white.
    EXPECT_EQ(image.pixel(rcRow1.left + 10, rcRow1.top + 4) & 0xFFFFFF, 0x000080u);
    const CRect rcRow0 = List().CellRect(0, LAYERCOL_NAME);
    EXPECT_EQ(image.pixel(rcRow0.right - 6, rcRow0.top + 4) & 0xFFFFFF, 0xFFFFFFu);
    // White text inside the navy.
    bool bWhiteText = false;
    for (int x = rcRow1.left + 8; x < rcRow1.right - 4; ++x)
        for (int y = rcRow1.top + 4; y < rcRow1.bottom - 4; ++y)
            bWhiteText = bWhiteText || (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFFu;
    EXPECT_TRUE(bWhiteText);
    // The colour column shows the layer colour.
    const CRect rcColour = List().CellRect(1, LAYERCOL_COLOUR);
    EXPECT_EQ(image.pixel(rcColour.CenterPoint().x, yMiddle) & 0xFFFFFF, 0x00A000u);

    // Each icon is centred in its column: its ink lies within a 14-pixel image in the middle
    // of the row's cell (the row is drawn one pixel in from the left), and the eye's, the
    // tick's and the printer's reach across most of it.
    for (LayerColumn column : {LAYERCOL_VISIBLE, LAYERCOL_LOCK, LAYERCOL_OUTPUT, LAYERCOL_CURRENT}) {
        const int nRow = column == LAYERCOL_CURRENT ? 2 : 1;
        const CRect rcCell = List().CellRect(nRow, column);
        const QRgb background = image.pixel(rcCell.left + 2, rcCell.top + 1);
        int nLeft = -1, nRight = -1;
        for (int x = rcCell.left + 2; x < rcCell.right; ++x)
            for (int y = rcCell.top + 3; y < rcCell.bottom - 3; ++y)
                if (image.pixel(x, y) != background) {
                    nLeft = nLeft < 0 ? x : std::min(nLeft, x);
                    nRight = std::max(nRight, x);
                }
        ASSERT_GE(nLeft, 0) << "column " << column;
        const int nImageLeft = 1 + rcCell.left + (rcCell.Width() - kLayerImageSize) / 2;
        EXPECT_GE(nLeft, nImageLeft) << "column " << column;
        EXPECT_LE(nRight, nImageLeft + kLayerImageSize - 1) << "column " << column;
        if (column != LAYERCOL_CURRENT) {
            EXPECT_GE(nRight - nLeft, kLayerImageSize - 3) << "column " << column;
        }
    }
    // No marker in a row that is not the current layer's.
    EXPECT_EQ(List().ImageOfCell(m_pLayers[1], LAYERCOL_CURRENT), 0u);
    EXPECT_EQ(List().ImageOfCell(m_pLayers[2], LAYERCOL_VISIBLE), IDB_LAYER_HIDDEN);
}

TEST_F(LayerManagerPanel, RepaintMessageRefreshesTheNameOfTheCurrentLayer)
{
    m_pLayers[0]->SetName("Base");
    m_panel.SendMessage(WM_LAYERPANEL_REPAINT_CELLS, LAYERCELL_NAME, reinterpret_cast<LPARAM>(m_pLayers[0]));
    EXPECT_EQ(CurrentName(), "Base");
    // A layer the list does not show changes nothing.
    CLayer other("Other");
    m_panel.SendMessage(WM_LAYERPANEL_REPAINT_CELLS, LAYERCELL_NAME, reinterpret_cast<LPARAM>(&other));
    EXPECT_EQ(CurrentName(), "Base");
}

// ---- The work behind the messages

class LayerTransfer : public LayerManagerPanel {};

TEST_F(LayerTransfer, MovedObjectsLeaveTheirLayersAndStaySelected)
{
    CGItem* a = AddSelectedLine(m_pLayers[0]);
    CGItem* b = AddSelectedLine(m_pLayers[1]);
    const int nOldId = a->GetID();
    MoveSelectionToLayer(*m_pDrawing, m_pLayers[2]);
    EXPECT_TRUE(m_pLayers[0]->m_Graphes.m_ItemList.IsEmpty());
    EXPECT_TRUE(m_pLayers[1]->m_Graphes.m_ItemList.IsEmpty());
    ASSERT_EQ(m_pLayers[2]->m_Graphes.m_ItemList.GetCount(), 2);
    EXPECT_EQ(m_pLayers[2]->m_Graphes.m_ItemList.GetHead().m_pItem, a);
    EXPECT_EQ(a->GetLayer(), m_pLayers[2]);
    EXPECT_EQ(b->GetLayer(), m_pLayers[2]);
    EXPECT_NE(a->GetID(), nOldId);
    EXPECT_EQ(m_pDrawing->m_SelectedList.GetCount(), 2);
    // Each still knows its node, so it can leave again without a search.
    EXPECT_EQ(m_pLayers[2]->m_Graphes.GetItemNode(b), m_pLayers[2]->m_Graphes.m_ItemList.GetTailPosition());
}

TEST_F(LayerTransfer, CopiesBecomeTheSelectionAndTheOriginalsStay)
{
    CGItem* a = AddSelectedLine(m_pLayers[0]);
    CGItem* b = AddSelectedLine(m_pLayers[0]);
    CopySelectionToLayer(*m_pDrawing, m_pLayers[1]);
    EXPECT_EQ(m_pLayers[0]->m_Graphes.m_ItemList.GetCount(), 2);
    ASSERT_EQ(m_pLayers[1]->m_Graphes.m_ItemList.GetCount(), 2);
    ASSERT_EQ(m_pDrawing->m_SelectedList.GetCount(), 2);
    EXPECT_EQ(m_pDrawing->m_SelectedList.GetHead().m_pItem, m_pLayers[1]->m_Graphes.m_ItemList.GetHead().m_pItem);
    EXPECT_EQ(a->GetSelectFlag(), 0);
    EXPECT_EQ(b->GetSelectFlag(), 0);
    EXPECT_NE(m_pLayers[1]->m_Graphes.m_ItemList.GetHead().m_pItem->GetID(), a->GetID());
}

TEST_F(LayerTransfer, ALayerMovedStandsAtTheTargetIndexEitherWay)
{
    EXPECT_TRUE(MoveLayerTo(*m_pDrawing, 0, 2));
    EXPECT_EQ(LayerNames(*m_pDrawing), (std::vector<std::string>{"L1", "L2", "L0"}));
    EXPECT_TRUE(MoveLayerTo(*m_pDrawing, 2, 0));
    EXPECT_EQ(LayerNames(*m_pDrawing), (std::vector<std::string>{"L0", "L1", "L2"}));
    EXPECT_TRUE(MoveLayerTo(*m_pDrawing, 2, 1));
    EXPECT_EQ(LayerNames(*m_pDrawing), (std::vector<std::string>{"L0", "L2", "L1"}));
    EXPECT_FALSE(MoveLayerTo(*m_pDrawing, 3, 0));
    EXPECT_FALSE(MoveLayerTo(*m_pDrawing, 0, -1));
    EXPECT_EQ(LayerNames(*m_pDrawing), (std::vector<std::string>{"L0", "L2", "L1"}));
}

} // namespace
