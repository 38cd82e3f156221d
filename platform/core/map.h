// CMap, the class library's hash map, and the typed maps.
//
// As in the class library the table has a fixed number of buckets (17 unless InitHashTable
// chose another before the first entry; it does not grow), entries are chained at the head of
// their bucket and iteration runs bucket by bucket, so the order of GetNextAssoc and of the
// stored form is the class library's. A large map should call InitHashTable with a prime near
// its expected size. Keys are hashed with HashKey and compared with CompareElements
// (elements.h). The stored form is the count, then each key and value through
// SerializeElements in iteration order.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/elements.h"
#include "platform/core/exception.h"
#include "platform/core/object.h"

#include <cstddef>
#include <iterator>
#include <new>
#include <type_traits>

// Finds, adds and removes key and value pairs through an array of singly linked chains. GetAssocAt
// is the shared search behind Lookup, PLookup and operator[], while RemoveKey walks the chain
// itself because it has to relink it. SetAt and the loading half of Serialize add entries through
// operator[], which also allocates the array when it is missing. Both ways of iterating rest on
// FirstAssoc and NextAssoc. An entry sits in bucket nHashValue % m_nHashTableSize, so the size
// must not change while entries exist.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
public:
    // An entry as PLookup hands it out.
    class CPair {
    public:
        // Const because the entry's bucket follows from the key; a changed key could no longer be
        // found.
        const KEY key;
        VALUE value;

    protected:
        explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
    };

protected:
    // The chained node behind a CPair. Keeping the full hash spares most key comparisons in a
    // bucket and lets NextAssoc find the bucket without hashing again.
    class CAssoc : public CPair {
    public:
        CAssoc(ARG_KEY keyval, UINT nHash) : CPair(keyval), nHashValue(nHash) {}
        CAssoc* pNext = nullptr;
        UINT nHashValue;
    };

public:
    // nBlockSize is accepted but has no effect, since entries are allocated one at a time.
    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const;
    // The pointer stays good until its entry is removed: adding other entries never moves a node.
    const CPair* PLookup(ARG_KEY key) const;
    CPair* PLookup(ARG_KEY key);

    // The value of key, added (value-initialised) when missing.
    VALUE& operator[](ARG_KEY key);
    // An existing entry keeps its stored key and only its value is replaced.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // NULL for an empty map.
    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    // The entry at rNextPosition; rNextPosition moves on (NULL after the last).
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Chooses the number of buckets; only while the map is empty.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

    void Serialize(CArchive& ar) override;

    // Range-for over the entries as pairs, in the order of GetNextAssoc:
    // for (auto& [key, value] : map). Removing the entry an iterator stands on ends it.
    template <class PAIR>
    class CIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CPair;
        using difference_type = std::ptrdiff_t;
        using reference = PAIR&;
        using pointer = PAIR*;

        CIterator() = default;
        PAIR& operator*() const { return *m_pAssoc; }
        PAIR* operator->() const { return m_pAssoc; }
        CIterator& operator++()
        {
            m_pAssoc = m_pMap->NextAssoc(m_pAssoc);
            return *this;
        }
        CIterator operator++(int)
        {
            CIterator old = *this;
            m_pAssoc = m_pMap->NextAssoc(m_pAssoc);
            return old;
        }
        // Compares the entry alone, so a default-constructed iterator equals end(). An iterator at
        // the end must not be advanced, because NextAssoc reads through the entry pointer.
        bool operator==(const CIterator& other) const { return m_pAssoc == other.m_pAssoc; }

    private:
        friend class CMap;
        CIterator(const CMap* pMap, CAssoc* pAssoc) : m_pMap(pMap), m_pAssoc(pAssoc) {}
        const CMap* m_pMap = nullptr;
        CAssoc* m_pAssoc = nullptr;
    };
    using iterator = CIterator<CPair>;
    using const_iterator = CIterator<const CPair>;
    iterator begin() { return iterator(this, FirstAssoc()); }
    iterator end() { return iterator(this, nullptr); }
    const_iterator begin() const { return const_iterator(this, FirstAssoc()); }
    const_iterator end() const { return const_iterator(this, nullptr); }

protected:
    // Returns NULL when the key is missing, but sets nHashBucket and nHashValue either way, so
    // operator[] can insert without hashing twice.
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const;
    // The iteration order: bucket by bucket, each bucket's chain from its head.
    CAssoc* FirstAssoc() const;
    CAssoc* NextAssoc(const CAssoc* pAssoc) const;

    // NULL until the buckets are allocated and again after RemoveAll. It can also be non-null with
    // a count of zero, once RemoveKey has taken out the last entry.
    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};

// A call on a map with entries, or with size 0, changes nothing. With bAllocNow FALSE only the
// size is recorded, and operator[] allocates that many buckets later.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT hashSize, BOOL bAllocNow)
{
    ASSERT(m_nCount == 0 && hashSize > 0);
    if (m_nCount != 0 || hashSize == 0)
        return;
    // With a count of zero the chains are empty, so freeing the array alone loses no entries.
    delete[] m_pHashTable;
    m_pHashTable = nullptr;
    if (bAllocNow)
        m_pHashTable = new CAssoc*[hashSize]();
    m_nHashTableSize = hashSize;
}

// Frees the entries and the bucket array but keeps m_nHashTableSize, so a refilled map gets the
// same number of buckets. Where VALUE is a plain pointer, the object it points to is not deleted.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    if (m_pHashTable != nullptr) {
        for (UINT nHash = 0; nHash < m_nHashTableSize; ++nHash) {
            CAssoc* pAssoc = m_pHashTable[nHash];
            while (pAssoc != nullptr) {
                // The link is read before the delete, since it lies inside the node being freed.
                CAssoc* pNext = pAssoc->pNext;
                delete pAssoc;
                pAssoc = pNext;
            }
        }
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
    }
    m_nCount = 0;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetAssocAt(ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const
{
    nHashValue = HashKey<ARG_KEY>(key);
    // With 17 buckets a hash of 40 gives bucket 6. This comes before the table check because
    // operator[] needs the bucket even when no array exists yet.
    nHashBucket = nHashValue % m_nHashTableSize;
    if (m_pHashTable == nullptr)
        return nullptr;
    for (CAssoc* pAssoc = m_pHashTable[nHashBucket]; pAssoc != nullptr; pAssoc = pAssoc->pNext)
        if (pAssoc->nHashValue == nHashValue &&
            CompareElements<KEY, std::remove_cvref_t<ARG_KEY>>(&pAssoc->key, &key))
            return pAssoc;
    return nullptr;
}

// On a miss rValue is left as the caller had it.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& rValue) const
{
    UINT nHashBucket, nHashValue;
    const CAssoc* pAssoc = GetAssocAt(key, nHashBucket, nHashValue);
    if (pAssoc == nullptr)
        return FALSE;
    rValue = pAssoc->value;
    return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
const typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CPair* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::PLookup(ARG_KEY key) const
{
    UINT nHashBucket, nHashValue;
    return GetAssocAt(key, nHashBucket, nHashValue);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CPair* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::PLookup(ARG_KEY key)
{
    UINT nHashBucket, nHashValue;
    return GetAssocAt(key, nHashBucket, nHashValue);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    UINT nHashBucket, nHashValue;
    CAssoc* pAssoc = GetAssocAt(key, nHashBucket, nHashValue);
    if (pAssoc != nullptr)
        return pAssoc->value;
    // Allocates with the size GetAssocAt just used, so nHashBucket is still the right bucket.
    if (m_pHashTable == nullptr)
        InitHashTable(m_nHashTableSize);
    pAssoc = new CAssoc(key, nHashValue);
    pAssoc->pNext = m_pHashTable[nHashBucket];
    m_pHashTable[nHashBucket] = pAssoc;
    ++m_nCount;
    return pAssoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (m_pHashTable == nullptr)
        return FALSE;
    const UINT nHashValue = HashKey<ARG_KEY>(key);
    // ppAssocPrev is the address of the link leading to the current entry: first the bucket slot,
    // then the pNext of the entry before. Removing B from A, B, C writes C into A's pNext, and
    // removing A writes B into the slot, with no special case for the head.
    CAssoc** ppAssocPrev = &m_pHashTable[nHashValue % m_nHashTableSize];
    for (CAssoc* pAssoc = *ppAssocPrev; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
        if (pAssoc->nHashValue == nHashValue &&
            CompareElements<KEY, std::remove_cvref_t<ARG_KEY>>(&pAssoc->key, &key)) {
            *ppAssocPrev = pAssoc->pNext;
            delete pAssoc;
            --m_nCount;
            return TRUE;
        }
        ppAssocPrev = &pAssoc->pNext;
    }
    return FALSE;
}

// Returns NULL both without an array and when every bucket is empty, which makes begin() equal
// end() for an empty map.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FirstAssoc() const
{
    if (m_pHashTable == nullptr)
        return nullptr;
    CAssoc* pAssoc = nullptr;
    for (UINT nBucket = 0; nBucket < m_nHashTableSize && pAssoc == nullptr; ++nBucket)
        pAssoc = m_pHashTable[nBucket];
    return pAssoc;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::NextAssoc(const CAssoc* pAssoc) const
{
    CAssoc* pAssocNext = pAssoc->pNext;
    // Once the chain ends, the search resumes one bucket further on. With 17 buckets an entry of
    // hash 20 is in bucket 3, so buckets 4 to 16 are tried; after bucket 16 the loop does not run
    // and the result is NULL.
    for (UINT nBucket = pAssoc->nHashValue % m_nHashTableSize + 1; pAssocNext == nullptr && nBucket < m_nHashTableSize; ++nBucket)
        pAssocNext = m_pHashTable[nBucket];
    return pAssocNext;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
{
    ASSERT(m_pHashTable != nullptr && rNextPosition != nullptr);
    if (m_pHashTable == nullptr || rNextPosition == nullptr)
        AfxThrowInvalidArgException();
    CAssoc* pAssocRet = reinterpret_cast<CAssoc*>(rNextPosition);
    // BEFORE_START_POSITION is a marker and not an entry address, so it is replaced by the first
    // entry before anything is read through it.
    if (rNextPosition == BEFORE_START_POSITION) {
        pAssocRet = FirstAssoc();
        if (pAssocRet == nullptr)
            AfxThrowInvalidArgException();
    }
    // The position already names the following entry on return, so the caller may remove the entry
    // just handed out and go on. Removing the following one would leave the position dangling.
    rNextPosition = reinterpret_cast<POSITION>(NextAssoc(pAssocRet));
    rKey = pAssocRet->key;
    rValue = pAssocRet->value;
}

// Loading does not empty the map first: the entries read join those present, and an equal key has
// its value overwritten.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        for (CPair& pair : *this) {
            SerializeElements<KEY>(ar, const_cast<KEY*>(&pair.key), 1);
            SerializeElements<VALUE>(ar, &pair.value, 1);
        }
        return;
    }
    for (DWORD_PTR nNewCount = ar.ReadCount(); nNewCount > 0; --nNewCount) {
        KEY newKey{};
        VALUE newValue{};
        SerializeElements<KEY>(ar, &newKey, 1);
        SerializeElements<VALUE>(ar, &newValue, 1);
        // Each new entry goes to the head of its chain, so loading into an empty map reverses the
        // order within a bucket: a chain B, A is stored as B, A and comes back as A, B.
        SetAt(newKey, newValue);
    }
}

// The typed maps of the class library.
class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

// The entry holds both key and value as CString, though callers pass LPCTSTR for each.
class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

// The map stores bare CObject pointers, so RemoveKey, RemoveAll and the destructor leave the
// objects alive and their owner must delete them.
class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {
    DECLARE_SERIAL(CMapStringToOb)
public:
    explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
