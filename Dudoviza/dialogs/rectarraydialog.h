// CRectArrayDialog: the values of the Array command: rows and columns with their offsets,
// "Dense" offsets from the selection's size, the continuous variant, colour and width
// gradients across and down.
#pragma once

#include "Dudoviza/dialogs/arraydialog.h"
#include "Dudoviza/document/arrayparams.h"

constexpr int IDC_RECTARRAY_ROWS = 1101;
constexpr int IDC_RECTARRAY_ROWS_SPIN = 1199;
constexpr int IDC_RECTARRAY_ROWOFFSETX = 1104;
constexpr int IDC_RECTARRAY_ROWOFFSETX_SPIN = 1188;
constexpr int IDC_RECTARRAY_ROWOFFSETY = 1107;
constexpr int IDC_RECTARRAY_ROWOFFSETY_SPIN = 1200;
constexpr int IDC_RECTARRAY_ROWDENSE = 1197;
constexpr int IDC_RECTARRAY_COLUMNS = 1103;
constexpr int IDC_RECTARRAY_COLUMNS_SPIN = 1201;
constexpr int IDC_RECTARRAY_COLOFFSETX = 1105;
constexpr int IDC_RECTARRAY_COLOFFSETX_SPIN = 1194;
constexpr int IDC_RECTARRAY_COLOFFSETY = 1108;
constexpr int IDC_RECTARRAY_COLOFFSETY_SPIN = 1203;
constexpr int IDC_RECTARRAY_COLDENSE = 1208;
constexpr int IDC_RECTARRAY_CONTINUOUS = 1128;

class CRectArrayDialog : public CArrayDialog, public CRectArrayParam {
public:
    // The selection's bounds in points; the view is the parent.
    CRectArrayDialog(const CFRect& rcSelection, CDrawingView* pView);

    BOOL WriteToIni() override;
    BOOL ReadFromIni() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    CArrayUnitParam& UnitParam() override { return *this; }
    const CArrayUnitParam& UnitParam() const override { return *this; }
    COLORSTRUCT* SwatchColor(int nIDCtl) override;
    void OnValuesAccepted() override;
    void OnUnitChange();
    void OnColumnDense();
    void OnRowDense();
    void OnContinuous();
    void OnRowsSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnColumnsSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRowOffsetXSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRowOffsetYSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnColumnOffsetXSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnColumnOffsetYSpin(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void SetDefaults();
    BOOL IsChecked(int nID) const;
    // An offset up or down by one point in the dialog's unit.
    void StepOffset(double& fOffset, NMHDR* pNMHDR, LRESULT* pResult);
};
