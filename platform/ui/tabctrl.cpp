/*
 * Implements a tab control in two halves: a window class whose methods send TCM_ messages, and a
 * control object that answers them by working on a Qt tab bar. The Qt bar holds the tabs and the
 * current index, so there is no second copy to keep in step. Clicks and arrow keys take a longer
 * path, on which the parent can refuse the change; TCM_SETCURSEL sets the index directly.
 */
#include "platform/ui/tabctrl.h"

#include "platform/ui/controlproc.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QWheelEvent>

#include <algorithm>

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace platform::ui {

namespace {

// The tab bar only shows the tabs: the control chooses them from its messages, after asking
// the parent, so the bar's own reactions to clicks, keys and the wheel are switched off.
// (Its scroll arrows are child widgets and keep working.)
class TabBar : public QTabBar {
protected:
    // Accepting the event, without calling the base class, also keeps Qt from passing it on to the
    // parent widget.
    void mousePressEvent(QMouseEvent* pEvent) override { pEvent->accept(); }
    void mouseReleaseEvent(QMouseEvent* pEvent) override { pEvent->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override { pEvent->accept(); }
    void keyPressEvent(QKeyEvent* pEvent) override { pEvent->accept(); }
#if QT_CONFIG(wheelevent)
    void wheelEvent(QWheelEvent* pEvent) override { pEvent->accept(); }
#endif
};

class TabControl : public ControlBase {
public:
    // The cast holds because CTabCtrl::Create pairs this object with a TabBar.
    QTabBar* Bar() const { return static_cast<QTabBar*>(Widget()); }

    void OnCreated(const CString&) override
    {
        QTabBar* p = Bar();
        // Scroll buttons with no eliding keep each tab's full text when the row is too long, and
        // without expanding, a short row leaves the rest of the width free.
        p->setUsesScrollButtons(true);
        p->setExpanding(false);
        p->setElideMode(Qt::ElideNone);
        p->setDrawBase(true);
    }

    // Returns TRUE once *pResult holds the answer. The click and key cases return FALSE even after
    // they have acted, and leave *pResult alone.
    BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        QTabBar* p = Bar();
        if (p == nullptr)
            return FALSE;
        switch (message) {
        case TCM_INSERTITEM: {
            const auto* pItem = reinterpret_cast<const TCITEM*>(lParam);
            if (pItem == nullptr) {
                *pResult = -1;
                return TRUE;
            }
            // Only the text of the item is used; without TCIF_TEXT the tab is still inserted, with
            // an empty label.
            const QString text = (pItem->mask & TCIF_TEXT) ? ToQString(pItem->pszText) : QString();
            // An index out of range is moved to the nearest end: with 3 tabs, 10 becomes 3 and
            // appends, and -1 becomes 0 and inserts in front.
            const int nAt = std::clamp(static_cast<int>(wParam), 0, p->count());
            *pResult = p->insertTab(nAt, text);
            return TRUE;
        }
        case TCM_GETITEM: {
            auto* pItem = reinterpret_cast<TCITEM*>(lParam);
            const int n = static_cast<int>(wParam);
            if (pItem == nullptr || n < 0 || n >= p->count()) {
                *pResult = FALSE;
                return TRUE;
            }
            // Without TCIF_TEXT the caller's item is left untouched and the answer is still TRUE,
            // which then only says that the tab exists.
            if (pItem->mask & TCIF_TEXT)
                CopyTextOut(FromQString(p->tabText(n)), pItem->pszText, pItem->cchTextMax);
            *pResult = TRUE;
            return TRUE;
        }
        case TCM_DELETEALLITEMS:
            while (p->count() > 0)
                p->removeTab(p->count() - 1);
            *pResult = TRUE;
            return TRUE;
        case TCM_GETITEMCOUNT:
            *pResult = p->count();
            return TRUE;
        case TCM_GETCURSEL:
            *pResult = p->currentIndex();
            return TRUE;
        case TCM_SETCURSEL: {
            const int n = static_cast<int>(wParam);
            if (n < 0 || n >= p->count()) {
                *pResult = -1;
                return TRUE;
            }
            *pResult = p->currentIndex();
            // The result is read before this call, since afterwards the bar would report the new
            // index.
            p->setCurrentIndex(n);
            return TRUE;
        }
        case TCM_GETITEMRECT: {
            auto* pRect = reinterpret_cast<RECT*>(lParam);
            const int n = static_cast<int>(wParam);
            if (pRect == nullptr || n < 0 || n >= p->count()) {
                *pResult = FALSE;
                return TRUE;
            }
            // QRect's right and bottom are the last pixels inside, while a RECT's lie one past
            // them: a tab 50 wide at 0 has right() 49 and needs 50.
            const QRect rc = p->tabRect(n);
            *pRect = CRect(rc.left(), rc.top(), rc.right() + 1, rc.bottom() + 1);
            *pResult = TRUE;
            return TRUE;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            // Changing the focus and notifying the parent can run handlers that destroy this
            // window, hence Keep() first and the Alive() test before the bar is used again.
            const auto keep = Keep();
            const CPoint ptClient(static_cast<DWORD>(lParam));
            const QPoint pt(ptClient.x, ptClient.y);
            if (CWnd* pWnd = Wnd(); pWnd != nullptr && CWnd::GetFocus() != pWnd)
                pWnd->SetFocus();
            // A child at the point is a scroll arrow, and a click there must not select the tab
            // beneath it. Beside the tabs tabAt gives -1, which Choose drops.
            if (Alive() && p->childAt(pt) == nullptr)
                Choose(p->tabAt(pt));
            return FALSE;
        }
        case WM_KEYDOWN:
            if (wParam == VK_LEFT || wParam == VK_RIGHT) {
                const auto keep = Keep();
                // The selection does not wrap: Left on tab 0 asks for -1 and Right on the last of
                // 3 tabs asks for 3, and Choose drops both.
                Choose(p->currentIndex() + (wParam == VK_LEFT ? -1 : 1));
            }
            return FALSE;
        // Tells a dialog to leave the arrow keys to this control instead of moving the focus with
        // them.
        case WM_GETDLGCODE:
            *pResult = DLGC_WANTARROWS;
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    void Choose(int nItem)
    {
        QTabBar* p = Bar();
        // Choosing the current tab again ends here, so the parent hears only of real changes.
        if (nItem < 0 || nItem >= p->count() || nItem == p->currentIndex())
            return;
        NMHDR hdr;
        // The parent's handler may refuse with a non-zero answer or destroy the control; either
        // way the index stays as it is and no TCN_SELCHANGE follows.
        if (NotifyParent(&hdr, TCN_SELCHANGING) != 0 || !Alive())
            return;
        Bar()->setCurrentIndex(nItem);
        // Sent after the index has changed, so a handler that calls GetCurSel reads the new tab
        // here and the old one during TCN_SELCHANGING.
        NotifyParent(&hdr, TCN_SELCHANGE);
    }
};

} // namespace

} // namespace platform::ui

using namespace platform::ui;

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateNativeControl(this, new TabBar, std::make_shared<TabControl>(), dwStyle | WS_CHILD, rect, pParentWnd,
                               nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    TCITEM item;
    item.mask = TCIF_TEXT;
    // The cast is needed because TCITEM has one writable text pointer for both directions;
    // inserting only reads it.
    item.pszText = const_cast<LPSTR>(lpszItem);
    return InsertItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem)
{
    return static_cast<LONG>(
        SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const
{
    // SendMessage is not const, so the const queries cast; their handlers read the bar and change
    // nothing in it.
    return static_cast<BOOL>(const_cast<CTabCtrl*>(this)->SendMessage(TCM_GETITEM, static_cast<WPARAM>(nItem),
                                                                      reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
int CTabCtrl::GetItemCount() const
{
    return static_cast<int>(const_cast<CTabCtrl*>(this)->SendMessage(TCM_GETITEMCOUNT));
}
int CTabCtrl::GetCurSel() const { return static_cast<int>(const_cast<CTabCtrl*>(this)->SendMessage(TCM_GETCURSEL)); }
int CTabCtrl::SetCurSel(int nItem) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(nItem))); }

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    return static_cast<BOOL>(const_cast<CTabCtrl*>(this)->SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(nItem),
                                                                      reinterpret_cast<LPARAM>(lpRect)));
}
