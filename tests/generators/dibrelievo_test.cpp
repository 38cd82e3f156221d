// The image engine on synthetic pictures: loading files and their resolutions, the reliefs,
// the grey bands, the patterns, the deflection and the contours.
#include "Dudoviza/generators/dibrelievo.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "outside/picfile/imagereader.h"
#include "platform/core/debug.h"
#include "tests/generators/dibpictures.h"
#include "tests/generators/generatorfixtures.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <vector>

using dibtest::Load;
using dibtest::Uniform;
using gentest::PointsOf;

namespace {

// Collects a group's members in list order as bare pointers. The group still owns them, so the
// vector is usable only while the group lives. A member that is not a CPolyLine comes out as null
// and keeps its place, so sizes and indices still match the group.
std::vector<CPolyLine*> Members(CGroupItem* pGroup)
{
    std::vector<CPolyLine*> out;
    for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;)
        out.push_back(dynamic_cast<CPolyLine*>(pGroup->GetNext(pos).m_pItem));
    return out;
}

// The engine's grey of a pixel whose three channels are g.
int GreyOf(int g)
{
    // The sum is formed in doubles and truncated, as the expected values require. Binary rounding
    // may leave it a hair under g, and the cast then gives g - 1, so a test should compare with
    // this result rather than with g itself.
    return static_cast<int>(0.3 * g + 0.59 * g + 0.11 * g);
}

void ExpectPoint(const CPLPoint& p, double x, double y, int type)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_EQ(p.type, type);
}

// The exchange sort as written: every record of row k, found from the front of the unsorted
// part onward, swapped to that front, row after row.
void ExchangeSort(std::vector<ContourRecord>& r, int nRows)
{
    // j is the length of the sorted part. Each swap throws the record at j back to position q, so
    // records of equal rows can change order: rows 1, 1, 0 held by a, b, c become c, b, a. Records
    // whose row is above nRows are never selected and end up behind the others.
    size_t j = 0;
    for (int k = 0; k <= nRows; ++k)
        for (size_t q = j; q < r.size(); ++q)
            if (r[q].y == k)
                std::swap(r[q], r[j++]);
}

} // namespace

// ---- Loading

TEST(DibRelievoLoad, FilesGiveTheirSizeAndResolution)
{
    testsupport::TempDir dir;
    const auto ramp = [](int x, int) { return x * 40; };
    // The two files hold the same pixels and differ only in their resolution fields. The one
    // without a resolution is also the source of the TIFFs, so the resolution those carry is the
    // one given to the convert command.
    const std::string bmpCm = dir.file("cm.bmp"), bmpNone = dir.file("none.bmp");
    testsupport::WriteFileBytes(bmpCm, dibtest::BmpBytes(5, 3, ramp, 11811)); // 118.11 per cm
    testsupport::WriteFileBytes(bmpNone, dibtest::BmpBytes(5, 3, ramp, 0));
    struct Case {
        std::string path;
        double xppp;
    };
    // 28.347014705014 is the number of points in a centimetre, so 118.11 pixels per centimetre
    // come to about 4.167 pixels per point. A file with no resolution counts as one pixel per
    // point.
    std::vector<Case> cases = {{bmpCm, 118.11 / 28.347014705014}, {bmpNone, 1.0}};
    // The TIFF cases join the table only when the converter is installed; elsewhere the test still
    // passes on the BMP files alone. 144 per inch over 72 points per inch gives 2.
    if (dibtest::HasImageMagick()) {
        ASSERT_TRUE(dibtest::ConvertToTiff(bmpNone, dir.file("inch.tif"), 144, false));
        ASSERT_TRUE(dibtest::ConvertToTiff(bmpNone, dir.file("cm.tif"), 40, true));
        cases.push_back({dir.file("inch.tif"), 2.0});
        cases.push_back({dir.file("cm.tif"), 40 / 28.347014705014});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CDibRelievo engine;
        ASSERT_TRUE(engine.LoadImage(c.path.c_str()));
        EXPECT_EQ(engine.GetImageSize(), CSize(5, 3));
        EXPECT_NEAR(engine.GetXPixelsPerPoint(), c.xppp, 1e-4);
        EXPECT_NEAR(engine.GetYPixelsPerPoint(), c.xppp, 1e-4);
        EXPECT_EQ(engine.GetFileName(), CString(c.path.c_str()));
        // The ramp depends on the column only, so any row would do here; this checks the order of
        // the columns, with greys 0, 40, 80, 120 and 160 before conversion.
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(engine.GetPixelGray(x, 2), GreyOf(x * 40)) << x;
    }
}

// Tries a missing file and then a file whose content is no picture. Both loads must return FALSE
// and leave the engine without an image, and the makers then return null. That differs from a
// loaded picture in which nothing is found, where MakeImageContours returns an empty group.
TEST(DibRelievoLoad, FailuresLoadNothingAndOnlyUnreadableFilesSaySo)
{
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir.file("text.bmp"), "not a picture at all");
    gentest::MessageLog log;
    CDibRelievo engine;
    EXPECT_FALSE(engine.LoadImage(dir.file("missing.bmp").c_str()));
    // Read before the second load, so this count covers the missing file alone.
    EXPECT_EQ(gentest::MessageLog::Texts().size(), 1u);
    EXPECT_FALSE(engine.LoadImage(dir.file("text.bmp").c_str()));
    EXPECT_FALSE(engine.HasImage());
    EXPECT_EQ(engine.MakeImageRelief(ImageReliefParams()), nullptr);
    EXPECT_EQ(engine.MakeImageContours(), nullptr);
}

TEST(DibRelievoLoad, ResolutionsBecomePixelsPerPoint)
{
    struct Case {
        float fResolution;
        int nUnit;
        double dExpected;
    };
    // Inches divide by 72 and centimetres by 28.347014705014. Zero and negative resolutions give 1
    // in either unit. The huge value gives 4 instead of its quotient of about 14 million, yet the
    // 118.11 per centimetre file above loads at about 4.17, so 4 must not be taken for a ceiling
    // on all pictures.
    const Case cases[] = {
        {144.0f, IMAGE_RESUNIT_INCH, 2.0},
        {28.347014705014f, IMAGE_RESUNIT_CM, 1.0},
        {0.0f, IMAGE_RESUNIT_CM, 1.0}, // no resolution: 72 dots per inch
        {-5.0f, IMAGE_RESUNIT_INCH, 1.0},
        {1e9f, IMAGE_RESUNIT_INCH, 4.0}, // as the linked picture places it
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ImagePixelsPerPoint(c.fResolution, c.nUnit), c.dExpected, 1e-6) << c.fResolution;
}

TEST(DibRelievoLoad, GreyOutsideThePictureIsMinusOne)
{
    CDibRelievo engine;
    Load(engine, 2, 2, Uniform(200));
    // The counter is shared by the whole program, so it is cleared after loading; the two that
    // follow then belong to the two reads outside the picture, one past the last column and one
    // past the last row.
    platform::ResetAssertCount();
    EXPECT_EQ(engine.GetPixelGray(1, 1), 200);
    EXPECT_EQ(engine.GetPixelGray(2, 0), -1);
    EXPECT_EQ(engine.GetPixelGray(0, 2), -1);
    EXPECT_EQ(platform::AssertCount(), 2);
    // The neighbour lookup answers white outside the picture where GetPixelGray answers -1. A dark
    // area touching the edge therefore still has a light side there.
    EXPECT_EQ(engine.GetNeighborGray(-1, 0), 255);
}

// ---- Image Relief

TEST(DibRelievoRelief, LinesFollowTheGreyOfTheirSamples)
{
    struct Case {
        const char* name;
        int W, H, grey, depth;
        std::vector<std::vector<double>> line0; // x, y of each point of the first line
        size_t nLines;
    };
    // amp = depth x L / 5 = 3 pixels for depth 5 and L 3.
    const Case cases[] = {
        {"white", 10, 10, 255, 5, {{0, 0}, {1, 3}, {9, 3}}, 3},
        {"black", 10, 10, 0, 5, {{0, 0}, {9, 0}}, 3},
        {"depth 0", 10, 10, 200, 0, {{0, 0}, {9, 0}}, 3},
        {"uniform grey", 10, 10, 100, 5, {{0, 0}, {1, 300.0 / 255}, {9, 300.0 / 255}}, 3},
        {"narrower than a sample", 1, 10, 0, 5, {{0, 0}, {0, 0}}, 3},
        {"fewer rows than a line", 10, 3, 0, 5, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibRelievo engine;
        Load(engine, c.W, c.H, Uniform(c.grey));
        ImageReliefParams params;
        params.nDepth = c.depth;
        std::unique_ptr<CGroupItem> pGroup(engine.MakeImageRelief(params));
        ASSERT_NE(pGroup, nullptr);
        const auto lines = Members(pGroup.get());
        ASSERT_EQ(lines.size(), c.nLines);
        if (lines.empty())
            continue;
        const auto points = PointsOf(*lines[1]);
        ASSERT_EQ(points.size(), c.line0.size());
        for (size_t i = 0; i < points.size(); ++i)
            ExpectPoint(points[i], c.line0[i][0], c.line0[i][1] + 3, i == 0 ? PL_MOVETO : PL_LINETO);
    }
}

TEST(DibRelievoRelief, VerticalLinesAndResolutionsScaleEachAxis)
{
    // The two resolutions differ so that a mixed-up axis shows. For vertical lines the lift goes
    // along x and is divided by 2, while the samples advance along y and are divided by 4.
    CDibRelievo engine;
    Load(engine, 10, 10, Uniform(255), 2.0, 4.0);
    ImageReliefParams params;
    params.bHorizontal = FALSE;
    params.bVertical = TRUE;
    std::unique_ptr<CGroupItem> pGroup(engine.MakeImageRelief(params));
    const auto lines = Members(pGroup.get());
    ASSERT_EQ(lines.size(), 3u);
    // Column 3: x = 3 / 2 lifted by 3 / 2; samples step 1 / 4 in y.
    const auto points = PointsOf(*lines[1]);
    ASSERT_EQ(points.size(), 3u);
    ExpectPoint(points[0], 1.5, 0, PL_MOVETO);
    ExpectPoint(points[1], 3.0, 0.25, PL_LINETO);
    ExpectPoint(points[2], 3.0, 9 * 0.25, PL_LINETO);

    // Horizontal lines were switched off above, so no direction is left. The engine then returns
    // null rather than an empty group.
    params.bVertical = FALSE;
    EXPECT_EQ(engine.MakeImageRelief(params), nullptr);
}

TEST(DibRelievoRelief, RampSamplesTheColumnAfterHalfTheSpacing)
{
    CDibRelievo engine;
    Load(engine, 9, 5, [](int x, int) { return 60 + x * 15; });
    ImageReliefParams params;
    params.nPointSpace = 2;
    params.nLineSpace = 2;
    // The amplitude is depth x line spacing / 5 = 5 x 2 / 5 = 2 pixels.
    params.nDepth = 5; // amp 2
    std::unique_ptr<CGroupItem> pGroup(engine.MakeImageRelief(params));
    const auto lines = Members(pGroup.get());
    ASSERT_EQ(lines.size(), 2u);
    // Samples s = 0, 2, 4, 6 read columns 2, 4, 6, 8 and stand at x = 2, 4, 6, 8: a straight
    // rising line (not through the start), merged to its ends.
    const auto points = PointsOf(*lines[0]);
    ASSERT_EQ(points.size(), 3u);
    // The expected greys are read back from the engine, so its truncation cannot upset the
    // comparison. Columns 2 and 8 hold about 90 and 180, giving lifts near 0.71 and 1.41. Between
    // samples the line climbs about 0.12 per pixel but 0.35 from the start to the first sample, so
    // the start's neighbour stays as a point of its own.
    ExpectPoint(points[1], 2, engine.GetPixelGray(2, 0) * 2.0 / 255, PL_LINETO);
    ExpectPoint(points[2], 8, engine.GetPixelGray(8, 0) * 2.0 / 255, PL_LINETO);
}

// ---- Gray Images

TEST(DibRelievoGray, BandsJoinEachLineToThePreviousOneOfItsPass)
{
    CDibRelievo engine;
    Load(engine, 10, 10, Uniform(255));
    ImageReliefParams params;
    // Horizontal lines stay on by default, so the engine makes two passes of three lines each:
    // bands 0 to 2 are horizontal and 3 to 5 vertical.
    params.bVertical = TRUE;
    std::unique_ptr<CGroupItem> pGroup(engine.MakeGrayImage(params));
    const auto bands = Members(pGroup.get());
    ASSERT_EQ(bands.size(), 6u);
    for (size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bands[i]->m_FillStruct.m_nKind, FILL_EVENODD);
        // Three points of a line become a moveto and two curves; a band adds the previous
        // line's upper edge, run backwards, without its first point.
        const bool bFirstOfPass = i % 3 == 0;
        const auto points = PointsOf(*bands[i]);
        // The first band of a pass has no earlier line to join and keeps 1 + 2 x 3 = 7 points.
        // Later bands append the 6 remaining points of the previous upper edge, 13 in all. Index 6
        // is thus the last point of a band's own lower edge.
        ASSERT_EQ(points.size(), bFirstOfPass ? 7u : 13u);
        EXPECT_EQ(points[1].type, PL_BEZIERTO);
        if (!bFirstOfPass) {
            // Back along the previous line's upper edge: it ends at that line's start.
            const double o = 3.0 * (i % 3 - 1);
            // Horizontal passes move along y and vertical ones along x. For the second band of a
            // pass the offset is 0, for the third it is 3.
            const CFPoint end = i < 3 ? CFPoint(0, o) : CFPoint(o, 0);
            EXPECT_NEAR(points.back().x, end.x, 1e-9);
            EXPECT_NEAR(points.back().y, end.y, 1e-9);
        }
    }
    // The lower edge of a white line lies the full amplitude below it.
    EXPECT_NEAR(PointsOf(*bands[1])[6].y, 3.0 - 3.0, 1e-9);
}

// ---- Dashes

TEST(DibRelievoDashes, WidthFollowsDarknessAndWhiteGivesNone)
{
    // The width is (256 - grey) / 255, so even grey 254 leaves a thin dash of 2 / 255. Grey 255 is
    // treated apart: the formula would still give 1 / 255, but no dash is made and the group is
    // empty.
    struct Case {
        int grey;
        size_t nDashes;
        double dWidth;
    };
    // p 3, L 4 over 10 x 10 at 2 pixels a point: rows 0 and 4, dashes at s = 0, 3, 6.
    const Case cases[] = {{0, 6, 256.0 * 1.0 / 255}, {254, 6, 2.0 * 1.0 / 255}, {255, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grey);
        CDibRelievo engine;
        Load(engine, 10, 10, Uniform(c.grey), 2.0, 2.0);
        ImageLineParams params;
        params.nLineSpace = 4;
        std::unique_ptr<CGroupItem> pGroup(engine.MakeImagePattern(params));
        ASSERT_NE(pGroup, nullptr);
        const auto dashes = Members(pGroup.get());
        ASSERT_EQ(dashes.size(), c.nDashes);
        if (dashes.empty())
            continue;
        EXPECT_NEAR(dashes[0]->m_LineCharacter.m_dWidth, c.dWidth, 1e-12);
        // Dash 4 is the second one of the second row: it runs from s = 3 to 6 in row 4, and at 2
        // pixels a point that is x 1.5 to 3.0 at y 2.0.
        const auto points = PointsOf(*dashes[4]);
        ASSERT_EQ(points.size(), 2u);
        ExpectPoint(points[0], 1.5, 2.0, PL_MOVETO);
        ExpectPoint(points[1], 3.0, 2.0, PL_LINETO);
    }
    CDibRelievo engine;
    Load(engine, 10, 10, Uniform(0));
    ImageLineParams none;
    // The picture is black and would give dashes, so the null comes from having no direction to
    // draw in.
    none.bHorizontal = FALSE;
    EXPECT_EQ(engine.MakeImagePattern(none), nullptr);
}

// ---- Object copies

namespace {

// Builds the first nPoints corners of a square as a path that the caller owns. nPoints must not
// exceed 5, the size of the corner table; 5 returns to the start. Smaller counts give open shapes
// whose point count tells the copies apart. The width is zero so that the line adds nothing to the
// bounds.
CPolyLine* Square(double size, int nPoints)
{
    auto* p = new CPolyLine;
    const CFPoint corners[] = {{0, 0}, {size, 0}, {size, size}, {0, size}, {0, 0}};
    for (int i = 0; i < nPoints; ++i)
        p->m_PointList.AddTail(CPLPoint(corners[i], i == 0 ? PL_MOVETO : PL_LINETO));
    p->m_LineCharacter.m_dWidth = 0;
    p->InvalidateBounds();
    return p;
}

} // namespace

TEST(DibRelievoObjects, SelectedObjectsTakeTurnsCellByCell)
{
    std::unique_ptr<CPolyLine> a(Square(5, 2)), b(Square(5, 3)), c(Square(5, 4));
    // With two points the shape is a level line from (0, 0) to (5, 0). Raising its end makes it a
    // diagonal, since an object without height would be left out of the pattern. The bounds are
    // invalidated again because the point is changed directly in the list.
    a->m_PointList.GetTail().y = 5; // a diagonal: it has a height
    a->InvalidateBounds();
    // The selection refers to the same objects that the unique_ptrs own, so those must outlive the
    // call that makes the pattern.
    CList<CGExtItem, CGExtItem> selection;
    for (CPolyLine* p : {a.get(), b.get(), c.get()})
        selection.AddTail(CGExtItem(p));
    CDibRelievo engine;
    Load(engine, 8, 2, Uniform(0)); // one row of seven cells
    ImageLineParams params;
    params.nPointSpace = 1;
    params.nLineSpace = 1;
    std::unique_ptr<CGroupItem> pGroup(engine.MakeObjectPattern(selection, params));
    const auto copies = Members(pGroup.get());
    // The sources have 2, 3 and 4 points, so the point counts of the copies show which object each
    // cell took. Seven cells run through the three objects twice and begin a third turn.
    std::vector<size_t> counts;
    for (CPolyLine* p : copies)
        counts.push_back(p->m_PointList.GetCount());
    EXPECT_EQ(counts, (std::vector<size_t>{2, 3, 4, 2, 3, 4, 2}));
    // Black cells get the widest line, each copy centred on its cell's corner point.
    EXPECT_DOUBLE_EQ(copies[3]->m_LineCharacter.m_dWidth, 2.0);
    // Copy 3 belongs to cell 3 of the only row, at one pixel a point, hence the centre (3, 0).
    const CFPoint centre = copies[3]->GetCenter(1);
    EXPECT_NEAR(centre.x, 3.0, 1e-9);
    EXPECT_NEAR(centre.y, 0.0, 1e-9);
}

TEST(DibRelievoObjects, SizeModeShrinksBrightCellsAndFlatObjectsAreLeftOut)
{
    std::unique_ptr<CPolyLine> square(Square(5, 5));
    auto* pFlat = new CPolyLine; // a horizontal line without width: no height to fit
    pFlat->m_PointList.AddTail(CPLPoint(CFPoint(0, 0), PL_MOVETO));
    pFlat->m_PointList.AddTail(CPLPoint(CFPoint(4, 0), PL_LINETO));
    pFlat->m_LineCharacter.m_dWidth = 0;
    std::unique_ptr<CPolyLine> flat(pFlat);
    CList<CGExtItem, CGExtItem> selection;
    selection.AddTail(CGExtItem(square.get()));
    selection.AddTail(CGExtItem(flat.get()));
    CDibRelievo engine;
    // Cells of 2 x 2 pixels at 2 pixels a point: 1 x 1 point. Columns 0..3 black, 4.. white.
    Load(engine, 9, 3, [](int x, int) { return x < 4 ? 0 : 255; }, 2.0, 2.0);
    // The picture of 9 x 3 pixels has room for one row of four cells. A flat object still uses up
    // its turn: its cell stays empty and is not passed to the next object, so the square appears
    // in cells 0 and 4 only.
    ImageLineParams params;
    params.nPointSpace = 2;
    params.nLineSpace = 2;
    params.bSizeMode = TRUE;
    std::unique_ptr<CGroupItem> pGroup(engine.MakeObjectPattern(selection, params));
    const auto copies = Members(pGroup.get());
    // Cells c = 0, 2, 4, 6 take square, line, square, line: the lines are left out.
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NEAR(copies[0]->GetBoundRect(FALSE).Width(), 1.0, 1e-9); // grey of column 2: black
    // A white cell does not shrink its copy to nothing: the square of size 5 is scaled to fill the
    // 1 point cell where it is black and half of it where it is white.
    EXPECT_NEAR(copies[1]->GetBoundRect(FALSE).Width(), 0.5, 1e-9); // column 6: white
    // The second copy stands at column 4, which is 2 points at 2 pixels a point.
    EXPECT_NEAR(copies[1]->GetCenter(1).x, 2.0, 1e-9);
}

// ---- Multi-line cells

TEST(DibRelievoMultiLine, StrokesPerCellFollowDarkness)
{
    CDibRelievo engine;
    // Cells of 3 x 3; the centre pixels (2, 2), (5, 2), (8, 2) are black, mid grey, white.
    Load(engine, 10, 4, [](int x, int) { return x < 3 ? 0 : x < 6 ? 128 : 255; });
    MultiLineParams params;
    std::unique_ptr<CPolyLine> pPath(engine.MakeMultiLinePattern(params));
    const auto points = PointsOf(*pPath);
    // Two points for each stroke: five strokes in the black cell, two in the grey one and none in
    // the white one.
    ASSERT_EQ(points.size(), 2u * (5 + 2));
    // The black cell's strokes divide it into six equal gaps.
    for (int i = 0; i < 5; ++i) {
        ExpectPoint(points[2 * i], 0, (i + 1) * 0.5, PL_MOVETO);
        ExpectPoint(points[2 * i + 1], 3, (i + 1) * 0.5, PL_LINETO);
    }
    // The grey cell's points begin at index 10, after the black cell's five strokes. Its two
    // strokes divide the height of 3 into three gaps and so lie at 1 and 2.
    EXPECT_NEAR(points[10].y, 1.0, 1e-9);
    EXPECT_NEAR(points[12].y, 2.0, 1e-9);

    // Without a direction this maker returns an empty path, unlike MakeImageRelief and
    // MakeImagePattern, which return null. Callers cannot use one check for all of them.
    params.bHorizontal = FALSE;
    std::unique_ptr<CPolyLine> pEmpty(engine.MakeMultiLinePattern(params));
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_EQ(pEmpty->m_PointList.GetCount(), 0);
}

// ---- Deflection

namespace {

// The directions of the drawn pieces, in whole degrees.
std::set<int> PieceAngles(const CPolyLine& path)
{
    // Gathers the angle of each piece that ends in a lineto; the jumps to a moveto are not drawn
    // and do not count. Equal angles collapse in the set. The angle depends on the drawing
    // direction, so a level piece drawn from right to left would appear as 180, not 0. Rounding
    // turns a nearly upright piece into 90.
    std::set<int> angles;
    const auto points = PointsOf(path);
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // path.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if (points[i + 1].type == PL_LINETO)
            angles.insert(static_cast<int>(std::lround(
                std::atan2(points[i + 1].y - points[i].y, points[i + 1].x - points[i].x) * 180 / 3.14159265358979)));
    return angles;
}

} // namespace

// A uniform picture has the same grey in all its cells. Deflection mode therefore shows at most
// one angle, chosen by the grey, whereas hatch mode lays the levels over one another: with five
// levels black collects the multiples of 90 / 5 = 18 degrees. A picture that draws nothing still
// returns a path, only an empty one.
TEST(DibRelievoDeflection, LevelsAndModesDrawTheRightAngles)
{
    struct Case {
        const char* name;
        int grey;
        int nLevels;
        int nMode;
        std::set<int> angles;
    };
    const Case cases[] = {
        {"one level: horizontal", 0, 1, kDeflectionMode, {0}},
        {"one level, white stays empty", 255, 1, kDeflectionMode, {}},
        {"seven levels: white at nearly 90 degrees", 255, 7, kDeflectionMode, {90}},
        {"five levels: white stays empty", 255, 5, kDeflectionMode, {}},
        {"black in the darkest band", 0, 5, kDeflectionMode, {0}},
        {"hatch: black crossed by every level", 0, 5, kHatchMode, {0, 18, 36, 54, 72}},
        {"hatch: white crossed by none", 255, 5, kHatchMode, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibRelievo engine;
        Load(engine, 20, 20, Uniform(c.grey));
        DeflectionParams params;
        params.nLevels = c.nLevels;
        params.nMode = c.nMode;
        std::unique_ptr<CPolyLine> pPath(engine.MakeDeflection(params));
        ASSERT_NE(pPath, nullptr);
        EXPECT_EQ(PieceAngles(*pPath), c.angles);
    }
}

TEST(DibRelievoDeflection, HorizontalRunsStayOneSegmentAndBadSpacingsMakeNothing)
{
    CDibRelievo engine;
    Load(engine, 20, 20, Uniform(0));
    DeflectionParams params;
    params.nLevels = 1;
    std::unique_ptr<CPolyLine> pPath(engine.MakeDeflection(params));
    // Lines y = 0, 1, ..., 19, each one piece from x 0 to the end of the last cell.
    const auto points = PointsOf(*pPath);
    // Twenty lines of two points each. More points would mean that a level run had been cut at the
    // cell borders.
    ASSERT_EQ(points.size(), 40u);
    ExpectPoint(points[38], 0, 19, PL_MOVETO);
    // The end is 21 although the picture is 20 pixels wide, because the line runs to the end of
    // its last cell and is not trimmed to the picture.
    ExpectPoint(points[39], 21, 19, PL_LINETO);
    // A spacing of zero or less cannot lead from one line to the next; the result is null, not an
    // empty path.
    for (double h : {0.0, -1.0}) {
        params.dHatchSpace = h;
        EXPECT_EQ(engine.MakeDeflection(params), nullptr);
    }
}

// ---- Contours

TEST(DibRelievoContours, DarkAreasGiveClosedPathsAlongTheirBorders)
{
    struct Case {
        const char* name;
        int W, H;
        dibtest::GreyFunction grey;
        std::vector<CFRect> bounds; // of each contour, in order
    };
    // The rectangles are left, top, right, bottom. Contour coordinates are one more than the pixel
    // indices: the pixel (1, 1) is traced around (2, 2), reaching 1 to 3 on both axes. The all
    // dark picture gives an outer path from 0 to 4 first and an inner one from 1 to 3. Pictures
    // without a contour yield an empty group.
    const Case cases[] = {
        {"all dark", 3, 3, Uniform(0), {CFRect(0, 0, 4, 4), CFRect(1, 1, 3, 3)}},
        {"one dark pixel inside", 3, 3, [](int x, int y) { return x == 1 && y == 1 ? 0 : 255; }, {CFRect(1, 1, 3, 3)}},
        {"a picture of one dark pixel", 1, 1, Uniform(0), {}},
        {"all light", 4, 4, Uniform(200), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibRelievo engine;
        Load(engine, c.W, c.H, c.grey);
        std::unique_ptr<CGroupItem> pGroup(engine.MakeImageContours());
        ASSERT_NE(pGroup, nullptr);
        const auto contours = Members(pGroup.get());
        ASSERT_EQ(contours.size(), c.bounds.size());
        for (size_t i = 0; i < contours.size(); ++i) {
            const auto points = PointsOf(*contours[i]);
            ASSERT_GE(points.size(), 4u);
            // Closure is tested exactly, without a tolerance, so the last point must repeat the
            // first one's coordinates.
            EXPECT_EQ(points.front().x, points.back().x);
            EXPECT_EQ(points.front().y, points.back().y);
            const CFRect r = contours[i]->GetBoundRect(TRUE);
            EXPECT_NEAR(r.left, c.bounds[i].left, 1e-9);
            EXPECT_NEAR(r.top, c.bounds[i].top, 1e-9);
            EXPECT_NEAR(r.right, c.bounds[i].right, 1e-9);
            EXPECT_NEAR(r.bottom, c.bounds[i].bottom, 1e-9);
        }
    }
}

TEST(DibRelievoContours, TheSingleDarkPixelTracesADiamond)
{
    CDibRelievo engine;
    Load(engine, 3, 3, [](int x, int y) { return x == 1 && y == 1 ? 0 : 255; }, 2.0, 2.0);
    std::unique_ptr<CGroupItem> pGroup(engine.MakeImageContours());
    const auto contours = Members(pGroup.get());
    ASSERT_EQ(contours.size(), 1u);
    const auto points = PointsOf(*contours[0]);
    ASSERT_EQ(points.size(), 5u);
    // A set makes the check independent of the corner where tracing starts and of its direction.
    // The fifth point repeats the first and is left out. In pixels the corners lie one step from
    // (2, 2); divided by 2 they lie half a point from (1, 1), values that doubles hold exactly.
    std::set<std::pair<double, double>> corners;
    for (size_t i = 0; i < 4; ++i)
        corners.insert({points[i].x, points[i].y});
    EXPECT_EQ(corners, (std::set<std::pair<double, double>>{{1, 0.5}, {1.5, 1}, {1, 1.5}, {0.5, 1}}));
}

TEST(DibRelievoContours, RowOrderIsTheExchangeSortsExactly)
{
    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        const int nRows = 1 + static_cast<int>(random() % 12);
        std::vector<ContourRecord> records(1 + random() % 60);
        // x holds the original index and so identifies the record; comparing x afterwards checks
        // the whole order, including records of equal rows. The rows run from 0 to nRows + 1, one
        // beyond the last row sorted, which also covers records that the sort never selects.
        for (size_t i = 0; i < records.size(); ++i)
            records[i] = ContourRecord{static_cast<int>(i), static_cast<int>(random() % (nRows + 2)), 0};
        std::vector<ContourRecord> expected = records;
        ExchangeSort(expected, nRows);
        CDibRelievo::SortContourPoints(records, nRows);
        ASSERT_EQ(records.size(), expected.size());
        for (size_t i = 0; i < records.size(); ++i)
            ASSERT_EQ(records[i].x, expected[i].x) << "round " << round << " at " << i;
    }
}

TEST(DibRelievoContours, DirectionCodesTurnAroundThePoint)
{
    // From the lower left, through the lower side, the right side and the upper side.
    const int codes[][3] = {{-1, -1, 1}, {0, -1, 2}, {1, -1, 3}, {1, 0, 4},
                            {1, 1, 5},   {0, 1, 6},  {-1, 1, 7}, {-1, 0, 8}};
    // Cleared first so that the zero below speaks for the eight neighbour steps alone.
    platform::ResetAssertCount();
    for (const auto& c : codes)
        EXPECT_EQ(CDibRelievo::GetDirectionCode(c[0], c[1]), c[2]) << c[0] << "," << c[1];
    EXPECT_EQ(platform::AssertCount(), 0);
    // (1, 2) is no step to a neighbour. It raises one assertion but still returns a code, the same
    // 5 as for (1, 1).
    EXPECT_EQ(CDibRelievo::GetDirectionCode(1, 2), 5);
    EXPECT_EQ(platform::AssertCount(), 1);
}

TEST(DibRelievoCurveRelief, MakesNothing)
{
    CDibRelievo engine;
    // A picture is loaded so that the null cannot be put down to an empty engine.
    Load(engine, 4, 4, Uniform(0));
    EXPECT_EQ(engine.MakeImageCurveRelief(), nullptr);
}
