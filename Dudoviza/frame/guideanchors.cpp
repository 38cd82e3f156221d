/*
 * Maps help contexts to sections of the user's guide through one constant table. A context is an
 * id added to the base of its kind, command or resource, and each row pairs one context with an
 * anchor from the header. GuideAnchorOf answers the id range of the window list first and then
 * searches the table; GuideAnchors walks the same rows to list the anchors without repeats. The
 * table is only read, so neither function needs another call before it.
 */
#include "Dudoviza/frame/guideanchors.h"

#include "Dudoviza/dialogs/arraydialogresources.h"
#include "Dudoviza/dialogs/dialogresources.h"
#include "Dudoviza/dialogs/interlacelinedlg.h"
#include "Dudoviza/dialogs/layerpropertiesdlg.h"
#include "Dudoviza/dialogs/linereliefdlg.h"
#include "Dudoviza/dialogs/poutlinedlg.h"
#include "Dudoviza/dialogs/recttoolproppage.h"
#include "Dudoviza/dialogs/sinedlg.h"
#include "Dudoviza/dialogs/transformdialog.h"
#include "Dudoviza/panels/layermanagerresources.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/generators/lacemakerdlg.h"
#include "Dudoviza/text/barcodedlg_resources.h"
#include "Dudoviza/text/textattribresources.h"
#include "Dudoviza/text/texttoolbar.h"
#include "platform/ui/controlbar.h"
#include "platform/ui/document.h"
#include "platform/ui/mdiframewnd.h"
#include "platform/ui/printdialog.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"

#include <algorithm>
#include <iterator>

namespace {

// One row of the table: a full help context, base included, and the anchor it leads to. The anchor
// points to one of the header's constant arrays, which last as long as the program, so a row owns
// nothing.
struct GuidePlace {
    DWORD_PTR dwContext;
    const char* pszAnchor;
};

// The base keeps commands apart from resources with the same number: Command(ID_ERASE) is
// HID_BASE_COMMAND + 32791, and Resource(32791) would be another context.
constexpr DWORD_PTR Command(UINT nID) { return HID_BASE_COMMAND + nID; }
// Dialog templates and window resources share this base, so their ids must differ from each other
// to have rows of their own. Resource(IDR_PALETTE) is HID_BASE_RESOURCE + 124.
constexpr DWORD_PTR Resource(UINT nID) { return HID_BASE_RESOURCE + nID; }

// Rows are grouped by guide section and not sorted by id, so the lookup may not rely on their
// order. A feature reached by a command and by a dialog needs a row for each: ID_BARCODES and
// IDD_BARCODE both lead to kGuideBarcodes. A bar and its toggle may differ: ID_VIEW_PALETTEBAR
// leads to kGuideEmptyPage, the palette itself, IDR_PALETTE, to kGuideShapes. A context should
// stand in one row, as a second one would never be found.
const GuidePlace kPlaces[] = {
    // The main window, its bars and the view commands of the first section.
    {Resource(IDR_MAINFRAME), kGuideEmptyPage},
    {Command(ID_VIEW_STANDARDBAR), kGuideEmptyPage},
    {Command(ID_VIEW_PALETTEBAR), kGuideEmptyPage},
    {Command(ID_VIEW_TEXTBAR), kGuideEmptyPage},
    {Command(ID_VIEW_ALIGNBAR), kGuideEmptyPage},
    {Command(ID_VIEW_SNAPBAR), kGuideEmptyPage},
    {Command(ID_VIEW_ZOOMBAR), kGuideEmptyPage},
    {Command(ID_VIEW_STATUS_BAR), kGuideEmptyPage},
    {Command(ID_VIEW_RULERS), kGuideEmptyPage},
    {Command(ID_VIEW_GRID), kGuideEmptyPage},
    {Command(ID_VIEW_GUIDELINES), kGuideEmptyPage},
    {Command(ID_VIEW_ZOOMIN), kGuideEmptyPage},
    {Command(ID_VIEW_ZOOMOUT), kGuideEmptyPage},
    {Command(ID_VIEW_ZOOMACTUAL), kGuideEmptyPage},
    {Command(ID_VIEW_ZOOMPAGE), kGuideEmptyPage},
    {Command(ID_VIEW_ZOOMALL), kGuideEmptyPage},
    {Command(ID_VIEW_ZOOMSELECTION), kGuideEmptyPage},
    {Command(ID_TOOL_ZOOM), kGuideEmptyPage},
    {Command(ID_TOOL_ZOOMEQUAL), kGuideEmptyPage},
    {Command(ID_EDIT_UNDO), kGuideEmptyPage},
    {Command(ID_EDIT_REDO), kGuideEmptyPage},
    // Drawing, picking and changing shapes.
    {Resource(IDR_DRAWINGTYPE), kGuideShapes},
    {Resource(IDR_PALETTE), kGuideShapes},
    {Resource(IDR_ALIGNBAR), kGuideShapes},
    {Command(ID_TOOL_SELECT), kGuideShapes},
    {Command(ID_TOOL_MODIFIER), kGuideShapes},
    {Command(ID_TOOL_LINE), kGuideShapes},
    {Command(ID_TOOL_RECTANGLE), kGuideShapes},
    {Command(ID_TOOL_CIRCLE), kGuideShapes},
    {Command(ID_TOOL_ELLIPSE), kGuideShapes},
    {Command(ID_TOOL_POLYGON), kGuideShapes},
    {Command(ID_TOOL_SPIRAL), kGuideShapes},
    {Command(ID_TOOL_FREEHAND), kGuideShapes},
    {Command(ID_TOOL_BEZIER), kGuideShapes},
    {Command(ID_ERASE), kGuideShapes},
    {Command(ID_EDIT_CUT), kGuideShapes},
    {Command(ID_EDIT_COPY), kGuideShapes},
    {Command(ID_EDIT_PASTE), kGuideShapes},
    {Command(ID_EDIT_SELECTALL), kGuideShapes},
    {Command(ID_DUPLICATE), kGuideShapes},
    {Command(ID_MULTICOPY), kGuideShapes},
    {Command(ID_POSITIONS), kGuideShapes},
    {Command(ID_ROTATE), kGuideShapes},
    {Command(ID_OBJECT_SIZE), kGuideShapes},
    {Command(ID_SKEW), kGuideShapes},
    {Command(ID_FILL), kGuideShapes},
    {Command(ID_STROKE), kGuideShapes},
    {Command(ID_GROUP), kGuideShapes},
    {Command(ID_UNGROUP), kGuideShapes},
    {Command(ID_EXPLODE), kGuideShapes},
    {Command(ID_MAKE_OPAQUE), kGuideShapes},
    {Resource(IDD_TRANSFORM_POSITION), kGuideShapes},
    {Resource(IDD_TRANSFORM_SIZE), kGuideShapes},
    {Resource(IDD_TRANSFORM_ROTATION), kGuideShapes},
    {Resource(IDD_TRANSFORM_SKEW), kGuideShapes},
    {Resource(IDD_RECT_TOOL_PAGE), kGuideShapes},
    {Resource(IDD_OUTLINE), kGuideShapes},
    {Resource(kIdMultiCopyDialog), kGuideShapes},
    // Patterns.
    {Command(ID_TOOL_SINECURVE), kGuideRosette},
    {Command(ID_ARRAY_CIRCLE), kGuideRosette},
    {Command(ID_ARRAY_ELLIPSE), kGuideRosette},
    {Command(ID_ARRAY), kGuideRosette},
    {Command(ID_ARRAY_CURVES), kGuideRosette},
    {Command(ID_BLEND), kGuideRosette},
    {Command(ID_GENERATOR), kGuideRosette},
    {Resource(IDD_SINE_DIALOG), kGuideRosette},
    {Resource(kIdArrayCircleDialog), kGuideRosette},
    {Resource(kIdArrayEllipseDialog), kGuideRosette},
    {Resource(kIdRectArrayDialog), kGuideRosette},
    {Resource(kIdArrayCurvePanel), kGuideRosette},
    {Command(ID_LINEAR_RELIEF), kGuideRelief},
    {Command(ID_RELIEF_CURVES), kGuideRelief},
    {Command(ID_FILL_LINES), kGuideRelief},
    {Command(ID_IMAGE_RELIEF), kGuideRelief},
    {Command(ID_PATTERNS), kGuideRelief},
    {Command(ID_MORE_PATTERNS), kGuideRelief},
    {Command(ID_GRAY_IMAGES), kGuideRelief},
    {Command(ID_RELIEF_IMAGES), kGuideRelief},
    {Resource(IDD_LINEAR_RELIEF), kGuideRelief},
    {Resource(IDD_INTERLACE_LINE), kGuideRelief},
    {Command(ID_LACE), kGuideLace},
    {Command(ID_MIRROR), kGuideLace},
    {Resource(kIdLaceDialog), kGuideLace},
    // Text, barcodes, layers.
    {Command(ID_TOOL_TEXT), kGuideText},
    {Command(ID_TEXT_CHARACTERISTIC), kGuideText},
    {Command(ID_TEXTBAR_FONTPLACE), kGuideText},
    {Command(ID_TEXTBAR_SIZEPLACE), kGuideText},
    {Resource(IDD_TEXTFONTPAGE), kGuideText},
    {Resource(IDD_TEXTSPACINGPAGE), kGuideText},
    {Command(ID_BARCODES), kGuideBarcodes},
    {Resource(IDD_BARCODE), kGuideBarcodes},
    {Resource(IDD_BARCODEADVANCE), kGuideBarcodes},
    {Command(ID_LAYER_MANAGER), kGuideLayers},
    {Resource(IDD_LAYER_MANAGER), kGuideLayers},
    {Resource(IDD_LAYER_PROPERTIES), kGuideLayers},
    // Files, export and printing.
    {Command(ID_FILE_NEW), kGuideFiles},
    {Command(ID_FILE_OPEN), kGuideFiles},
    {Command(ID_FILE_CLOSE), kGuideFiles},
    {Command(ID_FILE_SAVE), kGuideFiles},
    {Command(ID_FILE_SAVE_AS), kGuideFiles},
    {Command(ID_FILE_EXPORT), kGuideFiles},
    {Command(ID_PAGE_SETUP), kGuideFiles},
    {Command(ID_FILE_PRINT), kGuideFiles},
    {Command(ID_FILE_PRINT_SETUP), kGuideFiles},
    {Resource(kIdExportOptions), kGuideFiles},
    {Resource(kIdPageSetupDialog), kGuideFiles},
    {Resource(AFX_IDD_PRINT), kGuideFiles},
    {Resource(AFX_IDD_PRINTSETUP), kGuideFiles},
    // Bars, document windows and help.
    {Command(ID_WINDOW_NEW), kGuideWindows},
    {Command(ID_WINDOW_ARRANGE), kGuideWindows},
    {Command(ID_WINDOW_CASCADE), kGuideWindows},
    {Command(ID_WINDOW_TILE_HORZ), kGuideWindows},
    {Command(ID_WINDOW_TILE_VERT), kGuideWindows},
    {Command(ID_HELP_FINDER), kGuideWindows},
    {Command(ID_CONTEXT_HELP), kGuideWindows},
    {Command(ID_HELP), kGuideWindows},
    {Command(ID_DEFAULT_HELP), kGuideWindows},
};

} // namespace

// The window list is tested before the table because it covers 256 commands, both ends included,
// which would otherwise need a row each. The third window, AFX_IDM_FIRST_MDICHILD + 2, gives
// kGuideWindows this way; a table row inside the range would not be reached.
CString GuideAnchorOf(DWORD_PTR dwContext)
{
    // The window list of the Window menu is one place.
    if (dwContext >= Command(AFX_IDM_FIRST_MDICHILD) && dwContext <= Command(AFX_IDM_FIRST_MDICHILD + 0xFF))
        return kGuideWindows;
    const auto* pPlace = std::find_if(std::begin(kPlaces), std::end(kPlaces),
                                      [dwContext](const GuidePlace& place) { return place.dwContext == dwContext; });
    // A context without a row, such as Command(ID_COMBINE), gives an empty string, which
    // OpenUserGuide takes as the start of the guide.
    return pPlace != std::end(kPlaces) ? CString(pPlace->pszAnchor) : CString();
}

// Lists each anchor once, in the order of its first row, so kGuideEmptyPage comes first and
// kGuideWindows last. The range test in GuideAnchorOf plays no part here: its anchor is listed
// because the rows of the window commands name it too. An anchor used by that test alone would be
// left out.
std::vector<CString> GuideAnchors()
{
    std::vector<CString> anchors;
    for (const GuidePlace& place : kPlaces) {
        // The comparison goes by text, so rows with different pointers to the same words count as
        // one anchor. The list ends at ten entries, which keeps a search for each row cheap.
        if (std::find(anchors.begin(), anchors.end(), CString(place.pszAnchor)) == anchors.end())
            anchors.emplace_back(place.pszAnchor);
    }
    return anchors;
}
