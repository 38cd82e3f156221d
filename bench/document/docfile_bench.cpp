// Saving and opening a ".vlm" file whose one layer holds n small closed path items, beside
// their peers: the same points through QDataStream into a QSaveFile (synced and renamed like
// the drawing file) and read back into one point list per item, and the drawing file's bytes
// written to a file or read into memory in one go.
//
// Both sides run under the heap settings the program starts with (platform::SetUpProcessHeap),
// and each side opens its file twice before its timed opens: the heap then already holds what
// an open takes (for ours two drawings, since an open keeps the previous one until the new one
// is read), whichever side ran first. Without that, the first side to run paid the page faults
// of growing the heap in its first round and the other found the memory warm. What the first
// opens took is reported apart ("firstfaults", per open), the timed opens' faults beside their
// times ("faults"). Run with --benchmark_enable_random_interleaving=true so that the rounds of
// ours and of the peer alternate; the open is held to its limit in every round, the fresh open
// (below) by its median.
//
// The fresh pair opens each file as the first thing a program just started does: every open runs
// in a process of its own (this program, started again with kFreshOpenOption), which sets its
// heap up as the program does, times the one open and reports the time, its page faults and
// the kernel's part of the time ("kernelms"). Every page such an open touches is touched for
// the first time; on a virtual machine that hands freed memory back to its host, a page the
// host has to supply again costs far more than clearing it, so the fresh times spread with the
// memory an open touches. The host takes back what lay free for a second or two, so the first
// process after a pause (another benchmark's round, a file written) paid for that round's
// side whatever the other side had left: each round therefore starts with one untimed fresh
// open of its own side, and both sides' timed opens find the memory as a run of opens leaves
// it. One fresh open can be run by hand (to profile it) after writing its
// file with --write-file: bench_document --write-file ours|peer <file>, then
// bench_document --fresh-open ours|peer <file>.
#include "bench/minorfaults.h"
#include "bench/output/benchbytes.h"
#include "bench/output/ratioreport.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gpolyline.h"
#include "platform/core/processheap.h"

#include <benchmark/benchmark.h>

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kDrawingItems = 100000;
constexpr int kPointsPerItem = 4;
// Rounds of the open and its peer: the limit holds in each, so more of them than elsewhere.
constexpr int kOpenRounds = 12;
// Untimed opens before the timed ones.
constexpr int kFirstOpens = 2;
// Opens in processes of their own per round of the fresh pair, after one untimed.
constexpr int kFreshOpens = 3;
// The option that makes this program one fresh open: the option, the side, the file.
constexpr const char* kFreshOpenOption = "--fresh-open";
constexpr const char* kOursSide = "ours";
constexpr const char* kPeerSide = "peer";
constexpr const char* kOwnProgram = "/proc/self/exe";
// The option that only writes the file of a side (the side, the file), so that one fresh open
// can be run and profiled by hand: --fresh-open with the same side and file.
constexpr const char* kWriteFileOption = "--write-file";

// The page faults per open, beside the time.
void CountFaults(benchmark::State& state, long nFaultsBefore)
{
    state.counters["faults"] = benchmark::Counter(static_cast<double>(benchsupport::MinorFaults() - nFaultsBefore),
                                                  benchmark::Counter::kAvgIterations);
}

// The page faults per untimed first open.
void CountFirstFaults(benchmark::State& state, long nFaults)
{
    state.counters["firstfaults"] = static_cast<double>(nFaults) / kFirstOpens;
}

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
    const long nFirstFaults = benchsupport::MinorFaults();
    for (int i = 0; i < kFirstOpens; ++i)
        doc.OnOpenDocument(path.c_str());
    CountFirstFaults(state, benchsupport::MinorFaults() - nFirstFaults);
    const long nFaults = benchsupport::MinorFaults();
    for (auto _ : state)
        if (!doc.OnOpenDocument(path.c_str()))
            state.SkipWithError("open failed");
    CountFaults(state, nFaults);
    state.SetItemsProcessed(state.iterations() * n);
    std::filesystem::remove(path);
}
BENCHMARK(BM_OpenDrawing)->Arg(kDrawingItems)->Unit(benchmark::kMillisecond)->Repetitions(kOpenRounds);

bool ReadPeerFile(const QString& path);

// What a fresh open reports: its time and page faults.
struct FreshOpen {
    double dMilliseconds = -1.0;
    long nFaults = 0;
    // The time the kernel spent for the open: mostly mapping and clearing the pages it touched
    // first, which is what sets a fresh open apart from a later one.
    double dKernelMilliseconds = 0.0;
};

// The kernel's time for this process so far, in milliseconds.
double KernelMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_stime.tv_sec) * 1e3 + static_cast<double>(usage.ru_stime.tv_usec) / 1e3;
}

// One open as the whole work of this process (kFreshOpenOption); prints its FreshOpen.
int RunFreshOpen(const std::string& side, const std::string& path)
{
    const long nFaults = benchsupport::MinorFaults();
    const double dKernelBefore = KernelMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    bool bOpened = false;
    if (side == kOursSide) {
        COrvantaDoc doc;
        bOpened = doc.OnOpenDocument(path.c_str()) != FALSE;
    } else {
        bOpened = ReadPeerFile(QString::fromStdString(path));
    }
    const std::chrono::duration<double, std::milli> time = std::chrono::steady_clock::now() - start;
    std::printf("%.6f %ld %.3f\n", time.count(), benchsupport::MinorFaults() - nFaults,
                KernelMilliseconds() - dKernelBefore);
    return bOpened ? 0 : 1;
}

// Runs this program again for one fresh open of path; dMilliseconds < 0 when it failed.
FreshOpen SpawnFreshOpen(const char* side, const std::string& path)
{
    FreshOpen result;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    char* const args[] = {const_cast<char*>(kOwnProgram), const_cast<char*>(kFreshOpenOption),
                          const_cast<char*>(side), const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    const int nSpawned = posix_spawn(&child, kOwnProgram, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    if (nSpawned != 0)
        return result;
    int nStatus = 0;
    waitpid(child, &nStatus, 0);
    if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0 ||
        std::sscanf(text.c_str(), "%lf %ld %lf", &result.dMilliseconds, &result.nFaults,
                    &result.dKernelMilliseconds) != 3)
        result.dMilliseconds = -1.0;
    return result;
}

// Fresh opens of a file of n items, written by writeFile, each in a process of its own.
template <class WRITE>
void RunFreshOpens(benchmark::State& state, const char* side, WRITE writeFile)
{
    const int n = static_cast<int>(state.range(0));
    const std::string path = BenchPath(side);
    writeFile(path, n);
    if (SpawnFreshOpen(side, path).dMilliseconds < 0.0) {
        state.SkipWithError("fresh open failed");
        return;
    }
    long nFaults = 0;
    double dKernelMilliseconds = 0.0;
    for (auto _ : state) {
        const FreshOpen open = SpawnFreshOpen(side, path);
        if (open.dMilliseconds < 0.0) {
            state.SkipWithError("fresh open failed");
            break;
        }
        state.SetIterationTime(open.dMilliseconds / 1000.0);
        nFaults += open.nFaults;
        dKernelMilliseconds += open.dKernelMilliseconds;
    }
    state.counters["faults"] = benchmark::Counter(static_cast<double>(nFaults), benchmark::Counter::kAvgIterations);
    state.counters["kernelms"] = benchmark::Counter(dKernelMilliseconds, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * n);
    std::filesystem::remove(path);
}

// The peer's file: the item count, then each item's point count and points.
bool WritePeerFile(const QString& path, int n)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out << qint32(n);
    for (int i = 0; i < n; ++i) {
        BenchPoint points[kPointsPerItem];
        ItemPoints(i, points);
        out << qint32(kPointsPerItem);
        for (const BenchPoint& point : points)
            out << point.x << point.y << point.nType;
    }
    return file.commit();
}

// Reads the peer's file into one point list per item; FALSE when it cannot be opened.
bool ReadPeerFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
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
    return true;
}

// The file of a side, as its fresh benchmark writes it (kWriteFileOption).
int WriteSideFile(const std::string& side, const std::string& path)
{
    if (side == kOursSide) {
        SaveDrawingFile(path, kDrawingItems);
        return 0;
    }
    return WritePeerFile(QString::fromStdString(path), kDrawingItems) ? 0 : 1;
}

void BM_QDataStreamSave(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QString path = QString::fromStdString(BenchPath("qt"));
    for (auto _ : state)
        if (!WritePeerFile(path, n))
            state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations() * n);
    QFile::remove(path);
}
BENCHMARK(BM_QDataStreamSave)->Arg(kDrawingItems)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

void BM_QDataStreamOpen(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QString path = QString::fromStdString(BenchPath("qt"));
    WritePeerFile(path, n);
    const long nFirstFaults = benchsupport::MinorFaults();
    for (int i = 0; i < kFirstOpens; ++i)
        ReadPeerFile(path);
    CountFirstFaults(state, benchsupport::MinorFaults() - nFirstFaults);
    const long nFaults = benchsupport::MinorFaults();
    for (auto _ : state)
        if (!ReadPeerFile(path))
            state.SkipWithError("open failed");
    CountFaults(state, nFaults);
    state.SetItemsProcessed(state.iterations() * n);
    QFile::remove(path);
}
BENCHMARK(BM_QDataStreamOpen)->Arg(kDrawingItems)->Unit(benchmark::kMillisecond)->Repetitions(kOpenRounds);

void BM_OpenDrawingFresh(benchmark::State& state)
{
    RunFreshOpens(state, kOursSide, [](const std::string& path, int n) { SaveDrawingFile(path, n); });
}
BENCHMARK(BM_OpenDrawingFresh)
    ->Arg(kDrawingItems)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kFreshOpens)
    ->Repetitions(kOpenRounds);

void BM_QDataStreamOpenFresh(benchmark::State& state)
{
    RunFreshOpens(state, kPeerSide,
                  [](const std::string& path, int n) { WritePeerFile(QString::fromStdString(path), n); });
}
BENCHMARK(BM_QDataStreamOpenFresh)
    ->Arg(kDrawingItems)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kFreshOpens)
    ->Repetitions(kOpenRounds);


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
    // As the program sets its heap up at its start.
    platform::SetUpProcessHeap();
    if (argc == 4 && std::strcmp(argv[1], kFreshOpenOption) == 0)
        return RunFreshOpen(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], kWriteFileOption) == 0)
        return WriteSideFile(argv[2], argv[3]);
    return benchratio::RunWithRatios(argc, argv,
                                     {
                                         {"BM_SaveDrawing", "BM_QDataStreamSave", 1.2},
                                         {"BM_OpenDrawing", "BM_QDataStreamOpen", 1.5, true},
                                         // A fresh round's time carries what the host charges
                                         // for memory it takes back and hands out again (one
                                         // open in a few dozen has taken 400 ms, nearly all in
                                         // the kernel): held to the limit by its median.
                                         {"BM_OpenDrawingFresh", "BM_QDataStreamOpenFresh", 1.5},
                                         {"BM_SaveDrawing", "BM_CopyDrawingBytes", 10.0},
                                         {"BM_OpenDrawing", "BM_ReadDrawingBytes", 10.0},
                                     });
}
