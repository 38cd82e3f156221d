// The Import command (F10) as a user runs it: a file chosen in the dialog comes in as one
// object with one undo step, or nothing comes in; the converter's files never stay behind.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/linked/gepsitem.h"
#include "Dudoviza/linked/gimageitem.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/conversionwaitdlg.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textitem.h"
#include "outside/picfile/pictureopendlg.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/qtbridge.h"
#include "tests/shell/programtest.h"
#include "tests/support/runcommand.h"
#include "textengine/include/commands.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using programtest::ProgramTest;

constexpr char kTriangle[] = "%!PS\n0 0 moveto 100 0 lineto 50 80 lineto closepath fill\n";

class ImportCommandTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        std::filesystem::create_directory(m_dir.file("tmp"));
        std::filesystem::create_directory(m_dir.file("in"));
        setenv("TMPDIR", m_dir.file("tmp").c_str(), 1);
        ASSERT_TRUE(Start());
        m_pView = dynamic_cast<COrvantaView*>(Frame()->MDIGetActive()->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        m_pLayer = m_pView->GetDocument()->GetCurAllLayer()->m_LayerList.GetHead();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        unsetenv("TMPDIR");
    }

    // Writes the file into the input folder and imports it as the command does with the
    // file chosen in its dialog.
    std::string Import(const std::string& name, const std::string& bytes, BOOL bPlace = FALSE)
    {
        const std::string path = m_dir.file("in/" + name);
        testsupport::WriteFileBytes(path, bytes);
        m_pView->ImportFile(path.c_str(), bPlace);
        Driver().Pump();
        return path;
    }
    // The picture-open dialog answered as a user does: folder, name, the place box, OK.
    void AnswerPictureDialog(const std::string& path, BOOL bPlace)
    {
        const size_t slash = path.rfind('/');
        const std::string folder = path.substr(0, slash), name = path.substr(slash + 1);
        Driver().AnswerDialog([this, folder, name, bPlace](CWnd* p) {
            Driver().SetItemText(p, edt2, folder.c_str());
            Driver().SetItemText(p, edt1, name.c_str());
            Driver().SetCheck(p, IDC_PICTURE_PLACE, bPlace ? BST_CHECKED : BST_UNCHECKED);
            Driver().ClickButton(p, IDOK);
        });
    }
    int ItemCount() const { return int(m_pLayer->m_Graphes.m_ItemList.GetCount()); }
    CGItem* LastItem() const { return m_pLayer->m_Graphes.m_ItemList.GetTail().m_pItem; }
    // Files besides the imported ones in the input folder, and any in the temporary folder.
    std::vector<std::string> LeftBehind(const std::vector<std::string>& inputs) const
    {
        std::vector<std::string> left;
        for (const char* folder : {"in", "tmp"})
            for (const auto& entry : std::filesystem::directory_iterator(m_dir.file(folder)))
                if (std::find(inputs.begin(), inputs.end(), entry.path().string()) == inputs.end() &&
                    entry.path().filename().string().rfind("runtime-", 0) != 0) // Qt's own
                    left.push_back(entry.path().string());
        return left;
    }
    std::string LastMessage() const
    {
        for (auto it = Driver_().Transcript().rbegin(); it != Driver_().Transcript().rend(); ++it)
            if (it->kind == platform::ui::ShownPrompt::MessageBox)
                return std::string(it->strText);
        return std::string();
    }
    const platform::ui::CTestDriver& Driver_() const { return m_program.Driver(); }

    COrvantaView* m_pView = nullptr;
    CLayer* m_pLayer = nullptr;
};

TEST_F(ImportCommandTest, PostScriptComesInAsOneUndoableObject)
{
    const int nBefore = ItemCount();
    // Through F10's dialog; an upper case extension is compared without case, the path given
    // as it is.
    const std::string path = m_dir.file("in/Plate One.PS");
    testsupport::WriteFileBytes(path, kTriangle);
    AnswerPictureDialog(path, FALSE);
    Driver().SendCommand(m_pView, ID_FILE_IMPORT);
    Driver().Pump();
    EXPECT_EQ(Driver().PendingAnswers(), 0u);
    ASSERT_EQ(ItemCount(), nBefore + 1);
    auto* pLine = dynamic_cast<CPolyLine*>(LastItem());
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->m_FillStruct.m_nKind, FILL_WINDING);
    EXPECT_EQ(pLine->m_PointList.GetCount(), 4);
    EXPECT_TRUE(m_pView->GetDocument()->IsModified());
    EXPECT_EQ(LeftBehind({path}), std::vector<std::string>());
    Driver().SendCommand(m_pView, ID_EDIT_UNDO);
    Driver().Pump();
    EXPECT_EQ(ItemCount(), nBefore);
}

TEST_F(ImportCommandTest, AnEpsWithPreviewIsUnpackedConvertedAndCleanedUp)
{
    // A DOS EPS: the header, then the PostScript section it points at.
    const std::string ps = std::string("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 80\n") + (kTriangle + 5) +
                           "0 0 moveto 10 10 lineto stroke\n";
    std::string eps(30, '\0');
    const unsigned char magic[4] = {0xC5, 0xD0, 0xD3, 0xC6};
    std::copy(magic, magic + 4, eps.begin());
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            eps[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    put32(4, 30);
    put32(8, uint32_t(ps.size()));
    eps += ps;
    const std::string path = Import("art.eps", eps); // the dialog's place flag stays clear
    auto* pGroup = dynamic_cast<CGroupItem*>(LastItem());
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->GetCount(), 2);
    EXPECT_TRUE(LeftBehind({path}).empty());

    // A section beyond the file's end is refused with a message.
    put32(8, uint32_t(ps.size() + 1000));
    const int nBefore = ItemCount();
    Driver().AnswerMessageBox(IDOK);
    const std::string damaged = Import("damaged.eps", eps);
    EXPECT_EQ(ItemCount(), nBefore);
    EXPECT_NE(LastMessage().find("damaged"), std::string::npos);
    EXPECT_TRUE(LeftBehind({path, damaged}).empty());
}

TEST_F(ImportCommandTest, APictureInPostScriptIsLinkedFromBesideTheFile)
{
    const std::string path = Import("photo.ps", "%!PS\n100 100 translate 144 72 scale 2 1 8 [2 0 0 -1 0 1] {<00ff>} image\n"
                                                "0 0 moveto 10 0 lineto stroke\n");
    auto* pGroup = dynamic_cast<CGroupItem*>(LastItem());
    ASSERT_NE(pGroup, nullptr);
    ASSERT_EQ(pGroup->GetCount(), 2);
    POSITION pos = pGroup->GetHeadPosition();
    auto* pImage = dynamic_cast<CGImageItem*>(pGroup->GetNext(pos).m_pItem);
    ASSERT_NE(pImage, nullptr);
    const std::string picture = m_dir.file("in/photo-1.tif");
    EXPECT_EQ(std::string(pImage->GetFileName()), picture);
    const CFRect bounds = pImage->GetBoundRect(TRUE);
    EXPECT_NEAR(std::min(bounds.left, bounds.right), 100, 1e-3);
    EXPECT_NEAR(std::fabs(bounds.right - bounds.left), 144, 1e-3);
    EXPECT_NEAR(std::fabs(bounds.bottom - bounds.top), 72, 1e-3);
    // The picture is the drawing's from now on; nothing else stays.
    EXPECT_EQ(LeftBehind({path, picture}), std::vector<std::string>());
}

// A conversion runs until it ends or the user presses Cancel; meanwhile the wait window names
// the file and says how far the converter has come.
TEST_F(ImportCommandTest, TheWaitWindowShowsProgressAndCancelEndsTheConversion)
{
    const int nBefore = ItemCount();
    const std::string slow = m_dir.file("in/slow.ps");
    CString strShown, strProgress;
    BOOL bFrameEnabled = TRUE;
    // Pressed in the wait window once the converter has said that two pages ended, while it
    // runs a PostScript loop without end.
    int nLooks = 0;
    std::function<void()> look = [&] {
        CWnd* pWait = CWnd::GetActiveWindow();
        ASSERT_NE(pWait, nullptr);
        strProgress = pWait->GetDlgItem(IDC_CONVERSION_PROGRESS) ? Driver().GetItemText(pWait, IDC_CONVERSION_PROGRESS)
                                                                : CString();
        // Looked at again a little later, once the converter has had its say.
        if (std::string(strProgress).find("Pages: 2") == std::string::npos && ++nLooks < 3000) {
            QTimer::singleShot(20, QCoreApplication::instance(), look);
            return;
        }
        strShown = pWait->GetDlgItem(IDC_CONVERSION_FILE) ? Driver().GetItemText(pWait, IDC_CONVERSION_FILE) : CString();
        bFrameEnabled = Frame()->IsWindowEnabled();
        // Pressed with the mouse through Qt's input path: Qt finds the window and the button.
        QWidget* pButton = platform::ui::WidgetOf(pWait->GetDlgItem(IDCANCEL));
        ASSERT_NE(pButton, nullptr);
        QWindow* pWindow = pButton->window()->windowHandle();
        ASSERT_TRUE(pWindow != nullptr && pWindow->isExposed());
        QTest::mouseClick(pWindow, Qt::LeftButton, Qt::NoModifier,
                          pButton->mapTo(pButton->window(), pButton->rect().center()));
    };
    Driver().Later(look);
    Driver().ClearTranscript();
    const std::string path = Import("slow.ps", "%!PS\nshowpage showpage\n{} loop\n");
    EXPECT_EQ(std::string(strShown), slow);
    EXPECT_NE(std::string(strProgress).find("Pages: 2"), std::string::npos) << strProgress;
    EXPECT_NE(std::string(strProgress).find("Read:"), std::string::npos) << strProgress;
    EXPECT_FALSE(bFrameEnabled);
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    EXPECT_EQ(ItemCount(), nBefore);
    EXPECT_EQ(LastMessage(), "");
    EXPECT_EQ(LeftBehind({path}), std::vector<std::string>());
}

TEST_F(ImportCommandTest, FailuresAddNothingLeaveNothingAndSayWhich)
{
    // Each refused file is named in its message.
    const std::pair<const char*, const char*> cases[] = {
        {"error.ps", "%!PS\n(x) deletefile\n"},
        {"empty.ps", "%!PS\n"},
        {"drawing.dxf", "0\nSECTION\n"},
        {"page.htm", "<html>"},
        {"photo.jpeg", "not a JPEG"},
        {"noextension", "x"},
        {"nobox.eps", "%!PS\n0 0 moveto\n"},
    };
    std::vector<std::string> inputs;
    for (const auto& [name, bytes] : cases) {
        const int nBefore = ItemCount();
        Driver().ClearTranscript();
        Driver().AnswerMessageBox(IDOK);
        inputs.push_back(Import(name, bytes, std::string(name) == "nobox.eps"));
        EXPECT_EQ(ItemCount(), nBefore) << name;
        EXPECT_NE(LastMessage().find(name), std::string::npos) << name << ": " << LastMessage();
        EXPECT_EQ(Driver().PendingAnswers(), 0u) << name;
    }
    // A picture cut short: the first 1,000 bytes of a JPEG of 300 x 200 noisy pixels, which the
    // decoder underneath would give as the whole picture.
    const std::string whole = m_dir.file("noise.jpg");
    int nExit = -1;
    testsupport::RunCommand("convert -seed 7 -size 300x200 xc:gray +noise Random '" + whole + "' 2>&1", &nExit);
    ASSERT_EQ(nExit, 0);
    const int nBeforeCut = ItemCount();
    Driver().ClearTranscript();
    Driver().AnswerMessageBox(IDOK);
    inputs.push_back(Import("cut.jpg", testsupport::ReadFileBytes(whole).substr(0, 1000)));
    EXPECT_EQ(ItemCount(), nBeforeCut);
    EXPECT_NE(LastMessage().find("The picture could not be read:\n" + inputs.back()), std::string::npos) << LastMessage();
    // The reader's reason comes on the next line.
    EXPECT_NE(LastMessage().find(inputs.back() + "\nPart of the picture's data is missing or damaged in the file."),
              std::string::npos)
        << LastMessage();
    EXPECT_EQ(Driver().PendingAnswers(), 0u);
    EXPECT_TRUE(LeftBehind(inputs).empty());
    // The dialog cancelled: nothing.
    const int nBefore = ItemCount();
    Driver().AnswerDialog(IDCANCEL);
    Driver().SendCommand(m_pView, ID_FILE_IMPORT);
    Driver().Pump();
    EXPECT_EQ(Driver().PendingAnswers(), 0u);
    EXPECT_EQ(ItemCount(), nBefore);
}

TEST_F(ImportCommandTest, PicturesAndPlacedEpsAreLinkedObjects)
{
    // 600 x 300 pixels at 300 dpi: 144 x 72 points.
    const std::string bmp = m_dir.file("in/pic.bmp");
    int nExit = -1;
    testsupport::RunCommand("convert -size 600x300 xc:red -units PixelsPerInch -density 300 BMP3:'" + bmp + "' 2>&1", &nExit);
    ASSERT_EQ(nExit, 0);
    const int nBefore = ItemCount();
    m_pView->ImportFile(bmp.c_str(), FALSE);
    Driver().Pump();
    ASSERT_EQ(ItemCount(), nBefore + 1);
    auto* pImage = dynamic_cast<CGImageItem*>(LastItem());
    ASSERT_NE(pImage, nullptr);
    const CFRect bounds = pImage->GetBoundRect(TRUE);
    EXPECT_NEAR(std::fabs(bounds.right - bounds.left), 144, 0.01);
    EXPECT_NEAR(std::fabs(bounds.bottom - bounds.top), 72, 0.01);

    // An EPS placed as it is keeps its bounding box.
    Import("art.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 20 110 70\n0 0 moveto 10 10 lineto stroke\n", TRUE);
    ASSERT_EQ(ItemCount(), nBefore + 2);
    auto* pEps = dynamic_cast<CGEpsItem*>(LastItem());
    ASSERT_NE(pEps, nullptr);
    int llx = 0, lly = 0, urx = 0, ury = 0;
    pEps->GetBoundingBox(llx, lly, urx, ury);
    EXPECT_EQ(llx, 10);
    EXPECT_EQ(lly, 20);
    EXPECT_EQ(urx, 110);
    EXPECT_EQ(ury, 70);

    // Undo takes exactly the last object away.
    Driver().SendCommand(m_pView, ID_EDIT_UNDO);
    Driver().Pump();
    EXPECT_EQ(ItemCount(), nBefore + 1);

    // A picture that does not decode and an EPS without a box add nothing.
    Driver().AnswerMessageBox(IDOK);
    Import("broken.bmp", "BM not really");
    EXPECT_EQ(ItemCount(), nBefore + 1);
}

// Every kind the Import dialog offers: a file of it comes in as one object, and a file
// whose kind the program does not import is refused with a message naming it.
TEST_F(ImportCommandTest, EveryOfferedKindComesInOrIsRefusedByName)
{
    struct Case {
        const char* name;
        const char* convertTo; // ImageMagick's output, or null for the bytes below
        const char* bytes;
        bool bItem;
    };
    const Case cases[] = {
        {"a.tif", "TIFF", nullptr, true},
        {"b.tiff", "TIFF", nullptr, true},
        {"c.jpg", "JPEG", nullptr, true},
        {"d.JPEG", "JPEG", nullptr, true},
        {"e.bmp", "BMP3", nullptr, true},
        {"f.tga", "TGA", nullptr, true},
        {"g.eps", nullptr, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 80\n0 0 moveto 100 80 lineto stroke\n", true},
        {"h.ps", nullptr, kTriangle, true},
        {"i.txt", nullptr, "some text\n", true},
        {"j.xyz", nullptr, "whatever", false},
    };
    for (const Case& c : cases) {
        const std::string path = m_dir.file(std::string("in/") + c.name);
        if (c.convertTo != nullptr) {
            int nExit = -1;
            testsupport::RunCommand(std::string("convert -size 20x10 xc:blue -units PixelsPerInch -density 72 ") +
                                        c.convertTo + ":'" + path + "' 2>&1",
                                    &nExit);
            ASSERT_EQ(nExit, 0) << c.name;
        } else {
            testsupport::WriteFileBytes(path, c.bytes);
        }
        const int nBefore = ItemCount();
        Driver().ClearTranscript();
        if (!c.bItem)
            Driver().AnswerMessageBox(IDOK);
        m_pView->ImportFile(path.c_str(), FALSE);
        Driver().Pump();
        EXPECT_EQ(ItemCount(), nBefore + (c.bItem ? 1 : 0)) << c.name;
        if (c.bItem)
            EXPECT_EQ(LastMessage(), "") << c.name;
        else
            EXPECT_NE(LastMessage().find(c.name), std::string::npos) << c.name << ": " << LastMessage();
        EXPECT_EQ(Driver().PendingAnswers(), 0u) << c.name;
    }
}

TEST_F(ImportCommandTest, TextFileBecomesOneTextObjectOnThePage)
{
    const int nBefore = ItemCount();
    // UTF-8 with a Chinese character, a tab and a line break.
    Import("note.txt", "A\tB\n\xE4\xB8\xAD\n");
    ASSERT_EQ(ItemCount(), nBefore + 1);
    auto* pText = dynamic_cast<CTextItem*>(LastItem());
    ASSERT_NE(pText, nullptr);
    std::vector<WORD> chars;
    {
        CLockedCells cells(pText->m_hText);
        for (int i = 0; i < pText->m_nTextLen; ++i)
            if (cells[i].code < 0x8000)
                chars.push_back(cells[i].value);
    }
    // A, seven spaces to column 8, B, then 中 in the Chinese code page on the next line.
    const std::vector<WORD> line = {'A', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 'B'};
    auto at = std::search(chars.begin(), chars.end(), line.begin(), line.end());
    ASSERT_NE(at, chars.end());
    EXPECT_NE(std::find(at + line.size(), chars.end(), WORD(0xD6D0)), chars.end());
    // The text stands on the page, above y = 0.
    const CFRect bounds = pText->GetBoundRect(TRUE);
    EXPECT_GE(std::min(bounds.top, bounds.bottom), -0.01);

    // More than 65,535 bytes: the first 65,535 (7,000 lines of nine x's, the last cut short).
    std::string lines;
    for (int i = 0; i < 7000; ++i)
        lines += "xxxxxxxxx\n";
    Import("long.txt", lines);
    auto* pLong = dynamic_cast<CTextItem*>(LastItem());
    ASSERT_NE(pLong, nullptr);
    // What does not fit the typesetting rectangle waits in the overflow cells.
    int nChars = 0;
    for (auto [hCells, nCount] : {std::pair(pLong->m_hText, pLong->m_nTextLen), std::pair(pLong->m_hOverflow, pLong->m_nOverflowLen)}) {
        CLockedCells cells(hCells);
        for (int i = 0; i < nCount; ++i)
            nChars += cells[i].code < 0x8000 && cells[i].value == 'x';
    }
    EXPECT_EQ(nChars, 6553 * 9 + 5);
}

} // namespace
