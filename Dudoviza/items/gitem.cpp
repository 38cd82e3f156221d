#include "Dudoviza/items/gitem.h"

#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/envsect.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/geometry/pathcut.h"
#include "Dudoviza/items/attributeundo.h"
#include "Dudoviza/items/envelopeframe.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/layeritemlist.h"
#include "Dudoviza/items/linepencache.h"
#include "Dudoviza/items/polydraw.h"
#include "Dudoviza/output/psexport.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

IMPLEMENT_SERIAL(CGItem, CObject, 1)

namespace {

// The file version of the current format, answered for items that are in no document.
constexpr WORD kCurrentDocVersion = 0xF1F0;

// Geometry narrower than this is not stretched to make up for the line width.
constexpr double kMinCorrectedSize = 1e-6;

BOOL Fills(const CFillStruct& fill)
{
    return fill.m_nKind != FILL_NONE;
}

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
        if (!Fills(fill))
            return;
        m_brush.CreateSolidBrush(fill.m_Color.GetCachedRGB());
        m_pOld = pDC->SelectObject(&m_brush);
        pDC->SetPolyFillMode(fill.m_nKind == FILL_EVENODD ? ALTERNATE : WINDING);
    }
    ~FillBrushScope()
    {
        if (m_pOld != nullptr)
            m_pDC->SelectObject(m_pOld);
    }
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

// The pieces of a split or cut outline as a new path item with this item's attributes; null
// when nothing results.
CGItem* PathItemOf(const CPath& pieces, const CGItem& item)
{
    if (pieces.m_FigureArray.IsEmpty())
        return nullptr;
    CPolyLine* pPath = new CPolyLine;
    PathToPolyLine(pieces, pPath);
    pPath->m_FillStruct = item.m_FillStruct;
    pPath->m_LineCharacter.Copy(item.m_LineCharacter);
    return pPath;
}

} // namespace

CGItem::CGItem() = default;

CGItem::CGItem(const CGItem& other)
    : CObject(), m_LineCharacter(other.m_LineCharacter), m_FillStruct(other.m_FillStruct), m_nType(other.m_nType),
      m_rcBounds(other.m_rcBounds), m_bBoundsValid(other.m_bBoundsValid)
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

CGItem* CGItem::Clone(int nFlag)
{
    ASSERT(nFlag == 1);
    return new CGItem(*this);
}

CGItem* CGItem::TurnIntoCurves()
{
    return this;
}

CGItem* CGItem::SplitBy(const CFigure* pCutter)
{
    CPath outline, pieces;
    GetPath(outline);
    for (INT_PTR i = 0; i < outline.m_FigureArray.GetSize(); ++i) {
        CFigure split;
        SplitFigureByFigure(&outline.m_FigureArray[i], pCutter, &split);
        if (!split.m_PointArray.IsEmpty())
            pieces.m_FigureArray.Add(split);
    }
    return PathItemOf(pieces, *this);
}

CGItem* CGItem::CutBy(const CFigure* pCutter, int nKeepSide, int bJoin)
{
    CPath outline, pieces;
    GetPath(outline);
    CutPathByFigure(&outline, pCutter, &pieces, nKeepSide, bJoin);
    return PathItemOf(pieces, *this);
}

double CGItem::GetHitDistance(CFPoint point, CItemView* pView)
{
    // The whole line width, not half: a point just beside a thin line still hits it.
    const double d = GetDistance(point) - m_LineCharacter.m_dWidth;
    if (d < 0.0)
        return 0.0;
    if (d * pView->GetViewZoom().m_dZoom >= 8.0)
        return kNoHitDistance;
    return d;
}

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

// The shape operations of the base stand for those every shape provides; an item that
// reaches them keeps its shape.
void CGItem::Offset(double /*dx*/, double /*dy*/)
{
    ASSERT(!"CGItem::Offset: the item has no shape of its own");
}

CGItem* CGItem::Rotate(CFPoint centre, double angle)
{
    return RotateCS(centre, CFComplex(std::cos(angle), std::sin(angle)));
}

CGItem* CGItem::RotateCS(CFPoint /*centre*/, CFComplex /*cs*/)
{
    ASSERT(!"CGItem::RotateCS: the item has no shape of its own");
    return this;
}

void CGItem::Scale(double /*sx*/, double /*sy*/)
{
    ASSERT(!"CGItem::Scale: the item has no shape of its own");
}

void CGItem::ScaleContents(double sx, double sy)
{
    Scale(sx, sy);
}

void CGItem::ScaleFromOrigin(double sx, double sy, BOOL bExactOuter)
{
    if (!bExactOuter) {
        CFPoint c = GetCenter(0);
        ScaleContents(sx, sy);
        c.Scale(sx, sy);
        MoveCenterTo(c.x, c.y);
        return;
    }
    const CFRect outer = GetBoundRect(0);
    CFPoint c = GetCenter(1);
    c.Scale(sx, sy);
    // A group's members keep their own line widths.
    if (m_nType != ITEM_GROUP)
        CorrectForLineWidth(outer, sx, sy);
    Scale(sx, sy);
    MoveCenterTo(c.x, c.y);
}

void CGItem::CorrectForLineWidth(const CFRect& outer, double& sx, double& sy) const
{
    const double w = m_LineCharacter.m_dWidth;
    const auto correct = [w](double f, double outerSize, double geometrySize) {
        if (!(geometrySize > kMinCorrectedSize))
            return f;
        const double s = f <= 0.0 ? -1.0 : 1.0;
        const double g = (outerSize * f - s * w) / geometrySize;
        // Shrinking below the line width itself would turn the factor round and mirror the
        // item; it is then scaled as asked, without the correction.
        if (!(s * g > 0.0))
            return f;
        return g;
    };
    sx = correct(sx, outer.Width(), m_rcBounds.Width());
    sy = correct(sy, outer.Height(), m_rcBounds.Height());
}

CGItem* CGItem::AxisScaleCS(CFPoint centre, CFComplex direction, double factor)
{
    direction.Unitize();
    // The rotations may put another item in this one's place; the rest goes on that one.
    CGItem* pItem = this;
    pItem->Offset(-centre.x, -centre.y);
    pItem = pItem->RotateCS(CFPoint(0.0, 0.0), Conjugate(direction));
    pItem->Scale(1.0, factor);
    pItem = pItem->RotateCS(CFPoint(0.0, 0.0), direction);
    pItem->Offset(centre.x, centre.y);
    return pItem;
}

CGItem* CGItem::AxisScale(CFPoint centre, double angle, double factor)
{
    return AxisScaleCS(centre, CFComplex(std::cos(angle), std::sin(angle)), factor);
}

CGItem* CGItem::Transform(const CFMatrix& /*matrix*/)
{
    ASSERT(!"CGItem::Transform: the item has no shape of its own");
    return this;
}

void CGItem::RecalcBoundRect()
{
    ASSERT(!"CGItem::RecalcBoundRect: the item has no shape of its own");
}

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
        bResult = DrawPath(pDC, pView);
        CPen pen;
        CreateLineCharacterPen(&pen, &m_LineCharacter, pView);
        PenScope linePen(pDC, &pen);
        if (Fills(m_FillStruct) && Strokes(m_LineCharacter))
            pDC->StrokeAndFillPath();
        else if (Strokes(m_LineCharacter))
            pDC->StrokePath();
        else if (Fills(m_FillStruct))
            pDC->FillPath();
    }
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
    CLinePenCache* pPens = pView != nullptr ? pView->GetLinePenCache() : nullptr;
    CPen ownPen;
    CPen* pPen = pPens != nullptr ? pPens->PenFor(&m_LineCharacter, pView) : nullptr;
    if (pPen == nullptr) {
        CreateLineCharacterPen(&ownPen, &m_LineCharacter, pView);
        pPen = &ownPen;
    }
    PenScope linePen(pDC, pPen);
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
        const double w = std::max(pView->GetViewZoom().m_dZoom * m_LineCharacter.m_dWidth, 1.0);
        pen.CreatePen(PS_SOLID, TruncToInt(w), m_LineCharacter.m_Color.GetCachedRGB());
    }
    PenScope linePen(pDC, &pen);
    pDC->SetMiterLimit(static_cast<float>(m_LineCharacter.m_dMiterLimit));
    FillBrushScope fillBrush(pDC, m_FillStruct);
    const BOOL bResult = DrawPathMatrix(pDC, pView, matrix);
    if (Fills(m_FillStruct))
        pDC->StrokeAndFillPath();
    else
        pDC->StrokePath();
    return bResult;
}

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
    std::vector<POINT> points(static_cast<size_t>(nLargest));
    std::vector<BYTE> types(static_cast<size_t>(nLargest));
    for (INT_PTR i = 0; i < nFigures; ++i) {
        const CArray<CPLPoint>& figure = path.m_FigureArray[i].m_PointArray;
        const INT_PTR n = figure.GetSize();
        for (INT_PTR k = 0; k < n; ++k) {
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
        if (pDC->IsPrinting() || !m_bSelected || pDC->GetWindow() != pView->GetViewWindow())
            return;
        drawFrame(pDC);
        return;
    }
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
    const CFPoint candidates[] = {CFPoint(cx, cy),        CFPoint(b.left, b.top),    CFPoint(cx, b.top),
                                  CFPoint(b.right, b.top), CFPoint(b.right, cy),      CFPoint(b.right, b.bottom),
                                  CFPoint(cx, b.bottom),   CFPoint(b.left, b.bottom), CFPoint(b.left, cy)};
    const double zoom = pView->GetViewZoom().m_dZoom;
    double best = kNoHitDistance;
    for (const CFPoint& candidate : candidates) {
        const double d = PointDistance(candidate, point);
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

void CGItem::SetLineCharacter(const CLineCharacter& line, BYTE nMode)
{
    ASSERT(nMode <= 3);
    if (nMode > 3)
        nMode = 0;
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

void CGItem::RestoreFillStruct(CFillUndoRecord& record, POSITION& pos)
{
    m_FillStruct = record.GetNextFill(pos);
}

void CGItem::RestoreLineCharacter(CStrokeUndoRecord& record, POSITION& pos)
{
    m_LineCharacter.Copy(record.GetNextLineCharacter(pos));
}

BOOL CGItem::OutputPSPath(CFile* pFile, int nUnused, CPSExport* pExport)
{
    CPath path;
    GetPath(path);
    pExport->WriteNewPath(pFile);
    return path.WritePostScript(pFile, nUnused, pExport);
}

BOOL CGItem::OutputPS(CFile* pFile, int nUnused, CPSExport* pExport)
{
    pExport->WriteGSave(pFile);
    const BOOL bOk = OutputPSPath(pFile, nUnused, pExport) != 0;
    if (Fills(m_FillStruct)) {
        pExport->WriteGSave(pFile);
        OutputPSFill(pFile, nUnused, pExport);
        pExport->WriteGRestore(pFile);
    }
    if (Strokes(m_LineCharacter)) {
        OutputPSLineStyle(pFile, nUnused, pExport);
        pExport->WriteStroke(pFile);
    }
    pExport->WriteGRestore(pFile);
    return bOk;
}

void CGItem::OutputPSFillWhite(CFile* pFile, int nUnused, CPSExport* pExport)
{
    pExport->WriteGSave(pFile);
    OutputPSPath(pFile, nUnused, pExport);
    pExport->WriteCMYKColor(pFile, 0, 0, 0, 0);
    pExport->WriteFill(pFile);
    pExport->WriteGRestore(pFile);
}

BOOL CGItem::IsPathItem()
{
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

void CGItem::MoveCenterTo(double x, double y)
{
    const CFPoint c = GetCenter(1);
    Offset(x - c.x, y - c.y);
}

void CGItem::FitToRect(const CFRect& r)
{
    const CFRect outer = GetBoundRect(0);
    const CFPoint c = r.CenterPoint();
    MoveCenterTo(c.x, c.y);
    Inflate(r.Width() - outer.Width(), r.Height() - outer.Height());
}

void CGItem::Inflate(double dw, double dh)
{
    const CFRect outer = GetBoundRect(0);
    const double wo = outer.right - outer.left, ho = outer.bottom - outer.top;
    if (!(wo >= kMinCorrectedSize && ho >= kMinCorrectedSize))
        return;
    double sx = dw / wo + 1.0, sy = dh / ho + 1.0;
    if (m_nType != ITEM_GROUP)
        CorrectForLineWidth(outer, sx, sy);
    Scale(sx, sy);
}

BOOL CGItem::IsInsideRect(CFPoint p1, CFPoint p2)
{
    CFRect area;
    area.SetRectPoints(p1, p2);
    const CFRect bounds = GetBoundRect(1);
    return PointRectDistance(area, bounds.TopLeft()) == 0.0 && PointRectDistance(area, bounds.BottomRight()) == 0.0;
}

void CGItem::RefreshClosePaths(CClosePathList& list)
{
    list.RemoveAll();
    GetClosePaths(list);
}

BOOL CGItem::OutputPSLineStyle(CFile* pFile, int nUnused, CPSExport* pExport)
{
    return m_LineCharacter.OutputPS(pFile, nUnused, pExport);
}

void CGItem::OutputPSFill(CFile* pFile, int nUnused, CPSExport* pExport)
{
    if (!Fills(m_FillStruct))
        return;
    m_FillStruct.OutputPS(pFile, nUnused, pExport);
    // Any kind but even-odd fills by the winding rule, as the screen does.
    if (m_FillStruct.m_nKind == FILL_EVENODD)
        pExport->WriteEoFill(pFile);
    else
        pExport->WriteFill(pFile);
}

BOOL CGItem::EraseOutline(CDC* pDC, CItemView* pView)
{
    CPen white(PS_SOLID, 3, RGB(255, 255, 255));
    PenScope pen(pDC, &white);
    const BOOL bResult = DrawPath(pDC, pView);
    pDC->StrokePath();
    return bResult;
}

// ---- Selection handles ---------------------------------------------------------------

void CGItem::CopyPathToPolyLine(CPolyLine* pTarget)
{
    CPath path;
    GetPath(path);
    PathToPolyLine(path, pTarget);
}

CFPoint CGItem::GetRotateCenter()
{
    return GetCenter(1) + m_ptRotateOffset;
}

CRect CGItem::GetHandleFrame(CItemView* pView, int& cxp, int& cyp)
{
    CRect r = pView->DocToClientRect(GetBoundRect(0));
    r.InflateRect(4, 4);
    cxp = TruncToInt((static_cast<double>(r.left) + r.right) * 0.5);
    cyp = TruncToInt((static_cast<double>(r.top) + r.bottom) * 0.5);
    return r;
}

CPoint CGItem::GetHandlePoint(int nHandle, CItemView* pView)
{
    ASSERT(nHandle >= 1 && nHandle <= 9);
    if (nHandle < 1 || nHandle > 9)
        nHandle = 1;
    int cxp = 0, cyp = 0;
    const CRect r = GetHandleFrame(pView, cxp, cyp);
    // Client y grows downwards: the document's top is the frame's bottom.
    switch (nHandle) {
    case 1: return CPoint(r.left, r.bottom);
    case 2: return CPoint(cxp, r.bottom);
    case 3: return CPoint(r.right, r.bottom);
    case 4: return CPoint(r.right, cyp);
    case 5: return CPoint(r.right, r.top);
    case 6: return CPoint(cxp, r.top);
    case 7: return CPoint(r.left, r.top);
    case 8: return CPoint(r.left, cyp);
    default: return CPoint(cxp, cyp);
    }
}

int CGItem::HitTestHandle(CPoint point, CItemView* pView, int nMode)
{
    ASSERT(pView != nullptr);
    if (!m_bSelected || nMode == kHandleModeNone || pView == nullptr)
        return kNoHandle;
    const int nHandles = nMode == kHandleModeFrame ? kFrameHandleCount : GetHandleCount();
    for (int h = 1; h <= nHandles; ++h) {
        const CPoint p = h == kRotateCentreHandle ? pView->DocToClient(GetRotateCenter()) : GetHandlePoint(h, pView);
        if (p.x - 3 <= point.x && point.x < p.x + 3 && p.y - 3 <= point.y && point.y < p.y + 3)
            return h;
    }
    return kNoHandle;
}

UINT CGItem::GetHandleCursor(int nHandle, int nMode) const
{
    if (nMode != kHandleModeFrame)
        return kCursorArrow;
    switch (nHandle) {
    case 2:
    case 6: return kCursorSizeNS;
    case 3:
    case 7: return kCursorSizeNWSE;
    case 4:
    case 8: return kCursorSizeWE;
    case 1:
    case 5: return kCursorSizeNESW;
    default: ASSERT(!"GetHandleCursor: no frame handle"); return kCursorSizeNESW;
    }
}

CFRect CGItem::CalcHandleRect(int nHandle, double dx, double dy, BOOL bProportional)
{
    ASSERT(nHandle != kNoHandle);
    if (nHandle == kNoHandle)
        nHandle = 1;
    const CFRect b = GetBoundRect(0);
    double L = b.left, T = b.top, R = b.right, Bo = b.bottom;
    const double W = R - L, H = Bo - T;
    const BOOL bKeepRatio = bProportional && W > 1e-9 && H > 1e-9;
    const double k = bKeepRatio ? H / W : 0.0;
    switch (nHandle) {
    case 1:
        if (!bKeepRatio) { L += dx; T += dy; }
        else if (dx * k < dy) { L += dx; T += dx * k; }
        else { L += dy / k; T += dy; }
        break;
    case 2: T += dy; break;
    case 3:
        if (!bKeepRatio) { R += dx; T += dy; }
        else if (dx * k < -dy) { R += dx; T -= dx * k; }
        else { R -= dy / k; T += dy; }
        break;
    case 4: R += dx; break;
    case 5:
        if (!bKeepRatio) { R += dx; Bo += dy; }
        else if (dx * k < dy) { R += dx; Bo += dx * k; }
        else { R += dy / k; Bo += dy; }
        break;
    case 6: Bo += dy; break;
    case 7:
        if (!bKeepRatio) { L += dx; Bo += dy; }
        else if (-dx * k < dy) { L += dx; Bo -= dx * k; }
        else { L -= dy / k; Bo += dy; }
        break;
    case 8: L += dx; break;
    default: break;
    }
    if (std::fabs(R - L) < 1e-6)
        R = L + 0.001;
    if (std::fabs(Bo - T) < 1e-6)
        Bo = T + 0.001;
    // Built field by field: dragging a handle across the opposite side must stay visible in
    // the result, which the normalizing constructor would hide.
    CFRect result;
    result.left = L;
    result.top = T;
    result.right = R;
    result.bottom = Bo;
    return result;
}

void CGItem::Invalidate(CItemView* pView, BOOL bErase)
{
    ASSERT(pView != nullptr);
    if (pView == nullptr)
        return;
    CRect r = pView->DocToClientRect(GetBoundRect(0));
    r.InflateRect(16, 16);
    pView->InvalidateViewRect(r, bErase);
}

void CGItem::InvalidateHandles(CItemView* pView, BOOL bErase)
{
    Invalidate(pView, bErase);
    if (pView == nullptr)
        return;
    const CPoint c = pView->DocToClient(GetRotateCenter());
    CRect r(c, c);
    r.InflateRect(10, 10);
    pView->InvalidateViewRect(r, bErase);
}

void CGItem::InvalidateRotateCenter(CItemView* pView)
{
    const CPoint c = pView->DocToClient(GetRotateCenter());
    CRect r(c, c);
    r.InflateRect(10, 10);
    pView->InvalidateViewRect(r, TRUE);
}
