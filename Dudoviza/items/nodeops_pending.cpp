// Weak stand-ins for the node operations that are still being written elsewhere, so that
// the node-edit mouse and tool link meanwhile; each real definition replaces its stand-in.
// This file goes once they have all landed.
#include "Dudoviza/items/gpolygon.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/nodeeditstate.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

// A weak definition gives way to an ordinary one at link time without a duplicate-symbol error.
// The two are matched by class, name, parameter types and const, so a changed signature has to
// change here and in the class declaration together. A linker does not pull a member out of a
// static library for a name that already has a weak definition, so a replacement should be linked
// as an object file.
__attribute__((weak)) BOOL CPolyLine::HitTestNode(CItemView* pView, int x, int y, CSelectNode& rec)
{
    // rec is not written, so after FALSE it holds only what the caller put there.
    return FALSE;
}

__attribute__((weak)) int CPolyLine::HitTestNodeHandle(const CSelectNode& rec, CItemView* pView, int x, int y)
{
    return 0;
}

__attribute__((weak)) BOOL CPolyLine::HitTestSegment(CItemView* pView, int x, int y, CSelectSegment& seg)
{
    return FALSE;
}

// Leaves the selection as it was, whatever the rectangle covers.
__attribute__((weak)) void CPolyLine::SelectNodesInRect(CItemView* pView, const CRect& rect)
{
}

__attribute__((weak)) int CPolyLine::CompleteSelectNode(CSelectNode& rec)
{
    // rec comes back unchanged although it is passed by non-const reference; the same holds for
    // the three functions that follow.
    return 0;
}

__attribute__((weak)) int CPolyLine::RelocateSelectNode(CSelectNode& rec)
{
    return 0;
}

__attribute__((weak)) int CPolyLine::SelectPrevNode(CSelectNode& rec)
{
    return 0;
}

__attribute__((weak)) int CPolyLine::SelectNextNode(CSelectNode& rec)
{
    return 0;
}

__attribute__((weak)) CSelectNode* CPolyLine::FindSelectNode(CNodeEditState& state, POSITION pos)
{
    // Null for every position, even one whose node is selected in state, so the result must be
    // tested before use.
    return nullptr;
}

__attribute__((weak)) int CPolyLine::GetNodeKind(const CSelectNode& rec)
{
    return 0;
}

// rec is a copy, so a body may change it without touching the caller's record. CPolygon's function
// of this name takes a const reference instead.
__attribute__((weak)) void CPolyLine::MoveSelectNode(CSelectNode rec, double dx, double dy)
{
}

__attribute__((weak)) void CPolyLine::UpdateSegmentPoint(CSelectSegment& seg)
{
}

// seg is left as the caller built it, here and in GetOutSegment, so its fields need values before
// the call.
__attribute__((weak)) void CPolyLine::GetInSegment(POSITION posStart, POSITION posEnd, POSITION posLastNode, POSITION posNode, CNodeSegment& seg)
{
}

__attribute__((weak)) void CPolyLine::GetOutSegment(POSITION posStart, POSITION posEnd, POSITION posLastNode, POSITION posNode, CNodeSegment& seg)
{
}

// Neither pDC nor pView is touched, so both calls of an inverting draw-and-erase pair leave the
// screen alone.
__attribute__((weak)) void CPolyLine::DrawEditNodes(CDC* pDC, CItemView* pView)
{
}

__attribute__((weak)) void CPolyLine::DrawSelectedNodes(CDC* pDC, CItemView* pView)
{
}

__attribute__((weak)) void CPolyLine::DrawSelectedNode(CDC* pDC, CItemView* pView, const CSelectNode& rec)
{
}

__attribute__((weak)) void CPolyLine::DrawInsertionMark(CDC* pDC, CItemView* pView)
{
}

__attribute__((weak)) void CPolyLine::DrawSegmentFeedback(CDC* pDC, CItemView* pView, CNodeSegment seg)
{
}

__attribute__((weak)) void CPolyLine::DrawOutlineFeedback(CDC* pDC, CItemView* pView)
{
}

__attribute__((weak)) void CPolyLine::GetNodeButtonState(CItemView* pView)
{
}

// This and the editing commands below have empty bodies: no point changes, no undo step is
// recorded and nothing is redrawn.
__attribute__((weak)) void CPolyLine::AddNodes(CItemView* pView)
{
}

__attribute__((weak)) void CPolyLine::DeleteNodes(CItemView* pView)
{
}

__attribute__((weak)) void CPolyLine::NodesToLine(CItemView* pView)
{
}

__attribute__((weak)) void CPolyLine::NodesToCurve(CItemView* pView)
{
}

__attribute__((weak)) void CPolyLine::CuspNodes(CItemView* pView)
{
}

__attribute__((weak)) void CPolyLine::SmoothNodes(CItemView* pView)
{
}

__attribute__((weak)) void CPolyLine::SymmetricalNodes(CItemView* pView)
{
}

__attribute__((weak)) void CPolyLine::ReduceNodes(CItemView* pView)
{
}

__attribute__((weak)) void CPolyLine::AlignNodeControls(CSelectNode& rec)
{
}

__attribute__((weak)) void CPolyLine::BreakNodes(CItemView* pView)
{
}

__attribute__((weak)) void CPolyLine::JoinNodes(CItemView* pView)
{
}

__attribute__((weak)) void CPolyLine::AutoJoinNodes(CItemView* pView)
{
}

__attribute__((weak)) void CPolyLine::ExtractSubpath(CItemView* pView)
{
}

__attribute__((weak)) BOOL CPolygon::IsCorrespondingNode(int i, int j) const
{
    // FALSE even when i equals j.
    return FALSE;
}

__attribute__((weak)) BOOL CPolygon::CorrespondsToFirst(POSITION pos) const
{
    return FALSE;
}

__attribute__((weak)) int CPolygon::GetSector(int i) const
{
    // Puts every index in sector 0, so sectors cannot tell two nodes apart.
    return 0;
}

__attribute__((weak)) void CPolygon::SyncCorrespondingNodes(POSITION pos, BOOL bCopyType)
{
}

__attribute__((weak)) void CPolygon::InsertCorrespondingNodes(POSITION pos, CFPoint pt, int nType)
{
}

__attribute__((weak)) BOOL CPolygon::RemoveCorrespondingNodes(POSITION pos)
{
    // FALSE with the list unchanged, so positions the caller holds stay valid.
    return FALSE;
}

__attribute__((weak)) void CPolygon::MoveSelectNode(const CSelectNode& rec, double dx, double dy)
{
}

__attribute__((weak)) void CPolygon::AddSelectNode(CItemView* pView, const CSelectNode& rec)
{
}

__attribute__((weak)) void CPolygon::SelectNodesInRect(CItemView* pView, const CRect& rect)
{
}

// A separate symbol from CPolyLine's function of the same name: replacing one leaves the other in
// force.
__attribute__((weak)) void CPolygon::DrawEditNodes(CDC* pDC, CItemView* pView)
{
}

__attribute__((weak)) void CPolygon::GetNodeButtonState(CItemView* pView)
{
}

__attribute__((weak)) void CPolygon::AddNodes(CItemView* pView)
{
}

__attribute__((weak)) void CPolygon::DeleteNodes(CItemView* pView)
{
}

__attribute__((weak)) void CPolygon::NodesToLine(CItemView* pView)
{
}

__attribute__((weak)) void CPolygon::NodesToCurve(CItemView* pView)
{
}

__attribute__((weak)) void CPolygon::CuspNodes(CItemView* pView)
{
}

__attribute__((weak)) void CPolygon::SmoothNodes(CItemView* pView)
{
}

__attribute__((weak)) void CPolygon::SymmetricalNodes(CItemView* pView)
{
}

__attribute__((weak)) void CPolygon::ReduceNodes(CItemView* pView)
{
}
