// CGuilloche: the guilloche container (type 12). Curve items (ellipses and paths) kept in a
// local frame, with one affine placement that puts the frame into the drawing. Moving,
// rotating, scaling and transforming the container change only the placement; the members
// keep their local coordinates, so their union of bounds, once computed, stays valid.
#pragma once

#include "Dudoviza/items/gitem.h"
#include "platform/core/array.h"

class CGuilloche : public CGItem {
    DECLARE_SERIAL(CGuilloche)
public:
    CGuilloche();
    // Clones of the other container's members, its placement and its member bounds.
    CGuilloche(const CGuilloche& other);
    // Takes the items over as members.
    explicit CGuilloche(const CArray<CGItem*, CGItem*>& items);
    ~CGuilloche() override;

    // The item part, the members (each of its own class), then the placement. The container
    // owns its members: a second reference to an object already read (or to the container
    // itself) is refused as a damaged file (badIndex).
    void Serialize(CArchive& ar) override;

    CGItem* Clone(int nFlag) override;
    void Offset(double dx, double dy) override;
    CGItem* RotateCS(CFPoint centre, CFComplex cs) override;
    // About the origin of the placement, not about the centre.
    void Scale(double sx, double sy) override;
    // The given transform after the placement.
    CGItem* Transform(const CFMatrix& matrix) override;
    void RecalcBoundRect() override;
    BOOL Draw(CDC* pDC, CItemView* pView) override;
    BOOL DrawTransformed(CDC* pDC, CItemView* pView, const CFMatrix& matrix) override;
    // Output drawing (pictures, previews): each member under the placement with its own pen
    // and fill, as PostScript writes them; FALSE when any member failed to draw.
    BOOL DrawInRect(CDC* pDC, CItemView* pView, const CFRect& rcUpdate) override;
    // The members under the placement, between gsave and grestore; FALSE when any member
    // failed to write.
    BOOL OutputPS(CFile* pFile, int nUnused, CPSExport* pExport) override;

    // The placement becomes a translation to origin, and the item is added in the frame
    // around it. TRUE when the container took the item (see AddMember).
    BOOL AddItemAt(CGItem* pItem, CFPoint origin);
    // Moves the item by -origin into the local frame and takes it: ellipses and paths as they
    // are, circles as ellipses of the same attributes, groups and other containers dissolved
    // into their curves. TRUE: the container owns or has deleted the item. FALSE: the item
    // stays with the caller; a group keeps just the members that could not be taken.
    BOOL AddMember(CGItem* pItem, CFPoint origin);
    CFPoint GetOrigin() const { return CFPoint(m_Matrix.tx, m_Matrix.ty); }

    CArray<CGItem*, CGItem*> m_Members;
    CFMatrix m_Matrix;
    CFRect m_rcMemberBounds;
    int m_bMemberBoundsValid = 0;

private:
    // Light grey areas of every member first, then every member with its own pen and fill.
    void DrawMembers(CDC* pDC, CItemView* pView, const CFMatrix& matrix, BOOL bSetSelected);
};
