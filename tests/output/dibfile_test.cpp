// Bitmap files in and out, the raster TIFF header and the grey value of a colour.
#include "Dudoviza/output/dibhelpers.h"
#include "tests/support/runcommand.h"
#include "platform/core/file.h"
#include "platform/core/globalmem.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A 3 x 2 24-bit packed DIB: bottom row blue, top row red, rows padded to 12 bytes. The image
// size is left 0 for SaveDIBFile to fill in.
HGLOBAL MakeDib(size_t extra = 0)
{
    // Three pixels take 9 bytes and a DIB row ends on a 4-byte boundary, so each of the two rows
    // takes 12 bytes.
    const size_t pixels = 12 * 2;
    // GHND gives a zero-filled block, so the padding and the colour bytes not set below are 0. The
    // block is movable and has an address only between GlobalLock and GlobalUnlock.
    HGLOBAL h = GlobalAlloc(GHND, 40 + pixels + extra);
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    BITMAPINFOHEADER info;
    FillBitmapInfoHeader(&info, 72, 72, 3, 2);
    info.biSizeImage = 0;
    std::memcpy(p, &info, sizeof info);
    for (int x = 0; x < 3; ++x) {
        // A pixel is stored blue, green, red, so offset 0 is its blue byte and offset 2 its red
        // one. The height is positive, which puts the bottom row first in memory.
        p[40 + x * 3] = 255;          // bottom row: blue
        p[40 + 12 + x * 3 + 2] = 255; // top row: red
    }
    GlobalUnlock(h);
    return h;
}

// Copies the first n bytes out of a block, which stays the caller's to free. n is not checked
// against the block's size, so the caller must keep within it.
std::string Bytes(HGLOBAL h, size_t n)
{
    auto* p = static_cast<const char*>(GlobalLock(h));
    std::string s(p, n);
    GlobalUnlock(h);
    return s;
}

// The value is copied because fields such as the file size at offset 2 are not aligned for a
// direct uint32_t read. The bytes are taken in the machine's own order, so the file's
// little-endian fields compare correctly on a little-endian machine.
template <typename T>
T At(const std::string& s, size_t offset)
{
    T v;
    std::memcpy(&v, s.data() + offset, sizeof v);
    return v;
}

// Sends the bytes through a real file and returns the block that ReadDIBFile makes of it, or null
// when it refuses. The caller frees the block. The file object is declared after the folder and so
// is closed before the folder goes away.
HGLOBAL ReadBack(const std::string& bytes)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("in.bmp");
    testsupport::WriteFileBytes(path, bytes);
    CFile file(path.c_str(), CFile::modeRead);
    return ReadDIBFile(&file);
}

} // namespace

TEST(DibFileTest, SavedDibDecodesAsBmpAndReadsBackByteForByte)
{
    // Counted before the first allocation, so that the comparison at the end covers the saved
    // block as well as the one read back.
    const long before = platform::GlobalBlockCount();
    HGLOBAL dib = MakeDib();
    testsupport::TempDir dir;
    const std::string path = dir.file("out.bmp");
    {
        // The inner scope closes the file before its contents are read back by name.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        ASSERT_TRUE(SaveDIBFile(dib, &file));
    }
    const std::string bytes = testsupport::ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 14u + 40 + 24);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(At<uint32_t>(bytes, 2), 78u);
    // The pixels begin at 14 + 40 = 54, since a 24-bit picture has no colour table here.
    EXPECT_EQ(At<uint32_t>(bytes, 10), 54u);
    // The image size is filled in, in the block as well as in the file.
    EXPECT_EQ(At<uint32_t>(bytes, 14 + 20), 24u);
    // 64 is the 40-byte header and 24 bytes of pixels: behind the file header the file is the
    // block itself.
    EXPECT_EQ(bytes.substr(14), Bytes(dib, 64));

    // Qt decodes the file independently of the code under test. Its row 0 is the top one, so red
    // is expected there although the blue row comes first in the file.
    QImageReader reader(QString::fromStdString(path));
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(3, 2));
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(image.pixel(x, 0), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(x, 1), qRgb(0, 0, 255));
    }

    {
        CFile file(path.c_str(), CFile::modeRead);
        HGLOBAL back = ReadDIBFile(&file);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(Bytes(back, 64), Bytes(dib, 64));
        GlobalFree(back);
    }
    GlobalFree(dib);
    EXPECT_EQ(platform::GlobalBlockCount(), before);
}

TEST(DibFileTest, SaveRefusesHeadersItCannotTrustAndWritesNothing)
{
    // With no block and no file the call has to return before it uses either.
    EXPECT_FALSE(SaveDIBFile(nullptr, nullptr));
    // One 32-bit header field to overwrite: offset 0 is the header size, 4 the width, 8 the height
    // and 32 the number of colours used.
    struct Case {
        const char* name;
        uint32_t offset;
        int32_t value;
    };
    // Each value asks for more than the block holds or names another header form. A width of 1000
    // needs 3000 bytes a row where 12 exist, and 200 colours need 800 bytes of table. 16384
    // colours need 65536 bytes, which is 0 in 16 bits, so a table size kept in a WORD would look
    // like no table at all.
    const Case cases[] = {
        {"core header size", 0, 12},
        {"width past the block", 4, 1000},
        {"height past the block", 8, 70000},
        {"colour table past the block", 32, 200},
        {"colour count wrapping a 16-bit table size", 32, 16384},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        // A fresh block for each case keeps one damaged field from carrying over into the next.
        HGLOBAL dib = MakeDib();
        auto* p = static_cast<BYTE*>(GlobalLock(dib));
        std::memcpy(p + c.offset, &c.value, sizeof c.value);
        GlobalUnlock(dib);
        const std::string path = dir.file("x.bmp");
        {
            CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            EXPECT_FALSE(SaveDIBFile(dib, &file)) << c.name;
        }
        // Opening with modeCreate has already made the file, so the refusal shows as a length of
        // 0: the header must be checked before the first byte is written.
        EXPECT_EQ(testsupport::ReadFileBytes(path).size(), 0u) << c.name;
        GlobalFree(dib);
    }
}

TEST(DibFileTest, ReadRefusesDamagedFilesAndLeavesNoBlock)
{
    HGLOBAL dib = MakeDib();
    CMemFile mem;
    ASSERT_TRUE(SaveDIBFile(dib, &mem));
    GlobalFree(dib);
    const ULONGLONG n = mem.GetLength();
    std::string good(n, '\0');
    // Saving leaves the position at the end of the memory file, and a read from there would give
    // nothing.
    mem.SeekToBegin();
    mem.Read(good.data(), static_cast<UINT>(n));

    // Damages a copy and leaves the good bytes alone. Offsets count from the start of the file, so
    // a header field lies at 14 plus its own offset.
    auto with = [&](size_t offset, uint32_t value) {
        std::string s = good;
        std::memcpy(s.data() + offset, &value, sizeof value);
        return s;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The large numbers are chosen to overflow. A height of 0x40000000 times 12 bytes a row is
    // 0x300000000, whose low 32 bits are 0, so a 32-bit product would pass as an empty picture.
    // The last case also sets the compression field at 14 + 16 to 1, run-length coding, where the
    // size of the pixels cannot be worked out from width and height.
    const Case cases[] = {
        {"empty", ""},
        {"file header only", good.substr(0, 14)},
        {"cut in the header", good.substr(0, 30)},
        {"cut in the pixels", good.substr(0, good.size() - 1)},
        {"bad magic", "MB" + good.substr(2)},
        {"unknown header size", with(14, 64)},
        {"absurd width", with(14 + 4, 0x7FFFFFFF)},
        {"absurd height", with(14 + 8, 0x40000000)},
        {"absurd colour count", with(14 + 32, 0xFFFF)},
        {"colour count wrapping a 16-bit table size", with(14 + 32, 16384)},
        {"absurd run-length size", with(14 + 20, 0xFFFFFFF0) .replace(14 + 16, 1, "\1")},
    };
    // A refused read returns null and leaves the test nothing to free, so a block left behind
    // shows only in this count.
    const long before = platform::GlobalBlockCount();
    for (const Case& c : cases)
        EXPECT_EQ(ReadBack(c.bytes), nullptr) << c.name;
    EXPECT_EQ(platform::GlobalBlockCount(), before);

    // The undamaged bytes pass through the same helper, which ties the refusals above to the
    // damage.
    HGLOBAL back = ReadBack(good);
    EXPECT_NE(back, nullptr);
    GlobalFree(back);
}

TEST(DibFileTest, ReadsTheLaterHeaderFormsWhole)
{
    // The same 2 x 1 8-bit picture behind a 40-, 108- and 124-byte header: the later forms
    // keep the first 40 bytes' layout and put the colour table behind their own size.
    for (uint32_t headerSize : {40u, 108u, 124u}) {
        std::string dib(headerSize, '\0');
        const int32_t w = 2, h = 1;
        const uint16_t planes = 1, bits = 8;
        // Two colours are named although 8 bits allow 256, so the table is 8 bytes long and a
        // reader that ignores this field would look for the pixels too far on.
        const uint32_t used = 2;
        std::memcpy(dib.data(), &headerSize, 4);
        std::memcpy(dib.data() + 4, &w, 4);
        std::memcpy(dib.data() + 8, &h, 4);
        std::memcpy(dib.data() + 12, &planes, 2);
        std::memcpy(dib.data() + 14, &bits, 2);
        std::memcpy(dib.data() + 32, &used, 4);
        // An entry is blue, green, red and a zero byte. The length is given because the text
        // contains zero bytes and would otherwise end at the first.
        dib += std::string("\0\0\xFF\0\xFF\0\0\0", 8); // red, blue
        dib += std::string("\1\0\0\0", 4);             // blue, red, row padding
        // The pixels start behind both headers and the table: at 62, 130 and 146 for the three
        // header sizes.
        const uint32_t offset = 14 + headerSize + 8;
        std::string file = "BM" + std::string(12, '\0') + dib;
        const uint32_t fileSize = static_cast<uint32_t>(file.size());
        std::memcpy(file.data() + 2, &fileSize, 4);
        std::memcpy(file.data() + 10, &offset, 4);

        // An outside decoder takes the file as a picture, so it is a well-formed one.
        QImage image;
        ASSERT_TRUE(image.loadFromData(QByteArray(file.data(), static_cast<int>(file.size())), "BMP")) << headerSize;
        EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255)) << headerSize;
        EXPECT_EQ(image.pixel(1, 0), qRgb(255, 0, 0)) << headerSize;

        HGLOBAL back = ReadBack(file);
        ASSERT_NE(back, nullptr) << headerSize;
        // The whole block is compared, so a longer header must come back at full length and not
        // cut down to 40 bytes.
        EXPECT_EQ(Bytes(back, dib.size()), dib) << headerSize;
        EXPECT_EQ(DIBNumColors(dib.data()), 2) << headerSize;
        EXPECT_EQ(DIBPaletteSize(dib.data()), 8) << headerSize;
        GlobalFree(back);
        // Cut short, the picture is refused as before.
        EXPECT_EQ(ReadBack(file.substr(0, file.size() - 1)), nullptr) << headerSize;
    }
}

TEST(BitmapHeaderTest, CoreHeaderIsWidenedAndItsTableSpreadToFourBytes)
{
    // A 256-colour file in the older form: 12-byte header, 3-byte entries, 4 x 1 pixels.
    std::string dib(12, '\0');
    const uint32_t size = 12;
    // In the 12-byte header width and height are 16-bit fields, which moves every field behind
    // them compared with the 40-byte form.
    const uint16_t w = 4, h = 1, planes = 1, bits = 8;
    std::memcpy(dib.data(), &size, 4);
    std::memcpy(dib.data() + 4, &w, 2);
    std::memcpy(dib.data() + 6, &h, 2);
    std::memcpy(dib.data() + 8, &planes, 2);
    std::memcpy(dib.data() + 10, &bits, 2);
    // The three bytes follow different rules, so a swapped channel or a wrong step between entries
    // shows: entry 128 is 128, 127, 64.
    for (int i = 0; i < 256; ++i)
        dib += std::string{char(i), char(255 - i), char(i / 2)};
    dib += std::string(4, '\7');
    // Only the magic is set. The file size and pixel offset stay 0, and the header must be read
    // all the same.
    std::string file = "BM" + std::string(12, '\0') + dib;

    testsupport::TempDir dir;
    for (const std::string& bytes : {file, dib}) { // with and without a file header
        const std::string path = dir.file("core.bmp");
        testsupport::WriteFileBytes(path, bytes);
        // The 0xEE filling exposes bytes that were never written, above all the fourth byte of
        // each entry, which must be 0.
        std::vector<BYTE> buf(kBitmapHeaderBufferSize, 0xEE);
        ASSERT_TRUE(ReadBitmapHeader(path.c_str(), buf.data()));
        BITMAPINFOHEADER info;
        std::memcpy(&info, buf.data(), sizeof info);
        EXPECT_EQ(info.biSize, 40u);
        EXPECT_EQ(info.biWidth, 4);
        EXPECT_EQ(info.biHeight, 1);
        EXPECT_EQ(info.biBitCount, 8);
        // The older header has neither of the next two fields, so they are worked out: 4 pixels of
        // one byte make a 4-byte row, and 8 bits give 256 colours.
        EXPECT_EQ(info.biSizeImage, 4u);
        EXPECT_EQ(info.biClrUsed, 256u);
        for (int i : {0, 1, 128, 255}) {
            const BYTE* e = buf.data() + 40 + i * 4;
            EXPECT_EQ(e[0], i);
            EXPECT_EQ(e[1], 255 - i);
            EXPECT_EQ(e[2], i / 2);
            EXPECT_EQ(e[3], 0);
        }
    }
}

TEST(BitmapHeaderTest, RefusesMissingShortAndOversizedHeaders)
{
    testsupport::TempDir dir;
    std::vector<BYTE> buf(kBitmapHeaderBufferSize);
    EXPECT_FALSE(ReadBitmapHeader(dir.file("none.bmp").c_str(), buf.data()));

    BITMAPINFOHEADER info;
    FillBitmapInfoHeader(&info, 72, 72, 2, 2);
    // With 8 bits a pixel the header calls for a colour table, which the last two cases need.
    info.biBitCount = 8;
    const std::string header(reinterpret_cast<const char*>(&info), sizeof info);
    std::string big = header;
    const uint32_t many = 1000; // more entries than the 256 the caller's buffer holds
    std::memcpy(big.data() + 32, &many, 4);
    // The last case supplies all 4000 bytes of its 1000 entries, so it can be refused only for
    // their number, while the third stops after 100 bytes of its table.
    const std::pair<const char*, std::string> cases[] = {
        {"short file", "BM"},
        {"short header", "BM" + std::string(12, '\0') + header.substr(0, 20)},
        {"table cut short", "BM" + std::string(12, '\0') + header + std::string(100, '\0')},
        {"too many colours", "BM" + std::string(12, '\0') + big + std::string(4000, '\0')},
    };
    for (const auto& [name, bytes] : cases) {
        const std::string path = dir.file("bad.bmp");
        testsupport::WriteFileBytes(path, bytes);
        EXPECT_FALSE(ReadBitmapHeader(path.c_str(), buf.data())) << name;
    }
}

TEST(TiffHeaderTest, TiffinfoReadsTheHeaderWithPlanarRgbBehindIt)
{
    const WORD w = 3, h = 2;
    std::vector<BYTE> bytes(kTiffHeaderSize + 3 * w * h, 0);
    BuildTiffHeader(bytes.data(), 300, 150, w, h, 3, 8, 1);
    EXPECT_EQ(bytes[0], 'I');
    // The second plane follows the first, which takes one byte for each of the 6 pixels. Its
    // offset is the second entry of the strip list, at byte 20 of the header.
    uint32_t strip2;
    std::memcpy(&strip2, bytes.data() + 20, 4);
    EXPECT_EQ(strip2, kTiffHeaderSize + w * h);
    testsupport::TempDir dir;
    const std::string path = dir.file("h.tif");
    testsupport::WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
    // Error output is joined to the text so that tiffinfo's complaints, or the shell's if the tool
    // is absent, appear in the failure message.
    const std::string out = testsupport::RunCommand("tiffinfo '" + path + "' 2>&1");
    EXPECT_NE(out.find("Image Width: 3 Image Length: 2"), std::string::npos) << out;
    EXPECT_NE(out.find("Resolution: 300, 150"), std::string::npos) << out;
    EXPECT_NE(out.find("RGB color"), std::string::npos) << out;
    EXPECT_NE(out.find("separate image planes"), std::string::npos) << out;
}

TEST(GreyValueTest, TakesTheWholePartOfTheWeightedSum)
{
    // The weights add up to just under 1 as doubles, so neutral greys come out one lower.
    EXPECT_EQ(ColorToGray(RGB(255, 255, 255)), 254);
    EXPECT_EQ(ColorToGray(RGB(128, 128, 128)), 127);
    EXPECT_EQ(ColorToGray(RGB(0, 255, 0)), 150); // 150.45
    EXPECT_EQ(ColorToGray(RGB(0, 0, 0)), 0);
    // Rounding would give 77 here, so this value tells cutting off from rounding.
    EXPECT_EQ(ColorToGray(RGB(255, 0, 0)), 76); // 76.5
}
