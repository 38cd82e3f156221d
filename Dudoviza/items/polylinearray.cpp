/*
 * Turns items into path items in two ways. The array functions make one path item per figure and
 * carry over line attributes at most, while the group functions make one path item per shape and
 * keep its fill as well. Both start from a selection by flattening it into leaves, held in a
 * temporary list that refers to the drawing's own items. What they produce is newly allocated, and
 * the array deletes its members only when told to.
 */
#include "Dudoviza/items/polylinearray.h"

#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/selecteditemlist.h"
#include "platform/core/debug.h"

namespace {

BOOL IsPolyLineClosed(const CPolyLine& path)
{
    // The emptiness test must come first, as GetTail needs an element. An empty path counts as
    // open, so GetOpenBoundRect includes it.
    return !path.m_PointList.IsEmpty() && path.m_PointList.GetTail().type == PL_CLOSEFIGURE;
}

} // namespace

CPolyLineArray::CPolyLineArray(const CPath& path)
{
    AddFiguresOf(path, nullptr);
}

void CPolyLineArray::AddFiguresOf(const CPath& path, const CLineCharacter* pLine)
{
    // Only appends; a caller that replaces the contents runs FreeAll first.
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i) {
        CPolyLine* pPath = new CPolyLine;
        FigureToPolyLine(path.m_FigureArray[i], pPath);
        if (pLine != nullptr)
            pPath->m_LineCharacter.Copy(*pLine);
        m_Array.Add(pPath);
    }
}

int CPolyLineArray::SetFromPath(const CPath& path)
{
    FreeAll();
    AddFiguresOf(path, nullptr);
    return static_cast<int>(path.m_FigureArray.GetSize());
}

void CPolyLineArray::SetFromItem(CGItem* pItem)
{
    // The item must not be a member of this array, since it would be deleted here before its path
    // is read.
    FreeAll();
    if (pItem == nullptr)
        return;
    CPath path;
    pItem->GetPath(path);
    AddFiguresOf(path, &pItem->m_LineCharacter);
}

INT_PTR CPolyLineArray::Add(CPolyLine* pPath)
{
    ASSERT(pPath != nullptr);
    if (pPath == nullptr)
        return -1;
    return m_Array.Add(pPath);
}

int CPolyLineArray::RemoveAt(INT_PTR nIndex)
{
    ASSERT(nIndex >= 0 && nIndex < m_Array.GetSize());
    if (nIndex < 0 || nIndex >= m_Array.GetSize())
        return 0;
    // The object goes first, while its entry still gives the pointer.
    delete m_Array.GetAt(nIndex);
    m_Array.RemoveAt(nIndex);
    return 1;
}

void CPolyLineArray::Copy(const CPolyLineArray& other)
{
    if (&other == this)
        return;
    FreeAll();
    for (INT_PTR i = 0; i < other.m_Array.GetSize(); ++i)
        m_Array.Add(other.m_Array.GetAt(i));
}

void CPolyLineArray::FreeAll()
{
    for (INT_PTR i = 0; i < m_Array.GetSize(); ++i)
        delete m_Array.GetAt(i);
    m_Array.RemoveAll();
}

void CPolyLineArray::GetBoundRect(CFRect& rect) const
{
    rect = CFRect(0, 0, 0, 0);
    for (INT_PTR i = 0; i < m_Array.GetSize(); ++i) {
        const CFRect r = m_Array.GetAt(i)->GetBoundRect(1);
        // The first member replaces the zero rectangle instead of joining it; otherwise a single
        // member spanning 10 to 20 would give 0 to 20.
        if (i == 0)
            rect = r;
        else
            rect.IncludeRect(r);
    }
}

BOOL CPolyLineArray::GetOpenBoundRect(CFRect& rect) const
{
    BOOL bAny = FALSE;
    for (INT_PTR i = 0; i < m_Array.GetSize(); ++i) {
        CPolyLine* pPath = m_Array.GetAt(i);
        if (IsPolyLineClosed(*pPath))
            continue;
        const CFRect r = pPath->GetBoundRect(1);
        // The first open member may stand at any index, so bAny and not the index tells when to
        // start the union.
        if (!bAny)
            rect = r;
        else
            rect.IncludeRect(r);
        bAny = TRUE;
    }
    return bAny;
}

void AddLeafItems(CGItem* pItem, CSELECTEDITEMLIST& list)
{
    // The recursion goes depth first through nested groups. A group itself is not added, so an
    // empty one contributes nothing.
    if (pItem->GetItemType() != ITEM_GROUP) {
        list.AddSelectedItem(CGExtItem(pItem));
        return;
    }
    CGroupItem* pGroup = static_cast<CGroupItem*>(pItem);
    for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;) {
        CGItem* pMember = pGroup->GetNext(pos).m_pItem;
        ASSERT(pMember != nullptr);
        if (pMember != nullptr)
            AddLeafItems(pMember, list);
    }
}

void GetSelectionLeaves(const CSELECTEDITEMLIST& selection, CSELECTEDITEMLIST& leaves)
{
    // Only the selection is walked backwards; a group's members keep their order. A selection of A
    // and a group of b and c is visited as b, c, A.
    for (POSITION pos = selection.GetTailPosition(); pos != nullptr;) {
        CGItem* pItem = selection.GetPrev(pos).m_pItem;
        if (pItem != nullptr)
            AddLeafItems(pItem, leaves);
    }
}

int SelectionToPolyLines(const CSELECTEDITEMLIST& selection, CPolyLineArray& array)
{
    array.FreeAll();
    CSELECTEDITEMLIST leaves;
    GetSelectionLeaves(selection, leaves);
    for (POSITION pos = leaves.GetHeadPosition(); pos != nullptr;) {
        // Needs no null check: null items were left out while the leaves were gathered.
        CGItem* pLeaf = leaves.GetNext(pos).m_pItem;
        CPath path;
        pLeaf->GetPath(path);
        for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i) {
            CPolyLine* pPath = new CPolyLine;
            FigureToPolyLine(path.m_FigureArray[i], pPath);
            pPath->m_LineCharacter.Copy(pLeaf->m_LineCharacter);
            array.Add(pPath);
        }
    }
    // The leaves stay selected: the list only drops its links.
    leaves.RemoveAll();
    // Tells only whether anything was selected: a selection of empty groups gives 1 and an empty
    // array.
    return selection.IsEmpty() ? 0 : 1;
}

CGItem* GroupToPolyLines(CGItem* pItem, int& nCount)
{
    if (pItem == nullptr)
        return nullptr;
    switch (pItem->GetItemType()) {
    case ITEM_RECTANGLE:
    case ITEM_SINECURVE:
    case ITEM_ELLIPSE:
    case ITEM_POLYGON: {
        CPath path;
        pItem->GetPath(path);
        CPolyLine* pPath = new CPolyLine;
        // The whole path goes into one path item, so a shape of several figures still counts once
        // in nCount.
        PathToPolyLine(path, pPath);
        pPath->m_FillStruct = pItem->m_FillStruct;
        pPath->m_LineCharacter.Copy(pItem->m_LineCharacter);
        ++nCount;
        return pPath;
    }
    case ITEM_POLYLINE:
        ++nCount;
        // A copy, because the caller owns the result while the source item stays where it is.
        return pItem->Clone(1);
    case ITEM_TEXT: {
        CGItem* pCurves = pItem->TurnIntoCurves();
        // Getting the item itself back means there are no separate curves; going on would delete
        // the caller's item below.
        if (pCurves == nullptr || pCurves == pItem)
            return nullptr;
        // The inner call does the counting, so nothing is added to nCount here.
        CGItem* pResult = GroupToPolyLines(pCurves, nCount);
        // The curves were made only for this conversion.
        delete pCurves;
        return pResult;
    }
    case ITEM_GROUP: {
        CGroupItem* pGroup = static_cast<CGroupItem*>(pItem);
        CGroupItem* pResult = new CGroupItem;
        pResult->m_FillStruct = pGroup->m_FillStruct;
        pResult->m_LineCharacter.Copy(pGroup->m_LineCharacter);
        // nCount runs on through nested groups: a rectangle beside a group of two path items adds
        // 3. It is not reset here, so the outermost caller sets its starting value.
        for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;)
            pResult->AddItem(CGExtItem(GroupToPolyLines(pGroup->GetNext(pos).m_pItem, nCount)));
        CGItem* pOut = nullptr;
        pResult->Simplify(&pOut, 0);
        return pOut;
    }
    default:
        ASSERT(FALSE);
        return nullptr;
    }
}

CGItem* SelectionToCurveGroup(const CSELECTEDITEMLIST& selection, int& nCount)
{
    CSELECTEDITEMLIST leaves;
    GetSelectionLeaves(selection, leaves);
    // Tests the leaves and not the selection, so a selection of empty groups also gives null and
    // no group is allocated.
    if (leaves.IsEmpty())
        return nullptr;
    CGroupItem* pGroup = new CGroupItem;
    for (POSITION pos = leaves.GetHeadPosition(); pos != nullptr;)
        pGroup->AddItem(CGExtItem(GroupToPolyLines(leaves.GetNext(pos).m_pItem, nCount)));
    leaves.RemoveAll();
    return pGroup;
}
