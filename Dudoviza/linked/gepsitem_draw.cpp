// Drawing the placed EPS file: its preview (clipped by its clip path) mapped onto the placed
// corners, or without a preview the placeholder picture with the file's name over it.
#include "Dudoviza/linked/gepsitem.h"

#include "Dudoviza/geometry/intrange.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/linked/linkedfilesearch.h"
#include "Dudoviza/linked/quaddraw.h"
#include "outside/general/imagefile.h"
#include "outside/picfile/imagereader.h"
#include "platform/core/debug.h"
#include "platform/core/folders.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"

#include <cmath>
#include <memory>

namespace {

// The name's font is first made at this height, measured, then made at the height that
// gives the wanted width.
constexpr int kNameProbeHeight = 100;
constexpr const char* kNameFace = "DejaVu Sans";
constexpr int kFontWeightNormal = 400;
constexpr COLORREF kNameColour = RGB(0, 0, 0);

} // namespace

BOOL CGEpsItem::LoadPlaceholder()
{
    const CString strPath = platform::GetProgramFilePath(kEpsPlaceholderName, platform::FileUse::Read);
    std::unique_ptr<CImageReader> pReader(CreateImageReader(IMAGE_FORMAT_BMP, strPath));
    if (pReader == nullptr || strPath.IsEmpty() || !pReader->OpenFile(strPath))
        return FALSE;
    if (!pReader->ReadHeader()) {
        pReader->CloseFile();
        return FALSE;
    }
    FreePreview();
    int nWidth = kEpsPlaceholderSize, nHeight = kEpsPlaceholderSize;
    m_pPreview = pReader->ReadPixels(&nWidth, &nHeight);
    pReader->CloseFile();
    if (m_pPreview != nullptr) {
        m_nPreviewWidth = nWidth;
        m_nPreviewHeight = nHeight;
    }
    return TRUE;
}

BOOL CGEpsItem::DrawPath(CDC* pDC, CItemView* pView)
{
    if (pDC->IsPrinting()) {
        const CSize extent = pDC->GetWindowExt();
        pDC->SetWindowExt(extent.cx, -extent.cy);
        const BOOL bDrawn = DrawPreview(pDC, pView);
        pDC->SetWindowExt(extent.cx, extent.cy);
        return bDrawn;
    }
    if (m_pPreview == nullptr) {
        m_bRealPreview = FALSE;
        if (!LoadPlaceholder())
            return FALSE;
    }
    return DrawPreview(pDC, pView);
}

BOOL CGEpsItem::DrawPreview(CDC* pDC, CItemView* pView)
{
    if (m_pPreview == nullptr)
        return FALSE;
    // Bottom-left first, so that the preview's first row lands on the bottom edge.
    CPoint p[kEpsCornerCount] = {pView->DocToLogical(m_ptCorner[1]), pView->DocToLogical(m_ptCorner[2]),
                                 pView->DocToLogical(m_ptCorner[3]), pView->DocToLogical(m_ptCorner[0])};
    const int nSaved = pDC->SaveDC();
    // Only a clip path clips: an EPS without one shows its whole preview.
    if (m_pClipPath != nullptr) {
        pDC->SetPolyFillMode(ALTERNATE);
        pDC->BeginPath();
        m_pClipPath->Draw(pDC, pView);
        pDC->EndPath();
        pDC->SelectClipPath(RGN_AND);
    }
    DrawQuad(p, kEpsCornerCount, pDC, pView);
    pDC->RestoreDC(nSaved);
    if (!m_bRealPreview)
        DrawPlaceholderName(pDC, pView);
    return TRUE;
}

BOOL CGEpsItem::DrawQuad(const CPoint* p, int nCount, CDC* pDC, CItemView* pView)
{
    ASSERT(nCount == kEpsCornerCount);
    if (nCount != kEpsCornerCount || m_pPreview == nullptr)
        return FALSE;
    const QuadSource source{m_pPreview, m_nPreviewWidth, m_nPreviewHeight, false};
    return DrawQuadScanned(pDC, source, VisibleWindow(pDC, pView, GetBoundRect(1)), p);
}

BOOL CGEpsItem::DrawInRect(CDC* pDC, CItemView* pView, const CFRect& rcUpdate)
{
    if (RectsOverlap(GetBoundRect(1), rcUpdate) && m_bRealPreview)
        DrawPath(pDC, pView);
    return TRUE;
}

// The name written in device pixels at the item's centre, as wide as 0.618 of the item.
void CGEpsItem::DrawPlaceholderName(CDC* pDC, CItemView* pView)
{
    const CString strName = m_strPath.Mid(LastPathSeparator(m_strPath) + 1);
    if (strName.IsEmpty())
        return;
    const CFRect rcBounds = GetBoundRect(1);
    POINT ends[2] = {pView->DocToLogical(CFPoint(rcBounds.left, rcBounds.top)),
                     pView->DocToLogical(CFPoint(rcBounds.right, rcBounds.bottom))};
    pDC->LPtoDP(ends, 2);
    const double dWanted = kEpsNameWidthShare * std::abs(double(ends[1].x) - ends[0].x);
    const int nSaved = pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowOrg(0, 0);
    CFont probe;
    probe.CreateFont(kNameProbeHeight, 0, 0, 0, kFontWeightNormal, 0, 0, 0, 0, 0, 0, 0, 0, kNameFace);
    pDC->SelectObject(&probe);
    const CSize probeSize = pDC->GetTextExtent(strName);
    const int nHeight = probeSize.cx > 0 ? TruncToInt(kNameProbeHeight * dWanted / probeSize.cx) : 0;
    if (nHeight > 0) {
        CFont font;
        font.CreateFont(nHeight, 0, 0, 0, kFontWeightNormal, 0, 0, 0, 0, 0, 0, 0, 0, kNameFace);
        pDC->SelectObject(&font);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(kNameColour);
        pDC->SetTextAlign(TA_CENTER | TA_BASELINE);
        pDC->TextOut(MidInt(ends[0].x, ends[1].x), ClampToInt((long long)MidInt(ends[0].y, ends[1].y) + nHeight / 3),
                     strName);
    }
    pDC->RestoreDC(nSaved);
}
