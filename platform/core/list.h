// CList, the class library's doubly linked list, and its named forms.
//
// Every element lives in its own node, and a POSITION is the node's address: it stays valid
// through insertions and removals of other elements and becomes invalid only when its own
// element is removed. Nodes are taken from blocks the list owns, as in the class library: a
// drawing holds hundreds of thousands of small lists, and a heap allocation per element made
// opening and closing one mostly allocation. The first block holds a few nodes and each next
// one twice as many, up to the block size, so a short list stays small; all blocks go when
// the list becomes empty. A removed node is poisoned for the address sanitizer until it is
// taken again, so a stale POSITION is still caught in the sanitizer build. The stored form is
// the count, then SerializeElements on each element.
#pragma once

#include "platform/core/elements.h"
#include "platform/core/exception.h"
#include "platform/core/heapblock.h"
#include "platform/core/object.h"
#include "platform/core/typedptriterator.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VELLUMET_LIST_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define VELLUMET_LIST_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define VELLUMET_LIST_POISON(p, n) ((void)(p), (void)(n))
#define VELLUMET_LIST_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

#include <algorithm>
#include <climits>
#include <cstddef>
#include <iterator>
#include <new>
#include <type_traits>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
protected:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        alignas(TYPE) unsigned char storage[sizeof(TYPE)];
        TYPE& data() { return *std::launder(reinterpret_cast<TYPE*>(storage)); }
    };

public:
    explicit CList(INT_PTR nBlockSize = 10) : m_nBlockSize(BlockSizeOf(nBlockSize)) {}
    ~CList() override
    {
        RemoveAll();
        FreeBlocks();
    }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return Checked(m_pNodeHead)->data(); }
    const TYPE& GetHead() const { return Checked(m_pNodeHead)->data(); }
    TYPE& GetTail() { return Checked(m_pNodeTail)->data(); }
    const TYPE& GetTail() const { return Checked(m_pNodeTail)->data(); }

    TYPE RemoveHead();
    TYPE RemoveTail();

    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(GetHeadPosition(), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(GetTailPosition(), newElement); }
    // Adds the elements of another list (which may be this one) in their order.
    void AddHead(CList* pNewList);
    void AddTail(CList* pNewList);

    void RemoveAll();
    // Room for nMore more elements in one allocation, so that adding them takes no memory
    // of its own and their nodes lie side by side; a list then walked over them reads
    // memory in order. Nothing for a count below one.
    void ReserveNodes(INT_PTR nMore);

    POSITION GetHeadPosition() const { return ToPosition(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pNodeTail); }
    // The element at rPosition; rPosition moves on to the next (NULL after the tail).
    TYPE& GetNext(POSITION& rPosition);
    const TYPE& GetNext(POSITION& rPosition) const;
    TYPE& GetPrev(POSITION& rPosition);
    const TYPE& GetPrev(POSITION& rPosition) const;

    TYPE& GetAt(POSITION position) { return Checked(ToNode(position))->data(); }
    const TYPE& GetAt(POSITION position) const { return Checked(ToNode(position))->data(); }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Checked(ToNode(pos))->data() = newElement; }
    void RemoveAt(POSITION position);

    // Inserting before NULL inserts at the head, after NULL at the tail.
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    // Searches with CompareElements from the element after startAfter (from the head when
    // NULL); NULL when not found.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
    // The position of the zero-based index, or NULL.
    POSITION FindIndex(INT_PTR nIndex) const;

    void Serialize(CArchive& ar) override;

    // Range-for from head to tail. An iterator stands on a node as a POSITION does: removing
    // its own element ends it, so a walk that removes elements uses GetNext instead.
    template <class ELEMENT>
    class CIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<ELEMENT>;
        using difference_type = std::ptrdiff_t;
        using reference = ELEMENT&;
        using pointer = ELEMENT*;

        CIterator() = default;
        ELEMENT& operator*() const { return m_pNode->data(); }
        ELEMENT* operator->() const { return &m_pNode->data(); }
        CIterator& operator++()
        {
            m_pNode = m_pNode->pNext;
            return *this;
        }
        CIterator operator++(int)
        {
            CIterator old = *this;
            m_pNode = m_pNode->pNext;
            return old;
        }
        bool operator==(const CIterator&) const = default;

    private:
        friend class CList;
        explicit CIterator(CNode* pNode) : m_pNode(pNode) {}
        CNode* m_pNode = nullptr;
    };
    using value_type = TYPE;
    using iterator = CIterator<TYPE>;
    using const_iterator = CIterator<const TYPE>;
    iterator begin() { return iterator(m_pNodeHead); }
    iterator end() { return iterator(); }
    const_iterator begin() const { return const_iterator(m_pNodeHead); }
    const_iterator end() const { return const_iterator(); }

protected:
    static CNode* ToNode(POSITION position) { return reinterpret_cast<CNode*>(position); }
    static POSITION ToPosition(CNode* pNode) { return reinterpret_cast<POSITION>(pNode); }
    static CNode* Checked(CNode* pNode)
    {
        ASSERT(pNode != nullptr && ToPosition(pNode) != BEFORE_START_POSITION);
        if (pNode == nullptr || ToPosition(pNode) == BEFORE_START_POSITION)
            AfxThrowInvalidArgException();
        return pNode;
    }
    CNode* NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE newElement);
    void FreeNode(CNode* pNode);
    // Makes a node whose element is built the last of the list.
    void LinkAtTail(CNode* pNode);

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;

private:
    // A block's header; its nodes follow it. Only the sanitizer build needs the block's size
    // (to lift the poison of its nodes before it goes): elsewhere the header is the link
    // alone, since a drawing's hundreds of thousands of short lists are one block each.
    struct CBlock {
        CBlock* pNext;
#if defined(__SANITIZE_ADDRESS__)
        INT_PTR nNodes;
#endif
    };
    static constexpr INT_PTR kFirstBlockNodes = 4;
    static constexpr INT_PTR kDefaultBlockSize = 10;
    // The most bytes of nodes a loaded list takes at once on the word of its stored count.
    static constexpr size_t kMostReservedBytes = 64 * 1024;
    static constexpr size_t kNodesOffset = (sizeof(CBlock) + alignof(CNode) - 1) / alignof(CNode) * alignof(CNode);
    static constexpr size_t kBlockAlign = std::max(alignof(CNode), alignof(CBlock));

    // An unused node, not yet constructed; a new block when none is left.
    CNode* TakeNode();
    // A block of nNodes unused nodes, ahead of those left.
    void AddBlock(INT_PTR nNodes);
    // Puts an unused node back (its element already destroyed).
    void GiveBack(CNode* pNode);
    // GiveBack for a node that never joined the list: an empty list keeps no blocks.
    void GiveBackUnlinked(CNode* pNode);
    void FreeBlocks();
    // The block size a list is made with: the default for none, at most what an int counts.
    static int BlockSizeOf(INT_PTR nBlockSize)
    {
        return nBlockSize > 0 ? static_cast<int>(std::min<INT_PTR>(nBlockSize, INT_MAX)) : int(kDefaultBlockSize);
    }

    CBlock* m_pBlocks = nullptr;
    CNode* m_pNodeFree = nullptr;
    // The two counts of blocks in 32 bits, side by side: every list of a drawing carries them.
    int m_nBlockSize;
    // The nodes of the last block taken, held to the block size (a larger block reserved
    // makes the next one of the block size, as the doubling would).
    int m_nLastBlockNodes = 0;
};

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddBlock(INT_PTR nNodes)
{
    void* pMemory = platform::AllocateHeapBlock(kNodesOffset + size_t(nNodes) * sizeof(CNode), kBlockAlign);
    auto* pBlock = static_cast<CBlock*>(pMemory);
    pBlock->pNext = m_pBlocks;
#if defined(__SANITIZE_ADDRESS__)
    pBlock->nNodes = nNodes;
#endif
    m_pBlocks = pBlock;
    m_nLastBlockNodes = static_cast<int>(std::min<INT_PTR>(nNodes, m_nBlockSize));
    auto* pNodes = reinterpret_cast<CNode*>(static_cast<unsigned char*>(pMemory) + kNodesOffset);
    // Chained backwards, so that the nodes are taken in address order.
    for (INT_PTR i = nNodes - 1; i >= 0; --i)
        GiveBack(&pNodes[i]);
}

template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::TakeNode()
{
    if (m_pNodeFree == nullptr)
        AddBlock(m_pBlocks == nullptr ? std::min<INT_PTR>(kFirstBlockNodes, m_nBlockSize)
                                      : std::min<INT_PTR>(INT_PTR(m_nLastBlockNodes) * 2, m_nBlockSize));
    CNode* pNode = m_pNodeFree;
    VELLUMET_LIST_UNPOISON(pNode, sizeof(CNode));
    m_pNodeFree = pNode->pNext;
    return pNode;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::ReserveNodes(INT_PTR nMore)
{
    if (nMore < 1)
        return;
    const int nLastBlockNodes = m_nLastBlockNodes;
    AddBlock(nMore);
    // The blocks taken afterwards grow on from where they were.
    if (nLastBlockNodes > 0)
        m_nLastBlockNodes = nLastBlockNodes;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::GiveBack(CNode* pNode)
{
    pNode->pNext = m_pNodeFree;
    m_pNodeFree = pNode;
    VELLUMET_LIST_POISON(pNode, sizeof(CNode));
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::FreeBlocks()
{
    while (m_pBlocks != nullptr) {
        CBlock* pBlock = m_pBlocks;
        m_pBlocks = pBlock->pNext;
#if defined(__SANITIZE_ADDRESS__)
        VELLUMET_LIST_UNPOISON(pBlock, kNodesOffset + size_t(pBlock->nNodes) * sizeof(CNode));
#endif
        platform::FreeHeapBlock(pBlock, kBlockAlign);
    }
    m_pNodeFree = nullptr;
    m_nLastBlockNodes = 0;
}

template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE newElement)
{
    CNode* pNode = TakeNode();
    try {
        ConstructElements<TYPE>(&pNode->data(), 1);
    } catch (...) {
        GiveBack(pNode);
        throw;
    }
    try {
        pNode->data() = newElement;
    } catch (...) {
        DestructElements<TYPE>(&pNode->data(), 1);
        GiveBack(pNode);
        throw;
    }
    pNode->pPrev = pPrev;
    pNode->pNext = pNext;
    return pNode;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::LinkAtTail(CNode* pNode)
{
    pNode->pPrev = m_pNodeTail;
    pNode->pNext = nullptr;
    if (m_pNodeTail != nullptr)
        m_pNodeTail->pNext = pNode;
    else
        m_pNodeHead = pNode;
    m_pNodeTail = pNode;
    ++m_nCount;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::GiveBackUnlinked(CNode* pNode)
{
    GiveBack(pNode);
    if (m_nCount == 0)
        FreeBlocks();
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::FreeNode(CNode* pNode)
{
    DestructElements<TYPE>(&pNode->data(), 1);
    GiveBack(pNode);
    // An empty list gives its memory back, as a list emptied by the class library does.
    if (--m_nCount == 0)
        FreeBlocks();
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    CNode* pOldNode = Checked(m_pNodeHead);
    TYPE returnValue = std::move(pOldNode->data());
    m_pNodeHead = pOldNode->pNext;
    if (m_pNodeHead != nullptr)
        m_pNodeHead->pPrev = nullptr;
    else
        m_pNodeTail = nullptr;
    FreeNode(pOldNode);
    return returnValue;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    CNode* pOldNode = Checked(m_pNodeTail);
    TYPE returnValue = std::move(pOldNode->data());
    m_pNodeTail = pOldNode->pPrev;
    if (m_pNodeTail != nullptr)
        m_pNodeTail->pNext = nullptr;
    else
        m_pNodeHead = nullptr;
    FreeNode(pOldNode);
    return returnValue;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList)
{
    ASSERT(pNewList != nullptr);
    if (pNewList == nullptr)
        return;
    // Counted, so that adding a list to itself ends.
    POSITION pos = pNewList->GetTailPosition();
    for (INT_PTR n = pNewList->GetCount(); n > 0; --n)
        AddHead(pNewList->GetPrev(pos));
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList)
{
    ASSERT(pNewList != nullptr);
    if (pNewList == nullptr)
        return;
    POSITION pos = pNewList->GetHeadPosition();
    for (INT_PTR n = pNewList->GetCount(); n > 0; --n)
        AddTail(pNewList->GetNext(pos));
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    CNode* pNode = m_pNodeHead;
    m_pNodeHead = m_pNodeTail = nullptr;
    while (pNode != nullptr) {
        CNode* pNext = pNode->pNext;
        FreeNode(pNode);
        pNode = pNext;
    }
    m_nCount = 0;
    FreeBlocks();
}

template <class TYPE, class ARG_TYPE>
TYPE& CList<TYPE, ARG_TYPE>::GetNext(POSITION& rPosition)
{
    CNode* pNode = Checked(ToNode(rPosition));
    rPosition = ToPosition(pNode->pNext);
    return pNode->data();
}

template <class TYPE, class ARG_TYPE>
const TYPE& CList<TYPE, ARG_TYPE>::GetNext(POSITION& rPosition) const
{
    CNode* pNode = Checked(ToNode(rPosition));
    rPosition = ToPosition(pNode->pNext);
    return pNode->data();
}

template <class TYPE, class ARG_TYPE>
TYPE& CList<TYPE, ARG_TYPE>::GetPrev(POSITION& rPosition)
{
    CNode* pNode = Checked(ToNode(rPosition));
    rPosition = ToPosition(pNode->pPrev);
    return pNode->data();
}

template <class TYPE, class ARG_TYPE>
const TYPE& CList<TYPE, ARG_TYPE>::GetPrev(POSITION& rPosition) const
{
    CNode* pNode = Checked(ToNode(rPosition));
    rPosition = ToPosition(pNode->pPrev);
    return pNode->data();
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    CNode* pOldNode = Checked(ToNode(position));
    if (pOldNode == m_pNodeHead)
        m_pNodeHead = pOldNode->pNext;
    else
        pOldNode->pPrev->pNext = pOldNode->pNext;
    if (pOldNode == m_pNodeTail)
        m_pNodeTail = pOldNode->pPrev;
    else
        pOldNode->pNext->pPrev = pOldNode->pPrev;
    FreeNode(pOldNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    CNode* pOldNode = ToNode(position);
    if (pOldNode == nullptr) {
        CNode* pNewNode = NewNode(nullptr, m_pNodeHead, newElement);
        if (m_pNodeHead != nullptr)
            m_pNodeHead->pPrev = pNewNode;
        else
            m_pNodeTail = pNewNode;
        m_pNodeHead = pNewNode;
        ++m_nCount;
        return ToPosition(pNewNode);
    }
    Checked(pOldNode);
    CNode* pNewNode = NewNode(pOldNode->pPrev, pOldNode, newElement);
    if (pOldNode->pPrev != nullptr)
        pOldNode->pPrev->pNext = pNewNode;
    else
        m_pNodeHead = pNewNode;
    pOldNode->pPrev = pNewNode;
    ++m_nCount;
    return ToPosition(pNewNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    CNode* pOldNode = ToNode(position);
    if (pOldNode == nullptr) {
        CNode* pNewNode = NewNode(m_pNodeTail, nullptr, newElement);
        LinkAtTail(pNewNode);
        return ToPosition(pNewNode);
    }
    Checked(pOldNode);
    CNode* pNewNode = NewNode(pOldNode, pOldNode->pNext, newElement);
    if (pOldNode->pNext != nullptr)
        pOldNode->pNext->pPrev = pNewNode;
    else
        m_pNodeTail = pNewNode;
    pOldNode->pNext = pNewNode;
    ++m_nCount;
    return ToPosition(pNewNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    CNode* pNode = ToNode(startAfter);
    pNode = pNode == nullptr ? m_pNodeHead : Checked(pNode)->pNext;
    for (; pNode != nullptr; pNode = pNode->pNext)
        if (CompareElements<TYPE, std::remove_cvref_t<ARG_TYPE>>(&pNode->data(), &searchValue))
            return ToPosition(pNode);
    return nullptr;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    CNode* pNode = m_pNodeHead;
    while (nIndex--)
        pNode = pNode->pNext;
    return ToPosition(pNode);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        for (TYPE& element : *this)
            SerializeElements<TYPE>(ar, &element, 1);
        return;
    }
    // As in the class library, loaded elements are appended to what the list holds. Each is
    // read straight into its node (a drawing reads its points by the million), which joins the
    // list only once its element is whole. A list with no room left takes the nodes its count
    // asks for in one block: a path's points then take one block of their size, not blocks
    // growing to the block size, each with a header and the heap's word. The count comes from
    // the file, so the block is held to kMostReservedBytes; a longer list grows on as usual,
    // and a damaged count ends where the data does.
    DWORD_PTR nNewCount = ar.ReadCount();
    if (m_pNodeFree == nullptr)
        ReserveNodes(static_cast<INT_PTR>(std::min<DWORD_PTR>(nNewCount, kMostReservedBytes / sizeof(CNode))));
    for (; nNewCount > 0; --nNewCount) {
        CNode* pNode = TakeNode();
        try {
            ConstructElements<TYPE>(&pNode->data(), 1);
        } catch (...) {
            GiveBackUnlinked(pNode);
            throw;
        }
        try {
            SerializeElements<TYPE>(ar, &pNode->data(), 1);
        } catch (...) {
            DestructElements<TYPE>(&pNode->data(), 1);
            GiveBackUnlinked(pNode);
            throw;
        }
        LinkAtTail(pNode);
    }
}

// The named lists of the class library.
class CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

class CObList : public CList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

class CStringList : public CList<CString, const CString&> {
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

// A list of typed pointers over CObList or CPtrList.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
public:
    explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    // Range-for hands out each element as a TYPE, by value (typedptriterator.h).
    using const_iterator = CTypedPtrIterator<typename BASE_CLASS::const_iterator, TYPE>;
    const_iterator begin() const { return const_iterator(BASE_CLASS::begin()); }
    const_iterator end() const { return const_iterator(BASE_CLASS::end()); }

    TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
    TYPE GetNext(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
    POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
    POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }
    POSITION Find(TYPE searchValue, POSITION startAfter = nullptr) const { return BASE_CLASS::Find(searchValue, startAfter); }

    // Over CObList, loading checks that every element is a TYPE (the class library would hand
    // out any object as one).
    void Serialize(CArchive& ar) override
    {
        if constexpr (std::is_same_v<BASE_CLASS, CObList>) {
            if (ar.IsStoring()) {
                BASE_CLASS::Serialize(ar);
                return;
            }
            for (DWORD_PTR nNewCount = ar.ReadCount(); nNewCount > 0; --nNewCount) {
                TYPE p = nullptr;
                SerializeElements<TYPE>(ar, &p, 1);
                BASE_CLASS::AddTail(p);
            }
        } else {
            BASE_CLASS::Serialize(ar);
        }
    }
};
