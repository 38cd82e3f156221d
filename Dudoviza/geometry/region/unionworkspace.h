// The working room of unions run one after another. A union of dense figures builds arrays and
// indexes of many megabytes (the figures' crossing records, the walk's node and ray indexes,
// the region it assembles) and gives them back at its end; the next union would take fresh
// memory again and pay a page fault for every page it first touches. A caller that unites
// again and again keeps one workspace: each union fills the room the last one left, and the
// room stays until the caller releases it. The results are the same with or without one.
#pragma once

#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/closepathindex.h"
#include "Dudoviza/geometry/envsect.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/region/pathlistindex.h"
#include "Dudoviza/geometry/sectsegments.h"
#include "platform/core/array.h"

class CUnionWorkspace {
public:
    // Whether the room stays between unions. A workspace that serves one union only gives
    // each step's room back as soon as the step is done, so that the later steps of the same
    // union fill the memory the earlier ones left instead of taking fresh pages.
    enum { kKeepRoom = 0, kOneUnion = 1 };

    explicit CUnionWorkspace(int nUse = kKeepRoom);
    CUnionWorkspace(const CUnionWorkspace&) = delete;
    CUnionWorkspace& operator=(const CUnionWorkspace&) = delete;

    // Gives back all the room kept; the next union takes fresh memory.
    void Release();
    // The crossings are found: a workspace for one union gives back the search's arrays.
    void SearchDone();
    // The crossings are made nodes of both figures: a workspace for one union gives back the
    // records.
    void CrossingsDone();

    // The two figures with their mutual crossings made nodes.
    CArray<CPLPoint> m_FigureA, m_FigureB;
    // Their crossing records, and the search's working arrays, while the crossings are
    // searched.
    CArray<S_EnvSect> m_SectsA, m_SectsB;
    SSectCrossRoom m_Crossing;
    // The region being assembled.
    CClosePath m_Region;
    // The walk's questions to the two path lists, and the inside test of an assembled region.
    CClosePathListIndex m_IndexA, m_IndexB;
    CClosePathIndex m_Inside;

private:
    int m_nUse = kKeepRoom;
};

// Empties the array and keeps its block for the next fill (RemoveAll gives the block back).
template <class TYPE, class ARG_TYPE>
void EmptyKeepingRoom(CArray<TYPE, ARG_TYPE>& array)
{
    array.RemoveAt(0, array.GetSize());
}
