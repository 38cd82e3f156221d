// Internal to platform/gdi: where the drawing calls of a CDC put their figures.
#pragma once

#include "platform/gdi/devicecontext.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace platform::gdi {

Qt::FillRule FillRuleOf(int nPolyFillMode);

// Where a drawing call puts its figures: into the DC's path inside BeginPath/EndPath, or
// into a path of its own that is drawn when the call ends.
class Figures {
public:
    explicit Figures(DeviceContext* pDC);
    bool Recording() const { return m_bRecording; }
    // As DeviceContext::ToDevice with the DC's raster operation, from the mapping taken
    // apart once for the call.
    QPointF Dev(int x, int y) const
    {
        double dx, dy;
        m_map.Apply(x, y, dx, dy);
        if (!m_bSmooth)
            return QPointF(RoundToInt(dx), RoundToInt(dy));
        return QPointF(dx, dy);
    }
    QPointF Dev(POINT pt) const { return Dev(pt.x, pt.y); }
    // For an unsmoothed call: Dev(pt).toPoint() without the round trip through doubles (a
    // whole number of int's range rounds to itself).
    QPoint DevPixel(POINT pt) const
    {
        double dx, dy;
        m_map.Apply(pt.x, pt.y, dx, dy);
        return QPoint(RoundToInt(dx), RoundToInt(dy));
    }

    // Whether this call records whole device pixels into the DC's waiting points.
    bool RecordsPixels() const { return m_bPoints && !m_bSmooth; }
    // For a call that records pixels: points of lines alone (PT_MOVETO, PT_LINETO, each line
    // maybe with PT_CLOSEFIGURE) from the logical current position from, put straight into the
    // DC's waiting points as MoveTo, LineTo and Close put them, each point mapped once.
    void AddLines(POINT from, const POINT* pPoints, const BYTE* pTypes, int nCount);

    void MoveTo(QPointF pt);
    // A line or curve continues the open figure, or starts one at the current position.
    void LineTo(QPointF from, QPointF to);
    void CubicTo(QPointF from, QPointF c1, QPointF c2, QPointF end);
    void Close();
    void AddClosed(const QPainterPath& figure);
    void ArcFigure(const QRectF& box, double startDeg, double sweepDeg);
    // Outside a path: the lines with the pen (the DC may take the figure, which is then gone).
    void Stroke();
    // Outside a path: the shape filled with the brush, then outlined with the pen.
    void FillAndStroke();

private:
    void Start(QPointF from);
    // Records a call into the DC's waiting points of this call's kind.
    void Put(QPointF pt, PointOp op);
    // Puts the points recorded so far into the DC's path, where the rest of the call goes.
    void UsePath();

    DeviceContext* m_pDC;
    DeviceMap m_map;
    bool m_bSmooth;
    bool m_bRecording;
    // Whether this call records into the DC's waiting points (whole device pixels, or
    // smoothed points as they are).
    bool m_bPoints;
    QPainterPath m_own;
    bool m_bOwnOpen = false;
    QPainterPath& m_path;
    bool& m_bOpen;
};

} // namespace platform::gdi
