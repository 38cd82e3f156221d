// Building figures and paths in tests, and reading them back as text.
#pragma once

#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/geometry/pspathwriter.h"

#include <cstdio>
#include <initializer_list>
#include <string>

namespace geomtest {

// A Bezier segment is three C points in a row, two controls and the end; its start is the point
// before them.
inline CPLPoint M(double x, double y) { return CPLPoint(CFPoint(x, y), PL_MOVETO); }
inline CPLPoint L(double x, double y) { return CPLPoint(CFPoint(x, y), PL_LINETO); }
inline CPLPoint C(double x, double y) { return CPLPoint(CFPoint(x, y), PL_BEZIERTO); }
// The closing point has coordinates too: after a line the tests usually repeat the last point, and
// after two C points it stands where the Bezier's third point would.
inline CPLPoint Z(double x, double y) { return CPLPoint(CFPoint(x, y), PL_CLOSEFIGURE); }

// Points go in unchecked and in the order given, so a test can also build a damaged figure, such
// as one with a lone C.
inline CFigure Fig(std::initializer_list<CPLPoint> points)
{
    CFigure f;
    for (const CPLPoint& p : points)
        f.m_PointArray.Add(p);
    return f;
}

inline CClosePath Closed(std::initializer_list<CPLPoint> points)
{
    CClosePath path;
    for (const CPLPoint& p : points)
        path.Add(p);
    return path;
}

// One point array of several subpaths, in order.
inline CFigure Subpaths(std::initializer_list<CFigure> subpaths)
{
    CFigure all;
    for (const CFigure& f : subpaths)
        all.m_PointArray.Append(f.m_PointArray);
    return all;
}

inline CPath PathOf(std::initializer_list<CFigure> figures)
{
    CPath path;
    for (const CFigure& f : figures)
        path.m_FigureArray.Add(f);
    return path;
}

// "M 0 0 L 10 0 Z 0 0": one letter a type (? for a type of no meaning), then the point.
inline std::string Text(const CArray<CPLPoint>& points)
{
    std::string s;
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        const CPLPoint& p = points[i];
        const char* letter = p.type == PL_MOVETO ? "M" : p.type == PL_LINETO ? "L" : p.type == PL_BEZIERTO ? "C" : p.type == PL_CLOSEFIGURE ? "Z" : "?";
        char buf[64];
        // %g keeps six significant digits, so 17.16666... reads 17.1667 and smaller differences
        // don't show in a comparison; a negative zero reads -0, which differs from 0. Even the
        // longest numbers fit the buffer.
        std::snprintf(buf, sizeof buf, "%s%s %g %g", s.empty() ? "" : " ", letter, p.x, p.y);
        s += buf;
    }
    return s;
}

inline std::string Text(const CFigure& f)
{
    return Text(f.m_PointArray);
}

inline std::string Text(const CPath& path)
{
    std::string s;
    // The separator depends on the index, not on the text so far, so an empty figure still shows
    // as a gap between bars.
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i)
        s += (i ? " | " : "") + Text(path.m_FigureArray[i]);
    return s;
}

// Records the path operators a figure writes, without the writer's number form.
class RecordingWriter : public CPSPathWriter {
public:
    // The file argument is ignored in each override; the call ends up only in the log.
    void WriteMoveTo(CFile*, double x, double y) override { Add("m", {x, y}); }
    void WriteLineTo(CFile*, double x, double y) override { Add("l", {x, y}); }
    void WriteCurveTo(CFile*, double x1, double y1, double x2, double y2, double x3, double y3) override
    {
        Add("c", {x1, y1, x2, y2, x3, y3});
    }
    void WriteClosePath(CFile*) override { Add("cp", {}); }

    // Grows over successive calls and is not cleared here, so a fresh recorder gives a fresh log.
    std::string log;

private:
    // Operands come before their operator: a move to 0 0, a line to 10 0 and a close give "0 0 m;
    // 10 0 l; cp".
    void Add(const char* op, std::initializer_list<double> numbers)
    {
        if (!log.empty())
            log += "; ";
        for (double v : numbers) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g ", v);
            log += buf;
        }
        log += op;
    }
};

} // namespace geomtest
