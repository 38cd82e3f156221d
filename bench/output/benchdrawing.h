// The drawing the output benchmarks export: one layer of n small closed path items laid out
// in rows of 500, about 8 x 10.5 inches for 100,000 of them.
#pragma once

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gpolyline.h"

namespace outputbench {

inline CAllLayer* FillDrawing(COrvantaDoc& doc, int n, BOOL bSelect)
{
    auto* pAll = new CAllLayer;
    pAll->m_pDoc = &doc;
    pAll->AddLayer(kFirstLayerName);
    doc.m_AllLayerList.AddTail(pAll);
    doc.m_pAllLayer = pAll;
    for (int i = 0; i < n; ++i) {
        auto* p = new CPolyLine;
        const double x = 20 + (i % 500) * 1.1, y = 20 + (i / 500) * 3.7;
        p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_MOVETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(x + 0.5, y), PL_LINETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(x + 0.5, y + 0.5), PL_LINETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_CLOSEFIGURE));
        pAll->AddItem(p);
        p->GetSelectFlag() = bSelect;
    }
    return pAll;
}

} // namespace outputbench
