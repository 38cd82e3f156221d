#include "platform/ui/windc.h"

#include "platform/ui/wnd.h"

CPaintDC::CPaintDC(CWnd* pWnd)
{
    m_hWnd = pWnd != nullptr ? pWnd->m_hWnd : nullptr;
    if (HDC hDC = ::BeginPaint(m_hWnd, &m_ps); hDC != nullptr)
        Attach(hDC);
}

CPaintDC::~CPaintDC()
{
    // EndPaint deletes the DC; the base class must not delete it again.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd)
{
    m_hWnd = pWnd != nullptr ? pWnd->m_hWnd : nullptr;
    if (HDC hDC = ::GetDC(m_hWnd); hDC != nullptr)
        Attach(hDC);
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
