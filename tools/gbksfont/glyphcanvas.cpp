/*
 * Turns characters, strokes, rectangles, rings and numeral figures given in ems into contours of
 * one shared outline in font units. Straight-edged and round pieces are reduced to corner lists
 * and pass through Polygon, which sets their direction and rounds them; Char instead copies the
 * curves of a font character and keeps their off-curve points. Pieces are appended in call order
 * and never merged, so a cut piece leaves white only through its opposite direction. A character
 * that cannot be taken sets a failure flag, which stays set until the outline is cleared.
 */
#include "tools/gbksfont/glyphcanvas.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace {

// Points for a full turn, so a circle gets one about every 5 degrees; round shapes are polygons,
// not curves.
constexpr int kCircleSteps = 72;

// The stroke figures of the Chinese numerals in a unit square: rectangles that only meet at
// their edges (so that a cut figure leaves no ink where strokes meet) and free strokes that
// touch nothing.
struct CnRect {
    // Fractions of the box, with y0 the lower edge: the figure for one lies between 0.44 and 0.56
    // of the height.
    double x0, y0, x1, y1;
};
// The two ends of a stroke's centre line; its thickness comes from kCnStroke, whereas a rectangle
// carries its own.
struct CnLine {
    double x0, y0, x1, y1;
};
struct CnFigure {
    std::vector<CnRect> rects;
    std::vector<CnLine> lines;
    bool ring = false;
};
// Thickness of the ring and the free strokes, as a share of the box's shorter side.
constexpr double kCnStroke = 0.11;
// Added on both sides of a stroke, so a bold free stroke is 0.11 + 2 * 0.025 = 0.16 thick.
constexpr double kCnBoldGrow = 0.025;

// The table is built on the first call and then shared. Its order is the numbering: Chinese passes
// nChar - 10, so character 10 is the ring and 23 the last figure.
const CnFigure& ChineseFigure(int nIndex)
{
    static const CnFigure figures[14] = {
        // 〇
        {{}, {}, true},
        // 一
        {{{0.05, 0.44, 0.95, 0.56}}, {}},
        // 二
        {{{0.18, 0.70, 0.82, 0.82}, {0.05, 0.18, 0.95, 0.30}}, {}},
        // 三
        {{{0.15, 0.80, 0.85, 0.90}, {0.22, 0.47, 0.78, 0.57}, {0.05, 0.10, 0.95, 0.20}}, {}},
        // 四
        {{{0.08, 0.80, 0.92, 0.92}, {0.08, 0.05, 0.20, 0.80}, {0.80, 0.05, 0.92, 0.80}, {0.20, 0.05, 0.80, 0.17},
          {0.36, 0.45, 0.46, 0.80}, {0.56, 0.45, 0.66, 0.80}, {0.66, 0.45, 0.80, 0.55}},
         {}},
        // 五
        {{{0.10, 0.82, 0.90, 0.93}, {0.38, 0.50, 0.50, 0.82}, {0.20, 0.40, 0.80, 0.50}, {0.68, 0.17, 0.80, 0.40},
          {0.05, 0.05, 0.95, 0.17}},
         {}},
        // 六
        {{{0.44, 0.80, 0.56, 0.95}, {0.05, 0.60, 0.95, 0.72}}, {{0.36, 0.48, 0.14, 0.10}, {0.64, 0.48, 0.86, 0.10}}},
        // 七
        {{{0.05, 0.50, 0.95, 0.62}, {0.35, 0.62, 0.47, 0.92}, {0.35, 0.17, 0.47, 0.50}, {0.35, 0.05, 0.92, 0.17},
          {0.82, 0.17, 0.92, 0.30}},
         {}},
        // 八
        {{}, {{0.40, 0.85, 0.08, 0.08}, {0.58, 0.85, 0.92, 0.08}}},
        // 九
        {{{0.05, 0.62, 0.20, 0.74}, {0.42, 0.62, 0.62, 0.74}, {0.62, 0.17, 0.74, 0.74}, {0.62, 0.05, 0.95, 0.17}},
         {{0.40, 0.92, 0.08, 0.06}}},
        // 十
        {{{0.05, 0.44, 0.95, 0.56}, {0.44, 0.56, 0.56, 0.95}, {0.44, 0.05, 0.56, 0.44}}, {}},
        // 百
        {{{0.05, 0.82, 0.95, 0.93}, {0.40, 0.70, 0.52, 0.82}, {0.18, 0.58, 0.82, 0.70}, {0.18, 0.05, 0.30, 0.58},
          {0.70, 0.05, 0.82, 0.58}, {0.30, 0.28, 0.70, 0.38}, {0.30, 0.05, 0.70, 0.15}},
         {}},
        // 廿
        {{{0.05, 0.55, 0.95, 0.67}, {0.25, 0.67, 0.37, 0.92}, {0.25, 0.15, 0.37, 0.55}, {0.63, 0.67, 0.75, 0.92},
          {0.63, 0.15, 0.75, 0.55}, {0.37, 0.15, 0.63, 0.27}},
         {}},
        // 卅
        {{{0.05, 0.45, 0.95, 0.57}, {0.15, 0.57, 0.27, 0.92}, {0.15, 0.05, 0.27, 0.45}, {0.44, 0.57, 0.56, 0.92},
          {0.44, 0.12, 0.56, 0.45}, {0.73, 0.57, 0.85, 0.92}, {0.73, 0.12, 0.85, 0.45}},
         {}},
    };
    // An index outside the table gives the nearest end figure and does not set the failure flag.
    return figures[std::clamp(nIndex, 0, 13)];
}

constexpr int kFirstChineseChar = 10;

} // namespace

// The regular face's units per em become the units of the whole outline, also for pieces taken
// from the bold face.
CGlyphCanvas::CGlyphCanvas(FT_Face regular, FT_Face bold) : m_faces{regular, bold}, m_nUpem(regular->units_per_EM) {}

// The shoelace sum gives twice the signed area, of which only the sign is used. The corners of
// Rect run up, right, down, which gives a negative sum, so ink keeps that order and a cut reverses
// it. Callers may therefore list corners in either direction.
void CGlyphCanvas::Polygon(std::vector<double> xs, std::vector<double> ys, bool bCut)
{
    const size_t n = xs.size();
    if (n < 3)
        return;
    double area = 0;
    for (size_t i = 0; i < n; ++i)
        area += xs[i] * ys[(i + 1) % n] - xs[(i + 1) % n] * ys[i];
    // A positive area runs counter-clockwise with y up.
    if ((area > 0) != bCut) {
        std::reverse(xs.begin(), xs.end());
        std::reverse(ys.begin(), ys.end());
    }
    // Scaling and rounding come last, after the direction is settled on the unrounded values. The
    // corners are all on-curve points, so the edges are straight.
    for (size_t i = 0; i < n; ++i) {
        m_outline.xs.push_back(int(std::lround(xs[i] * m_nUpem)));
        m_outline.ys.push_back(int(std::lround(ys[i] * m_nUpem)));
        m_outline.on.push_back(true);
    }
    m_outline.ends.push_back(int(m_outline.xs.size()) - 1);
}

// Both checks come before the first point is appended, so a character that fails leaves the
// outline as it was. One without ink, such as a space, fails too.
void CGlyphCanvas::Char(char32_t ch, bool bBold, double cx, double cy, double h, double maxW, bool bCut)
{
    FT_Face face = m_faces[bBold ? 1 : 0];
    const FT_UInt index = FT_Get_Char_Index(face, ch);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0 ||
        face->glyph->outline.n_points == 0) {
        m_bFailed = true;
        return;
    }
    const FT_Outline& src = face->glyph->outline;
    // The outline stores only on-curve and quadratic control points, so a cubic control point
    // would be misread as a quadratic one.
    for (int i = 0; i < src.n_points; ++i)
        if (FT_CURVE_TAG(src.tags[i]) == FT_CURVE_TAG_CUBIC) {
            m_bFailed = true;
            return;
        }
    FT_BBox ink;
    FT_Outline_Get_CBox(const_cast<FT_Outline*>(&src), &ink);
    const double inkW = double(ink.xMax - ink.xMin), inkH = double(ink.yMax - ink.yMin);
    // The ink height is in the chosen face's units and the target in m_nUpem, so a bold face with
    // other units per em still comes out h high. A flat ink box has no height to fit and keeps
    // scale 1.
    const double sy = inkH > 0 ? h * m_nUpem / inkH : 1.0;
    double sx = sy;
    // With 1000 units per em, maxW 0.5 and ink that would be 800 wide, sx shrinks until the width
    // is 500, while sy stays. The test can pass only when inkW is above 0, so the division is
    // sound.
    if (maxW > 0 && inkW * sx > maxW * m_nUpem)
        sx = maxW * m_nUpem / inkW;
    const double icx = (ink.xMin + ink.xMax) / 2.0, icy = (ink.yMin + ink.yMax) / 2.0;
    int first = 0;
    for (int c = 0; c < src.n_contours; ++c) {
        const int last = src.contours[c];
        std::vector<int> order;
        for (int i = first; i <= last; ++i)
            order.push_back(i);
        // Reversing the indices, not the coordinates, keeps each point's on-curve flag with it.
        if (bCut)
            std::reverse(order.begin(), order.end());
        for (int i : order) {
            m_outline.xs.push_back(int(std::lround((src.points[i].x - icx) * sx + cx * m_nUpem)));
            m_outline.ys.push_back(int(std::lround((src.points[i].y - icy) * sy + cy * m_nUpem)));
            m_outline.on.push_back(FT_CURVE_TAG(src.tags[i]) == FT_CURVE_TAG_ON);
        }
        m_outline.ends.push_back(int(m_outline.xs.size()) - 1);
        // A contour is known only by its last point, so the next one starts right after it.
        first = last + 1;
    }
}

// The box maps the unit square with x and y scaled apart, so a narrow box squeezes the figure.
// Ring and free strokes take their thickness from the shorter side instead and stay even all
// round.
void CGlyphCanvas::Chinese(int nChar, bool bBold, double cx, double cy, double w, double h, bool bCut)
{
    const CnFigure& fig = ChineseFigure(nChar - kFirstChineseChar);
    const double x0 = cx - w / 2, y0 = cy - h / 2;
    const double grow = bBold ? kCnBoldGrow : 0.0;
    const double size = std::min(w, h);
    auto X = [&](double u) { return x0 + u * w; };
    auto Y = [&](double v) { return y0 + v * h; };
    if (fig.ring) {
        const double t = (kCnStroke + 2 * grow) * size;
        Ring(cx, cy, 0.40 * w, 0.46 * h, t);
        if (bCut) {
            // A ring cut from ink: its two contours the other way round.
            GbksOutline& o = m_outline;
            // Ring lays a full ring as exactly two contours, the last two in the outline. Their
            // first point follows the end of the contour before them, or is 0 when there is none.
            // The on flags need no reversal because they are all true here.
            const int nContours = 2;
            int start = o.ends.size() > size_t(nContours) ? o.ends[o.ends.size() - nContours - 1] + 1 : 0;
            for (size_t k = o.ends.size() - nContours; k < o.ends.size(); ++k) {
                std::reverse(o.xs.begin() + start, o.xs.begin() + o.ends[k] + 1);
                std::reverse(o.ys.begin() + start, o.ys.begin() + o.ends[k] + 1);
                start = o.ends[k] + 1;
            }
        }
    }
    for (const CnRect& r : fig.rects) {
        // Bold grows a stroke across, never along, so strokes still only meet at their edges
        // where they did.
        const bool bFlat = (r.x1 - r.x0) >= (r.y1 - r.y0);
        const double gx = bFlat ? 0 : grow, gy = bFlat ? grow : 0;
        Rect(X(r.x0 - gx), Y(r.y0 - gy), X(r.x1 + gx), Y(r.y1 + gy), bCut);
    }
    // The sideways offset is worked out after mapping to ems, so a slanted stroke keeps its
    // thickness in a box that is not square. The inner w hides the box width, but X and Y captured
    // the outer one and still use it.
    for (const CnLine& l : fig.lines) {
        const double w = (kCnStroke + 2 * grow) * size;
        const double dx = X(l.x1) - X(l.x0), dy = Y(l.y1) - Y(l.y0), len = std::hypot(dx, dy);
        const double nx = -dy / len * w / 2, ny = dx / len * w / 2;
        Polygon({X(l.x0) + nx, X(l.x1) + nx, X(l.x1) - nx, X(l.x0) - nx},
                {Y(l.y0) + ny, Y(l.y1) + ny, Y(l.y1) - ny, Y(l.y0) - ny}, bCut);
    }
}

void CGlyphCanvas::Rect(double x0, double y0, double x1, double y1, bool bCut)
{
    Polygon({x0, x0, x1, x1}, {y0, y1, y1, y0}, bCut);
}

// The corners lie half the width to either side of the centre line: from (0, 0) to (1, 0) with w
// 0.1 they are at y 0.05 and -0.05. A stroke without length has no direction and adds nothing.
void CGlyphCanvas::Line(double x0, double y0, double x1, double y1, double w)
{
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    if (len <= 0)
        return;
    const double nx = -dy / len * w / 2, ny = dx / len * w / 2;
    Polygon({x0 + nx, x1 + nx, x1 - nx, x0 - nx}, {y0 + ny, y1 + ny, y1 - ny, y0 - ny}, false);
}

namespace {

// Both ends are included: 90 degrees takes 18 steps and 19 points, and a short arc still gets 4
// steps. Backwards yields the same points from a1 to a0.
void ArcPoints(double cx, double cy, double rx, double ry, double a0, double a1, std::vector<double>& xs,
               std::vector<double>& ys, bool bBackwards)
{
    const int steps = std::max(4, int(std::ceil(std::abs(a1 - a0) / 360.0 * kCircleSteps)));
    for (int k = 0; k <= steps; ++k) {
        const double t = bBackwards ? double(steps - k) / steps : double(k) / steps;
        const double a = (a0 + (a1 - a0) * t) * std::numbers::pi / 180;
        xs.push_back(cx + rx * std::cos(a));
        ys.push_back(cy + ry * std::sin(a));
    }
}

// A sweep of 360 degrees or more is a closed shape and must not get the straight joining edges of
// an arc.
bool IsWhole(double a0, double a1)
{
    return std::abs(a1 - a0) >= 360;
}

} // namespace

// A full ring is an ink ellipse with a cut ellipse inside it. An arc is a single contour, out
// along the outer edge and back along the inner one, hence the backwards pass. The thickness t
// must stay below both radii for the inner edge to keep its shape.
void CGlyphCanvas::Ring(double cx, double cy, double rx, double ry, double t, double a0, double a1)
{
    std::vector<double> xs, ys;
    if (IsWhole(a0, a1)) {
        // Stopping one step short, at 355 degrees, avoids repeating the first point, since a
        // contour closes by itself.
        ArcPoints(cx, cy, rx, ry, 0, 360 - 360.0 / kCircleSteps, xs, ys, false);
        Polygon(xs, ys, false);
        xs.clear();
        ys.clear();
        ArcPoints(cx, cy, rx - t, ry - t, 0, 360 - 360.0 / kCircleSteps, xs, ys, false);
        Polygon(xs, ys, true);
        return;
    }
    ArcPoints(cx, cy, rx, ry, a0, a1, xs, ys, false);
    ArcPoints(cx, cy, rx - t, ry - t, a0, a1, xs, ys, true);
    Polygon(xs, ys, false);
}

void CGlyphCanvas::Disc(double cx, double cy, double rx, double ry, double a0, double a1, bool bCut)
{
    std::vector<double> xs, ys;
    if (IsWhole(a0, a1)) {
        ArcPoints(cx, cy, rx, ry, 0, 360 - 360.0 / kCircleSteps, xs, ys, false);
    } else {
        // The centre as first corner makes the closing edges two radii, so a partial disc is a
        // sector.
        xs.push_back(cx);
        ys.push_back(cy);
        ArcPoints(cx, cy, rx, ry, a0, a1, xs, ys, false);
    }
    Polygon(xs, ys, bCut);
}
