// Barcodes as drawing items. Each benchmark makes 1,000 symbols of one symbology from 1,000
// different data: our record encodes each and builds it as a group of items (a rectangle a bar
// and, with readable characters, text items typeset in the barcode's font), against libzint
// encoding the same data into its vector form (rectangles and, with readable text, strings).
// The ratios asked of us: at most 3 without readable characters, at most 10 with them.
#include "Dudoviza/items/groupitem.h"
#include "bench/barcode/zintpeer.h"
#include "Dudoviza/text/pbarcodedlg.h"
#include "tests/support/textlibrarystartup.h"

#include "bench/keptheap.h"

#include <benchmark/benchmark.h>


#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSymbols = 1000;
constexpr int kCode128Chars = 10;

// Twelve-digit EAN-13 data and ten-character Code 128 data, from a fixed seed.
struct Data {
    std::vector<std::string> ean13;
    std::vector<std::string> code128;
    Data()
    {
        unsigned seed = 7;
        const auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return seed >> 16;
        };
        for (int i = 0; i < kSymbols; ++i) {
            std::string digits;
            for (int d = 0; d < 12; ++d)
                digits += char('0' + next() % 10);
            ean13.push_back(digits);
            std::string text;
            for (int c = 0; c < kCode128Chars; ++c)
                text += char('A' + next() % 26 + (c % 2 == 0 ? 0 : 'a' - 'A'));
            code128.push_back(text);
        }
    }
};

const Data& TheData()
{
    static const Data data;
    return data;
}

// The text engine as the program starts it: the machine's fonts, the style and width tables,
// in a folder of the benchmark's own process: runs side by side (an old build against a new
// one) must not write, read or remove each other's tables.
class CTextEngine {
public:
    CTextEngine() : m_startUp(m_folder.c_str()) {}
    ~CTextEngine()
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

private:
    std::string m_folder =
        (std::filesystem::temp_directory_path() / ("vellumet_bench_barcode_" + std::to_string(getpid()))).string();
    textsupport::CTextLibraryStartUp m_startUp;
};

void StartTextEngine()
{
    static CTextEngine engine;
}

void BuildOurs(CPBarCodeDlg& dlg, BOOL bReadable)
{
    dlg.m_bReadable = bReadable;
    CGroupItem group;
    dlg.BuildBarcodeItems(&group, nullptr);
    benchmark::DoNotOptimize(group.GetCount());
}

void BM_OursEAN13(benchmark::State& state)
{
    StartTextEngine();
    const BOOL bReadable = state.range(0) != 0;
    for (auto _ : state) {
        for (const std::string& data : TheData().ean13) {
            CPBarCodeDlg dlg(nullptr);
            dlg.SetBarcodeType(BARCODE_EAN13);
            dlg.m_strData = data.c_str();
            dlg.EncodeBarcode();
            BuildOurs(dlg, bReadable);
        }
    }
}
BENCHMARK(BM_OursEAN13)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OursCode128(benchmark::State& state)
{
    StartTextEngine();
    const BOOL bReadable = state.range(0) != 0;
    static const CString kStart = "(STARTB)";
    for (auto _ : state) {
        for (const std::string& data : TheData().code128) {
            CPBarCodeDlg dlg(nullptr);
            dlg.SetBarcodeType(BARCODE_CODE128);
            dlg.m_strData = kStart + data.c_str();
            dlg.m_nCode128Count = 1 + kCode128Chars;
            dlg.m_nCode128Len[0] = kStart.GetLength();
            for (int i = 1; i <= kCode128Chars; ++i)
                dlg.m_nCode128Len[i] = 1;
            dlg.EncodeBarcode();
            BuildOurs(dlg, bReadable);
        }
    }
}
BENCHMARK(BM_OursCode128)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ZintVectors(benchmark::State& state, int nSymbology, const std::vector<std::string>& data)
{
    const bool bReadable = state.range(0) != 0;
    for (auto _ : state)
        for (const std::string& d : data)
            benchmark::DoNotOptimize(zintpeer::EncodeVector(nSymbology, bReadable, d));
}

void BM_ZintEAN13(benchmark::State& state)
{
    ZintVectors(state, zintpeer::EAN, TheData().ean13);
}
BENCHMARK(BM_ZintEAN13)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ZintCode128(benchmark::State& state)
{
    ZintVectors(state, zintpeer::CODE128, TheData().code128);
}
BENCHMARK(BM_ZintCode128)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunKeepingHeap(argc, argv);
}
