/*
 * Joins a document to a window that draws it, takes part in its frame's activation, scrolls with
 * the wheel and prints. Creation hands the view to the document named in the create context;
 * destruction first clears the frame's active view, then deletes the object, whose destructor
 * leaves the document. Painting and, by default, printing both reach OnDraw after OnPrepareDC has
 * had the DC. For a print job OnFilePrint borrows the printer DC that DoPreparePrinting left in
 * the print info and has PrintPages run through the page range once for each copy.
 */
#include "platform/ui/view.h"

#include "platform/core/stringtable.h"
#include "platform/gdi/printerdc.h"
#include "platform/ui/createcontext.h"
#include "platform/ui/document.h"
#include "platform/ui/framewnd.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/mdiframewnd.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/printdialog.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/windc.h"
#include "platform/ui/winapp.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

namespace {

// The view's prompts.
constexpr UINT kFailedToStartPrint = 0xF108;

const platform::StringTableEntry kViewTexts[] = {
    {kFailedToStartPrint, "Failed to start printing.", "无法开始打印。"},
};

CString ViewText(UINT nID)
{
    static HINSTANCE hModule = nullptr;
    if (hModule == nullptr)
        hModule = platform::RegisterStringTable("platform_ui_view", kViewTexts);
    CString strText;
    platform::LoadStringFrom(hModule, nID, strText);
    return strText;
}

// Lines scrolled for each notch of the wheel (the desktop's usual setting).
constexpr int kWheelScrollLines = 3;

} // namespace

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    // Starts at the parent and stops at the first frame, so a view in an MDI child gets the child
    // and not the main frame around it.
    for (CWnd* pWnd = GetParent(); pWnd != nullptr; pWnd = pWnd->GetParent()) {
        if (pWnd->IsFrameWnd())
            return static_cast<CFrameWnd*>(pWnd);
    }
    return nullptr;
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPSIBLINGS;
    return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The creation parameter is cast unchecked: whoever creates a view passes a CCreateContext or
    // null. Without a document in it the view is still created, and m_pDocument isn't set here.
    auto* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    // Done before the base call, so the frame isn't left with a pointer to a view about to be
    // deleted. Another view's activation is left alone.
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame != nullptr && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(nullptr);
    CWnd::OnDestroy();
}

void CView::PostNcDestroy()
{
    // Views are made by their frames with new and go with their window.
    delete this;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    // A view's drawing is many small calls: one painter serves them all.
    platform::ui::BeginPaintPass(this, dc.m_hDC);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr)
        return nResult;
    // A click in a document window brings that window forward first.
    if (auto* pChild = dynamic_cast<CMDIChildWnd*>(pFrame); pChild != nullptr)
        pChild->MDIActivate();
    // The active view that lost the focus (to a bar's field, the menu bar) takes it back;
    // another view becomes the active one, with the focus.
    const HWND hFocus = ::GetFocus();
    // A focused child window counts as the view having the focus, so the direct OnActivateView
    // call below is skipped for it.
    const bool bHasFocus = hFocus != nullptr && (hFocus == m_hWnd || IsChild(CWnd::FromHandle(hFocus)));
    if (pFrame->GetActiveView() == this && !bHasFocus)
        OnActivateView(TRUE, this, this);
    else
        pFrame->SetActiveView(this);
    return nResult;
}

void CView::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
}

CCmdTarget* CView::GetCmdRouteAfter()
{
    return m_pDocument;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, HINT_UPDATE_WINDOW, nullptr);
}

void CView::OnUpdate(CView* /*pSender*/, LPARAM /*lHint*/, CObject* /*pHint*/)
{
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* /*pDeactiveView*/)
{
    if (bActivate && pActivateView == this && m_hWnd != nullptr && IsWindowVisible())
        SetFocus();
}

void CView::OnActivateFrame(UINT /*nState*/, CFrameWnd* /*pFrameWnd*/) {}

// With the page count unknown, GetMaxPage gives 0xFFFF: page 1 sets m_bContinuePrinting to TRUE,
// page 2 sets it to FALSE and PrintPages stops. With a maximum of 3 it stays TRUE and the loop's
// end page does the stopping.
void CView::OnPrepareDC(CDC* /*pDC*/, CPrintInfo* pInfo)
{
    // Without a known page count only the first page is printed.
    if (pInfo != nullptr)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CPrintDialog* pDialog = pInfo->m_pPD;
    pDialog->m_pd.Flags |= PD_RETURNDC;
    // The dialog's range starts as the whole document, so an OnPreparePrinting override must set
    // the page limits before it calls this. An unknown maximum, 0xFFFF, just fits in a WORD.
    pDialog->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
    pDialog->m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    pInfo->m_nPrepareResult = PRINT_PREPARE_READY;
    // The printer, copies and paper Print Setup chose; the printer and copies chosen now are
    // kept for the next time.
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr)
        pDialog->TakeSetup(pApp->m_printSetup);
    if (pInfo->m_bDirect) {
        if (!pDialog->GetDefaults()) {
            pInfo->m_nPrepareResult = PRINT_PREPARE_NO_PRINTER;
            return FALSE;
        }
    } else {
        const INT_PTR nResult = pDialog->DoModal();
        if (nResult == IDABORT) {
            pInfo->m_nPrepareResult = PRINT_PREPARE_NO_PRINTER;
            return FALSE;
        }
        if (nResult != IDOK) {
            pInfo->m_nPrepareResult = PRINT_PREPARE_CANCELLED;
            return FALSE;
        }
        if (pApp != nullptr) {
            // Copied field by field so that the rest of m_printSetup, such as the paper, keeps
            // what Print Setup chose.
            const CPrintSetup chosen = pDialog->GetSetup();
            pApp->m_printSetup.strPrinterName = chosen.strPrinterName;
            pApp->m_printSetup.bToFile = chosen.bToFile;
            pApp->m_printSetup.nCopies = chosen.nCopies;
        }
    }
    if (pDialog->m_pd.hDC == nullptr)
        pDialog->m_pd.hDC = pDialog->CreatePrinterDC();
    if (pDialog->m_pd.hDC == nullptr) {
        pInfo->m_nPrepareResult = PRINT_PREPARE_NO_PRINTER;
        return FALSE;
    }
    return TRUE;
}

void CView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CView::OnPrint(CDC* pDC, CPrintInfo* /*pInfo*/)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CView::OnFilePrint()
{
    CPrintInfo printInfo;
    // Both print commands may lead here, so the message being handled tells them apart; outside a
    // WM_COMMAND the print info keeps its own m_bDirect.
    if (const MSG* pMsg = GetCurrentMessage();
        pMsg != nullptr && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT)
        printInfo.m_bDirect = TRUE;
    if (!OnPreparePrinting(&printInfo))
        return;
    CPrinterDC dcPrint;
    dcPrint.Attach(printInfo.m_pPD->m_pd.hDC);
    CString strTitle = m_pDocument != nullptr ? m_pDocument->GetTitle() : CString();
    DOCINFO docInfo;
    docInfo.lpszDocName = strTitle;
    OnBeginPrinting(&dcPrint, &printInfo);
    if (dcPrint.StartDoc(&docInfo) == SP_ERROR) {
        // OnBeginPrinting has run, so OnEndPrinting must follow even though no page was printed;
        // overrides may free there what they made.
        OnEndPrinting(&dcPrint, &printInfo);
        dcPrint.Detach();
        AfxMessageBox(ViewText(kFailedToStartPrint));
        return;
    }
    // The copies a printer does not make itself are printed one after the other, each whole.
    BOOL bError = FALSE;
    const int nCopies = platform::gdi::CopiesToDraw(dcPrint.GetSafeHdc());
    for (int nCopy = 0; nCopy < nCopies && !bError; ++nCopy)
        bError = !PrintPages(dcPrint, printInfo);
    // One failed page drops the whole job, including copies already drawn.
    if (bError)
        dcPrint.AbortDoc();
    else
        dcPrint.EndDoc();
    OnEndPrinting(&dcPrint, &printInfo);
    // The print info deletes the printer DC.
    dcPrint.Detach();
}

BOOL CView::PrintPages(CPrinterDC& dcPrint, CPrintInfo& printInfo)
{
    // Read after OnBeginPrinting, so a page range set by an override there is still heeded.
    const UINT nEndPage = printInfo.GetToPage();
    for (printInfo.m_nCurPage = printInfo.GetFromPage(); printInfo.m_nCurPage <= nEndPage; ++printInfo.m_nCurPage) {
        OnPrepareDC(&dcPrint, &printInfo);
        // Ending early this way counts as success, so the job is finished with EndDoc and not
        // aborted. Asking before StartPage keeps an empty sheet from coming out.
        if (!printInfo.m_bContinuePrinting)
            break;
        if (dcPrint.StartPage() < 0)
            return FALSE;
        // The printable area in pixels, turned into logical units with the mapping OnPrepareDC has
        // just chosen, so this must come after it.
        printInfo.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
        dcPrint.DPtoLP(&printInfo.m_rectDraw);
        OnPrint(&dcPrint, &printInfo);
        if (dcPrint.EndPage() < 0)
            return FALSE;
    }
    return TRUE;
}

BOOL CView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    const DWORD dwStyle = GetStyle();
    // Shift on a view with only a vertical bar asks for the missing horizontal one, and the
    // message then goes to the base class.
    const bool bAcross = (nFlags & MK_SHIFT) != 0 || !(dwStyle & WS_VSCROLL);
    const DWORD dwBar = bAcross ? WS_HSCROLL : WS_VSCROLL;
    if ((nFlags & MK_CONTROL) || !(dwStyle & dwBar))
        return CWnd::OnMouseWheel(nFlags, zDelta, pt);
    // With WHEEL_DELTA at 120, three turns of 50 add up to 50, 100 and 150: the third gives one
    // notch and leaves 30. Division rounds toward zero, so -150 gives -1 notch and leaves -30.
    m_nWheelRest += zDelta;
    const int nNotches = m_nWheelRest / WHEEL_DELTA;
    m_nWheelRest -= nNotches * WHEEL_DELTA;
    if (nNotches == 0)
        return TRUE;
    // Turned away from the user (a positive delta) the view goes up or left.
    const UINT message = bAcross ? WM_HSCROLL : WM_VSCROLL;
    const UINT nCode = nNotches > 0 ? SB_LINEUP : SB_LINEDOWN;
    // A scroll handler may destroy the window, and PostNcDestroy then deletes this object. The
    // handle is therefore copied to a local and tested before each further send; two notches send
    // up to six line messages.
    const HWND hWnd = m_hWnd;
    for (int i = 0; i < std::abs(nNotches) * kWheelScrollLines && ::IsWindow(hWnd); ++i)
        SendMessage(message, MAKEWPARAM(nCode, 0), 0);
    if (::IsWindow(hWnd))
        SendMessage(message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    return TRUE;
}
