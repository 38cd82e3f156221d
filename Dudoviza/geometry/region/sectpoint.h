// Positions on the region engine's buffers and the walker between them. A position is a
// segment's start vertex (index -1) or one of its crossings; in path order a segment's start
// vertex comes first, then its crossings along it, and after the last position of the last
// segment comes segment 1's start vertex again. The walker hands out the piece of path
// between one position and the next as a CPathEdge.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/region/closepathbuf.h"
#include "Dudoviza/geometry/segments.h"
#include "Dudoviza/geometry/walkdirection.h"
#include "platform/core/array.h"

// The crossing index of a segment's start vertex.
constexpr int kAtSegmentStart = -1;

struct SectPoint_Pos {
    // The buffer in its array, the segment, the crossing on the segment (-1 its start vertex).
    int m_nPath = 0;
    int m_nSeg = 1;
    int m_nIndex = 0;

    SectPoint_Pos() = default;
    SectPoint_Pos(int nPath, int nSeg, int nIndex) : m_nPath(nPath), m_nSeg(nSeg), m_nIndex(nIndex) {}
    bool operator==(const SectPoint_Pos& other) const = default;
};

class CSectPointIterator {
public:
    CSectPointIterator(CClosePathBuf* pBuf, int nSeg, int nIndex, int bForward);
    // A null buffer only sets the buffer pointer.
    void Set(CClosePathBuf* pBuf, int nSeg, int nIndex, int bForward);

    int GetSeg() const { return m_nSeg; }
    int GetIndex() const { return m_nIndex; }

    void Next();
    void Prev();
    void Step();

    // The point of the position; (0, 0) for a buffer without pieces.
    CFPoint GetPoint() const;
    // The piece from this position to the next (a closing kind when it ends the closing
    // segment), and the piece from this position back to the previous one, reversed so that
    // it starts here. 0, out unchanged, when there is no piece.
    int GetEdgeForward(CPathEdge& out) const;
    int GetEdgeBackward(CPathEdge& out);
    int GetEdge(CPathEdge& out);

    CClosePathBuf* m_pBuf = nullptr;
    int m_nSeg = 1;
    int m_nIndex = kAtSegmentStart;
    int m_bForward = kWalkForward;

private:
    // The crossings of segment s; 0 for a segment that does not exist.
    int CrossCount(int s) const;
};

// Appends every position of every buffer whose point is p. Segments not yet searched show
// the crossings found on them so far (a Bezier not yet searched only its start vertex).
void FindSectPoints(CClosePathBufArray& bufs, const CFPoint& p, CArray<SectPoint_Pos>& out);

// Searches the crossings of the position's segment and finds the position's crossing again in
// the ordered list.
void RelocateSectPoint(CClosePathBufArray& bufs, SectPoint_Pos& pos);

// Searches every segment that may hold a position at p or lead away from one there: segments
// that start or end at p and segments with a crossing at p recorded but not yet ordered.
// After it every position at p lies on a searched segment, so that its pieces are the true
// pieces between neighbouring crossings and FindSectPoints misses none of them.
void ReadySectPointsAt(CClosePathBufArray& bufs, const CFPoint& p);
