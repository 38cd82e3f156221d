// The peers the geometry benchmarks measure the kernel against in the same run: Qt's
// QPainterPath booleans (which flatten curves first) and lib2geom's path intersection graph
// (exact on Beziers). Figures are handed over as the same outlines.
#pragma once

#include "Dudoviza/geometry/figure.h"
#include "bench/minorfaults.h"
#include "tests/geometry/qtregion.h"

#include <2geom/path.h>
#include <2geom/pathvector.h>

#include <QPainterPath>

namespace geombench {

// The figure's subpaths as closed lib2geom paths of lines and cubic Beziers.
inline Geom::PathVector ToGeom(const CFigure& f)
{
    Geom::PathVector out;
    const CArray<CPLPoint>& p = f.m_PointArray;
    Geom::Path path;
    CFPoint start;
    bool bOpen = false;
    for (INT_PTR i = 0; i < p.GetSize(); ++i) {
        switch (p[i].type) {
        case PL_MOVETO:
            if (bOpen) {
                path.close(true);
                out.push_back(path);
            }
            start = p[i];
            path = Geom::Path(Geom::Point(start.x, start.y));
            bOpen = true;
            break;
        case PL_LINETO:
            path.appendNew<Geom::LineSegment>(Geom::Point(p[i].x, p[i].y));
            break;
        case PL_BEZIERTO: {
            if (i + 2 >= p.GetSize())
                break;
            const CFPoint end = p[i + 2].type == PL_CLOSEFIGURE ? start : CFPoint(p[i + 2]);
            path.appendNew<Geom::CubicBezier>(Geom::Point(p[i].x, p[i].y), Geom::Point(p[i + 1].x, p[i + 1].y), Geom::Point(end.x, end.y));
            i += 2;
            break;
        }
        default:
            break;
        }
    }
    if (bOpen) {
        path.close(true);
        out.push_back(path);
    }
    return out;
}

// An open figure as one open lib2geom path.
inline Geom::PathVector ToGeomOpen(const CFigure& f)
{
    Geom::PathVector out = ToGeom(f);
    for (Geom::Path& path : out)
        path.close(false);
    return out;
}

using benchsupport::MinorFaults;

} // namespace geombench
