// The bitmap header and colour-table helpers, and the EPS preview TIFF read back by libtiff.
#include "Dudoviza/output/dibhelpers.h"
#include "tests/support/runcommand.h"
#include "Dudoviza/output/psexport.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Tiffinfo(const std::string& path)
{
    return testsupport::RunCommand("tiffinfo -d \'" + path + "\' 2>&1");
}

} // namespace

TEST(DibHelpersTest, HeaderAndColourTables)
{
    BITMAPINFOHEADER h;
    FillBitmapInfoHeader(&h, 300, 72, 5, 3);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biSizeImage, 16u * 3); // 15 bytes a row, padded to 16
    EXPECT_EQ(h.biXPelsPerMeter, 11811);
    EXPECT_EQ(h.biYPelsPerMeter, 2834);

    struct Case {
        uint32_t size;
        uint16_t bits;
        uint32_t used;
        WORD colours;
        WORD bytes;
    };
    for (const Case& c : {Case{40, 24, 0, 0, 0}, Case{40, 8, 17, 17, 68}, Case{40, 1, 0, 2, 8}, Case{40, 4, 0, 16, 64},
                          Case{12, 8, 0, 256, 768}}) {
        unsigned char header[40] = {};
        std::memcpy(header, &c.size, 4);
        std::memcpy(header + (c.size == 40 ? 14 : 10), &c.bits, 2);
        if (c.size == 40)
            std::memcpy(header + 32, &c.used, 4);
        EXPECT_EQ(DIBNumColors(header), c.colours) << c.size << " " << c.bits;
        EXPECT_EQ(DIBPaletteSize(header), c.bytes) << c.size << " " << c.bits;
    }
}

TEST(TiffPreviewTest, LibtiffReadsSizeAndPixelsTopRowFirst)
{
    // 3 x 2 pixels as a bitmap holds them: the bottom row first, blue green red, rows
    // padded to 12 bytes. The bottom row is pure blue, the top row pure red.
    const int w = 3, h = 2, stride = 12;
    std::vector<BYTE> rows(stride * h, 0);
    for (int x = 0; x < w; ++x) {
        rows[x * 3] = 255;                // bottom row: blue
        rows[stride + x * 3 + 2] = 255;   // top row: red
    }
    testsupport::TempDir dir;
    const std::string path = dir.file("p.tif");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        ASSERT_TRUE(CPSExport::WriteTiffPreview(&file, rows.data(), w, h));
    }
    const std::string bytes = testsupport::ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 192u + 3 * 3 * 2);
    EXPECT_EQ(bytes.substr(192, 3), std::string("\xff\0\0", 3));
    EXPECT_EQ(bytes.substr(192 + 9, 3), std::string("\0\0\xff", 3));
    const std::string info = Tiffinfo(path);
    EXPECT_NE(info.find("Image Width: 3 Image Length: 2"), std::string::npos) << info;
    EXPECT_NE(info.find("Bits/Sample: 8"), std::string::npos) << info;
    EXPECT_NE(info.find("RGB color"), std::string::npos) << info;
    EXPECT_NE(info.find("Resolution: 72, 72 pixels/inch"), std::string::npos) << info;
    EXPECT_EQ(info.find("rror"), std::string::npos) << info;
}

TEST(TiffPreviewTest, PictureWithoutPixelsWritesNothing)
{
    CMemFile file;
    const BYTE none = 0;
    EXPECT_FALSE(CPSExport::WriteTiffPreview(&file, &none, 0, 0));
    EXPECT_FALSE(CPSExport::WriteTiffPreview(&file, &none, 4, 0));
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(TiffPreviewTest, ValuesTurnIntoTheFilesByteOrder)
{
    // Each value built in the machine's order, as the preview builds it, and the bytes the
    // big-endian file must hold.
    const auto swapped = [](const void* pValue, int nSize) {
        std::vector<BYTE> bytes(static_cast<const BYTE*>(pValue), static_cast<const BYTE*>(pValue) + nSize);
        CPSExport::SwapTiffBytes(bytes.data(), nSize);
        return bytes;
    };
    const uint16_t two = 0x0102;
    const uint32_t four = 0x01020304;
    EXPECT_EQ(swapped(&two, 2), (std::vector<BYTE>{1, 2}));
    EXPECT_EQ(swapped(&four, 4), (std::vector<BYTE>{1, 2, 3, 4}));

    struct Entry {
        uint16_t tag, type;
        uint32_t count;
        BYTE value[4];
        std::vector<BYTE> file;
    };
    const uint16_t oneShort = 0x0A0B;
    const uint32_t oneLong = 0x0A0B0C0D;
    Entry cases[] = {
        // A single SHORT stands in the first two bytes of the value field.
        {259, 3, 1, {}, {0x01, 0x03, 0x00, 0x03, 0, 0, 0, 1, 0x0A, 0x0B, 0, 0}},
        // Three SHORTs are an offset, a LONG is a LONG.
        {258, 3, 3, {}, {0x01, 0x02, 0x00, 0x03, 0, 0, 0, 3, 0x0A, 0x0B, 0x0C, 0x0D}},
        {256, 4, 1, {}, {0x01, 0x00, 0x00, 0x04, 0, 0, 0, 1, 0x0A, 0x0B, 0x0C, 0x0D}},
    };
    std::memcpy(cases[0].value, &oneShort, 2);
    std::memcpy(cases[1].value, &oneLong, 4);
    std::memcpy(cases[2].value, &oneLong, 4);
    for (const Entry& k : cases) {
        BYTE entry[12];
        std::memcpy(entry, &k.tag, 2);
        std::memcpy(entry + 2, &k.type, 2);
        std::memcpy(entry + 4, &k.count, 4);
        std::memcpy(entry + 8, k.value, 4);
        EXPECT_EQ(swapped(entry, 12), k.file) << k.tag;
    }
}
