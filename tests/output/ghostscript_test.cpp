// Ghostscript judges the writer's PostScript: it must run, its bounding box must be the
// bounds the figures compute, and its pixels must be those the device context draws.
#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/output/psexport.h"
#include "Dudoviza/view/viewcoords.h"
#include "outside/general/colorstruct.h"
#include "platform/core/folders.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/screen.h"
#include "tests/output/writertext.h"
#include "tests/support/ghostscript.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using outputtest::WriterText;

namespace {

CPLPoint P(double x, double y, int type)
{
    return CPLPoint(CFPoint(x, y), type);
}

CFigure Fig(std::initializer_list<CPLPoint> points)
{
    CFigure f;
    for (const CPLPoint& p : points)
        f.m_PointArray.Add(p);
    return f;
}

// Lines with a Bezier, closed by a line; closed by a Bezier whose closing point lies
// elsewhere; and a round shape of two Beziers, the second closing.
const CFigure kFigures[] = {
    Fig({P(20, 20, PL_MOVETO), P(150, 20, PL_LINETO), P(210, 20, PL_BEZIERTO), P(230, 120, PL_BEZIERTO), P(150, 150, PL_BEZIERTO), P(40, 170, PL_LINETO), P(20, 20, PL_CLOSEFIGURE)}),
    Fig({P(60, 40, PL_MOVETO), P(180, 60, PL_LINETO), P(230, 200, PL_BEZIERTO), P(10, 210, PL_BEZIERTO), P(999, 999, PL_CLOSEFIGURE)}),
    Fig({P(120, 30, PL_MOVETO), P(200, 30, PL_BEZIERTO), P(220, 170, PL_BEZIERTO), P(120, 170, PL_BEZIERTO), P(20, 170, PL_BEZIERTO), P(40, 30, PL_BEZIERTO), P(120, 30, PL_CLOSEFIGURE)}),
};

class GhostscriptTest : public ::testing::Test {
protected:
    std::string Run(const std::string& postscript, const std::string& args, int* pExit = nullptr)
    {
        return testsupport::RunGhostscript(m_dir, postscript, args, pExit);
    }

    static std::string Filled(const CFigure& figure)
    {
        return WriterText([&](CPSExport& e, CFile* f) {
            e.WriteNewPath(f);
            figure.WritePostScript(f, 0, &e);
            e.WriteFill(f);
        });
    }

    testsupport::TempDir m_dir;
};

} // namespace

TEST_F(GhostscriptTest, BoundingBoxIsTheFiguresExactBounds)
{
    for (const CFigure& figure : kFigures) {
        const std::string out = Run(testsupport::PostScriptProlog() + Filled(figure) + "\nshowpage\n", "-sDEVICE=bbox");
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        const size_t at = out.find("%%HiResBoundingBox:");
        ASSERT_NE(at, std::string::npos) << out;
        ASSERT_EQ(std::sscanf(out.c_str() + at, "%%%%HiResBoundingBox: %lf %lf %lf %lf", &x0, &y0, &x1, &y1), 4);
        // The curve's extremes, not its control points (nor the stray closing point).
        const CFRect bounds = figure.GetBoundRect();
        EXPECT_NEAR(x0, bounds.left, 0.05);
        EXPECT_NEAR(y0, bounds.top, 0.05);
        EXPECT_NEAR(x1, bounds.right, 0.05);
        EXPECT_NEAR(y1, bounds.bottom, 0.05);
        EXPECT_LT(bounds.Width() * bounds.Height(), figure.GetPointsBoundRect().Width() * figure.GetPointsBoundRect().Height());
    }
}

TEST_F(GhostscriptTest, EveryWriterRunsAndColoursArriveIntact)
{
    const CFigure& figure = kFigures[2];
    COLORSTRUCT spot;
    // A name that would end the string early and define something of its own if written
    // as it stands.
    SetColorCMYK(&spot, "", 0, 51, 153, 0);
    std::strcpy(spot.szName, "a) /Injected true def (\\");
    spot.nModel = COLOR_MODEL_SEPARATION;
    spot.nTint = 40;
    COLORSTRUCT hsb;
    SetColorRGB(&hsb, "HSB", 0, 0, 0);
    hsb.nModel = COLOR_MODEL_HSB;
    hsb.nValue[0] = 200;
    hsb.nValue[1] = 50;
    hsb.nValue[2] = 80;
    const std::string body = WriterText([&](CPSExport& e, CFile* f) {
        e.WriteGSave(f);
        e.WriteTranslate(f, 10, 20);
        e.WriteRotate(f, 15);
        e.WriteScale(f, 0.8, 0.9);
        e.WriteSkew(f, 80.0f);
        e.WriteConcat(f, CFMatrix(1, 0.1, 5, 0, 1, -5));
        e.WriteLineWidth(f, 0.028347014705014);
        e.WriteLineCap(f, 7);
        e.WriteLineJoin(f, 9);
        e.WriteColor(f, &spot);
        e.WriteNewPath(f);
        figure.WritePostScript(f, 0, &e);
        e.WriteGSave(f);
        e.WriteFill(f);
        e.WriteGRestore(f);
        e.WriteStroke(f);
        e.WriteGRestore(f);
        e.WriteGSave(f);
        e.WriteColor(f, &hsb);
        e.WriteRect(f, 0, 0, 50, 40);
        e.WriteClip(f);
        e.WriteNewPath(f);
        e.WriteRoundRect(f, 5, 5, 45, 35, 4);
        e.WriteClosePath(f);
        e.WriteEoFill(f);
        e.WriteFlipY(f);
        e.WriteFlipX(f);
        e.WriteEllipse(f, 20, 20, 10, 5, 0, 360);
        e.WriteAnyEllipse(f, 20, 20, 30, 10, 5, 0, 360);
        e.WriteArc(f, 20, 20, 5, 0, 90);
        e.WriteStroke(f);
        e.WriteGRestore(f);
        e.WriteGSave(f);
        e.WriteRect(f, 100, 100, 120, 120);
        e.WriteClipProc(f);
        e.WriteRGBColor(f, 10, 20, 30);
        e.WriteCMYKColor(f, 10, 20, 30, 40);
        e.WriteGRestore(f);
    });
    const std::string check = R"(
/Injected where { pop (INJECTED) print } if
gsave )" + WriterText([&](CPSExport& e, CFile* f) {
        e.WriteColor(f, &spot);
        e.WriteLineCap(f, 7);
        e.WriteLineJoin(f, 9);
    }) + R"( currentcolorspace 1 get == currentcolor == currentlinecap == currentlinejoin == grestore
showpage
)";
    int exitCode = -1;
    const std::string out = Run(testsupport::PostScriptProlog() + body + check, "-sDEVICE=nullpage", &exitCode);
    EXPECT_EQ(exitCode, 0) << out;
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    EXPECT_EQ(out.find("INJECTED"), std::string::npos) << out;
    // The separation is named exactly as the colour is, its tint is the colour's, and the
    // cap and join PostScript does not know arrive as round and bevel.
    EXPECT_NE(out.find("(a\\) /Injected true def \\(\\\\)\n0.4\n1\n2\n"), std::string::npos) << out;
}

TEST_F(GhostscriptTest, DeviceContextCoversTheSamePixels)
{
    // One pixel per point on both sides: Ghostscript at 72 dpi, the DC at zoom 1 with the
    // page's bottom left at the bitmap's bottom left.
    constexpr int kW = 240, kH = 220;
    platform::ScreenMetrics screen;
    platform::PinScreenMetrics(&screen);
    for (const CFigure& figure : kFigures) {
        const std::vector<unsigned char> gsPixels =
            testsupport::RenderGrey(m_dir, testsupport::PostScriptProlog() + Filled(figure) + "\nshowpage\n", kW, kH);
        ASSERT_EQ(gsPixels.size(), size_t(kW) * kH);

        CViewCoords view;
        view.m_Zoom.m_dZoom = 1.0;
        CDC dc;
        CBitmap bitmap;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bitmap.CreateBitmap(kW, kH, 1, 32, nullptr));
        dc.SelectObject(&bitmap);
        dc.SetAntialias(FALSE);
        CBrush white(RGB(255, 255, 255)), black(RGB(0, 0, 0));
        const CRect all(0, 0, kW, kH);
        dc.FillRect(&all, &white);
        view.m_ptViewportOrg = CPoint(0, kH);
        view.PrepareDC(&dc);
        dc.SelectObject(&black);
        dc.SelectStockObject(NULL_PEN);
        dc.SetPolyFillMode(WINDING);
        ASSERT_TRUE(dc.BeginPath());
        CFigure drawn = figure;
        ASSERT_TRUE(drawn.Draw(&dc, &view));
        ASSERT_TRUE(dc.EndPath());
        ASSERT_TRUE(dc.FillPath());
        dc.SetMapMode(MM_TEXT);
        dc.SetViewportOrg(0, 0);

        std::vector<bool> gsDark(size_t(kW) * kH), dcDark(size_t(kW) * kH);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                gsDark[size_t(y) * kW + x] = gsPixels[size_t(y) * kW + x] < 128;
                dcDark[size_t(y) * kW + x] = dc.GetPixel(x, y) == RGB(0, 0, 0);
            }
        }
        const testsupport::PixelComparison cmp = testsupport::CompareDarkPixels(gsDark, dcDark, kW, kH);
        EXPECT_EQ(cmp.offOutline, 0);
        EXPECT_GT(cmp.dark, 10000);
        // Ghostscript also paints pixels the shape only touches: about one in fifty here.
        EXPECT_LT(cmp.differing, cmp.dark / 25) << cmp.differing << " of " << cmp.dark;
    }
    platform::PinScreenMetrics(nullptr);
}

// Both shipped prologs open a procset resource and define, inside wQorbi6Dict, every
// procedure an exported file calls; and both leave the dictionary stack as they found it.
TEST_F(GhostscriptTest, ShippedPrologsDefineEveryOperator)
{
    const char* const kOperators[] = {"@BeginSysQorbiDict", "@EndSysQorbiDict", "gs", "gr", "np", "cp", "m", "l", "c",
                                      "st", "ef", "cl", "_tarvo_clip", "slw", "lj", "lc", "sc", "scs", "ct", "tr", "ro",
                                      "ellipse", "anyellipse", "SI", "BeginEPSF", "EndEPSF"};
    for (const char* name : {"ps.pre", "eps.pre"}) {
        SCOPED_TRACE(name);
        const std::string prolog = testsupport::ReadFileBytes(platform::GetProgramFilePath(name, platform::FileUse::Read).str());
        ASSERT_EQ(prolog.rfind("%%BeginResource: procset wQorbiDict", 0), 0u);
        std::string check = "\n%%EndResource\ncountdictstack 3 eq {(STACK OK) print} if\nwQorbi6Dict begin\n";
        for (const char* op : kOperators)
            check += std::string("/") + op + " where {wQorbi6Dict ne {(WRONG " + op + ") print} if} {(MISSING " + op +
                     ") print} ifelse\n";
        int exitCode = -1;
        const std::string out = Run(prolog + check + "end\n", "-sDEVICE=nullpage", &exitCode);
        EXPECT_EQ(exitCode, 0) << out;
        EXPECT_EQ(out, "STACK OK") << out;
    }
}

// The picture procedure places w x h samples top row first in the unit square, from one
// source or one per component, and a placed EPS neither prints a page nor leaves anything
// on the stacks.
TEST_F(GhostscriptTest, PictureAndPlacedEpsProcedures)
{
    // 2 x 2 grey: black, white / white, black; then a 2 x 1 CMYK picture from four sources.
    const std::string page = testsupport::PostScriptProlog() + R"(
gs 0 100 tr 100 100 scale
false [0 1] 8 2 2 false <00ffff00> SI gr
gs 100 100 tr 100 100 scale
false [0 1 0 1 0 1 0 1] 8 2 1 true [<0000> <0000> <0000> <ff00>] SI gr
BeginEPSF 1 2 3 showpage /x 1 def countdictstack EndEPSF
count 0 ne {(STACK LEFT) print} if
showpage
)";
    const std::vector<unsigned char> grey = testsupport::RenderGrey(m_dir, page, 200, 200);
    ASSERT_EQ(grey.size(), 200u * 200u);
    const auto at = [&](int x, int y) { return int(grey[size_t(y) * 200 + x]); };
    EXPECT_LT(at(25, 25), 50);   // top left sample black
    EXPECT_GT(at(75, 25), 200);  // top right white
    EXPECT_GT(at(25, 75), 200);
    EXPECT_LT(at(75, 75), 50);
    EXPECT_LT(at(125, 50), 50);  // the CMYK picture: black, then white
    EXPECT_GT(at(175, 50), 200);
    EXPECT_GT(at(150, 150), 200); // nothing below it
    int exitCode = -1;
    EXPECT_EQ(Run(page, "-sDEVICE=nullpage", &exitCode), "");
    EXPECT_EQ(exitCode, 0);
}
