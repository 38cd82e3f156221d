#include "platform/ui/controlbar.h"

#include "platform/gdi/dc.h"
#include "platform/ui/barpaint.h"
#include "platform/ui/capture.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dockbar.h"
#include "platform/ui/dockcontext.h"
#include "platform/ui/framebars.h"
#include "platform/ui/statusbar.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/windc.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

namespace {

// The width of a bar's border line (two pixels: a shadow and a highlight).
constexpr int kBorder = 2;
// Bars are as long as the frame when stretched.
constexpr int kStretched = 32767;
// The gripper: a raised line 3 pixels wide, 1 pixel inside the room a docked bar that may be
// dragged keeps for it before its first item.
constexpr int kGripperOffset = 1;
constexpr int kGripperWidth = 3;
constexpr int kGripperRoom = 6;

// Takes the border lines the bar's style draws off its sides.
void InsideBorders(CRect& rect, DWORD dwStyle)
{
    if (dwStyle & CBRS_BORDER_LEFT)
        rect.left += kBorder;
    if (dwStyle & CBRS_BORDER_TOP)
        rect.top += kBorder;
    if (dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= kBorder;
    if (dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= kBorder;
}

CPoint ScreenPointOf(const CWnd* pWnd, LPARAM lParam)
{
    CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    pWnd->ClientToScreen(&pt);
    return pt;
}

} // namespace

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    platform::ui::OnBarDestroyed(this);
}

int CControlBar::GetCount() const
{
    return GetItemCount();
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    if (m_dwStyle == dwStyle)
        return;
    m_dwStyle = dwStyle;
    if (m_hWnd != nullptr)
        Invalidate();
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

void CControlBar::SetBorders(LPCRECT lpRect)
{
    if (lpRect != nullptr)
        SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

CRect CControlBar::GetBorders() const
{
    return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder);
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return m_pDockSite;
}

BOOL CControlBar::IsFloating() const
{
    return m_pDockBar != nullptr && m_pDockBar->IsFloatingDockBar();
}

BOOL CControlBar::IsVisible() const
{
    if (m_nStateFlags & delayShow)
        return TRUE;
    if (m_nStateFlags & delayHide)
        return FALSE;
    return m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0;
}

BOOL CControlBar::IsHorz() const
{
    return (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    if (m_dwDockStyle != 0 && m_pDockContext == nullptr)
        m_pDockContext = std::make_unique<CDockContext>(this);
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size((bStretch && bHorz) ? kStretched : 0, (bStretch && !bHorz) ? kStretched : 0);
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, bHorz);
    // The inside of an empty rectangle is negative by the borders.
    if (size.cx != kStretched)
        size.cx -= rect.Width();
    if (size.cy != kStretched)
        size.cy -= rect.Height();
    return size;
}

CSize CControlBar::CalcDynamicLayout(int /*nLength*/, DWORD nMode)
{
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    InsideBorders(rect, m_dwStyle);
    // The gripper's room comes before the first item.
    if (ShowsGripper()) {
        if (bHorz)
            rect.left += kGripperRoom;
        else
            rect.top += kGripperRoom;
    }
    // A vertical bar turns its margins with it.
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

BOOL CControlBar::TrackDrag(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pDockContext == nullptr || !m_pDockContext->IsTracking())
        return FALSE;
    const BOOL bNoDock = (wParam & MK_CONTROL) != 0;
    switch (message) {
    case WM_MOUSEMOVE:
        m_pDockContext->Move(ScreenPointOf(this, lParam), bNoDock);
        return TRUE;
    case WM_LBUTTONUP:
        m_pDockContext->EndDrag(ScreenPointOf(this, lParam), bNoDock);
        return TRUE;
    case WM_RBUTTONDOWN:
        m_pDockContext->CancelDrag();
        return TRUE;
    case WM_CAPTURECHANGED:
        // Another window took the mouse: the bar stays where it was.
        if (reinterpret_cast<HWND>(lParam) != m_hWnd)
            m_pDockContext->CancelDrag();
        return FALSE;
    default:
        return FALSE;
    }
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (TrackDrag(message, wParam, lParam))
        return 0;
    if (message == WM_TOGGLEDOCKING) {
        if (m_dwDockStyle != 0 && m_pDockBar != nullptr)
            platform::ui::ToggleBarDocking(this);
        return 0;
    }
    if (message == WM_IDLEUPDATECMDUI) {
        OnIdleUpdateCmdUI(static_cast<BOOL>(wParam));
        return 0;
    }
    // Context help on an item is the help of its command.
    if (message == WM_HELPHITTEST) {
        const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        const INT_PTR nID = OnToolHitTest(pt, nullptr);
        return nID > 0 ? static_cast<LRESULT>(HID_BASE_COMMAND + static_cast<DWORD>(nID)) : 0;
    }
    // What the bar's own controls tell it belongs to the frame it serves.
    if (message == WM_COMMAND || message == WM_NOTIFY) {
        CWnd* pOwner = GetOwner();
        if (pOwner != nullptr && pOwner != this)
            return pOwner->SendMessage(message, wParam, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::PreTranslateMessage(pMsg);
}

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    platform::ui::FillSolid(pDC, rect, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press outside the bar's items starts dragging a bar that may dock.
    if (m_pDockContext != nullptr && m_pDockBar != nullptr && m_pDockSite != nullptr) {
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

BOOL CControlBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Over the gripper the pointer says the bar can be moved.
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (pWnd == this && GetGripperRect().PtInRect(pt)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A double click on the bar itself (not on one of its items) floats or docks it again.
    if (m_dwDockStyle != 0 && m_pDockBar != nullptr) {
        platform::ui::ToggleBarDocking(this);
        return;
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

void CControlBar::DoPaint(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    const CRect rectGripper = GetGripperRect();
    // A repaint of items inside the bar (a button's new state) leaves the edges and the
    // gripper out: their lines are drawn only where the paint reaches them.
    CRect rcClip;
    if (pDC->GetClipBox(&rcClip) == ERROR)
        rcClip = rect;
    CRect rcInsideEdges = rect;
    rcInsideEdges.DeflateRect(kBorder, kBorder);
    if ((rcClip & rcInsideEdges) != rcClip)
        DrawBorders(pDC, rect);
    if (!(rectGripper & rcClip).IsRectEmpty())
        DrawGripper(pDC, rectGripper);
}

BOOL CControlBar::ShowsGripper() const
{
    return m_pDockContext != nullptr && !(m_dwStyle & CBRS_FLOATING);
}

CRect CControlBar::GetGripperRect() const
{
    if (!ShowsGripper() || m_pDockBar == nullptr || m_hWnd == nullptr)
        return CRect(0, 0, 0, 0);
    CRect rect;
    GetClientRect(&rect);
    InsideBorders(rect, m_dwStyle);
    // Across the bar, in the margin before its first item.
    if (IsHorz())
        return CRect(rect.left + kGripperOffset, rect.top + kGripperOffset, rect.left + kGripperOffset + kGripperWidth,
                     rect.bottom - kGripperOffset);
    return CRect(rect.left + kGripperOffset, rect.top + kGripperOffset, rect.right - kGripperOffset,
                 rect.top + kGripperOffset + kGripperWidth);
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    platform::ui::Draw3dFrame(pDC, rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF crHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const DWORD dwStyle = m_dwStyle;
    // An etched line on each bordered side: shadow outside, highlight inside; without
    // CBRS_BORDER_3D a single shadow line.
    const bool b3d = (dwStyle & CBRS_BORDER_3D) != 0;
    auto edge = [&](CRect line, CSize inward) {
        platform::ui::FillSolid(pDC, line, crShadow);
        line.OffsetRect(inward);
        platform::ui::FillSolid(pDC, line, b3d ? crHighlight : GetSysColor(COLOR_BTNFACE));
    };
    if (dwStyle & CBRS_BORDER_TOP)
        edge(CRect(rect.left, rect.top, rect.right, rect.top + 1), CSize(0, 1));
    if (dwStyle & CBRS_BORDER_BOTTOM)
        edge(CRect(rect.left, rect.bottom - 2, rect.right, rect.bottom - 1), CSize(0, 1));
    if (dwStyle & CBRS_BORDER_LEFT)
        edge(CRect(rect.left, rect.top, rect.left + 1, rect.bottom), CSize(1, 0));
    if (dwStyle & CBRS_BORDER_RIGHT)
        edge(CRect(rect.right - 2, rect.top, rect.right - 1, rect.bottom), CSize(1, 0));
    CalcInsideRect(rect, IsHorz());
}

void CControlBar::OnIdleUpdateCmdUI(BOOL bDisableIfNoHndler)
{
    if (m_hWnd == nullptr || !(GetStyle() & WS_VISIBLE))
        return;
    if (CFrameWnd* pTarget = platform::ui::UpdateTargetOf(this))
        OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

BOOL CControlBar::CreateBarWindow(LPCTSTR lpszClassName, DWORD dwStyle, CWnd* pParentWnd, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr)
        return FALSE;
    // The low word holds the bar's own styles; the window keeps the rest.
    m_dwStyle = dwStyle & CBRS_ALL;
    const DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD | WS_CLIPSIBLINGS;
    if (!CWnd::Create(lpszClassName, nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    SetOwner(pParentWnd);
    if (m_dwStyle & CBRS_TOOLTIPS)
        EnableToolTips(TRUE);
    platform::ui::OnBarCreated(this, pParentWnd);
    return TRUE;
}

CString CControlBar::PromptText(UINT nID)
{
    CString str;
    if (nID == 0 || !str.LoadString(nID))
        return CString();
    const int nNewLine = str.Find('\n');
    return nNewLine < 0 ? str : str.Left(nNewLine);
}

CString CControlBar::TipText(UINT nID)
{
    CString str;
    if (nID == 0 || !str.LoadString(nID))
        return CString();
    const int nNewLine = str.Find('\n');
    return nNewLine < 0 ? CString() : str.Mid(nNewLine + 1);
}

void CControlBar::SetStatusText(UINT nID)
{
    if (nID == m_nFlyByID)
        return;
    m_nFlyByID = nID;
    CWnd* pFrame = platform::ui::FrameWindowOf(this);
    CWnd* pStatus = pFrame == nullptr ? nullptr : pFrame->GetDlgItem(AFX_IDW_STATUS_BAR);
    if (pStatus == nullptr)
        return;
    CString strText = PromptText(nID);
    if (nID == 0) {
        platform::ui::RegisterBarStrings();
        strText.LoadString(AFX_IDS_IDLEMESSAGE);
    }
    pStatus->SetWindowText(strText);
}

namespace platform::ui {

std::vector<CControlBar*> GetControlBars(CWnd* pFrame)
{
    std::vector<CControlBar*> bars;
    if (pFrame == nullptr)
        return bars;
    for (CWnd* pChild = pFrame->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        auto* pBar = dynamic_cast<CControlBar*>(pChild);
        if (pBar == nullptr)
            continue;
        if (auto* pDock = dynamic_cast<CDockBar*>(pBar)) {
            for (CControlBar* pDocked : pDock->GetBarsAndRowEnds()) {
                if (pDocked != nullptr)
                    bars.push_back(pDocked);
            }
            continue;
        }
        bars.push_back(pBar);
    }
    return bars;
}

} // namespace platform::ui
