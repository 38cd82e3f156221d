/*
 * Holds the texts, the dialog template, the state pictures and the pick cursors of the layer
 * manager as constant tables, and hands them to the platform's registries. The pictures are rows
 * of characters; a key string and a colour table beside them turn each character into a colour, so
 * one drawing serves both the normal and the dimmed state. RegisterLayerManagerResources has to
 * run before a template, picture or cursor is asked for by its number. The texts do not depend on
 * it, because LoadLayerManagerString registers their table itself.
 */
#include "Dudoviza/panels/layermanagerresources.h"

#include "platform/core/debug.h"
#include "platform/core/stringtable.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dlgtemplate.h"

#include <iterator>

namespace {

constexpr char kLayerManagerModule[] = "VellumetLayers";

// Each entry gives the id, the English text and the Chinese text, in that order.
const platform::StringTableEntry kLayerStrings[] = {
    {IDS_LAYER_CREATE, "Create", "创建"},
    {IDS_LAYER_DELETE, "Delete", "删除"},
    {IDS_LAYER_SETTINGS, "Settings...", "设置..."},
    {IDS_LAYER_MOVE_TO, "Move to...", "移动到..."},
    {IDS_LAYER_COPY_TO, "Copy to...", "拷贝到..."},
    {IDS_LAYER_CROSS_EDIT, "Edit across layers", "跨层编辑"},
    {IDS_LAYER_NOT_EDITABLE, "locked or not visible, continue", "该层已锁定或不可见，是否继续？"},
};

// The panel: the current layer's name above the list, the menu button at the right.
const DLGITEMDEF kLayerManagerItems[] = {
    // Wide enough for the English text on one line in the dialog font, whose words wrap (and
    // the second line is cut off) at the slightest shortfall; the name follows it a unit on.
    {.kind = DlgItemKind::Static, .pszEnglish = "Current Layer", .pszChinese = "当前层:", .x = 6, .y = 7, .cx = 46,
     .cy = 10},
    {.nID = IDC_LAYER_CURRENT_NAME, .kind = DlgItemKind::Static, .x = 53, .y = 7, .cx = 60, .cy = 10},
    {.nID = IDC_LAYER_MENU_BUTTON, .kind = DlgItemKind::PushButton, .dwStyle = BS_BITMAP, .x = 140, .y = 7, .cx = 10,
     .cy = 11},
    {.nID = IDC_LAYER_LIST, .kind = DlgItemKind::ListBox,
     .dwStyle = LBS_OWNERDRAWVARIABLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
     .x = 6, .y = 20, .cx = 144, .cy = 97},
};

// The list and the menu button both end at x = 150 (6 + 144 and 140 + 10), which leaves 7 units to
// the panel's right edge; below the list, 124 - (20 + 97) leaves 7 as well.
const DLGTEMPLATEDEF kLayerManagerTemplates[] = {
    {.nID = IDD_LAYER_MANAGER, .pszEnglish = "Layer Managment", .pszChinese = "图层管理器", .pItems = kLayerManagerItems,
     .nItems = std::size(kLayerManagerItems), .dwStyle = WS_POPUP, .cx = 157, .cy = 124},
};

// ---- The pictures, drawn as rows of palette characters.

const char* const kEyeRows[] = {
    "..............", "..............", "..............", "....######....", "..##wwwwww##..",
    ".#www####www#.", "#www#bbbb#www#", "#www#bbbb#www#", ".#www####www#.", "..##wwwwww##..",
    "....######....", "..............", "..............", "..............",
};
// The colours stand in the order of the picture's key string, here ".#wb": '.' clear, '#' black,
// 'w' white, 'b' dark blue. No colour count is passed on, so a table needs an entry for each key.
const COLORREF kEyeColours[] = {CLR_NONE, RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 160)};
// The dimmed eye keeps the same keys, but its white is clear, so the background shows through
// between the grey lines.
const COLORREF kDimEyeColours[] = {CLR_NONE, RGB(160, 160, 160), CLR_NONE, RGB(200, 200, 200)};

const char* const kTickRows[] = {
    "..............", "..............", "...........##.", "..........###.", ".........###..",
    "........###...", ".##....###....", ".###..###.....", "..######......", "...####.......",
    "....##........", "..............", "..............", "..............",
};
const COLORREF kTickColours[] = {CLR_NONE, RGB(0, 128, 0)};
// The dimmed tick stands for a locked layer and the green one for an unlocked layer: the tick
// means that the layer can be edited.
const COLORREF kDimTickColours[] = {CLR_NONE, RGB(170, 170, 170)};

const char* const kPrinterRows[] = {
    "..............", "...########...", "...#wwwwww#...", "...#w####w#...", "...#wwwwww#...",
    ".############.", "#gggggggggggg#", "#gggggggggggg#", "#gggggggggggg#", "##############",
    "..#wwwwwwwww#.", "..#w#####www#.", "..###########.", "..............",
};
const COLORREF kPrinterColours[] = {CLR_NONE, RGB(0, 0, 0), RGB(255, 255, 255), RGB(192, 192, 192)};
const COLORREF kDimPrinterColours[] = {CLR_NONE, RGB(170, 170, 170), CLR_NONE, RGB(225, 225, 225)};

const char* const kCurrentRows[] = {
    "..............", "..............", "...#..........", "...##.........", "...#r#........",
    "...#rr#.......", "...#rrr#......", "...#rrr#......", "...#rr#.......", "...#r#........",
    "...##.........", "...#..........", "..............", "..............",
};
const COLORREF kCurrentColours[] = {CLR_NONE, RGB(0, 0, 0), RGB(220, 0, 0)};

const char* const kMenuButtonRows[] = {
    "#########",
    ".#######.",
    "..#####..",
    "...###...",
    "....#....",
};
const COLORREF kMenuButtonColours[] = {CLR_NONE, RGB(0, 0, 0)};

// One picture to register: its number, its size in pixels, and the drawing with its keys and
// colours. The size has to match the drawing, with cy rows of cx characters each.
struct LayerImageDef {
    UINT nID;
    int cx, cy;
    const char* const* ppRows;
    const char* pszKeys;
    const COLORREF* pColours;
};

// States come in pairs that share a drawing and its keys and differ in the colour table alone. A
// change to a drawing therefore shows in both states, and a new character in it needs a key here
// and a colour in both tables.
const LayerImageDef kLayerImages[] = {
    {IDB_LAYER_VISIBLE, kLayerImageSize, kLayerImageSize, kEyeRows, ".#wb", kEyeColours},
    {IDB_LAYER_HIDDEN, kLayerImageSize, kLayerImageSize, kEyeRows, ".#wb", kDimEyeColours},
    {IDB_LAYER_UNLOCKED, kLayerImageSize, kLayerImageSize, kTickRows, ".#", kTickColours},
    {IDB_LAYER_LOCKED, kLayerImageSize, kLayerImageSize, kTickRows, ".#", kDimTickColours},
    {IDB_LAYER_OUTPUT, kLayerImageSize, kLayerImageSize, kPrinterRows, ".#wg", kPrinterColours},
    {IDB_LAYER_NO_OUTPUT, kLayerImageSize, kLayerImageSize, kPrinterRows, ".#wg", kDimPrinterColours},
    {IDB_LAYER_CURRENT, kLayerImageSize, kLayerImageSize, kCurrentRows, ".#r", kCurrentColours},
    {IDB_LAYER_MENU_BUTTON, 9, 5, kMenuButtonRows, ".#", kMenuButtonColours},
};

// The pick cursors: the arrow with a sheet (move) or a sheet and a plus (copy).
// '.' transparent, '#' black, 'o' white.
const char* const kMoveCursorRows[] = {
    "#...............", "##..............", "#o#.............", "#oo#............",
    "#ooo#...........", "#oooo#..........", "#ooooo#.........", "#oooooo#........",
    "#oooo####.......", "#o#oo#..........", "##.#oo#.########", "#..#oo#.#oooooo#",
    "....#oo##oooooo#", "....####oooooo#.", "........#oooooo#", "........########",
};
const char* const kCopyCursorRows[] = {
    "#...............", "##..............", "#o#.............", "#oo#............",
    "#ooo#...........", "#oooo#..........", "#ooooo#.........", "#oooooo#........",
    "#oooo####.......", "#o#oo#..........", "##.#oo#.########", "#..#oo#.#ooo#oo#",
    "....#oo##o#####.", "....####ooo#ooo#", "........#ooo#oo#", "........########",
};
// Both cursor drawings are 16 rows of 16 characters; a drawing of another size needs its own
// constant.
constexpr int kCursorSize = 16;

// The definitions point at the static tables above and copy nothing, so those tables must stay in
// static storage. Registration happens inside VERIFY, which has to evaluate its argument in every
// build.
void RegisterLayerImages()
{
    for (const LayerImageDef& def : kLayerImages) {
        RESIMAGEDEF image;
        image.cx = def.cx;
        image.cy = def.cy;
        image.ppRows = def.ppRows;
        image.pszKeys = def.pszKeys;
        image.pColors = def.pColours;
        VERIFY(platform::ui::RegisterBitmapResource(def.nID, image));
    }
    VERIFY(platform::ui::RegisterCursorResource(IDC_CURSOR_LAYER_MOVE, kCursorSize, kCursorSize, kMoveCursorRows, 0, 0));
    VERIFY(platform::ui::RegisterCursorResource(IDC_CURSOR_LAYER_COPY, kCursorSize, kCursorSize, kCopyCursorRows, 0, 0));
}

HINSTANCE LayerStrings()
{
    // The returned handle is what LoadStringFrom looks the ids up in.
    return platform::RegisterStringTable(kLayerManagerModule, kLayerStrings);
}

} // namespace

void RegisterLayerManagerResources()
{
    // The initializer of a local static runs once, at the first call, even when several threads
    // arrive together; later calls find it done.
    static const bool s_bRegistered = [] {
        LayerStrings();
        platform::ui::RegisterDialogTemplates(kLayerManagerTemplates);
        RegisterLayerImages();
        return true;
    }();
    (void)s_bRegistered;
}

CString LoadLayerManagerString(UINT nID)
{
    CString text;
    platform::LoadStringFrom(LayerStrings(), nID, text);
    return text;
}
