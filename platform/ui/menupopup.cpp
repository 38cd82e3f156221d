// The Qt side of menus: menu bars above a window's client area, pop-up menus, and the
// tracking window that stands for a pop-up under a modal script.
#include "platform/ui/accelerator.h"
#include "platform/ui/framebars.h"
#include "platform/ui/focus.h"
#include "platform/ui/framewidget.h"
#include "platform/ui/menu.h"
#include "platform/ui/menudata.h"
#include "platform/ui/qtbridge.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <map>

namespace {

using platform::ui::MenuItemData;

constexpr UINT kItemDisabledBits = MF_GRAYED | MF_DISABLED;

QString QtText(const CString& str)
{
    return QString::fromUtf8(static_cast<LPCTSTR>(str));
}

std::map<HWND, QPointer<QMenuBar>>& MenuBarWidgets()
{
    static std::map<HWND, QPointer<QMenuBar>> widgets;
    return widgets;
}

void FillQtMenu(QMenu* pQtMenu, HMENU hMenu, HWND hOwner, bool bPostCommands);

// A pop-up inside a menu: filled now so that it shows as a sub-menu, and again with fresh
// states each time it opens.
void AddSubMenu(QMenu* pQtMenu, const MenuItemData& item, int nIndex, HWND hOwner, bool bPostCommands)
{
    QMenu* pSub = pQtMenu->addMenu(QtText(item.strText));
    pSub->setEnabled(!(item.nFlags & kItemDisabledBits));
    const HMENU hSub = item.hSubMenu;
    FillQtMenu(pSub, hSub, hOwner, bPostCommands);
    QObject::connect(pSub, &QMenu::aboutToShow, pSub, [pSub, hSub, hOwner, nIndex, bPostCommands] {
        if (CWnd* pOwner = CWnd::FromHandle(hOwner))
            platform::ui::PrepareMenuForOwner(CMenu::FromHandle(hSub), pOwner, nIndex);
        FillQtMenu(pSub, hSub, hOwner, bPostCommands);
    });
}

void FillQtMenu(QMenu* pQtMenu, HMENU hMenu, HWND hOwner, bool bPostCommands)
{
    pQtMenu->clear();
    const std::vector<MenuItemData>* pItems = platform::ui::MenuItemsOf(hMenu);
    if (pItems == nullptr)
        return;
    // The items are copied: an update handler may change the menu while Qt builds it.
    const std::vector<MenuItemData> items = *pItems;
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItemData& item = items[i];
        if (item.nFlags & MF_SEPARATOR) {
            pQtMenu->addSeparator();
            continue;
        }
        if (item.nFlags & MF_POPUP) {
            AddSubMenu(pQtMenu, item, static_cast<int>(i), hOwner, bPostCommands);
            continue;
        }
        QAction* pAction = pQtMenu->addAction(QtText(item.strText));
        pAction->setEnabled(!(item.nFlags & kItemDisabledBits));
        pAction->setCheckable((item.nFlags & MF_CHECKED) != 0);
        pAction->setChecked((item.nFlags & MF_CHECKED) != 0);
        pAction->setData(item.nID);
        if (bPostCommands) {
            const UINT nID = item.nID;
            QObject::connect(pAction, &QAction::triggered, pAction,
                             [hOwner, nID] { ::PostMessage(hOwner, WM_COMMAND, nID, 0); });
        }
    }
}

void FillMenuBar(QMenuBar* pBar, HMENU hMenu, HWND hOwner)
{
    pBar->clear();
    const std::vector<MenuItemData>* pItems = platform::ui::MenuItemsOf(hMenu);
    if (pItems == nullptr)
        return;
    for (size_t i = 0; i < pItems->size(); ++i) {
        const MenuItemData& item = (*pItems)[i];
        if (item.nFlags & MF_SEPARATOR)
            continue;
        if (!(item.nFlags & MF_POPUP)) {
            // A command right on the bar.
            QAction* pAction = pBar->addAction(QtText(item.strText));
            pAction->setEnabled(!(item.nFlags & kItemDisabledBits));
            const UINT nID = item.nID;
            QObject::connect(pAction, &QAction::triggered, pAction,
                             [hOwner, nID] { ::PostMessage(hOwner, WM_COMMAND, nID, 0); });
            continue;
        }
        QMenu* pMenu = pBar->addMenu(QtText(item.strText));
        const HMENU hSub = item.hSubMenu;
        const int nIndex = static_cast<int>(i);
        FillQtMenu(pMenu, hSub, hOwner, true);
        QObject::connect(pMenu, &QMenu::aboutToShow, pMenu, [pMenu, hSub, hOwner, nIndex] {
            if (CWnd* pOwner = CWnd::FromHandle(hOwner))
                platform::ui::PrepareMenuForOwner(CMenu::FromHandle(hSub), pOwner, nIndex);
            FillQtMenu(pMenu, hSub, hOwner, true);
        });
    }
}

// Keeps a menu bar from taking input while its window is disabled: a modal dialog or message
// box runs, and no command of the window behind it may start (closing the document the
// dialog works on, say). The bar keeps its look, as a menu bar does under a dialog.
class MenuBarGate : public QObject {
public:
    explicit MenuBarGate(HWND hOwner, QObject* pParent) : QObject(pParent), m_hOwner(hOwner) {}

    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
            return IsWindow(m_hOwner) && !::IsWindowEnabled(m_hOwner);
        default:
            return false;
        }
    }

private:
    HWND m_hOwner;
};

// The window that stands for a tracked pop-up while a modal script chooses from it.
class CMenuTrackWnd : public CWnd {
public:
    explicit CMenuTrackWnd(CMenu* pMenu) : m_pMenu(pMenu) {}
    CMenu* m_pMenu;
};

} // namespace

namespace platform::ui {

void PrepareMenuForOwner(CMenu* pPopup, CWnd* pOwner, int nIndex)
{
    if (pPopup == nullptr || pOwner == nullptr || pOwner->m_hWnd == nullptr)
        return;
    const HWND hOwner = pOwner->m_hWnd;
    pOwner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pPopup->m_hMenu),
                        MAKELPARAM(static_cast<WORD>(nIndex), FALSE));
    BOOL bDisableIfNoHndler = FALSE;
    if (IsWindow(hOwner) && MenuUpdateOf(pOwner, &bDisableIfNoHndler))
        UpdateMenuCmdUI(pPopup, pOwner, bDisableIfNoHndler);
}

void ShowMenuBar(CWnd* pWnd, HMENU hMenu)
{
    auto& widgets = MenuBarWidgets();
    QPointer<QMenuBar>& pBar = widgets[pWnd->m_hWnd];
    if (hMenu == nullptr) {
        if (pBar && pWnd->IsFrameWnd() && platform::AttachedMenuBarWidget(pWnd) == pBar)
            platform::AttachMenuBarWidget(pWnd, nullptr);
        else if (pBar)
            DisposeWidget(pBar);
        widgets.erase(pWnd->m_hWnd);
        return;
    }
    const bool bNew = !pBar;
    if (bNew) {
        // A frame takes the bar into its top strip; another window only keeps it hidden.
        pBar = new QMenuBar(WidgetOf(pWnd));
        pBar->installEventFilter(new MenuBarGate(pWnd->m_hWnd, pBar));
        pBar->hide();
    }
    FillMenuBar(pBar, hMenu, pWnd->m_hWnd);
    if (bNew && pWnd->IsFrameWnd())
        platform::AttachMenuBarWidget(pWnd, pBar);
}

UINT RunQtPopupMenu(HMENU hMenu, CWnd* pOwner, POINT ptScreen)
{
    QMenu menu(WidgetOf(pOwner));
    FillQtMenu(&menu, hMenu, pOwner->m_hWnd, false);
    const QAction* pChosen = menu.exec(QPoint(ptScreen.x, ptScreen.y));
    return pChosen == nullptr ? 0 : pChosen->data().toUInt();
}

UINT RunScriptedPopupMenu(CMenu* pPopup, CWnd* pOwner, POINT ptScreen)
{
    CMenuTrackWnd track(pPopup);
    if (!track.CreateEx(0, nullptr, kTrackPopupTitle, WS_POPUP, ptScreen.x, ptScreen.y, 1, 1, pOwner->m_hWnd,
                        nullptr))
        return 0;
    const int nResult = track.RunModalLoop(MLF_SHOWONIDLE);
    if (track.m_hWnd != nullptr)
        track.DestroyWindow();
    return nResult > 0 ? static_cast<UINT>(nResult) : 0;
}

CMenu* TrackedMenuOf(CWnd* pWnd)
{
    auto* pTrack = dynamic_cast<CMenuTrackWnd*>(pWnd);
    return pTrack == nullptr ? nullptr : pTrack->m_pMenu;
}

CMenu* OpenMenuBarPopup(CWnd* pWnd, int nPos)
{
    if (pWnd == nullptr)
        return nullptr;
    CMenu* pPopup = CMenu::FromHandle(::GetSubMenu(::GetMenu(pWnd->m_hWnd), nPos));
    PrepareMenuForOwner(pPopup, pWnd, nPos);
    return pPopup;
}

void EndMenuBarKeyboardMode()
{
    auto* pBar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
    if (pBar == nullptr || QApplication::activePopupWidget() != nullptr)
        return;
    // The bar leaves its keyboard mode when it loses Qt's focus; the window that has the
    // focus here takes Qt's back, so that keys reach it again.
    if (QWidget* pFocus = WidgetOf(CWnd::FromHandle(::GetFocus())); pFocus != nullptr && pFocus != pBar)
        pFocus->setFocus(Qt::MouseFocusReason);
    else
        pBar->clearFocus();
}

BOOL HasMenuBar(CWnd* pWnd)
{
    if (pWnd == nullptr)
        return FALSE;
    auto it = MenuBarWidgets().find(pWnd->m_hWnd);
    return it != MenuBarWidgets().end() && !it->second.isNull();
}

} // namespace platform::ui

namespace platform {

void LoadFrameMenu(CWnd* pFrame, UINT nIDResource)
{
    if (const HMENU hMenu = ::LoadMenu(nullptr, MAKEINTRESOURCE(nIDResource)); hMenu != nullptr)
        ::SetMenu(pFrame->m_hWnd, hMenu);
    // The keys of the frame's resource come with its menu.
    if (const HACCEL hAccel = ::LoadAccelerators(nullptr, MAKEINTRESOURCE(nIDResource)); hAccel != nullptr)
        platform::ui::SetFrameAccelerators(pFrame, hAccel);
}

} // namespace platform
