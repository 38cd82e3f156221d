// COrvantaView: construction and destruction, the roll-up panels it owns, its document, and
// the window services the item view gives the drawing objects and tools.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/shell/frame/commandids.h"
#include "Dudoviza/shell/frame/orvantaapp.h"
#include "Dudoviza/shell/frame/orvantaview.h"
#include "Dudoviza/document/rolldialog.h"
#include "platform/gdi/dc.h"
#include "platform/ui/winapp.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cursor.h"
#include "platform/ui/windc.h"

// Lets the framework create views at run time by class, which needs the constructor without
// arguments.
IMPLEMENT_DYNCREATE(COrvantaView, CView)

BEGIN_MESSAGE_MAP(COrvantaView, CView)
    ON_COMMAND(ID_VIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(ID_VIEW_ZOOMOUT, OnZoomOut)
    ON_COMMAND(ID_VIEW_ZOOMACTUAL, OnZoomActual)
    ON_COMMAND(ID_VIEW_ZOOMPAGE, OnZoomPage)
    ON_COMMAND(ID_VIEW_ZOOMALL, OnZoomAll)
    ON_COMMAND(ID_VIEW_ZOOMSELECTION, OnZoomSelection)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
    // Export, page setup and the image list.
    ON_COMMAND(ID_FILE_EXPORT, OnExport)
    ON_COMMAND(ID_PAGE_SETUP, OnPageSetup)
    ON_COMMAND(ID_IMAGE_INFO, OnImageInfo)
    // Fractals and the stone wall.
    ON_COMMAND(ID_LSYSTEM, OnLSystem)
    ON_COMMAND(ID_WALL, OnWall)
    ON_COMMAND(ID_DRAGON_CURVE, OnDragonCurve)
    // The tool palette, the Curve command, the curve-effect panels and the block files.
    ON_COMMAND(ID_TOOL_SELECT, OnSelect)
    ON_COMMAND(ID_TOOL_MODIFIER, OnToolModifier)
    ON_UPDATE_COMMAND_UI(ID_TOOL_MODIFIER, OnUpdateToolNotBuilt)
    ON_COMMAND(ID_TOOL_LINE, OnToolLine)
    ON_COMMAND(ID_TOOL_RECTANGLE, OnToolRectangle)
    ON_COMMAND(ID_TOOL_CIRCLE, OnToolCircle)
    ON_COMMAND(ID_TOOL_ELLIPSE, OnToolEllipse)
    ON_COMMAND(ID_TOOL_BEZIER, OnToolBezier)
    ON_COMMAND(ID_TOOL_TEXT, OnToolText)
    ON_UPDATE_COMMAND_UI(ID_TOOL_TEXT, OnUpdateToolNotBuilt)
    ON_COMMAND(ID_TOOL_ZOOM, OnToolZoom)
    ON_COMMAND(ID_TOOL_POLYGON, OnToolPolygon)
    ON_COMMAND(ID_TOOL_SPIRAL, OnToolSpiral)
    ON_COMMAND(ID_TOOL_FREEHAND, OnToolFreeHand)
    ON_COMMAND(ID_TOOL_ZOOMEQUAL, OnToolZoomEqual)
    ON_UPDATE_COMMAND_UI(ID_TOOL_SINECURVE, OnUpdateToolNotBuilt)
    ON_COMMAND(ID_TOOL_CURVE, OnToolCurve)
    ON_COMMAND(ID_TWEAK_CURVES, OnTweakAroundCurves)
    ON_UPDATE_COMMAND_UI(ID_TWEAK_CURVES, OnUpdateCurvePanel)
    ON_COMMAND(ID_ARRAY_CURVES, OnArrayAroundCurves)
    ON_UPDATE_COMMAND_UI(ID_ARRAY_CURVES, OnUpdateCurvePanel)
    ON_COMMAND(ID_CLIP, OnClip)
    ON_UPDATE_COMMAND_UI(ID_CLIP, OnUpdateCurvePanel)
    ON_COMMAND(ID_SAVE_BLOCK, OnSaveBlock)
    ON_UPDATE_COMMAND_UI(ID_SAVE_BLOCK, OnUpdateSaveBlock)
    ON_COMMAND(ID_LOAD_BLOCK, OnLoadBlock)
END_MESSAGE_MAP()

UINT COrvantaView::s_nClipboardFormat = 0;

namespace {

// Windows gives every program that registers this same name the same format number. Changing the
// text would stop objects being pasted between programs that use the old name and the new one.
const char kClipboardFormatName[] = "Dudoviza Graphical Object Descriptor";
// The snap field in pixels until the application's setting is read.
constexpr unsigned int kDefaultSnapDistance = 8;
// The standard cross cursor.
constexpr UINT kIdcCross = 32515;

// The order in which the view deletes its panels.
constexpr ViewPanel kPanelDeleteOrder[] = {
    PANEL_CURVERELIEF, PANEL_FITCURVE, PANEL_ARRAYCURVE, PANEL_CLIPCUT, PANEL_BLEND,    PANEL_ENVELOPE,
    PANEL_CONTOUR,     PANEL_FRACTAL,  PANEL_CURVEFILL,  PANEL_OBJECTBASE, PANEL_FISHEYE, PANEL_DISTORT,
};

} // namespace

COrvantaView::COrvantaView() : m_Coords(COrvantaApp::GetMaxCoord())
{
    // Must come before any use of m_pPanels: it sets the slots to null, and the destructor later
    // deletes whatever they hold.
    MakePanels();
    m_hCursor = AfxGetApp() != nullptr ? AfxGetApp()->LoadStandardCursor(IDC_ARROW) : nullptr;
    m_hCrossCursor = AfxGetApp() != nullptr ? AfxGetApp()->LoadStandardCursor(MAKEINTRESOURCE(kIdcCross)) : nullptr;
    // Every view adds one to the cursor's display count; its destructor takes it back.
    ShowCursor(TRUE);
    // The format number is static, so the first view registers it and later views reuse it. If
    // registration fails the value stays 0, which keeps Paste disabled, and the next view created
    // tries again.
    if (s_nClipboardFormat == 0)
        s_nClipboardFormat = RegisterClipboardFormat(kClipboardFormatName);
}

COrvantaView::~COrvantaView()
{
    ShowCursor(FALSE);
    DeleteRubberBand();
    DeletePanels();
}

void COrvantaView::MakePanels()
{
    // The panels come with the generator and effect modules; until a module is built its
    // panel stays null and every use of it checks.
    for (CRollDialog*& pPanel : m_pPanels)
        pPanel = nullptr;
}

void COrvantaView::DeletePanels()
{
    // Deleting an empty slot does nothing, and clearing each slot afterwards makes a second call
    // harmless. A panel left out of kPanelDeleteOrder is not deleted here, so a new one has to be
    // added to that list.
    for (ViewPanel panel : kPanelDeleteOrder) {
        delete m_pPanels[panel];
        m_pPanels[panel] = nullptr;
    }
}

void COrvantaView::ShowPanels(BOOL bShow)
{
    for (CRollDialog* pPanel : m_pPanels) {
        // Closing a panel destroys its window but keeps the object, so the handle test leaves
        // closed panels closed. SW_SHOWNOACTIVATE brings the others back without taking the
        // activation, whose loss would close an unpinned panel.
        if (pPanel != nullptr && pPanel->GetSafeHwnd() != nullptr)
            pPanel->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
}

void COrvantaView::AssertValid() const
{
    CView::AssertValid();
}

void COrvantaView::Dump(CDumpContext& dc) const
{
    CView::Dump(dc);
}

COrvantaDoc* COrvantaView::GetDocument() const
{
    CDocument* pDoc = CView::GetDocument();
    ASSERT(pDoc == nullptr || dynamic_cast<COrvantaDoc*>(pDoc) != nullptr);
    // Gives null both when the view has no document and when the document is of another class; the
    // assertion above reports only the second case, in debug builds. Callers have to test the
    // result.
    return dynamic_cast<COrvantaDoc*>(pDoc);
}

int COrvantaView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 makes Windows give up creating the window, so a failure in the base is passed
    // on.
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    return 0;
}

CAllLayer* COrvantaView::GetCurrentDrawing() const
{
    const COrvantaDoc* pDoc = GetDocument();
    // The drawing is the document's, so views of one document work on the same one and none of
    // them may delete it.
    return pDoc != nullptr ? pDoc->m_pAllLayer : nullptr;
}

CLocateTool* COrvantaView::GetLocateTool() const
{
    COrvantaDoc* pDoc = GetDocument();
    // Points at a member inside the document: it must not be deleted or kept longer than the
    // document. Changes made through it reach every view of that document.
    return pDoc != nullptr ? &pDoc->m_LocateTool : nullptr;
}

CWnd* COrvantaView::GetViewWindow() const
{
    // The cast is needed because this const method hands out a pointer through which the window
    // can be changed.
    return const_cast<COrvantaView*>(this);
}

BOOL COrvantaView::GetViewClientRect(CRect* pRect) const
{
    // On FALSE the caller's rectangle is left as it was, so it must not be read without checking
    // the result.
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    GetClientRect(pRect);
    return TRUE;
}

CDC* COrvantaView::GetViewDC()
{
    // A non-null result must go back through ReleaseViewDC. That method accepts null, so a caller
    // may pass on whatever it got here.
    return GetSafeHwnd() != nullptr ? GetDC() : nullptr;
}

void COrvantaView::ReleaseViewDC(CDC* pDC)
{
    if (pDC != nullptr)
        ReleaseDC(pDC);
}

void COrvantaView::InvalidateViewRect(const CRect& rect, BOOL bErase)
{
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(&rect, bErase);
}

unsigned int COrvantaView::GetSnapDistance() const
{
    const COrvantaApp* pApp = GetOrvantaApp();
    // Without an application object the field is 8 pixels; otherwise the setting is read at each
    // call, so a change takes effect at the next snap.
    return pApp != nullptr ? pApp->m_nSnapField : kDefaultSnapDistance;
}

BOOL COrvantaView::SnapPoint(CFPoint point, CFPoint* pOut)
{
    CLocateTool* pTool = GetLocateTool();
    // With no document there is nothing to snap to: the point comes back unchanged with FALSE, so
    // *pOut is usable in this case too.
    if (pTool == nullptr) {
        *pOut = point;
        return FALSE;
    }
    return pTool->SnapPoint(this, point, pOut, GetSnapDistance());
}

void COrvantaView::OnZoomIn()
{
    // Both step commands share ZoomStep; the flag alone sets the direction, TRUE for in and FALSE
    // for out.
    ZoomStep(this, TRUE);
}

void COrvantaView::OnZoomOut()
{
    ZoomStep(this, FALSE);
}

void COrvantaView::OnZoomActual()
{
    ZoomActual(this);
}

void COrvantaView::OnZoomPage()
{
    ZoomToPage(this);
}

void COrvantaView::OnZoomAll()
{
    ZoomToAll(this);
}

void COrvantaView::OnZoomSelection()
{
    ZoomToSelection(this);
}
