/*
 * Maps document points through the view and passes them to the device context, whose current
 * position links the calls, so a MoveTo must precede the segments.
 */
#include "Dudoviza/geometry/pathsinkdc.h"

#include "Dudoviza/geometry/viewmapping.h"
#include "platform/gdi/dc.h"

void CDCPathSink::MoveTo(const CFPoint& point)
{
    m_pDC->MoveTo(m_pView->DocToLogical(point));
}

void CDCPathSink::LineTo(const CFPoint& point)
{
    m_pDC->LineTo(m_pView->DocToLogical(point));
}

void CDCPathSink::CurveTo(const CFPoint& control1, const CFPoint& control2, const CFPoint& end)
{
    const POINT points[3] = {m_pView->DocToLogical(control1), m_pView->DocToLogical(control2),
                             m_pView->DocToLogical(end)};
    // Three points suffice because the curve starts at the DC's current position.
    m_pDC->PolyBezierTo(points, 3);
}

void CDCPathSink::ClosePath()
{
    m_pDC->CloseFigure();
}
