// FOR TESTS ONLY: driving menus, tool bars and the status bar as a user would, beside the
// test driver (testdriver.h), whose modal script answers the pop-up menus.
//
//     platform::ui::CTestDriver driver;
//     platform::ui::CBarDriver bars(driver);
//     bars.ClickButton(&toolbar, 32800);          // a real mouse click on the button
//     bars.ChooseFromNextPopup(33864);            // the next TrackPopupMenu picks this item
//     driver.RButtonDown(&toolbar, CPoint(3, 3)); // the frame opens its pop-up
//     EXPECT_TRUE(bars.LastPopup().IsChecked(33865));
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"
#include "platform/ui/windefs.h"

#include <QImage>

#include <cstddef>
#include <vector>

class CWnd;
class CMenu;
class CToolBar;
class CStatusBar;
class CControlBar;

namespace platform::ui {

class CTestDriver;

// A menu's items as they were when it opened (after the update handlers ran).
struct MenuItemState {
    UINT nID = 0;        // 0 a separator, 0xFFFFFFFF a pop-up
    CString strText;
    BOOL bEnabled = TRUE;
    BOOL bChecked = FALSE;
};
struct MenuSnapshot {
    std::vector<MenuItemState> items;
    // The item of a command, or null.
    const MenuItemState* Find(UINT nID) const;
    BOOL IsChecked(UINT nID) const;
    BOOL IsEnabled(UINT nID) const;
};

class CBarDriver {
public:
    explicit CBarDriver(CTestDriver& driver);

    // ---- Tool bars
    // A left click (press and release) in the middle of the button with this command.
    void ClickButton(CToolBar* pBar, UINT nID);
    // The middle of the button in the bar's client coordinates (an empty point when absent).
    CPoint ButtonCenter(CToolBar* pBar, UINT nID) const;
    BOOL IsButtonChecked(CToolBar* pBar, UINT nID) const;
    BOOL IsButtonEnabled(CToolBar* pBar, UINT nID) const;
    // Rests the mouse on the button so its tip and fly-by prompt show.
    void HoverButton(CToolBar* pBar, UINT nID);
    // The bar as a first paint draws it: the button images it keeps dropped, the whole bar
    // painted anew (what a repaint after state changes must show, pixel for pixel).
    QImage FreshBarImage(CToolBar* pBar);
    // The bar with each button drawn from its parts (face, frame, image) straight onto it, never
    // copied from a look kept: what the looks copied must show, pixel for pixel.
    QImage BarImageFromParts(CToolBar* pBar);
    // The button images the bar keeps rendered, and the whole button looks it keeps.
    size_t KeptImageCount(CToolBar* pBar) const;
    size_t KeptLookCount(CToolBar* pBar) const;

    // ---- Idle updates: what the message loop does when it has nothing to do.
    void IdleUpdate();

    // ---- Menus
    // The next TrackPopupMenu chooses nID (0 dismisses it) and its items are kept for LastPopup.
    void ChooseFromNextPopup(UINT nID);
    const MenuSnapshot& LastPopup() const { return m_lastPopup; }
    // Opens pop-up nPos of the window's menu bar (the update handlers run) and returns its items.
    MenuSnapshot OpenMenuBarPopup(CWnd* pWnd, int nPos);
    // Chooses an item of the window's menu bar as a click would (WM_COMMAND to the window).
    void ChooseMenuBarItem(CWnd* pWnd, UINT nID);
    static MenuSnapshot Snapshot(CMenu* pMenu);

    // ---- Status bar
    CString PaneText(CStatusBar* pBar, int nIndex) const;

private:
    CTestDriver& m_driver;
    MenuSnapshot m_lastPopup;
};

} // namespace platform::ui
