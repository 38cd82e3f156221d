/*
 * Runs the palette window: it shows one character set at a time and sends what the user picks to
 * the owner window as messages. OnSelectSet is the hub; it drops the old set's controls, then
 * either sets up the scrolled grid or builds entry controls. In a grid, a press marks a cell and
 * the release passes its codes to SendCodes, which the numeral sets use too. Keys typed here go on
 * to the owner, which also gets the focus back after a pick. The object exists before its window
 * and is registered in the text engine state until it is destroyed.
 */
#include "textengine/display/extcharwnd.h"

#include "outside/quillan2/tarvopath.h"
#include "platform/core/profile.h"
#include "platform/ui/capture.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/focus.h"
#include "platform/ui/menu.h"
#include "platform/ui/message.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/windc.h"
#include "textengine/display/extcharcodes.h"
#include "textengine/display/extcharids.h"
#include "textengine/display/textenginestate.h"

#include <algorithm>

namespace {

// The cell size, the grid's visible rows and the set shown at creation.
constexpr int kExtCellSize = 24;
// Must equal kExtGridRows in extcharpaint.cpp, or clicks and painting would disagree about the
// rows in view.
constexpr int kExtVisibleRows = 6;
// One less than the visible rows, so a row stays in view as a page is turned.
constexpr int kExtPageRows = 5;
// Holds until OnSelectSet stores the row count of a grid set.
constexpr int kExtRowsAtCreation = 13;
// The code MarkCharOf gives for the letter a: 0x61 + 0xA380.
constexpr WORD kExtMainAtCreation = 0xA3E1;
constexpr WORD kExtAddedAtCreation = 0xA1A5;
constexpr int kExtTwoCodes = 2;

constexpr char kExtSection[] = "ExtChar";
constexpr char kExtLeftKey[] = "left";
constexpr char kExtTopKey[] = "top";

} // namespace

// The two EN_CHANGE ranges need neighbouring ids: 400-401 for the characters, 402-403 for the
// numbers.
BEGIN_MESSAGE_MAP(EXTCHARWND, CFrameWnd)
    ON_COMMAND_RANGE(EXTSET_FIRST, EXTSET_LAST, OnSelectSet)
    ON_CONTROL(EN_CHANGE, IDC_EXTNUM_NUMBER, OnNumberChange)
    ON_CONTROL(BN_CLICKED, IDC_EXTNUM_SEND, OnNumberSend)
    ON_CONTROL(LBN_SELCHANGE, IDC_EXTNUM_TYPE, OnNumberTypeChange)
    ON_CONTROL(BN_CLICKED, IDC_EXTNUM_SHINIANSA, OnShiNianSaChange)
    ON_CONTROL(BN_CLICKED, IDC_EXTNUM_BOLD, OnBoldChange)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_EXTMARK_MAIN, IDC_EXTMARK_ADDED, OnMarkCharChange)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_EXTMARK_OFFSET, IDC_EXTMARK_DISTANCE, OnMarkNumberChange)
    ON_CONTROL(LBN_SELCHANGE, IDC_EXTMARK_POSITION, OnMarkPositionChange)
    ON_CONTROL(BN_CLICKED, IDC_EXTMARK_SEND, OnMarkSend)
END_MESSAGE_MAP()

EXTCHARWND::EXTCHARWND(HWND hOwner, UINT nCloseCommand, int nPairMessage, int nListMessage, int nComposeMessage)
    : m_hOwner(hOwner),
      m_nCloseCommand(nCloseCommand),
      m_nPairMessage(UINT(nPairMessage)),
      m_nListMessage(UINT(nListMessage)),
      m_nComposeMessage(UINT(nComposeMessage)),
      m_nRows(kExtRowsAtCreation),
      m_cxCell(kExtCellSize),
      m_cyCell(kExtCellSize),
      m_nCurrentSet(EXTSET_CHINESE),
      m_wMainChar(kExtMainAtCreation),
      m_wAddedChar(kExtAddedAtCreation),
      m_wPlacement(MakeMarkPlacement(EXTMARK_ABOVE, EXTMARK_DEFOFFSET, EXTMARK_DEFDISTANCE))
{
}

// Clears the slot just when it still holds this object, so a palette registered in the meantime
// stays.
EXTCHARWND::~EXTCHARWND()
{
    CTextEngineState& state = GetTextEngineState();
    if (state.GetExtCharWnd() == this)
        state.SetExtCharWnd(nullptr);
}

BOOL EXTCHARWND::CreateSystemWindow()
{
    m_cxCell = kExtCellSize;
    m_cyCell = kExtCellSize;
    // Adds the scroll bar and borders to ten cells, and below the menu and caption to six rows, so
    // that the cells get 240 x 144 pixels.
    m_cxWnd = EXTGRID_COLUMNS * m_cxCell + GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXBORDER) +
              2 * GetSystemMetrics(SM_CXEDGE);
    m_cyWnd = kExtVisibleRows * m_cyCell + GetSystemMetrics(SM_CYMENU) + GetSystemMetrics(SM_CYCAPTION) +
              2 * GetSystemMetrics(SM_CYBORDER) + 2 * GetSystemMetrics(SM_CYEDGE);
    const CString profile = GetTarvoPath();
    // Without a saved position the palette stands at the right edge of the screen, its top halfway
    // down.
    m_nLeft = int(GetPrivateProfileInt(kExtSection, kExtLeftKey, GetSystemMetrics(SM_CXSCREEN) - m_cxWnd, profile));
    m_nTop = int(GetPrivateProfileInt(kExtSection, kExtTopKey, GetSystemMetrics(SM_CYSCREEN) / 2, profile));
    CString caption;
    caption.LoadString(IDS_EXTCHAR_CAPTION);
    const CRect rect(m_nLeft, m_nTop, m_nLeft + m_cxWnd, m_nTop + m_cyWnd);
    if (!Create(nullptr, caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VSCROLL, rect, CWnd::FromHandle(m_hOwner),
                EXTCHAR_MENUNAME))
        return FALSE;
    // Needs the window, as it checks the menu, sets the scroll bar and creates child controls.
    OnSelectSet(m_nCurrentSet);
    return TRUE;
}

void EXTCHARWND::CloseFromHost()
{
    // Set before WM_CLOSE is sent, because OnClose reads it to decide whether the controls go too.
    m_bClosing = TRUE;
    if (m_hWnd != nullptr)
        SendMessage(WM_CLOSE);
}

// ---------------------------------------------------------------------------- Picking

int EXTCHARWND::CellAt(CPoint point) const
{
    if (!IsExtGridSet(m_nCurrentSet) || point.x < 0 || point.y < 0 || point.y >= kExtVisibleRows * m_cyCell)
        return -1;
    const int nColumn = point.x / m_cxCell;
    // With two rows scrolled away (offset 48), the point (50, 30) is column 2, row (30 + 48) / 24
    // = 3, so cell 32.
    const int nRow = (point.y + m_nScrollOffset) / m_cyCell;
    if (nColumn >= EXTGRID_COLUMNS || nRow >= m_nRows)
        return -1;
    const int nCell = nRow * EXTGRID_COLUMNS + nColumn;
    // The last row may be only partly filled.
    return nCell < ExtSetCells(m_nCurrentSet) ? nCell : -1;
}

// The cell without its grid lines, the square PaintGrid draws in: cell 32 at offset 48 gives (49,
// 25) to (71, 47).
CRect EXTCHARWND::CellRect(int nCell) const
{
    const int x = (nCell % EXTGRID_COLUMNS) * m_cxCell + 1;
    const int y = (nCell / EXTGRID_COLUMNS) * m_cyCell - m_nScrollOffset + 1;
    return CRect(x, y, x + m_cxCell - 2, y + m_cyCell - 2);
}

// Inverting twice restores the pixels, so each press needs exactly one matching call on release.
void EXTCHARWND::InvertCell(int nCell)
{
    CClientDC dc(this);
    const CRect rc = CellRect(nCell);
    dc.PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), DSTINVERT);
}

void EXTCHARWND::OnLButtonDown(UINT, CPoint point)
{
    const int nCell = CellAt(point);
    if (nCell < 0)
        return;
    InvertCell(nCell);
    m_nPressedCell = nCell;
    m_bPressed = TRUE;
    // With the capture, the release arrives even when the mouse has left the window.
    SetCapture();
}

void EXTCHARWND::OnLButtonUp(UINT, CPoint)
{
    ReleaseCapture();
    if (!m_bPressed)
        return;
    m_bPressed = FALSE;
    // The pressed cell is sent wherever the button is released; the release point is not looked
    // at.
    InvertCell(m_nPressedCell);
    WORD codes[EXTCELL_MAXCODES];
    const int nCount = GetExtCellCodes(m_nCurrentSet, m_nPressedCell, codes);
    SendCodes(codes, nCount);
}

// One code goes as WM_CHAR, two are packed with the first in the low word, and more go as a
// pointer. The callers' arrays are on the stack, so the list must be sent, not posted, and the
// owner may read it just during the call. A count of 0 only returns the focus.
void EXTCHARWND::SendCodes(const WORD* pCodes, int nCount)
{
    if (nCount == 1)
        ::SendMessage(m_hOwner, WM_CHAR, pCodes[0], 0);
    else if (nCount == kExtTwoCodes)
        ::SendMessage(m_hOwner, m_nPairMessage, kExtTwoCodes, LPARAM(DWORD(pCodes[1]) << 16 | pCodes[0]));
    else if (nCount > kExtTwoCodes)
        ::SendMessage(m_hOwner, m_nListMessage, WPARAM(nCount), reinterpret_cast<LPARAM>(pCodes));
    ::SetFocus(m_hOwner);
}

// ---------------------------------------------------------------------------- Scrolling

void EXTCHARWND::ScrollToRow(int nRow)
{
    // 13 rows give a last first row of 7. Sets shorter than the window give 0, as std::clamp needs
    // an upper bound not below the lower.
    const int nLast = std::max(0, m_nRows - kExtVisibleRows);
    m_nFirstRow = std::clamp(nRow, 0, nLast);
    m_nScrollOffset = m_nFirstRow * m_cyCell;
    SetScrollPos(SB_VERT, m_nFirstRow);
    Invalidate();
}

void EXTCHARWND::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (!IsExtGridSet(m_nCurrentSet))
        return;
    switch (nSBCode) {
    case SB_LINEUP: ScrollToRow(m_nFirstRow - 1); break;
    case SB_LINEDOWN: ScrollToRow(m_nFirstRow + 1); break;
    case SB_PAGEUP: ScrollToRow(m_nFirstRow - kExtPageRows); break;
    case SB_PAGEDOWN: ScrollToRow(m_nFirstRow + kExtPageRows); break;
    case SB_THUMBTRACK:
    // The scroll range counts rows, so the thumb position is a row number.
    case SB_THUMBPOSITION: ScrollToRow(int(nPos)); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------- Keys, moving, closing

void EXTCHARWND::ForwardKey(UINT message, UINT nChar, UINT nRepCnt, UINT nFlags)
{
    ::SetFocus(m_hOwner);
    ::SendMessage(m_hOwner, message, nChar, LPARAM(MAKELONG(WORD(nRepCnt), WORD(nFlags))));
}

// ForwardKey moves the focus first, so the keys that follow reach the owner directly.
void EXTCHARWND::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    ForwardKey(WM_KEYDOWN, nChar, nRepCnt, nFlags);
}

void EXTCHARWND::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    ForwardKey(WM_KEYUP, nChar, nRepCnt, nFlags);
}

void EXTCHARWND::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    ForwardKey(WM_CHAR, nChar, nRepCnt, nFlags);
}

// Kept up to date here because PostNcDestroy saves the position when the window no longer exists.
void EXTCHARWND::OnMove(int, int)
{
    CRect rc;
    GetWindowRect(&rc);
    m_nLeft = rc.left;
    m_nTop = rc.top;
}

void EXTCHARWND::OnClose()
{
    // The owner hides or keeps the window; it is not destroyed here.
    ::PostMessage(m_hOwner, WM_COMMAND, m_nCloseCommand, 0);
    if (m_bClosing)
        DestroyControls();
}

void EXTCHARWND::PostNcDestroy()
{
    CString text;
    const CString profile = GetTarvoPath();
    text.Format("%i", m_nLeft);
    WritePrivateProfileString(kExtSection, kExtLeftKey, text, profile);
    text.Format("%i", m_nTop);
    WritePrivateProfileString(kExtSection, kExtTopKey, text, profile);
    // Must come last: the base class deletes the object, so no member may be used afterwards.
    CFrameWnd::PostNcDestroy();
}

// ---------------------------------------------------------------------------- Sets

void EXTCHARWND::OnSelectSet(UINT nID)
{
    // The command range also covers ids without a set constant, such as 209.
    if (nID != EXTSET_ARABIC && nID != EXTSET_CHINESE && nID != EXTSET_COMPOSE && !IsExtGridSet(nID))
        return;
    if (CMenu* pMenu = GetMenu()) {
        // Unchecking first leaves the mark in place when the current set is picked again.
        pMenu->CheckMenuItem(m_nCurrentSet, MF_BYCOMMAND | MF_UNCHECKED);
        pMenu->CheckMenuItem(nID, MF_BYCOMMAND | MF_CHECKED);
    }
    DestroyControls();
    // Set before the controls are built, since CreateNumeralControls reads it to tell the Arabic
    // set from the Chinese one.
    m_nCurrentSet = nID;
    m_bPressed = FALSE;
    if (IsExtGridSet(nID)) {
        m_nRows = ExtSetRows(nID);
        m_nScrollOffset = 0;
        m_nFirstRow = 0;
        SetScrollRange(SB_VERT, 0, m_nRows - kExtVisibleRows, FALSE);
        SetScrollPos(SB_VERT, 0);
    } else {
        // An empty range hides the scroll bar, which the entry sets do not use.
        SetScrollRange(SB_VERT, 0, 0, FALSE);
        if (nID == EXTSET_COMPOSE)
            CreateMarkControls();
        else
            CreateNumeralControls();
    }
    Invalidate();
}
