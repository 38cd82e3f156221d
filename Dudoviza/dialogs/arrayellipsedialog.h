// CArrayEllipseDialog: the values of Array around an Ellipse; the view then asks for the
// ellipse and hands the dialog to the drawing.
#pragma once

#include "Dudoviza/dialogs/arraydialog.h"
#include "Dudoviza/document/arrayparams.h"

class CArrayEllipseDialog : public CArrayDialog, public CArrayEllipseParam {
public:
    CArrayEllipseDialog(CDrawingView* pView, CWnd* pParent = nullptr);

    BOOL WriteToIni() override;
    BOOL ReadFromIni() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    CArrayUnitParam& UnitParam() override { return *this; }
    const CArrayUnitParam& UnitParam() const override { return *this; }
    COLORSTRUCT* SwatchColor(int nIDCtl) override;
    void OnUnitChange();
    void OnWidthBlend();
    void OnNumSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnAngleSpin(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void SetDefaults();
};
