// CToolsPropSheet: the settings of the drawing tools, one page each for the rectangle, the
// polygon, the spiral and the freehand line, opened by a double click on a tool's button. The
// sheet has no Apply and no Help button; whoever runs it presets the pages from the tools
// and takes the values over after OK.
#pragma once

#include "Dudoviza/dialogs/freehandtoolproppage.h"
#include "Dudoviza/dialogs/polygontoolproppage.h"
#include "Dudoviza/dialogs/recttoolproppage.h"
#include "Dudoviza/dialogs/spiraltoolproppage.h"
#include "platform/ui/propertysheet.h"

// The pages in sheet order.
enum ToolsPropPage {
    kToolsPageRectangle = 0,
    kToolsPagePolygon = 1,
    kToolsPageSpiral = 2,
    kToolsPageFreehand = 3,
};

// The sheet's caption in the string table.
constexpr UINT IDS_TOOLS_PROPERTIES = 61466;

class CToolsPropSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CToolsPropSheet)
public:
    // nIDCaption is not used: the sheet has its own caption.
    CToolsPropSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    CRectToolPropPage m_RectPage;
    CPolygonToolPropPage m_PolygonPage;
    CSpiralToolPropPage m_SpiralPage;
    CFreehandToolPropPage m_FreehandPage;
};
