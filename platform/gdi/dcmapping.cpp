/*
 * Reads and changes the mapping between logical units and device pixels that a device context
 * keeps in its state, and converts points, rectangles and sizes with it. Getters and most setters
 * share two helpers that look the handle up and fall back to a default value without a DC. Points
 * and rectangles go through DcMapping itself, whereas sizes are scaled here from the window and
 * viewport extents.
 */
#include "platform/gdi/dc.h"

#include "platform/gdi/dcaccess.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace platform::gdi;

namespace {

// The getter comes as a member pointer, so one lookup and one fallback, a default-constructed T,
// serve the different return types.
template <class T> T ReadMapping(HDC hDC, T (DcMapping::*get)() const)
{
    DeviceContext* p = Impl(hDC);
    return p != nullptr ? (p->m_state.mapping.*get)() : T();
}

// Changes the DC's mapping and returns what get gave before the change.
template <class T, class Change> T ChangeMapping(HDC hDC, T (DcMapping::*get)() const, Change change)
{
    DeviceContext* p = Impl(hDC);
    if (p == nullptr)
        return T();
    // The old value has to be copied before change runs, as it is what the setters return.
    const T old = (p->m_state.mapping.*get)();
    change(p->m_state.mapping);
    return old;
}

// MulDiv: a * b / c rounded half away from zero, without overflow in between.
LONG MulDivRound(LONG a, LONG b, LONG c)
{
    // A zero divisor gives -1 instead of a division fault, so a zero extent turns a size into -1.
    if (c == 0)
        return -1;
    const long long num = static_cast<long long>(a) * b;
    // Adding half the divisor before dividing does the rounding, with everything doubled to stay
    // in integers: 7 * 1 / 2 becomes (14 + 2) / 4 = 4. The sign is put back afterwards, so -7
    // gives -4.
    const long long q = (std::llabs(num) * 2 + std::llabs(c)) / (2 * std::llabs(static_cast<long long>(c)));
    const long long r = (num < 0) != (c < 0) ? -q : q;
    return static_cast<LONG>(std::clamp<long long>(r, INT32_MIN, INT32_MAX));
}

} // namespace

// ---- Mapping -------------------------------------------------------------------------

int CDC::GetMapMode() const
{
    return ReadMapping(m_hDC, &DcMapping::GetMapMode);
}

int CDC::SetMapMode(int nMapMode)
{
    DeviceContext* p = Impl(this);
    return p != nullptr ? p->m_state.mapping.SetMapMode(nMapMode) : 0;
}

CPoint CDC::GetWindowOrg() const
{
    return ReadMapping(m_hDC, &DcMapping::GetWindowOrg);
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    return ChangeMapping(m_hDC, &DcMapping::GetWindowOrg, [&](DcMapping& m) { m.SetWindowOrg(x, y); });
}

// Reads the origin and sets the sum: (10, 20) offset by (5, -5) becomes (15, 15), and (10, 20) is
// returned.
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    const CPoint old = GetWindowOrg();
    SetWindowOrg(old.x + nWidth, old.y + nHeight);
    return old;
}

CPoint CDC::GetViewportOrg() const
{
    return ReadMapping(m_hDC, &DcMapping::GetViewportOrg);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    return ChangeMapping(m_hDC, &DcMapping::GetViewportOrg, [&](DcMapping& m) { m.SetViewportOrg(x, y); });
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    const CPoint old = GetViewportOrg();
    SetViewportOrg(old.x + nWidth, old.y + nHeight);
    return old;
}

CSize CDC::GetWindowExt() const
{
    return ReadMapping(m_hDC, &DcMapping::GetWindowExt);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    return ChangeMapping(m_hDC, &DcMapping::GetWindowExt, [&](DcMapping& m) { m.SetWindowExt(cx, cy); });
}

CSize CDC::GetViewportExt() const
{
    return ReadMapping(m_hDC, &DcMapping::GetViewportExt);
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    return ChangeMapping(m_hDC, &DcMapping::GetViewportExt, [&](DcMapping& m) { m.SetViewportExt(cx, cy); });
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || lpPoints == nullptr)
        return;
    for (int i = 0; i < nCount; ++i)
        lpPoints[i] = p->m_state.mapping.LPtoDP(lpPoints[i]);
}

// Treats the RECT as two consecutive points, left/top and right/bottom. They are mapped separately
// and not sorted, so a mapping that flips an axis can leave top greater than bottom.
void CDC::LPtoDP(LPRECT lpRect) const
{
    if (lpRect != nullptr)
        LPtoDP(reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::LPtoDP(LPSIZE lpSize) const
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || lpSize == nullptr)
        return;
    const CSize win = p->m_state.mapping.GetWindowExt(), vp = p->m_state.mapping.GetViewportExt();
    // A size has no position, so origins play no part, and absolute extents keep a flipped axis
    // from changing its sign. With a window extent of 100 and a viewport extent of 250, 3 becomes
    // 7.5 and is rounded to 8.
    lpSize->cx = MulDivRound(lpSize->cx, std::abs(vp.cx), std::abs(win.cx));
    lpSize->cy = MulDivRound(lpSize->cy, std::abs(vp.cy), std::abs(win.cy));
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || lpPoints == nullptr)
        return;
    for (int i = 0; i < nCount; ++i)
        lpPoints[i] = p->m_state.mapping.DPtoLP(lpPoints[i]);
}

void CDC::DPtoLP(LPRECT lpRect) const
{
    if (lpRect != nullptr)
        DPtoLP(reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::DPtoLP(LPSIZE lpSize) const
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || lpSize == nullptr)
        return;
    const CSize win = p->m_state.mapping.GetWindowExt(), vp = p->m_state.mapping.GetViewportExt();
    // The same ratio the other way round. Rounding can lose the exact inverse for other values,
    // though with extents 100 and 250 the 8 does come back as 3.
    lpSize->cx = MulDivRound(lpSize->cx, std::abs(win.cx), std::abs(vp.cx));
    lpSize->cy = MulDivRound(lpSize->cy, std::abs(win.cy), std::abs(vp.cy));
}
