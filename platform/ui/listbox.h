// CListBox: a list of strings (or, owner-drawn, of items the parent draws), one selection.
//
// The user's choice (click, arrow keys) sends LBN_SELCHANGE and a double click LBN_DBLCLK,
// with LBS_NOTIFY; SetCurSel and the other setters send nothing. Owner-drawn lists
// (LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE) ask their parent for each item's height
// (WM_MEASUREITEM, once for fixed rows, per item for variable ones) and have each visible
// row drawn with WM_DRAWITEM on the list's surface, rcItem in the list's client coordinates.
#pragma once

#include "platform/ui/ctldefs.h"
#include "platform/ui/wnd.h"

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;
    ~CListBox() override = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetSel(int nIndex) const;
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    int AddString(LPCTSTR lpszItem);
    int InsertString(int nIndex, LPCTSTR lpszItem);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetText(int nIndex, LPTSTR lpszBuffer) const;
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;
    int FindString(int nStartAfter, LPCTSTR lpszItem) const;
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCTSTR lpszItem);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
    int GetItemRect(int nIndex, LPRECT lpRect) const;
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    int GetItemHeight(int nIndex) const;
    // The item nearest the client point; bOutside TRUE when the point is outside every item.
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    BOOL m_bDefaultHandler = FALSE;
};

// The drag list: a press on a row offers a drag to the list (BeginDrag, after the row has
// been selected); while the button is held the list follows the mouse (Dragging, whose
// answer chooses the cursor) and the release drops (Dropped with the dragged row's index
// and the screen point); Escape or the loss of the capture cancels (CancelDrag). DrawInsert
// marks the row before which a drop would insert, beside the list in its parent.
class CDragListBox : public CListBox {
    DECLARE_DYNAMIC(CDragListBox)
public:
    CDragListBox() = default;
    ~CDragListBox() override;

    int ItemFromPt(CPoint pt, BOOL bAutoScroll = TRUE) const;
    virtual BOOL BeginDrag(CPoint pt);
    virtual void CancelDrag(CPoint pt);
    virtual UINT Dragging(CPoint pt);
    virtual void Dropped(int nSrcIndex, CPoint pt);
    virtual void DrawInsert(int nItem);
    int m_nLast = -1;

protected:
    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void DrawSingle(int nIndex);
};

// Makes a list box a drag list (CDragListBox does this when it takes its window).
BOOL MakeDragList(HWND hLB);
// The drag list's row under a screen point, scrolling the list when the point is just
// above or below it; -1 when there is none.
int LBItemFromPt(HWND hLB, POINT pt, BOOL bAutoScroll);
