// The fixture of the node-editing benchmarks: a window-less view with a node-edit state, and
// one long open figure of straight segments laid out in rows on the view.
#pragma once

#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/nodeeditstate.h"
#include "Dudoviza/view/coordsitemview.h"

namespace pathbench {

class BenchNodeView : public CCoordsItemView {
public:
    BenchNodeView()
    {
        m_Coords.m_Zoom.m_dZoom = 1.0;
        m_Coords.m_ptViewportOrg = CPoint(0, 4000);
        m_Coords.m_rcScreenLogical = CRect(-100000, -100000, 100000, 100000);
    }
    CNodeEditState* GetNodeEditState() override { return &m_State; }

    CNodeEditState m_State;
};

// Node i at (10 (i mod 300), 10 (i / 300)): nodes 10 pixels apart, none within reach of
// another.
inline void FillRows(CPolyLine& path, int nNodes)
{
    path.m_PointList.RemoveAll();
    for (int i = 0; i < nNodes; ++i)
        path.m_PointList.AddTail(CPLPoint(CFPoint(10.0 * (i % 300), 10.0 * (i / 300)), i == 0 ? PL_MOVETO : PL_LINETO));
}

} // namespace pathbench
