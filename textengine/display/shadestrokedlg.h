// CShadeStrokeDlg (IDD_SHADEANDSTROKE): the two-button hub that opens the added-line and the
// background-box dialogs on one working copy of a FONT.
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "platform/ui/dialog.h"

class GLOBALENV;

constexpr UINT IDD_SHADEANDSTROKE = 110;
constexpr int IDC_SHADESTROKE_ADDLINE = 1008;
constexpr int IDC_SHADESTROKE_BOXSHADE = 1057;

// The defaults of the resets: the shade's two parameters, and the added line's kind (a
// single line), width and double-line gap.
constexpr LONG SHADEPARAM_DEFAULT = 64;
constexpr BYTE ADDLINE_DEFAULTKIND = 1;
constexpr BYTE ADDLINE_DEFAULTWIDTH = 2;
constexpr WORD ADDLINE_DEFAULTGAP = 4;

class CShadeStrokeDlg : public CDialog {
public:
    CShadeStrokeDlg(const FONT& font, GLOBALENV* pEnv, int nReserved, CWnd* pParent = nullptr);

    FONT m_Font;
    GLOBALENV* m_pEnv;
    int m_nReserved;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnAddLine();
    void OnBoxShade();
    void OnAccept();
};

// The dialog's template (once).
void RegisterShadeStrokeTemplate();
