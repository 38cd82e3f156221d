// CBrush: solid, hatched and null brushes. Hatches are 8 x 8 patterns aligned to the
// device origin; their gaps take the background colour when the background mode is OPAQUE.
#pragma once

#include "platform/gdi/gdiobject.h"

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor);
    CBrush(int nIndex, COLORREF crColor);

    static CBrush* FromHandle(HBRUSH hBrush);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
    int GetLogBrush(LOGBRUSH* pLogBrush) const;
};

HBRUSH CreateSolidBrush(COLORREF color);
// NULL for a hatch index outside HS_HORIZONTAL..HS_DIAGCROSS.
HBRUSH CreateHatchBrush(int iHatch, COLORREF color);
// Solid, hatched, null and pattern brushes (a pattern with its rows packed in lbHatch, row 0 in
// the low byte: patternbrush.h); NULL for other styles.
HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush);
