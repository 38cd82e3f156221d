// A table's line and shade records for drawing a block: 50 columns by 50 to 200 rows, a third
// of the rows crossed by merged groups of 2 x 2 and 3 x 1 items, every fifth head shaded; items
// per second at each size, which stay level when the building is linear in the items.
#include "tests/textengine/tablefixture.h"
#include "textengine/include/tableblock.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kTbColumns = 50;
constexpr WORD kTbShade = 0x9201;

void TbFill(TESTTABLE& t, int rows)
{
    TABLEVIEW v(*t);
    for (int r = 0; r < rows; ++r)
        v.Row(r).nNewHeight = 120;
    for (int r = 0; r + 1 < rows; r += 3)
        for (int c = (r / 3) % 4; c + 1 < kTbColumns; c += 7)
            t.Merge(r, c, r + 1, c + 1);
    for (int r = 1; r + 2 < rows; r += 6)
        t.Merge(r + 1, kTbColumns - 1, r + 2, kTbColumns - 1);
    SHADETYPE shade;
    shade.SetType(kTbShade);
    for (int r = 0; r < rows; ++r)
        for (int c = r % 5; c < kTbColumns; c += 5)
            if (t->CheckGroupHead(r, c))
                t->SetItemShade(r, c, &shade);
}

void BM_TableLinesAndShades(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TESTTABLE t(rows, kTbColumns);
    TbFill(t, rows);
    for (auto _ : state) {
        TABLEBLOCK block;
        t->FormTableLines(0, rows - 1, &block.m_hLines, &block.m_nLineCount);
        t->FormTableShades(0, rows - 1, &block.m_hShades, &block.m_nShadeCount);
        benchmark::DoNotOptimize(block.m_nLineCount + block.m_nShadeCount);
    }
    state.counters["items/s"] = benchmark::Counter(double(rows) * kTbColumns, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_TableHeights(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TESTTABLE t(rows, kTbColumns);
    TbFill(t, rows);
    for (auto _ : state)
        benchmark::DoNotOptimize(t->GetNewTableHeight(0, rows - 1, 0, kTbColumns - 1));
    state.counters["items/s"] = benchmark::Counter(double(rows) * kTbColumns, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_TableLinesAndShades)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableHeights)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
