// The grid and guideline setups opened from the view: the dialogs' values reach the document's
// locate tool, and the guideline dialog's inversion of the guidelines gives the view back
// pixel for pixel when done twice.
#include "Dudoviza/dialogs/pagegridsetupdlg.h"
#include "Dudoviza/dialogs/pagelinesetupdlg.h"
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/frame/commandids.h"
#include "platform/core/stringtable.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/drawingviewfixture.h"

namespace {

using drawingviewtest::DrawingView;

// Works on the document's own locate tool, so what a dialog writes back can be read directly after
// the command. The interface language is fixed to English after the base set-up and given back to
// the locale before the base tear-down, so the choice does not reach later tests.
class SetupFromView : public DrawingView {
protected:
    void SetUp() override
    {
        DrawingView::SetUp();
        platform::SetLanguage(platform::Language::English);
    }
    void TearDown() override
    {
        platform::UseLocaleLanguage();
        DrawingView::TearDown();
    }
    CLocateTool& Locate() { return m_doc.m_LocateTool; }
    // Appends straight to the document's list without telling the view, so a test that compares
    // images must invalidate the view itself.
    void AddGuide(short nType, CFPoint origin, CFVector direction)
    {
        auto* p = new GUIDELINE;
        p->m_nType = nType;
        p->m_ptOrigin = origin;
        p->m_vDirection = direction;
        Locate().m_GuideLineList.AddTail(p);
    }
};

TEST_F(SetupFromView, InvertingTheGuideLinesTwiceRestoresTheView)
{
    AddGuide(0, Doc(CPoint(400, 300)), CFVector(1, 0));
    AddGuide(2, Doc(CPoint(100, 100)), CFVector(1, 0.5));
    m_pView->Invalidate();
    const QImage before = m_driver.SurfaceImage(m_pView);
    // The dialog is never shown; it is built only to call its inversion on the document's own
    // guideline list.
    CPageLineSetupDlg dialog(&m_doc, TRUE, FALSE, FALSE, FALSE, 0, 0, 0, 0, &Locate().m_GuideLineList, 600, 800);
    dialog.XorGuideLines();
    // Without this check an inversion that drew nothing would pass the comparison below. XOR with
    // the same mask undoes itself: with mask 255, 200 becomes 55 and then 200 again.
    EXPECT_NE(m_driver.SurfaceImage(m_pView), before);
    dialog.XorGuideLines();
    EXPECT_EQ(m_driver.SurfaceImage(m_pView), before);
}

TEST_F(SetupFromView, GridSetupWritesTheDensitiesBack)
{
    // The fraction shows that the dialog cuts off rather than rounds: 250.7 appears as 250, not
    // 251, and OK stores 250.0 although the field was not touched.
    Locate().m_dGridX = 250.7;
    // The answer is set up before the command is sent, because the dialog is handled while
    // SendCommand is still running.
    m_driver.AnswerDialog([&](CWnd* pDlg) {
        EXPECT_EQ(m_driver.GetItemText(pDlg, IDC_GRID_HORIZONTAL), "250");
        m_driver.SetItemText(pDlg, IDC_GRID_VERTICAL, "500");
        m_driver.ClickButton(pDlg, IDC_GRID_VISIBLE);
        m_driver.ClickButton(pDlg, IDOK);
    });
    m_driver.SendCommand(m_pView, ID_GRID_SETUP);
    EXPECT_EQ(Locate().m_dGridX, 250.0);
    EXPECT_EQ(Locate().m_dGridY, 500.0);
    EXPECT_EQ(Locate().m_bShowGrid, 1);
    EXPECT_EQ(m_driver.Unanswered(), 0);
}

TEST_F(SetupFromView, GuideLineSetupAddsToTheDocumentAndCopiesTheSwitches)
{
    m_driver.AnswerDialog([&](CWnd* pDlg) {
        platform::ui::ChooseComboItem(pDlg, IDC_GUIDE_TYPE, 4); // presets of the document's page
        m_driver.ClickButton(pDlg, IDC_GUIDE_ADD);
        m_driver.ClickButton(pDlg, IDC_GUIDE_SNAP);
        m_driver.ClickButton(pDlg, IDOK);
    });
    m_driver.SendCommand(m_pView, ID_GUIDELINE_SETUP);
    // "2K" lying down: two horizontal lines and three vertical ones across the page.
    ASSERT_EQ(Locate().m_GuideLineList.GetCount(), 5);
    // The count is asserted first, so the list is known to have a tail here. That last guideline
    // stands on the page's right edge, the width times 72: a width of 11 would give x = 792.
    const GUIDELINE* pLast = Locate().m_GuideLineList.GetTail();
    EXPECT_NEAR(pLast->m_ptOrigin.x, m_doc.m_PaperSize.m_dWidth * 72, 1e-9);
    EXPECT_EQ(Locate().m_bSnapToGuideLines, 1);
    EXPECT_TRUE(m_doc.IsModified());
}

} // namespace
