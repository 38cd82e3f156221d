// The segments of a figure's S_EnvSect records as the crossing searches meet them, each with
// its exact bounds computed once and a reach box for the broad phase: every crossing the pair
// rules can report between two segments lies in both segments' reach boxes, so a pair whose
// reach boxes do not meet is never handed to the exact crossing code.
#pragma once

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/boxtree.h"
#include "Dudoviza/geometry/envsect.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/array.h"
#include "platform/core/types.h"
#include "platform/core/workmemory.h"

#include <vector>

// Kept for every record of both figures while their crossings are searched, so it holds the
// ends once and no box that can be had again bit for bit: the reach box is recomputed from
// the exact bounds where it is asked for, the same doubles every time.
struct SSectSegment {
    // false for a start record or a record of an unknown kind: no segment.
    bool bSegment = false;
    bool bLine = true;
    // A Bezier's control points; a line runs from p0 to p3 (p1 and p2 are its ends again).
    CBezierCtrlPts bezier;
    // A Bezier's polynomial form, which every pair test of it asks for.
    CBezierCoefs coefs;
    // The segment's exact bounds (a Bezier's from its extreme points, not its control hull).
    CFRect exact;

    const CFPoint& Start() const { return bezier.p0; }
    const CFPoint& End() const { return bezier.p3; }
    // The box the broad phase files the segment under (CrossReachBox of the exact bounds).
    CFRect Reach() const;
};

// A figure's segments, in the working memory (a 10,000-segment figure's take megabytes).
using SSectSegments = platform::WorkVector<SSectSegment>;

// The exact bounds grown by what the pair rules accept beside a segment: the point identity,
// the end slack of the line crossing and the collinearity tolerance relative to the size.
CFRect CrossReachBox(const CFRect& exact);

// The segments of a record array, made one at a time as its records are read in order: a
// segment starts where the last segment record (or start record) before it ends; a start
// record and a record of an unknown kind give no segment.
class CSectSegmentReader {
public:
    // The exact bounds are taken from pExact where the caller has them from an earlier
    // reading of the same records.
    SSectSegment Next(const S_EnvSect& record, const CFRect* pExact = nullptr);
    // Only the points (a line's as p0 = p1 to p2 = p3); false without a segment.
    bool Next(const S_EnvSect& record, bool& bLine, CBezierCtrlPts& points);

private:
    CFPoint m_FigureStart, m_Current;
};

// One entry per record, in record order (CSectSegmentReader).
void GetSectSegments(const CArray<S_EnvSect>& records, SSectSegments& out);

// The reach boxes the broad phase files for a segment: its own, or, for a segment larger than
// pieceSize (w + h), the reach boxes of up to kMaxReachPieces equal pieces of it (by parameter),
// so that a long curve is not met by everything its bounds cover. Appended to out.
constexpr int kMaxReachPieces = 16;
void GetReachPieces(const SSectSegment& s, double pieceSize, std::vector<CFRect>& out);
// The median size (w + h of the exact bounds) of the segments, or of a record array's
// segments read one at a time; 0 without segments.
double MedianSegmentSize(const SSectSegments& segments);
// Here exact receives each record's exact bounds (empty for a record without a segment).
double MedianSegmentSize(const CArray<S_EnvSect>& records, std::vector<CFRect>& exact);
// A box that holds every box the broad phase may hold a segment of these records under (its
// reach box and the boxes of its halved pieces, CReachPiece), with room for rounding; exact
// holds the records' exact bounds (MedianSegmentSize). FALSE where a coordinate is no number
// or too large for such a box to stand for them.
bool GetReachBounds(const CArray<S_EnvSect>& records, const std::vector<CFRect>& exact, CFRect& bounds);
// The size of piece the broad phase cuts segments into for crossing two record arrays: a few
// times the median segment size of the finer one.
double ReachPieceSize(double medianA, double medianB);

// A stretch of a segment by parameter, with a box that holds its reach: its control hull (a
// line's stretch itself) grown by the margin the segment's reach box has around its exact
// bounds. Halved on demand by CBoxTree::FindNearPiece, so that a long segment is held only
// against the boxes near its course.
class CReachPiece {
public:
    CReachPiece() = default;
    // The whole segment, under its own reach box.
    explicit CReachPiece(const SSectSegment& s);

    const CFRect& Box() const { return m_Box; }
    bool Halve(CReachPiece& first, CReachPiece& second) const;
    // The stretch of the segment's parameter the piece covers.
    double T0() const { return m_t0; }
    double T1() const { return m_t1; }

private:
    CReachPiece(const SSectSegment& s, double t0, double t1, int nDepth, double margin);

    const SSectSegment* m_pSegment = nullptr;
    double m_t0 = 0.0, m_t1 = 1.0;
    int m_nDepth = 0;
    // The margin the segment's reach box has around its exact bounds, kept around every piece.
    double m_Margin = 0.0;
    CFRect m_Box;
};

// FALSE only when no point of one Bezier comes within reach of the other: their control hulls,
// halved again and again (the larger one first), fall apart, by their boxes or across the chord
// of either piece. The reach covers the distance at
// which the Bezier crossing walk accepts a meeting and the parameter slack beyond the ends,
// so a pair this rejects is one the walk reports no crossing for. Long curves whose bounds
// cover many short ones (the petals of a dense flower against a circle) are told apart here
// at the cost of a few box tests instead of a crossing walk each.
BOOL BeziersMayCross(const SSectSegment& a, const SSectSegment& b);
// The same where only the stretches [t0, t1] of a given can come within reach of b (the
// pieces of a whose reach boxes meet b's): the halving starts from them instead of the whole
// of a, so a long curve is told apart from a short one beside it in a few tests. No stretch, or
// more than kMaxSeedStretches, is the whole of a.
constexpr int kMaxSeedStretches = 8;
struct SParamStretch {
    double t0 = 0.0, t1 = 1.0;
};
BOOL BezierStretchesMayCross(const SSectSegment& a, const SParamStretch* pStretches, int nStretches, const SSectSegment& b);
// The same test with a reach of the caller's: FALSE only when no point of the stretches of a
// comes within reach of b (a curve given by its control points). No stretch is FALSE.
BOOL BezierStretchesComeWithin(const CBezierCoefs& a, const SParamStretch* pStretches, int nStretches, const CBezierCtrlPts& b, double reach);

// The exact bounds of a line from p0 to p3, or of a Bezier.
CFRect SegmentExactBounds(bool bLine, const CBezierCtrlPts& points);
// A line from start to end, or a Bezier, with its bounds.
SSectSegment MakeLineSegment(const CFPoint& start, const CFPoint& end);
// The exact bounds are computed, or taken from pExact.
SSectSegment MakeBezierSegment(const CBezierCtrlPts& bezier, const CFRect* pExact = nullptr);

// The working arrays of IntersectSects: the second record array's segments (the first one's
// are made one at a time as its records are crossed), the broad phase's boxes with the record
// each is filed under, and its tree. A caller that crosses large record arrays again and again
// keeps them, so that each search fills the room the last one left.
struct SSectCrossRoom {
    SSectSegments segmentsB;
    // The first array's exact bounds, read once for the median size.
    std::vector<CFRect> exactA;
    std::vector<int> records;
    std::vector<CFRect> boxes;
    CBoxTree tree;
};
// IntersectSects in the given room.
void IntersectSects(CArray<S_EnvSect>* pA, CArray<S_EnvSect>* pB, SSectCrossRoom& room);
