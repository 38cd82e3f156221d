#include "platform/ui/miniframe.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CWnd)

CMiniDockFrameWnd::CMiniDockFrameWnd() = default;
CMiniDockFrameWnd::~CMiniDockFrameWnd() = default;
BOOL CMiniDockFrameWnd::Create(CWnd*, DWORD) { return FALSE; }
void CMiniDockFrameWnd::RecalcLayout(BOOL) {}
void CMiniDockFrameWnd::OnClose() { CWnd::OnClose(); }
void CMiniDockFrameWnd::OnSize(UINT nType, int cx, int cy) { CWnd::OnSize(nType, cx, cy); }
