/*
 * Builds a test plate the way a user would, through menu commands, dialogs and mouse events, then
 * saves, closes, reopens and exports it. A making step notes Items() and UndoCount(), runs its
 * command, and compares both afterwards; most steps let Added() pick out the new object. Answers
 * to modal dialogs are queued before the command that opens them. Steps build on each other
 * through the points in m_layout: the relief needs the rectangle, the contour the ellipse and the
 * lace the Bezier path, so MakePlate() keeps them in that order.
 */
#include "tests/e2e/scenario_session.h"

#include "Dudoviza/dialogs/arraydialog.h"
#include "Dudoviza/dialogs/exportdlg.h"
#include "Dudoviza/dialogs/linereliefdlg.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/effects/contourpanel.h"
#include "Dudoviza/generators/lacemakerdlg.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/text/barcodedlg_resources.h"
#include "Dudoviza/text/barcodekinds.h"
#include "platform/core/stringtable.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/text/textcells.h"

#include <gtest/gtest.h>

namespace scenario {

namespace {

// The dialogs' values: the relief in centimetres (the unit list's third entry), the
// contour's defaults, the lace frame in points.
constexpr int kCentimetres = 2;
// In degrees. MakeRosette() divides it by the number of copies to get the angle between
// neighbours, so 12 copies would stand 30 degrees apart.
constexpr int kFullTurn = 360;
constexpr char kReliefInterval[] = "0.3";
constexpr char kReliefOffset[] = "0.1";
constexpr char kReliefHeight[] = "0.3";
constexpr char kReliefAngle[] = "30";
constexpr char kLaceWidth[] = "120";
constexpr char kLaceHeight[] = "80";
constexpr char kBarcodeScale[] = "2";
// The Bezier unit's handles reach this far from its nodes, sideways and down.
constexpr double kHandleAcross = 5;
constexpr double kHandleDown = 10;
// The typed text as its cells read: the Latin letters, then the two Chinese characters in
// their two-byte codes.
constexpr char kTypedCells[] = "Vellumet<D6D0><CEC4>";
// A point of the view's window away from the plate, for the select tool's right button.
const CPoint kWindowCorner(1, 1);
// How far a selection box reaches round the object it takes.
constexpr double kBoxMargin = 5;

// In whole pixels, the fraction dropped: (10, 10) and (15, 20) give (12, 15).
CPoint Halfway(const CPoint& a, const CPoint& b)
{
    return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

} // namespace

// The language is set before the program starts, so that the start already runs in English. A
// failed assertion here skips the test's body, but TearDown() still runs, which is why that checks
// the frame and the view for null.
void Session::SetUp()
{
    ProgramTest::SetUp();
    platform::SetLanguage(platform::Language::English);
    ASSERT_TRUE(Start());
    ASSERT_NE(View(), nullptr);
}

void Session::TearDown()
{
    // Closing the program then asks nothing, whatever the test left.
    if (Frame() != nullptr && View() != nullptr)
        View()->GetDocument()->SetModifiedFlag(FALSE);
    // The current tool is a static member and outlives the program started for one test; without
    // this the next test in the same process would begin with the tool left here.
    CDrawTool::s_nCurrentShape = kShapeSelect;
    ProgramTest::TearDown();
    platform::UseLocaleLanguage();
}

// Looked up afresh on each call, since closing and opening a drawing changes the answer. Null when
// there is no frame, no active child window, or an active view of another class; the helpers below
// that use the result directly need an open drawing.
COrvantaView* Session::View()
{
    CMDIChildWnd* pChild = Frame() != nullptr ? Frame()->MDIGetActive() : nullptr;
    return pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
}

// Layer by layer, and within a layer in list order, so back() is the last object of the last layer
// that has any. A group counts as one object; its members are not listed. The pointers still
// belong to the drawing and mean nothing once it is closed.
std::vector<CGItem*> Session::Items()
{
    std::vector<CGItem*> items;
    for (CLayer* pLayer : Drawing()->m_LayerList)
        for (const CGExtItem& link : pLayer->m_Graphes.m_ItemList)
            items.push_back(link.m_pItem);
    return items;
}

// The steps compare this before and after they act, so only the difference matters, not what
// earlier steps left in the list.
int Session::UndoCount()
{
    return int(View()->GetDocument()->GetUndoManager().m_UndoList.GetCount());
}

// Converts with the view's zoom and scroll position at the moment of the call, so a result should
// not be kept across a change of either.
CPoint Session::Client(const CFPoint& point)
{
    return View()->DocToClient(point);
}

void Session::ClickAt(const CFPoint& point, UINT nFlags)
{
    Driver().Click(View(), Client(point), nFlags);
}

// Presses at the first point, passes through the middle with the button held and releases at the
// second, so the tool sees real movement before the end point. The points are converted anew for
// each event.
void Session::DragAt(const CFPoint& from, const CFPoint& to)
{
    Driver().LButtonDown(View(), Client(from));
    Driver().MouseMove(View(), Halfway(Client(from), Client(to)), MK_LBUTTON);
    Driver().MouseMove(View(), Client(to), MK_LBUTTON);
    Driver().LButtonUp(View(), Client(to));
}

// The right click first drops whatever was selected before, so that the click that follows leaves
// just its own object selected. The point has to lie on the object's outline; null comes back,
// with a failure recorded, unless exactly one object ends up selected.
CGItem* Session::SelectAt(const CFPoint& point)
{
    EXPECT_TRUE(Command(ID_TOOL_SELECT));
    Driver().RButtonDown(View(), Client(point));
    Driver().RButtonUp(View(), Client(point));
    ClickAt(point);
    Driver().Pump();
    return TheSelected();
}

// The box is made by two separate clicks on opposite corners, not by a drag. The first corner has
// to be bare paper, as a press on an object would be taken as a click on it.
CGItem* Session::SelectInBox(const CFPoint& from, const CFPoint& to)
{
    EXPECT_TRUE(Command(ID_TOOL_SELECT));
    Driver().RButtonDown(View(), Client(from));
    Driver().RButtonUp(View(), Client(from));
    // A press on the paper starts the box; the next press ends it.
    ClickAt(from);
    ClickAt(to);
    Driver().Pump();
    return TheSelected();
}

CGItem* Session::TheSelected()
{
    EXPECT_EQ(Drawing()->m_SelectedList.GetCount(), 1) << "one object selected";
    // The expectation above only records a failure, so the count is tested again: the head of an
    // empty list must not be read, and null tells the caller to stop.
    return Drawing()->m_SelectedList.GetCount() == 1 ? Drawing()->m_SelectedList.GetHead().m_pItem : nullptr;
}

namespace {

// What a step made: the one object it added at the end of the drawing.
CGItem* Added(const std::vector<CGItem*>& before, const std::vector<CGItem*>& after, int nType)
{
    EXPECT_EQ(after.size(), before.size() + 1);
    // Tested again because EXPECT_EQ does not stop the function: with an unchanged count, back()
    // would be an older object, and on an empty list it would be undefined.
    if (after.size() != before.size() + 1)
        return nullptr;
    EXPECT_EQ(after.back()->GetItemType(), nType);
    return after.back();
}

} // namespace

CGItem* Session::DrawRectangle()
{
    const std::vector<CGItem*> before = Items();
    const int nUndo = UndoCount();
    EXPECT_TRUE(Command(ID_TOOL_RECTANGLE));
    ClickAt(m_layout.rectFrom);
    ClickAt(m_layout.rectTo);
    // The right button ends the chain of rectangles.
    Driver().RButtonDown(View(), Client(m_layout.rectTo));
    Driver().RButtonUp(View(), Client(m_layout.rectTo));
    EXPECT_EQ(UndoCount(), nUndo + 1);
    return Added(before, Items(), ITEM_RECTANGLE);
}

// Three clicks: the centre, the end of an axis and a point that sets the rim. MakeContour() later
// clicks the axis point to select the ellipse, so that point must stay on the outline.
CGItem* Session::DrawEllipse()
{
    const std::vector<CGItem*> before = Items();
    const int nUndo = UndoCount();
    EXPECT_TRUE(Command(ID_TOOL_ELLIPSE));
    ClickAt(m_layout.ellipseCentre);
    ClickAt(m_layout.ellipseAxis);
    ClickAt(m_layout.ellipseRim);
    Driver().RButtonDown(View(), Client(m_layout.ellipseRim));
    Driver().RButtonUp(View(), Client(m_layout.ellipseRim));
    EXPECT_EQ(UndoCount(), nUndo + 1);
    return Added(before, Items(), ITEM_ELLIPSE);
}

CGItem* Session::DrawLaceUnit()
{
    const std::vector<CGItem*> before = Items();
    const int nUndo = UndoCount();
    EXPECT_TRUE(Command(ID_TOOL_BEZIER));
    // Each node pressed and dragged out to its handle; the second node's drag sets the
    // handle after it, whose mirror bends the arch into it.
    const CFPoint from = m_layout.laceFrom, to = m_layout.laceTo;
    // With nodes at (100, 200) and (140, 200) the drags end at (105, 190) and (145, 210). The
    // second handle's mirror is (135, 190), level with the first handle, so the segment between
    // the nodes bows to one side.
    DragAt(from, CFPoint(from.x + kHandleAcross, from.y - kHandleDown));
    DragAt(to, CFPoint(to.x + kHandleAcross, to.y + kHandleDown));
    Driver().RButtonDown(View(), Client(to));
    Driver().RButtonUp(View(), Client(to));
    EXPECT_EQ(UndoCount(), nUndo + 1);
    return Added(before, Items(), ITEM_POLYLINE);
}

CGItem* Session::MakeRosette()
{
    const std::vector<CGItem*> before = Items();
    const int nUndo = UndoCount();
    const CFPoint start = m_layout.sineStart;
    // Queued before the command, which does not return until the dialog is done. The click that
    // places the curve is put off with Later(), because the view can take it only after OK has
    // closed the dialog.
    Driver().AnswerDialog([&](CWnd* p) {
        Driver().ClickButton(p, IDOK);
        Driver().Later([&] { ClickAt(start); });
    });
    EXPECT_TRUE(Command(ID_TOOL_SINECURVE));
    CGItem* pSine = Added(before, Items(), ITEM_SINECURVE);
    if (pSine == nullptr)
        return nullptr;
    // A box round the curve selects it (a click on the curve's first node does not: the
    // curve answers the hit test only inside its band).
    CFRect box = pSine->GetBoundRect(FALSE);
    box.InflateRect(kBoxMargin, kBoxMargin);
    if (SelectInBox(CFPoint(box.left, box.top), CFPoint(box.right, box.bottom)) != pSine)
        return nullptr;

    // Copies of the curve turned round its start make the rosette.
    const std::string count = std::to_string(kRosetteCopies), angle = std::to_string(kFullTurn / kRosetteCopies);
    Driver().AnswerDialog([&](CWnd* p) {
        Driver().SetItemText(p, IDC_ARRAY_NUM, count.c_str());
        Driver().SetItemText(p, IDC_ARRAY_ANGLE, angle.c_str());
        Driver().SetCheck(p, IDC_ARRAY_ROTATE, 1);
        Driver().ClickButton(p, IDOK);
        Driver().Later([&] { ClickAt(start); });
    });
    EXPECT_TRUE(Command(ID_ARRAY_CIRCLE));
    // One step for the curve and one for the array. The group takes the curve's place, so against
    // the list noted before the curve was drawn there is still just one object more.
    EXPECT_EQ(UndoCount(), nUndo + 2);
    auto* pRosette = dynamic_cast<CGroupItem*>(Added(before, Items(), ITEM_GROUP));
    if (pRosette != nullptr) {
        EXPECT_EQ(pRosette->GetCount(), kRosetteCopies);
    }
    return pRosette;
}

CGItem* Session::MakeLinearRelief()
{
    // A click on the rectangle's left side selects it.
    CGItem* pOutline = SelectAt(CFPoint(m_layout.rectFrom.x, (m_layout.rectFrom.y + m_layout.rectTo.y) / 2));
    if (pOutline == nullptr)
        return nullptr;
    const std::vector<CGItem*> before = Items();
    const int nUndo = UndoCount();
    Driver().AnswerDialog([&](CWnd* p) {
        platform::ui::ChooseComboItem(p, IDC_RELIEF_UNIT, kCentimetres);
        platform::ui::EnterText(Driver(), p, IDC_RELIEF_INTERVAL, kReliefInterval);
        platform::ui::EnterText(Driver(), p, IDC_RELIEF_OFFSET, kReliefOffset);
        platform::ui::EnterText(Driver(), p, IDC_RELIEF_HEIGHT, kReliefHeight);
        platform::ui::EnterText(Driver(), p, IDC_RELIEF_ANGLE, kReliefAngle);
        platform::ui::ClickButtonWithMouse(Driver(), p, IDOK);
    });
    EXPECT_TRUE(Command(ID_LINEAR_RELIEF));
    EXPECT_EQ(UndoCount(), nUndo + 1);
    // The relief takes the outline's place.
    const std::vector<CGItem*> after = Items();
    EXPECT_EQ(after.size(), before.size());
    // Compares addresses only; the outline itself is not read after the command has taken it out
    // of the drawing.
    EXPECT_EQ(std::find(after.begin(), after.end(), pOutline), after.end());
    // Added() does not fit here, as the number of objects stays the same, so the relief is found
    // by its type.
    for (CGItem* pItem : after)
        if (pItem->GetItemType() == ITEM_RELIEF)
            return pItem;
    ADD_FAILURE() << "no relief";
    return nullptr;
}

// The contour panel is not modal: the command returns with it open, so it is worked directly,
// without a queued answer. It is opened before the ellipse is selected, which also checks that it
// enables OK when the selection changes.
CGItem* Session::MakeContour()
{
    EXPECT_TRUE(Command(ID_EQUIDISTANCE));
    auto* pPanel = dynamic_cast<CContourDlg*>(View()->GetPanel(PANEL_CONTOUR));
    if (pPanel == nullptr || SelectAt(m_layout.ellipseAxis) == nullptr)
        return nullptr;
    const std::vector<CGItem*> before = Items();
    const int nUndo = UndoCount();
    EXPECT_TRUE(platform::ui::IsItemEnabled(pPanel, IDOK)) << "the panel follows the selection";
    Driver().ClickButton(pPanel, IDOK);
    pPanel->SendMessage(WM_CLOSE);
    Driver().Pump();
    EXPECT_EQ(UndoCount(), nUndo + 1);
    return Added(before, Items(), ITEM_GROUP);
}

CGItem* Session::MakeLace()
{
    if (SelectAt(m_layout.laceFrom) == nullptr)
        return nullptr;
    const std::vector<CGItem*> before = Items();
    const int nUndo = UndoCount();
    Driver().AnswerDialog([&](CWnd* p) {
        platform::ui::EnterText(Driver(), p, IDC_LACE_WIDTH, kLaceWidth);
        platform::ui::EnterText(Driver(), p, IDC_LACE_HEIGHT, kLaceHeight);
        Driver().ClickButton(p, IDOK);
    });
    EXPECT_TRUE(Command(ID_LACE));
    EXPECT_EQ(UndoCount(), nUndo + 1);
    // The path the lace was made from stays in the drawing, so the lace is one polyline more, at
    // the end of the list.
    CGItem* pLace = Added(before, Items(), ITEM_POLYLINE);
    if (pLace != nullptr) {
        EXPECT_EQ(static_cast<CPolyLine*>(pLace)->m_PointList.GetTail().type, PL_CLOSEFIGURE);
    }
    return pLace;
}

CGItem* Session::WriteText()
{
    const std::vector<CGItem*> before = Items();
    const int nUndo = UndoCount();
    EXPECT_TRUE(Command(ID_TOOL_TEXT));
    ClickAt(m_layout.textAt);
    Driver().TypeText(View(), kLatinText);
    Driver().CommitInputMethod(View(), kChineseText);
    // The select tool closes the text.
    EXPECT_TRUE(Command(ID_TOOL_SELECT));
    EXPECT_EQ(View()->GetOpenText(), nullptr);
    // Typing records one step, the new text.
    EXPECT_EQ(UndoCount(), nUndo + 1);
    auto* pText = static_cast<CTextItem*>(Added(before, Items(), ITEM_TEXT));
    if (pText != nullptr) {
        EXPECT_NE(VisibleText(*pText).find(kTypedCells), std::string::npos) << VisibleText(*pText);
    }
    return pText;
}

CGItem* Session::PlaceBarcode()
{
    const std::vector<CGItem*> before = Items();
    const int nUndo = UndoCount();
    Driver().AnswerDialog([&](CWnd* p) {
        platform::ui::ChooseComboItem(p, IDC_BARCODE_TYPE, BARCODE_EAN13);
        platform::ui::EnterText(Driver(), p, IDC_BARCODE_DATA, kBarcodeData);
        platform::ui::EnterText(Driver(), p, IDC_BARCODE_SCALE, kBarcodeScale);
        platform::ui::ClickButtonWithMouse(Driver(), p, IDOK);
        // The barcode is placed by a press in the view after the dialog has closed, hence Later();
        // the point is converted only then.
        Driver().Later([&] { Driver().LButtonDown(View(), Client(m_layout.barcodeAt)); });
    });
    EXPECT_TRUE(Command(ID_BARCODES));
    // A barcode has no undo step.
    EXPECT_EQ(UndoCount(), nUndo);
    return Added(before, Items(), ITEM_GROUP);
}

void Session::MakePlate()
{
    struct Step {
        const char* name;
        CGItem* (Session::*make)();
    };
    // The barcode, which has no undo step, comes first: undoing everything leaves it alone
    // in the drawing.
    const Step steps[] = {
        {"barcode", &Session::PlaceBarcode},
        {"rectangle", &Session::DrawRectangle}, {"ellipse", &Session::DrawEllipse},
        {"Bezier path", &Session::DrawLaceUnit}, {"rosette", &Session::MakeRosette},
        {"linear relief", &Session::MakeLinearRelief}, {"contour", &Session::MakeContour},
        {"lace", &Session::MakeLace}, {"text", &Session::WriteText},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // A fatal failure leaves MakePlate() alone, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE((this->*step.make)(), nullptr);
        // Checked after each step, so that an unexpected dialog is reported under the name of the
        // step that raised it.
        EXPECT_EQ(Driver().Unanswered(), 0);
    }
    EXPECT_TRUE(View()->GetDocument()->IsModified());
    // Nothing stays selected: the screen then shows the plate alone.
    Driver().RButtonDown(View(), kWindowCorner);
    Driver().RButtonUp(View(), kWindowCorner);
    Driver().Pump();
}

void Session::SaveAs(const std::string& path)
{
    Driver().AnswerFileDialog(path.c_str());
    EXPECT_TRUE(Command(ID_FILE_SAVE_AS));
    Driver().Pump();
}

// No answer is queued here, so save the drawing first. Object pointers taken before the close do
// not carry over to the reopened drawing; compare kinds or files instead.
void Session::CloseDrawing()
{
    EXPECT_TRUE(Command(ID_FILE_CLOSE));
    Driver().Pump();
}

void Session::Open(const std::string& path)
{
    Driver().AnswerFileDialog(path.c_str());
    EXPECT_TRUE(Command(ID_FILE_OPEN));
    Driver().Pump();
}

void Session::Export(int nType, const std::string& path, int nDpi)
{
    // Splits at the last slash: "/tmp/x/plate.ps" gives "/tmp/x" and "plate.ps". The path must
    // contain a slash, or both parts would be the whole path.
    const std::string folder = path.substr(0, path.rfind('/'));
    const std::string name = path.substr(path.rfind('/') + 1);
    const std::string dpi = std::to_string(nDpi);
    Driver().AnswerDialog([&](CWnd* p) {
        // Export types count from one and the list's entries from zero, so type 1 is entry 0. The
        // resolution is typed for a bitmap only; for other types nDpi has no effect.
        platform::ui::ChooseComboItem(p, cmb1, nType - 1);
        if (nType == kExportBMP)
            platform::ui::EnterText(Driver(), p, IDC_EXPORT_RESOLUTION, dpi.c_str());
        Driver().SetItemText(p, edt2, folder.c_str());
        Driver().SetItemText(p, edt1, name.c_str());
        Driver().ClickButton(p, IDOK);
    });
    EXPECT_TRUE(Command(ID_FILE_EXPORT));
    Driver().Pump();
}

// The first object's rectangle starts the union, which keeps the default-constructed one out of
// it. A drawing without objects gives that default rectangle.
CFRect Session::DrawingBounds()
{
    CFRect bounds;
    bool bFirst = true;
    for (CGItem* pItem : Items()) {
        const CFRect rect = pItem->GetBoundRect(FALSE);
        if (bFirst)
            bounds = rect;
        else
            bounds.IncludeRect(rect);
        bFirst = false;
    }
    return bounds;
}

} // namespace scenario
