/*
 * Turns bars measured in millimetres into filled rectangle items in points. NarrowBar only
 * computes coordinates and stays in millimetres; the conversion to points happens where the item
 * is made, in AddBarRectangle or AppendBar. SetBarLook and HasBarLook must agree on what a bar's
 * look is, since AddBarRectangle uses the one to decide whether to call the other.
 */
#include "Dudoviza/text/barrectangle.h"

#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/text/barcodeconversions.h"
#include "outside/general/colorstruct.h"

#include <cstring>

namespace barcode {

namespace {

constexpr double kMicrometresPerMillimetre = 1000.0;

// The right edge of a bar from dLeft to dRight snapped to whole dots, one dot fewer than the
// nearest count.
double SnapRightEdge(double dLeft, double dRight, int nResolution)
{
    // The division needs a resolution above 0, which NarrowBar tests before calling.
    const double dDot = MILLIMETRES_PER_INCH / nResolution;
    const double dWidth = dRight - dLeft;
    const int nDots = static_cast<int>(dWidth / dDot + 0.5);
    // This equals dLeft plus nDots - 1 dots. At 300 dots per inch a bar 0.33 mm wide measures
    // about 3.9 dots, rounds to 4 and is drawn 3 dots wide, about 0.254 mm.
    return dRight - (dWidth - (nDots - 1) * dDot);
}

} // namespace

CFRect NarrowBar(double x1, double y1, double x2, double y2, const BarNarrowing& narrowing)
{
    // A reduction of 20 micrometres takes 0.01 mm from each side.
    const double dHalf = narrowing.dWidthReduce / (2 * kMicrometresPerMillimetre);
    const double dLeft = x1 + dHalf;
    double dRight = x2 - dHalf;
    if (narrowing.nReduceLines == BAR_SNAP_TO_DOTS && narrowing.nResolution > 0)
        dRight = SnapRightEdge(dLeft, dRight, narrowing.nResolution);
    return CFRect(dLeft, y1, dRight, y2);
}

void AddBarRectangle(CGroupItem& group, const CFRect& rcBar, const COLORSTRUCT& color, const CRectangle* pPrototype)
{
    const CFPoint c1(rcBar.left * POINTS_PER_MILLIMETRE, rcBar.top * POINTS_PER_MILLIMETRE);
    const CFPoint c2(rcBar.right * POINTS_PER_MILLIMETRE, rcBar.bottom * POINTS_PER_MILLIMETRE);
    CRectangle* pBar = nullptr;
    if (pPrototype != nullptr) {
        pBar = new CRectangle(*pPrototype);
        // The copy still has the prototype's position, so its shape is replaced while the corner
        // style is kept.
        pBar->SetShape(c1, c2, 0.0, pPrototype->GetCornerStyle());
    } else {
        pBar = new CRectangle(c1, c2, 0.0);
    }
    if (!HasBarLook(*pBar, color))
        SetBarLook(*pBar, color);
    group.AddItem(CGExtItem(pBar));
}

void AppendBar(CGroupItem& group, const CFRect& rcBar, const CRectangle& prototype)
{
    const CFPoint c1(rcBar.left * POINTS_PER_MILLIMETRE, rcBar.top * POINTS_PER_MILLIMETRE);
    const CFPoint c2(rcBar.right * POINTS_PER_MILLIMETRE, rcBar.bottom * POINTS_PER_MILLIMETRE);
    // The look is not checked here, so a prototype without it would give bars without it.
    group.AddItem(CGExtItem(new CRectangle(prototype, c1, c2)));
}

void SetBarLook(CRectangle& rect, const COLORSTRUCT& color)
{
    rect.m_FillStruct.SetFill(color.GetData(), FILL_WINDING);
    rect.m_LineCharacter.m_dWidth = 0.0;
}

bool HasBarLook(const CRectangle& rect, const COLORSTRUCT& color)
{
    // The exact comparison with 0.0 works because SetBarLook stores exactly that width.
    return rect.m_FillStruct.m_nKind == FILL_WINDING && rect.m_LineCharacter.m_dWidth == 0.0
        && std::memcmp(rect.m_FillStruct.m_Color.GetData(), color.GetData(), COLOR_DESCRIPTION_SIZE) == 0;
}

} // namespace barcode
