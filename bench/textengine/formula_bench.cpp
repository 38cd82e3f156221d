// Formulas through the formatter: fractions with scripts, radicals and 3 x 3 matrices, nested
// three deep, in blocks of 10 formulas (a block holds at most 16,352 output cells); cells per second at 500, 1,000 and 2,000 formulas,
// against plain ideographs of the same cell count (the rate formulas are held against).
#include "bench/textengine/benchtext.h"
#include "textengine/include/commands.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace benchtext;

constexpr WORD kFbHan = 0xB0A1;
constexpr int kFbPerBlock = 10;
constexpr int kFbWidth = 0x7FFF;

Cells FbArg(Cells inner)
{
    inner.push_back(Cmd(TC_ARGEND));
    return inner;
}

Cells FbBox(WORD open, WORD value, std::initializer_list<Cells> args, Cells params = {})
{
    Cells c = {Cmd(open, value)};
    c.insert(c.end(), params.begin(), params.end());
    for (const Cells& a : args) {
        const Cells arg = FbArg(a);
        c.insert(c.end(), arg.begin(), arg.end());
    }
    c.push_back(Cmd(BoxCloseCode(open)));
    return c;
}

Cells FbJoin(std::initializer_list<Cells> parts)
{
    Cells all;
    for (const Cells& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// One formula: a fraction whose numerator is a radical with a superscripted base and whose
// denominator is a 3 x 3 matrix of small fractions (three levels deep).
Cells FbFormula(int k)
{
    const WORD c = WORD(kFbHan + k % 90);
    const Cells sup = FbBox(TC_SUPERSCRIPTBOX, 0, {{Ch(c)}});
    const Cells radical = FbBox(TC_RADICALBOX, 0, {FbJoin({{Ch(c), Ch(WORD(c + 1))}, sup}), {Ch(c)}});
    Cells matrix = {Cmd(TC_MATRIXBOX, WORD(3 << 10 | 3 << 4)), Cmd(TC_BOXPARAM, 20)};
    for (int e = 0; e < 9; ++e) {
        const Cells small = FbArg(FbBox(TC_MATHBOX, 0, {{Ch(WORD(c + e))}, {Ch(c)}}));
        matrix.insert(matrix.end(), small.begin(), small.end());
    }
    matrix.push_back(Cmd(BoxCloseCode(TC_MATRIXBOX)));
    return FbJoin({FbBox(TC_MATHBOX, 0, {radical, matrix}), {Ch(c)}});
}

std::vector<Cells> FbBlocks(int formulas)
{
    std::vector<Cells> blocks;
    for (int k = 0; k < formulas; k += kFbPerBlock) {
        Cells block;
        for (int j = k; j < k + kFbPerBlock && j < formulas; ++j) {
            const Cells f = FbFormula(j);
            block.insert(block.end(), f.begin(), f.end());
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

void BM_Formulas(benchmark::State& state)
{
    static EngineFonts fonts;
    const std::vector<Cells> blocks = FbBlocks(int(state.range(0)));
    size_t cells = 0;
    for (auto _ : state) {
        for (const Cells& b : blocks) {
            benchmark::DoNotOptimize(TypesetBlock(b, kFbWidth));
            cells += b.size();
        }
    }
    state.counters["cells/s"] = benchmark::Counter(double(cells), benchmark::Counter::kIsRate);
}

void BM_PlainCells(benchmark::State& state)
{
    static EngineFonts fonts;
    std::vector<Cells> blocks;
    for (const Cells& b : FbBlocks(int(state.range(0)))) {
        Cells plain;
        for (size_t k = 0; k < b.size(); ++k)
            plain.push_back(Ch(WORD(kFbHan + k % 90)));
        blocks.push_back(std::move(plain));
    }
    size_t cells = 0;
    for (auto _ : state) {
        for (const Cells& b : blocks) {
            benchmark::DoNotOptimize(TypesetBlock(b, kFbWidth));
            cells += b.size();
        }
    }
    state.counters["cells/s"] = benchmark::Counter(double(cells), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Formulas)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCells)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
