// CDibRelievo: the patterns: dashes, object copies, multi-line cells and the deflection.
#include "Dudoviza/generators/dibrelievo.h"

#include "Dudoviza/generators/setimagelineprop.h"
#include "Dudoviza/generators/setmultilineprop.h"
#include "Dudoviza/generators/setnewoptodlg.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/items/gextitem.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/linecharacter.h"
#include "outside/general/progress.h"
#include "platform/core/debug.h"

#include <cmath>

namespace {

constexpr const char* kDashProgressText = "图象底纹,请等待...";
constexpr const char* kObjectProgressText = "对象底纹,请等待...";
constexpr const char* kMultiLineProgressText = "生成复线底纹,请等待...";
constexpr const char* kDeflectionProgressText = "填充区域,请等待...";
constexpr const char* kObjectPatternCaption = "对象底纹属性";
constexpr int kPatternWhite = 255;
constexpr double kPatternPi = 3.1415926535;
constexpr float kRightAngle = 90.0f;
constexpr double kPercent = 100.0;

// Each stroke opens with its own PL_MOVETO, so strokes in one polyline stay unconnected. Its
// PL_LINETO is then the tail of the list, which DeflectionLine relies on when it lengthens a
// stroke.
void AddSegment(CPolyLine* pPath, const CFPoint& from, const CFPoint& to)
{
    pPath->m_PointList.AddTail(CPLPoint(from, PL_MOVETO));
    pPath->m_PointList.AddTail(CPLPoint(to, PL_LINETO));
}

float ToSingle(double d)
{
    return static_cast<float>(d);
}

} // namespace

// ---- Dashes

CGroupItem* CDibRelievo::MakeImagePattern()
{
    // Without an image the dialog is not opened; the overload that takes the parameters tests
    // again for itself.
    if (m_pBits == nullptr)
        return nullptr;
    CSetImageLineProp dialog(0);
    if (dialog.DoModal() != IDOK)
        return nullptr;
    return MakeImagePattern(dialog.GetParams());
}

CGroupItem* CDibRelievo::MakeImagePattern(const ImageLineParams& params)
{
    // Cleared before the tests, so that an early return leaves it FALSE and no earlier success
    // shows through.
    m_bResult = FALSE;
    if (m_pBits == nullptr || params.nLineSpace < 1 || params.nPointSpace < 1)
        return nullptr;
    ProgressBegin();
    ProgressSetString(kDashProgressText);
    // The range is the sum of the passes that will run, as each DashPass advances the position by
    // the line spacing per line.
    ProgressSetSubRange(0, (params.bHorizontal ? m_sizeImage.cy : 0) + (params.bVertical ? m_sizeImage.cx : 0));
    auto* pGroup = new CGroupItem;
    if (params.bHorizontal) {
        DashPass(pGroup, params, FALSE);
        m_bResult = TRUE;
    }
    if (params.bVertical) {
        DashPass(pGroup, params, TRUE);
        m_bResult = TRUE;
    }
    ProgressEnd();
    // With both directions off no pass ran and the group is discarded. A wholly white image still
    // returns a group, only an empty one.
    if (!m_bResult) {
        delete pGroup;
        return nullptr;
    }
    return pGroup;
}

// Draws the parallel lines of one direction as separate dashes, because the line width belongs to
// the whole item. One loop serves both directions: o counts pixels across the lines and s pixels
// along them.
void CDibRelievo::DashPass(CGroupItem* pGroup, const ImageLineParams& params, BOOL bVertical)
{
    const int L = params.nLineSpace, p = params.nPointSpace;
    const int nAcross = bVertical ? m_sizeImage.cx : m_sizeImage.cy;
    const int nAlong = bVertical ? m_sizeImage.cy : m_sizeImage.cx;
    const double dAlongPerPixel = bVertical ? m_dYPixelsPerPoint : m_dXPixelsPerPoint;
    const double dAcrossPerPixel = bVertical ? m_dXPixelsPerPoint : m_dYPixelsPerPoint;
    // Half the line spacing in points: a black dash is 256/255 of it wide.
    const double dHalfSpace = (L / 2.0) / dAcrossPerPixel;
    // Swaps the two coordinates for the vertical pass, so that the loop can think in along and
    // across only.
    const auto at = [bVertical](double dAlong, double dAcross) {
        return bVertical ? CFPoint(dAcross, dAlong) : CFPoint(dAlong, dAcross);
    };
    // The strict bound leaves out the last strip: 100 rows with a spacing of 10 give lines at 0 to
    // 80, nine in all. An image no larger than the spacing gives none.
    for (int o = 0; o < nAcross - L; o += L) {
        ProgressOffsetPos(L);
        const double dLine = o / dAcrossPerPixel;
        for (int s = 0; s < nAlong - p; s += p) {
            // Samples one pixel past the middle of the dash: with p = 4 the dash at 0 reads pixel
            // 3. The loop bound keeps this index inside the image, even for p = 1, where it is s +
            // 1.
            const int nSample = s + p / 2 + 1;
            // GetPixelGray takes the column first, then the row, so the arguments change places
            // with the direction.
            const int g = bVertical ? GetPixelGray(o, nSample) : GetPixelGray(nSample, o);
            if (g == kPatternWhite)
                continue;
            auto* pDash = new CPolyLine;
            AddSegment(pDash, at(s / dAlongPerPixel, dLine), at((s + p) / dAlongPerPixel, dLine));
            // The darker the sample, the wider the dash. With 10 pixels of spacing at 2 pixels per
            // point the half spacing is 2.5 points, and gray 128 gives 128 * 2.5 / 255, about 1.25
            // points.
            pDash->m_LineCharacter.m_dWidth = (256 - g) * dHalfSpace / kPatternWhite;
            pDash->InvalidateBounds();
            pGroup->AddItem(CGExtItem(pDash));
        }
    }
}

// ---- Object copies

CGroupItem* CDibRelievo::MakeObjectPattern(const CList<CGExtItem, CGExtItem>& selection)
{
    if (m_pBits == nullptr)
        return nullptr;
    CSetImageLineProp dialog(0);
    // The directions are switched off in the dialog because the object pattern does not read them;
    // it uses the two spacings and the size or width settings.
    dialog.EnableHorizontal(FALSE);
    dialog.EnableVertical(FALSE);
    dialog.SetCaption(kObjectPatternCaption);
    if (dialog.DoModal() != IDOK)
        return nullptr;
    return MakeObjectPattern(selection, dialog.GetParams());
}

// Deals the selected items out to the cells in turn, row by row. The position is not reset at a
// new row: three items A, B, C over rows of five cells give A B C A B, then C A B C A.
CGroupItem* CDibRelievo::MakeObjectPattern(const CList<CGExtItem, CGExtItem>& selection, const ImageLineParams& params)
{
    m_bResult = FALSE;
    if (m_pBits == nullptr || selection.IsEmpty() || params.nLineSpace < 1 || params.nPointSpace < 1)
        return nullptr;
    ProgressBegin();
    ProgressSetString(kObjectProgressText);
    ProgressSetSubRange(0, m_sizeImage.cy);
    auto* pGroup = new CGroupItem;
    const int L = params.nLineSpace, p = params.nPointSpace;
    POSITION pos = selection.GetHeadPosition();
    for (int r = 0; r < m_sizeImage.cy - L; r += L) {
        ProgressOffsetPos(L);
        for (int c = 0; c < m_sizeImage.cx - p; c += p) {
            // GetNext leaves a null position after the last item, and the deal starts over. The
            // selection was tested as not empty, so the head exists here.
            if (pos == nullptr)
                pos = selection.GetHeadPosition();
            // The turn passes on even if MakeCellCopy returns null, so an item that cannot be
            // fitted leaves its cells blank and the others keep their places.
            CGItem* pSource = selection.GetNext(pos).m_pItem;
            const int g = GetPixelGray(c + p / 2 + 1, r);
            if (CGItem* pCopy = MakeCellCopy(pSource, params, g, c, r))
                pGroup->AddItem(CGExtItem(pCopy));
        }
    }
    m_bResult = TRUE;
    ProgressEnd();
    return pGroup;
}

// Works on a clone, so the selected item is untouched. The gray then sets either the line width,
// with the copy filling the cell, or the size of the copy. Null means that the cell stays empty.
CGItem* CDibRelievo::MakeCellCopy(CGItem* pSource, const ImageLineParams& params, int nGray, int c, int r) const
{
    if (pSource == nullptr)
        return nullptr;
    CGItem* pCopy = pSource->Clone(1);
    if (pCopy == nullptr)
        return nullptr;
    // Measured before any scaling, since both factors below are relative to this size. The tests
    // are written as negations so that a NaN extent is rejected too.
    const CFRect bounds = pCopy->GetBoundRect(FALSE);
    // An item without width or height cannot be fitted to a cell: it is left out.
    if (!(bounds.Width() > 0.0) || !(bounds.Height() > 0.0)) {
        delete pCopy;
        return nullptr;
    }
    // Cell size in points over item size: 20 pixels at 2 pixels per point are 10 points, so an
    // item 5 points wide is scaled by 2. The axes are fitted separately, so proportions may
    // change.
    const double sx = (params.nPointSpace / m_dXPixelsPerPoint) / bounds.Width();
    const double sy = (params.nLineSpace / m_dYPixelsPerPoint) / bounds.Height();
    // Runs from 0 for white to 1 for black; gray 51 gives 204 / 255 = 0.8.
    const double dDark = (kPatternWhite - nGray) / static_cast<double>(kPatternWhite);
    if (!params.bSizeMode) {
        pCopy->Scale(sx, sy);
        // Starts from the copy's own line character, so that only the width differs. Widths of 1
        // to 3 at darkness 0.8 give 1 + 2 * 0.8 = 2.6; a white cell still gets the smallest width.
        CLineCharacter line = pCopy->m_LineCharacter;
        line.m_dWidth = params.dMinWidth + (params.dMaxWidth - params.dMinWidth) * dDark;
        pCopy->SetLineCharacter(line, 3);
    } else {
        // The sizes are percentages of the cell: 20 to 100 at darkness 0.8 give 0.64 + 0.2 = 0.84
        // of the full fit.
        const double f = dDark * (params.nMaxSize - params.nMinSize) / kPercent + params.nMinSize / kPercent;
        pCopy->Scale(sx * f, sy * f);
    }
    // The copy is centred on the cell's first column and row, not on its middle, and only after
    // scaling, so that the scaling cannot shift it.
    pCopy->MoveCenterTo(c / m_dXPixelsPerPoint, r / m_dYPixelsPerPoint);
    return pCopy;
}

// ---- Multi-line cells

CPolyLine* CDibRelievo::MakeMultiLinePattern()
{
    if (m_pBits == nullptr)
        return nullptr;
    CSetMultilineProp dialog;
    if (dialog.DoModal() != IDOK)
        return nullptr;
    return MakeMultiLinePattern(dialog.GetParams());
}

// Collects the strokes of both directions in a single polyline, as they all share one width. With
// both directions off the result is an empty polyline, not null.
CPolyLine* CDibRelievo::MakeMultiLinePattern(const MultiLineParams& params)
{
    m_bResult = FALSE;
    if (m_pBits == nullptr || params.nLineSpace < 1 || params.nPointSpace < 1)
        return nullptr;
    ProgressBegin();
    ProgressSetString(kMultiLineProgressText);
    ProgressSetSubRange(0, (params.bHorizontal ? m_sizeImage.cy : 0) + (params.bVertical ? m_sizeImage.cx : 0));
    auto* pPath = new CPolyLine;
    if (params.bHorizontal)
        MultiLinePass(pPath, params, FALSE);
    if (params.bVertical)
        MultiLinePass(pPath, params, TRUE);
    m_bResult = TRUE;
    ProgressEnd();
    pPath->InvalidateBounds();
    return pPath;
}

// Horizontal strokes in cells of p x L pixels along rows L apart; vertical strokes in cells of
// L x p pixels along columns L apart.
void CDibRelievo::MultiLinePass(CPolyLine* pPath, const MultiLineParams& params, BOOL bVertical)
{
    const int L = params.nLineSpace, p = params.nPointSpace;
    const int nAcross = bVertical ? m_sizeImage.cx : m_sizeImage.cy;
    const int nAlong = bVertical ? m_sizeImage.cy : m_sizeImage.cx;
    const double dAlongPerPixel = bVertical ? m_dYPixelsPerPoint : m_dXPixelsPerPoint;
    const double dAcrossPerPixel = bVertical ? m_dXPixelsPerPoint : m_dYPixelsPerPoint;
    const auto at = [bVertical](double dAlong, double dAcross) {
        return bVertical ? CFPoint(dAcross, dAlong) : CFPoint(dAlong, dAcross);
    };
    for (int o = 0; o < nAcross - L; o += L) {
        ProgressOffsetPos(L);
        for (int s = 0; s < nAlong - p; s += p) {
            // One pixel past the middle of the cell in both directions; the strict loop bounds
            // keep both indices inside the image.
            const int nAcrossPixel = o + L / 2 + 1, nAlongPixel = s + p / 2 + 1;
            const int g = bVertical ? GetPixelGray(nAcrossPixel, nAlongPixel) : GetPixelGray(nAlongPixel, nAcrossPixel);
            // The count is cut down, not rounded: with 4 lines, gray 100 gives 155 / 255 * 4 =
            // 2.43, so 2 strokes. Only black reaches the full number, and pale cells get none.
            const int k = static_cast<int>((kPatternWhite - g) / static_cast<double>(kPatternWhite) * params.nLines);
            for (int i = 0; i < k; ++i) {
                // Spreads k strokes so that they leave k + 1 equal gaps: a cell 12 points high
                // with 2 strokes has them at 4 and 8. No stroke lies on a cell edge, where it
                // could meet one of the neighbouring cell.
                const double dAcross = o / dAcrossPerPixel + (i + 1) * (L / dAcrossPerPixel) / (k + 1);
                AddSegment(pPath, at(s / dAlongPerPixel, dAcross), at((s + p) / dAlongPerPixel, dAcross));
            }
        }
    }
}

// ---- Deflection

CPolyLine* CDibRelievo::MakeDeflection()
{
    if (m_pBits == nullptr)
        return nullptr;
    CSetNewOptoDlg dialog;
    if (dialog.DoModal() != IDOK)
        return nullptr;
    return MakeDeflection(dialog.GetParams());
}

// The angles, slopes, intercepts and walk points are single precision, as the levels and the
// pieces drawn depend on their rounding.
CPolyLine* CDibRelievo::MakeDeflection(const DeflectionParams& params)
{
    // The hatch spacing must be above zero, or the intercepts in DeflectionLevel would not
    // advance; the negated test also refuses NaN.
    if (m_pBits == nullptr || params.nLineSpace < 1 || params.nPointSpace < 1 || !(params.dHatchSpace > 0.0) ||
        params.nLevels < 1)
        return nullptr;
    auto* pPath = new CPolyLine;
    ProgressBegin();
    ProgressSetString(kDeflectionProgressText);
    // The width of one gray level: 5 levels give 51.
    const float fStep = ToSingle(255.0 / params.nLevels);
    int nLevel = 0;
    // Each level has its own angle: 5 levels give 0, 18, 36, 54 and 72 degrees. 90 itself is
    // excluded, as a vertical line has no finite slope.
    for (float a = 0.0f; a < kRightAngle; a = ToSingle(a + 90.0 / params.nLevels))
        DeflectionLevel(pPath, params, nLevel++, a, fStep);
    ProgressEnd();
    pPath->InvalidateBounds();
    return pPath;
}

// Covers the image with parallel lines y = t * x + b of one angle, stepping the intercept b and
// leaving it to DeflectionLine to decide which pieces appear.
void CDibRelievo::DeflectionLevel(CPolyLine* pPath, const DeflectionParams& params, int nLevel, float fAngle,
                                  float fStep)
{
    const double dTheta = (fAngle / 360 + fAngle / 360) * kPatternPi;
    const float t = ToSingle(std::tan(dTheta));
    const double c = fAngle == 0.0f ? 1.0 : std::cos(dTheta);
    // Turns the distance between lines, measured at right angles, into a distance along the y
    // axis: a spacing of 2 at 60 degrees needs intercepts 4 apart.
    const float fDelta = ToSingle(params.dHatchSpace / c);
    const double dTop = m_sizeImage.cy / m_dYPixelsPerPoint;
    // The first line passes through the corner at full width and height 0, and the last ones stay
    // below the full height at x = 0, so the family spans the whole image.
    for (float b = ToSingle(-(m_sizeImage.cx / m_dXPixelsPerPoint) * t); b < dTop;) {
        DeflectionLine(pPath, params, nLevel, t, b, fStep);
        const float fNext = ToSingle(b + fDelta);
        // Far out an intercept may no longer grow by the spacing: the family ends there.
        if (!(fNext > b))
            break;
        b = fNext;
    }
}

// Walks one line through boxes of cell size, each with its lower left corner at the current point,
// and samples the gray at the middle of each piece.
void CDibRelievo::DeflectionLine(CPolyLine* pPath, const DeflectionParams& params, int nLevel, float t, float b,
                                 float fStep)
{
    const double W = m_sizeImage.cx, H = m_sizeImage.cy;
    const float fRight = ToSingle(W / m_dXPixelsPerPoint), fTop = ToSingle(H / m_dYPixelsPerPoint);
    const float fCellWidth = ToSingle(params.nPointSpace / m_dXPixelsPerPoint);
    const float fCellHeight = ToSingle(params.nLineSpace / m_dYPixelsPerPoint);
    // The walk enters at y = 0 for a negative intercept: b = -50 with slope 0.5 starts at x = 100.
    // At slope 0 the intercepts start at zero, so the division is not reached with t = 0.
    float x0 = b < 0 ? b / -t : 0.0f;
    float y0 = b < 0 ? 0.0f : b;
    BOOL bRun = FALSE;
    while (x0 <= fRight && y0 <= fTop) {
        const float fBoxRight = x0 + fCellWidth, fBoxTop = y0 + fCellHeight;
        CFPoint cross;
        // The line in implicit form is t * x - y + b = 0. As the slope is not negative, it leaves
        // the box through the top or the right edge; if neither crossing is found the walk ends.
        if (!ImplicitLineCrossSegment(t, -1.0, b, CFPoint(x0, fBoxTop), CFPoint(fBoxRight, fBoxTop), cross) &&
            !ImplicitLineCrossSegment(t, -1.0, b, CFPoint(fBoxRight, y0), CFPoint(fBoxRight, fBoxTop), cross))
            return;
        const float x1 = ToSingle(cross.x), y1 = ToSingle(cross.y);
        // A walk that no longer moves (far out, where a cell is below single precision) ends.
        if (!(x1 > x0) && !(y1 > y0))
            return;
        const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        // Tested before the conversion to pixel indices, so that a piece whose middle is past the
        // image is not sampled.
        if (mx * m_dXPixelsPerPoint >= W || my * m_dYPixelsPerPoint >= H)
            return;
        const int g = GetPixelGray(static_cast<int>(mx * m_dXPixelsPerPoint), static_cast<int>(my * m_dYPixelsPerPoint));
        if (g < 0)
            return;
        // In hatch mode darker cells gather more angles; otherwise the gray selects one. With a
        // step of 51, gray 100 draws levels 0, 1 and 2 in hatch mode (155 / 51 = 3.04), but only
        // level 1 in the other (100 / 51 = 1.96).
        const BOOL bDrawn = params.nMode == kHatchMode ? nLevel < static_cast<int>((255 - g) / static_cast<double>(fStep))
                                                       : nLevel == static_cast<int>(g / static_cast<double>(fStep));
        // Moves the end of the stroke instead of adding another, so a run of drawn cells stays one
        // segment. The run flag starts FALSE on each line, so the tail replaced belongs to this
        // line.
        if (bDrawn && bRun)
            pPath->m_PointList.GetTail() = CPLPoint(CFPoint(x1, y1), PL_LINETO);
        else if (bDrawn)
            AddSegment(pPath, CFPoint(x0, y0), CFPoint(x1, y1));
        bRun = bDrawn;
        x0 = x1;
        y0 = y1;
    }
}
