// The font attribute dialog: the distance of a character from its own frame, and the fancy
// border and shade of that frame. DlgGetFontAttr (fontdialogs.h) runs it.
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "platform/ui/dialog.h"

class GLOBALENV;

class CFontAttrDlg : public CDialog {
public:
    explicit CFontAttrDlg(CWnd* pParentWnd);
    ~CFontAttrDlg() override;

    FONT m_Font;                  // the working copy
    GLOBALENV* m_pEnv = nullptr;  // the host's environment (the default one when null)
    int m_nReserved = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    const GLOBALENV& Env() const;
    // The line style the fancy-border dialog edits: a fancy border of the record's pattern, a
    // character border when the pattern is a character code.
    LINESTYLE FancyStyle() const;
    void OnAccept();
    void OnFancy(LINESTYLE& style);
    // The fancy-border dialog on the style; IDCANCEL when the user cancelled.
    int RunFancyDialog(LINESTYLE& style);
    // The kind, width and pattern of an accepted fancy border; a character border chosen
    // from a character keeps the character's code with its mark.
    void TakeFancyStyle(const LINESTYLE& style);
    void OnShade();
};
