// CPen: cosmetic pens (one device pixel whatever the mapping) and geometric pens (a width
// in logical units, scaled by the mapping, with end caps, joins and user dash lengths).
//
// CreatePen makes a cosmetic pen for width 0; a wider one is geometric with round caps
// and joins, and draws solid whatever its dash style, as on Windows. ExtCreatePen makes
// either kind explicitly.
#pragma once

#include "platform/gdi/gdiobject.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0, const DWORD* lpStyle = nullptr);

    static CPen* FromHandle(HPEN hPen);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    // The ExtCreatePen form.
    BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0, const DWORD* lpStyle = nullptr);
    BOOL CreatePenIndirect(const LOGPEN* lpLogPen);
    int GetLogPen(LOGPEN* pLogPen) const;
};

HPEN CreatePen(int iStyle, int cWidth, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* plpen);
// NULL for what Windows refuses: an unknown style, a cosmetic pen wider than 1 or with a
// brush that is not solid, a user style without lengths or with more than 16, lengths
// without PS_USERSTYLE, a geometric PS_ALTERNATE.
HPEN ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH* plbrush, DWORD cStyle, const DWORD* pstyle);
