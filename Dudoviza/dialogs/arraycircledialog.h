// CArrayCircleDialog: the values of Array around a Circle. Its members are the drawing's
// circle-array values (lengths in the dialog's unit); the view reads the centre choice and
// hands the dialog to the drawing after OK.
#pragma once

#include "Dudoviza/dialogs/arraydialog.h"
#include "Dudoviza/document/arrayparams.h"

class CArrayCircleDialog : public CArrayDialog, public CArrayCircleParam {
public:
    CArrayCircleDialog(CDrawingView* pView, CWnd* pParent = nullptr);

    BOOL WriteToIni() override;
    BOOL ReadFromIni() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    CArrayUnitParam& UnitParam() override { return *this; }
    const CArrayUnitParam& UnitParam() const override { return *this; }
    COLORSTRUCT* SwatchColor(int nIDCtl) override;
    void OnUnitChange();
    void OnSetCenter();
    void OnNumSpin(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void SetDefaults();
};
