#include "platform/ui/syscolor.h"

#include "platform/gdi/brush.h"

namespace {

constexpr COLORREF kColors[] = {
    RGB(212, 208, 200), // scroll bar
    RGB(58, 110, 165),  // background
    RGB(10, 36, 106),   // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(212, 208, 200), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(212, 208, 200), // active border
    RGB(212, 208, 200), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(10, 36, 106),   // highlight
    RGB(255, 255, 255), // highlight text
    RGB(212, 208, 200), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(212, 208, 200), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(64, 64, 64),    // 3D dark shadow
    RGB(212, 208, 200), // 3D light
    RGB(0, 0, 0),       // info text
    RGB(255, 255, 225), // info background
};
constexpr int kColorCount = static_cast<int>(sizeof kColors / sizeof kColors[0]);

} // namespace

DWORD GetSysColor(int nIndex)
{
    return nIndex >= 0 && nIndex < kColorCount ? kColors[nIndex] : 0;
}

HBRUSH GetSysColorBrush(int nIndex)
{
    if (nIndex < 0 || nIndex >= kColorCount)
        return nullptr;
    // Made once and kept for the run, like the system's own brushes.
    static HBRUSH brushes[kColorCount] = {};
    if (brushes[nIndex] == nullptr)
        brushes[nIndex] = ::CreateSolidBrush(kColors[nIndex]);
    return brushes[nIndex];
}

namespace platform::ui {

HBRUSH ResolveBackgroundBrush(HBRUSH hbr)
{
    const auto value = reinterpret_cast<std::uintptr_t>(hbr);
    if (value != 0 && value <= static_cast<std::uintptr_t>(kColorCount))
        return GetSysColorBrush(static_cast<int>(value) - 1);
    return hbr;
}

} // namespace platform::ui
