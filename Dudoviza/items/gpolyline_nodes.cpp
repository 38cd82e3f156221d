// The path item's node selection: hit tests, the rectangle selection, filling and relocating
// the selected-node records, stepping between nodes, and the marks and feedback of node
// editing. The records keep list positions; everything here reads them against the list as it
// is now.
#include "Dudoviza/items/gpolyline.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/nodeeditstate.h"
#include "Dudoviza/items/nodemark.h"
#include "Dudoviza/items/pathnodewalk.h"
#include "platform/core/debug.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_set>
#include <vector>

namespace {

// Starts every nearest-part search: farther than any reach.
constexpr int kFarAway = 32767;

// Adds the horizontal and vertical offsets instead of taking a true distance, so an offset of 3
// and 4 pixels counts as 7, not 5. The area within reach of a point is therefore a diamond, not a
// circle.
int ManhattanPixels(const CPoint& a, int x, int y)
{
    return std::abs(a.x - x) + std::abs(a.y - y);
}

// A null position answers FALSE, so callers can test the result of NextOf directly, even past the
// tail.
BOOL IsClosePoint(const CPLPointList& list, POSITION pos)
{
    return pos != nullptr && list.GetAt(pos).type == PL_CLOSEFIGURE;
}

// The position is a by-value copy that GetNext moves on. Null stays null and stepping past the
// tail gives null, so chained steps need no test in between.
POSITION NextOf(const CPLPointList& list, POSITION pos)
{
    if (pos != nullptr)
        list.GetNext(pos);
    return pos;
}

POSITION PrevOf(const CPLPointList& list, POSITION pos)
{
    if (pos != nullptr)
        list.GetPrev(pos);
    return pos;
}

// Feedback is drawn in client pixels whatever mapping the DC has.
class CFeedbackPixels {
public:
    // Saves the DC only when its mode is not MM_TEXT. A saved level of zero means the mapping was
    // left alone, and the destructor then has nothing to restore.
    explicit CFeedbackPixels(CDC* pDC) : m_pDC(pDC), m_nSaved(pDC->GetMapMode() != MM_TEXT ? pDC->SaveDC() : 0)
    {
        if (m_nSaved != 0)
            m_pDC->SetMapMode(MM_TEXT);
    }
    // Restoring the saved level brings back the caller's mapping on every way out of the drawing
    // function, early returns included.
    ~CFeedbackPixels()
    {
        if (m_nSaved != 0)
            m_pDC->RestoreDC(m_nSaved);
    }
    // A copy would restore the same saved level a second time, so copying is ruled out.
    CFeedbackPixels(const CFeedbackPixels&) = delete;
    CFeedbackPixels& operator=(const CFeedbackPixels&) = delete;

private:
    CDC* m_pDC;
    int m_nSaved;
};

// Writes a figure's end into every record of that figure that still lacks one.
template <class Records>
void FillFigureEnds(Records& records, const CNodeWalkFigure& figure)
{
    for (CSelectNode* pRec : records) {
        // A null end marks a record still waiting. Records already filled, and those of other
        // figures, are left as they are.
        if (pRec->m_posFigureStart == figure.posStart && pRec->m_posFigureEnd == nullptr) {
            pRec->m_posFigureEnd = figure.posEnd;
            pRec->m_posFigureLastNode = figure.posLastNode;
        }
    }
}

} // namespace

// ---- hit tests

BOOL CPolyLine::HitTestNode(CItemView* pView, int x, int y, CSelectNode& rec)
{
    // Collects the nearest node during the walk. Edge sees a node before its figure's end is
    // known, so a hit is recorded in two parts: node and start in Edge, end and last node in
    // FigureEnd.
    struct Finder {
        CItemView* pView;
        int x, y;
        // Starting at the reach makes one comparison do both jobs: a node must lie strictly within
        // reach and be strictly nearer than the best so far. Of two nodes equally near, the first
        // in the walk wins.
        int nBest = kNodeHitReach;
        CSelectNode hit;
        BOOL bHit = FALSE;
        BOOL bOpenHitFigure = FALSE;
        void Edge(const CNodeWalkStep& step)
        {
            const POSITION node = step.EndNode();
            if (node == nullptr)
                return;
            const int d = ManhattanPixels(pView->DocToClient(step.EndPoint()), x, y);
            if (d >= nBest)
                return;
            nBest = d;
            bHit = TRUE;
            // A nearer node may sit in a later figure, so the old hit is wiped first and no end
            // positions of the earlier figure remain in it.
            hit = CSelectNode();
            hit.m_posFigureStart = step.posFigureStart;
            hit.m_posNode = node;
            hit.m_posPrevNode = step.posStartNode;
            bOpenHitFigure = TRUE;
        }
        void FigureEnd(const CNodeWalkFigure& figure)
        {
            // The flag is set only while the current figure holds the best hit. Without it, each
            // later figure would overwrite the end positions with its own.
            if (bOpenHitFigure) {
                hit.m_posFigureEnd = figure.posEnd;
                hit.m_posFigureLastNode = figure.posLastNode;
                bOpenHitFigure = FALSE;
            }
        }
    } finder{pView, x, y};
    WalkPathNodes(m_PointList, finder);
    if (!finder.bHit)
        return FALSE;
    rec = finder.hit;
    // The walk supplied the figure and the node; the segment kinds, control points and neighbours
    // come from here. On a miss rec is not touched.
    CompleteSelectNode(rec);
    return TRUE;
}

// Finds which part of one selected node lies under the pixel. Reads the control positions stored
// in rec, so the record must have been completed against the current list.
int CPolyLine::HitTestNodeHandle(const CSelectNode& rec, CItemView* pView, int x, int y)
{
    if (rec.m_posNode == nullptr)
        return kNodePartNone;
    int nBest = kFarAway;
    int nPart = kNodePartNone;
    auto test = [&](POSITION pos, int nCandidate) {
        if (pos == nullptr)
            return;
        const int d = ManhattanPixels(pView->DocToClient(m_PointList.GetAt(pos)), x, y);
        // Strict comparison makes the order of the tests below decide ties. If a control point
        // lies exactly on its node, both have the same distance and the control point, tested
        // first, is returned, so it can still be grabbed.
        if (d < kNodeHitReach && d < nBest) {
            nBest = d;
            nPart = nCandidate;
        }
    };
    if (rec.m_nInKind == kSegmentBezier) {
        test(rec.m_posInControl1, kNodePartInControl1);
        test(rec.m_posInControl2, kNodePartInControl2);
    }
    if (rec.m_nOutKind == kSegmentBezier) {
        test(rec.m_posOutControl1, kNodePartOutControl1);
        test(rec.m_posOutControl2, kNodePartOutControl2);
    }
    // Tested last, so the node gives way to any control point that is equally near.
    test(rec.m_posNode, kNodePartNode);
    return nPart;
}

// Finds the nearest segment and the spot on it. Distances are measured in document units and
// scaled by the zoom for the reach test: at zoom 2 a document distance of 1.5 counts as 3 pixels.
BOOL CPolyLine::HitTestSegment(CItemView* pView, int x, int y, CSelectSegment& seg)
{
    struct Finder {
        CFPoint p;
        double dZoom;
        double dBest = std::numeric_limits<double>::max();
        CSelectSegment hit;
        BOOL bOpenHitFigure = FALSE;
        void Edge(const CNodeWalkStep& step)
        {
            // A move draws nothing, so there is no segment to hit.
            if (step.IsMove())
                return;
            double d = 0.0;
            double t = 0.0;
            const CPathEdge& e = step.edge;
            if (step.IsBezier()) {
                if (!BezierAxisNearest(p, e.p0, e.p1, e.p2, e.p3, d, t))
                    return;
            } else {
                DistanceToSegmentParam(p, e.p0, e.p1, d, t);
            }
            // Written as negated comparisons so that a distance that is not a number fails them
            // too and the edge is skipped.
            if (!(d < dBest) || !(d * dZoom < kNodeHitReach))
                return;
            dBest = d;
            hit = CSelectSegment();
            hit.m_posFigureStart = step.posFigureStart;
            hit.m_posStartNode = step.posStartNode;
            hit.m_posEndNode = step.posLast;
            hit.m_dParameter = t;
            if (step.IsBezier()) {
                CBezierCoefs k;
                BezierToCoefs(e.p0, e.p1, e.p2, e.p3, &k);
                hit.m_nKind = kSegmentBezier;
                hit.m_posControl1 = step.posFirst;
                // The step gives the edge's first position, and the finder has no list to step
                // with. The second control starts on the first and is moved on once, after the
                // walk, for the winning edge alone.
                hit.m_posControl2 = step.posFirst;
                hit.m_ptPoint = BezierPoint(k, t);
            } else {
                hit.m_nKind = kSegmentLine;
                // Weights the two ends by t: 0 gives the start, 1 the end. From (0, 0) to (8, 4),
                // t = 0.25 gives (2, 1).
                hit.m_ptPoint = CFPoint(t * e.p1.x + (1.0 - t) * e.p0.x, t * e.p1.y + (1.0 - t) * e.p0.y);
            }
            bOpenHitFigure = TRUE;
        }
        void FigureEnd(const CNodeWalkFigure& figure)
        {
            if (bOpenHitFigure) {
                hit.m_posFigureEnd = figure.posEnd;
                hit.m_posFigureLastNode = figure.posLastNode;
                bOpenHitFigure = FALSE;
            }
        }
    } finder{pView->ClientToDoc(CPoint(x, y)), pView->GetViewZoom().m_dZoom};
    WalkPathNodes(m_PointList, finder);
    // The kind is set together with the rest of a hit, so no kind means no edge came within reach,
    // and seg stays as the caller passed it.
    if (finder.hit.m_nKind == kSegmentNone)
        return FALSE;
    if (finder.hit.m_nKind == kSegmentBezier)
        m_PointList.GetNext(finder.hit.m_posControl2);
    seg = finder.hit;
    return finder.dBest * finder.dZoom <= kNodeHitReach;
}

// Adds the nodes inside the rectangle to the selection and keeps those already there. The
// rectangle is in client pixels, and by the PtInRect rule its right and bottom edges are outside:
// a rectangle from 0 to 10 takes x = 9 but not x = 10.
void CPolyLine::SelectNodesInRect(CItemView* pView, const CRect& rect)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr)
        return;
    CSelectNodeList& selection = pState->m_SelNodes;
    // Looking each node up in the selection would make a large band quadratic.
    std::unordered_set<POSITION> selected;
    for (const CSelectNode& rec : selection)
        selected.insert(rec.m_posNode);
    struct Collector {
        CItemView* pView;
        const CRect& rect;
        CSelectNodeList& selection;
        std::unordered_set<POSITION>& selected;
        // Points at the records just added for the current figure, which lack its end until
        // FigureEnd. This needs records that stay where they are while more are appended to the
        // selection.
        std::vector<CSelectNode*> waiting;
        void Edge(const CNodeWalkStep& step)
        {
            const POSITION node = step.EndNode();
            // The insertion comes last on purpose: it both tests and marks the node, so a node
            // outside the rectangle must not reach it. A node already selected fails the insertion
            // and gets no second record.
            if (node == nullptr || !rect.PtInRect(pView->DocToClient(step.EndPoint())) || !selected.insert(node).second)
                return;
            CSelectNode rec;
            rec.m_posFigureStart = step.posFigureStart;
            rec.m_posNode = node;
            rec.m_posPrevNode = step.posStartNode;
            waiting.push_back(&selection.GetAt(selection.AddTail(rec)));
        }
        void FigureEnd(const CNodeWalkFigure& figure)
        {
            FillFigureEnds(waiting, figure);
            // Emptied after each figure, so the next FigureEnd goes through the records of its own
            // figure and not all those added before.
            waiting.clear();
        }
    } collector{pView, rect, selection, selected, {}};
    WalkPathNodes(m_PointList, collector);
    // Completion waits until the walk is over, because a closed figure's moveto needs the figure's
    // end and last node. A missing outgoing kind picks the records to fill; the last node of an
    // open figure also matches and is simply worked out again.
    for (CSelectNode& rec : selection) {
        if (rec.m_nOutKind == kSegmentNone)
            CompleteSelectNode(rec);
    }
}

// ---- the records

int CPolyLine::CompleteSelectNode(CSelectNode& rec)
{
    // Both sides are cleared first, so a record filled earlier keeps no control points of a
    // segment that has since changed or gone.
    rec.m_nInKind = kSegmentNone;
    rec.m_nOutKind = kSegmentNone;
    rec.m_posInControl1 = rec.m_posInControl2 = nullptr;
    rec.m_posOutControl1 = rec.m_posOutControl2 = rec.m_posNextNode = nullptr;
    const POSITION node = rec.m_posNode;
    if (node == nullptr)
        return rec.m_nNodeKind = kNodeCusp;
    // Incoming, from the node's own type.
    switch (m_PointList.GetAt(node).type) {
    case PL_LINETO:
        rec.m_nInKind = kSegmentLine;
        rec.m_posPrevNode = PrevOf(m_PointList, node);
        break;
    // A curve is stored as start, control 1, control 2, end. Walking back from its end therefore
    // meets the second control first, then the first, then the start node.
    case PL_BEZIERTO:
        rec.m_nInKind = kSegmentBezier;
        rec.m_posInControl2 = PrevOf(m_PointList, node);
        rec.m_posInControl1 = PrevOf(m_PointList, rec.m_posInControl2);
        rec.m_posPrevNode = PrevOf(m_PointList, rec.m_posInControl1);
        break;
    case PL_MOVETO:
        rec.m_posPrevNode = nullptr;
        // A closed figure's moveto comes in by the closing segment.
        if (IsClosePoint(m_PointList, rec.m_posFigureEnd) && rec.m_posFigureLastNode != nullptr) {
            const POSITION after = NextOf(m_PointList, rec.m_posFigureLastNode);
            rec.m_posPrevNode = rec.m_posFigureLastNode;
            if (IsClosePoint(m_PointList, after)) {
                rec.m_nInKind = kSegmentLine;
            } else if (after != nullptr && m_PointList.GetAt(after).type == PL_BEZIERTO) {
                // A closing curve has its two control points after the last node, with the close
                // point standing as its end: C, c1, c2, close gives node A the incoming controls
                // c1 and c2.
                rec.m_nInKind = kSegmentBezier;
                rec.m_posInControl1 = after;
                rec.m_posInControl2 = NextOf(m_PointList, after);
            }
        }
        break;
    default:
        break;
    }
    // Outgoing, from the point after the node.
    const POSITION after = NextOf(m_PointList, node);
    if (after != nullptr) {
        switch (m_PointList.GetAt(after).type) {
        case PL_LINETO:
            rec.m_nOutKind = kSegmentLine;
            rec.m_posNextNode = after;
            break;
        case PL_BEZIERTO: {
            rec.m_nOutKind = kSegmentBezier;
            rec.m_posOutControl1 = after;
            rec.m_posOutControl2 = NextOf(m_PointList, after);
            const POSITION end = NextOf(m_PointList, rec.m_posOutControl2);
            // The close point is not a node of its own. A curve that ends there leads back to the
            // figure's start, so that is recorded as the next node.
            rec.m_posNextNode = IsClosePoint(m_PointList, end) ? rec.m_posFigureStart : end;
            break;
        }
        case PL_CLOSEFIGURE:
            rec.m_nOutKind = kSegmentLine;
            rec.m_posNextNode = rec.m_posFigureStart;
            break;
        // A moveto after the node begins another figure, so the node ends an open figure and has
        // no outgoing segment.
        default:
            break;
        }
    }
    // Must come last: the kind is judged from the segment kinds and control positions just filled
    // in.
    return rec.m_nNodeKind = GetNodeKind(rec);
}

// Finds the record's node again after the list has changed and rebuilds the rest from it. The node
// position is the one thing trusted to survive; if the walk does not meet it, the record loses its
// node and its figure and ends as a cusp without segments.
int CPolyLine::RelocateSelectNode(CSelectNode& rec)
{
    rec.m_posFigureStart = nullptr;
    rec.m_nInKind = kSegmentNone;
    rec.m_nOutKind = kSegmentNone;
    struct Finder {
        CSelectNode& rec;
        BOOL bFound = FALSE;
        BOOL bOpen = FALSE;
        void Edge(const CNodeWalkStep& step)
        {
            if (bFound || step.EndNode() != rec.m_posNode)
                return;
            bFound = bOpen = TRUE;
            rec.m_posFigureStart = step.posFigureStart;
            rec.m_posPrevNode = step.posStartNode;
        }
        void FigureEnd(const CNodeWalkFigure& figure)
        {
            if (bOpen) {
                rec.m_posFigureEnd = figure.posEnd;
                rec.m_posFigureLastNode = figure.posLastNode;
                bOpen = FALSE;
            }
        }
        // Finding the node is not enough to be done: the figure's end is filled in by FigureEnd,
        // so the walk has to reach the end of that figure.
        BOOL Done() const { return bFound && !bOpen; }
    } finder{rec};
    if (rec.m_posNode != nullptr)
        WalkPathNodes(m_PointList, finder);
    if (!finder.bFound) {
        rec.m_posNode = nullptr;
        rec.m_posFigureEnd = rec.m_posFigureLastNode = rec.m_posPrevNode = nullptr;
    }
    return CompleteSelectNode(rec);
}

// Steps the record back along its figure without a walk. In a closed figure, stepping back from
// the start goes to the last node; at the start of an open one the record stays as it is.
int CPolyLine::SelectPrevNode(CSelectNode& rec)
{
    if (rec.m_nInKind == kSegmentNone)
        return rec.m_nNodeKind;
    // The segment just crossed changes sides: what came into the old node goes out of the new one.
    // These copies must be made before the incoming fields are overwritten below.
    rec.m_nOutKind = rec.m_nInKind;
    rec.m_posOutControl1 = rec.m_posInControl1;
    rec.m_posOutControl2 = rec.m_posInControl2;
    rec.m_posNextNode = rec.m_posNode;
    rec.m_posNode = rec.m_posPrevNode;
    // The new incoming side, read before the new node.
    CNodeSegment in;
    // The figure positions are reused unchanged, since a step never leaves the figure.
    GetInSegment(rec.m_posFigureStart, rec.m_posFigureEnd, rec.m_posFigureLastNode, rec.m_posNode, in);
    rec.m_nInKind = in.m_nKind;
    rec.m_posPrevNode = in.m_posStartNode;
    rec.m_posInControl1 = in.m_posControl1;
    rec.m_posInControl2 = in.m_posControl2;
    return rec.m_nNodeKind = GetNodeKind(rec);
}

// The mirror of SelectPrevNode: the outgoing side becomes the incoming one and a new outgoing side
// is read. From the last node of a closed figure it goes on to the start.
int CPolyLine::SelectNextNode(CSelectNode& rec)
{
    if (rec.m_nOutKind == kSegmentNone)
        return rec.m_nNodeKind;
    POSITION next = rec.m_posNextNode;
    if (IsClosePoint(m_PointList, next))
        next = rec.m_posFigureStart;
    rec.m_nInKind = rec.m_nOutKind;
    rec.m_posInControl1 = rec.m_posOutControl1;
    rec.m_posInControl2 = rec.m_posOutControl2;
    rec.m_posPrevNode = rec.m_posNode;
    rec.m_posNode = next;
    CNodeSegment out;
    GetOutSegment(rec.m_posFigureStart, rec.m_posFigureEnd, rec.m_posFigureLastNode, rec.m_posNode, out);
    rec.m_nOutKind = out.m_nKind;
    rec.m_posOutControl1 = out.m_posControl1;
    rec.m_posOutControl2 = out.m_posControl2;
    // GetOutSegment reports the close point itself as the end of a closing segment, while a record
    // names a real node, so the close point is turned into the figure's start here.
    rec.m_posNextNode = out.m_nKind == kSegmentNone ? nullptr
                        : IsClosePoint(m_PointList, out.m_posEndNode) ? rec.m_posFigureStart
                                                                      : out.m_posEndNode;
    return rec.m_nNodeKind = GetNodeKind(rec);
}

// Returns a pointer into the state's own list, so it lasts no longer than that record. Null means
// no record holds the position.
CSelectNode* CPolyLine::FindSelectNode(CNodeEditState& state, POSITION pos)
{
    for (CSelectNode& rec : state.m_SelNodes) {
        if (rec.m_posNode == pos)
            return &rec;
    }
    return nullptr;
}

// Only a node between two curves can be other than a cusp. With the node at (10, 10) and handles
// at (7, 10) and (13, 10), the sum (20, 20) is twice the node: symmetrical. With (16, 10) instead,
// the sum is (23, 20), but the points share a line: smooth.
int CPolyLine::GetNodeKind(const CSelectNode& rec)
{
    if (rec.m_nInKind != kSegmentBezier || rec.m_nOutKind != kSegmentBezier || rec.m_posNode == nullptr)
        return kNodeCusp;
    const CFPoint n = m_PointList.GetAt(rec.m_posNode);
    const CFPoint a = m_PointList.GetAt(rec.m_posInControl2);
    const CFPoint b = m_PointList.GetAt(rec.m_posOutControl1);
    // Symmetry is tested first, because handles mirrored about the node are also in line with it
    // and would otherwise be reported as smooth.
    if (IsSamePoint(a + b, CFPoint(2.0 * n.x, 2.0 * n.y)))
        return kNodeSymmetrical;
    if (IsCollinear(a, n, b))
        return kNodeSmooth;
    return kNodeCusp;
}

// Shifts the node and the two handles next to it by the same amount, which keeps the node's kind.
// The far control points belong to the neighbouring nodes, so moving several selected nodes in
// turn shifts no point twice. The record must hold a node.
void CPolyLine::MoveSelectNode(CSelectNode rec, double dx, double dy)
{
    auto move = [&](POSITION pos) {
        CPLPoint& p = m_PointList.GetAt(pos);
        p.x += dx;
        p.y += dy;
    };
    if (rec.m_nInKind == kSegmentBezier)
        move(rec.m_posInControl2);
    if (rec.m_nOutKind == kSegmentBezier)
        move(rec.m_posOutControl1);
    move(rec.m_posNode);
    // The points were changed in place, so the bounds worked out from them no longer hold.
    InvalidateBounds();
}

// Recomputes the marked spot from its parameter after the segment's points have moved, so the mark
// keeps its place along the segment rather than its old coordinates.
void CPolyLine::UpdateSegmentPoint(CSelectSegment& seg)
{
    if (seg.m_nKind == kSegmentNone)
        return;
    const CFPoint start = m_PointList.GetAt(seg.m_posStartNode);
    // A closing segment ends at the figure's start, so the coordinates are read there and not from
    // the close point.
    const POSITION endPos = IsClosePoint(m_PointList, seg.m_posEndNode) ? seg.m_posFigureStart : seg.m_posEndNode;
    const CFPoint end = m_PointList.GetAt(endPos);
    const double t = seg.m_dParameter;
    if (seg.m_nKind == kSegmentLine) {
        seg.m_ptPoint = CFPoint(t * end.x + (1.0 - t) * start.x, t * end.y + (1.0 - t) * start.y);
        return;
    }
    CBezierCoefs k;
    BezierToCoefs(start, m_PointList.GetAt(seg.m_posControl1), m_PointList.GetAt(seg.m_posControl2), end, &k);
    seg.m_ptPoint = BezierPoint(k, t);
}

// Describes the segment that arrives at posNode. Where there is none, as for the moveto of an open
// figure, the kind stays kSegmentNone and only the figure positions are set.
void CPolyLine::GetInSegment(POSITION posStart, POSITION posEnd, POSITION posLastNode, POSITION posNode, CNodeSegment& seg)
{
    seg = CNodeSegment();
    seg.m_posFigureStart = posStart;
    seg.m_posFigureEnd = posEnd;
    seg.m_posFigureLastNode = posLastNode;
    if (posNode == nullptr)
        return;
    const int nType = m_PointList.GetAt(posNode).type;
    if (nType != PL_MOVETO && PrevOf(m_PointList, posNode) != nullptr) {
        seg.m_posEndNode = posNode;
        if (nType == PL_BEZIERTO) {
            seg.m_nKind = kSegmentBezier;
            seg.m_posControl2 = PrevOf(m_PointList, posNode);
            seg.m_posControl1 = PrevOf(m_PointList, seg.m_posControl2);
            seg.m_posStartNode = PrevOf(m_PointList, seg.m_posControl1);
        } else {
            seg.m_nKind = kSegmentLine;
            seg.m_posStartNode = PrevOf(m_PointList, posNode);
        }
        return;
    }
    if (nType != PL_MOVETO || !IsClosePoint(m_PointList, posEnd) || posLastNode == nullptr)
        return;
    // A closed figure's moveto: the closing segment from the last node.
    const POSITION after = NextOf(m_PointList, posLastNode);
    seg.m_posStartNode = posLastNode;
    if (IsClosePoint(m_PointList, after)) {
        seg.m_nKind = kSegmentLine;
        // Here the end is the close point, not the figure's start. Code that needs coordinates or
        // a node has to translate it.
        seg.m_posEndNode = after;
    } else if (after != nullptr) {
        seg.m_nKind = kSegmentBezier;
        seg.m_posControl1 = after;
        seg.m_posControl2 = NextOf(m_PointList, after);
        seg.m_posEndNode = NextOf(m_PointList, seg.m_posControl2);
    }
}

void CPolyLine::GetOutSegment(POSITION posStart, POSITION posEnd, POSITION posLastNode, POSITION posNode, CNodeSegment& seg)
{
    seg = CNodeSegment();
    seg.m_posFigureStart = posStart;
    seg.m_posFigureEnd = posEnd;
    seg.m_posFigureLastNode = posLastNode;
    if (posNode == nullptr)
        return;
    // A close point stands for the figure's start, so the segment leaving it is the one that
    // follows the moveto.
    const POSITION from = IsClosePoint(m_PointList, posNode) ? posStart : posNode;
    const POSITION after = NextOf(m_PointList, from);
    if (after == nullptr)
        return;
    seg.m_posStartNode = from;
    switch (m_PointList.GetAt(after).type) {
    case PL_LINETO:
        seg.m_nKind = kSegmentLine;
        seg.m_posEndNode = after;
        break;
    case PL_BEZIERTO:
        seg.m_nKind = kSegmentBezier;
        seg.m_posControl1 = after;
        seg.m_posControl2 = NextOf(m_PointList, after);
        seg.m_posEndNode = NextOf(m_PointList, seg.m_posControl2);
        break;
    case PL_CLOSEFIGURE:
        seg.m_nKind = kSegmentLine;
        seg.m_posEndNode = posEnd;
        break;
    default:
        // The next point opens another figure. The start set above is taken back, so the result
        // looks the same as for no segment.
        seg.m_posStartNode = nullptr;
        break;
    }
}

// ---- marks and feedback

void CPolyLine::DrawEditNodes(CDC* pDC, CItemView* pView)
{
    DrawPolyLineNodes(pDC, pView, m_PointList);
    DrawSelectedNodes(pDC, pView);
    DrawInsertionMark(pDC, pView);
}

void CPolyLine::DrawSelectedNodes(CDC* pDC, CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr || pState->m_SelNodes.IsEmpty())
        return;
    // In R2_NOTXORPEN, drawing the same thing twice brings the old pixels back. Marks are erased
    // by repeating the call, which works only while the selection, the points and the view are
    // unchanged.
    const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
    // A single node is shown with its control points and handle lines; with several, each gets
    // just its box.
    if (pState->m_SelNodes.GetCount() == 1) {
        DrawSelectedNode(pDC, pView, pState->m_SelNodes.GetHead());
    } else {
        for (const CSelectNode& rec : pState->m_SelNodes) {
            if (rec.m_posNode == nullptr)
                continue;
            const CPoint q = pView->DocToClient(m_PointList.GetAt(rec.m_posNode));
            DrawFilledHandleBox(pDC, q.x, q.y);
        }
    }
    pDC->SetROP2(nOldRop);
}

void CPolyLine::DrawSelectedNode(CDC* pDC, CItemView* pView, const CSelectNode& rec)
{
    if (rec.m_posNode == nullptr)
        return;
    // A close point is drawn at the figure's start, the place where the closing segment really
    // ends.
    auto client = [&](POSITION pos) {
        if (IsClosePoint(m_PointList, pos))
            pos = rec.m_posFigureStart;
        return pView->DocToClient(m_PointList.GetAt(pos));
    };
    auto line = [&](const CPoint& a, const CPoint& b) { DrawHandleLine(pDC, a.x, a.y, b.x, b.y); };
    const CPoint node = client(rec.m_posNode);
    if (rec.m_nInKind == kSegmentBezier) {
        const CPoint c1 = client(rec.m_posInControl1);
        const CPoint c2 = client(rec.m_posInControl2);
        // Each control point is joined to the end of the curve it belongs to: the first to the
        // previous node, the second to this one.
        line(client(rec.m_posPrevNode), c1);
        line(c2, node);
        DrawFilledHandleBox(pDC, c1.x, c1.y);
        DrawFilledHandleBox(pDC, c2.x, c2.y);
    }
    if (rec.m_nOutKind == kSegmentBezier) {
        const CPoint c1 = client(rec.m_posOutControl1);
        const CPoint c2 = client(rec.m_posOutControl2);
        line(node, c1);
        line(c2, client(rec.m_posNextNode));
        DrawFilledHandleBox(pDC, c1.x, c1.y);
        DrawFilledHandleBox(pDC, c2.x, c2.y);
    }
    DrawFilledHandleBox(pDC, node.x, node.y);
}

void CPolyLine::DrawInsertionMark(CDC* pDC, CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    // The mark stands at the spot kept in the selected segment, so without one there is nothing to
    // draw.
    if (pState == nullptr || pState->m_SelSegment.m_nKind == kSegmentNone)
        return;
    constexpr int kInsertionHalf = 3;
    DrawHandleBoxAt(pDC, pView, pState->m_SelSegment.m_ptPoint, kInsertionHalf, kInsertionHalf, TRUE);
}

// Draws one segment with the pen and raster mode the caller has set. Both ends must be known, and
// a closing segment is drawn to the figure's start.
void CPolyLine::DrawSegmentFeedback(CDC* pDC, CItemView* pView, CNodeSegment seg)
{
    if (seg.m_nKind == kSegmentNone || seg.m_posStartNode == nullptr || seg.m_posEndNode == nullptr)
        return;
    const POSITION endPos = IsClosePoint(m_PointList, seg.m_posEndNode) ? seg.m_posFigureStart : seg.m_posEndNode;
    const CPoint start = pView->DocToClient(m_PointList.GetAt(seg.m_posStartNode));
    const CPoint end = pView->DocToClient(m_PointList.GetAt(endPos));
    CFeedbackPixels pixels(pDC);
    if (seg.m_nKind == kSegmentLine) {
        pDC->MoveTo(start.x, start.y);
        pDC->LineTo(end.x, end.y);
        return;
    }
    const POINT points[4] = {start, pView->DocToClient(m_PointList.GetAt(seg.m_posControl1)),
                             pView->DocToClient(m_PointList.GetAt(seg.m_posControl2)), end};
    pDC->PolyBezier(points, 4);
}

// Draws the whole path by following the DC's current position: a move sets it, and LineTo and
// PolyBezierTo each start from it and leave it at their end. The steps must therefore be drawn in
// walk order.
void CPolyLine::DrawOutlineFeedback(CDC* pDC, CItemView* pView)
{
    CFeedbackPixels pixels(pDC);
    struct Drawer {
        CDC* pDC;
        CItemView* pView;
        void Edge(const CNodeWalkStep& step)
        {
            const CPathEdge& e = step.edge;
            switch (e.kind) {
            case CPathEdge::kMove: {
                const CPoint q = pView->DocToClient(e.p0);
                pDC->MoveTo(q.x, q.y);
                break;
            }
            case CPathEdge::kLine:
            case CPathEdge::kClosingLine: {
                const CPoint q = pView->DocToClient(e.p1);
                pDC->LineTo(q.x, q.y);
                break;
            }
            default: {
                // Three points are enough, since PolyBezierTo takes the current position as the
                // curve's start.
                const POINT points[3] = {pView->DocToClient(e.p1), pView->DocToClient(e.p2), pView->DocToClient(e.p3)};
                pDC->PolyBezierTo(points, 3);
                break;
            }
            }
        }
        void FigureEnd(const CNodeWalkFigure&) {}
    } drawer{pDC, pView};
    WalkPathNodes(m_PointList, drawer);
}

// ---- the Node Editor's buttons

void CPolyLine::GetNodeButtonState(CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr)
        return;
    BOOL bIn = FALSE, bInBezier = FALSE, bInLine = FALSE, bBoth = FALSE;
    BOOL bNotCusp = FALSE, bNotSmooth = FALSE, bNotSymmetrical = FALSE;
    int nEnds = 0;
    BOOL bSameFigureEnds = FALSE;
    BOOL bOneFigure = TRUE;
    POSITION figureStart = nullptr;
    POSITION figureEnd = nullptr;
    std::vector<POSITION> endFigures;
    for (const CSelectNode& rec : pState->m_SelNodes) {
        bIn |= rec.HasInSegment();
        bInBezier |= rec.m_nInKind == kSegmentBezier;
        bInLine |= rec.m_nInKind == kSegmentLine;
        if (rec.HasBothSegments()) {
            bBoth = TRUE;
            // One node of another kind is enough to enable a button. A single smooth node enables
            // cusp and symmetrical; a cusp and a smooth node together enable all three.
            bNotCusp |= rec.m_nNodeKind != kNodeCusp;
            bNotSmooth |= rec.m_nNodeKind != kNodeSmooth;
            bNotSymmetrical |= rec.m_nNodeKind != kNodeSymmetrical;
        }
        if (rec.IsFigureEnd()) {
            ++nEnds;
            // Compares this end's figure with those of the ends met before, which finds both ends
            // of one figure however many others are selected.
            for (POSITION start : endFigures)
                bSameFigureEnds |= start == rec.m_posFigureStart;
            endFigures.push_back(rec.m_posFigureStart);
        }
        if (figureStart == nullptr) {
            figureStart = rec.m_posFigureStart;
            figureEnd = rec.m_posFigureEnd;
        } else if (rec.m_posFigureStart != figureStart) {
            bOneFigure = FALSE;
        }
    }
    const BOOL bAny = !pState->m_SelNodes.IsEmpty();
    // Two ends can be joined whether they share a figure or not. With three ends, a pair from the
    // same figure is needed; three ends of three figures leave the choice open and disable the
    // button.
    const BOOL bJoin = nEnds == 2 || bSameFigureEnds;
    // The selection must lie in one figure, and that figure must not be the whole path. If it runs
    // from the list's head to its tail, there is nothing to extract it from.
    const BOOL bExtract = bAny && bOneFigure && figureStart != nullptr &&
                          (figureStart != m_PointList.GetHeadPosition() || figureEnd != m_PointList.GetTailPosition());
    pView->EnableNodeEditorButton(kNodeButtonElastic, TRUE);
    // Enabled by a marked spot on a segment, or by a selected node with a segment coming in.
    pView->EnableNodeEditorButton(kNodeButtonAdd, pState->m_SelSegment.m_nKind != kSegmentNone || bIn);
    pView->EnableNodeEditorButton(kNodeButtonDelete, bAny);
    pView->EnableNodeEditorButton(kNodeButtonToLine, bInBezier);
    pView->EnableNodeEditorButton(kNodeButtonToCurve, bInLine);
    pView->EnableNodeEditorButton(kNodeButtonBreak, bBoth);
    pView->EnableNodeEditorButton(kNodeButtonReduce, bBoth);
    pView->EnableNodeEditorButton(kNodeButtonCusp, bNotCusp);
    pView->EnableNodeEditorButton(kNodeButtonSmooth, bNotSmooth);
    pView->EnableNodeEditorButton(kNodeButtonSymmetrical, bNotSymmetrical);
    pView->EnableNodeEditorButton(kNodeButtonJoin, bJoin);
    pView->EnableNodeEditorButton(kNodeButtonAutoJoin, bJoin);
    pView->EnableNodeEditorButton(kNodeButtonExtract, bExtract);
}

void CPolyLine::DrawSelectedNodesOnView(CItemView* pView)
{
    CDC* pDC = pView->GetViewDC();
    if (pDC == nullptr)
        return;
    DrawSelectedNodes(pDC, pView);
    // The DC came from GetViewDC, so it is given back here once the marks are drawn; the early
    // return above has none to release.
    pView->ReleaseViewDC(pDC);
}
