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
#include "platform/ui/keystate.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/mdiframewnd.h"
#include "platform/ui/menu.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using platform::ui::CTestDriver;
using platform::ui::WidgetOf;

constexpr UINT ID_WS_CLOSE = 40101;
constexpr UINT ID_WS_SELECT_ALL = 40102;
constexpr UINT ID_WS_UNDO = 40103;
constexpr UINT ID_WS_SAVE = 40104;
constexpr UINT ID_WS_LENGTH = 40105;
constexpr UINT IDD_WS_LENGTH = 9181;
constexpr UINT IDC_WS_HEIGHT = 1356;
constexpr UINT IDC_WS_UNIT = 1316;
constexpr UINT IDC_WS_RESOLUTION = 1317;

// A dialog like the program's length dialogs: a number field that checks itself when it
// loses the focus, a unit list, OK and Cancel.
const DLGITEMDEF kLengthItems[] = {
    {.nID = IDC_WS_HEIGHT, .kind = DlgItemKind::Edit, .pszEnglish = "Height:", .pszChinese = "高度:"},
    {.nID = IDC_WS_UNIT, .kind = DlgItemKind::ComboBox, .pszEnglish = "Unit:", .pszChinese = "单位:",
     .pszItemsEnglish = "pound\nmm\ncm", .pszItemsChinese = "磅\n毫米\n厘米"},
    {.nID = IDC_WS_RESOLUTION, .kind = DlgItemKind::ComboBox, .pszEnglish = "Resolution:", .pszChinese = "分辨率:",
     .dwStyle = CBS_DROPDOWN, .pszItemsEnglish = "1200\n3000\n600", .pszItemsChinese = "1200\n3000\n600"},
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

// A view like the program's: it keeps what is typed, and Ctrl's state from its own keys.
class CDeskView : public CView {
public:
    std::string m_strTyped;
    bool m_bCtrlDown = false;
    void OnDraw(CDC*) override {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CHAR)
            m_strTyped += static_cast<char>(wParam);
        if ((message == WM_KEYDOWN || message == WM_KEYUP) && wParam == VK_CONTROL)
            m_bCtrlDown = message == WM_KEYDOWN;
        return CView::WindowProc(message, wParam, lParam);
    }
};

// The main frame: commands from its menu and its keys, translated as the program's frame does.
class CDeskFrame : public CFrameWnd {
public:
    int m_nClosed = 0;
    int m_nSelectedAll = 0;
    int m_nUndone = 0;
    int m_nSaved = 0;
    // What Ctrl+L opens.
    std::function<void()> m_openLength;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        return platform::ui::TranslateFrameAccelerator(this, pMsg) || CFrameWnd::PreTranslateMessage(pMsg);
    }
    void OnFileClose() { ++m_nClosed; }
    void OnSelectAll() { ++m_nSelectedAll; }
    void OnUndo() { ++m_nUndone; }
    void OnSave() { ++m_nSaved; }
    void OnLength()
    {
        if (m_openLength)
            m_openLength();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDeskFrame, CFrameWnd)
    ON_COMMAND(ID_WS_CLOSE, OnFileClose)
    ON_COMMAND(ID_WS_SELECT_ALL, OnSelectAll)
    ON_COMMAND(ID_WS_UNDO, OnUndo)
    ON_COMMAND(ID_WS_SAVE, OnSave)
    ON_COMMAND(ID_WS_LENGTH, OnLength)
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
// keys Ctrl+A, Ctrl+Z, Ctrl+S and Ctrl+L, a view with the focus, and a panel it owns.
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
        ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'A', ID_WS_SELECT_ALL},
                        {FVIRTKEY | FCONTROL, 'Z', ID_WS_UNDO},
                        {FVIRTKEY | FCONTROL, 'S', ID_WS_SAVE},
                        {FVIRTKEY | FCONTROL, 'L', ID_WS_LENGTH}};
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
INT_PTR RunLengthDialogOver(CTestDriver& driver, CWnd* pOwner, const std::function<void(CLengthDlg&)>& during)
{
    CLengthDlg dlg(pOwner);
    driver.AnswerDialog([&](CWnd*) {
        QApplication::processEvents();
        during(dlg);
    });
    return dlg.DoModal();
}

INT_PTR RunLengthDialog(CTestDriver& driver, Desk& desk, const std::function<void(CLengthDlg&)>& during)
{
    return RunLengthDialogOver(driver, desk.pFrame, during);
}

// The length dialog as a floating panel of the desk, active, with the focus in field nID.
std::unique_ptr<CLengthDlg> OpenLengthPanel(Desk& desk, UINT nID)
{
    auto pPanel = std::make_unique<CLengthDlg>(nullptr);
    EXPECT_TRUE(pPanel->Create(IDD_WS_LENGTH, desk.pFrame));
    pPanel->ShowWindow(SW_SHOW);
    pPanel->SetActiveWindow();
    pPanel->GotoDlgCtrl(pPanel->GetDlgItem(nID));
    QApplication::processEvents();
    return pPanel;
}

// The text of a drop-down combo's edit after keys typed into it.
std::string TypedIntoCombo(CLengthDlg& dlg, UINT nID, const char* pszKeys)
{
    dlg.GotoDlgCtrl(dlg.GetDlgItem(nID));
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), pszKeys);
    QApplication::processEvents();
    CString str;
    dlg.GetDlgItemText(nID, str);
    return std::string(str);
}

// The field emptied and given the focus, as a user who cleared it leaves it.
void EmptyHeightField(CTestDriver& driver, CLengthDlg& dlg)
{
    driver.SetItemText(&dlg, IDC_WS_HEIGHT, "");
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_WS_HEIGHT));
    QApplication::processEvents();
}

// Answers message boxes as the window system shows them: a box takes the focus while it
// runs (the field that had it loses it), and the window active before it takes it back.
class CBoxDriver : public CTestDriver {
public:
    int OnMessageBox(HWND hWndOwner, const CString& strText, const CString& strCaption, UINT nType) override
    {
        const HWND hActive = ::GetActiveWindow();
        const HWND hFocus = ::GetFocus();
        ::SetFocus(nullptr);
        const int nAnswer = CTestDriver::OnMessageBox(hWndOwner, strText, strCaption, nType);
        if (IsWindow(hActive))
            ::SetActiveWindow(hActive);
        if (IsWindow(hFocus))
            ::SetFocus(hFocus);
        return nAnswer;
    }
};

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
    {"a drop-down combo's edit keeps what is typed, never completing it from the list",
     [](CTestDriver& driver, Desk& desk) {
         RunLengthDialog(driver, desk, [&](CLengthDlg& dlg) {
             EXPECT_EQ(TypedIntoCombo(dlg, IDC_WS_RESOLUTION, "120"), "120");
             dlg.SetDlgItemText(IDC_WS_RESOLUTION, "");
             EXPECT_EQ(TypedIntoCombo(dlg, IDC_WS_RESOLUTION, "30"), "30");
             dlg.EndDialog(IDCANCEL);
         });
     }},
    {"keys typed in a floating panel stay in it, a number field's or a list's",
     [](CTestDriver&, Desk& desk) {
         {
             const auto pPanel = OpenLengthPanel(desk, IDC_WS_HEIGHT);
             KeyInto(pPanel.get(), Qt::Key_S, Qt::ControlModifier);
             pPanel->GotoDlgCtrl(pPanel->GetDlgItem(IDC_WS_UNIT));
             KeyInto(pPanel.get(), Qt::Key_Z, Qt::ControlModifier);
             KeyInto(pPanel.get(), Qt::Key_S, Qt::ControlModifier);
         }
         EXPECT_EQ(desk.pFrame->m_nSaved, 0);
         EXPECT_EQ(desk.pFrame->m_nUndone, 0);
         // The drawing's own keys still act.
         desk.pFrame->SetActiveWindow();
         desk.pView->SetFocus();
         KeyInto(desk.pView, Qt::Key_S, Qt::ControlModifier);
         EXPECT_EQ(desk.pFrame->m_nSaved, 1);
     }},
    {"after a Ctrl shortcut's dialog took Ctrl's key-up, neither the key state nor the view holds Ctrl",
     [](CTestDriver& driver, Desk& desk) {
         int nOpened = 0;
         desk.pFrame->m_openLength = [&] {
             ++nOpened;
             RunLengthDialog(driver, desk, [&](CLengthDlg& dlg) {
                 QWindow* pDialog = WidgetOf(&dlg)->windowHandle();
                 QTest::keyRelease(pDialog, Qt::Key_L, Qt::ControlModifier);
                 QTest::keyRelease(pDialog, Qt::Key_Control);
                 QApplication::processEvents();
                 KeyInto(&dlg, Qt::Key_Escape);
             });
         };
         QTest::keyPress(desk.FrameWindow(), Qt::Key_Control, Qt::ControlModifier);
         QTest::keyPress(desk.FrameWindow(), Qt::Key_L, Qt::ControlModifier);
         QApplication::processEvents();
         EXPECT_EQ(nOpened, 1);
         EXPECT_GE(GetKeyState(VK_CONTROL), 0);
         EXPECT_GE(GetAsyncKeyState(VK_CONTROL), 0);
         EXPECT_FALSE(desk.pView->m_bCtrlDown);
     }},
    {"Return in an emptied field that checks itself on losing the focus prompts once",
     [](CTestDriver& driver, Desk& desk) {
         bool bRunning = false;
         RunLengthDialog(driver, desk, [&](CLengthDlg& dlg) {
             EmptyHeightField(driver, dlg);
             driver.AnswerMessageBox(IDOK);
             KeyInto(&dlg, Qt::Key_Return);
             bRunning = dlg.ContinueModal() != FALSE;
             dlg.EndDialog(IDCANCEL);
         });
         EXPECT_TRUE(bRunning);
         EXPECT_EQ(MessageBoxesShown(driver), 1);
     }},
    {"a field that checks itself prompts at each loss of the focus, once each",
     [](CTestDriver& driver, Desk& desk) {
         RunLengthDialog(driver, desk, [&](CLengthDlg& dlg) {
             EmptyHeightField(driver, dlg);
             for (int i = 0; i < 2; ++i) {
                 // The check puts the focus back in the field.
                 driver.AnswerMessageBox(IDOK);
                 KeyInto(&dlg, Qt::Key_Tab);
                 EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(IDC_WS_HEIGHT)->m_hWnd);
             }
             dlg.EndDialog(IDCANCEL);
         });
         EXPECT_EQ(MessageBoxesShown(driver), 2);
     }},
    {"a click in the view after emptying a floating panel's field that checks itself prompts once",
     [](CTestDriver& driver, Desk& desk) {
         const auto pPanel = OpenLengthPanel(desk, IDC_WS_HEIGHT);
         EmptyHeightField(driver, *pPanel);
         driver.AnswerMessageBox(IDOK);
         desk.ClickView();
         driver.Pump();
         EXPECT_EQ(MessageBoxesShown(driver), 1);
         // The check put the focus back in the field, where the user mends the value.
         EXPECT_EQ(::GetFocus(), pPanel->GetDlgItem(IDC_WS_HEIGHT)->m_hWnd);
     }},
    {"a floating panel's close box hides it without checking its fields",
     [](CTestDriver& driver, Desk& desk) {
         const auto pPanel = OpenLengthPanel(desk, IDC_WS_HEIGHT);
         EmptyHeightField(driver, *pPanel);
         WidgetOf(pPanel.get())->close();
         QApplication::processEvents();
         EXPECT_FALSE(pPanel->IsWindowVisible());
         EXPECT_EQ(MessageBoxesShown(driver), 0);
         EXPECT_EQ(pPanel->m_nTaken, 0);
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
        CBoxDriver driver;
        Desk desk(driver);
        row.check(driver, desk);
        driver.Pump();
    }
}

// A frame of document windows with a menu bar and one document window, maximised: its
// minimise, restore and close buttons sit at the right end of the bar.
class CDocWindow : public CMDIChildWnd {
public:
    int m_nCloseRequests = 0;

protected:
    // Counted, not done: the window stays for the next check.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_CLOSE)
            return CMDIChildWnd::WindowProc(message, wParam, lParam);
        ++m_nCloseRequests;
        return 0;
    }
};

struct DocDesk {
    explicit DocDesk(CTestDriver& driver)
    {
        pFrame = new CMDIFrameWnd;
        EXPECT_TRUE(pFrame->Create(nullptr, "Docs", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
        driver.DestroyAtEnd(pFrame);
        CMenu file, bar;
        file.CreatePopupMenu();
        file.AppendMenu(MF_STRING, ID_WS_CLOSE, "&Close");
        bar.CreateMenu();
        bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), "&File");
        pFrame->SetMenu(&bar);
        bar.Detach();
        AfxGetApp()->m_pMainWnd = pFrame;
        pFrame->ShowWindow(SW_SHOW);
        pChild = new CDocWindow;
        EXPECT_TRUE(pChild->Create(nullptr, "Doc1", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 0, 0),
                                   pFrame));
        pFrame->MDIActivate(pChild);
        pChild->MDIMaximize();
        driver.Pump();
    }
    ~DocDesk() { AfxGetApp()->m_pMainWnd = nullptr; }

    // The close button the bar shows for the maximised window.
    QToolButton* BarCloseButton() const
    {
        auto* pBar = qobject_cast<QMenuBar*>(platform::AttachedMenuBarWidget(pFrame));
        QWidget* pStrip = pBar != nullptr ? pBar->cornerWidget(Qt::TopRightCorner) : nullptr;
        const auto buttons =
            pStrip != nullptr ? pStrip->findChildren<QToolButton*>() : QList<QToolButton*>();
        return buttons.isEmpty() ? nullptr : buttons.back();
    }
    void ClickBarClose(CTestDriver& driver) const
    {
        QToolButton* pClose = BarCloseButton();
        ASSERT_NE(pClose, nullptr);
        QTest::mouseClick(pClose, Qt::LeftButton);
        driver.Pump();
    }
    void ClickCaptionClose(CTestDriver& driver) const
    {
        QTest::mouseClick(WidgetOf(pChild), Qt::LeftButton, {},
                          QtPoint(pChild->GetCaptionButtonRect(HTCLOSE).CenterPoint()));
        driver.Pump();
    }
    static QPoint QtPoint(CPoint pt) { return QPoint(pt.x, pt.y); }

    CMDIFrameWnd* pFrame = nullptr;
    CDocWindow* pChild = nullptr;
};

struct DocRow {
    const char* pszBehaviour;
    // Restores the window first (its own caption then has the buttons).
    bool bRestored;
    void (DocDesk::*click)(CTestDriver&) const;
};

const DocRow kDocRows[] = {
    {"a modal dialog leaves the close button of a maximised document window inert", false, &DocDesk::ClickBarClose},
    {"a modal dialog leaves the close box of a restored document window inert", true, &DocDesk::ClickCaptionClose},
};

TEST(UiWindowSystem, AModalDialogLeavesEveryDocumentWindowInert)
{
    for (const DocRow& row : kDocRows) {
        SCOPED_TRACE(row.pszBehaviour);
        CBoxDriver driver;
        DocDesk desk(driver);
        if (row.bRestored) {
            desk.pChild->MDIRestore();
            driver.Pump();
        }
        RunLengthDialogOver(driver, desk.pFrame, [&](CLengthDlg& dlg) {
            (desk.*row.click)(driver);
            dlg.EndDialog(IDCANCEL);
        });
        driver.Pump();
        EXPECT_EQ(desk.pChild->m_nCloseRequests, 0);
        // The button answers again once the dialog has gone.
        (desk.*row.click)(driver);
        EXPECT_EQ(desk.pChild->m_nCloseRequests, 1);
    }
}

} // namespace
