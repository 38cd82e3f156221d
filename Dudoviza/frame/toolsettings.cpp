/*
 * Links palette commands to the pages of a modal settings sheet and moves values between the sheet
 * and the drawing tools. OpenToolSettings fills pages before the sheet runs and calls TakeOver
 * only on IDOK, so any other result leaves the tools and the profile as this code found them.
 */
#include "Dudoviza/frame/toolsettings.h"

#include "Dudoviza/dialogs/toolspropsheet.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/tools/freehandtool.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/tools/polygontool.h"
#include "Dudoviza/tools/spiraltool.h"
#include "platform/core/profile.h"

namespace {

// The sheet's caption comes from its own string table.
constexpr UINT kToolSheetCaptionUnused = 0;

CSpiralTool* FindSpiralTool()
{
    // The cast also gives null if the tool found is of another class; both callers then skip the
    // spiral tool's values.
    return dynamic_cast<CSpiralTool*>(FindTool(kShapeSpiral));
}

// Fills the freehand and spiral pages only; the rectangle and polygon pages get no values here.
void PresetPages(CToolsPropSheet& sheet)
{
    sheet.m_FreehandPage.m_nAutoTrace = CFreeHandTool::s_nFreeHandTolerance;
    if (const CSpiralTool* pSpiral = FindSpiralTool()) {
        sheet.m_SpiralPage.m_RingNum = static_cast<UINT>(pSpiral->GetRings());
        sheet.m_SpiralPage.m_bClockwise = pSpiral->GetClockwise() ? 1 : 0;
    }
}

void TakeOver(CToolsPropSheet& sheet)
{
    CFreeHandTool::s_nFreeHandTolerance = sheet.m_FreehandPage.m_nAutoTrace;
    // The corner style goes to the profile alone; no tool object is told of it here.
    platform::AppProfile().WriteProfileInt(kRectProfileSection, kRectCornerStyleKey, sheet.m_RectPage.m_nRoundCorner);
    if (CSpiralTool* pSpiral = FindSpiralTool()) {
        pSpiral->SetRings(static_cast<int>(sheet.m_SpiralPage.m_RingNum));
        pSpiral->SetClockwise(sheet.m_SpiralPage.m_bClockwise);
    }
    // Saved even when no spiral tool was found.
    sheet.m_SpiralPage.SaveSettings();
    CPolygonTool::s_nPolygonSides = sheet.m_PolygonPage.m_nPointNum;
    CPolygonTool::s_nPolygonRatio = sheet.m_PolygonPage.m_nSharpness;
    CPolygonTool::s_nPolygonMode = sheet.m_PolygonPage.m_nType;
    sheet.m_PolygonPage.SaveSettings();
}

} // namespace

int ToolSettingsPage(UINT nCommand)
{
    switch (nCommand) {
    case ID_TOOL_RECTANGLE: return kToolsPageRectangle;
    case ID_TOOL_POLYGON: return kToolsPagePolygon;
    case ID_TOOL_SPIRAL: return kToolsPageSpiral;
    case ID_TOOL_FREEHAND: return kToolsPageFreehand;
    default: return -1;
    }
}

INT_PTR OpenToolSettings(UINT nCommand)
{
    const int nPage = ToolSettingsPage(nCommand);
    // FALSE is 0 and so differs from both IDOK (1) and IDCANCEL (2).
    if (nPage < 0)
        return FALSE;
    CToolsPropSheet sheet(kToolSheetCaptionUnused, nullptr, 0);
    PresetPages(sheet);
    sheet.SetActivePage(nPage);
    const INT_PTR nResult = sheet.DoModal();
    if (nResult == IDOK)
        TakeOver(sheet);
    return nResult;
}
