// Copy and Paste between processes: the test program runs itself again on an X server of
// its own (xvfb-run), where its Copy is read back by xclip and what xclip offers is pasted.
// The clipboard bytes must be exactly the selection archive under the registered format's
// MIME type, so that other instances of the program read them.
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/frame/commandids.h"
#include "platform/ui/clipboard.h"
#include "tests/shell/drawingviewfixture.h"
#include "tests/support/archivebytes.h"
#include "tests/support/runcommand.h"
#include "tests/support/tempdir.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using drawingviewtest::DrawingView;

// The registered name, percent-encoded and in lower case, after the program's prefix.
const char kObjectMime[] = "application/x-vellumet-dudoviza%20graphical%20object%20descriptor";
const char kChildSwitch[] = "VELLUMET_XCLIP_CHILD";
constexpr int kXclipTimeoutMs = 20000;

bool HaveTools()
{
    int nExit = -1;
    testsupport::RunCommand("command -v xvfb-run >/dev/null && command -v xclip >/dev/null", &nExit);
    return nExit == 0;
}

// xclip run while this process keeps serving its clipboard; its standard output.
QByteArray RunXclip(platform::ui::CTestDriver& driver, const QStringList& arguments, bool* pOk)
{
    QProcess xclip;
    xclip.start("xclip", arguments);
    *pOk = xclip.waitForStarted(kXclipTimeoutMs);
    for (int nWaited = 0; *pOk && xclip.state() != QProcess::NotRunning && nWaited < kXclipTimeoutMs; nWaited += 10) {
        driver.Pump();
        xclip.waitForFinished(10);
    }
    *pOk = *pOk && xclip.state() == QProcess::NotRunning && xclip.exitCode() == 0;
    return xclip.readAllStandardOutput();
}

// Runs only as the child, on the X server.
class XclipChild : public DrawingView {
protected:
    void SetUp() override
    {
        if (std::getenv(kChildSwitch) == nullptr)
            GTEST_SKIP() << "runs on an X server of its own, started by the test below";
        DrawingView::SetUp();
    }
    void TearDown() override
    {
        // The blocks the clipboard took over go with it.
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        DrawingView::TearDown();
    }
};

TEST_F(XclipChild, CopyReadByXclipAndXclipDataPasted)
{
    auto* pRect = new CRectangle(CFPoint(10, 10), CFPoint(80, 60), 0);
    auto* pCircle = new CCircle(CFPoint(200, 200), 30);
    for (CGItem* pItem : {static_cast<CGItem*>(pRect), static_cast<CGItem*>(pCircle)}) {
        Drawing()->AddItem(pItem);
        Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
    }
    const std::string archive =
        testsupport::Store([this](CArchive& ar) { Drawing()->SerializeSelection(ar, FALSE); });
    m_driver.SendCommand(m_pView, ID_EDIT_COPY);
    bool bOk = false;
    const QByteArray read = RunXclip(m_driver, {"-selection", "clipboard", "-t", kObjectMime, "-o"}, &bOk);
    ASSERT_TRUE(bOk);
    EXPECT_EQ(testsupport::ToHex(read.toStdString()), testsupport::ToHex(archive));

    // xclip becomes the owner of these bytes; the program pastes them.
    testsupport::TempDir dir;
    const std::string path = dir.file("clip.bin");
    std::ofstream(path, std::ios::binary).write(archive.data(), static_cast<std::streamsize>(archive.size()));
    RunXclip(m_driver, {"-selection", "clipboard", "-t", kObjectMime, "-i", QString::fromStdString(path)}, &bOk);
    ASSERT_TRUE(bOk);
    m_driver.SendCommand(m_pView, ID_EDIT_PASTE);
    EXPECT_EQ(ItemCount(), 4);
    ASSERT_EQ(Drawing()->m_SelectedList.GetCount(), 2);
    EXPECT_EQ(Drawing()->m_SelectedList.GetHead().m_pItem->GetItemType(), ITEM_RECTANGLE);
    EXPECT_EQ(Drawing()->m_SelectedList.GetTail().m_pItem->GetItemType(), ITEM_CIRCLE);
}

TEST(ClipboardBetweenProcesses, ObjectsTravelThroughTheDesktopClipboard)
{
    if (std::getenv(kChildSwitch) != nullptr)
        GTEST_SKIP() << "the child runs only its own part";
    if (!HaveTools())
        GTEST_SKIP() << "xvfb-run or xclip is not installed";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    int nExit = -1;
    const std::string output = testsupport::RunCommand(
        "xvfb-run -a env QT_QPA_PLATFORM=xcb " + std::string(kChildSwitch) + "=1 '" + self +
            "' --gtest_filter=XclipChild.* 2>&1",
        &nExit);
    EXPECT_EQ(nExit, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

} // namespace
