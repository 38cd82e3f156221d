// The update handlers that look at the selection, with the whole drawing selected: the idle
// pass that brings every bar button up to date after each command (Ungroup and Explode are on
// the palette bar), against the same pass with nothing selected; and each handler alone as a
// menu runs it when it opens, on the drawing's open paths and on the same paths closed (no
// open figure anywhere: the Lace and Mirror test reads every selected outline then).
#include "bench/app/appbench.h"
#include "bench/app/programsession.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/mainframe.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/testing/testdriver.h"

#include <benchmark/benchmark.h>

#include <string>

namespace appbench {

namespace {

CProgramSession& Session()
{
    return CProgramSession::Get();
}

// The steps' drawing with everything selected or nothing, its outlines open (as the builder
// makes them) or each closed by a closing point back at its start.
COrvantaView* SelectionView(int nPaths, bool bSelected, bool bClosed)
{
    COrvantaView* pView = Session().StepsView(nPaths);
    CAllLayer* pAll = pView->GetCurrentDrawing();
    pAll->m_SelectedList.RemoveAllSelected();
    for (const CGExtItem& link : pAll->m_LayerList.GetHead()->m_Graphes.m_ItemList) {
        auto* pPath = dynamic_cast<CPolyLine*>(link.m_pItem);
        if (pPath == nullptr || pPath->m_PointList.IsEmpty())
            continue;
        const bool bIsClosed = pPath->m_PointList.GetTail().type == PL_CLOSEFIGURE;
        if (bClosed && !bIsClosed) {
            const CPLPoint& start = pPath->m_PointList.GetHead();
            pPath->m_PointList.AddTail(CPLPoint(CFPoint(start.x, start.y), PL_CLOSEFIGURE));
        } else if (!bClosed && bIsClosed) {
            pPath->m_PointList.RemoveTail();
        }
        pPath->InvalidateBounds();
    }
    if (bSelected)
        SelectEverything(pAll);
    Session().Settle(pView, false);
    return pView;
}

void IdleBench(benchmark::State& state, int nPaths, bool bSelected)
{
    SelectionView(nPaths, bSelected, false);
    for (auto _ : state)
        Session().IdlePass();
}

struct Handler {
    const char* pszName;
    UINT nID;
};

constexpr Handler kHandlers[] = {
    {"Lace", ID_LACE},         {"Mirror", ID_MIRROR},          {"Ungroup", ID_UNGROUP},
    {"Explode", ID_EXPLODE},   {"Reverse", ID_REVERSE},        {"TurnIntoCurves", ID_TURN_INTO_CURVES},
    {"Combine", ID_COMBINE},
};

void HandlerBench(benchmark::State& state, int nPaths, UINT nID, bool bClosed)
{
    SelectionView(nPaths, true, bClosed);
    platform::ui::CTestDriver& driver = Session().Driver();
    for (auto _ : state) {
        const platform::ui::CommandState cmd = driver.UpdateCommand(Session().Frame(), nID);
        if (!cmd.bHandled)
            state.SkipWithError("no update handler ran");
        benchmark::DoNotOptimize(cmd.bEnabled);
    }
}

} // namespace

void RegisterUpdateHandlerBenchmarks(std::vector<benchratio::Comparison>& comparisons)
{
    for (const int nPaths : kDrawingSizes) {
        const std::string selected = BenchName("IdlePass", "AllSelected", nPaths);
        const std::string empty = BenchName("IdlePass", "NoneSelected", nPaths);
        RegisterRounds(selected, [nPaths](benchmark::State& s) { IdleBench(s, nPaths, true); });
        RegisterRounds(empty, [nPaths](benchmark::State& s) { IdleBench(s, nPaths, false); });
        comparisons.push_back({selected, empty, kCommandLimit});
        for (const Handler& handler : kHandlers) {
            for (const bool bClosed : {false, true}) {
                const std::string name =
                    BenchName(std::string("Update") + handler.pszName, bClosed ? "Closed" : "Open", nPaths);
                RegisterRounds(name, [nPaths, nID = handler.nID, bClosed](benchmark::State& s) {
                    HandlerBench(s, nPaths, nID, bClosed);
                }, benchmark::kMicrosecond);
            }
        }
    }
}

} // namespace appbench
