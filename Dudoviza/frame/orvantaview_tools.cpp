// The tool palette's commands (how the mouse works in the view), the Curve command, the three
// curve-effect panel commands, and taking the editing marks off the screen.
#include <numbers>

#include "Dudoviza/items/generalcurve.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaapp.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/panels/rolldialog.h"
#include "platform/gdi/dc.h"
#include "platform/ui/cmdui.h"

namespace {

// The dialog templates of the three curve-effect panels.
constexpr UINT kFitCurvePanelTemplate = 138;
constexpr UINT kArrayCurvePanelTemplate = 139;
constexpr UINT kClipCutPanelTemplate = 140;

// The Curve command's shared formula: a ring of waves, x = (k1 + k4 sin(k2 t)) cos t and
// y = (k3 + k4 sin(k2 t)) sin t over one turn, and the curve made on it.
constexpr double kCurveTurn = 2.0 * std::numbers::pi;
constexpr int kCurveParametric = 0;
const char kCurveExprX[] = "k1 k4 k2 t * sin * + t cos *";
const char kCurveExprY[] = "k3 k4 k2 t * sin * + t sin *";
const char kCurveName[] = "y x sin - abs";
const CFRect kCurveRect(0.0, -10.0, 10.0 * kCurveTurn, 10.0);
constexpr double kCurveK1 = 100.0;
constexpr double kCurveK2 = 30.0;
constexpr double kCurveK3 = 80.0;
constexpr double kCurveK4 = 30.0;
const CFPoint kCurvePlace(200.0, 150.0);

} // namespace

void COrvantaView::OnSelect()
{
    BeginSelectTool();
}

void COrvantaView::OnToolLine()
{
    BeginShapeCommand(ID_TOOL_LINE);
}

void COrvantaView::OnToolRectangle()
{
    BeginShapeCommand(ID_TOOL_RECTANGLE);
}

void COrvantaView::OnToolCircle()
{
    BeginShapeCommand(ID_TOOL_CIRCLE);
}

void COrvantaView::OnToolEllipse()
{
    BeginShapeCommand(ID_TOOL_ELLIPSE);
}

void COrvantaView::OnToolBezier()
{
    BeginShapeCommand(ID_TOOL_BEZIER);
}

void COrvantaView::OnToolModifier()
{
    ResetEditState();
    CDrawTool::s_nCurrentShape = kShapeNodeEdit;
    // With one object selected its nodes show at once; otherwise the node-edit tool waits
    // for a click on an object.
    BeginNodeEditOfSelection();
    DeselectAll();
    UpdateNodeEditorButtons();
}

void COrvantaView::OnToolText()
{
    ResetEditState();
    CDrawTool::s_nCurrentShape = kShapeText;
    ClearEditMarks();
}

void COrvantaView::ChooseTool(int nShape)
{
    ResetEditState();
    ClearEditMarks();
    CDrawTool::s_nCurrentShape = nShape;
}

void COrvantaView::OnToolZoom()
{
    ChooseTool(kShapeZoom);
}

void COrvantaView::OnToolPolygon()
{
    ChooseTool(kShapePolygon);
}

void COrvantaView::OnToolSpiral()
{
    ChooseTool(kShapeSpiral);
}

void COrvantaView::OnToolFreeHand()
{
    ChooseTool(kShapeFreeHand);
}

void COrvantaView::OnToolZoomEqual()
{
    ChooseTool(kShapeZoomEqual);
}

void COrvantaView::OnToolCurve()
{
    auto* pApp = dynamic_cast<COrvantaApp*>(AfxGetApp());
    if (pApp == nullptr)
        return;
    if (pApp->m_pCurveFunc == nullptr) {
        pApp->m_pCurveFunc = new CCurveParamFunc(0.0, kCurveTurn, kCurveParametric, kCurveExprX, kCurveExprY);
        CurveFuncAddRef(pApp->m_pCurveFunc);
    }
    pApp->m_pCurveFunc->SetRect(kCurveRect);
    pApp->m_pCurveFunc->SetName(kCurveName);
    auto* pCurve = new CGeneralCurve(pApp->m_pCurveFunc);
    pCurve->m_dK1 = kCurveK1;
    pCurve->m_dK2 = kCurveK2;
    pCurve->m_dK3 = kCurveK3;
    pCurve->m_dK4 = kCurveK4;
    pCurve->Offset(kCurvePlace.x, kCurvePlace.y);
    AddNewItem(pCurve);
}

void COrvantaView::ShowCurvePanel(ViewPanel panel, UINT nIDTemplate)
{
    CRollDialog* pPanel = m_pPanels[panel];
    if (pPanel == nullptr)
        return;
    if (pPanel->GetSafeHwnd() == nullptr && !pPanel->Create(nIDTemplate, this))
        return;
    pPanel->ShowPanel();
}

void COrvantaView::OnTweakAroundCurves()
{
    ShowCurvePanel(PANEL_FITCURVE, kFitCurvePanelTemplate);
}

void COrvantaView::OnArrayAroundCurves()
{
    ShowCurvePanel(PANEL_ARRAYCURVE, kArrayCurvePanelTemplate);
}

void COrvantaView::OnClip()
{
    ShowCurvePanel(PANEL_CLIPCUT, kClipCutPanelTemplate);
}

void COrvantaView::OnUpdateCurvePanel(CCmdUI* pCmdUI)
{
    // A panel whose module is not in the program has no object to show.
    const ViewPanel panel = pCmdUI->m_nID == ID_TWEAK_CURVES ? PANEL_FITCURVE
                            : pCmdUI->m_nID == ID_ARRAY_CURVES ? PANEL_ARRAYCURVE
                                                               : PANEL_CLIPCUT;
    if (m_pPanels[panel] == nullptr)
        pCmdUI->Enable(FALSE);
}

void COrvantaView::ClearEditMarks()
{
    EndTextEdit();
    CDC* pDC = GetViewDC();
    if (pDC == nullptr) {
        m_Handles.m_bShown = 0;
        m_NodeEdit.m_bActive = 0;
        return;
    }
    // Drawn once more, the shown handles go; hidden ones draw nothing. They are taken off in the
    // mapping the paint shows them in (device pixels, not the document mapping), or the inverting
    // draw would land beside them and leave them on the screen.
    m_Handles.Draw(pDC, this);
    m_Handles.m_bShown = 0;
    // The node marks likewise; the item stays recorded for the next Modifier.
    m_NodeEdit.DrawNodes(pDC, this);
    m_NodeEdit.m_bActive = 0;
    ReleaseViewDC(pDC);
}
