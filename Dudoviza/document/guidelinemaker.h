// Guidelines made from the numbers of the guideline dialog: one of the four kinds from its
// fields, or the fold and trim lines of a page cut into 2 to 64 leaves.
#pragma once

#include "platform/core/list.h"

class GUIDELINE;

// The kinds of the dialog's kind list; the first four are GUIDELINE::m_nType values.
constexpr int GUIDE_KIND_HORIZONTAL = 0;
constexpr int GUIDE_KIND_VERTICAL = 1;
constexpr int GUIDE_KIND_TWOPOINTS = 2;
constexpr int GUIDE_KIND_ANGLE = 3;
constexpr int GUIDE_KIND_PRESETS = 4;

// The page formats of the preset list: "2K" .. "64K".
constexpr int GUIDE_FORMAT_COUNT = 6;
constexpr int GUIDE_ORIENTATION_HORIZONTAL = 0;
constexpr int GUIDE_ORIENTATION_VERTICAL = 1;

// The fields in points (the angle in degrees).
struct GuideLineFields {
    double dX1 = 0.0;
    double dY1 = 0.0;
    double dX2 = 0.0;
    double dY2 = 0.0;
    double dAngle = 0.0;
};

// Sets the origin and direction of the guideline by the kind; its stored kind is left alone.
// FALSE (and the guideline unchanged) for the presets kind or when the line would have no
// direction (two equal points), which could be neither drawn nor snapped to.
BOOL SetGuideLineFromFields(GUIDELINE& guide, int nKind, const GuideLineFields& fields);

// What the preset lines for a page are: the row and column counts and the steps at which the
// central trim lines come, after the orientation's exchange.
struct GuidePresetLayout {
    int nRows = 0;
    int nColumns = 0;
    int nRowStep = 0;
    int nColumnStep = 0;
};
GuidePresetLayout GetGuidePresetLayout(int nFormat, int nOrientation);

struct GuidePresetChoice {
    int nFormat = 0;
    int nOrientation = GUIDE_ORIENTATION_HORIZONTAL;
    BOOL bEdges = FALSE;
    BOOL bCentralEdges = FALSE;
};

// Appends the preset guidelines of a page of dWidth x dHeight points to the list, horizontal
// ones first, and answers how many. A page without area gets none.
int AppendPresetGuideLines(CTypedPtrList<CObList, GUIDELINE*>& list, double dWidth, double dHeight,
                           const GuidePresetChoice& choice, double dMargin);
