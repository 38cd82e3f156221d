// A long picture read in the running program, as a user meets it: once the read has run a
// moment, a window over the main window names the picture, shows how far the read has come
// and takes Cancel, pressed with the mouse through Qt's own input path. Cancel during Import
// adds nothing; during the open of a drawing linking the picture, the drawing opens with the
// picture unread. Either way the refusal is told once and the program takes input again. A
// read left to run places the picture.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/frame/picturereaddlg.h"
#include "Dudoviza/frame/picturereadprogress.h"
#include "Dudoviza/linked/gimageitem.h"
#include "outside/general/imagefile.h"
#include "outside/picfile/imagereader.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/qtbridge.h"
#include "tests/output/testdrawing.h"
#include "tests/shell/programtest.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// A blank fax page at the program's limit of pixels (32,768 x 32,768) in about four
// kilobytes: its read takes seconds, far past the window's delay, in any build.
constexpr uint32_t kPageEdge = 32768;
// How often the window is looked for while the read runs, and for how long at most.
constexpr int kLookEveryMs = 20;
constexpr int kMostLooks = 30000;

void PutLE(std::string& bytes, uint32_t nValue, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        bytes.push_back(char((nValue >> (8 * i)) & 0xFF));
}

// A one-strip Group 4 TIFF of white rows: one bit a row (vertical mode, no change), closed by
// two end-of-line codes; its directory follows the data.
std::string BlankFaxPage(uint32_t nWidth, uint32_t nHeight)
{
    constexpr uint32_t kDataAt = 8;
    constexpr int kShort = 3, kLong = 4;
    const std::string data = std::string(nHeight / 8, char(0xFF)) + std::string("\x00\x10\x01", 3);
    const struct {
        uint16_t tag;
        int type;
        uint32_t value;
    } entries[] = {{256, kLong, nWidth}, {257, kLong, nHeight}, {258, kShort, 1},      {259, kShort, 4},
                   {262, kShort, 0},     {273, kLong, kDataAt}, {277, kShort, 1},      {278, kLong, nHeight},
                   {279, kLong, uint32_t(data.size())}};
    std::string bytes = "II*";
    bytes.push_back('\0');
    PutLE(bytes, kDataAt + uint32_t(data.size()), 4);
    bytes += data;
    PutLE(bytes, uint32_t(std::size(entries)), 2);
    for (const auto& e : entries) {
        PutLE(bytes, e.tag, 2);
        PutLE(bytes, uint32_t(e.type), 2);
        PutLE(bytes, 1, 4);
        PutLE(bytes, e.value, 4);
    }
    PutLE(bytes, 0, 4);
    return bytes;
}

// What was seen of the picture-read window while a read ran.
struct WindowSeen {
    bool bShown = false;
    std::string strFile;
    int nPermille = -1;     // the bar's position when last looked at
    bool bOwnerInert = false;
};

class PictureReadWindow : public programtest::ViewProgramTest {
protected:
    void SetUp() override
    {
        ViewProgramTest::SetUp();
        m_strPage = m_dir.file("page.tif");
        testsupport::WriteFileBytes(m_strPage, BlankFaxPage(kPageEdge, kPageEdge));
    }

    // Looks for the window from the event loop (which the read's window delivers) until it
    // shows a position past the start, then, with bCancel, presses its Cancel with the mouse;
    // runs work, and stops looking once work has returned.
    WindowSeen WatchWhile(const std::function<void()>& work, bool bCancel)
    {
        WindowSeen seen;
        bool bReturned = false;
        int nLooks = 0;
        std::function<void()> look = [&] {
            auto* pWindow = dynamic_cast<CPictureReadDlg*>(CWnd::GetActiveWindow());
            if (pWindow != nullptr) {
                seen.bShown = true;
                seen.strFile = std::string(Driver().GetItemText(pWindow, IDC_PICTURE_READ_FILE));
                seen.nPermille = int(pWindow->GetDlgItem(IDC_PICTURE_READ_BAR)->SendMessage(PBM_GETPOS));
                seen.bOwnerInert = !Frame()->IsWindowEnabled();
                if (seen.nPermille > 0 && IsOnScreen(pWindow)) {
                    if (bCancel)
                        ClickWithMouse(pWindow, IDCANCEL);
                    return;
                }
            }
            if (!bReturned && ++nLooks < kMostLooks)
                QTimer::singleShot(kLookEveryMs, QCoreApplication::instance(), look);
        };
        Driver().Later(look);
        work();
        bReturned = true;
        Driver().Pump();
        return seen;
    }
    // Whether the window system shows the window (only then does Qt deliver clicks to it).
    static bool IsOnScreen(CWnd* pWnd)
    {
        const QWidget* pWidget = platform::ui::WidgetOf(pWnd);
        return pWidget != nullptr && pWidget->windowHandle() != nullptr && pWidget->windowHandle()->isExposed();
    }
    // A press and release of the left button in the middle of the control, entering through
    // Qt's input path: Qt finds the window and the control under the pointer.
    static void ClickWithMouse(CWnd* pDialog, UINT nID)
    {
        CWnd* pControl = pDialog->GetDlgItem(nID);
        ASSERT_NE(pControl, nullptr);
        QWidget* pWidget = platform::ui::WidgetOf(pControl);
        ASSERT_NE(pWidget, nullptr);
        QWindow* pWindow = pWidget->window()->windowHandle();
        ASSERT_NE(pWindow, nullptr);
        QTest::mouseClick(pWindow, Qt::LeftButton, Qt::NoModifier,
                          pWidget->mapTo(pWidget->window(), pWidget->rect().center()));
    }
    int ItemCount() { return int(Drawing()->m_LayerList.GetHead()->m_Graphes.m_ItemList.GetCount()); }
    // The message boxes shown since the transcript was cleared.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> shown;
        for (const auto& prompt : Driver().Transcript())
            if (prompt.kind == platform::ui::ShownPrompt::MessageBox)
                shown.emplace_back(prompt.strText);
        return shown;
    }
    static bool TellsCancelled(const std::string& strMessage, const std::string& strFile)
    {
        return strMessage.find(strFile) != std::string::npos &&
               strMessage.find(kImageReadCancelledText) != std::string::npos;
    }

    std::string m_strPage;
};

// Cancel pressed with the mouse during Import: nothing comes in, the refusal is told once, and
// the main window takes input again; an import left to run places the picture, and a short
// read shows no window.
TEST_F(PictureReadWindow, ImportShowsTheWindowAndCancelAddsNothing)
{
    const int nBefore = ItemCount();
    Driver().ClearTranscript();
    Driver().AnswerMessageBox(IDOK);
    const WindowSeen cancelled = WatchWhile([&] { m_pView->ImportFile(m_strPage.c_str(), FALSE); }, true);
    EXPECT_TRUE(cancelled.bShown) << "no window showed the read";
    EXPECT_EQ(cancelled.strFile, m_strPage);
    EXPECT_GT(cancelled.nPermille, 0);
    EXPECT_LT(cancelled.nPermille, 1000);
    EXPECT_TRUE(cancelled.bOwnerInert);
    EXPECT_EQ(ItemCount(), nBefore);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(TellsCancelled(Messages()[0], m_strPage)) << Messages()[0];
    EXPECT_EQ(Driver().PendingAnswers(), 0u);
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    EXPECT_EQ(dynamic_cast<CPictureReadDlg*>(CWnd::GetActiveWindow()), nullptr);

    Driver().ClearTranscript();
    const WindowSeen whole = WatchWhile([&] { m_pView->ImportFile(m_strPage.c_str(), FALSE); }, false);
    EXPECT_TRUE(whole.bShown);
    ASSERT_EQ(ItemCount(), nBefore + 1);
    auto* pImage = dynamic_cast<CGImageItem*>(Drawing()->m_LayerList.GetHead()->m_Graphes.m_ItemList.GetTail().m_pItem);
    ASSERT_NE(pImage, nullptr);
    EXPECT_NE(pImage->GetPixels(), nullptr);
    EXPECT_EQ(pImage->m_nImageWidth, kPageEdge);
    EXPECT_EQ(Messages().size(), 0u);
    EXPECT_TRUE(Frame()->IsWindowEnabled());

    const std::string small = m_dir.file("small.tif");
    testsupport::WriteFileBytes(small, BlankFaxPage(64, 64));
    const WindowSeen quick = WatchWhile([&] { m_pView->ImportFile(small.c_str(), FALSE); }, false);
    EXPECT_FALSE(quick.bShown);
    EXPECT_EQ(ItemCount(), nBefore + 2);
}

// Cancel during the open of a drawing linking the picture: the drawing opens with the picture
// in place and unread, as a picture whose file cannot be read, told once; painting the drawing
// does not start the read again.
TEST_F(PictureReadWindow, OpenShowsTheWindowAndCancelLeavesThePictureUnread)
{
    const std::string drawing = m_dir.file("linking.vlm");
    {
        COrvantaDoc doc;
        auto* pImage = new CGImageItem;
        pImage->SetFileName(m_strPage.c_str());
        pImage->SetCorners(CFPoint(0, 100), CFPoint(100, 100), CFPoint(100, 0), CFPoint(0, 0));
        outputtest::NewDrawing(doc)->m_Graphes.AddItem(pImage);
        ASSERT_TRUE(doc.OnSaveDocument(drawing.c_str()));
    }
    Driver().ClearTranscript();
    Driver().AnswerMessageBox(IDOK);
    CDocument* pOpened = nullptr;
    const WindowSeen seen = WatchWhile([&] { pOpened = App().OpenDocumentFile(drawing.c_str()); }, true);
    EXPECT_TRUE(seen.bShown) << "no window showed the read";
    EXPECT_EQ(seen.strFile, m_strPage);
    EXPECT_TRUE(seen.bOwnerInert);
    ASSERT_NE(pOpened, nullptr);
    auto* pDoc = dynamic_cast<COrvantaDoc*>(pOpened);
    ASSERT_NE(pDoc, nullptr);
    CGraphes& items = pDoc->GetCurAllLayer()->m_LayerList.GetHead()->m_Graphes;
    ASSERT_EQ(items.m_ItemList.GetCount(), 1);
    auto* pImage = dynamic_cast<CGImageItem*>(items.m_ItemList.GetHead().m_pItem);
    ASSERT_NE(pImage, nullptr);
    EXPECT_EQ(pImage->GetPixels(), nullptr);
    EXPECT_EQ(pImage->GetLoadResult(), ImageLoadResult::Cancelled);
    // Painted, the drawing leaves the picture unread and says nothing more.
    CMDIChildWnd* pChild = Frame()->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    pChild->GetActiveView()->Invalidate(TRUE);
    Driver().Pump();
    EXPECT_EQ(pImage->GetPixels(), nullptr);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(TellsCancelled(Messages()[0], m_strPage)) << Messages()[0];
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    pDoc->OnCloseDocument();
    Driver().Pump();
}

// Cancel during Details in Images: the picture keeps the pixels it had and the switch stays
// where it was.
TEST_F(PictureReadWindow, DetailsInImagesCancelledLeavesThePictureAsItWas)
{
    const std::string file = m_dir.file("grown.tif");
    constexpr uint32_t kSmallEdge = 64;
    testsupport::WriteFileBytes(file, BlankFaxPage(kSmallEdge, kSmallEdge));
    auto* pImage = new CGImageItem;
    pImage->SetFileName(file.c_str());
    pImage->SetFullResolution(TRUE);
    ASSERT_TRUE(pImage->LoadPixels(kImagePlace, kImageDisplaySize));
    Drawing()->AddItem(pImage);
    m_pView->m_bImageDetail = TRUE;
    const BYTE* pPixels = pImage->GetPixels();
    // The file has grown since it was read: switching the details off reads it again.
    testsupport::WriteFileBytes(file, BlankFaxPage(kPageEdge, kPageEdge));
    Driver().ClearTranscript();
    Driver().AnswerMessageBox(IDOK);
    const WindowSeen seen =
        WatchWhile([&] { EXPECT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_IMAGE_DETAIL)); }, true);
    EXPECT_TRUE(seen.bShown) << "no window showed the read";
    EXPECT_EQ(seen.strFile, file);
    EXPECT_EQ(pImage->GetPixels(), pPixels);
    EXPECT_EQ(pImage->GetCachedWidth(), int(kSmallEdge));
    EXPECT_TRUE(pImage->IsFullResolution());
    EXPECT_TRUE(m_pView->m_bImageDetail);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(TellsCancelled(Messages()[0], file)) << Messages()[0];
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

} // namespace
