/*
 * Reverses and copies the sections of an editable path and writes finished figures back into a
 * path item. ApplyEditFigures emits only end and control points, so each section has to start
 * where the one before it ended.
 */
#include "Dudoviza/items/editsections.h"

#include "Dudoviza/items/gpolyline.h"
#include "platform/core/debug.h"

#include <utility>

// The swaps retrace the same segment backwards, but m_bSelected stays put and so then refers to
// the opposite end.
void CEdit_BezierSect::Reverse()
{
    std::swap(m_ptStart, m_ptEnd);
    std::swap(m_ptControl1, m_ptControl2);
    if (m_nKind == kSectCloseLine)
        m_nKind = kSectLine;
    else if (m_nKind == kSectCloseCurve)
        m_nKind = kSectCurve;
}

CEdit_Figure::CEdit_Figure(const CEdit_Figure& other) : CList(10)
{
    for (const CEdit_BezierSect& sect : other)
        AddTail(sect);
}

CEdit_Figure& CEdit_Figure::operator=(const CEdit_Figure& other)
{
    // Without this test RemoveAll would empty the source before it is read.
    if (this == &other)
        return *this;
    RemoveAll();
    for (const CEdit_BezierSect& sect : other)
        AddTail(sect);
    return *this;
}

void ApplyEditFigures(CPolyLine* pPolyLine, const CList<CEdit_Figure, const CEdit_Figure&>& figures)
{
    CPLPointList& list = pPolyLine->m_PointList;
    list.RemoveAll();
    for (const CEdit_Figure& figure : figures) {
        // A figure of move (0, 0), line to (10, 0) and closing line to (0, 0) becomes three
        // points: PL_MOVETO, PL_LINETO, PL_CLOSEFIGURE.
        for (const CEdit_BezierSect& sect : figure) {
            switch (sect.m_nKind) {
            case kSectMove:
                list.AddTail(CPLPoint(sect.m_ptEnd, PL_MOVETO));
                break;
            case kSectLine:
                list.AddTail(CPLPoint(sect.m_ptEnd, PL_LINETO));
                break;
            case kSectCurve:
                list.AddTail(CPLPoint(sect.m_ptControl1, PL_BEZIERTO));
                list.AddTail(CPLPoint(sect.m_ptControl2, PL_BEZIERTO));
                list.AddTail(CPLPoint(sect.m_ptEnd, PL_BEZIERTO));
                break;
            case kSectCloseLine:
                list.AddTail(CPLPoint(sect.m_ptEnd, PL_CLOSEFIGURE));
                break;
            // Only the last of the three points carries the closing type; the two controls before
            // it make the closing segment a curve.
            case kSectCloseCurve:
                list.AddTail(CPLPoint(sect.m_ptControl1, PL_BEZIERTO));
                list.AddTail(CPLPoint(sect.m_ptControl2, PL_BEZIERTO));
                list.AddTail(CPLPoint(sect.m_ptEnd, PL_CLOSEFIGURE));
                break;
            default:
                ASSERT(!"section of an unknown kind");
                break;
            }
        }
    }
    pPolyLine->InvalidateBounds();
}
