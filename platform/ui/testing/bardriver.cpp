/*
 * Acts on menus and tool bars for tests through a shared test driver, and reads back the state
 * that results. Clicks and hovers are aimed at the centre of the button found by its command id,
 * and messages are pumped afterwards so their effects are in place on return. Menus are examined
 * as snapshots, copies that stay valid after the menu closes. An answer to a pop-up must be queued
 * before the action that opens it, because it runs inside the menu's modal loop.
 */
#include "platform/ui/testing/bardriver.h"

#include "platform/ui/menu.h"
#include "platform/ui/statusbar.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/winapp.h"

namespace platform::ui {

namespace {
constexpr UINT kPopupID = 0xFFFFFFFF;

// The images and looks a tool bar keeps are its own (protected); a test reaches them through
// member pointers taken in a class derived from it.
struct ToolBarImages : CToolBar {
    // Naming the member through the derived class satisfies the protected access check, while the
    // pointer's type still belongs to a base class, so it applies to a plain CToolBar without a
    // cast.
    static CResourceImageCache& Of(CToolBar* pBar) { return pBar->*(&ToolBarImages::m_images); }
    static CButtonLookCache& LooksOf(CToolBar* pBar) { return pBar->*(&ToolBarImages::m_looks); }
    static void DrawFace(CToolBar* pBar, CDC* pDC, int nIndex, const CRect& rect)
    {
        (pBar->*(&ToolBarImages::DrawButtonFace))(pDC, nIndex, rect);
    }
};
} // namespace

const MenuItemState* MenuSnapshot::Find(UINT nID) const
{
    for (const MenuItemState& item : items) {
        // Separators share id 0 and pop-ups share kPopupID, so neither value names a single item
        // and both find nothing.
        if (item.nID == nID && nID != 0 && nID != kPopupID)
            return &item;
    }
    return nullptr;
}

BOOL MenuSnapshot::IsChecked(UINT nID) const
{
    const MenuItemState* pItem = Find(nID);
    return pItem != nullptr && pItem->bChecked;
}

BOOL MenuSnapshot::IsEnabled(UINT nID) const
{
    const MenuItemState* pItem = Find(nID);
    // An item that is absent counts as disabled, and in IsChecked as unchecked; use Find to tell
    // the cases apart.
    return pItem != nullptr && pItem->bEnabled;
}

CBarDriver::CBarDriver(CTestDriver& driver) : m_driver(driver) {}

CPoint CBarDriver::ButtonCenter(CToolBar* pBar, UINT nID) const
{
    const int nIndex = pBar->CommandToIndex(nID);
    if (nIndex < 0)
        return CPoint(0, 0);
    CRect rect;
    pBar->GetItemRect(nIndex, &rect);
    return rect.CenterPoint();
}

QImage CBarDriver::FreshBarImage(CToolBar* pBar)
{
    // Both caches must be empty before the repaint, or the bar could copy kept pixels instead of
    // rendering them.
    ToolBarImages::Of(pBar).RemoveAll();
    ToolBarImages::LooksOf(pBar).RemoveAll();
    pBar->Invalidate();
    m_driver.Pump();
    return m_driver.SurfaceImage(pBar);
}

QImage CBarDriver::BarImageFromParts(CToolBar* pBar)
{
    // The full paint supplies the background and the separators; the loop then draws only the
    // button faces over it.
    FreshBarImage(pBar);
    CDC* pDC = pBar->GetDC();
    if (pDC == nullptr)
        return QImage();
    for (int i = 0; i < static_cast<int>(pBar->GetCount()); ++i) {
        CRect rect;
        pBar->GetItemRect(i, &rect);
        const UINT nStyle = pBar->GetButtonStyle(i);
        if (!rect.IsRectEmpty() && !(nStyle & (TBBS_SEPARATOR | TBBS_HIDDEN)))
            ToolBarImages::DrawFace(pBar, pDC, i, rect);
    }
    pBar->ReleaseDC(pDC);
    return m_driver.SurfaceImage(pBar);
}

size_t CBarDriver::KeptImageCount(CToolBar* pBar) const
{
    return ToolBarImages::Of(pBar).GetCount();
}

size_t CBarDriver::KeptLookCount(CToolBar* pBar) const
{
    return ToolBarImages::LooksOf(pBar).GetCount();
}

void CBarDriver::ClickButton(CToolBar* pBar, UINT nID)
{
    m_driver.Click(pBar, ButtonCenter(pBar, nID));
    m_driver.Pump();
}

BOOL CBarDriver::IsButtonChecked(CToolBar* pBar, UINT nID) const
{
    const int nIndex = pBar->CommandToIndex(nID);
    return nIndex >= 0 && (pBar->GetButtonStyle(nIndex) & TBBS_CHECKED) != 0;
}

BOOL CBarDriver::IsButtonEnabled(CToolBar* pBar, UINT nID) const
{
    const int nIndex = pBar->CommandToIndex(nID);
    // A button that is not on the bar is reported as neither enabled nor checked.
    return nIndex >= 0 && (pBar->GetButtonStyle(nIndex) & TBBS_DISABLED) == 0;
}

void CBarDriver::HoverButton(CToolBar* pBar, UINT nID)
{
    m_driver.MouseMove(pBar, ButtonCenter(pBar, nID));
    m_driver.Pump();
}

void CBarDriver::IdleUpdate()
{
    // Pending messages are handled first so the idle handlers see the settled state; the second
    // Pump carries out what they post or invalidate.
    m_driver.Pump();
    if (CWinThread* pThread = AfxGetThread())
        pThread->OnIdle(0);
    m_driver.Pump();
}

void CBarDriver::ChooseFromNextPopup(UINT nID)
{
    // The lambda runs later, when the pop-up opens, and captures this, so the bar driver must
    // still exist then. The items are copied before the loop ends, while the menu is still being
    // tracked.
    m_driver.AnswerDialog([this, nID](CWnd* pWnd) {
        m_lastPopup = Snapshot(TrackedMenuOf(pWnd));
        pWnd->EndModalLoop(static_cast<int>(nID));
    });
}

MenuSnapshot CBarDriver::Snapshot(CMenu* pMenu)
{
    MenuSnapshot snapshot;
    if (pMenu == nullptr)
        return snapshot;
    for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
        MenuItemState item;
        item.nID = pMenu->GetMenuItemID(i);
        // Read by position, since separators and pop-ups have no id of their own to look them up
        // by.
        pMenu->GetMenuString(static_cast<UINT>(i), item.strText, MF_BYPOSITION);
        const UINT nState = pMenu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
        // Either flag alone makes the item count as disabled.
        item.bEnabled = (nState & (MF_GRAYED | MF_DISABLED)) == 0;
        item.bChecked = (nState & MF_CHECKED) != 0;
        snapshot.items.push_back(item);
    }
    return snapshot;
}

MenuSnapshot CBarDriver::OpenMenuBarPopup(CWnd* pWnd, int nPos)
{
    // The qualified name is needed: unqualified, the call would find this member and recurse
    // without end.
    return Snapshot(platform::ui::OpenMenuBarPopup(pWnd, nPos));
}

void CBarDriver::ChooseMenuBarItem(CWnd* pWnd, UINT nID)
{
    // As a click on the item would: only an enabled item sends its command.
    CMenu* pBar = pWnd->GetMenu();
    if (pBar == nullptr)
        return;
    for (int i = 0; i < pBar->GetMenuItemCount(); ++i) {
        // Each pop-up is opened in turn until one holds the item. A snapshot covers one level, so
        // items of nested pop-ups are not found.
        const MenuSnapshot popup = OpenMenuBarPopup(pWnd, i);
        if (popup.Find(nID) != nullptr) {
            if (popup.IsEnabled(nID))
                ::PostMessage(pWnd->m_hWnd, WM_COMMAND, nID, 0);
            // Delivers the posted command, so its handler has run when this returns.
            m_driver.Pump();
            return;
        }
    }
}

CString CBarDriver::PaneText(CStatusBar* pBar, int nIndex) const
{
    return pBar->GetPaneText(nIndex);
}

} // namespace platform::ui
