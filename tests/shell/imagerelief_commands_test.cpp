// The image commands as a user runs them: the picture taken from the highlighted linked
// picture or from the file the user picks, the dialogs answered, one created item of the
// image kinds that Undo takes back, and the commands that add nothing.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/generators/dibrelievo.h"
#include "Dudoviza/generators/setimagelineprop.h"
#include "Dudoviza/generators/setimgrelievopropdlg.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/linked/gimageitem.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "outside/general/imagefile.h"
#include "outside/picfile/imagereader.h"
#include "outside/picfile/pictureopendlg.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/mdichildwnd.h"
#include "tests/generators/dibpictures.h"
#include "tests/shell/programtest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using programtest::ProgramTest;

// Runs the image commands on a small picture file written for each test. A command finds its
// picture either through the view's handles, which AddLinkedPicture can set, or through the
// picture dialog, for which AnswerPictureDialog prepares the reply. Replies must be prepared
// before the command is sent. The results are read from the first layer's last item, its item
// count and the undo manager's current record.
class ImageReliefCommands : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(Start());
        m_pView = dynamic_cast<COrvantaView*>(Frame()->MDIGetActive()->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        m_pAll = m_pView->GetDocument()->GetCurAllLayer();
        // The counts are read from this layer while items are added through m_pAll, so the tests
        // rely on the first layer being the one that receives new items.
        m_pLayer = m_pAll->m_LayerList.GetHead();
        // 12 x 9 pixels at 56.69 pixels a centimetre (about 2 a point), dark on the left half.
        m_strPicture = m_tmp.file("picture.bmp");
        // 5669 pixels a metre is 143.99 an inch, or 1.9999 a point, so the picture measures about
        // 6 by 4.5 points.
        testsupport::WriteFileBytes(m_strPicture,
                                    dibtest::BmpBytes(12, 9, [](int x, int) { return x < 6 ? 0 : 255; }, 5669));
    }
    // Adds the picture at full resolution. The load is checked with EXPECT because a fatal
    // assertion cannot be used in a function that returns a value.
    CGImageItem* AddLinkedPicture(BOOL bHighlight)
    {
        auto* pImage = new CGImageItem;
        pImage->SetFileName(m_strPicture.c_str());
        pImage->SetFileFormat(IMAGE_FORMAT_BMP);
        EXPECT_TRUE(pImage->LoadPixels(TRUE, kImageFullSize));
        m_pAll->AddItem(pImage);
        if (bHighlight) {
            // Sets the highlight directly instead of clicking: the handles must be shown and must
            // also hold the item.
            m_pView->m_Handles.m_bShown = 1;
            m_pView->m_Handles.m_Item = CGExtItem(pImage);
        }
        return pImage;
    }
    // The fifth point repeats the first to close the outline. The square is put in the selection
    // list only; the highlight is separate state in the view's handles, which a test sets itself
    // when it needs it.
    CPolyLine* AddSelectedSquare()
    {
        auto* pSquare = new CPolyLine;
        const CFPoint corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
        for (int i = 0; i < 5; ++i)
            pSquare->m_PointList.AddTail(CPLPoint(corners[i], i == 0 ? PL_MOVETO : PL_LINETO));
        m_pAll->AddItem(pSquare);
        m_pAll->m_SelectedList.AddSelectedItem(CGExtItem(pSquare));
        return pSquare;
    }
    INT_PTR ItemCount() const { return m_pLayer->m_Graphes.m_ItemList.GetCount(); }
    CGItem* LastItem() const { return m_pLayer->m_Graphes.GetLastItem().m_pItem; }
    // Reads the record at the undo manager's current position, which need not be the last in the
    // list; -1 means there is no current record.
    int LastUndoKind() const
    {
        const CUndoManager& undo = m_pView->GetDocument()->GetUndoManager();
        return undo.m_posCurrent == nullptr ? -1 : undo.m_UndoList.GetAt(undo.m_posCurrent)->m_nKind;
    }
    // The picture-open dialog answered as a user does: folder, name, OK.
    void AnswerPictureDialog()
    {
        // Splits at the last slash: "/tmp/a/picture.bmp" gives the folder "/tmp/a" and the name
        // "picture.bmp". Both are captured by value because the reply runs after this method has
        // returned.
        const size_t slash = m_strPicture.rfind('/');
        const std::string folder = m_strPicture.substr(0, slash), name = m_strPicture.substr(slash + 1);
        Driver().AnswerDialog([this, folder, name](CWnd* p) {
            Driver().SetItemText(p, edt2, folder.c_str());
            Driver().SetItemText(p, edt1, name.c_str());
            Driver().ClickButton(p, IDOK);
        });
    }
    void AnswerOk() { Driver().AnswerDialog([&](CWnd* p) { Driver().ClickButton(p, IDOK); }); }

    testsupport::TempDir m_tmp;
    std::string m_strPicture;
    COrvantaView* m_pView = nullptr;
    CAllLayer* m_pAll = nullptr;
    CLayer* m_pLayer = nullptr;
};

TEST_F(ImageReliefCommands, HighlightedPictureGivesAReliefThatUndoesInOneStep)
{
    CGImageItem* pImage = AddLinkedPicture(TRUE);
    // Counted with the linked picture already in place, so the picture is part of the base that
    // Undo must return to.
    const INT_PTR nBefore = ItemCount();
    // One reply is enough: the highlighted picture is used, so no file is asked for and only the
    // settings dialog opens.
    AnswerOk();
    Driver().SendCommand(m_pView, ID_IMAGE_RELIEF);
    Driver().Pump();
    ASSERT_EQ(ItemCount(), nBefore + 1);
    auto* pGroup = dynamic_cast<CGroupItem*>(LastItem());
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->GetCount(), 2); // rows 0 and 3 of 9
    EXPECT_EQ(LastUndoKind(), UNDO_IMAGERELIEF);
    // The lines lie over the picture as it is placed.
    const CFRect placed = pImage->GetBoundRect(TRUE), made = pGroup->GetBoundRect(TRUE);
    // The small tolerance takes up floating-point rounding where a line ends exactly on the
    // picture's edge.
    EXPECT_GE(made.left, placed.left - 1e-9);
    EXPECT_LE(made.right, placed.right + 1e-9);
    EXPECT_LE(made.bottom, placed.bottom + 1e-9);

    Driver().SendCommand(m_pView, ID_EDIT_UNDO);
    Driver().Pump();
    EXPECT_EQ(ItemCount(), nBefore);
}

// The relief engine and the linked picture each read the file for themselves, and both must arrive
// at the same size in points.
TEST_F(ImageReliefCommands, APerCentimetrePictureCoversItsLinkedPicture)
{
    CGImageItem* pImage = AddLinkedPicture(FALSE);
    CDibRelievo engine;
    ASSERT_TRUE(engine.LoadImage(m_strPicture.c_str()));
    const CFRect placed = pImage->GetBoundRect(TRUE);
    // 12 pixels at 1.999897 a point are 6.0003 points. If one side rounded the density to 2 it
    // would get 6, and the difference of 0.0003 would fail the 1e-6 tolerance.
    EXPECT_NEAR(engine.GetImageSize().cx / engine.GetXPixelsPerPoint(), placed.Width(), 1e-6);
    EXPECT_NEAR(engine.GetImageSize().cy / engine.GetYPixelsPerPoint(), placed.Height(), 1e-6);
}

TEST_F(ImageReliefCommands, AnotherHighlightedObjectStopsTheCommand)
{
    CPolyLine* pSquare = AddSelectedSquare();
    m_pView->m_Handles.m_bShown = 1;
    m_pView->m_Handles.m_Item = CGExtItem(pSquare);
    const INT_PTR nBefore = ItemCount();
    // Cleared so that an empty transcript at the end means that none of the six commands opened a
    // dialog or message.
    Driver().ClearTranscript();
    // Patterns is left out because it asks for a file whatever is highlighted.
    for (UINT nID : {ID_IMAGE_RELIEF, ID_GRAY_IMAGES, ID_CONTOURS, ID_DEFLECTION, ID_MORE_PATTERNS, ID_IMAGE_PATTERN}) {
        Driver().SendCommand(m_pView, nID);
        Driver().Pump();
    }
    EXPECT_EQ(ItemCount(), nBefore);
    EXPECT_TRUE(Driver().Transcript().empty());
}

TEST_F(ImageReliefCommands, WithoutHighlightThePickedFileIsRead)
{
    const INT_PTR nBefore = ItemCount();
    AnswerPictureDialog();
    Driver().SendCommand(m_pView, ID_CONTOURS);
    Driver().Pump();
    ASSERT_EQ(ItemCount(), nBefore + 1);
    auto* pGroup = dynamic_cast<CGroupItem*>(LastItem());
    ASSERT_NE(pGroup, nullptr);
    // Only a lower bound, so the test does not depend on how many pieces the contour between the
    // dark and light halves is made of.
    EXPECT_GE(pGroup->GetCount(), 1);
    EXPECT_EQ(LastUndoKind(), UNDO_IMAGETEXTURE);

    // A cancelled choice: no picture, no dialog, nothing added; Deflection does not even
    // ask for its values.
    Driver().ClearTranscript();
    for (UINT nID : {ID_IMAGE_RELIEF, ID_DEFLECTION, ID_MORE_PATTERNS}) {
        Driver().AnswerDialog(IDCANCEL);
        Driver().SendCommand(m_pView, nID);
        Driver().Pump();
    }
    // The one extra item is the contour group made above; the three cancelled commands leave it
    // alone.
    EXPECT_EQ(ItemCount(), nBefore + 1);
    // One entry for each of the three commands: the cancelled picture dialog and nothing after it.
    EXPECT_EQ(Driver().Transcript().size(), 3u);
    EXPECT_EQ(Driver().Unanswered(), 0);
}

TEST_F(ImageReliefCommands, WithoutAPictureNoCommandAddsOrRecordsAnything)
{
    // A selection, so that Patterns and Reliefs from Images go as far as asking for the file.
    AddSelectedSquare();
    COrvantaDoc* pDoc = m_pView->GetDocument();
    // Cleared after the square is added, so that a modified flag seen in the loop can come only
    // from a command.
    pDoc->SetModifiedFlag(FALSE);
    // A reference to the document's own manager, so its count is read afresh after each command,
    // while nRecords keeps the starting value.
    const CUndoManager& undo = pDoc->GetUndoManager();
    const INT_PTR nItems = ItemCount();
    const INT_PTR nRecords = undo.m_UndoList.GetCount();
    for (UINT nID : {ID_IMAGE_RELIEF, ID_IMAGE_PATTERN, ID_PATTERNS, ID_MORE_PATTERNS, ID_DEFLECTION, ID_CONTOURS,
                     ID_GRAY_IMAGES, ID_RELIEF_IMAGES}) {
        SCOPED_TRACE(nID);
        // Cleared for each command, so the single entry expected below belongs to that command
        // alone.
        Driver().ClearTranscript();
        Driver().AnswerDialog(IDCANCEL);
        Driver().SendCommand(m_pView, nID);
        Driver().Pump();
        EXPECT_EQ(Driver().Transcript().size(), 1u) << "only the picture is asked for";
        EXPECT_EQ(Driver().Unanswered(), 0);
        EXPECT_EQ(ItemCount(), nItems);
        EXPECT_EQ(undo.m_UndoList.GetCount(), nRecords);
        EXPECT_FALSE(pDoc->IsModified());
    }
}

TEST_F(ImageReliefCommands, PatternsAndReliefsFromImagesNeedASelection)
{
    // Checked before anything is selected; the same two commands must turn enabled once the square
    // is, while More Patterns needs no selection.
    EXPECT_FALSE(Driver().UpdateCommand(m_pView, ID_PATTERNS).bEnabled);
    EXPECT_FALSE(Driver().UpdateCommand(m_pView, ID_RELIEF_IMAGES).bEnabled);
    EXPECT_TRUE(Driver().UpdateCommand(m_pView, ID_MORE_PATTERNS).bEnabled);
    AddSelectedSquare();
    EXPECT_TRUE(Driver().UpdateCommand(m_pView, ID_PATTERNS).bEnabled);
    EXPECT_TRUE(Driver().UpdateCommand(m_pView, ID_RELIEF_IMAGES).bEnabled);

    // Reliefs from Images reads the picture and adds nothing.
    const INT_PTR nBefore = ItemCount();
    AnswerPictureDialog();
    Driver().SendCommand(m_pView, ID_RELIEF_IMAGES);
    Driver().Pump();
    EXPECT_EQ(ItemCount(), nBefore);

    // Patterns: copies of the selection, one per cell, as one record.
    AddLinkedPicture(TRUE); // ignored: Patterns always asks for the file
    // Taken after the linked picture is added, so the difference of one is the group of copies.
    const INT_PTR nWithImage = ItemCount();
    // The replies are prepared in the order the dialogs appear: first the file, then the spacing.
    AnswerPictureDialog();
    Driver().AnswerDialog([&](CWnd* p) {
        // The spacing must already be filled in, because OK is pressed without typing a value.
        EXPECT_FALSE(Driver().GetItemText(p, IDC_LINEPROP_POINTSPACE).IsEmpty());
        Driver().ClickButton(p, IDOK);
    });
    Driver().SendCommand(m_pView, ID_PATTERNS);
    Driver().Pump();
    ASSERT_EQ(ItemCount(), nWithImage + 1);
    auto* pGroup = dynamic_cast<CGroupItem*>(LastItem());
    ASSERT_NE(pGroup, nullptr);
    // Two rows by three columns make six copies of the square. Row 6 of 9 and column 9 of 12 lie
    // inside the picture but get no copy.
    EXPECT_EQ(pGroup->GetCount(), 2 * 3); // rows 0, 3 by columns 0, 3, 6
    EXPECT_EQ(LastUndoKind(), UNDO_IMAGETEXTURE);
}

} // namespace
