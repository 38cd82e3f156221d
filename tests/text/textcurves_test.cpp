// Text as curves: each glyph's path against FreeType's own walk over the font file, and the
// placement of glyphs (whole points, slant, script, colour) in a text's curves.
#include "tests/text/textcells.h"

#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/text/glyphboundscache.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/textps/glyphoutlinereader.h"
#include "platform/core/textcodec.h"
#include "platform/gdi/fontcatalog.h"
#include "textengine/include/commands.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// One step of an outline: 'M' move, 'L' line, 'C' cubic (three points).
struct Step {
    char kind;
    // One point for a move or a line; for a cubic the two control points and then the end point,
    // so the last entry is where the pen stands after the step.
    std::vector<CFPoint> points;
};
using Steps = std::vector<Step>;

// FreeType's walk, scaled to points and raised to cubic curves; each contour's closing line
// back to its start is left out, as a closed figure implies it.
struct FreeTypeWalk {
    // The walk collects its steps here, and FreeType's callbacks reach the object through the user
    // pointer that Of casts back.
    Steps steps;
    // Points per design unit on either axis, set from the face before the walk: a size of 96
    // quarter points on an em of 2048 units gives 24 / 2048.
    double sx = 1.0, sy = 1.0;
    // FreeType passes a callback no starting point, so the pen position is kept for Conic. The
    // contour's start is kept so that DropClosingLine can recognise the line back to it.
    CFPoint current, start;

    // The walk runs at 64 times the design units, so that FreeType's midpoints are exact.
    CFPoint At(const FT_Vector* v) const { return CFPoint(v->x / 64.0 * sx, v->y / 64.0 * sy); }
    static FreeTypeWalk* Of(void* p) { return static_cast<FreeTypeWalk*>(p); }
    // Begins a contour. As in the other callbacks, returning 0 lets FreeType go on; any other
    // value would end the walk early.
    static int Move(const FT_Vector* to, void* p)
    {
        FreeTypeWalk* w = Of(p);
        // This has to come before start is overwritten, because the line to be dropped belongs to
        // the previous contour and is compared with that contour's start.
        w->DropClosingLine();
        w->start = w->current = w->At(to);
        w->steps.push_back({'M', {w->current}});
        return 0;
    }
    static int Line(const FT_Vector* to, void* p)
    {
        FreeTypeWalk* w = Of(p);
        w->current = w->At(to);
        w->steps.push_back({'L', {w->current}});
        return 0;
    }
    // A quadratic curve is the same curve as a cubic whose control points lie two thirds of the
    // way from either end to the quadratic's control point. With 0, 3 and 6 on one axis the
    // cubic's controls are 2 and 4.
    static int Conic(const FT_Vector* c, const FT_Vector* to, void* p)
    {
        FreeTypeWalk* w = Of(p);
        // The curve's start is the old pen position, so current must not move to the end point
        // until the step has been built.
        const CFPoint a = w->current, b = w->At(c), e = w->At(to);
        w->steps.push_back({'C', {CFPoint((a.x + 2 * b.x) / 3, (a.y + 2 * b.y) / 3),
                                  CFPoint((2 * b.x + e.x) / 3, (2 * b.y + e.y) / 3), e}});
        w->current = e;
        return 0;
    }
    static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* p)
    {
        FreeTypeWalk* w = Of(p);
        w->current = w->At(to);
        w->steps.push_back({'C', {w->At(c1), w->At(c2), w->current}});
        return 0;
    }
    // Removes a last step that is a straight line ending at the contour's start. A curve ending
    // there stays, since it has a shape that closing the figure would not supply. With no steps
    // yet, as at the first move, nothing happens.
    void DropClosingLine()
    {
        if (!steps.empty() && steps.back().kind == 'L' && IsSamePoint(steps.back().points[0], start))
            steps.pop_back();
    }
};

// The outline of a character straight from the font file, at the quarter-point sizes.
Steps FreeTypeSteps(const char* face, char32_t ch, int xSize, int ySize)
{
    SYSTEMFONT font;
    EXPECT_TRUE(FindSystemFont(face, font)) << face;
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face ftFace = nullptr;
    FreeTypeWalk walk;
    // The face index picks the font inside a collection file, where one file holds several faces.
    // If the face or the glyph cannot be loaded, the steps come back empty and the caller's
    // comparison of counts fails.
    if (FT_New_Face(library, font.strFile, font.nFaceIndex, &ftFace) == 0) {
        const FT_UInt glyph = FT_Get_Char_Index(ftFace, ch);
        EXPECT_NE(glyph, 0u);
        // Unscaled and unhinted, the outline stays in the font's design units, so no rounding to a
        // pixel grid gets into the expected points.
        if (FT_Load_Glyph(ftFace, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
            // Sizes are in quarter points, hence the division by 4: 96 is 24 points and 60 is 15.
            walk.sx = xSize / 4.0 / ftFace->units_per_EM;
            walk.sy = ySize / 4.0 / ftFace->units_per_EM;
            FT_Outline_Funcs funcs{};
            funcs.move_to = &FreeTypeWalk::Move;
            funcs.line_to = &FreeTypeWalk::Line;
            funcs.conic_to = &FreeTypeWalk::Conic;
            funcs.cubic_to = &FreeTypeWalk::Cubic;
            // FreeType shifts the coordinates left by this many bits before the callbacks see
            // them; 6 bits are the factor 64 that At divides out again, so the two must change
            // together.
            funcs.shift = 6;
            FT_Outline_Decompose(&ftFace->glyph->outline, &funcs, &walk);
            // Move drops the closing line of the contour before it, but no move follows the last
            // contour, so that one is handled here.
            walk.DropClosingLine();
        }
        FT_Done_Face(ftFace);
    }
    FT_Done_FreeType(library);
    return walk.steps;
}

// A path's points as steps: a closing point adds no step of its own, unless it ends a cubic.
Steps PathSteps(const CPolyLine& path)
{
    Steps steps;
    // Points of a cubic not yet complete. The third may be typed PL_CLOSEFIGURE instead of
    // PL_BEZIERTO when the curve also closes the figure; it is accepted as the end point if two
    // are already waiting.
    std::vector<CFPoint> pending;
    for (const CPLPoint& p : path.m_PointList) {
        if (p.type == PL_MOVETO) {
            steps.push_back({'M', {p}});
        } else if (p.type == PL_LINETO) {
            steps.push_back({'L', {p}});
        } else if (p.type == PL_BEZIERTO || (p.type == PL_CLOSEFIGURE && pending.size() == 2)) {
            pending.push_back(p);
            if (pending.size() == 3) {
                steps.push_back({'C', pending});
                pending.clear();
            }
        } else if (p.type == PL_CLOSEFIGURE && !steps.empty() && steps.back().kind == 'L'
                   && !IsSamePoint(steps.back().points[0], p)) {
            // The last point was the figure start: it closed the figure in its place.
            steps.push_back({'L', {p}});
        }
    }
    return steps;
}

// Turns a text cell's code into the code point FreeType looks up: ASCII stands for itself, and a
// double-byte code goes through GB18030, high byte first.
char32_t Unicode(WORD code)
{
    if (code < 0x80)
        return code;
    const char gb[2] = {char(code >> 8), char(code & 0xFF)};
    const std::string utf8 = platform::Utf8FromGb18030(std::string_view(gb, 2));
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    // Decodes exactly one three-byte UTF-8 sequence, so the codes used here must lie in U+0800 to
    // U+FFFF. For 0xD6D0 the bytes are E4 B8 AD, which give 0x4000 + 0xE00 + 0x2D = 0x4E2D.
    return char32_t(((s[0] & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F));
}

struct GlyphCase {
    const char* face;
    WORD wCharSet;
    // A single byte for Latin characters, or a double-byte code with the high byte first, as
    // Unicode expects.
    WORD code;
    const char* what;
};

class GlyphCurves : public ::testing::TestWithParam<GlyphCase> {};

// Width and height differ on purpose of the check: with equal sizes, a glyph scaled by the wrong
// axis would still match.
TEST_P(GlyphCurves, MatchFreeTypesOwnWalk)
{
    const GlyphCase& c = GetParam();
    const int xSize = 96, ySize = 60;
    // GlyphToCurve hands over a new path that the caller has to delete.
    std::unique_ptr<CPolyLine> path(CTextItem::GlyphToCurve(c.wCharSet, c.code, c.face, xSize, ySize, FALSE));
    ASSERT_NE(path, nullptr) << c.what;
    const Steps want = FreeTypeSteps(c.face, Unicode(c.code), xSize, ySize);
    const Steps got = PathSteps(*path);
    // The loop below indexes both lists by the expected length, so a different count has to stop
    // the test here. The same goes for the kind, which fixes how many points a step has.
    ASSERT_EQ(got.size(), want.size()) << c.what;
    for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(got[i].kind, want[i].kind) << c.what << " step " << i;
        for (size_t k = 0; k < want[i].points.size(); ++k) {
            EXPECT_NEAR(got[i].points[k].x, want[i].points[k].x, 1e-9) << c.what << " step " << i;
            EXPECT_NEAR(got[i].points[k].y, want[i].points[k].y, 1e-9) << c.what << " step " << i;
        }
    }
    // Every figure is closed.
    int moves = 0, closes = 0;
    // The steps leave closing out, so a figure left open could pass the comparison above; counting
    // moves against closes catches it.
    for (const CPLPoint& p : path->m_PointList) {
        moves += p.type == PL_MOVETO;
        closes += p.type == PL_CLOSEFIGURE;
    }
    EXPECT_EQ(moves, closes) << c.what;
}

// The faces must be installed, since FreeTypeSteps finds them by name and opens their files.
// Between them they exercise the Conic callback (TrueType), the Cubic one (CFF) and the face index
// (collections).
INSTANTIATE_TEST_SUITE_P(Faces, GlyphCurves,
                         ::testing::Values(GlyphCase{"DejaVu Sans", 0, 'g', "TrueType quadratic"},
                                           GlyphCase{"DejaVu Sans", 0, '@', "TrueType with implied starts"},
                                           GlyphCase{"WenQuanYi Zen Hei", 134, 0xD6D0, "TrueType collection"},
                                           GlyphCase{"Noto Sans CJK SC", 134, 0xD7D6, "CFF collection"},
                                           GlyphCase{"OCR B", 0, '8', "CFF"}));

// No outline is reported as a null path and not as an empty one, for a glyph without contours as
// well as for a character the face lacks.
TEST(GlyphCurvesNone, SpaceAndMissingGlyphGiveNoPath)
{
    EXPECT_EQ(CTextItem::GlyphToCurve(0, ' ', "DejaVu Sans", 40, 40, FALSE), nullptr);
    // OCR B holds no Chinese.
    EXPECT_EQ(CTextItem::GlyphToCurve(0, 0xD6D0, "OCR B", 40, 40, TRUE), nullptr);
}

// Hand-made typeset cells: one line whose baseline is at y = 100 engine units, the Latin face
// of the TrueType library's font 0, then the given cells.
constexpr WORD kLineBaseline = 100;
// Wraps the body in a line record and a paragraph end, so the item counts as typeset without
// running the typesetter. In such cells a character's code field is its x position in engine units
// and its value is the character: {100, 'A'} is an A at x = 100.
Cells OneLine(const Cells& body)
{
    Cells c = {{TC_LINERECORD, kLineBaseline}, {0xFFE0, 20}, {0, 1000}, {TC_LINERECORD_END, 0}};
    c.insert(c.end(), body.begin(), body.end());
    c.push_back({TC_LINEEND, 0});
    return c;
}

// The item starts from a known environment, a Latin library face at 40 quarter points (10 points),
// and a test then gives it cells through SetCells and OneLine. Expected builds the reference from
// the same face with GlyphToCurve, so these tests check placement and leave the glyph shapes to
// GlyphCurves.
class TextCurves : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Item.m_LineEnv.m_SimpleFont.SetFontLib(FONTLIB_LATINLIB);
        m_Item.m_LineEnv.m_SimpleFont.SetXSize(40);
        m_Item.m_LineEnv.m_SimpleFont.SetYSize(40);
        // Expected passes the character set and Latin face name held after this call on to
        // GlyphToCurve; they must belong to the library and font number the item uses, or the
        // reference would be another face.
        CTextDefStyle::GetFontFaceName(m_wCharSet, FONTLIB_LATINLIB, 0, m_strChinese, m_strLatin);
    }
    // The path GlyphToCurve gives, moved as a text at x places it.
    std::unique_ptr<CPolyLine> Expected(WORD code, double dx, double dy, int size = 40)
    {
        // One size serves both axes, and the default of 40 matches SetUp. A character without an
        // outline yields null, which is returned without being moved.
        std::unique_ptr<CPolyLine> p(CTextItem::GlyphToCurve(m_wCharSet, code, m_strLatin, size, size, FALSE));
        if (p)
            p->Offset(dx, dy);
        return p;
    }

    CTextDefStyle m_Register;
    CTextItem m_Item;
    WORD m_wCharSet = 0;
    CString m_strChinese = "SS", m_strLatin = "Arial";
};

void ExpectSamePoints(const CPolyLine& got, const CPolyLine& want)
{
    // The loop advances both lists on the first one's position, so the counts must agree
    // beforehand. A failed ASSERT leaves just this helper, and the calling test goes on.
    ASSERT_EQ(got.m_PointList.GetCount(), want.m_PointList.GetCount());
    POSITION a = got.m_PointList.GetHeadPosition(), b = want.m_PointList.GetHeadPosition();
    while (a != nullptr) {
        const CPLPoint& p = got.m_PointList.GetNext(a);
        const CPLPoint& q = want.m_PointList.GetNext(b);
        EXPECT_EQ(p.type, q.type);
        EXPECT_NEAR(p.x, q.x, 1e-9);
        EXPECT_NEAR(p.y, q.y, 1e-9);
    }
}

// The fraction of a position is dropped, not rounded: 9.7 rounded would be 10 and the comparison
// would fail. Engine y grows downwards and the curves' y upwards, hence the minus sign of the
// baseline.
TEST_F(TextCurves, OneLetterIsAPathOnWholePointsInTheTextColour)
{
    // x = 100 engine units is 9.7 points: the glyph moves by 9; the baseline 100 by -9.
    SetCells(m_Item, OneLine({{TC_TEXTCOLOR_CM, 0x10FF}, {TC_TEXTCOLOR_YK, 0x2030}, {100, 'A'}}));
    std::unique_ptr<CGItem> result(m_Item.TurnIntoCurves());
    ASSERT_NE(result, nullptr);
    // A single glyph comes back as the path itself, without a group around it.
    auto* pPath = dynamic_cast<CPolyLine*>(result.get());
    ASSERT_NE(pPath, nullptr);
    ExpectSamePoints(*pPath, *Expected('A', 9.0, -9.0));
    EXPECT_EQ(pPath->m_FillStruct.m_nKind, FILL_EVENODD);
    // The two colour commands each pack two components, high byte first: 0x10FF is C 0x10 and M
    // 0xFF, 0x2030 is Y 0x20 and K 0x30.
    const COLORSTRUCT& colour = pPath->m_FillStruct.m_Color;
    EXPECT_EQ(colour.nModel, COLOR_MODEL_CMYK);
    EXPECT_EQ(colour.nValue[0], 0x10);
    EXPECT_EQ(colour.nValue[1], 0xFF);
    EXPECT_EQ(colour.nValue[2], 0x20);
    EXPECT_EQ(colour.nValue[3], 0x30);
    EXPECT_EQ(pPath->m_LineCharacter.m_dWidth, 0.0);
}

TEST_F(TextCurves, SpacesGiveNothingAndTwoLettersAGroup)
{
    SetCells(m_Item, OneLine({{0, ' '}, {50, ' '}}));
    EXPECT_EQ(m_Item.TurnIntoCurves(), nullptr);
    SetCells(m_Item, OneLine({{0, 'A'}, {50, ' '}, {100, 'B'}}));
    std::unique_ptr<CGItem> result(m_Item.TurnIntoCurves());
    auto* pGroup = dynamic_cast<CGroupItem*>(result.get());
    ASSERT_NE(pGroup, nullptr);
    // The space between the letters leaves no empty member behind, so three character cells give
    // two items.
    EXPECT_EQ(pGroup->GetCount(), 2);
    CPath path;
    m_Item.GetPath(path);
    EXPECT_GT(path.m_FigureArray.GetSize(), 1);
}

TEST_F(TextCurves, SlantShearsBeforeTheTransformAndScriptsMoveBySize)
{
    // A slant of 10 degrees, then the item moved by (1000, 2000).
    m_Item.m_Matrix.Translate(1000.0, 2000.0);
    SetCells(m_Item, OneLine({{TC_SLANT, 10}, {0, 'H'}}));
    std::unique_ptr<CGItem> slanted(m_Item.TurnIntoCurves());
    std::unique_ptr<CPolyLine> want = Expected('H', 0.0, -9.0);
    CFMatrix shear;
    shear.SetMatrix(1.0, -std::tan(10.0 * M_PI / 180.0), 0.0, 0.0, 1.0, 0.0);
    // The reference is built at the origin, sheared there and moved afterwards. Sheared after the
    // move, the offset itself would be distorted along with the glyph.
    want = Expected('H', 0.0, 0.0);
    want->Transform(shear);
    want->Offset(1000.0, 2000.0 - 9.0);
    ExpectSamePoints(*dynamic_cast<CPolyLine*>(slanted.get()), *want);

    // Superscript at the default ratio 204 raises by 204/256 of the size, 10 points here.
    m_Item.m_Matrix = CFMatrix();
    SetCells(m_Item, OneLine({{TC_SUPERSCRIPT, 1}, {0, 'H'}}));
    std::unique_ptr<CGItem> raised(m_Item.TurnIntoCurves());
    // 10 * 204 / 256 is 7.97, so the baseline ends at -1.03: the raise is added unrounded to the
    // whole-point position. Expected runs at its default size, so a script glyph keeps the full
    // size here.
    ExpectSamePoints(*dynamic_cast<CPolyLine*>(raised.get()), *Expected('H', 0.0, -9.0 + 10.0 * 204 / 256));
    SetCells(m_Item, OneLine({{TC_SUBSCRIPT, 1}, {0, 'H'}}));
    std::unique_ptr<CGItem> lowered(m_Item.TurnIntoCurves());
    // A subscript goes down by the rest of the size, 10 * (1 - 204 / 256) = 2.03 points, which
    // puts the baseline at -11.03.
    ExpectSamePoints(*dynamic_cast<CPolyLine*>(lowered.get()),
                     *Expected('H', 0.0, -9.0 - 10.0 * (1.0 - 204.0 / 256)));
}

} // namespace

namespace {

// The bounds of the curves without making them: to the bit what the curves' own bounds are.
struct BoundsCase {
    const char* what;
    // The cells between the line record and the paragraph end, in the form OneLine takes.
    Cells body;
};

// Scale, turn and move are applied in this order. A negative factor mirrors, as the -1.5 among the
// test's transforms does.
CFMatrix Turned(double angle, double sx, double sy, double dx, double dy)
{
    CFMatrix m;
    m.Scale(sx, sy);
    m.Rotate(angle);
    m.Translate(dx, dy);
    return m;
}

// TextCurves already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class TextCurvesBounds : public TextCurves, public ::testing::WithParamInterface<BoundsCase> {};

// Sides are compared with EXPECT_EQ and not within a tolerance, so the measuring must do the same
// floating-point arithmetic as the curves. Reordering operations in either of them can break this
// test even if the results stay mathematically equal.
TEST_P(TextCurvesBounds, AreTheCurvesOwnBoundsToTheBit)
{
    const BoundsCase& c = GetParam();
    SetCells(m_Item, OneLine(c.body));
    // The item's transform: none, moved, mirrored and stretched, turned and scaled, and far out
    // on a large drawing.
    const CFMatrix transforms[] = {CFMatrix(), Turned(0.0, 1.0, 1.0, 123.456, -78.9),
                                   Turned(0.0, -1.5, 2.0, 10.0, 20.0), Turned(0.7, 1.3, 0.8, -40.0, 25.5),
                                   Turned(-2.1, 0.35, 2.4, 1.0e6, 3.0e5)};
    for (const CFMatrix& m : transforms) {
        m_Item.m_Matrix = m;
        std::unique_ptr<CGItem> curves(m_Item.TurnIntoCurves());
        ASSERT_NE(curves, nullptr) << c.what;
        const CFRect want = curves->GetBoundRect(TRUE);
        // Starts with values that are not the expected bounds, so that returning true without
        // filling the rectangle is noticed.
        CFRect got(-1.0, -1.0, -1.0, -1.0);
        ASSERT_TRUE(m_Item.GetCurvesBounds(got)) << c.what;
        EXPECT_EQ(got.left, want.left) << c.what << " at tx " << m.tx;
        EXPECT_EQ(got.top, want.top) << c.what << " at tx " << m.tx;
        EXPECT_EQ(got.right, want.right) << c.what << " at tx " << m.tx;
        EXPECT_EQ(got.bottom, want.bottom) << c.what << " at tx " << m.tx;
        // Some sides asked for: those are as exact.
        CGlyphOutlineReader reader;
        // The sides are bits of a mask. Those not asked for are not compared, so a caller cannot
        // count on them. One reader serves all four requests.
        for (const int sides : {CURVESIDE_LEFT | CURVESIDE_BOTTOM, CURVESIDE_RIGHT | CURVESIDE_BOTTOM,
                                CURVESIDE_TOP, CURVESIDE_LEFT | CURVESIDE_RIGHT}) {
            CFRect some;
            ASSERT_TRUE(m_Item.GetCurvesBounds(some, reader, sides));
            if (sides & CURVESIDE_LEFT)
                EXPECT_EQ(some.left, want.left) << c.what << " sides " << sides;
            if (sides & CURVESIDE_TOP)
                EXPECT_EQ(some.top, want.top) << c.what << " sides " << sides;
            if (sides & CURVESIDE_RIGHT)
                EXPECT_EQ(some.right, want.right) << c.what << " sides " << sides;
            if (sides & CURVESIDE_BOTTOM)
                EXPECT_EQ(some.bottom, want.bottom) << c.what << " sides " << sides;
        }
        // With the glyphs forgotten, a reader is made for them when none was given.
        CGlyphBoundsCache::Shared().Clear();
        std::unique_ptr<CGlyphOutlineReader> pReader;
        CFRect fresh;
        ASSERT_TRUE(m_Item.GetCurvesBounds(fresh, pReader, CURVESIDE_ALL)) << c.what;
        EXPECT_NE(pReader, nullptr) << c.what;
        EXPECT_EQ(fresh.left, want.left) << c.what;
        EXPECT_EQ(fresh.top, want.top) << c.what;
        EXPECT_EQ(fresh.right, want.right) << c.what;
        EXPECT_EQ(fresh.bottom, want.bottom) << c.what;
    }
}

// The shift binds tighter than the |, so the library number goes into the upper bits and the font
// number below it.
constexpr WORD kLatinFont1 = FONTLIB_LATINLIB << FONTVALUE_LIBSHIFT | 1;
constexpr WORD kLatinFont2 = FONTLIB_LATINLIB << FONTVALUE_LIBSHIFT | 2;

// Several cases keep the extremes away from the ends of the text: in the repeated '8' the first
// cell is at 300 and the last at 2, while the outermost positions are 0 and 500. In a slant value
// 0x20 marks the negative direction, so 0x20 | 20 is a slant of -20.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextCurvesBounds,
    ::testing::Values(
        BoundsCase{"one letter", {{0, 'A'}}},
        BoundsCase{"a word", {{0, 'H'}, {40, 'e'}, {75, 'l'}, {90, 'l'}, {105, 'o'}, {140, ','}, {160, 'g'}}},
        BoundsCase{"digits in a row, as under a barcode",
                   {{0, '5'}, {60, '9'}, {120, '0'}, {180, '1'}, {240, '2'}, {300, '3'},
                    {360, '4'}, {420, '6'}, {480, '7'}, {540, '8'}, {600, '8'}, {660, '0'}}},
        BoundsCase{"letters over each other", {{0, 'O'}, {0, 'o'}, {10, '.'}, {0, 'Q'}, {5, '@'}}},
        BoundsCase{"one letter again: right to left, in one place, a step apart",
                   {{300, '8'}, {0, '8'}, {150, '8'}, {150, '8'}, {160, '8'}, {1, '8'}, {TC_SLANT, 15}, {40, '8'},
                    {400, '8'}, {TC_SLANT, 0}, {TC_SUPERSCRIPT, 1}, {500, '8'}, {2, '8'}}},
        BoundsCase{"faces and sizes",
                   {{0, 'a'}, {TC_FONT, kLatinFont1}, {TC_XSIZE, 96}, {TC_YSIZE, 60}, {50, 'B'},
                    {TC_FONT, kLatinFont2}, {TC_XSIZE, 13}, {TC_YSIZE, 200}, {150, 'g'}, {170, 'Q'}}},
        BoundsCase{"weights", {{TC_WEIGHT, 3}, {0, 'W'}, {TC_WEIGHT, 0}, {70, 'W'}, {TC_WEIGHT, 7}, {140, 'm'}}},
        BoundsCase{"slants both ways",
                   {{TC_SLANT, 12}, {0, 'l'}, {30, 'f'}, {TC_SLANT, 0x20 | 20}, {60, 'f'}, {TC_SLANT, 0}, {90, 'j'}}},
        BoundsCase{"scripts", {{0, 'x'}, {TC_SUPERSCRIPT, 1}, {30, '2'}, {TC_SUPERSCRIPT, 0}, {TC_SUBSCRIPT, 1},
                               {50, 'i'}, {TC_SUBSCRIPT, 0}, {70, 'y'}}},
        BoundsCase{"spaces among letters", {{0, ' '}, {20, 'T'}, {60, ' '}, {80, ' '}, {100, '>'}}}));

// Texts laid out alike (the same environment, transform and cells but for the characters'
// codes) are measured from the inks kept for their layout: each still gives its own curves'
// bounds to the bit, whatever characters stand where, spaces and double-byte codes among them.
TEST_F(TextCurves, TextsLaidOutAlikeGiveTheirOwnCurvesBounds)
{
    const WORD places[] = {0, 60, 120, 180, 240, 300};
    // Every text has six characters, one for each place. The first two come again at the end, when
    // other texts of the same layout have been measured in between.
    const char* const texts[] = {"590123", "401234", "999999", "5 0 1 ", " 9  9 ", "8>8A8g", "590123", "401234"};
    const CFMatrix transforms[] = {Turned(0.0, 1.0, 1.0, 123.456, -78.9), Turned(0.7, 1.3, 0.8, -40.0, 25.5)};
    for (const CFMatrix& m : transforms)
        for (const int nSize : {40, 41}) {
            m_Item.m_Matrix = m;
            // 40 and 41 are a quarter point apart, 10 and 10.25 points, so inks kept for one size
            // and wrongly used for the other would show up as a difference.
            m_Item.m_LineEnv.m_SimpleFont.SetXSize(WORD(nSize));
            m_Item.m_LineEnv.m_SimpleFont.SetYSize(WORD(nSize));
            for (const char* text : texts) {
                Cells body = {{TC_SLANT, 6}};
                for (size_t i = 0; i < std::size(places); ++i)
                    body.push_back({places[i], WORD(static_cast<unsigned char>(text[i]))});
                SetCells(m_Item, OneLine(body));
                std::unique_ptr<CGItem> curves(m_Item.TurnIntoCurves());
                CFRect got(-1.0, -1.0, -1.0, -1.0);
                // No curves and no bounds have to go together; there is no rectangle to compare
                // then.
                if (curves == nullptr) {
                    EXPECT_FALSE(m_Item.GetCurvesBounds(got)) << text;
                    continue;
                }
                const CFRect want = curves->GetBoundRect(TRUE);
                ASSERT_TRUE(m_Item.GetCurvesBounds(got)) << text;
                EXPECT_EQ(got.left, want.left) << text << " size " << nSize;
                EXPECT_EQ(got.top, want.top) << text << " size " << nSize;
                EXPECT_EQ(got.right, want.right) << text << " size " << nSize;
                EXPECT_EQ(got.bottom, want.bottom) << text << " size " << nSize;
            }
        }
    // A double-byte code in a kept place, and all spaces there, once the layout's digits are kept.
    m_Item.m_Matrix = CFMatrix();
    // The order matters: the digit is measured first, so that the double-byte code and the space
    // meet a layout already kept. The size is still 41 from the loop above.
    for (const WORD code : {WORD('1'), WORD(0xB0A1), WORD(' ')}) {
        SetCells(m_Item, OneLine({{TC_SLANT, 6}, {0, code}, {60, ' '}}));
        std::unique_ptr<CGItem> curves(m_Item.TurnIntoCurves());
        CFRect got(-1.0, -1.0, -1.0, -1.0);
        // The two calls must agree on whether there is anything to draw, so the check holds
        // whether or not the fonts have a glyph for the double-byte code.
        ASSERT_EQ(m_Item.GetCurvesBounds(got), curves != nullptr) << code;
        if (curves != nullptr) {
            const CFRect want = curves->GetBoundRect(TRUE);
            EXPECT_EQ(got.left, want.left) << code;
            EXPECT_EQ(got.bottom, want.bottom) << code;
        } else {
            // With spaces alone the call fails and must leave the rectangle as it was.
            EXPECT_EQ(got.left, -1.0);
        }
    }
}

TEST_F(TextCurves, BoundsOfNoCurvesAreNoneAndLeaveTheRectangle)
{
    SetCells(m_Item, OneLine({{0, ' '}, {50, ' '}}));
    // Four different values, so that a side overwritten or exchanged can be told apart.
    CFRect rect(1.0, 2.0, 3.0, 4.0);
    EXPECT_FALSE(m_Item.GetCurvesBounds(rect));
    EXPECT_EQ(rect.left, 1.0);
    EXPECT_EQ(rect.bottom, 4.0);
    // An item that was never given cells must take the same way out as one holding spaces, again
    // without touching the rectangle.
    CTextItem empty;
    EXPECT_FALSE(empty.GetCurvesBounds(rect));
    EXPECT_EQ(rect.right, 3.0);
}

} // namespace
