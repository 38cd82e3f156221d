// Loading the objects of a collection that owns them (drawings, layers, guidelines, the items
// of a clip container, its clip path, a guilloche's members). The archive answers a reference
// to an object read before with that same object, and a reference to the object being read
// with itself; an owner must refuse both, or the object would be deleted twice (or would
// delete itself). Only a damaged file holds such a reference, so it fails as a damaged file
// (badIndex) and the objects read before stay in the collection for their owner to delete.
#pragma once

#include "platform/core/archive.h"
#include "platform/core/array.h"
#include "platform/core/exception.h"
#include "platform/core/list.h"

// One object that the caller will own, or null; a reference to an object already read throws.
template <class TYPE>
TYPE* ReadOwnedObject(CArchive& ar)
{
    const size_t nLoadedBefore = ar.GetLoadedCount();
    TYPE* pObject = nullptr;
    ar >> pObject;
    // A new object always adds to the archive's map; a reference adds nothing.
    if (pObject != nullptr && ar.GetLoadedCount() == nLoadedBefore)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return pObject;
}

// The stored list form (count, objects), appended to the list.
template <class TYPE>
void LoadOwnedList(CArchive& ar, CTypedPtrList<CObList, TYPE*>& list)
{
    for (DWORD_PTR nCount = ar.ReadCount(); nCount > 0; --nCount)
        list.AddTail(ReadOwnedObject<TYPE>(ar));
}

// The stored array form (count, objects), appended to the array. It grows as the objects
// arrive, so a damaged count runs into the end of the data instead of asking for memory.
template <class TYPE>
void LoadOwnedArray(CArchive& ar, CArray<TYPE*, TYPE*>& array)
{
    for (DWORD_PTR nCount = ar.ReadCount(); nCount > 0; --nCount)
        array.Add(ReadOwnedObject<TYPE>(ar));
}
