// Text output. Curves: TurnIntoCurves of a text of 10,000 Latin characters (100 lines of 100),
// against FreeType opening the face once and loading and decomposing the same glyphs in a loop.
// PostScript: 1,000 texts of 100 characters written as text and as curves; the bytes each
// writes are reported as counters.
#include "Dudoviza/output/psexport.h"
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textitem.h"
#include "platform/core/file.h"
#include "platform/gdi/fontcatalog.h"
#include "textengine/include/commands.h"

#include "bench/keptheap.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstring>
#include <memory>
#include <vector>

namespace {

using Cells = std::vector<TEXT>;
constexpr int kLineChars = 100;
constexpr int kLineHeight = 60;
constexpr WORD kLatinLibraryFont = 0x1800;

// Lines of letters at typeset places, as the formatter leaves them.
Cells TypesetLines(int nLines)
{
    Cells cells{{TC_FONT, kLatinLibraryFont}, {TC_XSIZE, 42}, {TC_YSIZE, 42}};
    unsigned seed = 7;
    for (int line = 0; line < nLines; ++line) {
        cells.push_back({TC_LINERECORD, WORD((line + 1) * kLineHeight)});
        cells.push_back({0xFFE0, 20});
        cells.push_back({0, 3000});
        cells.push_back({TC_LINERECORD_END, 0});
        for (int c = 0; c < kLineChars; ++c) {
            seed = seed * 1103515245u + 12345u;
            cells.push_back({WORD(c * 30), WORD('A' + (seed >> 16) % 58)});
        }
    }
    cells.push_back({TC_LINEEND, 0});
    return cells;
}

void SetItemCells(CTextItem& item, const Cells& cells)
{
    item.m_hText = GlobalAlloc(GHND, sizeof(TEXT) * cells.size());
    CLockedCells block(item.m_hText);
    std::memcpy(block.Get(), cells.data(), sizeof(TEXT) * cells.size());
    item.m_nTextLen = int(cells.size());
    item.m_LineEnv.m_SimpleFont.SetFontLib(3);
    item.m_sizeText = CSize(3000, (int(cells.size()) / kLineChars + 1) * kLineHeight);
}

void BM_TurnIntoCurves(benchmark::State& state)
{
    CTextDefStyle style;
    CTextItem item;
    SetItemCells(item, TypesetLines(100));
    for (auto _ : state) {
        std::unique_ptr<CGItem> curves(item.TurnIntoCurves());
        benchmark::DoNotOptimize(curves.get());
        // Deleting the curves is the caller's work, measured apart.
        state.PauseTiming();
        curves.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TurnIntoCurves)->Unit(benchmark::kMillisecond);

// The same with the curves deleted in the timed loop, as a picture drawing them does.
void BM_TurnIntoCurvesAndDelete(benchmark::State& state)
{
    CTextDefStyle style;
    CTextItem item;
    SetItemCells(item, TypesetLines(100));
    for (auto _ : state) {
        std::unique_ptr<CGItem> curves(item.TurnIntoCurves());
        benchmark::DoNotOptimize(curves.get());
    }
}
BENCHMARK(BM_TurnIntoCurvesAndDelete)->Unit(benchmark::kMillisecond);

int CountPoints(const FT_Vector*, void* p)
{
    ++*static_cast<int*>(p);
    return 0;
}
int CountConic(const FT_Vector*, const FT_Vector*, void* p)
{
    ++*static_cast<int*>(p);
    return 0;
}
int CountCubic(const FT_Vector*, const FT_Vector*, const FT_Vector*, void* p)
{
    ++*static_cast<int*>(p);
    return 0;
}

// The peer: the same face opened once, each of the 10,000 glyphs loaded and decomposed.
void BM_FreeTypeDecompose(benchmark::State& state)
{
    CTextDefStyle style;
    WORD charSet = 0;
    CString chinese, latin = "Arial";
    CTextDefStyle::GetFontFaceName(charSet, 3, 0, chinese, latin);
    LOGFONT lf;
    std::strncpy(lf.lfFaceName, latin, LF_FACESIZE - 1);
    SYSTEMFONT font;
    if (!ResolveLogFont(lf, font)) {
        state.SkipWithError("no face");
        return;
    }
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    FT_New_Face(library, font.strFile, font.nFaceIndex, &face);
    const Cells cells = TypesetLines(100);
    FT_Outline_Funcs funcs{};
    funcs.move_to = &CountPoints;
    funcs.line_to = &CountPoints;
    funcs.conic_to = &CountConic;
    funcs.cubic_to = &CountCubic;
    for (auto _ : state) {
        int n = 0;
        for (const TEXT& c : cells) {
            if (c.code >= 0x8000 || c.value < 'A')
                continue;
            if (FT_Load_Glyph(face, FT_Get_Char_Index(face, c.value), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
                FT_Outline_Decompose(&face->glyph->outline, &funcs, &n);
        }
        benchmark::DoNotOptimize(n);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_FreeTypeDecompose)->Unit(benchmark::kMillisecond);

// 1,000 texts of one line of 100 characters, written as text or as curves.
void WriteTexts(benchmark::State& state, bool bCurves)
{
    CTextDefStyle style;
    std::vector<std::unique_ptr<CTextItem>> items;
    const Cells line = TypesetLines(1);
    for (int i = 0; i < 1000; ++i) {
        auto item = std::make_unique<CTextItem>();
        SetItemCells(*item, line);
        item->m_Matrix.Translate(i % 10 * 50.0, i / 10 * 8.0);
        items.push_back(std::move(item));
    }
    CPSExport exporter("bench.ps");
    exporter.m_bTextToCurves = bCurves ? 1 : 0;
    ULONGLONG bytes = 0;
    for (auto _ : state) {
        CMemFile file;
        for (auto& item : items)
            item->OutputPS(&file, 0, &exporter);
        bytes = file.GetLength();
    }
    state.counters["bytes"] = double(bytes);
}

void BM_PostScriptText(benchmark::State& state)
{
    WriteTexts(state, false);
}
BENCHMARK(BM_PostScriptText)->Unit(benchmark::kMillisecond);

void BM_PostScriptCurves(benchmark::State& state)
{
    WriteTexts(state, true);
}
BENCHMARK(BM_PostScriptCurves)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunKeepingHeap(argc, argv);
}
