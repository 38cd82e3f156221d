/*
 * Shows a bitmap in one borderless popup and takes it down on the first key or button press.
 * ShowOver makes the single heap instance if the enabled flag is set and records it in
 * s_pSplashWnd, through which FilterMessage finds it. Destroying the window also ends the object:
 * PostNcDestroy deletes it, and the destructor clears the shared pointer and frees the bitmap.
 */
#include "Dudoviza/frame/splashwnd.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobject.h"
#include "platform/core/stringtable.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/windc.h"
#include "platform/ui/winapp.h"

BOOL CSplashWnd::s_bEnabled = FALSE;
CSplashWnd* CSplashWnd::s_pSplashWnd = nullptr;

CSplashWnd::~CSplashWnd()
{
    // An instance that ShowOver never recorded must not clear the pointer.
    if (s_pSplashWnd == this)
        s_pSplashWnd = nullptr;
    if (m_hBitmap != nullptr)
        DeleteObject(m_hBitmap);
}

void CSplashWnd::SetEnabled(BOOL bEnabled)
{
    s_bEnabled = bEnabled;
}

BOOL CSplashWnd::IsEnabled()
{
    return s_bEnabled;
}

void CSplashWnd::ShowOver(CWnd* pParentWnd)
{
    if (!s_bEnabled || s_pSplashWnd != nullptr)
        return;
    auto* pSplash = new CSplashWnd;
    if (!pSplash->Create(pParentWnd)) {
        delete pSplash;
        return;
    }
    // Recorded only once Create has succeeded, so FilterMessage cannot reach a window that failed
    // to open.
    s_pSplashWnd = pSplash;
    pSplash->UpdateWindow();
}

BOOL CSplashWnd::Create(CWnd* pParentWnd)
{
    m_hBitmap = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_SPLASH));
    BITMAP bm{};
    if (m_hBitmap == nullptr || CBitmap::FromHandle(m_hBitmap)->GetBitmap(&bm) == 0)
        return FALSE;
    // The popup takes the bitmap's own pixel size, so OnPaint can copy it without scaling.
    if (!CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, bm.bmWidth, bm.bmHeight,
                  pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    CenterWindow();
    return TRUE;
}

void CSplashWnd::HideSplashScreen()
{
    // This ends in PostNcDestroy, which deletes the object, so nothing below may touch a member.
    DestroyWindow();
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pMainWnd != nullptr)
        pApp->m_pMainWnd->UpdateWindow();
}

BOOL CSplashWnd::FilterMessage(const MSG* pMsg)
{
    if (s_pSplashWnd == nullptr || pMsg == nullptr)
        return FALSE;
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        s_pSplashWnd->HideSplashScreen();
        return TRUE;
    default:
        return FALSE;
    }
}

void CSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    CDC dcImage;
    if (m_hBitmap == nullptr || !dcImage.CreateCompatibleDC(&dc))
        return;
    BITMAP bm{};
    CBitmap* pBitmap = CBitmap::FromHandle(m_hBitmap);
    pBitmap->GetBitmap(&bm);
    CBitmap* pOld = dcImage.SelectObject(pBitmap);
    dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &dcImage, 0, 0, SRCCOPY);
    // The bitmap must leave the memory DC before that DC is destroyed; the handle itself stays
    // owned by the window.
    dcImage.SelectObject(pOld);
}

void CSplashWnd::PostNcDestroy()
{
    // The window's object goes with it.
    delete this;
}
