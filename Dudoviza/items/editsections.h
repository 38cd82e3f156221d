// A path as lists of sections, the form in which breaking and joining figures work: each
// figure a list of sections that starts with one move section, each section a segment with its
// two ends, so a figure can be cut, reversed and joined section by section and written back.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/list.h"
#include "platform/core/types.h"

class CPolyLine;

// Section kinds (CEdit_BezierSect::m_nKind).
constexpr int kSectMove = 1;
constexpr int kSectLine = 2;
constexpr int kSectCurve = 3;
constexpr int kSectCloseLine = 4;
constexpr int kSectCloseCurve = 5;

class CEdit_BezierSect {
public:
    CEdit_BezierSect() = default;

    BOOL IsClosing() const { return m_nKind == kSectCloseLine || m_nKind == kSectCloseCurve; }
    // Runs the other way: ends and controls swapped, a closing section becoming an ordinary
    // one.
    void Reverse();

    // Set by the builder; the four points start at zero.
    int m_nKind = kSectMove;
    // Not read for a move section.
    CFPoint m_ptStart;
    // For a closing section the figure's start point.
    CFPoint m_ptEnd;
    CFPoint m_ptControl1;
    CFPoint m_ptControl2;
    // 1 when the node at the section's end is selected (for a move section, the figure's
    // moveto); closing sections always 0.
    int m_bSelected = 0;
};

class CEdit_Figure : public CList<CEdit_BezierSect, const CEdit_BezierSect&> {
public:
    CEdit_Figure() : CList(10) {}
    CEdit_Figure(const CEdit_Figure& other);
    CEdit_Figure& operator=(const CEdit_Figure& other);
    ~CEdit_Figure() override = default;
};

// Replaces the path's points with the figures' sections.
void ApplyEditFigures(CPolyLine* pPolyLine, const CList<CEdit_Figure, const CEdit_Figure&>& figures);
