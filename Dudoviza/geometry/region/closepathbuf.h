// The region engine's form of a closed path: its segments as S_EnvSect records, each of which
// collects the crossings of that segment with every other segment of the engine's paths, so
// that a walk along the paths can stop at every crossing. The outline tracing and the
// crossing search work on an array of these buffers, one per closed path.
#pragma once

#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/envsect.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/region/segmentindex.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/array.h"

// One closed path. Element 0 is a start record holding the path's start point; elements 1 ..
// n-1 are its segments in path order, the last one closing (S_EnvSect::kClosingLine or
// kClosingBezier) back to the start point. A buffer of fewer than 3 elements holds no piece
// of path.
class CClosePathBuf {
public:
    CClosePathBuf() = default;
    // Copies take every record with its crossings (the record copy, so with its done mark
    // cleared); a buffer the array moves keeps its records as they are.
    CClosePathBuf(const CClosePathBuf& other);
    CClosePathBuf(CClosePathBuf&& other);
    CClosePathBuf& operator=(const CClosePathBuf& other);
    CClosePathBuf& operator=(CClosePathBuf&& other);
    ~CClosePathBuf() = default;

    void Clear() { m_Sects.RemoveAll(); }

    // The segment before s (the last one before segment 1) and after s (segment 1 after the
    // last one).
    int PrevSegIndex(int s) const;
    int NextSegIndex(int s) const;
    // 1 with the point where segment s starts (segment 0: the path's start point); 0, out
    // unchanged, for an empty buffer or an index outside the buffer.
    int GetSegStart(int s, CFPoint& out) const;
    // 1 with segment s as a whole edge (a CPathEdge line, Bezier, closing line or closing
    // Bezier); 0, out unchanged, for the start record, a record of no segment kind or an
    // index outside the buffer.
    int GetSegEdge(int s, CPathEdge& out) const;
    // 1 when the point lies outside the path by the nonzero rule.
    int IsPointOutside(const CFPoint& point) const;

    // Read by nothing; kept with the buffer.
    int m_nTag = 0;
    CArray<S_EnvSect> m_Sects;
};

// The buffers of one list of closed paths, indexed by path number, with the box index of
// their segments that the crossing search builds when it first needs it.
class CClosePathBufArray : public CArray<CClosePathBuf> {
public:
    CClosePathBufArray() = default;

    // The index of the buffers' segments, built again when their counts have changed. The
    // segments must not move while the buffers keep their counts.
    const CSegmentIndex& GetSegmentIndex();

private:
    CSegmentIndex m_SegmentIndex;
};

// Empties out, then fills it from the path. A path without a segment, or one whose edges do
// not close it, gives an empty buffer.
void BuildClosePathBuf(CClosePath& path, CClosePathBuf& out);
// One buffer per path of the list, head to tail; out is emptied first.
void BuildClosePathBufs(CClosePathList& paths, CClosePathBufArray& out);

// Where a segment of one of the buffers starts and ends; outputs unchanged for a buffer or
// segment that does not exist.
void GetSegEnds(const CClosePathBufArray& bufs, int nPath, int nSeg, CFPoint& start, CFPoint& end);
