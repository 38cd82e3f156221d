// A 4,000 x 4,000 picture turned 30 degrees and drawn onto a 2,000 x 2,000 device: the linked
// picture's scan conversion through a DC (rows sampled, stretched and set into the device)
// against QPainter::drawImage with the same transform, unsmoothed. The report ends with the
// ratio of the median times; the scan conversion is held within 2x. Both draw on several
// threads, so their wall-clock times are compared; the scan conversion on one thread is
// reported beside them.
#include "Dudoviza/linked/quaddraw.h"
#include "bench/output/ratioreport.h"
#include "outside/general/imagefile.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kSide = 4000;
constexpr int kDevice = 2000;
constexpr double kTurn = 30.0 * 3.141592653589793 / 180.0;

// The picture as bottom-up 24-bit rows.
const std::vector<BYTE>& PictureRows()
{
    static const std::vector<BYTE> rows = [] {
        const size_t nStride = AlignRowBytes(static_cast<long long>(kSide) * 24);
        std::vector<BYTE> bits(nStride * kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                for (int c = 0; c < 3; ++c)
                    bits[size_t(y) * nStride + size_t(x) * 3 + c] = BYTE((x * 3 + y * 5 + c * 71) % 256);
        return bits;
    }();
    return rows;
}

// The picture's corners (top-left, top-right, bottom-right, bottom-left) turned about the
// device's centre and scaled to fit it, in device pixels.
void Corners(CPoint out[4])
{
    const double half = kDevice / 2.0 / std::sqrt(2.0);
    const double local[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (int i = 0; i < 4; ++i) {
        const double x = local[i][0] * std::cos(kTurn) - local[i][1] * std::sin(kTurn);
        const double y = local[i][0] * std::sin(kTurn) + local[i][1] * std::cos(kTurn);
        out[i] = CPoint(int(std::lround(kDevice / 2.0 + x)), int(std::lround(kDevice / 2.0 + y)));
    }
}

// nThreads as CQuadScanner takes it: 0 as the program draws, 1 on the calling thread alone.
void DrawQuadTurned(benchmark::State& state, int nThreads)
{
    const std::vector<BYTE>& rows = PictureRows();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(kDevice, kDevice, 1, 32, nullptr);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    CPoint corners[4];
    Corners(corners);
    const QuadSource source{rows.data(), kSide, kSide, true};
    const QuadWindow window{0, kDevice - 1, 0, kDevice - 1};
    for (auto _ : state) {
        if (!DrawQuadScanned(&dc, source, window, corners, nThreads))
            state.SkipWithError("not drawn");
    }
    dc.SelectObject(pOld);
}

void BM_DrawQuadTurned(benchmark::State& state)
{
    DrawQuadTurned(state, 0);
}
BENCHMARK(BM_DrawQuadTurned)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rows filled on one thread: the inner loop's own speed.
void BM_DrawQuadTurnedOneThread(benchmark::State& state)
{
    DrawQuadTurned(state, 1);
}
BENCHMARK(BM_DrawQuadTurnedOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: Qt maps the same picture with the same transform, nearest pixel.
void BM_QPainterDrawImageTurned(benchmark::State& state)
{
    const std::vector<BYTE>& rows = PictureRows();
    const int nStride = int(AlignRowBytes(static_cast<long long>(kSide) * 24));
    const QImage picture = QImage(rows.data(), kSide, kSide, nStride, QImage::Format_BGR888).mirrored();
    QImage device(kDevice, kDevice, QImage::Format_RGB32);
    CPoint corners[4];
    Corners(corners);
    QPolygonF to;
    for (const CPoint& p : corners)
        to << QPointF(p.x, p.y);
    const QPolygonF from = QPolygonF() << QPointF(0, 0) << QPointF(kSide, 0) << QPointF(kSide, kSide) << QPointF(0, kSide);
    QTransform transform;
    QTransform::quadToQuad(from, to, transform);
    for (auto _ : state) {
        QPainter painter(&device);
        painter.setTransform(transform);
        painter.drawImage(0, 0, picture);
    }
}
BENCHMARK(BM_QPainterDrawImageTurned)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return benchratio::RunWithRatios(argc, argv, {{"BM_DrawQuadTurned", "BM_QPainterDrawImageTurned", 2.0}});
}
