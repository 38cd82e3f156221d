// One mouse move during a basic shape's rubber-band drag (a rectangle and a line) in a view of
// 1,000 and of 100,000 path items: the feedback is drawn in an inverting mode over what the
// window shows and the drawing is never repainted, so the cost must not grow with the items.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/frame/commandids.h"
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

constexpr platform::ScreenMetrics kScreen{1600, 1000, 96, 96, 32};
constexpr int kWidth = 1200;
constexpr int kHeight = 900;
constexpr double kPageWidth = 8.27 * 72.0;
constexpr double kPageHeight = 11.69 * 72.0;

struct ViewOfItems {
    COrvantaDoc doc;
    COrvantaView* pView = nullptr;
    ~ViewOfItems()
    {
        if (pView != nullptr && pView->GetSafeHwnd() != nullptr)
            pView->DestroyWindow();
    }
};

void AddRandomPaths(CAllLayer* pDrawing, int nItems)
{
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> px(0.0, kPageWidth), py(0.0, kPageHeight), dv(-20.0, 20.0);
    for (int i = 0; i < nItems; ++i) {
        auto* p = new CPolyLine;
        const CFPoint a(px(rng), py(rng));
        p->m_PointList.AddTail(CPLPoint(a, PL_MOVETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(a.x + dv(rng), a.y + dv(rng)), PL_LINETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(a.x + dv(rng), a.y + dv(rng)), PL_LINETO));
        pDrawing->AddItem(p);
    }
}

std::unique_ptr<ViewOfItems> MakeView(int nItems)
{
    auto v = std::make_unique<ViewOfItems>();
    v->pView = new COrvantaView;
    v->doc.AddView(v->pView);
    v->pView->CreateEx(0, nullptr, "view", WS_OVERLAPPEDWINDOW, CRect(0, 0, kWidth, kHeight), nullptr, 0);
    v->pView->ShowWindow(SW_SHOW);
    v->pView->OnInitialUpdate();
    v->pView->OnSize(SIZE_RESTORED, kWidth, kHeight);
    AddRandomPaths(v->doc.m_pAllLayer, nItems);
    // The drawing is on the screen before the drag begins, as it would be.
    v->pView->Invalidate(TRUE);
    platform::ui::PumpPending();
    return v;
}

void RubberBandMove(benchmark::State& state, UINT nCommand)
{
    const std::unique_ptr<ViewOfItems> v = MakeView(static_cast<int>(state.range(0)));
    COrvantaView* pView = v->pView;
    pView->BeginShapeCommand(nCommand);
    pView->OnLButtonDown(0, CPoint(200, 200));
    pView->OnLButtonUp(0, CPoint(200, 200));
    int i = 0;
    for (auto _ : state) {
        const CPoint point(600 + (i % 200), 500 + (i % 150));
        pView->OnMouseMove(0, point);
        ++i;
    }
    pView->ResetEditState();
}

void BM_RectangleRubberBandMove(benchmark::State& state)
{
    RubberBandMove(state, ID_TOOL_RECTANGLE);
}
void BM_LineRubberBandMove(benchmark::State& state)
{
    RubberBandMove(state, ID_TOOL_LINE);
}

BENCHMARK(BM_RectangleRubberBandMove)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineRubberBandMove)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::PinScreenMetrics(&kScreen);
    platform::ui::EnsureApplication();
    CWinApp app("Vellumet");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::PinScreenMetrics(nullptr);
    return 0;
}
