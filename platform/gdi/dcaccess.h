// Internal to platform/gdi: how the CDC calls, spread over several files, reach the device
// context behind their handle and its state.
#pragma once

#include "platform/gdi/devicecontext.h"

#include <QRect>

#include <utility>

namespace platform::gdi {

// The device context of a handle; null for a handle that names none.
inline DeviceContext* Impl(HDC hDC)
{
    return DeviceContext::Find(hDC);
}

// A field of the DC's state, or fail without a DC.
template <class T> T ReadState(HDC hDC, T DcState::*field, T fail)
{
    DeviceContext* p = Impl(hDC);
    return p != nullptr ? p->m_state.*field : fail;
}

// Sets a field of the DC's state and returns the value before, or fail without a DC.
template <class T> T ExchangeState(HDC hDC, T DcState::*field, T value, T fail)
{
    DeviceContext* p = Impl(hDC);
    return p != nullptr ? std::exchange(p->m_state.*field, value) : fail;
}

// A rectangle given in logical units as device pixels [left, right) x [top, bottom). The
// corners are kept within 2^30 so that QRect's width and height stay in range.
QRect DeviceRect(DeviceContext* pDC, int x1, int y1, int x2, int y2);

} // namespace platform::gdi
