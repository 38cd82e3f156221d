/*
 * Implements an item that owns a list of other items and acts as one: drawing, moving, styling,
 * output and hit testing run through the members in list order. Operations that may replace an
 * item, such as rotation, go through ApplyToMembers, which first turns rectangles into paths and
 * then puts each replacement at the old place in the list. Geometry and outer bounds are unions
 * over the members, kept behind two validity flags. Members are deleted with the group unless they
 * are detached first.
 */
#include "Dudoviza/items/groupitem.h"

#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/layeritemlist.h"
#include "outside/general/messages.h"
#include "outside/general/progress.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/gdi/dc.h"

#include <algorithm>
#include <functional>
#include <vector>

IMPLEMENT_SERIAL(CGroupItem, CGItem, 1)

namespace {

constexpr double kFarDistance = 32767.0;

// The member's outer bounds as a normalized device rectangle of the view.
CRect DeviceRectOf(CGItem* pItem, CDC* pDC, CItemView* pView)
{
    const CFRect outer = pItem->GetBoundRect(0);
    const CPoint p1 = pView->DocToLogical(CFPoint(outer.left, outer.top));
    const CPoint p2 = pView->DocToLogical(CFPoint(outer.right, outer.bottom));
    CRect rect(p1.x, p1.y, p2.x, p2.y);
    pDC->LPtoDP(&rect);
    // A mapping with y pointing up turns top and bottom round, and the overlap test in Draw needs
    // the edges in order.
    rect.NormalizeRect();
    return rect;
}

} // namespace

CGroupItem::CGroupItem() : m_ChildList(10)
{
    m_nType = ITEM_GROUP;
    InvalidateBounds();
}

CGroupItem::CGroupItem(const CGroupItem& other) : CGItem(other), m_nGroupMode(other.m_nGroupMode), m_ChildList(10)
{
    AppendClonesOf(other);
}

CGroupItem::~CGroupItem()
{
    DeleteChildren();
}

void CGroupItem::AppendClonesOf(const CGroupItem& other)
{
    for (POSITION pos = other.m_ChildList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pClone = other.m_ChildList.GetNext(pos).m_pItem->Clone(1);
        pClone->m_nID = -1;
        AddItem(CGExtItem(pClone));
    }
}

void CGroupItem::Serialize(CArchive& ar)
{
    // CObject's part is called and not CGItem's, so the item attributes are not in a group's
    // record. The line style comes back from the first member in RecalcBoundRect.
    CObject::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nGroupMode;
    else
        ar >> m_nGroupMode;
    if (ar.IsStoring())
        m_ChildList.Serialize(ar);
    else
        LoadOwnedItems(ar, m_ChildList);
    // A member whose own data failed to load cannot be drawn or stored again; the rest of the
    // group is kept.
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on, so the current place is remembered for RemoveAt, and removing it
        // leaves pos usable.
        const POSITION at = pos;
        CGExtItem& link = m_ChildList.GetNext(pos);
        if (link.m_pItem != nullptr && link.m_pItem->m_bValid != 0)
            continue;
        link.DeleteItem();
        m_ChildList.RemoveAt(at);
        GShowMessage("成组对象存取失败", 0);
    }
    InvalidateBounds();
    m_bOuterBoundsValid = 0;
}

CFRect CGroupItem::GetBoundRect(BOOL bGeometryOnly)
{
    // The outer rectangle is used only while both flags hold, so clearing either has it worked out
    // again. The geometry rectangle looks at its own flag alone.
    if (bGeometryOnly) {
        if (!m_bBoundsValid)
            RecalcBoundRect();
        return m_rcBounds;
    }
    // Each member's outer bounds already hold its own line width.
    if (!m_bOuterBoundsValid || !m_bBoundsValid)
        RecalcBoundRect();
    return m_rcOuterBounds;
}

CGItem* CGroupItem::Clone(int nFlag)
{
    ASSERT(nFlag == 1);
    return new CGroupItem(*this);
}

// Returns null when nothing is left, the piece itself when there is one, and a new group for more.
// An image, a path that is cut and a path that yields null leave two results, which are grouped.
CGItem* CGroupItem::CutBy(const CFigure* pCutter, int nKeepSide, int bJoin)
{
    CList<CGItem*> results;
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pMember = m_ChildList.GetNext(pos).m_pItem;
        // Linked images and placed files cannot be cut; they stay whole.
        const int nType = pMember->GetItemType();
        CGItem* pPiece = (nType == ITEM_IMAGE || nType == ITEM_EPS) ? pMember->Clone(1)
                                                                   : pMember->CutBy(pCutter, nKeepSide, bJoin);
        if (pPiece != nullptr)
            results.AddTail(pPiece);
    }
    if (results.IsEmpty())
        return nullptr;
    if (results.GetCount() == 1)
        return results.GetHead();
    CGroupItem* pGroup = new CGroupItem;
    for (POSITION pos = results.GetHeadPosition(); pos != nullptr;)
        pGroup->AddItem(CGExtItem(results.GetNext(pos)));
    return pGroup;
}

double CGroupItem::GetHitDistance(CFPoint point, CItemView* pView)
{
    // SetFillStruct hands a fill on to the members and leaves the group's own alone, which this
    // check relies on.
    ASSERT(m_FillStruct.m_nKind == FILL_NONE);
    const double zoom = pView->GetViewZoom().m_dZoom;
    double best = kFarDistance;
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pMember = m_ChildList.GetNext(pos).m_pItem;
        // A filled member is hit by its area only.
        if (pMember->m_FillStruct.m_nKind != FILL_NONE) {
            if (pMember->PtInArea(pView, point))
                return 0.0;
            continue;
        }
        // The limit applies to the zoomed distance: at zoom 2, a d of 3 counts as 6 and is
        // accepted, while 5 counts as 10 and is ignored. If no member comes near enough, 32767 is
        // returned.
        const double d = pMember->GetHitDistance(point, pView);
        if (d < best && d * zoom < 8.0)
            best = d;
    }
    return best;
}

BOOL CGroupItem::PtInArea(CItemView* pView, CFPoint point)
{
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;) {
        if (m_ChildList.GetNext(pos).m_pItem->PtInArea(pView, point))
            return TRUE;
    }
    return FALSE;
}

void CGroupItem::Offset(double dx, double dy)
{
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;)
        m_ChildList.GetNext(pos).m_pItem->Offset(dx, dy);
    // Both unions move with the members, each only when it holds.
    OffsetBounds(dx, dy);
    if (m_bOuterBoundsValid)
        m_rcOuterBounds.OffsetRect(dx, dy);
}

CGItem* CGroupItem::ConvertRectangleMember(CGItem* pMember, CLayerItemList* pOwner)
{
    if (pMember->GetItemType() != ITEM_RECTANGLE)
        return pMember;
    // A member is in no list of its own. Through the container's list the conversion tells the
    // undo history, whose records may still name the rectangle (a fill change of the group
    // lists its members), before the rectangle is deleted.
    if (pMember->GetGraphes() == nullptr)
        pMember->SetGraphes(pOwner);
    CGItem* pPath = nullptr;
    static_cast<CRectangle*>(pMember)->ConvertToPolyLine(&pPath, 0);
    ASSERT(pPath != nullptr);
    return pPath;
}

// Converts direct members only. A rectangle inside a member group is converted when that group
// passes the operation on to its own members.
void CGroupItem::ConvertRectangleMembers()
{
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        CGItem* pMember = m_ChildList.GetNext(pos).m_pItem;
        CGItem* pPath = ConvertRectangleMember(pMember, GetGraphes());
        if (pPath != pMember && pPath != nullptr)
            m_ChildList.SetAt(at, CGExtItem(pPath));
    }
}

void CGroupItem::ApplyToMembers(const std::function<CGItem*(CGItem*)>& operation)
{
    // Done before any operation, because a rectangle that converts itself inside Rotate without a
    // list deletes itself unknown to the undo history. So in a group even a stretch along the
    // sides makes a path of a rectangle, though a single one stays a rectangle.
    ConvertRectangleMembers();
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        CGItem* pMember = m_ChildList.GetNext(pos).m_pItem;
        // A different item in the result takes the old one's position, which keeps the drawing
        // order. A null result leaves the old link in place.
        CGItem* pResult = operation(pMember);
        if (pResult != nullptr && pResult != pMember)
            m_ChildList.SetAt(at, CGExtItem(pResult));
    }
    InvalidateBounds();
}

CGItem* CGroupItem::Rotate(CFPoint centre, double angle)
{
    ApplyToMembers([&](CGItem* p) { return p->Rotate(centre, angle); });
    return this;
}

CGItem* CGroupItem::RotateCS(CFPoint centre, CFComplex cs)
{
    ApplyToMembers([&](CGItem* p) { return p->RotateCS(centre, cs); });
    return this;
}

// Shifts c to the origin, scales there and shifts back. With c.x = 50 and sx = 2, a point at x =
// 60 goes to 10, then 20, then 70.
void CGroupItem::ScaleMembersAbout(CFPoint c, double sx, double sy, BOOL bExactOuter)
{
    Offset(-c.x, -c.y);
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;)
        m_ChildList.GetNext(pos).m_pItem->ScaleFromOrigin(sx, sy, bExactOuter);
    Offset(c.x, c.y);
    InvalidateBounds();
}

void CGroupItem::Scale(double sx, double sy)
{
    ScaleMembersAbout(GetCenter(1), sx, sy, 1);
}

void CGroupItem::ScaleContents(double sx, double sy)
{
    ScaleMembersAbout(GetCenter(0), sx, sy, 0);
}

CGItem* CGroupItem::AxisScaleCS(CFPoint centre, CFComplex direction, double factor)
{
    ApplyToMembers([&](CGItem* p) { return p->AxisScaleCS(centre, direction, factor); });
    return this;
}

CGItem* CGroupItem::AxisScale(CFPoint centre, double angle, double factor)
{
    ApplyToMembers([&](CGItem* p) { return p->AxisScale(centre, angle, factor); });
    return this;
}

CGItem* CGroupItem::Transform(const CFMatrix& matrix)
{
    ApplyToMembers([&](CGItem* p) { return p->Transform(matrix); });
    return this;
}

void CGroupItem::RecalcBoundRect()
{
    // Set before the test for an empty list, so an empty group has valid bounds, all zero.
    m_bBoundsValid = 1;
    m_bOuterBoundsValid = 1;
    m_rcBounds = CFRect(0, 0, 0, 0);
    m_rcOuterBounds = CFRect(0, 0, 0, 0);
    if (m_ChildList.IsEmpty())
        return;
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;)
        m_ChildList.GetNext(pos).m_pItem->RefreshMovedBounds();
    // The unions start from the first member, since a zero rectangle would pull the origin in: a
    // single member from (10, 10) to (20, 20) would give (0, 0) to (20, 20).
    CGItem* pFirst = m_ChildList.GetHead().m_pItem;
    m_rcOuterBounds = pFirst->GetBoundRect(0);
    m_rcBounds = pFirst->GetBoundRect(1);
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pMember = m_ChildList.GetNext(pos).m_pItem;
        m_rcOuterBounds.IncludeRect(pMember->GetBoundRect(0));
        m_rcBounds.IncludeRect(pMember->GetBoundRect(1));
    }
    m_LineCharacter.Copy(pFirst->m_LineCharacter);
}

void CGroupItem::GetPath(CPath& path)
{
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;)
        m_ChildList.GetNext(pos).m_pItem->GetPath(path);
}

BOOL CGroupItem::Draw(CDC* pDC, CItemView* pView)
{
    BOOL bOK = 1;
    // In mode 0 the white ground of all members goes down before any member is drawn. Done member
    // by member, it would cover those drawn earlier.
    if (m_nGroupMode == 0)
        FillWhite(pDC, pView, CFMatrix());
    const BOOL bPrinting = pDC->IsPrinting();
    CRect visible;
    BOOL bCull = FALSE;
    if (!bPrinting) {
        pDC->GetClipBox(&visible);
        // A context without a clip box tells nothing about what is visible: every member is
        // drawn, as when printing.
        if (visible != CRect(0, 0, 0, 0)) {
            pDC->LPtoDP(&visible);
            visible.NormalizeRect();
            bCull = TRUE;
        }
    }
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pMember = m_ChildList.GetNext(pos).m_pItem;
        // Members never draw a tracker of their own.
        pMember->m_bSelected = 0;
        if (bCull) {
            // Members wholly outside the visible area are not drawn at all; touching ones are.
            const CRect m = DeviceRectOf(pMember, pDC, pView);
            if (m.left > visible.right || m.right < visible.left || m.top > visible.bottom || m.bottom < visible.top)
                continue;
        }
        // After a failure no further member is drawn, but the loop goes on so that the rest still
        // lose their selected flag.
        if (bOK)
            bOK = pMember->Draw(pDC, pView) ? 1 : 0;
    }
    DrawTracker(pView, pDC);
    return bOK;
}

BOOL CGroupItem::DrawInRect(CDC* pDC, CItemView* pView, const CFRect& rcUpdate)
{
    // Bounds that a geometry change left stale are computed first: an item never asked
    // for its bounds would otherwise be left out of every picture.
    if (!RectsOverlap(GetBoundRect(TRUE), rcUpdate))
        return 1;
    BOOL bOK = 1;
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr && bOK;)
        bOK = m_ChildList.GetNext(pos).m_pItem->DrawInRect(pDC, pView, rcUpdate) ? 1 : 0;
    return bOK;
}

BOOL CGroupItem::DrawTransformed(CDC* pDC, CItemView* pView, const CFMatrix& matrix)
{
    BOOL bOK = 1;
    if (m_nGroupMode == 0)
        FillWhite(pDC, pView, matrix);
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pMember = m_ChildList.GetNext(pos).m_pItem;
        // A selected group previews all its members with the selected pen.
        pMember->m_bSelected = m_bSelected;
        if (bOK)
            bOK = pMember->DrawTransformed(pDC, pView, matrix) ? 1 : 0;
    }
    return bOK;
}

void CGroupItem::FillWhite(CDC* pDC, CItemView* pView, const CFMatrix& matrix)
{
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;)
        m_ChildList.GetNext(pos).m_pItem->FillWhite(pDC, pView, matrix);
}

double CGroupItem::GetDistance(CFPoint point)
{
    double best = kFarDistance;
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pMember = m_ChildList.GetNext(pos).m_pItem;
        // An outcode of 0 means that the point lies within the member's outer bounds. Other
        // members are passed over unmeasured, so a point outside them all gets 32767, however near
        // it is.
        if (PointRectOutcode(pMember->GetBoundRect(0), point) != 0)
            continue;
        best = std::min(best, pMember->GetDistance(point));
    }
    return best;
}

void CGroupItem::SetFillStruct(const CFillStruct& fill)
{
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;)
        m_ChildList.GetNext(pos).m_pItem->SetFillStruct(fill);
}

void CGroupItem::SetLineCharacter(const CLineCharacter& line, BYTE nMode)
{
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;)
        m_ChildList.GetNext(pos).m_pItem->SetLineCharacter(line, nMode);
    if (!m_ChildList.IsEmpty())
        m_LineCharacter.Copy(m_ChildList.GetHead().m_pItem->m_LineCharacter);
}

void CGroupItem::SaveFillStruct(CFillUndoRecord& record)
{
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;)
        m_ChildList.GetNext(pos).m_pItem->SaveFillStruct(record);
}

void CGroupItem::SaveLineCharacter(CStrokeUndoRecord& record)
{
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;)
        m_ChildList.GetNext(pos).m_pItem->SaveLineCharacter(record);
}

// recordPos is one cursor passed from member to member. Saving and restoring both walk from the
// head, so the list must have the same order both times, or fills would land on the wrong members.
void CGroupItem::RestoreFillStruct(CFillUndoRecord& record, POSITION& recordPos)
{
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;)
        m_ChildList.GetNext(pos).m_pItem->RestoreFillStruct(record, recordPos);
}

void CGroupItem::RestoreLineCharacter(CStrokeUndoRecord& record, POSITION& recordPos)
{
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;)
        m_ChildList.GetNext(pos).m_pItem->RestoreLineCharacter(record, recordPos);
}

BOOL CGroupItem::OutputPS(CFile* pFile, int nUnused, CPSExport* pExport)
{
    BOOL bOK = 1;
    if (m_nGroupMode == 0)
        OutputPSFillWhite(pFile, nUnused, pExport);
    // Leaving here also keeps the division by the member count below away from zero.
    if (m_ChildList.IsEmpty())
        return bOK;
    // The members share the group's slice of the progress bar.
    float& ratio = ProgressSubRatio();
    const float fSaved = ratio;
    // With a share of 0.5 and four members, each gets 0.125. A member group divides its share
    // again and restores it before it returns.
    ratio = fSaved * (1.0f / static_cast<float>(m_ChildList.GetCount()));
    int k = 0;
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pMember = m_ChildList.GetNext(pos).m_pItem;
        if (bOK)
            bOK = pMember->OutputPS(pFile, nUnused, pExport) ? 1 : 0;
        // A member group moves the bar from its own OutputPS, so only other members count in k.
        // They count even after a failure has stopped the writing.
        if (pMember->GetItemType() != ITEM_GROUP)
            ProgressSetSubPos(++k);
    }
    // The reference may have moved if a member opened a display of its own; ask again.
    ProgressSubRatio() = fSaved;
    return bOK;
}

void CGroupItem::OutputPSFillWhite(CFile* pFile, int nUnused, CPSExport* pExport)
{
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;)
        m_ChildList.GetNext(pos).m_pItem->OutputPSFillWhite(pFile, nUnused, pExport);
}

BOOL CGroupItem::IsPathItem()
{
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;) {
        if (!m_ChildList.GetNext(pos).m_pItem->IsPathItem())
            return FALSE;
    }
    return TRUE;
}

// Deletes the group unless it has two or more members, so callers go on with *pOut. FALSE comes
// back only for an empty group, together with null.
BOOL CGroupItem::Simplify(CGItem** pOut, int nFlag)
{
    ASSERT(nFlag == 0);
    const int n = GetCount();
    if (n >= 2) {
        *pOut = this;
        return TRUE;
    }
    if (n == 0) {
        *pOut = nullptr;
        delete this;
        return FALSE;
    }
    *pOut = m_ChildList.GetHead().m_pItem->Clone(1);
    // This deletes the member along with the group, which is why a clone is handed out.
    delete this;
    return TRUE;
}

void CGroupItem::AddItem(CGExtItem link)
{
    if (link.m_pItem == nullptr)
        return;
    m_ChildList.AddTail(link);
    InvalidateBounds();
}

// Unlike AddItem, this takes a link without an item too and does not mark the bounds stale; both
// are left to the caller.
POSITION CGroupItem::AppendItem(CGExtItem link)
{
    return m_ChildList.AddTail(link);
}

POSITION CGroupItem::FindChildIndex(int n) const
{
    if (n < 0 || n >= GetCount())
        return nullptr;
    return m_ChildList.FindIndex(n);
}

// Only the links go. The members live on and are the caller's to delete, since the destructor will
// find an empty list.
void CGroupItem::DetachChildren()
{
    m_ChildList.RemoveAll();
}

void CGroupItem::DeleteChildren()
{
    // Each member in order, then the links all at once: the list is not relinked member by
    // member only to be emptied. A member group hands its own members over before it goes, so
    // that groups nested many thousand deep are deleted one after another here instead of each
    // inside its owner's deletion, a level of the stack each.
    std::vector<CGItem*> pending;
    // Pushes from the tail, so that popping from the back follows list order: A, B, C go in as C,
    // B, A, and A is deleted first.
    const auto takeOver = [&pending](CList<CGExtItem, CGExtItem>& list) {
        for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
            pending.push_back(list.GetPrev(pos).m_pItem);
        list.RemoveAll();
    };
    takeOver(m_ChildList);
    while (!pending.empty()) {
        CGExtItem link(pending.back());
        pending.pop_back();
        if (auto* pGroup = dynamic_cast<CGroupItem*>(link.m_pItem))
            takeOver(pGroup->m_ChildList);
        link.DeleteItem();
    }
}

void CGroupItem::CopyGroup(const CGroupItem& other)
{
    CopyFrom(other);
    // The old members go before the clones are made, so other must be a different group and must
    // not lie inside this one.
    DeleteChildren();
    m_nGroupMode = other.m_nGroupMode;
    AppendClonesOf(other);
}

// Collects pointers and leaves ownership with the groups. A member that matches is listed but not
// searched, so a request for groups does not list those nested inside a listed one.
void CGroupItem::GetItemsByType(int nType, CPtrList& list)
{
    ASSERT(nType >= 1 && nType <= 19);
    for (POSITION pos = m_ChildList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pMember = m_ChildList.GetNext(pos).m_pItem;
        if (pMember->GetItemType() == nType)
            list.AddTail(pMember);
        else if (pMember->GetItemType() == ITEM_GROUP)
            static_cast<CGroupItem*>(pMember)->GetItemsByType(nType, list);
        else if (pMember->GetItemType() == ITEM_CLIP)
            static_cast<CGClipItem*>(pMember)->GetItemsByType(nType, list);
    }
}
