// The picture readers judged by ImageMagick: it writes each format in each colour mode and
// decodes the same files; our planes must hold its samples (exactly for lossless files, within
// 2 for JPEG). Also the facts of the header (mode, resolution), reduced reads, and files cut
// short or naming another format, which must fail without harm.
#include "outside/general/imagefile.h"
#include "outside/general/memblock.h"
#include "outside/picfile/imagereader.h"
#include "tests/support/runcommand.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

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
    const std::string path = MakeFile("shown.tga", "");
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
        for (int y : {0, h - 1})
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
// underneath would fill the rest with black; a JPEG decoder fills what is missing, as every
// viewer does. A fax file has no reader.
TEST_F(PictureReaderTest, DamagedFilesAreReadSafely)
{
    const struct {
        const char* name;
        const char* args;
        bool bRefused;
    } cuts[] = {
        {"cut.tga", "", true},
        {"cut.jpg", "", false},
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
