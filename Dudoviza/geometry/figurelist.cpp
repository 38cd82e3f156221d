/*
 * Copies the points of one figure, or of a path's figures in turn, into a single list.
 */
#include "Dudoviza/geometry/figurelist.h"

namespace {

void AddPoints(const CFigure& figure, CList<CPLPoint>& list)
{
    for (INT_PTR i = 0; i < figure.m_PointArray.GetSize(); ++i)
        list.AddTail(figure.m_PointArray[i]);
}

} // namespace

void FigureToPointList(const CFigure* pFigure, CList<CPLPoint>* pList)
{
    pList->RemoveAll();
    AddPoints(*pFigure, *pList);
}

void PathToPointList(const CPath* pPath, CList<CPLPoint>* pList)
{
    // Emptied once, ahead of the loop, because AddPoints appends to what is there.
    pList->RemoveAll();
    for (INT_PTR i = 0; i < pPath->m_FigureArray.GetSize(); ++i)
        AddPoints(pPath->m_FigureArray[i], *pList);
}
