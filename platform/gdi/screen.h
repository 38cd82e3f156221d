// The display as GDI reports it to device contexts: its size in pixels, its pixels per
// inch (LOGPIXELSX/Y) and its colour depth. Tests pin these so that results do not depend
// on the machine they run on.
#pragma once

namespace platform {

struct ScreenMetrics {
    int nWidth = 1920;
    int nHeight = 1080;
    int nDpiX = 96;
    int nDpiY = 96;
    int nBitsPixel = 32;
};

// The primary screen of the running application; the defaults above when there is none
// (no application object, or no display).
ScreenMetrics GetScreenMetrics();
// Pins the metrics until unpinned with nullptr.
void PinScreenMetrics(const ScreenMetrics* pMetrics);

} // namespace platform
