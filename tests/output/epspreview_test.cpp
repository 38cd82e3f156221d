// The EPS with preview: the binary header places the PostScript and TIFF sections, Ghostscript
// runs the file as it is, libtiff reads the TIFF section, and the preview shows the exported
// items over the bounds of every layer's items.
#include "Dudoviza/document/alllayer.h"
#include "tests/support/runcommand.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/output/psexport.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/support/fulldisk.h"
#include "tests/support/ghostscript.h"
#include "tests/output/testdrawing.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <string>

namespace {

uint32_t Le32(const std::string& s, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

std::string RunWithErrors(const std::string& command)
{
    return testsupport::RunCommand(command + " 2>&1");
}

class EpsPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pLayer = outputtest::NewDrawing(m_doc);
        m_pAll = m_doc.m_pAllLayer;
    }

    // The file written, empty when the export failed.
    std::string Export(const std::string& name, int nDpi)
    {
        PSExportRequest request;
        request.strPathName = m_dir.file(name).c_str();
        request.strFileTitle = name.c_str();
        request.nFormat = 2;
        request.bPreview = TRUE;
        request.nPreviewDpi = nDpi;
        CPSExport exporter(m_dir.file(name).c_str());
        if (!exporter.ExportPostScript(&m_doc, request))
            return {};
        return testsupport::ReadFileBytes(m_dir.file(name));
    }

    platform::ui::CTestDriver m_driver;
    testsupport::TempDir m_dir;
    COrvantaDoc m_doc;
    CAllLayer* m_pAll = nullptr;
    CLayer* m_pLayer = nullptr;
};

} // namespace

TEST_F(EpsPreviewTest, SectionsAreReadByGhostscriptAndLibtiff)
{
    // A rectangle on the left of the box and a steep line that reaches below and above it,
    // both exported (selected, as the Export command selects everything when nothing is);
    // an unselected rectangle on a layer that is not output widens the box but is not drawn.
    for (CGItem* pItem : {static_cast<CGItem*>(new CRectangle(CFPoint(100, 100), CFPoint(200, 150), 0.0)),
                          static_cast<CGItem*>(new CLine(CFPoint(300, 80), CFPoint(310, 250)))}) {
        m_pLayer->m_Graphes.AddItem(pItem);
        m_pAll->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
    }
    CLayer* pHidden = m_pAll->AddLayer();
    ASSERT_NE(pHidden, nullptr);
    pHidden->SetOutputable(0);
    pHidden->m_Graphes.AddItem(new CRectangle(CFPoint(100, 280), CFPoint(140, 300), 0.0));
    const std::string file = Export("Card.eps", 144);
    ASSERT_FALSE(file.empty());

    ASSERT_GE(file.size(), 32u);
    EXPECT_EQ(file.substr(0, 4), "\xC5\xD0\xD3\xC6");
    const uint32_t psStart = Le32(file, 4), psLength = Le32(file, 8);
    const uint32_t tiffStart = Le32(file, 20), tiffLength = Le32(file, 24);
    EXPECT_EQ(psStart, 32u);
    EXPECT_EQ(Le32(file, 12), 0u);
    EXPECT_EQ(Le32(file, 16), 0u);
    EXPECT_EQ(static_cast<unsigned char>(file[28]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(file[29]), 0xFF);
    EXPECT_EQ(psStart + psLength, tiffStart);
    EXPECT_EQ(uint64_t(tiffStart) + tiffLength, file.size());
    const std::string ps = file.substr(psStart, psLength);
    EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0 EPSF-3.0\r\n", 0), 0u);
    EXPECT_EQ(ps.substr(ps.size() - 9), "\r\n%%EOF\r\n");

    // Ghostscript takes the binary header and runs only the PostScript section.
    int exitCode = -1;
    const std::string gsOut = testsupport::RunGhostscript(m_dir, file, "-sDEVICE=nullpage", &exitCode);
    EXPECT_EQ(exitCode, 0) << gsOut;
    EXPECT_EQ(gsOut.find("Error"), std::string::npos) << gsOut;

    // The picture covers every item of every layer, at 144 dpi two pixels a point: from the
    // rectangle's left (100) to the line's right (310), from the line's foot (80) to the
    // unexported rectangle's top (300), give or take the lines' ink.
    const double l = 100, t = 80, r = 310, b = 300;

    const std::string tiffPath = m_dir.file("preview.tif");
    std::ofstream(tiffPath, std::ios::binary) << file.substr(tiffStart, tiffLength);
    const std::string info = RunWithErrors("tiffinfo '" + tiffPath + "'");
    int w = 0, h = 0;
    const size_t size = info.find("Image Width: ");
    ASSERT_NE(size, std::string::npos) << info;
    ASSERT_EQ(std::sscanf(info.c_str() + size, "Image Width: %d Image Length: %d", &w, &h), 2) << info;
    EXPECT_NEAR(w, (r - l) * 2.0, 6.0);
    EXPECT_NEAR(h, (b - t) * 2.0, 6.0);
    EXPECT_EQ(info.find("rror"), std::string::npos) << info;

    // The pixels as libtiff decodes them: "tiffinfo -d" prints every strip's samples in hex,
    // red green blue, top row first.
    const std::string dump = RunWithErrors("tiffinfo -d '" + tiffPath + "'");
    std::vector<unsigned char> rgb;
    std::istringstream lines(dump.substr(std::min(dump.find("Strip "), dump.size())));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(" ", 0) != 0)
            continue;
        std::istringstream hex(line);
        for (unsigned value; hex >> std::hex >> value;)
            rgb.push_back(static_cast<unsigned char>(value));
    }
    ASSERT_EQ(rgb.size(), size_t(w) * h * 3);
    const auto grey = [&](int x, int y) {
        const size_t at = (size_t(y) * w + x) * 3;
        return (rgb[at] + rgb[at + 1] + rgb[at + 2]) / 3;
    };
    // Document point (x, y) at picture pixel ((x - l) * 2, (b - y) * 2), top row first.
    const auto dark = [&](double x, double y) {
        const int px = int((x - l) * 2.0), py = int((b - y) * 2.0);
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (px + dx >= 0 && px + dx < w && py + dy >= 0 && py + dy < h && grey(px + dx, py + dy) < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(dark(150, 150)); // the rectangle's top edge
    EXPECT_TRUE(dark(150, 100)); // its bottom edge
    EXPECT_TRUE(dark(100, 125)); // its left edge
    EXPECT_TRUE(dark(200, 125)); // its right edge
    EXPECT_TRUE(dark(305, 165)); // the line
    EXPECT_FALSE(dark(150, 125)); // inside the rectangle
    EXPECT_FALSE(dark(250, 200)); // between the two
    EXPECT_FALSE(dark(150, 230)); // above the rectangle
    EXPECT_FALSE(dark(100, 290)); // the unexported rectangle's left edge
    EXPECT_FALSE(dark(120, 280)); // and its bottom edge
}

TEST_F(EpsPreviewTest, PictureWithoutPixelsMeansNoPreview)
{
    // No items: a 0 x 0 box.
    std::string file = Export("Empty.eps", 72);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.rfind("%!PS-Adobe-3.0 EPSF-3.0\r\n", 0), 0u);
    EXPECT_EQ(file.substr(file.size() - 7), "\r\n%%EOF");

    // A box too flat for one row at the resolution.
    m_pLayer->m_Graphes.AddItem(new CLine(CFPoint(100, 100), CFPoint(300, 100)));
    file = Export("Flat.eps", 1);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.rfind("%!PS-Adobe-3.0 EPSF-3.0\r\n", 0), 0u);
}

TEST_F(EpsPreviewTest, ItemsOffThePagePrintWhereTheBoxSays)
{
    // The EPS shows the items, not the page: what lies beside the A4 page is printed as
    // the box and the preview declare it.
    m_pLayer->m_Graphes.AddItem(new CRectangle(CFPoint(700, 100), CFPoint(900, 200), 0.0));
    m_pLayer->m_Graphes.AddItem(new CLine(CFPoint(750, 900), CFPoint(800, 950)));
    const std::string file = Export("Beside.eps", 72);
    ASSERT_GE(file.size(), 32u);
    const std::string ps = file.substr(Le32(file, 4), Le32(file, 8));
    testsupport::PSBoundingBox declared, ink;
    ASSERT_TRUE(testsupport::ReadBoundingBox(ps, "%%BoundingBox:", declared));

    const std::string out = testsupport::RunGhostscript(
        m_dir, ps + "\nshowpage\n", "-sDEVICE=bbox -dDEVICEWIDTHPOINTS=2000 -dDEVICEHEIGHTPOINTS=2000 -dFIXEDMEDIA");
    ASSERT_TRUE(testsupport::ReadBoundingBox(out, "%%HiResBoundingBox:", ink)) << out;
    EXPECT_NEAR(ink.llx, declared.llx, 1.5);
    EXPECT_NEAR(ink.lly, declared.lly, 1.5);
    EXPECT_NEAR(ink.urx, declared.urx, 1.5);
    EXPECT_NEAR(ink.ury, declared.ury, 1.5);
}

// An item far off the page makes a box some 90,000 pixels long at 144 dpi; the preview is made
// at a resolution low enough to keep its pixels in bounds, the user told so, and the picture
// keeps the box's shape.
TEST_F(EpsPreviewTest, APreviewTooLargeIsMadeAtALowerResolution)
{
    m_pLayer->m_Graphes.AddItem(new CRectangle(CFPoint(100, 100), CFPoint(200, 505), 0.0));
    m_pLayer->m_Graphes.AddItem(new CLine(CFPoint(46000, 300), CFPoint(46080, 310)));
    const std::string file = Export("Far.eps", 144);
    ASSERT_GE(file.size(), 32u);
    const std::string tiffPath = m_dir.file("far.tif");
    std::ofstream(tiffPath, std::ios::binary) << file.substr(Le32(file, 20), Le32(file, 24));
    const std::string info = RunWithErrors("tiffinfo '" + tiffPath + "'");
    long w = 0, h = 0;
    const size_t at = info.find("Image Width:");
    ASSERT_NE(at, std::string::npos) << info;
    ASSERT_EQ(std::sscanf(info.c_str() + at, "Image Width: %ld Image Length: %ld", &w, &h), 2) << info;
    EXPECT_LE(w * h, 4000000L);
    EXPECT_GT(w * h, 3000000L);
    EXPECT_NEAR(double(w) / h, 45980.0 / 405.0, 2.0);
    const auto& prompts = m_driver.Transcript();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_NE(prompts[0].strText.Find("dots per inch"), -1) << prompts[0].strText;
}

// A disk that fills while the export writes: the export fails with the user told, the file
// already under that name keeps every byte, and no temporary file is left; without the limit
// the same export succeeds.
TEST_F(EpsPreviewTest, AFullDiskKeepsThePreviousFileAndLeavesNoPart)
{
    m_pLayer->m_Graphes.AddItem(new CRectangle(CFPoint(100, 100), CFPoint(200, 150), 0.0));
    const std::string previous = "an earlier export\n";
    for (const char* name : {"Full.eps", "Full.ps"}) {
        SCOPED_TRACE(name);
        testsupport::WriteFileBytes(m_dir.file(name), previous);
        PSExportRequest request;
        request.strPathName = m_dir.file(name).c_str();
        request.strFileTitle = name;
        request.nFormat = std::string(name).find(".eps") != std::string::npos ? 2 : 1;
        request.bPreview = TRUE;
        request.nPreviewDpi = 72;
        m_driver.ClearTranscript();
        BOOL bWritten = TRUE;
        {
            const testsupport::FullDisk full(2000);
            CPSExport exporter(m_dir.file(name).c_str());
            bWritten = exporter.ExportPostScript(&m_doc, request);
        }
        EXPECT_FALSE(bWritten);
        EXPECT_EQ(testsupport::ReadFileBytes(m_dir.file(name)), previous);
        ASSERT_EQ(m_driver.Transcript().size(), 1u);
        EXPECT_EQ(m_driver.Transcript()[0].nType & MB_ICONSTOP, UINT(MB_ICONSTOP));
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.path()))
            EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
        CPSExport again(m_dir.file(name).c_str());
        EXPECT_TRUE(again.ExportPostScript(&m_doc, request));
        EXPECT_NE(testsupport::ReadFileBytes(m_dir.file(name)), previous);
    }
}

// An export under the name of a symbolic link writes the file the link names; the link stays.
TEST_F(EpsPreviewTest, ExportThroughALinkReplacesTheFileItNames)
{
    namespace fs = std::filesystem;
    m_pLayer->m_Graphes.AddItem(new CRectangle(CFPoint(100, 100), CFPoint(200, 150), 0.0));
    fs::create_directories(m_dir.file("real"));
    testsupport::WriteFileBytes(m_dir.file("real/card.eps"), "an earlier export\n");
    fs::create_symlink("real/card.eps", m_dir.file("link.eps"));
    const std::string file = Export("link.eps", 72);
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(fs::is_symlink(m_dir.file("link.eps")));
    EXPECT_EQ(testsupport::ReadFileBytes(m_dir.file("real/card.eps")), file);
    EXPECT_EQ(file.substr(0, 4), "\xC5\xD0\xD3\xC6");
}
