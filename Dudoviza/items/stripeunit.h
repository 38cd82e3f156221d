// A stripe unit: a small motif whose longest open figure defines a chord from a start point
// to an end point. Copies are laid end to end along the chord (continuous rectangular arrays,
// fills with curves) or along every figure of a path, each copy bent to follow the curve
// (deformation around a curve), so that consecutive copies join into continuous line work.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/geometry/path.h"
#include "platform/core/types.h"

class CFigure;

class CStripeUnitPath {
public:
    CStripeUnitPath();
    ~CStripeUnitPath();

    // The longest open figure (first to last point; a later one only when strictly longer)
    // sets the chord. FALSE when that chord is shorter than 0.001 or there is no open figure.
    BOOL FindLongestOpenFigure();
    // Every open figure that runs through the whole unit (its displacement is the chord) gets
    // a node in the middle of its first and last segments, room for the joins between copies
    // to smooth the seams.
    void PrepareThroughFigures();
    CFRect GetBoundRect();
    void RecalcBoundRect();

    CFPoint m_ptChordStart;
    CFPoint m_ptChordEnd;
    // Filled by the owner, which then calls FindLongestOpenFigure.
    CPath m_UnitPath;
    int m_bBoundsValid = 0;
    CFRect m_rcBounds;
};

// One step of a unit laid along a closed curve.
struct StripeSeg {
    CFPoint m_ptFrom;
    CFVector m_vFromNormal;
    CFPoint m_ptTo;
    CFVector m_vToNormal;
};

// count copies end to end along the chord, starting where the unit lies.
void BuildStripeArray(const CStripeUnitPath& unit, int count, CPath& out);
// The unit along every figure of the target.
void BuildStripeSegsFromPath(const CStripeUnitPath& unit, const CPath& target, CPath& out);
// The closed or the open builder, by whether the figure ends with a closepath.
void BuildStripeSegsFromFigure(const CStripeUnitPath& unit, const CFigure& figure, CPath& out);
// Copies of the chord's length from the figure's start; the part after the last full step
// stays uncovered.
void BuildStripeAlongOpenFigure(const CStripeUnitPath& unit, const CFigure& figure, CPath& out);
// The step length is adjusted so that a whole number of copies goes round, and what gap is
// left is spread over the copies so that the last ends exactly where the first starts.
void BuildStripeAlongClosedFigure(const CStripeUnitPath& unit, const CFigure& figure, CPath& out);
