/*
 * Pairs the points of two paths for a blend by moving one index pair through both at once.
 * PairBlendPoints collects pairs in a working list, and Close moves that list into the owned
 * results whenever an output subpath ends.
 */
#include "Dudoviza/document/blendpairs.h"

#include "Dudoviza/geometry/path.h"

namespace {

// Gives -1 for a figure without points, so index 0 already counts as its end.
int LastPoint(const CPath& path, int nFigure)
{
    return static_cast<int>(path.m_FigureArray[nFigure].m_PointArray.GetSize()) - 1;
}

} // namespace

CPosMapLists::~CPosMapLists()
{
    for (CPosMapArray* pList : m_Lists)
        delete pList;
}

void CPosMapLists::Close(CPosMapArray& current)
{
    // Nothing is stored for an empty list, so each stored subpath has at least one pair.
    if (current.GetSize() == 0)
        return;
    CPosMapArray* pList = new CPosMapArray;
    m_Lists.Add(pList);
    pList->Copy(current);
    current.RemoveAll();
}

void PairBlendPoints(const CPath& a, const CPath& b, CPosMapLists& lists)
{
    const int nLastA = static_cast<int>(a.m_FigureArray.GetSize()) - 1;
    const int nLastB = static_cast<int>(b.m_FigureArray.GetSize()) - 1;
    if (nLastA < 0 || nLastB < 0)
        return;
    CPosMap m;
    CPosMapArray current;
    auto atEnd = [&] {
        return m.nFigureA == nLastA && m.nPointA >= LastPoint(a, m.nFigureA) && m.nFigureB == nLastB &&
               m.nPointB >= LastPoint(b, m.nFigureB);
    };
    while (!atEnd()) {
        current.Add(m);
        const bool bLastOfA = m.nPointA >= LastPoint(a, m.nFigureA);
        const bool bLastOfB = m.nPointB >= LastPoint(b, m.nFigureB);
        if (!bLastOfA) {
            if (!bLastOfB) {
                ++m.nPointA;
                ++m.nPointB;
            } else if (m.nFigureB < nLastB) {
                ++m.nFigureB;
                m.nPointB = 0;
                lists.Close(current);
            } else {
                ++m.nPointA;
            }
        } else if (m.nFigureA < nLastA) {
            lists.Close(current);
            ++m.nFigureA;
            m.nPointA = 0;
            if (bLastOfB && m.nFigureB < nLastB) {
                ++m.nFigureB;
                m.nPointB = 0;
            }
        } else if (!bLastOfB) {
            // With 3 points against 5 in single subpaths, the pairs run 0-0, 1-1, 2-2, 2-3, 2-4.
            ++m.nPointB;
        } else {
            // Path a is used up and the loop has not ended, so b must have another subpath.
            ++m.nFigureB;
            m.nPointB = 0;
            lists.Close(current);
        }
    }
    // The loop stops on the final pair before adding it.
    current.Add(m);
    lists.Close(current);
}
