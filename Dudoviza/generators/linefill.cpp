/*
 * Turns a path of closed figures into a group of two clipped families of parallel lines, with an
 * optional filled background. BuildLineFill picks the outer figure, makes one clip from the whole
 * path, takes that figure out and makes a second clip from the rest, so the path changes between
 * the two. CheckLineFill walks the same steps as the line builders without creating items. The
 * builders have no limit of their own, so a caller has to run that check first.
 */
#include "Dudoviza/generators/linefill.h"

#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/fillstruct.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"

namespace {

// Every attribute of the line record: colour, width, cap and join.
constexpr BYTE kLineFillAllAttributes = 3;

CPolyLine* NewLineFillLine(CFPoint from, CFPoint to, const CLineCharacter& line)
{
    auto* pLine = new CPolyLine;
    pLine->m_PointList.AddTail(CPLPoint(from, PL_MOVETO));
    pLine->m_PointList.AddTail(CPLPoint(to, PL_LINETO));
    pLine->SetLineCharacter(line, kLineFillAllAttributes);
    return pLine;
}

// The width for the next step is read back from the line just made. The loop ends only if gap plus
// width moves y forward, which CheckLineFillPitches establishes beforehand.
CGroupItem* BuildHorizontalLines(const CFRect& field, const LineFillStyle& style)
{
    auto* pGroup = new CGroupItem;
    for (double y = field.top; y < field.bottom;) {
        CPolyLine* pLine = NewLineFillLine(CFPoint(field.left, y), CFPoint(field.right, y), style.horizontal);
        y = NextLineFillPosition(y, style.dHSpaceMM, pLine->m_LineCharacter.m_dWidth);
        pGroup->AppendItem(CGExtItem(pLine));
    }
    pGroup->InvalidateBounds();
    return pGroup;
}

CGroupItem* BuildVerticalLines(const CFRect& field, const LineFillStyle& style)
{
    auto* pGroup = new CGroupItem;
    for (double x = field.left; x < field.right;) {
        CPolyLine* pLine = NewLineFillLine(CFPoint(x, field.top), CFPoint(x, field.bottom), style.vertical);
        x = NextLineFillPosition(x, style.dVSpaceMM, pLine->m_LineCharacter.m_dWidth);
        pGroup->AppendItem(CGExtItem(pLine));
    }
    pGroup->InvalidateBounds();
    return pGroup;
}

// A clip container whose clip path holds the figures, with the frame's line attributes.
CGClipItem* NewLineFillClip(const CPath& figures, const CLineCharacter& frame)
{
    // The polyline is handed to the clip item and not deleted here.
    auto* pPath = new CPolyLine;
    PathToPolyLine(figures, pPath);
    pPath->InvalidateBounds();
    pPath->SetLineCharacter(frame, kLineFillAllAttributes);
    return new CGClipItem(pPath);
}

CFRect LineFillField(const CFRect& rcUnion)
{
    // A union from 0 to 100 gives a field from -10 to 110, so the lines' ends lie beyond the
    // outlines and the clip cuts them.
    return CFRect(rcUnion.left - kLineFillMargin, rcUnion.top - kLineFillMargin, rcUnion.right + kLineFillMargin,
                  rcUnion.bottom + kLineFillMargin);
}

} // namespace

LineFillFrame ChooseLineFillFrame(const CPath& path)
{
    LineFillFrame frame;
    if (path.m_FigureArray.IsEmpty())
        return frame;
    frame.rcUnion = path.m_FigureArray[0].GetBoundRect();
    double dBestWidth = frame.rcUnion.Width();
    double dBestHeight = frame.rcUnion.Height();
    for (INT_PTR i = 1; i < path.m_FigureArray.GetSize(); ++i) {
        const CFRect bounds = path.m_FigureArray[i].GetBoundRect();
        // Both tests are strict: a 200 by 50 figure does not replace one of 100 by 100, and of
        // equal figures the first stays chosen.
        if (bounds.Width() > dBestWidth && bounds.Height() > dBestHeight) {
            frame.nOuter = static_cast<int>(i);
            dBestWidth = bounds.Width();
            dBestHeight = bounds.Height();
        }
        frame.rcUnion.IncludeRect(bounds);
    }
    // Two 50 by 50 squares at opposite corners of a 150 by 150 union give 150 > 50 twice, so the
    // rectangle is needed.
    frame.bAddRectangle = frame.rcUnion.Width() > dBestWidth && frame.rcUnion.Height() > dBestHeight;
    return frame;
}

double NextLineFillPosition(double dPosition, double dGapMM, double dLineWidth)
{
    return dPosition + dGapMM * kLineFillPointsPerMM + dLineWidth;
}

double LineFillPitch(double dGapMM, double dLineWidth)
{
    return dGapMM * kLineFillPointsPerMM + dLineWidth;
}

long CountLineFillLines(double dStart, double dEnd, double dGapMM, double dLineWidth, long nLimit)
{
    // Stepped as the build steps, so that rounding counts alike; a step too small to move the
    // coordinate any more runs into the limit instead of looping.
    long nCount = 0;
    // At most nLimit + 1 rounds run: with a limit of 3 and ten lines the result is 4.
    for (double d = dStart; d < dEnd && nCount <= nLimit; d = NextLineFillPosition(d, dGapMM, dLineWidth))
        ++nCount;
    return nCount;
}

// A negative gap passes while the width outweighs it: -0.1 mm with a width of 1 point leaves about
// 0.7165.
int CheckLineFillPitches(const LineFillStyle& style)
{
    // Written so that a pitch that is no number fails too.
    if (!(LineFillPitch(style.dHSpaceMM, style.horizontal.m_dWidth) > 0.0) ||
        !(LineFillPitch(style.dVSpaceMM, style.vertical.m_dWidth) > 0.0))
        return kLineFillPitchNotPositive;
    return kLineFillAccepted;
}

int CheckLineFill(const CFRect& rcUnion, const LineFillStyle& style)
{
    // The pitches come first: a negative one would step away from the end, run into the limit and
    // be reported as too many lines.
    if (const int nRefusal = CheckLineFillPitches(style); nRefusal != kLineFillAccepted)
        return nRefusal;
    const CFRect field = LineFillField(rcUnion);
    const long nHorizontal = CountLineFillLines(field.top, field.bottom, style.dHSpaceMM, style.horizontal.m_dWidth,
                                                kLineFillMaxLines);
    const long nVertical =
        CountLineFillLines(field.left, field.right, style.dVSpaceMM, style.vertical.m_dWidth, kLineFillMaxLines);
    if (nHorizontal > kLineFillMaxLines || nVertical > kLineFillMaxLines)
        return kLineFillTooManyLines;
    return kLineFillAccepted;
}

CGroupItem* BuildLineFill(CPath& path, const LineFillStyle& style)
{
    if (path.m_FigureArray.GetSize() < 2)
        return nullptr;
    LineFillFrame frame = ChooseLineFillFrame(path);
    if (frame.bAddRectangle) {
        CRectangle rectangle(frame.rcUnion.TopLeft(), frame.rcUnion.BottomRight(), 0.0);
        rectangle.GetPath(path);
        // The index relies on GetPath having appended the rectangle as the last figure.
        frame.nOuter = static_cast<int>(path.m_FigureArray.GetSize() - 1);
    }
    // Has to precede RemoveAt: this clip needs the outer figure together with the others, the
    // inner clip needs it gone.
    CGClipItem* pOuterClip = NewLineFillClip(path, style.outer);
    // Copied before the removal because the background is built from it afterwards.
    const CFigure outerFigure(path.m_FigureArray[frame.nOuter]);
    path.m_FigureArray.RemoveAt(frame.nOuter);
    CGClipItem* pInnerClip = NewLineFillClip(path, style.inner);

    const CFRect field = LineFillField(frame.rcUnion);
    CGroupItem* pVertical = BuildVerticalLines(field, style);
    CGroupItem* pHorizontal = BuildHorizontalLines(field, style);
    pOuterClip->GetItemList().AddTail(style.bExchange ? pHorizontal : pVertical);
    pInnerClip->GetItemList().AddTail(style.bExchange ? pVertical : pHorizontal);

    auto* pResult = new CGroupItem;
    if (style.bBackground) {
        auto* pBackground = new CPolyLine;
        FigureToPolyLine(outerFigure, pBackground);
        pBackground->InvalidateBounds();
        CFillStruct fill;
        fill.SetFill(style.background.GetData(), FILL_EVENODD);
        pBackground->SetFillStruct(fill);
        pResult->AddItem(CGExtItem(pBackground));
    }
    pResult->AddItem(CGExtItem(pOuterClip));
    pResult->AddItem(CGExtItem(pInnerClip));
    return pResult;
}
