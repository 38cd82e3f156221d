/*
 * Shows unit codes as names in a dialog's drop-down list and maps the chosen index back through
 * m_Units, looking the control up by its id at each use.
 */
#include "outside/quillan2/unitlist.h"

#include "outside/quillan2/lineunits.h"
#include "platform/ui/combobox.h"

#include <algorithm>

namespace {

CComboBox* UnitComboOf(CWnd* pParent, int nID)
{
    return pParent != nullptr ? static_cast<CComboBox*>(pParent->GetDlgItem(nID)) : nullptr;
}

} // namespace

// The codes are copied, so the caller's array need not outlive the constructor; a negative count
// gives an empty list.
CUnitList::CUnitList(CWnd* pParent, int nID, const int* pUnits, int nCount, int nInitialUnit)
    : m_pParent(pParent), m_nID(nID), m_Units(pUnits, pUnits + std::max(nCount, 0))
{
    if (CComboBox* pList = UnitComboOf(m_pParent, m_nID)) {
        pList->ResetContent();
        for (int nUnit : m_Units) {
            CString name;
            GetUnitStr(nUnit, name);
            // Entry i must stay the name of m_Units[i], so the list must keep insertion order.
            pList->AddString(name);
        }
    }
    if (!SetCurSel(nInitialUnit) && !m_Units.empty())
        SetCurSel(m_Units.front());
}

int CUnitList::GetCurSel() const
{
    const CComboBox* pList = UnitComboOf(m_pParent, m_nID);
    const int nIndex = pList != nullptr ? pList->GetCurSel() : -1;
    // Index -1, from no selection or no control, falls through to the first code, or 0 without
    // codes.
    if (nIndex >= 0 && nIndex < int(m_Units.size()))
        return m_Units[size_t(nIndex)];
    return m_Units.empty() ? 0 : m_Units.front();
}

BOOL CUnitList::SetCurSel(int nUnit)
{
    // A code held twice selects its first entry.
    const auto it = std::find(m_Units.begin(), m_Units.end(), nUnit);
    CComboBox* pList = UnitComboOf(m_pParent, m_nID);
    if (it == m_Units.end() || pList == nullptr)
        return FALSE;
    pList->SetCurSel(int(it - m_Units.begin()));
    return TRUE;
}
