/*
 * Turns the edited path into figures of sections, each section flagged when the node it ends at is
 * selected. WalkPathNodes drives a local builder that gathers sections and hands a figure over at
 * the next moveto, after a closing edge and once more after the walk.
 */
#include "Dudoviza/items/nodeeditstate.h"

#include "Dudoviza/items/editsections.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/pathnodewalk.h"
#include "platform/core/debug.h"

#include <unordered_set>

CNodeEditState::CNodeEditState() = default;

void CNodeEditState::BuildEditFigures(CItemView* /*pView*/, CEditFigureList& out)
{
    if (!m_bActive)
        return;
    CGItem* pItem = m_Item.m_pItem;
    ASSERT(pItem != nullptr && pItem->IsKindOf(RUNTIME_CLASS(CPolyLine)));
    if (pItem == nullptr || !pItem->IsKindOf(RUNTIME_CLASS(CPolyLine)))
        return;
    // A set, so that the look-up for each edge does not walk the selection list again.
    std::unordered_set<POSITION> selected;
    for (const CSelectNode& rec : m_SelNodes)
        selected.insert(rec.m_posNode);
    struct Builder {
        std::unordered_set<POSITION>& selected;
        CEditFigureList& out;
        CEdit_Figure figure;
        void Flush()
        {
            if (!figure.IsEmpty())
                out.AddTail(figure);
            figure.RemoveAll();
        }
        void Edge(const CNodeWalkStep& step)
        {
            CEdit_BezierSect sect;
            const CPathEdge& e = step.edge;
            switch (e.kind) {
            case CPathEdge::kMove:
                Flush();
                sect.m_nKind = kSectMove;
                sect.m_ptEnd = e.p0;
                break;
            case CPathEdge::kLine:
            case CPathEdge::kClosingLine:
                sect.m_nKind = e.kind == CPathEdge::kLine ? kSectLine : kSectCloseLine;
                sect.m_ptStart = e.p0;
                sect.m_ptEnd = e.p1;
                break;
            default:
                sect.m_nKind = e.kind == CPathEdge::kBezier ? kSectCurve : kSectCloseCurve;
                sect.m_ptStart = e.p0;
                sect.m_ptControl1 = e.p1;
                sect.m_ptControl2 = e.p2;
                sect.m_ptEnd = e.p3;
                break;
            }
            // Selection records hold nodes, never close points, so a closing section carries no
            // flag.
            sect.m_bSelected = !step.IsClosing() && selected.count(step.posLast) != 0;
            figure.AddTail(sect);
            // The closed figure goes out at once; a moveto that follows finds the builder empty
            // and adds nothing.
            if (step.IsClosing())
                Flush();
        }
        void FigureEnd(const CNodeWalkFigure&) {}
    } builder{selected, out, {}};
    WalkPathNodes(static_cast<CPolyLine*>(pItem)->m_PointList, builder);
    // An open last figure meets neither a closing edge nor another moveto, so it is handed over
    // here.
    builder.Flush();
}
