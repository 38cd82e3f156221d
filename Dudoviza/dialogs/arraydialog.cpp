/*
 * Supplies the shared behaviour of the array dialogs: closing with OK, colour swatches, unit
 * conversion, count steps and access to the first selected item. The derived class provides its
 * values through UnitParam and SwatchColor, and the code here works on them by reference.
 * UpdateData moves values between members and controls, so handlers that change a member read the
 * fields first and show them again afterwards. The unit list is handled apart from that exchange,
 * through GetUnitSelection and SelectUnit.
 */
#include "Dudoviza/dialogs/arraydialog.h"

#include "Dudoviza/dialogs/arraydialogresources.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/arrayparams.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/tools/drawingview.h"
#include "outside/general/units.h"
#include "outside/generalui/colordlg.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/combobox.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/spinbutton.h"

#include <algorithm>

namespace {

// Grey drawn round each swatch, kSwatchInset wide on every side.
constexpr COLORREF kSwatchFrame = RGB(128, 128, 128);
constexpr int kSwatchInset = 4;

} // namespace

CArrayDialog::CArrayDialog(UINT nIDTemplate, CDrawingView* pView, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_pView(pView)
{
    // A derived class passes in only a template id; the template behind it must be registered
    // before DoModal builds the window.
    RegisterArrayDialogTemplates();
}

// Each entry is a range of a single id. The range form passes the id to the handler, while one
// range from 1346 to 1353 would also take in ids that are not swatches.
BEGIN_MESSAGE_MAP(CArrayDialog, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ARRAY_COLORFROM, IDC_ARRAY_COLORFROM, OnSwatchClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ARRAY_COLORTO, IDC_ARRAY_COLORTO, OnSwatchClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ARRAY_COLORTOY, IDC_ARRAY_COLORTOY, OnSwatchClicked)
END_MESSAGE_MAP()

void CArrayDialog::OnOK()
{
    // A field that fails its check keeps the dialog open with nothing written. Only then may
    // OnValuesAccepted add its values, which has to happen before WriteToIni saves them.
    if (!UpdateData(TRUE))
        return;
    OnValuesAccepted();
    WriteToIni();
    EndDialog(IDOK);
}

void CArrayDialog::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (const COLORSTRUCT* pColor = SwatchColor(nIDCtl))
        DrawSwatch(lpDrawItemStruct, *pColor);
    CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CArrayDialog::OnSwatchClicked(UINT nIDCtl)
{
    const int nID = static_cast<int>(nIDCtl);
    if (COLORSTRUCT* pColor = SwatchColor(nID))
        PickSwatchColor(nID, *pColor);
}

double CArrayDialog::PointsInUnit(double dPoints) const
{
    return LengthConvert(dPoints, UNIT_POINT, CArrayUnitParam::UnitCodeFromIndex(UnitParam().m_nLastUnitIndex), 0);
}

void CArrayDialog::ConvertToSelectedUnit(std::initializer_list<double*> lengths)
{
    // The caller must already have read the fields into the members. The old index is needed for
    // the conversion, so it is replaced only after every length has been converted.
    const int nNew = GetUnitSelection();
    const int nFrom = CArrayUnitParam::UnitCodeFromIndex(UnitParam().m_nLastUnitIndex);
    const int nTo = CArrayUnitParam::UnitCodeFromIndex(nNew);
    for (double* pLength : lengths)
        *pLength = LengthConvert(*pLength, nFrom, nTo, 0);
    UnitParam().m_nLastUnitIndex = nNew;
    UpdateData(FALSE);
}

void CArrayDialog::RememberSelectedUnit()
{
    const int nUnit = GetUnitSelection();
    // Without a selection the index is -1, and the held unit stays as it was.
    if (nUnit >= 0)
        UnitParam().m_nLastUnitIndex = nUnit;
}

void CArrayDialog::StepCount(int& nCount, NMHDR* pNMHDR, LRESULT* pResult)
{
    // nCount must be a member that DoDataExchange fills, since this call loads the typed number
    // into it. Then 30 steps up to 31, and 1 stepped down stays at 1.
    UpdateData(TRUE);
    nCount = std::max(1, nCount + SpinStep(pNMHDR));
    UpdateData(FALSE);
    *pResult = 0;
}

CAllLayer* CArrayDialog::GetDrawing() const
{
    return m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
}

CGItem* CArrayDialog::GetFirstSelected() const
{
    CAllLayer* pDrawing = GetDrawing();
    // The head of the list may be read only when the selection is not empty.
    if (pDrawing == nullptr || pDrawing->IsSelectionEmpty())
        return nullptr;
    return pDrawing->m_SelectedList.GetHead().m_pItem;
}

COLORSTRUCT CArrayDialog::FirstSelectedColor() const
{
    CGItem* pItem = GetFirstSelected();
    return pItem != nullptr ? pItem->m_LineCharacter.m_Color : COLORSTRUCT();
}

double CArrayDialog::FirstSelectedWidth() const
{
    CGItem* pItem = GetFirstSelected();
    return pItem != nullptr ? pItem->m_LineCharacter.m_dWidth : 0.0;
}

BOOL CArrayDialog::WriteColor(LPCTSTR lpszSection, LPCTSTR lpszKey, const COLORSTRUCT& color)
{
    const CString strText = color.FormatText();
    return WriteValue(lpszSection, lpszKey, INI_STRING, &strText);
}

BOOL CArrayDialog::ReadColor(LPCTSTR lpszSection, LPCTSTR lpszKey, COLORSTRUCT& color)
{
    CString strText;
    if (!ReadValue(lpszSection, lpszKey, INI_STRING, &strText))
        return FALSE;
    // The text restores the colour itself; the cached RGB is derived from it and so must be
    // computed after parsing. When the read fails, the caller's colour is left unchanged.
    ParseColorString(&color, strText);
    color.szName[0] = 0;
    color.crCached = GetColorRGB(&color);
    return TRUE;
}

void CArrayDialog::DrawSwatch(LPDRAWITEMSTRUCT lpDrawItemStruct, const COLORSTRUCT& color)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rect(lpDrawItemStruct->rcItem);
    CBrush frame(kSwatchFrame);
    pDC->FillRect(&rect, &frame);
    // The fill covers the middle of the frame painted before it: a 40 by 20 rectangle keeps a 32
    // by 12 centre.
    rect.DeflateRect(kSwatchInset, kSwatchInset);
    CBrush fill(GetColorRGB(&color));
    pDC->FillRect(&rect, &fill);
}

void CArrayDialog::PickSwatchColor(int nIDButton, COLORSTRUCT& color)
{
    // Stays empty when there is no view or document, and the dialog still opens.
    CColorList colours;
    if (m_pView != nullptr && m_pView->GetDrawingDocument() != nullptr) {
        for (const COLORSTRUCT& colour : m_pView->GetDrawingDocument()->m_ColorList)
            colours.AddTail(colour);
    }
    CTeskColorDlg dialog(&colours, &color, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetColor(&color);
    // Repaints at once through OnDrawItem, which asks SwatchColor again, so color has to be the
    // member that SwatchColor returns for this button.
    if (CWnd* pButton = GetDlgItem(nIDButton)) {
        pButton->Invalidate(TRUE);
        pButton->UpdateWindow();
    }
}

void CArrayDialog::SetSpinRange(int nID, int nLower, int nUpper)
{
    if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(nID)))
        pSpin->SetRange32(nLower, nUpper);
}

int CArrayDialog::SpinStepOf(NMHDR* pNMHDR)
{
    // Keeps only the sign of the reported change: 5 gives 1, -3 gives -1 and 0 stays 0.
    const int nDelta = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    return nDelta > 0 ? 1 : nDelta < 0 ? -1 : 0;
}

void CArrayDialog::EnableControls(std::initializer_list<int> ids, BOOL bEnable)
{
    for (int nID : ids) {
        if (CWnd* pControl = GetDlgItem(nID))
            pControl->EnableWindow(bEnable);
    }
}

int CArrayDialog::GetUnitSelection() const
{
    // A list with nothing selected also reports -1, so callers have one value to test.
    auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ARRAY_UNIT));
    return pList != nullptr ? pList->GetCurSel() : -1;
}

void CArrayDialog::SelectUnit(int nIndex)
{
    if (auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ARRAY_UNIT)))
        pList->SetCurSel(nIndex);
}
