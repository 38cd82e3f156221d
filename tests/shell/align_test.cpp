// The align bar on objects of different line widths, against tables worked out by hand: the
// reference is the last object selected, bounds include half the line width, the spacing
// sorts with a selection sort (equal centres are not kept in selection order) and spaces
// centres. Each command is one undo step.
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/document/undoplaceparams.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/frame/commandids.h"
#include "tests/shell/drawingviewfixture.h"

#include <vector>

namespace {

using drawingviewtest::DrawingView;

constexpr double kAlignEps = 1e-6;

class AlignCommands : public DrawingView {
protected:
    // A closed box path from (l, b) to (r, t) with the line width w, selected.
    CPolyLine* Box(double l, double b, double r, double t, double w)
    {
        auto* p = new CPolyLine;
        p->m_PointList.AddTail(CPLPoint(CFPoint(l, b), PL_MOVETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(r, b), PL_LINETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(r, t), PL_LINETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(l, t), PL_LINETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(l, b), PL_CLOSEFIGURE));
        p->m_LineCharacter.m_dWidth = w;
        Drawing()->AddItem(p);
        Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(p));
        return p;
    }
    static void ExpectOuter(CGItem* pItem, const CFRect& want)
    {
        const CFRect r = pItem->GetBoundRect(FALSE);
        EXPECT_NEAR(r.left, want.left, kAlignEps);
        EXPECT_NEAR(r.top, want.top, kAlignEps);
        EXPECT_NEAR(r.right, want.right, kAlignEps);
        EXPECT_NEAR(r.bottom, want.bottom, kAlignEps);
    }
    CUndoParam* LastRecord() const { return m_doc.m_UndoManager.m_UndoList.GetTail(); }
};

TEST_F(AlignCommands, TwoObjectCommandsMeetTheLastSelectedByOuterBounds)
{
    // A: outer (9, 9, 31, 41), centre (20, 25). B, the reference: outer (98, 198, 162, 222),
    // centre (130, 210), 64 wide and 24 high.
    struct Case {
        UINT nID;
        CFRect a; // A's outer bounds afterwards
        int nKind;
    };
    const Case cases[] = {
        {ID_ALIGN_SAMECENTER, {119, 194, 141, 226}, UNDO_POSITIONCHANGE},
        {ID_ALIGN_LEFT, {98, 9, 120, 41}, UNDO_POSITIONCHANGE},
        {ID_ALIGN_RIGHT, {140, 9, 162, 41}, UNDO_POSITIONCHANGE},
        {ID_ALIGN_VCENTER, {119, 9, 141, 41}, UNDO_POSITIONCHANGE},
        {ID_ALIGN_BOTTOM, {9, 198, 31, 230}, UNDO_POSITIONCHANGE},
        {ID_ALIGN_TOP, {9, 190, 31, 222}, UNDO_POSITIONCHANGE},
        {ID_ALIGN_HCENTER, {9, 194, 31, 226}, UNDO_POSITIONCHANGE},
        {ID_SAME_WIDTH, {-12, 9, 52, 41}, UNDO_SAMESIZE},
        {ID_SAME_HEIGHT, {9, 13, 31, 37}, UNDO_SAMESIZE},
        {ID_SAME_SIZE, {-12, 13, 52, 37}, UNDO_SAMESIZE},
    };
    CPolyLine* a = Box(10, 10, 30, 40, 2);
    CPolyLine* b = Box(100, 200, 160, 220, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        m_driver.SendCommand(m_pView, c.nID);
        ExpectOuter(a, c.a);
        ExpectOuter(b, CFRect(98, 198, 162, 222));
        ASSERT_EQ(LastRecord()->m_nKind, c.nKind);
        // The reference comes first (tail to head) and did not move.
        ASSERT_EQ(LastRecord()->m_AffectedList.GetCount(), 2);
        EXPECT_EQ(LastRecord()->m_AffectedList.GetHead(), b);
        if (auto* pMoves = dynamic_cast<CUndoPositionChangeParam*>(LastRecord())) {
            EXPECT_EQ(pMoves->m_OffsetList.GetHead().x, 0);
            EXPECT_EQ(pMoves->m_OffsetList.GetHead().y, 0);
        }
        m_doc.m_UndoManager.Undo();
        ExpectOuter(a, CFRect(9, 9, 31, 41));
    }
    EXPECT_EQ(Drawing()->m_SelectedList.GetCount(), 2);
}

TEST_F(AlignCommands, CentreOnThePageKeepsTheOtherCoordinate)
{
    CPolyLine* a = Box(10, 10, 30, 40, 2);
    CPolyLine* b = Box(100, 200, 160, 220, 4);
    m_driver.SendCommand(m_pView, ID_CENTER_HORIZONTAL); // A4 portrait: 8.27 inches wide
    EXPECT_NEAR(a->GetCenter(TRUE).x, 297.72, kAlignEps);
    EXPECT_NEAR(b->GetCenter(TRUE).x, 297.72, kAlignEps);
    EXPECT_NEAR(a->GetCenter(TRUE).y, 25, kAlignEps);
    m_driver.SendCommand(m_pView, ID_CENTER_VERTICAL);
    EXPECT_NEAR(b->GetCenter(TRUE).y, 11.69 * 36, kAlignEps);
    EXPECT_NEAR(b->GetCenter(TRUE).x, 297.72, kAlignEps);
    EXPECT_EQ(UndoCount(), 2);
}

TEST_F(AlignCommands, SpacingSpreadsCentresInTheSortsOrder)
{
    struct Case {
        UINT nID;
        std::vector<double> centres;  // in selection order
        std::vector<double> expected; // afterwards
        int nRecorded;
    };
    const Case cases[] = {
        {ID_SPACE_ACROSS, {0, 10, 100}, {0, 50, 100}, 1},
        // Equal centres: the first swap puts the second 30 ahead of the first.
        {ID_SPACE_ACROSS, {30, 30, 0, 90}, {60, 30, 0, 90}, 2},
        {ID_SPACE_DOWN, {5, 50, 20}, {5, 50, 27.5}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centres.size());
        Drawing()->ClearSelection();
        std::vector<CPolyLine*> boxes;
        const bool bAcross = c.nID == ID_SPACE_ACROSS;
        for (double v : c.centres)
            boxes.push_back(bAcross ? Box(v - 5, 0, v + 5, 10, 0) : Box(0, v - 5, 10, v + 5, 0));
        m_driver.SendCommand(m_pView, c.nID);
        for (size_t i = 0; i < boxes.size(); ++i) {
            const CFPoint centre = boxes[i]->GetCenter(TRUE);
            EXPECT_NEAR(bAcross ? centre.x : centre.y, c.expected[i], kAlignEps) << i;
        }
        EXPECT_EQ(LastRecord()->m_nKind, UNDO_POSITIONCHANGE);
        EXPECT_EQ(LastRecord()->m_AffectedList.GetCount(), c.nRecorded);
        m_doc.m_UndoManager.Undo();
        for (size_t i = 0; i < boxes.size(); ++i) {
            const CFPoint centre = boxes[i]->GetCenter(TRUE);
            EXPECT_NEAR(bAcross ? centre.x : centre.y, c.centres[i], kAlignEps) << i;
        }
    }
}

TEST_F(AlignCommands, BelowTheCountNothingHappens)
{
    CPolyLine* a = Box(10, 10, 30, 40, 2);
    CPolyLine* b = Box(100, 200, 160, 220, 4);
    m_pView->OnSpaceAcross();
    Drawing()->ClearSelection();
    Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(a));
    m_pView->OnAlignLeft();
    m_pView->OnMakeSameSize();
    EXPECT_EQ(UndoCount(), 0);
    ExpectOuter(a, CFRect(9, 9, 31, 41));
    ExpectOuter(b, CFRect(98, 198, 162, 222));
    EXPECT_FALSE(m_doc.IsModified());
}

} // namespace
