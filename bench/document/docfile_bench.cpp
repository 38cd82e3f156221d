// Saving and opening a ".vlm" file whose one layer holds n small closed path items, beside
// their peers: the same points through QDataStream into a QSaveFile (synced and renamed like
// the drawing file) and read back into one point list per item, and the drawing file's bytes
// written to a file or read into memory in one go.
#include "bench/output/benchbytes.h"
#include "bench/output/ratioreport.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gpolyline.h"

#include <benchmark/benchmark.h>

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kDrawingItems = 100000;
constexpr int kPointsPerItem = 4;

std::string BenchPath(const char* what)
{
    return (std::filesystem::temp_directory_path() /
            ("vellumet_bench_" + std::to_string(getpid()) + "_" + what + ".vlm"))
        .string();
}

struct BenchPoint {
    double x = 0.0;
    double y = 0.0;
    qint32 nType = PL_MOVETO;
};

// The points of item i, as FillDrawing makes them.
void ItemPoints(int i, BenchPoint (&points)[kPointsPerItem])
{
    const double x = i % 1000, y = i / 1000;
    points[0] = {x, y, PL_MOVETO};
    points[1] = {x + 0.5, y, PL_LINETO};
    points[2] = {x + 0.5, y + 0.5, PL_LINETO};
    points[3] = {x, y, PL_CLOSEFIGURE};
}

void FillDrawing(COrvantaDoc& doc, int n)
{
    auto* pAll = new CAllLayer;
    pAll->m_pDoc = &doc;
    pAll->AddLayer(kFirstLayerName);
    doc.m_AllLayerList.AddTail(pAll);
    doc.m_pAllLayer = pAll;
    for (int i = 0; i < n; ++i) {
        auto* p = new CPolyLine;
        BenchPoint points[kPointsPerItem];
        ItemPoints(i, points);
        for (const BenchPoint& point : points)
            p->m_PointList.AddTail(CPLPoint(CFPoint(point.x, point.y), point.nType));
        pAll->AddItem(p);
    }
}

void SaveDrawingFile(const std::string& path, int n)
{
    COrvantaDoc doc;
    FillDrawing(doc, n);
    doc.OnSaveDocument(path.c_str());
}

void BM_SaveDrawing(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string path = BenchPath("ours");
    COrvantaDoc doc;
    FillDrawing(doc, n);
    for (auto _ : state)
        if (!doc.OnSaveDocument(path.c_str()))
            state.SkipWithError("save failed");
    state.SetItemsProcessed(state.iterations() * n);
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveDrawing)->Arg(kDrawingItems)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

void BM_OpenDrawing(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string path = BenchPath("ours");
    SaveDrawingFile(path, n);
    COrvantaDoc doc;
    for (auto _ : state)
        if (!doc.OnOpenDocument(path.c_str()))
            state.SkipWithError("open failed");
    state.SetItemsProcessed(state.iterations() * n);
    std::filesystem::remove(path);
}
BENCHMARK(BM_OpenDrawing)->Arg(kDrawingItems)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

void BM_QDataStreamSave(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QString path = QString::fromStdString(BenchPath("qt"));
    for (auto _ : state) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("open failed");
            break;
        }
        QDataStream out(&file);
        out << qint32(n);
        for (int i = 0; i < n; ++i) {
            BenchPoint points[kPointsPerItem];
            ItemPoints(i, points);
            out << qint32(kPointsPerItem);
            for (const BenchPoint& point : points)
                out << point.x << point.y << point.nType;
        }
        if (!file.commit())
            state.SkipWithError("commit failed");
    }
    state.SetItemsProcessed(state.iterations() * n);
    QFile::remove(path);
}
BENCHMARK(BM_QDataStreamSave)->Arg(kDrawingItems)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

void BM_QDataStreamOpen(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QString path = QString::fromStdString(BenchPath("qt"));
    {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        QDataStream out(&file);
        out << qint32(n);
        for (int i = 0; i < n; ++i) {
            BenchPoint points[kPointsPerItem];
            ItemPoints(i, points);
            out << qint32(kPointsPerItem);
            for (const BenchPoint& point : points)
                out << point.x << point.y << point.nType;
        }
        file.commit();
    }
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("open failed");
            break;
        }
        QDataStream in(&file);
        qint32 nItems = 0;
        in >> nItems;
        std::vector<std::vector<BenchPoint>> items(static_cast<size_t>(std::max(nItems, 0)));
        for (auto& item : items) {
            qint32 nPoints = 0;
            in >> nPoints;
            item.resize(static_cast<size_t>(std::max(nPoints, 0)));
            for (BenchPoint& point : item)
                in >> point.x >> point.y >> point.nType;
        }
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    QFile::remove(path);
}
BENCHMARK(BM_QDataStreamOpen)->Arg(kDrawingItems)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

// The drawing file's bytes written to a file in one go.
void BM_CopyDrawingBytes(benchmark::State& state)
{
    const std::string path = BenchPath("copy");
    SaveDrawingFile(path, static_cast<int>(state.range(0)));
    const std::string bytes = benchbytes::ReadAll(path);
    for (auto _ : state)
        if (!benchbytes::WriteAll(path, bytes))
            state.SkipWithError("write failed");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    std::filesystem::remove(path);
}
BENCHMARK(BM_CopyDrawingBytes)->Arg(kDrawingItems)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

// The drawing file's bytes read into memory in one go.
void BM_ReadDrawingBytes(benchmark::State& state)
{
    const std::string path = BenchPath("read");
    SaveDrawingFile(path, static_cast<int>(state.range(0)));
    int64_t bytes = 0;
    for (auto _ : state) {
        const std::string read = benchbytes::ReadAll(path);
        bytes += static_cast<int64_t>(read.size());
        benchmark::DoNotOptimize(read.data());
    }
    state.SetBytesProcessed(bytes);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadDrawingBytes)->Arg(kDrawingItems)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

} // namespace

int main(int argc, char** argv)
{
    return benchratio::RunWithRatios(argc, argv,
                                     {
                                         {"BM_SaveDrawing", "BM_QDataStreamSave", 1.2},
                                         {"BM_OpenDrawing", "BM_QDataStreamOpen", 1.5},
                                         {"BM_SaveDrawing", "BM_CopyDrawingBytes", 10.0},
                                         {"BM_OpenDrawing", "BM_ReadDrawingBytes", 10.0},
                                     });
}
