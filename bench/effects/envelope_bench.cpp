// EnvTransItem of a wavy path of n Bezier segments through a frame with 4 or 400 side segments
// (one or a hundred a side), by segment count and by arc length. The time should grow with n
// alone; with even sides, the side look-up must not grow with the frame's segment count.
#include "Dudoviza/effects/envelope.h"
#include "Dudoviza/items/envelopeframe.h"
#include "Dudoviza/items/gpolyline.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

CPolyLine* Wave(int n)
{
    auto* p = new CPolyLine;
    p->m_PointList.AddTail(CPLPoint(CFPoint(0, 0), PL_MOVETO));
    for (int i = 0; i < n; ++i) {
        const double x = 30.0 * i, h = i % 2 ? -20.0 : 20.0;
        p->m_PointList.AddTail(CPLPoint(CFPoint(x + 10, h), PL_BEZIERTO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(x + 20, h), PL_BEZIERTO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(x + 30, 0), PL_BEZIERTO));
    }
    return p;
}

// A frame on the rectangle with nPerSide wavy Bezier segments a side.
void BuildFrame(CEnvelopeFrame& frame, const CFRect& r, int nPerSide)
{
    frame.m_PointList.RemoveAll();
    const CFPoint corners[5] = {CFPoint(r.left, r.top), CFPoint(r.right, r.top), CFPoint(r.right, r.bottom),
                                CFPoint(r.left, r.bottom), CFPoint(r.left, r.top)};
    CPLPoint start(corners[0], PL_MOVETO);
    start.mark = 1;
    frame.m_PointList.AddTail(start);
    for (int side = 0; side < 4; ++side) {
        const CFPoint a = corners[side], b = corners[side + 1];
        for (int i = 0; i < nPerSide; ++i) {
            const double t0 = double(i) / nPerSide, t1 = double(i + 1) / nPerSide;
            const CFPoint p0 = a + t0 * (b - a), p1 = a + t1 * (b - a);
            const CFPoint bump((i % 2 ? 3.0 : -3.0), (i % 2 ? -3.0 : 3.0));
            frame.m_PointList.AddTail(CPLPoint(p0 + (1.0 / 3) * (p1 - p0) + bump, PL_BEZIERTO));
            frame.m_PointList.AddTail(CPLPoint(p0 + (2.0 / 3) * (p1 - p0) + bump, PL_BEZIERTO));
            const bool bLast = i == nPerSide - 1;
            CPLPoint end(p1, bLast && side == 3 ? PL_CLOSEFIGURE : PL_BEZIERTO);
            end.mark = bLast && side < 3 ? 1 : 0;
            frame.m_PointList.AddTail(end);
        }
    }
}

void BM_EnvTransItem(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int nPerSide = static_cast<int>(state.range(1)) / 4;
    const BYTE bEven = static_cast<BYTE>(state.range(2));
    std::unique_ptr<CPolyLine> pItem(Wave(n));
    auto* pFrame = new CEnvelopeFrame;
    pItem->m_pEnvelope = pFrame;
    const CFRect ref(0, -20, 30.0 * n, 20);
    pFrame->SetRectFrame(ref, pItem.get());
    BuildFrame(*pFrame, ref, nPerSide);
    CEnvelope envelope;
    envelope.m_bEven = bEven;
    if (!envelope.SetFrame(pFrame)) {
        state.SkipWithError("frame refused");
        return;
    }
    for (auto _ : state) {
        CGItem* pResult = EnvTransItem(pItem.get(), pFrame->m_Matrix, &envelope, TRUE, kEnvelopeMapRefit);
        benchmark::DoNotOptimize(pResult);
        // The frame comes back to the item for the next round.
        pItem->m_pEnvelope = pResult->m_pEnvelope;
        pResult->m_pEnvelope = nullptr;
        delete pResult;
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(BM_EnvTransItem)
    ->ArgNames({"segments", "frame", "even"})
    ->ArgsProduct({{1000, 10000}, {4, 400}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
