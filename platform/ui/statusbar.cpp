/*
 * Keeps a row of text panes along a frame window and paints them. SetIndicators builds the list of
 * panes, and everything else addresses them by index; an index out of range is ignored or answered
 * with an empty value. Pane positions are not stored but worked out from the client width each
 * time they are needed, so painting and partial redraws agree. During command updates a small
 * adapter turns enabling and checking into pane style bits, and a changed style or text
 * invalidates the bar.
 */
#include "platform/ui/statusbar.h"

#include "platform/core/stringtable.h"
#include "platform/gdi/dc.h"
#include "platform/ui/barpaint.h"
#include "platform/ui/cmdui.h"
#include "platform/ui/framebars.h"
#include "platform/ui/keystate.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/sysmetrics.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

// Space between panes, and between a pane's frame and its text.
constexpr int kPaneGap = 2;
constexpr int kTextInset = 2;
constexpr int kStatusTopBorder = 2;
// A separator pane is a quarter of the screen wide.
constexpr int kSeparatorShare = 4;

const platform::StringTableEntry kBarStrings[] = {
    {AFX_IDS_IDLEMESSAGE, "Ready", "就绪"},
    {ID_INDICATOR_EXT, "EXT", nullptr},
    {ID_INDICATOR_CAP, "CAP", nullptr},
    {ID_INDICATOR_NUM, "NUM", nullptr},
    {ID_INDICATOR_SCRL, "SCRL", nullptr},
    {ID_INDICATOR_OVR, "OVR", nullptr},
    {ID_INDICATOR_REC, "REC", nullptr},
};

// The key whose toggle an indicator shows; 0 for other panes.
int IndicatorKey(UINT nID)
{
    // These three are the toggling keys; the other indicators have no key state to show and depend
    // on a handler.
    switch (nID) {
    case ID_INDICATOR_CAP: return VK_CAPITAL;
    case ID_INDICATOR_NUM: return VK_NUMLOCK;
    case ID_INDICATOR_SCRL: return VK_SCROLL;
    default: return 0;
    }
}

// The command-update item of a pane: enabling shows its text, a check pops it out.
class CStatusCmdUI : public CCmdUI {
public:
    CStatusBar* m_pStatusBar = nullptr;
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        const int i = static_cast<int>(m_nIndex);
        // The bit is cleared first and set again only for disabling, so the pane's other style
        // bits survive.
        const UINT nStyle = m_pStatusBar->GetPaneStyle(i) & ~SBPS_DISABLED;
        m_pStatusBar->SetPaneStyle(i, bOn ? nStyle : nStyle | SBPS_DISABLED);
    }
    void SetCheck(int nCheck) override
    {
        const int i = static_cast<int>(m_nIndex);
        const UINT nStyle = m_pStatusBar->GetPaneStyle(i) & ~SBPS_POPOUT;
        m_pStatusBar->SetPaneStyle(i, nCheck ? nStyle | SBPS_POPOUT : nStyle);
    }
    void SetText(LPCTSTR lpszText) override { m_pStatusBar->SetPaneText(static_cast<int>(m_nIndex), lpszText); }
};

// Measures in the font DoPaint uses, on the screen's DC, so it works before the bar has a window.
int TextWidth(const CString& str)
{
    CDC dc;
    dc.Attach(::GetDC(nullptr));
    CGdiObject* pOld = dc.SelectStockObject(DEFAULT_GUI_FONT);
    const int cx = dc.GetTextExtent(str).cx;
    // The old font goes back before the DC is released. Detach then takes the handle from the CDC,
    // whose destructor would otherwise delete a DC that was only borrowed.
    dc.SelectObject(pOld);
    ::ReleaseDC(nullptr, dc.Detach());
    return cx;
}

int TextHeight()
{
    CDC dc;
    dc.Attach(::GetDC(nullptr));
    CGdiObject* pOld = dc.SelectStockObject(DEFAULT_GUI_FONT);
    // The sample has a capital and a descender, though the height comes from the font and not from
    // the letters.
    const int cy = dc.GetTextExtent("Ay", 2).cy;
    dc.SelectObject(pOld);
    ::ReleaseDC(nullptr, dc.Detach());
    return cy;
}

} // namespace

namespace platform::ui {
HINSTANCE RegisterBarStrings()
{
    return platform::RegisterStringTable("platform-bars", kBarStrings);
}
} // namespace platform::ui

CStatusBar::CStatusBar()
{
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = kStatusTopBorder;
    m_cyBottomBorder = 0;
}

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD /*dwCtrlStyle*/, DWORD dwStyle, UINT nID)
{
    // SetIndicators makes the same call, so it can load its texts whether it runs before or after
    // the window is created.
    platform::ui::RegisterBarStrings();
    return CreateBarWindow(nullptr, dwStyle, pParentWnd, nID);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0 || (lpIDArray == nullptr && nIDCount > 0))
        return FALSE;
    platform::ui::RegisterBarStrings();
    BOOL bResult = TRUE;
    // The old panes go altogether, with any text or style set on them.
    m_panes.assign(static_cast<size_t>(nIDCount), Pane{});
    for (int i = 0; i < nIDCount; ++i) {
        Pane& pane = m_panes[static_cast<size_t>(i)];
        pane.nID = lpIDArray[i];
        if (pane.nID == ID_SEPARATOR) {
            // For a stretching pane this is the least width: on a screen 1920 pixels wide, 480.
            pane.cxText = GetSystemMetrics(SM_CXSCREEN) / kSeparatorShare;
            if (i == 0)
                pane.nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
            continue;
        }
        // A missing string makes the result FALSE, but the pane stays with empty text and the loop
        // goes on, so the indexes still match the caller's array.
        if (!pane.strText.LoadString(pane.nID))
            bResult = FALSE;
        pane.cxText = TextWidth(pane.strText);
    }
    if (m_hWnd != nullptr)
        Invalidate();
    return bResult;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    // If an ID occurs more than once, as separators may, the first pane is found.
    for (size_t i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i].nID == nIDFind)
            return static_cast<int>(i);
    }
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return (nIndex < 0 || nIndex >= GetCount()) ? 0 : m_panes[static_cast<size_t>(nIndex)].nID;
}

// Gives one rectangle for each pane, in the same order as m_panes. Without a window the client
// area counts as empty.
std::vector<CRect> CStatusBar::PaneRects() const
{
    CRect client(0, 0, 0, 0);
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    CRect inside = client;
    CalcInsideRect(inside, TRUE);
    // The stretching pane takes what the others leave.
    int nFixed = 0;
    for (const Pane& pane : m_panes)
        nFixed += (pane.nStyle & SBPS_STRETCH) ? 0 : pane.cxText + 2 * kTextInset + kPaneGap;
    // With 400 pixels inside and fixed panes of 24 and 30, the fixed part is 30 + 36 = 66 and the
    // stretching pane gets 400 - 66 - 2 = 332.
    const int nStretch = std::max(0, inside.Width() - nFixed - kPaneGap);
    std::vector<CRect> rects;
    int x = inside.left;
    for (const Pane& pane : m_panes) {
        // The stretching pane never gets narrower than its cxText, so on a narrow bar the panes
        // after it run past the right edge.
        const int cx = (pane.nStyle & SBPS_STRETCH) ? std::max(nStretch, pane.cxText) : pane.cxText + 2 * kTextInset;
        rects.emplace_back(x, inside.top, x + cx, inside.bottom);
        x += cx + kPaneGap;
    }
    return rects;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    const std::vector<CRect> rects = PaneRects();
    *lpRect = (nIndex < 0 || nIndex >= GetCount()) ? CRect(0, 0, 0, 0) : rects[static_cast<size_t>(nIndex)];
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    CString str;
    GetPaneText(nIndex, str);
    return str;
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const
{
    rString = (nIndex < 0 || nIndex >= GetCount()) ? CString() : m_panes[static_cast<size_t>(nIndex)].strText;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    const CString strNew = lpszNewText != nullptr ? lpszNewText : "";
    // Unchanged text is a success without a repaint, which avoids flicker when a program sets the
    // same text again and again.
    if (pane.strText == strNew)
        return TRUE;
    // The pane keeps its width, so longer text is clipped; SetPaneInfo changes the width.
    pane.strText = strNew;
    if (m_hWnd != nullptr) {
        CRect rect;
        GetItemRect(nIndex, &rect);
        InvalidateRect(&rect);
        // Paints at once instead of waiting for the next WM_PAINT, so the text shows even while
        // the program is busy.
        if (bUpdate)
            UpdateWindow();
    }
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxText = std::max(0, cxWidth);
    if (m_hWnd != nullptr)
        Invalidate();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return (nIndex < 0 || nIndex >= GetCount()) ? 0 : m_panes[static_cast<size_t>(nIndex)].nStyle;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    // Command updates set styles over and over, so an unchanged style must not cause a repaint.
    if (nIndex < 0 || nIndex >= GetCount() || m_panes[static_cast<size_t>(nIndex)].nStyle == nStyle)
        return;
    m_panes[static_cast<size_t>(nIndex)].nStyle = nStyle;
    if (m_hWnd != nullptr)
        Invalidate();
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    // Adds one line of text with its insets to the height the base class gives: a text height of
    // 13 adds 17.
    size.cy += TextHeight() + 2 * kTextInset;
    return size;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdTarget* pRoute = platform::ui::CmdTargetOf(pTarget);
    if (pRoute == nullptr)
        return;
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_pStatusBar = this;
    state.m_nIndexMax = static_cast<UINT>(m_panes.size());
    for (size_t i = 0; i < m_panes.size(); ++i) {
        state.m_nID = m_panes[i].nID;
        state.m_nIndex = static_cast<UINT>(i);
        // Separators are no commands, so no handler is asked about them.
        if (state.m_nID == ID_SEPARATOR)
            continue;
        // The key indicators show the key's toggle unless the program says otherwise.
        if (!state.DoUpdate(pRoute, FALSE)) {
            // The low bit of GetKeyState is the toggle. With Caps Lock on, the CAP pane is enabled
            // and shows its text; with it off, the pane keeps its frame and its text disappears.
            if (const int nKey = IndicatorKey(state.m_nID); nKey != 0)
                state.Enable((GetKeyState(nKey) & 1) != 0);
            else if (bDisableIfNoHndler)
                state.Enable(TRUE);
        }
    }
}

void CStatusBar::DoPaint(CDC* pDC)
{
    CControlBar::DoPaint(pDC);
    const std::vector<CRect> rects = PaneRects();
    CGdiObject* pOldFont = pDC->SelectStockObject(DEFAULT_GUI_FONT);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    for (size_t i = 0; i < m_panes.size(); ++i) {
        const Pane& pane = m_panes[i];
        const CRect& rc = rects[i];
        if (!(pane.nStyle & SBPS_NOBORDERS)) {
            const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
            const COLORREF crHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
            // Sunk in, or standing out for SBPS_POPOUT.
            if (pane.nStyle & SBPS_POPOUT)
                platform::ui::Draw3dFrame(pDC, rc, crHighlight, crShadow);
            else
                platform::ui::Draw3dFrame(pDC, rc, crShadow, crHighlight);
        }
        // A disabled pane keeps its frame and place, just without text.
        if ((pane.nStyle & SBPS_DISABLED) || pane.strText.IsEmpty())
            continue;
        // The clip keeps long text one pixel inside the frame. It is saved and restored for each
        // pane, because clips only ever shrink and the next pane would otherwise have nothing left
        // to draw in.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
        const CSize ext = pDC->GetTextExtent(pane.strText);
        pDC->TextOut(rc.left + kTextInset, rc.top + (rc.Height() - ext.cy) / 2, pane.strText);
        pDC->RestoreDC(nSaved);
    }
    pDC->SelectObject(pOldFont);
}

LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window's text is the message pane's.
    if (message == WM_SETTEXT) {
        if (GetCount() == 0)
            return FALSE;
        return SetPaneText(0, reinterpret_cast<LPCTSTR>(lParam));
    }
    // A bar without panes leaves both questions to the base class.
    if ((message == WM_GETTEXT || message == WM_GETTEXTLENGTH) && GetCount() > 0) {
        const CString& str = m_panes[0].strText;
        if (message == WM_GETTEXTLENGTH)
            return str.GetLength();
        auto* pBuffer = reinterpret_cast<LPTSTR>(lParam);
        const int nMax = static_cast<int>(wParam);
        if (pBuffer == nullptr || nMax <= 0)
            return 0;
        // One place is kept for the terminator: a buffer of 4 gets "Rea" from "Ready" and the
        // answer is 3. A buffer of 1 gets just the terminator.
        const int nCopy = std::min(nMax - 1, str.GetLength());
        std::memcpy(pBuffer, static_cast<LPCTSTR>(str), static_cast<size_t>(nCopy));
        pBuffer[nCopy] = '\0';
        return nCopy;
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    // The stretching pane follows the width.
    Invalidate();
}
