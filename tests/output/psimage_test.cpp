// Pictures inside the PostScript: the exact bytes of each form, the image budget, and
// Ghostscript's rendering of grey, RGB and CMYK pictures decoded or copied from TIFF files
// that ImageMagick and libtiff-tools made.
#include "Dudoviza/output/psexport.h"
#include "outside/convert/convert.h"
#include "outside/picfile/tiffio.h"
#include "tests/output/imagestandin.h"
#include "tests/support/ghostscript.h"
#include "tests/support/runcommand.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using outputtest::CTestPicture;
using outputtest::MakePlanes;
using testsupport::ReadFileBytes;
using testsupport::RunCommand;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

const std::string kGreyOperands = "\r\n/_comps exch def /_bits exch def /_h exch def /_w exch def"
                                  "\r\n/picstr1 _w _bits mul _comps mul 7 add 8 idiv string def"
                                  "\r\n_w _h _bits [_w 0 0 _h 0 0] {currentfile picstr1 readstring pop} ";

// What one writer call puts into a file, and its result.
std::string Written(CPSExport& exporter, const std::function<BOOL(CPSExport&, CFile*)>& write, BOOL* pResult = nullptr)
{
    CMemFile file;
    const BOOL bResult = write(exporter, &file);
    if (pResult != nullptr)
        *pResult = bResult;
    std::string out(size_t(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(out.data(), UINT(out.size()));
    return out;
}

int Pattern(int c, int x, int y)
{
    return (x * 7 + y * 13 + c * 61) % 256;
}

// The four CMYK rows the writer makes of one RGB row.
std::vector<std::vector<BYTE>> ToCMYK(const std::vector<std::vector<BYTE>>& rgb, int w, int y)
{
    const size_t nRow = AlignRowBytes(static_cast<long long>(w) * 8);
    std::vector<std::vector<BYTE>> out(4, std::vector<BYTE>(nRow));
    const BYTE* const src[3] = {rgb[0].data() + y * nRow, rgb[1].data() + y * nRow, rgb[2].data() + y * nRow};
    BYTE* const dest[4] = {out[0].data(), out[1].data(), out[2].data(), out[3].data()};
    ConvertRowsRGBToCMYK(src, dest, int(nRow), w, w, 1);
    return out;
}

} // namespace

TEST(PictureOutput, GreyPictureIsWrittenByteForByte)
{
    const auto planes = MakePlanes(1, 100, 50, Pattern);
    const CTestPicture picture(IMAGE_MODE_GRAY, 100, 50, planes);
    CPSExport exporter("out.ps");
    exporter.m_dwFreeSpace = 1000000;
    BOOL bResult = FALSE;
    const std::string text = Written(
        exporter, [&](CPSExport& e, CFile* f) { return e.WriteImage(f, "", &picture); }, &bResult);
    std::string expected = "\r\n100 50 8 1" + kGreyOperands + "\r\n%BeginData:\r\nimage ";
    for (int y = 0; y < 50; ++y)
        expected.append(reinterpret_cast<const char*>(planes[0].data()) + y * 100, 100);
    expected += "\r\n%EndData:";
    EXPECT_TRUE(bResult);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(exporter.m_dwFreeSpace, 1000000u - 5000u);
}

TEST(PictureOutput, RGBPictureIsWrittenAsFourCMYKSources)
{
    const auto planes = MakePlanes(3, 100, 50, Pattern);
    const CTestPicture picture(IMAGE_MODE_RGB, 100, 50, planes);
    CPSExport exporter("out.ps");
    exporter.m_dwFreeSpace = 1000000;
    const std::string text =
        Written(exporter, [&](CPSExport& e, CFile* f) { return e.WriteImage(f, "", &picture); });
    const std::string head = "\r\n/picstr1 100 string def\r\n/picstr2 100 string def\r\n/picstr3 100 string def"
                             "\r\n/picstr4 100 string def\r\n/readdata {currentfile exch readstring pop} def"
                             "\r\n/DeviceCMYK scs\r\ntrue [0 1 0 1 0 1 0 1] 8 100 50 true"
                             "\r\n/DataSource0 [{picstr1 readdata}{picstr2 readdata}{picstr3 readdata}{picstr4 "
                             "readdata}] def\r\nDataSource0 SI\r\n";
    ASSERT_EQ(text.size(), head.size() + 50 * 4 * 100);
    EXPECT_EQ(text.substr(0, head.size()), head);
    for (int y : {0, 17, 49}) {
        const auto cmyk = ToCMYK(planes, 100, y);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(text.substr(head.size() + (y * 4 + c) * 100, 100),
                      std::string(reinterpret_cast<const char*>(cmyk[c].data()), 100))
                << "row " << y << " channel " << c;
    }
    EXPECT_EQ(exporter.m_dwFreeSpace, 1000000u - 20000u);
}

TEST(PictureOutput, BudgetMustExceedWhatThePictureTakes)
{
    struct Case {
        int nMode;
        ULONGLONG nBudget;
        BOOL bWritten;
    };
    // 10 x 10 pictures take 100 bytes grey and 400 colour.
    const Case cases[] = {{IMAGE_MODE_GRAY, 100, FALSE}, {IMAGE_MODE_GRAY, 101, TRUE},
                          {IMAGE_MODE_BW, 99, FALSE},    {IMAGE_MODE_CMYK, 400, FALSE},
                          {IMAGE_MODE_CMYK, 401, TRUE},  {IMAGE_MODE_RGB, 400, FALSE}};
    for (const Case& c : cases) {
        const int nChannels = c.nMode == IMAGE_MODE_RGB ? 3 : c.nMode == IMAGE_MODE_CMYK ? 4 : 1;
        const CTestPicture picture(c.nMode, 10, 10, MakePlanes(nChannels, 10, 10, Pattern));
        CPSExport exporter("out.ps");
        exporter.m_dwFreeSpace = c.nBudget;
        BOOL bResult = FALSE;
        const std::string text = Written(
            exporter, [&](CPSExport& e, CFile* f) { return e.WriteImage(f, "", &picture); }, &bResult);
        EXPECT_EQ(bResult, c.bWritten) << c.nMode << " " << c.nBudget;
        // A refused picture writes nothing and takes nothing.
        if (!c.bWritten) {
            EXPECT_TRUE(text.empty());
            EXPECT_EQ(exporter.m_dwFreeSpace, c.nBudget);
        }
    }
}

TEST(PictureOutput, EscapedNamesCannotEndTheirString)
{
    char buffer[64];
    CPSExport::EscapeBackslashes("a\\b(c).tif", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "a\\\\b\\(c\\).tif");
    // A name that does not fit is cut, never written past the buffer.
    char small[5];
    CPSExport::EscapeBackslashes("abcdefgh", small, sizeof small);
    EXPECT_STREQ(small, "abcd");
}

// TIFF files made by the outside tools, rendered by Ghostscript.
class PictureRenderTest : public ::testing::Test {
protected:
    static constexpr int kW = 24;
    static constexpr int kH = 16;

    // A TIFF made by ImageMagick from raw samples ("gray", "rgb" or "cmyk") with its output
    // options, then passed through tiffcp with its options when they are given.
    std::string MakeTiff(const std::string& name, const std::string& kind, int nChannels, const std::string& tiffcp = "",
                         const std::string& convert = "")
    {
        std::string raw;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < nChannels; ++c)
                    raw += char(Pattern(c, x, y));
        WriteFileBytes(m_dir.file(name + ".raw"), raw);
        const std::string made = m_dir.file(name + (tiffcp.empty() ? ".tif" : ".im.tif"));
        int nExit = -1;
        RunCommand("convert -size " + std::to_string(kW) + "x" + std::to_string(kH) + " -depth 8 " + kind + ":'" +
                       m_dir.file(name + ".raw") + "' " + convert + " -compress none '" + made + "' 2>&1",
                   &nExit);
        EXPECT_EQ(nExit, 0);
        if (tiffcp.empty())
            return made;
        RunCommand("tiffcp " + tiffcp + " '" + made + "' '" + m_dir.file(name + ".tif") + "' 2>&1", &nExit);
        EXPECT_EQ(nExit, 0);
        return m_dir.file(name + ".tif");
    }

    // The writer's output for the picture, filling a kW x kH point square at the origin.
    std::string Page(const std::function<BOOL(CPSExport&, CFile*)>& write)
    {
        CPSExport exporter("out.ps");
        exporter.m_dwFreeSpace = 1u << 30;
        BOOL bResult = FALSE;
        const std::string body = Written(exporter, write, &bResult);
        EXPECT_TRUE(bResult);
        return testsupport::PostScriptProlog() + "\ngsave " + std::to_string(kW) + " " + std::to_string(kH) +
               " scale" + body + "\ngrestore\nshowpage\n";
    }

    // Ghostscript's CMYK rendering at one pixel a point, as four planes, top row first.
    std::vector<std::vector<BYTE>> RenderCMYK(const std::string& postscript)
    {
        const std::string out = m_dir.file("rendered-cmyk.tif");
        int nExit = -1;
        testsupport::RunGhostscript(m_dir, postscript,
                                    "-sDEVICE=tiff32nc -r72 -g" + std::to_string(kW) + "x" + std::to_string(kH) +
                                        " -sOutputFile='" + out + "'",
                                    &nExit);
        EXPECT_EQ(nExit, 0);
        const auto rendered = CTestPicture::FromFile(out);
        if (rendered == nullptr)
            return {};
        const auto copy = rendered->LoadChannelsCopy(out.c_str());
        std::vector<std::vector<BYTE>> planes;
        const size_t nRow = AlignRowBytes(kW * 8);
        for (int c = 0; c < 4 && copy != nullptr; ++c)
            planes.emplace_back(copy->GetChannel(c), copy->GetChannel(c) + nRow * kH);
        return planes;
    }

    // Ghostscript's grey rendering, top row first. Its TIFF device keeps every grey level
    // (its PGM device moves some odd ones by one).
    std::vector<BYTE> RenderGreyExact(const std::string& postscript)
    {
        const std::string out = m_dir.file("rendered-grey.tif");
        int nExit = -1;
        testsupport::RunGhostscript(m_dir, postscript,
                                    "-sDEVICE=tiffgray -r72 -g" + std::to_string(kW) + "x" + std::to_string(kH) +
                                        " -sOutputFile='" + out + "'",
                                    &nExit);
        EXPECT_EQ(nExit, 0);
        const auto rendered = CTestPicture::FromFile(out);
        const auto copy = rendered != nullptr ? rendered->LoadChannelsCopy(out.c_str()) : nullptr;
        std::vector<BYTE> grey;
        const size_t nRow = AlignRowBytes(kW * 8);
        for (int y = 0; y < kH && copy != nullptr; ++y)
            grey.insert(grey.end(), copy->GetChannel(0) + y * nRow, copy->GetChannel(0) + y * nRow + kW);
        return grey;
    }

    // Compares a rendering with the expected CMYK values of each pixel (picture row y of the
    // data, which the image operator's matrix puts bottom-up and SI top-down).
    void ExpectCMYK(const std::vector<std::vector<BYTE>>& planes, bool bBottomUp,
                    const std::function<int(int c, int x, int y)>& expected)
    {
        ASSERT_EQ(planes.size(), 4u);
        const size_t nRow = AlignRowBytes(kW * 8);
        int nOff = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < 4; ++c) {
                    const int dataRow = bBottomUp ? kH - 1 - y : y;
                    nOff += std::abs(planes[c][y * nRow + x] - expected(c, x, dataRow)) > 1;
                }
        EXPECT_EQ(nOff, 0);
    }

    TempDir m_dir;
};

TEST_F(PictureRenderTest, GreyRendersExactly)
{
    const std::string path = MakeTiff("grey", "gray", 1);
    const auto picture = CTestPicture::FromFile(path);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->GetColorMode(), IMAGE_MODE_GRAY);
    // Decoded and copied straight from the file alike.
    for (bool bCopy : {false, true}) {
        const std::string ps = Page([&](CPSExport& e, CFile* f) {
            return bCopy ? e.WriteTiffImage(f, "", path.c_str(), picture.get()) : e.WriteImage(f, "", picture.get());
        });
        EXPECT_EQ(picture->m_nLoads, 1) << "only the decoding path loads the planes";
        const auto grey = RenderGreyExact(ps);
        ASSERT_EQ(grey.size(), size_t(kW * kH));
        int nOff = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                nOff += grey[size_t(y) * kW + x] != Pattern(0, x, kH - 1 - y);
        EXPECT_EQ(nOff, 0) << (bCopy ? "copied" : "decoded");
    }
}

TEST_F(PictureRenderTest, RGBRendersAsItsCMYKConversion)
{
    const std::string path = MakeTiff("rgb", "rgb", 3);
    const auto picture = CTestPicture::FromFile(path);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->GetColorMode(), IMAGE_MODE_RGB);
    const auto rgb = MakePlanes(3, kW, kH, Pattern);
    const auto planes = RenderCMYK(Page([&](CPSExport& e, CFile* f) { return e.WriteImage(f, "", picture.get()); }));
    ExpectCMYK(planes, false, [&](int c, int x, int y) { return ToCMYK(rgb, kW, y)[c][x]; });
}

TEST_F(PictureRenderTest, CMYKTiffsRenderTheirSamplesWhateverTheirLayout)
{
    struct Case {
        const char* pszName;
        const char* pszTiffcp;
        BOOL bPlanar;
        int nCompression;
        // The chunky copy goes through colorimage (bottom-up); the rest through SI.
        bool bBottomUp;
    };
    const Case cases[] = {{"chunky", "", FALSE, kTiffCompressionNone, true},
                          {"planar", "-p separate", TRUE, kTiffCompressionNone, false},
                          {"lzw", "-c lzw", FALSE, 5, false},
                          {"stripwise", "-p separate -r 1", TRUE, kTiffCompressionNone, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::string path = MakeTiff(c.pszName, "cmyk", 4, c.pszTiffcp);
        CTiffIO reader;
        ASSERT_TRUE(reader.OpenFile(path.c_str()));
        ASSERT_TRUE(reader.ReadHeader());
        EXPECT_EQ(reader.m_nColorMode, IMAGE_MODE_CMYK);
        EXPECT_EQ(reader.m_bPlanar, c.bPlanar);
        EXPECT_EQ(reader.m_nCompression, c.nCompression);
        // tiffdump's first strip offset is where the pixel data begins.
        const std::string dump = RunCommand("tiffdump '" + path + "'");
        const size_t at = dump.find("StripOffsets (273)");
        ASSERT_NE(at, std::string::npos);
        const size_t open = dump.find('<', at);
        ASSERT_NE(open, std::string::npos);
        EXPECT_EQ(reader.GetChOffset(), std::stoul(dump.substr(open + 1)));
        reader.CloseFile();

        const auto picture = CTestPicture::FromFile(path);
        ASSERT_NE(picture, nullptr);
        const auto planes = RenderCMYK(
            Page([&](CPSExport& e, CFile* f) { return e.WriteTiffImage(f, "", path.c_str(), picture.get()); }));
        ExpectCMYK(planes, c.bBottomUp, Pattern);
    }
}

namespace {

// A little-endian grey TIFF of w x h whose two strips lie where the caller says: the
// directory first, then the strips at offsets a and b (each half of the rows).
std::string HandmadeTiff(int w, int h, uint32_t a, uint32_t b, size_t nFileSize, const std::vector<BYTE>& rows)
{
    std::string t(nFileSize, '\0');
    const auto put16 = [&](size_t at, uint32_t v) { t[at] = char(v); t[at + 1] = char(v >> 8); };
    const auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) t[at + i] = char(v >> (8 * i)); };
    t[0] = 'I'; t[1] = 'I';
    put16(2, 42);
    put32(4, 8);
    const uint32_t half = uint32_t(w * h / 2);
    const uint32_t entries[][4] = {{256, 4, 1, uint32_t(w)}, {257, 4, 1, uint32_t(h)}, {258, 3, 1, 8},
                                   {259, 3, 1, 1},          {262, 3, 1, 1},           {273, 4, 2, 150},
                                   {277, 3, 1, 1},          {278, 4, 1, uint32_t(h / 2)}, {279, 4, 2, 158}};
    put16(8, 9);
    size_t at = 10;
    for (const auto& e : entries) {
        put16(at, e[0]);
        put16(at + 2, e[1]);
        put32(at + 4, e[2]);
        put32(at + 8, e[3]);
        at += 12;
    }
    put32(at, 0);
    put32(150, a);
    put32(154, b);
    put32(158, half);
    put32(162, half);
    for (uint32_t i = 0; i < half; ++i) {
        if (a + i < nFileSize)
            t[a + i] = char(rows[i]);
        if (b + i < nFileSize)
            t[b + i] = char(rows[half + i]);
    }
    return t;
}

} // namespace

TEST_F(PictureRenderTest, StripsApartAreDecodedAndAFileCutShortFails)
{
    std::vector<BYTE> rows(kW * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            rows[size_t(y) * kW + x] = BYTE(Pattern(0, x, y));
    const uint32_t half = kW * kH / 2;
    // The second strip stored before the first, with a gap: a copy from the first offset
    // would give the rows out of order.
    const std::string apart = m_dir.file("apart.tif");
    WriteFileBytes(apart, HandmadeTiff(kW, kH, 400 + half, 300, 400 + 2 * half, rows));
    const auto picture = CTestPicture::FromFile(apart);
    ASSERT_NE(picture, nullptr);
    const auto grey =
        RenderGreyExact(Page([&](CPSExport& e, CFile* f) { return e.WriteTiffImage(f, "", apart.c_str(), picture.get()); }));
    ASSERT_EQ(grey.size(), size_t(kW * kH));
    EXPECT_EQ(picture->m_nLoads, 0) << "decoded from the file band by band, not loaded whole";
    int nOff = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            nOff += grey[size_t(y) * kW + x] != Pattern(0, x, kH - 1 - y);
    EXPECT_EQ(nOff, 0);

    // Adjacent strips in a file that ends half-way through the second: the copy fails
    // rather than writing bytes that are not there.
    const std::string cut = m_dir.file("cut.tif");
    WriteFileBytes(cut, HandmadeTiff(kW, kH, 200, 200 + half, 200 + half + half / 2, rows));
    const auto cutPicture = std::make_unique<CTestPicture>(IMAGE_MODE_GRAY, kW, kH, std::vector<std::vector<BYTE>>(), cut);
    CPSExport exporter("out.ps");
    exporter.m_dwFreeSpace = 1u << 30;
    BOOL bResult = TRUE;
    Written(exporter, [&](CPSExport& e, CFile* f) { return e.WriteTiffImage(f, "", cut.c_str(), cutPicture.get()); },
            &bResult);
    EXPECT_FALSE(bResult);
}

// A TIFF that is not copied goes from its file band by band; whatever its layout, the bytes
// are those of the whole decoded picture, with one band and with bands that cut its strips
// and tiles.
TEST_F(PictureRenderTest, BandsFromTheFileGiveTheWholePicturesBytes)
{
    struct Case {
        const char* pszName;
        const char* pszKind;
        int nChannels;
        // ImageMagick's output options, then tiffcp's (none: ImageMagick's file as it is).
        const char* pszConvert;
        const char* pszTiffcp;
        // tiffset's orientation afterwards (0: left as it is).
        int nOrientation;
    };
    const Case cases[] = {
        {"rgb-chunky", "rgb", 3, "", "", 0},
        {"rgb-planar", "rgb", 3, "", "-p separate -r 5", 0},
        {"rgb-lzw", "rgb", 3, "", "-c lzw -r 3", 0},
        {"rgb-lzw-planar", "rgb", 3, "", "-c lzw -p separate -r 4", 0},
        {"rgb-zip-one-strip", "rgb", 3, "", "-c zip -r 16", 0},
        {"rgb-tiles", "rgb", 3, "", "-t -w 16 -l 16", 0},
        {"rgb-tiles-bottom-up", "rgb", 3, "", "-t -w 16 -l 16", 4},
        {"rgb-ycbcr-jpeg", "rgb", 3, "", "-c jpeg -r 16", 0},
        {"rgb-16-bit", "rgb", 3, "-depth 16", "", 0},
        {"rgb-16-bit-big-endian", "rgb", 3, "-depth 16", "-B", 0},
        {"rgb-16-bit-planar", "rgb", 3, "-depth 16 -interlace plane", "", 0},
        {"palette", "rgb", 3, "-type Palette", "", 0},
        {"grey-white-is-zero-lzw", "gray", 1, "-define tiff:photometric=min-is-white", "-c lzw", 0},
        {"cmyk-lzw-planar", "cmyk", 4, "", "-c lzw -p separate", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::string path = MakeTiff(c.pszName, c.pszKind, c.nChannels, c.pszTiffcp, c.pszConvert);
        if (c.nOrientation != 0) {
            int nExit = -1;
            RunCommand("tiffset -s 274 " + std::to_string(c.nOrientation) + " '" + path + "' 2>&1", &nExit);
            ASSERT_EQ(nExit, 0);
        }
        const auto picture = CTestPicture::FromFile(path);
        ASSERT_NE(picture, nullptr);
        const std::string whole = Page([&](CPSExport& e, CFile* f) { return e.WriteImage(f, "", picture.get()); });
        // A band of the whole picture, and bands of five or six rows.
        for (size_t nBandBytes : {CPSExport::kImageBandBytes, size_t(5 * 24 * 4)}) {
            const int nLoads = picture->m_nLoads;
            const std::string banded = Page([&](CPSExport& e, CFile* f) {
                e.m_nImageBandBytes = nBandBytes;
                return e.WriteTiffImage(f, "", path.c_str(), picture.get());
            });
            EXPECT_EQ(picture->m_nLoads, nLoads) << "the picture is not loaded whole";
            EXPECT_TRUE(banded == whole) << nBandBytes << " band bytes";
        }
        if (c.nOrientation != 0) {
            // The bottom-up file shows its first stored row at the bottom of the picture.
            const auto planes = RenderCMYK(whole);
            const auto rgb = MakePlanes(3, kW, kH, Pattern);
            ExpectCMYK(planes, false, [&](int ch, int x, int y) { return ToCMYK(rgb, kW, kH - 1 - y)[ch][x]; });
        }
    }
}

// JPEG pictures go from their files band by band too: grey, RGB and (Adobe, inverted) CMYK
// give the bytes of the whole decoded picture.
TEST_F(PictureRenderTest, JpegBandsGiveTheWholePicturesBytes)
{
    const struct {
        const char* pszKind;
        int nChannels;
    } cases[] = {{"gray", 1}, {"rgb", 3}, {"cmyk", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszKind);
        std::string raw;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                for (int ch = 0; ch < c.nChannels; ++ch)
                    raw += char(Pattern(ch, x, y));
        const std::string stem = m_dir.file(std::string("jpeg-") + c.pszKind);
        WriteFileBytes(stem + ".raw", raw);
        int nExit = -1;
        RunCommand("convert -size " + std::to_string(kW) + "x" + std::to_string(kH) + " -depth 8 " + c.pszKind + ":'" +
                       stem + ".raw' '" + stem + ".jpg' 2>&1",
                   &nExit);
        ASSERT_EQ(nExit, 0);
        const std::string path = stem + ".jpg";
        const auto picture = CTestPicture::FromFile(path);
        ASSERT_NE(picture, nullptr);
        const std::string whole = Page([&](CPSExport& e, CFile* f) { return e.WriteImage(f, "", picture.get()); });
        const int nLoads = picture->m_nLoads;
        const std::string banded = Page([&](CPSExport& e, CFile* f) {
            e.m_nImageBandBytes = 5 * 24 * 4;
            return e.WriteImageBands(f, "", path.c_str(), picture.get());
        });
        EXPECT_EQ(picture->m_nLoads, nLoads) << "the picture is not loaded whole";
        EXPECT_TRUE(banded == whole);
    }
}
