/*
 * Keeps every accelerator table in one process-wide store and turns key messages into WM_COMMAND.
 * Definitions are registered by pointer and copied into a live table when first loaded; a table
 * made at run time goes straight to the live ones, and both kinds are reached through the same
 * sort of handle. A key message passes from the frame's table lookup, past the check that leaves
 * editing keys to a focused field, to the entry search and then the menu state check before the
 * command is sent. Registration must precede loading, and a frame has to be given its handle
 * before its keys are translated.
 */
#include "platform/ui/accelerator.h"

#include "platform/core/debug.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/keystate.h"
#include "platform/ui/menu.h"
#include "platform/ui/menudata.h"
#include "platform/ui/resourceregistry.h"
#include "platform/ui/wnd.h"

#include <cstdint>
#include <map>
#include <vector>

namespace {

// Masks FVIRTKEY and FNOINVERT out of an entry, so that what remains compares directly with the
// result of ModifiersHeld.
constexpr BYTE kModifierBits = FSHIFT | FCONTROL | FALT;
// HIWORD of WM_COMMAND's wParam for a command that came from an accelerator.
constexpr WORD kFromAccelerator = 1;

// The live tables own their entries, while the registry and the loaded map refer to definitions by
// address, which is why those must outlive every use here.
struct AccelTables {
    platform::ui::ResourceRegistry<ACCELTABLEDEF> registry;
    std::map<HACCEL, std::vector<ACCEL>> tables;
    // The handle each registered table was loaded as, so loading it again gives the same one.
    std::map<const ACCELTABLEDEF*, HACCEL> loaded;
    // Handles are plain numbers used as map keys and are not dereferenced here: 0x1000, then
    // 0x1010, and so on. Starting above zero keeps null free to mean no table.
    std::uintptr_t nNextHandle = 0x1000;
    std::map<HWND, HACCEL> frames;
};

// A function-local static is built on first use, so tables can be registered even while other
// static objects are still being initialised.
AccelTables& Accels()
{
    static AccelTables tables;
    return tables;
}

HACCEL NewTable(std::vector<ACCEL> entries)
{
    AccelTables& t = Accels();
    const HACCEL hAccel = reinterpret_cast<HACCEL>(t.nNextHandle);
    t.nNextHandle += 0x10;
    t.tables.emplace(hAccel, std::move(entries));
    return hAccel;
}

BYTE ModifiersHeld()
{
    // GetKeyState sets the top bit of its signed result while a key is down, hence the test for a
    // negative value.
    BYTE fHeld = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        fHeld |= FSHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        fHeld |= FCONTROL;
    if (GetKeyState(VK_MENU) < 0)
        fHeld |= FALT;
    return fHeld;
}

// Modifiers of a virtual-key entry must match exactly: Ctrl+N (FCONTROL, 0x08) does not fit while
// Ctrl and Shift are held (0x0C), so Ctrl+Shift+N can be an entry of its own.
bool Fits(const ACCEL& accel, const MSG& msg, BYTE fHeld)
{
    const bool bKeyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool bChar = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    if (accel.fVirt & FVIRTKEY)
        return bKeyDown && accel.key == msg.wParam && (accel.fVirt & kModifierBits) == fHeld;
    // A character entry: Shift and Ctrl are already in the character; only Alt counts.
    return bChar && accel.key == msg.wParam && ((accel.fVirt & FALT) != 0) == ((fHeld & FALT) != 0);
}

// Null tells AcceleratorText to go on to its numeric keypad and plain character cases.
const char* KeyName(WORD key)
{
    switch (key) {
    case VK_BACK: return "Backspace";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Ins";
    case VK_DELETE: return "Del";
    case VK_ADD: return "Num +";
    case VK_SUBTRACT: return "Num -";
    case VK_MULTIPLY: return "Num *";
    case VK_DIVIDE: return "Num /";
    case VK_OEM_PLUS: return "+";
    case VK_OEM_MINUS: return "-";
    case VK_OEM_COMMA: return ",";
    case VK_OEM_PERIOD: return ".";
    default: return nullptr;
    }
}

// Windows leaves a command whose menu item is disabled unsent; the item's state is brought up
// to date first, as opening its menu would.
bool IsMenuItemDisabled(CWnd* pWnd, WORD cmd)
{
    const HMENU hBar = ::GetMenu(pWnd->m_hWnd);
    if (hBar == nullptr)
        return false;
    int nIndex = 0;
    const HMENU hHolder = platform::ui::FindMenuHolding(hBar, cmd, &nIndex);
    if (hHolder == nullptr)
        return false;
    // An item placed directly on the bar has no popup to prepare, so its state is read as it
    // stands.
    if (hHolder != hBar)
        platform::ui::PrepareMenuForOwner(CMenu::FromHandle(hHolder), pWnd, nIndex);
    const UINT nState = ::GetMenuState(hBar, cmd, MF_BYCOMMAND);
    // GetMenuState answers 0xFFFFFFFF for an item it cannot find. That value has every bit set and
    // would pass for disabled if it were not ruled out first.
    return nState != 0xFFFFFFFF && (nState & (MF_GRAYED | MF_DISABLED)) != 0;
}

// The keys an edit field acts on itself: typing, deleting, moving the caret and the
// clipboard and undo with Ctrl. Function keys, Escape, Tab and Return stay the frame's.
bool IsEditingKey(const MSG& msg, BYTE fHeld)
{
    if (fHeld & FALT)
        return false;
    if (msg.message == WM_CHAR)
        return true;
    if (msg.message != WM_KEYDOWN)
        return false;
    const WPARAM key = msg.wParam;
    switch (key) {
    case VK_BACK:
    case VK_DELETE:
    case VK_INSERT:
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        return true;
    default:
        break;
    }
    // The caret and deleting keys have already returned above, so Ctrl+Left still counts as
    // editing, whereas Ctrl+N falls through to the frame's table.
    if (fHeld & FCONTROL)
        return key == 'A' || key == 'C' || key == 'V' || key == 'X' || key == 'Y' || key == 'Z';
    const bool bFunctionKey = key >= VK_F1 && key <= VK_F24;
    return !bFunctionKey && key != VK_ESCAPE && key != VK_TAB && key != VK_RETURN;
}

// An edit field (or a combo box's edit line) under the key: it says so by answering that it
// takes selections.
bool IsForEditField(const MSG& msg)
{
    CWnd* pWnd = CWnd::FromHandle(msg.hwnd);
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return false;
    const auto nCode = static_cast<UINT>(pWnd->SendMessage(WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)));
    return (nCode & DLGC_HASSETSEL) != 0;
}

} // namespace

namespace platform::ui {

void RegisterAcceleratorTables(const ACCELTABLEDEF* pTables, size_t nCount, HINSTANCE hModule)
{
    for (size_t i = 0; i < nCount; ++i) {
        // Add is called outside the ASSERT so that registration still happens where ASSERT
        // compiles to nothing.
        const bool bAdded = Accels().registry.Add(hModule, &pTables[i]);
        ASSERT(bAdded);
    }
}

// The first fitting entry wins, so order matters when two entries share a key. Command 0 is
// indistinguishable from no match.
WORD FindAcceleratorCommand(HACCEL hAccel, const MSG& msg)
{
    auto it = Accels().tables.find(hAccel);
    if (it == Accels().tables.end())
        return 0;
    const BYTE fHeld = ModifiersHeld();
    for (const ACCEL& accel : it->second) {
        if (Fits(accel, msg, fHeld))
            return accel.cmd;
    }
    return 0;
}

HACCEL GetFrameAccelerators(CWnd* pFrame)
{
    if (pFrame == nullptr)
        return nullptr;
    auto it = Accels().frames.find(pFrame->m_hWnd);
    return it == Accels().frames.end() ? nullptr : it->second;
}

void SetFrameAccelerators(CWnd* pFrame, HACCEL hAccel)
{
    if (pFrame == nullptr || pFrame->m_hWnd == nullptr)
        return;
    // Null removes the entry instead of storing it.
    if (hAccel == nullptr)
        Accels().frames.erase(pFrame->m_hWnd);
    else
        Accels().frames[pFrame->m_hWnd] = hAccel;
}

// The checks run from cheap to costly: only an editing key causes WM_GETDLGCODE to be sent to the
// window under it.
BOOL TranslateFrameAccelerator(CWnd* pFrame, LPMSG lpMsg)
{
    const HACCEL hAccel = GetFrameAccelerators(pFrame);
    if (hAccel == nullptr || lpMsg == nullptr)
        return FALSE;
    const UINT message = lpMsg->message;
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN && message != WM_CHAR && message != WM_SYSCHAR)
        return FALSE;
    // A key the focused edit field uses is the field's, whatever command the table gives it:
    // Ctrl+A in a dialog's field selects the field's text, not the drawing.
    if (IsEditingKey(*lpMsg, ModifiersHeld()) && IsForEditField(*lpMsg))
        return FALSE;
    return ::TranslateAccelerator(pFrame->m_hWnd, hAccel, lpMsg);
}

CString AcceleratorText(const ACCEL& accel)
{
    CString str;
    if (accel.fVirt & FCONTROL)
        str += "Ctrl+";
    if (accel.fVirt & FSHIFT)
        str += "Shift+";
    if (accel.fVirt & FALT)
        str += "Alt+";
    const WORD key = accel.key;
    if (!(accel.fVirt & FVIRTKEY)) {
        str += static_cast<char>(key);
    } else if (key >= VK_F1 && key <= VK_F24) {
        CString strF;
        // Function key codes are consecutive, so VK_F5 (0x74) less VK_F1 (0x70) plus 1 gives F5.
        strF.Format("F%u", static_cast<unsigned>(key - VK_F1 + 1));
        str += strF;
    } else if (const char* pszName = KeyName(key)) {
        str += pszName;
    } else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
        CString strNum;
        strNum.Format("Num %u", static_cast<unsigned>(key - VK_NUMPAD0));
        str += strNum;
    } else {
        // Virtual-key codes of letters and digits equal their ASCII characters, so 'N' prints as
        // itself.
        str += static_cast<char>(key);
    }
    return str;
}

} // namespace platform::ui

HACCEL LoadAccelerators(HINSTANCE hInstance, LPCTSTR lpTableName)
{
    const ACCELTABLEDEF* pDef = Accels().registry.Find(hInstance, lpTableName);
    if (pDef == nullptr)
        return nullptr;
    // A first load inserts a null handle here and fills it through the reference; later loads find
    // it set and make no second copy.
    HACCEL& hLoaded = Accels().loaded[pDef];
    if (hLoaded == nullptr)
        hLoaded = NewTable(std::vector<ACCEL>(pDef->pEntries, pDef->pEntries + pDef->nEntries));
    return hLoaded;
}

HACCEL CreateAcceleratorTable(LPACCEL paccel, int cAccel)
{
    if (paccel == nullptr || cAccel <= 0)
        return nullptr;
    // The entries are copied, so the caller's array may be released afterwards.
    return NewTable(std::vector<ACCEL>(paccel, paccel + cAccel));
}

BOOL DestroyAcceleratorTable(HACCEL hAccel)
{
    // Loaded tables live for the whole run, as resources do.
    for (const auto& [pDef, hLoaded] : Accels().loaded) {
        if (hLoaded == hAccel)
            return TRUE;
    }
    return Accels().tables.erase(hAccel) > 0;
}

int CopyAcceleratorTable(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries)
{
    auto it = Accels().tables.find(hAccelSrc);
    if (it == Accels().tables.end())
        return 0;
    const int nCount = static_cast<int>(it->second.size());
    if (lpAccelDst == nullptr)
        return nCount;
    const int nCopy = cAccelEntries < nCount ? cAccelEntries : nCount;
    for (int i = 0; i < nCopy; ++i)
        lpAccelDst[i] = it->second[static_cast<size_t>(i)];
    return nCopy;
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg)
{
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    if (pWnd == nullptr || lpMsg == nullptr)
        return FALSE;
    const WORD cmd = platform::ui::FindAcceleratorCommand(hAccTable, *lpMsg);
    if (cmd == 0)
        return FALSE;
    // Command 57600 (0xE100) travels as wParam 0x1E100, with lParam 0 because no control sent it.
    if (!IsMenuItemDisabled(pWnd, cmd))
        pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(cmd, kFromAccelerator), 0);
    return TRUE;
}
