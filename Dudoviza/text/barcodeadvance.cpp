/*
 * Runs the dialog for a barcode's further options. The constructor copies the caller's values into
 * members, OnInitDialog shows them, and each control's handler writes a change back at once. OnOK
 * therefore only has to enforce the lowest resolution before closing. Nothing here restores the
 * members on cancel, so a caller should read them only after OK.
 */
#include "Dudoviza/text/barcodeadvance.h"

#include "Dudoviza/text/barcodedlg_resources.h"
#include "Dudoviza/text/barcodenamefield.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"

#include <cstdlib>
#include <cstring>

// The resolution box reports typing, choosing from the list and losing the focus separately, and
// each has its own handler.
BEGIN_MESSAGE_MAP(CBarcodeAdvance, CDialog)
    ON_CONTROL(BN_CLICKED, IDC_BARCODEADV_NEGATIVE, OnNegativeClicked)
    ON_CONTROL(BN_CLICKED, IDC_BARCODEADV_SUPERSCRIPT, OnSuperscriptClicked)
    ON_CONTROL(BN_CLICKED, IDC_BARCODEADV_TITLE, OnTitleClicked)
    ON_CONTROL(EN_CHANGE, IDC_BARCODEADV_LABEL, OnLabelChange)
    ON_CONTROL(CBN_EDITUPDATE, IDC_BARCODEADV_RESOLUTION, OnResolutionEditUpdate)
    ON_CONTROL(CBN_SELCHANGE, IDC_BARCODEADV_RESOLUTION, OnResolutionSelChange)
    ON_CONTROL(CBN_KILLFOCUS, IDC_BARCODEADV_RESOLUTION, OnResolutionKillFocus)
    ON_CONTROL(CBN_SELCHANGE, IDC_BARCODEADV_REDUCELINES, OnReduceLinesSelChange)
END_MESSAGE_MAP()

namespace {

// Leaves the last byte of the label for its terminator.
constexpr int kLabelChars = barcode::LABEL_SIZE - 1;
constexpr int kResolutionFieldChars = 5;
// What the edit update reads of the resolution field.
constexpr int kResolutionReadChars = 8;

// Comparing directly also works for negative char values, which std::isdigit does not accept.
BOOL IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

CBarcodeAdvance::CBarcodeAdvance(BOOL bNegative, BOOL bSuperscript, BOOL bTitle, const char* pszLabel,
                                 int nResolution, int nReduceLines, CWnd* pParent)
    : CDialog(IDD_BARCODEADVANCE, pParent),
      m_bNegative(bNegative),
      m_bSuperscript(bSuperscript),
      m_bTitle(bTitle),
      m_nResolution(nResolution),
      m_nReduceLines(nReduceLines)
{
    RegisterBarcodeDialogs();
    // Zeroing first guarantees a terminator, as strncpy writes none when it fills its whole count.
    // A null label stays empty.
    std::memset(m_szLabel, 0, sizeof m_szLabel);
    if (pszLabel != nullptr)
        std::strncpy(m_szLabel, pszLabel, kLabelChars);
}

BOOL CBarcodeAdvance::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* pLabel = static_cast<CEdit*>(GetDlgItem(IDC_BARCODEADV_LABEL)))
        pLabel->LimitText(kLabelChars);
    CheckDlgButton(IDC_BARCODEADV_NEGATIVE, m_bNegative ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BARCODEADV_TITLE, m_bTitle ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BARCODEADV_SUPERSCRIPT, m_bSuperscript ? BST_CHECKED : BST_UNCHECKED);
    auto* pResolution = static_cast<CComboBox*>(GetDlgItem(IDC_BARCODEADV_RESOLUTION));
    if (pResolution != nullptr)
        pResolution->LimitText(kResolutionFieldChars);
    SetDlgItemText(IDC_BARCODEADV_LABEL, barcode::NameFieldText(m_szLabel, sizeof m_szLabel));
    CString strResolution;
    strResolution.Format("%d", m_nResolution);
    SetDlgItemText(IDC_BARCODEADV_RESOLUTION, strResolution);
    // The value is itself the index in the list, as OnReduceLinesSelChange stores it.
    if (auto* pReduce = static_cast<CComboBox*>(GetDlgItem(IDC_BARCODEADV_REDUCELINES)))
        pReduce->SetCurSel(m_nReduceLines);
    return TRUE;
}

// A third, indeterminate state would count as unchecked.
BOOL CBarcodeAdvance::IsChecked(int nID) const
{
    return IsDlgButtonChecked(nID) == BST_CHECKED ? TRUE : FALSE;
}

void CBarcodeAdvance::OnNegativeClicked()
{
    m_bNegative = IsChecked(IDC_BARCODEADV_NEGATIVE);
}

void CBarcodeAdvance::OnSuperscriptClicked()
{
    m_bSuperscript = IsChecked(IDC_BARCODEADV_SUPERSCRIPT);
}

void CBarcodeAdvance::OnTitleClicked()
{
    m_bTitle = IsChecked(IDC_BARCODEADV_TITLE);
}

// The whole field is rewritten, so that the bytes after the label are the same for the same
// label whatever was typed before.
void CBarcodeAdvance::OnLabelChange()
{
    CString strLabel;
    GetDlgItemText(IDC_BARCODEADV_LABEL, strLabel);
    barcode::SetNameField(m_szLabel, sizeof m_szLabel, strLabel);
}

// Removes everything from the first to the last character that is not a digit, including digits
// between them: "1a2b3" gives positions 1 and 3, the selection 1 to 4 is cleared, and "13"
// remains. In that case the method returns without changing m_nResolution.
void CBarcodeAdvance::OnResolutionEditUpdate()
{
    CString strText;
    GetDlgItemText(IDC_BARCODEADV_RESOLUTION, strText);
    strText = strText.Left(kResolutionReadChars);
    int nFirst = -1;
    int nLast = -1;
    for (int i = 0; i < strText.GetLength(); ++i) {
        if (IsDigit(strText[i]))
            continue;
        if (nFirst < 0)
            nFirst = i;
        nLast = i;
    }
    if (nFirst >= 0) {
        auto* pResolution = static_cast<CComboBox*>(GetDlgItem(IDC_BARCODEADV_RESOLUTION));
        if (pResolution != nullptr) {
            pResolution->SetEditSel(nFirst, nLast + 1);
            pResolution->Clear();
        }
        return;
    }
    // An empty field gives 0. The minimum is not enforced here, since that would overwrite a
    // number the user is still typing.
    m_nResolution = std::atoi(strText.c_str());
}

void CBarcodeAdvance::OnResolutionSelChange()
{
    auto* pResolution = static_cast<CComboBox*>(GetDlgItem(IDC_BARCODEADV_RESOLUTION));
    if (pResolution == nullptr || pResolution->GetCurSel() < 0)
        return;
    CString strItem;
    // Reads the chosen list item, because the edit field does not show the new choice yet when
    // this notification arrives.
    pResolution->GetLBText(pResolution->GetCurSel(), strItem);
    m_nResolution = std::atoi(strItem.c_str());
}

void CBarcodeAdvance::OnResolutionKillFocus()
{
    ApplyMinResolution();
}

void CBarcodeAdvance::OnReduceLinesSelChange()
{
    if (auto* pReduce = static_cast<CComboBox*>(GetDlgItem(IDC_BARCODEADV_REDUCELINES)))
        m_nReduceLines = pReduce->GetCurSel();
}

// Raises a value that is too low, in the member and in the field together so that they agree.
// There is no upper limit here.
void CBarcodeAdvance::ApplyMinResolution()
{
    if (m_nResolution >= kMinResolution)
        return;
    m_nResolution = kMinResolution;
    CString strResolution;
    strResolution.Format("%d", kMinResolution);
    SetDlgItemText(IDC_BARCODEADV_RESOLUTION, strResolution);
}

void CBarcodeAdvance::OnOK()
{
    // Needed although losing the focus does the same: Enter can press OK while the focus is still
    // in the resolution field.
    ApplyMinResolution();
    CDialog::OnOK();
}
