// Decorations: a page of 40 lines of 40 Latin characters drawn by DispPdl into a 96-dpi memory
// DC whose logical unit is the engine's, plain and with an added line under every line and a
// bordered, pattern-shaded background box running over all of them (split into one piece per
// line), and each of the two alone. The decorated page should cost at most 1.2 times the plain
// one.
#include "outside/quillan2/shadebrush.h"
#include "platform/core/globalmem.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "textengine/include/dispinfo.h"
#include "textengine/include/textcell.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kUnitsPerInch = 742;
constexpr int kDpi = 96;
constexpr int kPageW = 794;
constexpr int kPageH = 1123;
constexpr int kLines = 40;
constexpr int kCharsPerLine = 40;
constexpr WORD kSize = 42;
constexpr int kLinePitch = 180;
constexpr WORD kLatinFont = 1;

std::vector<TEXT> MakePage()
{
    std::mt19937 random(7);
    const int em = kSize * 742 / 288;
    std::vector<TEXT> cells;
    for (int line = 0; line < kLines; ++line) {
        std::vector<TEXT> body = {TEXT{TC_FONT, kLatinFont}, TEXT{TC_YPOS, 0}};
        int x = 0;
        for (int i = 0; i < kCharsPerLine; ++i) {
            body.push_back(TEXT{WORD(x), WORD('a' + random() % 26)});
            x += em * 6 / 10;
        }
        cells.push_back(TEXT{TC_LINERECORD, WORD(40 + line * kLinePitch)});
        cells.push_back(TEXT{0, WORD(em)});
        cells.push_back(TEXT{0, WORD(x)});
        cells.push_back(TEXT{TC_LINERECORD_END, WORD(4 + body.size())});
        cells.insert(cells.end(), body.begin(), body.end());
    }
    cells.push_back(TEXT{TC_TEXTEND, 0});
    return cells;
}

void NeedWindowSystem()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "bench_decorations";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
}

// What a page carries besides its characters.
constexpr int kPlain = 0;
constexpr int kAddedLines = 1;
constexpr int kBoxes = 2;     // bordered rounded boxes without a shade
constexpr int kDecorated = 3; // added lines and shaded boxes

LINEENV Environment(int nDecoration)
{
    LINEENV env;
    env.m_SimpleFont.SetXSize(kSize);
    env.m_SimpleFont.SetYSize(kSize);
    if (nDecoration == kPlain)
        return env;
    COLOR_ITEM red;
    red.M = red.Y = 255;
    red.K = 0;
    env.m_SimpleFont.SetAddLineFlag(nDecoration != kBoxes);
    env.m_Line.SetPosition(3);
    env.m_Line.SetKind(1);
    env.m_Line.SetWidth(8);
    env.m_Line.SetColor(red);
    SIMPLEFONT& sf = env.m_SimpleFont;
    sf.SetBoxFlag(nDecoration != kAddedLines);
    sf.SetBoxSquare(FALSE);
    sf.SetBoxAngle(45);
    sf.SetBoxLine(TRUE);
    sf.SetBoxColor(red);
    if (nDecoration == kDecorated)
        env.m_Shade.SetType(WORD((env.m_Shade.GetType() & ~SHADEKIND_MASK) | 3));
    return env;
}

void DrawPage(benchmark::State& state, int nDecoration)
{
    NeedWindowSystem();
    const std::vector<TEXT> cells = MakePage();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, cells.size() * sizeof(TEXT));
    std::memcpy(GlobalLock(h), cells.data(), cells.size() * sizeof(TEXT));
    GlobalUnlock(h);
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(kPageW, kPageH, 1, 32, nullptr);
    dc.SelectObject(&bitmap);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(kUnitsPerInch, kUnitsPerInch);
    dc.SetViewportExt(kDpi, kDpi);
    LINEENV env = Environment(nDecoration);
    for (auto _ : state) {
        DISPINFO d;
        d.hCells = h;
        d.nEnd = d.nTextEnd = int(cells.size());
        d.box = RECT{20, 20, kPageW * kUnitsPerInch / kDpi, kPageH * kUnitsPerInch / kDpi};
        DispPdl(dc, &d, &env, nullptr, 0, nullptr);
    }
    GlobalFree(h);
}

void BM_PagePlain(benchmark::State& state)
{
    DrawPage(state, kPlain);
}
void BM_PageAddedLines(benchmark::State& state)
{
    DrawPage(state, kAddedLines);
}
void BM_PageBoxes(benchmark::State& state)
{
    DrawPage(state, kBoxes);
}
void BM_PageDecorated(benchmark::State& state)
{
    DrawPage(state, kDecorated);
}

} // namespace

BENCHMARK(BM_PagePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageAddedLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageDecorated)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
