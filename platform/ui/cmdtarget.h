// CCmdTarget: the root of everything that takes commands (windows, documents, the
// application), its message maps, and the route a command takes.
//
// How handlers are found:
// - The standard window messages (mouse, keys, paint, size, timer, ...) go to CWnd's virtual
//   handlers (OnLButtonDown, OnKeyDown, OnPaint, ...): a class overrides the handler, nothing
//   else. There are no ON_WM_* macros.
// - Commands, command updates, control notifications and private messages go through the
//   message map of the class, written with the macros below:
//
//       class CMyView : public CWnd {
//           DECLARE_MESSAGE_MAP()
//           void OnZoomIn();
//           void OnUpdateZoomIn(CCmdUI* pCmdUI);
//           LRESULT OnRefreshPanels(WPARAM wParam, LPARAM lParam);
//       };
//       BEGIN_MESSAGE_MAP(CMyView, CWnd)
//           ON_COMMAND(40583, OnZoomIn)
//           ON_UPDATE_COMMAND_UI(40583, OnUpdateZoomIn)
//           ON_MESSAGE(0x4AA, OnRefreshPanels)
//       END_MESSAGE_MAP()
//
//   Handlers are named by their bare member name. Each entry calls its handler through a
//   typed thunk, so a handler of the wrong signature does not compile, and a class with
//   several bases gets the right object pointer.
//
// Command route: OnCmdMsg asks GetCmdRouteBefore()'s target, then this object's own map,
// then GetCmdRouteAfter()'s target; the first handler found ends the route. The program's
// document, view and frame classes plug into the route by overriding the two hooks:
//   view:        after = its document
//   child frame: before = its active view
//   main frame:  before = the active child frame, after = the application
// which gives the order view, document, child frame, main frame, application.
#pragma once

#include "platform/core/object.h"
#include "platform/core/types.h"
#include "platform/ui/windefs.h"

class CCmdTarget;
class CCmdUI;
struct AFX_MSGMAP_ENTRY;

// Filled when OnCmdMsg is asked only whether a handler exists (pHandlerInfo not null).
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
    const AFX_MSGMAP_ENTRY* pEntry = nullptr;
};

// One call of a message-map handler: what the thunk needs to call it, and its result.
struct AFX_MSGCALL {
    UINT nMessage = 0;
    UINT nID = 0;
    int nCode = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    void* pExtra = nullptr;
    LRESULT lResult = 0;
};

// Calls the handler; FALSE when the handler declined (ON_COMMAND_EX, or an update handler
// that asked to continue routing).
using AFX_PMSGTHUNK = BOOL (*)(CCmdTarget* pTarget, AFX_MSGCALL& call);

// The base of reflected messages: a control's own map handles WM_COMMAND, WM_NOTIFY and the
// owner-draw and colour messages its parent receives for it under WM_REFLECT_BASE + message.
constexpr UINT WM_REFLECT_BASE = 0xBC00;
// The message number of ON_REGISTERED_MESSAGE entries; the real number is read at dispatch.
constexpr UINT AFX_REGISTERED_MESSAGE = 0xFFFFFFFF;

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;   // WM_COMMAND, WM_NOTIFY, a private message, WM_REFLECT_BASE + message
    UINT nCode;      // control notification or WM_NOTIFY code; CN_COMMAND for commands
    UINT nID;        // command or control id, the first of a range
    UINT nLastID;    // the last id of a range (nID when not a range)
    const UINT* pnRegisteredMessage; // ON_REGISTERED_MESSAGE: where the message number is
    AFX_PMSGTHUNK pfn; // null ends the table
};

// The command entries a map chain was asked for (cmdtarget.cpp).
class CCommandEntryMemo;

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
    // The answers of this map's chain to the commands looked up so far, made on the first: every
    // idle pass asks the update handler of each bar button along the route, and a walk through
    // a view's long map for each would cost more than the pass's own work. Lives as the map does.
    mutable CCommandEntryMemo* pCommandMemo;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Routes a command (nCode CN_COMMAND or a control notification code), a command update
    // (CN_UPDATE_COMMAND_UI, pExtra the CCmdUI) or a notification (MAKELONG(code, WM_NOTIFY),
    // pExtra the AFX_NOTIFY) along the route described above. With pHandlerInfo, only finds
    // the handler and fills pHandlerInfo. TRUE when handled (or found).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The wait cursor, counted (see CWaitCursor).
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // The entry of this object's map chain (own class first, then its bases) for a message,
    // code and id; null when there is none.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
    // Looks nMessage up in this object's map chain and calls the handler. TRUE when a handler
    // ran (and did not decline); *pResult gets its result.
    BOOL DispatchMessageMap(UINT nMessage, UINT nCode, UINT nID, WPARAM wParam, LPARAM lParam, void* pExtra,
                            LRESULT* pResult);

protected:
    // Targets asked before and after this object's own map (see the route above).
    virtual CCmdTarget* GetCmdRouteBefore() { return nullptr; }
    virtual CCmdTarget* GetCmdRouteAfter() { return nullptr; }

public:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Handed to WM_NOTIFY handlers through OnCmdMsg.
struct AFX_NOTIFY {
    LRESULT* pResult = nullptr;
    NMHDR* pNMHDR = nullptr;
};

#define DECLARE_MESSAGE_MAP()                                                        \
public:                                                                              \
    static const AFX_MSGMAP* GetThisMessageMap();                                    \
    const AFX_MSGMAP* GetMessageMap() const override;                                \
protected:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                       \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                  \
    {                                                                                \
        using ThisClass = theClass;                                                  \
        using TheBaseClass = baseClass;                                              \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                            \
            {0, 0, 0, 0, nullptr, nullptr}};                                         \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0], nullptr}; \
        return &messageMap;                                                          \
    }

// Entries. Each one's thunk is a lambda inside the class's GetThisMessageMap, so it may call
// protected and private handlers.
#define VELLUMET_MSG_THUNK(body)                                                     \
    [](CCmdTarget* pTarget, AFX_MSGCALL& call) -> BOOL {                             \
        (void)call;                                                                  \
        ThisClass* pThis = static_cast<ThisClass*>(pTarget);                         \
        body                                                                         \
    }

// void memberFxn()
#define ON_COMMAND(id, memberFxn)                                                    \
    {WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
     VELLUMET_MSG_THUNK(pThis->memberFxn(); return TRUE;)},
// BOOL memberFxn(UINT nID): FALSE lets the route go on.
#define ON_COMMAND_EX(id, memberFxn)                                                 \
    {WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
     VELLUMET_MSG_THUNK(return pThis->memberFxn(call.nID);)},
// void memberFxn(UINT nID)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                      \
    {WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, \
     VELLUMET_MSG_THUNK(pThis->memberFxn(call.nID); return TRUE;)},
// void memberFxn(CCmdUI* pCmdUI); the handler may call pCmdUI->ContinueRouting().
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                          \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
     VELLUMET_MSG_THUNK(return ::platform::ui::CallUpdateHandler(static_cast<CCmdUI*>(call.pExtra), \
         [pThis](CCmdUI* pCmdUI) { pThis->memberFxn(pCmdUI); });)},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                            \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, \
     VELLUMET_MSG_THUNK(return ::platform::ui::CallUpdateHandler(static_cast<CCmdUI*>(call.pExtra), \
         [pThis](CCmdUI* pCmdUI) { pThis->memberFxn(pCmdUI); });)},
// A control notification (WM_COMMAND with a code): void memberFxn()
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                       \
    {WM_COMMAND, static_cast<WORD>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
     VELLUMET_MSG_THUNK(pThis->memberFxn(); return TRUE;)},
// void memberFxn(UINT nID)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                         \
    {WM_COMMAND, static_cast<WORD>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, \
     VELLUMET_MSG_THUNK(pThis->memberFxn(call.nID); return TRUE;)},
// Notification codes are kept as their low word, the form they are looked up in (the common
// controls' codes are negative).
// void memberFxn(NMHDR* pNotifyStruct, LRESULT* pResult)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                        \
    {WM_NOTIFY, static_cast<WORD>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
     VELLUMET_MSG_THUNK(AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(call.pExtra);          \
         pThis->memberFxn(pNotify->pNMHDR, pNotify->pResult); return TRUE;)},
// BOOL memberFxn(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult): FALSE lets the route go on.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                     \
    {WM_NOTIFY, static_cast<WORD>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
     VELLUMET_MSG_THUNK(AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(call.pExtra);          \
         return pThis->memberFxn(call.nID, pNotify->pNMHDR, pNotify->pResult);)},
// void memberFxn(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                          \
    {WM_NOTIFY, static_cast<WORD>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, \
     VELLUMET_MSG_THUNK(AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(call.pExtra);          \
         pThis->memberFxn(call.nID, pNotify->pNMHDR, pNotify->pResult); return TRUE;)},
// A control's own handling of its notifications, before the parent's: void memberFxn()
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                   \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(wNotifyCode), 0, 0, nullptr,    \
     VELLUMET_MSG_THUNK(pThis->memberFxn(); return TRUE;)},
// void memberFxn(NMHDR* pNotifyStruct, LRESULT* pResult)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                    \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(wNotifyCode), 0, 0, nullptr,     \
     VELLUMET_MSG_THUNK(AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(call.pExtra);          \
         pThis->memberFxn(pNotify->pNMHDR, pNotify->pResult); return TRUE;)},
// A private or any other message by number: LRESULT memberFxn(WPARAM wParam, LPARAM lParam)
#define ON_MESSAGE(message, memberFxn)                                               \
    {static_cast<UINT>(message), 0, 0, 0, nullptr,                                   \
     VELLUMET_MSG_THUNK(call.lResult = pThis->memberFxn(call.wParam, call.lParam); return TRUE;)},
// A message registered at run time (RegisterWindowMessage) and kept in a UINT variable:
// LRESULT memberFxn(WPARAM wParam, LPARAM lParam)
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                           \
    {AFX_REGISTERED_MESSAGE, 0, 0, 0, &(nMessageVariable),                           \
     VELLUMET_MSG_THUNK(call.lResult = pThis->memberFxn(call.wParam, call.lParam); return TRUE;)},

namespace platform::ui {
// Calls an update handler the class library's way: routing stops after it unless the
// handler asks to continue (CCmdUI::ContinueRouting).
template <class F>
BOOL CallUpdateHandler(CCmdUI* pCmdUI, F&& handler);
} // namespace platform::ui

#include "platform/ui/cmdui.h"

template <class F>
BOOL platform::ui::CallUpdateHandler(CCmdUI* pCmdUI, F&& handler)
{
    if (pCmdUI == nullptr)
        return FALSE;
    pCmdUI->m_bContinueRouting = FALSE;
    handler(pCmdUI);
    const BOOL bHandled = !pCmdUI->m_bContinueRouting;
    pCmdUI->m_bContinueRouting = FALSE;
    return bHandled;
}
