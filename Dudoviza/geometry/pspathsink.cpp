/*
 * Forwards each path call straight to the writer, points split into coordinates, and keeps nothing
 * between calls, so operators are written in the order the caller feeds them.
 */
#include "Dudoviza/geometry/pspathsink.h"

#include "Dudoviza/geometry/pspathwriter.h"

void CPSPathSink::MoveTo(const CFPoint& point)
{
    m_pWriter->WriteMoveTo(m_pFile, point.x, point.y);
}

void CPSPathSink::LineTo(const CFPoint& point)
{
    m_pWriter->WriteLineTo(m_pFile, point.x, point.y);
}

void CPSPathSink::CurveTo(const CFPoint& control1, const CFPoint& control2, const CFPoint& end)
{
    m_pWriter->WriteCurveTo(m_pFile, control1.x, control1.y, control2.x, control2.y, end.x, end.y);
}

void CPSPathSink::ClosePath()
{
    m_pWriter->WriteClosePath(m_pFile);
}
