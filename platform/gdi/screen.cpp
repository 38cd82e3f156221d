/*
 * Reports the pinned metrics if there are some, and otherwise measures Qt's primary screen afresh
 * on each call. A pin holds for the whole process until PinScreenMetrics gets null.
 */
#include "platform/gdi/screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <optional>

namespace platform {
namespace {

std::optional<ScreenMetrics>& Pinned()
{
    static std::optional<ScreenMetrics> pinned;
    return pinned;
}

} // namespace

ScreenMetrics GetScreenMetrics()
{
    if (Pinned())
        return *Pinned();
    ScreenMetrics m;
    // A plain QCoreApplication is not enough: screens exist only with a GUI application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return m;
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    if (pScreen == nullptr)
        return m;
    // Qt measures in device-independent pixels; at a ratio of 1.5 a width of 1280 becomes 1920 and
    // 96 dots per inch become 144.
    const double ratio = pScreen->devicePixelRatio();
    const QSize size = pScreen->geometry().size();
    m.nWidth = static_cast<int>(std::lround(size.width() * ratio));
    m.nHeight = static_cast<int>(std::lround(size.height() * ratio));
    m.nDpiX = static_cast<int>(std::lround(pScreen->logicalDotsPerInchX() * ratio));
    m.nDpiY = static_cast<int>(std::lround(pScreen->logicalDotsPerInchY() * ratio));
    // Our surfaces hold 32-bit pixels whenever the screen shows true colour.
    m.nBitsPixel = pScreen->depth() >= 24 || pScreen->depth() <= 0 ? 32 : pScreen->depth();
    // One unusable measure discards them all, so defaults and measured values never mix.
    if (m.nWidth <= 0 || m.nHeight <= 0 || m.nDpiX <= 0 || m.nDpiY <= 0)
        return ScreenMetrics();
    return m;
}

void PinScreenMetrics(const ScreenMetrics* pMetrics)
{
    if (pMetrics != nullptr)
        Pinned() = *pMetrics;
    else
        Pinned().reset();
}

} // namespace platform
