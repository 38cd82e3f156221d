// Drawing the linked picture: on the screen from the reduced pixels, on a printer and in
// pictures of the drawing from the full-size ones.
#include "Dudoviza/linked/gimageitem.h"

#include "Dudoviza/items/itemview.h"
#include "Dudoviza/linked/quaddraw.h"
#include "outside/general/imagefile.h"
#include "outside/picfile/imagereader.h"
#include "platform/core/debug.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dibdraw.h"

BOOL CGImageItem::DrawPath(CDC* pDC, CItemView* pView)
{
    // A read the user cancelled is not started again by a repaint, where it could not be
    // cancelled: the picture draws nothing until it is read on request.
    if (m_pPixels == nullptr && m_nLoadResult != ImageLoadResult::Cancelled)
        LoadPixels(kImageKeepPlace, kImageDisplaySize);
    if (m_pPixels == nullptr)
        return FALSE;
    if (pDC->IsPrinting())
        return DrawOnPrinter(pDC, pView);
    return DrawCorners(pDC, pView);
}

BOOL CGImageItem::DrawCorners(CDC* pDC, CItemView* pView)
{
    CPoint points[kImageCornerCount];
    for (int i = 0; i < kImageCornerCount; ++i)
        points[i] = pView->DocToLogical(m_ptCorner[i]);
    return DrawQuad(points, kImageCornerCount, pDC, pView);
}

BOOL CGImageItem::DrawOnPrinter(CDC* pDC, CItemView* pView)
{
    const CSize extent = pDC->GetWindowExt();
    pDC->SetWindowExt(extent.cx, -extent.cy);
    DrawCorners(pDC, pView);
    pDC->SetWindowExt(extent.cx, extent.cy);
    return TRUE;
}

BOOL CGImageItem::DrawInRect(CDC* pDC, CItemView* pView, const CFRect& rcUpdate)
{
    if (!RectsOverlap(GetBoundRect(1), rcUpdate))
        return TRUE;
    if (!m_bFullResolution) {
        // Pictures of the drawing want every pixel; from now on the screen shows them too.
        LoadPixels(kImageKeepPlace, kImageFullSize);
        m_bFullResolution = TRUE;
    }
    DrawPath(pDC, pView);
    return TRUE;
}

int CGImageItem::SampleLine(BYTE* pTarget, int x0, int y0, int x1, int y1) const
{
    const QuadSource source{m_pPixels, m_nCachedWidth, m_nCachedHeight, true};
    return SampleSourceLine(source, pTarget, x0, y0, x1, y1);
}

BOOL CGImageItem::DrawQuad(const CPoint* p, int nCount, CDC* pDC, CItemView* pView)
{
    ASSERT(nCount == kImageCornerCount);
    if (nCount != kImageCornerCount)
        return FALSE;
    const QuadSource source{m_pPixels, m_nCachedWidth, m_nCachedHeight, true};
    const bool bUpright = p[0].x == p[3].x && p[1].x == p[2].x && p[0].y == p[1].y && p[3].y == p[2].y;
    if (bUpright && StretchFits(p[0], p[2]))
        return StretchWholePicture(pDC, source, p[0], p[2]);
    if (m_pPixels == nullptr) {
        ASSERT(FALSE);
        return FALSE;
    }
    const QuadWindow window = VisibleWindow(pDC, pView, GetBoundRect(1));
    return DrawQuadScanned(pDC, source, window, p);
}
