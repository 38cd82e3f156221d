// CDragState: the drag state the drawing tools share (their statics) and that an item under
// node editing reads and writes while the node-edit tool hands it the mouse. The view keeps
// one and hands it out through CItemView::DragState.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"

// The left button in the mouse flags items get with the mouse.
constexpr UINT kLeftButton = 0x0001;
// A handle is hit closer than this, in client pixels.
constexpr double kHandleReach = 8.0;

// The drag under way (m_nDragMode).
constexpr int kNodeDragNone = 0;
constexpr int kNodeDragHandle = 5; // a node or handle of the edited item

// The rectangle's radius handle being dragged (m_nRadiusHandle): 1..8, or none.
constexpr BYTE kNoRadiusHandle = 0;

// The sine curve's active handle (m_nActiveHandle).
constexpr int kSineHandleNone = 0;
constexpr int kSineHandleStart = 1;
constexpr int kSineHandleEnd = 2;

struct CDragState {
    int m_nDragMode = kNodeDragNone;
    // Client points where the drag began and where its mark was last drawn.
    CPoint m_ptDragStart;
    CPoint m_ptLastMark;
    // Document points of the dragged node and of the previous drag step.
    CFPoint m_fptNode;
    CFPoint m_fptLast;
    BYTE m_nRadiusHandle = kNoRadiusHandle;
    int m_nActiveHandle = kSineHandleNone;
};
