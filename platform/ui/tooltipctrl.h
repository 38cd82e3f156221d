// CToolTipCtrl: the tool-tip control, a small window of text that appears beside the mouse
// while it rests on a tool: a control, or a rectangle of a window.
//
// The control sees the mouse only through RelayEvent: the owner hands it the mouse messages
// of its tools (usually from PreTranslateMessage), whichever window they were addressed to,
// so a disabled control's tip shows when the owner readdresses the move to it. The tip of a
// tool shows once the mouse has rested on it for the initial delay (the shorter reshow
// delay when it comes from another tool whose tip was shown). It goes after the autopop
// delay, when the mouse leaves the tool or a button is pressed, and then stays away until
// the mouse has left the tool. Without TTS_ALWAYSTIP tips show only while the owner window
// is active.
//
// The tip is the control's own window: IsWindowVisible tells whether a tip is shown and
// GetWindowText gives its text. A text given by string id is read when the tip appears, in
// the language of that moment. A tool added with LPSTR_TEXTCALLBACK asks the window that has
// it (TTN_NEEDTEXT) each time its tip appears. Delays default to the double-click time (initial), ten times
// it (autopop) and a fifth of it (reshow).
#pragma once

#include "platform/ui/ctldefs.h"
#include "platform/ui/wnd.h"

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;
    ~CToolTipCtrl() override = default;

    // A top-level window owned by pParentWnd's top-level window; dwStyle TTS_ALWAYSTIP.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

    // The tool is pWnd itself (lpRectTool null and nIDTool 0), or the rectangle lpRectTool of
    // pWnd's client area named by nIDTool (both given).
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    int GetToolCount() const;
    // Whether the window (nIDTool 0) or pWnd's rectangle nIDTool is a tool already.
    BOOL HasTool(CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    // An inactive control shows no tips (and hides the one shown).
    void Activate(BOOL bActivate);
    void RelayEvent(LPMSG lpMsg);
    // A shown tip of that tool changes at once.
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    // All three delays from one: initial nDelay, autopop ten times it, reshow a fifth of it.
    void SetDelayTime(UINT nDelay);
    // One delay (TTDT_INITIAL, TTDT_AUTOPOP, TTDT_RESHOW); a negative time restores its default.
    void SetDelayTime(DWORD dwDuration, int iTime);
    int GetDelayTime(DWORD dwDuration) const;

private:
    static void FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool);
};
