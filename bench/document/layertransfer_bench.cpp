// Moving and copying 100,000 selected objects to another layer: each object is found in its
// layer through the position it keeps, so the whole move is linear in the selection.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/layertransfer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gline.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kSelectedObjects = 100000;

// A drawing of two layers: the bottom one holds the objects, every one selected.
struct SelectedDrawing {
    SelectedDrawing()
    {
        pDrawing = new CAllLayer;
        pDrawing->m_pDoc = &doc;
        doc.m_AllLayerList.AddTail(pDrawing);
        doc.m_pAllLayer = pDrawing;
        pSource = pDrawing->AddLayer("Source");
        pTarget = pDrawing->AddLayer("Target");
        for (int i = 0; i < kSelectedObjects; ++i) {
            auto* pLine = new CLine(i % 1000, i / 1000, i % 1000 + 1, i / 1000 + 1);
            pSource->m_Graphes.AddItem(pLine);
            pDrawing->m_SelectedList.AddSelectedItem(CGExtItem(pLine));
        }
    }
    COrvantaDoc doc;
    CAllLayer* pDrawing = nullptr;
    CLayer* pSource = nullptr;
    CLayer* pTarget = nullptr;
};

void BM_MoveSelectionToLayer(benchmark::State& state)
{
    SelectedDrawing drawing;
    bool bToTarget = true;
    for (auto _ : state) {
        MoveSelectionToLayer(*drawing.pDrawing, bToTarget ? drawing.pTarget : drawing.pSource);
        bToTarget = !bToTarget;
    }
    state.SetItemsProcessed(state.iterations() * kSelectedObjects);
}
BENCHMARK(BM_MoveSelectionToLayer)->Unit(benchmark::kMillisecond);

void BM_CopySelectionToLayer(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto pDrawing = std::make_unique<SelectedDrawing>();
        state.ResumeTiming();
        CopySelectionToLayer(*pDrawing->pDrawing, pDrawing->pTarget);
        state.PauseTiming();
        pDrawing.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSelectedObjects);
}
BENCHMARK(BM_CopySelectionToLayer)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
