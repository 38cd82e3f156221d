/*
 * Turns pen requests into PenObject records in the handle table, either from a LOGPEN-like triple
 * or from an extended style word with a brush and dash lengths. CPen's creators hand their
 * arguments to the global functions and attach the handle these return. Validation happens before
 * an object is allocated, so a refused request returns null and adds nothing to the table. What is
 * stored here is later read by StrokeOfPen and DashLengths.
 */
#include "platform/gdi/pen.h"

#include "platform/core/debug.h"
#include "platform/gdi/objecttable.h"

#include <cstdlib>

using namespace platform::gdi;

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    VERIFY(CreatePen(nPenStyle, nWidth, crColor));
}

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    VERIFY(CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle));
}

CPen* CPen::FromHandle(HPEN hPen)
{
    return dynamic_cast<CPen*>(CGdiObject::FromHandle(hPen));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    // Checked before the casts below, since a negative value would wrap to a huge DWORD: -1 would
    // arrive as 4294967295.
    if (nWidth < 0 || nStyleCount < 0)
        return FALSE;
    return Attach(::ExtCreatePen(static_cast<DWORD>(nPenStyle), static_cast<DWORD>(nWidth), pLogBrush,
                                 static_cast<DWORD>(nStyleCount), lpStyle));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lpLogPen)
{
    return Attach(::CreatePenIndirect(lpLogPen));
}

int CPen::GetLogPen(LOGPEN* pLogPen) const
{
    return GetObject(static_cast<int>(sizeof(LOGPEN)), pLogPen);
}

HPEN CreatePen(int iStyle, int cWidth, COLORREF color)
{
    const DWORD style = static_cast<DWORD>(iStyle) & PS_STYLE_MASK;
    // Bits outside the style mask, such as cap or join flags, are refused rather than dropped. The
    // last test also refuses PS_USERSTYLE and PS_ALTERNATE, which only ExtCreatePen accepts.
    if (iStyle < 0 || static_cast<DWORD>(iStyle) != style || style > PS_INSIDEFRAME)
        return nullptr;
    auto p = std::make_unique<PenObject>(OBJ_PEN);
    // The sign of the width is ignored, so -3 gives a pen 3 units wide.
    p->nWidth = std::abs(cWidth);
    p->bFromCreatePen = true;
    p->brush.lbColor = color;
    if (p->nWidth > 0) {
        // A pen of some width is geometric with round ends; dashes need a thin pen.
        p->bGeometric = true;
        // A width of exactly 1 keeps its dash style, and StrokeOfPen draws the dashes only while
        // the scaled width stays at one pixel. At a scale of 2 the same pen strokes solid.
        p->dwStyle = style | PS_ENDCAP_ROUND | PS_JOIN_ROUND;
        if (p->nWidth > 1 && style != PS_NULL)
            p->dwStyle = PS_SOLID;
    } else {
        p->dwStyle = style == PS_INSIDEFRAME ? PS_SOLID : style;
    }
    return static_cast<HPEN>(AddObject(std::move(p)));
}

HPEN CreatePenIndirect(const LOGPEN* plpen)
{
    if (plpen == nullptr)
        return nullptr;
    return CreatePen(static_cast<int>(plpen->lopnStyle), plpen->lopnWidth.x, plpen->lopnColor);
}

HPEN ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH* plbrush, DWORD cStyle, const DWORD* pstyle)
{
    if (plbrush == nullptr)
        return nullptr;
    const DWORD style = iPenStyle & PS_STYLE_MASK;
    const DWORD type = iPenStyle & PS_TYPE_MASK;
    const DWORD cap = iPenStyle & PS_ENDCAP_MASK;
    const DWORD join = iPenStyle & PS_JOIN_MASK;
    const DWORD known = PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK | PS_TYPE_MASK;
    if ((iPenStyle & ~known) != 0 || style > PS_ALTERNATE || cap > PS_ENDCAP_FLAT || join > PS_JOIN_MITER)
        return nullptr;
    if (type != PS_COSMETIC && type != PS_GEOMETRIC)
        return nullptr;
    if (style == PS_USERSTYLE) {
        if (cStyle == 0 || cStyle > 16 || pstyle == nullptr)
            return nullptr;
    } else if (cStyle != 0) {
        // Only the count decides here: with a count of 0, pstyle is never read.
        return nullptr;
    }
    if (type == PS_COSMETIC) {
        // The width must be exactly 1, so 0 is refused too.
        if (cWidth != 1 || plbrush->lbStyle != BS_SOLID)
            return nullptr;
    } else {
        if (style == PS_ALTERNATE)
            return nullptr;
        if (plbrush->lbStyle != BS_SOLID && plbrush->lbStyle != BS_NULL && plbrush->lbStyle != BS_HATCHED)
            return nullptr;
        if (plbrush->lbStyle == BS_HATCHED && plbrush->lbHatch > static_cast<ULONG_PTR>(HS_DIAGCROSS))
            return nullptr;
        // The width is stored as an int below, so it has to fit in one.
        if (cWidth > 0x7FFFFFFF)
            return nullptr;
    }
    auto p = std::make_unique<PenObject>(OBJ_EXTPEN);
    p->dwStyle = iPenStyle & ~PS_TYPE_MASK;
    p->bGeometric = type == PS_GEOMETRIC;
    // A cosmetic pen stores 0 because StrokeOfPen takes its width as one pixel without reading
    // this field.
    p->nWidth = p->bGeometric ? static_cast<int>(cWidth) : 0;
    p->brush = *plbrush;
    if (style == PS_USERSTYLE)
        p->userStyle.assign(pstyle, pstyle + cStyle);
    return static_cast<HPEN>(AddObject(std::move(p)));
}
