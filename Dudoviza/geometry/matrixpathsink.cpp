/*
 * Passes each outline call straight on to the target with its points mapped, buffering nothing;
 * the target must outlive the sink.
 */
#include "Dudoviza/geometry/matrixpathsink.h"

void CMatrixPathSink::MoveTo(const CFPoint& point)
{
    m_target.MoveTo(m_matrix.TransformPoint(point));
}

void CMatrixPathSink::LineTo(const CFPoint& point)
{
    m_target.LineTo(m_matrix.TransformPoint(point));
}

void CMatrixPathSink::CurveTo(const CFPoint& control1, const CFPoint& control2, const CFPoint& end)
{
    m_target.CurveTo(m_matrix.TransformPoint(control1), m_matrix.TransformPoint(control2), m_matrix.TransformPoint(end));
}

void CMatrixPathSink::ClosePath()
{
    // Closing carries no point, so nothing is mapped.
    m_target.ClosePath();
}
