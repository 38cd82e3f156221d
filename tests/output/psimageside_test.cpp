// Side-file mode: the picture data kept beside the PostScript (".exf") or read from the
// picture's own file at print time. Ghostscript, allowed to read the folder, renders it.
#include "Dudoviza/output/dibhelpers.h"
#include "Dudoviza/output/psexport.h"
#include "outside/convert/convert.h"
#include "tests/output/imagestandin.h"
#include "tests/support/ghostscript.h"
#include "tests/support/runcommand.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using outputtest::CTestPicture;
using outputtest::MakePlanes;
using testsupport::ReadFileBytes;
using testsupport::TempDir;

namespace {

// Runs CPSExport on small synthetic pictures and checks two things against each other: the
// PostScript text collected in a CMemFile, and the sample bytes that text points to by file name
// and offset. Shade supplies the pixel values and, for the grey picture, is also what the rendered
// pixels are compared with. Where the text alone would not prove the offsets right, the grey part
// of it is run through Ghostscript. Each test works in its own TempDir, apart from the one on
// names, which touches no disk.
constexpr int kPictureWidth = 20;
constexpr int kPictureHeight = 12;

// Steps of 11 across, 17 down and 90 between planes make a shifted row or a swapped plane show up
// as wrong bytes. The remainder keeps values in a byte: Shade(0, 19, 11) is 209 + 187 = 396,
// giving 140.
int Shade(int c, int x, int y)
{
    return (x * 11 + y * 17 + c * 90) % 256;
}

std::string Text(CMemFile& file)
{
    std::string out(size_t(file.GetLength()), '\0');
    // Writing leaves the position at the end, so without the rewind nothing would be read.
    file.SeekToBegin();
    file.Read(out.data(), UINT(out.size()));
    return out;
}

} // namespace

TEST(SideFiles, NamesOfTheSideFiles)
{
    EXPECT_EQ(CPSExport::MakeExfName("/out/card.ps"), "card.exf");
    EXPECT_EQ(CPSExport::MakeExfName("/out/card"), "card.exf");
    EXPECT_EQ(CPSExport::MakeExpName("/out/card.ps"), "/out/card.exp");
    // The dot in the folder name must not be taken for the start of an extension.
    EXPECT_EQ(CPSExport::MakeExpName("/out.d/card"), "/out.d/card.exp");
}

TEST(SideFiles, PlanesGoBesideTheOutputOnceEachAndGhostscriptReadsThem)
{
    TempDir dir;
    const auto planes = MakePlanes(3, kPictureWidth, kPictureHeight, Shade);
    // No photo.tif or grey.tif is ever created, so the samples can only come from the planes
    // passed in.
    const CTestPicture picture(IMAGE_MODE_RGB, kPictureWidth, kPictureHeight, planes, dir.file("photo.tif"));
    const auto grey = MakePlanes(1, kPictureWidth, kPictureHeight, Shade);
    const CTestPicture greyPicture(IMAGE_MODE_GRAY, kPictureWidth, kPictureHeight, grey, dir.file("grey.tif"));
    std::string body;
    {
        CPSExport exporter(dir.file("card.ps").c_str());
        exporter.m_bSideFiles = 1;
        exporter.m_bCMYKImages = 1;
        exporter.m_bFullImagePath = 1;
        exporter.m_dwFreeSpace = 1u << 30;
        CMemFile file;
        // The same picture twice: its data goes into the side file once.
        ASSERT_TRUE(exporter.WriteImage(&file, "", &picture));
        ASSERT_TRUE(exporter.WriteImage(&file, "", &picture));
        ASSERT_TRUE(exporter.WriteImage(&file, "", &greyPicture));
        EXPECT_EQ(exporter.m_ImageList.GetCount(), 2);
        // 20 x 12 = 240 bytes a plane: four for the colour picture, converted to CMYK and stored
        // once, and one for the grey, 1200 in all.
        EXPECT_EQ(exporter.m_nSideFileOffset, kPictureWidth * kPictureHeight * 5);
        // Closed before the file is read back below, so that no bytes are still held in a buffer.
        exporter.m_SideFile.Close();
        body = Text(file);
    }
    const std::string side = ReadFileBytes(dir.file("card.exf"));
    ASSERT_EQ(side.size(), size_t(kPictureWidth * kPictureHeight * 5));
    // Cyan, magenta, yellow and black planes, rows without padding, then the grey plane.
    const size_t nRow = AlignRowBytes(kPictureWidth * 8);
    // First and last row of each plane, which catches padding or a wrong plane size: black's last
    // row starts at 3 * 240 + 11 * 20 = 940.
    for (int y : {0, kPictureHeight - 1}) {
        const BYTE* const src[3] = {planes[0].data() + y * nRow, planes[1].data() + y * nRow,
                                    planes[2].data() + y * nRow};
        std::vector<BYTE> cmyk(4 * nRow);
        BYTE* const dest[4] = {&cmyk[0], &cmyk[nRow], &cmyk[2 * nRow], &cmyk[3 * nRow]};
        // The expected inks come from the library's own conversion, so this loop pins plane order
        // and offsets, not the colour formula.
        ConvertRowsRGBToCMYK(src, dest, int(nRow), kPictureWidth, kPictureWidth, 1);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(side.substr(size_t(c) * kPictureWidth * kPictureHeight + size_t(y) * kPictureWidth, kPictureWidth), std::string(reinterpret_cast<char*>(dest[c]), kPictureWidth));
    }
    EXPECT_EQ(side.substr(4 * kPictureWidth * kPictureHeight, kPictureWidth), std::string(reinterpret_cast<const char*>(grey[0].data()), kPictureWidth));
    const std::string sideName = "\r\n/DataSource0 (" + dir.file("card.exf") + ") (r) file def";
    EXPECT_NE(body.find(sideName), std::string::npos);
    EXPECT_NE(body.find("\r\nDataSource3 " + std::to_string(3 * kPictureWidth * kPictureHeight) + " setfileposition"), std::string::npos);
    EXPECT_NE(body.find("\r\n[DataSource0 DataSource1 DataSource2 DataSource3] SI"), std::string::npos);

    // The grey picture at the side file's fifth plane, drawn by Ghostscript reading the file.
    const size_t nGrey = body.find("\r\n/DeviceGray scs");
    ASSERT_NE(nGrey, std::string::npos);
    // Scaling by 20 x 12 points, with -r72 and -g20x12 below, gives one device pixel per sample,
    // so the output can be compared exactly.
    const std::string ps = testsupport::PostScriptProlog() + "\ngsave " + std::to_string(kPictureWidth) + " " +
                           std::to_string(kPictureHeight) + " scale" + body.substr(nGrey) + "\ngrestore\nshowpage\n";
    int nExit = -1;
    const std::string out = dir.file("grey.pgm");
    // Ghostscript's safer mode refuses the file operator on paths that are not permitted, and the
    // side file could not be opened.
    testsupport::RunGhostscript(dir, ps,
                                "--permit-file-read=" + dir.path() + "/ -sDEVICE=pnggray -r72 -g" + std::to_string(kPictureWidth) +
                                    "x" + std::to_string(kPictureHeight) + " -sOutputFile='" + dir.file("grey.png") + "'",
                                &nExit);
    EXPECT_EQ(nExit, 0);
    const std::string raw = dir.file("grey.raw");
    testsupport::RunCommand("convert '" + dir.file("grey.png") + "' -depth 8 gray:'" + raw + "'");
    const std::string pixels = ReadFileBytes(raw);
    ASSERT_EQ(pixels.size(), size_t(kPictureWidth * kPictureHeight));
    int nOff = 0;
    // The cast matters: where char is signed, shades above 127 would otherwise compare as
    // negative.
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            nOff += uint8_t(pixels[size_t(y) * kPictureWidth + x]) != Shade(0, x, y);
    EXPECT_EQ(nOff, 0);
}

TEST(SideFiles, BitmapRowsAreKeptBesideThePictureInPostScriptOrder)
{
    TempDir dir;
    // A 3 x 2 bitmap file, bottom row first, blue green red.
    BITMAPINFOHEADER info;
    FillBitmapInfoHeader(&info, 72, 72, 3, 2);
    // The offset 0x36 is 54, the 14-byte file header plus the 40-byte info header. Explicit
    // lengths keep the embedded zeros.
    std::string bytes = "BM" + std::string(4, '\0') + std::string(4, '\0') + std::string("\x36\0\0\0", 4);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    const std::string row0 = std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9) + std::string(3, '\0');
    const std::string row1 = std::string("\x11\x12\x13\x14\x15\x16\x17\x18\x19", 9) + std::string(3, '\0');
    bytes += row0 + row1;
    testsupport::WriteFileBytes(dir.file("pic.bmp"), bytes);
    // The planes hold other values than the file, so the check below also proves that the samples
    // are read from pic.bmp.
    const CTestPicture picture(IMAGE_MODE_RGB, 3, 2, MakePlanes(3, 3, 2, Shade), dir.file("pic.bmp"));
    CPSExport exporter(dir.file("card.ps").c_str());
    exporter.m_bCMYKImages = 0;
    CMemFile file;
    ASSERT_TRUE(exporter.WriteBitmapImage(&file, "", dir.file("pic.bmp").c_str(), &picture));
    // Rows keep their stored order, each pixel turns from blue-green-red to red-green-blue (01 02
    // 03 becomes 03 02 01), and the three padding bytes per row go, leaving 18.
    EXPECT_EQ(ReadFileBytes(dir.file("pic.pmb")),
              std::string("\x03\x02\x01\x06\x05\x04\x09\x08\x07\x13\x12\x11\x16\x15\x14\x19\x18\x17", 18));
    const std::string text = Text(file);
    EXPECT_EQ(text, "\r\n/DeviceRGB scs\r\nfalse [0 1 0 1 0 1] 8 3 2 false\r\n/DataSource0 (pic.pmb) (r) file def"
                    "\r\nDataSource0 0 setfileposition\r\nDataSource0 SI \r\nDataSource0 closefile");
}

TEST(SideFiles, TiffDataIsReadFromThePicturesOwnFile)
{
    TempDir dir;
    CPSExport exporter(dir.file("card.ps").c_str());
    exporter.m_bSideFiles = 1;
    // The picture has no planes and pic.tif does not exist: the call needs neither, as it only
    // writes references to the data.
    const CTestPicture picture(IMAGE_MODE_CMYK, 10, 5, {}, dir.file("pic.tif"));
    CMemFile file;
    ASSERT_TRUE(exporter.WriteTiffToSideFile(&file, "pic.tif", &picture, 8, TRUE, 10, 5));
    const std::string text = Text(file);
    // Data starts at byte 8 and each plane takes 10 x 5 bytes, so the third is at 8 + 2 * 50 =
    // 108.
    EXPECT_NE(text.find("\r\nDataSource2 108 setfileposition"), std::string::npos);
    ASSERT_EQ(exporter.m_ImageList.GetCount(), 1);
    EXPECT_EQ(exporter.m_ImageList.GetHead().bInSideFile, 0);
}
