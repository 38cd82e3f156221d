// The font variant dialog: hollow characters with a mesh fill, outline, 3D shadow, slant,
// rotation and weight of a FONT record. DlgGetFontVar (fontdialogs.h) runs it.
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "platform/ui/dialog.h"

#include <memory>

class CUnitList;
class GLOBALENV;

class CFontVarDlg : public CDialog {
public:
    explicit CFontVarDlg(CWnd* pParentWnd);
    ~CFontVarDlg() override;

    FONT m_Font;                         // the working copy
    std::unique_ptr<CUnitList> m_pUnitList;  // made on opening
    WORD m_wUnit;                        // the unit the lengths are shown in

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    // The environment lengths are converted with: the host's, or the default one.
    static const GLOBALENV& Env();
    BOOL IsChecked(int nID) const { return IsDlgButtonChecked(nID) != 0; }
    void Check(int nID, BOOL bCheck) { CheckDlgButton(nID, bCheck ? BST_CHECKED : BST_UNCHECKED); }
    void ShowItem(int nID, BOOL bShow);
    void ShowColorButton(int nID, BOOL bShow);
    void ShowLength(int nID, LONG lLines);

    void LoadRecord();
    void EnableHollow(BOOL bOn);
    void EnableOutline(BOOL bOn);
    void Enable3D(BOOL bOn);
    void EnableSlant(BOOL bOn);
    void EnableRotation(BOOL bOn);
    void EnableWeight(BOOL bOn);
    void Apply3DOptions();
    void ApplyExclusions();
    void ShowUnitNames();

    void OnHollow();
    void OnOutline();
    void On3D();
    void OnSlant();
    void OnRotation();
    void OnWeight();
    void OnOutlineBorder();
    void OnUnitChange();
    void OnMeshType();
    void OnColorButton(int nID);
    COLOR_ITEM* ColorOfButton(int nID);
    // The string id of a colour button's caption.
    UINT CaptionOfButton(int nID) const;

    void OnAccept();
    BOOL ReadNumber(int nID, UINT nMin, UINT nMax, UINT& nValue);
    BOOL ReadLength(int nID, LONG lMin, LONG lMax, LONG& lLines);
    BOOL AcceptHollow();
    BOOL AcceptOutline();
    BOOL Accept3D();
    BOOL AcceptSlant();
    BOOL AcceptRotation();
    BOOL AcceptWeight();
};
