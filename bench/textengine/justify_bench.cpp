// The benchmark text in a justified column of 20 ems with hyphenation on (the engine's default
// word division: hyphenate, and stretch short lines), lines per second, against QTextLayout
// justifying the same paragraphs at the same width (without hyphenation); and the words per
// second that the hyphenation trie splits, over the system word list.
#include "bench/textengine/benchtext.h"

#include "textengine/format/hyphenbuffers.h"
#include "textengine/format/rectformat.h"

#include <QFont>
#include <QGuiApplication>
#include <QTextLayout>
#include <QTextOption>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace benchtext;

// 20 * 108 = 2160. The engine takes it as units and Qt as pixels, but with an em of 108 on both
// sides the column is 20 ems wide in each.
constexpr int kJustifiedColumn = 20 * kEm;

void BM_EngineJustified(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count. The
    // static makes the font folder once and keeps it until the program ends.
    static EngineFonts fonts;
    size_t lines = 0;
    for (auto _ : state)
        for (const Block& block : Text())
            lines += size_t(TypesetBlock(block.cells, kJustifiedColumn));
    // The total runs over all iterations, and kIsRate divides it by the elapsed time.
    state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
}

void BM_QTextLayoutJustified(benchmark::State& state)
{
    QFont font;
    // The second family supplies the Chinese characters that the first one lacks.
    font.setFamilies({"Liberation Sans", "AR PL UMing CN"});
    font.setPixelSize(kEm);
    QTextOption option;
    option.setAlignment(Qt::AlignJustify);
    option.setWrapMode(QTextOption::WordWrap);
    size_t lines = 0;
    for (auto _ : state) {
        for (const Block& block : Text()) {
            for (const QString& paragraph : block.paragraphs) {
                QTextLayout layout(paragraph, font);
                layout.setTextOption(option);
                layout.beginLayout();
                // The width has to be set before the next createLine, since it decides how much
                // text the line takes. An invalid line marks the paragraph's end.
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                    line.setLineWidth(kJustifiedColumn);
                    ++lines;
                }
                layout.endLayout();
                // Justification places the glyphs when their positions are asked for.
                for (int k = 0; k < layout.lineCount(); ++k)
                    benchmark::DoNotOptimize(layout.lineAt(k).glyphRuns());
            }
        }
    }
    state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
}

// Keeps words of lower-case a to z only, so names and forms such as "it's" drop out. The length
// limit also protects the fixed buffer that BM_HyphenationTrie copies into. If the list cannot be
// opened, the result is empty and the rate is 0.
std::vector<std::string> WordList()
{
    std::vector<std::string> words;
    std::ifstream in("/usr/share/dict/american-english");
    for (std::string w; in >> w;)
        if (w.size() >= 2 && w.size() <= size_t(HYPHEN_MAXLETTERS)
            && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            words.push_back(w);
    return words;
}

void BM_HyphenationTrie(benchmark::State& state)
{
    static const std::vector<std::string> words = WordList();
    size_t count = 0;
    BYTE letters[HYPHEN_WORDBYTES]{};
    BYTE result[HYPHEN_WORDBYTES]{};
    for (auto _ : state) {
        for (const std::string& w : words) {
            // The call gets no length, so the rest of the buffer must be zero. Otherwise "cat"
            // after "hyphenation" would read "cathenation".
            std::fill(std::begin(letters), std::end(letters), BYTE(0));
            std::copy(w.begin(), w.end(), letters);
            benchmark::DoNotOptimize(RECTFORMAT::HyphenateEnglishWord(letters, result));
        }
        count += words.size();
    }
    state.counters["words/s"] = benchmark::Counter(double(count), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_EngineJustified)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTextLayoutJustified)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HyphenationTrie)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt takes its own options out of argv first, and the benchmark library then parses what is
    // left. The application must exist before any font is used.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
