// The pieces of background boxes: one piece per line of a run, a rectangle or a box with
// rounded corners, filled with the character's shade and outlined with a border whose start
// and end sides stay open where the box goes on in the line before or after.
#include "outside/quillan2/shadebrush.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "textengine/display/decorationrun.h"
#include "textengine/display/displaycore.h"
#include "textengine/display/floatframe.h"
#include "textengine/display/roundbox.h"

#include <algorithm>
#include <utility>

namespace {

// The corners of a box piece in the order its outline runs: from the start side (left in
// horizontal layout, top in vertical), along the far side to the end side and back.
struct BoxOrder {
    BOOL bStartTopLeft;
    POINT corners[4];   // the rectangle
    POINT openStart[2]; // the straight start side
    POINT openEnd[2];   // the straight end side
};

BoxOrder HorizontalOrder(int x1, int y1, int x2, int y2)
{
    return BoxOrder{ROUNDBOX_START_TOPLEFT,
                    {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}},
                    {{x1, y1}, {x1, y2}},
                    {{x2, y2}, {x2, y1}}};
}

BoxOrder VerticalOrder(int x1, int y1, int x2, int y2)
{
    return BoxOrder{ROUNDBOX_START_TOPRIGHT,
                    {{x2, y1}, {x1, y1}, {x1, y2}, {x2, y2}},
                    {{x2, y1}, {x1, y1}},
                    {{x1, y2}, {x2, y2}}};
}

// The outline of a piece: the points, their number, the half where the end starts, and the
// kind of either end.
struct BoxOutline {
    POINT pts[BKBOX_MAXPOINTS + 2];
    int n = 0;
    int half = 0;
    bool bPolygon = false;
    bool bStartClosed = false;  // rounded and closed
    bool bEndClosed = false;
};

void BuildBoxOutline(const BoxOrder& order, int x1, int y1, int x2, int y2, int nAngle, bool bRounded,
                     bool bStartClosed, bool bEndClosed, BoxOutline& out)
{
    out.bStartClosed = bRounded && bStartClosed;
    out.bEndClosed = bRounded && bEndClosed;
    if (out.bStartClosed || out.bEndClosed) {
        out.n = MakeRoundBoxPolyDeg(x1, y1, x2, y2, nAngle, out.pts, BKBOX_MAXPOINTS, BKBOX_TOLERANCE,
                                    order.bStartTopLeft);
    }
    if (out.n < 4) {
        std::copy(order.corners, order.corners + 4, out.pts);
        out.n = 4;
        out.bStartClosed = out.bEndClosed = false;
        return;
    }
    out.bPolygon = true;
    out.half = out.n / 2;
    if (!out.bStartClosed) {
        // A straight start side, then the end's arcs.
        for (int i = 0; i < out.n - out.half; ++i)
            out.pts[2 + i] = out.pts[out.half + i];
        out.pts[0] = order.openStart[0];
        out.pts[1] = order.openStart[1];
        out.n = out.half + 2;
    } else if (!out.bEndClosed) {
        out.pts[out.half] = order.openEnd[0];
        out.pts[out.half + 1] = order.openEnd[1];
        out.n = out.half + 2;
    }
}

void FillBoxPiece(CDC* pDC, LocalInfo* pInfo, const DISPINFO* pDisp, const BoxOutline& out, int x1, int y1,
                  int x2, int y2)
{
    // The fill keeps the DC as it found it, and the shade's kept pattern holds only the ink
    // of its kind (checked against the kind, never the colours): the pattern made for the
    // first piece of a run serves all the others. A pattern of an upright box lies on the
    // device, not on the piece's rectangle, so the rectangle is worked out only for the other
    // shades and for the patterns that turn with a turned or skewed box.
    SHADETYPE& shade = pInfo->font.m_Shade;
    if (IsPatternShadeKind(ShadeKind(shade)) && pDisp->nRotation % 360 == 0 && pDisp->nSkew == 0) {
        shade.PolyGradShade(pDC->m_hDC, nullptr, out.pts, out.n, pDisp->nRotation, pDisp->nSkew, nullptr, nullptr,
                            nullptr);
        return;
    }
    RECT r = ShadeLayoutRect(pDisp, x1, y1, x2, y2);
    shade.PolyGradShade(pDC->m_hDC, &r, out.pts, out.n, pDisp->nRotation, pDisp->nSkew, &r, nullptr, nullptr);
}

// The border: all round with close at split; else the start and end sides only where the box
// does not go on.
void DrawBoxBorder(CDC* pDC, const LocalInfo* pInfo, const BoxOutline& out)
{
    const POINT* p = out.pts;
    if (pInfo->font.m_SimpleFont.GetBoxCloseAtSplit()) {
        pDC->MoveTo(p[0]);
        for (int k = 1; k < out.n; ++k)
            pDC->LineTo(p[k]);
        pDC->LineTo(p[0]);
        return;
    }
    auto side = [pDC](POINT to, bool bDraw) {
        if (bDraw)
            pDC->LineTo(to);
        else
            pDC->MoveTo(to);
    };
    pDC->MoveTo(p[0]);
    if (!out.bPolygon) {
        side(p[1], pInfo->bBoxStartClosed != 0);
        side(p[2], true);
        side(p[3], pInfo->bBoxEndClosed != 0);
        side(p[0], true);
        return;
    }
    int k = 0;
    if (out.bStartClosed) {
        for (k = 1; k <= out.half; ++k)
            side(p[k], true);
        k = out.half;
    } else {
        side(p[1], false);
        side(p[2], true);
        k = 2;
    }
    if (out.bEndClosed) {
        for (++k; k < out.n; ++k)
            side(p[k], true);
    } else {
        side(p[out.half + 1], pInfo->bBoxEndClosed != 0);
    }
    side(p[0], true);
}

void PaintBoxPiece(HDC hdc, LocalInfo* pInfo, int x1, int y1, int x2, int y2, DISPINFO* pDisp, int bSplit,
                   bool bVertical)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return;
    const FONT& font = pInfo->font;
    const SIMPLEFONT& sf = font.m_SimpleFont;
    const bool bFill = font.m_Shade.HasShade() != 0;
    int nAngle = sf.GetBoxAngle();
    if (nAngle > BKBOX_RIGHTANGLE)
        nAngle %= BKBOX_RIGHTANGLE;
    // The piece draws no figure with the DC's brush (the fill selects its own, the border is
    // lines), so the brush stays as it is.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const bool bRounded = !sf.GetBoxSquare() && nAngle > 0;
    const BoxOrder order = bVertical ? VerticalOrder(x1, y1, x2, y2) : HorizontalOrder(x1, y1, x2, y2);
    BoxOutline out;
    BuildBoxOutline(order, x1, y1, x2, y2, nAngle, bRounded, pInfo->bBoxStartClosed != 0, bSplit == 0, out);
    CPen pen(PS_SOLID, BKBOX_PENWIDTH, CMYKtoRGB(sf.GetBoxColor()));
    CPen* pOldPen = pDC->SelectObject(&pen);
    if (!pDisp->IsIdentity())
        for (int i = 0; i < out.n; ++i)
            out.pts[i] = MapDisplayPoint(pInfo, pDisp, out.pts[i].x, out.pts[i].y);
    if (bFill)
        FillBoxPiece(pDC, pInfo, pDisp, out, x1, y1, x2, y2);
    if (sf.GetBoxLine())
        DrawBoxBorder(pDC, pInfo, out);
    pDC->SelectObject(pOldPen);
}

} // namespace

void PaintBkShadeBox(HDC hdc, LocalInfo* pInfo, int x1, int y1, int x2, int y2, DISPINFO* pDisp, int bSplit)
{
    PaintBoxPiece(hdc, pInfo, x1, y1, x2, y2, pDisp, bSplit, false);
}

void PaintBkShadeBoxV(HDC hdc, LocalInfo* pInfo, int x1, int y1, int x2, int y2, DISPINFO* pDisp, int bSplit)
{
    PaintBoxPiece(hdc, pInfo, x1, y1, x2, y2, pDisp, bSplit, true);
}
