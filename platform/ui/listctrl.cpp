/*
 * Implements a report-style list with columns, a header strip and small icons, drawn with QPainter
 * on the window's surface. The CListCtrl methods hold no list data: they pack their arguments into
 * an LVM_ message and send it to their own window, where ListViewControl::ControlWindowProc hands
 * it to a handler that works on the columns, rows and top index. Changes of content or scroll
 * position end in Invalidate, which refreshes the scroll bar before asking for a repaint.
 * Notifications to the parent run its code in the middle of an operation, so rows and window may
 * have changed when they return, and references or indices into the rows must be checked or
 * fetched again.
 */
#include "platform/ui/listctrl.h"

#include "platform/ui/controlproc.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/syscolor.h"

#include <QPainter>

#include <vector>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace platform::ui {

namespace {

// Holds the list's data and behaviour behind the window. A cell is found by position: row index in
// m_rows, then column index in the row's cells, so inserting or deleting a column has to shift the
// cells of the rows too.
class ListViewControl : public ControlBase {
public:
    struct Column {
        CString text;
        int fmt = LVCFMT_LEFT;
        // The width a column gets when the inserting LVCOLUMN carries no LVCF_WIDTH.
        int cx = 60;
    };
    struct Row {
        // May be shorter than m_columns, since a column added at the end does not lengthen
        // existing rows; readers must test the size and take a missing cell as empty text.
        std::vector<CString> cells;
        // Index into the small image list; the row's icon is drawn in column 0.
        int nImage = -1;
        LPARAM lParam = 0;
        // LVIS_ bits. Once the row is in the list they change through SetState, so that the parent
        // hears of it.
        UINT state = 0;
    };

    void OnCreated(const CString&) override
    {
        // The heights are measured once, here, from the dialog font. A font 16 pixels high gives a
        // header of 24 and text rows of 20; LVS_NOCOLUMNHEADER gives a header of 0, which the rest
        // of the class takes as no header.
        const QFontMetrics fm(DialogFont());
        m_nHeader = (Style() & LVS_NOCOLUMNHEADER) ? 0 : fm.height() + 8;
        m_nTextRow = fm.height() + 4;
    }

    // All rows share one height, worked out at each call so that a new small image list counts at
    // once. With text rows of 20, a 16-pixel image leaves 20 (18 is less) and a 32-pixel image
    // gives 34.
    int RowHeight() const
    {
        int h = m_nTextRow;
        if (const QImage* p = FirstImage())
            h = std::max(h, p->height() + 2);
        return h;
    }
    int Count() const { return static_cast<int>(m_rows.size()); }

    // Client rectangle of a cell, also for rows scrolled out of view. With a header of 24, rows of
    // 20 and m_nTop 3, row 5 starts at 24 + 2 * 20 = 64. An nSub equal to the column count gives
    // an empty-width rectangle at the right edge of the last column, which OnGetItemRect uses to
    // find the row's full width.
    CRect CellRect(int nItem, int nSub) const
    {
        int x = 0;
        for (int c = 0; c < nSub && c < static_cast<int>(m_columns.size()); ++c)
            x += m_columns[static_cast<size_t>(c)].cx;
        const int cx = nSub < static_cast<int>(m_columns.size()) ? m_columns[static_cast<size_t>(nSub)].cx : 0;
        const int y = m_nHeader + (nItem - m_nTop) * RowHeight();
        return CRect(x, y, x + cx, y + RowHeight());
    }

    // Row and column under a client point; -1 when there is no row.
    int HitTest(CPoint pt, int* pnSub, UINT* pFlags) const
    {
        // Columns are half-open ranges, so a point on a shared edge belongs to the right-hand one.
        // A point right of the last column leaves nSub at -1, and then no row is reported either.
        int nSub = -1, x = 0;
        for (size_t c = 0; c < m_columns.size(); ++c) {
            if (pt.x >= x && pt.x < x + m_columns[c].cx) {
                nSub = static_cast<int>(c);
                break;
            }
            x += m_columns[c].cx;
        }
        int nItem = -1;
        // The test keeps header points out of the division, which rounds towards zero: with a
        // header of 24 and rows of 20, y = 10 would give -14 / 20 = 0 and hit the top row.
        if (pt.y >= m_nHeader) {
            const int i = m_nTop + (pt.y - m_nHeader) / RowHeight();
            if (i < Count() && nSub >= 0)
                nItem = i;
        }
        // The column is reported only together with a row; below the last row both are -1.
        if (pnSub != nullptr)
            *pnSub = nItem >= 0 ? nSub : -1;
        if (pFlags != nullptr) {
            *pFlags = LVHT_NOWHERE;
            // Column 0 starts at x = 0, so pt.x can be compared directly with the icon space, the
            // first image's width plus 4, the same space Paint leaves before the text.
            if (nItem >= 0)
                *pFlags = (nSub == 0 && FirstImage() != nullptr && pt.x < FirstImage()->width() + 4) ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
        }
        return nItem;
    }

    BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        switch (message) {
        case LVM_SETIMAGELIST: return OnSetImageList(wParam, lParam, pResult);
        case LVM_GETIMAGELIST: return OnGetImageList(wParam, pResult);
        case LVM_SETEXTENDEDLISTVIEWSTYLE: return OnSetExtendedListViewStyle(wParam, lParam, pResult);
        case LVM_GETEXTENDEDLISTVIEWSTYLE: return OnGetExtendedListViewStyle(pResult);
        case LVM_INSERTCOLUMN: return OnInsertColumn(wParam, lParam, pResult);
        case LVM_DELETECOLUMN: return OnDeleteColumn(wParam, pResult);
        case LVM_GETCOLUMNWIDTH: return OnGetColumnWidth(wParam, pResult);
        case LVM_SETCOLUMNWIDTH: return OnSetColumnWidth(wParam, lParam, pResult);
        case LVM_GETCOLUMN: return OnGetColumn(wParam, lParam, pResult);
        case LVM_GETITEMCOUNT: return OnGetItemCount(pResult);
        case LVM_INSERTITEM: return OnInsertItem(lParam, pResult);
        case LVM_DELETEITEM: return OnDeleteItem(wParam, pResult);
        case LVM_DELETEALLITEMS: return OnDeleteAllItems(pResult);
        // Messages that share a handler are passed on with their number, because the handler takes
        // the row index from a different place for each.
        case LVM_SETITEM:
        case LVM_SETITEMTEXT: return OnSetItem(message, wParam, lParam, pResult);
        case LVM_GETITEM:
        case LVM_GETITEMTEXT: return OnGetItem(message, wParam, lParam, pResult);
        case LVM_SETITEMSTATE: return OnSetItemState(wParam, lParam, pResult);
        case LVM_GETITEMSTATE: return OnGetItemState(wParam, lParam, pResult);
        case LVM_GETNEXTITEM: return OnGetNextItem(wParam, lParam, pResult);
        case LVM_GETSELECTEDCOUNT: return OnGetSelectedCount(pResult);
        case LVM_GETTOPINDEX: return OnGetTopIndex(pResult);
        case LVM_GETITEMRECT:
        case LVM_GETSUBITEMRECT: return OnGetItemRect(message, wParam, lParam, pResult);
        case LVM_HITTEST:
        case LVM_SUBITEMHITTEST: return OnHitTest(lParam, pResult);
        case LVM_ENSUREVISIBLE: return OnEnsureVisible(wParam, pResult);
        case WM_ERASEBKGND: return OnEraseBackground(pResult);
        case WM_PAINT: return OnPaint();
        case WM_SIZE: return OnSize();
        case WM_VSCROLL: return OnVScroll(wParam);
        case WM_MOUSEWHEEL: return OnMouseWheel(wParam);
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_LBUTTONDBLCLK: return OnButtonDown(message, wParam, lParam);
        case WM_KEYDOWN: return OnKeyDown(wParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS: return OnFocusChange(message);
        case WM_GETDLGCODE: return OnGetDlgCode(pResult);
        default:
            return FALSE;
        }
    }

private:
    // The handlers of ControlWindowProc's messages: TRUE when the message is handled (the
    // answer in *pResult), FALSE when the default handling goes on.
    BOOL OnSetImageList(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        // A type other than LVSIL_NORMAL and LVSIL_SMALL selects the state slot. The previous
        // handle is the answer; the control stores the bare handle and destroys neither the old
        // nor the new one.
        HIMAGELIST* pSlot = wParam == static_cast<WPARAM>(LVSIL_NORMAL) ? &m_hNormal : (wParam == static_cast<WPARAM>(LVSIL_SMALL) ? &m_hSmall : &m_hState);
        *pResult = reinterpret_cast<LRESULT>(*pSlot);
        *pSlot = reinterpret_cast<HIMAGELIST>(lParam);
        // A small list with another image size changes the row height, so the scroll page has to
        // be worked out again too.
        Invalidate();
        return TRUE;
    }

    BOOL OnGetImageList(WPARAM wParam, LRESULT* pResult)
    {
        *pResult = reinterpret_cast<LRESULT>(wParam == static_cast<WPARAM>(LVSIL_NORMAL) ? m_hNormal : (wParam == static_cast<WPARAM>(LVSIL_SMALL) ? m_hSmall : m_hState));
        return TRUE;
    }

    BOOL OnSetExtendedListViewStyle(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        *pResult = m_dwExStyle;
        // A zero mask replaces the whole style; otherwise only the masked bits change. With style
        // 0x21, mask 0x01 and value 0 the result is 0x20.
        m_dwExStyle = wParam == 0 ? static_cast<DWORD>(lParam) : ((m_dwExStyle & ~static_cast<DWORD>(wParam)) | (static_cast<DWORD>(lParam) & static_cast<DWORD>(wParam)));
        Invalidate();
        return TRUE;
    }

    BOOL OnGetExtendedListViewStyle(LRESULT* pResult)
    {
        *pResult = m_dwExStyle;
        return TRUE;
    }

    BOOL OnInsertColumn(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        const auto* pCol = reinterpret_cast<const LVCOLUMN*>(lParam);
        // A negative index is refused, while one past the end is accepted and clamped below.
        if (pCol == nullptr || nIndex < 0) {
            *pResult = -1;
            return TRUE;
        }
        Column col;
        if (pCol->mask & LVCF_TEXT)
            col.text = pCol->pszText;
        if (pCol->mask & LVCF_FMT)
            col.fmt = pCol->fmt;
        if (pCol->mask & LVCF_WIDTH)
            col.cx = pCol->cx;
        // With three columns, an index of 10 becomes 3 and the column is appended; the answer is
        // the position really used.
        const int nAt = std::min(nIndex, static_cast<int>(m_columns.size()));
        m_columns.insert(m_columns.begin() + nAt, col);
        // Cells at and after the new column move one place to the right to stay under their own
        // headings. Rows whose cells end before it need nothing, as a missing cell reads as empty.
        for (Row& r : m_rows)
            if (static_cast<int>(r.cells.size()) > nAt)
                r.cells.insert(r.cells.begin() + nAt, CString());
        Invalidate();
        *pResult = nAt;
        return TRUE;
    }

    BOOL OnDeleteColumn(WPARAM wParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        if (nIndex < 0 || nIndex >= static_cast<int>(m_columns.size())) {
            *pResult = FALSE;
            return TRUE;
        }
        m_columns.erase(m_columns.begin() + nIndex);
        // Removes the same position from each row that reaches it, so that the later cells stay
        // under their columns.
        for (Row& r : m_rows)
            if (static_cast<int>(r.cells.size()) > nIndex)
                r.cells.erase(r.cells.begin() + nIndex);
        Invalidate();
        *pResult = TRUE;
        return TRUE;
    }

    BOOL OnGetColumnWidth(WPARAM wParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        *pResult = nIndex >= 0 && nIndex < static_cast<int>(m_columns.size()) ? m_columns[static_cast<size_t>(nIndex)].cx : 0;
        return TRUE;
    }

    BOOL OnSetColumnWidth(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        if (nIndex < 0 || nIndex >= static_cast<int>(m_columns.size())) {
            *pResult = FALSE;
            return TRUE;
        }
        // A negative width asks for a measured one; AutoWidth relies on the index having been
        // checked above.
        m_columns[static_cast<size_t>(nIndex)].cx = AutoWidth(nIndex, static_cast<int>(lParam));
        Invalidate();
        *pResult = TRUE;
        return TRUE;
    }

    BOOL OnGetColumn(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        auto* pCol = reinterpret_cast<LVCOLUMN*>(lParam);
        // CListCtrl::GetColumnCount counts columns by asking until this FALSE comes, so an index
        // past the end must keep failing.
        if (pCol == nullptr || nIndex < 0 || nIndex >= static_cast<int>(m_columns.size())) {
            *pResult = FALSE;
            return TRUE;
        }
        const Column& col = m_columns[static_cast<size_t>(nIndex)];
        if (pCol->mask & LVCF_FMT)
            pCol->fmt = col.fmt;
        if (pCol->mask & LVCF_WIDTH)
            pCol->cx = col.cx;
        // The text is copied only when the caller supplies a buffer, with cchTextMax telling its
        // size.
        if ((pCol->mask & LVCF_TEXT) && pCol->pszText != nullptr)
            CopyTextOut(col.text, pCol->pszText, pCol->cchTextMax);
        *pResult = TRUE;
        return TRUE;
    }

    BOOL OnGetItemCount(LRESULT* pResult)
    {
        *pResult = Count();
        return TRUE;
    }

    BOOL OnInsertItem(LPARAM lParam, LRESULT* pResult)
    {
        const auto* pItem = reinterpret_cast<const LVITEM*>(lParam);
        // A row is created through its first cell, so a non-zero subitem is refused; other cells
        // are filled later with LVM_SETITEM or LVM_SETITEMTEXT.
        if (pItem == nullptr || pItem->iItem < 0 || pItem->iSubItem != 0) {
            *pResult = -1;
            return TRUE;
        }
        Row row;
        // At least one cell even when there are no columns yet, because the text goes to cells[0].
        row.cells.resize(std::max<size_t>(1, m_columns.size()));
        if (pItem->mask & LVIF_TEXT)
            row.cells[0] = pItem->pszText;
        if (pItem->mask & LVIF_IMAGE)
            row.nImage = pItem->iImage;
        if (pItem->mask & LVIF_PARAM)
            row.lParam = pItem->lParam;
        // Written directly, so an initial state brings no LVN_ITEMCHANGING or LVN_ITEMCHANGED;
        // SetState could not be used before the row is in m_rows.
        if (pItem->mask & LVIF_STATE)
            row.state = pItem->state & pItem->stateMask;
        // An index past the end appends: in a list of 4 rows, 100 becomes 4.
        const int nAt = std::min(pItem->iItem, Count());
        m_rows.insert(m_rows.begin() + nAt, row);
        Invalidate();
        NMLISTVIEW nm;
        nm.iItem = nAt;
        // Sent after the insertion, so the parent's handler can already query the new row.
        NotifyParent(&nm.hdr, LVN_INSERTITEM);
        *pResult = nAt;
        return TRUE;
    }

    BOOL OnDeleteItem(WPARAM wParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        if (nIndex < 0 || nIndex >= Count()) {
            *pResult = FALSE;
            return TRUE;
        }
        {
            // Sent while the row still exists, so the parent can read it and its lParam before
            // they go.
            NMLISTVIEW nm;
            nm.iItem = nIndex;
            nm.lParam = m_rows[static_cast<size_t>(nIndex)].lParam;
            NotifyParent(&nm.hdr, LVN_DELETEITEM);
        }
        // Tested again because the parent's handler may have removed rows during the notification.
        if (nIndex < Count())
            m_rows.erase(m_rows.begin() + nIndex);
        Invalidate();
        *pResult = TRUE;
        return TRUE;
    }

    BOOL OnDeleteAllItems(LRESULT* pResult)
    {
        NMLISTVIEW nm;
        nm.iItem = -1;
        // A non-zero answer asks for no LVN_DELETEITEM per item.
        const bool bEach = NotifyParent(&nm.hdr, LVN_DELETEALLITEMS) == 0;
        // Runs from the last row to the first with the rows still in place, so that the parent can
        // read each one; they are cleared together afterwards.
        for (int i = Count() - 1; bEach && i >= 0; --i) {
            // The handler may have deleted rows. If 5 rows shrink to 2 while row 4 is reported, 3
            // and 2 are passed over and the loop goes on at 1.
            if (i >= Count())
                continue;
            NMLISTVIEW one;
            one.iItem = i;
            one.lParam = m_rows[static_cast<size_t>(i)].lParam;
            NotifyParent(&one.hdr, LVN_DELETEITEM);
        }
        m_rows.clear();
        // Must precede Invalidate, which hands m_nTop to the scroll bar as its position.
        m_nTop = 0;
        Invalidate();
        *pResult = TRUE;
        return TRUE;
    }

    BOOL OnSetItem(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        auto* pItem = reinterpret_cast<LVITEM*>(lParam);
        // LVM_SETITEM carries the row in the structure, LVM_SETITEMTEXT in wParam. A null
        // structure becomes -1 and fails the range test.
        const int nItem = message == LVM_SETITEM ? (pItem != nullptr ? pItem->iItem : -1) : nIndex;
        if (pItem == nullptr || nItem < 0 || nItem >= Count() || pItem->iSubItem < 0) {
            *pResult = FALSE;
            return TRUE;
        }
        Row& row = m_rows[static_cast<size_t>(nItem)];
        // For LVM_SETITEMTEXT the structure's own mask is not read, so CListCtrl::SetItemText need
        // not set it.
        const UINT mask = message == LVM_SETITEMTEXT ? LVIF_TEXT : pItem->mask;
        if (mask & LVIF_TEXT) {
            // Writing past the row's last cell lengthens the row: with one cell and subitem 3 it
            // grows to four, and cells 1 and 2 stay empty.
            if (static_cast<int>(row.cells.size()) <= pItem->iSubItem)
                row.cells.resize(static_cast<size_t>(pItem->iSubItem) + 1);
            row.cells[static_cast<size_t>(pItem->iSubItem)] = pItem->pszText;
        }
        // Image, lParam and state belong to the row as a whole, so they are ignored when the
        // structure names another subitem.
        if (pItem->iSubItem == 0) {
            if (mask & LVIF_IMAGE)
                row.nImage = pItem->iImage;
            if (mask & LVIF_PARAM)
                row.lParam = pItem->lParam;
            // Comes last because SetState notifies the parent, whose handler may change m_rows and
            // leave the reference row invalid.
            if (mask & LVIF_STATE)
                SetState(nItem, pItem->state, pItem->stateMask);
        }
        Invalidate();
        *pResult = TRUE;
        return TRUE;
    }

    BOOL OnGetItem(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        auto* pItem = reinterpret_cast<LVITEM*>(lParam);
        const int nItem = message == LVM_GETITEM ? (pItem != nullptr ? pItem->iItem : -1) : nIndex;
        // The answer is a success flag for LVM_GETITEM but a text length for LVM_GETITEMTEXT,
        // hence the two kinds of zero.
        if (pItem == nullptr || nItem < 0 || nItem >= Count()) {
            *pResult = message == LVM_GETITEM ? FALSE : 0;
            return TRUE;
        }
        const Row& row = m_rows[static_cast<size_t>(nItem)];
        const UINT mask = message == LVM_GETITEMTEXT ? LVIF_TEXT : pItem->mask;
        int nLen = 0;
        // A subitem the row has no cell for yields empty text rather than a failure, matching the
        // way Paint shows it.
        if ((mask & LVIF_TEXT) && pItem->pszText != nullptr) {
            const CString text = pItem->iSubItem >= 0 && pItem->iSubItem < static_cast<int>(row.cells.size())
                                     ? row.cells[static_cast<size_t>(pItem->iSubItem)] : CString();
            nLen = CopyTextOut(text, pItem->pszText, pItem->cchTextMax);
        }
        if (mask & LVIF_IMAGE)
            pItem->iImage = row.nImage;
        if (mask & LVIF_PARAM)
            pItem->lParam = row.lParam;
        // Only the bits the caller names in stateMask are returned.
        if (mask & LVIF_STATE)
            pItem->state = row.state & pItem->stateMask;
        *pResult = message == LVM_GETITEM ? TRUE : nLen;
        return TRUE;
    }

    BOOL OnSetItemState(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        const auto* pItem = reinterpret_cast<const LVITEM*>(lParam);
        if (pItem == nullptr) {
            *pResult = FALSE;
            return TRUE;
        }
        // Index -1 applies the change to the whole list. Count() is read again on each pass
        // because the notifications from SetState can remove rows. The answer says only that a
        // structure was given, not that a state changed.
        if (nIndex == -1)
            for (int i = 0; i < Count(); ++i)
                SetState(i, pItem->state, pItem->stateMask);
        else if (nIndex >= 0 && nIndex < Count())
            SetState(nIndex, pItem->state, pItem->stateMask);
        *pResult = TRUE;
        return TRUE;
    }

    BOOL OnGetItemState(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        *pResult = nIndex >= 0 && nIndex < Count() ? (m_rows[static_cast<size_t>(nIndex)].state & static_cast<UINT>(lParam)) : 0;
        return TRUE;
    }

    BOOL OnGetNextItem(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        // CListCtrl::GetNextItem packs the flags into the low word with MAKELPARAM.
        const UINT flags = LOWORD(static_cast<DWORD>(lParam));
        *pResult = -1;
        // The search starts after the given row and does not wrap. With rows 1 and 4 selected,
        // LVNI_SELECTED gives 1 from -1, 4 from 1 and -1 from 4. When both flags are set a row
        // must match both; with neither, the next row is the answer.
        for (int i = nIndex + 1; i < Count(); ++i) {
            const UINT s = m_rows[static_cast<size_t>(i)].state;
            if ((!(flags & LVNI_SELECTED) || (s & LVIS_SELECTED)) && (!(flags & LVNI_FOCUSED) || (s & LVIS_FOCUSED))) {
                *pResult = i;
                break;
            }
        }
        return TRUE;
    }

    BOOL OnGetSelectedCount(LRESULT* pResult)
    {
        int n = 0;
        for (const Row& r : m_rows)
            n += (r.state & LVIS_SELECTED) ? 1 : 0;
        *pResult = n;
        return TRUE;
    }

    BOOL OnGetTopIndex(LRESULT* pResult)
    {
        *pResult = m_nTop;
        return TRUE;
    }

    BOOL OnGetItemRect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        auto* pRect = reinterpret_cast<RECT*>(lParam);
        if (pRect == nullptr || nIndex < 0 || nIndex >= Count()) {
            *pResult = FALSE;
            return TRUE;
        }
        // The rectangle also carries the request: the LVIR_ code in left and, for a subitem, the
        // column in top. Both must be read before the result overwrites them.
        const int nSub = message == LVM_GETSUBITEMRECT ? pRect->top : 0;
        const int nCode = pRect->left;
        CRect rc = CellRect(nIndex, nSub);
        // The bounds of an item reach to the right edge of the last column; for a subitem they
        // stay those of the single cell.
        if (message == LVM_GETITEMRECT && nCode == static_cast<int>(LVIR_BOUNDS))
            rc.right = CellRect(nIndex, static_cast<int>(m_columns.size())).left;
        // Column 0 is split between icon and label. With a 16-pixel image the icon part covers x 0
        // to 20 and the label starts at 20; without a small image list the icon part has no width.
        if (nSub == 0 && nCode == static_cast<int>(LVIR_LABEL) && FirstImage() != nullptr)
            rc.left += FirstImage()->width() + 4;
        if (nSub == 0 && nCode == static_cast<int>(LVIR_ICON))
            rc.right = rc.left + (FirstImage() != nullptr ? FirstImage()->width() + 4 : 0);
        *pRect = rc;
        *pResult = TRUE;
        return TRUE;
    }

    BOOL OnHitTest(LPARAM lParam, LRESULT* pResult)
    {
        auto* pInfo = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (pInfo == nullptr) {
            *pResult = -1;
            return TRUE;
        }
        int nSub = -1;
        pInfo->iItem = HitTest(pInfo->pt, &nSub, &pInfo->flags);
        // When nothing is hit the subitem reads 0, so callers have to look at iItem, which is then
        // -1.
        pInfo->iSubItem = std::max(nSub, 0);
        *pResult = pInfo->iItem;
        return TRUE;
    }

    BOOL OnEnsureVisible(WPARAM wParam, LRESULT* pResult)
    {
        const int nIndex = IntParam(wParam);
        EnsureVisible(nIndex);
        *pResult = TRUE;
        return TRUE;
    }

    // Claims the erase as done, since Paint fills the whole surface itself.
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

    // A new height changes how many rows make up a page; FALSE lets the default sizing go on.
    BOOL OnSize()
    {
        UpdateScroll();
        return FALSE;
    }

    BOOL OnVScroll(WPARAM wParam)
    {
        // The targets may lie outside the list; ScrollTo brings them into range.
        switch (LOWORD(wParam)) {
        case SB_LINEUP: ScrollTo(m_nTop - 1); break;
        case SB_LINEDOWN: ScrollTo(m_nTop + 1); break;
        case SB_PAGEUP: ScrollTo(m_nTop - VisibleRows()); break;
        case SB_PAGEDOWN: ScrollTo(m_nTop + VisibleRows()); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: ScrollTo(static_cast<SHORT>(HIWORD(wParam))); break;
        default: break;
        }
        return TRUE;
    }

    BOOL OnMouseWheel(WPARAM wParam)
    {
        // One wheel notch is WHEEL_DELTA (120) and moves three rows: 120 scrolls up by 3, -240
        // down by 6.
        ScrollTo(m_nTop - static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA * 3);
        return TRUE;
    }

    BOOL OnButtonDown(UINT message, WPARAM wParam, LPARAM lParam)
    {
        OnClick(message, CPoint(static_cast<DWORD>(lParam)), static_cast<UINT>(wParam));
        return TRUE;
    }

    BOOL OnKeyDown(WPARAM wParam)
    {
        return OnKey(static_cast<UINT>(wParam));
    }

    BOOL OnFocusChange(UINT message)
    {
        NMHDR nm;
        NotifyParent(&nm, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        // The highlight depends on the focus unless LVS_SHOWSELALWAYS is set, so the rows are
        // drawn again when it comes or goes.
        Invalidate();
        return FALSE;
    }

    BOOL OnGetDlgCode(LRESULT* pResult)
    {
        *pResult = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return TRUE;
    }

    // Image 0 of the small list stands for the size of all of them: row height and icon space come
    // from it, even for rows that show no image. Callers take null as no icon space.
    const QImage* FirstImage() const
    {
        HIMAGELIST h = m_hSmall != nullptr ? m_hSmall : nullptr;
        return ImageListImage(h, 0);
    }
    // The common end of a change to rows, columns or scroll position. It asks for no background
    // erase because Paint covers everything.
    void Invalidate()
    {
        UpdateScroll();
        if (CWnd* pWnd = Wnd())
            pWnd->Invalidate(FALSE);
    }
    // Counts whole rows only: a client height of 200 with a header of 24 and rows of 20 gives 176
    // / 20 = 8. The minimum of 1 keeps paging moving in a very low window. Needs an existing
    // window, which UpdateScroll tests for before calling.
    int VisibleRows() const
    {
        CRect rc;
        Wnd()->GetClientRect(&rc);
        return std::max(1, (rc.Height() - m_nHeader) / RowHeight());
    }
    void ScrollTo(int nTop)
    {
        // The last page stays full: with 30 rows and 8 visible the top row can be at most 22. A
        // list shorter than a page stays at 0.
        nTop = std::clamp(nTop, 0, std::max(0, Count() - VisibleRows()));
        if (nTop != m_nTop) {
            m_nTop = nTop;
            Invalidate();
        }
    }
    // Scrolls by the least amount. With 8 visible rows and top row 0, row 12 makes the top 12 - 8
    // + 1 = 5, so rows 5 to 12 show.
    void EnsureVisible(int i)
    {
        if (i < m_nTop)
            ScrollTo(i);
        else if (i >= m_nTop + VisibleRows())
            ScrollTo(i - VisibleRows() + 1);
    }
    void UpdateScroll()
    {
        CWnd* pWnd = Wnd();
        if (pWnd == nullptr || !(Style() & WS_VSCROLL))
            return;
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // The maximum is the last row's index, not the largest top row, because the scroll bar
        // takes the page off itself: 29 - 8 + 1 = 22 for 30 rows and a page of 8, the same limit
        // ScrollTo uses.
        si.nMax = std::max(0, Count() - 1);
        si.nPage = static_cast<UINT>(VisibleRows());
        si.nPos = m_nTop;
        pWnd->SetScrollInfo(SB_VERT, &si);
    }
    // Returns a non-negative width as it is. A negative one is measured from the widest cell plus
    // 12 pixels, and LVSCW_AUTOSIZE_USEHEADER counts the heading as well: a heading of 50 and a
    // widest cell of 70 give 82. The row loop passes over rows without a cell in this column.
    int AutoWidth(int nCol, int cx) const
    {
        if (cx >= 0)
            return cx;
        const QFontMetrics fm(DialogFont());
        int w = cx == LVSCW_AUTOSIZE_USEHEADER ? fm.horizontalAdvance(ToQString(m_columns[static_cast<size_t>(nCol)].text)) + 12 : 0;
        for (const Row& r : m_rows)
            if (nCol < static_cast<int>(r.cells.size()))
                w = std::max(w, fm.horizontalAdvance(ToQString(r.cells[static_cast<size_t>(nCol)])) + 12);
        return w;
    }

    // Changes an item's state with LVN_ITEMCHANGING before and LVN_ITEMCHANGED after.
    bool SetState(int nItem, UINT nState, UINT nMask)
    {
        Row& row = m_rows[static_cast<size_t>(nItem)];
        const UINT uOld = row.state;
        // Only the masked bits change: a selected row given LVIS_FOCUSED with that same mask ends
        // up with both. When nothing would change, the parent is not notified.
        const UINT uNew = (uOld & ~nMask) | (nState & nMask);
        if (uNew == uOld)
            return true;
        NMLISTVIEW nm;
        nm.iItem = nItem;
        nm.uOldState = uOld;
        nm.uNewState = uNew;
        nm.uChanged = LVIF_STATE;
        nm.lParam = row.lParam;
        // Kept in a local because the notification may end with the window destroyed, after which
        // the members can no longer be relied on.
        HWND hWnd = m_hWnd;
        // A non-zero answer is the parent's refusal. The window is tested before Count(), which
        // reads m_rows.
        if (NotifyParent(&nm.hdr, LVN_ITEMCHANGING) != 0 || !IsWindow(hWnd) || nItem >= Count())
            return false;
        // Indexed anew instead of using row: the parent's handler may have inserted or removed
        // rows, which can move the vector's storage.
        m_rows[static_cast<size_t>(nItem)].state = uNew;
        Invalidate();
        NMLISTVIEW done = nm;
        NotifyParent(&done.hdr, LVN_ITEMCHANGED);
        return true;
    }

    // Makes nItem the one selected and focused row. The others are cleared first, so the parent
    // hears of the losses before the gain; an index of -1, from a click on empty space, just
    // clears.
    void Select(int nItem)
    {
        HWND hWnd = m_hWnd;
        for (int i = 0; i < Count() && IsWindow(hWnd); ++i)
            if (i != nItem && (m_rows[static_cast<size_t>(i)].state & (LVIS_SELECTED | LVIS_FOCUSED)))
                SetState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
        if (IsWindow(hWnd) && nItem >= 0 && nItem < Count()) {
            SetState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            if (IsWindow(hWnd))
                EnsureVisible(nItem);
        }
    }

    void OnClick(UINT message, CPoint pt, UINT nFlags)
    {
        ::SetFocus(m_hWnd);
        // Taking the focus notifies the parent, whose handler may close the window.
        if (!Alive())
            return;
        // A press on the header leaves the selection alone; the left button reports the column
        // under the point with LVN_COLUMNCLICK, other header presses end here.
        if (pt.y < m_nHeader) {
            int nSub = -1;
            HitTest(CPoint(pt.x, m_nHeader), &nSub, nullptr);
            int x = 0;
            // The step adds the width of the column just left, which is c - 1 once c has been
            // raised.
            for (size_t c = 0; c < m_columns.size(); ++c, x += m_columns[c - 1].cx)
                if (pt.x >= x && pt.x < x + m_columns[c].cx && message == WM_LBUTTONDOWN) {
                    NMLISTVIEW nm;
                    nm.iItem = -1;
                    nm.iSubItem = static_cast<int>(c);
                    NotifyParent(&nm.hdr, LVN_COLUMNCLICK);
                    return;
                }
            return;
        }
        int nSub = -1;
        const int nItem = HitTest(pt, &nSub, nullptr);
        // A double click follows an ordinary press that has already made the selection, so it only
        // notifies.
        if (message != WM_LBUTTONDBLCLK)
            Select(nItem);
        if (!Alive())
            return;
        // Sent after the selection has changed, so that a handler asking for the selected row gets
        // the clicked one. A click outside the rows is reported too, with iItem -1.
        NMITEMACTIVATE nm;
        nm.iItem = nItem;
        nm.iSubItem = std::max(nSub, 0);
        nm.ptAction = pt;
        nm.uKeyFlags = nFlags;
        NotifyParent(&nm.hdr, message == WM_RBUTTONDOWN ? NM_RCLICK : message == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK);
    }

    // The parent hears of each key before the list acts on it. Keys the list has no use for also
    // return TRUE, so they get no default handling.
    BOOL OnKey(UINT nVk)
    {
        NMLVKEYDOWN nk;
        nk.wVKey = static_cast<WORD>(nVk);
        NotifyParent(&nk.hdr, LVN_KEYDOWN);
        if (!Alive())
            return TRUE;
        // With no focused row it stays -1, which makes Down go to row 0, while Up gives -2 and is
        // clamped to 0.
        int nCur = -1;
        for (int i = 0; i < Count(); ++i)
            if (m_rows[static_cast<size_t>(i)].state & LVIS_FOCUSED)
                nCur = i;
        int n = nCur;
        switch (nVk) {
        case VK_UP: n = nCur - 1; break;
        case VK_DOWN: n = nCur + 1; break;
        case VK_HOME: n = 0; break;
        case VK_END: n = Count() - 1; break;
        case VK_PRIOR: n = nCur - VisibleRows(); break;
        case VK_NEXT: n = nCur + VisibleRows(); break;
        default: return TRUE;
        }
        // The range 0 to Count() - 1 must not be empty, as std::clamp requires its lower bound not
        // to exceed the upper. In a list of 30 with 8 visible, Page Down from row 25 aims at 33
        // and lands on 29.
        if (Count() > 0)
            Select(std::clamp(n, 0, Count() - 1));
        return TRUE;
    }

    // Redraws the whole surface each time: background, then rows from m_nTop down, then the
    // header.
    void Paint()
    {
        CWnd* pWnd = Wnd();
        PaintControl(pWnd, [&](CDC*, PAINTSTRUCT&) {
            QImage* pSurface = SurfaceOf(pWnd);
            if (pSurface == nullptr)
                return;
            QPainter painter(pSurface);
            const QRect rcAll(QPoint(0, 0), pSurface->size());
            painter.fillRect(rcAll, SysQColor(COLOR_WINDOW));
            painter.setFont(DialogFont());
            const bool bFocus = ::GetFocus() == m_hWnd;
            const QImage* pFirst = FirstImage();
            for (int i = m_nTop; i < Count(); ++i) {
                const CRect rcRow = CellRect(i, 0);
                // Stops at the first row that starts below the surface, so a partly visible last
                // row is still drawn although VisibleRows does not count it.
                if (rcRow.top >= rcAll.height())
                    break;
                const Row& row = m_rows[static_cast<size_t>(i)];
                // Without the focus the selection is hidden, unless the style asks for it to show
                // always.
                const bool bSelected = (row.state & LVIS_SELECTED) && (bFocus || (Style() & LVS_SHOWSELALWAYS));
                for (size_t c = 0; c < m_columns.size(); ++c) {
                    // rc stays the full cell for the grid lines, while r is narrowed past the icon
                    // for text and highlight.
                    CRect rc = CellRect(i, static_cast<int>(c));
                    QRect r(rc.left, rc.top, rc.Width(), rc.Height());
                    if (c == 0 && pFirst != nullptr) {
                        if (const QImage* pImage = ImageListImage(m_hSmall, row.nImage))
                            painter.drawImage(QPoint(r.left() + 2, r.top() + (r.height() - pImage->height()) / 2), *pImage);
                        // Done for rows without an image of their own as well, so that the texts
                        // of column 0 line up.
                        r.setLeft(r.left() + pFirst->width() + 4);
                    }
                    const bool bHighlight = bSelected && (c == 0 || (m_dwExStyle & LVS_EX_FULLROWSELECT));
                    const QString text = c < row.cells.size() ? ToQString(row.cells[c]) : QString();
                    // In column 0 the highlight hugs the text, with 4 pixels on each side: a
                    // 50-pixel text gets 58, or the cell's width if that is less. The other
                    // columns, highlighted only with LVS_EX_FULLROWSELECT, are filled across.
                    if (bHighlight)
                        painter.fillRect(c == 0 ? QRect(r.left(), r.top(), std::min(r.width(), painter.fontMetrics().horizontalAdvance(text) + 8), r.height()) : r,
                                         SysQColor(COLOR_HIGHLIGHT));
                    painter.setPen(SysQColor(bHighlight ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
                    const int fmt = m_columns[c].fmt;
                    // The text keeps 4 pixels free on each side and is shortened with an ellipsis
                    // to fit the rest. In a column 5 pixels wide that rest would be -3, so it is
                    // held at 0.
                    painter.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | (fmt == LVCFMT_RIGHT ? Qt::AlignRight : fmt == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft),
                                     painter.fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, r.width() - 8)));
                    if (m_dwExStyle & LVS_EX_GRIDLINES) {
                        painter.setPen(SysQColor(COLOR_3DLIGHT));
                        // The lines run along the last pixel column and row inside the cell, so
                        // neighbouring cells do not draw over them.
                        painter.drawLine(rc.right - 1, rc.top, rc.right - 1, rc.bottom - 1);
                        painter.drawLine(rc.left, rc.bottom - 1, rc.right - 1, rc.bottom - 1);
                    }
                }
            }
            if (m_nHeader > 0) {
                int x = 0;
                for (const Column& col : m_columns) {
                    const QRect r(x, 0, col.cx, m_nHeader);
                    painter.fillRect(r, SysQColor(COLOR_BTNFACE));
                    // Light top and left edges with dark bottom and right ones make each heading
                    // look like a raised button.
                    painter.setPen(SysQColor(COLOR_BTNHIGHLIGHT));
                    painter.drawLine(r.topLeft(), r.topRight());
                    painter.drawLine(r.topLeft(), r.bottomLeft());
                    painter.setPen(SysQColor(COLOR_BTNSHADOW));
                    painter.drawLine(r.bottomLeft(), r.bottomRight());
                    painter.drawLine(r.topRight(), r.bottomRight());
                    painter.setPen(SysQColor(COLOR_BTNTEXT));
                    painter.drawText(r.adjusted(5, 0, -5, 0), Qt::AlignVCenter | (col.fmt == LVCFMT_RIGHT ? Qt::AlignRight : col.fmt == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft),
                                     ToQString(col.text));
                    x += col.cx;
                }
                // Continues the strip from the last column to the window's right edge.
                if (x < rcAll.width())
                    painter.fillRect(QRect(x, 0, rcAll.width() - x, m_nHeader), SysQColor(COLOR_BTNFACE));
            }
        });
    }

    std::vector<Column> m_columns;
    // In display order; the position is the item index used in messages and notifications.
    std::vector<Row> m_rows;
    // Handles set through LVM_SETIMAGELIST and not owned here, so a list has to outlive its use by
    // the control. The small one supplies the icons and the row height.
    HIMAGELIST m_hNormal = nullptr, m_hSmall = nullptr, m_hState = nullptr;
    DWORD m_dwExStyle = 0;
    // Index of the row drawn directly under the header.
    int m_nTop = 0;
    int m_nHeader = 0;
    // The value holds only until OnCreated measures the font.
    int m_nTextRow = 16;
};

} // namespace

} // namespace platform::ui

using namespace platform::ui;

// Gives the window its own ListViewControl. WS_VSCROLL is added whatever the caller asks, because
// UpdateScroll does nothing without it.
BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateDrawnControl(this, std::make_shared<ListViewControl>(), dwStyle | WS_CHILD | WS_VSCROLL, rect, pParentWnd, nID);
}

namespace {
// The const_cast lets const getters send their messages; the data belongs to the control behind
// the window, not to the CListCtrl object.
LRESULT Call(const CListCtrl* p, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return const_cast<CListCtrl*>(p)->SendMessage(message, wParam, lParam);
}
// Widens through the signed LONG, so that -1, meaning all rows or a search from the start, is
// still -1 when the handler narrows it to int.
WPARAM ListW(int n) { return static_cast<WPARAM>(static_cast<LONG>(n)); }
} // namespace

// Returns the list that was set before; a null argument takes the current one away.
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        Call(this, LVM_SETIMAGELIST, ListW(nImageListType), reinterpret_cast<LPARAM>(pImageList != nullptr ? pImageList->m_hImageList : nullptr))));
}

CImageList* CListCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(Call(this, LVM_GETIMAGELIST, ListW(nImageList))));
}

// Sends a zero mask, so the whole extended style is replaced. To add one bit, combine it with
// GetExtendedStyle() first.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) { return static_cast<DWORD>(Call(this, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle)); }
DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(Call(this, LVM_GETEXTENDEDLISTVIEWSTYLE)); }

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN col;
    col.mask = LVCF_TEXT | LVCF_FMT;
    col.pszText = const_cast<LPSTR>(lpszColumnHeading);
    col.fmt = nFormat;
    // A width of -1 means not given, and the column keeps the control's default.
    if (nWidth != -1) {
        col.mask |= LVCF_WIDTH;
        col.cx = nWidth;
    }
    // The control reads text, format and width only: which cells a column shows follows from its
    // position, not from this number.
    if (nSubItem != -1) {
        col.mask |= LVCF_SUBITEM;
        col.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &col);
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn) { return static_cast<int>(Call(this, LVM_INSERTCOLUMN, ListW(nCol), reinterpret_cast<LPARAM>(pColumn))); }
BOOL CListCtrl::DeleteColumn(int nCol) { return static_cast<BOOL>(Call(this, LVM_DELETECOLUMN, ListW(nCol))); }
int CListCtrl::GetColumnWidth(int nCol) const { return static_cast<int>(Call(this, LVM_GETCOLUMNWIDTH, ListW(nCol))); }
BOOL CListCtrl::SetColumnWidth(int nCol, int cx) { return static_cast<BOOL>(Call(this, LVM_SETCOLUMNWIDTH, ListW(nCol), cx)); }

// Asks for column after column until one fails: with three columns, 0 to 2 succeed, 3 fails and
// the count is 3. Only the width is requested, so no text buffer is needed.
int CListCtrl::GetColumnCount() const
{
    int n = 0;
    LVCOLUMN col;
    col.mask = LVCF_WIDTH;
    while (Call(this, LVM_GETCOLUMN, ListW(n), reinterpret_cast<LPARAM>(&col)) != 0)
        ++n;
    return n;
}

int CListCtrl::GetItemCount() const { return static_cast<int>(Call(this, LVM_GETITEMCOUNT)); }

// The returned index, not nItem, tells where the row is: an nItem past the end appends, and -1
// means failure.
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    return InsertItem(&item);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    LVITEM item;
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(&item);
}

int CListCtrl::InsertItem(const LVITEM* pItem) { return static_cast<int>(Call(this, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(pItem))); }
BOOL CListCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(Call(this, LVM_DELETEITEM, ListW(nItem))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(Call(this, LVM_DELETEALLITEMS)); }
BOOL CListCtrl::SetItem(const LVITEM* pItem) { return static_cast<BOOL>(Call(this, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(pItem))); }
BOOL CListCtrl::GetItem(LVITEM* pItem) const { return static_cast<BOOL>(Call(this, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(pItem))); }

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEM item;
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPSTR>(lpszText);
    return static_cast<BOOL>(Call(this, LVM_SETITEMTEXT, ListW(nItem), reinterpret_cast<LPARAM>(&item)));
}

// The control copies the text into the local buffer and answers its length, which bounds the
// returned string. A row that does not exist answers 0 and gives an empty string.
CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    std::vector<char> buffer(4096);
    LVITEM item;
    item.iSubItem = nSubItem;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    const int n = static_cast<int>(Call(this, LVM_GETITEMTEXT, ListW(nItem), reinterpret_cast<LPARAM>(&item)));
    return CString(buffer.data(), n);
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

// Returns 0 for a missing row as well as for a stored 0, so the two cannot be told apart here.
DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

// Only the bits in nMask change, and nItem -1 addresses all rows: state 0 with mask LVIS_SELECTED
// and -1 clears the selection but leaves the focused row.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEM item;
    item.state = nState;
    item.stateMask = nMask;
    return static_cast<BOOL>(Call(this, LVM_SETITEMSTATE, ListW(nItem), reinterpret_cast<LPARAM>(&item)));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const { return static_cast<UINT>(Call(this, LVM_GETITEMSTATE, ListW(nItem), nMask)); }
// Pass -1 to start at row 0, then the previous result to go on; only the low 16 bits of nFlags are
// sent.
int CListCtrl::GetNextItem(int nItem, int nFlags) const { return static_cast<int>(Call(this, LVM_GETNEXTITEM, ListW(nItem), MAKELPARAM(static_cast<WORD>(nFlags), 0))); }
UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(Call(this, LVM_GETSELECTEDCOUNT)); }
int CListCtrl::GetTopIndex() const { return static_cast<int>(Call(this, LVM_GETTOPINDEX)); }

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    if (lpRect == nullptr)
        return FALSE;
    // The handler reads the requested part from left before writing the result there.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(Call(this, LVM_GETITEMRECT, ListW(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    // ref carries the column and the area code to the handler and brings the rectangle back; after
    // FALSE it still holds those inputs and is no rectangle.
    ref.top = iSubItem;
    ref.left = nArea;
    return static_cast<BOOL>(Call(this, LVM_GETSUBITEMRECT, ListW(iItem), reinterpret_cast<LPARAM>(static_cast<RECT*>(&ref))));
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info;
    info.pt = pt;
    const int n = static_cast<int>(Call(this, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (pFlags != nullptr)
        *pFlags = info.flags;
    return n;
}

// The caller fills in pt; the control writes row, subitem and flags back into the same structure.
int CListCtrl::SubItemHitTest(LVHITTESTINFO* pInfo) { return static_cast<int>(Call(this, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(pInfo))); }
// The control scrolls until the row is wholly in view; its handler does not take bPartialOK into
// account.
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) { return static_cast<BOOL>(Call(this, LVM_ENSUREVISIBLE, ListW(nItem), bPartialOK)); }
