// The BMP file of the Export command is written beside the chosen name and renamed over it
// when complete: a failed export leaves the file that had the name as it was.
#include "Dudoviza/export/bitmapexport.h"
#include "Dudoviza/items/grectangle.h"
#include "platform/gdi/screen.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/output/testdrawing.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(BitmapExport, FailureKeepsTheFileOfThatNameAndLeavesNothingBeside)
{
    const platform::ScreenMetrics screen{1280, 1024, 96, 96, 32};
    platform::PinScreenMetrics(&screen);
    platform::ui::CTestDriver driver;
    testsupport::TempDir dir;
    COrvantaDoc doc;
    CLayer* pLayer = outputtest::NewDrawing(doc);
    auto* pRect = new CRectangle(CFPoint(10, 10), CFPoint(60, 40), 0.0);
    pLayer->m_Graphes.AddItem(pRect);
    pRect->GetSelectFlag() = 1;

    const std::string path = dir.file("card.bmp");
    testsupport::WriteFileBytes(path, "the earlier picture");
    // An area without pixels cannot be written.
    EXPECT_FALSE(ExportBitmapFile(path.c_str(), 300, CFRect(0, 0, 0, 50), doc.m_pAllLayer, RGB(255, 255, 255)));
    EXPECT_EQ(testsupport::ReadFileBytes(path), "the earlier picture");
    ASSERT_TRUE(ExportBitmapFile(path.c_str(), 72, CFRect(0, 0, 72, 36), doc.m_pAllLayer, RGB(255, 255, 255)));
    EXPECT_EQ(testsupport::ReadFileBytes(path).size(), 72u * 3u * 36u + 54u);
    size_t nFiles = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++nFiles;
    EXPECT_EQ(nFiles, 1u);
    platform::PinScreenMetrics(nullptr);
}
