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
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/relief.h"
#include "Dudoviza/items/reliefgen.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/core/stringtable.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Slightly more than 72 / 2.54 = 28.3465, so don't replace it with that quotient: over 0.5 cm the
// two differ by about 0.0003 points, and the relief's points are compared to within 1e-9.
constexpr double kPointsPerCM = 28.347014705014;
// Position of millimetres in the dialog's unit list; the first test picks position 2, centimetres.
constexpr int kReliefMmUnit = 1;

class LinearReliefProgram : public programtest::ViewProgramTest {
protected:
    // A closed box 200 wide and 150 high. The fifth point repeats the first and carries
    // PL_CLOSEFIGURE, which closes the outline.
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
    // The current layer's objects in list order. The pointers are borrowed, and tests compare them
    // to tell the same object from an equal copy.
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
    // Nothing is selected yet, so the menu refuses the command and no dialog needs an answer.
    EXPECT_FALSE(Driver().ChooseMenuCommand(Frame(), ID_LINEAR_RELIEF));
    CPolyLine* pBox = AddSelectedBox();
    // The later checks count from here, so records made while setting up don't matter.
    const INT_PTR nUndoBefore = Undo().m_UndoList.GetCount();

    // The relief the command should make, from the same outline.
    CArray<CGItem*> sources;
    sources.Add(pBox);
    CPath expected;
    const double a = 30.0 * std::numbers::pi / 180.0;
    GenerateRelief(Relief_Param(0.5 * kPointsPerCM, CFVector(std::cos(a), std::sin(a)), 0.1 * kPointsPerCM,
                                0.3 * kPointsPerCM, 1.0),
                   sources, expected);

    // The answer must be waiting before the command is chosen, as the dialog runs inside that
    // call. The lambda types the lengths after choosing the unit they are meant in.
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
    // One object means the relief took the box's place rather than joining it. The assertion also
    // guards items[0] below.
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
    // Two empty paths would agree in size and skip the loop, so the expected one must have points
    // for the comparison to mean anything.
    ASSERT_GT(expectedPoints.GetSize(), 0);
    ASSERT_EQ(madePoints.GetSize(), expectedPoints.GetSize());
    for (INT_PTR i = 0; i < madePoints.GetSize(); ++i) {
        EXPECT_NEAR(madePoints[i].x, expectedPoints[i].x, 1e-9) << i;
        EXPECT_NEAR(madePoints[i].y, expectedPoints[i].y, 1e-9) << i;
    }
    // Exactly one record, so a single Undo is enough to take back both the new relief and the
    // removed box.
    ASSERT_EQ(Undo().m_UndoList.GetCount(), nUndoBefore + 1);
    EXPECT_EQ(Undo().m_UndoList.GetTail()->m_nKind, UNDO_RELIEF);

    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
    // Pointers are compared: Undo must bring back the very box, not a copy of it.
    EXPECT_EQ(LayerItems(), std::vector<CGItem*>{pBox});
}

TEST_F(LinearReliefProgram, CancelLeavesTheSelectionAsItWas)
{
    CPolyLine* pBox = AddSelectedBox();
    const INT_PTR nUndoBefore = Undo().m_UndoList.GetCount();
    Driver().AnswerDialog([&](CWnd* p) { Driver().ClickButton(p, IDCANCEL); });
    // The command itself still runs, since the box is selected; only its dialog is turned down.
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_LINEAR_RELIEF));
    EXPECT_EQ(LayerItems(), std::vector<CGItem*>{pBox});
    EXPECT_FALSE(Drawing()->IsSelectionEmpty());
    EXPECT_EQ(Undo().m_UndoList.GetCount(), nUndoBefore);
}

// What the guide says of the feature, typed into the dialog as the guide gives it (Height 1.9,
// Density 10, in mm, lines level): an oval alone gives straight lines, one two-point line per
// chord; a circle inside it raises the lines that cross it by the height.
TEST_F(LinearReliefProgram, LinesRiseOnlyOverAClosedShapeInsideTheOutline)
{
    // The typed 1.9 mm in points, about 5.39.
    const double dHeight = 0.19 * kPointsPerCM;
    for (const bool bInner : {false, true}) {
        SCOPED_TRACE(bInner ? "oval and circle" : "oval alone");
        // Both passes share one drawing, so the selection is emptied for only this pass's shapes
        // to feed the relief.
        Drawing()->m_SelectedList.RemoveAllSelected();
        auto* pOval = new CEllipse(CFPoint(100, 300), CFPoint(400, 300), 80);
        Drawing()->AddItem(pOval);
        Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pOval));
        if (bInner) {
            // The circle sits at the middle of the oval's axis from x 100 to 400, well inside the
            // outline.
            auto* pCircle = new CCircle(CFPoint(250, 300), 40);
            Drawing()->AddItem(pCircle);
            Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pCircle));
        }
        Driver().AnswerDialog([&](CWnd* p) {
            platform::ui::ChooseComboItem(p, IDC_RELIEF_UNIT, kReliefMmUnit);
            platform::ui::EnterText(Driver(), p, IDC_RELIEF_HEIGHT, "1.9");
            platform::ui::EnterText(Driver(), p, IDC_RELIEF_INTERVAL, "10");
            platform::ui::EnterText(Driver(), p, IDC_RELIEF_OFFSET, "0");
            platform::ui::EnterText(Driver(), p, IDC_RELIEF_ANGLE, "0");
            platform::ui::ClickButtonWithMouse(Driver(), p, IDOK);
        });
        ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_LINEAR_RELIEF));
        Driver().Pump();
        // The first pass's relief stays in the layer, so the second pass must look at the last
        // object, not the first.
        auto* pRelief = dynamic_cast<CRelief*>(LayerItems().back());
        ASSERT_NE(pRelief, nullptr);
        CPath lines;
        pRelief->GetPath(lines);
        ASSERT_GE(lines.m_FigureArray.GetSize(), 5);
        int nRaised = 0;
        for (INT_PTR i = 0; i < lines.m_FigureArray.GetSize(); ++i) {
            const CArray<CPLPoint>& points = lines.m_FigureArray[i].m_PointArray;
            // At angle 0 the lines are level and begin on the oval, outside the circle, so the
            // first point gives the height the line has where it is not raised.
            const double dLine = points[0].y;
            double dRise = 0.0;
            for (INT_PTR j = 0; j < points.GetSize(); ++j)
                dRise = std::max(dRise, points[j].y - dLine);
            // For the oval alone the number of points is the whole test; the rest is skipped and
            // nRaised stays 0.
            if (!bInner) {
                EXPECT_EQ(points.GetSize(), 2) << i;
                continue;
            }
            if (dRise > 0.0) {
                ++nRaised;
                // The highest point of a raised line must reach the full height, not just some
                // rise.
                EXPECT_NEAR(dRise, dHeight, 1e-6) << i;
            }
        }
        // Of the lines 10 mm apart, two cross the circle (y from 260 to 340).
        EXPECT_EQ(nRaised, bInner ? 2 : 0);
    }
}
