// The parametric curve: its shared formula record, its sampled drawing, its placement and its
// stored form (which now keeps the curve, and still reads the older form without it).
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/generalcurve.h"
#include "platform/core/exception.h"
#include "platform/gdi/pen.h"
#include "tests/items/itemtest.h"
#include "tests/support/archivebytes.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using namespace itemtest;

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A record held by the test as the application holds its own.
struct HeldFunc {
    HeldFunc(int kind, const char* x, const char* y, double tMax = kTwoPi)
        : p(new CCurveParamFunc(0.0, tMax, kind, x, y))
    {
        CurveFuncAddRef(p);
    }
    ~HeldFunc() { CurveFuncRelease(&p); }
    CCurveParamFunc* p;
};

CObject* LoadOne(const std::string& bytes)
{
    CObject* pLoaded = nullptr;
    testsupport::Load(bytes, [&](CArchive& ar) { ar >> pLoaded; });
    return pLoaded;
}

} // namespace

TEST(CurveParamFuncTest, CountNeverGoesBelowZeroAndTheLastHolderDeletes)
{
    CCurveParamFunc* p = new CCurveParamFunc(0, 1, 0, "t", "t");
    EXPECT_EQ(p->Release(), 0); // 0 stays 0
    EXPECT_EQ(p->m_nRefCount, 0);
    CurveFuncAddRef(p);
    {
        CGeneralCurve a(p);
        auto b = std::unique_ptr<CGItem>(a.Clone(1));
        EXPECT_EQ(p->m_nRefCount, 3);
        EXPECT_EQ(static_cast<CGeneralCurve*>(b.get())->m_pFunc, p);
    }
    EXPECT_EQ(p->m_nRefCount, 1);
    CurveFuncRelease(&p); // the application's reference was the last
    EXPECT_EQ(p, nullptr);

    // The texts are cut to the record's 1024 bytes.
    const std::string longText(3000, '1');
    HeldFunc f(0, longText.c_str(), "t");
    EXPECT_EQ(std::strlen(f.p->GetExprX()), 1023u);
}

TEST(GeneralCurveTest, ParametricAndPolarSamples)
{
    HeldFunc ellipse(0, "t cos k1 *", "t sin k2 *");
    CGeneralCurve curve(ellipse.p);
    curve.m_dK1 = 30;
    curve.m_dK2 = 10;
    const CFPoint p = curve.CurvePoint(std::numbers::pi / 2);
    EXPECT_NEAR(p.x, 0.0, 1e-12);
    EXPECT_NEAR(p.y, 10.0, 1e-12);

    // Polar: the radius from the x formula, the y formula ignored.
    HeldFunc spiral(1, "t k1 *", "garbage 7 /");
    CGeneralCurve polar(spiral.p);
    polar.m_dK1 = 2.0;
    const CFPoint q = polar.CurvePoint(std::numbers::pi);
    EXPECT_NEAR(q.x, -2.0 * std::numbers::pi, 1e-12);
    EXPECT_NEAR(q.y, 0.0, 1e-12);
}

// The polar record "k1" draws a circle of radius k1 about the placement's origin, closed at
// 2 pi, in the item's own line: a red line 4 points wide, whatever pen the DC held before.
TEST_F(ItemTest, PolarK1DrawsAClosedCircleInItsLine)
{
    HeldFunc radius(1, "k1", "");
    CGeneralCurve curve(radius.p);
    curve.m_dK1 = 80;
    curve.Offset(160, 120);
    curve.m_LineCharacter.m_dWidth = 4.0;
    SetColorCMYK(&curve.m_LineCharacter.m_Color, "Line", 0, 255, 255, 0);
    const COLORREF red = curve.m_LineCharacter.m_Color.GetCachedRGB();
    TestView view;
    Canvas canvas(view);
    EXPECT_TRUE(curve.Draw(&canvas.dc, &view));
    const std::vector<bool> mask = canvas.DarkMask();
    int nInk = 0;
    for (int y = 0; y < view.m_nHeight; ++y)
        for (int x = 0; x < view.m_nWidth; ++x) {
            const double r = std::hypot(x + 0.5 - 160, view.m_nHeight - y - 0.5 - 120);
            if (mask[size_t(y) * view.m_nWidth + x]) {
                ++nInk;
                EXPECT_EQ(canvas.Pixel(x, y), red) << x << "," << y;
                EXPECT_NEAR(r, 80.0, 3.0) << x << "," << y;
            } else {
                // The whole width is inked, not a hairline along the middle.
                EXPECT_GT(std::abs(r - 80.0), 1.4) << x << "," << y;
            }
        }
    // About 2 pi 80 times the 4 pixels of the width.
    EXPECT_GT(nInk, 1800);
    // No gap where the range closes (angle 0, to the right of the centre).
    EXPECT_EQ(canvas.Pixel(240, view.m_nHeight - 120), red);

    // Without a record nothing is drawn.
    CGeneralCurve empty;
    Canvas blank(view);
    EXPECT_TRUE(empty.Draw(&blank.dc, &view));
    EXPECT_EQ(blank.CountDark(), 0);
}

// The curve opens no path of its own. Inside a path its caller has begun it is one more
// figure beside the caller's (nothing is painted until the caller paints the path); drawn
// alone it is its line only, whatever fill kind it carries.
TEST_F(ItemTest, CurveJoinsACallersPathAndIsNeverFilled)
{
    HeldFunc radius(1, "k1", "");
    CGeneralCurve curve(radius.p);
    curve.m_dK1 = 80;
    curve.Offset(160, 120);
    TestView view;
    // Ink within a pixel of the document point.
    auto inkNear = [&](Canvas& canvas, CFPoint p) {
        const std::vector<bool> mask = canvas.DarkMask();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (mask[size_t(view.m_nHeight - int(p.y) + dy) * view.m_nWidth + int(p.x) + dx])
                    return true;
        return false;
    };
    {
        Canvas canvas(view);
        CPen black(PS_SOLID, 1, RGB(0, 0, 0));
        canvas.dc.SelectObject(&black);
        canvas.dc.BeginPath();
        canvas.dc.MoveTo(view.DocToLogical(CFPoint(20, 20)));
        canvas.dc.LineTo(view.DocToLogical(CFPoint(300, 20)));
        EXPECT_TRUE(curve.DrawPath(&canvas.dc, &view));
        canvas.dc.EndPath();
        EXPECT_EQ(canvas.CountDark(), 0);
        EXPECT_TRUE(canvas.dc.StrokePath());
        EXPECT_TRUE(inkNear(canvas, CFPoint(100, 20))) << "the caller's figure";
        EXPECT_TRUE(inkNear(canvas, CFPoint(240, 120))) << "the curve";
    }
    curve.m_FillStruct.m_nKind = FILL_WINDING;
    SetColorCMYK(&curve.m_FillStruct.m_Color, "Fill", 0, 0, 0, 255);
    Canvas canvas(view);
    EXPECT_TRUE(curve.Draw(&canvas.dc, &view));
    EXPECT_TRUE(inkNear(canvas, CFPoint(240, 120)));
    EXPECT_FALSE(inkNear(canvas, CFPoint(160, 120))) << "the inside stays unfilled";
    EXPECT_LT(canvas.CountDark(), 1200);
}

// The outline is the polyline through the same samples: Ghostscript draws the circle from the
// curve's PostScript.
TEST_F(ItemTest, PolarCurvePostScriptDrawsTheCircle)
{
    HeldFunc radius(1, "k1", "");
    CGeneralCurve curve(radius.p);
    curve.m_dK1 = 80;
    curve.Offset(160, 120);
    curve.m_LineCharacter.m_dWidth = 2.0;
    CPath path;
    curve.GetPath(path);
    ASSERT_EQ(path.m_FigureArray.GetSize(), 1);
    EXPECT_EQ(path.m_FigureArray[0].m_PointArray.GetSize(), 101);

    testsupport::TempDir dir;
    const std::vector<bool> mask = GhostscriptMask(dir, curve, 320, 240);
    ASSERT_EQ(mask.size(), 320u * 240u);
    int nDark = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (mask[size_t(y) * 320 + x]) {
                ++nDark;
                EXPECT_NEAR(std::hypot(x + 0.5 - 160, 240 - y - 0.5 - 120), 80.0, 2.5) << x << "," << y;
            }
    EXPECT_GT(nDark, 800);

    CGeneralCurve empty;
    CPath none;
    empty.GetPath(none);
    EXPECT_EQ(none.m_FigureArray.GetSize(), 0);
}

TEST(GeneralCurveTest, BoundsFollowTheTranslationOnly)
{
    HeldFunc f(1, "k1", "");
    f.p->SetRect(CFRect(-50, -50, 50, 50));
    CGeneralCurve curve(f.p);
    curve.m_dK1 = 50;
    curve.Offset(10, 5);
    const CFRect r = curve.GetBoundRect(1);
    EXPECT_DOUBLE_EQ(r.left, -40);
    EXPECT_DOUBLE_EQ(r.top, -45);
    curve.Rotate(CFPoint(0, 0), std::numbers::pi / 2);
    const CFRect turned = curve.GetBoundRect(1);
    EXPECT_NEAR(turned.left, -55, 1e-9); // translation (-5, 10)
    EXPECT_NEAR(turned.top, -40, 1e-9);
    // The drawing turns with the placement.
    const CFPoint p = curve.CurvePoint(0.0);
    EXPECT_NEAR(p.x, -5.0, 1e-9);
    EXPECT_NEAR(p.y, 60.0, 1e-9);
    // Stretching along the x axis by 2 about the origin.
    curve.AxisScale(CFPoint(0, 0), 0.0, 2.0);
    EXPECT_NEAR(curve.CurvePoint(0.0).y, 120.0, 1e-9);
}

TEST(GeneralCurveArchiveTest, FormulasConstantsAndPlacementSurviveStoring)
{
    HeldFunc f(1, "k1 t k2 * sin k3 * +", "");
    f.p->SetRect(CFRect(-60, -60, 60, 60));
    CGeneralCurve curve(f.p);
    curve.m_dK1 = 50;
    curve.m_dK2 = 6;
    curve.m_dK3 = 8;
    curve.m_dK4 = -1;
    curve.Rotate(CFPoint(3, 4), 0.3);
    curve.Offset(100, 80);
    curve.GetBoundRect(1);
    const std::string stored = testsupport::Store([&](CArchive& ar) { ar << &curve; });
    std::unique_ptr<CObject> loaded(LoadOne(stored));
    auto* pCurve = dynamic_cast<CGeneralCurve*>(loaded.get());
    ASSERT_NE(pCurve, nullptr);
    ASSERT_NE(pCurve->m_pFunc, nullptr);
    EXPECT_EQ(pCurve->m_pFunc->m_nRefCount, 1);
    EXPECT_STREQ(pCurve->m_pFunc->GetExprX(), f.p->GetExprX());
    EXPECT_EQ(pCurve->m_pFunc->GetKind(), 1);
    EXPECT_EQ(pCurve->m_dK4, -1);
    for (const double t : {0.0, 1.0, 4.0})
        EXPECT_EQ(pCurve->CurvePoint(t).x, curve.CurvePoint(t).x);
    EXPECT_EQ(pCurve->GetBoundRect(1).left, curve.GetBoundRect(1).left);
    EXPECT_EQ(testsupport::Store([&](CArchive& ar) { ar << pCurve; }), stored);
}

// Drawings written before the curve was stored hold only the item part under schema 1: such
// a curve loads without a record, keeps its stored bounds and draws nothing.
TEST(GeneralCurveArchiveTest, ReadsTheOlderFormWithoutTheCurve)
{
    CGItem plain;
    plain.m_rcBounds = CFRect(1, 2, 3, 4);
    plain.m_nType = ITEM_GENERALCURVE;
    const std::string item = testsupport::Store([&](CArchive& ar) { ar << &plain; });
    // The item part follows its class header: ffff, schema, name length, "CGItem".
    const std::string old = std::string("\xff\xff\x01\x00\x0d\x00", 6) + "CGeneralCurve" + item.substr(12);
    std::unique_ptr<CObject> loaded(LoadOne(old));
    auto* pCurve = dynamic_cast<CGeneralCurve*>(loaded.get());
    ASSERT_NE(pCurve, nullptr);
    EXPECT_EQ(pCurve->m_pFunc, nullptr);
    EXPECT_EQ(pCurve->m_dK1, 0.0);
    EXPECT_DOUBLE_EQ(pCurve->GetBoundRect(1).right, 3.0);
}

TEST(GeneralCurveArchiveTest, DamagedFormulaLengthIsRefused)
{
    HeldFunc f(0, "t", "t");
    CGeneralCurve curve(f.p);
    std::string stored = testsupport::Store([&](CArchive& ar) { ar << &curve; });
    // The x formula's length follows the record flag and the kind.
    const size_t at = stored.find(std::string("\x01\x00\x00\x00", 4) + std::string("\x00\x00\x00\x00", 4) +
                                  std::string("\x01\x00\x00\x00", 4) + "t");
    ASSERT_NE(at, std::string::npos);
    for (const std::string& length : {std::string("\x00\x10\x00\x00", 4), std::string("\xff\xff\xff\xff", 4),
                                      std::string("\x09\x00\x00\x00", 4)}) {
        std::string damaged = stored;
        damaged.replace(at + 8, 4, length);
        if (length[0] == '\x09')
            damaged.resize(at + 14); // the text runs past the data
        int cause = -1;
        try {
            delete LoadOne(damaged);
        } catch (CArchiveException* e) {
            cause = e->m_cause;
            e->Delete();
        }
        EXPECT_NE(cause, -1);
    }
}
