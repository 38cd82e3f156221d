// CSpecialEdit: a number field of the operator's window. It lets through only digits, the
// decimal point and backspace (no sign: the window's lengths and percentages are never
// negative), and hands its value to the window when Enter is released in it and when it loses
// the focus. The window compares the value with the one it showed, so a value committed by
// Enter is not applied again by the focus loss that follows.
#pragma once

#include "platform/ui/edit.h"

class CObjectBaseDlg;

class CSpecialEdit : public CEdit {
public:
    CSpecialEdit() = default;
    ~CSpecialEdit() override = default;

    // The characters the field takes.
    static BOOL IsAccepted(UINT nChar);

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;

private:
    // The window the field belongs to; null for a field in any other dialog.
    CObjectBaseDlg* Owner() const;
};
