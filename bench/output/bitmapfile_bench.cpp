// Throughput of the BMP picture of a selected drawing of n small closed path items at 300 dpi,
// in bytes of bitmap written per second: drawing the strips and reading their rows back.
// Beside it QPainter stroking the same paths into one picture of the same size (and that
// picture also written as a file the same way), and the same bytes written to a file in one go.
#include "bench/minorfaults.h"
#include "bench/output/benchbytes.h"
#include "bench/output/benchdrawing.h"
#include "bench/output/ratioreport.h"
#include "Dudoviza/export/bitmapfile.h"
#include "platform/core/file.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPictureItems = 100000;
constexpr double kDpi = 300.0;

// The page faults per picture, beside the time.
void CountFaults(benchmark::State& state, long nFaultsBefore)
{
    state.counters["faults"] = benchmark::Counter(static_cast<double>(benchsupport::MinorFaults() - nFaultsBefore),
                                                  benchmark::Counter::kAvgIterations);
}

std::string BitmapPath(const char* what)
{
    return (std::filesystem::temp_directory_path() /
            ("vellumet_bench_" + std::to_string(getpid()) + "_" + what + ".bmp"))
        .string();
}

// The drawing's extent: about 2400 x 3150 pixels at 300 dpi.
CFRect PictureArea(int n)
{
    return CFRect(0, 0, 580, 20 + (n / 500 + 1) * 3.7);
}

// Picture after picture of the drawing, as the view exports them: through one writer, which
// keeps what a picture is made in for the next.
void BM_WriteBitmapFile(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    COrvantaDoc doc;
    CAllLayer* pAll = outputbench::FillDrawing(doc, n, TRUE);
    CBitmapFileWriter writer;
    const std::string path = BitmapPath("ours");
    int64_t bytes = 0;
    const long nFaults = benchsupport::MinorFaults();
    for (auto _ : state) {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        CFRect area = PictureArea(n);
        COLORREF white = RGB(255, 255, 255);
        if (!writer.Write(UINT(kDpi), &area, pAll, &file, &white)) {
            state.SkipWithError("picture failed");
            break;
        }
        bytes += static_cast<int64_t>(file.GetLength());
    }
    CountFaults(state, nFaults);
    state.SetBytesProcessed(bytes);
    state.SetItemsProcessed(state.iterations() * n);
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteBitmapFile)->Arg(kPictureItems)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

// The same outlines stroked one by one, unsmoothed and one pixel wide, into a white picture
// of the same size.
QImage PeerPicture(int n)
{
    const CFRect area = PictureArea(n);
    const double s = kDpi / 72.0;
    const int nWidth = int(area.Width() * s), nHeight = int(area.Height() * s);
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPen pen(Qt::black, 1.0);
    for (int i = 0; i < n; ++i) {
        const double x = (20 + (i % 500) * 1.1) * s, y = nHeight - (20 + (i / 500) * 3.7) * s;
        QPainterPath path;
        path.moveTo(x, y);
        path.lineTo(x + 0.5 * s, y);
        path.lineTo(x + 0.5 * s, y - 0.5 * s);
        path.closeSubpath();
        painter.strokePath(path, pen);
    }
    painter.end();
    return image;
}

void BM_QPainterPicture(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const long nFaults = benchsupport::MinorFaults();
    for (auto _ : state) {
        const QImage image = PeerPicture(n);
        benchmark::DoNotOptimize(image.constBits());
    }
    CountFaults(state, nFaults);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_QPainterPicture)->Arg(kPictureItems)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

// The peer's picture also written as a file, as ours is: its rows turned bottom up into blue,
// green, red bytes, band by band, through the same file writes (the picture itself writes no
// file, so this is the fair peer of a picture written to disk).
void BM_QPainterPictureWritten(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string path = BitmapPath("peer");
    constexpr size_t kBandBytes = 4194304;
    std::vector<unsigned char> band(kBandBytes);
    const long nFaults = benchsupport::MinorFaults();
    for (auto _ : state) {
        const QImage image = PeerPicture(n);
        const size_t nStride = (size_t(image.width()) * 24 + 31) / 32 * 4;
        const int nBandRows = int(kBandBytes / nStride);
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        unsigned char header[54] = {'B', 'M'};
        file.Write(header, sizeof header);
        for (int nFirst = 0; nFirst < image.height(); nFirst += nBandRows) {
            const int nRows = std::min(nBandRows, image.height() - nFirst);
            for (int k = 0; k < nRows; ++k) {
                const auto* pIn = reinterpret_cast<const QRgb*>(image.constScanLine(image.height() - 1 - nFirst - k));
                unsigned char* pOut = band.data() + size_t(k) * nStride;
                for (int x = 0; x < image.width(); ++x, pOut += 3) {
                    pOut[0] = static_cast<unsigned char>(qBlue(pIn[x]));
                    pOut[1] = static_cast<unsigned char>(qGreen(pIn[x]));
                    pOut[2] = static_cast<unsigned char>(qRed(pIn[x]));
                }
            }
            file.Write(band.data(), UINT(nStride * size_t(nRows)));
        }
    }
    CountFaults(state, nFaults);
    state.SetItemsProcessed(state.iterations() * n);
    std::filesystem::remove(path);
}
BENCHMARK(BM_QPainterPictureWritten)->Arg(kPictureItems)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

// The bytes of our picture written to a file in one go.
void BM_CopyBitmapBytes(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string path = BitmapPath("copy");
    std::string bytes;
    {
        COrvantaDoc doc;
        CAllLayer* pAll = outputbench::FillDrawing(doc, n, TRUE);
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        CFRect area = PictureArea(n);
        COLORREF white = RGB(255, 255, 255);
        WriteBitmapFile(UINT(kDpi), &area, pAll, &file, &white);
        file.Close();
        bytes = benchbytes::ReadAll(path);
    }
    for (auto _ : state)
        if (!benchbytes::WriteAll(path, bytes))
            state.SkipWithError("write failed");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    std::filesystem::remove(path);
}
BENCHMARK(BM_CopyBitmapBytes)->Arg(kPictureItems)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

} // namespace
