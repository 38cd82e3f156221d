// Node editing: which item is being reshaped node by node, which of its nodes are selected and
// which segment point was chosen, with the records the path and polygon node operations keep.
//
// Every record holds list positions into the edited path's point list. A position stays valid
// only while its own point is in the list, so an operation that changes the list relocates its
// records (CPolyLine::RelocateSelectNode) before it reads them again.
//
// The state is the view's member; the items reach it through CItemView::NodeEditState. It sits
// with the items because their node operations read and write it.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/items/gextitem.h"
#include "platform/core/list.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"

class CDC;
class CEdit_Figure;
class CItemView;

// How a node joins its two segments (CSelectNode::m_nNodeKind).
constexpr int kNodeCusp = 1;
constexpr int kNodeSmooth = 2;
constexpr int kNodeSymmetrical = 3;

// The segment on one side of a node, or the kind of a chosen segment.
constexpr int kSegmentNone = 0;
constexpr int kSegmentBezier = 1;
constexpr int kSegmentLine = 2;

// The part of one selected node under the mouse (CPolyLine::HitTestNodeHandle, and the dragged
// part of the state).
constexpr int kNodePartNone = 0;
constexpr int kNodePartInControl1 = 1;
constexpr int kNodePartInControl2 = 2;
constexpr int kNodePartNode = 3;
constexpr int kNodePartOutControl1 = 4;
constexpr int kNodePartOutControl2 = 5;

// Hits are taken strictly closer than this Manhattan distance, in client pixels.
constexpr int kNodeHitReach = 6;

// The controls of the Node Editor panel; the items enable them through
// CItemView::EnableNodeEditorButton.
constexpr int kNodeButtonAdd = 1514;
constexpr int kNodeButtonDelete = 1516;
constexpr int kNodeButtonJoin = 1518;
constexpr int kNodeButtonBreak = 1520;
constexpr int kNodeButtonCusp = 1522;
constexpr int kNodeButtonSmooth = 1524;
constexpr int kNodeButtonSymmetrical = 1526;
constexpr int kNodeButtonReduce = 1528;
constexpr int kNodeButtonElastic = 1530;
constexpr int kNodeButtonAutoJoin = 1532;
constexpr int kNodeButtonToLine = 1534;
constexpr int kNodeButtonExtract = 1536;
constexpr int kNodeButtonToCurve = 1538;
constexpr int kNodeButtonSetAnchor = 1540;

// One selected node. Compared by its node position.
class CSelectNode {
public:
    CSelectNode() = default;

    BOOL HasInSegment() const { return m_nInKind != kSegmentNone; }
    BOOL HasOutSegment() const { return m_nOutKind != kSegmentNone; }
    BOOL HasBothSegments() const { return HasInSegment() && HasOutSegment(); }
    BOOL IsFigureEnd() const { return !HasInSegment() || !HasOutSegment(); }

    // The figure: its moveto, its last point (the close point of a closed figure), and its last
    // node before the closing segment (the same point as the figure end when it is open).
    POSITION m_posFigureStart = nullptr;
    POSITION m_posFigureEnd = nullptr;
    POSITION m_posFigureLastNode = nullptr;
    // The node itself, never a close point.
    POSITION m_posNode = nullptr;
    int m_nNodeKind = kNodeCusp;
    // The segment ending at the node; for a closed figure's moveto, its closing segment.
    int m_nInKind = kSegmentNone;
    POSITION m_posPrevNode = nullptr;
    POSITION m_posInControl1 = nullptr;
    POSITION m_posInControl2 = nullptr;
    // The segment starting at the node; its next node is the figure start when it closes the
    // figure.
    int m_nOutKind = kSegmentNone;
    POSITION m_posNextNode = nullptr;
    POSITION m_posOutControl1 = nullptr;
    POSITION m_posOutControl2 = nullptr;
    // How far a multi-node drag moves this node (1 the whole way).
    double m_dDragWeight = 1.0;
};

inline bool operator==(const CSelectNode& a, const CSelectNode& b)
{
    return a.m_posNode == b.m_posNode;
}

// The point chosen on a segment with the mouse.
class CSelectSegment {
public:
    POSITION m_posFigureStart = nullptr;
    POSITION m_posFigureEnd = nullptr;
    POSITION m_posFigureLastNode = nullptr;
    // kSegmentNone while nothing is chosen.
    int m_nKind = kSegmentNone;
    POSITION m_posStartNode = nullptr;
    // A node, or the close point of a closing segment.
    POSITION m_posEndNode = nullptr;
    POSITION m_posControl1 = nullptr;
    POSITION m_posControl2 = nullptr;
    double m_dParameter = 0.0;
    CFPoint m_ptPoint;
};

// The segment ending or starting at a node (CPolyLine::GetInSegment, GetOutSegment).
class CNodeSegment {
public:
    int m_nKind = kSegmentNone;
    POSITION m_posFigureStart = nullptr;
    POSITION m_posFigureEnd = nullptr;
    POSITION m_posFigureLastNode = nullptr;
    POSITION m_posStartNode = nullptr;
    POSITION m_posEndNode = nullptr;
    POSITION m_posControl1 = nullptr;
    POSITION m_posControl2 = nullptr;
};

// The sine curve's grabbed handle (m_nSineHandle) uses kSineHandle... of dragstate.h.
// The single-part drag feedback holds at most this many points.
constexpr int kNodeFeedbackPoints = 8;
// The segments drawn as feedback while a segment is dragged.
constexpr int kNodeFeedbackSegments = 3;

using CSelectNodeList = CList<CSelectNode, const CSelectNode&>;
using CEditFigureList = CList<CEdit_Figure, const CEdit_Figure&>;

class CNodeEditState {
public:
    CNodeEditState();
    CNodeEditState(const CNodeEditState&) = delete;
    CNodeEditState& operator=(const CNodeEditState&) = delete;

    // The item under node editing (null while none).
    CGItem* GetItem() const { return m_Item.m_pItem; }
    BOOL IsEditing() const { return m_bActive && m_Item.m_pItem != nullptr; }

    // The node marks of the item, in an inverting mode: a second call erases them.
    void DrawNodes(CDC* pDC, CItemView* pView);

    // The Node Editor's commands, each forwarded to the item under editing (or to its envelope
    // frame). Nothing happens while node editing is off.
    void AddNodes(CItemView* pView);
    void DeleteNodes(CItemView* pView);
    void NodesToLine(CItemView* pView);
    void NodesToCurve(CItemView* pView);
    void CuspNodes(CItemView* pView);
    void SmoothNodes(CItemView* pView);
    void SymmetricalNodes(CItemView* pView);
    void BreakNodes(CItemView* pView);
    void JoinNodes(CItemView* pView);
    void AutoJoinNodes(CItemView* pView);
    void ExtractSubpath(CItemView* pView);
    void ReduceNodes(CItemView* pView);
    void SetAnchor(CItemView* pView);

    // The single-part drag's feedback (client pixels): the parts moved by the mouse's motion
    // from last to point under the handle rules, and drawn (inverting: twice erases).
    void DragNode(const CSelectNode& rec, CPoint point, CPoint last);
    void DrawDragFeedback(CDC* pDC, const CSelectNode& rec);

    // The edited path as figures of sections, for breaking and joining. Leaves out empty while
    // node editing is off.
    void BuildEditFigures(CItemView* pView, CEditFigureList& out);

    // The fields, in their order.
    int m_bActive = 0;
    CGExtItem m_Item;
    CSelectNodeList m_SelNodes{10};
    // The record of m_SelNodes the last press found.
    POSITION m_posHitNode = nullptr;
    // The item's bounds at the last press on an item without envelope.
    CFRect m_rcBounds;
    // The sine curve's grabbed handle (kSineHandle...).
    int m_nSineHandle = 0;
    // The part being dragged (kNodePart...).
    int m_nDragPart = kNodePartNone;
    CSelectSegment m_SelSegment;
    // The single-part drag feedback.
    CFPoint m_ptFeedback[kNodeFeedbackPoints];
    int m_nFeedbackPoints = 0;
    // The segments of a segment drag's feedback.
    CNodeSegment m_FeedbackSegments[kNodeFeedbackSegments];
};
