// CGExtItem: the link through which a layer's item list, a group's members and the drawing's
// selection hold items. A link never deletes its item by itself; whoever owns the item deletes
// it through the link (DeleteItem). A list of links stores each item as an object of its own
// class, so that loading recreates the right classes.
//
// Arrays and lists of item pointers (CGItem*) need no hook of their own: the collections
// store pointers to serializable objects through the object archive and check the class,
// CGItem or one derived from it, when loading.
#pragma once

#include "platform/core/elements.h"
#include "platform/core/list.h"
#include "platform/core/object.h"

class CGItem;

class CGExtItem : public CObject {
    DECLARE_SERIAL(CGExtItem)
public:
    CGExtItem(CGItem* pItem = nullptr) : m_pItem(pItem) {}
    CGExtItem(const CGExtItem& other) : CObject(), m_pItem(other.m_pItem) {}
    CGExtItem& operator=(const CGExtItem& other)
    {
        m_pItem = other.m_pItem;
        return *this;
    }
    ~CGExtItem() override = default;

    // Deletes the item (a null link deletes nothing) and forgets it.
    void DeleteItem();
    // The item through the object archive; loading accepts only item classes.
    void Serialize(CArchive& ar) override;

    CGItem* m_pItem;
};

inline bool operator==(const CGExtItem& a, const CGExtItem& b)
{
    return a.m_pItem == b.m_pItem;
}

// Loads a list of links that owns its items (a layer's items, a group's members, pasted
// items), appending to it. A link stored as a reference to an item read before would make
// that item owned twice; only a damaged file holds one, so it fails with badIndex. Items read
// before a failure stay in the list for its owner to delete.
void LoadOwnedItems(CArchive& ar, CList<CGExtItem, CGExtItem>& list);

template <>
void SerializeElements<CGExtItem>(CArchive& ar, CGExtItem* pElements, INT_PTR nCount);
