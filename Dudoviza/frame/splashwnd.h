// CSplashWnd: the picture start-up may show over the main frame until the first key or
// click. Start-up never enables it, so no splash window is shown; it is kept whole for a
// build that wants one.
#pragma once

#include "platform/gdi/gdidefs.h"
#include "platform/ui/wnd.h"

// The splash picture.
constexpr UINT IDB_SPLASH = 141;

class CSplashWnd : public CWnd {
public:
    ~CSplashWnd() override;
    CSplashWnd(const CSplashWnd&) = delete;
    CSplashWnd& operator=(const CSplashWnd&) = delete;

    static void SetEnabled(BOOL bEnabled);
    static BOOL IsEnabled();
    // Shows the splash window over the parent when enabled and none is shown.
    static void ShowOver(CWnd* pParentWnd);
    // The first key or click ends the splash window and is consumed (TRUE).
    static BOOL FilterMessage(const MSG* pMsg);
    static CSplashWnd* GetShown() { return s_pSplashWnd; }

protected:
    CSplashWnd() = default;
    BOOL Create(CWnd* pParentWnd);
    void HideSplashScreen();
    void OnPaint() override;
    void PostNcDestroy() override;

private:
    // Owned: loaded from the resource when the window is made.
    HBITMAP m_hBitmap = nullptr;
    static BOOL s_bEnabled;
    static CSplashWnd* s_pSplashWnd;
};
