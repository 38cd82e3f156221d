// The items of a dense plate that the paint benchmarks draw: rosette curves, the lines of a
// line fill and relief lines, in turn, scattered over the page (the same items for the same
// count).
#pragma once

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/items/gpolyline.h"

#include <QtGui/QPainterPath>

#include <cmath>
#include <numbers>
#include <random>

namespace platedrawing {

constexpr int kRosettePoints = 48;
constexpr int kRosettePetals = 12;
constexpr int kReliefPoints = 40;
constexpr unsigned kSeed = 4321;
constexpr double kPointsPerInch = 72.0;
// The smallest and largest item, in points.
constexpr double kLeastSize = 4.0;
constexpr double kMostSize = 24.0;

inline void AddPoint(CPolyLine* p, double x, double y, int type)
{
    p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), type));
}

// A rosette curve: a closed wave of petals round a circle.
inline CPolyLine* Rosette(double cx, double cy, double r)
{
    auto* p = new CPolyLine;
    for (int i = 0; i < kRosettePoints; ++i) {
        const double a = 2.0 * std::numbers::pi * i / kRosettePoints;
        const double rr = r * (1.0 + 0.25 * std::sin(kRosettePetals * a));
        AddPoint(p, cx + rr * std::cos(a), cy + rr * std::sin(a), i == 0 ? PL_MOVETO : PL_LINETO);
    }
    AddPoint(p, cx + r, cy, PL_CLOSEFIGURE);
    return p;
}

// One line of a line fill, level or upright.
inline CPolyLine* FillLine(double x, double y, double length, bool bUpright)
{
    auto* p = new CPolyLine;
    AddPoint(p, x, y, PL_MOVETO);
    AddPoint(p, bUpright ? x : x + length, bUpright ? y + length : y, PL_LINETO);
    return p;
}

// A relief line: a level line lifted and lowered in short steps.
inline CPolyLine* ReliefLine(double x, double y, double length, double height)
{
    auto* p = new CPolyLine;
    for (int i = 0; i < kReliefPoints; ++i) {
        const double t = double(i) / (kReliefPoints - 1);
        AddPoint(p, x + t * length, y + height * std::sin(t * 3 * std::numbers::pi), i == 0 ? PL_MOVETO : PL_LINETO);
    }
    return p;
}

// nItems items on a page of the size in inches, added to the drawing's current layer.
inline void AddPlateItems(CAllLayer* pAll, int nItems, double dPageWidth, double dPageHeight)
{
    std::mt19937 rng(kSeed);
    std::uniform_real_distribution<double> px(0.0, dPageWidth * kPointsPerInch), py(0.0, dPageHeight * kPointsPerInch);
    std::uniform_real_distribution<double> size(kLeastSize, kMostSize);
    for (int i = 0; i < nItems; ++i) {
        const double x = px(rng), y = py(rng), s = size(rng);
        switch (i % 3) {
        case 0: pAll->AddItem(Rosette(x, y, s)); break;
        case 1: pAll->AddItem(FillLine(x, y, 3 * s, i % 2 == 0)); break;
        default: pAll->AddItem(ReliefLine(x, y, 3 * s, s / 4)); break;
        }
    }
}

// The outline of a plate item for the QPainter peers, mapped as the view maps it (logical
// units).
template <class View> QPainterPath PeerOutline(View& view, const CPolyLine& line)
{
    QPainterPath path;
    for (const CPLPoint& pt : line.m_PointList) {
        const CPoint l = view.DocToLogical(CFPoint(pt.x, pt.y));
        if (pt.type == PL_MOVETO)
            path.moveTo(l.x, l.y);
        else if (pt.type == PL_CLOSEFIGURE)
            path.closeSubpath();
        else
            path.lineTo(l.x, l.y);
    }
    return path;
}

} // namespace platedrawing
