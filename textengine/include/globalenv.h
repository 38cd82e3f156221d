// The host's environment as the library's dialogs read it: the units the host shows values in,
// the scale and places of its lengths, and its default line. One declaration serves the host
// (which fills one and registers it with InitTarvoword) and the library (which only reads it).
//
// A dialog that converts lengths takes ConversionEnv of what it was given: a host that
// registered no environment gets the default one (lengths in millimetres, sizes in points,
// scale 1:1, the default LINEENV), never a null one.
#pragma once

#include "outside/quillan2/msr.h"
#include "outside/quillanrecords/lineenv.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "textengine/include/quillan3api.h"

// The members' two slots.
constexpr int GLOBALENV_FIRST = 0;
constexpr int GLOBALENV_SECOND = 1;

class QUILLAN3_API GLOBALENV {
public:
    // The unit of each context (MSR_LENGTH, MSR_FONTSIZE).
    MSR m_Msr;
    // The scale the host shows lengths at: shown : real = first : second.
    int m_nMeasure[2] = {1, 1};
    // The most decimal places of a shown length (0: as many as the unit needs): the first for
    // lengths in general, the second for a character's edge distance.
    int m_nLayout[2] = {0, 0};
    // The host's default line: its line gap and its character's size count in measures typed
    // in lines or characters.
    LINEENV m_DefLineEnv;

    // The unit of a context.
    int GetUnit(int nContext) const { return m_Msr.GetUnit(nContext); }
    // A measure typed in a unit as line units (UnittoLine with this environment's context);
    // FALSE when the text is no measure.
    BOOL UnitToLine(LPCTSTR lpszText, LONG* pLines, int nUnit) const;
    // Line units as text in a unit (LinetoUnit), with the places of layout slot nLayout.
    void LineToUnit(LONG lLines, CString& strText, int nUnit, int nLayout = GLOBALENV_FIRST) const;
};

// The environment of a host that registered none.
QUILLAN3_API const GLOBALENV& DefaultGlobalEnv();
// The environment to convert with: pEnv, or the default one when it is null.
QUILLAN3_API const GLOBALENV& ConversionEnv(const GLOBALENV* pEnv);
