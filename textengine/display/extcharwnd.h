// The extended-character palette window (textengine/include/extchar.h): a frame window with
// the menu KEYMENU of character sets and a vertical scroll bar. Grid sets show ten cells to a
// row, six rows at a time; a cell pressed and released sends its codes to the owner. The
// numeral sets and the added-mark set show entry controls and a preview instead.
//
// One object per process, kept in the engine state; it deletes itself when its system window
// goes, writing its position to the engine profile.
#pragma once

#include "platform/gdi/gdidefs.h"
#include "platform/ui/framewnd.h"

#include <memory>
#include <vector>

class EXTCHARWND : public CFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    EXTCHARWND(HWND hOwner, UINT nCloseCommand, int nPairMessage, int nListMessage, int nComposeMessage);
    ~EXTCHARWND() override;

    // Makes the system window: size from the cells, position from the profile, then the
    // current set.
    BOOL CreateSystemWindow();
    // ShowExtCharWindow's close: marks the window as closing and sends it WM_CLOSE.
    void CloseFromHost();
    BOOL IsClosing() const { return m_bClosing; }

    UINT GetCurrentSet() const { return m_nCurrentSet; }
    int GetFirstRow() const { return m_nFirstRow; }
    int GetCellHeight() const { return m_cyCell; }
    int GetCellWidth() const { return m_cxCell; }
    CSize GetWindowSize() const { return CSize(m_cxWnd, m_cyWnd); }

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnClose() override;
    void OnPaint() override;
    void OnMove(int x, int y) override;
    void PostNcDestroy() override;

    void OnSelectSet(UINT nID);
    // Numeral sets.
    void OnNumberChange();
    void OnNumberSend();
    void OnNumberTypeChange();
    void OnShiNianSaChange();
    void OnBoldChange();
    // The added-mark set.
    void OnMarkCharChange(UINT nID);
    void OnMarkNumberChange(UINT nID);
    void OnMarkPositionChange();
    void OnMarkSend();

private:
    // The cell under a client point in the scrolled grid, -1 for none.
    int CellAt(CPoint point) const;
    CRect CellRect(int nCell) const;
    void InvertCell(int nCell);
    // Sends codes to the owner as one, two or a list, and gives the owner the focus.
    void SendCodes(const WORD* pCodes, int nCount);
    void ForwardKey(UINT message, UINT nChar, UINT nRepCnt, UINT nFlags);
    void ScrollToRow(int nRow);

    void DestroyControls();
    void CreateNumeralControls();
    void CreateMarkControls();
    CWnd* AddControl(std::unique_ptr<CWnd> pControl);
    // The numeral codes of the current settings (bold applied); the count.
    int CurrentNumeralCodes(WORD* pCodes) const;
    void UpdateTypeLabel();
    void RedrawPreview();

    void PaintGrid(CDC* pDC);
    void PaintNumeralPreview(CDC* pDC);
    void PaintMarkPreview(CDC* pDC);
    // Draws codes of GBK_S one after another from the point, each in a square of nSize.
    void DrawGlyphCodes(CDC* pDC, int x, int y, int nSize, const WORD* pCodes, int nCount);

    HWND m_hOwner;
    UINT m_nCloseCommand;
    UINT m_nPairMessage;
    UINT m_nListMessage;
    UINT m_nComposeMessage;
    int m_nRows;
    int m_cxCell;
    int m_cyCell;
    int m_cxWnd = 0;
    int m_cyWnd = 0;
    int m_nPressedCell = -1;
    BOOL m_bPressed = FALSE;
    int m_nScrollOffset = 0;
    int m_nFirstRow = 0;
    UINT m_nCurrentSet;
    int m_nLeft = 0;
    int m_nTop = 0;
    DWORD m_dwNumeral = 0;
    BOOL m_bBold = FALSE;
    WORD m_wMainChar;
    WORD m_wAddedChar;
    WORD m_wPlacement;
    std::vector<std::unique_ptr<CWnd>> m_controls;
    BOOL m_bClosing = FALSE;
};

// The palette's texts and its menu, registered under the library's module when it starts.
void RegisterExtCharResources(LPCTSTR lpszModuleName);
