// Text objects. Typeset: 100,000 characters (Latin words and GBK characters, 1,000 paragraphs)
// in ten text objects of 100 paragraphs, typeset by the text items through their character
// source, against the same formatter reading the same cells from plain arrays (the formatter
// takes at most about 16,000 cells in one block, so one object cannot hold them all).
// Keystroke: typing one character at the end of 10,000 characters (InsertChar, Typeset,
// CalcTextExtent), against one Typeset of that text. Start-up:
// the register's enumeration with its width files, against FreeType opening each listed face
// once and reading the advances of the 256 single-byte codes.
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/text/textsettings.h"
#include "platform/core/folders.h"
#include "platform/gdi/fontcatalog.h"
#include "textengine/include/publicrectformat.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Cells = std::vector<TEXT>;
constexpr RECT kRect{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT};
// One text is 100 paragraphs of 100 characters plus a line end each, four leading commands and one
// mark: 10,105 cells, under the formatter's block limit. Raising either of the first two counts
// brings a text nearer to it.
constexpr int kCharsPerParagraph = 100;
constexpr int kParagraphsPerText = 100;
constexpr int kTexts = 10;

// Paragraphs of Latin words and GBK characters (the common characters of GB2312 row 16 on).
Cells MakeText(int nParagraphs)
{
    // The font and size commands come first so that they apply from the first character on.
    Cells cells{{TC_FONT, 0x1800}, {TC_FONT, 0x0800}, {TC_XSIZE, 42}, {TC_YSIZE, 42}};
    unsigned seed = 1;
    for (int p = 0; p < nParagraphs; ++p) {
        for (int c = 0; c < kCharsPerParagraph; ++c) {
            // Unsigned arithmetic wraps by definition, so this sequence is the same on every call
            // and both sides typeset identical text.
            seed = seed * 1103515245u + 12345u;
            // Runs of ten alternate: c from 0 to 9 gives nine letters and a space, c from 10 to 19
            // gives ten GBK characters. A GBK value holds the lead byte (0xB0 to 0xD7) in its high
            // half and the trail byte (0xA1 to 0xFA) in its low half, so two zero remainders give
            // 0xB0A1.
            if ((c / 10) % 2 == 0)
                cells.push_back({0, WORD(c % 10 == 9 ? ' ' : 'a' + (seed >> 16) % 26)});
            else
                cells.push_back({0, WORD(((0xB0 + (seed >> 16) % 40) << 8) | (0xA1 + (seed >> 8) % 90))});
        }
        cells.push_back({TC_LINEEND, 0});
    }
    // Goes in before the last cell, the final line end, so the mark stands after the last
    // character but still inside the last paragraph.
    cells.insert(cells.end() - 1, {TC_POSMARK, POSMARK_START});
    return cells;
}

void SetItemCells(CTextItem& item, const Cells& cells)
{
    // The item keeps its text in a global block, and freeing the old one first lets the benchmarks
    // refill the same item in each iteration without leaking.
    if (item.m_hText)
        GlobalFree(item.m_hText);
    item.m_hText = GlobalAlloc(GHND, sizeof(TEXT) * cells.size());
    CLockedCells block(item.m_hText);
    std::memcpy(block.Get(), cells.data(), sizeof(TEXT) * cells.size());
    // The length is counted in cells, not bytes.
    item.m_nTextLen = int(cells.size());
}

// The peer host: the cells of a plain array, nothing dropped.
struct ArraySource {
    const Cells* pCells = nullptr;
    size_t position = 0;
};
// The four callbacks get no context argument, so their source has to be global. It must be set
// before formatting starts, and only one formatter can read at a time.
ArraySource g_array;

int ArrayUnget(TEXT*, int nCount)
{
    // Stops at the start of the array: ungetting 5 cells from position 3 goes back 3. The cell
    // passed in is not needed, as the array still holds it.
    g_array.position -= size_t(std::min<int>(nCount, int(g_array.position)));
    return 1;
}

int ArrayGet(TEXT* pCell)
{
    if (g_array.position >= g_array.pCells->size()) {
        // At the end only the code is set and the result is 0; the cell's value is left as it was.
        pCell->code = TC_TEXTEND;
        return 0;
    }
    *pCell = (*g_array.pCells)[g_array.position++];
    return 1;
}

int ArrayRead(void* pDest, int* pBytes, int bAdvance)
{
    // The byte count is the room on entry and the amount copied on return, in whole cells. With
    // room for 10 cells and 3 left, 3 are copied; at the end the count becomes 0 and the result is
    // still 1.
    const size_t n = std::min(g_array.pCells->size() - g_array.position, size_t(*pBytes) / sizeof(TEXT));
    std::memcpy(pDest, g_array.pCells->data() + g_array.position, n * sizeof(TEXT));
    *pBytes = int(n * sizeof(TEXT));
    // Without bAdvance the read is a look ahead, and the next read returns the same cells.
    if (bAdvance)
        g_array.position += n;
    return 1;
}

int ArrayRemaining(int)
{
    // The argument is ignored; the answer is the number of cells left whatever is asked.
    return int(g_array.pCells->size() - g_array.position);
}

LINEENV ItemLineEnv()
{
    // Taken from a fresh item, so the plain-array side starts with the same line settings as the
    // text items.
    return CTextItem().m_LineEnv;
}

void BM_TypesetItem(benchmark::State& state)
{
    const Cells text = MakeText(kParagraphsPerText);
    std::vector<CTextItem> items(kTexts);
    for (auto _ : state) {
        state.PauseTiming();
        // Refilled outside the timing, so each iteration typesets the raw cells and not the result
        // of the iteration before.
        for (CTextItem& item : items)
            SetItemCells(item, text);
        state.ResumeTiming();
        for (CTextItem& item : items) {
            item.Typeset(kRect);
            benchmark::DoNotOptimize(item.m_nTextLen);
        }
    }
}
BENCHMARK(BM_TypesetItem)->Unit(benchmark::kMillisecond);

void BM_TypesetPlainArray(benchmark::State& state)
{
    // One array per text, as the items hold one block each.
    const std::vector<Cells> texts(kTexts, MakeText(kParagraphsPerText));
    const LINEENV start = ItemLineEnv();
    for (auto _ : state) {
        for (const Cells& text : texts) {
            // Rewinds the shared source; otherwise the second pass over the texts would start at
            // the end of an array.
            g_array = ArraySource{&text, 0};
            PROCS procs{&ArrayUnget, &ArrayGet, &ArrayRead, &ArrayRemaining};
            PLACERECT place{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT, 0, 1};
            OPBLOCK block;
            block.Start.dwFlags = block.End.dwFlags = OPMARK_WRITTENBACK;
            BLKATTR attr;
            // The formatter gets a pointer to the environment, so each text has its own copy and
            // the starting values stay intact for the next.
            LINEENV env = start;
            PUBLICRECTFORMAT format(&procs, &place, &attr, &block, &env, 42);
            FORMATPARAM param;
            format.SetPlaceRect(place);
            format.DoFormat(&param);
            format.EndFormat();
            benchmark::DoNotOptimize(format.GetDestLength());
            // The output block is freed here by the caller, or each text would leave one behind.
            GlobalFree(format.GetDestHandle());
        }
    }
}
BENCHMARK(BM_TypesetPlainArray)->Unit(benchmark::kMillisecond);

void BM_KeystrokeAtEnd(benchmark::State& state)
{
    CTextDefStyle reg;
    const Cells text = MakeText(kParagraphsPerText);
    CTextSettings settings;
    settings.m_strLatinFont = "Book";
    settings.m_strChineseFont = "书宋";
    CTextItem item;
    for (auto _ : state) {
        state.PauseTiming();
        // Restoring the text each time keeps it at 10,000 characters; otherwise it would grow by
        // one with every iteration.
        SetItemCells(item, text);
        item.Typeset(kRect);
        state.ResumeTiming();
        item.InsertChar('a', settings);
        item.Typeset(kRect);
        item.CalcTextExtent();
        benchmark::DoNotOptimize(item.GetTextSize());
    }
}
BENCHMARK(BM_KeystrokeAtEnd)->Unit(benchmark::kMillisecond);

void BM_TypesetTenThousand(benchmark::State& state)
{
    const Cells text = MakeText(kParagraphsPerText);
    CTextItem item;
    for (auto _ : state) {
        state.PauseTiming();
        SetItemCells(item, text);
        // This untimed pass puts the item in the state the keystroke benchmark also starts from,
        // so the timed call typesets a text that has been typeset before.
        item.Typeset(kRect);
        state.ResumeTiming();
        item.Typeset(kRect);
        benchmark::DoNotOptimize(item.m_nTextLen);
    }
}
BENCHMARK(BM_TypesetTenThousand)->Unit(benchmark::kMillisecond);

void BM_StartUpFontStep(benchmark::State& state)
{
    const std::string folder = (std::filesystem::temp_directory_path() / "vellumet_bench_text").string();
    // Points the user data at a temporary folder. It is kept through all iterations and removed
    // after the loop, so files an earlier iteration leaves there are present for the later ones.
    platform::SetUserDataFolder(folder.c_str());
    for (auto _ : state) {
        CTextDefStyle reg;
        CTextDefStyle::EnumSystemFonts();
        benchmark::DoNotOptimize(CTextDefStyle::m_nFontStyles);
    }
    platform::SetUserDataFolder("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartUpFontStep)->Unit(benchmark::kMillisecond);

void BM_FreeTypeAdvances(benchmark::State& state)
{
    std::vector<SYSTEMFONT> fonts;
    // The list is made once, outside the timing; the loop measures only FreeType's work on the
    // faces.
    ListSystemFonts(fonts);
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    for (auto _ : state) {
        long total = 0;
        for (const SYSTEMFONT& font : fonts) {
            FT_Face face = nullptr;
            if (FT_New_Face(library, font.strFile, font.nFaceIndex, &face) != 0)
                continue;
            // A width of 0 means the same as the height, so glyphs load at 96 by 96 pixels and
            // advances come in 64ths of a pixel: an advance of 48 pixels adds 3072.
            FT_Set_Pixel_Sizes(face, 0, 96);
            // A code the face does not map gives glyph 0, the missing-glyph shape, which is loaded
            // and counted too.
            for (FT_ULong c = 0; c < 256; ++c)
                if (FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0)
                    total += face->glyph->advance.x;
            FT_Done_Face(face);
        }
        benchmark::DoNotOptimize(total);
    }
    FT_Done_FreeType(library);
}
BENCHMARK(BM_FreeTypeAdvances)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
