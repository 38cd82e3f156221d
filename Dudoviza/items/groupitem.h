// CGroupItem: the group (type 11). It holds any number of items so that the drawing treats
// them as one: every operation is passed on to the members, in drawing order. The group owns
// its members.
//
// Two caches: m_rcBounds is the union of the members' geometry bounds, m_rcOuterBounds the
// union of their outer bounds (each member's own line width included). The group's line
// character follows its first member; its own fill stays empty, fills go to the members.
#pragma once

#include "Dudoviza/items/gextitem.h"
#include "Dudoviza/items/gitem.h"
#include "platform/core/list.h"

#include <functional>

class CGroupItem : public CGItem {
    DECLARE_SERIAL(CGroupItem)
public:
    CGroupItem();
    // Clones of the other group's members (without ids) and its mode.
    CGroupItem(const CGroupItem& other);
    ~CGroupItem() override;

    // Only the mode and the members: the item part is not stored. Members that fail to load
    // are dropped, one message each.
    void Serialize(CArchive& ar) override;

    CFRect GetBoundRect(BOOL bGeometryOnly) override;
    CGItem* Clone(int nFlag) override;
    CGItem* CutBy(const CFigure* pCutter, int nKeepSide, int bJoin) override;
    double GetHitDistance(CFPoint point, CItemView* pView) override;
    BOOL PtInArea(CItemView* pView, CFPoint point) override;
    void Offset(double dx, double dy) override;
    CGItem* Rotate(CFPoint centre, double angle) override;
    CGItem* RotateCS(CFPoint centre, CFComplex cs) override;
    void Scale(double sx, double sy) override;
    void ScaleContents(double sx, double sy) override;
    CGItem* AxisScaleCS(CFPoint centre, CFComplex direction, double factor) override;
    CGItem* AxisScale(CFPoint centre, double angle, double factor) override;
    CGItem* Transform(const CFMatrix& matrix) override;
    void RecalcBoundRect() override;
    // All members' figures, in drawing order.
    void GetPath(CPath& path) override;
    BOOL Draw(CDC* pDC, CItemView* pView) override;
    BOOL DrawInRect(CDC* pDC, CItemView* pView, const CFRect& rcUpdate) override;
    BOOL DrawTransformed(CDC* pDC, CItemView* pView, const CFMatrix& matrix) override;
    void FillWhite(CDC* pDC, CItemView* pView, const CFMatrix& matrix) override;
    double GetDistance(CFPoint point) override;
    void SetFillStruct(const CFillStruct& fill) override;
    void SetLineCharacter(const CLineCharacter& line, BYTE nMode) override;
    // The records list the members, not the group.
    void SaveFillStruct(CFillUndoRecord& record) override;
    void SaveLineCharacter(CStrokeUndoRecord& record) override;
    void RestoreFillStruct(CFillUndoRecord& record, POSITION& pos) override;
    void RestoreLineCharacter(CStrokeUndoRecord& record, POSITION& pos) override;
    BOOL OutputPS(CFile* pFile, int nUnused, CPSExport* pExport) override;
    void OutputPSFillWhite(CFile* pFile, int nUnused, CPSExport* pExport) override;
    BOOL IsPathItem() override;

    // A group of fewer than two members gives way: *pOut is the group itself (two or more),
    // a clone of its one member, or null; in the last two cases the group is deleted.
    virtual BOOL Simplify(CGItem** pOut, int nFlag);

    // Appends a link that holds an item; a null link is ignored.
    void AddItem(CGExtItem link);
    // Room for nMore members more, taken at once rather than a few at a time as they come.
    void ReserveMembers(int nMore) { m_ChildList.ReserveNodes(nMore); }
    // Appends any link without touching the bounds flags.
    POSITION AppendItem(CGExtItem link);
    POSITION GetHeadPosition() const { return m_ChildList.GetHeadPosition(); }
    CGExtItem& GetNext(POSITION& pos) { return m_ChildList.GetNext(pos); }
    CGExtItem& GetItemAt(POSITION pos) { return m_ChildList.GetAt(pos); }
    CGExtItem GetHead() const { return m_ChildList.GetHead(); }
    int GetCount() const { return static_cast<int>(m_ChildList.GetCount()); }
    // The n-th member's position counted from 0; null outside the list.
    POSITION FindChildIndex(int n) const;
    int GetGroupMode() const { return m_nGroupMode; }
    // Forgets the members without deleting them: the caller has taken them over.
    void DetachChildren();
    void DeleteChildren();
    // The other group's item part, mode and clones of its members replace this group's.
    void CopyGroup(const CGroupItem& other);
    // Every member of the type, searching nested groups and clip containers.
    void GetItemsByType(int nType, CPtrList& list);

    // 0: the members' outlines are filled white before the members are drawn or written.
    int m_nGroupMode = 1;
    CList<CGExtItem, CGExtItem> m_ChildList;
    CFRect m_rcOuterBounds;
    int m_bOuterBoundsValid = 0;

    // A rectangle member cannot hold a tilt: an equivalent path item is made for it, the undo
    // history (reached through pOwner, the container's layer list) is pointed at the path item
    // and the rectangle is deleted. Returns the path item; any other member is returned as is.
    static CGItem* ConvertRectangleMember(CGItem* pMember, CLayerItemList* pOwner);

private:
    // Every rectangle member replaced by its path item, in place.
    void ConvertRectangleMembers();
    // Rectangle members converted first; then the operation on every member, a member that
    // the operation replaced (its result differs) giving way to the result.
    void ApplyToMembers(const std::function<CGItem*(CGItem*)>& operation);
    // Every member scaled about c, with or without the line-width correction.
    void ScaleMembersAbout(CFPoint c, double sx, double sy, BOOL bExactOuter);
    void AppendClonesOf(const CGroupItem& other);
};
