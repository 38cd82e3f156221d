// The Positions, Size, Rotate and Skew commands as a user runs them: the view opens the
// dialog on the selection, the driver fills it in, and the drawing after the command is
// judged: the items' bounds, the undo record, and one Undo taking it back.
#include "Dudoviza/dialogs/ppositiondlg.h"
#include "Dudoviza/dialogs/protationdlg.h"
#include "Dudoviza/dialogs/psizedlg.h"
#include "Dudoviza/dialogs/pskewdlg.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/gpolyline.h"
#include "outside/general/units.h"
#include "platform/core/numtext.h"
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/drawingviewfixture.h"
#include "tests/support/commalocale.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <clocale>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

using platform::ui::ChooseComboItem;
using platform::ui::StepSpin;

namespace {

// These are positions in the dialogs' unit lists, not the UNIT_ constants that LengthConvert
// takes; the two must not be mixed.
constexpr int kPointUnit = 0;
constexpr int kMmUnit = 1;
constexpr int kInchUnit = 3;

// The fixture selects two paths and remembers their common bounds. A test queues a dialog answer,
// calls the view's command, which runs that answer while the dialog is open, and then compares
// bounds, points and undo records with the start.
class TransformDialogs : public drawingviewtest::DrawingView {
protected:
    void SetUp() override
    {
        DrawingView::SetUp();
        // These indices are static and would carry a unit chosen in one test into the next, so
        // they start at millimetres for both dialogs.
        CPPositionDlg::s_nLastHUnitIndex = CPPositionDlg::s_nLastVUnitIndex = kMmUnit;
        CPSizeDlg::s_nLastHUnitIndex = CPSizeDlg::s_nLastVUnitIndex = kMmUnit;
        // A null key name removes the whole section, as in MFC. The rotation dialog keeps its
        // units there, and the test of the unit pair needs to begin with neither key present.
        platform::AppProfile().WriteProfileString("CPRotationDlg", nullptr, nullptr);
        // A 100 x 50 point box from (100, 200) and a second path inside it.
        m_pBox = AddPath({{100, 200}, {200, 200}, {200, 250}, {100, 250}});
        // The inner path lies wholly inside the box, so the selection holds two items while its
        // bounds remain those of the box.
        m_pInner = AddPath({{120, 210}, {150, 240}});
        m_rcStart = Drawing()->GetSelectionRect();
    }
    // Builds an open path whose first point starts it and whose others are line ends, then adds
    // and selects it. Width zero lets the tests compare bounds directly with the corner
    // coordinates.
    CPolyLine* AddPath(std::vector<CFPoint> points)
    {
        auto* p = new CPolyLine;
        p->m_LineCharacter.m_dWidth = 0.0;
        for (size_t i = 0; i < points.size(); ++i)
            p->m_PointList.AddTail(CPLPoint(points[i], i == 0 ? PL_MOVETO : PL_LINETO));
        Drawing()->AddItem(p);
        Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(p));
        return p;
    }
    // Returns the points in drawing order without their types. For the box, index 0 is (100, 200)
    // and index 3 is the upper-left corner (100, 250).
    std::vector<CFPoint> Points(CPolyLine* p) const
    {
        std::vector<CFPoint> points;
        for (POSITION pos = p->m_PointList.GetHeadPosition(); pos != nullptr;)
            points.push_back(p->m_PointList.GetNext(pos));
        return points;
    }
    // Answers the next dialog: act fills it in, then OK (Cancel when OK leaves it open).
    void Answer(std::function<void(CWnd*)> act)
    {
        m_bStayedOpen = false;
        // act is captured by value because this handler runs later, inside the view's command,
        // when Answer has already returned.
        m_driver.AnswerDialog([this, act](CWnd* p) {
            act(p);
            m_driver.ClickButton(p, IDOK);
            // A dialog still running after OK has refused its input. Cancel then closes it, since
            // the view's command could not return otherwise, and the flag tells the test what
            // happened.
            if (p->ContinueModal()) {
                m_bStayedOpen = true;
                m_driver.ClickButton(p, IDCANCEL);
            }
        });
    }
    void PointUnits(CWnd* p)
    {
        ChooseComboItem(p, IDC_TRANSFORM_H_UNIT, kPointUnit);
        ChooseComboItem(p, IDC_TRANSFORM_V_UNIT, kPointUnit);
    }
    double Number(CWnd* p, UINT nID) { return platform::AtoF(m_driver.GetItemText(p, nID)); }
    CFRect Bounds() { return Drawing()->GetSelectionRect(); }
    // The newest record is at the tail. Tests compare the pointer itself to see whether a command
    // added a record, with null standing for an empty list.
    CUndoParam* LastUndo() const
    {
        return m_doc.m_UndoManager.m_UndoList.IsEmpty() ? nullptr : m_doc.m_UndoManager.m_UndoList.GetTail();
    }
    // One undo step, and Undo gives back the box as it was.
    void ExpectOneStepUndone(int nKind)
    {
        // Undone records stay in the list until the next command replaces them.
        ASSERT_NE(LastUndo(), m_pUndoBefore);
        EXPECT_EQ(LastUndo()->m_nKind, nKind);
        // Undoing here also puts the box back, so the next case of a loop starts from m_rcStart
        // again.
        m_doc.m_UndoManager.Undo();
        const CFRect r = Bounds();
        EXPECT_NEAR(r.left, m_rcStart.left, 1e-9);
        EXPECT_NEAR(r.top, m_rcStart.top, 1e-9);
        EXPECT_NEAR(r.right, m_rcStart.right, 1e-9);
        EXPECT_NEAR(r.bottom, m_rcStart.bottom, 1e-9);
    }

    CPolyLine* m_pBox = nullptr;
    CPolyLine* m_pInner = nullptr;
    CFRect m_rcStart;
    bool m_bStayedOpen = false;
    // Holds the newest record from before the command under test. Null fits a test's first
    // command, when the list is still empty; later commands need it set anew.
    CUndoParam* m_pUndoBefore = nullptr;
};

// The arguments follow the rectangle's fields: top is the smaller y and bottom the larger. For the
// box that is 200 and 250, although the dialogs call y = 250 the upper edge.
void ExpectRect(const CFRect& r, double l, double t, double rt, double b, double tolerance)
{
    EXPECT_NEAR(r.left, l, tolerance);
    EXPECT_NEAR(r.top, t, tolerance);
    EXPECT_NEAR(r.right, rt, tolerance);
    EXPECT_NEAR(r.bottom, b, tolerance);
}

} // namespace

TEST_F(TransformDialogs, PositionsMoveTheSelectionByWhatTheFieldsSay)
{
    // dx and dy are the expected shift of the bounds in points, whatever unit the case picks in
    // the dialog.
    struct Case {
        const char* pszName;
        std::function<void(CWnd*)> act;
        double dx, dy;
    };
    // The first case moves the corner (100, 250) to (0, 0), a shift of (-100, -250). The third
    // names the centre, which starts at (150, 225), so 160 and 225 give a shift of (10, 0).
    const std::vector<Case> cases = {
        // The fields are the new place of the upper-left corner (larger y is upper).
        {"upper left to the origin",
         [this](CWnd* p) {
             PointUnits(p);
             m_driver.ClickButton(p, IDC_CELL_UPPER_LEFT);
             EXPECT_DOUBLE_EQ(Number(p, IDC_TRANSFORM_H), 100.0);
             EXPECT_DOUBLE_EQ(Number(p, IDC_TRANSFORM_V), 250.0);
             m_driver.SetItemText(p, IDC_TRANSFORM_H, "0");
             m_driver.SetItemText(p, IDC_TRANSFORM_V, "0");
         },
         -100, -250},
        {"relative offset clears the cells",
         [this](CWnd* p) {
             // The units are chosen before numbers are typed, because a number is read in the unit
             // its list shows.
             PointUnits(p);
             m_driver.ClickButton(p, IDC_POSITION_RELATIVE);
             m_driver.ClickButton(p, IDC_CELL_LOWER_RIGHT);
             m_driver.SetItemText(p, IDC_TRANSFORM_H, "10");
             m_driver.SetItemText(p, IDC_TRANSFORM_V, "0");
             for (int nID : kReferenceCells)
                 EXPECT_EQ(m_driver.GetCheck(p, nID), 0) << nID;
         },
         10, 0},
        // Relative mode switched off again with no cell left: the fields name the centre.
        {"no cell set takes the centre",
         [this](CWnd* p) {
             PointUnits(p);
             m_driver.ClickButton(p, IDC_POSITION_RELATIVE);
             m_driver.SetItemText(p, IDC_TRANSFORM_H, "5");
             m_driver.ClickButton(p, IDC_POSITION_RELATIVE);
             m_driver.SetItemText(p, IDC_TRANSFORM_H, "160");
             m_driver.SetItemText(p, IDC_TRANSFORM_V, "225");
         },
         10, 0},
        // The upper arrow adds one millimetre.
        {"upper arrow in mm",
         [this](CWnd* p) {
             ChooseComboItem(p, IDC_TRANSFORM_H_UNIT, kMmUnit);
             StepSpin(p, IDC_TRANSFORM_H_SPIN, 1);
         },
         LengthConvert(1, UNIT_MM, UNIT_POINT, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Taken afresh in each round: the record undone in the previous case is still at the tail,
        // and the new command has to replace it.
        m_pUndoBefore = LastUndo();
        Answer([&](CWnd* p) { c.act(p); });
        m_pView->OnPositions();
        const CFRect r = Bounds();
        // Shown with three decimals: the rounding of the centre in mm is the only slack.
        const double tolerance = LengthConvert(0.0005, UNIT_MM, UNIT_POINT, 0);
        // The tolerance is half of the last shown decimal, 0.0005 mm or about 0.0014 points. A
        // field left untouched in millimetres can be off by that much when it is read back.
        ExpectRect(r, m_rcStart.left + c.dx, m_rcStart.top + c.dy, m_rcStart.right + c.dx, m_rcStart.bottom + c.dy,
                   tolerance);
        // A move of any of these kinds, absolute, relative or by arrow, has to leave the same kind
        // of record.
        ExpectOneStepUndone(UNDO_MOVE);
    }
}

TEST_F(TransformDialogs, PositionUnitsAreRememberedAndConvertTheShownValue)
{
    // The dialog opens on the centre of the selection, x = 150 points. That shows as about 52.917
    // mm, and as 2.083 once the unit is changed to inches: the distance stays and the number
    // changes.
    Answer([&](CWnd* p) {
        EXPECT_NEAR(Number(p, IDC_TRANSFORM_H), LengthConvert(150, UNIT_POINT, UNIT_MM, 0), 0.0005);
        ChooseComboItem(p, IDC_TRANSFORM_H_UNIT, kInchUnit);
        EXPECT_NEAR(Number(p, IDC_TRANSFORM_H), 150.0 / 72.0, 0.0005);
    });
    m_pView->OnPositions();
    // OK stored the horizontal unit, while the vertical one, left alone, is still millimetres. The
    // two are remembered separately.
    EXPECT_EQ(CPPositionDlg::s_nLastHUnitIndex, kInchUnit);
    EXPECT_EQ(CPPositionDlg::s_nLastVUnitIndex, kMmUnit);
    m_driver.AnswerDialog([&](CWnd* p) {
        EXPECT_EQ(platform::ui::GetCurSel(p, IDC_TRANSFORM_H_UNIT), kInchUnit);
        m_driver.ClickButton(p, IDCANCEL);
    });
    m_pView->OnPositions();
    // The one record comes from the first run, closed with OK. The cancelled second run adds none.
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(TransformDialogs, SizeKeepsTheChosenReferencePoint)
{
    // A null pszHeight means the height is not typed, which is how the proportional case checks
    // that it follows the width.
    struct Case {
        const char* pszName;
        int nCell;
        bool bProportional;
        const char *pszWidth, *pszHeight;
        CFRect expected;
    };
    // The box's bounds are (100, 200) to (200, 250).
    const std::vector<Case> cases = {
        {"proportional about the centre", IDC_CELL_CENTRE, true, "200", nullptr, CFRect(50, 175, 250, 275)},
        {"lower right stays", IDC_CELL_LOWER_RIGHT, false, "50", "25", CFRect(150, 200, 200, 225)},
        {"upper left stays", IDC_CELL_UPPER_LEFT, false, "150", "100", CFRect(100, 150, 250, 250)},
    };
    // Doubling the width to 200 about the centre (150, 225) doubles the height to 100, giving (50,
    // 175) to (250, 275). The lower-right corner is (200, 200) and the upper-left (100, 250),
    // because larger y is upper; the expected rectangles keep those points.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_pUndoBefore = LastUndo();
        Answer([&](CWnd* p) {
            PointUnits(p);
            EXPECT_DOUBLE_EQ(Number(p, IDC_TRANSFORM_H), 100.0);
            EXPECT_DOUBLE_EQ(Number(p, IDC_TRANSFORM_V), 50.0);
            m_driver.ClickButton(p, static_cast<UINT>(c.nCell));
            if (c.bProportional)
                m_driver.ClickButton(p, IDC_SIZE_PROPORTIONAL);
            m_driver.SetItemText(p, IDC_TRANSFORM_H, c.pszWidth);
            if (c.pszHeight != nullptr)
                m_driver.SetItemText(p, IDC_TRANSFORM_V, c.pszHeight);
        });
        m_pView->OnObjectSize();
        const CFRect& e = c.expected;
        ExpectRect(Bounds(), e.left, e.top, e.right, e.bottom, 1e-6);
        ExpectOneStepUndone(UNDO_SCALE);
    }
}

TEST_F(TransformDialogs, SizeFieldIsCutToTheLargestSizeWhenLeft)
{
    // The driver is used directly here because Answer would press OK, and this test wants to read
    // the field and then cancel.
    m_driver.AnswerDialog([&](CWnd* p) {
        PointUnits(p);
        platform::ui::EnterText(m_driver, p, IDC_TRANSFORM_H, "100000");
        // Moving the focus to the other field is what triggers the cut, so the value is read after
        // this step.
        platform::ui::FocusItem(p, IDC_TRANSFORM_V);
        EXPECT_DOUBLE_EQ(Number(p, IDC_TRANSFORM_H), kMaxSizePoints);
        m_driver.ClickButton(p, IDCANCEL);
    });
    m_pView->OnObjectSize();
    EXPECT_EQ(UndoCount(), 0);
}

// Typed as a user types: the width field, Tab to the height, OK with the mouse. A text that
// is no number brings the number message and the dialog stays open (Cancel then leaves the
// box alone); a negative width mirrors the box about the kept reference point.
TEST_F(TransformDialogs, SizeRefusesAFieldThatIsNoNumberAndMirrorsANegativeOne)
{
    struct Case {
        const char* pszWidth;
        bool bRefused;
    };
    // "12abc" starts with a valid number and must still be refused as a whole, as must an empty
    // field. The accepted case comes last because it changes the box.
    const Case cases[] = {{"abc", true}, {"12abc", true}, {"", true}, {"-100", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWidth);
        // Messages from the previous case would otherwise be found by the search for the number
        // message below.
        m_driver.ClearTranscript();
        const std::vector<CFPoint> before = Points(m_pBox);
        const int nUndoBefore = UndoCount();
        bool bStayedOpen = false;
        m_driver.AnswerDialog([&](CWnd* p) {
            PointUnits(p);
            platform::ui::EnterText(m_driver, p, IDC_TRANSFORM_H, c.pszWidth);
            m_driver.PressKey(nullptr, VK_TAB);
            platform::ui::ClickButtonWithMouse(m_driver, p, IDOK);
            if (p->ContinueModal()) {
                bStayedOpen = true;
                // The refused text stays in the field exactly as typed, so the user can correct
                // it.
                EXPECT_EQ(m_driver.GetItemText(p, IDC_TRANSFORM_H), c.pszWidth);
                platform::ui::ClickButtonWithMouse(m_driver, p, IDCANCEL);
            }
        });
        m_pView->OnObjectSize();
        EXPECT_EQ(bStayedOpen, c.bRefused);
        const auto& transcript = m_driver.Transcript();
        // The message may stand anywhere in the transcript; what counts is that it appears in the
        // refused cases and is absent in the accepted one.
        const bool bAsked = std::any_of(transcript.begin(), transcript.end(), [](const platform::ui::ShownPrompt& s) {
            return s.strText == "Please enter a number.";
        });
        EXPECT_EQ(bAsked, c.bRefused);
        if (c.bRefused) {
            EXPECT_EQ(UndoCount(), nUndoBefore);
            EXPECT_EQ(Points(m_pBox)[0].x, before[0].x);
            continue;
        }
        // The centre cell stays: the same bounds, left and right exchanged.
        ExpectRect(Bounds(), m_rcStart.left, m_rcStart.top, m_rcStart.right, m_rcStart.bottom, 1e-6);
        // The bounds alone cannot show a mirroring. The first point can: a factor of -1 about x =
        // 150 takes it from 100 to 200.
        EXPECT_NEAR(Points(m_pBox)[0].x, 200.0, 1e-6);
        EXPECT_EQ(UndoCount(), nUndoBefore + 1);
    }
}

TEST_F(TransformDialogs, RotateTurnsAboutTheShownCentre)
{
    Answer([&](CWnd* p) {
        // Opened on the upper-left corner; the relative centre cell gives the middle.
        EXPECT_NEAR(Number(p, IDC_TRANSFORM_H), LengthConvert(100, UNIT_POINT, UNIT_MM, 0), 0.0005);
        // Changing the units converts the shown centre and does not move it, so the turn is still
        // about (100, 250).
        PointUnits(p);
        EXPECT_DOUBLE_EQ(Number(p, IDC_TRANSFORM_V), 250.0);
        m_driver.SetItemText(p, IDC_ROTATION_ANGLE, "90");
    });
    // The answer is only queued so far; the dialog opens inside OnRotate. Points read here are
    // therefore still the unturned ones.
    const std::vector<CFPoint> before = Points(m_pBox);
    m_pView->OnRotate();
    const std::vector<CFPoint> after = Points(m_pBox);
    ASSERT_EQ(after.size(), before.size());
    // A quarter turn about (100, 250): (x, y) goes to (100 - (y - 250), 250 + (x - 100)).
    for (size_t i = 0; i < before.size(); ++i) {
        // For the corner (200, 200) this gives 100 - (-50) = 150 for x and 250 + 100 = 350 for y,
        // so a positive angle turns counterclockwise with y upwards.
        EXPECT_NEAR(after[i].x, 100 - (before[i].y - 250), 1e-9);
        EXPECT_NEAR(after[i].y, 250 + (before[i].x - 100), 1e-9);
    }
    ExpectOneStepUndone(UNDO_ROTATE);
}

// A centre typed into the fields is the centre, whichever way the focus leaves them.
TEST_F(TransformDialogs, RotateKeepsTheTypedCentreWhenTabLeavesTheFields)
{
    m_driver.AnswerDialog([&](CWnd* p) {
        PointUnits(p);
        platform::ui::EnterText(m_driver, p, IDC_TRANSFORM_H, "150");
        m_driver.PressKey(nullptr, VK_TAB);
        platform::ui::EnterText(m_driver, p, IDC_TRANSFORM_V, "225");
        m_driver.PressKey(nullptr, VK_TAB);
        // Both fields are read after Tab has left them, so a focus change that put back the corner
        // first shown, (100, 250), would be caught here.
        EXPECT_DOUBLE_EQ(Number(p, IDC_TRANSFORM_H), 150.0);
        EXPECT_DOUBLE_EQ(Number(p, IDC_TRANSFORM_V), 225.0);
        platform::ui::EnterText(m_driver, p, IDC_ROTATION_ANGLE, "180");
        m_driver.PressKey(nullptr, VK_TAB);
        platform::ui::ClickButtonWithMouse(m_driver, p, IDOK);
    });
    const std::vector<CFPoint> before = Points(m_pBox);
    m_pView->OnRotate();
    const std::vector<CFPoint> after = Points(m_pBox);
    ASSERT_EQ(after.size(), before.size());
    // Half a turn about (150, 225): (x, y) goes to (300 - x, 450 - y).
    for (size_t i = 0; i < before.size(); ++i) {
        // The first point (100, 200) goes to (200, 250), the opposite corner of the box.
        EXPECT_NEAR(after[i].x, 300 - before[i].x, 1e-9) << i;
        EXPECT_NEAR(after[i].y, 450 - before[i].y, 1e-9) << i;
    }
}

TEST_F(TransformDialogs, RotationAngleArrowsWrapAtAFullTurn)
{
    Answer([&](CWnd* p) {
        // One step up from 359 reaches 360 and one step down from -359 reaches -360. Both must be
        // shown as 0.
        m_driver.SetItemText(p, IDC_ROTATION_ANGLE, "359");
        StepSpin(p, IDC_ROTATION_ANGLE_SPIN, 1);
        EXPECT_DOUBLE_EQ(Number(p, IDC_ROTATION_ANGLE), 0.0);
        m_driver.SetItemText(p, IDC_ROTATION_ANGLE, "-359");
        StepSpin(p, IDC_ROTATION_ANGLE_SPIN, -1);
        EXPECT_DOUBLE_EQ(Number(p, IDC_ROTATION_ANGLE), 0.0);
        // Relative mode with (0, 0): the centre of the bounds.
        m_driver.ClickButton(p, IDC_ROTATION_RELATIVE);
        m_driver.SetItemText(p, IDC_TRANSFORM_H, "0");
        m_driver.SetItemText(p, IDC_TRANSFORM_V, "0");
        m_driver.SetItemText(p, IDC_ROTATION_ANGLE, "180");
    });
    m_pView->OnRotate();
    // Half a turn about the centre leaves the bounds where they were.
    ExpectRect(Bounds(), m_rcStart.left, m_rcStart.top, m_rcStart.right, m_rcStart.bottom, 1e-9);
    // Unchanged bounds would also result from no turn at all. The first point tells the
    // difference: x = 100 goes to 200 about the centre at 150.
    EXPECT_NEAR(Points(m_pBox)[0].x, 200.0, 1e-9);
}

TEST_F(TransformDialogs, RotationUnitsLiveInTheProfileAsAPair)
{
    auto& profile = platform::AppProfile();
    // One key alone is not taken: both become mm.
    profile.WriteProfileInt("CPRotationDlg", "m_nLastHUnitIndex", kInchUnit);
    // SetUp emptied the section, so the horizontal key written above is the sole one present when
    // this dialog opens.
    Answer([&](CWnd* p) {
        EXPECT_EQ(platform::ui::GetCurSel(p, IDC_TRANSFORM_H_UNIT), kMmUnit);
        EXPECT_EQ(platform::ui::GetCurSel(p, IDC_TRANSFORM_V_UNIT), kMmUnit);
        // Two different units are chosen so that exchanged or shared keys would show up in the
        // checks that follow.
        ChooseComboItem(p, IDC_TRANSFORM_H_UNIT, kInchUnit);
        ChooseComboItem(p, IDC_TRANSFORM_V_UNIT, kPointUnit);
    });
    m_pView->OnRotate();
    // The default of -1 is no valid list position, so a key that was not written cannot pass as a
    // stored unit.
    EXPECT_EQ(static_cast<int>(profile.GetProfileInt("CPRotationDlg", "m_nLastHUnitIndex", -1)), kInchUnit);
    EXPECT_EQ(static_cast<int>(profile.GetProfileInt("CPRotationDlg", "m_nLastVUnitIndex", -1)), kPointUnit);
    // The second dialog must take both stored units. It shows the same corner in them: 100 points
    // as about 1.389 inches, and 250 points unchanged.
    Answer([&](CWnd* p) {
        EXPECT_EQ(platform::ui::GetCurSel(p, IDC_TRANSFORM_H_UNIT), kInchUnit);
        EXPECT_EQ(platform::ui::GetCurSel(p, IDC_TRANSFORM_V_UNIT), kPointUnit);
        EXPECT_NEAR(Number(p, IDC_TRANSFORM_H), 100.0 / 72.0, 0.0005);
        EXPECT_DOUBLE_EQ(Number(p, IDC_TRANSFORM_V), 250.0);
    });
    m_pView->OnRotate();
}

TEST_F(TransformDialogs, SkewShearsAboutTheAnchorWithinItsRange)
{
    Answer([&](CWnd* p) {
        // The reference cells are disabled until the anchor option is on, so that option has to be
        // clicked before a cell.
        EXPECT_FALSE(platform::ui::IsItemEnabled(p, IDC_CELL_LOWER_LEFT));
        m_driver.ClickButton(p, IDC_SKEW_ANCHOR);
        EXPECT_TRUE(platform::ui::IsItemEnabled(p, IDC_CELL_LOWER_LEFT));
        m_driver.ClickButton(p, IDC_CELL_LOWER_LEFT);
        m_driver.SetItemText(p, IDC_TRANSFORM_H, "45");
        m_driver.SetItemText(p, IDC_TRANSFORM_V, "0");
    });
    const std::vector<CFPoint> before = Points(m_pBox);
    m_pView->OnSkew();
    // About the lower-left corner (100, 200): x' = x - tan 45 (y - 200).
    const std::vector<CFPoint> after = Points(m_pBox);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // With tan 45 = 1 the upper-right corner (200, 250) moves left by its height of 50 to x =
        // 150, while points at y = 200 stay. The vertical angle of 0 leaves y as it was.
        EXPECT_NEAR(after[i].x, before[i].x - (before[i].y - 200), 1e-9);
        EXPECT_NEAR(after[i].y, before[i].y, 1e-9);
    }
    ExpectOneStepUndone(UNDO_TRANSFORM);

    m_pUndoBefore = LastUndo();
    Answer([&](CWnd* p) { m_driver.SetItemText(p, IDC_TRANSFORM_H, "80"); });
    // Pressing OK with 80 degrees brings a message box while the dialog is still open, so its
    // answer must be queued before the command runs.
    m_driver.AnswerMessageBox(IDOK);
    m_pView->OnSkew();
    EXPECT_TRUE(m_bStayedOpen);
    // The undone skew is still the newest record, which shows that the refused command added
    // nothing.
    EXPECT_EQ(LastUndo(), m_pUndoBefore);
}

TEST_F(TransformDialogs, NumbersKeepTheirPointUnderACommaLocale)
{
    // The comma locale holds while this object lives. Where it cannot be set up, the test is
    // skipped, because its checks would prove nothing.
    testsupport::CommaLocale comma(LC_ALL);
    if (!comma.active())
        GTEST_SKIP() << "no locale sources to build a comma locale from";
    // Both keys are written because the dialog ignores a single one and falls back to millimetres.
    platform::AppProfile().WriteProfileInt("CPRotationDlg", "m_nLastHUnitIndex", kInchUnit);
    platform::AppProfile().WriteProfileInt("CPRotationDlg", "m_nLastVUnitIndex", kPointUnit);
    Answer([&](CWnd* p) {
        EXPECT_EQ(m_driver.GetItemText(p, IDC_TRANSFORM_H), CString("1.389"));
        EXPECT_EQ(m_driver.GetItemText(p, IDC_TRANSFORM_V), CString("250.000"));
        // 1.5 inches are 108 points. A reader that expected a comma would stop after the 1 and
        // place the centre at 72.
        m_driver.SetItemText(p, IDC_TRANSFORM_H, "1.5");
        m_driver.SetItemText(p, IDC_ROTATION_ANGLE, "90");
    });
    m_pView->OnRotate();
    // Turned about (108, 250): the upper-left corner (100, 250) goes to (108, 242).
    EXPECT_FALSE(m_bStayedOpen);
    EXPECT_NEAR(Points(m_pBox)[3].x, 108.0, 1e-9);
    EXPECT_NEAR(Points(m_pBox)[3].y, 242.0, 1e-9);
    EXPECT_EQ(static_cast<int>(platform::AppProfile().GetProfileInt("CPRotationDlg", "m_nLastHUnitIndex", -1)), kInchUnit);
}

// Over the reference grid the English dialogs show no caption and the Chinese ones theirs;
// beside the grid, inside its frame, every dialog draws the axes picture.
TEST_F(TransformDialogs, GridCaptionInTheDialogsLanguageAndTheAxesPictureBesideIt)
{
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Positions", [this] { m_pView->OnPositions(); }},
        {"Size", [this] { m_pView->OnObjectSize(); }},
        {"Rotate", [this] { m_pView->OnRotate(); }},
        {"Skew", [this] { m_pView->OnSkew(); }},
    };
    // The language is a setting of the whole process, so it is put back after the loops for the
    // tests that follow.
    for (const platform::Language language : {platform::Language::English, platform::Language::Chinese}) {
        platform::SetLanguage(language);
        for (const auto& [name, run] : commands) {
            SCOPED_TRACE(std::string(name) + (language == platform::Language::English ? ", English" : ", Chinese"));
            // The checks live in the dialog handler. Without this flag a command that opened no
            // dialog would pass with none of them run.
            bool bAnswered = false;
            m_driver.AnswerDialog([&](CWnd* p) {
                bAnswered = true;
                CRect rcCell, rcRight, rcPicture;
                platform::ui::DialogItem(p, IDC_CELL_CENTRE)->GetWindowRect(&rcCell);
                platform::ui::DialogItem(p, IDC_CELL_MIDDLE_RIGHT)->GetWindowRect(&rcRight);
                CWnd* pPicture = platform::ui::DialogItem(p, IDC_TRANSFORM_AXES);
                ASSERT_NE(pPicture, nullptr);
                pPicture->GetWindowRect(&rcPicture);
                // The grid's frame: the group box around the centre cell.
                CWnd* pFrame = nullptr;
                // Window rectangles share screen coordinates, so the group box can be found by
                // asking which one contains the centre cell's midpoint. The button type is a value
                // in the masked style bits, not a flag of its own, hence the comparison after
                // masking.
                for (CWnd* pChild = p->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetNextWindow()) {
                    CRect rc;
                    pChild->GetWindowRect(&rc);
                    if ((pChild->GetStyle() & BS_TYPEMASK) == BS_GROUPBOX && rc.PtInRect(rcCell.CenterPoint()))
                        pFrame = pChild;
                }
                ASSERT_NE(pFrame, nullptr);
                CString caption;
                pFrame->GetWindowText(caption);
                EXPECT_EQ(caption.IsEmpty(), language == platform::Language::English) << static_cast<const char*>(caption);
                CRect rcFrame;
                pFrame->GetWindowRect(&rcFrame);
                // The picture has to start to the right of the grid's last column, and its
                // midpoint still has to lie inside the frame.
                EXPECT_GE(rcPicture.left, rcRight.right);
                EXPECT_TRUE(rcFrame.PtInRect(rcPicture.CenterPoint()));
                const QImage picture = m_driver.SurfaceImage(pPicture);
                // Counts the dark pixels, those with a grey value below 64, so that an empty
                // picture control is not taken for drawn axes.
                int nInk = 0;
                for (int y = 0; y < picture.height(); ++y)
                    for (int x = 0; x < picture.width(); ++x)
                        nInk += qGray(picture.pixel(x, y)) < 64;
                EXPECT_GT(nInk, 40) << "the axes are drawn";
                m_driver.ClickButton(p, IDCANCEL);
            });
            run();
            EXPECT_TRUE(bAnswered);
        }
    }
    platform::UseLocaleLanguage();
}
