// The shade choice of the text dialogs (dialog 521): the kind of a SHADETYPE (none, the
// patterns, the gradients, solid), its two colours and its two parameters, with a preview.
#pragma once

#include "outside/quillan2/customcolor.h"
#include "platform/ui/dialog.h"

constexpr UINT IDD_SHADECHOICE = 521;
constexpr int IDC_SHADE_KIND = 5211;
constexpr int IDC_SHADE_COLOR1 = 5212;
constexpr int IDC_SHADE_COLOR2 = 5213;
constexpr int IDC_SHADE_PARAM1 = 5214;
constexpr int IDC_SHADE_PARAM2 = 5215;
constexpr int IDC_SHADE_PREVIEW = 5216;

// The kind the list's last entry stands for: a kind no pattern or gradient uses fills solid.
constexpr int SHADEKIND_SOLID = 33;

// The kind of the list's entry: none, the patterns 1..32, the three gradients, solid.
int ShadeKindOfListIndex(int nIndex);
// The entry of a kind; a kind the list does not show counts as solid.
int ShadeListIndexOfKind(int nKind);

class CShadeChoiceDlg : public CDialog {
public:
    CShadeChoiceDlg(const SHADETYPE& shade, const CUSTOM_COLOR* pColors, int bKinds, int bParams, int bColors,
                    CWnd* pParent);

    SHADETYPE m_Shade;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPaint() override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnKindChosen();
    void OnColor1();
    void OnColor2();
    DECLARE_MESSAGE_MAP()

private:
    void ChooseColor(int nID, COLOR_ITEM& color);
    void PaintPreview();

    const CUSTOM_COLOR* m_pColors;
    int m_bKinds;
    int m_bParams;
    int m_bColors;
};

// Runs the choice on the shade; the kinds list, the parameters and the colours are offered
// per the three flags. On OK writes the shade back. Returns the modal result: 2 when
// cancelled, and the shade is then untouched.
int DlgGetShade(SHADETYPE* pShade, CWnd* pDlg, const CUSTOM_COLOR* pColors, int bKinds, int bParams, int bColors);

// Registers the template (once).
void RegisterShadeChoiceTemplate();
