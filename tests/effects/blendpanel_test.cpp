// The Blend panel in a view: outlines taken from a two-item selection or picked, Apply making
// one recorded blend, the guide switching the turn from an angle to the Rotation box.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/effects/blendpanel.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/core/stringtable.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/drawingviewfixture.h"

#include <gtest/gtest.h>

namespace {

// Builds one closed figure as a new item for the caller to hand to the drawing. The list needs at
// least one corner, since its first element is read again to close the figure.
CPolyLine* Polygon(std::initializer_list<CFPoint> corners)
{
    auto* p = new CPolyLine;
    int type = PL_MOVETO;
    for (const CFPoint& c : corners) {
        p->m_PointList.AddTail(CPLPoint(c, type));
        type = PL_LINETO;
    }
    // The first corner is stored twice, so the triangle (100,100), (140,100), (120,140) becomes
    // four points, the last being (100,100) with PL_CLOSEFIGURE.
    p->m_PointList.AddTail(CPLPoint(*corners.begin(), PL_CLOSEFIGURE));
    return p;
}

class BlendPanel : public drawingviewtest::DrawingView {
protected:
    void SetUp() override
    {
        DrawingView::SetUp();
        m_pView->OnBlend();
        // The panel is looked up only after OnBlend. A failed assertion here keeps the test body
        // from running, so the tests can use m_pPanel unchecked.
        m_pPanel = dynamic_cast<CBlendDialog*>(m_pView->GetPanel(PANEL_BLEND));
        ASSERT_NE(m_pPanel, nullptr);
        ASSERT_NE(m_pPanel->GetSafeHwnd(), nullptr);
        m_pPanel->m_bPinned = TRUE;
    }
    // Writes to the selection list directly, so a test must then send kPanelRefreshMessage before
    // it expects the panel to follow.
    void Select(CGItem* pItem) { Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pItem)); }
    BOOL Enabled(UINT nID) { return platform::ui::IsItemEnabled(m_pPanel, nID); }

    CBlendDialog* m_pPanel = nullptr;
};

} // namespace

TEST_F(BlendPanel, TwoSelectedItemsBecomeStartAndEndAndApplyMakesOneRecordedBlend)
{
    CPolyLine* triangle = Polygon({{100, 100}, {140, 100}, {120, 140}});
    CPolyLine* square = Polygon({{300, 100}, {340, 100}, {340, 140}, {300, 140}});
    Drawing()->AddItem(triangle);
    Drawing()->AddItem(square);
    // Two items in the drawing are not enough; Apply stays disabled until they are selected and
    // the panel refreshed.
    EXPECT_FALSE(Enabled(IDOK));
    Select(triangle);
    Select(square);
    m_pView->SendMessage(kPanelRefreshMessage);
    EXPECT_EQ(m_pPanel->m_pathStart.m_FigureArray.GetSize(), 1);
    EXPECT_EQ(m_pPanel->m_pathEnd.m_FigureArray.GetSize(), 1);
    EXPECT_TRUE(Enabled(IDOK));

    m_driver.SetItemText(m_pPanel, IDC_BLEND_STEPS, "3");
    m_driver.ClickButton(m_pPanel, IDOK);
    // Both sources stay and the blend is appended after them, at index 2.
    ASSERT_EQ(ItemCount(), 3);
    CGroupItem* pBlend = dynamic_cast<CGroupItem*>(Item(2));
    ASSERT_NE(pBlend, nullptr);
    // Three steps give three members; the start and end shapes are not counted among them.
    EXPECT_EQ(pBlend->GetCount(), 3);
    // Asserted, not merely expected, because the next line reads the head of the undo list.
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(m_doc.m_UndoManager.m_UndoList.GetHead()->m_nKind, UNDO_BLEND);
    // Back to nothing picked; the drawing's items are untouched.
    EXPECT_EQ(m_pPanel->m_pathStart.m_FigureArray.GetSize(), 0);
    EXPECT_FALSE(Enabled(IDOK));
    EXPECT_EQ(Item(0), triangle);
    m_doc.m_UndoManager.Undo();
    EXPECT_EQ(ItemCount(), 2);
}

TEST_F(BlendPanel, APickedGuideTradesTheAngleForTheRotationBox)
{
    CPolyLine* guide = new CPolyLine;
    guide->m_PointList.AddTail(CPLPoint(CFPoint(100, 300), PL_MOVETO));
    guide->m_PointList.AddTail(CPLPoint(CFPoint(400, 300), PL_LINETO));
    Drawing()->AddItem(guide);
    EXPECT_FALSE(Enabled(IDC_BLEND_ROTATE));
    EXPECT_TRUE(Enabled(IDC_BLEND_ANGLE));
    // Queued before OnPath because the pick is already over when OnPath returns. The point (250,
    // 300) lies midway along the guide.
    m_driver.Later([this] { Click(m_pView->DocToClient(CFPoint(250, 300))); });
    m_pPanel->OnPath();
    EXPECT_EQ(m_pPanel->m_pathGuide.m_FigureArray.GetSize(), 1);
    EXPECT_TRUE(Enabled(IDC_BLEND_ROTATE));
    EXPECT_FALSE(Enabled(IDC_BLEND_ANGLE));
    // A miss asks again; Cancel gives the guide up.
    m_driver.AnswerMessageBox(IDCANCEL);
    // A raw client pixel near the view's corner, away from the guide. The answer to the message
    // box must already be queued by then.
    m_driver.Later([this] { Click(CPoint(5, 5)); });
    m_pPanel->OnPath();
    // Cancel also drops the guide held from the first pick, so the count falls from 1 to 0.
    EXPECT_EQ(m_pPanel->m_pathGuide.m_FigureArray.GetSize(), 0);
    EXPECT_FALSE(Enabled(IDC_BLEND_ROTATE));
}

TEST_F(BlendPanel, ThePickButtonsSayWhatTheyPick)
{
    // The expected tips are English text, so the language is fixed first and put back at the end.
    platform::SetLanguage(platform::Language::English);
    struct Case {
        UINT nID;
        const char* pszTip;
    };
    for (const Case& c : {Case{IDC_BLEND_START, "Pick the start curve"}, Case{IDC_BLEND_END, "Pick the end curve"}}) {
        CWnd* pButton = m_pPanel->GetDlgItem(static_cast<int>(c.nID));
        ASSERT_NE(pButton, nullptr);
        m_driver.MouseMove(pButton, CPoint(5, 5));
        // Pumping messages after the move gives the tip time to appear before it is read.
        m_driver.PumpFor(500);
        EXPECT_EQ(m_driver.ShownToolTip(), c.pszTip);
    }
    platform::UseLocaleLanguage();
}
