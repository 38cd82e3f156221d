// Opening, joining and extracting the figures of a path item. Breaking and joining work on
// the section form (editsections.h) built from the node selection, and write it back; the
// selection is emptied, since every position it held is gone.
#include "Dudoviza/items/gpolyline.h"

#include "Dudoviza/items/editsections.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/layeritemlist.h"
#include "Dudoviza/items/nodeeditstate.h"
#include "platform/core/debug.h"

#include <vector>

namespace {

using CFigurePoints = std::vector<CPLPoint>;

// The section form of the path under editing and the record of its old points; null state
// when node editing is not on this path.
class CFigureEdit {
public:
    CFigureEdit(CPolyLine* pPath, CItemView* pView)
        : m_pPath(pPath), m_pView(pView), m_pState(pView->GetNodeEditState()), m_Before(pPath->m_PointList)
    {
        // Without node editing on this path there is no selection to work from: nothing is
        // built, so nothing is written back.
        if (m_pState == nullptr || !m_pState->IsEditing() || m_pState->GetItem() != pPath)
            m_pState = nullptr;
    }
    BOOL IsOn() const { return m_pState != nullptr; }

    // Erases the marks, builds the sections and empties the selection and the list.
    void Begin()
    {
        m_pPath->DrawSelectedNodesOnView(m_pView);
        m_pState->BuildEditFigures(m_pView, m_Figures);
        m_pState->m_SelNodes.RemoveAll();
        m_pState->m_SelSegment.m_nKind = kSegmentNone;
        m_pPath->m_PointList.RemoveAll();
    }
    void End()
    {
        m_pPath->InvalidateBounds();
        m_pPath->Invalidate(m_pView, TRUE);
        if (CLayerItemList* pList = m_pPath->GetGraphes())
            pList->AddPolyLineShapeUndo(m_pPath, m_Before);
        m_pView->UpdateNodeEditorButtons();
    }

    CEditFigureList m_Figures{10};

private:
    CPolyLine* m_pPath;
    CItemView* m_pView;
    CNodeEditState* m_pState;
    CPLPointList m_Before;
};

// The point a closing section puts down as its close point, made an ordinary end.
void OpenClosePoint(CFigurePoints& piece)
{
    if (!piece.empty() && piece.back().type == PL_CLOSEFIGURE) {
        const BOOL bCurve = piece.size() >= 3 && piece[piece.size() - 2].type == PL_BEZIERTO;
        piece.back().type = bCurve ? PL_BEZIERTO : PL_LINETO;
    }
}

// The figure's pieces, cut after every selected node (BREAK).
std::vector<CFigurePoints> BreakFigure(const CEdit_Figure& figure)
{
    std::vector<CFigurePoints> pieces;
    CFigurePoints current;
    BOOL bMoveSelected = FALSE;
    BOOL bClosed = FALSE;
    auto endPiece = [&]() {
        pieces.push_back(current);
        current.clear();
    };
    for (const CEdit_BezierSect& sect : figure) {
        switch (sect.m_nKind) {
        case kSectMove:
            ASSERT(current.empty());
            current.push_back(CPLPoint(sect.m_ptEnd, PL_MOVETO));
            bMoveSelected = sect.m_bSelected;
            break;
        case kSectLine:
            current.push_back(CPLPoint(sect.m_ptEnd, PL_LINETO));
            break;
        case kSectCurve:
            current.push_back(CPLPoint(sect.m_ptControl1, PL_BEZIERTO));
            current.push_back(CPLPoint(sect.m_ptControl2, PL_BEZIERTO));
            current.push_back(CPLPoint(sect.m_ptEnd, PL_BEZIERTO));
            break;
        case kSectCloseLine:
            current.push_back(CPLPoint(sect.m_ptEnd, PL_CLOSEFIGURE));
            bClosed = TRUE;
            endPiece();
            continue;
        case kSectCloseCurve:
            current.push_back(CPLPoint(sect.m_ptControl1, PL_BEZIERTO));
            current.push_back(CPLPoint(sect.m_ptControl2, PL_BEZIERTO));
            current.push_back(CPLPoint(sect.m_ptEnd, PL_CLOSEFIGURE));
            bClosed = TRUE;
            endPiece();
            continue;
        default:
            break;
        }
        if ((sect.m_nKind == kSectLine || sect.m_nKind == kSectCurve) && sect.m_bSelected) {
            endPiece();
            current.push_back(CPLPoint(sect.m_ptEnd, PL_MOVETO));
        }
    }
    if (current.size() > 1)
        pieces.push_back(current);
    // Drop the one-point pieces a cut at an open figure's end leaves.
    std::erase_if(pieces, [](const CFigurePoints& piece) { return piece.size() <= 1; });
    if (!bClosed || pieces.empty())
        return pieces;
    if (bMoveSelected) {
        OpenClosePoint(pieces.back());
    } else if (pieces.size() > 1) {
        // Cut exactly at the selected nodes: the run through the old start joins up.
        OpenClosePoint(pieces.back());
        pieces.back().insert(pieces.back().end(), pieces.front().begin() + 1, pieces.front().end());
        pieces.erase(pieces.begin());
    }
    return pieces;
}

// Which end of a figure was selected.
enum class JoinEnd { kStart, kLast };

struct SelectedEnd {
    POSITION figure = nullptr;
    JoinEnd end = JoinEnd::kStart;
};

// The selected figure ends in path order; bSelfJoin when some figure has both.
struct SelectedEnds {
    std::vector<SelectedEnd> ends;
    std::vector<POSITION> selfJoined;
};

BOOL IsLastEndSelected(const CEdit_Figure& figure)
{
    return figure.GetCount() > 1 && figure.GetTail().m_bSelected && !figure.GetTail().IsClosing();
}

SelectedEnds FindSelectedEnds(CEditFigureList& figures)
{
    SelectedEnds found;
    for (POSITION pos = figures.GetHeadPosition(); pos != nullptr; figures.GetNext(pos)) {
        const CEdit_Figure& figure = figures.GetAt(pos);
        const BOOL bStart = figure.GetHead().m_bSelected;
        const BOOL bLast = IsLastEndSelected(figure);
        if (bStart)
            found.ends.push_back({pos, JoinEnd::kStart});
        if (bLast)
            found.ends.push_back({pos, JoinEnd::kLast});
        if (bStart && bLast)
            found.selfJoined.push_back(pos);
    }
    return found;
}

CFPoint FigureEndPoint(const CEdit_Figure& figure, JoinEnd end)
{
    return end == JoinEnd::kStart ? figure.GetHead().m_ptEnd : figure.GetTail().m_ptEnd;
}

// Moves a figure end to pt, with the section that starts there.
void MoveEnd(CEdit_Figure& figure, JoinEnd end, const CFPoint& pt)
{
    if (end == JoinEnd::kLast) {
        figure.GetTail().m_ptEnd = pt;
        return;
    }
    POSITION pos = figure.GetHeadPosition();
    figure.GetNext(pos).m_ptEnd = pt;
    if (pos != nullptr)
        figure.GetAt(pos).m_ptStart = pt;
}

// Every section of from after its move section, appended to to.
void AppendAfterMove(CEdit_Figure& to, const CEdit_Figure& from)
{
    POSITION pos = from.GetHeadPosition();
    from.GetNext(pos);
    while (pos != nullptr)
        to.AddTail(from.GetNext(pos));
}

// from after its move section, reversed section by section, put at the head of to, and a new
// move section to the start of the first: from runs backwards into to.
void PrependReversed(CEdit_Figure& to, const CEdit_Figure& from)
{
    POSITION pos = from.GetHeadPosition();
    from.GetNext(pos);
    while (pos != nullptr) {
        CEdit_BezierSect sect = from.GetNext(pos);
        sect.Reverse();
        to.AddHead(sect);
    }
    CEdit_BezierSect move;
    move.m_nKind = kSectMove;
    move.m_ptEnd = to.GetHead().m_ptStart;
    to.AddHead(move);
}

// from after its move section, from the last section to the first, reversed, appended to to.
void AppendReversed(CEdit_Figure& to, const CEdit_Figure& from)
{
    POSITION stop = from.GetHeadPosition();
    for (POSITION pos = from.GetTailPosition(); pos != nullptr && pos != stop;) {
        CEdit_BezierSect sect = from.GetPrev(pos);
        sect.Reverse();
        to.AddTail(sect);
    }
}

CEdit_BezierSect LineSection(const CFPoint& from, const CFPoint& to)
{
    CEdit_BezierSect line;
    line.m_nKind = kSectLine;
    line.m_ptStart = from;
    line.m_ptEnd = to;
    return line;
}

// Turns a figure's move section into a line from pt.
void MoveToLineFrom(CEdit_Figure& figure, const CFPoint& pt)
{
    CEdit_BezierSect& move = figure.GetHead();
    move.m_nKind = kSectLine;
    move.m_ptStart = pt;
}

} // namespace

// ---- BREAK

void CPolyLine::BreakNodes(CItemView* pView)
{
    CFigureEdit edit(this, pView);
    if (!edit.IsOn())
        return;
    edit.Begin();
    for (const CEdit_Figure& figure : edit.m_Figures) {
        for (const CFigurePoints& piece : BreakFigure(figure)) {
            for (const CPLPoint& point : piece)
                m_PointList.AddTail(point);
        }
    }
    edit.End();
}

// ---- JOIN and AUTOJOIN

void CPolyLine::AutoJoinNodes(CItemView* pView)
{
    CFigureEdit edit(this, pView);
    if (!edit.IsOn())
        return;
    edit.Begin();
    CEditFigureList& figures = edit.m_Figures;
    const SelectedEnds found = FindSelectedEnds(figures);
    for (POSITION pos : found.selfJoined) {
        CEdit_Figure& figure = figures.GetAt(pos);
        CEdit_BezierSect close = LineSection(figure.GetTail().m_ptEnd, figure.GetHead().m_ptEnd);
        close.m_nKind = kSectCloseLine;
        figure.AddTail(close);
    }
    if (found.selfJoined.empty() && found.ends.size() == 2) {
        const SelectedEnd& a = found.ends[0];
        const SelectedEnd& b = found.ends[1];
        CEdit_Figure& figA = figures.GetAt(a.figure);
        CEdit_Figure& figB = figures.GetAt(b.figure);
        if (a.end == JoinEnd::kLast && b.end == JoinEnd::kStart) {
            MoveToLineFrom(figB, FigureEndPoint(figA, JoinEnd::kLast));
            for (const CEdit_BezierSect& sect : figB)
                figA.AddTail(sect);
            figures.RemoveAt(b.figure);
        } else if (a.end == JoinEnd::kStart && b.end == JoinEnd::kLast) {
            MoveToLineFrom(figA, FigureEndPoint(figB, JoinEnd::kLast));
            for (const CEdit_BezierSect& sect : figA)
                figB.AddTail(sect);
            figures.RemoveAt(a.figure);
        } else if (a.end == JoinEnd::kStart) {
            MoveToLineFrom(figA, FigureEndPoint(figB, JoinEnd::kStart));
            PrependReversed(figA, figB);
            figures.RemoveAt(b.figure);
        } else {
            figA.AddTail(LineSection(FigureEndPoint(figA, JoinEnd::kLast), FigureEndPoint(figB, JoinEnd::kLast)));
            AppendReversed(figA, figB);
            figures.RemoveAt(b.figure);
        }
    }
    ApplyEditFigures(this, figures);
    edit.End();
}

void CPolyLine::JoinNodes(CItemView* pView)
{
    CFigureEdit edit(this, pView);
    if (!edit.IsOn())
        return;
    edit.Begin();
    CEditFigureList& figures = edit.m_Figures;
    const SelectedEnds found = FindSelectedEnds(figures);
    for (POSITION pos : found.selfJoined) {
        CEdit_Figure& figure = figures.GetAt(pos);
        const CFPoint a = FigureEndPoint(figure, JoinEnd::kStart);
        const CFPoint b = FigureEndPoint(figure, JoinEnd::kLast);
        const CFPoint m((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
        MoveEnd(figure, JoinEnd::kStart, m);
        MoveEnd(figure, JoinEnd::kLast, m);
        CEdit_BezierSect& last = figure.GetTail();
        last.m_nKind = last.m_nKind == kSectCurve ? kSectCloseCurve : kSectCloseLine;
    }
    if (found.selfJoined.empty() && found.ends.size() == 2) {
        const SelectedEnd& a = found.ends[0];
        const SelectedEnd& b = found.ends[1];
        CEdit_Figure& figA = figures.GetAt(a.figure);
        CEdit_Figure& figB = figures.GetAt(b.figure);
        const CFPoint ea = FigureEndPoint(figA, a.end);
        const CFPoint eb = FigureEndPoint(figB, b.end);
        const CFPoint m((ea.x + eb.x) / 2.0, (ea.y + eb.y) / 2.0);
        MoveEnd(figA, a.end, m);
        MoveEnd(figB, b.end, m);
        if (a.end == JoinEnd::kLast && b.end == JoinEnd::kStart) {
            AppendAfterMove(figA, figB);
            figures.RemoveAt(b.figure);
        } else if (a.end == JoinEnd::kStart && b.end == JoinEnd::kLast) {
            AppendAfterMove(figB, figA);
            figures.RemoveAt(a.figure);
        } else if (a.end == JoinEnd::kStart) {
            figA.RemoveHead();
            PrependReversed(figA, figB);
            figures.RemoveAt(b.figure);
        } else {
            AppendReversed(figA, figB);
            figures.RemoveAt(b.figure);
        }
    }
    ApplyEditFigures(this, figures);
    edit.End();
}

// ---- EXTRACT

void CPolyLine::ExtractSubpath(CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr || !pState->IsEditing() || pState->GetItem() != this)
        return;
    Invalidate(pView, TRUE);
    POSITION figureStart = nullptr;
    BOOL bOneFigure = !pState->m_SelNodes.IsEmpty();
    for (const CSelectNode& rec : pState->m_SelNodes) {
        if (figureStart == nullptr)
            figureStart = rec.m_posFigureStart;
        bOneFigure &= rec.m_posFigureStart == figureStart;
    }
    if (!bOneFigure || figureStart == nullptr) {
        pView->UpdateNodeEditorButtons();
        return;
    }
    const CPLPointList before(m_PointList);
    DrawSelectedNodesOnView(pView);
    // Every record points into the figure that leaves this list.
    pState->m_SelNodes.RemoveAll();
    pState->m_SelSegment.m_nKind = kSegmentNone;
    CPolyLine* pNew = new CPolyLine;
    POSITION pos = figureStart;
    do {
        const POSITION at = pos;
        pNew->m_PointList.AddTail(m_PointList.GetNext(pos));
        m_PointList.RemoveAt(at);
    } while (pos != nullptr && m_PointList.GetAt(pos).type != PL_MOVETO);
    InvalidateBounds();
    pState->m_Item.m_pItem = pNew;
    if (pView->AddNewItem(pNew) < 0) {
        // Nowhere to put the new path: the source gets its figure back.
        pState->m_Item.m_pItem = this;
        m_PointList.RemoveAll();
        m_PointList.AddTail(const_cast<CPLPointList*>(&before));
        delete pNew;
        Invalidate(pView, TRUE);
        pView->UpdateNodeEditorButtons();
        return;
    }
    if (CLayerItemList* pList = GetGraphes())
        pList->AddPolyLineExtractUndo(this, before, pNew);
    pView->UpdateNodeEditorButtons();
}
