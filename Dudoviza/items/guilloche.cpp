/*
 * Holds curve items in a local frame and shows them through one matrix. Moves and transforms edit
 * that matrix alone, then shift or drop the outer bounds, which RecalcBoundRect derives again from
 * a kept union of the members' boxes. Screen drawing hands the matrix down to the members,
 * DrawInRect draws transformed copies, and OutputPS leaves the mapping to PostScript. New curves
 * enter through AddMember, which calls itself for the contents of groups and other containers.
 */
#include "Dudoviza/items/guilloche.h"

#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/ownedlist.h"
#include "Dudoviza/items/placement.h"
#include "Dudoviza/output/psexport.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/gdi/dc.h"

#include <cmath>
#include <memory>

IMPLEMENT_SERIAL(CGuilloche, CGItem, 1)

CGuilloche::CGuilloche()
{
    m_nType = ITEM_GUILLOCHE;
}

CGuilloche::CGuilloche(const CGuilloche& other)
    : CGItem(other), m_Matrix(other.m_Matrix), m_rcMemberBounds(other.m_rcMemberBounds),
      m_bMemberBoundsValid(other.m_bMemberBoundsValid)
{
    for (INT_PTR i = 0; i < other.m_Members.GetSize(); ++i) {
        CGItem* pClone = other.m_Members[i]->Clone(1);
        // A clone that comes back null is left out, so the copy can hold fewer members than its
        // source.
        if (pClone != nullptr)
            m_Members.Add(pClone);
    }
}

CGuilloche::CGuilloche(const CArray<CGItem*, CGItem*>& items)
{
    m_nType = ITEM_GUILLOCHE;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        m_Members.Add(items[i]);
}

CGuilloche::~CGuilloche()
{
    for (INT_PTR i = 0; i < m_Members.GetSize(); ++i)
        delete m_Members[i];
    m_Members.RemoveAll();
}

void CGuilloche::Serialize(CArchive& ar)
{
    CGItem::Serialize(ar);
    if (ar.IsStoring()) {
        // Loading reads in this same order, so a change here needs the same change in the other
        // branch.
        m_Members.Serialize(ar);
        ar << m_Matrix;
    } else {
        LoadOwnedArray(ar, m_Members);
        ar >> m_Matrix;
        // A member whose own data failed to load makes the container unusable; its loader
        // drops it.
        for (INT_PTR i = 0; i < m_Members.GetSize(); ++i) {
            if (m_Members[i] == nullptr || m_Members[i]->m_bValid == 0)
                m_bValid = 0;
        }
        m_bMemberBoundsValid = 0;
        InvalidateBounds();
    }
}

CGItem* CGuilloche::Clone(int /*nFlag*/)
{
    return new CGuilloche(*this);
}

void CGuilloche::Offset(double dx, double dy)
{
    OffsetPlacement(m_Matrix, dx, dy);
    // A translation keeps the shape of the bounds, so they can be shifted along; the other
    // transforms have to drop them.
    OffsetBounds(dx, dy);
}

CGItem* CGuilloche::RotateCS(CFPoint centre, CFComplex cs)
{
    RotatePlacementCS(m_Matrix, centre, cs);
    InvalidateBounds();
    return this;
}

void CGuilloche::Scale(double sx, double sy)
{
    ScalePlacement(m_Matrix, GetOrigin(), sx, sy);
    InvalidateBounds();
}

CGItem* CGuilloche::Transform(const CFMatrix& matrix)
{
    TransformPlacement(m_Matrix, matrix);
    InvalidateBounds();
    return this;
}

void CGuilloche::RecalcBoundRect()
{
    if (m_Members.GetSize() == 0)
        return;
    // The members never change under the container's operations; their union is kept.
    if (!m_bMemberBoundsValid) {
        for (INT_PTR i = 0; i < m_Members.GetSize(); ++i)
            m_Members[i]->RefreshMovedBounds();
        // The first member's box starts the union, so no default rectangle can widen it; including
        // it again in the loop changes nothing.
        m_rcMemberBounds = m_Members[0]->GetBoundRect(0);
        for (INT_PTR i = 0; i < m_Members.GetSize(); ++i)
            m_rcMemberBounds.IncludeRect(m_Members[i]->GetBoundRect(0));
        m_bMemberBoundsValid = 1;
    }
    // The box of the union is mapped, not each curve, so under a rotation the result can be wider
    // than the curves need.
    m_rcBounds = CFMatrix::TransformRect(m_Matrix, m_rcMemberBounds);
    m_bBoundsValid = 1;
}

void CGuilloche::DrawMembers(CDC* pDC, CItemView* pView, const CFMatrix& matrix, BOOL bSetSelected)
{
    // Two passes: with one, the grey of a later member would cover the lines of an earlier one.
    CGdiObject* pOldBrush = pDC->SelectStockObject(LTGRAY_BRUSH);
    for (INT_PTR i = 0; i < m_Members.GetSize(); ++i) {
        m_Members[i]->DrawPathMatrix(pDC, pView, matrix);
        pDC->SetPolyFillMode(WINDING);
        // FillPath uses up the DC's path, so every member has to lay down its own path just before
        // it.
        pDC->FillPath();
    }
    if (pOldBrush != nullptr)
        pDC->SelectObject(pOldBrush);
    for (INT_PTR i = 0; i < m_Members.GetSize(); ++i) {
        // Members drawn by Draw take on the container's selection state; DrawTransformed leaves
        // their flags alone.
        if (bSetSelected)
            m_Members[i]->m_bSelected = m_bSelected;
        m_Members[i]->DrawTransformed(pDC, pView, matrix);
    }
}

BOOL CGuilloche::Draw(CDC* pDC, CItemView* pView)
{
    DrawMembers(pDC, pView, m_Matrix, TRUE);
    return 1;
}

BOOL CGuilloche::DrawTransformed(CDC* pDC, CItemView* pView, const CFMatrix& matrix)
{
    DrawMembers(pDC, pView, matrix * m_Matrix, FALSE);
    return 1;
}

namespace {

// A copy of the member where the placement puts it in the drawing. Its line widens with the
// placement's scale, as a line width does under PostScript's concat; the caller owns it.
CGItem* PlacedMember(CGItem& member, const CFMatrix& placement)
{
    CGItem* pCopy = member.Clone(1);
    if (pCopy == nullptr)
        return nullptr;
    // An item that becomes another kind under a transform hands back a new one.
    CGItem* pPlaced = pCopy->Transform(placement);
    // This also covers a null result: the copy is then freed and the caller gets null.
    if (pPlaced != pCopy)
        delete pCopy;
    // The root of the determinant is the mean scale: scaling by 2 and 8 gives 16, so a width of
    // 0.5 becomes 2. The absolute value keeps the root real for a mirrored placement.
    if (pPlaced != nullptr)
        pPlaced->m_LineCharacter.m_dWidth *= std::sqrt(std::fabs(placement.a * placement.d - placement.b * placement.c));
    return pPlaced;
}

} // namespace

BOOL CGuilloche::DrawInRect(CDC* pDC, CItemView* pView, const CFRect& rcUpdate)
{
    // Each placed member decides by its own bounds, line width included, whether it reaches
    // the area: the container's bounds leave the members' lines out.
    BOOL bOK = TRUE;
    for (INT_PTR i = 0; i < m_Members.GetSize(); ++i) {
        // The copy lives for one pass of the loop, and a failure is noted without stopping the
        // members after it.
        std::unique_ptr<CGItem> pPlaced(PlacedMember(*m_Members[i], m_Matrix));
        if (pPlaced == nullptr)
            bOK = FALSE;
        else if (!pPlaced->DrawInRect(pDC, pView, rcUpdate))
            bOK = FALSE;
    }
    return bOK;
}

BOOL CGuilloche::OutputPS(CFile* pFile, int nUnused, CPSExport* pExport)
{
    if (m_Members.GetSize() == 0)
        return TRUE;
    BOOL bOK = TRUE;
    pExport->WriteGSave(pFile);
    pExport->WriteConcat(pFile, m_Matrix);
    // The call stands before bOK so that a failed member does not short-circuit the rest; grestore
    // still follows and balances gsave.
    for (INT_PTR i = 0; i < m_Members.GetSize(); ++i)
        bOK = m_Members[i]->OutputPS(pFile, nUnused, pExport) && bOK;
    pExport->WriteGRestore(pFile);
    return bOK;
}

BOOL CGuilloche::AddItemAt(CGItem* pItem, CFPoint origin)
{
    // Any earlier rotation or scale is dropped. With origin (100, 50), a point at (105, 52) is
    // held as (5, 2) and still appears at (105, 52).
    m_Matrix.SetIdentity();
    m_Matrix.Translate(origin.x, origin.y);
    return AddMember(pItem, origin);
}

BOOL CGuilloche::AddMember(CGItem* pItem, CFPoint origin)
{
    switch (pItem->GetItemType()) {
    case ITEM_CIRCLE: {
        CCircle* pCircle = static_cast<CCircle*>(pItem);
        pCircle->Offset(-origin.x, -origin.y);
        // Read after the offset, so the ellipse is built in local coordinates: centre (3, 4) and
        // radius 2 give the ends (5, 4) and (1, 4).
        const CFPoint c = pCircle->m_ptCenter;
        const double r = pCircle->m_dRadius;
        CEllipse* pEllipse = new CEllipse(CFPoint(c.x + r, c.y), CFPoint(c.x - r, c.y), r);
        // The ellipse stands for the circle, attributes and all.
        pEllipse->m_FillStruct = pCircle->m_FillStruct;
        pEllipse->m_LineCharacter.Copy(pCircle->m_LineCharacter);
        m_Members.Add(pEllipse);
        delete pCircle;
        return TRUE;
    }
    case ITEM_ELLIPSE:
    case ITEM_POLYLINE:
        pItem->Offset(-origin.x, -origin.y);
        m_Members.Add(pItem);
        return TRUE;
    case ITEM_GROUP: {
        CGroupItem* pGroup = static_cast<CGroupItem*>(pItem);
        // Members the container cannot hold stay in the group, which then stays with the
        // caller; nothing is lost.
        for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;) {
            // GetNext moves pos on, so the current position is saved for RemoveAt and the walk
            // continues from an entry still in the list.
            const POSITION at = pos;
            CGItem* pMember = pGroup->GetNext(pos).m_pItem;
            if (pMember != nullptr && AddMember(pMember, origin))
                pGroup->m_ChildList.RemoveAt(at);
        }
        pGroup->InvalidateBounds();
        pGroup->m_bOuterBoundsValid = 0;
        if (pGroup->GetCount() != 0)
            return FALSE;
        delete pGroup;
        return TRUE;
    }
    case ITEM_GUILLOCHE: {
        CGuilloche* pOther = static_cast<CGuilloche*>(pItem);
        for (INT_PTR i = 0; i < pOther->m_Members.GetSize(); ++i) {
            // The other container's matrix takes the member out of that frame before AddMember
            // subtracts the origin.
            CGItem* pPlaced = pOther->m_Members[i]->Transform(pOther->m_Matrix);
            if (pPlaced != nullptr && !AddMember(pPlaced, origin))
                delete pPlaced;
        }
        // Emptied first, since the destructor deletes whatever the array still holds.
        pOther->m_Members.RemoveAll();
        delete pOther;
        return TRUE;
    }
    default:
        // Refused before any offset, so the caller gets the item back unmoved.
        return FALSE;
    }
}
