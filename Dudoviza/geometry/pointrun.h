// The point sequences the path walk reads: a typed point array or vector, read by index, and
// a list of path points, read by position. Each hands out the point at a position (nullptr past the
// end) and the position after one that holds a point; Begin and End are the first position
// and the one past the last point.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/array.h"
#include "platform/core/list.h"

#include <vector>

class CPointArrayRun {
public:
    using Points = CArray<CPLPoint>;
    using Position = INT_PTR;

    explicit CPointArrayRun(const Points& points) : m_pPoints(&points) {}

    Position Begin() const { return 0; }
    Position End() const { return m_pPoints->GetSize(); }
    const CPLPoint* At(Position pos) const { return pos >= 0 && pos < End() ? &(*m_pPoints)[pos] : nullptr; }
    Position After(Position pos) const { return pos + 1; }

private:
    const Points* m_pPoints;
};

// Points gathered for a walk into a vector the caller reuses: no allocation per walk.
class CPointVectorRun {
public:
    using Points = std::vector<CPLPoint>;
    using Position = size_t;

    explicit CPointVectorRun(const Points& points) : m_pPoints(&points) {}

    Position Begin() const { return 0; }
    Position End() const { return m_pPoints->size(); }
    const CPLPoint* At(Position pos) const { return pos < End() ? &(*m_pPoints)[pos] : nullptr; }
    Position After(Position pos) const { return pos + 1; }

private:
    const Points* m_pPoints;
};

class CPointListRun {
public:
    using Points = CList<CPLPoint>;
    using Position = POSITION;

    explicit CPointListRun(const Points& points) : m_pPoints(&points) {}

    Position Begin() const { return m_pPoints->GetHeadPosition(); }
    Position End() const { return nullptr; }
    const CPLPoint* At(Position pos) const { return pos != nullptr ? &m_pPoints->GetAt(pos) : nullptr; }
    Position After(Position pos) const
    {
        m_pPoints->GetNext(pos);
        return pos;
    }

private:
    const Points* m_pPoints;
};
