/*
 * Ties wrapper objects to the records behind GDI handles and answers the handle-level calls. A
 * record's pWrapper points at the wrapper that owns the handle, while pTempWrapper is a wrapper
 * the record itself owns. Attach and Detach keep m_hObject and pWrapper in step, and deletion
 * through a wrapper passes through Detach first. The free functions work from the handle alone,
 * finding its record and reading its type or description.
 */
#include "platform/gdi/gdiobject.h"

#include "platform/core/debug.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/objecttable.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/rgn.h"

#include <cstring>

using namespace platform::gdi;

CGdiObject::~CGdiObject()
{
    if (m_hObject != nullptr)
        DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    GdiObject* p = FindObject(hObject);
    if (p == nullptr)
        return nullptr;
    if (p->pWrapper != nullptr)
        return p->pWrapper;
    // Made once and kept in the record, so repeated calls for an unowned handle return the same
    // pointer.
    if (!p->pTempWrapper) {
        std::unique_ptr<CGdiObject> pWrap;
        switch (p->nType) {
        case OBJ_PEN:
        case OBJ_EXTPEN: pWrap = std::make_unique<CPen>(); break;
        case OBJ_BRUSH: pWrap = std::make_unique<CBrush>(); break;
        case OBJ_FONT: pWrap = std::make_unique<CFont>(); break;
        case OBJ_BITMAP: pWrap = std::make_unique<CBitmap>(); break;
        case OBJ_REGION: pWrap = std::make_unique<CRgn>(); break;
        default: pWrap = std::make_unique<CGdiObject>(); break;
        }
        // Set directly, not through Attach: pWrapper stays null, so a real owner can still attach
        // the handle later.
        pWrap->m_hObject = hObject;
        p->pTempWrapper = std::move(pWrap);
    }
    return p->pTempWrapper.get();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    ASSERT(m_hObject == nullptr);
    GdiObject* p = FindObject(hObject);
    if (m_hObject != nullptr || p == nullptr)
        return FALSE;
    // Two owners of one handle would delete it twice.
    if (p->pWrapper != nullptr) {
        ASSERT(p->pWrapper == nullptr);
        return FALSE;
    }
    m_hObject = hObject;
    // A stock object records no owner, so any number of wrappers can hold its handle at once.
    if (!p->bStock)
        p->pWrapper = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    GdiObject* p = FindObject(h);
    // A wrapper holding a stock handle, or a temporary one, is not the recorded owner and must
    // leave pWrapper alone.
    if (p != nullptr && p->pWrapper == this)
        p->pWrapper = nullptr;
    m_hObject = nullptr;
    m_hCheckedObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Detach runs first, so neither the record nor this wrapper still refers to the other when the
    // handle is deleted.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    return Attach(::GetStockObject(nIndex));
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObject(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const
{
    return ::GetObjectType(m_hObject);
}

namespace {

// A null buffer asks for the size needed, whatever nCount is. A short buffer gets nothing, never a
// partial copy.
template <class T> int CopyOut(const T& value, int nCount, LPVOID lpObject)
{
    if (lpObject == nullptr)
        return static_cast<int>(sizeof(T));
    if (nCount < static_cast<int>(sizeof(T)))
        return 0;
    std::memcpy(lpObject, &value, sizeof(T));
    return static_cast<int>(sizeof(T));
}

} // namespace

HGDIOBJ GetStockObject(int nIndex)
{
    GdiObject* p = StockObject(nIndex);
    return p != nullptr ? HandleOf(p) : nullptr;
}

BOOL DeleteObject(HGDIOBJ hObject)
{
    return DeleteGdiObject(hObject);
}

DWORD GetObjectType(HGDIOBJ hObject)
{
    GdiObject* p = FindObject(hObject);
    return p != nullptr ? p->nType : 0;
}

int GetObject(HGDIOBJ hObject, int nCount, LPVOID lpObject)
{
    GdiObject* p = FindObject(hObject);
    if (p == nullptr || nCount < 0)
        return 0;
    switch (p->nType) {
    case OBJ_PEN:
    case OBJ_EXTPEN: {
        auto* pen = static_cast<PenObject*>(p);
        LOGPEN lp;
        lp.lopnStyle = pen->dwStyle;
        lp.lopnWidth.x = pen->nWidth;
        lp.lopnColor = pen->brush.lbColor;
        return CopyOut(lp, nCount, lpObject);
    }
    case OBJ_BRUSH: return CopyOut(static_cast<BrushObject*>(p)->lb, nCount, lpObject);
    case OBJ_FONT: return CopyOut(static_cast<FontObject*>(p)->lf, nCount, lpObject);
    // A row 5 pixels wide at 24 bits takes 120 bits: (120 + 15) / 16 * 2 gives 16 bytes, one more
    // than the pixels fill.
    case OBJ_BITMAP: {
        auto* bmp = static_cast<BitmapObject*>(p);
        BITMAP bm;
        bm.bmWidth = bmp->image.width();
        bm.bmHeight = bmp->image.height();
        // Device-dependent rows are padded to 16 bits.
        bm.bmWidthBytes = (bm.bmWidth * bmp->nBitsPixel + 15) / 16 * 2;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = static_cast<WORD>(bmp->nBitsPixel);
        return CopyOut(bm, nCount, lpObject);
    }
    // Regions end here too, having no description to copy.
    default: return 0;
    }
}
