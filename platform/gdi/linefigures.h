// Internal to platform/gdi: the figures a path of straight lines makes, point for point as
// QPainterPath holds them, worked out from its moves, lines and closes without building one.
//
// A picture strokes most of its items as smoothed lines with a pen of one pixel, and building
// a QPainterPath costs more per point than writing the pixels of its line (thinline.h): such a
// path waits as the calls that make it and is written from the figures they give here, which
// are the elements QPainterPath would hold for the same calls, so that the pixels are the same.
#pragma once

#include <QPointF>

#include <cstddef>
#include <vector>

namespace platform::gdi {

// A call that builds a path: moveTo, lineTo or closeSubpath.
enum class PointOp : unsigned char { Move, Line, Close };

// A moveTo or lineTo to pt, or a closeSubpath (pt unused).
struct PathPointF {
    QPointF pt;
    PointOp op;
};

// An element of a path of straight lines: where a figure begins, or where a line goes to.
struct FigurePoint {
    QPointF pt;
    bool bMove;
};

// Into out, the elements of a QPainterPath just cleared after the calls in order: a move
// after a lone move takes its place, a line to the point before it is dropped, and a close
// ends the figure where it began (a line back to the start, or the last point set onto the
// start when it is almost there); a line after a close starts a figure where the last one
// ended. False for a point QPainterPath would refuse (not finite, or beyond any device), with
// out then undefined.
bool LineFigures(const PathPointF* pCalls, size_t nCalls, std::vector<FigurePoint>& out);

} // namespace platform::gdi
