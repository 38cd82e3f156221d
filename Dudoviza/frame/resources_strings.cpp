// The program's string table: the frame's and the template's strings, the start-up failure
// text, and each command's status prompt and tip ("prompt\ntip").
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/controlbar.h"
#include "platform/ui/document.h"
#include "platform/ui/mdiframewnd.h"
#include "platform/ui/recentfilelist.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"
#include "Dudoviza/frame/resources.h"

#include "platform/core/stringtable.h"

namespace {

// Each row holds an id, an English text and a Chinese text. Either text can be null: IDR_MAINFRAME
// has no Chinese one and ID_TOOL_CURVE no English one, so a reader of the table has to allow for
// null in both columns. In a command row the first newline divides the prompt from the tip:
// "Create a new drawing\nNew" gives the prompt "Create a new drawing" and the tip "New". ID_LACE
// and its neighbours have no newline, hence a prompt and no tip. In IDS_TEXT_TOO_LONG the newline
// is just a line break in the message.
const platform::StringTableEntry kStrings[] = {
    {IDR_MAINFRAME, "Vellumet", nullptr},
    // Window title, document name, file type name, filter name, extension, type id, type name.
    {IDR_DRAWINGTYPE, "\nVellumet\nVellumet\nVellumet Files (*.vlm)\n.vlm\nVellumet.Document\nVellumet Document",
     nullptr},
    {IDP_OLE_INIT_FAILED, "OLE initialization failed.  Make sure that the OLE libraries are the correct version.",
     nullptr},

    // Typing text.
    {IDS_LAYER_LOCKED, "当前图层\"%1\"被锁住或不可见!", "当前图层\"%1\"被锁住或不可见!"},
    {IDS_TEXT_TOO_LONG, "The text is too long for one text block.\nPlease split it into several smaller blocks.",
     "一个文字块中内容太长!\n请将一个大块分成几个小块."},

    // The standard bar.
    {ID_FILE_NEW, "Create a new drawing\nNew", "新建一个图形文件\n新建"},
    {ID_FILE_OPEN, "Open an existing drawing\nOpen", "打开一个图形文件\n打开"},
    {ID_FILE_CLOSE, "Close the active drawing\nClose", "关闭当前图形\n关闭"},
    {ID_FILE_SAVE, "Save the active drawing\nSave", "保存当前图形\n保存"},
    {ID_FILE_SAVE_AS, "Save the active drawing with a new name\nSave As", "以新文件名保存当前图形\n另存为"},
    {ID_FILE_PRINT, "Print the active drawing\nPrint", "打印当前图形\n打印"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup", "改变打印机及打印选项\n打印设置"},
    // Export, page setup and the list of linked files.
    {ID_FILE_EXPORT, "Export the drawing or the selection as PostScript, EPS or BMP\nExport", "输出图形或选中对象\n输出"},
    {ID_PAGE_SETUP, "Set the page size and orientation\nPage Setup", "设置页面尺寸及方向\n页面设置"},
    {ID_IMAGE_INFO, "Show the pictures and EPS files the drawing links\nImage Info", "显示版面上图象相关信息\n依赖文件信息"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut", "剪切选中对象并放到剪贴板上\n剪切"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy", "复制选中对象并放到剪贴板上\n复制"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste", "插入剪贴板内容\n粘贴"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo", "撤消最后一步操作\n撤消"},
    {ID_EDIT_REDO, "Redo the previously undone action\nRedo", "重做上一次撤消的操作\n重做"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout",
     "显示程序信息、版本号和版权\n关于"},
    {ID_APP_EXIT, "Quit the application; prompts to save drawings\nExit", "退出程序；提示保存图形\n退出"},
    {ID_CONTEXT_HELP, "Display help for clicked on buttons, menus and windows\nHelp", "显示所点击对象的帮助\n帮助"},
    {ID_HELP_FINDER, "Open the user's guide\nHelp Topics", "打开用户指南\n帮助主题"},
    {ID_HELP, "Open the user's guide\nHelp", "打开用户指南\n帮助"},
    {ID_DEFAULT_HELP, "Open the user's guide\nDefault Help", "打开用户指南\n默认帮助"},

    // The palette.
    {ID_TOOL_SELECT, "Select\nSelect", "选取一个对象\n选取"},
    {ID_TOOL_MODIFIER, "Modifier\nModifier", "整形工具\n整形工具"},
    {ID_TOOL_LINE, "Line\nLine", "画线段\n线段"},
    {ID_TOOL_RECTANGLE, "Rectangle\nRectangle", "画一个矩形\n矩形"},
    {ID_TOOL_CIRCLE, "Circle\nCircle", "画圆工具\n画圆"},
    {ID_TOOL_ELLIPSE, "Ellipse\nEllipse", "画椭圆\n 椭圆"},
    {ID_TOOL_POLYGON, "Polygon\nPolygon", "画多边形\n多边形"},
    {ID_TOOL_SPIRAL, "Spiral Curve\nSpiral Curve", "画螺旋线\n螺旋线"},
    {ID_TOOL_FREEHAND, "Free Hand\nFree Hand", "手绘曲线\n手绘"},
    {ID_TOOL_BEZIER, "Bezier\nBezier", "画贝塞尔曲线\n 贝塞尔曲线"},
    {ID_TOOL_TEXT, "Text\nText", "文本输入\n文本"},
    {ID_TOOL_MESHFILL, "Fill\nFill", "填充色块 \n 填充色块"},
    {ID_TOOL_ZOOM, "Zoom\nZoom", "放大工具\n 放大"},
    {ID_TOOL_ZOOMEQUAL, "Zoom Equally\nZoom Equally", "等比放大工具\n等比放大"},
    {ID_TOOL_SINECURVE, "Sine Curve\nSine Curve", "画正弦曲线\n 画正弦曲线"},
    {ID_TOOL_CURVE, nullptr, "\nCurve"},
    {ID_ERASE, "Erase\nErase", "删除选中对象\n删除"},
    {ID_MULTICOPY, "MultiCopy\nMultiCopy", "多重复制\n多重复制"},
    {ID_ARRAY_CIRCLE, "Array around a Circle\nArray around a Circle", "绕圆排列\n绕圆排列"},
    {ID_ARRAY_ELLIPSE, "Array around an Ellipse\nArray around an Ellipse", "绕椭圆排列\n绕椭圆排列"},
    {ID_ARRAY, "Array\nArray", "阵列\n阵列"},
    {ID_GROUP, "Group\nGroup", "组合\n组合"},
    {ID_UNGROUP, "UnGroup\nUnGroup", "取消组合\n取消组合"},
    {ID_EXPLODE, "Explode\nExplode", "分解\n分解"},
    {ID_MAKE_OPAQUE, "Make objects Opaque\nMake objects Opaque", "对象不透明\n对象不透明"},

    // The align bar.
    {ID_ALIGN_SAMECENTER, "Make Same Center\nMake Same Center", "中心对齐\n中心对齐"},
    {ID_ALIGN_LEFT, "Align Left\nAlign Left", "左对齐\n左对齐"},
    {ID_ALIGN_RIGHT, "Aligh Right\nAlign Right", "右对齐\n右对齐"},
    {ID_ALIGN_VCENTER, "Align Vertical by Center\nAlign Vertical by Center", "垂直居中对齐\n垂直居中对齐"},
    {ID_ALIGN_BOTTOM, "Align Bottom\nAlign Bottom", "底端对齐\n底端对齐"},
    {ID_ALIGN_TOP, "Align Top\nAlign Top", "顶端对齐\n顶端对齐"},
    {ID_ALIGN_HCENTER, "Align Horizontal by Center\nAlign Horizontal by Center", "水平居中对齐\n水平居中对齐"},
    {ID_CENTER_HORIZONTAL, "Center Horizontal\nCenter Horizontal", "页面水平居中\n页面水平居中"},
    {ID_CENTER_VERTICAL, "Center Vertical\nCenter Vertical", "页面垂直居中\n页面垂直居中"},
    {ID_SAME_WIDTH, "Make Same Width\nMake Same Width", "等宽\n等宽"},
    {ID_SAME_HEIGHT, "Make Same Height\nMake Same Height", "等高\n等高"},
    {ID_SAME_SIZE, "Make Same Size\nMake Same Size", "等大\n等大"},
    {ID_SPACE_ACROSS, "Evenly spaces the selected controls horizontally\nSpace Across", "水平等距分布选中对象\n水平等距"},
    {ID_SPACE_DOWN, "Evenly spaces the selected controls vertically\nSpace Down", "垂直等距分布选中对象\n垂直等距"},

    // The zoom bar.
    {ID_VIEW_ZOOMIN, "Zoom\nZoom", "放大\n放大"},
    {ID_VIEW_ZOOMOUT, "Zoom out\nZoom out", "缩小\n缩小"},
    {ID_VIEW_ZOOMALL, "Zoom to show all objects\nZoom to show all objects", "显示全部对象\n显示全部对象"},
    {ID_VIEW_ZOOMSELECTION, "Zoom Selector\nZoom Selector", "显示选中对象\n显示选中对象"},
    {ID_VIEW_ZOOMPAGE, "Zoom to view a page\nZoom to view a page", "显示整页\n显示整页"},
    {ID_VIEW_ZOOMACTUAL, "Zoom Equally\nZoom Equally", "实际大小\n实际大小"},

    // The view bar.
    {ID_VIEW_GRID, "Show or hide the grid\nGrid", "显示或隐藏网格\n网格"},
    {ID_VIEW_GUIDELINES, "Show or hide the guidelines\nGuidelines", "显示或隐藏辅助线\n辅助线"},
    {ID_VIEW_RULERS, "Show or hide the rulers\nRulers", "显示或隐藏标尺\n标尺"},

    // The bars.
    {ID_VIEW_STANDARDBAR, "Show or hide the standard bar\nStandard", "显示或隐藏标准工具栏\n标准"},
    {ID_VIEW_PALETTEBAR, "Show or hide the graphical bar\nGraphical", "显示或隐藏图形工具栏\n图形"},
    {ID_VIEW_TEXTBAR, "Show or hide the text bar\nText", "显示或隐藏文本工具栏\n文本"},
    {ID_VIEW_ALIGNBAR, "Show or hide the align bar\nAlign", "显示或隐藏对齐工具栏\n对齐"},
    {ID_VIEW_ZOOMBAR, "Show or hide the zoom bar\nZoom", "显示或隐藏缩放工具栏\n缩放"},
    {ID_VIEW_SNAPBAR, "Show or hide the view bar\nSnap", "显示或隐藏视图工具栏\n视图"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nStatus Bar", "显示或隐藏状态栏\n状态栏"},

    // Lace units.
    {ID_LACE, "Make a closed lace border from the selected unit", "自动封闭花边"},
    {ID_MIRROR, "Mirror the selected half of a lace unit once", "水平镜像一次"},
    // Image reliefs.
    {ID_IMAGE_RELIEF, "Relief lines from a picture", "图像浮雕"},
    {ID_PATTERNS, "A pattern of the selected objects", "对象构成的底纹"},
    {ID_MORE_PATTERNS, "A pattern of multiple lines", "多线的底纹"},
    {ID_DEFLECTION, "Deflection or angled hatching", "生成折光/变角度"},
    {ID_GRAY_IMAGES, "Grey bands from a picture\nGray Images", "灰度图形\n灰度图形"},
    {ID_RELIEF_IMAGES, "Curve reliefs from a picture\nReliefs from Images", "图像曲线浮雕\n图像曲线浮雕"},
    {ID_IMAGE_DETAIL, "Show linked pictures from all their pixels or from a small preview\nDetails in Images",
     "以全部像素或小预览显示链接图像\n图像细节"},
    // The dragon curve.
    {ID_DRAGON_CURVE, "Draw a dragon curve on the selected line segment\nDragon Curve", "画龙曲线\n龙曲线"},
    // The Fractal Generator panel.
    {ID_GENERATOR, "Geometric transform fractal\nFractal from an initiator and a generator, step by step",
     "几何变换分形\n由初始折线基和发生器迭代生成分形"},
};

} // namespace

// kStrings has internal linkage, so this call is the only way its rows get out to the platform's
// string lookup. The returned handle is the one the platform gives for the registered table,
// passed on unchanged. Nothing is cached here, so a second call would register the same rows
// again.
HINSTANCE RegisterShellStrings()
{
    // The table goes in by array name with no count beside it, so a row can be added or removed
    // without a change here. The array and its string literals have static storage, so pointers to
    // them stay valid for as long as the program runs. When adding a command, keep the prompt
    // before the newline and the tip after it in both languages, and keep the "%1" in
    // IDS_LAYER_LOCKED, which marks where the layer's name goes.
    return platform::RegisterStringTable("vellumet", kStrings);
}
