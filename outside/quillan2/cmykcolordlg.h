// The CMYK colour choice of the text dialogs (dialog 520): the four ink levels 0..255 typed
// or taken from the host's custom colour table, with a swatch of the result.
#pragma once

#include "outside/quillan2/customcolor.h"
#include "platform/ui/dialog.h"

constexpr UINT IDD_CMYKCOLOR = 520;
constexpr int IDC_CMYK_C = 5201;
constexpr int IDC_CMYK_M = 5202;
constexpr int IDC_CMYK_Y = 5203;
constexpr int IDC_CMYK_K = 5204;
constexpr int IDC_CMYK_CUSTOM = 5205;
constexpr int IDC_CMYK_SWATCH = 5206;

class CCmykColorDlg : public CDialog {
public:
    CCmykColorDlg(COLOR_ITEM color, const CUSTOM_COLOR* pColors, CWnd* pParent);

    COLOR_ITEM m_Color;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint() override;
    void OnCustomChosen();
    void OnLevelChanged();
    DECLARE_MESSAGE_MAP()

private:
    void PaintSwatch();

    const CUSTOM_COLOR* m_pColors;
    // Set while the dialog writes the levels itself.
    BOOL m_bFilling = FALSE;
};

// Runs the choice on a copy of the colour; on OK writes it back. Non-zero when accepted.
int DlgGetColor(COLOR_ITEM* pColor, CWnd* pDlg, const CUSTOM_COLOR* pColors);

// Registers the template (once).
void RegisterCmykColorTemplate();
