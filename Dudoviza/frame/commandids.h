// The program's resource and command ids: menus, tool bars, strings, the frame's bar toggles
// and every command of the main menu. The class library's own commands (New, Open, Save,
// Cut, Copy, Paste, Undo, the window commands) keep their values.
#pragma once

#include "platform/core/types.h"

// ---- Resources
constexpr UINT IDR_MAINFRAME = 109;       // the main frame: title, menu without document, standard bar, keys
constexpr UINT IDR_DRAWINGTYPE = 112;     // the drawing template: its string, menu and keys
constexpr UINT IDR_PALETTE = 124;         // the tool palette
constexpr UINT IDR_ALIGNBAR = 143;        // the align bar
constexpr UINT IDR_TOOLBARS_MENU = 156;   // the pop-up menu of the bars
constexpr UINT IDR_SNAPBAR = 214;         // the view bar (grid, guidelines, rulers)
constexpr UINT IDR_ZOOMBAR = 10001;       // the zoom bar
constexpr UINT IDI_VELLUMET = 159;        // the application icon
constexpr UINT IDP_OLE_INIT_FAILED = 101; // the start-up's library failure text

// ---- The class library's commands that its headers do not name (the others are in
// platform/ui: document.h, view.h, recentfilelist.h, winapp.h, controlbar.h, mdiframewnd.h)
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;
// Help: the help finder (Help Topics), help (F1) and default help open the user's guide;
// context help (Shift+F1) opens it at the section of the command, dialog or window clicked.
constexpr UINT ID_HELP_FINDER = 57667;
constexpr UINT ID_CONTEXT_HELP = 57669;
constexpr UINT ID_HELP = 57670;
constexpr UINT ID_DEFAULT_HELP = 57671;

// ---- Bar toggles of the main frame
constexpr UINT ID_VIEW_STANDARDBAR = 33864;
constexpr UINT ID_VIEW_PALETTEBAR = 33865;
constexpr UINT ID_VIEW_TEXTBAR = 33866;
constexpr UINT ID_VIEW_ALIGNBAR = 33867;
constexpr UINT ID_VIEW_SNAPBAR = 33929;
constexpr UINT ID_VIEW_ZOOMBAR = 33930;

// ---- Tools (the palette's radio group, in its order)
constexpr UINT ID_TOOL_SELECT = 32800;
constexpr UINT ID_TOOL_MODIFIER = 32818;
constexpr UINT ID_TOOL_LINE = 32787;
constexpr UINT ID_TOOL_RECTANGLE = 32790;
constexpr UINT ID_TOOL_CIRCLE = 32784;
constexpr UINT ID_TOOL_ELLIPSE = 32797;
constexpr UINT ID_TOOL_POLYGON = 32872;
constexpr UINT ID_TOOL_SPIRAL = 32894;
constexpr UINT ID_TOOL_FREEHAND = 32878;
constexpr UINT ID_TOOL_BEZIER = 32802;
constexpr UINT ID_TOOL_TEXT = 32845;
constexpr UINT ID_TOOL_MESHFILL = 32917;
constexpr UINT ID_TOOL_ZOOM = 32807;
constexpr UINT ID_TOOL_ZOOMEQUAL = 32895;
constexpr UINT ID_TOOL_SINECURVE = 32772;
// The Curve command: no menu, bar or key carries it.
constexpr UINT ID_TOOL_CURVE = 32773;

// ---- Pending view commands pushed by the select tool (the selection rectangle is Select's id)
constexpr UINT ID_GUIDELINE_DRAG = 32821;

// ---- Edit
constexpr UINT ID_ERASE = 32791;
constexpr UINT ID_EDIT_SELECTALL = 32820;
constexpr UINT ID_DUPLICATE = 32882;
constexpr UINT ID_MULTICOPY = 32796;
constexpr UINT ID_PARAMETERS = 32881;

// ---- File
constexpr UINT ID_FILE_IMPORT = 32880;
constexpr UINT ID_FILE_EXPORT = 32812;
constexpr UINT ID_PAGE_SETUP = 32813;
constexpr UINT ID_SAVE_BLOCK = 32847;
constexpr UINT ID_LOAD_BLOCK = 32848;

// ---- Transform
constexpr UINT ID_POSITIONS = 32834;
constexpr UINT ID_ROTATE = 32836;
constexpr UINT ID_OBJECT_SIZE = 32835;
constexpr UINT ID_SKEW = 32837;
constexpr UINT ID_REVERSE = 32884;
constexpr UINT ID_TURN_INTO_CURVES = 32831;
constexpr UINT ID_FILL = 32842;
constexpr UINT ID_UNFILL = 32843;
constexpr UINT ID_STROKE = 32844;

// ---- Arrange
constexpr UINT ID_GROUP = 32793;
constexpr UINT ID_UNGROUP = 32794;
constexpr UINT ID_EXPLODE = 32808;
constexpr UINT ID_COMBINE = 32829;
constexpr UINT ID_BREAK = 32830;
constexpr UINT ID_MAKE_OPAQUE = 32803;
constexpr UINT ID_FORWARD = 32840;
constexpr UINT ID_BACKWARD = 32841;
constexpr UINT ID_FRONTGROUND = 32838;
constexpr UINT ID_BACKGROUND = 32839;
constexpr UINT ID_ARRAY_CIRCLE = 32776;
constexpr UINT ID_ARRAY_ELLIPSE = 32798;
constexpr UINT ID_ARRAY = 32781;
constexpr UINT ID_ARRAY_CURVES = 32811;
constexpr UINT ID_ALIGN_SAMECENTER = 32934;
constexpr UINT ID_ALIGN_LEFT = 32849;
constexpr UINT ID_ALIGN_VCENTER = 32861;
constexpr UINT ID_ALIGN_RIGHT = 32850;
constexpr UINT ID_ALIGN_TOP = 32852;
constexpr UINT ID_ALIGN_HCENTER = 32868;
constexpr UINT ID_ALIGN_BOTTOM = 32851;
constexpr UINT ID_CENTER_VERTICAL = 32854;
constexpr UINT ID_CENTER_HORIZONTAL = 32853;
constexpr UINT ID_SPACE_ACROSS = 32855;
constexpr UINT ID_SPACE_DOWN = 32856;
constexpr UINT ID_SAME_WIDTH = 32858;
constexpr UINT ID_SAME_HEIGHT = 32869;
constexpr UINT ID_SAME_SIZE = 32860;

// ---- Layout
constexpr UINT ID_LAYER_MANAGER = 32819;
constexpr UINT ID_SNAP_GUIDELINES = 32823;
constexpr UINT ID_SNAP_GRID = 32825;
constexpr UINT ID_SNAP_OBJECTS = 32826;
constexpr UINT ID_SNAP_ALL = 32827;
constexpr UINT ID_CANCEL_SNAPS = 32828;
constexpr UINT ID_GRID_SETUP = 32824;
constexpr UINT ID_GUIDELINE_SETUP = 32822;

// ---- View
constexpr UINT ID_VIEW_RULERS = 32885;
constexpr UINT ID_VIEW_GRID = 32886;
constexpr UINT ID_VIEW_GUIDELINES = 32887;
constexpr UINT ID_VIEW_REFRESH = 32890;
constexpr UINT ID_VIEW_ZOOMIN = 40583;
constexpr UINT ID_VIEW_ZOOMOUT = 40493;
constexpr UINT ID_VIEW_ZOOMACTUAL = 40495;
constexpr UINT ID_VIEW_ZOOMPAGE = 40503;
constexpr UINT ID_VIEW_ZOOMALL = 40500;
constexpr UINT ID_VIEW_ZOOMSELECTION = 40498;

// ---- Effects
constexpr UINT ID_BLEND = 32871;
constexpr UINT ID_DEFORMATION = 32877;
constexpr UINT ID_EQUIDISTANCE = 32879;
constexpr UINT ID_FILL_CURVES = 32918;
constexpr UINT ID_RELIEF_CURVES = 32942;
constexpr UINT ID_TWEAK_CURVES = 32806;
constexpr UINT ID_CLIP = 32815;
constexpr UINT ID_PUT_INTO_CONTAINER = 32908;
constexpr UINT ID_UNCLIP_CONTAINER = 32910;
constexpr UINT ID_CLIP_BY_CURVES = 32889;
constexpr UINT ID_GENERATOR = 32936;
constexpr UINT ID_FILTER = 32941;
constexpr UINT ID_FISHEYES = 32940;
constexpr UINT ID_IMAGE_INFO = 32907;
constexpr UINT ID_FILL_LINES = 32925;
constexpr UINT ID_LACE = 32919;
constexpr UINT ID_MIRROR = 32921;
constexpr UINT ID_BARCODES = 32922;
constexpr UINT ID_LINEAR_RELIEF = 32948;
constexpr UINT ID_IMAGE_RELIEF = 32905;
constexpr UINT ID_PATTERNS = 32915;
constexpr UINT ID_MORE_PATTERNS = 32928;
constexpr UINT ID_DEFLECTION = 32933;
constexpr UINT ID_CONTOURS = 32935;
constexpr UINT ID_GRAY_IMAGES = 32949;
constexpr UINT ID_RELIEF_IMAGES = 32950;
// Image reliefs: the dash pattern, which no menu entry sends.
constexpr UINT ID_IMAGE_PATTERN = 32906;
constexpr UINT ID_WALL = 32927;
constexpr UINT ID_DRAGON_CURVE = 32931;
constexpr UINT ID_LSYSTEM = 32912;
// Details in Images: linked pictures shown from their full pixels or from a small preview.
constexpr UINT ID_IMAGE_DETAIL = 32911;
// The operator's window.
constexpr UINT ID_OPERATOR_WINDOW = 32888;
// The character sheet.
constexpr UINT ID_TEXT_CHARACTERISTIC = 32846;
// ---- Typing text: the message for a new text on a locked or hidden layer.
constexpr UINT IDS_LAYER_LOCKED = 61458;
// ---- Editing text: an edit that would push text beyond the text box is refused.
constexpr UINT IDS_TEXT_TOO_LONG = 61530;
