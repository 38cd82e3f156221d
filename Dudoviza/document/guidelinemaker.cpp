/*
 * Turns the numbers of the guideline dialog into GUIDELINE objects, either by filling one existing
 * guideline or by appending a grid of lines for a page. Both routes reduce a line to a point and a
 * direction vector. For a grid, the layout gives row and column counts, and a helper adds each
 * dividing line with its trim lines and answers how many it made, so the total matches what the
 * list gained.
 */
#include "Dudoviza/document/guidelinemaker.h"

#include "Dudoviza/document/locatetool.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

struct PresetRow {
    int nRows;
    int nColumns;
    // A step of 0 means no central trim lines; otherwise inner lines whose index is a multiple of
    // the step get them.
    int nRowStep;
    int nColumnStep;
};

// "2K" .. "64K", as for a page standing upright ("Vertical").
constexpr PresetRow kPresetRows[GUIDE_FORMAT_COUNT] = {
    {2, 1, 0, 0}, {2, 2, 1, 0}, {4, 2, 2, 1}, {4, 4, 1, 2}, {8, 4, 2, 1}, {8, 8, 1, 2},
};

// The exact angles whose tangent is taken as an axis, not computed.
BOOL IsHorizontalAngle(double dAngle)
{
    return dAngle == 0.0 || dAngle == 180.0 || dAngle == -180.0;
}

BOOL IsVerticalAngle(double dAngle)
{
    // Compared exactly because pi is rounded in a double: the computed tangent of 90 degrees would
    // be a huge finite slope, not a true vertical.
    return dAngle == 90.0 || dAngle == -90.0 || dAngle == 270.0 || dAngle == -270.0;
}

GUIDELINE* NewAxisGuideLine(short nType, CFPoint origin, CFVector direction)
{
    // Passes to whoever holds the list, which stores plain pointers.
    auto* pGuide = new GUIDELINE;
    pGuide->m_nType = nType;
    pGuide->m_ptOrigin = origin;
    pGuide->m_vDirection = direction;
    return pGuide;
}

// One line across the page at position dAt, with its trim lines as the choice asks.
int AppendPresetLine(CTypedPtrList<CObList, GUIDELINE*>& list, BOOL bHorizontal, double dAt, int nIndex, int nCount,
                     int nStep, const GuidePresetChoice& choice, double dMargin)
{
    auto add = [&](double d) {
        if (bHorizontal)
            list.AddTail(NewAxisGuideLine(GUIDE_KIND_HORIZONTAL, CFPoint(0.0, d), CFVector(1.0, 0.0)));
        else
            list.AddTail(NewAxisGuideLine(GUIDE_KIND_VERTICAL, CFPoint(d, 0.0), CFVector(0.0, 1.0)));
        return 1;
    };
    int nAdded = add(dAt);
    // The outer trim lines go inward from the page border: up from the first line, down from the
    // last.
    if (choice.bEdges && nIndex == 0)
        nAdded += add(dAt + dMargin);
    if (choice.bEdges && nIndex == nCount)
        nAdded += add(dAt - dMargin);
    // The step is tested before the modulo, which would otherwise divide by zero. With 4 rows and
    // step 2, only index 2 gets the pair; 0 and 4 are borders.
    if (choice.bCentralEdges && nStep > 0 && nIndex % nStep == 0 && nIndex > 0 && nIndex < nCount) {
        nAdded += add(dAt + dMargin);
        nAdded += add(dAt - dMargin);
    }
    return nAdded;
}

} // namespace

BOOL SetGuideLineFromFields(GUIDELINE& guide, int nKind, const GuideLineFields& fields)
{
    CFPoint origin;
    CFVector direction;
    switch (nKind) {
    case GUIDE_KIND_HORIZONTAL:
        origin = CFPoint(0.0, fields.dY1);
        direction = CFVector(1.0, 0.0);
        break;
    case GUIDE_KIND_VERTICAL:
        origin = CFPoint(fields.dX1, 0.0);
        direction = CFVector(0.0, 1.0);
        break;
    case GUIDE_KIND_TWOPOINTS:
        origin = CFPoint(fields.dX1, fields.dY1);
        direction = CFVector(fields.dX2 - fields.dX1, fields.dY2 - fields.dY1);
        if (direction.x == 0.0 && direction.y == 0.0)
            return FALSE;
        break;
    // The x part stays 1, so 135 degrees gives about (1, -1), the same line as (-1, 1).
    case GUIDE_KIND_ANGLE:
        origin = CFPoint(fields.dX1, fields.dY1);
        if (IsHorizontalAngle(fields.dAngle))
            direction = CFVector(1.0, 0.0);
        else if (IsVerticalAngle(fields.dAngle))
            direction = CFVector(0.0, 1.0);
        else
            direction = CFVector(1.0, std::tan(fields.dAngle * std::numbers::pi / 180.0));
        break;
    default:
        return FALSE;
    }
    // Assigned only after every early return, which keeps a refused guideline unchanged.
    guide.m_ptOrigin = origin;
    guide.m_vDirection = direction;
    return TRUE;
}

GuidePresetLayout GetGuidePresetLayout(int nFormat, int nOrientation)
{
    // An unknown format falls back to the first row, keeping the table index in range.
    if (nFormat < 0 || nFormat >= GUIDE_FORMAT_COUNT)
        nFormat = 0;
    const PresetRow& row = kPresetRows[nFormat];
    GuidePresetLayout layout{row.nRows, row.nColumns, row.nRowStep, row.nColumnStep};
    if (nOrientation != GUIDE_ORIENTATION_VERTICAL) {
        std::swap(layout.nRows, layout.nColumns);
        std::swap(layout.nRowStep, layout.nColumnStep);
    }
    return layout;
}

int AppendPresetGuideLines(CTypedPtrList<CObList, GUIDELINE*>& list, double dWidth, double dHeight,
                           const GuidePresetChoice& choice, double dMargin)
{
    if (dWidth <= 0.0 || dHeight <= 0.0)
        return 0;
    const GuidePresetLayout layout = GetGuidePresetLayout(choice.nFormat, choice.nOrientation);
    int nAdded = 0;
    // Both ends are included: a height of 800 in 4 rows gives lines at 0, 200, 400, 600 and 800.
    for (int i = 0; i <= layout.nRows; ++i)
        nAdded += AppendPresetLine(list, TRUE, dHeight / layout.nRows * i, i, layout.nRows, layout.nRowStep, choice,
                                   dMargin);
    for (int j = 0; j <= layout.nColumns; ++j)
        nAdded += AppendPresetLine(list, FALSE, dWidth / layout.nColumns * j, j, layout.nColumns,
                                   layout.nColumnStep, choice, dMargin);
    return nAdded;
}
