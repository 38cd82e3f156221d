// The measurement settings of a host: the unit code (lineunits.h) the host shows each kind of
// value in. Context 0 is lengths, context 1 font sizes.
#pragma once

#include "outside/quillan2/lineunits.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

constexpr int MSR_LENGTH = 0;
constexpr int MSR_FONTSIZE = 1;
constexpr int MSR_CONTEXTS = 2;

class MSR {
public:
    WORD m_wUnit[MSR_CONTEXTS] = {WORD(LINEUNIT_MM), WORD(LINEUNIT_POINT)};

    // The unit of a context; 0 (no unit) for a context that does not exist.
    int GetUnit(int nContext) const;
    void SetUnit(int nContext, int nUnit);
    // The name of the context's unit (GetUnitStr); empty when it is no unit.
    void GetsMsrStr(CString& strName, int nContext) const;
};
