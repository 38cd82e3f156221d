// CEnvelopBoxListDlg: the drop-down picture list of the envelope library, opened under (or
// above) the Envelope panel's Load button. Nine cells, three by three, show the frames; the
// scroll bar moves by rows. A click selects a cell (the cell stays selected while the list
// scrolls), Delete removes the frame in it, a double-click puts the frame on the object and
// closes the list, and so does clicking anywhere else. Closing after deletions rewrites the
// library, keeping the old file as its backup.
//
// The list closes through its window only: every ending destroys the window once, and the
// object goes with it.
#pragma once

#include "Dudoviza/effects/envelopelibrary.h"
#include "platform/core/pointrect.h"
#include "platform/ui/dialog.h"

class CEnvTransDlg;
class CDrawingView;

constexpr unsigned kIdEnvelopeList = 216;
// The cells, row by row.
constexpr int IDC_ENVLIST_FIRSTCELL = 1418;
constexpr int kEnvelopeListCells = 9;
constexpr int kEnvelopeListColumns = 3;

class CEnvelopBoxListDlg : public CDialog {
public:
    explicit CEnvelopBoxListDlg(CEnvTransDlg* pOwner);
    // Saves when frames were deleted, and tells the owner the list is gone.
    ~CEnvelopBoxListDlg() override;
    CEnvelopBoxListDlg(const CEnvelopBoxListDlg&) = delete;
    CEnvelopBoxListDlg& operator=(const CEnvelopBoxListDlg&) = delete;

    using CDialog::Create;
    // The window of dialog m_nIDD, the owning panel as parent.
    BOOL Create(CWnd* pParent);

    // The frame in the selected cell removed; FALSE when the cell shows none.
    BOOL DeleteSelectedFrame();
    // The frame in the selected cell applied through the owner, then the list closed; FALSE
    // (nothing done) when the cell shows none.
    BOOL ApplySelectedFrame();
    // The scroll range for the frame count: rows 0 .. (count + 9) / 3, a page of 3.
    void ResetScrollRange();

    CEnvelopeLibrary m_Frames;
    int m_nSel = -1;
    int m_nTop = 0;
    CDrawingView* m_pView = nullptr;
    BOOL m_bModified = FALSE;
    int m_nIDD = kIdEnvelopeList;
    CRect m_rcButton;
    CEnvTransDlg* m_pOwner = nullptr;
    // The library file to rewrite.
    CString m_strPath;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void OnPaint() override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnOK() override {}
    void OnCancel() override;

private:
    // How much wider the window must be for its client area to hold the three columns beside
    // the scroll bar.
    int ScrollBarShortfall();
    // The frame index shown in the selected cell, or -1.
    INT_PTR SelectedFrame() const;
    void Close();
    void DrawCell(CDC* pDC, int nCell);

    BOOL m_bClosing = FALSE;
};
