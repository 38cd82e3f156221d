// Device contexts of windows: CPaintDC for OnPaint, CClientDC for drawing at any other time
// (rubber bands, handles, carets), CWindowDC (the same as CClientDC: windows here have no
// frame of their own). All of them draw on the window's persistent surface, in client
// coordinates, and show what they drew when they are destroyed.
#pragma once

#include "platform/gdi/dc.h"
#include "platform/ui/windefs.h"

class CWnd;

class CPaintDC : public CDC {
public:
    // Erases when the window asked for it (WM_ERASEBKGND), limits drawing to the update
    // region and validates it.
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd = nullptr;
};

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};

// The window's whole area is its client area here.
class CWindowDC : public CClientDC {
public:
    explicit CWindowDC(CWnd* pWnd) : CClientDC(pWnd) {}
};
