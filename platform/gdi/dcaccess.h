// Internal to platform/gdi: how the CDC calls, spread over several files, reach the device
// context behind their handle and its state.
#pragma once

#include "platform/gdi/dc.h"
#include "platform/gdi/devicecontext.h"

#include <QRect>

#include <utility>

namespace platform::gdi {

// The device context of a handle; null for a handle that names none.
inline DeviceContext* Impl(HDC hDC)
{
    return DeviceContext::Find(hDC);
}

// The device context of a CDC's handle. A CDC draws through many calls, each of which would
// look its handle up: the handle of a CDC that owns it (which its death clears) is looked up
// once.
inline DeviceContext* Impl(const CDC* pDC)
{
    if (pDC->m_hDC != nullptr && pDC->m_hDC == pDC->m_hCheckedDC)
        return reinterpret_cast<DeviceContext*>(pDC->m_hDC);
    DeviceContext* p = DeviceContext::Find(pDC->m_hDC);
    if (p != nullptr && (p->m_pWrapper == pDC || p->m_pTempWrapper.get() == pDC))
        pDC->m_hCheckedDC = pDC->m_hDC;
    return p;
}

// A field of the DC's state, or fail without a DC (of a CDC or a handle).
template <class T, class Dc> T ReadState(Dc dc, T DcState::*field, T fail)
{
    DeviceContext* p = Impl(dc);
    return p != nullptr ? p->m_state.*field : fail;
}

// Sets a field of the DC's state and returns the value before, or fail without a DC.
template <class T, class Dc> T ExchangeState(Dc dc, T DcState::*field, T value, T fail)
{
    DeviceContext* p = Impl(dc);
    return p != nullptr ? std::exchange(p->m_state.*field, value) : fail;
}

// A rectangle given in logical units as device pixels [left, right) x [top, bottom). The
// corners are kept within 2^30 so that QRect's width and height stay in range.
QRect DeviceRect(DeviceContext* pDC, int x1, int y1, int x2, int y2);

} // namespace platform::gdi
