// The DXF reader: hand-written files for the pair grammar and damaged input; for geometry,
// files written by ezdxf at test time, with ezdxf's own bulge arcs and B-spline points as the
// truth.
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/import/dxfreader.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns DXF text into drawing items and measures their geometry. Hand-written entities go through
// DxfText and Read, while the fixture takes a generated drawing through DxfImport. Points,
// Children and Cubics take the result apart, and BezierAt samples its curves for comparison with
// computed circles or with the truth file, whose lines have to be read in the order they were
// written. The reader turns millimetres into points, so expected lengths carry this factor: 10
// becomes about 28.347.
constexpr double kMm = DxfMillimetresToPoints;

// A DXF text from (code, value) pairs, with an ENTITIES section around them.
std::string DxfText(const std::vector<std::pair<std::string, std::string>>& entities, const char* eol = "\n")
{
    std::string s;
    // Code and value each stand on a line of their own. The tests pass codes both with and without
    // leading blanks, so the reader has to accept either.
    auto pair = [&](const std::string& c, const std::string& v) { s += c + eol + v + eol; };
    pair("  0", "SECTION");
    pair("  2", "ENTITIES");
    for (const auto& [c, v] : entities)
        pair(c, v);
    pair("  0", "ENDSEC");
    pair("  0", "EOF");
    return s;
}

// Takes ownership of the item that the reader returns, which is null when the text is refused; the
// reason then goes to pError if one is given.
std::unique_ptr<CGItem> Read(const std::string& text, std::string* pError = nullptr)
{
    std::istringstream in(text);
    return std::unique_ptr<CGItem>(ReadDxfEntities(in, pError));
}

// Copies a path's points out of its list. An item that is no path records a failure and gives an
// empty result, so callers check the size before they index. EXPECT is used because a fatal
// assertion cannot stand in a function that returns a value.
std::vector<CPLPoint> Points(CGItem* pItem)
{
    auto* pLine = dynamic_cast<CPolyLine*>(pItem);
    EXPECT_NE(pLine, nullptr);
    std::vector<CPLPoint> v;
    if (!pLine)
        return v;
    for (POSITION pos = pLine->m_PointList.GetHeadPosition(); pos;)
        v.push_back(pLine->m_PointList.GetNext(pos));
    return v;
}

// The pointers are borrowed from the group and hold only as long as it lives. An item that is no
// group gives an empty list, which the callers' size checks catch.
std::vector<CGItem*> Children(CGItem* pItem)
{
    std::vector<CGItem*> v;
    auto* pGroup = dynamic_cast<CGroupItem*>(pItem);
    if (!pGroup)
        return v;
    for (POSITION pos = pGroup->GetHeadPosition(); pos;)
        v.push_back(pGroup->GetNext(pos).m_pItem);
    return v;
}

CFPoint BezierAt(const CFPoint* b, double t)
{
    const double s = 1.0 - t;
    // The weights of a cubic Bezier curve, which add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8
    // and 1/8.
    const double w0 = s * s * s, w1 = 3 * s * s * t, w2 = 3 * s * t * t, w3 = t * t * t;
    return CFPoint(w0 * b[0].x + w1 * b[1].x + w2 * b[2].x + w3 * b[3].x,
                   w0 * b[0].y + w1 * b[1].y + w2 * b[2].y + w3 * b[3].y);
}

// The path's cubics (start, two controls, end), each continuing from the pen.
std::vector<std::array<CFPoint, 4>> Cubics(const std::vector<CPLPoint>& pts)
{
    std::vector<std::array<CFPoint, 4>> out;
    CFPoint pen;
    for (size_t i = 0; i < pts.size(); i++) {
        // A cubic takes three points in a row, so i moves on by 2 here and by 1 in the loop. A
        // group cut off at the end of the path is not counted as a cubic.
        if (pts[i].type == PL_BEZIERTO && i + 2 < pts.size()) {
            out.push_back({pen, pts[i], pts[i + 1], pts[i + 2]});
            pen = pts[i + 2];
            i += 2;
        } else {
            pen = pts[i];
        }
    }
    return out;
}

TEST(DxfReader, OneLineIsOnePathInPointsWithCrLfEnds)
{
    auto item = Read(DxfText({{"  0", "LINE"}, {"  8", "0"}, {" 10", "0"}, {" 20", "0"}, {" 11", "10"}, {" 21", "0"}},
                             "\r\n"));
    // A lone entity comes back as the path itself with no group around it; Points would report a
    // failure for a group.
    const auto pts = Points(item.get());
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[0].type, PL_MOVETO);
    EXPECT_EQ(pts[1].type, PL_LINETO);
    EXPECT_DOUBLE_EQ(pts[1].x, 28.34701470501);
    EXPECT_DOUBLE_EQ(pts[1].y, 0.0);
}

TEST(DxfReader, EntitiesMakeAGroupInFileOrderAndAnUnknownNameEndsTheReading)
{
    // The LINE behind the unknown name must not appear, yet what was read before it is kept, so
    // two children remain and the reading does not fail.
    auto item = Read(DxfText({{"0", "INSERT"}, {"2", "BLOCK1"}, {"10", "1"},
                              {"0", "CIRCLE"}, {"10", "5"}, {"20", "6"}, {"40", "10"},
                              {"0", "NOSUCHTHING"}, {"0", "LINE"}, {"10", "0"}}));
    const auto children = Children(item.get());
    ASSERT_EQ(children.size(), 2u);
    EXPECT_TRUE(Points(children[0]).empty()); // an INSERT is an empty path
    auto* pCircle = dynamic_cast<CEllipse*>(children[1]);
    ASSERT_NE(pCircle, nullptr);
    CFPoint a, b;
    pCircle->GetAxisPoints(a, b);
    // Centre 5 and radius 10 put the ends of the horizontal axis at -5 and 15, both at the height
    // of the centre.
    EXPECT_NEAR(a.x, -5 * kMm, 1e-9);
    EXPECT_NEAR(b.x, 15 * kMm, 1e-9);
    EXPECT_NEAR(a.y, 6 * kMm, 1e-9);
    EXPECT_NEAR(pCircle->GetMinorAxis(), 10 * kMm, 1e-9);
}

TEST(DxfReader, ArcsRunCounterClockwiseThroughZeroInQuarterPieces)
{
    struct Case {
        const char* a0;
        const char* a1;
        size_t nPieces;
    };
    // From 270 to 90 the arc passes zero and sweeps 180 degrees, which makes two quarter pieces;
    // 350 to 10 sweeps 20 and needs one. Equal angles give no curve at all and not a full turn.
    for (const Case& c : {Case{"270", "90", 2}, Case{"0", "360", 4}, Case{"350", "10", 1}, Case{"45", "45", 0}}) {
        SCOPED_TRACE(std::string(c.a0) + " to " + c.a1);
        auto item = Read(DxfText({{"0", "ARC"}, {"10", "1"}, {"20", "2"}, {"40", "3"}, {"50", c.a0}, {"51", c.a1}}));
        const auto pts = Points(item.get());
        const auto cubics = Cubics(pts);
        ASSERT_EQ(cubics.size(), c.nPieces);
        const CFPoint centre(1 * kMm, 2 * kMm);
        const double r = 3 * kMm;
        const double a0 = std::atof(c.a0) * std::numbers::pi / 180;
        double sweep = std::atof(c.a1) - std::atof(c.a0);
        // An end angle below the start lies beyond zero: 90 - 270 = -180 becomes a sweep of 180.
        if (sweep < 0)
            sweep += 360;
        sweep *= std::numbers::pi / 180;
        for (size_t k = 0; k < cubics.size(); k++)
            for (double t : {0.0, 0.5, 1.0}) {
                // The pieces share the sweep equally, so piece k at t lies at the fraction (k + t)
                // / n of it. For 270 to 90, the middle of the second piece is at 270 + 180 * 0.75
                // = 405, that is 45 degrees. A cubic only approximates a circle, by less than 0.03
                // percent of the radius for a quarter, hence the tolerance relative to r.
                const CFPoint p = BezierAt(cubics[k].data(), t);
                const double a = a0 + sweep * (k + t) / cubics.size();
                EXPECT_NEAR(p.x, centre.x + r * std::cos(a), 1e-3 * r);
                EXPECT_NEAR(p.y, centre.y + r * std::sin(a), 1e-3 * r);
            }
    }
}

// Far angles of a damaged or hostile file: an arc is never more than one turn (no endless
// pieces) and every point is a number. Angles that are no numbers are refused with the file
// (see DamagedFilesFailWithAMessage).
TEST(DxfReader, ArcsOfFarAnglesAreAtMostOneTurnOfNumbers)
{
    struct Case {
        const char* a0;
        const char* a1;
    };
    // At 1e300 neighbouring doubles lie much further apart than 360, so adding or subtracting
    // single turns would change nothing and a loop doing so would not end. The last pair has such
    // a number as a negative sweep.
    for (const Case& c : {Case{"0", "720"}, Case{"0", "1e300"}, Case{"-1e300", "1e300"}, Case{"1e300", "5"}}) {
        SCOPED_TRACE(std::string(c.a0) + " to " + c.a1);
        auto item = Read(DxfText({{"0", "ARC"}, {"10", "1"}, {"20", "2"}, {"40", "3"}, {"50", c.a0}, {"51", c.a1}}));
        const std::vector<CPLPoint> points = Points(item.get());
        EXPECT_LE(Cubics(points).size(), 4u);
        for (const CPLPoint& p : points)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << ", " << p.y;
    }
}

TEST(DxfReader, DamagedFilesFailWithAMessage)
{
    const std::string good = DxfText({{"0", "LINE"}, {"10", "0"}, {"20", "0"}, {"11", "1"}, {"21", "1"}});
    struct Case {
        const char* what;
        std::string text;
    };
    // The two cuts differ: the first ends behind the code 11 with its value missing, the second
    // leaves whole pairs but no end mark. A spline needs as many knots as points plus degree plus
    // 1. The cubic with four points would need 8 and has 2, while the one with decreasing knots
    // has the right 4, so only their order is at fault.
    const std::vector<Case> cases = {
        {"code that is no number", DxfText({{"0", "LINE"}, {"1x0", "0"}})},
        {"coordinate that is no number", DxfText({{"0", "LINE"}, {"10", "1.2.3"}})},
        {"infinite coordinate", DxfText({{"0", "LINE"}, {"10", "inf"}})},
        {"cut after a code", good.substr(0, good.find("11\n") + 3)},
        {"cut between pairs, no EOF", good.substr(0, good.find("  0\nENDSEC"))},
        {"spline knots not matching", DxfText({{"0", "SPLINE"}, {"71", "3"}, {"40", "0"}, {"40", "1"},
                                              {"10", "0"}, {"20", "0"}, {"10", "1"}, {"20", "0"},
                                              {"10", "2"}, {"20", "0"}, {"10", "3"}, {"20", "0"}})},
        {"spline knots decreasing", DxfText({{"0", "SPLINE"}, {"71", "1"}, {"40", "0"}, {"40", "0"},
                                            {"40", "2"}, {"40", "1"}, {"10", "0"}, {"20", "0"},
                                            {"10", "1"}, {"20", "0"}})},
        {"spline of degree 7", DxfText({{"0", "SPLINE"}, {"71", "7"}, {"10", "0"}, {"20", "0"}})},
    };
    // The uncut text must be readable, or the two cases cut from it would prove nothing.
    ASSERT_NE(Read(good), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(Read(c.text, &error), nullptr);
        EXPECT_NE(error.find("The DXF file is damaged"), std::string::npos) << error;
    }
    std::string error;
    // A file that cannot be opened gets a message of its own, apart from the one for damaged
    // contents.
    EXPECT_EQ(DxfImport("/nonexistent/drawing.dxf", &error), nullptr);
    EXPECT_NE(error.find("could not be opened"), std::string::npos);
}

// ezdxf writes the drawing and the truth about it.
constexpr const char* kEzdxfScript = R"PY(
import sys, math, ezdxf
from ezdxf.math import BSpline, bulge_to_arc
out = sys.argv[1]
doc = ezdxf.new()
msp = doc.modelspace()
msp.add_line((0, 0), (10, 0))
msp.add_circle((5, 6), 10)
msp.add_arc((1, 2), 3, 270, 90)
msp.add_ellipse((10, 20), major_axis=(6, 8), ratio=0.5)
verts = [(0, 0, 0.5), (10, 0, -1.0), (10, 10, 0.0), (0, 10, 0.3)]
for flags in (1, 129, 0):
    e = msp.add_lwpolyline([(x, y, 0, 0, b) for x, y, b in verts], format='xyseb')
    e.dxf.flags = flags
splines = [
    ([(0, 0), (1, 3), (4, 5), (6, 1), (8, 2), (9, 7), (12, 4)], 3,
     [0, 0, 0, 0, 1, 3, 3, 4, 4, 4, 4]),
    ([(0, 0), (2, 4), (5, 5), (7, 1), (9, 3)], 2, [0, 1, 2, 3, 4, 5, 6, 7]),
]
with open(out + '/truth.txt', 'w') as t:
    for x, y, b in verts:
        pass
    n = len(verts)
    for i in range(n):
        x0, y0, b = verts[i]
        x1, y1, _ = verts[(i + 1) % n]
        if b == 0:
            t.write('line\n')
        else:
            c, a0, a1, r = bulge_to_arc((x0, y0), (x1, y1), b)
            t.write('arc %r %r %r %r %r\n' % (c.x, c.y, r, a0, a1))
    for pts, degree, knots in splines:
        msp.add_open_spline([(x, y, 0) for x, y in pts], degree=degree, knots=knots)
        s = BSpline([(x, y, 0) for x, y in pts], order=degree + 1, knots=knots)
        spans = [(knots[k], knots[k + 1]) for k in range(degree, len(pts)) if knots[k] < knots[k + 1]]
        t.write('spline %d\n' % len(spans))
        for u0, u1 in spans:
            vals = []
            for f in (0, 0.25, 0.5, 0.75, 1):
                p = s.point(u0 + (u1 - u0) * f)
                vals += [p.x, p.y]
            t.write(' '.join(repr(v) for v in vals) + '\n')
doc.saveas(out + '/drawing.dxf')
)PY";

class DxfFromEzdxf : public testing::Test {
protected:
    void SetUp() override
    {
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before Python starts.
        std::ofstream(m_dir.file("make.py")) << kEzdxfScript;
        const std::string command = "/usr/bin/python3 " + m_dir.file("make.py") + " " + m_dir.path();
        ASSERT_EQ(std::system(command.c_str()), 0) << "python3-ezdxf is needed";
        std::string error;
        m_item.reset(DxfImport(m_dir.file("drawing.dxf"), &error));
        ASSERT_NE(m_item, nullptr) << error;
        m_children = Children(m_item.get());
        // The children stand in the order in which the script adds them: line, circle, arc,
        // ellipse, three polylines, two splines. The tests pick them by these indexes, so an
        // entity added to the script in between shifts them.
        ASSERT_EQ(m_children.size(), 9u);
        m_truth.open(m_dir.file("truth.txt"));
    }

    testsupport::TempDir m_dir;
    std::unique_ptr<CGItem> m_item;
    // Borrowed from m_item and valid only while it is kept.
    std::vector<CGItem*> m_children;
    // Read forwards once. Each test gets a new fixture, and so a new run of the script and a
    // stream at its first line.
    std::ifstream m_truth;
};

TEST_F(DxfFromEzdxf, LineCircleArcAndEllipse)
{
    const auto line = Points(m_children[0]);
    ASSERT_EQ(line.size(), 2u);
    EXPECT_NEAR(line[1].x, 10 * kMm, 1e-9);
    ASSERT_NE(dynamic_cast<CEllipse*>(m_children[1]), nullptr);
    EXPECT_EQ(Cubics(Points(m_children[2])).size(), 2u);
    auto* pEllipse = dynamic_cast<CEllipse*>(m_children[3]);
    ASSERT_NE(pEllipse, nullptr);
    CFPoint a, b;
    pEllipse->GetAxisPoints(a, b);
    // The axis ends are the centre (10, 20) plus and minus the major axis (6, 8). That axis is 10
    // long, and the ratio of 0.5 makes the minor one 5.
    EXPECT_NEAR(a.x, 16 * kMm, 1e-9);
    EXPECT_NEAR(a.y, 28 * kMm, 1e-9);
    EXPECT_NEAR(b.x, 4 * kMm, 1e-9);
    EXPECT_NEAR(b.y, 12 * kMm, 1e-9);
    EXPECT_NEAR(pEllipse->GetMinorAxis(), 5 * kMm, 1e-9);
}

// Every segment of the polyline against ezdxf's arc for its bulge: on the circle, inside the
// arc's counter-clockwise angle range, ending on the next vertex; flags 1 and 129 close it.
TEST_F(DxfFromEzdxf, LwPolylineBulgesFollowTheirSignAndClosingFlagBit)
{
    std::vector<std::string> segs;
    // Collects the lines for the four polyline segments and stops at the first spline line, which
    // is consumed but not needed here.
    for (std::string line; std::getline(m_truth, line) && line.rfind("spline", 0) != 0;)
        segs.push_back(line);
    ASSERT_EQ(segs.size(), 4u);
    const CFPoint verts[] = {CFPoint(0, 0), CFPoint(10 * kMm, 0), CFPoint(10 * kMm, 10 * kMm), CFPoint(0, 10 * kMm)};
    // Children 4, 5 and 6 carry the flags 1, 129 and 0. 129 is 128 + 1, so the closing bit has to
    // be tested by itself. The open polyline has three segments, and the bulge on its last vertex
    // must draw nothing.
    for (int child : {4, 5, 6}) {
        SCOPED_TRACE(child);
        const bool bClosed = child != 6;
        const auto pts = Points(m_children[child]);
        ASSERT_FALSE(pts.empty());
        EXPECT_EQ(pts[0].type, PL_MOVETO);
        size_t i = 1;
        const size_t nSegs = bClosed ? 4 : 3;
        for (size_t s = 0; s < nSegs; s++) {
            std::istringstream in(segs[s]);
            std::string kind;
            in >> kind;
            const CFPoint& end = verts[(s + 1) % 4];
            if (kind == "line") {
                ASSERT_LT(i, pts.size());
                EXPECT_EQ(pts[i].type, PL_LINETO);
                EXPECT_NEAR(pts[i].x, end.x, 1e-9);
                EXPECT_NEAR(pts[i].y, end.y, 1e-9);
                i++;
                continue;
            }
            double cx, cy, r, a0, a1;
            in >> cx >> cy >> r >> a0 >> a1;
            // Only lengths are scaled; the angles stay as they are.
            cx *= kMm, cy *= kMm, r *= kMm;
            // Folds the difference into 0 to 2 pi, as the arc runs counter-clockwise from a0: a
            // difference of -pi/2 becomes 3/2 pi.
            double range = std::remainder(a1 - a0 - std::numbers::pi, 2 * std::numbers::pi) + std::numbers::pi;
            CFPoint pen = pts[i - 1];
            // The number of pieces in an arc is not fixed here, so the loop follows them until the
            // pen reaches the next vertex. Without that stop it would run on into the following
            // segment, which may be an arc too.
            while (i < pts.size() && pts[i].type == PL_BEZIERTO) {
                const CFPoint b[4] = {pen, pts[i], pts[i + 1], pts[i + 2]};
                for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                    const CFPoint p = BezierAt(b, t);
                    EXPECT_NEAR(std::hypot(p.x - cx, p.y - cy), r, 1e-3 * r);
                    double a = std::atan2(p.y - cy, p.x - cx) - a0;
                    a = std::remainder(a - std::numbers::pi, 2 * std::numbers::pi) + std::numbers::pi;
                    // Rounding can put the arc's first point a hair before a0, which folds to
                    // almost a full turn; it counts as 0.
                    if (a > 2 * std::numbers::pi - 1e-6)
                        a = 0;
                    EXPECT_LE(a, range + 1e-6);
                }
                pen = pts[i + 2];
                i += 3;
                if (IsSamePoint(pen, end))
                    break;
            }
            EXPECT_NEAR(pen.x, end.x, 1e-9);
            EXPECT_NEAR(pen.y, end.y, 1e-9);
        }
        // No point may be left over, such as an extra line back to the start of a closed path.
        EXPECT_EQ(i, pts.size());
    }
}

// Each span of the B-spline is one cubic that meets ezdxf's curve at five parameters.
TEST_F(DxfFromEzdxf, SplinesSplitExactlyAtTheirKnots)
{
    std::string line;
    // Passes over the polyline segments and leaves the first spline line in line, from which the
    // loop below takes its count.
    while (std::getline(m_truth, line) && line.rfind("spline", 0) != 0) {
    }
    for (int child : {7, 8}) {
        SCOPED_TRACE(child);
        // The number follows the 7 characters of "spline ". Only spans of some length count: the
        // first curve has a double knot at 3 and so three spans, 0 to 1, 1 to 3 and 3 to 4.
        size_t nSpans = std::stoul(line.substr(7));
        const auto cubics = Cubics(Points(m_children[child]));
        ASSERT_EQ(cubics.size(), nSpans);
        for (size_t k = 0; k < nSpans; k++) {
            ASSERT_TRUE(std::getline(m_truth, line));
            std::istringstream in(line);
            // These are the fractions of the span at which the script sampled the curve, in the
            // same order. A polynomial span can be written exactly as a cubic, even for the second
            // curve of degree 2, so the tolerance is far tighter than for arcs.
            for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                double x, y;
                in >> x >> y;
                const CFPoint p = BezierAt(cubics[k].data(), t);
                EXPECT_NEAR(p.x, x * kMm, 1e-7);
                EXPECT_NEAR(p.y, y * kMm, 1e-7);
            }
        }
        // Fetches the next spline's heading, which the following round needs in line; the sample
        // lines before it must all have been read.
        std::getline(m_truth, line);
    }
}

} // namespace
