/*
 * Keeps menus as plain item lists in one process-wide table keyed by handle, and builds both the
 * Win32-style free functions and CMenu on that table. A call that names an item goes through
 * FindItem, which resolves a position or a command id to a menu and an index, and then changes the
 * record in place. Pop-ups are separate table entries that their parent item refers to by handle,
 * so searching and destroying recurse from handle to handle. Drawing is left to ShowMenuBar,
 * RunQtPopupMenu and RunScriptedPopupMenu. The tables have no lock, so calls must not overlap
 * across threads.
 */
#include "platform/ui/menu.h"

#include "platform/core/debug.h"
#include "platform/ui/cmdui.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/menudata.h"
#include "platform/ui/menutemplate.h"
#include "platform/ui/modalscript.h"
#include "platform/ui/wnd.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

IMPLEMENT_DYNCREATE(CMenu, CObject)

using platform::ui::MenuItemData;

namespace {

// Serves both as the "not found" result of the lookup functions and as the "no default item" mark
// in MenuData.
constexpr UINT kNoItem = 0xFFFFFFFF;
// The bits of an item's flags that say what it is and how it shows, not how it is addressed.
constexpr UINT kAddressBits = MF_BYPOSITION;
// EnableMenuItem replaces both bits together, so passing MF_ENABLED, which is 0, clears whichever
// of them was set.
constexpr UINT kEnableBits = MF_GRAYED | MF_DISABLED;

struct MenuData {
    std::vector<MenuItemData> items;
    bool bPopup = false;
    UINT nDefault = kNoItem; // by position
};

// The menus map alone decides whether a handle is valid. The attached map holds plain pointers to
// objects owned elsewhere, while lasting owns its objects.
struct MenuTables {
    std::map<HMENU, std::unique_ptr<MenuData>> menus;
    // Starts above zero so that a null handle can never be found in the table.
    std::uintptr_t nNextHandle = 0x1000;
    // Objects that hold a handle (Attach), and FromHandle's own lasting objects.
    std::map<HMENU, CMenu*> attached;
    // Filled on demand by FromHandle and emptied by DestroyMenuTree, so a pointer to one of these
    // objects ends with its menu.
    std::map<HMENU, std::unique_ptr<CMenu>> lasting;
    // A menu listed here is kept alive by ~CMenu, which then only detaches from it.
    std::map<HWND, HMENU> bars;
};

MenuTables& Menus()
{
    // Never destroyed: menus are owned by objects that may be statics themselves (the
    // application with its document templates) and destroy their menus at the program's end.
    static MenuTables* const pTables = new MenuTables;
    return *pTables;
}

// Doubles as the validity test for handles: null, unknown and destroyed ones give nullptr. The
// result stays good while other menus come and go, because each MenuData sits behind its own
// pointer, but not past the destruction of this menu.
MenuData* DataOf(HMENU hMenu)
{
    auto it = Menus().menus.find(hMenu);
    return it == Menus().menus.end() ? nullptr : it->second.get();
}

HMENU NewMenu(bool bPopup)
{
    MenuTables& t = Menus();
    const HMENU hMenu = reinterpret_cast<HMENU>(t.nNextHandle);
    // The counter only moves forward (0x1000, 0x1010, 0x1020), so a handle kept after its menu was
    // destroyed does not find a newer menu.
    t.nNextHandle += 0x10;
    auto pData = std::make_unique<MenuData>();
    pData->bPopup = bPopup;
    t.menus.emplace(hMenu, std::move(pData));
    return hMenu;
}

bool IsMenuBarOfAnyWindow(HMENU hMenu)
{
    for (const auto& [hWnd, hBar] : Menus().bars) {
        if (hBar == hMenu)
            return true;
    }
    return false;
}

// An item by position, or by command in the menu and its pop-ups (depth first).
struct ItemRef {
    // Null means that nothing was found, and Item() may then not be called.
    MenuData* pMenu = nullptr;
    HMENU hMenu = nullptr;
    size_t nIndex = 0;
    // Works from the index at each call. An insert into or erase from this menu's list can make
    // the index mean another item and invalidates pointers taken earlier.
    MenuItemData* Item() const { return &pMenu->items[nIndex]; }
    explicit operator bool() const { return pMenu != nullptr; }
};

// Looks through the menu's own items before entering any pop-up, so a direct item wins over a
// nested one with the same id. For a menu holding a pop-up with id 5 inside, followed by its own
// item 5, the result is index 1 of the outer menu.
ItemRef FindByCommand(HMENU hMenu, UINT nID, int nDepth)
{
    MenuData* pData = DataOf(hMenu);
    // CanInsert does not stop a menu from being put inside itself, so the depth limit is what ends
    // the recursion in that case. The starting menu has depth 0, and depth 32 is the last one
    // searched.
    if (pData == nullptr || nDepth > 32)
        return {};
    for (size_t i = 0; i < pData->items.size(); ++i) {
        const MenuItemData& item = pData->items[i];
        if (!(item.nFlags & (MF_POPUP | MF_SEPARATOR)) && item.nID == nID)
            return {pData, hMenu, i};
    }
    for (const MenuItemData& item : pData->items) {
        if (item.nFlags & MF_POPUP) {
            if (ItemRef ref = FindByCommand(item.hSubMenu, nID, nDepth + 1))
                return ref;
        }
    }
    return {};
}

// MF_BYCOMMAND is 0, so a command search is simply the absence of MF_BYPOSITION. A position refers
// to this menu alone, whereas a command may be found in a nested pop-up, and callers must then
// work on the pMenu of the result rather than on the menu they passed in.
ItemRef FindItem(HMENU hMenu, UINT uItem, UINT uFlags)
{
    MenuData* pData = DataOf(hMenu);
    if (pData == nullptr)
        return {};
    if (uFlags & MF_BYPOSITION) {
        if (uItem >= pData->items.size())
            return {};
        return {pData, hMenu, uItem};
    }
    return FindByCommand(hMenu, uItem, 0);
}

// The meaning of uIDNewItem depends on the flags: a menu handle for MF_POPUP, nothing for a
// separator, otherwise the command id.
MenuItemData MakeItem(UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    MenuItemData item;
    // MF_BYPOSITION says how InsertMenu or ModifyMenu found the place and must not stay in the
    // item: 0x0408 is stored as 0x0008, a checked item.
    item.nFlags = uFlags & ~kAddressBits;
    if (uFlags & MF_POPUP)
        item.hSubMenu = reinterpret_cast<HMENU>(uIDNewItem);
    else if (!(uFlags & MF_SEPARATOR))
        item.nID = static_cast<UINT>(uIDNewItem);
    // Bitmaps and owner-drawn items carry no text; a string item without one is blank.
    if (!(uFlags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && lpNewItem != nullptr)
        item.strText = lpNewItem;
    return item;
}

// Only a pop-up needs checking, since its id is a handle that must name a living menu at this
// moment. Other ids are accepted as they are.
bool CanInsert(UINT uFlags, UINT_PTR uIDNewItem)
{
    return !(uFlags & MF_POPUP) || DataOf(reinterpret_cast<HMENU>(uIDNewItem)) != nullptr;
}

// Destroys the menu and the pop-ups below it, and cuts the CMenu objects loose from each of them.
void DestroyMenuTree(HMENU hMenu, int nDepth)
{
    MenuTables& t = Menus();
    auto it = t.menus.find(hMenu);
    if (it == t.menus.end() || nDepth > 32)
        return;
    // The entry leaves the table before the recursion starts, so a menu reached again through its
    // own pop-ups is no longer found and is not destroyed twice. The local pointer keeps the item
    // list alive for the loop.
    std::unique_ptr<MenuData> pData = std::move(it->second);
    t.menus.erase(it);
    for (const MenuItemData& item : pData->items) {
        if (item.nFlags & MF_POPUP)
            DestroyMenuTree(item.hSubMenu, nDepth + 1);
    }
    // The attached object belongs to someone else and lives on. Clearing its handle keeps its
    // destructor from acting on a menu that is gone.
    if (auto a = t.attached.find(hMenu); a != t.attached.end()) {
        a->second->m_hMenu = nullptr;
        t.attached.erase(a);
    }
    // Deletes FromHandle's object for this menu. Its destructor returns at once because
    // m_bPermanent is set, so it does not come back here.
    t.lasting.erase(hMenu);
}

// The command-update item of a menu entry: its state goes into the menu's flags.
class CMenuCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        // The item is addressed by position because the same command id may occur more than once.
        // Switching on passes no enable bits, which clears both the grayed and the disabled one.
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override
    {
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    }
    void SetRadio(BOOL bOn) override
    {
        // The check mark and its radio style are separate flags. SetCheck changes only MF_CHECKED,
        // so the style bit is set or cleared in a second step.
        SetCheck(bOn ? 1 : 0);
        if (const ItemRef ref = FindItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION)) {
            if (bOn)
                ref.Item()->nFlags |= MFT_RADIOCHECK;
            else
                ref.Item()->nFlags &= ~MFT_RADIOCHECK;
        }
    }
    void SetText(LPCTSTR lpszText) override
    {
        if (const ItemRef ref = FindItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION))
            ref.Item()->strText = lpszText != nullptr ? lpszText : "";
    }
};

// Turns the flat template list into nested menus, using each entry's depth. In parents, index d
// holds the menu that takes the items of depth d, with the root at 0.
HMENU BuildFromTemplate(const MENUTEMPLATEDEF& tmpl)
{
    const HMENU hRoot = ::CreateMenu();
    std::vector<HMENU> parents{hRoot};
    for (size_t i = 0; i < tmpl.nItems; ++i) {
        const MENUITEMDEF& def = tmpl.pItems[i];
        // Cutting the list to depth + 1 closes the deeper pop-ups. After a pop-up at depth 0 the
        // list is {root, sub}; an entry of depth 1 keeps both and lands in sub, and the next entry
        // of depth 0 cuts it back to {root}. An entry may be at most one level deeper than the
        // innermost open pop-up, since a larger step would pad the list with null handles, which
        // AppendMenu refuses.
        parents.resize(static_cast<size_t>(def.nDepth) + 1);
        // The text is chosen once, while building, and stored in the item, so a menu already
        // loaded keeps its language.
        const CString strText = platform::ui::TemplateText(def.pszEnglish, def.pszChinese);
        if (def.nFlags & MF_POPUP) {
            // The pop-up is appended while still empty. The parent stores only its handle, so
            // items added to it afterwards show up there as well.
            const HMENU hSub = ::CreatePopupMenu();
            ::AppendMenu(parents.back(), def.nFlags | MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), strText);
            parents.push_back(hSub);
        } else {
            ::AppendMenu(parents.back(), def.nFlags, def.nID, strText);
        }
    }
    return hRoot;
}

} // namespace

// ---------------------------------------------------------------------------- Internal

namespace platform::ui {

// Gives the living list, not a copy: it changes with the menu and ends with it. An empty menu
// gives an empty list, and only an invalid handle gives null.
const std::vector<MenuItemData>* MenuItemsOf(HMENU hMenu)
{
    const MenuData* pData = DataOf(hMenu);
    return pData == nullptr ? nullptr : &pData->items;
}

// Returns the menu that directly holds the command, which may be a pop-up several levels down. The
// index is left untouched when the command is not found, and is 0 when hMenu itself holds it.
HMENU FindMenuHolding(HMENU hMenu, UINT nID, int* pnPopupIndex)
{
    const ItemRef ref = FindByCommand(hMenu, nID, 0);
    if (!ref)
        return nullptr;
    *pnPopupIndex = 0;
    // The pop-up's own index in the menu that holds it, for WM_INITMENUPOPUP.
    if (ref.hMenu != hMenu) {
        int nParentIndex = 0;
        // Goes down one level per round until it meets the pop-up that is ref.hMenu. Suppose id 7
        // is in Find, the third item of Edit, and Edit is the second item of the bar: the first
        // round picks Edit as the way down, and the second finds Find there and stores 2.
        for (HMENU hParent = hMenu; hParent != nullptr;) {
            const MenuData* pParent = DataOf(hParent);
            HMENU hNext = nullptr;
            for (size_t i = 0; pParent != nullptr && i < pParent->items.size(); ++i) {
                const MenuItemData& item = pParent->items[i];
                if (!(item.nFlags & MF_POPUP))
                    continue;
                if (item.hSubMenu == ref.hMenu) {
                    *pnPopupIndex = static_cast<int>(i);
                    return ref.hMenu;
                }
                // Compares the menu found, not just whether something was found, because another
                // branch may hold the same id. The first fitting branch is remembered, but the
                // scan goes on, since a later item of this level may be the wanted pop-up itself.
                if (FindByCommand(item.hSubMenu, nID, 0).hMenu == ref.hMenu && hNext == nullptr) {
                    hNext = item.hSubMenu;
                    nParentIndex = static_cast<int>(i);
                }
            }
            hParent = hNext;
        }
        *pnPopupIndex = nParentIndex;
    }
    return ref.hMenu;
}

void UpdateMenuCmdUI(CMenu* pPopup, CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (pPopup == nullptr || pTarget == nullptr)
        return;
    CMenuCmdUI state;
    state.m_pMenu = pPopup;
    // An invalid handle gives -1, so the maximum becomes 0 and the loop does not run.
    const int nCount = pPopup->GetMenuItemCount();
    state.m_nIndexMax = static_cast<UINT>(nCount < 0 ? 0 : nCount);
    for (int i = 0; i < nCount; ++i) {
        const UINT nID = pPopup->GetMenuItemID(i);
        // Separators and pop-ups are updated when they open.
        if (nID == 0 || nID == kNoItem)
            continue;
        // One state object serves all the items, so index and id must be set before each DoUpdate.
        // The overrides in CMenuCmdUI find the item to change by m_nIndex.
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

} // namespace platform::ui

// ---------------------------------------------------------------------------- Win32 functions

HMENU CreateMenu()
{
    return NewMenu(false);
}

HMENU CreatePopupMenu()
{
    return NewMenu(true);
}

// Each call builds a fresh menu that the caller has to destroy or hand to an owner.
HMENU LoadMenu(HINSTANCE hInstance, LPCTSTR lpMenuName)
{
    const MENUTEMPLATEDEF* pTmpl = platform::ui::FindMenuTemplate(hInstance, lpMenuName);
    return pTmpl == nullptr ? nullptr : BuildFromTemplate(*pTmpl);
}

BOOL DestroyMenu(HMENU hMenu)
{
    if (DataOf(hMenu) == nullptr)
        return FALSE;
    // Windows showing this menu as their bar lose it first, while the handle is still valid.
    // Several windows may share the menu, so the scan covers the whole table.
    for (auto it = Menus().bars.begin(); it != Menus().bars.end();) {
        if (it->second == hMenu) {
            // Copied out because the erase on the next line ends the entry that it->first refers
            // to.
            const HWND hWnd = it->first;
            it = Menus().bars.erase(it);
            if (CWnd* pWnd = CWnd::FromHandle(hWnd))
                platform::ui::ShowMenuBar(pWnd, nullptr);
        } else {
            ++it;
        }
    }
    DestroyMenuTree(hMenu, 0);
    return TRUE;
}

BOOL IsMenu(HMENU hMenu)
{
    return DataOf(hMenu) != nullptr;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    MenuData* pData = DataOf(hMenu);
    if (pData == nullptr || !CanInsert(uFlags, uIDNewItem))
        return FALSE;
    pData->items.push_back(MakeItem(uFlags, uIDNewItem, lpNewItem));
    return TRUE;
}

BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    if (!CanInsert(uFlags, uIDNewItem))
        return FALSE;
    // Handled apart from FindItem, which rejects a position past the end, whereas here such a
    // position means appending.
    if (uFlags & MF_BYPOSITION) {
        MenuData* pData = DataOf(hMenu);
        if (pData == nullptr)
            return FALSE;
        // A position past the end (-1 included) appends, as Windows does.
        const size_t nAt = uPosition < pData->items.size() ? uPosition : pData->items.size();
        pData->items.insert(pData->items.begin() + static_cast<std::ptrdiff_t>(nAt),
                            MakeItem(uFlags, uIDNewItem, lpNewItem));
        return TRUE;
    }
    // By command, the new item goes in front of the one found, in whichever menu holds that one.
    const ItemRef ref = FindItem(hMenu, uPosition, uFlags);
    if (!ref)
        return FALSE;
    ref.pMenu->items.insert(ref.pMenu->items.begin() + static_cast<std::ptrdiff_t>(ref.nIndex),
                            MakeItem(uFlags, uIDNewItem, lpNewItem));
    return TRUE;
}

// Replaces the whole record: a check mark or gray state not repeated in uFlags is lost. If the old
// item was a pop-up, its menu is not destroyed.
BOOL ModifyMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem)
{
    const ItemRef ref = FindItem(hMenu, uPosition, uFlags);
    if (!ref || !CanInsert(uFlags, uIDNewItem))
        return FALSE;
    *ref.Item() = MakeItem(uFlags, uIDNewItem, lpNewItem);
    return TRUE;
}

BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    const ItemRef ref = FindItem(hMenu, uPosition, uFlags);
    if (!ref)
        return FALSE;
    ref.pMenu->items.erase(ref.pMenu->items.begin() + static_cast<std::ptrdiff_t>(ref.nIndex));
    return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    const ItemRef ref = FindItem(hMenu, uPosition, uFlags);
    if (!ref)
        return FALSE;
    // Copied because the pop-up's handle is still needed once the record is erased. Erasing first
    // means the parent no longer refers to the menu while it is being destroyed.
    const MenuItemData item = *ref.Item();
    ref.pMenu->items.erase(ref.pMenu->items.begin() + static_cast<std::ptrdiff_t>(ref.nIndex));
    if (item.nFlags & MF_POPUP)
        DestroyMenuTree(item.hSubMenu, 0);
    return TRUE;
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    // uCheck carries two things: MF_BYPOSITION tells how to find the item, and MF_CHECKED is the
    // new state.
    const ItemRef ref = FindItem(hMenu, uIDCheckItem, uCheck);
    if (!ref)
        return kNoItem;
    MenuItemData* pItem = ref.Item();
    const DWORD dwOld = pItem->nFlags & MF_CHECKED;
    pItem->nFlags = (pItem->nFlags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    return dwOld;
}

BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    const ItemRef ref = FindItem(hMenu, uIDEnableItem, uEnable);
    if (!ref)
        return -1;
    MenuItemData* pItem = ref.Item();
    // Returns 0 to 3, the two enable bits as they were, which stays distinct from the -1 for a
    // missing item.
    const UINT nOld = pItem->nFlags & kEnableBits;
    pItem->nFlags = (pItem->nFlags & ~kEnableBits) | (uEnable & kEnableBits);
    return static_cast<BOOL>(nOld);
}

BOOL CheckMenuRadioItem(HMENU hMenu, UINT first, UINT last, UINT check, UINT flags)
{
    const ItemRef ref = FindItem(hMenu, check, flags);
    if (!ref)
        return FALSE;
    // By position the range is positions of this menu; by command, ids in the menu that holds
    // the item.
    MenuData* pData = ref.pMenu;
    // With ids 10 to 12 in the range and 11 to check, items 10 and 12 lose both marks and 11 gets
    // them. If the item to check lies outside the range, the range is cleared and nothing is
    // marked.
    const bool bByPos = (flags & MF_BYPOSITION) != 0;
    for (size_t i = 0; i < pData->items.size(); ++i) {
        MenuItemData& item = pData->items[i];
        const UINT nKey = bByPos ? static_cast<UINT>(i) : item.nID;
        if (nKey < first || nKey > last || (item.nFlags & (MF_POPUP | MF_SEPARATOR)))
            continue;
        // Compared by index rather than id, so that only one item is marked when ids repeat.
        if (i == ref.nIndex)
            item.nFlags |= MF_CHECKED | MFT_RADIOCHECK;
        else
            item.nFlags &= ~(MF_CHECKED | MFT_RADIOCHECK);
    }
    return TRUE;
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    const ItemRef ref = FindItem(hMenu, uId, uFlags);
    if (!ref)
        return kNoItem;
    const MenuItemData* pItem = ref.Item();
    if (pItem->nFlags & MF_POPUP) {
        // The count goes above the low byte, so the flags are cut to 0xFF to keep the two apart: a
        // plain pop-up (0x10) with 3 items gives 0x310. A pop-up whose menu has been destroyed
        // counts as empty.
        const MenuData* pSub = DataOf(pItem->hSubMenu);
        const UINT nCount = pSub == nullptr ? 0 : static_cast<UINT>(pSub->items.size());
        return (nCount << 8) | (pItem->nFlags & 0xFF);
    }
    return pItem->nFlags;
}

int GetMenuItemCount(HMENU hMenu)
{
    const MenuData* pData = DataOf(hMenu);
    return pData == nullptr ? -1 : static_cast<int>(pData->items.size());
}

// A pop-up and a position out of range give the same answer; GetSubMenu tells them apart.
UINT GetMenuItemID(HMENU hMenu, int nPos)
{
    const MenuData* pData = DataOf(hMenu);
    if (pData == nullptr || nPos < 0 || static_cast<size_t>(nPos) >= pData->items.size())
        return kNoItem;
    const MenuItemData& item = pData->items[static_cast<size_t>(nPos)];
    if (item.nFlags & MF_POPUP)
        return kNoItem;
    return (item.nFlags & MF_SEPARATOR) ? 0 : item.nID;
}

int GetMenuString(HMENU hMenu, UINT uIDItem, LPTSTR lpString, int cchMax, UINT flags)
{
    const ItemRef ref = FindItem(hMenu, uIDItem, flags);
    if (!ref)
        return 0;
    const CString& str = ref.Item()->strText;
    const int nLength = str.GetLength();
    // Without a buffer the call only measures, and returns the full length without the terminator.
    if (lpString == nullptr || cchMax <= 0)
        return nLength;
    // One place is kept for the terminator: "Open" with cchMax 3 is copied as "Op" and returns 2.
    const int nCopy = nLength < cchMax - 1 ? nLength : cchMax - 1;
    std::memcpy(lpString, static_cast<LPCTSTR>(str), static_cast<size_t>(nCopy));
    lpString[nCopy] = '\0';
    return nCopy;
}

HMENU GetSubMenu(HMENU hMenu, int nPos)
{
    const MenuData* pData = DataOf(hMenu);
    if (pData == nullptr || nPos < 0 || static_cast<size_t>(nPos) >= pData->items.size())
        return nullptr;
    const MenuItemData& item = pData->items[static_cast<size_t>(nPos)];
    return (item.nFlags & MF_POPUP) ? item.hSubMenu : nullptr;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int /*nReserved*/, HWND hWnd, LPCRECT prcRect)
{
    CMenu* pMenu = CMenu::FromHandle(hMenu);
    return pMenu == nullptr ? FALSE : pMenu->TrackPopupMenu(uFlags, x, y, CWnd::FromHandle(hWnd), prcRect);
}

BOOL SetMenu(HWND hWnd, HMENU hMenu)
{
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    // Only windows that are not children can have a bar, and a handle other than null must name a
    // living menu.
    if (pWnd == nullptr || (pWnd->GetStyle() & WS_CHILD) || (hMenu != nullptr && DataOf(hMenu) == nullptr))
        return FALSE;
    // The table changes before the bar is shown, so GetMenu already gives the new answer while
    // ShowMenuBar runs.
    if (hMenu == nullptr)
        Menus().bars.erase(hWnd);
    else
        Menus().bars[hWnd] = hMenu;
    platform::ui::ShowMenuBar(pWnd, hMenu);
    return TRUE;
}

HMENU GetMenu(HWND hWnd)
{
    auto it = Menus().bars.find(hWnd);
    if (it == Menus().bars.end())
        return nullptr;
    // A window that went away leaves no bar behind.
    if (!IsWindow(hWnd)) {
        // This lookup can change the bars table, so it must not be called from a loop over that
        // table.
        Menus().bars.erase(it);
        return nullptr;
    }
    return it->second;
}

BOOL DrawMenuBar(HWND hWnd)
{
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    if (pWnd == nullptr)
        return FALSE;
    platform::ui::ShowMenuBar(pWnd, ::GetMenu(hWnd));
    return TRUE;
}

// ---------------------------------------------------------------------------- CMenu

CMenu::~CMenu()
{
    // FromHandle's objects only stand for their handle.
    if (m_bPermanent)
        return;
    // A menu that became a window's menu bar lives on with the window.
    if (m_hMenu != nullptr && !IsMenuBarOfAnyWindow(m_hMenu))
        DestroyMenu();
    else
        Detach();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (DataOf(hMenu) == nullptr)
        return nullptr;
    MenuTables& t = Menus();
    // An attached object comes first, so callers get the program's own CMenu when there is one.
    if (auto a = t.attached.find(hMenu); a != t.attached.end())
        return a->second;
    auto& pLasting = t.lasting[hMenu];
    if (!pLasting) {
        pLasting = std::make_unique<CMenu>();
        // The handle is set directly instead of through Attach, which would enter the object as
        // the attached one. The permanent mark makes the destructor leave the menu alone.
        pLasting->m_hMenu = hMenu;
        pLasting->m_bPermanent = true;
    }
    return pLasting.get();
}

// Makes this object responsible for the menu: unless the menu is detached or serves as a window's
// bar, the destructor destroys it. Fails if the object already holds one.
BOOL CMenu::Attach(HMENU hMenu)
{
    if (m_hMenu != nullptr || DataOf(hMenu) == nullptr)
        return FALSE;
    m_hMenu = hMenu;
    Menus().attached[hMenu] = this;
    return TRUE;
}

// Gives up the menu without destroying it; whoever takes the returned handle is responsible for it
// from then on.
HMENU CMenu::Detach()
{
    const HMENU hMenu = m_hMenu;
    if (hMenu != nullptr && !m_bPermanent) {
        // The entry is removed only if it still names this object, because another CMenu may have
        // been attached to the same handle since.
        auto& attached = Menus().attached;
        if (auto it = attached.find(hMenu); it != attached.end() && it->second == this)
            attached.erase(it);
    }
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::CreateMenu()
{
    // The test comes first so that no menu is created when this object already has one; Attach
    // would refuse it and nobody would own it.
    return m_hMenu == nullptr && Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return m_hMenu == nullptr && Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    if (m_hMenu != nullptr)
        return FALSE;
    const HMENU hMenu = ::LoadMenu(nullptr, lpszResourceName);
    return hMenu != nullptr && Attach(hMenu);
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCE(nIDResource));
}

BOOL CMenu::DestroyMenu()
{
    // The handle is kept in a local because, for an object from FromHandle, the call below deletes
    // the object itself. No member may be used after it.
    const HMENU hMenu = Detach();
    return hMenu != nullptr && ::DestroyMenu(hMenu);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    // The leading :: selects the free function, as the plain name would find this member. Here and
    // in the forwarders below, an object without a menu passes null, which gives the function's
    // usual failure result.
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    // The free function's -1 for a missing item becomes 0xFFFFFFFF here.
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

int CMenu::GetMenuItemCount() const
{
    return ::GetMenuItemCount(m_hMenu);
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // Reads the item directly, so the text is not cut to a buffer size. A missing item sets
    // rString to empty and returns 0.
    const ItemRef ref = FindItem(m_hMenu, nIDItem, nFlags);
    rString = ref ? ref.Item()->strText : CString();
    return rString.GetLength();
}

// The object belongs to the handle tables or to the code that attached it, so the caller must not
// delete it. A position that is not a pop-up gives null.
CMenu* CMenu::GetSubMenu(int nPos) const
{
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    MenuData* pData = DataOf(m_hMenu);
    if (pData == nullptr)
        return FALSE;
    // 0xFFFFFFFF is a request to have no default item, not a position or an id to look up.
    if (uItem == kNoItem) {
        pData->nDefault = kNoItem;
        return TRUE;
    }
    // The default is stored as an index into this menu's own list, so a command found inside a
    // pop-up is refused.
    const ItemRef ref = FindItem(m_hMenu, uItem, fByPos ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!ref || ref.pMenu != pData)
        return FALSE;
    pData->nDefault = static_cast<UINT>(ref.nIndex);
    return TRUE;
}

UINT CMenu::GetDefaultItem(UINT /*gmdiFlags*/, BOOL fByPos)
{
    const MenuData* pData = DataOf(m_hMenu);
    // One comparison covers two cases, as the mark for "no default" is larger than any list size.
    if (pData == nullptr || pData->nDefault >= pData->items.size())
        return kNoItem;
    return fByPos ? pData->nDefault : pData->items[pData->nDefault].nID;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT /*lpRect*/)
{
    if (DataOf(m_hMenu) == nullptr || pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return FALSE;
    // Copied before the modal loop, since the window may be destroyed while the pop-up is open.
    // After the loop only the handle is used, and it is tested with IsWindow.
    const HWND hWnd = pWnd->m_hWnd;
    // Must come before the loop so that the items already have their updated state when the pop-up
    // appears.
    platform::ui::PrepareMenuForOwner(this, pWnd, 0);
    const POINT pt{x, y};
    const UINT nChosen = platform::ui::GetModalScript() != nullptr
                             ? platform::ui::RunScriptedPopupMenu(this, pWnd, pt)
                             : platform::ui::RunQtPopupMenu(m_hMenu, pWnd, pt);
    // The id is handed back as it is, 0 if the pop-up was dismissed, and nothing is posted to the
    // window.
    if (nFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(nChosen);
    if (nChosen == 0)
        return FALSE;
    // As on Windows the command arrives after the menu has gone, through the queue.
    if (IsWindow(hWnd) && !(nFlags & TPM_NONOTIFY))
        ::PostMessage(hWnd, WM_COMMAND, nChosen, 0);
    return TRUE;
}

// ---------------------------------------------------------------------------- CWnd's menu bar

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, pMenu == nullptr ? nullptr : pMenu->m_hMenu);
}

CMenu* CWnd::GetMenu() const
{
    // Gives null when the window has no bar, since FromHandle rejects a null handle.
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

void CWnd::DrawMenuBar()
{
    ::DrawMenuBar(m_hWnd);
}
