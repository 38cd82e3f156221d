/*
 * Draws the rubber-band figures of the tools in client pixels on the DC they are given. The line,
 * rectangle, circle, ellipse and Bezier work from their stored points on each draw and show
 * nothing while hidden. The polygon and spiral take two drag points instead: setting one only
 * marks the figure for recomputing, and the next draw rebuilds the box or the points through the
 * shared box functions.
 */
#include "Dudoviza/tools/tempshapes.h"

#include <cmath>
#include <numbers>

#include "Dudoviza/items/nodemark.h"
#include "Dudoviza/tools/shapebox.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"

namespace {

// The handle line and marks of a Bezier being placed.
constexpr COLORREF kHandleColour = RGB(0, 0, 255);

// The control-point distance of a quarter circle drawn as one cubic Bezier.
const double kKappa = 4.0 * (std::numbers::sqrt2 - 1.0) / 3.0;

// The cast drops the fraction, so adding a half first turns 2.4 into 2 and 2.5 into 3.
int RoundHalfUp(double v) { return static_cast<int>(v + 0.5); }

// Reflects p through the centre: (13, 8) about (10, 10) gives (7, 12).
CPoint Mirror(const CPoint& centre, const CPoint& p)
{
    return CPoint(2 * centre.x - p.x, 2 * centre.y - p.y);
}

void DrawMarkBox(CDC* pDC, const CPoint& p, int nHalf, BOOL bFilled)
{
    DrawHandleBox(pDC, p.x, p.y, nHalf, nHalf, bFilled);
}

void StrokeRuns(CDC* pDC, const std::vector<std::vector<CPoint>>& runs)
{
    // Polyline neither uses nor moves the current position, so the runs stay separate figures in
    // the path, with no line joining them.
    pDC->BeginPath();
    for (const std::vector<CPoint>& run : runs)
        pDC->Polyline(run.data(), static_cast<int>(run.size()));
    pDC->EndPath();
    pDC->StrokePath();
}

} // namespace

void CTempLine::Draw(CDC* pDC)
{
    if (m_bHidden)
        return;
    pDC->MoveTo(m_ptStart);
    pDC->LineTo(m_ptEnd);
}

void CTempRectangle::SetRect(const CRect& rect)
{
    if (!m_bHidden)
        m_rect = rect;
}

void CTempRectangle::Draw(CDC* pDC)
{
    if (m_bHidden)
        return;
    CFPoint p1(m_rect.left, m_rect.top);
    CFPoint p2(m_rect.right, m_rect.bottom);
    // Shift must come before Ctrl, so that the reflection uses the squared corner. A drag from
    // (10, 10) to (30, 20) first becomes (10, 10) to (30, 30), then (-10, -10) to (30, 30),
    // centred on the start.
    if (IsShift())
        ConstrainToSquare(p1, p2);
    if (IsCtrl())
        ReflectPoint(p1, p2);
    const CPoint a(RoundHalfUp(p1.x), RoundHalfUp(p1.y));
    const CPoint b(RoundHalfUp(p2.x), RoundHalfUp(p2.y));
    const POINT outline[5] = {a, {a.x, b.y}, b, {b.x, a.y}, a};
    pDC->Polyline(outline, 5);
}

void CTempCircle::Draw(CDC* pDC)
{
    if (m_bHidden)
        return;
    const double dx = m_ptRim.x - m_ptCentre.x;
    const double dy = m_ptRim.y - m_ptCentre.y;
    const int r = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    pDC->MoveTo(m_ptCentre);
    pDC->LineTo(m_ptRim);
    const CPoint start(m_ptCentre.x + r, m_ptCentre.y);
    // An Arc whose start and end are the same point draws the full circle.
    pDC->Arc(m_ptCentre.x - r, m_ptCentre.y - r, m_ptCentre.x + r, m_ptCentre.y + r, start.x,
             start.y, start.x, start.y);
}

std::vector<CPoint> CTempEllipse::EllipsePoints() const
{
    // Without a first axis there is no direction to set the second one from, and the division by
    // its length below would be by zero.
    if (m_ptAxisEnd == m_ptCentre)
        return {};
    const CFPoint a(m_ptAxisEnd.x - m_ptCentre.x, m_ptAxisEnd.y - m_ptCentre.y);
    const double len = std::sqrt(a.x * a.x + a.y * a.y);
    const double cx = m_ptCurrent.x - m_ptCentre.x;
    const double cy = m_ptCurrent.y - m_ptCentre.y;
    const int nMinor = static_cast<int>(std::sqrt(cx * cx + cy * cy));
    // The second half axis is the first turned by 90 degrees, as long as the current point is far
    // from the centre. A first axis of (3, 4) and a distance of 10 give (-8, 6).
    const CFPoint b(-a.y / len * nMinor, a.x / len * nMinor);
    const double k = kKappa;
    // Four quarter arcs from the end of the first axis round to it again.
    const CFPoint rel[13] = {
        {a.x, a.y},
        {a.x + k * b.x, a.y + k * b.y},
        {k * a.x + b.x, k * a.y + b.y},
        {b.x, b.y},
        {-k * a.x + b.x, -k * a.y + b.y},
        {-a.x + k * b.x, -a.y + k * b.y},
        {-a.x, -a.y},
        {-a.x - k * b.x, -a.y - k * b.y},
        {-k * a.x - b.x, -k * a.y - b.y},
        {-b.x, -b.y},
        {k * a.x - b.x, k * a.y - b.y},
        {a.x - k * b.x, a.y - k * b.y},
        {a.x, a.y},
    };
    std::vector<CPoint> points;
    points.reserve(13);
    // The offsets are truncated before the centre is added, so opposite points stay symmetrical
    // about it.
    for (const CFPoint& p : rel)
        points.emplace_back(m_ptCentre.x + static_cast<int>(p.x), m_ptCentre.y + static_cast<int>(p.y));
    return points;
}

void CTempEllipse::Draw(CDC* pDC)
{
    if (m_bHidden)
        return;
    pDC->MoveTo(m_ptCentre);
    pDC->LineTo(m_ptCurrent);
    const std::vector<CPoint> points = EllipsePoints();
    if (!points.empty())
        pDC->PolyBezier(points.data(), static_cast<int>(points.size()));
}

void CTempBezier::Draw(CDC* pDC)
{
    if (m_bHidden)
        return;
    CPen pen(PS_DOT, 1, kHandleColour);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const CPoint mirrored = Mirror(m_pt[0], m_pt[1]);
    pDC->MoveTo(mirrored);
    pDC->LineTo(m_pt[1]);
    DrawMarkBox(pDC, m_pt[0], kNodeMarkHalf, FALSE);
    DrawMarkBox(pDC, mirrored, kSelectedNodeHalf, TRUE);
    DrawMarkBox(pDC, m_pt[1], kSelectedNodeHalf, TRUE);
    if (m_nCount == kWholeSegment) {
        pDC->MoveTo(Mirror(m_pt[2], m_pt[3]));
        pDC->LineTo(m_pt[2]);
    }
    // The DC's own pen goes back before the curve, which is therefore not drawn in the dotted
    // handle pen.
    pDC->SelectObject(pOldPen);
    if (m_nCount == kWholeSegment)
        pDC->PolyBezier(m_pt, 4);
}

CTempPolygon::CTempPolygon(const CModifierKeys* pOwner, int nSides, int nMode, int nRatio)
    : CTempBoxFigure(pOwner), m_nMode(nMode), m_nSides(nSides), m_nRatio(nRatio) {}

void CTempBoxFigure::SetFirstPoint(const CPoint& point)
{
    m_ptFirst = point;
    m_bRecompute = 1;
}

void CTempBoxFigure::SetSecondPoint(const CPoint& point)
{
    m_ptSecond = point;
    m_bRecompute = 1;
}

void CTempPolygon::UpdateBox()
{
    if (!m_bRecompute)
        return;
    // The modifier keys are read only when the box is rebuilt, so a key change by itself does not
    // alter the figure until the flag is set again.
    m_bRecompute = 0;
    const CShapeBox box = BuildShapeRect(IsShift(), IsCtrl(), CFPoint(m_ptFirst.x, m_ptFirst.y),
                                         CFPoint(m_ptSecond.x, m_ptSecond.y), FALSE);
    m_rcBox = CRect(static_cast<int>(box.left), static_cast<int>(box.top),
                    static_cast<int>(box.right), static_cast<int>(box.bottom));
}

CPoint CTempPolygon::Vertex(float fAngle) const
{
    const int cx = (m_rcBox.left + m_rcBox.right) / 2;
    const int cy = (m_rcBox.top + m_rcBox.bottom) / 2;
    // Outline rules out a zero height before it asks for vertices. In a box 200 wide and 100 high
    // the aspect is 2 and dy is -50, so a quarter turn puts the vertex about 100 to the right of
    // the centre, level with it.
    const double aspect = static_cast<double>(m_rcBox.Width()) / m_rcBox.Height();
    // The first vertex is the top middle of the box; turning it about the centre and
    // stretching its offset across puts every vertex on the box's ellipse.
    const double dy = m_rcBox.top - cy;
    const double angle = fAngle;
    const double x = -dy * std::sin(angle) * aspect;
    const double y = dy * std::cos(angle);
    return CPoint(static_cast<int>(cx + x), static_cast<int>(cy + y));
}

std::vector<std::vector<CPoint>> CTempPolygon::Outline()
{
    UpdateBox();
    // A box without height has no ellipse to put vertices on; the figure shows nothing
    // rather than points at infinity.
    if (m_nSides < 1 || m_rcBox.Height() == 0)
        return {};
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(m_nSides);
    // Takes nCount vertices, nStride apart from nFirst on, and repeats the first to close the run.
    const auto ring = [&](int nCount, int nStride, int nFirst) {
        std::vector<CPoint> run;
        run.reserve(static_cast<size_t>(nCount + 1));
        for (int k = 0; k < nCount; ++k)
            run.push_back(Vertex(static_cast<float>(nStride * k + nFirst) * step));
        run.push_back(run.front());
        return run;
    };
    switch (m_nMode) {
    case kPolygonStar:
        // Steps of two return to the start after half the vertices when the number is even, so six
        // need two triangles, 0 2 4 and 1 3 5. Five are all reached in one run: 0 2 4 1 3.
        if (m_nSides % 2 == 0)
            return {ring(m_nSides / 2, 2, 0), ring(m_nSides / 2, 2, 1)};
        return {ring(m_nSides, 2, 0)};
    case kPolygonStarLike: {
        const std::vector<CPoint> corners = ring(m_nSides, 1, 0);
        std::vector<CPoint> run;
        run.reserve(static_cast<size_t>(2 * m_nSides + 1));
        // On the last edge corners[k + 1] is the closing copy of the first corner, so the index
        // stays in range.
        for (int k = 0; k < m_nSides; ++k) {
            run.push_back(corners[k]);
            run.emplace_back((corners[k].x + corners[k + 1].x) / 2, (corners[k].y + corners[k + 1].y) / 2);
        }
        run.push_back(run.front());
        return {run};
    }
    default:
        return {ring(m_nSides, 1, 0)};
    }
}

void CTempPolygon::Draw(CDC* pDC)
{
    const std::vector<std::vector<CPoint>> runs = Outline();
    if (!runs.empty())
        StrokeRuns(pDC, runs);
}

// The count is clamped because BuildSpiralPoints returns nothing for one out of range.
CTempSpiral::CTempSpiral(const CModifierKeys* pOwner, int nRings, BOOL bClockwise)
    : CTempBoxFigure(pOwner), m_nRings(ClampSpiralRings(nRings)), m_bClockwise(bClockwise) {
    m_Points.reserve(static_cast<size_t>(12 * m_nRings + 1));
}

const std::vector<CPoint>& CTempSpiral::Points()
{
    if (!m_bRecompute)
        return m_Points;
    m_bRecompute = 0;
    // The clockwise flag is passed as the mirror, which exchanges left and right and so reverses
    // the turning.
    const CShapeBox box = BuildShapeRect(IsShift(), IsCtrl(), CFPoint(m_ptFirst.x, m_ptFirst.y),
                                         CFPoint(m_ptSecond.x, m_ptSecond.y), m_bClockwise);
    m_Points.clear();
    // A box without width or height yields no points, which leaves the list empty and makes Draw
    // return early.
    for (const CFPoint& p : BuildSpiralPoints(box, m_nRings))
        m_Points.emplace_back(RoundHalfUp(p.x), RoundHalfUp(p.y));
    return m_Points;
}

void CTempSpiral::Draw(CDC* pDC)
{
    const std::vector<CPoint>& points = Points();
    if (points.size() < 2)
        return;
    pDC->MoveTo(points.front());
    pDC->BeginPath();
    pDC->MoveTo(points.front());
    // PolyBezierTo starts at the current position, so the first point is left out; the 12 points
    // per ring that remain are a multiple of three, as it requires.
    pDC->PolyBezierTo(points.data() + 1, static_cast<int>(points.size() - 1));
    pDC->EndPath();
    pDC->StrokePath();
}
