// Loading a list of objects that the list owns (drawings, layers, guidelines). The archive
// answers a reference to an object read before with that same object; an owning list must
// refuse it, or the object would be deleted twice. Only a damaged file holds such a
// reference, so it fails as a damaged file (badIndex) and the objects read stay in the list
// for their owner to delete.
#pragma once

#include "platform/core/archive.h"
#include "platform/core/exception.h"
#include "platform/core/list.h"

template <class TYPE>
void LoadOwnedList(CArchive& ar, CTypedPtrList<CObList, TYPE*>& list)
{
    for (DWORD_PTR nCount = ar.ReadCount(); nCount > 0; --nCount) {
        const size_t nLoadedBefore = ar.GetLoadedCount();
        TYPE* pObject = nullptr;
        ar >> pObject;
        if (pObject != nullptr && ar.GetLoadedCount() == nLoadedBefore)
            AfxThrowArchiveException(CArchiveException::badIndex);
        list.AddTail(pObject);
    }
}
