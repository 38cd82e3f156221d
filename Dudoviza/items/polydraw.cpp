/*
 * Translates path point types into type bytes and replays arrays of such points as device context
 * calls. The drawing loop takes one point at a time, but three for a Bezier.
 */
#include "Dudoviza/items/polydraw.h"

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/debug.h"
#include "platform/gdi/dc.h"

BYTE PLTypeToPolyDrawType(int type)
{
    switch (type) {
    case PL_MOVETO:
        return PT_MOVETO;
    case PL_LINETO:
        return PT_LINETO;
    case PL_BEZIERTO:
        return PT_BEZIERTO;
    case PL_CLOSEFIGURE:
        return PT_CLOSEFIGURE;
    default:
        return 0x7F;
    }
}

void PolyDrawPoints(CDC* pDC, const POINT* pPoints, const BYTE* pTypes, int n)
{
    POINT start{};
    for (int i = 0; i < n;) {
        switch (pTypes[i]) {
        case PT_MOVETO:
            pDC->MoveTo(pPoints[i]);
            // Kept for a closing Bezier, which ends here and not at its own third point.
            start = pPoints[i];
            ++i;
            break;
        case PT_LINETO:
            pDC->LineTo(pPoints[i]);
            ++i;
            break;
        case PT_BEZIERTO: {
            ASSERT(i + 2 < n);
            // With n 5, a Bezier at i 3 would need point 5, so the drawing ends.
            if (i + 2 >= n)
                return;
            const BOOL bClosing = pTypes[i + 2] == PT_CLOSEFIGURE;
            const POINT bezier[3] = {pPoints[i], pPoints[i + 1], bClosing ? start : pPoints[i + 2]};
            pDC->PolyBezierTo(bezier, 3);
            // The curve already ends at start; closing makes a join there instead of two line
            // caps.
            if (bClosing)
                pDC->CloseFigure();
            i += 3;
            break;
        }
        case PT_CLOSEFIGURE:
            pDC->CloseFigure();
            ++i;
            break;
        default:
            // A stored point of an unknown type: left out, the drawing goes on.
            ASSERT(!"point type of no meaning");
            ++i;
            break;
        }
    }
}
