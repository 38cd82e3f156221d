/*
 * Edits the caller's COptionValues through a modal dialog. OnInitDialog copies the settings into
 * members, and OnOK writes them back once the fields have been read. A length lives twice: in
 * points in a member ending in Pt, and as the number on show in the unit picked in the list.
 * ToPoints and FromPoints go between the two and ask the list itself for the unit, so its
 * selection must be set before either is used. Leaving a field or using its arrows carries the
 * shown number into points; a change of unit goes the other way.
 */
#include "Dudoviza/dialogs/optiondlg.h"

#include "outside/general/units.h"
#include "platform/ui/combobox.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/spinbutton.h"

#include <algorithm>
#include <iterator>

namespace {

// Bounds of the arrows' own position. The numbers in the fields are worked out by the spin
// handlers, which set their own lower limits.
constexpr int kOptionSpinLower = 0;
constexpr int kOptionSpinUpper = 100;
// Floor for the undo steps, applied when the field is left, when an arrow is used and on OK: 0 or
// -5 becomes 1.
constexpr int kFewestUndoSteps = 1;
constexpr DWORD kOptionTab = WS_TABSTOP;
constexpr short kOptionFieldWidth = 50;

// No positions are given: the entries are laid out from their order and flags. The order of the
// units is also the index that is stored and given to GetStandardUnit, so both languages must list
// them alike.
const DLGITEMDEF kOptionItems[] = {
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Duplicate Offset", .pszChinese = "再制偏移:"},
    {.nID = IDC_OPTION_DUPLICATE_H, .kind = DlgItemKind::Edit, .pszEnglish = "Horizen", .pszChinese = "水平:",
     .dwStyle = kOptionTab, .cx = kOptionFieldWidth},
    {.nID = IDC_OPTION_DUPLICATE_H_SPIN, .kind = DlgItemKind::UpDown},
    {.nID = IDC_OPTION_DUPLICATE_V, .kind = DlgItemKind::Edit, .pszEnglish = "Vertical", .pszChinese = "垂直:",
     .dwStyle = kOptionTab, .cx = kOptionFieldWidth},
    {.nID = IDC_OPTION_DUPLICATE_V_SPIN, .kind = DlgItemKind::UpDown},
    {.kind = DlgItemKind::GroupEnd},
    {.nID = IDC_OPTION_UNIT, .kind = DlgItemKind::ComboBox, .pszEnglish = "Default Unit", .pszChinese = "缺省单位:",
     .dwStyle = WS_VSCROLL | kOptionTab, .cx = 60, .pszItemsEnglish = "Pound\nmm\ncm\ninch\ndegree\nPICA",
     .pszItemsChinese = "磅\n毫米\n厘米\n英寸\n级\nPICA"},
    {.nID = IDC_OPTION_UNDO_STEPS, .kind = DlgItemKind::Edit, .pszEnglish = "Undo steps", .pszChinese = "撤消步数:",
     .dwStyle = ES_NUMBER | kOptionTab, .cx = kOptionFieldWidth},
    {.nID = IDC_OPTION_UNDO_STEPS_SPIN, .kind = DlgItemKind::UpDown},
    {.nID = IDC_OPTION_NUDGE, .kind = DlgItemKind::Edit, .pszEnglish = "Microadjust", .pszChinese = "微调距离:",
     .dwStyle = kOptionTab, .cx = kOptionFieldWidth},
    {.nID = IDC_OPTION_NUDGE_SPIN, .kind = DlgItemKind::UpDown},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消",
     .nLayout = DLI_SAMEROW},
};

const DLGTEMPLATEDEF kOptionTemplates[] = {
    {.nID = IDD_OPTIONS, .pszEnglish = "Parameters", .pszChinese = "参数设置", .pItems = kOptionItems,
     .nItems = std::size(kOptionItems)},
};

// Cuts the reported change down to its sign, so an accelerated change of 5 still moves the number
// by 1. The cast holds for UDN_DELTAPOS, whose header is an NMUPDOWN.
int OptionSpinStep(NMHDR* pNMHDR)
{
    const int nDelta = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    return nDelta > 0 ? 1 : nDelta < 0 ? -1 : 0;
}

} // namespace

// The local static makes this a one-time registration, however many dialogs are constructed.
void RegisterOptionDialogTemplate()
{
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kOptionTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

// Keeps the pointer, not a copy: the settings must outlive the dialog and must not be null, as
// OnInitDialog and OnOK use them directly. The template is registered here so that it is known
// before the window is created.
COptionDlg::COptionDlg(COptionValues* pValues, CWnd* pParent) : CDialog(IDD_OPTIONS, pParent), m_pValues(pValues)
{
    RegisterOptionDialogTemplate();
}

// There is no handler for a change of text, so a half-typed number is not converted.
BEGIN_MESSAGE_MAP(COptionDlg, CDialog)
    ON_CONTROL(CBN_SELCHANGE, IDC_OPTION_UNIT, OnUnitChanged)
    ON_CONTROL(EN_KILLFOCUS, IDC_OPTION_NUDGE, OnNudgeKillFocus)
    ON_CONTROL(EN_KILLFOCUS, IDC_OPTION_DUPLICATE_H, OnDuplicateHKillFocus)
    ON_CONTROL(EN_KILLFOCUS, IDC_OPTION_DUPLICATE_V, OnDuplicateVKillFocus)
    ON_CONTROL(EN_KILLFOCUS, IDC_OPTION_UNDO_STEPS, OnUndoStepsKillFocus)
    ON_NOTIFY(UDN_DELTAPOS, IDC_OPTION_NUDGE_SPIN, OnNudgeSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_OPTION_DUPLICATE_H_SPIN, OnDuplicateHSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_OPTION_DUPLICATE_V_SPIN, OnDuplicateVSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_OPTION_UNDO_STEPS_SPIN, OnUndoStepsSpin)
END_MESSAGE_MAP()

void COptionDlg::DoDataExchange(CDataExchange* pDX)
{
    // Moves the shown numbers; the unit is absent because UnitIndex reads it from the list. One
    // transfer covers all four fields, so an unreadable number in one of them stops the handlers
    // of the others too.
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_OPTION_DUPLICATE_H, m_dDuplicateH);
    DDX_Text(pDX, IDC_OPTION_DUPLICATE_V, m_dDuplicateV);
    DDX_Text(pDX, IDC_OPTION_UNDO_STEPS, m_nUndoSteps);
    DDX_Text(pDX, IDC_OPTION_NUDGE, m_dMicroadjust);
}

BOOL COptionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_dNudgePt = m_pValues->dNudge;
    m_dDuplicateXPt = m_pValues->dDuplicateX;
    m_dDuplicateYPt = m_pValues->dDuplicateY;
    m_nUndoSteps = static_cast<int>(m_pValues->nUndoSteps);
    // Must come before ShowLengths, which converts into whatever unit the list has selected.
    if (auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_OPTION_UNIT)))
        pList->SetCurSel(m_pValues->nUnitIndex);
    for (int nID : {IDC_OPTION_DUPLICATE_H_SPIN, IDC_OPTION_DUPLICATE_V_SPIN, IDC_OPTION_UNDO_STEPS_SPIN,
                    IDC_OPTION_NUDGE_SPIN}) {
        if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(nID)))
            pSpin->SetRange32(kOptionSpinLower, kOptionSpinUpper);
    }
    // Its transfer to the window also puts the undo steps on show.
    ShowLengths();
    return TRUE;
}

// Gives -1 when there is no list; the callers pass the index on as it is.
int COptionDlg::UnitIndex() const
{
    auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_OPTION_UNIT));
    return pList != nullptr ? pList->GetCurSel() : -1;
}

double COptionDlg::ToPoints(double dValue) const
{
    return LengthConvert(dValue, GetStandardUnit(UnitIndex()), UNIT_POINT, 0);
}

double COptionDlg::FromPoints(double dPoints) const
{
    return LengthConvert(dPoints, UNIT_POINT, GetStandardUnit(UnitIndex()), 0);
}

// Starts from the points each time, so repeated changes of unit do not pile up rounding.
void COptionDlg::ShowLengths()
{
    m_dMicroadjust = FromPoints(m_dNudgePt);
    m_dDuplicateH = FromPoints(m_dDuplicateXPt);
    m_dDuplicateV = FromPoints(m_dDuplicateYPt);
    UpdateData(FALSE);
}

void COptionDlg::OnUnitChanged()
{
    ShowLengths();
}

// The transfer reads all the fields, but only this one is carried into points; the offsets keep
// the exact values they had.
void COptionDlg::OnNudgeKillFocus()
{
    if (UpdateData(TRUE))
        m_dNudgePt = ToPoints(m_dMicroadjust);
}

void COptionDlg::OnDuplicateHKillFocus()
{
    if (UpdateData(TRUE))
        m_dDuplicateXPt = ToPoints(m_dDuplicateH);
}

void COptionDlg::OnDuplicateVKillFocus()
{
    if (UpdateData(TRUE))
        m_dDuplicateYPt = ToPoints(m_dDuplicateV);
}

void COptionDlg::OnUndoStepsKillFocus()
{
    if (!UpdateData(TRUE))
        return;
    m_nUndoSteps = std::max(kFewestUndoSteps, m_nUndoSteps);
    // Writes the raised number back, so the field shows what will be used.
    UpdateData(FALSE);
}

void COptionDlg::OnNudgeSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (!UpdateData(TRUE))
        return;
    // A nudge cannot go below zero: 0.5 stepped down gives -0.5 and is held at 0.
    m_dMicroadjust = std::max(0.0, m_dMicroadjust + OptionSpinStep(pNMHDR));
    UpdateData(FALSE);
    m_dNudgePt = ToPoints(m_dMicroadjust);
}

void COptionDlg::OnDuplicateHSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (!UpdateData(TRUE))
        return;
    // Offsets have no floor, so stepping down from 0 gives -1, an offset the other way.
    m_dDuplicateH += OptionSpinStep(pNMHDR);
    UpdateData(FALSE);
    m_dDuplicateXPt = ToPoints(m_dDuplicateH);
}

void COptionDlg::OnDuplicateVSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (!UpdateData(TRUE))
        return;
    m_dDuplicateV += OptionSpinStep(pNMHDR);
    UpdateData(FALSE);
    m_dDuplicateYPt = ToPoints(m_dDuplicateV);
}

void COptionDlg::OnUndoStepsSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (!UpdateData(TRUE))
        return;
    // At 1 the down arrow yields 0, which is raised to 1 again.
    m_nUndoSteps = std::max(kFewestUndoSteps, m_nUndoSteps + OptionSpinStep(pNMHDR));
    UpdateData(FALSE);
}

void COptionDlg::OnOK()
{
    // A field that cannot be read keeps the dialog open with the caller's settings untouched,
    // since nothing has been written yet.
    if (!UpdateData(TRUE))
        return;
    // A nudge typed and confirmed with Enter counts like the offsets typed alike, rather
    // than being dropped because its field was never left.
    m_dNudgePt = ToPoints(m_dMicroadjust);
    m_pValues->dNudge = m_dNudgePt;
    // The floor is applied before the cast; a negative count would otherwise turn into a huge
    // unsigned one.
    m_pValues->nUndoSteps = static_cast<unsigned>(std::max(kFewestUndoSteps, m_nUndoSteps));
    m_pValues->nUnitIndex = UnitIndex();
    m_pValues->dDuplicateX = ToPoints(m_dDuplicateH);
    m_pValues->dDuplicateY = ToPoints(m_dDuplicateV);
    EndDialog(IDOK);
}
