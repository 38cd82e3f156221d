// Cutting a path where straight segments cross it: every line and Bezier segment of the path
// that a cutting segment crosses is split at the crossings, in place, so that the pieces can
// later be bent apart (the fisheye cuts its line work at the lines of its grid).
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"

#include <vector>

class CPLPointList;

// A crossing closer than this (in curve parameter) to an end of a Bezier is no cut.
constexpr double kCurveCutEndSlack = 1e-6;

// One straight cut, from a to b.
struct CCutSegment {
    CFPoint a;
    CFPoint b;
};

// The cuts a path is divided by, in the order they are applied. Level and upright cuts are
// kept sorted by their height or abscissa, so that a path segment is tried only against the
// cuts that pass near it; slanted and very short cuts are tried against every segment.
class CSegmentCuts {
public:
    explicit CSegmentCuts(std::vector<CCutSegment> cuts);

    int GetCount() const { return static_cast<int>(m_cuts.size()); }
    const CCutSegment& GetAt(int i) const { return m_cuts[static_cast<size_t>(i)]; }
    // Replaces out with the indexes, ascending, of every cut that may cross a segment lying
    // within box.
    void CollectNear(const CFRect& box, std::vector<int>& out) const;

private:
    struct CKey {
        double dAt;
        int nIndex;
    };
    void CollectAlong(const std::vector<CKey>& keys, double dFrom, double dTo, const CFRect& box,
                      std::vector<int>& out) const;

    std::vector<CCutSegment> m_cuts;
    std::vector<CKey> m_level;
    std::vector<CKey> m_upright;
    std::vector<int> m_other;
};

// Lines get the crossing as a new node in front of their end; a crossing at either end of a
// line (IsSamePoint) is already a node and is not added again. Beziers are split into pieces
// at the crossings' parameters, the first piece taking the old controls' places and the others
// inserted in front of the old end, which keeps its place and type; crossings within
// kCurveCutEndSlack of the curve's ends are passed over. Nothing else of the list changes.
void CutPointsBySegment(CPLPointList& points, const CFPoint& a, const CFPoint& b);

// The same path as cutting by each segment in turn, in one walk over the path. Each cut acts
// on the pieces the cuts before it left: on a line a crossing that is the same point as a
// node already there is no new node; on a Bezier the end rule holds within each piece.
void CutPointsBySegments(CPLPointList& points, const CSegmentCuts& cuts);
