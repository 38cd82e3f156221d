// Linear relief generation: a field of parallel hatch lines laid across a set of items. The
// first and last crossing of a line with any outline delimit it; each later pair of crossings
// with a closed outline raises it in a flat-topped bump with curved ramps; crossings with an
// open outline cut gaps into it. The relief item holds the result as plain line work.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/fvector.h"
#include "platform/core/array.h"

class CFigure;
class CGItem;
class CPath;

// The parameters of one generation; never stored.
class Relief_Param {
public:
    // Spacing must be greater than 0; the direction is normalized and the offset reduced to
    // fmod(offset, spacing), keeping its sign.
    Relief_Param(double spacing, const CFVector& direction, double offset, double bumpHeight, double rampFactor);
    void Set(double spacing, const CFVector& direction, double offset);

    // Shift of the line field along the line normal, in points.
    double m_dOffset;
    CFVector m_vDirection;
    double m_dSpacing;
    double m_dRampFactor;
    double m_dBumpHeight;

private:
    void Finish();
};

// One crossing of a hatch line with an outline: at base + t * direction.
class Relief_SectPoint {
public:
    double m_dParam = 0.0;
    // The item whose outline was crossed, for item crossings; null for crossings of the
    // collected outline path.
    CGItem* m_pItem = nullptr;
    // The crossed figure of the collected outline, or -1.
    int m_nFigure = -1;
};

// Empties out, then fills it with the relief lines over the items.
void GenerateRelief(const Relief_Param& param, CArray<CGItem*>& items, CPath& out);

// The crossings of the line base + t * dir with every figure of the path, one entry per place
// the line passes through the outline (see the source for vertices).
void IntersectLineWithPath(const CFPoint& base, const CFVector& dir, const CPath& path, CArray<Relief_SectPoint>& sects);
// The crossings of the line with one line, circle, rectangle or ellipse item, computed from
// the item's own geometry (a rectangle's corner radius plays no part) and recorded with the
// item; other items give none. The generator itself crosses outlines only.
void IntersectLineWithItem(const CFPoint& base, const CFVector& dir, CGItem* pItem, CArray<Relief_SectPoint>& sects);
// Orders the crossings by t.
void SortSectPoints(CArray<Relief_SectPoint>& sects);
// The bump from A to B: ramps of 2r along the line up to a plateau at 2r on the left of A -> B,
// with r = min(h / 2, |B - A| f / 8). A bump without length is the lone point A.
void BuildBump(const CFPoint& A, const CFPoint& B, double rampFactor, double bumpHeight, CFigure& out);
