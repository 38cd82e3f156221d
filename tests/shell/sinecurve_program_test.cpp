// In the running program: Sine Curve opens its dialog, draws the preview through the view's
// conversions, and places the curve where the user clicks as one undoable step; a pick given
// up adds nothing.
#include "Dudoviza/dialogs/sinedlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gsinecurve.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"

#include <QImage>

namespace {

using programtest::ProgramTest;

class SineCurveInProgram : public ProgramTest {
protected:
    COrvantaView* ActiveView()
    {
        CMDIChildWnd* pChild = Frame() != nullptr ? Frame()->MDIGetActive() : nullptr;
        return pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
    }
    int ItemCount(COrvantaView* pView)
    {
        return static_cast<int>(pView->GetCurrentDrawing()->m_pCurLayer->m_Graphes.m_ItemList.GetCount());
    }
    // Pixels of the preview that are not its grey ground.
    int DrawnPreviewPixels(CWnd* pDlg)
    {
        const QImage image = Driver().SurfaceImage(platform::ui::DialogItem(pDlg, IDC_SINE_PREVIEW));
        int nDrawn = 0;
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                nDrawn += (image.pixel(x, y) & 0xFFFFFF) != 0xC0C0C0 ? 1 : 0;
        return nDrawn;
    }
};

} // namespace

TEST_F(SineCurveInProgram, CurveLandsOnTheClickAsOneUndoableStep)
{
    ASSERT_TRUE(Start());
    COrvantaView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(Driver().UpdateCommand(pView, ID_TOOL_SINECURVE).bEnabled);
    const double zoomBefore = pView->GetViewZoom().m_dZoom;
    Driver().AnswerDialog([&](CWnd* p) {
        Driver().Pump();
        EXPECT_GT(DrawnPreviewPixels(p), 20);
        // The preview borrowed the view's zoom and gave it back.
        EXPECT_DOUBLE_EQ(pView->GetViewZoom().m_dZoom, zoomBefore);
        Driver().ClickButton(p, IDOK);
        Driver().Later([&] { Driver().Click(pView, pView->DocToClient(CFPoint(200, 300))); });
    });
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_TOOL_SINECURVE));
    EXPECT_EQ(Driver().Unanswered(), 0);
    ASSERT_EQ(ItemCount(pView), 1);
    CGItem* pItem = pView->GetCurrentDrawing()->GetLastItem().m_pItem;
    ASSERT_EQ(pItem->GetItemType(), ITEM_SINECURVE);
    // The wave starts at the click (snapped to the pixel the click hit).
    const CFPoint start = static_cast<CSineCurve*>(pItem)->m_Matrix.TransformPoint(CFPoint(0, 0));
    const CFPoint clicked = pView->ClientToDoc(pView->DocToClient(CFPoint(200, 300)));
    EXPECT_NEAR(start.x, clicked.x, 1e-9);
    EXPECT_NEAR(start.y, clicked.y, 1e-9);
    EXPECT_TRUE(pView->GetDocument()->IsModified());

    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
    EXPECT_EQ(ItemCount(pView), 0);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_REDO));
    EXPECT_EQ(ItemCount(pView), 1);
}

TEST_F(SineCurveInProgram, GivingUpThePickOrCancellingAddsNothing)
{
    ASSERT_TRUE(Start());
    COrvantaView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    Driver().AnswerDialog([&](CWnd* p) {
        Driver().ClickButton(p, IDOK);
        Driver().Later([&] { Driver().KeyDown(pView, VK_ESCAPE); });
    });
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_TOOL_SINECURVE));
    EXPECT_EQ(ItemCount(pView), 0);
    Driver().AnswerDialog(IDCANCEL);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_TOOL_SINECURVE));
    EXPECT_EQ(Driver().Unanswered(), 0);
    EXPECT_EQ(ItemCount(pView), 0);
}
