// Select All, Copy and Paste of 100,000 small path items through the view's commands (the
// selection archive on the clipboard and read back into the drawing), against saving the
// same drawing as a file and opening it again. The report ends with the ratio of the median
// times.
#include "bench/output/ratioreport.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/message.h"
#include "platform/ui/winapp.h"
#include "platform/ui/windefs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kItems = 100000;

// The document's drawing with one layer (a document made outside a template has none yet).
CAllLayer* DrawingOf(COrvantaDoc& doc)
{
    if (doc.m_pAllLayer == nullptr) {
        auto* pAll = new CAllLayer;
        pAll->m_pDoc = &doc;
        pAll->AddLayer(kFirstLayerName);
        doc.m_AllLayerList.AddTail(pAll);
        doc.m_pAllLayer = pAll;
    }
    return doc.m_pAllLayer;
}

void FillDrawing(CAllLayer* pAll, int n)
{
    for (int i = 0; i < n; ++i) {
        auto* p = new CPolyLine;
        const double x = i % 1000, y = i / 1000;
        p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_MOVETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(x + 0.5, y), PL_LINETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(x + 0.5, y + 0.5), PL_LINETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_CLOSEFIGURE));
        pAll->AddItem(p);
    }
}

// The pasted items and their creation record taken away, so that every round starts from the
// same drawing.
void DropPasted(COrvantaDoc& doc, int n)
{
    CAllLayer* pAll = doc.m_pAllLayer;
    pAll->m_SelectedList.RemoveAllSelected();
    CList<CGExtItem, CGExtItem>& items = pAll->m_pCurLayer->m_Graphes.m_ItemList;
    while (items.GetCount() > n)
        delete items.RemoveTail().m_pItem;
    CUndoManager& undo = doc.m_UndoManager;
    while (!undo.m_UndoList.IsEmpty())
        delete undo.m_UndoList.RemoveTail();
    undo.m_posCurrent = nullptr;
}

void BM_SelectAllCopyPaste(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    COrvantaDoc doc;
    DrawingOf(doc);
    auto* pView = new COrvantaView;
    doc.AddView(pView);
    if (!pView->CreateEx(0, nullptr, "view", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, 0)) {
        state.SkipWithError("no view window");
        return;
    }
    pView->ShowWindow(SW_SHOW);
    pView->OnInitialUpdate();
    pView->m_bViewActive = 1;
    FillDrawing(DrawingOf(doc), n);
    for (auto _ : state) {
        pView->OnEditSelectAll();
        pView->OnEditCopy();
        pView->OnEditPaste();
        platform::ui::PumpPending();
        state.PauseTiming();
        if (doc.m_pAllLayer->m_SelectedList.GetCount() != n)
            state.SkipWithError("the paste did not add every item");
        DropPasted(doc, n);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    pView->DestroyWindow();
}
BENCHMARK(BM_SelectAllCopyPaste)->Arg(kItems)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

void BM_SaveAndOpenDrawing(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vellumet_bench_clip_" + std::to_string(getpid()) + ".vlm"))
            .string();
    COrvantaDoc doc;
    FillDrawing(DrawingOf(doc), n);
    for (auto _ : state) {
        COrvantaDoc opened;
        if (!doc.OnSaveDocument(path.c_str()) || !opened.OnOpenDocument(path.c_str()))
            state.SkipWithError("save or open failed");
    }
    state.SetItemsProcessed(state.iterations() * n);
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveAndOpenDrawing)->Arg(kItems)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

} // namespace

int main(int argc, char** argv)
{
    // The clipboard of the offscreen platform lives in the process, as the tests use it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::ui::EnsureApplication();
    CWinApp app("Vellumet");
    return benchratio::RunWithRatios(argc, argv, {{"BM_SelectAllCopyPaste", "BM_SaveAndOpenDrawing", 1.5}});
}
