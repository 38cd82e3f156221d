// The image engine on synthetic pictures of 1,000², 2,000² and 4,000² pixels: the relief, the
// patterns and the contours, each of which must take time in proportion to the pixels (the
// complexity fit reports it). BM_ReliefFromFile reads a 4,000² BMP and makes its relief;
// BM_ImageMagickGrey runs ImageMagick on the same file, reading it and writing it as grey PGM
// (skipped when ImageMagick is not installed), as the yardstick of a whole-picture pass.
//
// Every size is made once untimed before the timed run, and the heap keeps what it is given
// back: the first touch of a page the process never had costs far more than the generators'
// own work on some machines (tens of microseconds a page in a virtual machine), so a cold run
// measures how much fresh memory the system hands out, not the generator.
#include "Dudoviza/generators/dibrelievo.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "outside/general/imagefile.h"
#include "outside/general/memblock.h"

#include "bench/keptheap.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A smooth grey landscape with round dark spots: reliefs rarely merge, contours stay a
// fixed share of the pixels.
int Landscape(int x, int y)
{
    const double g = 128 + 100 * std::sin(x / 37.0) * std::cos(y / 53.0);
    const int cx = x % 80 - 40, cy = y % 80 - 40;
    return cx * cx + cy * cy < 400 ? 20 : static_cast<int>(g);
}

BYTE* MakePicture(int n)
{
    const size_t nRow = AlignRowBytes(static_cast<long long>(n) * 24);
    auto* p = static_cast<BYTE*>(StaticAlloc(static_cast<DWORD>(nRow * n), 1, TRUE));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            BYTE* q = p + y * nRow + x * 3;
            q[0] = q[1] = q[2] = static_cast<BYTE>(Landscape(x, y));
        }
    return p;
}

// A fresh engine for every run; making the picture, the warm-up run and deleting the results
// are not timed. make returns the generator's result as an owning pointer.
template <class Make>
void RunOnPicture(benchmark::State& state, Make make)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CDibRelievo engine;
        engine.SetPixels(MakePicture(n), n, n, 1.0, 1.0);
        make(engine).reset();
        state.ResumeTiming();
        auto result = make(engine);
        state.PauseTiming();
        result.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(static_cast<std::int64_t>(n) * n);
}

void BM_ImageRelief(benchmark::State& state)
{
    RunOnPicture(state, [](CDibRelievo& engine) {
        return std::unique_ptr<CGroupItem>(engine.MakeImageRelief(ImageReliefParams()));
    });
}

void BM_DashPattern(benchmark::State& state)
{
    RunOnPicture(state, [](CDibRelievo& engine) {
        ImageLineParams params;
        params.nPointSpace = params.nLineSpace = 6;
        return std::unique_ptr<CGroupItem>(engine.MakeImagePattern(params));
    });
}

void BM_MultiLinePattern(benchmark::State& state)
{
    RunOnPicture(state, [](CDibRelievo& engine) {
        return std::unique_ptr<CPolyLine>(engine.MakeMultiLinePattern(MultiLineParams()));
    });
}

void BM_Deflection(benchmark::State& state)
{
    RunOnPicture(state, [](CDibRelievo& engine) {
        DeflectionParams params;
        params.dHatchSpace = 3.0;
        return std::unique_ptr<CPolyLine>(engine.MakeDeflection(params));
    });
}

void BM_ImageContours(benchmark::State& state)
{
    RunOnPicture(state, [](CDibRelievo& engine) {
        return std::unique_ptr<CGroupItem>(engine.MakeImageContours());
    });
}

#define IMAGE_SIZES ->Arg(1000)->Arg(2000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)
BENCHMARK(BM_ImageRelief) IMAGE_SIZES;
BENCHMARK(BM_DashPattern) IMAGE_SIZES;
BENCHMARK(BM_MultiLinePattern) IMAGE_SIZES;
BENCHMARK(BM_Deflection) IMAGE_SIZES;
BENCHMARK(BM_ImageContours) IMAGE_SIZES;
#undef IMAGE_SIZES

constexpr int kFileSide = 4000;

// The 4,000² picture as a BMP file in the temporary folder, written once.
const std::string& PictureFile()
{
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string p = std::string(tmp != nullptr ? tmp : "/tmp") + "/vellumet_bench_relief.bmp";
        const int n = kFileSide;
        const size_t nRow = AlignRowBytes(static_cast<long long>(n) * 24);
        std::FILE* f = std::fopen(p.c_str(), "wb");
        if (f == nullptr)
            return std::string();
        const auto put = [f](unsigned v, int nBytes) {
            for (int i = 0; i < nBytes; ++i)
                std::fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f);
        };
        const unsigned nPixels = static_cast<unsigned>(nRow * n);
        std::fputs("BM", f);
        for (unsigned v : {54 + nPixels, 0u, 54u, 40u, unsigned(n), unsigned(n)})
            put(v, 4);
        put(1, 2);
        put(24, 2);
        for (unsigned v : {0u, nPixels, 2835u, 2835u, 0u, 0u})
            put(v, 4);
        std::string row(nRow, '\0');
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x)
                row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = static_cast<char>(Landscape(x, y));
            std::fwrite(row.data(), 1, row.size(), f);
        }
        std::fclose(f);
        return p;
    }();
    return path;
}

void BM_ReliefFromFile(benchmark::State& state)
{
    if (PictureFile().empty()) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    for (auto _ : state) {
        CDibRelievo engine;
        if (!engine.LoadImage(PictureFile().c_str())) {
            state.SkipWithError("the picture could not be read");
            return;
        }
        std::unique_ptr<CGroupItem> p(engine.MakeImageRelief(ImageReliefParams()));
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReliefFromFile)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ImageMagickGrey(benchmark::State& state)
{
    if (std::system("convert -version >/dev/null 2>&1") != 0) {
        state.SkipWithError("ImageMagick is not installed");
        return;
    }
    const std::string out = PictureFile() + ".pgm";
    const std::string command = "convert '" + PictureFile() + "' -colorspace Gray '" + out + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("ImageMagick failed");
            return;
        }
    }
    std::remove(out.c_str());
}
BENCHMARK(BM_ImageMagickGrey)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// No block is mapped apart below this size, so the warm-up run's pages serve the timed one.
constexpr int kMappedBlockFloor = 32 * 1024 * 1024;

} // namespace

int main(int argc, char** argv)
{
    mallopt(M_MMAP_THRESHOLD, kMappedBlockFloor);
    return benchsupport::RunKeepingHeap(argc, argv);
}
