// A plate made as a user makes it, step by step: each step adds its object through the menu,
// the tool or the mouse, with its undo step (none for the barcode); then the plate is saved,
// closed and opened again, and everything undone and redone, and the files tell whether
// anything was lost or changed on the way.
#include "tests/e2e/scenario_session.h"

#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using scenario::Session;
using testsupport::ReadFileBytes;

// The plate's steps that record one: all but the barcode's.
constexpr int kUndoableSteps = 9;
// More steps than the plate has: Undo and Redo stay enabled no longer than that.
constexpr int kMostSteps = 50;

// Two files of the same bytes; otherwise their sizes and the first offset they differ at
// (a drawing file is binary: printing it helps nobody).
::testing::AssertionResult SameBytes(const std::string& a, const std::string& b)
{
    const std::string x = ReadFileBytes(a), y = ReadFileBytes(b);
    if (x == y)
        return ::testing::AssertionSuccess();
    const auto diff = std::mismatch(x.begin(), x.end(), y.begin(), y.end());
    return ::testing::AssertionFailure() << a << " has " << x.size() << " bytes, " << b << " " << y.size()
                                         << "; they differ from offset " << (diff.first - x.begin());
}

// The kinds of the plate's objects in drawing order.
std::vector<int> Kinds(const std::vector<CGItem*>& items)
{
    std::vector<int> kinds;
    for (const CGItem* pItem : items)
        kinds.push_back(pItem->GetItemType());
    return kinds;
}

TEST_F(Session, ThePlateSavedClosedAndOpenedAgainSavesToTheSameBytes)
{
    ASSERT_NO_FATAL_FAILURE(MakePlate());
    const std::vector<int> kinds = Kinds(Items());
    const std::string first = m_dir.file("plate.vlm"), second = m_dir.file("again.vlm");
    SaveAs(first);
    EXPECT_FALSE(View()->GetDocument()->IsModified());
    CloseDrawing();
    EXPECT_EQ(View(), nullptr);

    Open(first);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(Kinds(Items()), kinds);
    SaveAs(second);
    EXPECT_TRUE(SameBytes(first, second));
    EXPECT_EQ(Driver().Unanswered(), 0);
}

TEST_F(Session, UndoAllThenRedoAllGivesTheFileOfBefore)
{
    ASSERT_NO_FATAL_FAILURE(MakePlate());
    const std::string before = m_dir.file("before.vlm"), after = m_dir.file("after.vlm");
    SaveAs(before);
    const std::vector<int> kinds = Kinds(Items());

    int nUndone = 0;
    while (nUndone < kMostSteps && Command(ID_EDIT_UNDO))
        ++nUndone;
    // Every step but the barcode's: three shapes, the sine curve and its array, the relief,
    // the contour, the lace and the text.
    EXPECT_EQ(nUndone, kUndoableSteps);
    EXPECT_EQ(Kinds(Items()), std::vector<int>{ITEM_GROUP}) << "the barcode, which has no undo step, stays";

    int nRedone = 0;
    while (nRedone < kMostSteps && Command(ID_EDIT_REDO))
        ++nRedone;
    EXPECT_EQ(nRedone, nUndone);
    EXPECT_EQ(Kinds(Items()), kinds);
    SaveAs(after);
    EXPECT_TRUE(SameBytes(before, after));
    EXPECT_EQ(Driver().Unanswered(), 0);
}

// Redo brings a created object back where it lay: an object made later without an undo step
// (a barcode) stays on top of everything redone.
TEST_F(Session, ABarcodePlacedLastStaysOnTopThroughUndoAndRedo)
{
    ASSERT_NE(DrawRectangle(), nullptr);
    CGItem* pBarcode = PlaceBarcode();
    ASSERT_NE(pBarcode, nullptr);
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    ASSERT_TRUE(Command(ID_EDIT_REDO));
    EXPECT_EQ(Items().back(), pBarcode);
}

} // namespace
