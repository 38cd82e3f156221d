/*
 * Tracks the capture in one global handle and mirrors it in Qt's mouse grab. The handle changes
 * before any message goes out, so a WM_CAPTURECHANGED handler that calls GetCapture already sees
 * the new state.
 */
#include "platform/ui/capture.h"

#include "platform/ui/qtbridge.h"

#include <QGuiApplication>

namespace {
HWND g_hCapture = nullptr;

// Qt delivers the mouse to a grabbing widget even outside it; only a shown widget can grab.
void GrabQt(HWND hWnd, bool bGrab)
{
    static const bool bCanGrab = QGuiApplication::platformName() != "offscreen";
    QWidget* w = platform::ui::WidgetOf(CWnd::FromHandle(hWnd));
    if (!bCanGrab || w == nullptr || !w->isVisible())
        return;
    if (bGrab)
        w->grabMouse();
    else if (QWidget::mouseGrabber() == w)
        w->releaseMouse();
}
} // namespace

HWND SetCapture(HWND hWnd)
{
    const HWND hOld = GetCapture();
    // A null or dead handle leaves the capture as it is; only ReleaseCapture gives it up. Taking
    // it again sends no message.
    if (!IsWindow(hWnd) || hWnd == hOld)
        return hOld;
    g_hCapture = hWnd;
    GrabQt(hOld, false);
    GrabQt(hWnd, true);
    platform::ui::SetCursorWindow(hWnd);
    if (hOld != nullptr)
        ::SendMessage(hOld, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    platform::ui::NotifyCaptureChanged(hOld, hWnd);
    return hOld;
}

BOOL ReleaseCapture()
{
    const HWND hOld = GetCapture();
    g_hCapture = nullptr;
    if (hOld != nullptr) {
        GrabQt(hOld, false);
        ::SendMessage(hOld, WM_CAPTURECHANGED, 0, 0);
        platform::ui::NotifyCaptureChanged(hOld, nullptr);
    }
    return TRUE;
}

HWND GetCapture()
{
    // Drops the handle of a window that no longer exists, so callers never get a dead one.
    if (g_hCapture != nullptr && !IsWindow(g_hCapture))
        g_hCapture = nullptr;
    return g_hCapture;
}
