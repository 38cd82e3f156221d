// COrvantaView: painting and printing. The page and the drawing are drawn in the document
// mapping; the editing marks are drawn afterwards in the mapping the DC came with, the
// inverting ones so that drawing them again removes them.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/tools/mousemoveitem.h"
#include "platform/gdi/dc.h"
#include "platform/ui/windc.h"
#include "platform/ui/winapp.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/icon.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/printdialog.h"
#include "platform/ui/printinfo.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/wndclass.h"

#include <algorithm>

namespace {

constexpr UINT kViewIconId = 109;
// The page frame keeps this far inside the device's coordinate range, so that its shadow
// strips (up to 7 units beyond it) stay inside too.
constexpr int kPageFrameMargin = 8;
constexpr int kShadowDepth = 5;
constexpr int kShadowRightWidth = 7;
const char kNoPrinter[] = "No printer is found";
// The page size is kept in inches.
constexpr double kPointsPerInch = 72.0;

int ClampFrameCoord(int v, int nMaxCoord)
{
    return std::clamp(v, kPageFrameMargin - nMaxCoord, nMaxCoord - kPageFrameMargin);
}

} // namespace

BOOL COrvantaView::PreCreateWindow(CREATESTRUCT& cs)
{
    // No class cursor: the view sets the cursor on every mouse move.
    cs.lpszClass = AfxRegisterWndClass(CS_VREDRAW, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                                       AfxGetApp() != nullptr ? AfxGetApp()->LoadIcon(kViewIconId) : nullptr);
    return CView::PreCreateWindow(cs);
}

void COrvantaView::OnDraw(CDC* pDC)
{
    m_SavedMapping.nMapMode = pDC->GetMapMode();
    m_SavedMapping.ptViewportOrg = pDC->GetViewportOrg();
    m_SavedMapping.sizeViewportExt = pDC->GetViewportExt();
    m_SavedMapping.ptWindowOrg = pDC->GetWindowOrg();
    m_SavedMapping.sizeWindowExt = pDC->GetWindowExt();

    PrepareDC(pDC);
    DrawPageFrame(pDC);
    if (CAllLayer* pDrawing = GetCurrentDrawing())
        pDrawing->Draw(pDC, this);
    RestoreDCMapping(pDC);

    DrawEditMarks(pDC);
    DrawTextCaret(pDC);
    m_NodeEdit.DrawNodes(pDC, this);
    if (CLocateTool* pTool = GetLocateTool()) {
        pTool->DrawGrid(pDC, this);
        const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
        pTool->DrawGuideLines(pDC, this);
        pDC->SetROP2(nOldRop);
    }
    DrawRubberBand(pDC);
}

void COrvantaView::DrawPageFrame(CDC* pDC)
{
    const int M = m_Coords.m_nMaxCoord;
    const CPoint a = DocToLogical(0.0, 0.0);
    const CPoint b = DocToLogical(GetPageWidth() * 72.0, GetPageHeight() * 72.0);
    const int x1 = ClampFrameCoord(a.x, M), y1 = ClampFrameCoord(a.y, M);
    const int x2 = ClampFrameCoord(b.x, M), y2 = ClampFrameCoord(b.y, M);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x1, y2);
    pDC->LineTo(x2, y2);
    pDC->LineTo(x2, y1);
    pDC->LineTo(x1, y1);
    CGdiObject* pOldBrush = pDC->SelectStockObject(GRAY_BRUSH);
    pDC->Rectangle(x1 + kShadowDepth, y1 - kShadowDepth, x2 + kShadowDepth, y1);
    pDC->Rectangle(x2, y1 - kShadowDepth, x2 + kShadowRightWidth, y2 - kShadowRightWidth);
    pDC->SelectObject(pOldBrush);
}

void COrvantaView::DrawEditMarks(CDC* pDC)
{
    CGItem* pItem = m_Handles.m_Item.m_pItem;
    if (!m_Handles.m_bShown || pItem == nullptr || pItem->GetID() == -1)
        return;
    const CLayer* pLayer = pItem->GetLayer();
    if (!pItem->m_bSelected || pLayer == nullptr || pLayer->IsLocked() || !pLayer->IsVisible()) {
        m_Handles.m_bShown = 0;
        return;
    }
    m_Handles.Draw(pDC, this);
}

void COrvantaView::DrawRubberBand(CDC* pDC)
{
    if (m_pRubberBand == nullptr)
        return;
    const int nOldMode = pDC->SetMapMode(MM_TEXT);
    const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
    m_pRubberBand->Draw(pDC);
    pDC->SetROP2(nOldRop);
    pDC->SetMapMode(nOldMode);
}

void COrvantaView::EraseRubberBand()
{
    if (m_pRubberBand == nullptr || GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(this);
    DrawRubberBand(&dc);
}

void COrvantaView::DeleteRubberBand()
{
    delete m_pRubberBand;
    m_pRubberBand = nullptr;
}

BOOL COrvantaView::OnPreparePrinting(CPrintInfo* pInfo)
{
    pInfo->SetMaxPage(1);
    // The printed page is the drawing's paper, turned as Page Setup turned it, so that the
    // drawing lands on it at real size.
    pInfo->m_pPD->SetPaperSize(GetPageWidth() * kPointsPerInch, GetPageHeight() * kPointsPerInch);
    if (DoPreparePrinting(pInfo))
        return TRUE;
    // A cancelled dialog (or file name) is the user's choice; only a job with nowhere to go,
    // such as printing without the dialog on a machine without a printer, is worth a message.
    if (pInfo->m_nPrepareResult == PRINT_PREPARE_NO_PRINTER)
        AfxMessageBox(kNoPrinter, MB_OK);
    return FALSE;
}

void COrvantaView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void COrvantaView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}
