/*
 * Draws lines, curves, filled shapes and single pixels, given in logical units, on the device
 * context behind a CDC. Line and shape calls map their points to device space and collect them in
 * a Figures object, which then strokes or fills and strokes them. Solid fills and frames go to
 * PatBltDevice instead, while the focus frame and the pixel calls end any painting in progress and
 * work on the target image directly. LineTo, PolyBezierTo and PolyDraw start from the current
 * position in the DC state and store the new one once their figure is handed over.
 */
#include "platform/gdi/dc.h"

#include "platform/gdi/brush.h"
#include "platform/gdi/dcaccess.h"
#include "platform/gdi/figures.h"
#include "platform/gdi/pen.h"

#include <QImage>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace platform::gdi;

namespace {

// The box of Rectangle, Ellipse and Arc: the corners in device space, normalized, without
// the right and bottom edges.
QRectF ShapeBox(DeviceContext* pDC, int x1, int y1, int x2, int y2)
{
    const int nRop2 = pDC->m_state.nRop2;
    const QPointF a = pDC->ToDevice(x1, y1, nRop2);
    const QPointF b = pDC->ToDevice(x2, y2, nRop2);
    // Corners that map to x 10 and 20 give a box from 10 to 19.
    const double l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x()) - 1;
    const double t = std::min(a.y(), b.y()), btm = std::max(a.y(), b.y()) - 1;
    // The inner max keeps a box without extent from turning inside out: with both corners at 10, r
    // is 9 and the width becomes 0, not -1.
    return QRectF(QPointF(l, t), QPointF(std::max(l, r), std::max(t, btm)));
}

// The angle Qt's arcs use (degrees, counterclockwise on the screen, measured on the circle
// that the ellipse is squeezed from) of the ellipse point on the ray towards pt.
double ArcAngle(const QRectF& box, QPointF pt)
{
    const QPointF c = box.center();
    const double rx = box.width() / 2, ry = box.height() / 2;
    // Device y grows downwards, so dy is taken the other way round to make angles run
    // counterclockwise.
    const double dx = pt.x() - c.x(), dy = c.y() - pt.y();
    // Dividing by the radii turns the ellipse into a circle. In a box 200 by 100, a point 100
    // right of and 50 above the centre gives 1 and 1, so 45 degrees rather than about 27. A flat
    // box has a zero radius, which must not be divided by.
    const double a = std::atan2(ry > 0 ? dy / ry : dy, rx > 0 ? dx / rx : dx);
    return a * 180.0 / std::numbers::pi;
}

// The straight segments through nCount points, as Polyline and Polygon draw them.
void AddPolyline(Figures& figures, const POINT* lpPoints, int nCount)
{
    // The first point is read without a check, so callers must have refused a null array or an
    // empty count beforehand.
    figures.MoveTo(figures.Dev(lpPoints[0]));
    for (int i = 1; i < nCount; ++i)
        figures.LineTo(figures.Dev(lpPoints[i - 1]), figures.Dev(lpPoints[i]));
}

} // namespace

// ---- Lines and curves ----------------------------------------------------------------

CPoint CDC::GetCurrentPosition() const
{
    return ReadState(this, &DcState::ptCurrent, CPoint());
}

// Returns the previous position, or a default point without a DC. LineTo takes its start from the
// state, so the move is passed to Figures only while it is recording.
CPoint CDC::MoveTo(int x, int y)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr)
        return CPoint();
    const CPoint old = p->m_state.ptCurrent;
    p->m_state.ptCurrent = CPoint(x, y);
    Figures figures(p);
    if (figures.Recording())
        figures.MoveTo(figures.Dev(x, y));
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr)
        return FALSE;
    Figures figures(p);
    // The segment must be built before ptCurrent is overwritten below, since the old position is
    // its start.
    figures.LineTo(figures.Dev(p->m_state.ptCurrent), figures.Dev(x, y));
    figures.Stroke();
    p->m_state.ptCurrent = CPoint(x, y);
    return TRUE;
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || lpPoints == nullptr || nCount < 2)
        return FALSE;
    Figures figures(p);
    AddPolyline(figures, lpPoints, nCount);
    figures.Stroke();
    return TRUE;
}

// Takes one start point and three more per curve, so 4 points make one curve and 7 make two. A
// count of 1 also passes and adds no curve. The current position is neither read nor stored here.
BOOL CDC::PolyBezier(const POINT* lpPoints, int nCount)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || lpPoints == nullptr || nCount < 1 || (nCount - 1) % 3 != 0)
        return FALSE;
    Figures figures(p);
    figures.MoveTo(figures.Dev(lpPoints[0]));
    // Point i - 1 is the start point on the first round and the end of the previous curve after
    // that.
    for (int i = 1; i + 2 < nCount; i += 3)
        figures.CubicTo(figures.Dev(lpPoints[i - 1]), figures.Dev(lpPoints[i]), figures.Dev(lpPoints[i + 1]),
                        figures.Dev(lpPoints[i + 2]));
    figures.Stroke();
    return TRUE;
}

// The current position serves as the start point, so the count is a plain multiple of three: 6
// points make two curves. The end of the last curve becomes the new position.
BOOL CDC::PolyBezierTo(const POINT* lpPoints, int nCount)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || lpPoints == nullptr || nCount < 3 || nCount % 3 != 0)
        return FALSE;
    Figures figures(p);
    POINT from = p->m_state.ptCurrent;
    for (int i = 0; i + 2 < nCount; i += 3) {
        figures.CubicTo(figures.Dev(from), figures.Dev(lpPoints[i]), figures.Dev(lpPoints[i + 1]),
                        figures.Dev(lpPoints[i + 2]));
        from = lpPoints[i + 2];
    }
    figures.Stroke();
    p->m_state.ptCurrent = from;
    return TRUE;
}

// Runs over the types twice, first to check them and then to draw, so a refused sequence leaves
// both the figure and the current position untouched.
BOOL CDC::PolyDraw(const POINT* lpPoints, const BYTE* lpTypes, int nCount)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || lpPoints == nullptr || lpTypes == nullptr || nCount < 0)
        return FALSE;
    // The whole sequence is checked first, so that a bad one draws nothing.
    bool bLinesOnly = true;
    for (int i = 0; i < nCount;) {
        const BYTE type = lpTypes[i] & ~PT_CLOSEFIGURE;
        // The move is compared with its flag bits intact: a PT_MOVETO that carries PT_CLOSEFIGURE
        // matches no branch and fails the call. A Bezier entry needs two more of its type behind
        // it within the count.
        if (lpTypes[i] == PT_MOVETO || type == PT_LINETO) {
            ++i;
        } else if (type == PT_BEZIERTO && i + 2 < nCount && (lpTypes[i + 1] & ~PT_CLOSEFIGURE) == PT_BEZIERTO &&
                   (lpTypes[i + 2] & ~PT_CLOSEFIGURE) == PT_BEZIERTO) {
            bLinesOnly = false;
            i += 3;
        } else {
            return FALSE;
        }
    }
    Figures figures(p);
    POINT cur = p->m_state.ptCurrent;
    // Most of a picture's paths are lines recorded as whole pixels: straight into the path.
    if (bLinesOnly && figures.RecordsPixels()) {
        // With lines and moves alone, the last point given is where the pen ends up, so the
        // position needs no tracking. An empty sequence leaves it alone.
        figures.AddLines(cur, lpPoints, lpTypes, nCount);
        if (nCount > 0)
            p->m_state.ptCurrent = lpPoints[nCount - 1];
        return TRUE;
    }
    // Each point is mapped once: the current position's device point is the last one's.
    QPointF devCur = figures.Dev(cur);
    // The first pass proved that a Bezier entry has its two followers, so i + 2 can be read here
    // without another bounds check. Both passes must keep stepping alike.
    for (int i = 0; i < nCount;) {
        const BYTE type = lpTypes[i] & ~PT_CLOSEFIGURE;
        bool bClose = false;
        if (lpTypes[i] == PT_MOVETO) {
            devCur = figures.Dev(lpPoints[i]);
            figures.MoveTo(devCur);
            cur = lpPoints[i];
            ++i;
        } else if (type == PT_LINETO) {
            const QPointF to = figures.Dev(lpPoints[i]);
            figures.LineTo(devCur, to);
            devCur = to;
            cur = lpPoints[i];
            bClose = (lpTypes[i] & PT_CLOSEFIGURE) != 0;
            ++i;
        } else {
            const QPointF end = figures.Dev(lpPoints[i + 2]);
            figures.CubicTo(devCur, figures.Dev(lpPoints[i]), figures.Dev(lpPoints[i + 1]), end);
            devCur = end;
            cur = lpPoints[i + 2];
            // The close flag counts on whichever of the three points carries it.
            bClose = ((lpTypes[i] | lpTypes[i + 1] | lpTypes[i + 2]) & PT_CLOSEFIGURE) != 0;
            i += 3;
        }
        // Closing does not touch cur or devCur: a line that follows without a move starts at the
        // last point given, not at the figure's start.
        if (bClose)
            figures.Close();
    }
    figures.Stroke();
    p->m_state.ptCurrent = cur;
    return TRUE;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr)
        return FALSE;
    Figures figures(p);
    const QRectF box = ShapeBox(p, x1, y1, x2, y2);
    const double start = ArcAngle(box, figures.Dev(x3, y3));
    double sweep = ArcAngle(box, figures.Dev(x4, y4)) - start;
    // The sweep ends up above 0 and at most 360. A start at 90 and an end at 0 give -90, which
    // becomes 270; equal angles give the full ellipse. A start at 180 with an end at -180 gives
    // -360 and needs two rounds, so a single if would not do.
    while (sweep <= 0)
        sweep += 360.0;
    figures.ArcFigure(box, start, sweep);
    figures.Stroke();
    return TRUE;
}

BOOL CDC::Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    if (lpRect == nullptr)
        return FALSE;
    return Arc(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

// ---- Filled shapes -------------------------------------------------------------------

BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || lpPoints == nullptr || nCount < 2)
        return FALSE;
    Figures figures(p);
    AddPolyline(figures, lpPoints, nCount);
    // Adds the edge from the last point back to the first, so callers need not repeat the first
    // point.
    figures.Close();
    figures.FillAndStroke();
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr)
        return FALSE;
    // A selection frame (a dashed XOR outline, many of them a repaint) goes past the painter.
    if (p->XorRectangleFrame(x1, y1, x2, y2))
        return TRUE;
    const QRectF box = ShapeBox(p, x1, y1, x2, y2);
    QPainterPath figure;
    // The outline starts at the top right and runs counterclockwise on the screen. The order
    // matters to anything that follows the path, such as a dash pattern.
    figure.moveTo(box.topRight());
    figure.lineTo(box.topLeft());
    figure.lineTo(box.bottomLeft());
    figure.lineTo(box.bottomRight());
    figure.closeSubpath();
    Figures figures(p);
    figures.AddClosed(figure);
    figures.FillAndStroke();
    return TRUE;
}

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    return lpRect != nullptr && Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr)
        return FALSE;
    QPainterPath figure;
    figure.addEllipse(ShapeBox(p, x1, y1, x2, y2));
    Figures figures(p);
    figures.AddClosed(figure);
    figures.FillAndStroke();
    return TRUE;
}

BOOL CDC::Ellipse(LPCRECT lpRect)
{
    return lpRect != nullptr && Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// Paints with the brush passed in and leaves the one selected in the DC as it is. A rectangle that
// maps to no pixels is skipped.
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || lpRect == nullptr || pBrush == nullptr)
        return;
    const QRect rect = DeviceRect(p, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    if (!rect.isEmpty())
        p->PatBltDevice(rect, FindBrush(pBrush->m_hObject), PATCOPY);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || lpRect == nullptr || pBrush == nullptr)
        return;
    const QRect rect = DeviceRect(p, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    if (rect.isEmpty())
        return;
    // The border is one logical unit wide.
    const int tx = std::max(1, RoundToInt(std::fabs(p->m_state.mapping.ScaleX())));
    // A mapping that shrinks a unit below half a pixel would round to 0 and lose the border, hence
    // the minimum of 1.
    const int ty = std::max(1, RoundToInt(std::fabs(p->m_state.mapping.ScaleY())));
    const BrushObject* pBrushObject = FindBrush(pBrush->m_hObject);
    // The frame is the rectangle minus its inside, so corners are not painted twice. A 10 by 10
    // rectangle with one-pixel borders loses an 8 by 8 middle; one only 2 pixels wide has no
    // inside left and is filled completely.
    const QRegion frame = QRegion(rect) - QRegion(rect.adjusted(tx, ty, -tx, -ty));
    for (const QRect& part : frame)
        p->PatBltDevice(part, pBrushObject, PATCOPY);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    if (m_hDC == nullptr || lpRect == nullptr)
        return;
    const CRect rc(*lpRect);
    CPen topLeft(PS_SOLID, 1, clrTopLeft);
    CPen bottomRight(PS_SOLID, 1, clrBottomRight);
    // The drawing below goes through MoveTo and LineTo, which change the current position, so it
    // is kept here and put back at the end.
    const CPoint ptWas = GetCurrentPosition();
    CPen* pOld = SelectObject(&topLeft);
    // The first pen goes up the left side and along the top. The second continues from that
    // corner, down the right side and back along the bottom, so the order of these calls carries
    // the position from one pen to the next.
    MoveTo(rc.left, rc.bottom - 1);
    LineTo(rc.left, rc.top);
    LineTo(rc.right - 1, rc.top);
    SelectObject(&bottomRight);
    LineTo(rc.right - 1, rc.bottom - 1);
    LineTo(rc.left, rc.bottom - 1);
    // The previous pen must be selected again before topLeft and bottomRight are destroyed at the
    // end of this function.
    SelectObject(pOld);
    MoveTo(ptWas);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    const CRect rc(x, y, x + cx, y + cy);
    Draw3dRect(&rc, clrTopLeft, clrBottomRight);
}

void CDC::DrawFocusRect(LPCRECT lpRect)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || lpRect == nullptr)
        return;
    // The frame inverts the pixels themselves, past any painter.
    p->EndPainting();
    QImage* pImage = p->Target();
    const QRect rect = DeviceRect(p, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    if (pImage == nullptr || rect.isEmpty())
        return;
    const QRegion visible = p->Visible();
    // Every other pixel of the frame, each inverted once.
    auto invert = [&](int x, int y) {
        // The pattern follows device coordinates, not the rectangle's corner. Drawing the same
        // frame again with the same clip therefore hits the same pixels, and the XOR restores
        // them.
        if (((x + y) & 1) == 0 && visible.contains(QPoint(x, y))) {
            QRgb* pixel = reinterpret_cast<QRgb*>(pImage->scanLine(y)) + x;
            *pixel ^= 0x00FFFFFF;
        }
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        invert(x, rect.top());
        // On a frame one pixel high the top and bottom rows coincide, and a second inversion would
        // undo the first.
        if (rect.bottom() > rect.top())
            invert(x, rect.bottom());
    }
    // The rows above already cover the corners, so the sides leave out the first and last row.
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        invert(rect.left(), y);
        if (rect.right() > rect.left())
            invert(rect.right(), y);
    }
}

// Returns the colour as DeviceColor gives it, which may differ from crColor, or CLR_INVALID when
// there is no target image or the point is not visible.
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    DeviceContext* p = Impl(this);
    if (p != nullptr)
        p->EndPainting();
    QImage* pImage = p != nullptr ? p->Target() : nullptr;
    if (pImage == nullptr)
        return CLR_INVALID;
    const POINT dev = p->m_state.mapping.LPtoDP(POINT{x, y});
    if (!p->Visible().contains(QPoint(dev.x, dev.y)))
        return CLR_INVALID;
    const QColor color = p->DeviceColor(crColor);
    pImage->setPixel(dev.x, dev.y, color.rgb());
    return RGB(color.red(), color.green(), color.blue());
}

COLORREF CDC::GetPixel(int x, int y) const
{
    DeviceContext* p = Impl(this);
    if (p != nullptr)
        p->EndPainting();
    QImage* pImage = p != nullptr ? p->Target() : nullptr;
    if (pImage == nullptr)
        return CLR_INVALID;
    // The point is mapped and tested against the visible region before the image is read, so a
    // clipped point gives CLR_INVALID even where the image has a pixel.
    const POINT dev = p->m_state.mapping.LPtoDP(POINT{x, y});
    if (!p->Visible().contains(QPoint(dev.x, dev.y)))
        return CLR_INVALID;
    const QRgb rgb = pImage->pixel(dev.x, dev.y);
    // QRgb keeps red in its high colour byte and COLORREF in its low one, so the value is rebuilt
    // from its components.
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}
