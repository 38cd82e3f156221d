// EPS files as the picture library reads them: the DOS EPS header (sections must lie within
// the file), the bounding box comment, the TIFF preview that epstool adds, and the clipping
// paths of the preview's image resources, judged against ImageMagick's reading of the same
// resources.
#include "outside/picfile/epsbbox.h"
#include "outside/picfile/epspreview.h"
#include "outside/general/imagefile.h"
#include "outside/general/memblock.h"
#include "platform/core/file.h"
#include "tests/support/runcommand.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

using testsupport::ReadFileBytes;
using testsupport::RunCommand;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

const std::string kBoxEps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 20 110 70\n%%EndComments\n"
                            "1 0 0 setrgbcolor 0 0 500 500 rectfill\n%%EOF\n";

std::string Le32(uint32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[size_t(i)] = char((v >> (8 * i)) & 0xFF);
    return s;
}

std::string Be16(int v)
{
    return std::string{char((v >> 8) & 0xFF), char(v & 0xFF)};
}

std::string Be32(int32_t v)
{
    std::string s;
    for (int i = 3; i >= 0; --i)
        s += char((uint32_t(v) >> (8 * i)) & 0xFF);
    return s;
}

// A DOS EPS header naming the sections as given, in a file of nSize bytes.
std::string DosHeader(uint32_t psOff, uint32_t psLen, uint32_t tiffOff, uint32_t tiffLen)
{
    return "\xC5\xD0\xD3\xC6" + Le32(psOff) + Le32(psLen) + Le32(0) + Le32(0) + Le32(tiffOff) + Le32(tiffLen) + "\xFF\xFF";
}

BOOL BoxOf(const std::string& path, float box[4])
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead))
        return FALSE;
    return ReadEpsBoundingBox(&file, box);
}

// A path resource of 8.24 fixed knots (x, y as fractions), the second knot a curve.
std::string PathResource(int nId)
{
    const auto point = [](double x, double y) { return Be32(int32_t(y * (1 << 24))) + Be32(int32_t(x * (1 << 24))); };
    std::string records = Be16(6) + std::string(24, '\0');
    records += Be16(0) + Be16(4) + std::string(22, '\0');
    const double knots[4][2] = {{0.25, 0.2}, {0.75, 0.2}, {0.75, 0.8}, {0.25, 0.8}};
    for (int i = 0; i < 4; ++i) {
        const double x = knots[i][0], y = knots[i][1];
        if (i == 1)
            records += Be16(1) + point(0.6, 0.1) + point(x, y) + point(0.8, 0.3);
        else
            records += Be16(2) + point(x, y) + point(x, y) + point(x, y);
    }
    // A second, open subpath of two straight knots.
    records += Be16(3) + Be16(2) + std::string(22, '\0');
    records += Be16(5) + point(0.1, 0.1) + point(0.1, 0.1) + point(0.1, 0.1);
    records += Be16(5) + point(0.2, 0.9) + point(0.2, 0.9) + point(0.2, 0.9);
    return "8BIM" + Be16(nId) + std::string("\x05" "clip1", 6) + Be32(int32_t(records.size())) + records;
}

struct Segment {
    char kind; // 'M', 'L' or 'C'
    std::vector<double> v;
};

// ImageMagick's SVG form of the paths: its commands with their numbers.
std::vector<Segment> ParseSvgPath(const std::string& svg)
{
    std::vector<Segment> out;
    const size_t at = svg.find("d=\"");
    if (at == std::string::npos)
        return out;
    std::istringstream in(svg.substr(at + 3, svg.find('"', at + 3) - at - 3));
    std::string token;
    while (in >> token) {
        if (token == "M" || token == "L" || token == "C" || token == "Z") {
            out.push_back({token[0], {}});
            continue;
        }
        if (!out.empty())
            out.back().v.push_back(std::stod(token));
    }
    return out;
}

} // namespace

TEST(EpsFiles, DosHeaderSectionsMustLieWithinTheFile)
{
    struct Case {
        uint32_t psOff, psLen, tiffOff, tiffLen;
        BOOL bValid;
    };
    const Case cases[] = {
        {30, 70, 0, 0, TRUE},        {30, 70, 100, 0, TRUE},     {30, 71, 0, 0, FALSE},
        {30, 10, 95, 10, FALSE},     {0xFFFFFFF0u, 0x20, 0, 0, FALSE}, {30, 0xFFFFFFFFu, 0, 0, FALSE},
    };
    for (const Case& c : cases) {
        const std::string head = DosHeader(c.psOff, c.psLen, c.tiffOff, c.tiffLen);
        DosEpsHeader header;
        EXPECT_EQ(ParseDosEpsHeader(reinterpret_cast<const BYTE*>(head.data()), head.size(), 100, header), c.bValid)
            << c.psOff << " " << c.psLen << " " << c.tiffOff << " " << c.tiffLen;
    }
    DosEpsHeader header;
    EXPECT_FALSE(ParseDosEpsHeader(reinterpret_cast<const BYTE*>(kBoxEps.data()), kBoxEps.size(), 1000, header));
}

TEST(EpsFiles, BoundingBoxComment)
{
    TempDir dir;
    struct Case {
        const char* name;
        std::string text;
        BOOL bFound;
        float box[4];
    };
    const Case cases[] = {
        {"plain.eps", kBoxEps, TRUE, {10, 20, 110, 70}},
        {"fraction.eps", "%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: -5.5 0 +20.25 30\r\n%%EndComments\r\n", TRUE,
         {-5.5f, 0, 20.25f, 30}},
        {"atend.eps",
         "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: (atend)\n%%EndComments\nshowpage\n%%Trailer\n%%BoundingBox: 1 2 3 4\n",
         TRUE, {1, 2, 3, 4}},
        // A box after the header comments belongs to an embedded file, not to this one.
        {"late.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%EndComments\n%%BoundingBox: 1 2 3 4\n", FALSE, {}},
        {"none.eps", "%!PS\nshowpage\n", FALSE, {}},
    };
    for (const Case& c : cases) {
        WriteFileBytes(dir.file(c.name), c.text);
        float box[4] = {};
        EXPECT_EQ(BoxOf(dir.file(c.name), box), c.bFound) << c.name;
        if (c.bFound) {
            for (int i = 0; i < 4; ++i)
                EXPECT_FLOAT_EQ(box[i], c.box[i]) << c.name;
        }
    }
}

// epstool adds a preview rendered by Ghostscript: the box is read from the PostScript
// section, the preview is 100 x 50 pixels of red.
TEST(EpsFiles, PreviewOfADosEps)
{
    TempDir dir;
    WriteFileBytes(dir.file("a.eps"), kBoxEps);
    int nExit = -1;
    RunCommand("epstool --quiet --add-tiff-preview --device tiff24nc '" + dir.file("a.eps") + "' '" + dir.file("b.eps") +
                   "' 2>&1",
               &nExit);
    ASSERT_EQ(nExit, 0);
    float box[4] = {};
    ASSERT_TRUE(BoxOf(dir.file("b.eps"), box));
    EXPECT_EQ(box[2], 110.0f);

    CEpsPreviewReader reader;
    ASSERT_TRUE(reader.OpenFile(dir.file("b.eps").c_str()));
    ASSERT_TRUE(reader.ReadHeader());
    EXPECT_EQ(reader.m_nWidth, 100);
    EXPECT_EQ(reader.m_nHeight, 50);
    EXPECT_FALSE(reader.HasClipInfo());
    int w = kImageFullSize, h = kImageFullSize;
    BYTE* pBits = reader.ReadPixels(&w, &h);
    ASSERT_NE(pBits, nullptr);
    const BYTE* pMiddle = pBits + size_t(25) * AlignRowBytes(100 * 24) + 50 * 3;
    EXPECT_EQ(pMiddle[2], 255);
    EXPECT_EQ(pMiddle[1], 0);
    EXPECT_EQ(pMiddle[0], 0);
    MemFree(pBits);

    // A plain EPS has no preview.
    CEpsPreviewReader plain;
    EXPECT_FALSE(plain.OpenFile(dir.file("a.eps").c_str()));
}

// The clipping paths of the preview are ImageMagick's: the same anchors and control points,
// straight where it draws a line. Resources outside 2000-2997 are no paths.
TEST(EpsFiles, ClipRecordsMatchImageMagick)
{
    TempDir dir;
    WriteFileBytes(dir.file("res.8bim"), PathResource(2000) + PathResource(3000));
    WriteFileBytes(dir.file("a.eps"), kBoxEps);
    int nExit = -1;
    RunCommand("convert -size 40x30 xc:white -profile 8BIM:'" + dir.file("res.8bim") + "' '" + dir.file("p.tif") +
                   "' 2>&1 && epstool --quiet --add-user-preview '" + dir.file("p.tif") + "' '" + dir.file("a.eps") +
                   "' '" + dir.file("c.eps") + "' 2>&1",
               &nExit);
    ASSERT_EQ(nExit, 0);
    const std::vector<Segment> truth =
        ParseSvgPath(RunCommand("identify -format '%[8BIM:1999,2998:#1]' '" + dir.file("p.tif") + "'"));
    ASSERT_FALSE(truth.empty());

    CEpsPreviewReader reader;
    ASSERT_TRUE(reader.OpenFile(dir.file("c.eps").c_str()));
    ASSERT_TRUE(reader.ReadHeader());
    ASSERT_TRUE(reader.HasClipInfo());
    ASSERT_TRUE(reader.ReadClipInfo());
    ASSERT_TRUE(reader.ReadClipPaths());
    ASSERT_EQ(reader.GetClipPathCount(), 2);

    // Our records in ImageMagick's terms, both subpaths one after the other.
    std::vector<Segment> ours;
    for (int r = 0; r < reader.GetClipPathCount(); ++r) {
        const BYTE* p = reader.GetClipPath(r);
        int32_t n = 0;
        std::memcpy(&n, p, 4);
        ASSERT_EQ(reader.GetClipPathSize(r), 4 + size_t(n) * kClipEntrySize);
        for (int k = 0; k < n; ++k) {
            double v[6];
            int16_t kind = 0;
            std::memcpy(v, p + 4 + k * kClipEntrySize, sizeof v);
            std::memcpy(&kind, p + 4 + k * kClipEntrySize + kClipEntryKindOffset, sizeof kind);
            if (k == 0)
                ours.push_back({'M', {v[4], v[5]}});
            else if (kind == kClipKindLine)
                ours.push_back({'L', {v[4], v[5]}});
            else
                ours.push_back({'C', {v[0], v[1], v[2], v[3], v[4], v[5]}});
        }
    }
    ASSERT_EQ(ours.size(), truth.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(ours[i].kind, truth[i].kind) << i;
        ASSERT_EQ(ours[i].v.size(), truth[i].v.size()) << i;
        for (size_t j = 0; j < ours[i].v.size(); ++j)
            EXPECT_NEAR(ours[i].v[j], truth[i].v[j], 0.01) << i << " " << j;
    }
}
