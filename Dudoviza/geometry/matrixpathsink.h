// A path sink that maps every point of an outline through a matrix and hands the outline on
// to another sink, for items drawn through a placement matrix.
#pragma once

#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/pathsink.h"

class CMatrixPathSink final : public CPathSink {
public:
    CMatrixPathSink(CPathSink& target, const CFMatrix& matrix) : m_target(target), m_matrix(matrix) {}

    void MoveTo(const CFPoint& point) override;
    void LineTo(const CFPoint& point) override;
    void CurveTo(const CFPoint& control1, const CFPoint& control2, const CFPoint& end) override;
    void ClosePath() override;

private:
    CPathSink& m_target;
    CFMatrix m_matrix;
};
