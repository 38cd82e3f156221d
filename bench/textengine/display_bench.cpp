// The display of formatted text: a page of 100 lines of mixed Latin and Chinese characters, and
// 1 MB of such pages, drawn by DispPdl into a 96-dpi memory DC whose logical unit is the
// engine's (1/742 inch). The peer is QPainter drawing the same glyphs at the same positions
// with drawGlyphRun. Also: the page under a clip over one of its lines (1%), and the text's
// outlines by GetTextPath against QRawFont::pathForGlyph of the same glyphs.
#include "outside/quillan2/systemfonts.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/core/globalmem.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/rgn.h"
#include "textengine/include/dispinfo.h"
#include "textengine/include/textcell.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// An inch is 742 engine units or 96 pixels, so units times 96 / 742 gives pixels: the line pitch
// of 76 units is 9.83 pixels.
constexpr int kUnitsPerInch = 742;
constexpr int kDpi = 96;
constexpr int kPageW = 794;   // A4 at 96 dpi
constexpr int kPageH = 1123;
constexpr int kLines = 100;
constexpr int kCharsPerLine = 40;
constexpr WORD kSize = 28;    // 7 points: a hundred lines fill the page
constexpr int kLinePitch = 76;
constexpr WORD kLatinFont = 1;
constexpr WORD kChineseFont = 1 << 11;
constexpr size_t kMegabyte = 1 << 20;

// A character as the peer needs it, with its origin on the baseline, where drawGlyphRun and
// pathForGlyph expect it.
struct Placed {
    bool bChinese;
    double x, y;  // device pixels
    char32_t ch;
};

// Both lists hold the same characters in the same order. They have to be filled together, or the
// engine and the peer would draw different pages.
struct Page {
    std::vector<TEXT> cells;
    std::vector<Placed> glyphs;
};

// The size is in quarter points, 288 to the inch. The division drops the fraction: 28 * 742 / 288
// = 72.1 becomes 72 units.
int Em()
{
    return kSize * 742 / 288;
}

// 100 lines alternating runs of Latin letters and Chinese characters, each run in its font.
Page MakePage(unsigned seed)
{
    // A fixed seed repeats the same page on every call, so the engine and peer benchmarks, which
    // all pass 1, work on the same text.
    std::mt19937 random(seed);
    Page page;
    // The drop from a line's base to its baseline, in engine units: 204 * 72 / 256 = 57.
    const int em = Em(), offset = 204 * em / 256;
    const double scale = double(kDpi) / kUnitsPerInch;
    for (int line = 0; line < kLines; ++line) {
        const WORD base = WORD(40 + line * kLinePitch);
        // The body is gathered before the line's header is written, because the header carries the
        // final width and the cell count.
        std::vector<TEXT> body = {TEXT{TC_YPOS, 0}};
        int x = 0;
        for (int i = 0; i < kCharsPerLine;) {
            const bool chinese = (random() % 2) == 0;
            body.push_back(TEXT{TC_FONT, chinese ? kChineseFont : kLatinFont});
            for (int n = 0; n < 5 && i < kCharsPerLine; ++n, ++i) {
                WORD code;
                // The lead byte runs from 0xB0 to 0xD6 and the trail byte from 0xA1 to 0xFE, so
                // the highest code is 0xD6FE. These rows of GB2312 are full, and each code is a
                // real character.
                if (chinese)
                    code = WORD(0xB0A1 + (random() % 0x27) * 0x100 + random() % 0x5E);
                else
                    code = WORD('A' + random() % 26 + (random() % 2) * 32);
                body.push_back(TEXT{WORD(x), code});
                // The 20 repeats the left and top of the box in InfoFor, so the two must change
                // together. The first line's baseline lies at (20 + 40 + 57) * 96 / 742 = 15.1
                // pixels.
                page.glyphs.push_back({chinese, (20 + x) * scale, (20 + base + offset) * scale, TarvoCharOf(code, false)});
                // Advances are fixed, 72 units for a Chinese character and 43 for a Latin letter,
                // so neither side's font widths affect the positions.
                x += chinese ? em : em * 6 / 10;
            }
        }
        page.cells.push_back(TEXT{TC_LINERECORD, base});
        page.cells.push_back(TEXT{0, WORD(em)});
        page.cells.push_back(TEXT{0, WORD(x)});
        // The count covers the four header cells as well as the body: 4 + 1 position + 8 font + 40
        // character cells = 53. It must be exact, because skipping a line relies on it.
        page.cells.push_back(TEXT{TC_LINERECORD_END, WORD(4 + body.size())});
        page.cells.insert(page.cells.end(), body.begin(), body.end());
    }
    page.cells.push_back(TEXT{TC_TEXTEND, 0});
    return page;
}

// Creates the application on the first call only, so each benchmark can ask for it. Qt keeps
// references to argc and argv for the application's whole life, hence the statics.
void NeedWindowSystem()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "bench_textdisplay";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
}

class EngineDC {
public:
    EngineDC()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(kPageW, kPageH, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        // The mapping mode comes first, because GDI ignores window and viewport extents in its
        // default mode.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(kUnitsPerInch, kUnitsPerInch);
        dc.SetViewportExt(kDpi, kDpi);
    }
    CDC dc;
    CBitmap bitmap;
};

// Owns the global memory with the cells and frees it at the end of its scope. Pass it by
// reference, since a copy would free the same handle again.
struct Block {
    explicit Block(const std::vector<TEXT>& cells)
        : h(GlobalAlloc(GMEM_MOVEABLE, cells.size() * sizeof(TEXT))), n(int(cells.size()))
    {
        std::memcpy(GlobalLock(h), cells.data(), cells.size() * sizeof(TEXT));
        GlobalUnlock(h);
    }
    ~Block() { GlobalFree(h); }
    HGLOBAL h;
    int n;
};

// The result only borrows the block's handle, so the block has to outlive it. The box is the whole
// page in engine units, 6136 by 8679, less a margin of 20 at the left and top.
DISPINFO InfoFor(const Block& block)
{
    DISPINFO d;
    d.hCells = block.h;
    d.nEnd = block.n;
    d.nTextEnd = block.n;
    d.box.left = 20;
    d.box.top = 20;
    d.box.right = kPageW * kUnitsPerInch / kDpi;
    d.box.bottom = kPageH * kUnitsPerInch / kDpi;
    return d;
}

LINEENV Environment()
{
    LINEENV env;
    env.m_SimpleFont.SetXSize(kSize);
    env.m_SimpleFont.SetYSize(kSize);
    return env;
}

QRawFont RawFont(const char* family)
{
    SYSTEMFONT font;
    FindSystemFont(family, font);
    // The pixel size is rounded to a whole number, 72 * 96 / 742 = 9.3 to 9, while the glyph
    // positions keep their fractions.
    return QRawFont(QString::fromUtf8(font.strFile.c_str()), std::lround(Em() * double(kDpi) / kUnitsPerInch));
}

void DrawPages(benchmark::State& state, int nPages)
{
    NeedWindowSystem();
    const Page page = MakePage(1);
    Block block(page.cells);
    EngineDC canvas;
    LINEENV env = Environment();
    for (auto _ : state)
        for (int i = 0; i < nPages; ++i) {
            // A new DISPINFO for every page keeps anything one call changes in it from reaching
            // the next.
            DISPINFO d = InfoFor(block);
            DispPdl(canvas.dc, &d, &env, nullptr, 0, nullptr);
        }
    // The peer reports the size of the same cells, not of its glyph list, so the two byte rates
    // compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * nPages * int64_t(page.cells.size() * sizeof(TEXT)));
}

void PeerPages(benchmark::State& state, int nPages)
{
    NeedWindowSystem();
    const Page page = MakePage(1);
    QImage image(kPageW, kPageH, QImage::Format_RGB32);
    const QRawFont latin = RawFont("Liberation Sans"), chinese = RawFont("AR PL UMing CN");
    for (auto _ : state)
        for (int i = 0; i < nPages; ++i) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::black);
            // One run per font change, as the display flushes at each font command.
            size_t k = 0;
            // Neighbouring groups of five in the same script join into one run, even across a line
            // end.
            while (k < page.glyphs.size()) {
                const bool bChinese = page.glyphs[k].bChinese;
                const QRawFont& raw = bChinese ? chinese : latin;
                QList<quint32> indexes;
                QList<QPointF> positions;
                for (; k < page.glyphs.size() && page.glyphs[k].bChinese == bChinese; ++k) {
                    // The lookup from character to glyph is timed too. value(0) yields glyph 0
                    // when the font returns no index.
                    indexes.append(raw.glyphIndexesForString(QString::fromUcs4(&page.glyphs[k].ch, 1)).value(0));
                    positions.append(QPointF(page.glyphs[k].x, page.glyphs[k].y));
                }
                QGlyphRun run;
                run.setRawFont(raw);
                run.setGlyphIndexes(indexes);
                run.setPositions(positions);
                painter.drawGlyphRun(QPointF(0, 0), run);
            }
        }
    state.SetBytesProcessed(int64_t(state.iterations()) * nPages * int64_t(page.cells.size() * sizeof(TEXT)));
}

// The division rounds down, so the extra page carries the total past one megabyte.
int PagesPerMegabyte()
{
    return int(kMegabyte / (MakePage(1).cells.size() * sizeof(TEXT))) + 1;
}

void BM_DispPdlPage(benchmark::State& state) { DrawPages(state, 1); }
void BM_PeerPage(benchmark::State& state) { PeerPages(state, 1); }
void BM_DispPdlMegabyte(benchmark::State& state) { DrawPages(state, PagesPerMegabyte()); }
void BM_PeerMegabyte(benchmark::State& state) { PeerPages(state, PagesPerMegabyte()); }

// The page under a clip one line high: invisible lines are passed over by their cell counts.
void BM_DispPdlClipOneLine(benchmark::State& state)
{
    NeedWindowSystem();
    const Page page = MakePage(1);
    Block block(page.cells);
    EngineDC canvas;
    LINEENV env = Environment();
    CRgn band;
    const int top = (20 + 40 + 50 * kLinePitch) * kDpi / kUnitsPerInch;
    band.CreateRectRgn(0, top, kPageW, top + kLinePitch * kDpi / kUnitsPerInch);
    canvas.dc.SelectClipRgn(&band);
    for (auto _ : state) {
        DISPINFO d = InfoFor(block);
        DispPdl(canvas.dc, &d, &env, nullptr, 0, nullptr);
    }
}

void BM_GetTextPath(benchmark::State& state)
{
    NeedWindowSystem();
    const Page page = MakePage(1);
    Block block(page.cells);
    EngineDC canvas;
    LINEENV env = Environment();
    for (auto _ : state) {
        DISPINFO d = InfoFor(block);
        // The caller has to free both handles. Doing so inside the loop keeps memory from growing
        // and counts the release in the time.
        void* hPoints = nullptr;
        void* hTypes = nullptr;
        benchmark::DoNotOptimize(GetTextPath(canvas.dc, &d, &env, hPoints, hTypes));
        GlobalFree(hPoints);
        GlobalFree(hTypes);
    }
}

void BM_PeerPathForGlyph(benchmark::State& state)
{
    NeedWindowSystem();
    const Page page = MakePage(1);
    const QRawFont latin = RawFont("Liberation Sans"), chinese = RawFont("AR PL UMing CN");
    for (auto _ : state) {
        QPainterPath all;
        for (const Placed& g : page.glyphs) {
            const QRawFont& raw = g.bChinese ? chinese : latin;
            const quint32 index = raw.glyphIndexesForString(QString::fromUcs4(&g.ch, 1)).value(0);
            // The outlines are moved to their page positions and joined into one path, so the peer
            // also ends with the whole page's outline.
            all.addPath(raw.pathForGlyph(index).translated(g.x, g.y));
        }
        benchmark::DoNotOptimize(all.elementCount());
    }
}

} // namespace

BENCHMARK(BM_DispPdlPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispPdlMegabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerMegabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispPdlClipOneLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetTextPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerPathForGlyph)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The final 0 keeps a platform that is already set. This must precede the first benchmark,
    // where NeedWindowSystem creates the application that reads the variable.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
