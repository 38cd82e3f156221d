// The layer manager in the running program: the Layout command opens the panel on the active
// drawing, the view's handlers do what the panel asks (a table of requests and the layers and
// selection they leave), Delete and Undo, the dialogs, switching and closing drawings, a
// saved drawing that keeps what was set, and what the panel shows after a row is dragged with
// the mouse (the input entering through Qt's own path, as a user's does).
#include "Dudoviza/dialogs/layerpropertiesdlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/panels/layermanagerresources.h"
#include "Dudoviza/panels/playermanager.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/controlproc.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"

#include <QFontMetrics>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstring>
#include <string>
#include <vector>

namespace {

using programtest::ProgramTest;

class LayerManagerProgram : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(Start());
        m_pView = ActiveView();
        ASSERT_NE(m_pView, nullptr);
        m_pDoc = m_pView->GetDocument();
        CAllLayer* pDrawing = Drawing();
        pDrawing->m_pCurLayer->SetName("L0");
        pDrawing->AddLayer("L1");
        pDrawing->AddLayer("L2");
        for (int i = 0; i < 3; ++i) {
            m_items.push_back(new CLine(10 * i, 10, 10 * i + 5, 40));
            Layer(i)->m_Graphes.AddItem(m_items.back());
        }
    }
    void TearDown() override
    {
        // Nothing asks to be saved while the program closes.
        for (COrvantaDoc* pDoc : {m_pDoc, m_pSecondDoc})
            if (pDoc != nullptr && Frame() != nullptr)
                pDoc->SetModifiedFlag(FALSE);
        ProgramTest::TearDown();
    }

    COrvantaView* ActiveView()
    {
        CMDIChildWnd* pChild = Frame() != nullptr ? Frame()->MDIGetActive() : nullptr;
        return pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
    }
    CAllLayer* Drawing() const { return m_pDoc->m_pAllLayer; }
    CLayer* Layer(int i) const { return Drawing()->m_LayerList.GetAt(Drawing()->m_LayerList.FindIndex(i)); }
    CPLayerManager& Panel() { return Frame()->m_wndLayerManager; }
    void Select(std::initializer_list<int> items)
    {
        Drawing()->m_SelectedList.RemoveAllSelected();
        for (int i : items)
            Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(m_items[size_t(i)]));
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return m_pView->SendMessage(message, wParam, lParam);
    }
    // Each layer bottom first: its name, then v or h (visible, hidden), l or - (locked or
    // not), o or n (output or not) and the number of its objects.
    std::string Layers() const
    {
        std::string text;
        for (CLayer* pLayer : Drawing()->m_LayerList) {
            text += text.empty() ? "" : " ";
            text += pLayer->GetName();
            text += pLayer->IsVisible() ? " v" : " h";
            text += pLayer->IsLocked() ? "l" : "-";
            text += pLayer->IsOutput() ? "o" : "n";
            text += std::to_string(pLayer->m_Graphes.m_ItemList.GetCount());
        }
        return text;
    }
    std::vector<std::string> Rows()
    {
        std::vector<std::string> names;
        for (int nRow = 0; nRow < Panel().m_wndLayerList.GetCount(); ++nRow)
            names.emplace_back(Panel().m_wndLayerList.LayerOfRow(nRow)->GetName());
        return names;
    }

    COrvantaView* m_pView = nullptr;
    COrvantaDoc* m_pDoc = nullptr;
    COrvantaDoc* m_pSecondDoc = nullptr;
    std::vector<CGItem*> m_items;
};

TEST_F(LayerManagerProgram, CommandOpensThePanelOnTheActiveDrawingAndFollowsIt)
{
    EXPECT_EQ(Panel().GetSafeHwnd(), nullptr);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_LAYER_MANAGER));
    ASSERT_NE(Panel().GetSafeHwnd(), nullptr);
    EXPECT_TRUE(Panel().IsWindowVisible());
    EXPECT_EQ(Panel().GetDocument(), m_pDoc);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"L2", "L1", "L0"}));

    // A click on a row's eye goes to the view, which hides the layer.
    Driver().Click(&Panel().m_wndLayerList, Panel().m_wndLayerList.CellRect(0, LAYERCOL_VISIBLE).CenterPoint());
    EXPECT_EQ(Layers(), "L0 v-o1 L1 v-o1 L2 h-o1");
    EXPECT_TRUE(m_pDoc->IsModified());

    // A second drawing: the panel shows it once its window is active.
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_FILE_NEW));
    COrvantaView* pSecond = ActiveView();
    ASSERT_NE(pSecond, m_pView);
    m_pSecondDoc = pSecond->GetDocument();
    EXPECT_EQ(Panel().GetDocument(), m_pSecondDoc);
    EXPECT_EQ(Rows(), (std::vector<std::string>{kFirstLayerName}));

    // Closing it leaves the panel without its layers.
    const COrvantaDoc* pClosed = m_pSecondDoc;
    Frame()->MDIGetActive()->SendMessage(WM_CLOSE);
    Driver().Pump();
    m_pSecondDoc = nullptr;
    EXPECT_NE(Panel().GetDocument(), pClosed);
    EXPECT_TRUE(Panel().GetSafeHwnd() == nullptr || Panel().GetDocument() == m_pDoc);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_LAYER_MANAGER));
    EXPECT_EQ(Panel().GetDocument(), m_pDoc);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"L2", "L1", "L0"}));
}

TEST_F(LayerManagerProgram, HandlersChangeTheDrawingAsAsked)
{
    struct Step {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<int> selected; // the objects selected before the request
        std::string layers;        // afterwards
        int nSelected;             // the objects selected afterwards
    };
    const Step steps[] = {
        // Hiding or locking a layer takes its objects out of the selection.
        {WM_LAYER_TOGGLE_VISIBLE, 1, 0, {1}, "L0 v-o1 L1 h-o1 L2 v-o1", 0},
        {WM_LAYER_TOGGLE_VISIBLE, 1, 0, {1}, "L0 v-o1 L1 v-o1 L2 v-o1", 1},
        {WM_LAYER_TOGGLE_LOCKED, 0, 0, {0, 2}, "L0 vlo1 L1 v-o1 L2 v-o1", 1},
        {WM_LAYER_TOGGLE_LOCKED, 0, 0, {}, "L0 v-o1 L1 v-o1 L2 v-o1", 0},
        {WM_LAYER_TOGGLE_OUTPUT, 2, 0, {2}, "L0 v-o1 L1 v-o1 L2 v-n1", 1},
        // Objects moved keep their selection, except in a hidden layer.
        {WM_LAYER_MOVE_OBJECTS, 2, 0, {0}, "L0 v-o0 L1 v-o1 L2 v-n2", 1},
        {WM_LAYER_TOGGLE_VISIBLE, 0, 0, {}, "L0 h-o0 L1 v-o1 L2 v-n2", 0},
        {WM_LAYER_MOVE_OBJECTS, 0, 0, {1}, "L0 h-o1 L1 v-o0 L2 v-n2", 0},
        // Copies are selected instead of the originals.
        {WM_LAYER_COPY_OBJECTS, 1, 0, {0, 2}, "L0 h-o1 L1 v-o2 L2 v-n2", 2},
        // Reordering: the layer ends at the target index, both ways.
        {WM_LAYER_MOVE, 0, 2, {}, "L1 v-o2 L2 v-n2 L0 h-o1", 0},
        {WM_LAYER_MOVE, 2, 0, {}, "L0 h-o1 L1 v-o2 L2 v-n2", 0},
        {WM_LAYER_NEW, 0, 0, {}, "L0 h-o1 L1 v-o2 L2 v-n2 Layer 4 v-o0", 0},
    };
    for (const Step& step : steps) {
        Select({});
        for (int i : step.selected)
            Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(m_items[size_t(i)]));
        m_pDoc->SetModifiedFlag(FALSE);
        EXPECT_EQ(Send(step.message, step.wParam, step.lParam), 1) << std::hex << step.message;
        EXPECT_EQ(Layers(), step.layers) << std::hex << step.message;
        EXPECT_EQ(Drawing()->m_SelectedList.GetCount(), step.nSelected) << std::hex << step.message;
        EXPECT_TRUE(m_pDoc->IsModified()) << std::hex << step.message;
    }
    // None of these is undoable; an index outside the list is refused.
    EXPECT_EQ(m_pDoc->m_UndoManager.m_UndoList.GetCount(), 0);
    EXPECT_EQ(Send(WM_LAYER_TOGGLE_VISIBLE, 7), 0);
    EXPECT_EQ(Send(WM_LAYER_MOVE, 0, 9), 0);
    EXPECT_EQ(Send(WM_LAYER_CROSS_EDIT), 0);
}

TEST_F(LayerManagerProgram, DeletedLayerComesBackWithItsObjectsOnUndo)
{
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_LAYER_MANAGER));
    Select({1, 2});
    EXPECT_EQ(Send(WM_LAYER_DELETE, 1), 1);
    EXPECT_EQ(Layers(), "L0 v-o1 L2 v-o1");
    EXPECT_EQ(Drawing()->m_SelectedList.GetCount(), 1);
    EXPECT_TRUE(m_pDoc->IsModified());
    Panel().UpdateLayerManager(m_pDoc);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"L2", "L0"}));

    m_pDoc->m_UndoManager.Undo();
    EXPECT_EQ(Layers(), "L0 v-o1 L1 v-o1 L2 v-o1");
    EXPECT_EQ(Layer(1)->m_Graphes.m_ItemList.GetHead().m_pItem, m_items[1]);
    // The panel follows the undo.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"L2", "L1", "L0"}));
    m_pDoc->m_UndoManager.Redo();
    EXPECT_EQ(Layers(), "L0 v-o1 L2 v-o1");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"L2", "L0"}));

    // The last layer stays.
    EXPECT_EQ(Send(WM_LAYER_DELETE, 1), 1);
    EXPECT_EQ(Send(WM_LAYER_DELETE, 0), 0);
    EXPECT_EQ(Send(WM_LAYER_DELETE, static_cast<WPARAM>(-1)), 0);
    EXPECT_EQ(Layers(), "L0 v-o1");
}

TEST_F(LayerManagerProgram, SettingsDialogLocksALayerAndItsObjectsLeaveTheSelection)
{
    Select({0});
    Driver().AnswerDialog([&](CWnd* pDlg) {
        Driver().ClickButton(pDlg, IDC_LAYERPROP_EDITABLE);
        platform::ui::ClickButtonWithMouse(Driver(), pDlg, IDOK);
    });
    EXPECT_EQ(Send(WM_LAYER_SETTINGS, 0), 1);
    EXPECT_EQ(Layers(), "L0 vlo1 L1 v-o1 L2 v-o1");
    EXPECT_TRUE(Drawing()->IsSelectionEmpty());

    Driver().AnswerDialog(IDCANCEL);
    EXPECT_EQ(Send(WM_LAYER_SETTINGS, 0), 0);
    EXPECT_EQ(Send(WM_LAYER_SETTINGS, 5), 0);
}

TEST_F(LayerManagerProgram, ColourDialogSetsTheLayerColourOnlyOnOk)
{
    const COLORSTRUCT before = *Layer(2)->GetColor();
    Driver().AnswerDialog(IDCANCEL);
    EXPECT_EQ(Send(WM_LAYER_COLOUR, 2), 0);
    EXPECT_EQ(std::memcmp(Layer(2)->GetColor(), &before, sizeof before), 0);

    m_pDoc->SetModifiedFlag(FALSE);
    Driver().AnswerDialog([&](CWnd* pDlg) {
        platform::ui::EnterText(Driver(), pDlg, 2621, "200");
        platform::ui::ClickButtonWithMouse(Driver(), pDlg, IDOK);
    });
    EXPECT_EQ(Send(WM_LAYER_COLOUR, 2), 1);
    EXPECT_NE(std::memcmp(Layer(2)->GetColor(), &before, sizeof before), 0);
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(LayerManagerProgram, SavedDrawingKeepsTheOrderFlagsAndNames)
{
    Send(WM_LAYER_MOVE, 0, 2);
    Send(WM_LAYER_TOGGLE_LOCKED, 0);
    Send(WM_LAYER_TOGGLE_OUTPUT, 1);
    Layer(2)->SetName("Top");
    Send(WM_LAYER_TOGGLE_VISIBLE, 2);
    const std::string expected = "L1 vlo1 L2 v-n1 Top h-o1";
    ASSERT_EQ(Layers(), expected);
    const std::string path = m_dir.file("layers.vlm");
    ASSERT_TRUE(m_pDoc->OnSaveDocument(path.c_str()));

    COrvantaDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    std::string text;
    for (CLayer* pLayer : reopened.m_pAllLayer->m_LayerList) {
        text += text.empty() ? "" : " ";
        text += pLayer->GetName();
        text += pLayer->IsVisible() ? " v" : " h";
        text += pLayer->IsLocked() ? "l" : "-";
        text += pLayer->IsOutput() ? "o" : "n";
        text += std::to_string(pLayer->m_Graphes.m_ItemList.GetCount());
    }
    EXPECT_EQ(text, expected);
}

// The selected row's name stands on navy, the others' on white.
constexpr QRgb kSelectedNameBack = 0x000080;
constexpr QRgb kRowNameBack = 0xFFFFFF;
constexpr QRgb kRgbBits = 0xFFFFFF;
// The name cell is read this far in from its right edge and its top, clear of the text.
constexpr int kNameProbeX = 8;
constexpr int kNameProbeY = 4;

// L0 dragged by its name with the mouse onto L2, the top row: the view moves the layer to the
// top and refills the list, and the moved layer's row is the one shown selected, as the drop
// left it.
TEST_F(LayerManagerProgram, RowDraggedWithTheMouseStaysSelectedWhereItLanded)
{
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_LAYER_MANAGER));
    CPLayerListBox& list = Panel().m_wndLayerList;
    QWidget* pList = platform::ui::WidgetOf(&list);
    ASSERT_NE(pList, nullptr);
    QWindow* pWindow = pList->window()->windowHandle();
    ASSERT_NE(pWindow, nullptr);
    const auto onWindow = [&](int nRow) {
        const CPoint pt = list.CellRect(nRow, LAYERCOL_NAME).CenterPoint();
        return pList->mapTo(pList->window(), QPoint(pt.x, pt.y));
    };
    const QPoint from = onWindow(2);
    const QPoint to = onWindow(0);
    QTest::mousePress(pWindow, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(pWindow, (from + to) / 2);
    QTest::mouseMove(pWindow, to);
    QTest::mouseRelease(pWindow, Qt::LeftButton, Qt::NoModifier, to);
    Driver().Pump();

    EXPECT_EQ(Layers(), "L1 v-o1 L2 v-o1 L0 v-o1");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"L0", "L2", "L1"}));
    EXPECT_EQ(list.GetCurSel(), 0);
    const QImage shown = Driver().SurfaceImage(&list).convertToFormat(QImage::Format_RGB32);
    for (int nRow = 0; nRow < list.GetCount(); ++nRow) {
        const CRect rcName = list.CellRect(nRow, LAYERCOL_NAME);
        EXPECT_EQ(shown.pixel(rcName.right - kNameProbeX, rcName.top + kNameProbeY) & kRgbBits,
                  nRow == 0 ? kSelectedNameBack : kRowNameBack)
            << "row " << nRow;
    }
}

// The label before the current layer's name shows its whole text on one line in either
// language: its ink reaches as far right as the dialog font sets the text, and it ends before
// the name begins.
TEST_F(LayerManagerProgram, CurrentLayerLabelShowsItsWholeText)
{
    for (const platform::Language language : {platform::Language::English, platform::Language::Chinese}) {
        platform::SetLanguage(language);
        if (Panel().GetSafeHwnd() != nullptr)
            Panel().DestroyWindow();
        ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_LAYER_MANAGER));
        CWnd* pName = Panel().GetDlgItem(IDC_LAYER_CURRENT_NAME);
        ASSERT_NE(pName, nullptr);
        // The label is the static made just before the name.
        CWnd* pLabel = pName->GetWindow(GW_HWNDPREV);
        ASSERT_NE(pLabel, nullptr);
        CString strLabel;
        pLabel->GetWindowText(strLabel);
        SCOPED_TRACE(std::string(strLabel));
        ASSERT_FALSE(strLabel.IsEmpty());

        const int nTextWidth = QFontMetrics(platform::ui::DialogFont()).horizontalAdvance(platform::ui::ToQString(strLabel));
        const QImage shown = Driver().SurfaceImage(pLabel).convertToFormat(QImage::Format_RGB32);
        const QRgb background = shown.pixel(shown.width() - 1, shown.height() - 1);
        int nInkRight = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != background)
                    nInkRight = std::max(nInkRight, x + 1);
        // The last glyph's ink ends within its advance, a pixel or two short of it.
        EXPECT_GE(nInkRight, nTextWidth - 2) << "the label's text is cut off";

        CRect rcLabel, rcName;
        pLabel->GetWindowRect(&rcLabel);
        pName->GetWindowRect(&rcName);
        EXPECT_LE(rcLabel.right, rcName.left) << "the label runs under the name";
    }
    platform::SetLanguage(platform::Language::English);
}

} // namespace
