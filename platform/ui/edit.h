// CEdit: the edit control, one line or, with ES_MULTILINE, many (multilineedit.cpp tells how
// its lines and positions read).
//
// Its text changes by typing, by WM_SETTEXT and by EM_REPLACESEL all notify the parent the
// same way, before the call that changed it returns: EN_UPDATE, then EN_CHANGE. Gaining and
// losing the focus send EN_SETFOCUS and EN_KILLFOCUS. Positions (EM_SETSEL, EM_GETSEL) are
// byte offsets of the CString text. The limit (EM_LIMITTEXT) counts the bytes of the text in
// the Chinese ANSI code page, the measure of the stored forms; like ES_NUMBER it only
// refuses typing (with a beep), never text the program sets. One level of undo: EM_UNDO
// takes back the last change the user or EM_REPLACESEL made; WM_SETTEXT empties it.
#pragma once

#include "platform/ui/ctldefs.h"
#include "platform/ui/wnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    ~CEdit() override = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    DWORD GetSel() const;
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    BOOL Undo();
    BOOL CanUndo() const;
    void EmptyUndoBuffer();
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    void LimitText(int nChars = 0);
    void SetLimitText(UINT nMax) { LimitText(static_cast<int>(nMax)); }
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);

    // Multi-line edits: positions are byte offsets of the text with "\r\n" line ends.
    int GetLineCount() const;
    // The offset of the line's first byte (-1: the caret's line); -1 past the last line.
    int LineIndex(int nLine = -1) const;
    // The length of the line that holds the byte offset nLine, without its line end.
    int LineLength(int nLine = -1) const;
    int LineFromChar(int nIndex = -1) const;
    // Copies line nIndex without its line end and without a terminator; the buffer's first
    // WORD gives its size (the second form puts nMaxLength there).
    int GetLine(int nIndex, LPTSTR lpszBuffer) const;
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
    void LineScroll(int nLines, int nChars = 0);
    int GetFirstVisibleLine() const;
};
