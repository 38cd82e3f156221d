#include "Dudoviza/geometry/plpointlist.h"

IMPLEMENT_DYNAMIC(CPLPointList, CObject)

CPLPointList::CPLPointList(const CPLPointList& other) : CList(10)
{
    RemoveAll();
    // One block of the points' size, as a loaded path has.
    ReserveNodes(other.GetCount());
    for (POSITION pos = other.GetHeadPosition(); pos != nullptr;)
        AddTail(other.GetNext(pos));
}
