/*
 * Manages device contexts apart from their drawing: the link between a CDC and its handle, the
 * saved states, the selected objects and the drawing attributes. Attributes and selected objects
 * live together in the DeviceContext's m_state, so SaveDC and RestoreDC copy them as one value.
 * The SelectObject overloads for pens, brushes, fonts and bitmaps end in SelectFound, which swaps
 * a slot of that state. Bitmaps need more care: pSelectedInto names the memory DC that holds one,
 * and it must agree with both the current and the saved states.
 */
#include "platform/gdi/dc.h"

#include "platform/core/debug.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dcaccess.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/printerdc.h"
#include "platform/gdi/rgn.h"
#include "platform/gdi/screen.h"

#include <cmath>
#include <memory>
#include <typeinfo>
#include <vector>

using namespace platform::gdi;

namespace {

// Swaps the object held by a state slot; returns the handle of the one before, or null
// when that one was deleted while selected (its handle is gone).
HGDIOBJ Swap(ObjectRef& slot, GdiObject* pObject)
{
    // The old object and its handle are read before the slot is overwritten, because the slot is
    // the only place they are found.
    GdiObject* pOld = slot.get();
    HGDIOBJ hOld = pOld != nullptr && !pOld->bDeletePending ? HandleOf(pOld) : nullptr;
    slot = ObjectRef(pObject);
    return hOld;
}

// Saved states count as well: a bitmap replaced after SaveDC still belongs to this DC, since
// RestoreDC can bring it back.
bool StateHoldsBitmap(const DeviceContext* pDC, const GdiObject* pBitmap)
{
    if (pDC->m_state.bitmap.get() == pBitmap)
        return true;
    for (const DcState& s : pDC->m_saved)
        if (s.bitmap.get() == pBitmap)
            return true;
    return false;
}

// The previous bitmap of a memory DC leaves it unless a saved state still holds it.
void ReleaseBitmap(DeviceContext* pDC, GdiObject* pOld)
{
    // Call this only after the slot or the saved states have changed; before that StateHoldsBitmap
    // still finds the bitmap and the mark stays. A bitmap marked for another DC is left alone.
    auto* pBitmap = static_cast<BitmapObject*>(pOld);
    if (pBitmap != nullptr && pBitmap->pSelectedInto == pDC && !StateHoldsBitmap(pDC, pBitmap))
        pBitmap->pSelectedInto = nullptr;
}

// Selects a live object found by its handle; returns the handle of the one it replaces.
HGDIOBJ SelectFound(DeviceContext* pDC, GdiObject* p)
{
    if (pDC == nullptr || p == nullptr)
        return nullptr;
    switch (p->nType) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return Swap(pDC->m_state.pen, p);
    case OBJ_BRUSH: return Swap(pDC->m_state.brush, p);
    case OBJ_FONT: return Swap(pDC->m_state.font, p);
    case OBJ_BITMAP: {
        auto* pBitmap = static_cast<BitmapObject*>(p);
        if (pDC->m_kind != DcKind::Memory)
            return nullptr;
        // A bitmap held by another DC is refused. Stock bitmaps are exempt and never get marked
        // below, so several DCs can hold the same one.
        if (!pBitmap->bStock && pBitmap->pSelectedInto != nullptr && pBitmap->pSelectedInto != pDC)
            return nullptr;
        // The painter of the pass draws on the bitmap that leaves.
        pDC->EndPainting();
        GdiObject* pOld = pDC->m_state.bitmap.get();
        // Holds a reference across the swap, so that ReleaseBitmap can still read the old bitmap
        // if the slot was its last user.
        ObjectRef keep(pOld);
        HGDIOBJ hOld = Swap(pDC->m_state.bitmap, p);
        if (!pBitmap->bStock)
            pBitmap->pSelectedInto = pDC;
        // Selecting the bitmap that is already in the DC must not clear the mark just set.
        if (pOld != p)
            ReleaseBitmap(pDC, pOld);
        return hOld;
    }
    // Other kinds, regions among them, have no slot here; CDC::SelectObject sends regions to
    // SelectClipRgn instead.
    default: return nullptr;
    }
}

HGDIOBJ SelectHandle(DeviceContext* pDC, HGDIOBJ hObject)
{
    return SelectFound(pDC, FindObject(hObject));
}

// The wrapper of the object a DC's slot held, as FromHandle gives it, or null where it is
// not at hand (FromHandle then makes it).
template <class Wrapper> Wrapper* HeldWrapper(const GdiObject* pOld)
{
    if (pOld == nullptr || pOld->bDeletePending)
        return nullptr;
    CGdiObject* pWrapper = pOld->pWrapper != nullptr ? pOld->pWrapper : pOld->pTempWrapper.get();
    // The exact class is required. A wrapper of a derived class gives null here and is then found
    // through FromHandle and dynamic_cast in SelectWrapper.
    return pWrapper != nullptr && typeid(*pWrapper) == typeid(Wrapper) ? static_cast<Wrapper*>(pWrapper) : nullptr;
}

// Selects the object of a wrapper when it is of one of the kinds; returns the wrapper of the
// object selected before.
template <class Wrapper> Wrapper* SelectWrapper(const CDC* pOn, const CGdiObject* pObject, DWORD nType, DWORD nType2)
{
    if (pObject == nullptr)
        return nullptr;
    // A picture selects a pen or brush for each item it draws: the wrapper's object and the
    // one it replaces are found without looking their handles up.
    GdiObject* p = WrappedObject(pObject);
    // An object of the wrong kind leaves the DC untouched. Two kinds are accepted because a pen
    // may be OBJ_PEN or OBJ_EXTPEN; the other callers pass the same kind twice.
    if (p == nullptr || (p->nType != nType && p->nType != nType2))
        return nullptr;
    DeviceContext* pDC = Impl(pOn);
    // Stays null for fonts and bitmaps, which therefore take the slower way through FromHandle
    // below.
    const ObjectRef* pSlot = nullptr;
    if (pDC != nullptr && (p->nType == OBJ_PEN || p->nType == OBJ_EXTPEN))
        pSlot = &pDC->m_state.pen;
    else if (pDC != nullptr && p->nType == OBJ_BRUSH)
        pSlot = &pDC->m_state.brush;
    // Must come before SelectFound: afterwards the slot holds the new object.
    Wrapper* pOldWrapper = pSlot != nullptr ? HeldWrapper<Wrapper>(pSlot->get()) : nullptr;
    const HGDIOBJ hOld = SelectFound(pDC, p);
    if (pOldWrapper != nullptr)
        return pOldWrapper;
    // hOld is null when the selection was refused or the old object had been deleted while
    // selected.
    return dynamic_cast<Wrapper*>(CGdiObject::FromHandle(hOld));
}

} // namespace

// ---- Handle and device --------------------------------------------------------------

CDC::~CDC()
{
    if (m_hDC != nullptr)
        DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC)
{
    DeviceContext* p = Impl(hDC);
    if (p == nullptr)
        return nullptr;
    // The owning CDC comes first. Without one, a temporary wrapper is made once and kept in the
    // DeviceContext, so repeated calls give the same pointer. It is not entered as m_pWrapper, so
    // a later Attach can still take ownership.
    if (p->m_pWrapper != nullptr)
        return p->m_pWrapper;
    if (!p->m_pTempWrapper) {
        p->m_pTempWrapper = std::make_unique<CDC>();
        p->m_pTempWrapper->m_hDC = hDC;
    }
    return p->m_pTempWrapper.get();
}

BOOL CDC::Attach(HDC hDC)
{
    ASSERT(m_hDC == nullptr);
    DeviceContext* p = Impl(hDC);
    if (m_hDC != nullptr || p == nullptr)
        return FALSE;
    if (p->m_pWrapper != nullptr) {
        // Known to be false at this point: it reports an attempt to give the DC a second owner.
        ASSERT(p->m_pWrapper == nullptr);
        return FALSE;
    }
    m_hDC = hDC;
    p->m_pWrapper = this;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    DeviceContext* p = Impl(h);
    // A temporary wrapper from FromHandle is not the owner, so detaching it must not cut the real
    // owner's link.
    if (p != nullptr && p->m_pWrapper == this)
        p->m_pWrapper = nullptr;
    m_hDC = nullptr;
    // The cached handle goes too, or later calls could skip the lookup for a DC this object no
    // longer owns.
    m_hCheckedDC = nullptr;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    HDC h = ::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr);
    if (h == nullptr)
        return FALSE;
    // Without an owner nothing would delete the new DC, so it is deleted here.
    if (!Attach(h)) {
        ::DeleteDC(h);
        return FALSE;
    }
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    // Detach runs first, so this CDC is empty whatever the deletion returns.
    return ::DeleteDC(Detach());
}

HDC CreateCompatibleDC(HDC hdc)
{
    // hdc only has to be null or live; nothing of it is passed on to the new DC.
    if (hdc != nullptr && Impl(hdc) == nullptr)
        return nullptr;
    return DeviceContext::Add(std::make_unique<DeviceContext>(DcKind::Memory, nullptr));
}

BOOL DeleteDC(HDC hdc)
{
    return DeviceContext::Delete(hdc);
}

CWnd* CDC::GetWindow() const
{
    DeviceContext* p = Impl(this);
    return p != nullptr ? p->m_pWnd : nullptr;
}

BOOL CDC::IsPrinting() const
{
    return platform::gdi::IsPrinterDC(m_hDC);
}

int CDC::GetDeviceCaps(int nIndex) const
{
    DeviceContext* p = Impl(this);
    if (p == nullptr)
        return 0;
    // A printer DC answers first; the display values below serve only when PrinterDeviceCaps
    // returns false.
    if (int nPrinterCap = 0; platform::gdi::PrinterDeviceCaps(m_hDC, nIndex, nPrinterCap))
        return nPrinterCap;
    // Window surfaces and memory DCs are the display's: its size, depth and resolution.
    const platform::ScreenMetrics screen = platform::GetScreenMetrics();
    switch (nIndex) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // Pixels to millimetres by way of inches: 1920 pixels at 96 dpi give 1920 * 25.4 / 96 = 508.
    case HORZSIZE: return static_cast<int>(std::lround(screen.nWidth * 25.4 / p->m_nDpiX));
    case VERTSIZE: return static_cast<int>(std::lround(screen.nHeight * 25.4 / p->m_nDpiY));
    case HORZRES: return screen.nWidth;
    case VERTRES: return screen.nHeight;
    case BITSPIXEL: return screen.nBitsPixel;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS: return -1;
    // A depth of 8 gives 1 << 8 = 256 colours; deeper screens report -1.
    case NUMCOLORS: return screen.nBitsPixel > 8 ? -1 : 1 << screen.nBitsPixel;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64;
    case ASPECTX:
    case ASPECTY: return 36;
    // The diagonal of a 36 by 36 pixel: 36 * 1.414 is about 50.9, rounded to 51.
    case ASPECTXY: return 51;
    case LOGPIXELSX: return p->m_nDpiX;
    case LOGPIXELSY: return p->m_nDpiY;
    case COLORRES: return 24;
    default: return 0;
    }
}

void CDC::SetAntialias(BOOL bAntialias)
{
    if (DeviceContext* p = Impl(this))
        p->m_state.bAntialias = bAntialias != FALSE;
}

BOOL CDC::GetAntialias() const
{
    DeviceContext* p = Impl(this);
    return p != nullptr && p->m_state.bAntialias;
}

// ---- State ---------------------------------------------------------------------------

int CDC::SaveDC()
{
    DeviceContext* p = Impl(this);
    if (p == nullptr)
        return 0;
    p->m_saved.push_back(p->m_state);
    // The new depth of the stack is the level's number, counted from 1; RestoreDC takes it back,
    // and 0 is left to mean failure.
    return static_cast<int>(p->m_saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr)
        return FALSE;
    const int nCount = static_cast<int>(p->m_saved.size());
    // Negative numbers count from the top: with three saved states -1 becomes 3 and -3 becomes 1,
    // while -4 becomes 0 and is refused.
    const int n = nSavedDC < 0 ? nCount + 1 + nSavedDC : nSavedDC;
    if (n <= 0 || n > nCount)
        return FALSE;
    // The painter draws on the current bitmap, so it must finish before another one takes its
    // place.
    if (p->m_saved[n - 1].bitmap.get() != p->m_state.bitmap.get())
        p->EndPainting();
    // These references keep the bitmaps alive until their marks have been dealt with, after the
    // states that held them are gone.
    ObjectRef oldBitmap = p->m_state.bitmap;
    std::vector<ObjectRef> dropped;
    // Index n - 1 is the state being restored, so only those above it are dropped: restoring level
    // 1 of 3 drops indexes 1 and 2.
    for (int i = n; i < nCount; ++i)
        dropped.push_back(p->m_saved[i].bitmap);
    p->m_state = p->m_saved[n - 1];
    // The restored level is removed along with those above it, so its number cannot be used twice.
    p->m_saved.erase(p->m_saved.begin() + (n - 1), p->m_saved.end());
    if (auto* pBitmap = p->m_state.bitmap.as<BitmapObject>(); pBitmap != nullptr && !pBitmap->bStock)
        pBitmap->pSelectedInto = p;
    // Releasing waits until m_state and m_saved are final, because StateHoldsBitmap looks at both.
    // A bitmap listed twice does no harm: the second time its mark is already null.
    if (oldBitmap.get() != p->m_state.bitmap.get())
        ReleaseBitmap(p, oldBitmap.get());
    for (const ObjectRef& ref : dropped)
        ReleaseBitmap(p, ref.get());
    return TRUE;
}

// ---- Objects -------------------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pPen)
{
    return SelectWrapper<CPen>(this, pPen, OBJ_PEN, OBJ_EXTPEN);
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return SelectWrapper<CBrush>(this, pBrush, OBJ_BRUSH, OBJ_BRUSH);
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return SelectWrapper<CFont>(this, pFont, OBJ_FONT, OBJ_FONT);
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return SelectWrapper<CBitmap>(this, pBitmap, OBJ_BITMAP, OBJ_BITMAP);
}

int CDC::SelectObject(CRgn* pRgn)
{
    return pRgn != nullptr ? SelectClipRgn(pRgn) : ERROR;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    if (pObject == nullptr)
        return nullptr;
    // A region held by a plain CGdiObject becomes the clip region. The result is null even on
    // success, as no earlier object is handed back.
    if (FindRegion(pObject->m_hObject) != nullptr) {
        SelectClipRgn(static_cast<CRgn*>(CGdiObject::FromHandle(pObject->m_hObject)));
        return nullptr;
    }
    return CGdiObject::FromHandle(SelectHandle(Impl(this), pObject->m_hObject));
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(SelectHandle(Impl(this), ::GetStockObject(nIndex)));
}

CPen* CDC::GetCurrentPen() const
{
    DeviceContext* p = Impl(this);
    return p != nullptr ? CPen::FromHandle(static_cast<HPEN>(HandleOf(p->m_state.pen.get()))) : nullptr;
}

CBrush* CDC::GetCurrentBrush() const
{
    DeviceContext* p = Impl(this);
    return p != nullptr ? CBrush::FromHandle(static_cast<HBRUSH>(HandleOf(p->m_state.brush.get()))) : nullptr;
}

CFont* CDC::GetCurrentFont() const
{
    DeviceContext* p = Impl(this);
    return p != nullptr ? CFont::FromHandle(static_cast<HFONT>(HandleOf(p->m_state.font.get()))) : nullptr;
}

CBitmap* CDC::GetCurrentBitmap() const
{
    DeviceContext* p = Impl(this);
    return p != nullptr ? CBitmap::FromHandle(static_cast<HBITMAP>(HandleOf(p->m_state.bitmap.get()))) : nullptr;
}

// ---- Attributes ----------------------------------------------------------------------

int CDC::GetROP2() const
{
    return ReadState(this, &DcState::nRop2, 0);
}

int CDC::SetROP2(int nDrawMode)
{
    // 0 lies outside R2_BLACK..R2_WHITE, so a refused mode cannot be mistaken for a previous one.
    if (nDrawMode < R2_BLACK || nDrawMode > R2_WHITE)
        return 0;
    return ExchangeState(this, &DcState::nRop2, nDrawMode, 0);
}

int CDC::GetPolyFillMode() const
{
    return ReadState(this, &DcState::nPolyFillMode, 0);
}

int CDC::SetPolyFillMode(int nPolyFillMode)
{
    if (nPolyFillMode != ALTERNATE && nPolyFillMode != WINDING)
        return 0;
    return ExchangeState(this, &DcState::nPolyFillMode, nPolyFillMode, 0);
}

BOOL CDC::SetMiterLimit(float fMiterLimit)
{
    DeviceContext* p = Impl(this);
    // Written as a negated comparison so that NaN is refused along with limits below 1.
    if (p == nullptr || !(fMiterLimit >= 1.0f))
        return FALSE;
    p->m_state.fMiterLimit = fMiterLimit;
    return TRUE;
}

BOOL CDC::GetMiterLimit(PFLOAT pfMiterLimit) const
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || pfMiterLimit == nullptr)
        return FALSE;
    *pfMiterLimit = p->m_state.fMiterLimit;
    return TRUE;
}

COLORREF CDC::GetBkColor() const
{
    return ReadState(this, &DcState::crBk, CLR_INVALID);
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    return ExchangeState(this, &DcState::crBk, crColor, CLR_INVALID);
}

int CDC::GetBkMode() const
{
    return ReadState(this, &DcState::nBkMode, 0);
}

int CDC::SetBkMode(int nBkMode)
{
    // An unknown mode leaves the current one in place; the 0 returned is neither TRANSPARENT nor
    // OPAQUE.
    if (nBkMode != TRANSPARENT && nBkMode != OPAQUE)
        return 0;
    return ExchangeState(this, &DcState::nBkMode, nBkMode, 0);
}

COLORREF CDC::GetTextColor() const
{
    return ReadState(this, &DcState::crText, CLR_INVALID);
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return ExchangeState(this, &DcState::crText, crColor, CLR_INVALID);
}

UINT CDC::GetTextAlign() const
{
    return ReadState(this, &DcState::nTextAlign, GDI_ERROR);
}

UINT CDC::SetTextAlign(UINT nFlags)
{
    // The flags are stored without a check here, unlike the modes above.
    return ExchangeState(this, &DcState::nTextAlign, nFlags, GDI_ERROR);
}
