// Node editing of the regular polygon and star: the symmetry rules that find a point's
// corresponding points in the other sectors, and the Node Editor's operations, each repeated
// in every sector so that the outline keeps its n-fold symmetry. Indices count the outline's
// points from 0; the unit model is rotated through the polygon's matrix.
#include "Dudoviza/items/gpolygon.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/curvebuild.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/layeritemlist.h"
#include "Dudoviza/items/nodeeditstate.h"
#include "Dudoviza/items/pathnodewalk.h"
#include "platform/core/debug.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The sector rules for an outline of nCount points of a polygon of nVertex vertices.
class CSectorRule {
public:
    // A valid count is n times d points plus one closing point, or plus two for an even star,
    // which is made of two equally long figures. A pentagon with 16 points gives d = 3; a
    // six-pointed star with 8 gives d = 1 and h = 4.
    CSectorRule(int nVertex, BOOL bStar, int nCount)
        : m_n(nVertex), m_bStar(bStar), m_bEvenStar(bStar && nVertex % 2 == 0), m_nCount(nCount)
    {
        const int nRest = m_bEvenStar ? 2 : 1;
        // The test against m_n keeps d at 1 or more: a pentagon with a single point would pass the
        // remainder test and give d = 0, a zero divisor in the methods below.
        m_bValid = m_n > 0 && nCount > m_n && nCount % m_n == nRest;
        ASSERT(m_bValid);
        m_d = m_bValid ? (nCount - nRest) / m_n : 1;
        m_h = nCount / 2;
    }
    BOOL IsValid() const { return m_bValid; }
    // Folds the second figure of an even star onto the first: with h = 4, index 5 becomes 1.
    int Reduced(int i) const { return m_bEvenStar && i >= m_h ? i - m_h : i; }
    // The difference may be negative, which does no harm as only a zero remainder counts. A
    // figure's closing point lies a multiple of d after its start, so the two correspond.
    BOOL Corresponds(int i, int j) const { return (Reduced(i) - Reduced(j)) % m_d == 0; }
    // The result counts turns of 360/n degrees and is not reduced modulo n: the last point of a
    // 16-point pentagon is in sector 5, a full turn that lands on the start.
    int Sector(int i) const
    {
        // A star's points are visited two steps apart.
        if (!m_bStar)
            return i / m_d;
        if (!m_bEvenStar)
            return 2 * (i / m_d);
        // In a six-pointed star of 8 points, indices 0, 1, 2 get sectors 0, 2, 4 and indices 4, 5,
        // 6 get 1, 3, 5.
        return 2 * (Reduced(i) / m_d) + (i >= m_h ? 1 : 0);
    }

private:
    int m_n;
    BOOL m_bStar;
    BOOL m_bEvenStar;
    int m_nCount;
    BOOL m_bValid = FALSE;
    // Points per sector; stays 1 in an invalid rule so that nothing divides by zero.
    int m_d = 1;
    int m_h = 0;
};

// Walks the list from the head; an absent or null position gives -1, which callers must check
// before using the sector rule.
int IndexOf(const CPLPointList& list, POSITION target)
{
    int i = 0;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr; list.GetNext(pos), ++i) {
        if (pos == target)
            return i;
    }
    return -1;
}

// Turns about the origin, so the point must be in model coordinates, not document ones.
CFPoint RotateModel(const CFPoint& p, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return CFPoint(p.x * c - p.y * s, p.x * s + p.y * c);
}

} // namespace

// ---- symmetry

BOOL CPolygon::IsCorrespondingNode(int i, int j) const
{
    // Built from the present count on each call, because inserting or removing nodes changes d.
    const CSectorRule rule(m_nVertex, m_bStar, int(m_Outline.m_PointList.GetCount()));
    return rule.IsValid() && rule.Corresponds(i, j);
}

BOOL CPolygon::CorrespondsToFirst(POSITION pos) const
{
    const int i = IndexOf(m_Outline.m_PointList, pos);
    return i >= 0 && IsCorrespondingNode(i, 0);
}

int CPolygon::GetSector(int i) const
{
    const CSectorRule rule(m_nVertex, m_bStar, int(m_Outline.m_PointList.GetCount()));
    return rule.IsValid() ? rule.Sector(i) : 0;
}

// Takes the point at pos as the master: it is brought into the model once, then turned into each
// corresponding place and sent back through the matrix. Turning in the model keeps the symmetry
// even when the matrix stretches or skews the polygon.
void CPolygon::SyncCorrespondingNodes(POSITION pos, BOOL bCopyType)
{
    CPLPointList& list = m_Outline.m_PointList;
    const int i = IndexOf(list, pos);
    ASSERT(i >= 0 && m_Matrix.IsInvertible());
    const CSectorRule rule(m_nVertex, m_bStar, int(list.GetCount()));
    if (i < 0 || !m_Matrix.IsInvertible() || !rule.IsValid())
        return;
    CFMatrix inverse;
    m_Matrix.GetInverse(inverse);
    // A copy, since the loop also rewrites the point at pos itself.
    const CPLPoint source = list.GetAt(pos);
    const CFPoint model = inverse.TransformPoint(source);
    const double step = 2.0 * std::numbers::pi / m_nVertex;
    const int nSector = rule.Sector(i);
    int j = 0;
    for (CPLPoint& point : list) {
        if (rule.Corresponds(i, j)) {
            // With 16 points and five vertices, a change at index 4 (sector 1) reaches index 10
            // (sector 3) turned by 2 * 72 = 144 degrees.
            const CFPoint q = m_Matrix.TransformPoint(RotateModel(model, (rule.Sector(j) - nSector) * step));
            point.x = q.x;
            point.y = q.y;
            if (bCopyType && (point.type == PL_LINETO || point.type == PL_BEZIERTO))
                point.type = source.type;
        }
        ++j;
    }
    InvalidateBounds();
}

// Puts pt after pos and its turned copies after the corresponding points, one per sector, so d
// grows by one: a pentagon goes from 6 points to 11.
void CPolygon::InsertCorrespondingNodes(POSITION pos, CFPoint pt, int nType)
{
    CPLPointList& list = m_Outline.m_PointList;
    const int i = IndexOf(list, pos);
    ASSERT(i >= 0 && m_Matrix.IsInvertible());
    const CSectorRule rule(m_nVertex, m_bStar, int(list.GetCount()));
    if (i < 0 || !m_Matrix.IsInvertible() || !rule.IsValid())
        return;
    CFMatrix inverse;
    m_Matrix.GetInverse(inverse);
    const CFPoint model = inverse.TransformPoint(pt);
    const double step = 2.0 * std::numbers::pi / m_nVertex;
    const int nSector = rule.Sector(i);
    const int nCount = int(list.GetCount());
    // Only the points that were there before count; the walk steps over what it inserts.
    POSITION at = list.GetHeadPosition();
    for (int j = 0; j < nCount && at != nullptr; ++j) {
        const POSITION here = at;
        // Steps on before the insertion, so j keeps matching the indices the rule was built for.
        const CPLPoint& point = list.GetNext(at);
        // A close ends its figure, so nothing may go in after it, though it corresponds to the
        // start.
        if (point.type == PL_CLOSEFIGURE || !rule.Corresponds(i, j))
            continue;
        const CFPoint q = m_Matrix.TransformPoint(RotateModel(model, (rule.Sector(j) - nSector) * step));
        list.InsertAfter(here, CPLPoint(q, nType));
    }
    ASSERT(HasValidShape());
    InvalidateBounds();
}

// FALSE means either that nothing could be removed or that the outline is now empty; TRUE means
// points remain.
BOOL CPolygon::RemoveCorrespondingNodes(POSITION pos)
{
    CPLPointList& list = m_Outline.m_PointList;
    const int i = IndexOf(list, pos);
    if (i < 0)
        return FALSE;
    const CSectorRule rule(m_nVertex, m_bStar, int(list.GetCount()));
    if (!rule.IsValid())
        return FALSE;
    int j = 0;
    for (POSITION at = list.GetHeadPosition(); at != nullptr; ++j) {
        const POSITION here = at;
        // A copy, because its type is still needed after the node is removed.
        const CPLPoint point = list.GetNext(at);
        if (point.type == PL_CLOSEFIGURE || !rule.Corresponds(i, j))
            continue;
        list.RemoveAt(here);
        // The next point takes over as the figure's start. With d = 1 this passes along the whole
        // figure and finally turns the close into a moveto, so that it is removed too and the list
        // ends up empty.
        if (point.type == PL_MOVETO && at != nullptr)
            list.GetAt(at).type = PL_MOVETO;
    }
    InvalidateBounds();
    if (list.IsEmpty())
        return FALSE;
    ASSERT(HasValidShape());
    return TRUE;
}

void CPolygon::SetCorrespondingTypes(POSITION pos, int nType)
{
    CPLPointList& list = m_Outline.m_PointList;
    const int i = IndexOf(list, pos);
    const CSectorRule rule(m_nVertex, m_bStar, int(list.GetCount()));
    if (i < 0 || !rule.IsValid())
        return;
    int j = 0;
    for (CPLPoint& point : list) {
        // Movetos and close points keep their types: they carry the figure's structure.
        if (rule.Corresponds(i, j) && (point.type == PL_LINETO || point.type == PL_BEZIERTO))
            point.type = nType;
        ++j;
    }
}

// The adjoining control points shift with the node, which keeps its handles' directions and
// lengths. Each point is synced by itself, as each has its own set of corresponding points.
void CPolygon::MoveSelectNode(const CSelectNode& rec, double dx, double dy)
{
    auto moveAndSync = [&](POSITION pos) {
        CPLPoint& p = m_Outline.m_PointList.GetAt(pos);
        p.x += dx;
        p.y += dy;
        SyncCorrespondingNodes(pos, FALSE);
    };
    if (rec.m_nInKind == kSegmentBezier)
        moveAndSync(rec.m_posInControl2);
    if (rec.m_nOutKind == kSegmentBezier)
        moveAndSync(rec.m_posOutControl1);
    moveAndSync(rec.m_posNode);
}

void CPolygon::AddSelectNode(CItemView* pView, const CSelectNode& rec)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr)
        return;
    const CPLPointList& list = m_Outline.m_PointList;
    const int i = IndexOf(list, rec.m_posNode);
    ASSERT(i >= 0);
    if (i < 0)
        return;
    // One record stands for its whole set, as the edits reach every sector; a second one would
    // repeat them.
    for (const CSelectNode& other : pState->m_SelNodes) {
        const int j = IndexOf(list, other.m_posNode);
        if (j >= 0 && IsCorrespondingNode(i, j))
            return;
    }
    pState->m_SelNodes.AddTail(rec);
}

void CPolygon::SelectNodesInRect(CItemView* pView, const CRect& rect)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr)
        return;
    struct Collector {
        CPolygon* pPolygon;
        CItemView* pView;
        const CRect& rect;
        CNodeEditState* pState;
        void Edge(const CNodeWalkStep& step)
        {
            const POSITION node = step.EndNode();
            if (node == nullptr || !rect.PtInRect(pView->DocToClient(step.EndPoint())))
                return;
            CSelectNode rec;
            rec.m_posFigureStart = step.posFigureStart;
            rec.m_posNode = node;
            rec.m_posPrevNode = step.posStartNode;
            pPolygon->AddSelectNode(pView, rec);
        }
        void FigureEnd(const CNodeWalkFigure& figure)
        {
            // The figure's end is unknown while its edges are walked, so it is filled in here for
            // the records still lacking it.
            for (CSelectNode& rec : pState->m_SelNodes) {
                if (rec.m_posFigureEnd == nullptr) {
                    rec.m_posFigureEnd = figure.posEnd;
                    rec.m_posFigureLastNode = figure.posLastNode;
                }
            }
        }
    } collector{this, pView, rect, pState};
    WalkPathNodes(m_Outline.m_PointList, collector);
    // Runs after the walk, when the records have their figure ends.
    for (CSelectNode& rec : pState->m_SelNodes) {
        if (rec.m_nOutKind == kSegmentNone)
            m_Outline.CompleteSelectNode(rec);
    }
}

void CPolygon::DrawEditNodes(CDC* pDC, CItemView* pView)
{
    ASSERT(pView->GetNodeEditState() != nullptr && pView->GetNodeEditState()->m_bActive);
    m_Outline.DrawEditNodes(pDC, pView);
}

void CPolygon::GetNodeButtonState(CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr)
        return;
    BOOL bIn = FALSE, bInBezier = FALSE, bInLine = FALSE, bBoth = FALSE;
    BOOL bCusp = FALSE, bSmooth = FALSE, bSymmetrical = FALSE;
    for (const CSelectNode& rec : pState->m_SelNodes) {
        bIn |= rec.HasInSegment();
        bInBezier |= rec.m_nInKind == kSegmentBezier;
        bInLine |= rec.m_nInKind == kSegmentLine;
        if (!rec.HasBothSegments())
            continue;
        bBoth = TRUE;
        // A kind's button is enabled if some selected node is not yet of that kind: a lone cusp
        // offers smooth and symmetrical, a cusp with a smooth node offers all three.
        bCusp |= rec.m_nNodeKind != kNodeCusp;
        bSmooth |= rec.m_nNodeKind != kNodeSmooth;
        bSymmetrical |= rec.m_nNodeKind != kNodeSymmetrical;
    }
    pView->EnableNodeEditorButton(kNodeButtonElastic, TRUE);
    pView->EnableNodeEditorButton(kNodeButtonAdd, pState->m_SelSegment.m_nKind != kSegmentNone || bIn);
    pView->EnableNodeEditorButton(kNodeButtonDelete, !pState->m_SelNodes.IsEmpty());
    pView->EnableNodeEditorButton(kNodeButtonToLine, bInBezier);
    pView->EnableNodeEditorButton(kNodeButtonToCurve, bInLine);
    pView->EnableNodeEditorButton(kNodeButtonReduce, bBoth);
    pView->EnableNodeEditorButton(kNodeButtonCusp, bCusp);
    pView->EnableNodeEditorButton(kNodeButtonSmooth, bSmooth);
    pView->EnableNodeEditorButton(kNodeButtonSymmetrical, bSymmetrical);
    // Off whatever is selected, as the sector rule depends on the outline's figure structure.
    for (int nControl : {kNodeButtonJoin, kNodeButtonBreak, kNodeButtonAutoJoin, kNodeButtonExtract})
        pView->EnableNodeEditorButton(nControl, FALSE);
}
