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
    AddFramePoint(L, T, 0, 1);
    AddFramePoint(R, T, 1, 1);
    AddFramePoint(R, B, 1, 1);
    AddFramePoint(L, B, 1, 1);
    AddFramePoint(L, T, 4, 0);
    if (pItem != nullptr)
        StoreEnvelopeOutline(pItem);
}

void CEnvelopeFrame::SetBezierRectFrame(CFRect rect, CGItem* pItem)
{
    BeginFrame(rect, pItem);
    const double L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    const double mx = L * 0.5 + R * 0.5;
    const double my = T * 0.5 + B * 0.5;
    AddFramePoint(L, T, 0, 1);
    // Top side, left to right.
    AddFramePoint(mx * kThird + L * kTwoThirds, T, 3);
    AddFramePoint(mx * kTwoThirds + L * kThird, T, 3);
    AddFramePoint(mx, T, 3);
    AddFramePoint(R * kThird + mx * kTwoThirds, T, 3);
    AddFramePoint(R * kTwoThirds + mx * kThird, T, 3);
    AddFramePoint(R, T, 3, 1);
    // Right side, top to bottom.
    AddFramePoint(R, my * kThird + T * kTwoThirds, 3);
    AddFramePoint(R, my * kTwoThirds + T * kThird, 3);
    AddFramePoint(R, my, 3);
    AddFramePoint(R, B * kThird + my * kTwoThirds, 3);
    AddFramePoint(R, B * kTwoThirds + my * kThird, 3);
    AddFramePoint(R, B, 3, 1);
    // Bottom side, right to left.
    AddFramePoint(mx * kThird + R * kTwoThirds, B, 3);
    AddFramePoint(mx * kTwoThirds + R * kThird, B, 3);
    AddFramePoint(mx, B, 3);
    AddFramePoint(L * kThird + mx * kTwoThirds, B, 3);
    AddFramePoint(L * kTwoThirds + mx * kThird, B, 3);
    AddFramePoint(L, B, 3, 1);
    // Left side, bottom to top, closing at the start.
    AddFramePoint(L, my * kThird + B * kTwoThirds, 3);
    AddFramePoint(L, my * kTwoThirds + B * kThird, 3);
    AddFramePoint(L, my, 3);
    AddFramePoint(L, T * kThird + my * kTwoThirds, 3);
    AddFramePoint(L, T * kTwoThirds + my * kThird, 3);
    AddFramePoint(L, T, 4);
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
        for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;)
            StoreEnvelopeOutline(pGroup->GetNext(pos).m_pItem);
        return;
    }
    default:
        break;
    }
    if (pItem->m_pEnvelope == nullptr)
        pItem->m_pEnvelope = new CEnvelopeFrame;
    ASSERT(pItem->m_pEnvelope != nullptr);
    CPLPointList& outline = pItem->m_pEnvelope->m_OrigOutline;
    outline.RemoveAll();
    if (pItem->GetItemType() == ITEM_POLYLINE) {
        const CPLPointList& points = static_cast<CPolyLine*>(pItem)->m_PointList;
        for (POSITION pos = points.GetHeadPosition(); pos != nullptr;)
            outline.AddTail(points.GetNext(pos));
        return;
    }
    CPath path;
    pItem->GetPath(path);
    PathToPointList(&path, &outline);
}
