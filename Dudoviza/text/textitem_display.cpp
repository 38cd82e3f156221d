// Display: the text box described to the text library's display as a frame on the device with
// a rotation, skew and scale, in a mapping of 1/742 inch per logical unit.
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/intrange.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textitem.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/screen.h"
#include "textengine/include/dispinfo.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kDisplayUnitsPerInchD = 742.0;
constexpr int kDisplayUnitsPerInch = 742;
constexpr double kDisplayPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.3995;
// The printer draws in twips: twenty logical units a point.
constexpr double kPrinterUnitsPerPoint = 20.0;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

struct DisplayAxes {
    CFPoint centre, top, left;
};

// The images of the box's centre, top middle and left middle under the matrix.
DisplayAxes MapAxes(const CFMatrix& m, double hx, double hy)
{
    return {m.TransformPoint(CFPoint(hx, hy)), m.TransformPoint(CFPoint(hx, 0.0)),
            m.TransformPoint(CFPoint(0.0, hy))};
}

} // namespace

void CTextItem::SetEngineMapping(CDC* pDC)
{
    int width, height, extX, extY;
    if (pDC->IsPrinting()) {
        width = pDC->GetDeviceCaps(HORZRES);
        height = pDC->GetDeviceCaps(VERTRES);
        extX = int(pDC->GetDeviceCaps(HORZSIZE) * kDisplayUnitsPerInchD / kMillimetresPerInch);
        extY = int(pDC->GetDeviceCaps(VERTSIZE) * kDisplayUnitsPerInchD / kMillimetresPerInch);
    } else {
        const platform::ScreenMetrics screen = platform::GetScreenMetrics();
        width = screen.nWidth;
        height = screen.nHeight;
        extX = width * kDisplayUnitsPerInch / pDC->GetDeviceCaps(LOGPIXELSX);
        extY = height * kDisplayUnitsPerInch / pDC->GetDeviceCaps(LOGPIXELSY);
    }
    pDC->SetMapMode(MM_ISOTROPIC);
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowExt(extX, extY);
    pDC->SetViewportExt(width, height);
}

void CTextItem::BuildDispInfo(DISPINFO& info, CItemView* pView, CDC* pDC)
{
    const bool bPrinting = pDC->IsPrinting() != FALSE;
    CFMatrix m = m_Matrix;
    if (!bPrinting) {
        const platform::ScreenMetrics screen = platform::GetScreenMetrics();
        const double zoom = pView->GetViewZoom().m_dZoom;
        m.Scale(zoom * kDisplayPointsPerInch / screen.nDpiX, zoom * kDisplayPointsPerInch / screen.nDpiY);
    }
    const LONG w = m_sizeText.cx, h = m_sizeText.cy;
    const double hx = w * kDisplayPointsPerInch / kDisplayUnitsPerInchD / 2.0;
    const double hy = -h * kDisplayPointsPerInch / kDisplayUnitsPerInchD / 2.0;
    const DisplayAxes a = MapAxes(m, hx, hy);
    // A damaged matrix gives angles and places that are no numbers or far away: held in range.
    info.nRotation = TruncToInt(std::atan2(a.centre.y - a.left.y, a.centre.x - a.left.x) * kDegreesPerRadian);
    const CFPoint u = a.top - a.centre, v = a.left - a.centre;
    const double lu = std::hypot(u.x, u.y), lv = std::hypot(v.x, v.y);
    info.nSkew = TruncToInt(std::asin((u.x * v.x + u.y * v.y) / (lu * lv)) * kDegreesPerRadian);
    info.fXScale = float(std::hypot(a.centre.x - a.left.x, a.centre.y - a.left.y) / hx);
    info.fYScale = float((u.x * v.y - u.y * v.x) / lv / std::fabs(hy));

    // The device position of the centre, taken into the engine mapping.
    const CFPoint centre = m_Matrix.TransformPoint(CFPoint(hx, hy));
    POINT p;
    if (bPrinting) {
        p = POINT{TruncToInt(centre.x * kPrinterUnitsPerPoint), TruncToInt(centre.y * kPrinterUnitsPerPoint)};
        pDC->LPtoDP(&p);
        const int saved = pDC->SaveDC();
        SetEngineMapping(pDC);
        pDC->DPtoLP(&p);
        pDC->RestoreDC(saved);
    } else {
        const CPoint client = pView->DocToClient(centre);
        p = POINT{client.x, client.y};
        CDC* pViewDC = pView->GetViewDC();
        CDC* pOn = pViewDC != nullptr ? pViewDC : pDC;
        const int saved = pOn->SaveDC();
        SetEngineMapping(pOn);
        pOn->DPtoLP(&p);
        pOn->RestoreDC(saved);
        if (pViewDC != nullptr)
            pView->ReleaseViewDC(pViewDC);
    }
    info.box.left = p.x - w / 2;
    info.box.top = p.y - h / 2;
    info.box.right = info.box.left + w;
    info.box.bottom = info.box.top + h;
}

BOOL CTextItem::Draw(CDC* pDC, CItemView* pView)
{
    if (m_hText == nullptr || m_nTextLen <= 0)
        return 0;
    const int saved = pDC->SaveDC();
    // An empty box has no scale to describe it: only the tracker shows where the text is.
    const bool bShown = m_Matrix.IsInvertible() && m_sizeText.cx > 0 && m_sizeText.cy > 0;
    if (bShown) {
        CLockedCells cells(m_hText);
        DISPINFO info;
        info.nFirst = 0;
        info.nEnd = m_nTextLen;
        info.hCells = m_hText;
        info.nTextEnd = m_nTextLen;
        BuildDispInfo(info, pView, pDC);
        SetEngineMapping(pDC);
        LINEENV env = m_LineEnv;
        DispPdl(pDC->GetSafeHdc(), &info, &env, nullptr, 0, nullptr);
    }
    pDC->RestoreDC(saved);
    DrawTracker(pView, pDC);
    return 1;
}

BOOL CTextItem::DrawInRect(CDC* pDC, CItemView* pView, const CFRect& rcUpdate)
{
    // A glyph passing its cell draws outside the box: a band of a picture holding only that
    // ink must draw it too.
    if (!RectsOverlap(GetInkBounds(), rcUpdate))
        return 1;
    if (m_hText == nullptr || m_nTextLen <= 0)
        return 0;
    CGItem* pCurves = TurnIntoCurves();
    if (pCurves == nullptr)
        return 0;
    pCurves->InvalidateBounds();
    const BOOL bResult = pCurves->DrawInRect(pDC, pView, rcUpdate);
    delete pCurves;
    return bResult;
}
