#include "platform/gdi/figures.h"

namespace platform::gdi {

Qt::FillRule FillRuleOf(int nPolyFillMode)
{
    return nPolyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
}

Figures::Figures(DeviceContext* pDC)
    : m_pDC(pDC), m_map(pDC->m_state.mapping.GetDeviceMap()), m_bSmooth(pDC->Smooth(pDC->m_state.nRop2)),
      m_bRecording(pDC->m_pathState == DeviceContext::PathState::Open),
      m_path(m_bRecording ? pDC->m_path : m_own), m_bOpen(m_bRecording ? pDC->m_bFigureOpen : m_bOwnOpen)
{
}

void Figures::MoveTo(QPointF pt)
{
    m_path.moveTo(pt);
    m_bOpen = true;
}

void Figures::LineTo(QPointF from, QPointF to)
{
    Start(from);
    m_path.lineTo(to);
}

void Figures::CubicTo(QPointF from, QPointF c1, QPointF c2, QPointF end)
{
    Start(from);
    m_path.cubicTo(c1, c2, end);
}

void Figures::Close()
{
    if (m_bOpen)
        m_path.closeSubpath();
    m_bOpen = false;
}

void Figures::AddClosed(const QPainterPath& figure)
{
    m_path.addPath(figure);
    m_bOpen = false;
}

void Figures::ArcFigure(const QRectF& box, double startDeg, double sweepDeg)
{
    m_path.arcMoveTo(box, startDeg);
    m_path.arcTo(box, startDeg, sweepDeg);
    m_bOpen = true;
}

void Figures::Stroke()
{
    if (!m_bRecording)
        m_pDC->StrokeDevicePath(m_own, m_pDC->m_state.pen.as<PenObject>(), m_pDC->m_state.nRop2, &m_own);
}

void Figures::FillAndStroke()
{
    if (m_bRecording)
        return;
    QPainterPath fill = m_own;
    fill.setFillRule(FillRuleOf(m_pDC->m_state.nPolyFillMode));
    m_pDC->FillDevicePath(fill, m_pDC->m_state.brush.as<BrushObject>(), m_pDC->m_state.nRop2);
    m_pDC->StrokeDevicePath(m_own, m_pDC->m_state.pen.as<PenObject>(), m_pDC->m_state.nRop2);
}

void Figures::Start(QPointF from)
{
    if (!m_bOpen) {
        m_path.moveTo(from);
        m_bOpen = true;
    }
}

} // namespace platform::gdi
