// Figures and paths copied into the point list of the polyline object and the envelope frame.
#pragma once

#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/path.h"
#include "platform/core/list.h"

// Empties the list, then appends every point of the figure in order.
void FigureToPointList(const CFigure* pFigure, CList<CPLPoint>* pList);
// Empties the list, then appends every point of every figure, figure after figure.
void PathToPointList(const CPath* pPath, CList<CPLPoint>* pList);
