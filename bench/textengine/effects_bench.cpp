// Character effects: 10,000 characters with an outline and a 20-pixel 3D extrusion drawn by
// PaintCharEffects into a 96-dpi memory DC, against QPainter doing the same work on the same
// font file's glyph paths: the path read, twenty filled layers, the outline stroke and the
// body fill per character.
#include "outside/quillan2/systemfonts.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "textengine/display/displaycore.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRawFont>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int kPageW = 794, kPageH = 1123;
constexpr int kChars = 10000;
// The grid has 900 places, so 10,000 characters fill it 11 times and then 100 places more, drawing
// over earlier ones. The last column and row start at x = 716 and y = 1026, which leaves room for
// the 20-pixel extrusion.
constexpr int kColumns = 30, kRows = 30;
constexpr int kPitchX = 24, kPitchY = 34;
constexpr int kEm = 24;
constexpr int kDepth = 20;
constexpr int kOutlineWidth = 2;
constexpr WORD kExtrudeOneColour = 0x4000;
constexpr const char* kFamily = "Liberation Sans";

// Places run along the rows and start again after 900: character 935 takes place 35, column 5 of
// row 1, at (140, 74).
QPoint CharPlace(int i)
{
    const int cell = i % (kColumns * kRows);
    return QPoint(20 + (cell % kColumns) * kPitchX, 40 + (cell / kColumns) * kPitchY);
}

WORD CharCode(int i)
{
    return WORD('A' + i % 26);
}

void NeedWindowSystem()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "bench_chareffects";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
}

FONT EffectFont()
{
    FONT font;
    font.m_Outline.m_wWidth = kOutlineWidth;
    font.m_Outline.m_FirstColor.K = 0;
    font.m_Outline.m_FirstColor.M = 255;
    // Depth and flag share one word, 20 | 0x4000 = 0x4014, so the depth must stay clear of the
    // flag's bit.
    font.m_Dim3.m_wMode = kDepth | kExtrudeOneColour;
    // The peer's colours are matched to these by hand: its grey of 127 is 255 - 128, and its
    // outline (255, 0, 255) is full M without K. Change both sides together.
    font.m_Dim3.m_Color1.K = 128;
    font.m_Dim3.m_Color3.K = 200;
    return font;
}

void BM_PaintCharEffects(benchmark::State& state)
{
    NeedWindowSystem();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(kPageW, kPageH, 1, 32, nullptr);
    dc.SelectObject(&bitmap);
    LOGFONT lf;
    // A negative height asks GDI for the em height rather than the cell height, which matches the
    // pixel size the peer gives QRawFont.
    lf.lfHeight = -kEm;
    std::strcpy(lf.lfFaceName, kFamily);
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    LocalInfo info;
    info.font = EffectFont();
    info.bSimple = 1;
    DISPINFO disp;
    for (auto _ : state) {
        for (int i = 0; i < kChars; ++i) {
            const QPoint at = CharPlace(i);
            PaintCharEffects(dc, at.x(), at.y(), CharCode(i), &info, &disp, kEm);
        }
        // Reading a pixel back makes the drawing's result used, as the peer does with its own
        // page.
        benchmark::DoNotOptimize(dc.GetPixel(10, 10));
    }
    state.SetItemsProcessed(state.iterations() * kChars);
}

void BM_PeerCharEffects(benchmark::State& state)
{
    NeedWindowSystem();
    SYSTEMFONT file;
    // Without the font file there is nothing to compare, so the run is reported as an error and
    // ends before the timed loop.
    if (!FindSystemFont(kFamily, file)) {
        state.SkipWithError("font missing");
        return;
    }
    const QRawFont raw(QString::fromUtf8(file.strFile.c_str()), kEm);
    QImage page(kPageW, kPageH, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainterPathStroker stroker;
    stroker.setWidth(kOutlineWidth);
    const QColor depth(127, 127, 127), outline(255, 0, 255), body(Qt::black);
    for (auto _ : state) {
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < kChars; ++i) {
            // Glyph paths start at the baseline, so the peer moves one em down from the place the
            // engine is given: (20, 40) becomes (20, 64).
            const QPoint at = CharPlace(i) + QPoint(0, kEm);
            const QChar ch(CharCode(i));
            const QPainterPath path = raw.pathForGlyph(raw.glyphIndexesForString(QString(ch)).value(0)).translated(at);
            // The farthest layer is painted first, so that nearer ones cover it.
            for (int layer = kDepth; layer >= 1; --layer)
                painter.fillPath(path.translated(layer, layer), depth);
            // The stroke is centred on the contour, one pixel to each side. The body is filled
            // last and covers the inner half.
            painter.fillPath(stroker.createStroke(path), outline);
            painter.fillPath(path, body);
        }
        painter.end();
        benchmark::DoNotOptimize(page.pixel(10, 10));
    }
    state.SetItemsProcessed(state.iterations() * kChars);
}

} // namespace

BENCHMARK(BM_PaintCharEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerCharEffects)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
