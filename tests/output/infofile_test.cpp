// The list of image files that an export reads from outside: shown once the file is
// complete and kept beside it as "<output path>_info.txt", and nothing of it without images.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/output/psexport.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/output/testdrawing.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

// Exports a drawing of one rectangle into a temporary folder and compares three outcomes: the
// prompts recorded by the test driver, the bytes of the list file and the names left in the
// folder. The image records are appended to the exporter by hand, so no picture has to exist at
// the paths they name. Each test therefore builds its exporter, adds the records and queues an
// answer for the message box it expects, all before calling the export, and reads the transcript
// and the folder afterwards.
class InfoFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        outputtest::NewDrawing(m_doc)->m_Graphes.AddItem(new CRectangle(CFPoint(120, 200), CFPoint(260, 300), 0.0));
    }

    // The path goes in twice, once to the exporter's constructor and once in this request, so
    // callers pass the same name to both.
    BOOL Export(CPSExport& exporter, const std::string& name)
    {
        PSExportRequest request;
        request.strPathName = m_dir.file(name).c_str();
        request.strFileTitle = name.c_str();
        request.nFormat = 1;
        return exporter.ExportPostScript(&m_doc, request);
    }

    static void AddImage(CPSExport& exporter, const char* pszPath, int bInSideFile)
    {
        ExImageInfo info;
        info.strPath = pszPath;
        info.bInSideFile = bInSideFile;
        exporter.m_ImageList.AddTail(info);
    }

    // Subfolders count as entries too but are not entered. The set makes the comparison
    // independent of the order in which the folder is read, and comparing it whole exposes a
    // leftover file of any name.
    std::set<std::string> Files() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.path()))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Members are destroyed in reverse order, so the document goes first, while the folder and the
    // driver still exist.
    platform::ui::CTestDriver m_driver;
    testsupport::TempDir m_dir;
    COrvantaDoc m_doc;
};

} // namespace

TEST_F(InfoFileTest, OutsideImagesAreShownAndListedBesideTheOutput)
{
    // A longer list of an earlier export must not shine through the new one.
    testsupport::WriteFileBytes(m_dir.file("Card.ps_info.txt"), std::string(500, 'x'));
    CPSExport exporter(m_dir.file("Card.ps").c_str());
    AddImage(exporter, "/art/guilloche.tif", 0);
    AddImage(exporter, "/art/inside.bmp", 1);
    AddImage(exporter, "/art/微缩.bmp", 0);
    exporter.m_strSideFile = "Card.ps.img";
    m_driver.AnswerMessageBox(IDOK);
    ASSERT_TRUE(Export(exporter, "Card.ps"));

    // The record flagged 1, inside.bmp, is missing here; the side file's name stands for it, last
    // and without a line break.
    const std::string expected = "文件" + m_dir.file("Card.ps") +
                                 "已经生成\r\n所包含的图象文件如下:\r\n\r\n"
                                 "/art/guilloche.tif\r\n/art/微缩.bmp\r\nCard.ps.img";
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    const platform::ui::ShownPrompt& shown = m_driver.Transcript()[0];
    EXPECT_EQ(shown.strText.str(), expected);
    EXPECT_EQ(shown.strTitle.str(), "文件在使用本PS(EPS)文件时确保这些文件与PS文件本身在同一目录下\r\n\r\n");
    EXPECT_EQ(shown.nType, UINT(MB_ICONINFORMATION));
    EXPECT_EQ(testsupport::ReadFileBytes(m_dir.file("Card.ps_info.txt")), expected);
    EXPECT_EQ(Files(), (std::set<std::string>{"Card.ps", "Card.ps_info.txt"}));
}

TEST_F(InfoFileTest, TheListNamesTheFileWrittenWhenTheExtensionWasAdded)
{
    CPSExport exporter(m_dir.file("Card").c_str());
    AddImage(exporter, "/art/guilloche.tif", 0);
    m_driver.AnswerMessageBox(IDOK);
    ASSERT_TRUE(Export(exporter, "Card"));
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    // A search by rfind limited to position 0 matches only at the start, so this checks the prefix
    // and leaves the image lines uncompared.
    EXPECT_EQ(m_driver.Transcript()[0].strText.str().rfind("文件" + m_dir.file("Card.ps") + "已经生成\r\n", 0), 0u);
    EXPECT_EQ(Files(), (std::set<std::string>{"Card.ps", "Card.ps_info.txt"}));
}

TEST_F(InfoFileTest, WithoutImagesNothingIsShownOrWritten)
{
    // No answer is queued, because no box may open.
    CPSExport exporter(m_dir.file("Card.ps").c_str());
    ASSERT_TRUE(Export(exporter, "Card.ps"));
    EXPECT_TRUE(m_driver.Transcript().empty());
    EXPECT_EQ(Files(), std::set<std::string>{"Card.ps"});
}

TEST_F(InfoFileTest, ListThatCannotBeWrittenIsLeftOutSilently)
{
    // A folder holds the list's name: the message still names the images, nothing more is
    // said, and no temporary file is left behind.
    std::filesystem::create_directory(m_dir.file("Card.ps_info.txt"));
    CPSExport exporter(m_dir.file("Card.ps").c_str());
    AddImage(exporter, "/art/guilloche.tif", 0);
    m_driver.AnswerMessageBox(IDOK);
    EXPECT_TRUE(Export(exporter, "Card.ps"));
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    // Without a side file the last image still ends in a line break.
    EXPECT_NE(m_driver.Transcript()[0].strText.str().find("/art/guilloche.tif\r\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.file("Card.ps_info.txt")));
    // The folder itself supplies the second name, so a stray temporary file would be a third.
    EXPECT_EQ(Files(), (std::set<std::string>{"Card.ps", "Card.ps_info.txt"}));
}
