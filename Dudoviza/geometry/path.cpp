/*
 * Applies an operation on a path to its figures one after another, in array order. Drawing and
 * PostScript output share one route: a sink for the target is built on the stack and FeedPath
 * sends the figures through it. Bounds and distance are folded from the figures' own answers,
 * while moving, scaling and closing are passed on to them in place. ToBeziers, SplitSubpaths and
 * OrientLeftToRight work on the point arrays instead, where a point's type tells what it draws and
 * a moveto begins a subpath.
 */
#include "Dudoviza/geometry/path.h"

#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/pathsinkdc.h"
#include "Dudoviza/geometry/pspathsink.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"

#include <algorithm>

IMPLEMENT_SERIAL(CPath, CObject, 1)

CPath::CPath(const CPath& other) : CObject()
{
    m_FigureArray.Copy(other.m_FigureArray);
}

CPath& CPath::operator=(const CPath& other)
{
    m_FigureArray.Copy(other.m_FigureArray);
    return *this;
}

void CPath::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    m_FigureArray.Serialize(ar);
}

void CPath::FeedPath(CPathSink& sink) const
{
    for (INT_PTR i = 0; i < m_FigureArray.GetSize(); ++i)
        m_FigureArray[i].FeedPath(sink);
}

BOOL CPath::Draw(CDC* pDC, CViewMapping* pView)
{
    CDCPathSink sink(pDC, pView);
    FeedPath(sink);
    return TRUE;
}

BOOL CPath::WritePostScript(CFile* pFile, int /*nUnused*/, CPSPathWriter* pExport) const
{
    CPSPathSink sink(pFile, pExport);
    FeedPath(sink);
    return TRUE;
}

CFRect CPath::GetBoundRect() const
{
    // The union starts from the first figure's rectangle, so a default rectangle adds nothing to
    // it; a path without figures returns a default CFRect.
    if (m_FigureArray.IsEmpty())
        return CFRect();
    CFRect rect = m_FigureArray[0].GetBoundRect();
    for (INT_PTR i = 1; i < m_FigureArray.GetSize(); ++i)
        rect.IncludeRect(m_FigureArray[i].GetBoundRect());
    return rect;
}

CFRect CPath::GetPointsBoundRect() const
{
    if (m_FigureArray.IsEmpty())
        return CFRect();
    CFRect rect = m_FigureArray[0].GetPointsBoundRect();
    for (INT_PTR i = 1; i < m_FigureArray.GetSize(); ++i)
        rect.IncludeRect(m_FigureArray[i].GetPointsBoundRect());
    return rect;
}

double CPath::GetDistance(double x, double y) const
{
    // Also the upper limit of the result: an empty path returns kNoHitDistance, and larger figure
    // distances are cut down to it.
    double d = kNoHitDistance;
    for (INT_PTR i = 0; i < m_FigureArray.GetSize(); ++i)
        d = std::min(d, m_FigureArray[i].GetDistance(x, y));
    return d;
}

void CPath::Offset(double dx, double dy)
{
    for (INT_PTR i = 0; i < m_FigureArray.GetSize(); ++i)
        m_FigureArray[i].Offset(dx, dy);
}

void CPath::RotateCS(const CFPoint& centre, const CFComplex& cs)
{
    for (INT_PTR i = 0; i < m_FigureArray.GetSize(); ++i)
        m_FigureArray[i].RotateCS(centre, cs);
}

void CPath::Scale(double sx, double sy)
{
    for (INT_PTR i = 0; i < m_FigureArray.GetSize(); ++i)
        m_FigureArray[i].Scale(sx, sy);
}

void CPath::Transform(const CFMatrix& matrix)
{
    for (INT_PTR i = 0; i < m_FigureArray.GetSize(); ++i)
        m_FigureArray[i].Transform(matrix);
}

void CPath::CloseFigures(BOOL bForce)
{
    for (INT_PTR i = 0; i < m_FigureArray.GetSize(); ++i)
        m_FigureArray[i].CloseFigure(bForce);
}

void CPath::ToBeziers(CPath& out) const
{
    // out must be another path than this one, because it is emptied before the figures are read.
    out.m_FigureArray.RemoveAll();
    for (INT_PTR f = 0; f < m_FigureArray.GetSize(); ++f) {
        const CArray<CPLPoint>& pt = m_FigureArray[f].m_PointArray;
        const INT_PTR n = pt.GetSize();
        CFigure figure;
        CArray<CPLPoint>& to = figure.m_PointArray;
        CFPoint start;
        for (INT_PTR i = 0; i < n;) {
            const CPLPoint& p = pt[i];
            switch (p.type) {
            case PL_MOVETO:
                to.Add(p);
                start = p;
                ++i;
                break;
            case PL_LINETO: {
                // A moveto or segment end always stands before a line.
                const CFPoint from = i > 0 ? CFPoint(pt[i - 1]) : CFPoint(p);
                // Controls on the two ends keep the curve straight: a line from (0,0) to (9,3)
                // becomes (0,0), (9,3), (9,3).
                to.Add(CPLPoint(from, PL_BEZIERTO));
                to.Add(CPLPoint(p, PL_BEZIERTO));
                CPLPoint end = p;
                end.type = PL_BEZIERTO;
                to.Add(end);
                ++i;
                break;
            }
            case PL_BEZIERTO:
                ASSERT(i + 2 < n);
                // An incomplete triple ends the figure here; what was converted before it is kept.
                if (i + 2 >= n) {
                    i = n;
                    break;
                }
                to.Add(pt[i]);
                to.Add(pt[i + 1]);
                // The third point keeps its type, so a Bezier that itself closes the figure is
                // copied whole and never reaches the closefigure case.
                to.Add(pt[i + 2]);
                i += 3;
                break;
            case PL_CLOSEFIGURE:
                if (i > 0 && pt[i - 1].type == PL_BEZIERTO) {
                    to.Add(p);
                } else {
                    ASSERT(i > 0 && pt[i - 1].type == PL_LINETO);
                    // The closing line runs back to the subpath's moveto. After (0,0), (4,0),
                    // (4,3) it becomes controls (4,3) and (0,0) with the closing point (0,0).
                    const CFPoint from = i > 0 ? CFPoint(pt[i - 1]) : start;
                    to.Add(CPLPoint(from, PL_BEZIERTO));
                    to.Add(CPLPoint(start, PL_BEZIERTO));
                    to.Add(CPLPoint(start, PL_CLOSEFIGURE));
                }
                ++i;
                break;
            default:
                ASSERT(!"path point of an unknown type");
                ++i;
                break;
            }
        }
        // A lone moveto draws nothing and is dropped, so out may hold fewer figures than this
        // path.
        if (to.GetSize() > 1)
            out.m_FigureArray.Add(figure);
    }
}

void CPath::SplitSubpaths()
{
    // Counted before the loop: the figures added below hold a single subpath and need no visit.
    const INT_PTR nFigures = m_FigureArray.GetSize();
    for (INT_PTR f = 0; f < nFigures; ++f) {
        // Taken by value: adding figures moves the array.
        CFigure figure = m_FigureArray[f];
        const CArray<CPLPoint>& pt = figure.m_PointArray;
        const INT_PTR n = pt.GetSize();
        ASSERT(n > 0 && pt[0].type == PL_MOVETO);
        if (n == 0 || pt[0].type != PL_MOVETO)
            continue;
        // Stays n while no second moveto is found, which leaves the figure as it is.
        INT_PTR nFirstEnd = n;
        for (INT_PTR i = 1; i < n; ++i) {
            if (pt[i].type != PL_MOVETO)
                continue;
            if (nFirstEnd == n)
                nFirstEnd = i;
            // The subpath is [i, j). With movetos at 0, 3 and 5 of 7 points, [3, 5) and [5, 7)
            // become new figures and the first keeps 3 points.
            INT_PTR j = i + 1;
            while (j < n && pt[j].type != PL_MOVETO)
                ++j;
            CFigure part;
            for (INT_PTR k = i; k < j; ++k)
                part.m_PointArray.Add(pt[k]);
            m_FigureArray.Add(part);
            // The loop's ++i then lands on the next moveto.
            i = j - 1;
        }
        if (nFirstEnd < n)
            m_FigureArray[f].m_PointArray.SetSize(nFirstEnd);
    }
}

void CPath::GetAllPoints(CArray<CPLPoint>& points) const
{
    points.RemoveAll();
    for (INT_PTR f = 0; f < m_FigureArray.GetSize(); ++f)
        points.Append(m_FigureArray[f].m_PointArray);
}

void CPath::OrientLeftToRight()
{
    for (INT_PTR f = 0; f < m_FigureArray.GetSize(); ++f) {
        CArray<CPLPoint>& pt = m_FigureArray[f].m_PointArray;
        const INT_PTR n = pt.GetSize();
        // Equal x counts as not left to right, so a vertical line is reversed on each call too,
        // and a second call turns it back.
        if (n > 0 && pt[0].x >= pt[n - 1].x)
            ReversePointArray(pt);
    }
}
