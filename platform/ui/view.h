// CView: a window that shows a document. It draws in OnDraw (for the screen and for the
// printer), hears the document's changes in OnUpdate, and is told when it gains or loses
// the activation in its frame. On the command route it comes first, then its document.
//
// Printing (OnFilePrint): OnPreparePrinting (which calls DoPreparePrinting for the print
// dialog), OnBeginPrinting, then for every page OnPrepareDC and OnPrint (which calls
// OnDraw), then OnEndPrinting.
#pragma once

#include "platform/ui/printinfo.h"
#include "platform/ui/wnd.h"

class CDC;
class CDocument;
class CPrinterDC;
class CFrameWnd;

// Command ids of printing.
constexpr UINT ID_FILE_PRINT = 0xE107;
constexpr UINT ID_FILE_PRINT_DIRECT = 0xE108;
constexpr UINT ID_FILE_PRINT_PREVIEW = 0xE109;
constexpr UINT ID_FILE_PRINT_SETUP = 0xE106;

// OnUpdate's hint when the whole view must be drawn again.
constexpr LPARAM HINT_UPDATE_WINDOW = 0;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
    DECLARE_MESSAGE_MAP()
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame the view sits in (the nearest frame among its parents).
    CFrameWnd* GetParentFrame() const;

    virtual void OnDraw(CDC* pDC) = 0;
    // By default the whole client area is invalidated.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // The first update after the view and its document were put together: OnUpdate(null, 0, null).
    virtual void OnInitialUpdate();
    // bActivate for the view gaining the activation; the focus goes to it.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

    // ---- Printing
    // By default DoPreparePrinting.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // The print dialog (or, with m_bDirect, the default printer): TRUE with a printer DC in
    // pInfo->m_pPD. FALSE when the user cancelled or when there is no printer;
    // pInfo->m_nPrepareResult says which.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    // By default OnDraw.
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The print loop (ID_FILE_PRINT, ID_FILE_PRINT_DIRECT).
    void OnFilePrint();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    void OnPaint() override;
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    // A view with scroll bars scrolls with the wheel: down and up, or (with Shift, or when it
    // has only a horizontal bar) across, three lines (SB_LINEDOWN, SB_LINEUP) a notch, sent
    // to its own WM_VSCROLL or WM_HSCROLL; Ctrl+wheel is left to the view.
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    CCmdTarget* GetCmdRouteAfter() override;

    CDocument* m_pDocument = nullptr;

private:
    // The print loop's pages once, from the first page asked to the last; FALSE when the
    // printer refused a page.
    BOOL PrintPages(CPrinterDC& dcPrint, CPrintInfo& printInfo);

    // What the wheel turned by less than a notch, kept for the next turn.
    int m_nWheelRest = 0;
    friend class CDocument;
    friend class CFrameWnd;
    LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
};
