/*
 * Supplies the text, the font set-up and the typesetting loop for text engine benchmarks. The text
 * is generated once and kept in two matching forms: cells for the formatter, cut into blocks, and
 * Unicode paragraphs. EngineFonts writes a profile and a width file into a folder of its own,
 * points the engine at them, and removes the folder when it is destroyed. TypesetBlock feeds one
 * block to the formatter in as many passes as it takes and counts the lines that come out.
 */
#include "bench/textengine/benchtext.h"

#include "outside/quillan1/widthfile.h"
#include "outside/quillan2/tarvopath.h"
#include "platform/core/globalmem.h"
#include "textengine/include/fontinstall.h"
#include "textengine/include/publicrectformat.h"

#include "tests/textengine/support/testhost.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <iconv.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>

namespace benchtext {

namespace {

constexpr size_t kTextBytes = 1 << 20;
// Checked only after a whole paragraph, so a block may run past this figure but never splits a
// paragraph.
constexpr size_t kBlockCells = 4000;
constexpr char kLatinFile[] = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

QString FromGbk(const std::string& bytes)
{
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    // Twice the input is enough for this text: a two-byte character becomes three bytes of UTF-8
    // and a letter stays one. 100 hanzi take 300 bytes of the 404 reserved.
    std::string out(bytes.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    char* to = out.data();
    size_t nIn = bytes.size();
    size_t nOut = out.size();
    iconv(cd, &in, &nIn, &to, &nOut);
    iconv_close(cd);
    // iconv lowers nOut as it writes, so the difference is the length actually produced.
    return QString::fromUtf8(out.data(), qsizetype(out.size() - nOut));
}

// Paragraphs of hanzi (GB2312 level 1) with Chinese commas and stops, and Latin words.
std::vector<Block> MakeText()
{
    std::mt19937 random(25);
    std::vector<Block> blocks(1);
    size_t total = 0;
    const auto startBlock = [](Block& b) {
        // Assigns the whole cell list, so it must run before characters are added. Each block
        // carries its own fonts and sizes and can be typeset alone.
        b.cells = {Cmd(TC_FONT, 0x0000), Cmd(TC_FONT, 0x0800), Cmd(TC_XSIZE, 42), Cmd(TC_YSIZE, 42)};
    };
    startBlock(blocks.back());
    while (total < kTextBytes) {
        Block& block = blocks.back();
        std::string gbk;
        const int length = 200 + int(random() % 400);
        // Counts characters, not bytes. Runs are added whole, so a paragraph can pass its drawn
        // length by up to 23 characters.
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
                    // The cell holds both bytes in one word, lead byte high; the string gets the
                    // same bytes in that order, which keeps the two forms equal.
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
        // The line end exists only in the cells; neither the paragraph string nor the byte counts
        // include it.
        block.cells.push_back(Cmd(TC_LINEEND));
        block.paragraphs.push_back(FromGbk(gbk));
        block.bytes += gbk.size();
        total += gbk.size();
        if (block.cells.size() >= kBlockCells) {
            // Growing the vector may move its elements, so the reference block must not be used
            // after this.
            blocks.emplace_back();
            startBlock(blocks.back());
        }
    }
    // A block opened just as the total was reached holds only its starting commands and is
    // dropped.
    if (blocks.back().paragraphs.empty())
        blocks.pop_back();
    return blocks;
}

} // namespace

const std::vector<Block>& Text()
{
    // Built on the first call and shared afterwards, so a first call inside a timed loop would
    // include the generation.
    static const std::vector<Block> text = MakeText();
    return text;
}

// The process id keeps benchmarks running at the same time out of each other's folder.
EngineFonts::EngineFonts() : m_dir(std::filesystem::temp_directory_path() / ("textengine_bench_" + std::to_string(getpid())))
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
    // The profile and the width file are both written before the engine is pointed at them and its
    // table is set up.
    SetProfileName((m_dir / "qxfont.ini").string().c_str());
    InitWideTable();
}

EngineFonts::~EngineFonts() { std::filesystem::remove_all(m_dir); }

// The drawing program's way: one interface object per block, the rest of a full rectangle
// typeset again as the next block.
int TypesetBlock(const Cells& cells, int width)
{
    TestHost host(cells);
    int lines = 0;
    for (int before = 0; TestHost::Remaining(REMAINING_COUNT) > 0;) {
        // Stops when a pass consumed nothing, which would otherwise repeat for ever. The first
        // pass always runs, as before starts at 0 and the loop needs more than 0 cells left.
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
        // Each line of output has one such record, so counting them counts the lines; later passes
        // add to the same total.
        for (int i = 0; i < format.GetDestLength(); ++i)
            lines += out[i].code == TC_LINERECORD;
        GlobalUnlock(h);
        GlobalFree(h);
    }
    return lines;
}

} // namespace benchtext
