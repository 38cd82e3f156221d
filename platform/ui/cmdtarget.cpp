#include "platform/ui/cmdtarget.h"

#include "platform/core/debug.h"
#include "platform/ui/winapp.h"
#include "platform/ui/windefs.h"

#include <cstdint>
#include <unordered_map>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// A command entry matches on the fields of the static tables alone: a registered message,
// whose number is read at dispatch, is never WM_COMMAND. So a chain's answer for a command,
// code and id never changes, and is kept after the first walk.
static_assert(WM_REGISTERED_FIRST > WM_COMMAND);

class CCommandEntryMemo {
public:
    // True when the command was looked up before, with its entry (null for none).
    bool Find(UINT nCode, UINT nID, const AFX_MSGMAP_ENTRY*& pEntry) const
    {
        const auto it = m_entries.find(KeyOf(nCode, nID));
        if (it == m_entries.end())
            return false;
        pEntry = it->second;
        return true;
    }
    void Keep(UINT nCode, UINT nID, const AFX_MSGMAP_ENTRY* pEntry) { m_entries.emplace(KeyOf(nCode, nID), pEntry); }

private:
    static std::uint64_t KeyOf(UINT nCode, UINT nID) { return (std::uint64_t(nCode) << 32) | nID; }

    std::unordered_map<std::uint64_t, const AFX_MSGMAP_ENTRY*> m_entries;
};

namespace {

// A route that comes back to a target it already passed (a hook that points the wrong way)
// would recurse without end; no real route is anywhere near this deep.
constexpr int kMaxRouteDepth = 32;
int g_nRouteDepth = 0;

bool EntryMatches(const AFX_MSGMAP_ENTRY& e, UINT nMessage, UINT nCode, UINT nID)
{
    if (e.nMessage == AFX_REGISTERED_MESSAGE)
        return e.pnRegisteredMessage != nullptr && *e.pnRegisteredMessage != 0 && *e.pnRegisteredMessage == nMessage;
    if (e.nMessage != nMessage)
        return false;
    if (nMessage == WM_COMMAND || nMessage == WM_NOTIFY)
        return e.nCode == nCode && nID >= e.nID && nID <= e.nLastID;
    if (nMessage == WM_REFLECT_BASE + WM_COMMAND || nMessage == WM_REFLECT_BASE + WM_NOTIFY)
        return e.nCode == nCode;
    return true;
}

// The first entry of the chain from pMap on that matches; null when none does.
const AFX_MSGMAP_ENTRY* ScanMapChain(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID)
{
    for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e != nullptr && e->pfn != nullptr; ++e) {
            if (EntryMatches(*e, nMessage, nCode, nID))
                return e;
        }
    }
    return nullptr;
}

// Calls one entry's handler; TRUE when it handled the message.
BOOL CallEntry(CCmdTarget* pTarget, const AFX_MSGMAP_ENTRY& entry, UINT nMessage, UINT nCode, UINT nID, WPARAM wParam,
               LPARAM lParam, void* pExtra, LRESULT* pResult)
{
    AFX_MSGCALL call;
    call.nMessage = nMessage;
    call.nID = nID;
    call.nCode = static_cast<int>(nCode);
    call.wParam = wParam;
    call.lParam = lParam;
    call.pExtra = pExtra;
    const BOOL bHandled = entry.pfn(pTarget, call);
    if (pResult != nullptr)
        *pResult = call.lResult;
    return bHandled;
}

} // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0], nullptr};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    const AFX_MSGMAP* pMap = GetMessageMap();
    if (nMessage != WM_COMMAND || pMap == nullptr)
        return ScanMapChain(pMap, nMessage, nCode, nID);
    if (pMap->pCommandMemo == nullptr)
        pMap->pCommandMemo = new CCommandEntryMemo;
    const AFX_MSGMAP_ENTRY* pEntry = nullptr;
    if (!pMap->pCommandMemo->Find(nCode, nID, pEntry)) {
        pEntry = ScanMapChain(pMap, nMessage, nCode, nID);
        pMap->pCommandMemo->Keep(nCode, nID, pEntry);
    }
    return pEntry;
}

BOOL CCmdTarget::DispatchMessageMap(UINT nMessage, UINT nCode, UINT nID, WPARAM wParam, LPARAM lParam,
                                    void* pExtra, LRESULT* pResult)
{
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(nMessage, nCode, nID);
    return pEntry != nullptr && CallEntry(this, *pEntry, nMessage, nCode, nID, wParam, lParam, pExtra, pResult);
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (g_nRouteDepth >= kMaxRouteDepth) {
        ASSERT(!"command route loops back on itself");
        return FALSE;
    }
    struct DepthGuard {
        DepthGuard() { ++g_nRouteDepth; }
        ~DepthGuard() { --g_nRouteDepth; }
    } guard;

    if (CCmdTarget* pBefore = GetCmdRouteBefore(); pBefore != nullptr && pBefore != this &&
                                                   pBefore->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;

    // Commands and updates are WM_COMMAND entries; notifications come as
    // MAKELONG(code, WM_NOTIFY).
    UINT nMsg = WM_COMMAND;
    UINT nCodeOnly = static_cast<UINT>(nCode);
    if (nCode != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(static_cast<DWORD>(nCode));
        nCodeOnly = LOWORD(static_cast<DWORD>(nCode));
        if (nMsg == 0)
            nMsg = WM_COMMAND;
    }
    if (const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(nMsg, nCodeOnly, nID); pEntry != nullptr) {
        if (pHandlerInfo != nullptr) {
            pHandlerInfo->pTarget = this;
            pHandlerInfo->pEntry = pEntry;
            return TRUE;
        }
        if (CallEntry(this, *pEntry, nMsg, nCodeOnly, nID, 0, 0, pExtra, nullptr))
            return TRUE;
    }

    if (CCmdTarget* pAfter = GetCmdRouteAfter(); pAfter != nullptr && pAfter != this &&
                                                 pAfter->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return FALSE;
}

void CCmdTarget::BeginWaitCursor()
{
    platform::ui::AppWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    platform::ui::AppWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    platform::ui::AppWaitCursor(0);
}
