// CBarcodeAdvance: the barcode dialog's advanced options: negative, title, superscript,
// label, output resolution and reduce lines. It works on its own copies; the barcode dialog
// takes the six values back after OK.
#pragma once

#include "Dudoviza/text/barcodesettings.h"
#include "platform/core/types.h"
#include "platform/ui/dialog.h"

class CBarcodeAdvance : public CDialog {
public:
    // The label is copied as a string; the parent is the barcode dialog's choice (none).
    CBarcodeAdvance(BOOL bNegative, BOOL bSuperscript, BOOL bTitle, const char* pszLabel, int nResolution,
                    int nReduceLines, CWnd* pParent = nullptr);

    BOOL m_bNegative;
    BOOL m_bSuperscript;
    BOOL m_bTitle;
    char m_szLabel[barcode::LABEL_SIZE];
    int m_nResolution;      // dots per inch
    int m_nReduceLines;     // list index: 0 or 1

    // The lowest resolution the barcode is built for: a bar snapped to dots is divided by it.
    static constexpr int kMinResolution = 100;

protected:
    BOOL OnInitDialog() override;
    // Applies the resolution's minimum before the dialog ends: Enter closes it without the
    // resolution field losing the focus.
    void OnOK() override;

    void OnNegativeClicked();
    void OnSuperscriptClicked();
    void OnTitleClicked();
    void OnLabelChange();
    void OnResolutionEditUpdate();
    void OnResolutionSelChange();
    void OnResolutionKillFocus();
    void OnReduceLinesSelChange();
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsChecked(int nID) const;
    // Raises a resolution below the minimum to it, in the member and the field.
    void ApplyMinResolution();
};
