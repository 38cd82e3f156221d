// CMovedItemsHint: the object of the moved-items hint. A move of the selection, or its undo,
// notes each item's bounds before and after it moves, in the same walk that moves it; the
// views then repaint those areas without reading every item's bounds again on each side of
// the move, which for a large selection were two more walks over the whole drawing.
#pragma once

#include "Dudoviza/geometry/frect.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

#include <vector>

class CGItem;

// Up to this many items are repainted one by one; for more, one repaint of the area they
// cover together is cheaper than that many rectangles added to a window's update region.
constexpr INT_PTR kItemsRepaintedOneByOne = 64;

class CMovedItemsHint : public CObject {
public:
    // Moves the item by (dx, dy) and notes where it was and where it is now.
    void Move(CGItem* pItem, double dx, double dy);

    // The document areas to repaint, each on its own: every item's bounds before and after
    // while there are few items, else the union of the bounds before and the union after.
    // Bounds with a NaN corner are never united: a window maps them apart from the order the
    // others keep, so each stays on its own.
    std::vector<CFRect> GetAreas() const;

private:
    void Note(const CFRect& before, const CFRect& after);
    // Takes a finite rc into the union.
    static void Unite(const CFRect& rc, CFRect& united, BOOL& bAny);
    // Past the few, the finite bounds noted one by one leave the list: the unions hold them.
    void KeepOnlyDamaged();

    std::vector<CFRect> m_Apart;
    CFRect m_rcBefore;
    CFRect m_rcAfter;
    BOOL m_bAnyBefore = FALSE;
    BOOL m_bAnyAfter = FALSE;
    INT_PTR m_nItems = 0;
};
