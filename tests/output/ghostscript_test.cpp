// Ghostscript judges the writer's PostScript: it must run, its bounding box must be the
// bounds the figures compute, and its pixels must be those the device context draws.
#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/output/psexport.h"
#include "Dudoviza/shell/viewcoords.h"
#include "outside/general/colorstruct.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/screen.h"
#include "tests/output/writertext.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using outputtest::WriterText;

namespace {

// The prolog procedures the writer uses, as the export's prolog file defines them.
const char kProlog[] = R"(%!PS
/m {moveto} bind def /l {lineto} bind def /c {curveto} bind def /cp {closepath} bind def
/np {newpath} bind def /st {stroke} bind def /gs {gsave} bind def /gr {grestore} bind def
/ef {eofill} bind def /cl {clip} bind def /slw {setlinewidth} bind def /lj {setlinejoin} bind def
/lc {setlinecap} bind def /sc {setcmykcolor} bind def /tr {translate} bind def /ro {rotate} bind def
/ct {concat} bind def /_tarvo_clip {clip newpath} bind def
/ellipse {matrix currentmatrix 7 1 roll 6 -2 roll translate 4 -2 roll scale 0 0 1 5 -2 roll arc setmatrix} bind def
/anyellipse {matrix currentmatrix 8 1 roll 7 -2 roll translate 5 -1 roll rotate 4 -2 roll scale 0 0 1 5 -2 roll arc setmatrix} bind def
)";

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
    Fig({P(20, 20, 0), P(150, 20, 1), P(210, 20, 3), P(230, 120, 3), P(150, 150, 3), P(40, 170, 1), P(20, 20, 4)}),
    Fig({P(60, 40, 0), P(180, 60, 1), P(230, 200, 3), P(10, 210, 3), P(999, 999, 4)}),
    Fig({P(120, 30, 0), P(200, 30, 3), P(220, 170, 3), P(120, 170, 3), P(20, 170, 3), P(40, 30, 3), P(120, 30, 4)}),
};

class GhostscriptTest : public ::testing::Test {
protected:
    // Runs gs on the PostScript with the given device arguments; its messages and exit code.
    std::string Run(const std::string& postscript, const std::string& args, int* pExit = nullptr)
    {
        const std::string input = m_dir.file("in.ps");
        FILE* f = std::fopen(input.c_str(), "wb");
        std::fwrite(postscript.data(), 1, postscript.size(), f);
        std::fclose(f);
        const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE " + args + " '" + input + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string out;
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
            out.append(buf, n);
        const int status = pclose(pipe);
        if (pExit != nullptr)
            *pExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return out;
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
        const std::string out = Run(kProlog + Filled(figure) + "\nshowpage\n", "-sDEVICE=bbox");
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
    const std::string out = Run(kProlog + body + check, "-sDEVICE=nullpage", &exitCode);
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
        const std::string pgm = m_dir.file("out.pgm");
        int exitCode = -1;
        Run(kProlog + Filled(figure) + "\nshowpage\n",
            "-sDEVICE=pgmraw -r72 -g" + std::to_string(kW) + "x" + std::to_string(kH) + " -dGraphicsAlphaBits=1 -sOutputFile='" +
                pgm + "'",
            &exitCode);
        ASSERT_EQ(exitCode, 0);
        std::vector<unsigned char> gsPixels;
        {
            FILE* f = std::fopen(pgm.c_str(), "rb");
            ASSERT_NE(f, nullptr);
            std::string header;
            int fields = 0;
            // "P5", width, height and maximum, with comment lines between them.
            while (fields < 4) {
                int ch = std::fgetc(f);
                ASSERT_NE(ch, EOF);
                if (ch == '#') {
                    while (ch != '\n' && ch != EOF)
                        ch = std::fgetc(f);
                    continue;
                }
                if (std::isspace(ch)) {
                    if (!header.empty() && header.back() != ' ')
                        ++fields, header += ' ';
                    continue;
                }
                header += static_cast<char>(ch);
            }
            EXPECT_EQ(header, "P5 " + std::to_string(kW) + " " + std::to_string(kH) + " 255 ");
            gsPixels.resize(size_t(kW) * kH);
            ASSERT_EQ(std::fread(gsPixels.data(), 1, gsPixels.size(), f), gsPixels.size());
            std::fclose(f);
        }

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

        const auto gsDark = [&](int x, int y) { return gsPixels[size_t(y) * kW + x] < 128; };
        std::vector<bool> dcDark(size_t(kW) * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                dcDark[size_t(y) * kW + x] = dc.GetPixel(x, y) == RGB(0, 0, 0);
        // Scan conversion differs only along the outline: a pixel the two disagree on must
        // touch the outline of Ghostscript's shape.
        int dark = 0, differing = 0;
        for (int y = 1; y + 1 < kH; ++y) {
            for (int x = 1; x + 1 < kW; ++x) {
                dark += gsDark(x, y);
                if (gsDark(x, y) == dcDark[size_t(y) * kW + x])
                    continue;
                ++differing;
                bool onOutline = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        onOutline = onOutline || gsDark(x + dx, y + dy) != gsDark(x, y);
                EXPECT_TRUE(onOutline) << "pixel " << x << ", " << y;
            }
        }
        EXPECT_GT(dark, 10000);
        // Ghostscript also paints pixels the shape only touches: about one in fifty here.
        EXPECT_LT(differing, dark / 25) << differing << " of " << dark;
    }
    platform::PinScreenMetrics(nullptr);
}
