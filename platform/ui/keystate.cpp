/*
 * Answers key and button queries from two tables indexed by virtual key and fed by
 * SetTrackedKeyState, with a map of pinned keys laid over them. IsDown is where the two meet: a
 * pin wins, otherwise the tracked table answers. The toggle bits come from tracked input alone, so
 * pinning a key leaves bit 0 of GetKeyState as it was.
 */
#include "platform/ui/keystate.h"

#include <array>
#include <map>

namespace {

std::array<bool, 256> g_down{};
std::array<bool, 256> g_toggled{};
std::map<int, bool> g_pinned;

bool IsDown(int nVirtKey)
{
    if (nVirtKey < 0 || nVirtKey > 255)
        return false;
    if (auto it = g_pinned.find(nVirtKey); it != g_pinned.end())
        return it->second;
    // The side-specific keys answer for the generic ones when only they were recorded.
    switch (nVirtKey) {
    case VK_SHIFT:
        return g_down[VK_SHIFT] || g_down[VK_LSHIFT] || g_down[VK_RSHIFT];
    case VK_CONTROL:
        return g_down[VK_CONTROL] || g_down[VK_LCONTROL] || g_down[VK_RCONTROL];
    case VK_MENU:
        return g_down[VK_MENU] || g_down[VK_LMENU] || g_down[VK_RMENU];
    default:
        return g_down[static_cast<size_t>(nVirtKey)];
    }
}

} // namespace

SHORT GetKeyState(int nVirtKey)
{
    if (nVirtKey < 0 || nVirtKey > 255)
        return 0;
    SHORT nState = IsDown(nVirtKey) ? static_cast<SHORT>(0x8000) : 0;
    if (g_toggled[static_cast<size_t>(nVirtKey)])
        nState = static_cast<SHORT>(nState | 1);
    return nState;
}

SHORT GetAsyncKeyState(int vKey)
{
    return IsDown(vKey) ? static_cast<SHORT>(0x8000) : 0;
}

namespace platform::ui {

void PinKeyState(int nVirtKey, bool bDown)
{
    g_pinned[nVirtKey] = bDown;
}

void UnpinKeyStates()
{
    g_pinned.clear();
}

void SetTrackedKeyState(int nVirtKey, bool bDown)
{
    if (nVirtKey < 0 || nVirtKey > 255)
        return;
    const size_t n = static_cast<size_t>(nVirtKey);
    // Only a change from up to down flips the toggle, so the repeats of a held key leave it alone:
    // down, down, up flips it once. The old state is needed here, so g_down is stored afterwards.
    if (bDown && !g_down[n])
        g_toggled[n] = !g_toggled[n];
    g_down[n] = bDown;
}

UINT CurrentMouseFlags()
{
    UINT nFlags = 0;
    if (IsDown(VK_LBUTTON))
        nFlags |= MK_LBUTTON;
    if (IsDown(VK_RBUTTON))
        nFlags |= MK_RBUTTON;
    if (IsDown(VK_MBUTTON))
        nFlags |= MK_MBUTTON;
    if (IsDown(VK_SHIFT))
        nFlags |= MK_SHIFT;
    if (IsDown(VK_CONTROL))
        nFlags |= MK_CONTROL;
    return nFlags;
}

} // namespace platform::ui
