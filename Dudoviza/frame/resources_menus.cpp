// Menus: the main frame's menu without a document (109), the drawing's menu (112) and the
// bars' pop-up menu (156). A command without a handler shows greyed.
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/controlbar.h"
#include "platform/ui/document.h"
#include "platform/ui/mdiframewnd.h"
#include "platform/ui/recentfilelist.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"
#include "Dudoviza/frame/resources.h"

#include "platform/ui/menu.h"
#include "platform/ui/menutemplate.h"

namespace {

// A menu tree is written as a flat list, and nDepth alone gives the nesting. A pop-up at depth d
// owns the entries after it that lie deeper, up to the next entry at depth d or less. So the
// ToolBars pop-up at depth 1 takes the six bar items at depth 2, and Status Bar at depth 1 closes
// it and belongs to View again. A pop-up gets no command ID, since choosing it opens its list and
// sends nothing.
constexpr MENUITEMDEF Popup(int nDepth, const char* pszEnglish, const char* pszChinese)
{
    // Designated initialisers have to follow the order in which MENUITEMDEF declares its fields,
    // and a field not named takes its default.
    return {.nDepth = nDepth, .nFlags = MF_POPUP, .pszEnglish = pszEnglish, .pszChinese = pszChinese};
}
// A command entry, told from the other two kinds by having no flag set here. In the texts '&'
// marks the mnemonic letter, which the Chinese ones give as a Latin letter in brackets. What
// follows '\t' is display only: the key itself works through the table in
// resources_accelerators.cpp, so changing a key means changing that table and both texts.
constexpr MENUITEMDEF Item(int nDepth, UINT nID, const char* pszEnglish, const char* pszChinese)
{
    return {.nDepth = nDepth, .nID = nID, .pszEnglish = pszEnglish, .pszChinese = pszChinese};
}
// The depth counts here too. Inside Align the dividing lines are Separator(2); a Separator(1)
// there would end that submenu, and the depth 2 items after it would have no pop-up at depth 1 to
// belong to.
constexpr MENUITEMDEF Separator(int nDepth)
{
    return {.nDepth = nDepth, .nFlags = MF_SEPARATOR};
}

// The bars' items, shared by the pop-up menu and the View menu.
#define VELLUMET_BAR_ITEMS(d)                                                                                       \
    Item(d, ID_VIEW_STANDARDBAR, "&Standard", "标准(&S)"), Item(d, ID_VIEW_PALETTEBAR, "&Graphical", "图形(&G)"),  \
        Item(d, ID_VIEW_TEXTBAR, "&Text", "文本(&T)"), Item(d, ID_VIEW_ALIGNBAR, "&Align", "对齐(&A)"),             \
        Item(d, ID_VIEW_ZOOMBAR, "&Zoom", "缩放(&Z)"), Item(d, ID_VIEW_SNAPBAR, "S&nap", "视图(&N)")

// The Help menu, the same with and without a drawing: three ways into the user's guide, then
// the About box.
#define VELLUMET_HELP_ITEMS(d)                                                                                  \
    Item(d, ID_HELP_FINDER, "&Help Topics", "帮助主题(&H)"), Item(d, ID_HELP, "H&elp\tF1", "帮助(&E)\tF1"),     \
        Item(d, ID_DEFAULT_HELP, "&Default Help", "默认帮助(&D)"), Separator(d),                                  \
        Item(d, ID_APP_ABOUT, "&About Vellumet...", "关于 Vellumet(&A)...")

// What can be done with no drawing open: start or open one, set up the printer, choose the bars,
// get help and leave. The shared macros take the depth as an argument because their place differs:
// the bar items go to 2, under the ToolBars pop-up at 1, while the help items go to 1, directly
// under Help. Each macro expands to a run of entries without a closing comma, so the comma after
// its use is needed before a further entry.
const MENUITEMDEF kMainFrameMenu[] = {
    Popup(0, "&File", "文件(&F)"),
    Item(1, ID_FILE_NEW, "&New\tCtrl+N", "新建(&N)\tCtrl+N"),
    Item(1, ID_FILE_OPEN, "&Open...\tCtrl+O", "打开(&O)...\tCtrl+O"),
    Separator(1),
    Item(1, ID_FILE_PRINT_SETUP, "P&rint Setup...", "打印设置(&R)..."),
    Separator(1),
    Item(1, ID_FILE_MRU_FILE1, "Recent File", "最近的文件"),
    Separator(1),
    Item(1, ID_APP_EXIT, "E&xit", "退出(&X)"),
    Popup(0, "&View", "查看(&V)"),
    Popup(1, "&ToolBars", "工具栏(&T)"),
    VELLUMET_BAR_ITEMS(2),
    Item(1, ID_VIEW_STATUS_BAR, "Status Bar", "状态栏"),
    Popup(0, "&Help", "帮助(&H)"),
    VELLUMET_HELP_ITEMS(1),
};

// Nine pop-ups at depth 0 make up the menu bar, and three more nest at depth 1: Align in Arrange,
// ToolBars and Tools in View. After the last Align entry, Separator(1) leaves the submenu, so the
// Array commands belong to Arrange. Each key shown after a tab has its row in the accelerator
// table: Shift+F7 goes to ID_FORWARD, plain F7 to ID_BACKWARD. Apart from the macros, the entries
// in common with kMainFrameMenu are written out twice, so a change to one of them has to be made
// in both lists.
const MENUITEMDEF kDrawingMenu[] = {
    Popup(0, "&File", "文件(&F)"),
    Item(1, ID_FILE_NEW, "&New\tCtrl+N", "新建(&N)\tCtrl+N"),
    Item(1, ID_FILE_OPEN, "&Open...\tCtrl+O", "打开(&O)...\tCtrl+O"),
    Item(1, ID_FILE_CLOSE, "&Close", "关闭(&C)"),
    Item(1, ID_FILE_SAVE, "&Save", "保存(&S)"),
    Item(1, ID_FILE_SAVE_AS, "Save &As...", "另存为(&A)..."),
    Separator(1),
    Item(1, ID_FILE_IMPORT, "Import(&I)...\tF10", "输入(&I)...\tF10"),
    Item(1, ID_FILE_EXPORT, "Export(&E)...\tF9", "输出(&E)...\tF9"),
    Separator(1),
    Item(1, ID_SAVE_BLOCK, "Save as a block(&B)...", "存为图块(&B)..."),
    Item(1, ID_LOAD_BLOCK, "Load a Block(&L)...", "调入图块(&L)..."),
    Separator(1),
    Item(1, ID_PAGE_SETUP, "Page Setup(&P)...", "页面设置(&P)..."),
    Item(1, ID_FILE_PRINT, "&Print...\tCtrl+P", "打印(&P)...\tCtrl+P"),
    Item(1, ID_FILE_PRINT_SETUP, "P&rint Setup...", "打印设置(&R)..."),
    Separator(1),
    Item(1, ID_FILE_MRU_FILE1, "Recent File", "最近的文件"),
    Separator(1),
    Item(1, ID_APP_EXIT, "E&xit", "退出(&X)"),

    Popup(0, "&Edit", "编辑(&E)"),
    Item(1, ID_EDIT_UNDO, "&Undo\tCtrl+Z", "撤消(&U)\tCtrl+Z"),
    Item(1, ID_EDIT_REDO, "&Redo\tCtrl+Y", "重做(&R)\tCtrl+Y"),
    Separator(1),
    Item(1, ID_EDIT_CUT, "Cut(&T)\tCtrl+X", "剪切(&T)\tCtrl+X"),
    Item(1, ID_EDIT_COPY, "Copy(&C)\tCtrl+C", "复制(&C)\tCtrl+C"),
    Item(1, ID_EDIT_PASTE, "Paste(&P)\tCtrl+V", "粘贴(&P)\tCtrl+V"),
    Item(1, ID_ERASE, "Erase\tDel", "删除\tDel"),
    Separator(1),
    Item(1, ID_EDIT_SELECTALL, "Select All(&Q)\tCtrl+A", "全选(&Q)\tCtrl+A"),
    Item(1, ID_DUPLICATE, "Duplicate(&D) \tCtrl+D", "再制(&D) \tCtrl+D"),
    Item(1, ID_MULTICOPY, "MultiCopy...", "多重复制..."),
    Separator(1),
    Item(1, ID_PARAMETERS, "Parameters(&O)...\tF2", "参数设置(&O)...\tF2"),

    Popup(0, "&Transform", "变换(&T)"),
    Item(1, ID_POSITIONS, "Positions(&P)...\tF3", "位置(&P)...\tF3"),
    Item(1, ID_ROTATE, "Rotate(&R)...", "旋转(&R)..."),
    Item(1, ID_OBJECT_SIZE, "Size(&S)...\tF4", "尺寸(&S)...\tF4"),
    Item(1, ID_SKEW, "Skew(&K)...", "倾斜(&K)..."),
    Item(1, ID_OPERATOR_WINDOW, "Operator's Window", "对象操作窗口"),
    Separator(1),
    Item(1, ID_REVERSE, "Reverse(&R)\tCtrl+R", "反转方向(&R)\tCtrl+R"),
    Item(1, ID_TURN_INTO_CURVES, "Turn into Curves(&C)\tCtrl+W", "转换为曲线(&C)\tCtrl+W"),
    Separator(1),
    Item(1, ID_FILL, "Fill(&F)...", "填充(&F)..."),
    Item(1, ID_UNFILL, "Unfill(&N)", "不填充(&N)"),
    Item(1, ID_STROKE, "&Stroke\tCtrl+S", "轮廓(&S)\tCtrl+S"),
    // The character sheet.
    Item(1, ID_TEXT_CHARACTERISTIC, "&Characteristic", "字符特性(&C)"),

    Popup(0, "&Arrange", "排列(&A)"),
    Item(1, ID_GROUP, "Group(&G)\tCtrl+G", "组合(&G)\tCtrl+G"),
    Item(1, ID_UNGROUP, "Ungroup(&U)", "取消组合(&U)"),
    Item(1, ID_EXPLODE, "Explode", "分解"),
    Item(1, ID_COMBINE, "Combine(&C)", "结合(&C)"),
    Item(1, ID_BREAK, "Break(&B)\tCtrl+B", "打散(&B)\tCtrl+B"),
    Item(1, ID_MAKE_OPAQUE, "Make objects Opaque", "对象不透明"),
    Separator(1),
    Item(1, ID_FORWARD, "Forward\tShift+F7", "前移一层\tShift+F7"),
    Item(1, ID_BACKWARD, "Backward\tF7", "后移一层\tF7"),
    Item(1, ID_FRONTGROUND, "Frontground\tShift+F8", "移到最前\tShift+F8"),
    Item(1, ID_BACKGROUND, "Background\tF8", "移到最后\tF8"),
    Separator(1),
    Popup(1, "A&lign", "对齐(&L)"),
    Item(2, ID_ALIGN_SAMECENTER, "Make Same Center", "中心对齐"),
    Item(2, ID_ALIGN_LEFT, "Align Left", "左对齐"),
    Item(2, ID_ALIGN_VCENTER, "Align Vertical by Center", "垂直居中对齐"),
    Item(2, ID_ALIGN_RIGHT, "Align Right", "右对齐"),
    Item(2, ID_ALIGN_TOP, "Align Top", "顶端对齐"),
    Item(2, ID_ALIGN_HCENTER, "Align Horizontal by Center", "水平居中对齐"),
    Item(2, ID_ALIGN_BOTTOM, "Align Bottom", "底端对齐"),
    Separator(2),
    Item(2, ID_CENTER_VERTICAL, "Center Vertical", "页面垂直居中"),
    Item(2, ID_CENTER_HORIZONTAL, "Center Horizontal", "页面水平居中"),
    Separator(2),
    Item(2, ID_SPACE_ACROSS, "Space Across", "水平等距"),
    Item(2, ID_SPACE_DOWN, "Space Down", "垂直等距"),
    Separator(2),
    Item(2, ID_SAME_WIDTH, "Make Same Width", "等宽"),
    Item(2, ID_SAME_HEIGHT, "Make Same Height", "等高"),
    Item(2, ID_SAME_SIZE, "Make Same Size", "等大"),
    Separator(1),
    Item(1, ID_ARRAY_CIRCLE, "Array around a Circle...", "绕圆排列..."),
    Item(1, ID_ARRAY_ELLIPSE, "Array around an Ellipse...", "绕椭圆排列..."),
    Item(1, ID_ARRAY, "Array...", "阵列..."),
    Item(1, ID_ARRAY_CURVES, "Array around Curves(&P)...\tCtrl+I", "沿曲线排列(&P)...\tCtrl+I"),

    Popup(0, "&Layout", "布局(&L)"),
    Item(1, ID_LAYER_MANAGER, "Layer Manager(&L)...", "图层管理(&L)..."),
    Separator(1),
    Item(1, ID_SNAP_GUIDELINES, "Snap to Guidelines(&F)", "对齐辅助线(&F)"),
    Item(1, ID_SNAP_GRID, "Snap to Grids(&W)", "对齐网格(&W)"),
    Item(1, ID_SNAP_OBJECTS, "Snap to Objects(&O)", "对齐对象(&O)"),
    Item(1, ID_SNAP_ALL, "Snap to All(&Q)", "全部对齐(&Q)"),
    Item(1, ID_CANCEL_SNAPS, "Cancel Snaps(&C)", "取消对齐(&C)"),
    Separator(1),
    Item(1, ID_GRID_SETUP, "Grid Setup(&G)...", "网格设置(&G)..."),
    Item(1, ID_GUIDELINE_SETUP, "Guideline Setup(&L)...", "辅助线设置(&L)..."),

    Popup(0, "&View", "查看(&V)"),
    Popup(1, "&ToolBars", "工具栏(&T)"),
    VELLUMET_BAR_ITEMS(2),
    Item(1, ID_VIEW_STATUS_BAR, "Status Bar", "状态栏"),
    Separator(1),
    Item(1, ID_VIEW_RULERS, "Rulers(&R)", "标尺(&R)"),
    Item(1, ID_VIEW_GRID, "Grid(&G)", "网格(&G)"),
    Item(1, ID_VIEW_GUIDELINES, "Guide Lines(&G)", "辅助线(&U)"),
    Item(1, ID_VIEW_REFRESH, "Refresh(&F)\tF5", "刷新(&F)\tF5"),
    Separator(1),
    Item(1, ID_VIEW_ZOOMIN, "Zoom", "放大"),
    Item(1, ID_VIEW_ZOOMOUT, "Zoom out", "缩小"),
    Item(1, ID_VIEW_ZOOMACTUAL, "Zoom Equally", "实际大小"),
    Item(1, ID_VIEW_ZOOMPAGE, "Zoom to view a page", "显示整页"),
    Item(1, ID_VIEW_ZOOMALL, "Zoom to show all objects", "显示全部对象"),
    Item(1, ID_VIEW_ZOOMSELECTION, "Zoom Selector", "显示选中对象"),
    Separator(1),
    Popup(1, "T&ools", "工具(&O)"),
    Item(2, ID_TOOL_SELECT, "Select", "选取"),
    Item(2, ID_TOOL_MODIFIER, "Modifier", "整形工具"),
    Item(2, ID_TOOL_LINE, "Line", "线段"),
    Item(2, ID_TOOL_RECTANGLE, "Rectangle", "矩形"),
    Item(2, ID_TOOL_CIRCLE, "Circle", "画圆"),
    Item(2, ID_TOOL_ELLIPSE, "Ellipse", "椭圆"),
    Item(2, ID_TOOL_POLYGON, "Polygon", "多边形"),
    Item(2, ID_TOOL_SPIRAL, "Spiral Curve", "螺旋线"),
    Item(2, ID_TOOL_FREEHAND, "Free Hand", "手绘"),
    Item(2, ID_TOOL_BEZIER, "Bezier", "贝塞尔曲线"),
    Item(2, ID_TOOL_TEXT, "Text", "文本"),
    Item(2, ID_TOOL_MESHFILL, "Fill", "网格填充"),
    Item(2, ID_TOOL_ZOOM, "Zoom", "放大"),
    Item(2, ID_TOOL_ZOOMEQUAL, "Zoom Equally", "等比放大"),
    Item(2, ID_TOOL_SINECURVE, "Sine Curve", "画正弦曲线"),

    Popup(0, "Effe&cts", "效果(&C)"),
    Item(1, ID_BLEND, "Blend(&B)...\tCtrl+H", "曲线混合(&H)...\tCtrl+H"),
    Item(1, ID_DEFORMATION, "Deformation(&L)...\tF11", "包络变形(&L)...\tF11"),
    Item(1, ID_EQUIDISTANCE, "Equidistance(&D)...\tCtrl+M", "等距线(&D)...\tCtrl+M"),
    Item(1, ID_FILL_CURVES, "Fill with Curves(&F)...\tF12", "曲线填充(&F)...\tF12"),
    Item(1, ID_RELIEF_CURVES, "Relief with Curves(&R)...", "曲线浮雕(&R)..."),
    Item(1, ID_TWEAK_CURVES, "Tweak around Curves(&B)...\tCtrl+E", "沿曲线变形(&B)...\tCtrl+E"),
    Item(1, ID_CLIP, "Clip(&C)...\tCtrl+K", "裁剪(&C)...\tCtrl+K"),
    Item(1, ID_PUT_INTO_CONTAINER, "Put into Clipping Container(&V)\tF6", "放入裁剪容器(&V)\tF6"),
    Item(1, ID_UNCLIP_CONTAINER, "Unclip from Container(&O)\tShift+F6", "提取裁剪容器(&O)\tShift+F6"),
    Item(1, ID_CLIP_BY_CURVES, "Clip by Curves(&F)...\tCtrl+Q", "用路径分割(&F)...\tCtrl+Q"),
    Item(1, ID_GENERATOR, "Generator(&G)...", "分形发生器(&G)..."),
    Item(1, ID_FILTER, "Filter(&T)...", "图形滤波(&T)..."),
    Item(1, ID_FISHEYES, "Fish Eyes(&E)...", "鱼眼变换(&E)..."),
    Separator(1),
    Item(1, ID_IMAGE_INFO, "Image Info(&I)...", "依赖文件信息(&I)..."),
    Item(1, ID_IMAGE_DETAIL, "Details in Images(&D)", "图像细节(&D)"),
    Item(1, ID_FILL_LINES, "Fill with Lines...\tCtrl+U", "交错线填充(&J)...\tCtrl+U"),
    Item(1, ID_LACE, "Lace(&L)...\tCtrl+L", "自动花边(&L)...\tCtrl+L"),
    Item(1, ID_MIRROR, "&Mirror", "水平镜像(&M)"),
    Item(1, ID_BARCODES, "Bar Codes(&D)...\tCtrl+T", "条形码(&D)...\tCtrl+T"),
    Item(1, ID_LINEAR_RELIEF, "Linear Relief(&N)...", "直线浮雕(&N)..."),
    Separator(1),
    Item(1, ID_IMAGE_RELIEF, "Image &Relief", "图像浮雕(&R)..."),
    Item(1, ID_PATTERNS, "Patterns", "对象底纹(&D)..."),
    Item(1, ID_MORE_PATTERNS, "More Patterns(&M)...", "复线底纹(&M)..."),
    Item(1, ID_DEFLECTION, "&Deflection", "折光效果(&Z)..."),
    Item(1, ID_CONTOURS, "Contours(&C)...", "图像轮廓(&L)..."),
    Item(1, ID_GRAY_IMAGES, "&Gray Images", "灰度图形(&G)"),
    Item(1, ID_RELIEF_IMAGES, "Reliefs from Images", "图像曲线浮雕(&C)..."),
    Item(1, ID_LSYSTEM, "&L-System", "L-系统(&L)..."),
    Item(1, ID_WALL, "Wall", "石墙"),
    Item(1, ID_DRAGON_CURVE, "&Dragon Curve...", "龙曲线(&D)..."),

    Popup(0, "&Window", "窗口(&W)"),
    Item(1, ID_WINDOW_NEW, "&New Window", "新建窗口(&N)"),
    Item(1, ID_WINDOW_CASCADE, "&Cascade", "层叠(&C)"),
    Item(1, ID_WINDOW_TILE_HORZ, "&Tile", "平铺(&T)"),
    Item(1, ID_WINDOW_ARRANGE, "&Arrange Icons", "排列图标(&A)"),

    Popup(0, "&Help", "帮助(&H)"),
    VELLUMET_HELP_ITEMS(1),
};

// A template's top level is a menu bar, so the list that pops up is wrapped in one pop-up at depth
// 0 and is its submenu 0. That is why the bar items are expanded with depth 1 here and not 2. The
// entries carry the same IDs as in the drawing's View and Layout menus, while the texts may
// differ: ID_VIEW_GRID reads Grids here and Grid there. A bar added to the macro appears in all
// three menus.
const MENUITEMDEF kToolBarsMenu[] = {
    Popup(0, "&ToolBars", "工具栏(&T)"),
    VELLUMET_BAR_ITEMS(1),
    Separator(1),
    Item(1, ID_VIEW_STATUS_BAR, "Status Bar", "状态栏"),
    Separator(1),
    Item(1, ID_VIEW_RULERS, "&Rulers", "标尺(&R)"),
    Item(1, ID_VIEW_GRID, "&Grids", "网格(&G)"),
    Item(1, ID_VIEW_GUIDELINES, "&Guidelines", "辅助线(&U)"),
    Separator(1),
    // The bars' menu has its own labels for the snap switches, the grid first.
    Item(1, ID_SNAP_GRID, "Snap to Grids", "捕捉网格"),
    Item(1, ID_SNAP_GUIDELINES, "Snap to Guidelines", "捕捉辅助线"),
    Item(1, ID_SNAP_OBJECTS, "Snap to objects", "对齐对象"),
    Separator(1),
    Item(1, ID_SNAP_ALL, "Snap All", "全部对齐"),
    Item(1, ID_CANCEL_SNAPS, "Cancel Snaps", "取消对齐"),
};

#undef VELLUMET_BAR_ITEMS
#undef VELLUMET_HELP_ITEMS

// Takes the array by reference so that N is deduced from it and the count can't fall out of step
// when entries are added. For kMainFrameMenu N is 24, the six bar entries and five help entries of
// the macros included. A plain pointer would not match the parameter.
template <size_t N>
constexpr MENUTEMPLATEDEF Menu(UINT nID, const MENUITEMDEF (&items)[N])
{
    // Stores the address of the first entry, not the entries, so the array has to outlive every
    // use of the template, as the namespace-scope arrays above do.
    return {.nID = nID, .pItems = items, .nItems = N};
}

// The first two menus go under the IDs that the accelerator tables also use, so one resource ID
// names both a window's menu and its keys. The bars' menu has no key table of its own. A new menu
// array is registered only once it has a row here.
const MENUTEMPLATEDEF kMenus[] = {
    Menu(IDR_MAINFRAME, kMainFrameMenu),
    Menu(IDR_DRAWINGTYPE, kDrawingMenu),
    Menu(IDR_TOOLBARS_MENU, kToolBarsMenu),
};

} // namespace

// RegisterShellResources calls this after the strings, since hModule is the handle which that call
// returned.
void RegisterShellMenus(HINSTANCE hModule)
{
    platform::ui::RegisterMenuTemplates(kMenus, hModule);
}
