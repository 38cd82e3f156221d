#include "Dudoviza/geometry/plpointlist.h"

IMPLEMENT_DYNAMIC(CPLPointList, CObject)

CPLPointList::CPLPointList(const CPLPointList& other) : CList(10)
{
    RemoveAll();
    for (POSITION pos = other.GetHeadPosition(); pos != nullptr;)
        AddTail(other.GetNext(pos));
}
