/*
 * Supplies the behaviour that drawing items share: painting, bounds, hit testing, snapping,
 * attributes and storage. Painting runs in two stages: DrawPath, by way of DrawPathMatrix, records
 * the outline from GetPath as a GDI path, and the caller then strokes or fills it, which uses the
 * path up. Bounds are cached in m_rcBounds and computed again on demand when m_bBoundsValid is
 * off; they hold the bare geometry, and GetBoundRect adds the line width. A shape therefore has to
 * supply RecalcBoundRect and either GetPath or its own drawing.
 */
#include "Dudoviza/items/gitem.h"

#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/attributeundo.h"
#include "Dudoviza/items/envelopeframe.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/layeritemlist.h"
#include "Dudoviza/items/linepencache.h"
#include "Dudoviza/items/polydraw.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CGItem, CObject, 1)

namespace {

// The file version of the current format, answered for items that are in no document.
constexpr WORD kCurrentDocVersion = 0xF1F0;

BOOL Fills(const CFillStruct& fill)
{
    return fill.m_nKind != FILL_NONE;
}

// Widths up to 1e-6 count as no line, so rounding noise around zero does not produce a stroke.
BOOL Strokes(const CLineCharacter& line)
{
    return line.m_dWidth > 1e-6;
}

// The fill brush of Draw, DrawInRect and DrawTransformed: selected with the fill rule of the
// kind while the object lives, put back after.
class FillBrushScope {
public:
    FillBrushScope(CDC* pDC, const CFillStruct& fill) : m_pDC(pDC)
    {
        // Without a fill m_pOld stays null, which tells the destructor to leave the DC alone.
        if (!Fills(fill))
            return;
        m_brush.CreateSolidBrush(fill.m_Color.GetCachedRGB());
        m_pOld = pDC->SelectObject(&m_brush);
        // The fill mode stays on the DC after the scope ends, so other code that fills has to set
        // its own first, as FillWhite does.
        pDC->SetPolyFillMode(fill.m_nKind == FILL_EVENODD ? ALTERNATE : WINDING);
    }
    // This body runs before m_brush is destroyed, so the brush is out of the DC by the time GDI
    // deletes it.
    ~FillBrushScope()
    {
        if (m_pOld != nullptr)
            m_pDC->SelectObject(m_pOld);
    }
    // A copy would put the old brush back a second time, possibly after another one had been
    // selected.
    FillBrushScope(const FillBrushScope&) = delete;
    FillBrushScope& operator=(const FillBrushScope&) = delete;

private:
    CDC* m_pDC;
    CBrush m_brush;
    CBrush* m_pOld = nullptr;
};

// A pen selected while the object lives.
class PenScope {
public:
    // The scope does not own the pen. The pen must be declared before the scope, so that it is
    // destroyed after the scope has taken it out of the DC.
    PenScope(CDC* pDC, CPen* pPen) : m_pDC(pDC), m_pOld(pDC->SelectObject(pPen)) {}
    ~PenScope()
    {
        if (m_pOld != nullptr)
            m_pDC->SelectObject(m_pOld);
    }
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    CDC* m_pDC;
    CPen* m_pOld;
};

} // namespace

CGItem::CGItem() = default;

// Selection, id, owning list and envelope are not taken over. The envelope must not be shared,
// because the destructor deletes it and two items would delete the same one.
CGItem::CGItem(const CGItem& other)
    : CObject(), m_LineCharacter(other.m_LineCharacter), m_FillStruct(other.m_FillStruct),
      m_bBoundsValid(other.m_bBoundsValid), m_nType(other.m_nType), m_rcBounds(other.m_rcBounds)
{
}

CGItem::~CGItem()
{
    delete m_pEnvelope;
}

void CGItem::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        // The rectangle goes into the archive as it stands, so moved bounds are brought up to date
        // before it is written.
        RefreshMovedBounds();
        ar << m_LineCharacter << m_FillStruct << m_ptRotateOffset << m_nType << m_rcBounds;
    } else {
        ar >> m_LineCharacter >> m_FillStruct >> m_ptRotateOffset >> m_nType >> m_rcBounds;
    }
}

void CGItem::AssertValid() const
{
    CObject::AssertValid();
}

void CGItem::Dump(CDumpContext& dc) const
{
    CObject::Dump(dc);
    dc << "item type " << m_nType << ", id " << m_nID << "\n";
}

// With a line width of 2, a geometry from 0 to 10 gives -1 to 11, as half the width lies on each
// side. With bGeometryOnly set it stays 0 to 10.
CFRect CGItem::GetBoundRect(BOOL bGeometryOnly)
{
    if (!m_bBoundsValid)
        RecalcBoundRect();
    CFRect rect(m_rcBounds);
    if (!bGeometryOnly) {
        const double half = m_LineCharacter.m_dWidth / 2.0;
        rect.InflateRect(half, half);
    }
    return rect;
}

// Unlike the copy constructor, this also takes over the selection. The target is left without an
// owning list, so GetLayer gives null until it is put into one.
void CGItem::CopyFrom(const CGItem& other)
{
    m_LineCharacter.Copy(other.m_LineCharacter);
    m_FillStruct.Copy(other.m_FillStruct);
    m_nType = other.m_nType;
    m_bSelected = other.m_bSelected;
    m_bBoundsValid = other.m_bBoundsValid;
    m_rcBounds = other.m_rcBounds;
    m_pGraphes = nullptr;
}

// A derived class has to override this, or its copy would be a bare CGItem without its shape.
CGItem* CGItem::Clone(int nFlag)
{
    ASSERT(nFlag == 1);
    return new CGItem(*this);
}

CGItem* CGItem::TurnIntoCurves()
{
    return this;
}

double CGItem::GetHitDistance(CFPoint point, CItemView* pView)
{
    // The whole line width, not half: a point just beside a thin line still hits it.
    const double d = GetDistance(point) - m_LineCharacter.m_dWidth;
    if (d < 0.0)
        return 0.0;
    // The limit is 8 after zooming, while the result stays in document units: at zoom 2 a distance
    // of 3 gives 6 and is returned as 3, but a distance of 4 gives 8 and is a miss.
    if (d * pView->GetViewZoom().m_dZoom >= 8.0)
        return kNoHitDistance;
    return d;
}

// GDI does the inside test: the outline becomes the clip region of the view's DC, and the point is
// inside when it is visible there. Without a DC the answer is FALSE.
BOOL CGItem::PtInArea(CItemView* pView, CFPoint point)
{
    CDC* pDC = pView->GetViewDC();
    if (pDC == nullptr)
        return FALSE;
    pView->PrepareDC(pDC);
    DrawPath(pDC, pView);
    // Without an outline there is no path to clip with, and the window's whole area must not
    // count as the item's.
    BOOL bInside = FALSE;
    if (pDC->SelectClipPath(RGN_COPY))
        bInside = pDC->PtVisible(pView->DocToLogical(point));
    pView->ReleaseViewDC(pDC);
    return bInside;
}

void CGItem::RecalcBoundRect()
{
    ASSERT(!"CGItem::RecalcBoundRect: the item has no shape of its own");
}

// The line width widens the rectangle equally on opposite sides, so with the GetBoundRect above
// both flags give the same centre.
CFPoint CGItem::GetCenter(BOOL bOuter)
{
    return GetBoundRect(bOuter == 0).CenterPoint();
}

void CGItem::GetClosePaths(CClosePathList& /*list*/)
{
}

void CGItem::GetPath(CPath& /*path*/)
{
}

BOOL CGItem::Draw(CDC* pDC, CItemView* pView)
{
    ASSERT_VALID(this);
    pDC->SetMiterLimit(static_cast<float>(m_LineCharacter.m_dMiterLimit));
    BOOL bResult = FALSE;
    {
        FillBrushScope fillBrush(pDC, m_FillStruct);
        // The path is recorded before the pen is selected; this works because GDI applies the pen
        // when the path is stroked.
        bResult = DrawPath(pDC, pView);
        CPen ownPen;
        PenScope linePen(pDC, LinePenFor(&m_LineCharacter, pView, &ownPen));
        if (Fills(m_FillStruct) && Strokes(m_LineCharacter))
            pDC->StrokeAndFillPath();
        else if (Strokes(m_LineCharacter))
            pDC->StrokePath();
        else if (Fills(m_FillStruct))
            pDC->FillPath();
    }
    // This comes after the block above has ended, so the item's pen and brush are already out of
    // the DC when the frame is drawn.
    DrawTracker(pView, pDC);
    return bResult;
}

BOOL CGItem::DrawInRect(CDC* pDC, CItemView* pView, const CFRect& rcUpdate)
{
    // Bounds that a geometry change left stale are computed first: an item never asked
    // for its bounds would otherwise be left out of every picture.
    if (!RectsOverlap(GetBoundRect(TRUE), rcUpdate))
        return TRUE;
    // A drawing pass that keeps pens lends this item one of them.
    CPen ownPen;
    PenScope linePen(pDC, LinePenFor(&m_LineCharacter, pView, &ownPen));
    pDC->SetMiterLimit(static_cast<float>(m_LineCharacter.m_dMiterLimit));
    FillBrushScope fillBrush(pDC, m_FillStruct);
    const BOOL bResult = DrawPath(pDC, pView);
    // A path is used up by painting it, so a filled and stroked item is painted in one go:
    // the fill first, the stroke over it.
    if (Fills(m_FillStruct) && Strokes(m_LineCharacter))
        pDC->StrokeAndFillPath();
    else if (Fills(m_FillStruct))
        pDC->FillPath();
    else if (Strokes(m_LineCharacter))
        pDC->StrokePath();
    return bResult;
}

BOOL CGItem::DrawTransformed(CDC* pDC, CItemView* pView, const CFMatrix& matrix)
{
    CPen pen;
    if (m_bSelected) {
        pen.CreatePen(PS_DASH, 1, RGB(0, 0, 255));
    } else {
        // The width is at least 1 and fractions are dropped: at zoom 2 a width of 0.3 gives 1, and
        // a width of 1.8 gives 3.
        const double w = std::max(pView->GetViewZoom().m_dZoom * m_LineCharacter.m_dWidth, 1.0);
        pen.CreatePen(PS_SOLID, TruncToInt(w), m_LineCharacter.m_Color.GetCachedRGB());
    }
    PenScope linePen(pDC, &pen);
    pDC->SetMiterLimit(static_cast<float>(m_LineCharacter.m_dMiterLimit));
    FillBrushScope fillBrush(pDC, m_FillStruct);
    const BOOL bResult = DrawPathMatrix(pDC, pView, matrix);
    // The outline is stroked even when the line width is zero, so an item without a line still
    // shows in this picture.
    if (Fills(m_FillStruct))
        pDC->StrokeAndFillPath();
    else
        pDC->StrokePath();
    return bResult;
}

// Leaves a finished path in the DC and paints nothing; the caller strokes or fills it. An item
// without figures returns TRUE without opening a path.
BOOL CGItem::DrawPathMatrix(CDC* pDC, CItemView* pView, const CFMatrix& matrix)
{
    CPath path;
    GetPath(path);
    const INT_PTR nFigures = path.m_FigureArray.GetSize();
    if (nFigures == 0)
        return TRUE;
    ASSERT(pView != nullptr);
    if (pView == nullptr)
        return FALSE;
    pDC->BeginPath();
    INT_PTR nLargest = 0;
    for (INT_PTR i = 0; i < nFigures; ++i)
        nLargest = std::max(nLargest, path.m_FigureArray[i].m_PointArray.GetSize());
    // One pair of buffers serves the whole path: figures of 5, 12 and 7 points need room for 12.
    // PolyDrawPoints gets the figure's own count, so entries left from a longer figure are not
    // drawn.
    std::vector<POINT> points(static_cast<size_t>(nLargest));
    std::vector<BYTE> types(static_cast<size_t>(nLargest));
    for (INT_PTR i = 0; i < nFigures; ++i) {
        const CArray<CPLPoint>& figure = path.m_FigureArray[i].m_PointArray;
        const INT_PTR n = figure.GetSize();
        for (INT_PTR k = 0; k < n; ++k) {
            // The matrix works in document coordinates, so it has to be applied before the
            // conversion to logical ones.
            points[k] = pView->DocToLogical(matrix.TransformPoint(figure[k]));
            types[k] = PLTypeToPolyDrawType(figure[k].type);
        }
        PolyDrawPoints(pDC, points.data(), types.data(), static_cast<int>(n));
    }
    pDC->EndPath();
    return TRUE;
}

BOOL CGItem::DrawPath(CDC* pDC, CItemView* pView)
{
    return DrawPathMatrix(pDC, pView, CFMatrix());
}

// Paints the item's area white whatever its own fill is. FillPath uses no pen, so the line itself
// is not painted.
void CGItem::FillWhite(CDC* pDC, CItemView* pView, const CFMatrix& matrix)
{
    CGdiObject* pOld = pDC->SelectStockObject(WHITE_BRUSH);
    DrawPathMatrix(pDC, pView, matrix);
    pDC->SetPolyFillMode(WINDING);
    pDC->FillPath();
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
}

double CGItem::GetDistance(CFPoint /*point*/)
{
    return kNoHitDistance;
}

void CGItem::DrawTracker(CItemView* pView, CDC* pDC)
{
    const auto drawFrame = [this, pView](CDC* pOn) {
        CGdiObject* pOldBrush = pOn->SelectStockObject(NULL_BRUSH);
        CPen pen(PS_DASH, 1, RGB(255, 255, 0));
        CPen* pOldPen = pOn->SelectObject(&pen);
        // Drawing with XOR makes the frame its own eraser: a second call with unchanged bounds
        // restores the pixels beneath.
        const int nOldRop = pOn->SetROP2(R2_XORPEN);
        const CFRect bounds = GetBoundRect(0);
        const CPoint a = pView->DocToLogical(bounds.TopLeft());
        const CPoint b = pView->DocToLogical(bounds.BottomRight());
        pOn->Rectangle(a.x, a.y, b.x, b.y);
        pOn->SetROP2(nOldRop);
        if (pOldPen != nullptr)
            pOn->SelectObject(pOldPen);
        if (pOldBrush != nullptr)
            pOn->SelectObject(pOldBrush);
    };
    if (pDC != nullptr) {
        // On a DC passed in, the frame appears only for a selected item in the view's own window,
        // which keeps it out of printouts and pictures drawn elsewhere.
        if (pDC->IsPrinting() || !m_bSelected || pDC->GetWindow() != pView->GetViewWindow())
            return;
        drawFrame(pDC);
        return;
    }
    // Without a DC the view's own is borrowed and the selection is not checked, so a caller can
    // also remove the frame of an item it has just deselected.
    CDC* pViewDC = pView->GetViewDC();
    if (pViewDC == nullptr)
        return;
    pView->PrepareDC(pViewDC);
    drawFrame(pViewDC);
    pView->ReleaseViewDC(pViewDC);
}

double CGItem::GetNearestPoint(CItemView* pView, CFPoint point, CFPoint* pOut, unsigned int nMaxPixels)
{
    *pOut = point;
    const CFRect b = GetBoundRect(0);
    const double cx = (b.left + b.right) / 2.0, cy = (b.top + b.bottom) / 2.0;
    // The centre, the corners and the side middles of the bounds, line width included. The centre
    // comes first and wins a tie, because a later candidate must be strictly nearer.
    const CFPoint candidates[] = {CFPoint(cx, cy),        CFPoint(b.left, b.top),    CFPoint(cx, b.top),
                                  CFPoint(b.right, b.top), CFPoint(b.right, cy),      CFPoint(b.right, b.bottom),
                                  CFPoint(cx, b.bottom),   CFPoint(b.left, b.bottom), CFPoint(b.left, cy)};
    const double zoom = pView->GetViewZoom().m_dZoom;
    double best = kNoHitDistance;
    for (const CFPoint& candidate : candidates) {
        const double d = PointDistance(candidate, point);
        // At zoom 2 with nMaxPixels 8, a candidate 3 away gives 6 and qualifies, while one 4 away
        // gives 8 and does not. If none qualifies, *pOut keeps the input point and kNoHitDistance
        // is returned.
        if (d * zoom < nMaxPixels && d < best) {
            *pOut = candidate;
            best = d;
        }
    }
    return best;
}

double CGItem::GetNearestPointEx(void* /*pUnused*/, CFPoint point, CFPoint* pOut, int /*nUnused*/)
{
    *pOut = point;
    return kNoHitDistance;
}

void CGItem::SetFillStruct(const CFillStruct& fill)
{
    m_FillStruct = fill;
}

// Mode 0 keeps the item's colour and width, 1 takes the new colour, 2 takes the new width and 3
// takes both. The other line attributes are taken over in each mode.
void CGItem::SetLineCharacter(const CLineCharacter& line, BYTE nMode)
{
    ASSERT(nMode <= 3);
    if (nMode > 3)
        nMode = 0;
    // Both values are saved first because Copy overwrites them. The cached bounds stay valid, as
    // they do not include the width.
    const COLORSTRUCT color = m_LineCharacter.m_Color;
    const double dWidth = m_LineCharacter.m_dWidth;
    m_LineCharacter.Copy(line);
    if (nMode == 0 || nMode == 2)
        m_LineCharacter.m_Color.SetColorData(color.GetData());
    if (nMode == 0 || nMode == 1)
        m_LineCharacter.m_dWidth = dWidth;
}

void CGItem::SaveFillStruct(CFillUndoRecord& record)
{
    record.AppendFill(this, m_FillStruct);
}

void CGItem::SaveLineCharacter(CStrokeUndoRecord& record)
{
    record.AppendLineCharacter(this, m_LineCharacter);
}

// The entries carry no check against the item here, so items must be restored in the order in
// which they were saved, handing the same pos from one to the next.
void CGItem::RestoreFillStruct(CFillUndoRecord& record, POSITION& pos)
{
    m_FillStruct = record.GetNextFill(pos);
}

void CGItem::RestoreLineCharacter(CStrokeUndoRecord& record, POSITION& pos)
{
    m_LineCharacter.Copy(record.GetNextLineCharacter(pos));
}

BOOL CGItem::IsPathItem()
{
    // Types are excluded by name, so a newly added type counts as a path item unless it is listed
    // here.
    return m_nType != ITEM_TEXT && m_nType != ITEM_IMAGE && m_nType != ITEM_EPS && m_nType != ITEM_CLIP;
}

void CGItem::OnEditLButtonDown(CItemView* /*pView*/, UINT /*nFlags*/, CPoint /*point*/)
{
}

void CGItem::OnEditLButtonUp(CItemView* /*pView*/, UINT /*nFlags*/, CPoint /*point*/)
{
}

void CGItem::OnEditMouseMove(CItemView* /*pView*/, UINT /*nFlags*/, CPoint /*point*/)
{
}

CFRect CGItem::GetInkBounds()
{
    return GetBoundRect(FALSE);
}

CLayer* CGItem::GetLayer() const
{
    ASSERT_VALID(this);
    return m_pGraphes != nullptr ? m_pGraphes->GetLayer() : nullptr;
}

CAllLayer* CGItem::GetAllLayer() const
{
    return m_pGraphes != nullptr ? m_pGraphes->GetAllLayer() : nullptr;
}

WORD CGItem::GetDocVersion() const
{
    return m_pGraphes != nullptr ? m_pGraphes->GetDocVersion() : kCurrentDocVersion;
}

BOOL CGItem::HasEnvelope() const
{
    return m_pEnvelope != nullptr && m_pEnvelope->m_bActive;
}

BOOL CGItem::IsInsideRect(CFPoint p1, CFPoint p2)
{
    CFRect area;
    area.SetRectPoints(p1, p2);
    const CFRect bounds = GetBoundRect(1);
    // Two opposite corners are enough for upright rectangles. With an area from 0 to 10 both ways,
    // bounds from 2 to 8 are inside, while bounds from 2 to 12 fail at the second corner. The line
    // width does not count.
    return PointRectDistance(area, bounds.TopLeft()) == 0.0 && PointRectDistance(area, bounds.BottomRight()) == 0.0;
}

void CGItem::RefreshClosePaths(CClosePathList& list)
{
    // The list is emptied first so that paths from an earlier call do not remain beside the new
    // ones.
    list.RemoveAll();
    GetClosePaths(list);
}

BOOL CGItem::EraseOutline(CDC* pDC, CItemView* pView)
{
    CPen white(PS_SOLID, 3, RGB(255, 255, 255));
    PenScope pen(pDC, &white);
    const BOOL bResult = DrawPath(pDC, pView);
    pDC->StrokePath();
    return bResult;
}

void CGItem::CopyPathToPolyLine(CPolyLine* pTarget)
{
    CPath path;
    GetPath(path);
    PathToPolyLine(path, pTarget);
}
