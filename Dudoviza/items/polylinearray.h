// Plain paths for the generators and effects that work on paths rather than on arbitrary
// items: CPolyLineArray, filled from an item, a path or the selection, and the conversion of
// any item into path items (a group of them for a group) that keeps its attributes.
//
// The array frees what it holds only in FreeAll, RemoveAt and the operations that start by
// freeing; its destructor drops just the pointers, so an owner calls FreeAll first. After Copy
// two arrays hold the same objects and exactly one of them may free them.
#pragma once

#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/items/gpolyline.h"
#include "platform/core/array.h"

class CPath;
class CSELECTEDITEMLIST;

class CPolyLineArray {
public:
    CPolyLineArray() = default;
    // One new path item per figure, with the attributes of a new item.
    explicit CPolyLineArray(const CPath& path);
    CPolyLineArray(const CPolyLineArray&) = delete;
    CPolyLineArray& operator=(const CPolyLineArray&) = delete;

    // Frees, then one new path item per figure; returns the number of figures.
    int SetFromPath(const CPath& path);
    // Frees, then one new path item per figure of the item's outline, each with the item's
    // line attributes (not its fill). A null item leaves the array empty.
    void SetFromItem(CGItem* pItem);
    INT_PTR GetSize() const { return m_Array.GetSize(); }
    CPolyLine* GetAt(INT_PTR nIndex) const { return m_Array.GetAt(nIndex); }
    // The new index; -1 for a null pointer.
    INT_PTR Add(CPolyLine* pPath);
    // Deletes the object and removes its entry; 0 for an index outside the array.
    int RemoveAt(INT_PTR nIndex);
    // Frees, then shares the other array's objects.
    void Copy(const CPolyLineArray& other);
    void FreeAll();
    // The union of the members' geometry bounds; (0, 0, 0, 0) when empty.
    void GetBoundRect(CFRect& rect) const;
    // The union over the open members only; FALSE (rect untouched) when every one is closed.
    BOOL GetOpenBoundRect(CFRect& rect) const;

    CTypedPtrArray<CPtrArray, CPolyLine*> m_Array;

private:
    void AddFiguresOf(const CPath& path, const CLineCharacter* pLine);
};

// The item, or for a group the leaves of its members in order, added to the list (which sets
// each one's selected flag).
void AddLeafItems(CGItem* pItem, CSELECTEDITEMLIST& list);
// The leaves of every item of a drawing's selection, from the last selected to the first.
void GetSelectionLeaves(const CSELECTEDITEMLIST& selection, CSELECTEDITEMLIST& leaves);
// Frees the array, then one path item per figure of every leaf of the selection, with the
// leaf's line attributes. 1 when the selection had items.
int SelectionToPolyLines(const CSELECTEDITEMLIST& selection, CPolyLineArray& array);
// The item as path items: one path for a shape, a group of converted members for a group
// (unwrapped when it holds fewer than two), null for what cannot be converted. nCount grows
// by one for every path item made. The result is the caller's.
CGItem* GroupToPolyLines(CGItem* pItem, int& nCount);
// A new group of the converted leaves of the selection; null when nothing is selected.
CGItem* SelectionToCurveGroup(const CSELECTEDITEMLIST& selection, int& nCount);
