// The Fractal Generator as a user meets it in the program: chosen from the menu, the pair
// picked by clicks in the drawing, a run previewed and applied, and the program closed while
// a long run goes on.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/generators/fractalgeneratordlg.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/mdichildwnd.h"
#include "tests/shell/programtest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>

namespace {

using programtest::ProgramTest;

// Starts the program with two lines in the drawing: a straight one along y = 300 and one with a
// peak along y = 500. SetUp then opens the fractal panel from the menu and picks the peaked line
// as generator and the straight one as initiator, so each test begins ready to set the steps and
// press Preview.
class FractalGeneratorProgramTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the view and
        // panel pointers without checking them again.
        ASSERT_TRUE(Start());
        m_pView = dynamic_cast<COrvantaView*>(Frame()->MDIGetActive()->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        m_pAll = m_pView->GetDocument()->GetCurAllLayer();
        AddLine({CFPoint(100, 300), CFPoint(400, 300)});
        AddLine({CFPoint(100, 500), CFPoint(200, 500), CFPoint(250, 586.6), CFPoint(300, 500), CFPoint(400, 500)});
        ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_GENERATOR));
        m_pPanel = dynamic_cast<CFractalGeneratorDlg*>(m_pView->GetPanel(PANEL_FRACTAL));
        ASSERT_NE(m_pPanel, nullptr);
        ASSERT_TRUE(m_pPanel->IsWindowVisible());
        m_pPanel->m_bPinned = TRUE;
        PickWithButton(IDC_FRACTAL_GENERATOR, CFPoint(150, 500));
        PickWithButton(IDC_FRACTAL_INITIATOR, CFPoint(250, 300));
    }
    void AddLine(std::initializer_list<CFPoint> points)
    {
        auto* pLine = new CPolyLine;
        int type = PL_MOVETO;
        for (const CFPoint& p : points) {
            pLine->m_PointList.AddTail(CPLPoint(p, type));
            type = PL_LINETO;
        }
        m_pAll->AddItem(pLine);
    }
    // The click point is worked out first and the clicks are scheduled before the button is
    // pressed, so they are already waiting when the button's handler starts. The lambda holds the
    // point by value because it can run after this scope's locals are gone.
    void PickWithButton(UINT nButton, CFPoint at)
    {
        const CPoint client = m_pView->DocToClient(at);
        Driver().Later([this, client] {
            Driver().LButtonDown(m_pView, client);
            Driver().LButtonUp(m_pView, client);
        });
        Driver().ClickButton(m_pPanel, nButton);
    }
    INT_PTR ItemCount() const { return m_pAll->m_pCurLayer->m_Graphes.m_ItemList.GetCount(); }

    COrvantaView* m_pView = nullptr;
    CAllLayer* m_pAll = nullptr;
    CFractalGeneratorDlg* m_pPanel = nullptr;
};

} // namespace

TEST_F(FractalGeneratorProgramTest, PreviewThenApplyDrawsTheFractalInTheDrawing)
{
    Driver().SetItemText(m_pPanel, IDC_FRACTAL_STEPS, "4");
    Driver().ClickButton(m_pPanel, IDC_FRACTAL_PREVIEW);
    // The loop ends when the run does or after 60 seconds, and the assertion after it tells the
    // two apart.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (m_pPanel->IsRunning() && std::chrono::steady_clock::now() < deadline)
        Driver().PumpFor(5);
    ASSERT_FALSE(m_pPanel->IsRunning());
    // Counted after the preview, so the one extra item can come only from Apply.
    const INT_PTR nBefore = ItemCount();
    Driver().ClickButton(m_pPanel, IDC_FRACTAL_APPLY);
    ASSERT_EQ(ItemCount(), nBefore + 1);
    auto* pResult = dynamic_cast<CPolyLine*>(m_pAll->m_pCurLayer->m_Graphes.GetLastItem().m_pItem);
    ASSERT_NE(pResult, nullptr);
    // The generator has four segments and each step puts it in place of every segment: 1, 4, 16,
    // 64, 256. A line of 256 segments has 257 points.
    EXPECT_EQ(pResult->m_PointList.GetCount(), 4 * 4 * 4 * 4 + 1);
    EXPECT_TRUE(m_pView->GetDocument()->IsModified());
}

TEST_F(FractalGeneratorProgramTest, ClosingTheProgramDuringALongRunEndsIt)
{
    // Eleven steps would give 4^11 = 4194304 segments, enough for the run to be still going when
    // Stop is called.
    Driver().SetItemText(m_pPanel, IDC_FRACTAL_STEPS, "11");
    Driver().ClickButton(m_pPanel, IDC_FRACTAL_PREVIEW);
    EXPECT_TRUE(m_pPanel->IsRunning());
    // The frame goes with its views and their panels: the run must end before the panel does.
    Stop();
}
