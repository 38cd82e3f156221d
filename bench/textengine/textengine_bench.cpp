// 1 MB of mixed Chinese and Latin text (GBK bytes), in blocks of about 4,000 cells, typeset
// (a) at the width 0x7FFF, as the drawing program sets its paragraphs, and (b) in a column of
// 30 ems; lines and bytes per second. The peer is QTextLayout breaking the same paragraphs at
// the same width, with the same fonts (Liberation Sans, AR PL UMing) at the same em (108
// engine units, taken as 108 pixels).
#include "bench/textengine/benchtext.h"

#include <QFont>
#include <QGuiApplication>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace benchtext;

constexpr int kWideLine = 0x7FFF;
constexpr int kColumn = 30 * kEm;

void BM_Engine(benchmark::State& state)
{
    static EngineFonts fonts;
    const int width = int(state.range(0));
    size_t lines = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        for (const Block& block : Text()) {
            lines += size_t(TypesetBlock(block.cells, width));
            bytes += block.bytes;
        }
    }
    state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(double(bytes) / 1e6, benchmark::Counter::kIsRate);
}

void BM_QTextLayout(benchmark::State& state)
{
    const qreal width = qreal(state.range(0));
    QFont font;
    font.setFamilies({"Liberation Sans", "AR PL UMing CN"});
    font.setPixelSize(kEm);
    size_t lines = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        for (const Block& block : Text()) {
            for (const QString& paragraph : block.paragraphs) {
                QTextLayout layout(paragraph, font);
                layout.beginLayout();
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                    line.setLineWidth(width);
                    ++lines;
                }
                layout.endLayout();
            }
            bytes += block.bytes;
        }
    }
    state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(double(bytes) / 1e6, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Engine)->Arg(kWideLine)->Arg(kColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTextLayout)->Arg(kWideLine)->Arg(kColumn)->Unit(benchmark::kMillisecond);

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
