// 1 MB of mixed Chinese and Latin text (GBK bytes), in blocks of about 4,000 cells, typeset
// (a) at the width 0x7FFF, as the drawing program sets its paragraphs, and (b) in a column of
// 30 ems; lines and bytes per second. The peer is QTextLayout breaking the same paragraphs at
// the same width, with the same fonts (Liberation Sans, AR PL UMing) at the same em (108
// engine units, taken as 108 pixels).
#include "outside/quillan1/widthfile.h"
#include "outside/quillan2/tarvopath.h"
#include "platform/core/globalmem.h"
#include "textengine/include/fontinstall.h"
#include "textengine/include/publicrectformat.h"

#include "tests/textengine/support/testhost.h"

#include <QFont>
#include <QGuiApplication>
#include <QTextLayout>

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <iconv.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t kTextBytes = 1 << 20;
constexpr size_t kBlockCells = 4000;
constexpr int kEm = 108;                 // 42 quarter points in engine units
constexpr int kWideLine = 0x7FFF;
constexpr int kColumn = 30 * kEm;
constexpr char kLatinFile[] = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// One block: the cells the engine is given and the same text as paragraphs for Qt.
struct Block {
    Cells cells;
    std::vector<QString> paragraphs;
    size_t bytes = 0;
};

QString FromGbk(const std::string& bytes)
{
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    std::string out(bytes.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    char* to = out.data();
    size_t nIn = bytes.size();
    size_t nOut = out.size();
    iconv(cd, &in, &nIn, &to, &nOut);
    iconv_close(cd);
    return QString::fromUtf8(out.data(), qsizetype(out.size() - nOut));
}

// Paragraphs of hanzi (GB2312 level 1) with Chinese commas and stops, and Latin words.
std::vector<Block> MakeText()
{
    std::mt19937 random(25);
    std::vector<Block> blocks(1);
    size_t total = 0;
    const auto startBlock = [](Block& b) {
        b.cells = {Cmd(TC_FONT, 0x0000), Cmd(TC_FONT, 0x0800), Cmd(TC_XSIZE, 42), Cmd(TC_YSIZE, 42)};
    };
    startBlock(blocks.back());
    while (total < kTextBytes) {
        Block& block = blocks.back();
        std::string gbk;
        const int length = 200 + int(random() % 400);
        for (int n = 0; n < length;) {
            if (random() % 4 == 0) {
                const int letters = 2 + int(random() % 8);
                for (int i = 0; i < letters; ++i, ++n) {
                    const char c = char('a' + random() % 26);
                    block.cells.push_back(Ch(BYTE(c)));
                    gbk += c;
                }
                block.cells.push_back(Ch(' '));
                gbk += ' ';
                ++n;
            } else {
                const int hanzi = 4 + int(random() % 20);
                for (int i = 0; i < hanzi; ++i, ++n) {
                    const WORD c = WORD((0xB0 + random() % 40) << 8 | (0xA1 + random() % 94));
                    block.cells.push_back(Ch(c));
                    gbk += char(c >> 8);
                    gbk += char(c & 0xFF);
                }
                const WORD mark = random() % 3 ? 0xA3AC : 0xA1A3;  // ， or 。
                block.cells.push_back(Ch(mark));
                gbk += char(mark >> 8);
                gbk += char(mark & 0xFF);
                ++n;
            }
        }
        block.cells.push_back(Cmd(TC_LINEEND));
        block.paragraphs.push_back(FromGbk(gbk));
        block.bytes += gbk.size();
        total += gbk.size();
        if (block.cells.size() >= kBlockCells) {
            blocks.emplace_back();
            startBlock(blocks.back());
        }
    }
    if (blocks.back().paragraphs.empty())
        blocks.pop_back();
    return blocks;
}

const std::vector<Block>& Text()
{
    static const std::vector<Block> text = MakeText();
    return text;
}

// A font folder with the width file of Liberation Sans as font 0, made from the font's own
// advances at a 96-pixel em, and the engine profile that names it.
class EngineFonts {
public:
    EngineFonts() : m_dir(std::filesystem::temp_directory_path() / ("textengine_bench_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_dir / "Wide");
        std::ofstream(m_dir / "qxfont.ini") << "[Kestravon]\nFNTNUM = 0\n";
        WIDTHFILE file;
        file.strFaceName = "Liberation Sans";
        file.strPSName = "LiberationSans";
        FT_Library library;
        FT_Face face;
        FT_Init_FreeType(&library);
        if (FT_New_Face(library, kLatinFile, 0, &face) == 0) {
            for (unsigned c = 32; c < 127; ++c)
                if (FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_SCALE) == 0)
                    file.byWidths[c] = BYTE(std::lround(face->glyph->metrics.horiAdvance * 96.0 / face->units_per_EM));
            FT_Done_Face(face);
        }
        FT_Done_FreeType(library);
        const std::string wide = (m_dir / "Wide" / (WidthFileBase(0).str() + ".WID")).string();
        WriteWidthFile(wide.c_str(), file);
        SetProfileName((m_dir / "qxfont.ini").string().c_str());
        InitWideTable();
    }
    ~EngineFonts() { std::filesystem::remove_all(m_dir); }

private:
    std::filesystem::path m_dir;
};

// The drawing program's way: one interface object per block, the rest of a full rectangle
// typeset again as the next block.
int TypesetBlock(const Cells& cells, int width)
{
    TestHost host(cells);
    int lines = 0;
    for (int before = 0; TestHost::Remaining(REMAINING_COUNT) > 0;) {
        if (before == TestHost::Remaining(REMAINING_COUNT))
            break;  // nothing more found room
        before = TestHost::Remaining(REMAINING_COUNT);
        PROCS procs{&TestHost::UngetChars, &TestHost::GetChar, &TestHost::ReadBlock, &TestHost::Remaining};
        PLACERECT place{0, 0, width, 0x7FFF, 0, 1};
        BLKATTR attr;
        OPBLOCK marks;
        LINEENV env;
        env.m_nLineGap = 0;
        PUBLICRECTFORMAT format(&procs, &place, &attr, &marks, &env, 42);
        format.SetPlaceRect(place);
        FORMATPARAM param;
        format.DoFormat(&param);
        format.EndFormat();
        HGLOBAL h = format.GetDestHandle();
        if (!h)
            break;
        const auto* out = static_cast<const TEXT*>(GlobalLock(h));
        for (int i = 0; i < format.GetDestLength(); ++i)
            lines += out[i].code == TC_LINERECORD;
        GlobalUnlock(h);
        GlobalFree(h);
    }
    return lines;
}

void BM_Engine(benchmark::State& state)
{
    static EngineFonts fonts;
    const int width = int(state.range(0));
    size_t lines = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        for (const Block& block : Text()) {
            lines += size_t(TypesetBlock(block.cells, width));
            bytes += block.bytes;
        }
    }
    state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(double(bytes) / 1e6, benchmark::Counter::kIsRate);
}

void BM_QTextLayout(benchmark::State& state)
{
    const qreal width = qreal(state.range(0));
    QFont font;
    font.setFamilies({"Liberation Sans", "AR PL UMing CN"});
    font.setPixelSize(kEm);
    size_t lines = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        for (const Block& block : Text()) {
            for (const QString& paragraph : block.paragraphs) {
                QTextLayout layout(paragraph, font);
                layout.beginLayout();
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                    line.setLineWidth(width);
                    ++lines;
                }
                layout.endLayout();
            }
            bytes += block.bytes;
        }
    }
    state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(double(bytes) / 1e6, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Engine)->Arg(kWideLine)->Arg(kColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTextLayout)->Arg(kWideLine)->Arg(kColumn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
