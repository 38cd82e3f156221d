// A Bezier made ready for many ray counts (the point-in-path questions of a walk). Most rays a
// dense figure's edge meets pass it far from its ends and far from its turns in y, well to the
// left of its control hull: there the count is told by which of the curve's stretches of
// monotone y hold the ray's height, with no cubic to solve. Every other ray, and every curve
// too flat in y or too nearly quadratic for the solver's bands, is counted by
// BezierRayCrossings itself, so the count is always the one it gives.
#pragma once

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"

class CRayBezier {
public:
    CRayBezier() = default;
    explicit CRayBezier(const CBezierCtrlPts& points);

    const CBezierCtrlPts& GetPoints() const { return m_Points; }
    // BezierRayCrossings(p, &points).
    int RayCrossings(const CFPoint& p) const;
    // The count where the ray is clear of the curve's ends and turns, without the solver;
    // FALSE where the solver has to decide.
    bool CountClearRay(const CFPoint& p, int& nSum) const;

    // TRUE when every ray that starts left of ClearLeft() and keeps off the heights of the
    // ends and turns (GetBoundY, by GetYMargin) is counted by its stretches alone: the count
    // is then a sum over stretches that depends on the ray's height only, and such counts of
    // many curves may be summed ahead of the rays.
    bool CanSumAhead() const { return m_bSummable; }
    double ClearLeft() const { return m_xClear; }
    int GetBoundCount() const { return m_nBounds; }
    double GetBoundY(int i) const { return m_BoundY[i]; }
    double GetYMargin() const { return m_yMargin; }
    // Where a ray must start for the curve to count it at all: right of it, or above or
    // below it, every count is 0.
    CFRect GetCountBox() const { return CFRect(m_xClear, m_yLow, m_xPast, m_yHigh); }
    // TRUE when the ray from p starts in the count box.
    bool MayCount(const CFPoint& p) const { return m_yLow <= p.y && p.y <= m_yHigh && p.x <= m_xPast; }

private:
    // The parameter of the end or turn i.
    double BoundT(int i) const { return i == 0 ? 0.0 : (i + 1 == m_nBounds ? 1.0 : m_TurnT[i - 1]); }

    // Where a stretch that holds the ray's height meets it, to the right of the ray's start
    // (1), to the left (0), or too near to tell (-1).
    int StretchMeetsRight(const CFPoint& p, double t0, double t1) const;

    // Indexes of dense figures hold a curve per edge: a curve keeps what rays beside it ask
    // for at every count (the polynomial form, the x margins), and no bound twice (the ends'
    // parameters are 0 and 1, the count box is the x bounds and two heights).
    CBezierCtrlPts m_Points;
    CBezierCoefs m_Coefs;
    // The heights of the curve's ends and turns in parameter order, and the parameters of the
    // turns between the ends.
    double m_BoundY[5] = {};
    double m_TurnT[3] = {};
    // How far the ray's height keeps off them; left of m_xClear the whole curve lies right of
    // the ray's start, right of m_xPast all of it lies left.
    double m_yMargin = 0.0;
    double m_xClear = 0.0;
    double m_xPast = 0.0;
    // How far a ray's start keeps off the curve's x where the ray meets it, and how fast x
    // changes with the parameter at most.
    double m_xMargin = 0.0;
    double m_xSpeed = 0.0;
    // The count box's heights.
    double m_yLow = 0.0;
    double m_yHigh = 0.0;
    signed char m_nBounds = 0;
    bool m_bClearable = false;
    bool m_bSummable = false;
};
