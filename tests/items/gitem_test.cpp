// The item base: bounds and their cache, hit distance, snapping, scaling with the line width
// kept, copies, attributes and their undo, drawing and PostScript.
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/attributeundo.h"
#include "Dudoviza/items/envelopeframe.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/gitem.h"
#include "platform/core/list.h"
#include "tests/items/itemtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace itemtest;

namespace {

// A shape of the base's making: a rectangle box whose outline distance is set by the test.
class BoxItem : public CGItem {
public:
    explicit BoxItem(const CFRect& box = CFRect(0, 0, 10, 10)) : m_box(box) { m_nType = ITEM_RECTANGLE; }
    void RecalcBoundRect() override
    {
        m_rcBounds = m_box;
        m_bBoundsValid = 1;
    }
    void Offset(double dx, double dy) override
    {
        m_box.OffsetRect(dx, dy);
        m_bBoundsValid = 0;
    }
    void Scale(double sx, double sy) override
    {
        m_sx = sx, m_sy = sy;
        const CFPoint c = m_box.CenterPoint();
        m_box.SetRect(c.x + (m_box.left - c.x) * sx, c.y + (m_box.top - c.y) * sy, c.x + (m_box.right - c.x) * sx,
                      c.y + (m_box.bottom - c.y) * sy);
        m_bBoundsValid = 0;
    }
    double GetDistance(CFPoint) override { return m_dDistance; }
    void GetPath(CPath& path) override
    {
        CFigure f;
        f.m_PointArray.Add(CPLPoint(CFPoint(m_box.left, m_box.top), PL_MOVETO));
        f.m_PointArray.Add(CPLPoint(CFPoint(m_box.right, m_box.top), PL_LINETO));
        f.m_PointArray.Add(CPLPoint(CFPoint(m_box.right, m_box.bottom), PL_LINETO));
        f.m_PointArray.Add(CPLPoint(CFPoint(m_box.left, m_box.bottom), PL_LINETO));
        f.m_PointArray.Add(CPLPoint(CFPoint(m_box.left, m_box.top), PL_CLOSEFIGURE));
        path.m_FigureArray.Add(f);
    }

    CFRect m_box;
    double m_dDistance = 0.0;
    double m_sx = 1.0, m_sy = 1.0;
};

COLORSTRUCT Ink(BYTE c, BYTE m, BYTE y, BYTE k)
{
    COLORSTRUCT color;
    SetColorCMYK(&color, "Ink", c, m, y, k);
    return color;
}

// The fill record of the document as items see it.
class FillRecord : public CFillUndoRecord {
public:
    void AppendFill(CGItem* pItem, const CFillStruct& fill) override
    {
        items.AddTail(pItem);
        fills.AddTail(fill);
    }
    const CFillStruct& GetNextFill(POSITION& pos) override { return fills.GetNext(pos); }
    CList<CGItem*, CGItem*> items;
    CList<CFillStruct> fills;
};

class StrokeRecord : public CStrokeUndoRecord {
public:
    void AppendLineCharacter(CGItem* pItem, const CLineCharacter& line) override
    {
        items.AddTail(pItem);
        lines.AddTail(line);
    }
    const CLineCharacter& GetNextLineCharacter(POSITION& pos) override { return lines.GetNext(pos); }
    CList<CGItem*, CGItem*> items;
    CList<CLineCharacter> lines;
};

} // namespace

TEST_F(ItemTest, BaseItemHasNoOutline)
{
    TestView view;
    Canvas canvas(view);
    CGItem item;
    EXPECT_EQ(item.GetItemType(), 0);
    EXPECT_EQ(item.GetID(), -1);
    CPath path;
    item.GetPath(path);
    EXPECT_EQ(path.m_FigureArray.GetSize(), 0);
    EXPECT_TRUE(item.DrawPath(&canvas.dc, &view));
    EXPECT_EQ(canvas.CountDark(), 0);
    EXPECT_EQ(item.GetDistance(CFPoint(1, 1)), 32767.0);
    EXPECT_EQ(item.GetHitDistance(CFPoint(1, 1), &view), 32767.0);
    EXPECT_FALSE(item.PtInArea(&view, CFPoint(1, 1)));
    EXPECT_EQ(view.m_nDCs, 0);
    std::string text = outputtest::WriterText([&](CPSExport& e, CFile* f) { EXPECT_TRUE(item.OutputPSPath(f, 0, &e)); });
    EXPECT_EQ(text, "\r\nnp");
    EXPECT_EQ(item.TurnIntoCurves(), &item);
    CFPoint out;
    EXPECT_EQ(item.GetNearestPointEx(nullptr, CFPoint(3, 4), &out, 0), 32767.0);
    EXPECT_EQ(out.x, 3.0);

    for (int type = 0; type <= 19; ++type) {
        item.m_nType = type;
        EXPECT_EQ(item.IsPathItem(), type != 10 && type != 17 && type != 18 && type != 19) << type;
    }
    {
        // The shape operations are each shape's own; the base reports being reached.
        AssertWatch watch;
        EXPECT_EQ(item.Transform(CFMatrix(2, 0, 0, 0, 2, 0)), &item);
        EXPECT_EQ(item.RotateCS(CFPoint(), CFComplex(0, 1)), &item);
        EXPECT_EQ(watch.Fired(), 2);
    }
}

TEST_F(ItemTest, BoundsAreCachedUntilTheGeometryChanges)
{
    BoxItem item;
    item.m_LineCharacter.m_dWidth = 2.0;
    ExpectRect(item.GetBoundRect(0), -1, -1, 11, 11);
    ExpectRect(item.GetBoundRect(1), 0, 0, 10, 10);
    EXPECT_EQ(item.GetCenter(1).x, 5.0);
    EXPECT_EQ(item.GetCenter(0).y, 5.0);
    // Changed behind the cache's back: the cached bounds stay until a geometry change.
    item.m_box = CFRect(0, 0, 20, 20);
    ExpectRect(item.GetBoundRect(1), 0, 0, 10, 10);
    item.Offset(1, 2);
    ExpectRect(item.GetBoundRect(1), 1, 2, 21, 22);
    item.MoveCenterTo(0, 0);
    ExpectRect(item.GetBoundRect(1), -10, -10, 10, 10);

    EXPECT_TRUE(item.IsInsideRect(CFPoint(10, 10), CFPoint(-10, -10)));
    EXPECT_FALSE(item.IsInsideRect(CFPoint(-10, -10), CFPoint(9.9, 10)));
}

TEST_F(ItemTest, HitDistanceCountsTheWholeLineWidth)
{
    TestView view;
    BoxItem item;
    struct Case {
        double distance, width, zoom, expected;
    } cases[] = {
        {3.0, 1.0, 2.0, 2.0},
        {3.0, 1.0, 4.0, 32767.0}, // 2 points at zoom 4 are 8 pixels: too far
        {0.5, 1.0, 4.0, 0.0},     // on the stroke
        {32767.0, 0.0, 1.0, 32767.0},
    };
    for (const Case& c : cases) {
        item.m_dDistance = c.distance;
        item.m_LineCharacter.m_dWidth = c.width;
        view.GetViewZoom().m_dZoom = c.zoom;
        EXPECT_EQ(item.GetHitDistance(CFPoint(0, 0), &view), c.expected) << c.distance << " " << c.zoom;
    }
}

TEST_F(ItemTest, SnapsToTheOuterBoundsCentreCornersAndSides)
{
    TestView view;
    BoxItem item(CFRect(0, 0, 10, 20));
    item.m_LineCharacter.m_dWidth = 0.0;
    CFPoint out;
    // The centre comes first; a candidate as near as the best one does not replace it.
    EXPECT_EQ(item.GetNearestPoint(&view, CFPoint(5, 10), &out, 8), 0.0);
    EXPECT_EQ(out.x, 5.0);
    EXPECT_EQ(out.y, 10.0);
    EXPECT_DOUBLE_EQ(item.GetNearestPoint(&view, CFPoint(9, 1), &out, 8), std::sqrt(2.0));
    EXPECT_EQ(out.x, 10.0);
    EXPECT_EQ(out.y, 0.0);
    EXPECT_DOUBLE_EQ(item.GetNearestPoint(&view, CFPoint(-1, 10), &out, 8), 1.0);
    EXPECT_EQ(out.x, 0.0);
    // Nothing within the field: the point itself.
    EXPECT_EQ(item.GetNearestPoint(&view, CFPoint(5, 10), &out, 0), 32767.0);
    EXPECT_EQ(item.GetNearestPoint(&view, CFPoint(-9, 10), &out, 8), 32767.0);
    EXPECT_EQ(out.x, -9.0);
}

TEST_F(ItemTest, ScalingKeepsTheLineWidthOutOfTheOuterSize)
{
    BoxItem item(CFRect(0, 0, 10, 10));
    item.m_LineCharacter.m_dWidth = 2.0;
    item.ScaleFromOrigin(2, 2, TRUE);
    EXPECT_DOUBLE_EQ(item.m_sx, 2.2);
    const CFRect outer = item.GetBoundRect(0);
    EXPECT_DOUBLE_EQ(outer.Width(), 24.0);
    // As if about the document origin: the outer centre (5, 5) went to (10, 10).
    EXPECT_DOUBLE_EQ(outer.CenterPoint().x, 10.0);

    // Shrinking the outer size below the line width cannot be done exactly; the corrected
    // factor would turn negative and mirror the item, so it is scaled as asked instead.
    BoxItem small(CFRect(0, 0, 10, 10));
    small.m_LineCharacter.m_dWidth = 2.0;
    small.ScaleFromOrigin(0.1, 0.5, TRUE);
    EXPECT_DOUBLE_EQ(small.m_sx, 0.1);
    EXPECT_DOUBLE_EQ(small.m_sy, (12 * 0.5 - 2.0) / 10);
    // A mirror asked for stays one, corrected.
    small.ScaleFromOrigin(-2, 1, TRUE);
    EXPECT_LT(small.m_sx, 0.0);

    BoxItem plain(CFRect(0, 0, 10, 10));
    plain.ScaleFromOrigin(3, 1, FALSE);
    EXPECT_EQ(plain.m_sx, 3.0);
    ExpectRect(plain.GetBoundRect(1), 0, 0, 30, 10);

    // Inflate and FitToRect work on the outer size; a flat item does not inflate.
    BoxItem fit(CFRect(0, 0, 10, 10));
    fit.m_LineCharacter.m_dWidth = 2.0;
    fit.FitToRect(CFRect(100, 100, 124, 112));
    ExpectRect(fit.GetBoundRect(0), 100, 100, 124, 112);
    BoxItem flat(CFRect(0, 0, 10, 0));
    flat.m_LineCharacter.m_dWidth = 0.0;
    flat.Inflate(5, 5);
    EXPECT_EQ(flat.m_sx, 1.0);
}

TEST_F(ItemTest, CopiesTakeAttributesButNotOwnerEnvelopeOrDashes)
{
    BoxItem item;
    item.m_LineCharacter.m_dWidth = 4.0;
    item.m_LineCharacter.EditDash().m_Lengths.Add(1.0);
    item.m_FillStruct.m_nKind = 2;
    item.m_ptRotateOffset = CFPoint(3, 3);
    item.m_bSelected = 1;
    item.m_nID = 7;
    item.m_pEnvelope = new CEnvelopeFrame;
    item.m_pEnvelope->m_bActive = 1;
    EXPECT_TRUE(item.HasEnvelope());
    item.GetBoundRect(0);

    std::unique_ptr<CGItem> clone(item.CGItem::Clone(1));
    EXPECT_EQ(clone->m_LineCharacter.m_dWidth, 4.0);
    EXPECT_EQ(clone->m_LineCharacter.GetDash(), nullptr);
    EXPECT_EQ(clone->m_FillStruct.m_nKind, 2);
    EXPECT_EQ(clone->GetItemType(), ITEM_RECTANGLE);
    EXPECT_EQ(clone->m_bBoundsValid, 1);
    EXPECT_EQ(clone->m_bSelected, 0);
    EXPECT_EQ(clone->GetID(), -1);
    EXPECT_EQ(clone->m_ptRotateOffset.x, 0.0);
    EXPECT_FALSE(clone->HasEnvelope());

    BoxItem target;
    target.CopyFrom(item);
    EXPECT_EQ(target.m_bSelected, 1);
    EXPECT_EQ(target.m_FillStruct.m_nKind, 2);
    EXPECT_EQ(target.m_LineCharacter.GetDash(), nullptr);
    EXPECT_EQ(target.m_pEnvelope, nullptr);
    EXPECT_EQ(target.GetGraphes(), nullptr);
}

TEST_F(ItemTest, LineAttributesBySettingModeAndTheirUndo)
{
    CLineCharacter line;
    line.m_dWidth = 5.0;
    SetColorCMYK(&line.m_Color, "New", 255, 0, 0, 0);
    line.m_nCap = 0;
    struct Case {
        int mode;
        bool colour, width;
    } cases[] = {{3, true, true}, {2, false, true}, {1, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        BoxItem item;
        item.m_LineCharacter.m_dWidth = 1.0;
        item.m_LineCharacter.m_Color.crCached = RGB(1, 1, 1);
        item.SetLineCharacter(line, static_cast<BYTE>(c.mode));
        EXPECT_EQ(item.m_LineCharacter.m_nCap, 0);
        EXPECT_EQ(item.m_LineCharacter.m_dWidth, c.width ? 5.0 : 1.0) << c.mode;
        EXPECT_STREQ(item.m_LineCharacter.m_Color.szName, c.colour ? "New" : "Black") << c.mode;
        // A colour kept is put back through SetColorData, which caches its screen colour anew.
        EXPECT_EQ(item.m_LineCharacter.m_Color.GetCachedRGB(), c.colour ? line.m_Color.GetCachedRGB() : RGB(0, 0, 0));
    }
    {
        AssertWatch watch;
        BoxItem item;
        item.SetLineCharacter(line, 7);
        EXPECT_EQ(watch.Fired(), 1);
        EXPECT_NE(item.m_LineCharacter.m_dWidth, 5.0);
    }

    // Saving appends each item with a copy of its attribute; restoring walks the list.
    BoxItem a, b;
    a.m_FillStruct.m_nKind = 1;
    a.m_FillStruct.m_Color = Ink(255, 0, 0, 0);
    b.m_FillStruct.m_nKind = 2;
    a.m_LineCharacter.m_dWidth = 1.5;
    FillRecord fills;
    StrokeRecord strokes;
    for (BoxItem* p : {&a, &b}) {
        p->SaveFillStruct(fills);
        p->SaveLineCharacter(strokes);
    }
    EXPECT_EQ(fills.items.GetHead(), &a);
    EXPECT_EQ(strokes.items.GetTail(), &b);
    CFillStruct none;
    a.SetFillStruct(none);
    b.SetFillStruct(none);
    a.SetLineCharacter(line, 3);
    POSITION fill = fills.fills.GetHeadPosition(), stroke = strokes.lines.GetHeadPosition();
    for (BoxItem* p : {&a, &b}) {
        p->RestoreFillStruct(fills, fill);
        p->RestoreLineCharacter(strokes, stroke);
    }
    EXPECT_EQ(fill, nullptr);
    EXPECT_EQ(a.m_FillStruct.m_nKind, 1);
    EXPECT_EQ(a.m_FillStruct.m_Color.nValue[0], 255);
    EXPECT_EQ(b.m_FillStruct.m_nKind, 2);
    EXPECT_EQ(a.m_LineCharacter.m_dWidth, 1.5);
}

TEST_F(ItemTest, DrawFillsAndStrokesTheOutline)
{
    TestView view;
    BoxItem item(CFRect(20, 20, 60, 50));
    item.m_LineCharacter.m_dWidth = 4.0;
    item.m_LineCharacter.m_nJoin = 0;
    SetColorCMYK(&item.m_LineCharacter.m_Color, "Line", 0, 255, 255, 0);
    item.m_FillStruct.m_nKind = 1;
    SetColorCMYK(&item.m_FillStruct.m_Color, "Fill", 255, 255, 0, 0);
    const COLORREF line = item.m_LineCharacter.m_Color.GetCachedRGB(), fill = item.m_FillStruct.m_Color.GetCachedRGB();
    // Document y grows upwards: document (40, 35) is client (40, 240 - 35).
    {
        Canvas canvas(view);
        EXPECT_TRUE(item.Draw(&canvas.dc, &view));
        EXPECT_EQ(canvas.Pixel(40, 205), fill);
        EXPECT_EQ(canvas.Pixel(20, 205), line);
        EXPECT_EQ(canvas.Pixel(40, 240 - 51), line);
        EXPECT_EQ(canvas.Pixel(5, 5), RGB(255, 255, 255));
    }
    {
        // For output both again, in one go, and nothing for an area the cached bounds do not
        // meet; bounds that touch it are drawn.
        // The bounds are those of the geometry even when nobody has asked for them yet.
        Canvas canvas(view);
        EXPECT_TRUE(item.DrawInRect(&canvas.dc, &view, CFRect(100, 100, 200, 200)));
        EXPECT_EQ(canvas.CountDark(), 0);
        EXPECT_TRUE(item.DrawInRect(&canvas.dc, &view, CFRect(60, 50, 200, 200)));
        EXPECT_EQ(canvas.Pixel(40, 205), fill);
        EXPECT_EQ(canvas.Pixel(20, 205), line);
    }
    {
        // Under a transform a selected item is drawn with the blue dashed preview pen.
        Canvas canvas(view);
        item.m_FillStruct.m_nKind = 0;
        item.m_bSelected = 1;
        EXPECT_TRUE(item.DrawTransformed(&canvas.dc, &view, CFMatrix(1, 0, 100, 0, 1, 0)));
        int blue = 0, other = 0;
        for (int x = 110; x < 170; ++x) {
            const COLORREF c = canvas.Pixel(x, 240 - 20);
            blue += c == RGB(0, 0, 255);
            other += c != RGB(0, 0, 255) && c != RGB(255, 255, 255);
        }
        EXPECT_GT(blue, 10);
        EXPECT_LT(blue, 60); // dashed
        EXPECT_EQ(other, 0);
    }
    {
        // A line thinner than a pixel still draws one; FillWhite paints the area white.
        Canvas canvas(view);
        item.m_bSelected = 0;
        item.m_LineCharacter.m_dWidth = 0.01;
        item.Draw(&canvas.dc, &view);
        EXPECT_EQ(canvas.Pixel(40, 240 - 20), line);
        CBrush black(RGB(0, 0, 0));
        canvas.dc.SelectObject(&black);
        item.FillWhite(&canvas.dc, &view, CFMatrix());
        EXPECT_EQ(canvas.Pixel(40, 205), RGB(255, 255, 255));
    }
}

TEST_F(ItemTest, AreaTestClipsToTheOutline)
{
    TestView view;
    BoxItem item(CFRect(20, 20, 60, 50));
    EXPECT_TRUE(item.PtInArea(&view, CFPoint(40, 30)));
    EXPECT_FALSE(item.PtInArea(&view, CFPoint(70, 30)));
    EXPECT_EQ(view.m_nDCs, 0);
}

TEST_F(ItemTest, PostScriptPaintsInsideItsOwnState)
{
    BoxItem item(CFRect(0, 0, 10, 5));
    item.m_LineCharacter.m_dWidth = 0.0;
    const std::string path = "\r\nnp\r\n0. 0. m\r\n10. 0. l\r\n10. 5. l\r\n0. 5. l\r\ncp";
    EXPECT_EQ(PostScriptOf(item), "\r\ngs" + path + "\r\ngr");

    item.m_FillStruct.m_nKind = 1;
    SetColorCMYK(&item.m_FillStruct.m_Color, "Fill", 0, 0, 0, 51);
    item.m_LineCharacter.m_dWidth = 1.0;
    SetColorCMYK(&item.m_LineCharacter.m_Color, "Line", 0, 0, 0, 255);
    EXPECT_EQ(PostScriptOf(item), "\r\ngs" + path + "\r\ngs\r\n0. 0. 0. 0.2 sc\r\nef\r\ngr\r\n1. slw\r\n2 lc\r\n0 lj\r\n0. 0. 0. 1. sc\r\nst\r\ngr");
    item.m_FillStruct.m_nKind = 2;
    EXPECT_NE(PostScriptOf(item).find("\r\nfill\r\ngr"), std::string::npos);

    EXPECT_EQ(outputtest::WriterText([&](CPSExport& e, CFile* f) { item.OutputPSFillWhite(f, 0, &e); }),
              "\r\ngs" + path + "\r\n0. 0. 0. 0. sc\r\nfill\r\ngr");
}

TEST_F(ItemTest, SplitAndCutGiveNewPathItems)
{
    BoxItem box(CFRect(0, 0, 10, 10));
    box.m_FillStruct.m_nKind = 2;
    box.m_LineCharacter.m_dWidth = 3.0;
    CFigure across;
    across.m_PointArray.Add(CPLPoint(CFPoint(5, -5), PL_MOVETO));
    across.m_PointArray.Add(CPLPoint(CFPoint(5, 15), PL_LINETO));
    CFigure away;
    away.m_PointArray.Add(CPLPoint(CFPoint(50, -5), PL_MOVETO));
    away.m_PointArray.Add(CPLPoint(CFPoint(50, 15), PL_LINETO));

    // Not crossed: the outline's figure unchanged, with the item's attributes.
    std::unique_ptr<CGItem> whole(box.SplitBy(&away));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->GetItemType(), ITEM_POLYLINE);
    EXPECT_EQ(static_cast<CPolyLine*>(whole.get())->m_PointList.GetCount(), 5);
    EXPECT_EQ(whole->m_FillStruct.m_nKind, 2);
    EXPECT_EQ(whole->m_LineCharacter.m_dWidth, 3.0);
    // Crossed twice: two more nodes.
    std::unique_ptr<CGItem> split(box.SplitBy(&across));
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(static_cast<CPolyLine*>(split.get())->m_PointList.GetCount(), 7);
    // Cut and joined: one half, closed along the cutter; the item itself is unchanged.
    std::unique_ptr<CGItem> cut(box.CutBy(&across, 1, TRUE));
    ASSERT_NE(cut, nullptr);
    const CFRect r = cut->GetBoundRect(1);
    EXPECT_NEAR(r.Width() * r.Height(), 50.0, 1e-9);
    EXPECT_EQ(box.GetBoundRect(1).Width(), 10.0);

    // No outline: nothing.
    CGItem empty;
    EXPECT_EQ(empty.SplitBy(&across), nullptr);
    EXPECT_EQ(empty.CutBy(&across, 0, FALSE), nullptr);
}
