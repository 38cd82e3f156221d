// CArray, the class library's growable array, and its named forms.
//
// Elements are built and destroyed through the element hooks (elements.h) and stored in the
// class library's array form: the count (CArchive::WriteCount), then SerializeElements over
// the elements. An index outside the array is a CInvalidArgException after the assertion, never
// an access to memory that is not the array's.
#pragma once

#include "platform/core/elements.h"
#include "platform/core/exception.h"
#include "platform/core/heapblock.h"
#include "platform/core/object.h"
#include "platform/core/typedptriterator.h"
#include "platform/core/workmemory.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    using value_type = TYPE;
    using iterator = TYPE*;
    using const_iterator = const TYPE*;

    CArray() = default;
    ~CArray() override { RemoveAll(); }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }

    // nGrowBy -1 keeps the current step; 0 lets the array choose.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    void FreeExtra();
    void RemoveAll() { SetSize(0, -1); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[CheckedIndex(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_pData[CheckedIndex(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[CheckedIndex(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[CheckedIndex(nIndex)]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_pData[CheckedIndex(nIndex)]; }
    const TYPE& operator[](INT_PTR nIndex) const { return m_pData[CheckedIndex(nIndex)]; }
    TYPE& operator[](INT_PTR nIndex) { return m_pData[CheckedIndex(nIndex)]; }

    // Valid until the array next changes size.
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    // Range-for over the elements in index order; valid until the array next changes size.
    iterator begin() { return m_pData; }
    iterator end() { return m_pData + m_nSize; }
    const_iterator begin() const { return m_pData; }
    const_iterator end() const { return m_pData + m_nSize; }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    INT_PTR Add(ARG_TYPE newElement);
    // Returns the index of the first appended element.
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);

    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

    void Serialize(CArchive& ar) override;

    // The array's blocks come from the working memory (workmemory.h) from now on: for the
    // large arrays of a long computation, given back at its end. The elements stay.
    void UseWorkMemory()
    {
        if (!m_bWorkMemory)
            Reallocate(m_nMaxSize, true);
    }

private:
    INT_PTR CheckedIndex(INT_PTR nIndex) const
    {
        ASSERT(nIndex >= 0 && nIndex < m_nSize);
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowInvalidArgException();
        return nIndex;
    }
    // Moves the elements into a block of nNewMax, from the working memory or the heap.
    void Reallocate(INT_PTR nNewMax) { Reallocate(nNewMax, m_bWorkMemory); }
    void Reallocate(INT_PTR nNewMax, bool bWorkMemory);
    // Opens nCount new elements at nIndex, shifting the later ones up.
    void InsertGap(INT_PTR nIndex, INT_PTR nCount);

    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = 0;
    // Where the block comes from.
    bool m_bWorkMemory = false;
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR nNewMax, bool bWorkMemory)
{
    TYPE* pNewData = nullptr;
    if (nNewMax > 0) {
        if (static_cast<size_t>(nNewMax) > static_cast<size_t>(PTRDIFF_MAX) / sizeof(TYPE))
            AfxThrowMemoryException();
        const size_t nBytes = static_cast<size_t>(nNewMax) * sizeof(TYPE);
        try {
            pNewData = static_cast<TYPE*>(bWorkMemory ? platform::AllocateWorkBlock(nBytes, alignof(TYPE))
                                                      : platform::AllocateHeapBlock(nBytes, alignof(TYPE)));
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        }
        if constexpr (std::is_trivially_copyable_v<TYPE>) {
            if (m_nSize > 0)
                std::memcpy(static_cast<void*>(pNewData), static_cast<const void*>(m_pData), static_cast<size_t>(m_nSize) * sizeof(TYPE));
        } else {
            std::uninitialized_move(m_pData, m_pData + m_nSize, pNewData);
            std::destroy(m_pData, m_pData + m_nSize);
        }
    }
    if (m_bWorkMemory)
        platform::FreeWorkBlock(m_pData, static_cast<size_t>(m_nMaxSize) * sizeof(TYPE), alignof(TYPE));
    else if (m_pData != nullptr)
        platform::FreeHeapBlock(m_pData, alignof(TYPE));
    m_pData = pNewData;
    m_nMaxSize = nNewMax;
    m_bWorkMemory = bWorkMemory;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    ASSERT(nNewSize >= 0);
    if (nNewSize < 0)
        AfxThrowInvalidArgException();
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;

    if (nNewSize == 0) {
        if (m_pData != nullptr) {
            DestructElements<TYPE>(m_pData, m_nSize);
            m_nSize = 0;
            Reallocate(0);
        }
        m_nSize = 0;
        return;
    }
    if (nNewSize <= m_nMaxSize) {
        if (nNewSize > m_nSize)
            ConstructElements<TYPE>(m_pData + m_nSize, nNewSize - m_nSize);
        else if (nNewSize < m_nSize)
            DestructElements<TYPE>(m_pData + nNewSize, m_nSize - nNewSize);
        m_nSize = nNewSize;
        return;
    }
    // A step the caller chose is kept as given; otherwise the array grows by half its size,
    // so that adding one element at a time stays linear.
    INT_PTR nStep = m_nGrowBy;
    if (nStep == 0)
        nStep = std::max<INT_PTR>(4, m_nSize / 2);
    Reallocate(std::max(nNewSize, m_nMaxSize + nStep));
    ConstructElements<TYPE>(m_pData + m_nSize, nNewSize - m_nSize);
    m_nSize = nNewSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize != m_nMaxSize)
        Reallocate(m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    ASSERT(nIndex >= 0);
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    if (nIndex < m_nSize) {
        m_pData[nIndex] = newElement;
        return;
    }
    // The new element may live in this array (Add(a[0])); take it before the block moves.
    TYPE value(newElement);
    SetSize(nIndex + 1, -1);
    m_pData[nIndex] = std::move(value);
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
    const INT_PTR nIndex = m_nSize;
    SetAtGrow(nIndex, newElement);
    return nIndex;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    const INT_PTR nOldSize = m_nSize;
    const INT_PTR nCount = src.m_nSize;
    // Indexes, not pointers, so that appending an array to itself reads the moved block.
    SetSize(nOldSize + nCount);
    for (INT_PTR i = 0; i < nCount; ++i)
        m_pData[nOldSize + i] = src.m_pData[i];
    return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (this == &src)
        return;
    SetSize(src.m_nSize);
    for (INT_PTR i = 0; i < src.m_nSize; ++i)
        m_pData[i] = src.m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertGap(INT_PTR nIndex, INT_PTR nCount)
{
    const INT_PTR nOldSize = m_nSize;
    if (nIndex >= nOldSize) {
        // Past the end: the array grows to hold the new elements there.
        SetSize(nIndex + nCount, -1);
    } else {
        SetSize(nOldSize + nCount, -1);
        std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + nOldSize + nCount);
        // The gap holds moved-from elements; give it fresh ones.
        DestructElements<TYPE>(m_pData + nIndex, nCount);
        ConstructElements<TYPE>(m_pData + nIndex, nCount);
    }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    ASSERT(nIndex >= 0 && nCount >= 0);
    if (nIndex < 0 || nCount < 0)
        AfxThrowInvalidArgException();
    if (nCount == 0)
        return;
    // The new element may live in this array; take it before the block moves.
    TYPE value(newElement);
    InsertGap(nIndex, nCount);
    for (INT_PTR i = 0; i < nCount; ++i)
        m_pData[nIndex + i] = value;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
{
    ASSERT(pNewArray != nullptr && nStartIndex >= 0);
    if (pNewArray == nullptr || nStartIndex < 0)
        AfxThrowInvalidArgException();
    if (pNewArray->m_nSize == 0)
        return;
    if (pNewArray == this) {
        // Inserting an array into itself: insert a copy.
        CArray copy;
        copy.Copy(*this);
        InsertAt(nStartIndex, &copy);
        return;
    }
    InsertGap(nStartIndex, pNewArray->m_nSize);
    for (INT_PTR i = 0; i < pNewArray->m_nSize; ++i)
        m_pData[nStartIndex + i] = pNewArray->m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    ASSERT(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= m_nSize);
    if (nIndex < 0 || nCount < 0 || nIndex > m_nSize - nCount)
        AfxThrowInvalidArgException();
    std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
    DestructElements<TYPE>(m_pData + m_nSize - nCount, nCount);
    m_nSize -= nCount;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nSize));
        SerializeElements<TYPE>(ar, m_pData, m_nSize);
        return;
    }
    // The array grows as the elements arrive, so a damaged count runs into the end of the
    // data instead of asking for memory the data could never fill.
    const INT_PTR nCount = static_cast<INT_PTR>(ar.ReadCount());
    constexpr INT_PTR nStep = 4096;
    RemoveAll();
    for (INT_PTR nDone = 0; nDone < nCount;) {
        const INT_PTR n = std::min(nStep, nCount - nDone);
        SetSize(nDone + n);
        SerializeElements<TYPE>(ar, m_pData + nDone, n);
        nDone += n;
    }
}

// The named arrays of the class library.
class CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
};

class CWordArray : public CArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
};

class CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
};

class CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
};

// Pointers have no stored form; archiving a CPtrArray is refused.
class CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
};

class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)
};

class CStringArray : public CArray<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
};

// An array of typed pointers over CObArray or CPtrArray.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
public:
    // Range-for hands out each element as a TYPE, by value (typedptriterator.h).
    using const_iterator = CTypedPtrIterator<typename BASE_CLASS::const_iterator, TYPE>;
    const_iterator begin() const { return const_iterator(BASE_CLASS::begin()); }
    const_iterator end() const { return const_iterator(BASE_CLASS::end()); }

    TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
    TYPE operator[](INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::operator[](nIndex)); }
    // A reference to the stored pointer exists only over CPtrArray: over CObArray the stored
    // CObject* of a class with another first base is not the address of its TYPE, so changes
    // go through SetAt.
    TYPE& ElementAt(INT_PTR nIndex)
        requires std::is_same_v<BASE_CLASS, CPtrArray>
    {
        return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex));
    }
    TYPE& operator[](INT_PTR nIndex)
        requires std::is_same_v<BASE_CLASS, CPtrArray>
    {
        return reinterpret_cast<TYPE&>(BASE_CLASS::operator[](nIndex));
    }
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1) { BASE_CLASS::InsertAt(nIndex, newElement, nCount); }
    void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }

    // Over CObArray, loading checks that every element is a TYPE (the class library would
    // hand out any object as one).
    void Serialize(CArchive& ar) override
    {
        if constexpr (std::is_same_v<BASE_CLASS, CObArray>) {
            CObject::Serialize(ar);
            if (ar.IsStoring()) {
                BASE_CLASS::Serialize(ar);
                return;
            }
            const INT_PTR nCount = static_cast<INT_PTR>(ar.ReadCount());
            BASE_CLASS::RemoveAll();
            for (INT_PTR i = 0; i < nCount; ++i) {
                TYPE p = nullptr;
                SerializeElements<TYPE>(ar, &p, 1);
                BASE_CLASS::Add(p);
            }
        } else {
            BASE_CLASS::Serialize(ar);
        }
    }
};
