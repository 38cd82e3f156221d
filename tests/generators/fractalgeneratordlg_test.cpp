// The Fractal Generator panel in a view, opened by its command: picking the pair and the
// refusals, the step count's bounds, a run to its end and Apply, and the worker against the
// user-interface thread (Stop during a step, painting and Preview during a run, closing the
// panel during a run, and a loop of runs stopped and closed).
#include "Dudoviza/generators/fractalgeneratordlg.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/frame/commandids.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/drawingviewfixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <atomic>
#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Long enough for anything the tests wait for; reached only when something is broken.
constexpr auto kPatience = 60s;

CPolyLine* MakeLine(std::initializer_list<CFPoint> points, int nLastType = PL_LINETO)
{
    auto* pLine = new CPolyLine;
    size_t i = 0;
    for (const CFPoint& p : points) {
        const int type = i == 0 ? PL_MOVETO : i + 1 == points.size() ? nLastType : PL_LINETO;
        pLine->m_PointList.AddTail(CPLPoint(p, type));
        ++i;
    }
    return pLine;
}

// Blocks the worker at the start of one step until the test lets it go.
struct StepGate {
    UINT nStep = 0;
    std::atomic<bool> bReached{false};
    std::atomic<bool> bGo{false};

    void Install(CFractalGeneratorDlg* pPanel)
    {
        pPanel->m_onStepStarting = [this](UINT n) {
            if (n != nStep)
                return;
            bReached = true;
            const auto deadline = std::chrono::steady_clock::now() + kPatience;
            while (!bGo && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(1ms);
        };
    }
    bool WaitReached() const
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!bReached && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        return bReached;
    }
};

class FractalGeneratorPanel : public drawingviewtest::DrawingView {
protected:
    void SetUp() override
    {
        DrawingView::SetUp();
        ASSERT_TRUE(m_driver.UpdateCommand(m_pView, ID_GENERATOR).bEnabled);
        m_driver.SendCommand(m_pView, ID_GENERATOR);
        m_pPanel = dynamic_cast<CFractalGeneratorDlg*>(m_pView->GetPanel(PANEL_FRACTAL));
        ASSERT_NE(m_pPanel, nullptr);
        ASSERT_NE(m_pPanel->GetSafeHwnd(), nullptr);
        m_pPanel->m_bPinned = TRUE;
    }
    void TearDown() override
    {
        if (m_pPanel != nullptr)
            m_pPanel->m_onStepStarting = nullptr;
        DrawingView::TearDown();
    }

    BOOL Enabled(UINT nID) { return platform::ui::IsItemEnabled(m_pPanel, nID); }
    CPolyLine* Add(CPolyLine* pLine)
    {
        Drawing()->AddItem(pLine);
        return pLine;
    }
    // Picks with one click at a document point.
    void PickGenerator(CFPoint at)
    {
        m_driver.Later([this, at] { Click(m_pView->DocToClient(at)); });
        m_pPanel->OnGenerator();
    }
    void PickInitiator(CFPoint at)
    {
        m_driver.Later([this, at] { Click(m_pView->DocToClient(at)); });
        m_pPanel->OnInitiator();
    }
    // A horizontal line from (100, 300) to (400, 300) and the Koch shape above it, picked.
    void PickKochOnLine()
    {
        Add(MakeLine({{100, 300}, {400, 300}}));
        Add(MakeLine({{100, 100}, {200, 100}, {250, 186.60254037844386}, {300, 100}, {400, 100}}));
        PickGenerator(CFPoint(150, 100));
        PickInitiator(CFPoint(250, 300));
        ASSERT_TRUE(Enabled(IDC_FRACTAL_PREVIEW));
    }
    void SetSteps(UINT nSteps)
    {
        m_driver.SetItemText(m_pPanel, IDC_FRACTAL_STEPS, std::to_string(nSteps).c_str());
    }
    bool WaitForRunEnd()
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (m_pPanel->IsRunning() && std::chrono::steady_clock::now() < deadline)
            m_driver.PumpFor(5);
        return !m_pPanel->IsRunning();
    }
    CPolyLine* Preview() const { return dynamic_cast<CPolyLine*>(m_pPanel->m_pPreview); }
    QImage Area() { return m_driver.SurfaceImage(m_pPanel->GetDlgItem(IDC_FRACTAL_PREVIEW_AREA)); }
    // A dark pixel at or next to (x, y): lines may be smoothed.
    static bool IsDark(const QImage& image, int x, int y)
    {
        constexpr int kDark = 128;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (image.valid(x + dx, y + dy) && qGray(image.pixel(x + dx, y + dy)) < kDark)
                    return true;
            }
        }
        return false;
    }
    static int CountDark(const QImage& image)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
        return n;
    }
    std::string LastMessage() const
    {
        const auto& transcript = m_driver.Transcript();
        return transcript.empty() ? std::string() : std::string(transcript.back().strText);
    }

    CFractalGeneratorDlg* m_pPanel = nullptr;
};

} // namespace

TEST_F(FractalGeneratorPanel, GeneratorsThatCannotBeFittedAreRefused)
{
    struct Case {
        const char* pszName;
        CPolyLine* pLine;
    };
    auto* pCurve = MakeLine({{100, 100}, {200, 100}, {220, 150}, {280, 150}, {300, 100}});
    for (int i : {2, 3, 4})
        pCurve->m_PointList.GetAt(pCurve->m_PointList.FindIndex(i)).type = PL_BEZIERTO;
    const Case cases[] = {
        {"closed", MakeLine({{100, 100}, {200, 100}, {150, 180}, {100, 100}}, PL_CLOSEFIGURE)},
        {"curve", pCurve},
        {"ends coincide", MakeLine({{100, 100}, {200, 100}, {150, 180}, {100, 100}})},
    };
    // Escape (Preview's id) with nothing picked starts nothing.
    m_pPanel->SendMessage(WM_COMMAND, IDC_FRACTAL_PREVIEW);
    EXPECT_FALSE(m_pPanel->IsRunning());
    EXPECT_EQ(Preview(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Add(c.pLine);
        m_driver.AnswerMessageBox(IDOK);
        PickGenerator(CFPoint(150, 100));
        EXPECT_EQ(LastMessage(), "发生器应该为一条不封闭的折线!");
        EXPECT_EQ(m_pPanel->m_Generator.m_FigureArray.GetSize(), 0);
        EXPECT_FALSE(Enabled(IDC_FRACTAL_PREVIEW));
        Drawing()->RemoveItem(c.pLine);
        delete c.pLine;
    }
    // A usable generator alone enables nothing until an initiator is there; a miss asks again
    // and Cancel leaves the initiator empty.
    Add(MakeLine({{100, 100}, {200, 100}, {250, 180}, {300, 100}}));
    PickGenerator(CFPoint(150, 100));
    EXPECT_EQ(m_pPanel->m_Generator.m_FigureArray.GetSize(), 1);
    EXPECT_FALSE(Enabled(IDC_FRACTAL_PREVIEW));
    m_driver.AnswerMessageBox(IDCANCEL);
    PickInitiator(CFPoint(700, 500));
    EXPECT_EQ(LastMessage(), "没有选中对象,或被选对象所属图层不可编辑,您想重试吗?");
    EXPECT_FALSE(Enabled(IDC_FRACTAL_PREVIEW));
    // A closed triangle is a fine initiator.
    Add(MakeLine({{400, 300}, {500, 300}, {450, 380}, {400, 300}}, PL_CLOSEFIGURE));
    PickInitiator(CFPoint(450, 300));
    EXPECT_TRUE(Enabled(IDC_FRACTAL_PREVIEW));
}

TEST_F(FractalGeneratorPanel, TheStepCountStaysWithinTheLengthLimit)
{
    PickKochOnLine();
    // One segment and four per step: 4^11 segments is the most within ten million.
    const UINT nMax = m_pPanel->MaxSteps();
    ASSERT_EQ(nMax, 11u);
    CWnd* pSpin = m_pPanel->GetDlgItem(IDC_FRACTAL_SPIN);
    ASSERT_NE(pSpin, nullptr);
    CRect rc;
    pSpin->GetClientRect(&rc);
    const CPoint up(rc.Width() / 2, 2);
    const CPoint down(rc.Width() / 2, rc.Height() - 3);

    SetSteps(0);
    m_pPanel->UpdateData(TRUE);
    m_driver.Click(pSpin, down);
    EXPECT_EQ(std::string(m_driver.GetItemText(m_pPanel, IDC_FRACTAL_STEPS)), "0");
    m_driver.Click(pSpin, up);
    EXPECT_EQ(std::string(m_driver.GetItemText(m_pPanel, IDC_FRACTAL_STEPS)), "1");

    SetSteps(nMax);
    m_pPanel->UpdateData(TRUE);
    m_driver.Click(pSpin, up);
    EXPECT_EQ(m_pPanel->m_nSteps, nMax);
    // A typed count beyond the limit is refused with a message and starts nothing.
    SetSteps(nMax + 1);
    m_driver.AnswerMessageBox(IDOK);
    m_driver.ClickButton(m_pPanel, IDC_FRACTAL_PREVIEW);
    EXPECT_NE(LastMessage().find(std::to_string(nMax)), std::string::npos) << LastMessage();
    EXPECT_FALSE(m_pPanel->IsRunning());
    EXPECT_EQ(Preview(), nullptr);
}

TEST_F(FractalGeneratorPanel, ARunEndsOnTheLineAndApplyAddsOneObjectWithoutUndo)
{
    PickKochOnLine();
    for (const auto& [nSteps, nPoints] : {std::pair{0u, 2}, std::pair{2u, 17}}) {
        SCOPED_TRACE(nSteps);
        SetSteps(nSteps);
        m_driver.ClickButton(m_pPanel, IDC_FRACTAL_PREVIEW);
        ASSERT_TRUE(WaitForRunEnd());
        ASSERT_NE(Preview(), nullptr);
        const CPLPointList& points = Preview()->m_PointList;
        ASSERT_EQ(points.GetCount(), nPoints);
        // Exactly the line's ends.
        EXPECT_EQ(points.GetHead().x, 100.0);
        EXPECT_EQ(points.GetHead().y, 300.0);
        EXPECT_EQ(points.GetTail().x, 400.0);
        EXPECT_EQ(points.GetTail().y, 300.0);
        EXPECT_TRUE(Enabled(IDC_FRACTAL_APPLY));
        EXPECT_FALSE(Enabled(IDC_FRACTAL_STOP));
    }
    // The preview area shows the figure, not the empty cross.
    const QImage area = Area();
    EXPECT_GT(CountDark(area), area.width() / 2);
    EXPECT_FALSE(IsDark(area, area.width() / 4, area.height() / 4));

    CPolyLine* pResult = Preview();
    const int nItems = ItemCount();
    m_driver.ClickButton(m_pPanel, IDC_FRACTAL_APPLY);
    ASSERT_EQ(ItemCount(), nItems + 1);
    EXPECT_EQ(Item(nItems), pResult);
    EXPECT_EQ(m_pPanel->m_pPreview, nullptr);
    EXPECT_FALSE(Enabled(IDC_FRACTAL_APPLY));
    // Like the dragon's, the generator's figure is added without an undo record.
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(FractalGeneratorPanel, StopDuringAStepReportsTheStepsDoneAndDropsThePreview)
{
    PickKochOnLine();
    SetSteps(6);
    StepGate gate;
    gate.nStep = 3;
    gate.Install(m_pPanel);
    m_driver.ClickButton(m_pPanel, IDC_FRACTAL_PREVIEW);
    ASSERT_TRUE(gate.WaitReached());
    EXPECT_TRUE(Enabled(IDC_FRACTAL_STOP));
    m_driver.ClickButton(m_pPanel, IDC_FRACTAL_STOP);
    gate.bGo = true;
    m_driver.AnswerMessageBox(IDOK);
    ASSERT_TRUE(WaitForRunEnd());
    ASSERT_FALSE(m_driver.Transcript().empty());
    EXPECT_EQ(LastMessage(), "迭代过程在第3步被终止!");
    EXPECT_EQ(std::string(m_driver.Transcript().back().strTitle), "Fractal");
    EXPECT_EQ(m_pPanel->m_pPreview, nullptr);
    EXPECT_FALSE(Enabled(IDC_FRACTAL_STOP));
    EXPECT_FALSE(Enabled(IDC_FRACTAL_APPLY));
    // The diagonal cross: the centre and points along both diagonals.
    const QImage area = Area();
    const int w = area.width();
    const int h = area.height();
    EXPECT_TRUE(IsDark(area, w / 2, h / 2));
    EXPECT_TRUE(IsDark(area, w / 4, h / 4));
    EXPECT_TRUE(IsDark(area, w / 4, h - 1 - h / 4));
    EXPECT_FALSE(IsDark(area, w / 2, h / 4));
}

TEST_F(FractalGeneratorPanel, PaintingPreviewAndApplyDuringARunDoNotWaitForIt)
{
    PickKochOnLine();
    SetSteps(4);
    StepGate gate;
    gate.nStep = 1;
    gate.Install(m_pPanel);
    m_driver.ClickButton(m_pPanel, IDC_FRACTAL_PREVIEW);
    ASSERT_TRUE(gate.WaitReached());
    // The worker holds the run lock and waits: each of these would hang if it took the lock.
    m_pPanel->Invalidate();
    m_pPanel->UpdateWindow();
    m_driver.ClickButton(m_pPanel, IDC_FRACTAL_PREVIEW);
    m_pPanel->SendMessage(WM_COMMAND, IDC_FRACTAL_APPLY);
    EXPECT_EQ(ItemCount(), 2);
    EXPECT_TRUE(m_pPanel->IsRunning());
    // The picture after step 0 (the generator's shape) is shown meanwhile, not the cross.
    const QImage area = Area();
    EXPECT_GT(CountDark(area), area.width() / 2);
    EXPECT_FALSE(IsDark(area, area.width() / 4, area.height() / 4));
    gate.bGo = true;
    ASSERT_TRUE(WaitForRunEnd());
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->m_PointList.GetCount(), 4 * 4 * 4 * 4 + 1);
}

TEST_F(FractalGeneratorPanel, ClosingThePanelDuringARunStopsTheWorkerAndFreesThePreview)
{
    PickKochOnLine();
    SetSteps(m_pPanel->MaxSteps());
    StepGate gate;
    gate.nStep = 1;
    gate.Install(m_pPanel);
    m_driver.ClickButton(m_pPanel, IDC_FRACTAL_PREVIEW);
    ASSERT_TRUE(gate.WaitReached());
    gate.bGo = true;
    m_pPanel->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_pPanel->GetSafeHwnd(), nullptr);
    EXPECT_EQ(m_pPanel->m_pPreview, nullptr);
    EXPECT_FALSE(m_pPanel->IsRunning());
    // The worker's message finds no window: no report of a stopped run.
    m_driver.PumpFor(50);
    EXPECT_TRUE(m_driver.Transcript().empty());
    EXPECT_EQ(ItemCount(), 2);
}

TEST_F(FractalGeneratorPanel, RunsStoppedOrClosedAtOnceEndCleanly)
{
    Add(MakeLine({{100, 300}, {400, 300}}));
    Add(MakeLine({{100, 100}, {200, 100}, {250, 186.60254037844386}, {300, 100}, {400, 100}}));
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        if (m_pPanel->GetSafeHwnd() == nullptr) {
            m_driver.SendCommand(m_pView, ID_GENERATOR);
            m_pPanel->m_bPinned = TRUE;
        }
        PickGenerator(CFPoint(150, 100));
        PickInitiator(CFPoint(250, 300));
        SetSteps(m_pPanel->MaxSteps());
        m_driver.ClickButton(m_pPanel, IDC_FRACTAL_PREVIEW);
        ASSERT_TRUE(m_pPanel->IsRunning());
        if (i % 2 == 0) {
            // Stop right away: a run this long is always stopped, within its first steps.
            m_driver.AnswerMessageBox(IDOK);
            m_driver.ClickButton(m_pPanel, IDC_FRACTAL_STOP);
            ASSERT_TRUE(WaitForRunEnd());
            EXPECT_EQ(LastMessage().rfind("迭代过程在第", 0), 0u) << LastMessage();
            EXPECT_EQ(m_pPanel->m_pPreview, nullptr);
        }
        // Closed at once, perhaps before the worker took the lock.
        m_pPanel->SendMessage(WM_CLOSE);
        EXPECT_EQ(m_pPanel->m_pPreview, nullptr);
    }
    m_driver.PumpFor(50);
    EXPECT_EQ(m_driver.Unanswered(), 0);
}
