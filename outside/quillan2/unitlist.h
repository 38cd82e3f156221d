// The unit list of a dialog: a drop-down list of the dialog whose entries are the names of
// chosen unit codes (lineunits.h), read back as codes.
#pragma once

#include "platform/core/types.h"

#include <vector>

class CWnd;

class CUnitList {
public:
    // Fills the list nID of pParent with the names of the codes in order and selects the entry
    // of nInitialUnit (the first entry when the codes do not hold it).
    CUnitList(CWnd* pParent, int nID, const int* pUnits, int nCount, int nInitialUnit);

    // The code of the entry chosen; the first code when nothing is chosen.
    int GetCurSel() const;
    // Selects the entry of a code; FALSE when the list does not hold it.
    BOOL SetCurSel(int nUnit);

private:
    CWnd* m_pParent;
    int m_nID;
    std::vector<int> m_Units;
};
