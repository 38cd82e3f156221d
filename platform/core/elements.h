// The element hooks of the template collections (CArray, CList, CMap). A type specialises
// them to fix how its elements are built, destroyed, compared or stored:
//
//     template <> void SerializeElements<CGExtItem>(CArchive& ar, CGExtItem* pElements, INT_PTR nCount);
//
// The specialisation must be declared before a collection of the type is used.
#pragma once

#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

#include <algorithm>
#include <new>
#include <type_traits>

// Builds nCount elements in raw memory: value-initialised, so plain types start at zero as
// the class library's zero-filled elements do.
template <class TYPE>
void ConstructElements(TYPE* pElements, INT_PTR nCount)
{
    for (; nCount > 0; --nCount, ++pElements)
        ::new (static_cast<void*>(pElements)) TYPE();
}

template <class TYPE>
void DestructElements(TYPE* pElements, INT_PTR nCount)
{
    for (; nCount > 0; --nCount, ++pElements)
        pElements->~TYPE();
}

// Equality used by CList::Find and the keys of CMap.
template <class TYPE, class ARG_TYPE>
BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

// The stored form of nCount elements. Plain types are written as their raw bytes, as the
// class library does; pointers to serializable objects go through the object archive (loading
// checks the class). Any other type has no stored form until it specialises this hook, and
// archiving it is refused instead of writing meaningless bytes.
template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if (nCount <= 0)
        return;
    if constexpr (std::is_pointer_v<TYPE> && std::is_base_of_v<CObject, std::remove_pointer_t<TYPE>>) {
        using Target = std::remove_cv_t<std::remove_pointer_t<TYPE>>;
        for (INT_PTR i = 0; i < nCount; ++i) {
            if (ar.IsStoring()) {
                ar << pElements[i];
            } else {
                // A class without its own run-time class can only be checked against the
                // nearest ancestor that has one.
                pElements[i] = static_cast<TYPE>(ar.ReadObject(Target::GetThisClass()));
            }
        }
    } else if constexpr (std::is_trivially_copyable_v<TYPE> && !std::is_pointer_v<TYPE>) {
        // Raw bytes, in pieces that a UINT can count.
        BYTE* pBytes = reinterpret_cast<BYTE*>(pElements);
        size_t nBytes = static_cast<size_t>(nCount) * sizeof(TYPE);
        while (nBytes > 0) {
            const size_t k = std::min<size_t>(nBytes, 0x40000000);
            if (ar.IsStoring())
                ar.Write(pBytes, static_cast<UINT>(k));
            else
                ar.EnsureRead(pBytes, k);
            pBytes += k;
            nBytes -= k;
        }
    } else {
        ASSERT(!"SerializeElements: this element type has no stored form");
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    }
}

// Strings are stored in the archive's string form.
template <>
inline void SerializeElements<CString>(CArchive& ar, CString* pElements, INT_PTR nCount)
{
    for (; nCount > 0; --nCount, ++pElements) {
        if (ar.IsStoring())
            ar << *pElements;
        else
            ar >> *pElements;
    }
}

// The hash of a CMap key. Integers and pointers hash as the class library does; string keys
// use its string hash.
template <class ARG_KEY>
UINT HashKey(ARG_KEY key)
{
    if constexpr (std::is_pointer_v<ARG_KEY>)
        return static_cast<UINT>(reinterpret_cast<DWORD_PTR>(key) >> 4);
    else
        return static_cast<UINT>(static_cast<DWORD_PTR>(key) >> 4);
}

template <>
inline UINT HashKey<LPCSTR>(LPCSTR key)
{
    UINT nHash = 0;
    if (key != nullptr)
        while (*key)
            nHash = (nHash << 5) + nHash + static_cast<UINT>(*key++);
    return nHash;
}

template <>
inline UINT HashKey<const CString&>(const CString& key)
{
    return HashKey<LPCSTR>(key.c_str());
}
