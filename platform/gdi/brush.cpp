/*
 * Makes brush objects and hands them to CBrush wrappers. The solid and hatch creators only fill in
 * a LOGBRUSH; CreateBrushIndirect checks it, copies it into a new object and adds that to the
 * object table, and the class methods attach the resulting handle.
 */
#include "platform/gdi/brush.h"

#include "platform/core/debug.h"
#include "platform/gdi/objecttable.h"
#include "platform/gdi/patternbrush.h"

using namespace platform::gdi;

CBrush::CBrush(COLORREF crColor)
{
    VERIFY(CreateSolidBrush(crColor));
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    VERIFY(CreateHatchBrush(nIndex, crColor));
}

CBrush* CBrush::FromHandle(HBRUSH hBrush)
{
    // The cast gives null when the handle's wrapper is of another class than CBrush.
    return dynamic_cast<CBrush*>(CGdiObject::FromHandle(hBrush));
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return Attach(::CreateBrushIndirect(lpLogBrush));
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const
{
    return GetObject(static_cast<int>(sizeof(LOGBRUSH)), pLogBrush);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    // lbHatch stays unset here; CreateBrushIndirect zeroes it for a solid brush.
    LOGBRUSH lb;
    lb.lbStyle = BS_SOLID;
    lb.lbColor = color;
    return CreateBrushIndirect(&lb);
}

HBRUSH CreateHatchBrush(int iHatch, COLORREF color)
{
    LOGBRUSH lb;
    lb.lbStyle = BS_HATCHED;
    lb.lbColor = color;
    lb.lbHatch = static_cast<ULONG_PTR>(iHatch);
    // A negative index is refused here, one above HS_DIAGCROSS by the range check in
    // CreateBrushIndirect.
    return iHatch < 0 ? nullptr : CreateBrushIndirect(&lb);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush)
{
    if (plbrush == nullptr)
        return nullptr;
    // Pattern brushes keep their rows in the hatch word (patterntile.h).
    const bool bPattern = plbrush->lbStyle == BS_PATTERN;
    if (plbrush->lbStyle != BS_SOLID && plbrush->lbStyle != BS_NULL && plbrush->lbStyle != BS_HATCHED && !bPattern)
        return nullptr;
    if (plbrush->lbStyle == BS_HATCHED && plbrush->lbHatch > static_cast<ULONG_PTR>(HS_DIAGCROSS))
        return nullptr;
    auto p = std::make_unique<BrushObject>();
    p->lb = *plbrush;
    // Solid and null brushes use no hatch, so whatever the caller left in that field is not kept.
    if (p->lb.lbStyle != BS_HATCHED && !bPattern)
        p->lb.lbHatch = 0;
    return static_cast<HBRUSH>(AddObject(std::move(p)));
}
