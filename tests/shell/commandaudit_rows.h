// The command audit's table: every command of the main frame's menus (109, 112), the bars'
// pop-up menu (156), the tool bars, the text bar and the keys, with the state its enable rule
// needs and what choosing it must do. The tables are grouped by that effect; each group has
// one checker in commandaudit_test.cpp.
#pragma once

#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/text/texttoolbar.h"
#include "platform/ui/controlbar.h"
#include "platform/ui/document.h"
#include "platform/ui/mdiframewnd.h"
#include "platform/ui/recentfilelist.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"

#include <span>

namespace commandaudit {

// What the row builds on a fresh copy of the sample drawing before the command runs. The
// sample's front layer holds an open wave, a filled star and a group of three rectangles.
enum class State {
    None,        // nothing selected
    Star,        // the star (a closed, filled path of one figure) selected
    Wave,        // the wave (an open path) selected
    Group,       // the group selected
    All,         // Select All: every object of both layers
    TwoPaths,    // the wave and the star
    TwoFigures,  // the wave and the star combined into one selected path
    Container,   // the group put into a clipping container by the star, the container selected
    Segment,     // a new straight two-point path selected
    Copied,      // the star selected and copied to the clipboard
    Undoable,    // the star erased: the drawing changed and one step to undo
    Redoable,    // the erase undone: one step to redo
    Zoomed,      // zoomed in twice with the star selected
    SnapsOff,    // every snap switch off
    SnapsOn,     // every snap switch on
    TwoTiled,    // a second window on the drawing, the two tiled
    TwoCascaded, // a second window on the drawing, the two cascaded
    Recent,      // another drawing opened and closed again: first in the recent files
    SelectedText,// a text selected (not open for typing)
    OpenText,    // a text open for typing with characters selected
};

// How the modal script answers what the command shows.
enum class Answer {
    None,    // nothing is shown
    Cancel,  // the prompt of the row's kind is cancelled
    Ok,      // a dialog's OK button
    NewFile, // a file dialog answered with a new file's path
    Other,   // a file dialog answered with another sample drawing
    Pick,    // the view's pick loop answered with a click on the row's pick point
};

// Drawing rows that pick an object: where the click lands (nArg).
constexpr int kPickStarTip = 1;   // inside the star's upper point
constexpr int kPickFrameEdge = 2; // on the left edge of the page frame rectangle

// Where the user gives the command.
enum class Via {
    Menu,      // a menu item, key or bar button: the frame's command route
    BarButton, // a click on the text bar's button (the button's check goes with the command)
    ComboBox,  // another entry chosen in the text bar's box
};

// Tool rows: the command stays pending in the view instead of choosing a shape tool.
constexpr int kPendingCommand = -1;
// Panel rows: the frame's layer manager; PANEL_OBJECTBASE names the operator's window.
constexpr int kLayerManagerPanel = PANEL_COUNT;
// File rows: the drawing's own file, or the file chosen in the file dialog.
constexpr int kOwnFile = 0;
constexpr int kChosenFile = 1;
// Check rows: the command's own check mark flips (and flips back when chosen again).
constexpr int kOwnCheck = 0;

struct Row {
    UINT nID = 0;
    const char* pszName = "";
    State state = State::None;
    // The command is greyed on the fresh drawing with nothing selected: its enable rule
    // needs the state.
    bool bNeedsState = false;
    // Per effect: the prompt's kind, the panel, the tool's shape, the file, the check mark.
    int nArg = 0;
    Answer answer = Answer::None;
    Via via = Via::Menu;
    // Skipped while its id is in no menu, bar or key table: a command written ahead of its
    // menu item, or a place-holder the bar replaces.
    bool bAhead = false;
};

constexpr bool kNeeds = true;
constexpr bool kAlways = false;
constexpr bool kAhead = true;
constexpr int kDialog = platform::ui::ShownPrompt::Dialog;
constexpr int kMessageBox = platform::ui::ShownPrompt::MessageBox;
constexpr int kFileOpen = platform::ui::ShownPrompt::FileOpen;

// The drawing changes: its stored bytes, its undo history or its selection.
inline constexpr Row kDrawingRows[] = {
    {ID_EDIT_UNDO, "Undo", State::Undoable, kNeeds},
    {ID_EDIT_REDO, "Redo", State::Redoable, kNeeds},
    {ID_EDIT_CUT, "Cut", State::Star, kNeeds},
    {ID_EDIT_PASTE, "Paste", State::Copied},
    {ID_ERASE, "Erase", State::Star, kNeeds},
    {ID_EDIT_SELECTALL, "Select All", State::None},
    {ID_DUPLICATE, "Duplicate", State::Star, kNeeds},
    {ID_REVERSE, "Reverse", State::Wave, kNeeds},
    {ID_TURN_INTO_CURVES, "Turn into Curves", State::All, kNeeds},
    {ID_UNFILL, "Unfill", State::Star, kNeeds},
    {ID_GROUP, "Group", State::All, kNeeds},
    {ID_UNGROUP, "Ungroup", State::Group, kNeeds},
    {ID_EXPLODE, "Explode", State::Group, kNeeds},
    {ID_COMBINE, "Combine", State::TwoPaths, kNeeds},
    {ID_BREAK, "Break", State::TwoFigures, kNeeds},
    {ID_MAKE_OPAQUE, "Make objects Opaque", State::All, kNeeds},
    {ID_FORWARD, "Forward", State::Star, kNeeds},
    {ID_BACKWARD, "Backward", State::Star, kNeeds},
    {ID_FRONTGROUND, "Frontground", State::Star, kNeeds},
    {ID_BACKGROUND, "Background", State::Star, kNeeds},
    {ID_ALIGN_SAMECENTER, "Make Same Center", State::All, kNeeds},
    {ID_ALIGN_LEFT, "Align Left", State::All, kNeeds},
    {ID_ALIGN_VCENTER, "Align Vertical by Center", State::All, kNeeds},
    {ID_ALIGN_RIGHT, "Align Right", State::All, kNeeds},
    {ID_ALIGN_TOP, "Align Top", State::All, kNeeds},
    {ID_ALIGN_HCENTER, "Align Horizontal by Center", State::All, kNeeds},
    {ID_ALIGN_BOTTOM, "Align Bottom", State::All, kNeeds},
    {ID_CENTER_VERTICAL, "Center Vertical", State::Group, kNeeds},
    {ID_CENTER_HORIZONTAL, "Center Horizontal", State::Group, kNeeds},
    {ID_SPACE_ACROSS, "Space Across", State::All, kNeeds},
    {ID_SPACE_DOWN, "Space Down", State::All, kNeeds},
    {ID_SAME_WIDTH, "Make Same Width", State::All, kNeeds},
    {ID_SAME_HEIGHT, "Make Same Height", State::All, kNeeds},
    {ID_SAME_SIZE, "Make Same Size", State::All, kNeeds},
    {ID_PUT_INTO_CONTAINER, "Put into Clipping Container", State::Group, kNeeds, kPickStarTip, Answer::Pick},
    {ID_CLIP_BY_CURVES, "Clip by Curves", State::Star, kNeeds, kPickFrameEdge, Answer::Pick},
    {ID_UNCLIP_CONTAINER, "Unclip from Container", State::Container, kNeeds},
    {ID_LACE, "Lace", State::Wave, kNeeds, 0, Answer::Ok},
    {ID_MIRROR, "Mirror", State::Wave, kNeeds},
    {ID_LINEAR_RELIEF, "Linear Relief", State::Star, kNeeds, 0, Answer::Ok},
    {ID_LSYSTEM, "L-System", State::None, kAlways, 0, Answer::Ok},
    {ID_WALL, "Wall", State::None},
    {ID_DRAGON_CURVE, "Dragon Curve", State::Segment, kAlways, 0, Answer::Ok},
    {IDC_TEXTBAR_FONTNAME, "font box", State::SelectedText, kAlways, 0, Answer::None, Via::ComboBox},
    {IDC_TEXTBAR_FONTSIZE, "size box", State::SelectedText, kAlways, 0, Answer::None, Via::ComboBox},
    {ID_TEXT_BOLD, "bold", State::OpenText, kAlways, 0, Answer::None, Via::BarButton},
    {ID_TEXT_ITALIC, "italic", State::OpenText, kAlways, 0, Answer::None, Via::BarButton},
    {ID_TEXT_SUPERSCRIPT, "superscript", State::OpenText, kAlways, 0, Answer::None, Via::BarButton},
    {ID_TEXT_SUBSCRIPT, "subscript", State::OpenText, kAlways, 0, Answer::None, Via::BarButton},
};

// The selection goes to the clipboard in the program's own format.
inline constexpr Row kClipboardRows[] = {
    {ID_EDIT_COPY, "Copy", State::Star, kNeeds},
};

// A prompt shows (a dialog, a message box, a file dialog); cancelled, it changes nothing.
inline constexpr Row kPromptRows[] = {
    {ID_FILE_PRINT_SETUP, "Print Setup", State::None, kAlways, kDialog, Answer::Cancel},
    {ID_APP_ABOUT, "About", State::None, kAlways, kDialog, Answer::Cancel},
    {ID_FILE_IMPORT, "Import", State::None, kAlways, kDialog, Answer::Cancel},
    {ID_FILE_EXPORT, "Export", State::None, kAlways, kDialog, Answer::Cancel},
    {ID_LOAD_BLOCK, "Load a Block", State::None, kAlways, kFileOpen, Answer::Cancel},
    {ID_PAGE_SETUP, "Page Setup", State::None, kAlways, kDialog, Answer::Cancel},
    {ID_FILE_PRINT, "Print", State::None, kAlways, kDialog, Answer::Cancel},
    {ID_MULTICOPY, "MultiCopy", State::Star, kNeeds, kDialog, Answer::Cancel},
    {ID_PARAMETERS, "Parameters", State::None, kAlways, kDialog, Answer::Cancel},
    {ID_POSITIONS, "Positions", State::Star, kNeeds, kDialog, Answer::Cancel},
    {ID_ROTATE, "Rotate", State::Star, kNeeds, kDialog, Answer::Cancel},
    {ID_OBJECT_SIZE, "Size", State::Star, kNeeds, kDialog, Answer::Cancel},
    {ID_SKEW, "Skew", State::Star, kNeeds, kDialog, Answer::Cancel},
    {ID_FILL, "Fill", State::Star, kNeeds, kDialog, Answer::Cancel},
    {ID_STROKE, "Stroke", State::Star, kNeeds, kDialog, Answer::Cancel},
    {ID_TEXT_CHARACTERISTIC, "Characteristic", State::None, kAlways, kDialog, Answer::Cancel},
    {ID_ARRAY_CIRCLE, "Array around a Circle", State::Star, kNeeds, kDialog, Answer::Cancel},
    {ID_ARRAY_ELLIPSE, "Array around an Ellipse", State::Star, kNeeds, kDialog, Answer::Cancel},
    {ID_ARRAY, "Array", State::Star, kNeeds, kDialog, Answer::Cancel},
    {ID_GRID_SETUP, "Grid Setup", State::None, kAlways, kDialog, Answer::Cancel},
    {ID_GUIDELINE_SETUP, "Guideline Setup", State::None, kAlways, kDialog, Answer::Cancel},
    {ID_TOOL_SINECURVE, "Sine Curve", State::None, kAlways, kDialog, Answer::Cancel},
    {ID_IMAGE_INFO, "Image Info", State::None, kAlways, kDialog, Answer::Cancel},
    {ID_FILL_LINES, "Fill with Lines", State::All, kNeeds, kDialog, Answer::Cancel},
    {ID_BARCODES, "Bar Codes", State::None, kAlways, kDialog, Answer::Cancel},
    {ID_IMAGE_RELIEF, "Image Relief", State::None, kAlways, kDialog, Answer::Cancel},
    {ID_PATTERNS, "Patterns", State::Star, kNeeds, kDialog, Answer::Cancel},
    {ID_MORE_PATTERNS, "More Patterns", State::None, kAlways, kDialog, Answer::Cancel},
    {ID_DEFLECTION, "Deflection", State::None, kAlways, kDialog, Answer::Cancel},
    {ID_CONTOURS, "Contours", State::None, kAlways, kDialog, Answer::Cancel},
    {ID_GRAY_IMAGES, "Gray Images", State::None, kAlways, kDialog, Answer::Cancel},
    {ID_RELIEF_IMAGES, "Reliefs from Images", State::Star, kNeeds, kDialog, Answer::Cancel},
    // Last: should the answer not hold, the program ends here.
    {ID_APP_EXIT, "Exit", State::Undoable, kAlways, kMessageBox, Answer::Cancel},
};

// A roll-up panel (or the operator's window, or the layer manager) shows.
inline constexpr Row kPanelRows[] = {
    {ID_OPERATOR_WINDOW, "Operator's Window", State::None, kAlways, PANEL_OBJECTBASE},
    {ID_ARRAY_CURVES, "Array around Curves", State::None, kAlways, PANEL_ARRAYCURVE},
    {ID_LAYER_MANAGER, "Layer Manager", State::None, kAlways, kLayerManagerPanel},
    {ID_BLEND, "Blend", State::None, kAlways, PANEL_BLEND},
    {ID_DEFORMATION, "Deformation", State::None, kAlways, PANEL_ENVELOPE},
    {ID_EQUIDISTANCE, "Equidistance", State::None, kAlways, PANEL_CONTOUR},
    {ID_FILL_CURVES, "Fill with Curves", State::None, kAlways, PANEL_CURVEFILL},
    {ID_RELIEF_CURVES, "Relief with Curves", State::Star, kNeeds, PANEL_CURVERELIEF},
    {ID_TWEAK_CURVES, "Tweak around Curves", State::None, kAlways, PANEL_FITCURVE},
    {ID_CLIP, "Clip", State::None, kAlways, PANEL_CLIPCUT},
    {ID_GENERATOR, "Generator", State::None, kAlways, PANEL_FRACTAL},
    {ID_FILTER, "Filter", State::None, kAlways, PANEL_DISTORT},
    {ID_FISHEYES, "Fish Eyes", State::None, kAlways, PANEL_FISHEYE},
};

// A file is written.
inline constexpr Row kFileRows[] = {
    {ID_FILE_SAVE, "Save", State::Undoable, kAlways, kOwnFile},
    {ID_FILE_SAVE_AS, "Save As", State::None, kAlways, kChosenFile, Answer::NewFile},
    {ID_SAVE_BLOCK, "Save as a block", State::Star, kNeeds, kChosenFile, Answer::NewFile},
};

// The palette's tools: the view's current shape tool, or the command left pending.
inline constexpr Row kToolRows[] = {
    {ID_TOOL_SELECT, "Select", State::None, kAlways, kShapeSelect},
    {ID_TOOL_MODIFIER, "Modifier", State::None, kAlways, kShapeNodeEdit},
    {ID_TOOL_LINE, "Line", State::None, kAlways, kPendingCommand},
    {ID_TOOL_RECTANGLE, "Rectangle", State::None, kAlways, kPendingCommand},
    {ID_TOOL_CIRCLE, "Circle", State::None, kAlways, kPendingCommand},
    {ID_TOOL_ELLIPSE, "Ellipse", State::None, kAlways, kPendingCommand},
    {ID_TOOL_POLYGON, "Polygon", State::None, kAlways, kShapePolygon},
    {ID_TOOL_SPIRAL, "Spiral Curve", State::None, kAlways, kShapeSpiral},
    {ID_TOOL_FREEHAND, "Free Hand", State::None, kAlways, kShapeFreeHand},
    {ID_TOOL_BEZIER, "Bezier", State::None, kAlways, kPendingCommand},
    {ID_TOOL_TEXT, "Text", State::None, kAlways, kShapeText},
    {ID_TOOL_MESHFILL, "Fill (mesh)", State::Star, kNeeds, kShapeMeshFill},
    {ID_TOOL_ZOOM, "Zoom tool", State::None, kAlways, kShapeZoom},
    {ID_TOOL_ZOOMEQUAL, "Zoom Equally tool", State::None, kAlways, kShapeZoomEqual},
};

// A check mark flips: the bars, the snap switches, the view's marks.
inline constexpr Row kCheckRows[] = {
    {ID_VIEW_STANDARDBAR, "Standard bar", State::None},
    {ID_VIEW_PALETTEBAR, "Graphical bar", State::None},
    {ID_VIEW_TEXTBAR, "Text bar", State::None},
    {ID_VIEW_ALIGNBAR, "Align bar", State::None},
    {ID_VIEW_ZOOMBAR, "Zoom bar", State::None},
    {ID_VIEW_SNAPBAR, "Snap bar", State::None},
    {ID_VIEW_STATUS_BAR, "Status Bar", State::None},
    {ID_SNAP_GUIDELINES, "Snap to Guidelines", State::None},
    {ID_SNAP_GRID, "Snap to Grids", State::None},
    {ID_SNAP_OBJECTS, "Snap to Objects", State::None},
    {ID_SNAP_ALL, "Snap to All", State::SnapsOff, kAlways, static_cast<int>(ID_SNAP_GRID)},
    {ID_CANCEL_SNAPS, "Cancel Snaps", State::SnapsOn, kAlways, static_cast<int>(ID_SNAP_GRID)},
    {ID_VIEW_RULERS, "Rulers", State::None},
    {ID_VIEW_GRID, "Grid", State::None},
    {ID_VIEW_GUIDELINES, "Guide Lines", State::None},
    {32911, "Details in Images", State::None, kAlways, kOwnCheck, Answer::None, Via::Menu, kAhead},
};

// The view moves: its zoom or its scroll position.
inline constexpr Row kViewRows[] = {
    {ID_VIEW_ZOOMIN, "Zoom", State::Zoomed},
    {ID_VIEW_ZOOMOUT, "Zoom out", State::Zoomed},
    {ID_VIEW_ZOOMACTUAL, "Zoom Equally", State::Zoomed},
    {ID_VIEW_ZOOMPAGE, "Zoom to view a page", State::Zoomed},
    {ID_VIEW_ZOOMALL, "Zoom to show all objects", State::Zoomed},
    {ID_VIEW_ZOOMSELECTION, "Zoom Selector", State::Zoomed},
};

// The view paints itself anew.
inline constexpr Row kRepaintRows[] = {
    {ID_VIEW_REFRESH, "Refresh", State::None},
};

// The open documents change.
inline constexpr Row kDocumentRows[] = {
    {ID_FILE_NEW, "New", State::None},
    {ID_FILE_OPEN, "Open", State::None, kAlways, 0, Answer::Other},
    {ID_FILE_MRU_FILE1, "Recent File", State::Recent},
    {ID_FILE_CLOSE, "Close", State::None},
};

// The drawing windows change: another one, or their places.
inline constexpr Row kWindowRows[] = {
    {ID_WINDOW_NEW, "New Window", State::None},
    {ID_WINDOW_CASCADE, "Cascade", State::TwoTiled},
    {ID_WINDOW_TILE_HORZ, "Tile", State::TwoCascaded},
};

// The user's guide opens through the desktop.
inline constexpr Row kGuideRows[] = {
    {57667, "Help Topics", State::None, kAlways, 0, Answer::None, Via::Menu, kAhead},
    {57670, "Help", State::None, kAlways, 0, Answer::None, Via::Menu, kAhead},
    {57671, "Default Help", State::None, kAlways, 0, Answer::None, Via::Menu, kAhead},
};

// Chosen and sent, with nothing to see: Arrange Icons arranges minimised windows, and no
// drawing window is ever shown as an icon here.
inline constexpr Row kSentRows[] = {
    {ID_WINDOW_ARRANGE, "Arrange Icons", State::TwoTiled},
};

// Greyed whatever the state: the commands with no function.
inline constexpr Row kGreyedRows[] = {
    // The font box's place is the font box while the bar lies and Find while it stands; the
    // place's own id shows only should the bar ever keep it.
    {ID_TEXTBAR_FONTPLACE, "font box place", State::All, kAlways, 0, Answer::None, Via::Menu, kAhead},
    {ID_TEXTBAR_SIZEPLACE, "size box place", State::All},
    {ID_TEXTBAR_FIND, "Find (font place while vertical)", State::All},
};

// Context help: chosen, it waits for a click; the next menu item gives its help, not its
// command.
inline constexpr Row kHelpModeRows[] = {
    {ID_CONTEXT_HELP, "context help", State::None, kAlways, 0, Answer::None, Via::Menu, kAhead},
};

inline constexpr std::span<const Row> kAllTables[] = {
    kDrawingRows, kClipboardRows, kPromptRows, kPanelRows, kFileRows, kToolRows,  kCheckRows,
    kViewRows,    kRepaintRows,   kDocumentRows, kWindowRows, kGuideRows, kSentRows, kGreyedRows, kHelpModeRows,
};

} // namespace commandaudit
