// Painting: the surfaces of drawing windows, invalidation, update regions and paint DCs.
#include "platform/ui/wnd.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/surface.h"
#include "platform/ui/caret.h"
#include "platform/ui/qtbridge.h"

#include <QWidget>

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform::ui {
namespace {

// Ends the open pass, if there is one. The field is cleared before the call, so the same DC cannot
// be ended twice.
void EndPaintPass(WndState* s)
{
    if (s->hPaintPass != nullptr)
        platform::gdi::EndSurfacePass(std::exchange(s->hPaintPass, nullptr));
}

} // namespace

// Gives null for native controls, which draw themselves, and for a surface without an image. An
// open paint pass is ended first, because the caller is about to work on the image directly.
QImage* SurfaceOf(CWnd* pWnd)
{
    WndState* s = StateOf(pWnd);
    if (s == nullptr || s->bNative)
        return nullptr;
    EndPaintPass(s);
    QImage& image = s->surface.Image();
    return image.isNull() ? nullptr : &image;
}

// Only schedules a Qt update of the rectangle. The pixels reach the screen when Qt next paints the
// widget.
void ShowSurface(CWnd* pWnd, const QRect& rect)
{
    if (QWidget* w = WidgetOf(pWnd); w != nullptr)
        w->update(rect);
}

// A window has at most one open pass, so an earlier one is ended before the new DC is recorded.
void BeginPaintPass(CWnd* pWnd, HDC hDC)
{
    WndState* s = StateOf(pWnd);
    if (s == nullptr || hDC == nullptr)
        return;
    EndPaintPass(s);
    platform::gdi::BeginSurfacePass(hDC);
    s->hPaintPass = hDC;
}

void ResizeSurface(WndState* s, const QSize& size)
{
    if (s->bNative)
        return;
    const QSize old = s->surface.Size();
    if (old == size)
        return;
    // The pass must end while the image it draws on still exists, before Resize changes it.
    EndPaintPass(s);
    s->surface.Resize(size);
    const QRect all(QPoint(0, 0), size);
    // Growing from 100 to 120 wide normally invalidates just the strip from x = 100 to 119. With
    // CS_HREDRAW, or if the old surface was empty, everything is invalid.
    const bool bRedrawAll = s->surface.Size().isEmpty() || old.isEmpty() ||
                            ((s->nClassStyle & CS_HREDRAW) && old.width() != size.width()) ||
                            ((s->nClassStyle & CS_VREDRAW) && old.height() != size.height());
    QRegion newPart = bRedrawAll ? QRegion(all) : QRegion(all).subtracted(QRegion(QRect(QPoint(0, 0), old)));
    // Older invalid parts outside the new bounds are dropped. Shrinking without the redraw styles
    // adds nothing, so no paint is requested.
    s->updateRegion = (s->updateRegion & QRegion(all)) + newPart;
    if (!newPart.isEmpty()) {
        s->bEraseNeeded = true;
        RequestPaint();
    }
}

} // namespace platform::ui

using namespace platform::ui;

namespace {

// A window's own surface DC, limited to the region when given.
HDC SurfaceDC(CWnd* pWnd, const QRegion* pRegion)
{
    QImage* pSurface = SurfaceOf(pWnd);
    if (pSurface == nullptr)
        return nullptr;
    WndState* s = StateOf(pWnd);
    HDC hDC = platform::gdi::CreateSurfaceDC(pSurface, pWnd);
    if (hDC != nullptr) {
        // DetachFromLayer reads this count to decide whether the state has to outlive the window,
        // so each DC made here must be returned through ReleaseSurfaceDC.
        ++s->nOpenDCs;
        if (pRegion != nullptr)
            platform::gdi::SetSurfaceVisibleRegion(hDC, *pRegion);
    }
    return hDC;
}

void ReleaseSurfaceDC(CWnd* pWnd, HDC hDC)
{
    if (hDC == nullptr)
        return;
    WndState* s = StateOf(pWnd);
    // The pass is forgotten before its DC is deleted, otherwise EndPaintPass would later use a
    // dead handle.
    if (s != nullptr && s->hPaintPass == hDC)
        s->hPaintPass = nullptr;
    ::DeleteDC(hDC);
    if (s != nullptr) {
        if (s->nOpenDCs > 0)
            --s->nOpenDCs;
        // What was drawn through the DC is not tracked, so the whole surface is shown again.
        ShowSurface(pWnd, s->surface.Rect());
    }
}

} // namespace

// ---------------------------------------------------------------------------- Painting

void CWnd::Invalidate(BOOL bErase)
{
    InvalidateRect(nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect)
{
    ::ValidateRect(m_hWnd, lpRect);
}

void CWnd::UpdateWindow()
{
    PaintWindowNow(this);
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase)
{
    WndState* s = m_pState;
    if (s == nullptr)
        return FALSE;
    const QRect r = s->updateRegion.boundingRect();
    if (lpRect != nullptr)
        *lpRect = r.isEmpty() ? RECT() : ToRect(r);
    if (bErase && s->bEraseNeeded && !r.isEmpty()) {
        // Cleared before the message, so the next BeginPaint does not erase a second time. The
        // update region itself stays invalid.
        s->bEraseNeeded = false;
        const QRegion region = s->updateRegion;
        if (HDC hDC = SurfaceDC(this, &region); hDC != nullptr) {
            SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC));
            ReleaseSurfaceDC(this, hDC);
        }
    }
    return !r.isEmpty();
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, void*, UINT flags)
{
    if (m_pState == nullptr)
        return FALSE;
    if (flags & RDW_INVALIDATE)
        InvalidateRect(lpRectUpdate, (flags & RDW_ERASE) != 0 && !(flags & RDW_NOERASE));
    if (flags & RDW_VALIDATE)
        ValidateRect(lpRectUpdate);
    // Children are redrawn whole, because the rectangle is in this window's coordinates. With
    // RDW_UPDATENOW they paint before this window does.
    if (flags & RDW_ALLCHILDREN) {
        const std::vector<HWND> children = m_pState->children;
        for (HWND h : children) {
            if (CWnd* p = FromHandle(h); p != nullptr)
                p->RedrawWindow(nullptr, nullptr, flags);
        }
    }
    if (flags & RDW_UPDATENOW)
        UpdateWindow();
    return TRUE;
}

// Moves the pixels within the surface, marks the uncovered part for painting and, without lpRect,
// moves the child windows too. Native windows have no surface, so nothing happens for them.
void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    WndState* s = m_pState;
    if (s == nullptr || (xAmount == 0 && yAmount == 0))
        return;
    QImage* pSurface = SurfaceOf(this);
    if (pSurface == nullptr)
        return;
    const QRect client = pSurface->rect();
    const QRect scroll = lpRect != nullptr ? ToQRect(*lpRect) & client : client;
    const QRect clip = lpClipRect != nullptr ? ToQRect(*lpClipRect) & client : client;
    CaretSuspend(m_hWnd);
    // In a client 100 high, yAmount = -10 gives target rows 0 to 89, copied from rows 10 to 99.
    // Rows 90 to 99 are left uncovered.
    const QRect target = scroll.translated(xAmount, yAmount) & clip;
    if (!target.isEmpty()) {
        // Source and target usually overlap, so the pixels are copied out first. The row copy
        // below counts 4 bytes per pixel and relies on a 32-bit image.
        const QImage moved = pSurface->copy(target.translated(-xAmount, -yAmount));
        for (int y = 0; y < target.height(); ++y)
            std::memcpy(pSurface->scanLine(target.top() + y) + static_cast<size_t>(target.left()) * 4,
                        moved.constScanLine(y), static_cast<size_t>(target.width()) * 4);
    }
    // What the move uncovered needs painting, and so do the moved parts that were invalid.
    const QRegion clipped = QRegion(scroll & clip);
    const QRegion uncovered = clipped.subtracted(QRegion(target));
    QRegion invalid = s->updateRegion;
    if (lpRect == nullptr) {
        // Invalid parts inside the scrolled area move with their pixels, and those outside stay
        // where they are.
        invalid = (invalid & clipped).translated(xAmount, yAmount) + (invalid - clipped);
        // Without a rectangle the children move with the pixels.
        for (HWND hChild : s->children) {
            if (WndState* sc = StateOf(hChild); sc != nullptr && sc->pWidget != nullptr)
                sc->pWidget->move(sc->pWidget->pos() + QPoint(xAmount, yAmount));
        }
    }
    s->updateRegion = (invalid + uncovered) & QRegion(client);
    if (!uncovered.isEmpty())
        s->bEraseNeeded = true;
    CaretResume(m_hWnd);
    ShowSurface(this, client);
    RequestPaint();
    if (lpRect == nullptr) {
        // Children are told of their new positions only after all of them have moved. The list is
        // copied because a WM_MOVE handler may change it.
        for (HWND hChild : std::vector<HWND>(s->children))
            ReportGeometry(StateOf(hChild));
    }
}

CDC* CWnd::GetDC()
{
    HDC hDC = ::GetDC(m_hWnd);
    if (hDC == nullptr)
        return nullptr;
    // Owned by this layer until ReleaseDC.
    auto* pDC = new CDC;
    pDC->Attach(hDC);
    return pDC;
}

CDC* CWnd::GetWindowDC()
{
    // There is no separate DC for the frame, so this one draws on the client surface as well.
    return GetDC();
}

int CWnd::ReleaseDC(CDC* pDC)
{
    if (pDC == nullptr)
        return 0;
    // Detach takes the handle out of the CDC, so deleting the object does not delete the DC a
    // second time.
    const int nResult = ::ReleaseDC(m_hWnd, pDC->Detach());
    delete pDC;
    return nResult;
}

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    HDC hDC = ::BeginPaint(m_hWnd, lpPaint);
    return hDC != nullptr ? CDC::FromHandle(hDC) : nullptr;
}

void CWnd::EndPaint(LPPAINTSTRUCT lpPaint)
{
    ::EndPaint(m_hWnd, lpPaint);
}

HDC GetDC(HWND hWnd)
{
    // The screen's DC serves for measuring (resolution, text): a DC of the screen's metrics
    // that draws nowhere visible.
    if (hWnd == nullptr)
        return ::CreateCompatibleDC(nullptr);
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    return pWnd != nullptr ? SurfaceDC(pWnd, nullptr) : nullptr;
}

int ReleaseDC(HWND hWnd, HDC hDC)
{
    if (hDC == nullptr)
        return 0;
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    // Covers both the screen DC, which has no window, and a DC whose window was destroyed before
    // its release.
    if (pWnd == nullptr) {
        ::DeleteDC(hDC);
        return 1;
    }
    ReleaseSurfaceDC(pWnd, hDC);
    return 1;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    WndState* s = StateOf(pWnd);
    if (lpPaint == nullptr)
        return nullptr;
    *lpPaint = PAINTSTRUCT();
    if (s == nullptr)
        return nullptr;
    // The region is copied because the erase handler may invalidate more or destroy the window.
    // The DC and rcPaint both use this copy.
    const QRegion region = s->updateRegion;
    lpPaint->rcPaint = region.isEmpty() ? RECT() : ToRect(region.boundingRect());
    HDC hDC = SurfaceDC(pWnd, &region);
    lpPaint->hdc = hDC;
    if (s->bEraseNeeded) {
        s->bEraseNeeded = false;
        // A zero result means the handler did not erase, and fErase then leaves that to the
        // painting code.
        lpPaint->fErase = ::SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0) == 0;
    }
    // Clearing comes after the erase message, so anything invalidated by that handler is dropped
    // too.
    if (WndState* sNow = StateOf(hWnd); sNow != nullptr)
        sNow->updateRegion = QRegion();
    return hDC;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint)
{
    if (lpPaint == nullptr)
        return FALSE;
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    // If the window was destroyed while painting, only the DC remains to be deleted.
    if (pWnd == nullptr) {
        if (lpPaint->hdc != nullptr)
            ::DeleteDC(lpPaint->hdc);
        return TRUE;
    }
    ReleaseSurfaceDC(pWnd, lpPaint->hdc);
    return TRUE;
}
