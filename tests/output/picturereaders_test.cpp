// The picture readers judged by ImageMagick: it writes each format in each colour mode and
// decodes the same files; our planes must hold its samples (exactly for lossless files, within
// 2 for JPEG). Also the facts of the header (mode, resolution), reduced reads, and files cut
// short or naming another format, which must fail without harm.
#include "outside/general/imagefile.h"
#include "outside/general/memblock.h"
#include "outside/general/progress.h"
#include "outside/picfile/imagereader.h"
#include "tests/support/runcommand.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using testsupport::ReadFileBytes;
using testsupport::RunCommand;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

// An odd width, so that rows are padded.
constexpr int kW = 23;
constexpr int kH = 17;

struct ReaderCase {
    const char* name;       // the file name, its extension choosing the format
    const char* convertArgs; // between the raw input and the output
    int nMode;
    const char* oracle;     // ImageMagick's raw form of the decoded samples
    int nTolerance;
};

const ReaderCase kCases[] = {
    {"rgb.bmp", "-type TrueColor BMP3:", IMAGE_MODE_RGB, "rgb", 0},
    {"grey.bmp", "-colorspace Gray -type Palette BMP3:", IMAGE_MODE_GRAY, "gray", 0},
    {"bilevel.bmp", "-colorspace Gray -threshold 50% -type Bilevel BMP3:", IMAGE_MODE_BW, "gray", 0},
    {"rle8.bmp", "-colors 64 -type Palette -compress RLE BMP3:", IMAGE_MODE_RGB, "rgb", 0},
    {"plain.tga", "-compress None ", IMAGE_MODE_RGB, "rgb", 0},
    {"runs.tga", "-compress RLE ", IMAGE_MODE_RGB, "rgb", 0},
    {"grey.tga", "-colorspace Gray -type Grayscale ", IMAGE_MODE_GRAY, "gray", 0},
    {"rgb.jpg", "-quality 95 ", IMAGE_MODE_RGB, "rgb", 2},
    {"grey.jpg", "-colorspace Gray -type Grayscale -quality 95 ", IMAGE_MODE_GRAY, "gray", 2},
    {"cmyk.jpg", "-colorspace CMYK -quality 95 ", IMAGE_MODE_CMYK, "cmyk", 2},
};

class PictureReaderTest : public ::testing::Test {
protected:
    // A smooth pattern, so that JPEG keeps it closely.
    std::string MakeFile(const std::string& name, const std::string& args)
    {
        std::string raw;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < 3; ++c)
                    raw += char((x * 9 + y * 5 + c * 70) % 256);
        WriteFileBytes(m_dir.file("pattern.rgb"), raw);
        const std::string path = m_dir.file(name);
        int nExit = -1;
        RunCommand("convert -size " + std::to_string(kW) + "x" + std::to_string(kH) + " -depth 8 rgb:'" +
                       m_dir.file("pattern.rgb") + "' " + args + "'" + path + "' 2>&1",
                   &nExit);
        EXPECT_EQ(nExit, 0) << name;
        return path;
    }

    // ImageMagick keeps a TGA's rows as they lie in the file and only notes their order, so
    // the picture as the file means it is its decoding turned upright.
    std::string Oracle(const std::string& path, const std::string& kind)
    {
        int nExit = -1;
        RunCommand("convert '" + path + "' -auto-orient -depth 8 " + kind + ":'" + m_dir.file("oracle.raw") + "' 2>&1", &nExit);
        EXPECT_EQ(nExit, 0);
        return ReadFileBytes(m_dir.file("oracle.raw"));
    }

    TempDir m_dir;
};

std::unique_ptr<CImageReader> OpenReader(const std::string& path)
{
    std::unique_ptr<CImageReader> pReader(CreateImageReader(IGetFileFormat(path.c_str()), path.c_str()));
    if (pReader == nullptr || !pReader->OpenFile(path.c_str()) || !pReader->ReadHeader())
        return nullptr;
    return pReader;
}

// The planes of the picture at full resolution, rows of AlignRowBytes(width x 8).
std::vector<std::vector<BYTE>> ReadPlanes(CImageReader& reader)
{
    const int nRow = int(AlignRowBytes(static_cast<long long>(reader.m_nWidth) * 8));
    std::vector<std::vector<BYTE>> planes(size_t(reader.m_nChannels), std::vector<BYTE>(size_t(nRow) * reader.m_nHeight));
    reader.SetRowBytes(nRow);
    for (int c = 0; c < reader.m_nChannels; ++c)
        reader.SetChannelTarget(c, planes[size_t(c)].data());
    reader.m_bUserPlanes = TRUE;
    if (!reader.ReadChannels())
        return {};
    return planes;
}

} // namespace

TEST_F(PictureReaderTest, PlanesHoldWhatImageMagickDecodes)
{
    for (const ReaderCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = MakeFile(c.name, c.convertArgs);
        const auto pReader = OpenReader(path);
        ASSERT_NE(pReader, nullptr);
        EXPECT_EQ(pReader->m_nWidth, kW);
        EXPECT_EQ(pReader->m_nHeight, kH);
        EXPECT_EQ(pReader->m_nColorMode, c.nMode);
        const auto planes = ReadPlanes(*pReader);
        ASSERT_EQ(planes.size(), size_t(pReader->m_nChannels));
        const std::string truth = Oracle(path, c.oracle);
        const size_t nChannels = planes.size();
        ASSERT_EQ(truth.size(), size_t(kW) * kH * nChannels);
        const size_t nRow = AlignRowBytes(kW * 8);
        int nWorst = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                for (size_t ch = 0; ch < nChannels; ++ch) {
                    const int want = BYTE(truth[(size_t(y) * kW + size_t(x)) * nChannels + ch]);
                    const int got = planes[ch][size_t(y) * nRow + size_t(x)];
                    nWorst = std::max(nWorst, std::abs(want - got));
                }
        EXPECT_LE(nWorst, c.nTolerance);
    }
}

// The screen's pixels are the planes as bottom-up blue-green-red rows, reduced by the nearest
// pixel when a smaller size is asked for.
TEST_F(PictureReaderTest, DisplayPixelsAreTheReducedPlanes)
{
    // A reader of whole pictures, and two read band by band (strips of two rows, JPEG lines).
    const std::pair<const char*, const char*> files[] = {
        {"shown.tga", ""}, {"shown.tif", "-compress LZW -define tiff:rows-per-strip=2 "}, {"shown.jpg", "-quality 95 "}};
    for (const auto& [name, args] : files) {
        SCOPED_TRACE(name);
        const std::string path = MakeFile(name, args);
        const auto pReader = OpenReader(path);
        ASSERT_NE(pReader, nullptr);
        const auto planes = ReadPlanes(*pReader);
        ASSERT_EQ(planes.size(), 3u);
        struct Ask {
            int w, h, wantW, wantH;
        };
        for (const Ask a : {Ask{kImageFullSize, kImageFullSize, kW, kH}, Ask{10, 10, 10, 7}, Ask{100, 100, kW, kH}}) {
            const auto pAgain = OpenReader(path);
            int w = a.w, h = a.h;
            BYTE* pBits = pAgain->ReadPixels(&w, &h);
            ASSERT_NE(pBits, nullptr);
            EXPECT_EQ(w, a.wantW);
            EXPECT_EQ(h, a.wantH);
            const size_t nStride = AlignRowBytes(w * 24), nPlaneRow = AlignRowBytes(kW * 8);
            for (int y : {0, h / 2, h - 1})
                for (int x : {0, w / 2, w - 1}) {
                    const size_t sx = size_t(x) * kW / w, sy = size_t(y) * kH / h;
                    const BYTE* px = pBits + size_t(h - 1 - y) * nStride + size_t(x) * 3;
                    EXPECT_EQ(px[2], planes[0][sy * nPlaneRow + sx]);
                    EXPECT_EQ(px[1], planes[1][sy * nPlaneRow + sx]);
                    EXPECT_EQ(px[0], planes[2][sy * nPlaneRow + sx]);
                }
            MemFree(pBits);
        }
    }
}

TEST_F(PictureReaderTest, ResolutionComesFromTheFile)
{
    struct Case {
        const char* name;
        const char* args;
        float fX;
        int nUnit;
    };
    const Case cases[] = {
        {"dpi.jpg", "-units PixelsPerInch -density 300 ", 300.0f, IMAGE_RESUNIT_INCH},
        {"dpcm.bmp", "-units PixelsPerCentimeter -density 40 BMP3:", 40.0f, IMAGE_RESUNIT_CM},
        // No resolution: 72 dots per inch.
        {"none.tga", "", 72.0f, IMAGE_RESUNIT_INCH},
        {"none.bmp", "-units Undefined -density 0 BMP3:", 72.0f, IMAGE_RESUNIT_INCH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pReader = OpenReader(MakeFile(c.name, c.args));
        ASSERT_NE(pReader, nullptr);
        EXPECT_NEAR(pReader->m_fXResolution, c.fX, 0.01);
        EXPECT_NEAR(pReader->m_fYResolution, c.fX, 0.01);
        EXPECT_EQ(pReader->m_nResolutionUnit, c.nUnit);
    }
}

// Files cut short are read without reaching past their data (the sanitizers watch): our own
// TGA reader refuses them, as it refuses runs whose counts reach past the end, and so does the
// bitmap reader (rows missing, or a run-length picture without its end), where the decoder
// underneath would fill the rest with black, and the JPEG reader, where libjpeg would fill
// them with grey. A fax file has no reader.
TEST_F(PictureReaderTest, DamagedFilesAreReadSafely)
{
    const struct {
        const char* name;
        const char* args;
        bool bRefused;
    } cuts[] = {
        {"cut.tga", "", true},
        {"cut.jpg", "", true},
        {"cut.bmp", "BMP3:", true},
        {"cutrle.bmp", "-colors 64 -type Palette -compress RLE BMP3:", true},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.name);
        const std::string path = MakeFile(cut.name, cut.args);
        const std::string whole = ReadFileBytes(path);
        WriteFileBytes(path, whole.substr(0, whole.size() / 2));
        const auto pReader = OpenReader(path);
        if (pReader == nullptr)
            continue;
        const auto planes = ReadPlanes(*pReader);
        if (cut.bRefused)
            EXPECT_TRUE(planes.empty());
    }
    std::string tga(18, '\0');
    tga[2] = 10;
    tga[12] = 100;
    tga[14] = 100;
    tga[16] = 24;
    tga += std::string(1, char(0xFF)) + "abc";
    WriteFileBytes(m_dir.file("runs.tga"), tga);
    const auto pRuns = OpenReader(m_dir.file("runs.tga"));
    ASSERT_NE(pRuns, nullptr);
    EXPECT_TRUE(ReadPlanes(*pRuns).empty());
    EXPECT_EQ(CreateImageReader(IMAGE_FORMAT_AWD, "fax.awd"), nullptr);
    // A height of the most negative int (rows top first) has no positive twin: refused.
    std::string bmp = "BM" + std::string(52, '\0');
    bmp[10] = 54;
    bmp[14] = 40;
    bmp[18] = 1;
    bmp[25] = char(0x80);
    bmp[26] = 1;
    bmp[28] = 24;
    WriteFileBytes(m_dir.file("tall.bmp"), bmp + std::string(4, '\0'));
    EXPECT_EQ(OpenReader(m_dir.file("tall.bmp")), nullptr);
}

namespace {

// A little-endian TIFF of one uncompressed strip, written tag by tag as a hostile file would be:
// nothing ties the declared samples to what the photometric needs.
std::string CraftedTiff(int nPhotometric, int nSamples, int nBits, int nPlanar)
{
    constexpr int kWidth = 5, kHeight = 3;
    const std::vector<std::pair<int, int>> tags = {
        {256, kWidth}, {257, kHeight}, {258, nBits}, {259, 1}, {262, nPhotometric}, {273, 0},
        {277, nSamples}, {278, kHeight}, {279, 0}, {284, nPlanar}};
    const int nData = 8 + 2 + int(tags.size()) * 12 + 4;
    const int nBytes = kWidth * kHeight * nSamples * nBits / 8;
    std::string out = "II";
    const auto put16 = [&](int v) { out += char(v & 0xFF); out += char((v >> 8) & 0xFF); };
    const auto put32 = [&](int v) { put16(v & 0xFFFF); put16((v >> 16) & 0xFFFF); };
    put16(42);
    put32(8);
    put16(int(tags.size()));
    for (const auto& [nTag, nValue] : tags) {
        const bool bLong = nTag == 273 || nTag == 279;
        put16(nTag);
        put16(bLong ? 4 : 3);
        put32(1);
        const int v = nTag == 273 ? nData : nTag == 279 ? nBytes : nValue;
        bLong ? put32(v) : (put16(v), put16(0));
    }
    put32(0);
    for (int i = 0; i < nBytes; ++i)
        out += char(i * 37);
    return out;
}

} // namespace

// A colour picture declaring fewer samples a pixel than its colour mode reads (an RGB picture
// of one sample) has rows too short for the reader: the header is refused, in every path
// that reads rows, while the same picture with its samples reads.
TEST_F(PictureReaderTest, TiffWithTooFewSamplesForItsColoursIsRefused)
{
    constexpr int kRGB = 2, kYCbCr = 6, kContig = 1, kSeparate = 2;
    const struct {
        const char* name;
        int nPhotometric, nSamples, nBits, nPlanar;
        bool bReads;
    } cases[] = {
        {"rgb, one 8-bit sample", kRGB, 1, 8, kContig, false},
        {"rgb, two 16-bit samples", kRGB, 2, 16, kContig, false},
        {"rgb, one sample in planes", kRGB, 1, 8, kSeparate, false},
        {"ycbcr, one sample", kYCbCr, 1, 8, kContig, false},
        {"rgb, three 8-bit samples", kRGB, 3, 8, kContig, true},
        {"rgb, three 16-bit samples", kRGB, 3, 16, kContig, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir.file("crafted.tif");
        WriteFileBytes(path, CraftedTiff(c.nPhotometric, c.nSamples, c.nBits, c.nPlanar));
        const auto pReader = OpenReader(path);
        if (!c.bReads) {
            // Refused at the header, or (ReadPlanes) nothing read past the rows.
            if (pReader != nullptr)
                EXPECT_TRUE(ReadPlanes(*pReader).empty());
            EXPECT_EQ(pReader, nullptr);
            continue;
        }
        ASSERT_NE(pReader, nullptr);
        EXPECT_EQ(pReader->m_nColorMode, IMAGE_MODE_RGB);
        EXPECT_FALSE(ReadPlanes(*pReader).empty());
    }
}

namespace {

// A TIFF entry: a tag of shorts (type 3) or longs (type 4).
struct TiffEntry {
    int nTag;
    int nType;
    std::vector<uint32_t> values;
};
constexpr int kShort = 3, kLong = 4;
// Where HostileTiff puts the pixel bytes.
constexpr uint32_t kDataAt = 8;

// A little-endian TIFF written entry by entry, as a hostile file is: the header, the pixel
// bytes at kDataAt, the directory, then the values that do not fit their entries. Nothing
// ties the entries to each other or to the bytes.
std::string HostileTiff(std::vector<TiffEntry> entries, const std::string& data)
{
    std::sort(entries.begin(), entries.end(), [](const TiffEntry& a, const TiffEntry& b) { return a.nTag < b.nTag; });
    std::string out = "II";
    const auto put16 = [&](std::string& to, uint32_t v) { to += char(v & 0xFF); to += char((v >> 8) & 0xFF); };
    const auto put32 = [&](std::string& to, uint32_t v) { put16(to, v & 0xFFFF); put16(to, v >> 16); };
    const uint32_t nDir = kDataAt + uint32_t((data.size() + 1) / 2 * 2);
    put16(out, 42);
    put32(out, nDir);
    out += data;
    out.resize(nDir, '\0');
    uint32_t nExtraAt = nDir + 2 + uint32_t(entries.size()) * 12 + 4;
    std::string extra;
    put16(out, uint32_t(entries.size()));
    for (const TiffEntry& e : entries) {
        put16(out, uint32_t(e.nTag));
        put16(out, uint32_t(e.nType));
        put32(out, uint32_t(e.values.size()));
        std::string values;
        for (uint32_t v : e.values)
            e.nType == kShort ? put16(values, v) : put32(values, v);
        if (values.size() <= 4) {
            values.resize(4, '\0');
            out += values;
            continue;
        }
        put32(out, nExtraAt + uint32_t(extra.size()));
        extra += values;
    }
    put32(out, 0);
    return out + extra;
}

// Strips or tiles of nBytes each, one after another from kDataAt: their offsets and counts.
std::vector<TiffEntry> Blocks(int nOffsetTag, int nCountTag, int nBlocks, uint32_t nBytes)
{
    TiffEntry offsets{nOffsetTag, kLong, {}}, counts{nCountTag, kLong, {}};
    for (int i = 0; i < nBlocks; ++i) {
        offsets.values.push_back(kDataAt + uint32_t(i) * nBytes);
        counts.values.push_back(nBytes);
    }
    return {offsets, counts};
}

std::vector<TiffEntry> Joined(std::vector<TiffEntry> a, const std::vector<TiffEntry>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An 8-bit grey picture of w x h in strips of one row (tags 273, 279 to add).
std::vector<TiffEntry> GreyRows(uint32_t w, uint32_t h, uint32_t nCompression = 1)
{
    return {{256, kLong, {w}}, {257, kLong, {h}}, {258, kShort, {8}}, {259, kShort, {nCompression}},
            {262, kShort, {1}}, {277, kShort, {1}}, {278, kLong, {1}}};
}

// A sample pattern of n bytes.
std::string Samples(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += char(i * 37 + i / 7);
    return s;
}

} // namespace

// TIFFs that lie about their picture: a size far beyond what their bytes can decode into
// (per compression: none byte for byte, Deflate at most 4,096 bytes a byte, a fax code eight
// rows a byte), strips or tiles missing, sharing their bytes or lying over the header, a
// palette without its colours. Each is refused at its header, before anything is allocated
// for it; the same layouts whole read as before.
TEST_F(PictureReaderTest, TiffThatLiesAboutItsPictureIsRefusedAtItsHeader)
{
    constexpr uint32_t kHuge = 100000;
    const std::string sBlock = Samples(500);
    const auto huge = [&](uint32_t nCompression, uint32_t nBits) {
        std::vector<TiffEntry> e = {{256, kLong, {kHuge}},        {257, kLong, {kHuge}},  {258, kShort, {nBits}},
                                    {259, kShort, {nCompression}}, {262, kShort, {1}},     {273, kLong, {kDataAt}},
                                    {277, kShort, {1}},            {278, kLong, {kHuge}},  {279, kLong, {500}}};
        return HostileTiff(e, sBlock);
    };
    // 64 x 64 grey in tiles of 16 x 16: 16 tiles of 256 bytes.
    const auto tiled = [&](int nTiles) {
        std::vector<TiffEntry> e = {{256, kLong, {64}}, {257, kLong, {64}}, {258, kShort, {8}}, {259, kShort, {1}},
                                    {262, kShort, {1}}, {277, kShort, {1}}, {322, kLong, {16}}, {323, kLong, {16}}};
        return HostileTiff(Joined(e, Blocks(324, 325, nTiles, 256)), Samples(16 * 256));
    };
    // 16 x 16 RGB in planes, strips of one row: 48 strips of 16 bytes.
    const auto planar = [&](int nStrips) {
        std::vector<TiffEntry> e = {{256, kLong, {16}}, {257, kLong, {16}}, {258, kShort, {8, 8, 8}}, {259, kShort, {1}},
                                    {262, kShort, {2}}, {277, kShort, {3}}, {278, kLong, {1}},        {284, kShort, {2}}};
        return HostileTiff(Joined(e, Blocks(273, 279, nStrips, 16)), Samples(48 * 16));
    };
    // 4 x 4 palette picture of 8 bits, with or without its colour map.
    const auto palette = [&](bool bMap) {
        std::vector<TiffEntry> e = {{256, kLong, {4}}, {257, kLong, {4}}, {258, kShort, {8}},  {259, kShort, {1}},
                                    {262, kShort, {3}}, {277, kShort, {1}}, {278, kLong, {4}}, {273, kLong, {kDataAt}},
                                    {279, kLong, {16}}};
        if (bMap) {
            TiffEntry map{320, kShort, {}};
            for (uint32_t i = 0; i < 3 * 256; ++i)
                map.values.push_back(i * 85 % 65536);
            e.push_back(map);
        }
        return HostileTiff(e, Samples(16));
    };
    // 4 x 4 grey in four strips of one row at the offsets given.
    const auto strips = [&](std::vector<uint32_t> offsets) {
        return HostileTiff(Joined(GreyRows(4, 4), {{273, kLong, offsets}, {279, kLong, {4, 4, 4, 4}}}), Samples(16));
    };
    const struct {
        const char* name;
        std::string bytes;
        bool bReads;
    } cases[] = {
        {"100000 x 100000 in 500 bytes, uncompressed", huge(1, 8), false},
        {"100000 x 100000 in 500 bytes, Deflate", huge(8, 8), false},
        {"100000 x 100000 in 500 bytes, LZW", huge(5, 8), false},
        {"100000 x 100000 in 500 bytes, PackBits", huge(32773, 8), false},
        {"100000 x 100000 in 500 bytes, fax", huge(4, 1), false},
        {"3 of 16 tiles", tiled(3), false},
        {"16 tiles", tiled(16), true},
        {"16 of 48 strips in planes", planar(16), false},
        {"48 strips in planes", planar(48), true},
        {"palette without its colour map", palette(false), false},
        {"palette with its colour map", palette(true), true},
        {"strip offsets all 0", strips({0, 0, 0, 0}), false},
        {"strip offsets all equal", strips({8, 8, 8, 8}), false},
        {"strip offsets overlapping", strips({8, 10, 16, 20}), false},
        {"strips one after another", strips({8, 12, 16, 20}), true},
        {"strips apart, out of order", strips({16, 8, 20, 12}), true},
    };
    const std::string path = m_dir.file("hostile.tif");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path, c.bytes);
        const auto pReader = OpenReader(path);
        if (!c.bReads) {
            EXPECT_EQ(pReader, nullptr);
            continue;
        }
        ASSERT_NE(pReader, nullptr);
        EXPECT_FALSE(ReadPlanes(*pReader).empty());
        int w = kImageFullSize, h = kImageFullSize;
        BYTE* pBits = pReader->ReadPixels(&w, &h);
        EXPECT_NE(pBits, nullptr);
        MemFree(pBits);
    }
}

// JPEGs that lie: cut short (a little, or to their first 1,000 bytes), coded data garbled, or
// a header claiming 65,500 rows that a few hundred bytes cannot code (at least one bit a block
// of 8 x 8). libjpeg would give each as a whole picture, filled with grey; each is refused,
// by the header or by the planes, the screen's pixels and the bands alike.
TEST_F(PictureReaderTest, JpegCutShortOrGarbledIsRefused)
{
    const std::string source = m_dir.file("noise.jpg");
    int nExit = -1;
    RunCommand("convert -seed 7 -size 300x200 xc:gray +noise Random -quality 90 '" + source + "' 2>&1", &nExit);
    ASSERT_EQ(nExit, 0);
    const std::string whole = ReadFileBytes(source);
    ASSERT_GT(whole.size(), 20000u);
    std::string garbled = whole;
    uint32_t nNoise = 1;
    for (size_t i = whole.size() / 2; i < whole.size() / 2 + 300; ++i) {
        nNoise = nNoise * 1103515245u + 12345u;
        garbled[i] = char(nNoise >> 16);
    }
    // A grey 120 x 8 picture whose frame header is made to claim 65,500 rows.
    const std::string small = m_dir.file("small.jpg");
    RunCommand("convert -size 120x8 gradient: -quality 75 '" + small + "' 2>&1", &nExit);
    ASSERT_EQ(nExit, 0);
    std::string tall = ReadFileBytes(small);
    const size_t nFrame = tall.find("\xFF\xC0");
    ASSERT_NE(nFrame, std::string::npos);
    tall[nFrame + 5] = char(65500 >> 8);
    tall[nFrame + 6] = char(65500 & 0xFF);
    const struct {
        const char* name;
        std::string bytes;
        bool bReads;
    } cases[] = {
        {"whole", whole, true},
        {"first 1,000 bytes", whole.substr(0, 1000), false},
        {"nine tenths", whole.substr(0, whole.size() * 9 / 10), false},
        {"garbled in the middle", garbled, false},
        {"claiming 120 x 65500 in a few hundred bytes", tall, false},
    };
    const std::string path = m_dir.file("hostile.jpg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path, c.bytes);
        const auto pReader = OpenReader(path);
        if (pReader == nullptr) {
            EXPECT_FALSE(c.bReads);
            continue;
        }
        EXPECT_EQ(!ReadPlanes(*pReader).empty(), c.bReads);
        const auto pShown = OpenReader(path);
        int w = 100, h = 100;
        BYTE* pBits = pShown->ReadPixels(&w, &h);
        EXPECT_EQ(pBits != nullptr, c.bReads);
        MemFree(pBits);
    }
}

namespace {

// A noisy grey picture written by libjpeg itself, arithmetic-coded (ImageMagick cannot write
// arithmetic coding): its data runs to its last row of blocks.
std::string ArithmeticJpeg(int nWidth, int nHeight, bool bProgressive)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* pOut = nullptr;
    unsigned long nOut = 0;
    jpeg_mem_dest(&cinfo, &pOut, &nOut);
    cinfo.image_width = JDIMENSION(nWidth);
    cinfo.image_height = JDIMENSION(nHeight);
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    cinfo.arith_code = TRUE;
    if (bProgressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(nWidth));
    uint32_t nNoise = 1;
    while (cinfo.next_scanline < cinfo.image_height) {
        for (JSAMPLE& v : row) {
            nNoise = nNoise * 1103515245u + 12345u;
            v = JSAMPLE(nNoise >> 16);
        }
        JSAMPROW pRow = row.data();
        jpeg_write_scanlines(&cinfo, &pRow, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::string bytes(reinterpret_cast<const char*>(pOut), nOut);
    std::free(pOut);
    jpeg_destroy_compress(&cinfo);
    return bytes;
}

// A reader whose header was read or refused: the caller looks at GetRefusal either way.
std::unique_ptr<CImageReader> ReaderOf(const std::string& path, bool* pbHeader)
{
    std::unique_ptr<CImageReader> pReader(CreateImageReader(IGetFileFormat(path.c_str()), path.c_str()));
    *pbHeader = pReader != nullptr && pReader->OpenFile(path.c_str()) && pReader->ReadHeader();
    return pReader;
}

// ImageMagick's grey samples of a file, and the worst difference from the planes' first.
int WorstGreyDifference(const std::vector<std::vector<BYTE>>& planes, const std::string& truth, int nWidth, int nHeight)
{
    const size_t nRow = AlignRowBytes(static_cast<long long>(nWidth) * 8);
    if (planes.empty() || truth.size() != size_t(nWidth) * size_t(nHeight))
        return 256;
    int nWorst = 0;
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            nWorst = std::max(nWorst, std::abs(int(BYTE(truth[size_t(y) * size_t(nWidth) + size_t(x)])) -
                                               int(planes[0][size_t(y) * nRow + size_t(x)])));
    return nWorst;
}

// Where the scan's coded data of a JPEG starts: after the start-of-scan segment.
size_t ScanDataAt(const std::string& jpeg)
{
    const size_t nScan = jpeg.find("\xFF\xDA");
    return nScan == std::string::npos ? 0 : nScan + 2 + (size_t(BYTE(jpeg[nScan + 2])) << 8 | BYTE(jpeg[nScan + 3]));
}

const std::string kEndMarker = "\xFF\xD9";

} // namespace

// The arithmetic decoder reads zeros past the end of its data without a warning: a file cut
// short and closed with an end marker (or with nothing), or a header claiming 16000 x 16000
// with no data at all, would come in whole-looking. Each is refused with the reason; whole
// files, sequential and progressive, read as ImageMagick decodes them.
TEST_F(PictureReaderTest, ArithmeticJpegWithoutAllItsDataIsRefused)
{
    // Tall enough that a cut at 95 % leaves rows of blocks to decode (within the last row,
    // where a whole picture's data may end too, a cut is not told).
    constexpr int kWide = 64, kTall = 640;
    const std::string path = m_dir.file("arith.jpg");
    for (const bool bProgressive : {false, true}) {
        SCOPED_TRACE(bProgressive ? "progressive" : "sequential");
        const std::string whole = ArithmeticJpeg(kWide, kTall, bProgressive);
        WriteFileBytes(path, whole);
        bool bHeader = false;
        auto pWhole = ReaderOf(path, &bHeader);
        ASSERT_TRUE(bHeader);
        EXPECT_EQ(WorstGreyDifference(ReadPlanes(*pWhole), Oracle(path, "gray"), kWide, kTall), 0);
        const size_t nData = ScanDataAt(whole);
        ASSERT_GT(nData, 0u);
        for (const int nPercent : {10, 50, 95}) {
            for (const bool bClosed : {false, true}) {
                SCOPED_TRACE(std::to_string(nPercent) + (bClosed ? "%, closed" : "%"));
                const size_t nCut = nData + (whole.size() - nData) * size_t(nPercent) / 100;
                WriteFileBytes(path, whole.substr(0, nCut) + (bClosed ? kEndMarker : ""));
                auto pCut = ReaderOf(path, &bHeader);
                ASSERT_TRUE(bHeader);
                EXPECT_TRUE(ReadPlanes(*pCut).empty());
                EXPECT_EQ(std::string(pCut->GetRefusal()), kImagePixelsMissingText);
                auto pShown = ReaderOf(path, &bHeader);
                int w = 50, h = 50;
                EXPECT_EQ(pShown->ReadPixels(&w, &h), nullptr);
                EXPECT_EQ(std::string(pShown->GetRefusal()), kImagePixelsMissingText);
            }
        }
    }
    // The frame header made to claim 16000 x 16000, the scan's data left out.
    std::string empty = ArithmeticJpeg(16, 16, false);
    const size_t nFrame = empty.find("\xFF\xC9");
    ASSERT_NE(nFrame, std::string::npos);
    for (const size_t at : {nFrame + 5, nFrame + 7}) {
        empty[at] = char(16000 >> 8);
        empty[at + 1] = char(16000 & 0xFF);
    }
    empty = empty.substr(0, ScanDataAt(empty)) + kEndMarker;
    EXPECT_LT(empty.size(), 200u);
    WriteFileBytes(path, empty);
    bool bHeader = false;
    auto pEmpty = ReaderOf(path, &bHeader);
    ASSERT_TRUE(bHeader);
    int w = 100, h = 100;
    EXPECT_EQ(pEmpty->ReadPixels(&w, &h), nullptr);
    EXPECT_EQ(std::string(pEmpty->GetRefusal()), kImagePixelsMissingText);
}

// A few stray bytes between a whole picture's data and its end marker (libjpeg warns of
// "extraneous bytes"; every viewer shows the picture) are passed over: the picture reads, in
// planes and for the screen, as ImageMagick decodes it. Garbled data still does not
// (JpegCutShortOrGarbledIsRefused).
TEST_F(PictureReaderTest, JpegWithStrayBytesBeforeItsEndOpens)
{
    const std::string source = m_dir.file("noise.jpg");
    int nExit = -1;
    RunCommand("convert -seed 7 -size 300x200 xc:gray +noise Random -colorspace Gray -quality 90 '" + source + "' 2>&1",
               &nExit);
    ASSERT_EQ(nExit, 0);
    std::string bytes = ReadFileBytes(source);
    ASSERT_EQ(bytes.substr(bytes.size() - 2), kEndMarker);
    bytes.insert(bytes.size() - 2, std::string("\x00\x00\x00\x00\x00", 5));
    const std::string path = m_dir.file("stray.jpg");
    WriteFileBytes(path, bytes);
    bool bHeader = false;
    auto pReader = ReaderOf(path, &bHeader);
    ASSERT_TRUE(bHeader);
    EXPECT_LE(WorstGreyDifference(ReadPlanes(*pReader), Oracle(path, "gray"), 300, 200), 1);
    auto pShown = ReaderOf(path, &bHeader);
    int w = kImageFullSize, h = kImageFullSize;
    BYTE* pBits = pShown->ReadPixels(&w, &h);
    EXPECT_NE(pBits, nullptr);
    MemFree(pBits);
}

// libjpeg here decodes 8-bit samples only: a JPEG of 12 bits a sample is refused with a
// message that says so (the frame header of an 8-bit file made to claim 12 bits).
TEST_F(PictureReaderTest, TwelveBitJpegIsRefusedWithItsReason)
{
    const std::string path = m_dir.file("twelve.jpg");
    int nExit = -1;
    RunCommand("convert -size 40x30 gradient: -quality 90 '" + path + "' 2>&1", &nExit);
    ASSERT_EQ(nExit, 0);
    std::string bytes = ReadFileBytes(path);
    const size_t nFrame = bytes.find("\xFF\xC0");
    ASSERT_NE(nFrame, std::string::npos);
    bytes[nFrame + 4] = 12;
    WriteFileBytes(path, bytes);
    bool bHeader = true;
    auto pReader = ReaderOf(path, &bHeader);
    EXPECT_FALSE(bHeader);
    EXPECT_NE(std::string(pReader->GetRefusal()).find("12 bits"), std::string::npos) << pReader->GetRefusal();
}

// Blank fax pages of a size the program cannot hold or wait for pass the fax check (eight rows
// a byte ignores the width): 2,147,483,647 x 8 pixels in 138 bytes, whose rows no int counts,
// and 1,000,000 x 8,000 in a kilobyte. Each is refused at its header with a message giving
// its size and the limits; a blank page within them opens white.
TEST_F(PictureReaderTest, FaxPagesPastTheLimitsAreRefusedWithTheirSize)
{
    // A blank row of Group 4 is one bit (vertical mode, no change), the page ends with two
    // end-of-line codes.
    const auto blankG4 = [](uint32_t nWidth, uint32_t nHeight) {
        const std::string data = std::string(nHeight / 8, char(0xFF)) + std::string("\x00\x10\x01", 3);
        std::vector<TiffEntry> e = {{256, kLong, {nWidth}},          {257, kLong, {nHeight}}, {258, kShort, {1}},
                                    {259, kShort, {4}},              {262, kShort, {0}},      {273, kLong, {kDataAt}},
                                    {277, kShort, {1}},              {278, kLong, {nHeight}},
                                    {279, kLong, {uint32_t(data.size())}}};
        return HostileTiff(e, data);
    };
    const std::string path = m_dir.file("fax.tif");
    const struct {
        uint32_t nWidth, nHeight;
        const char* pszSize;
    } tooLarge[] = {{2147483647u, 8, "2147483647 x 8"}, {1000000, 8000, "1000000 x 8000"}};
    for (const auto& c : tooLarge) {
        SCOPED_TRACE(c.pszSize);
        WriteFileBytes(path, blankG4(c.nWidth, c.nHeight));
        bool bHeader = true;
        auto pReader = ReaderOf(path, &bHeader);
        EXPECT_FALSE(bHeader);
        const std::string why(pReader->GetRefusal());
        EXPECT_NE(why.find(c.pszSize), std::string::npos) << why;
        EXPECT_NE(why.find("1,073,741,824 pixels"), std::string::npos) << why;
        EXPECT_NE(why.find("16,777,216 bytes a row"), std::string::npos) << why;
    }
    EXPECT_LT(blankG4(2147483647u, 8).size(), 150u);
    int nExit = -1;
    RunCommand("convert -size 4000x64 xc:white -type Bilevel -depth 1 -compress Group4 '" + path + "' 2>&1", &nExit);
    ASSERT_EQ(nExit, 0);
    bool bHeader = false;
    auto pBlank = ReaderOf(path, &bHeader);
    ASSERT_TRUE(bHeader);
    // (ImageMagick refuses a page this blank as "insufficient image data": white is the judge.)
    const auto planes = ReadPlanes(*pBlank);
    ASSERT_EQ(planes.size(), 1u);
    EXPECT_EQ(std::count(planes[0].begin(), planes[0].end(), BYTE(255)), std::ptrdiff_t(planes[0].size()));
}

// LERC codes a flat picture in next to nothing (a blank 4000 x 4000 RGB page in a strip of a
// few hundred bytes, over 100,000 : 1), which libtiff decodes exactly: no ratio bounds it, only
// the limits of size. It opens white.
TEST_F(PictureReaderTest, BlankLercPageOpens)
{
    const std::string source = m_dir.file("blank-source.tif");
    const std::string path = m_dir.file("blank.tif");
    int nExit = -1;
    RunCommand("convert -size 4000x4000 xc:white -type TrueColor -depth 8 -compress LZW '" + source + "' 2>&1 && tiffcp -c lerc -r 4000 '" +
                   source + "' '" + path + "' 2>&1",
               &nExit);
    ASSERT_EQ(nExit, 0);
    ASSERT_LT(ReadFileBytes(path).size(), 48000000u / 65536u);
    bool bHeader = false;
    auto pReader = ReaderOf(path, &bHeader);
    ASSERT_TRUE(bHeader) << pReader->GetRefusal();
    int w = 100, h = 100;
    BYTE* pBits = pReader->ReadPixels(&w, &h);
    ASSERT_NE(pBits, nullptr);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(pBits[0], 255);
    EXPECT_EQ(pBits[AlignRowBytes(w * 24) * size_t(h) - 4], 255);
    MemFree(pBits);
}

namespace {

// A progress display that notes the positions shown and asks to stop once one has passed
// nCancelAt per mille.
class CancellingDisplay : public CProgressDisplay {
public:
    explicit CancellingDisplay(int nCancelAt) : m_nCancelAt(nCancelAt) {}
    void OnProgressOpen() override {}
    void OnProgressText(const CString&) override {}
    void OnProgressPos(int nPermille) override { positions.push_back(nPermille); }
    void OnProgressClose() override {}
    BOOL IsCancelRequested() override { return !positions.empty() && positions.back() >= m_nCancelAt; }
    std::vector<int> positions;

private:
    int m_nCancelAt;
};

} // namespace

// A long read shows how far it has come, band by band, and stops when the user cancels: the
// picture is refused, saying so. Without a cancel it runs to the end.
TEST_F(PictureReaderTest, LongReadShowsProgressAndCanBeCancelled)
{
    // 2,000 x 2,000 grey in strips of 100 rows: bands of about a megabyte, four of them.
    const std::string path = m_dir.file("long.tif");
    int nExit = -1;
    RunCommand("convert -size 2000x2000 gradient: -colorspace Gray -type Grayscale -depth 8 -compress LZW "
               "-define tiff:rows-per-strip=100 '" + path + "' 2>&1",
               &nExit);
    ASSERT_EQ(nExit, 0);
    for (const int nCancelAt : {400, 2000}) {
        SCOPED_TRACE(nCancelAt);
        CancellingDisplay display(nCancelAt);
        ProgressSetDisplay(&display);
        bool bHeader = false;
        auto pReader = ReaderOf(path, &bHeader);
        ASSERT_TRUE(bHeader);
        int w = 100, h = 100;
        BYTE* pBits = pReader->ReadPixels(&w, &h);
        ProgressSetDisplay(nullptr);
        ASSERT_GE(display.positions.size(), 2u);
        EXPECT_TRUE(std::is_sorted(display.positions.begin(), display.positions.end()));
        if (nCancelAt <= 1000) {
            EXPECT_EQ(pBits, nullptr);
            EXPECT_EQ(std::string(pReader->GetRefusal()), kImageReadCancelledText);
            EXPECT_LT(display.positions.back(), 1000);
        } else {
            EXPECT_NE(pBits, nullptr);
            EXPECT_EQ(display.positions.back(), 1000);
        }
        MemFree(pBits);
    }
}
