/*
 * Gathers the lines, curves and closed shapes of one drawing call, then draws them or leaves them
 * to the DC's open path. While recording, plain points can wait in one of the DC's two point
 * lists; the first curve, arc or closed shape switches the call to the QPainterPath for good.
 * Outside a path the figures collect in m_own and nothing is drawn until Stroke or FillAndStroke.
 */
#include "platform/gdi/figures.h"

#include <algorithm>

namespace platform::gdi {

Qt::FillRule FillRuleOf(int nPolyFillMode)
{
    return nPolyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
}

// While recording, m_path and m_bOpen refer to the DC's own members, so a figure left open by one
// call goes on in the next. m_bPoints reads m_bSmooth and m_bRecording, which must stay declared
// before it.
Figures::Figures(DeviceContext* pDC)
    : m_pDC(pDC), m_map(pDC->m_state.mapping.GetDeviceMap()), m_bSmooth(pDC->Smooth(pDC->m_state.nRop2)),
      m_bRecording(pDC->m_pathState == DeviceContext::PathState::Open),
      m_bPoints(m_bRecording && pDC->RecordsPoints(m_bSmooth)), m_path(m_bRecording ? pDC->m_path : m_own),
      m_bOpen(m_bRecording ? pDC->m_bFigureOpen : m_bOwnOpen)
{
}

void Figures::UsePath()
{
    if (!m_bPoints)
        return;
    m_pDC->UsePath();
    m_bPoints = false;
}

void Figures::Put(QPointF pt, PointOp op)
{
    // Unsmoothed points are whole pixels, as Dev rounds them.
    if (m_bSmooth)
        m_pDC->m_smoothPoints.push_back({pt, op});
    else
        m_pDC->m_pathPoints.push_back({pt.toPoint(), op});
}

void Figures::MoveTo(QPointF pt)
{
    if (m_bPoints)
        Put(pt, PointOp::Move);
    else
        m_path.moveTo(pt);
    m_bOpen = true;
}

void Figures::LineTo(QPointF from, QPointF to)
{
    Start(from);
    if (m_bPoints)
        Put(to, PointOp::Line);
    else
        m_path.lineTo(to);
}

void Figures::AddLines(POINT from, const POINT* pPoints, const BYTE* pTypes, int nCount)
{
    using PointOp = DeviceContext::PointOp;
    std::vector<DeviceContext::PathPoint>& out = m_pDC->m_pathPoints;
    // At most a move and a close besides each point (a closed line after a closed line),
    // written in place and cut to what was written; grown geometrically, as a path may come in
    // many calls.
    const size_t nFirst = out.size();
    const size_t nMost = nFirst + 3 * size_t(nCount);
    // With 90 entries held, capacity 100 and 10 points to add, nMost is 120 and 200 are reserved.
    if (out.capacity() < nMost)
        out.reserve(std::max(nMost, 2 * out.capacity()));
    out.resize(nMost);
    DeviceContext::PathPoint* pOut = out.data() + nFirst;
    QPoint current = DevPixel(from);
    for (int i = 0; i < nCount; ++i) {
        const QPoint pt = DevPixel(pPoints[i]);
        if (pTypes[i] == PT_MOVETO) {
            *pOut++ = {pt, PointOp::Move};
            m_bOpen = true;
        } else {
            // A line starts a figure at the current position when none is open.
            if (!m_bOpen)
                *pOut++ = {current, PointOp::Move};
            *pOut++ = {pt, PointOp::Line};
            m_bOpen = (pTypes[i] & PT_CLOSEFIGURE) == 0;
            if (!m_bOpen)
                *pOut++ = {QPoint(), PointOp::Close};
        }
        // This moves on after a close too: from (0,0), a closed line to (5,0) and a line to (5,5)
        // give Move (0,0), Line, Close, Move (5,0), Line.
        current = pt;
    }
    out.resize(size_t(pOut - out.data()));
}

void Figures::CubicTo(QPointF from, QPointF c1, QPointF c2, QPointF end)
{
    Start(from);
    // A move that Start left among the waiting points must reach the path ahead of the curve.
    UsePath();
    m_path.cubicTo(c1, c2, end);
}

void Figures::Close()
{
    if (m_bOpen) {
        if (m_bPoints)
            Put(QPointF(), PointOp::Close);
        else
            m_path.closeSubpath();
    }
    m_bOpen = false;
}

void Figures::AddClosed(const QPainterPath& figure)
{
    UsePath();
    m_path.addPath(figure);
    m_bOpen = false;
}

void Figures::ArcFigure(const QRectF& box, double startDeg, double sweepDeg)
{
    UsePath();
    // Without this move, arcTo would join the arc to the path's last position with a line.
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
    // The fill rule is set on a copy, and the outline comes second so that the fill does not cover
    // it.
    QPainterPath fill = m_own;
    fill.setFillRule(FillRuleOf(m_pDC->m_state.nPolyFillMode));
    m_pDC->FillDevicePath(fill, m_pDC->m_state.brush.as<BrushObject>(), m_pDC->m_state.nRop2);
    m_pDC->StrokeDevicePath(m_own, m_pDC->m_state.pen.as<PenObject>(), m_pDC->m_state.nRop2);
}

void Figures::Start(QPointF from)
{
    if (!m_bOpen)
        MoveTo(from);
}

} // namespace platform::gdi
