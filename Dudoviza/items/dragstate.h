// CDragState: the drag state the drawing tools share and that an item under node editing
// reads and writes while the node-edit tool hands it the mouse. There is one copy in the
// program: the members are statics, which the tool base (CDrawTool) inherits under the same
// names, so an item reaching them through CItemView::DragState and a tool reaching them
// through its own class read the same variables.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/items/gextitem.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"

// The left button in the mouse flags items get with the mouse.
constexpr UINT kLeftButton = 0x0001;
// A handle is hit closer than this, in client pixels.
constexpr double kHandleReach = 8.0;

// The drag under way (s_nDragMode). The select tool uses none, move, scale and rotate; the
// items under node editing leave the others after a press.
constexpr int kNodeDragNone = 0;
constexpr int kNodeDragNothingHit = 1;
constexpr int kDragMoveItem = 2;
constexpr int kDragScale = 3;
constexpr int kDragRotate = 4;
constexpr int kNodeDragHandle = 5; // a node or handle of the edited item
constexpr int kNodeDragSelectedNodes = 7;
constexpr int kNodeDragSegment = 8;
constexpr int kNodeDragShiftSelect = 9;

// The rectangle's radius handle being dragged (m_nRadiusHandle): 1..8, or none.
constexpr BYTE kNoRadiusHandle = 0;

// The sine curve's active handle (m_nActiveHandle).
constexpr int kSineHandleNone = 0;
constexpr int kSineHandleStart = 1;
constexpr int kSineHandleEnd = 2;

// The corners of the rotated outline the select tool last drew.
constexpr int kRotatedCorners = 4;

struct CDragState {
    // Set by a tool's press; cleared by the release of the tools that test it.
    static int s_bButtonDown;
    // Set by a press; the first drag step that draws feedback clears it and draws without
    // erasing.
    static int s_bFirstMove;
    static int s_nDragMode;
    // The mouse flags of the last press.
    static UINT s_nDownFlags;
    // Client points of the last press and of the last mouse event the tool base handled.
    static CPoint s_ptDown;
    static CPoint s_ptLast;
    // The reference point of a drag, in document points, and its client position at the press.
    static CFPoint s_fptAnchor;
    static CPoint s_ptAnchorClient;
    // The client position where the last feedback was drawn.
    static CPoint s_ptTrackClient;
    // The last unsnapped and snapped document points of a drag.
    static CFPoint s_fptLastRaw;
    static CFPoint s_fptLastSnapped;
    // The item under the press and the handle grabbed (kNoHandle for none).
    static CGExtItem s_HitItem;
    static int s_nHitHandle;
    static CPoint s_ptRotated[kRotatedCorners];

    // Node editing of one item: the rectangle's corner-radius handle and the sine curve's
    // active handle.
    BYTE m_nRadiusHandle = kNoRadiusHandle;
    int m_nActiveHandle = kSineHandleNone;
};
