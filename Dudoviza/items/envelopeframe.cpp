/*
 * Builds the closed frame for an envelope distortion, either from four straight lines or from
 * eight Bezier segments, and records the outline an item has at that moment. Both setters run
 * BeginFrame first, append the points from (left, top) along the top side and around, then hand
 * the item to StoreEnvelopeOutline. That function writes into the frame held by the item, or by
 * the members of a group, which need not be the frame being set up.
 */
#include "Dudoviza/items/envelopeframe.h"

#include "Dudoviza/geometry/figurelist.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/groupitem.h"
#include "platform/core/debug.h"

namespace {

// The frame's control points sit at exactly these fractions of each segment; the envelope
// operations compare against points made the same way.
constexpr double kThird = 0.3333333333333333;
constexpr double kTwoThirds = 0.6666666666666666;

} // namespace

CEnvelopeFrame::CEnvelopeFrame(const CEnvelopeFrame& other)
    : CPolyLine(), m_bActive(other.m_bActive), m_rcOrig(other.m_rcOrig), m_Matrix(other.m_Matrix)
{
    for (POSITION pos = other.m_OrigOutline.GetHeadPosition(); pos != nullptr;)
        m_OrigOutline.AddTail(other.m_OrigOutline.GetNext(pos));
    for (POSITION pos = other.m_PointList.GetHeadPosition(); pos != nullptr;)
        m_PointList.AddTail(other.m_PointList.GetNext(pos));
}

void CEnvelopeFrame::BeginFrame(const CFRect& rect, CGItem* pItem)
{
    ASSERT(pItem != nullptr);
    m_bActive = 1;
    m_PointList.RemoveAll();
    // AddFramePoint does not invalidate the bounds, so this call covers the points the setters
    // append next. m_OrigOutline and m_Matrix keep their values.
    InvalidateBounds();
    m_rcOrig = rect;
}

void CEnvelopeFrame::AddFramePoint(double x, double y, int nType, int nMark)
{
    CPLPoint p(CFPoint(x, y), nType);
    p.mark = nMark;
    m_PointList.AddTail(p);
}

void CEnvelopeFrame::SetRectFrame(CFRect rect, CGItem* pItem)
{
    BeginFrame(rect, pItem);
    const double L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    AddFramePoint(L, T, PL_MOVETO, 1);
    AddFramePoint(R, T, PL_LINETO, 1);
    AddFramePoint(R, B, PL_LINETO, 1);
    AddFramePoint(L, B, PL_LINETO, 1);
    // The closing point repeats the first corner but stays unmarked, so that corner is found once.
    AddFramePoint(L, T, PL_CLOSEFIGURE, 0);
    if (pItem != nullptr)
        StoreEnvelopeOutline(pItem);
}

void CEnvelopeFrame::SetBezierRectFrame(CFRect rect, CGItem* pItem)
{
    BeginFrame(rect, pItem);
    const double L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    // Controls at the thirds keep each segment straight: with L = 0 and R = 12, mx is 6 and the
    // top side runs through about 2, 4, 6, 8, 10 and 12.
    const double mx = L * 0.5 + R * 0.5;
    const double my = T * 0.5 + B * 0.5;
    AddFramePoint(L, T, PL_MOVETO, 1);
    // Top side, left to right.
    AddFramePoint(mx * kThird + L * kTwoThirds, T, PL_BEZIERTO);
    AddFramePoint(mx * kTwoThirds + L * kThird, T, PL_BEZIERTO);
    // The side's middle joins two segments but is no corner, so it keeps mark 0.
    AddFramePoint(mx, T, PL_BEZIERTO);
    AddFramePoint(R * kThird + mx * kTwoThirds, T, PL_BEZIERTO);
    AddFramePoint(R * kTwoThirds + mx * kThird, T, PL_BEZIERTO);
    AddFramePoint(R, T, PL_BEZIERTO, 1);
    // Right side, top to bottom.
    AddFramePoint(R, my * kThird + T * kTwoThirds, PL_BEZIERTO);
    AddFramePoint(R, my * kTwoThirds + T * kThird, PL_BEZIERTO);
    AddFramePoint(R, my, PL_BEZIERTO);
    AddFramePoint(R, B * kThird + my * kTwoThirds, PL_BEZIERTO);
    AddFramePoint(R, B * kTwoThirds + my * kThird, PL_BEZIERTO);
    AddFramePoint(R, B, PL_BEZIERTO, 1);
    // Bottom side, right to left.
    AddFramePoint(mx * kThird + R * kTwoThirds, B, PL_BEZIERTO);
    AddFramePoint(mx * kTwoThirds + R * kThird, B, PL_BEZIERTO);
    AddFramePoint(mx, B, PL_BEZIERTO);
    AddFramePoint(L * kThird + mx * kTwoThirds, B, PL_BEZIERTO);
    AddFramePoint(L * kTwoThirds + mx * kThird, B, PL_BEZIERTO);
    AddFramePoint(L, B, PL_BEZIERTO, 1);
    // Left side, bottom to top, closing at the start.
    AddFramePoint(L, my * kThird + B * kTwoThirds, PL_BEZIERTO);
    AddFramePoint(L, my * kTwoThirds + B * kThird, PL_BEZIERTO);
    AddFramePoint(L, my, PL_BEZIERTO);
    AddFramePoint(L, T * kThird + my * kTwoThirds, PL_BEZIERTO);
    AddFramePoint(L, T * kTwoThirds + my * kThird, PL_BEZIERTO);
    // The last segment's end carries the closing type instead of PL_BEZIERTO, after its two
    // controls. Its mark is 0 because the PL_MOVETO point already marks this corner.
    AddFramePoint(L, T, PL_CLOSEFIGURE);
    if (pItem != nullptr)
        StoreEnvelopeOutline(pItem);
}

void StoreEnvelopeOutline(CGItem* pItem)
{
    switch (pItem->GetItemType()) {
    case ITEM_TEXT:
        return;
    case ITEM_GROUP: {
        CGroupItem* pGroup = static_cast<CGroupItem*>(pItem);
        // A member may itself be a group, so the call recurses until it reaches single items.
        for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;)
            StoreEnvelopeOutline(pGroup->GetNext(pos).m_pItem);
        return;
    }
    default:
        break;
    }
    // An existing frame is kept with its points, rectangle and matrix; only its stored outline is
    // replaced below.
    if (pItem->m_pEnvelope == nullptr)
        pItem->m_pEnvelope = new CEnvelopeFrame;
    ASSERT(pItem->m_pEnvelope != nullptr);
    CPLPointList& outline = pItem->m_pEnvelope->m_OrigOutline;
    outline.RemoveAll();
    if (pItem->GetItemType() == ITEM_POLYLINE) {
        // A path's own points are copied one by one, types and marks included, while other items
        // are converted from what GetPath gives.
        const CPLPointList& points = static_cast<CPolyLine*>(pItem)->m_PointList;
        for (POSITION pos = points.GetHeadPosition(); pos != nullptr;)
            outline.AddTail(points.GetNext(pos));
        return;
    }
    CPath path;
    pItem->GetPath(path);
    PathToPointList(&path, &outline);
}
