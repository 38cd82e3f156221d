/*
 * Numbers the paths in list order and files their nodes under those numbers, so that a node the
 * index finds can be turned back into a pointer to its path.
 */
#include "Dudoviza/geometry/region/pathlistindex.h"

CClosePathListIndex::CClosePathListIndex(CClosePathList& paths)
{
    Build(paths);
}

void CClosePathListIndex::Build(CClosePathList& paths)
{
    m_Paths.clear();
    m_Index.Clear();
    for (POSITION pos = paths.GetHeadPosition(); pos != nullptr;) {
        CClosePath& path = paths.GetNext(pos);
        // The size before the push is the path's number: the first path gets 0 and then lands in
        // m_Paths[0].
        m_Index.AddPath(path, static_cast<int>(m_Paths.size()));
        m_Paths.push_back(&path);
    }
    m_Index.Finish();
}

int CClosePathListIndex::FindVerticesAt(const CFPoint& point, CArray<Reg_Pos>& out) const
{
    out.RemoveAll();
    m_Index.FindNodes(point, m_Found);
    for (const SNodeRef& r : m_Found) {
        Reg_Pos pos;
        pos.m_pPath = m_Paths[static_cast<size_t>(r.nOwner)];
        pos.m_nPoint = r.nIndex;
        out.Add(pos);
    }
    KeepNearestVertices(point, out);
    return !out.IsEmpty();
}
