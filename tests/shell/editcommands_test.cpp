// The Edit menu on a drawing view: Copy, Cut, Paste, Select All, Erase, Undo and Redo by
// command id. The clipboard must hold exactly the selection archive, pastes add selected
// copies as one creation step each and change the drawing only when they add something, and
// the Undo and Redo items name the record they would apply.
#include "Dudoviza/document/undokinds.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/commandids.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/globalmem.h"
#include "platform/core/stringtable.h"
#include "platform/ui/clipboard.h"
#include "tests/shell/drawingviewfixture.h"
#include "tests/support/archivebytes.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using drawingviewtest::DrawingView;

// The box text stays Chinese although SetUp switches the language to English, so it is compared
// with this literal and not with a translated string.
const char kPasteError[] = "粘贴时出错!";

// The clipboard's bytes in the format, or empty.
std::string ClipboardBytes(UINT uFormat)
{
    std::string bytes;
    // An empty result means either that the clipboard would not open or that it holds nothing in
    // this format; callers cannot tell the two apart.
    if (!OpenClipboard(nullptr))
        return bytes;
    if (HANDLE hMem = GetClipboardData(uFormat)) {
        const void* p = GlobalLock(hMem);
        // The length comes from the memory block, because the clipboard passes no separate byte
        // count. Any slack at the end of the block would therefore show up in a comparison.
        bytes.assign(static_cast<const char*>(p), GlobalSize(hMem));
        GlobalUnlock(hMem);
    }
    CloseClipboard();
    return bytes;
}

// The helper returns void because ASSERT_TRUE needs it. A failed assertion ends only this helper,
// and the calling test goes on.
void PutOnClipboard(UINT uFormat, const std::string& bytes)
{
    // The extra byte keeps the block from having size zero, which could not be locked, when the
    // string is empty. It is never written, so a reader of the block must not depend on its value.
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    std::memcpy(GlobalLock(hMem), bytes.data(), bytes.size());
    GlobalUnlock(hMem);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // From here the clipboard owns the block, so it is not freed in this function.
    SetClipboardData(uFormat, hMem);
    CloseClipboard();
}

void EmptyTheClipboard()
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
}

// Commands and menu queries go through the driver to the view by id, so these tests exercise the
// command routing as well as the handlers. The clipboard outlives a single test, which is why it
// is emptied both before and after each one.
class EditCommands : public DrawingView {
protected:
    void SetUp() override
    {
        DrawingView::SetUp();
        // The menu tests compare literal English texts. TearDown returns to the locale's language
        // so that later tests do not inherit this choice.
        platform::SetLanguage(platform::Language::English);
        EmptyTheClipboard();
    }
    void TearDown() override
    {
        EmptyTheClipboard();
        platform::UseLocaleLanguage();
        DrawingView::TearDown();
    }
    // Places a rectangle 40 wide and 30 high on the current layer, selected unless told otherwise.
    // It goes straight to the drawing without a command, so it leaves no undo record and does not
    // mark the document modified; the tests can then attribute such changes to the command they
    // send.
    CRectangle* AddRect(double x, double y, BOOL bSelect = TRUE)
    {
        auto* pRect = new CRectangle(CFPoint(x, y), CFPoint(x + 40, y + 30), 0);
        Drawing()->AddItem(pRect);
        if (bSelect)
            Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pRect));
        return pRect;
    }
    void Command(UINT nID) { m_driver.SendCommand(m_pView, nID); }
    // Keeps the order of the selection list, which the Select All test compares element by
    // element.
    std::vector<CGItem*> Selected() const
    {
        std::vector<CGItem*> items;
        for (const CGExtItem& link : Drawing()->m_SelectedList)
            items.push_back(link.m_pItem);
        return items;
    }
    // Stores the selection as it is at the moment of the call, so it matches a copy only while the
    // same items are still selected.
    std::string SelectionArchive()
    {
        return testsupport::Store([this](CArchive& ar) { Drawing()->SerializeSelection(ar, FALSE); });
    }
    // Needs at least one undo record, since the tail of an empty list cannot be read.
    int LastKind() const { return m_doc.m_UndoManager.m_UndoList.GetTail()->m_nKind; }
    CString MenuText(UINT nID) { return m_driver.UpdateCommand(m_pView, nID).strText; }
    BOOL Enabled(UINT nID) { return m_driver.UpdateCommand(m_pView, nID).bEnabled; }
};

TEST_F(EditCommands, CopyPutsTheSelectionArchiveAndNothingElse)
{
    AddRect(10, 10);
    // This unselected rectangle sits between two selected items, so a copy that took the whole
    // drawing would give different bytes.
    AddRect(100, 50, FALSE);
    auto* pCircle = new CCircle(CFPoint(300, 300), 25);
    Drawing()->AddItem(pCircle);
    Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pCircle));
    Command(ID_EDIT_COPY);
    const std::string bytes = ClipboardBytes(COrvantaView::s_nClipboardFormat);
    // Hex text keeps a mismatch readable, as the archive is binary.
    EXPECT_EQ(testsupport::ToHex(bytes), testsupport::ToHex(SelectionArchive()));
    EXPECT_EQ(ItemCount(), 3) << "copy leaves the drawing alone";
    EXPECT_FALSE(m_doc.IsModified());
    char szName[64] = {};
    GetClipboardFormatName(COrvantaView::s_nClipboardFormat, szName, sizeof szName);
    EXPECT_STREQ(szName, "Dudoviza Graphical Object Descriptor");
}

TEST_F(EditCommands, PastingTwiceGivesTwoSelectedSetsAndTwoCreateSteps)
{
    CRectangle* pSource = AddRect(10, 10);
    Command(ID_EDIT_COPY);
    Command(ID_EDIT_PASTE);
    const std::vector<CGItem*> first = Selected();
    // There is no second copy, so the first paste must have left the clipboard's contents in
    // place.
    Command(ID_EDIT_PASTE);
    const std::vector<CGItem*> second = Selected();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(first[0], second[0]);
    EXPECT_FALSE(first[0]->m_bSelected) << "the first set is deselected by the second paste";
    EXPECT_TRUE(second[0]->m_bSelected);
    const std::set<int> ids = {pSource->GetID(), first[0]->GetID(), second[0]->GetID()};
    EXPECT_EQ(ids.size(), 3u) << "every pasted item has an id of its own";
    EXPECT_EQ(ItemCount(), 3);
    // A paste lands exactly on its source, with no offset.
    EXPECT_EQ(second[0]->GetBoundRect(TRUE).left, pSource->GetBoundRect(TRUE).left);
    EXPECT_EQ(second[0]->GetBoundRect(TRUE).bottom, pSource->GetBoundRect(TRUE).bottom);
    ASSERT_EQ(UndoCount(), 2);
    EXPECT_EQ(LastKind(), UNDO_CREATE);
    EXPECT_TRUE(m_doc.IsModified());
    // Each paste undoes in one step.
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(ItemCount(), 1);
}

TEST_F(EditCommands, PasteThatAddsNothingLeavesTheDrawingUnchanged)
{
    // Nothing on the clipboard; then the object format with an empty selection archive; then
    // damaged data, which is reported.
    Command(ID_EDIT_PASTE);
    EXPECT_FALSE(m_doc.IsModified());
    PutOnClipboard(COrvantaView::s_nClipboardFormat, SelectionArchive());
    Command(ID_EDIT_PASTE);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(UndoCount(), 0);

    AddRect(10, 10);
    std::string bytes = SelectionArchive();
    // Half an archive breaks off before its end, so reading it has to fail.
    bytes.resize(bytes.size() / 2);
    PutOnClipboard(COrvantaView::s_nClipboardFormat, bytes);
    // The answer is queued before the command, because the message box opens while the command is
    // still running.
    m_driver.AnswerMessageBox(IDOK);
    Command(ID_EDIT_PASTE);
    ASSERT_FALSE(m_driver.Transcript().empty());
    EXPECT_EQ(m_driver.Transcript().back().strText, kPasteError);
    // The one item is the source rectangle; nothing read from the damaged archive may remain in
    // the drawing.
    EXPECT_EQ(ItemCount(), 1);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(EditCommands, CutOverSeveralLayersIsOneDeleteStep)
{
    AddRect(10, 10);
    CLayer* pFirst = Layer();
    CLayer* pSecond = Drawing()->AddLayer();
    // New items go to the current layer, so this puts the next two rectangles on the second layer.
    Drawing()->m_pCurLayer = pSecond;
    AddRect(100, 100);
    AddRect(200, 100, FALSE);
    Command(ID_EDIT_CUT);
    EXPECT_EQ(pFirst->m_Graphes.m_ItemList.GetCount(), 0);
    // Of the two rectangles on this layer only the selected one is cut, so 2 becomes 1, while the
    // first layer goes from 1 to 0.
    EXPECT_EQ(pSecond->m_Graphes.m_ItemList.GetCount(), 1);
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(LastKind(), UNDO_DELETE);
    EXPECT_TRUE(m_doc.IsModified());
    // What was cut pastes back.
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Drawing()->m_SelectedList.GetCount(), 2);
}

TEST_F(EditCommands, SelectAllTakesVisibleUnlockedLayersInOrder)
{
    CRectangle* pA = AddRect(10, 10, FALSE);
    CLayer* pHidden = Drawing()->AddLayer();
    Drawing()->m_pCurLayer = pHidden;
    AddRect(50, 50, FALSE);
    pHidden->SetVisible(0);
    CLayer* pLocked = Drawing()->AddLayer();
    Drawing()->m_pCurLayer = pLocked;
    AddRect(90, 90, FALSE);
    pLocked->SetLocked(1);
    CLayer* pTop = Drawing()->AddLayer();
    Drawing()->m_pCurLayer = pTop;
    CRectangle* pB = AddRect(130, 130, FALSE);
    CRectangle* pC = AddRect(170, 170, FALSE);
    Command(ID_EDIT_SELECTALL);
    // The order is by layer and then by insertion within a layer. The rectangles at 50 and 90 are
    // left out, being on the hidden and the locked layer.
    EXPECT_EQ(Selected(), (std::vector<CGItem*>{pA, pB, pC}));

    for (CLayer* pLayer : Drawing()->m_LayerList)
        pLayer->SetVisible(0);
    // With no layer visible, the command must still drop the earlier selection of three, both from
    // the list and from each item's own flag.
    Command(ID_EDIT_SELECTALL);
    EXPECT_TRUE(Drawing()->IsSelectionEmpty());
    EXPECT_FALSE(pA->m_bSelected);
}

TEST_F(EditCommands, EraseOnlyInTheActiveView)
{
    AddRect(10, 10);
    m_pView->m_bViewActive = 0;
    Command(ID_ERASE);
    EXPECT_EQ(ItemCount(), 1);
    // The selection survived the refused command, so the same rectangle is erased now.
    m_pView->m_bViewActive = 1;
    Command(ID_ERASE);
    EXPECT_EQ(ItemCount(), 0);
    EXPECT_EQ(LastKind(), UNDO_DELETE);
}

TEST_F(EditCommands, UndoAndRedoItemsNameTheRecord)
{
    const CString strDelete = GetUndoKindName(UNDO_DELETE);
    // Pins the name first, so that a wrong language fails here and not in the composed menu texts
    // below.
    ASSERT_EQ(strDelete, "Delete");
    EXPECT_EQ(MenuText(ID_EDIT_UNDO), "&Undo\tCtrl+Z");
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_EQ(MenuText(ID_EDIT_REDO), "&Redo\tCtrl+Y");
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));

    AddRect(10, 10);
    Command(ID_ERASE);
    // With a record the text becomes "&Undo Delete(&U)" before the tab. The Redo item gets the
    // name without the bracketed part.
    EXPECT_EQ(MenuText(ID_EDIT_UNDO), "&Undo " + strDelete + "(&U)\tCtrl+Z");
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(ItemCount(), 1);
    EXPECT_EQ(MenuText(ID_EDIT_UNDO), "&Undo\tCtrl+Z");
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_EQ(MenuText(ID_EDIT_REDO), "&Redo " + strDelete + "\tCtrl+Y");
    EXPECT_TRUE(Enabled(ID_EDIT_REDO));
    // Undo starts the next line or Bezier click on a path of its own.
    m_pView->m_bNewPath = 0;
    // The flag was just cleared by hand, so the 1 expected below can only come from this command.
    Command(ID_EDIT_REDO);
    EXPECT_EQ(m_pView->m_bNewPath, 1);
    EXPECT_EQ(ItemCount(), 0);
    EXPECT_EQ(MenuText(ID_EDIT_REDO), "&Redo\tCtrl+Y");
}

// The enable rules of the edit and arrange commands for selections of several kinds.
TEST_F(EditCommands, UpdateHandlersEnableByTheSelection)
{
    // Two PL_MOVETO points make this path two separate figures; pPath2 has one.
    auto* pPath = new CPolyLine;
    pPath->m_PointList.AddTail(CPLPoint(CFPoint(0, 0), PL_MOVETO));
    pPath->m_PointList.AddTail(CPLPoint(CFPoint(50, 0), PL_LINETO));
    pPath->m_PointList.AddTail(CPLPoint(CFPoint(0, 50), PL_MOVETO));
    pPath->m_PointList.AddTail(CPLPoint(CFPoint(50, 50), PL_LINETO));
    auto* pPath2 = new CPolyLine;
    pPath2->m_PointList.AddTail(CPLPoint(CFPoint(0, 0), PL_MOVETO));
    pPath2->m_PointList.AddTail(CPLPoint(CFPoint(50, 0), PL_LINETO));
    auto* pGroup = new CGroupItem;
    pGroup->AddItem(CGExtItem(new CCircle(CFPoint(10, 10), 5)));
    auto* pCircle = new CCircle(CFPoint(100, 100), 10);
    CRectangle* pRect = AddRect(10, 10, FALSE);
    for (CGItem* pItem : std::vector<CGItem*>{pPath, pPath2, pGroup, pCircle})
        Drawing()->AddItem(pItem);

    // The order here fixes the meaning of each position in the case strings, so an id may only be
    // added or moved together with every string.
    const UINT ids[] = {ID_EDIT_COPY, ID_EDIT_CUT,    ID_ERASE,   ID_GROUP,   ID_UNGROUP, ID_MAKE_OPAQUE,
                        ID_EXPLODE,   ID_COMBINE,     ID_BREAK,   ID_FORWARD, ID_FILL,    ID_UNFILL,
                        ID_TURN_INTO_CURVES, ID_DUPLICATE, ID_REVERSE};
    struct Case {
        const char* pszName;
        std::vector<CGItem*> selection;
        std::string enabled; // one character per id above: 1 enabled, 0 disabled
    };
    // In "111000000111110" the ones are Copy, Cut and Erase, then Forward, Fill, Unfill, Turn Into
    // Curves and Duplicate. A second item adds Group and Make Opaque, two paths add Combine, and
    // the path of two figures adds Break. Turn Into Curves is off for paths alone but on again
    // once a rectangle is among them, while Reverse is on when a path is selected.
    const Case cases[] = {
        {"nothing", {}, "000000000000000"},
        {"a rectangle", {pRect}, "111000000111110"},
        {"rectangle and circle", {pRect, pCircle}, "111101000111110"},
        {"a group", {pGroup}, "111010100111010"},
        {"two paths, one of two figures", {pPath, pPath2}, "111101011111011"},
        {"one path and a rectangle", {pPath2, pRect}, "111101000111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Clearing first makes each case independent of the one before it.
        Drawing()->m_SelectedList.RemoveAllSelected();
        for (CGItem* pItem : c.selection)
            Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
        std::string actual;
        for (UINT nID : ids)
            actual.push_back(Enabled(nID) ? '1' : '0');
        EXPECT_EQ(actual, c.enabled);
    }
    // Select All, Undo's neighbours and Parameters have no selection rule; Stroke wants a
    // selection.
    EXPECT_TRUE(Enabled(ID_EDIT_SELECTALL));
    // The path and rectangle of the last case are still selected here, which is what enables
    // Stroke until the selection is removed below.
    EXPECT_TRUE(Enabled(ID_STROKE));
    EXPECT_TRUE(Enabled(ID_PARAMETERS));
    Drawing()->m_SelectedList.RemoveAllSelected();
    EXPECT_FALSE(Enabled(ID_STROKE));
}

} // namespace
