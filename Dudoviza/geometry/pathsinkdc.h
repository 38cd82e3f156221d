// The screen's path sink: outlines fed into it are drawn into a device context in the view's
// logical coordinates, with MoveTo, LineTo, PolyBezierTo and CloseFigure (into the DC's path
// when one is open). It is the kernel's only file that draws: the kernel's own Draw members
// (CFigure, CPath) feed it, so it lives here rather than with the items' drawing helpers.
#pragma once

#include "Dudoviza/geometry/pathsink.h"

class CDC;
class CViewMapping;

class CDCPathSink final : public CPathSink {
public:
    // Every point is mapped with CViewMapping::DocToLogical (rounded and clamped).
    CDCPathSink(CDC* pDC, CViewMapping* pView) : m_pDC(pDC), m_pView(pView) {}

    void MoveTo(const CFPoint& point) override;
    void LineTo(const CFPoint& point) override;
    void CurveTo(const CFPoint& control1, const CFPoint& control2, const CFPoint& end) override;
    void ClosePath() override;

private:
    CDC* m_pDC;
    CViewMapping* m_pView;
};
