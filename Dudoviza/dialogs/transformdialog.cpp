/*
 * Runs the number fields, reference cells and unit lists that the transform dialogs have in
 * common. ReadField takes typed text into a member; ShowValues and ShowNumber round a member to
 * three decimals and write it out. Writing a field sets off its change handler, so members are
 * rounded and texts made before the write. The nine cells are kept to one choice by code, and
 * CellColumn and CellRow translate a cell into a side of the bounds for ReferencePoint.
 */
#include "Dudoviza/dialogs/transformdialog.h"

#include "outside/general/units.h"
#include "platform/core/numtext.h"
#include "platform/core/stringtable.h"
#include "platform/ui/combobox.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/dataexchange.h"


CFPoint BoundsCentre(const CFRect& rcBound)
{
    return rcBound.CenterPoint();
}

int CellColumn(int nCellID)
{
    switch (nCellID) {
    case IDC_CELL_UPPER_LEFT:
    case IDC_CELL_MIDDLE_LEFT:
    case IDC_CELL_LOWER_LEFT:
        return -1;
    case IDC_CELL_UPPER_RIGHT:
    case IDC_CELL_MIDDLE_RIGHT:
    case IDC_CELL_LOWER_RIGHT:
        return 1;
    default:
        return 0;
    }
}

int CellRow(int nCellID)
{
    switch (nCellID) {
    case IDC_CELL_UPPER_LEFT:
    case IDC_CELL_UPPER_CENTRE:
    case IDC_CELL_UPPER_RIGHT:
        return 1;
    case IDC_CELL_LOWER_LEFT:
    case IDC_CELL_LOWER_CENTRE:
    case IDC_CELL_LOWER_RIGHT:
        return -1;
    default:
        return 0;
    }
}

// With left 10, right 50, top 20 and bottom 80, the upper left cell has column -1 and row 1 and
// gives (10, 80), since bottom holds the larger y. kNoCell falls into both defaults and gives the
// centre.
CFPoint ReferencePoint(const CFRect& rcBound, int nCellID)
{
    const CFPoint centre = BoundsCentre(rcBound);
    const int nColumn = CellColumn(nCellID);
    const int nRow = CellRow(nCellID);
    return {nColumn < 0 ? rcBound.left : nColumn > 0 ? rcBound.right : centre.x,
            nRow < 0 ? rcBound.top : nRow > 0 ? rcBound.bottom : centre.y};
}

int UnitCodeFromIndex(int nIndex)
{
    return GetStandardUnit(nIndex);
}

double UnitToPoints(double dValue, int nUnitIndex)
{
    return LengthConvert(dValue, UnitCodeFromIndex(nUnitIndex), UNIT_POINT, 0);
}

double PointsToUnit(double dPoints, int nUnitIndex)
{
    return LengthConvert(dPoints, UNIT_POINT, UnitCodeFromIndex(nUnitIndex), 0);
}

CTransformDialog::CTransformDialog(UINT nIDTemplate, const CFRect& rcBound)
    : CDialog(nIDTemplate, nullptr), m_rcBound(rcBound)
{
    RegisterTransformDialogTemplates();
}

BOOL CTransformDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The image is found by its id because the constructor registered it together with the
    // templates.
    m_bmAxes.Attach(::LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_COORDINATE_ANGLE)));
    if (CWnd* pPicture = GetDlgItem(IDC_TRANSFORM_AXES))
        pPicture->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_bmAxes.m_hObject));
    return TRUE;
}

void CTransformDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TRANSFORM_H, m_fH);
    DDX_Text(pDX, IDC_TRANSFORM_V, m_fV);
}

int CTransformDialog::ChooseCell(int nCellID)
{
    // Check boxes do not exclude one another as radio buttons do, so the other cells are cleared
    // here.
    for (int nID : kReferenceCells)
        SetChecked(nID, nID == nCellID);
    return nCellID;
}

void CTransformDialog::ClearCells()
{
    for (int nID : kReferenceCells)
        SetChecked(nID, FALSE);
}

int CTransformDialog::FirstSetCell() const
{
    for (int nID : kReferenceCells) {
        if (IsChecked(nID))
            return nID;
    }
    return kNoCell;
}

void CTransformDialog::EnableCells(BOOL bEnable)
{
    for (int nID : kReferenceCells) {
        if (CWnd* pCell = GetDlgItem(nID))
            pCell->EnableWindow(bEnable);
    }
}

void CTransformDialog::HideModeBoxInChinese(int nID)
{
    if (platform::GetLanguage() != platform::Language::Chinese)
        return;
    if (CWnd* pBox = GetDlgItem(nID))
        pBox->ShowWindow(SW_HIDE);
}

BOOL CTransformDialog::IsChecked(int nID) const
{
    return IsDlgButtonChecked(nID) == BST_CHECKED;
}

void CTransformDialog::SetChecked(int nID, BOOL bCheck)
{
    CheckDlgButton(nID, bCheck ? BST_CHECKED : BST_UNCHECKED);
}

// Shown with a decimal point whatever the user's locale, as the fields read it.
static CString ShownText(double dValue)
{
    CString strText;
    strText.Format("%.3f", dValue);
    return strText;
}

// For example, 2.34567 is shown as 2.346, and 2.346 is returned.
double CTransformDialog::ShownValue(double dValue)
{
    return platform::AtoF(ShownText(dValue));
}

void CTransformDialog::ShowValues()
{
    // Both texts are made before either field is written. Writing H runs a handler that reads V's
    // old text into m_fV, so a V text made after that would show the old number.
    const CString szH = ShownText(m_fH);
    const CString szV = ShownText(m_fV);
    m_fH = platform::AtoF(szH);
    m_fV = platform::AtoF(szV);
    // Each write is a change of its field: the handlers read both fields back, so after the
    // second write the members hold the shown numbers again.
    SetDlgItemText(IDC_TRANSFORM_H, szH);
    SetDlgItemText(IDC_TRANSFORM_V, szV);
}

void CTransformDialog::ShowNumber(int nID, double& dValue)
{
    const CString strText = ShownText(dValue);
    dValue = platform::AtoF(strText);
    SetDlgItemText(nID, strText);
}

BOOL CTransformDialog::ReadField(int nID, double& dValue) const
{
    CString strText;
    GetDlgItemText(nID, strText);
    char* pEnd = nullptr;
    const double d = platform::StrToD(strText, &pEnd);
    // The end pointer stays at the start of the text when no number could be read, as for "-" or
    // an empty field. Text after a number is ignored: "12abc" reads as 12.
    if (pEnd == static_cast<LPCTSTR>(strText))
        return FALSE;
    dValue = d;
    return TRUE;
}

void CTransformDialog::ReadFieldsQuietly()
{
    ReadField(IDC_TRANSFORM_H, m_fH);
    ReadField(IDC_TRANSFORM_V, m_fV);
}

// Gives -1 both for a dialog without the list and for a list without a selection;
// kDefaultTransformUnitIndex is not put in here.
int CTransformDialog::UnitIndex(int nListID) const
{
    auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(nListID));
    return pList != nullptr ? pList->GetCurSel() : -1;
}

void CTransformDialog::SelectUnitIndex(int nListID, int nIndex)
{
    if (auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(nListID)))
        pList->SetCurSel(nIndex);
}

int CTransformDialog::SpinStep(NMHDR* pNMHDR)
{
    const int nDelta = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    // The signs are turned round because an up-down control left at its default range, 100 down to
    // 0, reports a negative delta for its upper arrow.
    return nDelta < 0 ? 1 : nDelta > 0 ? -1 : 0;
}
