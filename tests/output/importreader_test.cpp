// The reader of the PostScript import file, on byte fixtures written here field by field (not
// through the converter), so that the reader's reading of each record kind is judged on its
// own.
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/import/importedpostscript.h"
#include "Dudoviza/linked/gimageitem.h"
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textitem.h"
#include "platform/core/exception.h"
#include "tests/support/archivebytes.h"
#include "textengine/include/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <cmath>
#include <numbers>
#include <memory>
#include <vector>

namespace {


constexpr int kUnit = 4096; // file units per point

struct ImportBytes {
    std::string s;
    ImportBytes& i32(std::int32_t v)
    {
        testsupport::Bytes b;
        s += b.i32(v).s;
        return *this;
    }
    ImportBytes& header()
    {
        std::string h = "PostScript Import File";
        h.resize(32, '\0');
        s += h;
        return *this;
    }
    ImportBytes& f(float v)
    {
        i32(std::bit_cast<std::int32_t>(v));
        return *this;
    }
    ImportBytes& colour(int model, float c0, float c1 = 0, float c2 = 0, float c3 = 0)
    {
        i32(model).f(c0).f(c1).f(c2).f(c3);
        return *this;
    }
    ImportBytes& op(int o, int x, int y)
    {
        i32(o).i32(0).i32(x).i32(y);
        return *this;
    }
    ImportBytes& curve(int x1, int y1, int x2, int y2, int x, int y)
    {
        i32(3).i32(0).i32(x).i32(y).i32(x1).i32(y1).i32(x2).i32(y2);
        return *this;
    }
    ImportBytes& list(int n)
    {
        i32(1).i32(0).i32(n);
        return *this;
    }
    ImportBytes& noList()
    {
        i32(0);
        return *this;
    }
    ImportBytes& stroke(float half, int cap, int join, float miter)
    {
        i32(0).colour(1, 1, 0, 0).f(half).i32(cap).i32(join).f(miter);
        return *this;
    }
    ImportBytes& fill(int rule, int model = 0, float c0 = 0.5f)
    {
        i32(1).i32(rule).colour(model, c0);
        return *this;
    }
    ImportBytes& str(const std::string& text)
    {
        i32(int(text.size()));
        s += text;
        return *this;
    }
    ImportBytes& end()
    {
        i32(4);
        return *this;
    }
};

// A simple two-point fill body after its attributes.
void TwoPoints(ImportBytes& b)
{
    b.list(2).op(0, 0, 0).op(1, 10 * kUnit, 0).noList();
}

std::unique_ptr<CGItem> Read(const std::string& bytes, const char* fallback = "Book")
{
    CGItem* pItem = nullptr;
    testsupport::Load(bytes, [&](CArchive& ar) { pItem = ReadImportedPostScript(ar, fallback); });
    return std::unique_ptr<CGItem>(pItem);
}

std::vector<CPLPoint> Points(const CPolyLine& line)
{
    std::vector<CPLPoint> out;
    for (const CPLPoint& p : line.m_PointList)
        out.push_back(p);
    return out;
}

TEST(ImportReader, FilesWithoutObjectsGiveNothing)
{
    EXPECT_EQ(Read(ImportBytes().header().end().s), nullptr);
    std::string wrong = ImportBytes().header().end().s;
    wrong[0] = 'p';
    EXPECT_EQ(Read(wrong), nullptr);
    EXPECT_EQ(Read("PostScript"), nullptr);
    // A path of one point is dropped, which leaves nothing.
    ImportBytes lone;
    lone.header().fill(-1).list(1).op(0, 0, 0).noList().end();
    EXPECT_EQ(Read(lone.s), nullptr);
}

TEST(ImportReader, OneStrokedPathIsThatPathWithItsAttributes)
{
    ImportBytes b;
    b.header().stroke(0.5f, 5, 1, 4.0f).list(2).op(0, kUnit, 2 * kUnit).op(1, 3 * kUnit / 2, -kUnit).noList().end();
    auto pItem = Read(b.s);
    auto* pLine = dynamic_cast<CPolyLine*>(pItem.get());
    ASSERT_NE(pLine, nullptr);
    EXPECT_DOUBLE_EQ(pLine->m_LineCharacter.m_dWidth, 1.0);
    EXPECT_EQ(pLine->m_LineCharacter.m_nCap, 0);
    EXPECT_EQ(pLine->m_LineCharacter.m_nJoin, 1);
    EXPECT_DOUBLE_EQ(pLine->m_LineCharacter.m_dMiterLimit, 4.0);
    const COLORSTRUCT& c = pLine->m_LineCharacter.m_Color;
    EXPECT_EQ(c.nModel, COLOR_MODEL_RGB);
    EXPECT_EQ(c.nValue[0], 255);
    EXPECT_EQ(c.nValue[1], 0);
    auto pts = Points(*pLine);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[0].type, PL_MOVETO);
    EXPECT_DOUBLE_EQ(pts[0].x, 1.0);
    EXPECT_DOUBLE_EQ(pts[0].y, 2.0);
    EXPECT_EQ(pts[1].type, PL_LINETO);
    EXPECT_DOUBLE_EQ(pts[1].x, 1.5);
    EXPECT_DOUBLE_EQ(pts[1].y, -1.0);
}

TEST(ImportReader, FillRulesAndColourModels)
{
    struct Case {
        int rule, model;
        float c0;
        int kind;
        SHORT colourModel;
        SHORT first;
    };
    const Case cases[] = {
        {-1, 0, 0.5f, FILL_WINDING, COLOR_MODEL_RGB, 127}, // grey as equal parts of RGB
        {1, 1, 1.0f, FILL_EVENODD, COLOR_MODEL_RGB, 255},
        {0, 2, 0.2f, FILL_NONE, COLOR_MODEL_CMYK, 51},
        {7, 2, 2.0f, FILL_NONE, COLOR_MODEL_CMYK, 255}, // out of range: clamped
    };
    for (const Case& c : cases) {
        ImportBytes b;
        b.header().fill(c.rule, c.model, c.c0);
        TwoPoints(b);
        b.end();
        auto pItem = Read(b.s);
        auto* pLine = dynamic_cast<CPolyLine*>(pItem.get());
        ASSERT_NE(pLine, nullptr);
        EXPECT_EQ(pLine->m_FillStruct.m_nKind, c.kind) << c.rule;
        EXPECT_EQ(pLine->m_FillStruct.m_Color.nModel, c.colourModel) << c.model;
        EXPECT_EQ(pLine->m_FillStruct.m_Color.nValue[0], c.first) << c.model;
        if (c.model == 0) {
            EXPECT_EQ(pLine->m_FillStruct.m_Color.nValue[2], c.first);
        }
    }
}

TEST(ImportReader, PathElementsFollowTheMoveRules)
{
    ImportBytes b;
    b.header().fill(-1).list(9)
        .op(1, 5 * kUnit, 5 * kUnit)            // before any move: dropped
        .op(0, 0, 0)                            // replaced by the next move
        .op(0, kUnit, 0)
        .op(1, 2 * kUnit, 0)
        .curve(2 * kUnit, kUnit, 3 * kUnit, kUnit, 3 * kUnit, 0)
        .op(2, kUnit, 0)                        // close at its own point
        .op(1, 9 * kUnit, 9 * kUnit)            // after a close: dropped
        .op(0, 4 * kUnit, 4 * kUnit)
        .op(1, 5 * kUnit, 4 * kUnit)
        .noList().end();
    auto pItem = Read(b.s);
    auto* pLine = dynamic_cast<CPolyLine*>(pItem.get());
    ASSERT_NE(pLine, nullptr);
    auto pts = Points(*pLine);
    const int types[] = {PL_MOVETO, PL_LINETO, PL_BEZIERTO, PL_BEZIERTO, PL_BEZIERTO, PL_CLOSEFIGURE, PL_MOVETO, PL_LINETO};
    ASSERT_EQ(pts.size(), std::size(types));
    for (size_t i = 0; i < pts.size(); ++i)
        EXPECT_EQ(pts[i].type, types[i]) << i;
    EXPECT_DOUBLE_EQ(pts[0].x, 1.0);
    EXPECT_DOUBLE_EQ(pts[2].x, 2.0); // first control point
    EXPECT_DOUBLE_EQ(pts[2].y, 1.0);
    EXPECT_DOUBLE_EQ(pts[3].x, 3.0); // second control point
    EXPECT_DOUBLE_EQ(pts[4].y, 0.0); // end point
}

TEST(ImportReader, SeveralObjectsMakeAGroupAndUnknownKindsHaveNoBody)
{
    ImportBytes b;
    b.header().fill(1);
    TwoPoints(b);
    b.i32(9); // a kind outside 0-4: the next kind follows at once
    b.stroke(1, 0, 0, 10).list(2).op(0, 0, 0).op(1, 0, kUnit).list(1).op(0, 3, 3); // the clip list is read past
    b.end();
    auto pItem = Read(b.s);
    auto* pGroup = dynamic_cast<CGroupItem*>(pItem.get());
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->GetCount(), 2);
}

TEST(ImportReader, DamagedFilesThrowWithoutClaimingMemoryForTheirCounts)
{
    std::vector<std::string> damaged;
    {
        ImportBytes b; // cut short inside a point list
        b.header().fill(-1).list(2).op(0, 0, 0);
        damaged.push_back(b.s);
    }
    {
        ImportBytes b; // a count far beyond the data
        b.header().fill(-1).list(0x7FFFFFFF).op(0, 0, 0).op(1, 1, 1);
        damaged.push_back(b.s);
    }
    {
        ImportBytes b; // a text length far beyond the data
        b.header().i32(2).colour(0, 0).f(1).f(0).f(0).f(0).f(1).f(0).i32(0x7FFFFFF0);
        damaged.push_back(b.s);
    }
    {
        ImportBytes b; // cut short inside a stroke's attributes (the path read so far is freed)
        b.header().i32(0).colour(1, 1, 0, 0).f(1.0f).i32(0);
        damaged.push_back(b.s);
    }
    {
        ImportBytes b; // cut short inside a fill's colour
        b.header().i32(1).i32(0).i32(0).f(0.5f);
        damaged.push_back(b.s);
    }
    {
        ImportBytes b; // no end record
        b.header().fill(-1);
        TwoPoints(b);
        damaged.push_back(b.s);
    }
    for (const std::string& bytes : damaged) {
        bool bThrown = false;
        try {
            Read(bytes);
        } catch (CArchiveException* e) {
            bThrown = e->m_cause == CArchiveException::endOfFile;
            e->Delete();
        }
        EXPECT_TRUE(bThrown);
    }
}

// A picture record: size, path, corners R0 R1 R3 R2 and the image matrix m1 ... m6.
std::string PictureRecord(int w, int h, const std::string& path, const double r[8], const double m[6])
{
    std::string rec(272, '\0');
    auto put = [&](size_t at, const void* p, size_t n) { std::memcpy(rec.data() + at, p, n); };
    put(12, &w, 4);
    put(16, &h, 4);
    put(28, path.data(), path.size());
    for (int i = 0; i < 8; ++i)
        put(160 + 8 * i, &r[i], 8);
    for (int i = 0; i < 6; ++i)
        put(224 + 8 * i, &m[i], 8);
    ImportBytes b;
    b.header().i32(3);
    b.s += rec;
    b.end();
    return b.s;
}

TEST(ImportReader, PictureRecordPlacesALinkedPicture)
{
    // A picture drawn upside down into 144 x 72 pt at (10, 10), as an image matrix
    // [w 0 0 -h 0 h] gives it; the file is missing, so the object stays without pixels.
    const double r[8] = {10, 82, 154, 82, 10, 10, 154, 10};
    const double m[6] = {600, 0, 0, -300, 0, 300};
    auto pItem = Read(PictureRecord(600, 300, "/no/such/picture.tif", r, m));
    auto* pImage = dynamic_cast<CGImageItem*>(pItem.get());
    ASSERT_NE(pImage, nullptr);
    EXPECT_EQ(std::string(pImage->GetFileName()), "/no/such/picture.tif");
    const double expected[4][2] = {{10, 10}, {154, 10}, {154, 82}, {10, 82}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(pImage->GetCorner(i).x, expected[i][0], 1e-9) << i;
        EXPECT_NEAR(pImage->GetCorner(i).y, expected[i][1], 1e-9) << i;
    }
    // No size, or a path without its end: no picture, and the file reads on.
    EXPECT_EQ(Read(PictureRecord(0, 300, "/x.tif", r, m)), nullptr);
    EXPECT_EQ(Read(PictureRecord(600, 300, std::string(132, 'a'), r, m)), nullptr);
}

class ImportedTextTest : public ::testing::Test {
protected:
    CTextDefStyle m_Register; // the built-in font tables

    // A text record: black, the font matrix of a size-pt font, the text at (x, y) points.
    static std::string TextRecord(const std::string& font, float size, const std::string& text, float x, float y,
                                  float rotate = 0)
    {
        ImportBytes b;
        const float sc = size / 1000.0f;
        const float cs = std::cos(rotate), sn = std::sin(rotate);
        b.header().i32(2).colour(2, 0, 0, 0, 1);
        b.f(sc * cs).f(-sc * sn).f(0).f(sc * sn).f(sc * cs).f(0);
        b.str(font);
        b.f(1).f(0).f(0).f(0).f(1).f(0);
        b.str(text);
        b.i32(int(x * kUnit)).i32(int(y * kUnit));
        b.end();
        return b.s;
    }

    static std::vector<TEXT> Cells(const CTextItem& item)
    {
        CLockedCells cells(item.m_hText);
        return std::vector<TEXT>(cells.Get(), cells.Get() + item.m_nTextLen);
    }

    // The first cell with the code, from the start.
    static WORD ValueOf(const std::vector<TEXT>& cells, WORD code, int nth = 0)
    {
        for (const TEXT& t : cells)
            if (t.code == code && nth-- == 0)
                return t.value;
        return 0xFFFF;
    }
};

TEST_F(ImportedTextTest, TextRecordBecomesTypesetTextWithItsSizeColourAndCharacters)
{
    // "Ab" then a GBK double-byte character (0xB0 0xA1).
    auto pItem = Read(TextRecord("NoSuchFont-Bold", 12, "Ab\xB0\xA1", 100, 200));
    auto* pText = dynamic_cast<CTextItem*>(pItem.get());
    ASSERT_NE(pText, nullptr);
    auto cells = Cells(*pText);
    WORD lib = FONTLIB_LATINLIB, id = 0;
    ASSERT_TRUE(CTextDefStyle::FindFont(TRUE, lib, id, "Book"));
    EXPECT_EQ(ValueOf(cells, TC_FONT), WORD(lib * 0x800 + id)); // the fallback font
    EXPECT_EQ(ValueOf(cells, TC_XSIZE), 48);                    // 12 pt in quarter points
    EXPECT_EQ(ValueOf(cells, TC_YSIZE), 48);
    // The characters in order among the typeset cells, the double-byte one kept together.
    std::vector<WORD> chars;
    for (const TEXT& t : cells)
        if (t.code < 0x8000)
            chars.push_back(t.value);
    const std::vector<WORD> text = {'A', 'b', 0xB0A1};
    EXPECT_NE(std::search(chars.begin(), chars.end(), text.begin(), text.end()), chars.end());
    // The text box's top-left corner sits a text height above the position.
    const CSize size = pText->GetTextSize();
    EXPECT_GT(size.cy, 0);
    EXPECT_DOUBLE_EQ(pText->m_Matrix.tx, 100.0);
    EXPECT_NEAR(pText->m_Matrix.ty, 200.0 + size.cy * 72.0 / 742.0, 1e-9);
}

TEST_F(ImportedTextTest, EmptyTextMakesNothing)
{
    EXPECT_EQ(Read(TextRecord("x", 10, "", 0, 0)), nullptr);
}

} // namespace
