// The node editor panel's resources: its template (121), the pictures of its buttons, drawn
// anew from short strokes so that the program ships no image files, and the buttons' tips.
#include "Dudoviza/effects/nodeeditorpanel.h"

#include "platform/core/stringtable.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/dlgtemplate.h"

#include <initializer_list>

namespace {

// The pictures' resource ids (one per button).
constexpr UINT PBITMAP_BEZIERADD = 12514;
constexpr UINT PBITMAP_BEZIERDELETE = 12516;
constexpr UINT PBITMAP_BEZIERJOIN = 12518;
constexpr UINT PBITMAP_BEZIERBREAK = 12520;
constexpr UINT PBITMAP_BEZIERCUSP = 12522;
constexpr UINT PBITMAP_BEZIERSMOOTH = 12524;
constexpr UINT PBITMAP_BEZIERSYMMETRICAL = 12526;
constexpr UINT PBITMAP_BEZIERREDUCE = 12528;
constexpr UINT PBITMAP_BEZIERAUTOJOIN = 12532;
constexpr UINT PBITMAP_BEZIERTOLINE = 12534;
constexpr UINT PBITMAP_BEZIEREXTRACT = 12536;
constexpr UINT PBITMAP_BEZIERTOCURVE = 12538;
constexpr UINT PBITMAP_BEZIERSETANCHOR = 12540;

// The tips' strings.
constexpr UINT IDS_NODE_ADD = 50001;
constexpr UINT IDS_NODE_DELETE = 50002;
constexpr UINT IDS_NODE_TOLINE = 50003;
constexpr UINT IDS_NODE_TOCURVE = 50004;
constexpr UINT IDS_NODE_JOIN = 50005;
constexpr UINT IDS_NODE_BREAK = 50006;
constexpr UINT IDS_NODE_AUTOJOIN = 50007;
constexpr UINT IDS_NODE_CUSP = 50008;
constexpr UINT IDS_NODE_SMOOTH = 50009;
constexpr UINT IDS_NODE_SYMMETRICAL = 50010;
constexpr UINT IDS_NODE_REDUCE = 50011;
constexpr UINT IDS_NODE_SETANCHOR = 50012;
constexpr UINT IDS_NODE_EXTRACT = 50013;

// The ids, not the order of the rows, tie these texts to the nTip column of
// kNodeEditorButtonTable.
const platform::StringTableEntry kNodeEditorTips[] = {
    {IDS_NODE_ADD, "Add node", "添加节点"},
    {IDS_NODE_DELETE, "Delete node", "删除节点"},
    {IDS_NODE_TOLINE, "To line", "转为直线"},
    {IDS_NODE_TOCURVE, "To Bezier", "转为Bezier"},
    {IDS_NODE_JOIN, "Join", "焊接"},
    {IDS_NODE_BREAK, "Break", "断开"},
    {IDS_NODE_AUTOJOIN, "Connect", "连接"},
    {IDS_NODE_CUSP, "To cusp", "转为尖点"},
    {IDS_NODE_SMOOTH, "Smooth node", "光滑节点"},
    {IDS_NODE_SYMMETRICAL, "Symmetrical node", "对称节点"},
    {IDS_NODE_REDUCE, "Reduce nodes", "精简节点"},
    {IDS_NODE_SETANCHOR, "Set anchor", "设置锚点"},
    {IDS_NODE_EXTRACT, "Extract curve", "提取曲线"},
};

// The layout in dialog units: three rows of four 16 x 15 buttons, then the check box and
// the anchor button, which starts disabled.
constexpr short kButtonW = 16;
constexpr short kButtonH = 15;
// The left edge of column n: a margin of 4, then 18 units a column (16 of button and 2 of gap), so
// columns 0 to 3 start at 4, 22, 40 and 58.
constexpr short ColumnX(int n)
{
    return static_cast<short>(4 + n * (kButtonW + 2));
}
// The top edge of row n, at 17 units a row: 4, 21, 38 and 55 for rows 0 to 3.
constexpr short RowY(int n)
{
    return static_cast<short>(4 + n * (kButtonH + 2));
}

// BS_BITMAP makes the button show the picture set in OnInitDialog, so no caption is given. The
// style passed in only adds to the common flags.
constexpr DLGITEMDEF Button(int nID, int nColumn, int nRow, DWORD dwStyle = 0)
{
    return {.nID = nID, .kind = DlgItemKind::PushButton, .dwStyle = BS_BITMAP | WS_TABSTOP | dwStyle,
            .x = ColumnX(nColumn), .y = RowY(nRow), .cx = kButtonW, .cy = kButtonH};
}

// The order here is the tab order and may differ from kNodeEditorButtonTable, because the controls
// are bound by id. The check box runs from x = 4 to 52 and so ends before the anchor button at 58;
// the 3 units added to its y roughly centre its height of 10 on the button's 15.
const DLGITEMDEF kNodeEditorItems[] = {
    Button(IDC_NODE_ADD, 0, 0),
    Button(IDC_NODE_DELETE, 1, 0),
    Button(IDC_NODE_TOLINE, 2, 0),
    Button(IDC_NODE_TOCURVE, 3, 0),
    Button(IDC_NODE_JOIN, 0, 1),
    Button(IDC_NODE_BREAK, 1, 1),
    Button(IDC_NODE_AUTOJOIN, 2, 1),
    Button(IDC_NODE_EXTRACT, 3, 1),
    Button(IDC_NODE_CUSP, 0, 2),
    Button(IDC_NODE_SMOOTH, 1, 2),
    Button(IDC_NODE_SYMMETRICAL, 2, 2),
    Button(IDC_NODE_REDUCE, 3, 2),
    {.nID = IDC_NODE_ELASTIC, .kind = DlgItemKind::CheckBox, .pszEnglish = "elastic", .pszChinese = "弹性",
     .dwStyle = WS_TABSTOP, .x = ColumnX(0), .y = static_cast<short>(RowY(3) + 3), .cx = 48, .cy = 10},
    Button(IDC_NODE_SETANCHOR, 3, 3, WS_DISABLED),
};

// The size follows from the grid: ColumnX(4) + 2 = 78 and RowY(4) + 2 = 74. The last button ends
// at (74, 70), which leaves the same margin of 4 as at the left and the top. Another row or column
// has to be counted in here too.
const DLGTEMPLATEDEF kNodeEditorTemplate[] = {
    {.nID = IDD_NODE_EDITOR, .pszEnglish = "Node Editor", .pszChinese = "节点编辑", .pItems = kNodeEditorItems,
     .nItems = std::size(kNodeEditorItems), .dwStyle = WS_POPUP, .cx = static_cast<short>(ColumnX(4) + 2),
     .cy = static_cast<short>(RowY(4) + 2)},
};

// ---- The pictures: strokes in a 16 x 16 grid, scaled to the picture's rectangle.

struct GlyphPoint {
    int x, y;
};

// Draws the strokes of one picture. The device context is borrowed and must outlive the painter;
// no pen is selected here, so lines come out in the context's current one.
class CGlyphPainter {
public:
    CGlyphPainter(CDC* pDC, const RECT& rect) : m_pDC(pDC), m_rect(rect) {}

    CPoint At(GlyphPoint p) const
    {
        const int w = m_rect.right - m_rect.left, h = m_rect.bottom - m_rect.top;
        // Multiplying before dividing keeps the integer loss small: with a width of 24, x = 5
        // gives 5 * 24 / 16 = 7, while 24 / 16 taken first would give 5.
        return CPoint(m_rect.left + p.x * w / 16, m_rect.top + p.y * h / 16);
    }
    // Joins the points in order; the first one only places the pen. GDI's LineTo leaves out the
    // last pixel, so in a 16 pixel picture a thin stroke from x = 8 to 15 paints 8 to 14.
    void Line(std::initializer_list<GlyphPoint> points) const
    {
        bool bFirst = true;
        for (const GlyphPoint& p : points) {
            const CPoint q = At(p);
            if (bFirst)
                m_pDC->MoveTo(q);
            else
                m_pDC->LineTo(q);
            bFirst = false;
        }
    }
    void Curve(GlyphPoint a, GlyphPoint b, GlyphPoint c, GlyphPoint d) const
    {
        // Start, two controls and end; PolyBezier neither uses nor moves the current position, so
        // curves and lines can be mixed in any order.
        const POINT pts[4] = {At(a), At(b), At(c), At(d)};
        m_pDC->PolyBezier(pts, 4);
    }
    // A node: a small filled square.
    void Node(GlyphPoint p) const
    {
        const CPoint q = At(p);
        CGdiObject* pOldBrush = m_pDC->SelectStockObject(BLACK_BRUSH);
        // Rectangle leaves out its right and bottom edges, so this covers 3 x 3 pixels centred on
        // q. The size is in pixels and does not grow with the picture.
        m_pDC->Rectangle(q.x - 1, q.y - 1, q.x + 2, q.y + 2);
        // The context belongs to the caller, so its own brush goes back in.
        m_pDC->SelectObject(pOldBrush);
    }

private:
    CDC* m_pDC;
    RECT m_rect;
};

// An arch with a plus whose strokes cross at (11, 5). PaintDelete draws the same arch with the
// horizontal stroke alone, a minus.
void PaintAdd(CDC* pDC, const RECT& rect)
{
    const CGlyphPainter g(pDC, rect);
    g.Curve({1, 13}, {4, 4}, {10, 4}, {14, 13});
    g.Line({{11, 2}, {11, 9}});
    g.Line({{8, 5}, {15, 5}});
}

void PaintDelete(CDC* pDC, const RECT& rect)
{
    const CGlyphPainter g(pDC, rect);
    g.Curve({1, 13}, {4, 4}, {10, 4}, {14, 13});
    g.Line({{8, 5}, {15, 5}});
}

// Shares its end nodes with PaintToCurve, so the two pictures show one segment straight and bent.
void PaintToLine(CDC* pDC, const RECT& rect)
{
    const CGlyphPainter g(pDC, rect);
    g.Line({{2, 13}, {14, 3}});
    g.Node({2, 13});
    g.Node({14, 3});
}

void PaintToCurve(CDC* pDC, const RECT& rect)
{
    const CGlyphPainter g(pDC, rect);
    g.Curve({2, 13}, {2, 3}, {14, 13}, {14, 3});
    g.Node({2, 13});
    g.Node({14, 3});
}

void PaintJoin(CDC* pDC, const RECT& rect)
{
    const CGlyphPainter g(pDC, rect);
    g.Line({{1, 12}, {8, 6}, {15, 12}});
    g.Node({8, 6});
}

// The counterpart of PaintJoin: the single node at (8, 6) becomes two, at (6, 6) and (10, 6), with
// nothing drawn between them.
void PaintBreak(CDC* pDC, const RECT& rect)
{
    const CGlyphPainter g(pDC, rect);
    g.Line({{1, 12}, {6, 6}});
    g.Line({{10, 6}, {15, 12}});
    g.Node({6, 6});
    g.Node({10, 6});
}

// The stubs from the two nodes stop at x = 7 and x = 9, so the link between them looks dashed.
void PaintAutoJoin(CDC* pDC, const RECT& rect)
{
    const CGlyphPainter g(pDC, rect);
    g.Line({{1, 12}, {5, 6}});
    g.Line({{11, 6}, {15, 12}});
    g.Line({{5, 6}, {7, 6}});
    g.Line({{9, 6}, {11, 6}});
    g.Node({5, 6});
    g.Node({11, 6});
}

void PaintExtract(CDC* pDC, const RECT& rect)
{
    const CGlyphPainter g(pDC, rect);
    g.Line({{1, 14}, {1, 8}, {7, 8}, {7, 14}, {1, 14}});
    g.Curve({9, 7}, {9, 1}, {15, 1}, {15, 7});
    g.Line({{9, 7}, {15, 7}});
}

// The direction turns at the node, from (2, 2) on arrival to (2, -2) on leaving, which makes the
// corner visible.
void PaintCusp(CDC* pDC, const RECT& rect)
{
    const CGlyphPainter g(pDC, rect);
    g.Curve({1, 3}, {3, 8}, {6, 11}, {8, 13});
    g.Curve({8, 13}, {10, 11}, {13, 8}, {15, 3});
    g.Node({8, 13});
}

// The controls beside the node lie on one line through it but at different distances: (2, 2)
// before and (3, 3) after. The straight stroke shows that common tangent.
void PaintSmooth(CDC* pDC, const RECT& rect)
{
    const CGlyphPainter g(pDC, rect);
    g.Curve({1, 12}, {3, 4}, {6, 5}, {8, 7});
    g.Curve({8, 7}, {11, 10}, {13, 12}, {15, 3});
    g.Line({{4, 3}, {13, 12}});
    g.Node({8, 7});
}

// Here the controls are also equally far from the node, (3, 4) on both sides, and the straight
// stroke joins them exactly. Moving one control means moving the other and the stroke.
void PaintSymmetrical(CDC* pDC, const RECT& rect)
{
    const CGlyphPainter g(pDC, rect);
    g.Curve({1, 12}, {2, 4}, {5, 4}, {8, 8});
    g.Curve({8, 8}, {11, 12}, {14, 12}, {15, 4});
    g.Line({{5, 4}, {11, 12}});
    g.Node({8, 8});
}

// An arch with nodes at its ends only, above a small cross centred on (8, 12).
void PaintReduce(CDC* pDC, const RECT& rect)
{
    const CGlyphPainter g(pDC, rect);
    g.Curve({1, 13}, {4, 3}, {12, 3}, {15, 13});
    g.Node({1, 13});
    g.Node({15, 13});
    g.Line({{6, 10}, {10, 14}});
    g.Line({{6, 14}, {10, 10}});
}

void PaintSetAnchor(CDC* pDC, const RECT& rect)
{
    const CGlyphPainter g(pDC, rect);
    g.Line({{3, 3}, {13, 13}});
    g.Line({{3, 13}, {13, 3}});
    g.Line({{5, 5}, {11, 5}, {11, 11}, {5, 11}, {5, 5}});
}

struct PictureDef {
    UINT nID;
    void (*pfnPaint)(CDC* pDC, const RECT& rect);
};

// Each nBitmap of kNodeEditorButtonTable needs a row here, as these rows are what gets registered.
// The order is free, since the id makes the link.
const PictureDef kPictures[] = {
    {PBITMAP_BEZIERADD, &PaintAdd},
    {PBITMAP_BEZIERDELETE, &PaintDelete},
    {PBITMAP_BEZIERTOLINE, &PaintToLine},
    {PBITMAP_BEZIERTOCURVE, &PaintToCurve},
    {PBITMAP_BEZIERJOIN, &PaintJoin},
    {PBITMAP_BEZIERBREAK, &PaintBreak},
    {PBITMAP_BEZIERAUTOJOIN, &PaintAutoJoin},
    {PBITMAP_BEZIEREXTRACT, &PaintExtract},
    {PBITMAP_BEZIERCUSP, &PaintCusp},
    {PBITMAP_BEZIERSMOOTH, &PaintSmooth},
    {PBITMAP_BEZIERSYMMETRICAL, &PaintSymmetrical},
    {PBITMAP_BEZIERREDUCE, &PaintReduce},
    {PBITMAP_BEZIERSETANCHOR, &PaintSetAnchor},
};

// Equal to the glyph grid, so at this size one grid unit is one pixel and At rounds nothing away.
constexpr int kPictureSize = 16;
constexpr char kEffectsModule[] = "dudoviza_effects";

} // namespace

// In the panel's member order: 1540, 1534, 1538, 1526, 1524, 1528, 1518, 1536, 1516, 1522,
// 1520, 1532, 1514.
const std::array<NodeEditorButton, kNodeEditorButtons> kNodeEditorButtonTable = {{
    {IDC_NODE_SETANCHOR, WM_NODE_SETANCHOR, PBITMAP_BEZIERSETANCHOR, IDS_NODE_SETANCHOR},
    {IDC_NODE_TOLINE, WM_NODE_TOLINE, PBITMAP_BEZIERTOLINE, IDS_NODE_TOLINE},
    {IDC_NODE_TOCURVE, WM_NODE_TOCURVE, PBITMAP_BEZIERTOCURVE, IDS_NODE_TOCURVE},
    {IDC_NODE_SYMMETRICAL, WM_NODE_SYMMETRICAL, PBITMAP_BEZIERSYMMETRICAL, IDS_NODE_SYMMETRICAL},
    {IDC_NODE_SMOOTH, WM_NODE_SMOOTH, PBITMAP_BEZIERSMOOTH, IDS_NODE_SMOOTH},
    {IDC_NODE_REDUCE, WM_NODE_REDUCE, PBITMAP_BEZIERREDUCE, IDS_NODE_REDUCE},
    {IDC_NODE_JOIN, WM_NODE_JOIN, PBITMAP_BEZIERJOIN, IDS_NODE_JOIN},
    {IDC_NODE_EXTRACT, WM_NODE_EXTRACT, PBITMAP_BEZIEREXTRACT, IDS_NODE_EXTRACT},
    {IDC_NODE_DELETE, WM_NODE_DELETE, PBITMAP_BEZIERDELETE, IDS_NODE_DELETE},
    {IDC_NODE_CUSP, WM_NODE_CUSP, PBITMAP_BEZIERCUSP, IDS_NODE_CUSP},
    {IDC_NODE_BREAK, WM_NODE_BREAK, PBITMAP_BEZIERBREAK, IDS_NODE_BREAK},
    {IDC_NODE_AUTOJOIN, WM_NODE_AUTOJOIN, PBITMAP_BEZIERAUTOJOIN, IDS_NODE_AUTOJOIN},
    {IDC_NODE_ADD, WM_NODE_ADD, PBITMAP_BEZIERADD, IDS_NODE_ADD},
}};

void RegisterNodeEditorResources()
{
    // A local static is initialised once, even with several threads, so each panel's constructor
    // can call this freely; later calls do nothing.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kNodeEditorTemplate);
        platform::RegisterStringTable(kEffectsModule, kNodeEditorTips);
        // Only the size and the paint function are handed over; nothing is drawn at this point.
        for (const PictureDef& picture : kPictures) {
            RESIMAGEDEF image;
            image.cx = kPictureSize;
            image.cy = kPictureSize;
            image.pfnPaint = picture.pfnPaint;
            platform::ui::RegisterBitmapResource(picture.nID, image);
        }
        return true;
    }();
    (void)s_bRegistered;
}
