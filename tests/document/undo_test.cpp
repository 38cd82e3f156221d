// The undo history: records kept and trimmed, the discard call by the record's state, redo
// after undo and after a new record, the panel hook, the trash, and items converted in place.
#include "Dudoviza/document/undofillparam.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/document/undostrokeparam.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gline.h"
#include "tests/document/doctest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using doctest::TestDocument;

namespace {

// A record that writes what happens to it into a log: "name:undo", ":redo", ":applied" and
// ":undone" for the two discards, ":deleted".
class LogRecord : public CUndoParam {
public:
    LogRecord(std::vector<std::string>& log, std::string name, int nKind = 2) : m_log(log), m_name(std::move(name))
    {
        // m_nKind belongs to the base class, so it is set in the body. The manager goes by this
        // kind, which lets one class play a move, a creation or a corner edit.
        m_nKind = nKind;
    }
    ~LogRecord() override { m_log.push_back(m_name + ":deleted"); }
    void Undo(CUndoManager*) override { m_log.push_back(m_name + ":undo"); }
    void Redo(CUndoManager*) override { m_log.push_back(m_name + ":redo"); }
    void DiscardApplied(CUndoManager*) override { m_log.push_back(m_name + ":applied"); }
    void DiscardUndone(CUndoManager*) override { m_log.push_back(m_name + ":undone"); }

private:
    // Held by reference, and the history deletes its records from its own destructor, so the
    // vector has to outlive the document. Each test declares its log ahead of the document for
    // that reason: locals are destroyed in reverse order.
    std::vector<std::string>& m_log;
    std::string m_name;
};

using Log = std::vector<std::string>;

} // namespace

TEST(UndoHistoryTest, TrimmedToTheUndoStepsFromTheOldest)
{
    Log log;
    TestDocument doc;
    doc.m_nUndoSteps = 3;
    // With a limit of 3 the fourth record pushes out "a", which is still applied and so gets the
    // applied discard before its deletion.
    for (const char* name : {"a", "b", "c", "d"})
        doc.m_UndoManager.AddUndo(new LogRecord(log, name));
    EXPECT_EQ(log, (Log{"a:applied", "a:deleted"}));
    EXPECT_EQ(doc.m_UndoManager.m_UndoList.GetCount(), 3);
    EXPECT_TRUE(doc.m_UndoManager.CanUndo());
    EXPECT_FALSE(doc.m_UndoManager.CanRedo());

    // The limit is never below one record.
    doc.m_nUndoSteps = 0;
    log.clear();
    // A limit of 0 is treated as 1: adding "e" trims "b", "c" and "d", oldest first, and keeps the
    // record just added.
    doc.m_UndoManager.AddUndo(new LogRecord(log, "e"));
    EXPECT_EQ(log, (Log{"b:applied", "b:deleted", "c:applied", "c:deleted", "d:applied", "d:deleted"}));
    EXPECT_EQ(doc.m_UndoManager.m_UndoList.GetCount(), 1);
}

TEST(UndoHistoryTest, NewRecordDropsTheUndoneOnes)
{
    Log log;
    TestDocument doc;
    CUndoManager& undo = doc.m_UndoManager;
    for (const char* name : {"a", "b", "c"})
        undo.AddUndo(new LogRecord(log, name));
    undo.Undo();
    undo.Undo();
    EXPECT_TRUE(undo.CanRedo());
    log.clear();
    undo.AddUndo(new LogRecord(log, "d"));
    // From the newest undone record back.
    EXPECT_EQ(log, (Log{"c:undone", "c:deleted", "b:undone", "b:deleted"}));
    EXPECT_FALSE(undo.CanRedo());
    log.clear();
    // Nothing is left to redo, so the call must leave the log empty. The two undos after it reach
    // "d" and then "a", which shows that "d" now follows "a" directly.
    undo.Redo();
    EXPECT_TRUE(log.empty());
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(log, (Log{"d:undo", "a:undo"}));
}

TEST(UndoHistoryTest, UndoEverythingThenRedoFromTheFirst)
{
    Log log;
    TestDocument doc;
    CUndoManager& undo = doc.m_UndoManager;
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
    undo.Undo();
    undo.Redo();
    undo.AddUndo(new LogRecord(log, "a"));
    undo.AddUndo(new LogRecord(log, "b"));
    undo.Undo();
    undo.Undo();
    undo.Undo();
    EXPECT_FALSE(undo.CanUndo());
    // A null m_posCurrent means that no record is applied; Redo then starts from the head of the
    // list instead of from the record after the current one.
    EXPECT_EQ(undo.m_posCurrent, nullptr);
    EXPECT_TRUE(undo.CanRedo());
    undo.Redo();
    EXPECT_EQ(undo.m_posCurrent, undo.m_UndoList.GetHeadPosition());
    undo.Redo();
    undo.Redo();
    EXPECT_EQ(log, (Log{"b:undo", "a:undo", "a:redo", "b:redo"}));

    // Going away: applied records up to the current one, undone ones after it.
    undo.Undo();
    log.clear();
    {
        // The inner block ends the document's life while the log lives on. One of the three
        // records is undone, so the destructor discards "x" and "y" as applied, oldest first, and
        // then "z" as undone.
        TestDocument other;
        other.m_UndoManager.AddUndo(new LogRecord(log, "x"));
        other.m_UndoManager.AddUndo(new LogRecord(log, "y"));
        other.m_UndoManager.AddUndo(new LogRecord(log, "z"));
        other.m_UndoManager.Undo();
    }
    EXPECT_EQ(log, (Log{"z:undo", "x:applied", "x:deleted", "y:applied", "y:deleted", "z:undone", "z:deleted"}));
}

namespace {
int g_nPanelChecks = 0;
}

TEST(UndoHistoryTest, MovesDoNotAskThePanel)
{
    Log log;
    TestDocument doc;
    CUndoManager& undo = doc.m_UndoManager;
    // Without a panel nothing is asked.
    undo.AddUndo(new LogRecord(log, "create", 1));
    // The hook is static, not tied to this document's manager, hence the reset to null at the end:
    // a later test would otherwise still count into g_nPanelChecks.
    CUndoManager::SetPanelRefreshHook([](const CUndoParam&) { ++g_nPanelChecks; });
    g_nPanelChecks = 0;
    undo.AddUndo(new LogRecord(log, "move", UNDO_MOVE));
    undo.Undo();
    undo.Redo();
    EXPECT_EQ(g_nPanelChecks, 0);
    undo.AddUndo(new LogRecord(log, "fill", 15));
    undo.Undo();
    undo.Redo();
    // Adding, undoing and redoing ask once each, which makes 3; the same three calls on the
    // UNDO_MOVE record left the count at 0.
    EXPECT_EQ(g_nPanelChecks, 3);
    CUndoManager::SetPanelRefreshHook(nullptr);
}

TEST(UndoHistoryTest, TrashHoldsItemsAndLayersWithoutOwningThem)
{
    TestDocument doc;
    CUndoManager& undo = doc.m_UndoManager;
    // A stack object, so a delete by the manager would be an error at once. It is also destroyed
    // before the document, whose manager must then not touch the pointer still in its trash list.
    CLine kept;
    CLine* pDeleted = new CLine;
    undo.AddTrashItem(&kept);
    undo.AddTrashItem(pDeleted);
    undo.AddTrashItem(&kept);
    // The list reads kept, deleted, kept; without the second argument only the first match goes,
    // which leaves two entries with pDeleted at the head.
    undo.UntrashItem(&kept);
    EXPECT_EQ(undo.m_TrashItemList.GetCount(), 2);
    EXPECT_EQ(undo.m_TrashItemList.GetHead(), pDeleted);
    undo.UntrashItem(&kept, TRUE);
    undo.DeleteTrashedItem(pDeleted);
    undo.DeleteTrashedItem(&kept); // not listed: nothing, certainly no delete
    EXPECT_TRUE(undo.m_TrashItemList.IsEmpty());
    // What is still listed when the manager goes is forgotten, not deleted.
    undo.AddTrashItem(&kept);
}

TEST(UndoHistoryTest, ReplaceItemFollowsAConversion)
{
    Log log;
    TestDocument doc;
    CUndoManager& undo = doc.m_UndoManager;
    CLine oldItem, newItem, other;
    // Fills the affected list before the record is handed over. The history owns the record from
    // AddUndo on, so the returned pointer is good only while the record stays in the list.
    const auto record = [&](const char* name, int kind, std::initializer_list<CGItem*> items) {
        auto* p = new LogRecord(log, name, kind);
        for (CGItem* item : items)
            p->m_AffectedList.AddTail(item);
        undo.AddUndo(p);
        return p;
    };
    // An older object at the same address, then its creation, then edits.
    LogRecord* pBefore = record("before", 4, {&oldItem});
    LogRecord* pCreate = record("create", UNDO_CREATE, {&other, &oldItem});
    LogRecord* pMove = record("move", UNDO_MOVE, {&oldItem, &oldItem});
    record("corner", UNDO_RECTSHAPE, {&oldItem});
    log.clear();
    // The corner edit is the current record: it goes, and the current position with it.
    undo.ReplaceItem(&oldItem, &newItem);
    EXPECT_EQ(log, (Log{"corner:deleted"}));
    EXPECT_EQ(undo.m_UndoList.GetCount(), 3);
    EXPECT_EQ(undo.m_posCurrent, undo.m_UndoList.GetTailPosition());
    EXPECT_EQ(pMove->m_AffectedList.GetHead(), &newItem);
    EXPECT_EQ(pMove->m_AffectedList.GetTail(), &oldItem); // one entry per record
    EXPECT_EQ(pCreate->m_AffectedList.GetTail(), &newItem);
    EXPECT_EQ(pBefore->m_AffectedList.GetHead(), &oldItem);
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(log, (Log{"corner:deleted", "move:undo", "create:undo"}));

    // A corner edit that is not the current record leaves the current position alone.
    undo.Redo();
    undo.Redo();
    record("corner2", UNDO_RECTSHAPE, {&newItem});
    record("later", 9, {&other});
    log.clear();
    undo.ReplaceItem(&newItem, &oldItem);
    EXPECT_EQ(log, (Log{"corner2:deleted"}));
    EXPECT_EQ(undo.m_posCurrent, undo.m_UndoList.GetTailPosition());
    EXPECT_EQ(pMove->m_AffectedList.GetHead(), &oldItem);
}

TEST(UndoHistoryTest, FillAndStrokeRecordsRestoreAndApplyAgain)
{
    TestDocument doc;
    CLine a, b;
    a.m_FillStruct.m_nKind = 1;
    SetColorCMYK(&a.m_FillStruct.m_Color, "Cyan", 255, 0, 0, 0);
    a.m_LineCharacter.m_dWidth = 1.0;
    b.m_LineCharacter.m_dWidth = 2.0;

    auto* pFill = new CUndoFillParam;
    auto* pStroke = new CUndoStrokeParam;
    SetColorCMYK(&pFill->m_NewFill.m_Color, "Magenta", 0, 255, 0, 0);
    pFill->m_NewFill.m_nKind = 2;
    pStroke->m_NewLine.m_dWidth = 5.0;
    pStroke->m_nLineMode = 2;
    for (CLine* p : {&a, &b}) {
        // Saving has to come before setting: the record takes each line's present value here, and
        // these calls are also all that tells it which lines it covers.
        p->SaveFillStruct(*pFill);
        p->SaveLineCharacter(*pStroke);
        p->SetFillStruct(pFill->m_NewFill);
        p->SetLineCharacter(pStroke->m_NewLine, pStroke->m_nLineMode);
    }
    EXPECT_EQ(pFill->m_nKind, 15);
    EXPECT_EQ(pStroke->m_nKind, 16);
    doc.m_UndoManager.AddUndo(pFill);
    doc.m_UndoManager.AddUndo(pStroke);

    doc.m_UndoManager.Undo();
    doc.m_UndoManager.Undo();
    EXPECT_EQ(a.m_FillStruct.m_nKind, 1);
    EXPECT_STREQ(a.m_FillStruct.m_Color.szName, "Cyan");
    EXPECT_EQ(b.m_FillStruct.m_nKind, 0);
    EXPECT_EQ(a.m_LineCharacter.m_dWidth, 1.0);
    EXPECT_EQ(b.m_LineCharacter.m_dWidth, 2.0);
    // One update for each undo. The first belongs to the stroke record, added last and so undone
    // first; its hint is the record's own affected list, not a copy.
    ASSERT_EQ(doc.m_Updates.size(), 2u);
    EXPECT_EQ(doc.m_Updates[0].lHint, HINT_ITEMLIST);
    EXPECT_EQ(doc.m_Updates[0].pHint, &pStroke->m_AffectedList);

    doc.m_UndoManager.Redo();
    doc.m_UndoManager.Redo();
    EXPECT_EQ(b.m_FillStruct.m_nKind, 2);
    EXPECT_STREQ(b.m_FillStruct.m_Color.szName, "Magenta");
    EXPECT_EQ(a.m_LineCharacter.m_dWidth, 5.0);
    EXPECT_EQ(doc.m_Updates.size(), 4u);
}
