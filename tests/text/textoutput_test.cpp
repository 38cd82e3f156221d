// Text on screen and paper: the display's description of a text box, and the PostScript of
// typeset texts judged by Ghostscript against the screen drawing and against the curves.
#include "tests/items/itemtest.h"
#include "tests/text/textcells.h"
#include "tests/text/textstartup.h"

#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textsettings.h"
#include "tests/support/runcommand.h"
#include "textengine/include/dispinfo.h"
#include "textengine/include/publicrectformat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iconv.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using itemtest::Canvas;
using itemtest::TestView;

constexpr RECT kOutputTypesetRect{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT};

// ---- The display's description of the box

struct DispCase {
    const char* what;
    CFMatrix matrix;
    double zoom;
    int rotation;
    int skew;
    double xScale;
    double yScale;
};

CFMatrix Matrix(double a, double b, double tx, double c, double d, double ty)
{
    CFMatrix m;
    m.SetMatrix(a, b, tx, c, d, ty);
    return m;
}

class TextDisplayInfo : public itemtest::ItemTest {};

TEST_F(TextDisplayInfo, RotationSkewScalesAndFrameFollowTheTransform)
{
    // 96 pixels an inch: a zoom of z pixels a point is a scale of z * 72 / 96.
    const DispCase cases[] = {
        {"plain", Matrix(1, 0, 100, 0, 1, 200), 1.0, 0, 0, 0.75, 0.75},
        {"zoomed", Matrix(1, 0, 100, 0, 1, 200), 2.0, 0, 0, 1.5, 1.5},
        {"turned left", Matrix(0, -1, 150, 1, 0, 100), 1.0, 90, 0, 0.75, 0.75},
        {"mirrored", Matrix(-1, 0, 200, 0, 1, 100), 1.0, 180, 0, 0.75, -0.75},
        {"wider", Matrix(2, 0, 50, 0, 1, 100), 1.0, 0, 0, 1.5, 0.75},
        {"skewed", Matrix(1, 0.5, 100, 0, 1, 200), 1.0, 0, -26, 0.75, 0.75},
    };
    for (const DispCase& c : cases) {
        TestView view(400, 300);
        view.m_Coords.m_Zoom.m_dZoom = c.zoom;
        Canvas canvas(view);
        CTextItem item;
        item.m_Matrix = c.matrix;
        item.m_sizeText = CSize(742, 371);
        DISPINFO info;
        item.BuildDispInfo(info, &view, &canvas.dc);
        EXPECT_EQ(info.nRotation, c.rotation) << c.what;
        EXPECT_EQ(info.nSkew, c.skew) << c.what;
        EXPECT_NEAR(info.fXScale, c.xScale, 1e-5) << c.what;
        EXPECT_NEAR(info.fYScale, c.yScale, 1e-5) << c.what;
        // The unturned size, centred on the centre's place on the device in engine units.
        EXPECT_EQ(info.box.right - info.box.left, 742) << c.what;
        EXPECT_EQ(info.box.bottom - info.box.top, 371) << c.what;
        const CPoint client = view.DocToClient(c.matrix.TransformPoint(CFPoint(36.0, -18.0)));
        CDC* pDC = view.GetViewDC();
        CTextItem::SetEngineMapping(pDC);
        POINT p{client.x, client.y};
        pDC->DPtoLP(&p);
        view.ReleaseViewDC(pDC);
        EXPECT_EQ(info.box.left, p.x - 371) << c.what;
        EXPECT_EQ(info.box.top, p.y - 185) << c.what;
    }
}

TEST_F(TextDisplayInfo, EngineMappingMakesOneUnitA742thOfAnInch)
{
    TestView view;
    Canvas canvas(view);
    CTextItem::SetEngineMapping(&canvas.dc);
    POINT p{742, 742};
    canvas.dc.LPtoDP(&p);
    EXPECT_EQ(p.x, 96);
    EXPECT_EQ(p.y, 96);
}

// ---- Typeset texts: one start-up of the font register and the engine's tables

class TypesetTexts : public itemtest::ItemTest {
protected:
    static void SetUpTestSuite() { s_startUp.Start(); }
    static void TearDownTestSuite() { s_startUp.Stop(); }

    // A text of the characters (GBK bytes as they come), typeset; extra cells go before them.
    static void Make(CTextItem& item, const std::string& text, const Cells& before = {})
    {
        CTextSettings s;
        s.m_strLatinFont = "DejaVu Sans";
        s.m_nXSize = s.m_nYSize = 96;
        item.InitNewText(s);
        Cells cells = GetCells(item);
        cells.resize(cells.size() - 2);
        cells.insert(cells.end(), before.begin(), before.end());
        for (size_t i = 0; i < text.size(); ++i) {
            const BYTE b = BYTE(text[i]);
            if (b >= 0x80 && i + 1 < text.size()) {
                cells.push_back({0, WORD((b << 8) | BYTE(text[++i]))});
                continue;
            }
            cells.push_back({0, b});
        }
        cells.push_back({TC_POSMARK, POSMARK_START});
        cells.push_back({TC_LINEEND, 0});
        SetCells(item, cells);
        item.Typeset(kOutputTypesetRect);
        item.CalcTextExtent();
        item.InvalidateBounds();
    }

    static inline texttest::CTextStartUp s_startUp;
};

std::string GbkBytes(const char* utf8)
{
    iconv_t cd = iconv_open("GBK", "UTF-8");
    std::string in(utf8), out(64, '\0');
    char* pIn = in.data();
    char* pOut = out.data();
    size_t inLeft = in.size(), outLeft = out.size();
    iconv(cd, &pIn, &inLeft, &pOut, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// The exporter's PostScript of an item, as text or as curves.
std::string ExportOf(CGItem& item, bool bCurves)
{
    return outputtest::WriterText([&](CPSExport& e, CFile* f) {
        e.m_bTextToCurves = bCurves ? 1 : 0;
        EXPECT_TRUE(item.OutputPS(f, 0, &e));
    });
}

// The page: 4 pixels a point (288 dpi), document y up from the bottom left.
constexpr int kW = 480, kH = 320;
constexpr double kPixelsPerPoint = 4.0;

std::string Page(const std::string& body)
{
    return testsupport::PostScriptProlog() + "0 0 .setfilladjust2\n4 4 scale\n" + body + "\nshowpage\n";
}

std::vector<bool> Mask(const std::vector<unsigned char>& grey)
{
    std::vector<bool> mask(grey.size());
    for (size_t i = 0; i < grey.size(); ++i)
        mask[i] = grey[i] < 160;
    return mask;
}

struct Ink {
    double iou = 0;
    int dx0 = 0, dy0 = 0, dx1 = 0, dy1 = 0;
    int count = 0;
};

// Overlap of two masks and how far their ink boxes lie apart, side by side.
Ink Compare(const std::vector<bool>& a, const std::vector<bool>& b)
{
    int both = 0, either = 0, ac = 0;
    int ab[4] = {kW, kH, -1, -1}, bb[4] = {kW, kH, -1, -1};
    auto grow = [](int* box, int x, int y) {
        box[0] = std::min(box[0], x);
        box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], x);
        box[3] = std::max(box[3], y);
    };
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool p = a[size_t(y * kW + x)], q = b[size_t(y * kW + x)];
            both += p && q;
            either += p || q;
            ac += p;
            if (p)
                grow(ab, x, y);
            if (q)
                grow(bb, x, y);
        }
    Ink ink;
    ink.iou = either > 0 ? double(both) / either : 0.0;
    ink.count = ac;
    ink.dx0 = std::abs(ab[0] - bb[0]);
    ink.dy0 = std::abs(ab[1] - bb[1]);
    ink.dx1 = std::abs(ab[2] - bb[2]);
    ink.dy1 = std::abs(ab[3] - bb[3]);
    return ink;
}

struct OutputCase {
    const char* what;
    const char* utf8;
    Cells before;
    CFMatrix matrix;
    // Scripts as curves sit by the object's own rule (the size times the library's ratio), not
    // where the formatter puts them, and slant about the baseline, not about the bottom of the
    // cell as the screen and the PostScript do; curves fill the face's outlines without the
    // weight pen (a thinner weight, which eats into the strokes, then differs).
    bool bCurves = true;
};

// Each dark pixel grown to the square of a point around it: glyphs as curves stand on whole
// points, up to a point from where the typesetter put them.
std::vector<bool> Grown(const std::vector<bool>& mask)
{
    const int r = int(kPixelsPerPoint);
    std::vector<bool> rows(mask.size()), out(mask.size());
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (int d = -r; d <= r && !rows[size_t(y * kW + x)]; ++d)
                rows[size_t(y * kW + x)] = x + d >= 0 && x + d < kW && mask[size_t(y * kW + x + d)];
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (int d = -r; d <= r && !out[size_t(y * kW + x)]; ++d)
                out[size_t(y * kW + x)] = y + d >= 0 && y + d < kH && rows[size_t((y + d) * kW + x)];
    return out;
}

TEST_F(TypesetTexts, PostScriptShowsWhatTheScreenAndTheCurvesShow)
{
    const OutputCase cases[] = {
        {"Latin", "Hagg", {}, Matrix(1, 0, 10, 0, 1, 60)},
        {"GBK", "中文字", {}, Matrix(1, 0, 10, 0, 1, 60)},
        {"italic", "Hill", {{TC_SLANT, 12}}, Matrix(1, 0, 10, 0, 1, 60), false},
        {"bold", "Bold", {{TC_WEIGHT, 3}}, Matrix(1, 0, 10, 0, 1, 60)},
        {"thinner", "Thin", {{TC_WEIGHT, 0x0004 | 1}}, Matrix(1, 0, 10, 0, 1, 60), false},
        {"X not Y", "Wide", {{TC_XSIZE, 160}}, Matrix(1, 0, 10, 0, 1, 60)},
        {"superscript", "Hx", {{TC_SUPERSCRIPT, 1}}, Matrix(1, 0, 10, 0, 1, 40), false},
        {"subscript", "Hx", {{TC_SUBSCRIPT, 1}}, Matrix(1, 0, 10, 0, 1, 60), false},
        {"raised and lowered in one line", "H",
         {{0, 'H'}, {TC_SUPERSCRIPT, 1}, {0, 'x'}, {TC_SUPERSCRIPT, 0}, {0, 'H'}, {TC_SUBSCRIPT, 1}, {0, 'x'},
          {TC_SUBSCRIPT, 0}},
         Matrix(1, 0, 10, 0, 1, 50), false},
        {"rotated", "Turn", {}, Matrix(0.866, -0.5, 20, 0.5, 0.866, 30)},
        {"mirrored", "Back", {}, Matrix(-1, 0, 100, 0, 1, 60)},
        {"coloured", "Cyan", {{TC_TEXTCOLOR_CM, 0xFF00}, {TC_TEXTCOLOR_YK, 0x0000}}, Matrix(1, 0, 10, 0, 1, 60)},
    };
    for (const OutputCase& c : cases) {
        CTextItem item;
        Make(item, GbkBytes(c.utf8), c.before);
        item.m_Matrix = c.matrix;
        item.InvalidateBounds();
        ASSERT_GT(item.GetTextSize().cx, 0) << c.what;

        testsupport::TempDir dir;
        int exitCode = -1;
        const std::string text = ExportOf(item, false);
        const std::string out = testsupport::RunGhostscript(dir, Page(text), "-sDEVICE=nullpage", &exitCode);
        EXPECT_EQ(exitCode, 0) << c.what << "\n" << out;
        const std::vector<bool> printed = Mask(testsupport::RenderGrey(dir, Page(text), kW, kH));
        const std::vector<bool> curves = Mask(testsupport::RenderGrey(dir, Page(ExportOf(item, true)), kW, kH));
        ASSERT_EQ(printed.size(), size_t(kW * kH)) << c.what;
        ASSERT_EQ(curves.size(), size_t(kW * kH)) << c.what;

        TestView view(kW, kH);
        view.m_Coords.m_Zoom.m_dZoom = kPixelsPerPoint;
        Canvas canvas(view);
        EXPECT_EQ(item.Draw(&canvas.dc, &view), 1);
        const std::vector<bool> screen = canvas.DarkMask();

        // The screen shows the same faces at the same places: its ink overlaps and ends within
        // two pixels of the page's. Curves stand on whole points, up to a point (4 pixels) from
        // the typeset place.
        const auto judge = [&](const char* name, const std::vector<bool>& other, double minIou, int maxApart) {
            const Ink ink = Compare(printed, other);
            EXPECT_GT(ink.count, 200) << c.what;
            EXPECT_LE(std::max({ink.dx0, ink.dy0, ink.dx1, ink.dy1}), maxApart) << c.what << " against the " << name;
            EXPECT_GE(Compare(Grown(printed), Grown(other)).iou, minIou) << c.what << " against the " << name;
        };
        if (c.bCurves)
            judge("curves", curves, 0.8, int(kPixelsPerPoint) + 1);
        judge("screen", screen, 0.9, 2);
    }
}

// The inks of a page as CMYK separations: the largest value each plate gets.
std::vector<int> PlateMaxima(const testsupport::TempDir& dir, const std::string& page)
{
    const std::string file = dir.file("sep.pam");
    int exitCode = -1;
    testsupport::RunGhostscript(dir, page,
                                "-sDEVICE=pamcmyk32 -r72 -g" + std::to_string(kW) + "x" + std::to_string(kH)
                                    + " -sOutputFile='" + file + "'",
                                &exitCode);
    std::vector<int> maxima(4, 0);
    if (exitCode != 0)
        return maxima;
    const std::string bytes = testsupport::ReadFileBytes(file);
    const size_t end = bytes.find("ENDHDR\n");
    if (end == std::string::npos)
        return maxima;
    for (size_t i = end + 7; i + 3 < bytes.size(); i += 4)
        for (int k = 0; k < 4; ++k)
            maxima[size_t(k)] = std::max(maxima[size_t(k)], int(BYTE(bytes[i + size_t(k)])));
    return maxima;
}

TEST_F(TypesetTexts, ColoursPrintOnTheirOwnPlates)
{
    testsupport::TempDir dir;
    CTextItem black;
    Make(black, "Ink");
    black.m_Matrix = Matrix(1, 0, 10, 0, 1, 60);
    EXPECT_EQ(PlateMaxima(dir, Page(ExportOf(black, false))), (std::vector<int>{0, 0, 0, 255}));
    CTextItem magenta;
    Make(magenta, "Ink", {{TC_TEXTCOLOR_CM, 0x00FF}, {TC_TEXTCOLOR_YK, 0x0000}});
    magenta.m_Matrix = black.m_Matrix;
    EXPECT_EQ(PlateMaxima(dir, Page(ExportOf(magenta, false))), (std::vector<int>{0, 255, 0, 0}));
    EXPECT_EQ(PlateMaxima(dir, Page(ExportOf(magenta, true))), (std::vector<int>{0, 255, 0, 0}));
}

TEST_F(TypesetTexts, PostScriptWritesItsFrameAroundTheText)
{
    CTextItem item;
    Make(item, "A");
    const std::string text = ExportOf(item, false);
    const size_t gsave = text.find("gs\r\n"), concat = text.find("concat"), scale = text.find("scale");
    const size_t newpath = text.find("np\r\n"), show = text.find(" tx"), grestore = text.rfind("gr");
    ASSERT_NE(show, std::string::npos) << text;
    EXPECT_LT(gsave, concat);
    EXPECT_LT(concat, scale);
    EXPECT_LT(scale, newpath);
    EXPECT_LT(newpath, show);
    EXPECT_LT(show, grestore);
    EXPECT_NE(text.find("9.703504043e-002 -9.703504043e-002 scale"), std::string::npos) << text;
    // A text of spaces only writes no curves at all.
    CTextItem spaces;
    Make(spaces, "   ");
    EXPECT_EQ(ExportOf(spaces, true), "");
}

TEST_F(TypesetTexts, EmptiedTextShowsOnlyItsTrackerAndBoundsKeepCurvesUndrawn)
{
    CTextItem item;
    Make(item, "");
    TestView view(kW, kH);
    Canvas canvas(view);
    item.m_sizeText = CSize(0, 0);
    EXPECT_EQ(item.Draw(&canvas.dc, &view), 1);
    EXPECT_EQ(canvas.CountDark(), 0);
    // Spaces have no curves: drawn over their bounds that is 0, away from them 1 untouched.
    CTextItem spaces;
    Make(spaces, "  ");
    spaces.m_Matrix = Matrix(1, 0, 10, 0, 1, 60);
    spaces.InvalidateBounds();
    EXPECT_EQ(spaces.DrawInRect(&canvas.dc, &view, spaces.GetBoundRect(TRUE)), 0);
    EXPECT_EQ(spaces.DrawInRect(&canvas.dc, &view, CFRect(500, 500, 600, 600)), 1);
}

} // namespace
