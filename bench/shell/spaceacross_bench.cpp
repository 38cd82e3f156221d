// Space Across of 10,000 selected objects in a view: the selection sort the command orders
// the centres with, the moves, their repaint areas and the one undo record. Each iteration
// starts from the same scattered positions (undone, outside the timing).
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/gdi/screen.h"
#include "platform/ui/message.h"
#include "platform/ui/winapp.h"
#include "platform/ui/windefs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>

namespace {

constexpr platform::ScreenMetrics kSpaceScreen{1600, 1000, 96, 96, 32};
constexpr int kViewWidth = 1200;
constexpr int kViewHeight = 900;

// Owns the document and destroys the window; pView stays a plain pointer that MakeSelectedView
// fills in.
struct SpacedView {
    COrvantaDoc doc;
    COrvantaView* pView = nullptr;
    ~SpacedView()
    {
        // This body runs before doc is destroyed, so the window goes while its document still
        // exists. A view whose window was never created is skipped.
        if (pView != nullptr && pView->GetSafeHwnd() != nullptr)
            pView->DestroyWindow();
    }
};

std::unique_ptr<SpacedView> MakeSelectedView(int nItems)
{
    auto v = std::make_unique<SpacedView>();
    v->pView = new COrvantaView;
    v->doc.AddView(v->pView);
    v->pView->CreateEx(0, nullptr, "view", WS_OVERLAPPEDWINDOW, CRect(0, 0, kViewWidth, kViewHeight), nullptr, 0);
    v->pView->ShowWindow(SW_SHOW);
    v->pView->OnInitialUpdate();
    v->pView->OnSize(SIZE_RESTORED, kViewWidth, kViewHeight);
    v->pView->m_bViewActive = 1;
    // The seed is fixed, so every run scatters the objects the same way and timings can be
    // compared.
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> px(0.0, 595.0), py(0.0, 842.0);
    CAllLayer* pDrawing = v->doc.m_pAllLayer;
    for (int i = 0; i < nItems; ++i) {
        auto* p = new CPolyLine;
        const CFPoint a(px(rng), py(rng));
        p->m_PointList.AddTail(CPLPoint(a, PL_MOVETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(a.x + 5.0, a.y + 3.0), PL_LINETO));
        pDrawing->AddItem(p);
        // The selection entry wraps the same pointer the drawing holds, so the command moves the
        // drawing's own objects and not copies.
        pDrawing->m_SelectedList.AddSelectedItem(CGExtItem(p));
    }
    // Handles the messages left by creating and showing the window here, so that the first timed
    // command does not start with them queued.
    platform::ui::PumpPending();
    return v;
}

void BM_SpaceAcross(benchmark::State& state)
{
    const std::unique_ptr<SpacedView> v = MakeSelectedView(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        v->pView->OnSpaceAcross();
        state.PauseTiming();
        // Without the undo, every iteration after the first would sort centres that are already
        // spaced. The pump that follows handles pending messages while the clock is stopped, so
        // they do not pile up from one iteration to the next.
        v->doc.m_UndoManager.Undo();
        platform::ui::PumpPending();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpaceAcross)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The final 0 keeps a platform already set in the environment. This must come before the
    // application is made, because Qt chooses its platform at that point.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::PinScreenMetrics(&kSpaceScreen);
    platform::ui::EnsureApplication();
    CWinApp app("Vellumet");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::PinScreenMetrics(nullptr);
    return 0;
}
