// CWaitWindow: a window shown while long work runs on the user interface thread, with one
// button, Cancel. Between its steps the work asks IsCancelled, which lets the window layer
// deliver what is pending (the window repaints, Cancel can be pressed). While the window is
// open the main window takes no input, as under a modal dialog, so that nothing can change
// the drawing the work is going into. The windows of the PostScript conversion and of a long
// picture read are its kinds, each with its own template.
#pragma once

#include "platform/ui/dialog.h"

class CWaitWindow : public CDialog {
public:
    ~CWaitWindow() override;
    CWaitWindow(const CWaitWindow&) = delete;
    CWaitWindow& operator=(const CWaitWindow&) = delete;

    // Delivers what is pending; TRUE once Cancel was pressed.
    BOOL IsCancelled();
    // Closes the window and gives the main window its input back.
    void Close();

protected:
    explicit CWaitWindow(UINT nTemplate) : m_nTemplate(nTemplate) {}
    // Shows the window over pOwner's top-level window, which takes no input until Close;
    // FALSE when it could not be made (the work then runs without it). The kind fills its
    // texts in before it is shown.
    BOOL OpenOver(CWnd* pOwner);
    virtual void FillTexts() {}
    // Cancel (the button, Escape, the close box) asks the work to end; the window stays until
    // the work has ended.
    void OnCancel() override;
    void OnOK() override {}

private:
    UINT m_nTemplate;
    BOOL m_bCancelled = FALSE;
    HWND m_hDisabledOwner = nullptr;
};
