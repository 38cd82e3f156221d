/*
 * Implements a single-selection list box drawn with Qt, plus a variant whose rows the user can
 * reorder by dragging. The CListBox methods hold no rows: each query or change goes as an LB_
 * message to the ListControl behind the window, which owns the rows, the selection and the top
 * row. Mouse and keyboard input goes through Choose, which also notifies the parent. A drag runs
 * from OnButtonDown through SendDrag to CDragListBox::OnChildNotify, which draws the insertion
 * mark and moves the row on a drop. Handlers in the parent may destroy the window, so code that
 * continues after a notification checks Alive first.
 */
#include "platform/ui/listbox.h"

#include "platform/gdi/brush.h"
#include "platform/gdi/pen.h"
#include "platform/ui/controlproc.h"
#include "platform/ui/cursor.h"
#include "platform/ui/syscolor.h"

#include <QPainter>

#include <vector>

IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CDragListBox, CListBox)

namespace platform::ui {

namespace {

// The number is registered once, on first use, and then kept. RegisterWindowMessage gives the same
// number for the same string, so a parent that registers DRAGLISTMSGSTRING itself can recognise
// the messages SendDrag sends.
UINT DragListMessage()
{
    static const UINT nMsg = RegisterWindowMessage(DRAGLISTMSGSTRING);
    return nMsg;
}

// A painter kept to a paint's update region; without one (a paint asked for with nothing
// invalid) it keeps the whole surface, as before.
void ClipToUpdate(QPainter& painter, const QRegion& update)
{
    if (!update.isEmpty())
        painter.setClipRegion(update);
}

class ListControl : public ControlBase {
public:
    struct Item {
        CString text;
        DWORD_PTR data = 0;
        // Used only with LBS_OWNERDRAWVARIABLE, where Measure fills it; in the other styles Height
        // answers m_nItemHeight for each row.
        int nHeight = 0;
    };

    bool IsOwnerDrawn() const { return (Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    // Set by MakeDragList. Without it a button press only selects, and OnButtonDown begins no
    // drag.
    bool bDragList = false;

    void OnCreated(const CString&) override
    {
        // The default row height is the font's height plus two pixels. It is offered to the parent
        // in WM_MEASUREITEM and stays in force if the parent leaves the field alone. Fixed
        // owner-drawn lists ask once here; variable ones ask for each row in Measure as it is
        // added.
        m_nItemHeight = QFontMetrics(DialogFont()).height() + 2;
        if (Style() & LBS_OWNERDRAWFIXED) {
            MEASUREITEMSTRUCT mis;
            mis.CtlType = ODT_LISTBOX;
            mis.CtlID = Id();
            mis.itemHeight = static_cast<UINT>(m_nItemHeight);
            if (HWND hParent = Parent())
                ::SendMessage(hParent, WM_MEASUREITEM, Id(), reinterpret_cast<LPARAM>(&mis));
            m_nItemHeight = std::max<int>(1, static_cast<int>(mis.itemHeight));
        }
        UpdateScroll();
    }

    int Count() const { return static_cast<int>(m_items.size()); }
    int Height(int i) const { return (Style() & LBS_OWNERDRAWVARIABLE) ? m_items[static_cast<size_t>(i)].nHeight : m_nItemHeight; }
    int TopIndex() const { return m_nTop; }

    // The row's place relative to the top row, whether or not it is in view; rows above the top
    // get negative coordinates. With 16-pixel rows and row 3 on top, row 5 starts at y = 32 and
    // row 1 at y = -32.
    CRect ItemRect(int i) const
    {
        CRect rc;
        Wnd()->GetClientRect(&rc);
        int y = 0;
        if (i >= m_nTop)
            for (int k = m_nTop; k < i; ++k)
                y += Height(k);
        else
            for (int k = i; k < m_nTop; ++k)
                y -= Height(k);
        return CRect(0, y, rc.Width(), y + Height(i));
    }

    // The item at a client point and whether the point lies outside all of them.
    int ItemAt(CPoint pt, bool* pbOutside) const
    {
        CRect rc;
        Wnd()->GetClientRect(&rc);
        if (m_items.empty()) {
            if (pbOutside != nullptr)
                *pbOutside = true;
            return 0;
        }
        // A point above the client area falls into the top row's test and gives that row, flagged
        // as outside; a point below the last row gives the last row, also flagged. The client's
        // bottom edge is not tested here, so LBItemFromPt checks the client rectangle before it
        // calls this.
        int y = 0;
        for (int i = m_nTop; i < Count(); ++i) {
            const int h = Height(i);
            if (pt.y < y + h) {
                if (pbOutside != nullptr)
                    *pbOutside = pt.y < 0 || pt.x < 0 || pt.x >= rc.Width();
                return i;
            }
            y += h;
        }
        if (pbOutside != nullptr)
            *pbOutside = true;
        return Count() - 1;
    }

    void ScrollTo(int nTop)
    {
        // The limit keeps the last page full: with 10 rows of which 4 fit, the top can go from 0
        // to 6. Callers may therefore pass values out of range, such as -1 from a line up or
        // Count() from SB_BOTTOM.
        nTop = std::clamp(nTop, 0, std::max(0, Count() - VisibleRows()));
        if (nTop != m_nTop) {
            m_nTop = nTop;
            UpdateScroll();
            Wnd()->Invalidate();
        }
    }

    BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        switch (message) {
        case LB_GETCOUNT: return OnGetCount(pResult);
        case LB_GETCURSEL: return OnGetCurSel(pResult);
        case LB_SETCURSEL: return OnSetCurSel(wParam, pResult);
        case LB_GETSEL: return OnGetSel(wParam, pResult);
        case LB_GETTOPINDEX: return OnGetTopIndex(pResult);
        case LB_SETTOPINDEX: return OnSetTopIndex(wParam, pResult);
        case LB_ADDSTRING:
        case LB_INSERTSTRING: return OnAddString(message, wParam, lParam, pResult);
        case LB_DELETESTRING: return OnDeleteString(wParam, pResult);
        case LB_RESETCONTENT: return OnResetContent();
        case LB_GETTEXT: return OnGetText(wParam, lParam, pResult);
        case LB_GETTEXTLEN: return OnGetTextLen(wParam, pResult);
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
        case LB_SELECTSTRING: return OnFindString(message, wParam, lParam, pResult);
        case LB_GETITEMDATA: return OnGetItemData(wParam, pResult);
        case LB_SETITEMDATA: return OnSetItemData(wParam, lParam, pResult);
        case LB_GETITEMRECT: return OnGetItemRect(wParam, lParam, pResult);
        case LB_SETITEMHEIGHT: return OnSetItemHeight(wParam, lParam);
        case LB_GETITEMHEIGHT: return OnGetItemHeight(wParam, pResult);
        case LB_ITEMFROMPOINT: return OnItemFromPoint(lParam, pResult);
        case LB_SETCARETINDEX:
        case LB_GETCARETINDEX: return OnCaretIndex(message, pResult);
        case WM_ERASEBKGND: return OnEraseBackground(pResult);
        case WM_PAINT: return OnPaint();
        case WM_SIZE: return OnSize();
        case WM_VSCROLL: return OnVScroll(wParam);
        case WM_MOUSEWHEEL: return OnMouseWheel(wParam);
        case WM_LBUTTONDOWN: return OnLButtonDown(lParam);
        case WM_LBUTTONDBLCLK: return OnLButtonDblClk(lParam);
        case WM_MOUSEMOVE: return OnMouseMove(lParam);
        case WM_LBUTTONUP: return OnLButtonUp(lParam);
        case WM_CAPTURECHANGED: return OnCaptureChanged();
        case WM_KEYDOWN: return OnKeyDown(wParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS: return OnFocusChange(message);
        case WM_GETDLGCODE: return OnGetDlgCode(pResult);
        default:
            return FALSE;
        }
    }

    // The user's choice of a row: selected, made visible and, with LBS_NOTIFY, told.
    void Choose(int nIndex, bool bNotify)
    {
        if (nIndex < 0 || nIndex >= Count())
            return;
        // The comparison must come before SetSel, which overwrites m_nSel. Choosing the selected
        // row again scrolls it into view but sends no LBN_SELCHANGE. The notification comes last
        // because the parent's handler may destroy the window; callers that go on afterwards must
        // check Alive.
        const bool bChanged = nIndex != m_nSel;
        SetSel(nIndex);
        EnsureVisible(nIndex);
        if (bChanged && bNotify && (Style() & LBS_NOTIFY))
            NotifyParent(LBN_SELCHANGE);
    }

private:
    // The handlers of ControlWindowProc's messages: TRUE when the message is handled (the
    // answer in *pResult), FALSE when the default handling goes on.
    BOOL OnGetCount(LRESULT* pResult)
    {
        *pResult = Count();
        return TRUE;
    }

    BOOL OnGetCurSel(LRESULT* pResult)
    {
        *pResult = m_nSel;
        return TRUE;
    }

    BOOL OnSetCurSel(WPARAM wParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        const bool bValid = nIndex >= 0 && nIndex < Count();
        // An index out of range, -1 included, clears the selection and answers LB_ERR, so LB_ERR
        // is also the answer to a deliberate clearing. The parent is not notified, since only
        // Choose sends LBN_SELCHANGE.
        SetSel(bValid ? nIndex : -1);
        if (bValid)
            EnsureVisible(nIndex);
        *pResult = bValid ? nIndex : LB_ERR;
        return TRUE;
    }

    BOOL OnGetSel(WPARAM wParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        const bool bValid = nIndex >= 0 && nIndex < Count();
        *pResult = bValid ? (nIndex == m_nSel ? 1 : 0) : LB_ERR;
        return TRUE;
    }

    BOOL OnGetTopIndex(LRESULT* pResult)
    {
        *pResult = m_nTop;
        return TRUE;
    }

    BOOL OnSetTopIndex(WPARAM wParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        const bool bValid = nIndex >= 0 && nIndex < Count();
        // A valid index near the end stops at ScrollTo's limit: with 10 rows, 4 of them fitting
        // and the top at 0, asking for row 8 puts row 6 on top.
        ScrollTo(nIndex);
        *pResult = bValid ? LB_OKAY : LB_ERR;
        return TRUE;
    }

    BOOL OnAddString(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        Item item;
        // An owner-drawn list without LBS_HASSTRINGS keeps no text: lParam is the caller's own
        // value and must not be read as a string. In the other lists it points to the text, which
        // is copied into the item.
        if (IsOwnerDrawn() && !(Style() & LBS_HASSTRINGS))
            item.data = static_cast<DWORD_PTR>(lParam);
        else
            item.text = reinterpret_cast<LPCTSTR>(lParam);
        int nAt = Count();
        if (message == LB_INSERTSTRING) {
            // Inserting at Count() appends, anything beyond is an error, and a negative index
            // means the end. LB_INSERTSTRING ignores LBS_SORT; only LB_ADDSTRING looks for the
            // sorted place.
            if (nIndex > Count()) {
                *pResult = LB_ERR;
                return TRUE;
            }
            nAt = nIndex < 0 ? Count() : nIndex;
        } else if ((Style() & LBS_SORT) && !item.text.IsEmpty()) {
            // The scan passes rows that compare equal without regard to case, so a new row goes
            // after its equals: adding "b" to a, B, c puts it at index 2. The result is in order
            // only if the rows already were.
            nAt = 0;
            while (nAt < Count() && m_items[static_cast<size_t>(nAt)].text.CompareNoCase(item.text) <= 0)
                ++nAt;
        }
        m_items.insert(m_items.begin() + nAt, item);
        // Keeps the selection on the same row: with row 2 selected, an insertion at 2 makes it 3.
        // No selection, -1, is below each possible nAt and stays -1.
        if (m_nSel >= nAt)
            ++m_nSel;
        // Measure reads the item from m_items, so it runs after the insertion. It runs before
        // Changed because the scroll page is worked out from the row heights, and the new row's
        // height is still 0.
        if (Style() & LBS_OWNERDRAWVARIABLE)
            Measure(nAt);
        Changed();
        *pResult = nAt;
        return TRUE;
    }

    BOOL OnDeleteString(WPARAM wParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        const bool bValid = nIndex >= 0 && nIndex < Count();
        if (!bValid) {
            *pResult = LB_ERR;
            return TRUE;
        }
        m_items.erase(m_items.begin() + nIndex);
        // Deleting the selected row leaves nothing selected; deleting one above it moves the index
        // down by one, so 3 becomes 2 and still means the same row. The answer is the number of
        // rows left.
        if (m_nSel == nIndex)
            m_nSel = -1;
        else if (m_nSel > nIndex)
            --m_nSel;
        Changed();
        *pResult = Count();
        return TRUE;
    }

    BOOL OnResetContent()
    {
        m_items.clear();
        m_nSel = -1;
        m_nTop = 0;
        Changed();
        return TRUE;
    }

    // The message carries no buffer size, so the caller's buffer must have room for the whole text
    // and its terminator. LB_GETTEXTLEN gives the length to allocate for.
    BOOL OnGetText(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        const bool bValid = nIndex >= 0 && nIndex < Count();
        *pResult = bValid ? CopyTextOut(m_items[static_cast<size_t>(nIndex)].text, reinterpret_cast<LPTSTR>(lParam), 0x7FFFFFFF) : LB_ERR;
        return TRUE;
    }

    BOOL OnGetTextLen(WPARAM wParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        const bool bValid = nIndex >= 0 && nIndex < Count();
        *pResult = bValid ? m_items[static_cast<size_t>(nIndex)].text.GetLength() : LB_ERR;
        return TRUE;
    }

    BOOL OnFindString(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        const int nFound = Find(nIndex, reinterpret_cast<LPCTSTR>(lParam), message == LB_FINDSTRINGEXACT);
        // LB_SELECTSTRING matches by prefix like LB_FINDSTRING. When nothing matches, the old
        // selection stays.
        if (message == LB_SELECTSTRING && nFound >= 0)
            SetSel(nFound);
        *pResult = nFound;
        return TRUE;
    }

    BOOL OnGetItemData(WPARAM wParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        const bool bValid = nIndex >= 0 && nIndex < Count();
        *pResult = bValid ? static_cast<LRESULT>(m_items[static_cast<size_t>(nIndex)].data) : LB_ERR;
        return TRUE;
    }

    BOOL OnSetItemData(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        const bool bValid = nIndex >= 0 && nIndex < Count();
        if (bValid)
            m_items[static_cast<size_t>(nIndex)].data = static_cast<DWORD_PTR>(lParam);
        *pResult = bValid ? LB_OKAY : LB_ERR;
        return TRUE;
    }

    BOOL OnGetItemRect(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        const bool bValid = nIndex >= 0 && nIndex < Count();
        if (!bValid || lParam == 0) {
            *pResult = LB_ERR;
            return TRUE;
        }
        *reinterpret_cast<RECT*>(lParam) = ItemRect(nIndex);
        *pResult = LB_OKAY;
        return TRUE;
    }

    BOOL OnSetItemHeight(WPARAM wParam, LPARAM lParam)
    {
        const int nIndex = IntParam(wParam);
        const bool bValid = nIndex >= 0 && nIndex < Count();
        // With variable heights only the given row changes, and an invalid index changes none.
        // Otherwise the index is ignored and the one height, at least 1, applies to each row.
        if (Style() & LBS_OWNERDRAWVARIABLE) {
            if (bValid)
                m_items[static_cast<size_t>(nIndex)].nHeight = static_cast<int>(lParam);
        } else {
            m_nItemHeight = std::max(1, static_cast<int>(lParam));
        }
        Changed();
        return TRUE;
    }

    BOOL OnGetItemHeight(WPARAM wParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        const bool bValid = nIndex >= 0 && nIndex < Count();
        *pResult = (Style() & LBS_OWNERDRAWVARIABLE) ? (bValid ? Height(nIndex) : LB_ERR) : m_nItemHeight;
        return TRUE;
    }

    BOOL OnItemFromPoint(LPARAM lParam, LRESULT* pResult)
    {
        bool bOutside = false;
        // The row goes in the low word and the outside flag in the high word;
        // CListBox::ItemFromPoint takes them apart again. The row is thus limited to 16 bits.
        const int i = ItemAt(CPoint(static_cast<DWORD>(lParam)), &bOutside);
        *pResult = MAKELONG(static_cast<WORD>(i), bOutside ? 1 : 0);
        return TRUE;
    }

    // The list keeps no caret apart from the selection, so the selected row is reported as the
    // caret, -1 when there is none.
    BOOL OnCaretIndex(UINT message, LRESULT* pResult)
    {
        *pResult = message == LB_GETCARETINDEX ? m_nSel : LB_OKAY;
        return TRUE;
    }

    // Claims the background as erased, because Paint fills it itself, clipped to the update
    // region.
    BOOL OnEraseBackground(LRESULT* pResult)
    {
        *pResult = 1;
        return TRUE;
    }

    BOOL OnPaint()
    {
        Paint();
        return TRUE;
    }

    BOOL OnSize()
    {
        // A new height changes how many rows fit, and with it the scroll bar's page. FALSE lets
        // the default handling of WM_SIZE go on.
        UpdateScroll();
        return FALSE;
    }

    BOOL OnVScroll(WPARAM wParam)
    {
        OnScroll(LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)));
        return TRUE;
    }

    BOOL OnMouseWheel(WPARAM wParam)
    {
        // One notch of the wheel moves three rows. Turning it away from the user gives a positive
        // delta and lowers the top index: with row 10 on top, a delta of 120 goes to row 7.
        ScrollTo(m_nTop - static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA * 3);
        return TRUE;
    }

    BOOL OnLButtonDown(LPARAM lParam)
    {
        return OnButtonDown(CPoint(static_cast<DWORD>(lParam)), false);
    }

    BOOL OnLButtonDblClk(LPARAM lParam)
    {
        return OnButtonDown(CPoint(static_cast<DWORD>(lParam)), true);
    }

    BOOL OnMouseMove(LPARAM lParam)
    {
        if (m_bDragging)
            SendDrag(DL_DRAGGING, CPoint(static_cast<DWORD>(lParam)));
        return TRUE;
    }

    BOOL OnLButtonUp(LPARAM lParam)
    {
        if (m_bDragging) {
            // The flag is cleared before the capture is released: releasing it brings
            // WM_CAPTURECHANGED, and OnCaptureChanged would report a cancelled drag if the flag
            // were still set.
            m_bDragging = false;
            ::ReleaseCapture();
            SendDrag(DL_DROPPED, CPoint(static_cast<DWORD>(lParam)));
        }
        return TRUE;
    }

    BOOL OnCaptureChanged()
    {
        // Reached with the flag set only when the capture is lost in mid-drag, as when another
        // window takes it. A drop and Escape clear the flag first and so cause no second
        // notification.
        if (m_bDragging) {
            m_bDragging = false;
            SendDrag(DL_CANCELDRAG, CursorClientPoint());
        }
        return FALSE;
    }

    BOOL OnKeyDown(WPARAM wParam)
    {
        return OnKey(static_cast<UINT>(wParam));
    }

    BOOL OnFocusChange(UINT message)
    {
        if (Style() & LBS_NOTIFY)
            NotifyParent(message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        // The focus changes how the selected row of an owner-drawn list looks, through ODS_FOCUS,
        // so the list is repainted. The parent's handler has already run by now, hence the fresh
        // lookup of the window and its test.
        if (CWnd* pWnd = Wnd())
            pWnd->Invalidate(FALSE);
        return FALSE;
    }

    // Tells the dialog to leave arrow keys and characters to the list. Without this the dialog
    // would use the arrows to move the focus, and OnKey would not see them.
    BOOL OnGetDlgCode(LRESULT* pResult)
    {
        *pResult = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return TRUE;
    }

    // Counts the rows that fit whole from the present top downwards: a client height of 100 with
    // 30-pixel rows gives 3. The minimum of 1 keeps paging moving when not even one row fits.
    int VisibleRows() const
    {
        CRect rc;
        Wnd()->GetClientRect(&rc);
        int n = 0, y = 0;
        for (int i = m_nTop; i < Count() && y + Height(i) <= rc.Height(); ++i, ++n)
            y += Height(i);
        return std::max(n, 1);
    }
    // Scrolls no further than needed. With 3 rows fitting and row 0 on top, row 5 brings row 3 to
    // the top, so that 3, 4 and 5 show.
    void EnsureVisible(int i)
    {
        if (i < m_nTop)
            ScrollTo(i);
        else if (i >= m_nTop + VisibleRows())
            ScrollTo(i - VisibleRows() + 1);
    }
    // Changes and repaints only. It neither scrolls nor notifies, so the callers decide on both.
    void SetSel(int nIndex)
    {
        if (nIndex != m_nSel) {
            m_nSel = nIndex;
            if (CWnd* pWnd = Wnd())
                pWnd->Invalidate(FALSE);
        }
    }
    void Measure(int i)
    {
        MEASUREITEMSTRUCT mis;
        mis.CtlType = ODT_LISTBOX;
        mis.CtlID = Id();
        mis.itemID = static_cast<UINT>(i);
        // The default height is filled in first, so it stands when there is no parent or the
        // parent does not answer. The result is raised to at least 1.
        mis.itemHeight = static_cast<UINT>(m_nItemHeight);
        mis.itemData = m_items[static_cast<size_t>(i)].data;
        if (HWND hParent = Parent())
            ::SendMessage(hParent, WM_MEASUREITEM, Id(), reinterpret_cast<LPARAM>(&mis));
        m_items[static_cast<size_t>(i)].nHeight = std::max<int>(1, static_cast<int>(mis.itemHeight));
    }
    // To be called after each change to the rows or their heights. It first brings the top row
    // back into range, since the scroll bar and the painting start from it; an empty list gets 0.
    void Changed()
    {
        m_nTop = std::clamp(m_nTop, 0, std::max(0, Count() - 1));
        UpdateScroll();
        if (CWnd* pWnd = Wnd())
            pWnd->Invalidate(FALSE);
    }
    void UpdateScroll()
    {
        CWnd* pWnd = Wnd();
        if (pWnd == nullptr || !(Style() & WS_VSCROLL))
            return;
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        // The range is in rows, not pixels. With 10 rows and a page of 4 the bar's last position
        // is 9 - 4 + 1 = 6, which agrees with the limit in ScrollTo.
        si.nMax = std::max(0, Count() - 1);
        si.nPage = static_cast<UINT>(VisibleRows());
        si.nPos = m_nTop;
        pWnd->SetScrollInfo(SB_VERT, &si);
    }
    void OnScroll(UINT nCode, int nPos)
    {
        switch (nCode) {
        case SB_LINEUP: ScrollTo(m_nTop - 1); break;
        case SB_LINEDOWN: ScrollTo(m_nTop + 1); break;
        case SB_PAGEUP: ScrollTo(m_nTop - VisibleRows()); break;
        case SB_PAGEDOWN: ScrollTo(m_nTop + VisibleRows()); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: ScrollTo(nPos); break;
        case SB_TOP: ScrollTo(0); break;
        case SB_BOTTOM: ScrollTo(Count()); break;
        default: break;
        }
    }
    int Find(int nStartAfter, const CString& text, bool bExact) const
    {
        const int n = Count();
        if (n == 0)
            return LB_ERR;
        // The search begins after the given row, wraps round and tries that row last: with 5 rows
        // and a start after 3 the order is 4, 0, 1, 2, 3. A start of -1 or out of range begins at
        // row 0. An empty text matches the first row tried unless the match must be exact.
        const int nFirst = nStartAfter < 0 || nStartAfter >= n ? 0 : nStartAfter + 1;
        for (int k = 0; k < n; ++k) {
            const int i = (nFirst + k) % n;
            const CString& item = m_items[static_cast<size_t>(i)].text;
            if (bExact ? item.CompareNoCase(text) == 0 : item.Left(text.GetLength()).CompareNoCase(text) == 0)
                return i;
        }
        return LB_ERR;
    }
    // For WM_CAPTURECHANGED and the Escape key, whose messages carry no mouse position to put in
    // the drag notification.
    CPoint CursorClientPoint() const
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        Wnd()->ScreenToClient(&pt);
        return pt;
    }

    // Setting the focus, notifying the parent and asking about the drag each run foreign handlers
    // that may destroy the window, so Alive is checked before going on after each. The row is
    // chosen before the drag begins because CDragListBox takes the selected row as the one being
    // dragged. A double click notifies and never starts a drag.
    BOOL OnButtonDown(CPoint pt, bool bDouble)
    {
        ::SetFocus(m_hWnd);
        if (!Alive())
            return TRUE;
        bool bOutside = false;
        const int i = ItemAt(pt, &bOutside);
        if (!bOutside)
            Choose(i, true);
        if (!Alive())
            return TRUE;
        if (bDouble) {
            if (!bOutside && (Style() & LBS_NOTIFY))
                NotifyParent(LBN_DBLCLK);
            return TRUE;
        }
        if (bDragList && SendDrag(DL_BEGINDRAG, pt) != 0 && Alive()) {
            m_bDragging = true;
            ::SetCapture(m_hWnd);
        }
        return TRUE;
    }

    BOOL OnKey(UINT nVk)
    {
        if (m_bDragging && nVk == VK_ESCAPE) {
            m_bDragging = false;
            ::ReleaseCapture();
            SendDrag(DL_CANCELDRAG, CursorClientPoint());
            return TRUE;
        }
        // With nothing selected the keys count from row 0, and Down chooses row 0 itself instead
        // of stepping past it. Keys not listed return FALSE and go to the default handling.
        int i = m_nSel < 0 ? 0 : m_nSel;
        switch (nVk) {
        case VK_UP: i -= 1; break;
        case VK_DOWN: i += (m_nSel < 0 ? 0 : 1); break;
        case VK_PRIOR: i -= VisibleRows(); break;
        case VK_NEXT: i += VisibleRows(); break;
        case VK_HOME: i = 0; break;
        case VK_END: i = Count() - 1; break;
        default: return FALSE;
        }
        Choose(std::clamp(i, 0, Count() - 1), true);
        return TRUE;
    }

    // The drag list's message, first to the list's own object (as its parent reflects it),
    // then to the parent.
    LRESULT SendDrag(UINT nNotification, CPoint ptClient)
    {
        DRAGLISTINFO info;
        info.uNotification = nNotification;
        info.hWnd = m_hWnd;
        CPoint pt = ptClient;
        Wnd()->ClientToScreen(&pt);
        // The notification carries screen coordinates, which is what LBItemFromPt expects.
        info.ptCursor = pt;
        LRESULT lResult = 0;
        CWnd* pWnd = Wnd();
        if (pWnd->OnChildNotify(DragListMessage(), Id(), reinterpret_cast<LPARAM>(&info), &lResult))
            return lResult;
        if (HWND hParent = Parent())
            return ::SendMessage(hParent, DragListMessage(), Id(), reinterpret_cast<LPARAM>(&info));
        return 0;
    }

    void Paint()
    {
        CWnd* pWnd = Wnd();
        // The rows are drawn through a DC limited to the update region: the background and the
        // plain rows' text keep to it too, or a cell repainted alone wipes the other rows.
        const QRegion update = State() != nullptr ? State()->updateRegion : QRegion();
        PaintControl(pWnd, [&](CDC* pDC, PAINTSTRUCT&) {
            CRect rc;
            pWnd->GetClientRect(&rc);
            const bool bFocus = ::GetFocus() == m_hWnd;
            // The block ends this painter before any row is drawn. Qt allows only one active
            // painter on an image, and both the plain rows and the parent's WM_DRAWITEM handler
            // draw on their own account.
            if (QImage* pSurface = SurfaceOf(pWnd)) {
                QPainter painter(pSurface);
                ClipToUpdate(painter, update);
                painter.fillRect(QRect(0, 0, rc.Width(), rc.Height()), SysQColor(COLOR_WINDOW));
            }
            int y = 0;
            // Goes on while a row begins inside the client area, so a row cut off at the bottom is
            // painted too, although VisibleRows does not count it.
            for (int i = m_nTop; i < Count() && y < rc.Height(); ++i) {
                const CRect rcItem(0, y, rc.Width(), y + Height(i));
                y += Height(i);
                if (IsOwnerDrawn()) {
                    DRAWITEMSTRUCT dis;
                    dis.CtlType = ODT_LISTBOX;
                    dis.CtlID = Id();
                    dis.itemID = static_cast<UINT>(i);
                    dis.itemAction = ODA_DRAWENTIRE;
                    dis.itemState = (i == m_nSel ? ODS_SELECTED : 0) | (bFocus && i == m_nSel ? ODS_FOCUS : 0);
                    dis.hwndItem = m_hWnd;
                    dis.hDC = pDC->m_hDC;
                    dis.rcItem = rcItem;
                    dis.itemData = m_items[static_cast<size_t>(i)].data;
                    if (HWND hParent = Parent())
                        ::SendMessage(hParent, WM_DRAWITEM, Id(), reinterpret_cast<LPARAM>(&dis));
                    // The parent's handler may have destroyed the list, in which case its rows
                    // must not be touched again.
                    if (!Alive())
                        return;
                    continue;
                }
                QImage* pSurface = SurfaceOf(pWnd);
                if (pSurface == nullptr)
                    return;
                QPainter painter(pSurface);
                ClipToUpdate(painter, update);
                const QRect r(rcItem.left, rcItem.top, rcItem.Width(), rcItem.Height());
                const bool bSelected = i == m_nSel;
                if (bSelected)
                    painter.fillRect(r, SysQColor(COLOR_HIGHLIGHT));
                painter.setFont(DialogFont());
                painter.setPen(SysQColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
                painter.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                 ToQString(m_items[static_cast<size_t>(i)].text));
            }
        });
    }

    std::vector<Item> m_items;
    // The selected row, -1 for none. Insertions and deletions adjust it so that it stays with its
    // row.
    int m_nSel = -1;
    int m_nTop = 0;
    int m_nItemHeight = 16;
    bool m_bDragging = false;
};

} // namespace

} // namespace platform::ui

using namespace platform::ui;

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateDrawnControl(this, std::make_shared<ListControl>(), dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

namespace {
// The queries are const while SendMessage is not, hence the cast. The answer is cut to int, so it
// suits counts and indexes only; GetItemData sends its message directly to keep a pointer-sized
// value whole.
int Call(const CListBox* p, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return static_cast<int>(const_cast<CListBox*>(p)->SendMessage(message, wParam, lParam));
}
// Goes through a signed type so that -1 is sign-extended to the full width of WPARAM; the handlers
// turn it back with IntParam.
WPARAM W(int n) { return static_cast<WPARAM>(static_cast<LONG>(n)); }
} // namespace

int CListBox::GetCount() const { return Call(this, LB_GETCOUNT); }
int CListBox::GetCurSel() const { return Call(this, LB_GETCURSEL); }
int CListBox::SetCurSel(int nSelect) { return Call(this, LB_SETCURSEL, W(nSelect)); }
int CListBox::GetSel(int nIndex) const { return Call(this, LB_GETSEL, W(nIndex)); }
int CListBox::GetTopIndex() const { return Call(this, LB_GETTOPINDEX); }
int CListBox::SetTopIndex(int nIndex) { return Call(this, LB_SETTOPINDEX, W(nIndex)); }
int CListBox::AddString(LPCTSTR lpszItem) { return Call(this, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)); }
int CListBox::InsertString(int nIndex, LPCTSTR lpszItem) { return Call(this, LB_INSERTSTRING, W(nIndex), reinterpret_cast<LPARAM>(lpszItem)); }
int CListBox::DeleteString(UINT nIndex) { return Call(this, LB_DELETESTRING, nIndex); }
void CListBox::ResetContent() { Call(this, LB_RESETCONTENT); }
int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const { return Call(this, LB_GETTEXT, W(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)); }

void CListBox::GetText(int nIndex, CString& rString) const
{
    // The length is asked for first, to size the buffer for LB_GETTEXT, which has no limit of its
    // own. A negative length means an invalid index and gives an empty string.
    const int nLen = GetTextLen(nIndex);
    if (nLen < 0) {
        rString.Empty();
        return;
    }
    GetText(nIndex, rString.GetBufferSetLength(nLen));
    rString.ReleaseBuffer();
}

int CListBox::GetTextLen(int nIndex) const { return Call(this, LB_GETTEXTLEN, W(nIndex)); }
int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const { return Call(this, LB_FINDSTRING, W(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)); }
int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const { return Call(this, LB_FINDSTRINGEXACT, W(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)); }
int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem) { return Call(this, LB_SELECTSTRING, W(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)); }
DWORD_PTR CListBox::GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(const_cast<CListBox*>(this)->SendMessage(LB_GETITEMDATA, W(nIndex))); }
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) { return Call(this, LB_SETITEMDATA, W(nIndex), static_cast<LPARAM>(dwItemData)); }
int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const { return Call(this, LB_GETITEMRECT, W(nIndex), reinterpret_cast<LPARAM>(lpRect)); }
int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight) { return Call(this, LB_SETITEMHEIGHT, W(nIndex), static_cast<LPARAM>(cyItemHeight)); }
int CListBox::GetItemHeight(int nIndex) const { return Call(this, LB_GETITEMHEIGHT, W(nIndex)); }

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    const DWORD dw = static_cast<DWORD>(Call(this, LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))));
    bOutside = HIWORD(dw) != 0;
    return LOWORD(dw);
}

// The base versions draw and measure nothing. They only set m_bDefaultHandler, which OnChildNotify
// passes to ReflectOwnerDraw; an override that does not call them leaves the flag alone.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) { m_bDefaultHandler = TRUE; }
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) { m_bDefaultHandler = TRUE; }

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (ReflectOwnerDraw(this, message, lParam, m_bDefaultHandler, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------------------- Drag lists

BOOL MakeDragList(HWND hLB)
{
    ListControl* p = ControlOf<ListControl>(hLB);
    if (p == nullptr)
        return FALSE;
    p->bDragList = true;
    return TRUE;
}

// Takes a screen point and gives the row under it, or -1. With bAutoScroll each call scrolls at
// most one row and still answers -1, so a steady scroll needs repeated calls.
int LBItemFromPt(HWND hLB, POINT pt, BOOL bAutoScroll)
{
    ListControl* p = ControlOf<ListControl>(hLB);
    CWnd* pWnd = CWnd::FromHandle(hLB);
    if (p == nullptr || pWnd == nullptr)
        return -1;
    CPoint ptClient = pt;
    pWnd->ScreenToClient(&ptClient);
    CRect rc;
    pWnd->GetClientRect(&rc);
    if (!rc.PtInRect(ptClient)) {
        // Just above or below the list: scroll towards the point.
        if (bAutoScroll && ptClient.x >= rc.left && ptClient.x < rc.right) {
            if (ptClient.y < rc.top)
                p->ScrollTo(p->TopIndex() - 1);
            else if (ptClient.y >= rc.bottom)
                p->ScrollTo(p->TopIndex() + 1);
        }
        return -1;
    }
    bool bOutside = false;
    const int i = p->ItemAt(ptClient, &bOutside);
    return bOutside ? -1 : i;
}

CDragListBox::~CDragListBox() = default;

void CDragListBox::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    // The control is looked up through m_hWnd, so the window must already be attached here.
    MakeDragList(m_hWnd);
}

int CDragListBox::ItemFromPt(CPoint pt, BOOL bAutoScroll) const
{
    return LBItemFromPt(m_hWnd, pt, bAutoScroll);
}

BOOL CDragListBox::BeginDrag(CPoint pt)
{
    // Forgets any mark of an earlier drag, so that DrawInsert does not invert a place where none
    // is drawn. The TRUE returned makes OnButtonDown take the capture and start the drag.
    m_nLast = -1;
    DrawInsert(ItemFromPt(pt));
    return TRUE;
}

void CDragListBox::CancelDrag(CPoint)
{
    DrawInsert(-1);
}

UINT CDragListBox::Dragging(CPoint pt)
{
    const int nIndex = ItemFromPt(pt, FALSE);
    DrawInsert(nIndex);
    return nIndex >= 0 ? DL_MOVECURSOR : DL_STOPCURSOR;
}

void CDragListBox::Dropped(int nSrcIndex, CPoint pt)
{
    // The mark goes first, while the rows are still where they were when it was drawn. The row
    // will land before nDest; dropping it on itself or on the next row would leave the order
    // unchanged, so nothing is done, nor for a drop outside the rows.
    DrawInsert(-1);
    const int nDest = ItemFromPt(pt, FALSE);
    if (nSrcIndex == -1 || nDest == -1 || nDest == nSrcIndex || nDest == nSrcIndex + 1)
        return;
    // Text and data are read before DeleteString discards them.
    CString str;
    GetText(nSrcIndex, str);
    const DWORD_PTR data = GetItemData(nSrcIndex);
    DeleteString(static_cast<UINT>(nSrcIndex));
    // Deleting a row above the target moves the target up by one. In A, B, C, D, dragging row 0
    // onto row 2 inserts at 1 and gives B, A, C, D; dragging row 3 onto row 1 inserts at 1 and
    // gives A, D, B, C.
    const int nAt = nSrcIndex < nDest ? nDest - 1 : nDest;
    InsertString(nAt, str);
    // Must follow the insertion: InsertString sets no data of its own in a list with strings, and
    // in an owner-drawn list without them it stores the string's pointer there. The selection is
    // set again because deleting the selected row cleared it.
    SetItemData(nAt, data);
    SetCurSel(nAt);
}

void CDragListBox::DrawInsert(int nIndex)
{
    // m_nLast is the row whose mark is on the screen, -1 for none. Drawing the old mark again
    // removes it; an unchanged row is skipped, as inverting twice would only make it flicker.
    if (m_nLast != nIndex) {
        DrawSingle(m_nLast);
        DrawSingle(nIndex);
        m_nLast = nIndex;
    }
}

// The insertion mark: a small arrow left of the list, drawn by inverting so that drawing it
// again takes it away.
void CDragListBox::DrawSingle(int nIndex)
{
    CWnd* pParent = GetParent();
    if (nIndex < 0 || pParent == nullptr)
        return;
    CRect rcItem;
    if (GetItemRect(nIndex, &rcItem) == LB_ERR)
        return;
    // The mark lies outside the list, so it is drawn on the parent, and the row's rectangle is
    // converted by way of screen coordinates. For a row at (20, 40) in the parent the arrow's tip
    // is at (18, 40) and its base at x = 12, from y = 36 to 44.
    ClientToScreen(&rcItem);
    pParent->ScreenToClient(&rcItem);
    CDC* pDC = pParent->GetDC();
    if (pDC == nullptr)
        return;
    const int nOld = pDC->SetROP2(R2_NOT);
    const POINT pts[3] = {{rcItem.left - 8, rcItem.top - 4}, {rcItem.left - 2, rcItem.top}, {rcItem.left - 8, rcItem.top + 4}};
    CBrush brush(RGB(0, 0, 0));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->Polygon(pts, 3);
    // The old brush goes back before the local one is destroyed and the DC is released, so that
    // the DC never holds a deleted brush.
    pDC->SelectObject(pOldBrush);
    pDC->SetROP2(nOld);
    pParent->ReleaseDC(pDC);
}

// Receives the drag messages that SendDrag offers to the list's own object first. Returning TRUE
// ends them here, so the parent does not get them, and the answer goes back through pResult.
BOOL CDragListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != DragListMessage())
        return CListBox::OnChildNotify(message, wParam, lParam, pResult);
    auto* pInfo = reinterpret_cast<LPDRAGLISTINFO>(lParam);
    if (pInfo == nullptr)
        return FALSE;
    LRESULT lResult = 0;
    switch (pInfo->uNotification) {
    case DL_BEGINDRAG:
        lResult = BeginDrag(pInfo->ptCursor);
        break;
    case DL_CANCELDRAG:
        CancelDrag(pInfo->ptCursor);
        break;
    case DL_DRAGGING:
        lResult = Dragging(pInfo->ptCursor);
        break;
    case DL_DROPPED:
        // The dragged row is the selected one, chosen by OnButtonDown before the drag began.
        Dropped(GetCurSel(), pInfo->ptCursor);
        break;
    default:
        break;
    }
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}
