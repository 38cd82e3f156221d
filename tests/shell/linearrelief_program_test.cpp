// The Linear Relief command as a user meets it: disabled without a selection; with one, its
// dialog's values (lengths in the dialog's unit, the angle in degrees) become the relief of
// the selected outline, which replaces it with one undo record that one Undo takes back;
// Cancel changes nothing.
#include "Dudoviza/dialogs/linereliefdlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/relief.h"
#include "Dudoviza/items/reliefgen.h"
#include "Dudoviza/shell/frame/commandids.h"
#include "Dudoviza/shell/frame/orvantaview.h"
#include "platform/core/stringtable.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPointsPerCM = 28.347014705014;

class LinearReliefProgram : public programtest::ViewProgramTest {
protected:
    CPolyLine* AddSelectedBox()
    {
        auto* pPath = new CPolyLine;
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(100, 100), PL_MOVETO));
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(300, 100), PL_LINETO));
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(300, 250), PL_LINETO));
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(100, 250), PL_LINETO));
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(100, 100), PL_CLOSEFIGURE));
        Drawing()->AddItem(pPath);
        Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pPath));
        return pPath;
    }
    std::vector<CGItem*> LayerItems()
    {
        std::vector<CGItem*> items;
        for (const CGExtItem& link : Drawing()->m_pCurLayer->m_Graphes.m_ItemList)
            items.push_back(link.m_pItem);
        return items;
    }
};

} // namespace

TEST_F(LinearReliefProgram, TheDialogsValuesBecomeTheReliefOfTheSelectionAndOneUndoTakesItBack)
{
    EXPECT_FALSE(Driver().ChooseMenuCommand(Frame(), ID_LINEAR_RELIEF));
    CPolyLine* pBox = AddSelectedBox();
    const INT_PTR nUndoBefore = Undo().m_UndoList.GetCount();

    // The relief the command should make, from the same outline.
    CArray<CGItem*> sources;
    sources.Add(pBox);
    CPath expected;
    const double a = 30.0 * std::numbers::pi / 180.0;
    GenerateRelief(Relief_Param(0.5 * kPointsPerCM, CFVector(std::cos(a), std::sin(a)), 0.1 * kPointsPerCM,
                                0.3 * kPointsPerCM, 1.0),
                   sources, expected);

    Driver().AnswerDialog([&](CWnd* p) {
        platform::ui::ChooseComboItem(p, IDC_RELIEF_UNIT, 2);
        platform::ui::EnterText(Driver(), p, IDC_RELIEF_INTERVAL, "0.5");
        platform::ui::EnterText(Driver(), p, IDC_RELIEF_OFFSET, "0.1");
        platform::ui::EnterText(Driver(), p, IDC_RELIEF_HEIGHT, "0.3");
        platform::ui::EnterText(Driver(), p, IDC_RELIEF_ANGLE, "30");
        platform::ui::ClickButtonWithMouse(Driver(), p, IDOK);
    });
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_LINEAR_RELIEF));
    Driver().Pump();
    EXPECT_EQ(Driver().Unanswered(), 0);

    const std::vector<CGItem*> items = LayerItems();
    ASSERT_EQ(items.size(), 1u);
    auto* pRelief = dynamic_cast<CRelief*>(items[0]);
    ASSERT_NE(pRelief, nullptr);
    EXPECT_TRUE(Drawing()->IsSelectionEmpty());
    EXPECT_TRUE(m_pView->GetDocument()->IsModified());
    CPath made;
    pRelief->GetPath(made);
    CArray<CPLPoint> madePoints, expectedPoints;
    made.GetAllPoints(madePoints);
    expected.GetAllPoints(expectedPoints);
    ASSERT_GT(expectedPoints.GetSize(), 0);
    ASSERT_EQ(madePoints.GetSize(), expectedPoints.GetSize());
    for (INT_PTR i = 0; i < madePoints.GetSize(); ++i) {
        EXPECT_NEAR(madePoints[i].x, expectedPoints[i].x, 1e-9) << i;
        EXPECT_NEAR(madePoints[i].y, expectedPoints[i].y, 1e-9) << i;
    }
    ASSERT_EQ(Undo().m_UndoList.GetCount(), nUndoBefore + 1);
    EXPECT_EQ(Undo().m_UndoList.GetTail()->m_nKind, UNDO_RELIEF);

    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
    EXPECT_EQ(LayerItems(), std::vector<CGItem*>{pBox});
}

TEST_F(LinearReliefProgram, CancelLeavesTheSelectionAsItWas)
{
    CPolyLine* pBox = AddSelectedBox();
    const INT_PTR nUndoBefore = Undo().m_UndoList.GetCount();
    Driver().AnswerDialog([&](CWnd* p) { Driver().ClickButton(p, IDCANCEL); });
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_LINEAR_RELIEF));
    EXPECT_EQ(LayerItems(), std::vector<CGItem*>{pBox});
    EXPECT_FALSE(Drawing()->IsSelectionEmpty());
    EXPECT_EQ(Undo().m_UndoList.GetCount(), nUndoBefore);
}
