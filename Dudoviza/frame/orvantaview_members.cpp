// COrvantaView: construction and destruction, the roll-up panels it owns, its document, and
// the window services the item view gives the drawing objects and tools.
#include "Dudoviza/dialogs/arraycurvedialog.h"
#include "Dudoviza/dialogs/envtransdlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/panels/playerlistbox.h"
#include "Dudoviza/effects/blendpanel.h"
#include "Dudoviza/export/bitmapfile.h"
#include "Dudoviza/effects/clippanel.h"
#include "Dudoviza/effects/contourpanel.h"
#include "Dudoviza/effects/nodeeditorpanel.h"
#include "Dudoviza/generators/fractalgeneratordlg.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaapp.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/frame/zoomcommands.h"
#include "Dudoviza/panels/rolldialog.h"
#include "platform/gdi/dc.h"
#include "platform/ui/winapp.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cursor.h"
#include "platform/ui/imm.h"
#include "platform/ui/windc.h"
#include "Dudoviza/text/texttoolbar.h"

// Routes the menu commands, panel messages and text bar notifications to the view's handlers, and
// builds and frees what the view owns: its roll-up panels, object bar and rubber band. The
// constructor makes the panel objects, ShowPanels hides or shows those that have a window, and the
// destructor deletes them. The drawing and the locate tool belong to the document and are reached
// through GetDocument, so they are null without one. The window services below can be called
// before the window exists. The zoom commands pass the view on to shared zoom functions.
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
    // Lace units.
    ON_COMMAND(ID_LACE, OnLace)
    ON_UPDATE_COMMAND_UI(ID_LACE, OnUpdateLace)
    ON_COMMAND(ID_MIRROR, OnLaceMirror)
    ON_UPDATE_COMMAND_UI(ID_MIRROR, OnUpdateLaceMirror)
    ON_COMMAND(ID_PAGE_SETUP, OnPageSetup)
    ON_COMMAND(ID_IMAGE_INFO, OnImageInfo)
    ON_COMMAND(ID_IMAGE_DETAIL, OnImageDetail)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_DETAIL, OnUpdateImageDetail)
    // Fractals and the stone wall.
    ON_COMMAND(ID_LSYSTEM, OnLSystem)
    ON_COMMAND(ID_WALL, OnWall)
    ON_COMMAND(ID_DRAGON_CURVE, OnDragonCurve)
    ON_COMMAND(ID_GENERATOR, OnFractalGenerator)
    // Image reliefs.
    ON_COMMAND(ID_IMAGE_RELIEF, OnImageRelief)
    ON_COMMAND(ID_IMAGE_PATTERN, OnImagePattern)
    ON_COMMAND(ID_PATTERNS, OnObjectPattern)
    ON_UPDATE_COMMAND_UI(ID_PATTERNS, OnUpdateObjectPattern)
    ON_COMMAND(ID_MORE_PATTERNS, OnMultiLinePattern)
    ON_COMMAND(ID_DEFLECTION, OnDeflection)
    ON_COMMAND(ID_CONTOURS, OnImageContours)
    ON_COMMAND(ID_GRAY_IMAGES, OnGrayImage)
    ON_COMMAND(ID_RELIEF_IMAGES, OnImageCurveRelief)
    ON_UPDATE_COMMAND_UI(ID_RELIEF_IMAGES, OnUpdateImageCurveRelief)
    // Import.
    ON_COMMAND(ID_FILE_IMPORT, OnFileImport)
    // The tool palette, the Curve command, the curve-effect panels and the block files.
    ON_COMMAND(ID_TOOL_SELECT, OnSelect)
    ON_COMMAND(ID_TOOL_MODIFIER, OnToolModifier)
    ON_COMMAND(ID_TOOL_LINE, OnToolLine)
    ON_COMMAND(ID_TOOL_RECTANGLE, OnToolRectangle)
    ON_COMMAND(ID_TOOL_CIRCLE, OnToolCircle)
    ON_COMMAND(ID_TOOL_ELLIPSE, OnToolEllipse)
    ON_COMMAND(ID_TOOL_BEZIER, OnToolBezier)
    ON_COMMAND(ID_TOOL_TEXT, OnToolText)
    ON_COMMAND(ID_TOOL_ZOOM, OnToolZoom)
    ON_COMMAND(ID_TOOL_POLYGON, OnToolPolygon)
    ON_COMMAND(ID_TOOL_SPIRAL, OnToolSpiral)
    ON_COMMAND(ID_TOOL_FREEHAND, OnToolFreeHand)
    ON_COMMAND(ID_TOOL_ZOOMEQUAL, OnToolZoomEqual)
    // sine and tool dialogs
    ON_COMMAND(ID_TOOL_SINECURVE, OnToolSineCurve)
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
    // The Layer Manager command and the layer manager's messages.
    ON_COMMAND(ID_LAYER_MANAGER, OnLayerManager)
    ON_MESSAGE(WM_LAYER_NEW, OnLayerNew)
    ON_MESSAGE(WM_LAYER_DELETE, OnLayerDelete)
    ON_MESSAGE(WM_LAYER_SETTINGS, OnLayerSettings)
    ON_MESSAGE(WM_LAYER_MOVE_OBJECTS, OnLayerMoveObjects)
    ON_MESSAGE(WM_LAYER_COPY_OBJECTS, OnLayerCopyObjects)
    ON_MESSAGE(WM_LAYER_TOGGLE_VISIBLE, OnLayerToggleVisible)
    ON_MESSAGE(WM_LAYER_TOGGLE_LOCKED, OnLayerToggleLocked)
    ON_MESSAGE(WM_LAYER_TOGGLE_OUTPUT, OnLayerToggleOutput)
    ON_MESSAGE(WM_LAYER_COLOUR, OnLayerColour)
    ON_MESSAGE(WM_IME_REQUEST, OnImeRequest)
    ON_MESSAGE(WM_LAYER_MOVE, OnLayerMove)
    // The array commands and clipping by a clicked path.
    ON_COMMAND(ID_ARRAY_CIRCLE, OnArrayCircle)
    ON_UPDATE_COMMAND_UI(ID_ARRAY_CIRCLE, OnUpdateArrayCircle)
    ON_COMMAND(ID_ARRAY_ELLIPSE, OnArrayEllipse)
    ON_UPDATE_COMMAND_UI(ID_ARRAY_ELLIPSE, OnUpdateArrayEllipse)
    ON_COMMAND(ID_ARRAY, OnArray)
    ON_UPDATE_COMMAND_UI(ID_ARRAY, OnUpdateArray)
    ON_COMMAND(ID_MULTICOPY, OnMultiCopy)
    ON_UPDATE_COMMAND_UI(ID_MULTICOPY, OnUpdateMultiCopy)
    ON_COMMAND(ID_PUT_INTO_CONTAINER, OnPutIntoContainer)
    ON_UPDATE_COMMAND_UI(ID_PUT_INTO_CONTAINER, OnUpdatePutIntoContainer)
    ON_COMMAND(ID_UNCLIP_CONTAINER, OnUnclipContainer)
    ON_UPDATE_COMMAND_UI(ID_UNCLIP_CONTAINER, OnUpdateUnclipContainer)
    ON_COMMAND(ID_CLIP_BY_CURVES, OnClipByCurves)
    ON_UPDATE_COMMAND_UI(ID_CLIP_BY_CURVES, OnUpdateClipByCurves)
    // The Contour panel.
    ON_COMMAND(ID_EQUIDISTANCE, OnEquidistance)
    ON_COMMAND(ID_BLEND, OnBlend)
    // Envelopes.
    ON_COMMAND(ID_DEFORMATION, OnDeformation)
    // Curve relief.
    ON_COMMAND(ID_RELIEF_CURVES, OnCurveRelief)
    ON_UPDATE_COMMAND_UI(ID_RELIEF_CURVES, OnUpdateCurveRelief)
    // Linear relief.
    ON_COMMAND(ID_LINEAR_RELIEF, OnLinearRelief)
    ON_UPDATE_COMMAND_UI(ID_LINEAR_RELIEF, OnUpdateLinearRelief)
    ON_MESSAGE(kPanelRefreshMessage, OnRefreshPanels)
    // Fill with curves.
    ON_COMMAND(ID_FILL_CURVES, OnFillWithCurves)
    ON_UPDATE_COMMAND_UI(ID_FILL_CURVES, OnUpdateFillWithCurves)
    // Fish Eyes.
    ON_COMMAND(ID_FISHEYES, OnFishEyes)
    // Filter.
    ON_COMMAND(ID_FILTER, OnFilter)
    // Bar Codes.
    ON_COMMAND(ID_BARCODES, OnBarCodes)
    // The Node Editor panel's buttons.
    ON_MESSAGE(WM_NODE_ADD, OnNodeAdd)
    ON_MESSAGE(WM_NODE_DELETE, OnNodeDelete)
    ON_MESSAGE(WM_NODE_TOLINE, OnNodeToLine)
    ON_MESSAGE(WM_NODE_TOCURVE, OnNodeToCurve)
    ON_MESSAGE(WM_NODE_JOIN, OnNodeJoin)
    ON_MESSAGE(WM_NODE_BREAK, OnNodeBreak)
    ON_MESSAGE(WM_NODE_AUTOJOIN, OnNodeAutoJoin)
    ON_MESSAGE(WM_NODE_EXTRACT, OnNodeExtract)
    ON_MESSAGE(WM_NODE_CUSP, OnNodeCusp)
    ON_MESSAGE(WM_NODE_SMOOTH, OnNodeSmooth)
    ON_MESSAGE(WM_NODE_SYMMETRICAL, OnNodeSymmetrical)
    ON_MESSAGE(WM_NODE_REDUCE, OnNodeReduce)
    ON_MESSAGE(WM_NODE_SETANCHOR, OnNodeSetAnchor)
    // Transforms, alignment, snapping and the view switches.
    ON_COMMAND(ID_POSITIONS, OnPositions)
    ON_UPDATE_COMMAND_UI(ID_POSITIONS, OnUpdatePositions)
    ON_COMMAND(ID_ROTATE, OnRotate)
    ON_UPDATE_COMMAND_UI(ID_ROTATE, OnUpdateRotate)
    ON_COMMAND(ID_OBJECT_SIZE, OnObjectSize)
    ON_UPDATE_COMMAND_UI(ID_OBJECT_SIZE, OnUpdateObjectSize)
    ON_COMMAND(ID_SKEW, OnSkew)
    ON_UPDATE_COMMAND_UI(ID_SKEW, OnUpdateSkew)
    ON_COMMAND(ID_ALIGN_SAMECENTER, OnMakeSameCenter)
    ON_UPDATE_COMMAND_UI(ID_ALIGN_SAMECENTER, OnUpdateMakeSameCenter)
    ON_COMMAND(ID_ALIGN_LEFT, OnAlignLeft)
    ON_UPDATE_COMMAND_UI(ID_ALIGN_LEFT, OnUpdateAlignLeft)
    ON_COMMAND(ID_ALIGN_RIGHT, OnAlignRight)
    ON_UPDATE_COMMAND_UI(ID_ALIGN_RIGHT, OnUpdateAlignRight)
    ON_COMMAND(ID_ALIGN_VCENTER, OnAlignVertCenter)
    ON_UPDATE_COMMAND_UI(ID_ALIGN_VCENTER, OnUpdateAlignVertCenter)
    ON_COMMAND(ID_ALIGN_BOTTOM, OnAlignBottom)
    ON_UPDATE_COMMAND_UI(ID_ALIGN_BOTTOM, OnUpdateAlignBottom)
    ON_COMMAND(ID_ALIGN_TOP, OnAlignTop)
    ON_UPDATE_COMMAND_UI(ID_ALIGN_TOP, OnUpdateAlignTop)
    ON_COMMAND(ID_ALIGN_HCENTER, OnAlignHorzCenter)
    ON_UPDATE_COMMAND_UI(ID_ALIGN_HCENTER, OnUpdateAlignHorzCenter)
    ON_COMMAND(ID_CENTER_HORIZONTAL, OnCenterHorz)
    ON_UPDATE_COMMAND_UI(ID_CENTER_HORIZONTAL, OnUpdateCenterHorz)
    ON_COMMAND(ID_CENTER_VERTICAL, OnCenterVert)
    ON_UPDATE_COMMAND_UI(ID_CENTER_VERTICAL, OnUpdateCenterVert)
    ON_COMMAND(ID_SAME_WIDTH, OnMakeSameWidth)
    ON_UPDATE_COMMAND_UI(ID_SAME_WIDTH, OnUpdateMakeSameWidth)
    ON_COMMAND(ID_SAME_HEIGHT, OnMakeSameHeight)
    ON_UPDATE_COMMAND_UI(ID_SAME_HEIGHT, OnUpdateMakeSameHeight)
    ON_COMMAND(ID_SAME_SIZE, OnMakeSameSize)
    ON_UPDATE_COMMAND_UI(ID_SAME_SIZE, OnUpdateMakeSameSize)
    ON_COMMAND(ID_SPACE_ACROSS, OnSpaceAcross)
    ON_UPDATE_COMMAND_UI(ID_SPACE_ACROSS, OnUpdateSpaceAcross)
    ON_COMMAND(ID_SPACE_DOWN, OnSpaceDown)
    ON_UPDATE_COMMAND_UI(ID_SPACE_DOWN, OnUpdateSpaceDown)
    ON_COMMAND(ID_SNAP_GUIDELINES, OnSnapGuideLines)
    ON_UPDATE_COMMAND_UI(ID_SNAP_GUIDELINES, OnUpdateSnapGuideLines)
    ON_COMMAND(ID_SNAP_GRID, OnSnapGrid)
    ON_UPDATE_COMMAND_UI(ID_SNAP_GRID, OnUpdateSnapGrid)
    ON_COMMAND(ID_SNAP_OBJECTS, OnSnapObjects)
    ON_UPDATE_COMMAND_UI(ID_SNAP_OBJECTS, OnUpdateSnapObjects)
    ON_COMMAND(ID_SNAP_ALL, OnSnapAll)
    ON_UPDATE_COMMAND_UI(ID_SNAP_ALL, OnUpdateSnapAll)
    ON_COMMAND(ID_CANCEL_SNAPS, OnCancelSnaps)
    ON_UPDATE_COMMAND_UI(ID_CANCEL_SNAPS, OnUpdateCancelSnaps)
    ON_COMMAND(ID_GRID_SETUP, OnGridSetup)
    ON_UPDATE_COMMAND_UI(ID_GRID_SETUP, OnUpdateLayoutSetup)
    ON_COMMAND(ID_GUIDELINE_SETUP, OnGuideLineSetup)
    ON_UPDATE_COMMAND_UI(ID_GUIDELINE_SETUP, OnUpdateLayoutSetup)
    ON_COMMAND(ID_VIEW_GRID, OnViewGrid)
    ON_UPDATE_COMMAND_UI(ID_VIEW_GRID, OnUpdateViewGrid)
    ON_COMMAND(ID_VIEW_GUIDELINES, OnViewGuideLines)
    ON_UPDATE_COMMAND_UI(ID_VIEW_GUIDELINES, OnUpdateViewGuideLines)
    ON_COMMAND(ID_VIEW_RULERS, OnViewRulers)
    ON_UPDATE_COMMAND_UI(ID_VIEW_RULERS, OnUpdateViewRulers)
    ON_COMMAND(ID_VIEW_REFRESH, OnRefresh)
    ON_COMMAND(ID_TOOL_MESHFILL, OnToolMeshFill)
    ON_UPDATE_COMMAND_UI(ID_TOOL_MESHFILL, OnUpdateToolMeshFill)
    // ---- end of transforms, alignment, snapping and the view switches
    // The edit commands, the clipboard, Undo and Redo, Fill and Stroke, grouping and order,
    // Duplicate, Reverse and Parameters.
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_COMMAND(ID_EDIT_SELECTALL, OnEditSelectAll)
    ON_COMMAND(ID_ERASE, OnErase)
    ON_UPDATE_COMMAND_UI(ID_ERASE, OnUpdateErase)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
    ON_COMMAND(ID_FILL, OnFill)
    ON_UPDATE_COMMAND_UI(ID_FILL, OnUpdateFill)
    ON_COMMAND(ID_UNFILL, OnUnfill)
    ON_UPDATE_COMMAND_UI(ID_UNFILL, OnUpdateOrder)
    ON_COMMAND(ID_STROKE, OnStroke)
    ON_UPDATE_COMMAND_UI(ID_STROKE, OnUpdateStroke)
    ON_COMMAND(ID_TURN_INTO_CURVES, OnTurnIntoCurves)
    ON_UPDATE_COMMAND_UI(ID_TURN_INTO_CURVES, OnUpdateTurnIntoCurves)
    ON_COMMAND(ID_GROUP, OnGroup)
    ON_UPDATE_COMMAND_UI(ID_GROUP, OnUpdateGroup)
    ON_COMMAND(ID_UNGROUP, OnUngroup)
    ON_UPDATE_COMMAND_UI(ID_UNGROUP, OnUpdateUngroup)
    ON_COMMAND(ID_MAKE_OPAQUE, OnMakeOpaque)
    ON_UPDATE_COMMAND_UI(ID_MAKE_OPAQUE, OnUpdateMakeOpaque)
    ON_COMMAND(ID_EXPLODE, OnExplode)
    ON_UPDATE_COMMAND_UI(ID_EXPLODE, OnUpdateExplode)
    ON_COMMAND(ID_COMBINE, OnCombine)
    ON_UPDATE_COMMAND_UI(ID_COMBINE, OnUpdateCombine)
    ON_COMMAND(ID_BREAK, OnBreak)
    ON_UPDATE_COMMAND_UI(ID_BREAK, OnUpdateBreak)
    ON_COMMAND(ID_FORWARD, OnForward)
    ON_UPDATE_COMMAND_UI(ID_FORWARD, OnUpdateOrder)
    ON_COMMAND(ID_BACKWARD, OnBackward)
    ON_UPDATE_COMMAND_UI(ID_BACKWARD, OnUpdateOrder)
    ON_COMMAND(ID_FRONTGROUND, OnFrontground)
    ON_UPDATE_COMMAND_UI(ID_FRONTGROUND, OnUpdateOrder)
    ON_COMMAND(ID_BACKGROUND, OnBackground)
    ON_UPDATE_COMMAND_UI(ID_BACKGROUND, OnUpdateOrder)
    ON_COMMAND(ID_DUPLICATE, OnDuplicate)
    ON_UPDATE_COMMAND_UI(ID_DUPLICATE, OnUpdateDuplicate)
    ON_COMMAND(ID_REVERSE, OnReverse)
    ON_UPDATE_COMMAND_UI(ID_REVERSE, OnUpdateReverse)
    ON_COMMAND(ID_PARAMETERS, OnParameters)
    ON_UPDATE_COMMAND_UI(ID_PARAMETERS, OnUpdateParameters)
    // Fill with lines.
    ON_COMMAND(ID_FILL_LINES, OnFillWithLines)
    ON_UPDATE_COMMAND_UI(ID_FILL_LINES, OnUpdateFillWithLines)
    // The operator's window.
    ON_COMMAND(ID_OPERATOR_WINDOW, OnOperatorWindow)
    // Text attributes from the text bar.
    ON_CONTROL(CBN_SELCHANGE, IDC_TEXTBAR_FONTSIZE, OnTextSizeSelected)
    ON_CONTROL(CBN_EDITCHANGE, IDC_TEXTBAR_FONTSIZE, OnTextSizeEdited)
    ON_CONTROL(CBN_KILLFOCUS, IDC_TEXTBAR_FONTSIZE, OnTextSizeApply)
    ON_COMMAND(IDOK, OnTextSizeApply)
    ON_CONTROL(CBN_SELCHANGE, IDC_TEXTBAR_FONTNAME, OnTextFontSelected)
    ON_COMMAND(ID_TEXT_BOLD, OnTextBold)
    ON_COMMAND(ID_TEXT_ITALIC, OnTextItalic)
    ON_COMMAND(ID_TEXT_SUPERSCRIPT, OnTextSuperscript)
    ON_COMMAND(ID_TEXT_SUBSCRIPT, OnTextSubscript)
    // End of text attributes.
    // The character sheet.
    ON_COMMAND(ID_TEXT_CHARACTERISTIC, OnTextCharacteristic)
END_MESSAGE_MAP()

UINT COrvantaView::s_nClipboardFormat = 0;

namespace {

// Windows gives every program that registers the same name the same format number. The name is
// thus the agreement between running copies of the program: a copy with a changed name would no
// longer recognise what another has put on the clipboard.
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

// The order panels are hidden and shown in when the frame's activation changes; the stepwise
// fractal generator comes after the curve-relief panel. The operator's window follows them.
constexpr ViewPanel kPanelShowOrder[] = {
    PANEL_FITCURVE, PANEL_ARRAYCURVE,  PANEL_CLIPCUT, PANEL_BLEND,   PANEL_ENVELOPE, PANEL_CONTOUR,
    PANEL_CURVEFILL, PANEL_CURVERELIEF, PANEL_FRACTAL, PANEL_FISHEYE, PANEL_DISTORT,
};

} // namespace

// MakePanels has to come before anything else that fills a slot of m_pPanels, because it begins by
// setting every slot to null. No window exists yet at this point, so nothing here may need one.
COrvantaView::COrvantaView() : m_Coords(COrvantaApp::GetMaxCoord())
{
    MakePanels();
    MakeObjectBar();
    // Without an application object there is nothing to load a cursor from, and both cursor
    // handles stay null.
    m_hCursor = AfxGetApp() != nullptr ? AfxGetApp()->LoadStandardCursor(IDC_ARROW) : nullptr;
    m_hCrossCursor = AfxGetApp() != nullptr ? AfxGetApp()->LoadStandardCursor(MAKEINTRESOURCE(kIdcCross)) : nullptr;
    // Every view adds one to the cursor's display count; its destructor takes it back.
    ShowCursor(TRUE);
    // The format number is shared by all views, so the first one registers it for the rest. A
    // failed registration gives 0, and the next view then tries again.
    if (s_nClipboardFormat == 0)
        s_nClipboardFormat = RegisterClipboardFormat(kClipboardFormatName);
}

// Gives back what the constructor took. The ShowCursor calls must stay paired: with two views open
// the display count is two higher, and it is back at its old value when both are gone. Without the
// call here each closed view would leave the count one too high.
COrvantaView::~COrvantaView()
{
    ShowCursor(FALSE);
    DeleteRubberBand();
    DeletePanels();
    DeleteObjectBar();
}

// Makes the panel objects, not their windows: the constructors called here get a null parent, and
// ShowPanels still tests each panel for a window. The view owns the panels through m_pPanels. A
// panel added here must also be put in kPanelDeleteOrder, or DeletePanels will not free it, and in
// kPanelShowOrder if it should hide and show with the frame.
void COrvantaView::MakePanels()
{
    // The panels come with the generator and effect modules; until a module is built its
    // panel stays null and every use of it checks.
    for (CRollDialog*& pPanel : m_pPanels)
        pPanel = nullptr;
    m_pPanels[PANEL_ARRAYCURVE] = new CArrayCurveDialog(nullptr);
    // Curve deformation.
    MakeFitCurvePanel();
    // Curve relief.
    MakeCurveReliefPanel();
    CBlendDialog* pBlend = new CBlendDialog(nullptr);
    // m_pView is set through the pointer to the panel's own class, since the slot holds only a
    // CRollDialog pointer. The pointer back to the view is not owned; it stays good because the
    // view deletes the panel in its own destructor.
    pBlend->m_pView = this;
    m_pPanels[PANEL_BLEND] = pBlend;
    // The Clip and Contour panels.
    CClipCutDlg* pClip = new CClipCutDlg(nullptr);
    // Like the Blend panel, this one needs the view it works for before it is put in its slot.
    pClip->m_pView = this;
    m_pPanels[PANEL_CLIPCUT] = pClip;
    CContourDlg* pContour = new CContourDlg(nullptr);
    pContour->m_pView = this;
    m_pPanels[PANEL_CONTOUR] = pContour;
    // The Fractal Generator panel.
    auto* pFractal = new CFractalGeneratorDlg(nullptr);
    pFractal->m_pView = this;
    m_pPanels[PANEL_FRACTAL] = pFractal;
    // Envelopes.
    auto* pEnvelope = new CEnvTransDlg(nullptr);
    pEnvelope->m_pView = this;
    m_pPanels[PANEL_ENVELOPE] = pEnvelope;
    // Fill with curves.
    MakeCurveFillPanel();
    // Fish Eyes.
    MakeFisheyePanel();
    // Filter.
    MakeFilterPanel();
}

// Deletes the panels in the order of the table. Slots that were never filled are null, and
// deleting null does nothing. The panels are deleted through CRollDialog pointers, so that class
// needs a virtual destructor.
void COrvantaView::DeletePanels()
{
    for (ViewPanel panel : kPanelDeleteOrder) {
        delete m_pPanels[panel];
        // An emptied slot is set to null, so that code running later in the destruction finds no
        // dangling panel, and a second call does no harm.
        m_pPanels[panel] = nullptr;
    }
}

// Hides the view's panels or shows them again. A panel whose window has not been made is skipped,
// so this call never opens a panel for the first time.
void COrvantaView::ShowPanels(BOOL bShow)
{
    // Shown without activation: the frame that just gained the activation keeps it, so its
    // view goes on taking the keys.
    for (ViewPanel panel : kPanelShowOrder) {
        CRollDialog* pPanel = m_pPanels[panel];
        if (pPanel != nullptr && pPanel->GetSafeHwnd() != nullptr)
            pPanel->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    // The object bar is not in the table above, so it is switched separately, after the panels.
    ShowObjectBar(bShow);
}

void COrvantaView::AssertValid() const
{
    CView::AssertValid();
}

void COrvantaView::Dump(CDumpContext& dc) const
{
    CView::Dump(dc);
}

// Hides the base class's method and returns the document as its real type. The CView:: prefix
// below is needed, since without it the method would call itself. The result is null both for a
// view without a document and, in a build without ASSERT, for a document of another class, so
// callers must test it.
COrvantaDoc* COrvantaView::GetDocument() const
{
    CDocument* pDoc = CView::GetDocument();
    ASSERT(pDoc == nullptr || dynamic_cast<COrvantaDoc*>(pDoc) != nullptr);
    return dynamic_cast<COrvantaDoc*>(pDoc);
}

int COrvantaView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Passing on the -1 makes the creation of the window fail.
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    return 0;
}

// The drawing belongs to the document, so callers may change it but must not delete it. Null
// stands for a missing document as well as for a document without a drawing.
CAllLayer* COrvantaView::GetCurrentDrawing() const
{
    const COrvantaDoc* pDoc = GetDocument();
    return pDoc != nullptr ? pDoc->m_pAllLayer : nullptr;
}

// Returns the address of a member of the document, so the pointer is good only as long as the
// document lives. Since the tool is the document's, what one view changes in it holds for every
// other view of the same document.
CLocateTool* COrvantaView::GetLocateTool() const
{
    COrvantaDoc* pDoc = GetDocument();
    return pDoc != nullptr ? &pDoc->m_LocateTool : nullptr;
}

// The method is const, but its callers need a window they can act on, so the const is cast away
// here.
CWnd* COrvantaView::GetViewWindow() const
{
    return const_cast<COrvantaView*>(this);
}

// Without a window the result is FALSE and the rectangle is left untouched, so callers must test
// the result before they use it.
BOOL COrvantaView::GetViewClientRect(CRect* pRect) const
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    GetClientRect(pRect);
    return TRUE;
}

// Every DC obtained here must go back through ReleaseViewDC. The result is null when the view has
// no window, and drawing code has to allow for that, as OnLinearRelief does.
CDC* COrvantaView::GetViewDC()
{
    return GetSafeHwnd() != nullptr ? GetDC() : nullptr;
}

// Accepts null, so a caller may hand back whatever GetViewDC gave without testing it first.
void COrvantaView::ReleaseViewDC(CDC* pDC)
{
    if (pDC != nullptr)
        ReleaseDC(pDC);
}

// Before the window is made there is nothing to repaint, so the request is dropped. The rectangle
// goes to InvalidateRect as it is, which takes it in client coordinates.
void COrvantaView::InvalidateViewRect(const CRect& rect, BOOL bErase)
{
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(&rect, bErase);
}

// The distance is in screen pixels and not in points. It is read from the application at each
// call, so a changed setting counts from the next snap on; without an application it is 8.
unsigned int COrvantaView::GetSnapDistance() const
{
    const COrvantaApp* pApp = GetOrvantaApp();
    return pApp != nullptr ? pApp->m_nSnapField : kDefaultSnapDistance;
}

// Snaps a point with the document's locate tool, which gets the view and the snap distance as
// well.
BOOL COrvantaView::SnapPoint(CFPoint point, CFPoint* pOut)
{
    CLocateTool* pTool = GetLocateTool();
    if (pTool == nullptr) {
        *pOut = point;
        // With no document the point comes back unchanged in pOut, so the output is set even
        // though the result is FALSE.
        return FALSE;
    }
    return pTool->SnapPoint(this, point, pOut, GetSnapDistance());
}

// Zooming in and zooming out share ZoomStep; the flag alone gives the direction, TRUE for in and
// FALSE for out.
void COrvantaView::OnZoomIn()
{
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
