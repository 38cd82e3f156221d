// What the program takes for granted of the window system under it, one row per behaviour:
// modal dialogs, Cancel, menu mode and the focus. The input enters through Qt's own path (the
// window system's events, delivered by Qt to the widget under the mouse or to the focus), as
// a user's does, never sent to a window by its handle.
#include "platform/ui/accelerator.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/framewidget.h"
#include "platform/ui/framewnd.h"
#include "platform/ui/menu.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QMenuBar>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using platform::ui::CTestDriver;
using platform::ui::WidgetOf;

constexpr UINT ID_WS_CLOSE = 40101;
constexpr UINT ID_WS_SELECT_ALL = 40102;
constexpr UINT ID_WS_UNDO = 40103;
constexpr UINT IDD_WS_LENGTH = 9181;
constexpr UINT IDC_WS_HEIGHT = 1356;
constexpr UINT IDC_WS_UNIT = 1316;

// A dialog like the program's length dialogs: a number field that checks itself when it
// loses the focus, a unit list, OK and Cancel.
const DLGITEMDEF kLengthItems[] = {
    {.nID = IDC_WS_HEIGHT, .kind = DlgItemKind::Edit, .pszEnglish = "Height:", .pszChinese = "高度:"},
    {.nID = IDC_WS_UNIT, .kind = DlgItemKind::ComboBox, .pszEnglish = "Unit:", .pszChinese = "单位:",
     .pszItemsEnglish = "pound\nmm\ncm", .pszItemsChinese = "磅\n毫米\n厘米"},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消"},
};
const DLGTEMPLATEDEF kLengthDialogs[] = {
    {.nID = IDD_WS_LENGTH, .pszEnglish = "Length", .pszChinese = "长度", .pItems = kLengthItems,
     .nItems = std::size(kLengthItems)},
};

class CLengthDlg : public CDialog {
public:
    explicit CLengthDlg(CWnd* pParent) : CDialog(IDD_WS_LENGTH, pParent) {}
    double m_dHeight = 600.0;
    // Times the controls' values were taken.
    int m_nTaken = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (pDX->m_bSaveAndValidate)
            ++m_nTaken;
        DDX_Text(pDX, IDC_WS_HEIGHT, m_dHeight);
    }
    void OnHeightKillFocus() { UpdateData(TRUE); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLengthDlg, CDialog)
    ON_CONTROL(EN_KILLFOCUS, IDC_WS_HEIGHT, OnHeightKillFocus)
END_MESSAGE_MAP()

class CDeskView : public CView {
public:
    std::string m_strTyped;
    void OnDraw(CDC*) override {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CHAR)
            m_strTyped += static_cast<char>(wParam);
        return CView::WindowProc(message, wParam, lParam);
    }
};

// The main frame: commands from its menu and its keys, translated as the program's frame does.
class CDeskFrame : public CFrameWnd {
public:
    int m_nClosed = 0;
    int m_nSelectedAll = 0;
    int m_nUndone = 0;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        return platform::ui::TranslateFrameAccelerator(this, pMsg) || CFrameWnd::PreTranslateMessage(pMsg);
    }
    void OnFileClose() { ++m_nClosed; }
    void OnSelectAll() { ++m_nSelectedAll; }
    void OnUndo() { ++m_nUndone; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDeskFrame, CFrameWnd)
    ON_COMMAND(ID_WS_CLOSE, OnFileClose)
    ON_COMMAND(ID_WS_SELECT_ALL, OnSelectAll)
    ON_COMMAND(ID_WS_UNDO, OnUndo)
END_MESSAGE_MAP()

// A floating window the frame owns (a panel, a floating bar).
class CPanelWnd : public CWnd {
public:
    int m_nPresses = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN)
            ++m_nPresses;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The main frame with a menu bar ("&File" holding Close, "&Edit" holding Select All), the
// keys Ctrl+A and Ctrl+Z, a view with the focus, and a panel it owns.
struct Desk {
    explicit Desk(CTestDriver& driver)
    {
        static const bool bRegistered = (platform::ui::RegisterDialogTemplates(kLengthDialogs), true);
        (void)bRegistered;
        pFrame = new CDeskFrame;
        EXPECT_TRUE(pFrame->Create(nullptr, "Desk", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        driver.DestroyAtEnd(pFrame);
        CMenu file, edit, bar;
        file.CreatePopupMenu();
        file.AppendMenu(MF_STRING, ID_WS_CLOSE, "&Close");
        edit.CreatePopupMenu();
        edit.AppendMenu(MF_STRING, ID_WS_SELECT_ALL, "Select &All");
        bar.CreateMenu();
        bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), "&File");
        bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(edit.Detach()), "&Edit");
        pFrame->SetMenu(&bar);
        bar.Detach();
        ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'A', ID_WS_SELECT_ALL}, {FVIRTKEY | FCONTROL, 'Z', ID_WS_UNDO}};
        platform::ui::SetFrameAccelerators(pFrame, CreateAcceleratorTable(keys, static_cast<int>(std::size(keys))));
        pView = new CDeskView;
        EXPECT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 250), pFrame,
                                  AFX_IDW_PANE_FIRST));
        pFrame->RecalcLayout();
        AfxGetApp()->m_pMainWnd = pFrame;
        pFrame->ShowWindow(SW_SHOW);
        pFrame->SetActiveView(pView);
        EXPECT_TRUE(panel.CreateEx(WS_EX_TOOLWINDOW, nullptr, "Panel", WS_POPUP | WS_CAPTION | WS_VISIBLE, 420, 0,
                                   120, 100, pFrame->m_hWnd, nullptr));
        pFrame->SetActiveWindow();
        pView->SetFocus();
        driver.Pump();
    }
    ~Desk()
    {
        if (panel.m_hWnd != nullptr)
            panel.DestroyWindow();
        AfxGetApp()->m_pMainWnd = nullptr;
    }

    QWindow* FrameWindow() const { return WidgetOf(pFrame)->windowHandle(); }
    QMenuBar* MenuBar() const { return qobject_cast<QMenuBar*>(platform::AttachedMenuBarWidget(pFrame)); }
    // A press and release on the title of the bar's menu nIndex.
    void ClickMenuTitle(int nIndex) const
    {
        QMenuBar* pBar = MenuBar();
        QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->actionGeometry(pBar->actions().at(nIndex)).center());
        QApplication::processEvents();
    }
    void ClickView() const
    {
        QTest::mouseClick(WidgetOf(pView), Qt::LeftButton, {}, QPoint(50, 50));
        QApplication::processEvents();
    }
    void ClickPanel()
    {
        QTest::mouseClick(WidgetOf(&panel), Qt::LeftButton, {}, QPoint(20, 20));
        QApplication::processEvents();
    }

    CDeskFrame* pFrame = nullptr;
    CDeskView* pView = nullptr;
    CPanelWnd panel;
};

void KeyInto(CWnd* pWnd, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(WidgetOf(pWnd)->window()->windowHandle(), key, modifiers);
    QApplication::processEvents();
}

// Runs the dialog over the desk; during acts while it runs and may end it. The dialog's
// result.
INT_PTR RunLengthDialog(CTestDriver& driver, Desk& desk, const std::function<void(CLengthDlg&)>& during)
{
    CLengthDlg dlg(desk.pFrame);
    driver.AnswerDialog([&](CWnd*) {
        QApplication::processEvents();
        during(dlg);
    });
    return dlg.DoModal();
}

// The field emptied and given the focus, as a user who cleared it leaves it.
void EmptyHeightField(CTestDriver& driver, CLengthDlg& dlg)
{
    driver.SetItemText(&dlg, IDC_WS_HEIGHT, "");
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_WS_HEIGHT));
    QApplication::processEvents();
}

int MessageBoxesShown(const CTestDriver& driver)
{
    int n = 0;
    for (const auto& prompt : driver.Transcript())
        n += prompt.kind == platform::ui::ShownPrompt::MessageBox ? 1 : 0;
    return n;
}

// The three ways into the menu bar's keyboard mode.
void LoneAlt(Desk& desk)
{
    KeyInto(desk.pView, Qt::Key_Alt);
}

void AltEThenEscape(Desk& desk)
{
    KeyInto(desk.pView, Qt::Key_E, Qt::AltModifier);
    QTest::keyClick(QApplication::activePopupWidget() != nullptr ? QApplication::activePopupWidget()->windowHandle()
                                                                  : desk.FrameWindow(),
                    Qt::Key_Escape);
    QApplication::processEvents();
}

void MenuByMouseThenEscape(Desk& desk)
{
    desk.ClickMenuTitle(0);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
}

// After a way into menu mode, a press in the view gives it the keys again.
void ExpectKeysReachTheViewAfter(Desk& desk, void (*enterMenuMode)(Desk&))
{
    enterMenuMode(desk);
    desk.ClickView();
    KeyInto(desk.pView, Qt::Key_X);
    EXPECT_EQ(desk.pView->m_strTyped, "x");
}

struct Row {
    const char* pszBehaviour;
    std::function<void(CTestDriver&, Desk&)> check;
};

const Row kRows[] = {
    {"a modal dialog leaves its owner's menu bar inert",
     [](CTestDriver& driver, Desk& desk) {
         RunLengthDialog(driver, desk, [&](CLengthDlg& dlg) {
             desk.ClickMenuTitle(0);
             EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
             dlg.EndDialog(IDCANCEL);
         });
         // The bar answers again once the dialog has gone.
         desk.ClickMenuTitle(0);
         EXPECT_NE(QApplication::activePopupWidget(), nullptr);
         if (QWidget* pPopup = QApplication::activePopupWidget())
             pPopup->close();
     }},
    {"keys typed in a modal dialog never reach its owner's accelerators",
     [](CTestDriver& driver, Desk& desk) {
         RunLengthDialog(driver, desk, [&](CLengthDlg& dlg) {
             dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_WS_UNIT));
             KeyInto(&dlg, Qt::Key_A, Qt::ControlModifier);
             KeyInto(&dlg, Qt::Key_Z, Qt::ControlModifier);
             dlg.EndDialog(IDCANCEL);
         });
         EXPECT_EQ(desk.pFrame->m_nSelectedAll, 0);
         EXPECT_EQ(desk.pFrame->m_nUndone, 0);
         KeyInto(desk.pView, Qt::Key_A, Qt::ControlModifier);
         EXPECT_EQ(desk.pFrame->m_nSelectedAll, 1);
     }},
    {"keys and text Qt hands the owner of a modal dialog go to the dialog's focus",
     [](CTestDriver& driver, Desk& desk) {
         // Qt counts the owner active for a moment after a click on it, or while the program was
         // too busy to see the dialog take the keyboard: it delivers what is typed then there,
         // keys to the owner's window and an input method's text to its focus widget.
         CString strHeight;
         RunLengthDialog(driver, desk, [&](CLengthDlg& dlg) {
             EmptyHeightField(driver, dlg);
             QTest::keyClick(desk.FrameWindow(), Qt::Key_7);
             QTest::keyClick(desk.FrameWindow(), Qt::Key_7);
             QInputMethodEvent commit;
             commit.setCommitString("8");
             QCoreApplication::sendEvent(desk.FrameWindow()->focusObject(), &commit);
             QApplication::processEvents();
             dlg.GetDlgItemText(IDC_WS_HEIGHT, strHeight);
             dlg.EndDialog(IDCANCEL);
         });
         EXPECT_EQ(std::string(strHeight), "778");
         EXPECT_EQ(desk.pView->m_strTyped, "");
     }},
    {"a modal dialog leaves the windows its owner owns inert",
     [](CTestDriver& driver, Desk& desk) {
         RunLengthDialog(driver, desk, [&](CLengthDlg& dlg) {
             desk.ClickPanel();
             dlg.EndDialog(IDCANCEL);
         });
         EXPECT_EQ(desk.panel.m_nPresses, 0);
         desk.ClickPanel();
         EXPECT_EQ(desk.panel.m_nPresses, 1);
     }},
    {"a dialog opened from a dialog leaves the first inert",
     [](CTestDriver& driver, Desk& desk) {
         RunLengthDialog(driver, desk, [&](CLengthDlg& outer) {
             // Without a parent, as the barcode dialog opens its advanced options: the
             // dialog running over the main window is the one to disable.
             CLengthDlg inner(nullptr);
             driver.AnswerDialog([&](CWnd*) {
                 // (The field took its value already as it lost the focus to this dialog.)
                 const int nTaken = outer.m_nTaken;
                 QTest::mouseClick(WidgetOf(outer.GetDlgItem(IDOK)), Qt::LeftButton, {}, QPoint(5, 5));
                 QApplication::processEvents();
                 // OK beneath the second dialog took no values and left the first one running
                 // (its result alone cannot tell: the Cancel below would overwrite it).
                 EXPECT_EQ(outer.m_nTaken, nTaken);
                 EXPECT_TRUE(outer.ContinueModal());
                 inner.EndDialog(IDCANCEL);
             });
             inner.DoModal();
             outer.EndDialog(IDCANCEL);
         });
     }},
    {"Escape in an emptied number field ends the dialog without taking its values",
     [](CTestDriver& driver, Desk& desk) {
         int nTaken = -1;
         EXPECT_EQ(RunLengthDialog(driver, desk,
                                   [&](CLengthDlg& dlg) {
                                       EmptyHeightField(driver, dlg);
                                       KeyInto(&dlg, Qt::Key_Escape);
                                       nTaken = dlg.m_nTaken;
                                   }),
                   IDCANCEL);
         EXPECT_EQ(nTaken, 0);
         EXPECT_EQ(MessageBoxesShown(driver), 0);
     }},
    {"Escape in the unit list ends the dialog",
     [](CTestDriver& driver, Desk& desk) {
         EXPECT_EQ(RunLengthDialog(driver, desk,
                                   [&](CLengthDlg& dlg) {
                                       dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_WS_UNIT));
                                       KeyInto(&dlg, Qt::Key_Escape);
                                   }),
                   IDCANCEL);
         EXPECT_EQ(MessageBoxesShown(driver), 0);
     }},
    {"the close box ends the dialog without taking its values",
     [](CTestDriver& driver, Desk& desk) {
         EXPECT_EQ(RunLengthDialog(driver, desk,
                                   [&](CLengthDlg& dlg) {
                                       EmptyHeightField(driver, dlg);
                                       WidgetOf(&dlg)->close();
                                       QApplication::processEvents();
                                   }),
                   IDCANCEL);
         EXPECT_EQ(MessageBoxesShown(driver), 0);
     }},
    {"a click on Cancel ends the dialog without taking its values",
     [](CTestDriver& driver, Desk& desk) {
         EXPECT_EQ(RunLengthDialog(driver, desk,
                                   [&](CLengthDlg& dlg) {
                                       EmptyHeightField(driver, dlg);
                                       QTest::mouseClick(WidgetOf(dlg.GetDlgItem(IDCANCEL)), Qt::LeftButton, {},
                                                         QPoint(5, 5));
                                       QApplication::processEvents();
                                   }),
                   IDCANCEL);
         EXPECT_EQ(MessageBoxesShown(driver), 0);
     }},
    {"a press in the view ends menu mode after a lone Alt and keys reach the view",
     [](CTestDriver&, Desk& desk) { ExpectKeysReachTheViewAfter(desk, LoneAlt); }},
    {"a press in the view ends menu mode after Alt+E and Escape and keys reach the view",
     [](CTestDriver&, Desk& desk) { ExpectKeysReachTheViewAfter(desk, AltEThenEscape); }},
    {"a press in the view ends menu mode after a menu opened by the mouse and closed with Escape",
     [](CTestDriver&, Desk& desk) { ExpectKeysReachTheViewAfter(desk, MenuByMouseThenEscape); }},
};

TEST(UiWindowSystem, BehavesAsTheProgramExpectsUnderRealInput)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.pszBehaviour);
        CTestDriver driver;
        Desk desk(driver);
        row.check(driver, desk);
        driver.Pump();
    }
}

} // namespace
