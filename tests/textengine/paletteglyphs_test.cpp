// The palette's glyphs in GBK_S: every code a palette set can send draws ink through the 16 x 16
// glyph output, and no two codes draw the same glyph.
#include "outside/quillan1/pwnumbercodes.h"
#include "outside/quillan2/glyphraster.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/gdi/font.h"
#include "tests/textengine/effectcanvas.h"
#include "textengine/display/extcharcodes.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Every code of every set: the grid cells' codes and all numeral codes, plain and bold.
std::vector<WORD> PaletteCodes()
{
    // The set merges codes that several cells or groups share and keeps them in ascending order.
    // Without that, a repeated code would be reported below as drawing the same glyph as itself.
    std::set<WORD> codes;
    for (UINT set = EXTSET_FIRST; set <= EXTSET_LAST; ++set)
        for (int cell = 0; cell < ExtSetCells(set); ++cell) {
            WORD cellCodes[EXTCELL_MAXCODES];
            const int n = GetExtCellCodes(set, cell, cellCodes);
            // Leaves out the first and the last code of the cell: with n = 3 only cellCodes[1]
            // goes in, with n = 2 nothing. n must be at least 2, or the range would run backwards.
            codes.insert(cellCodes + 1, cellCodes + n - 1);
        }
    for (int g = 0; g < PWGLYPH_GROUPS; ++g)
        for (int ch = 0; ch < PWCHAR_COUNT; ++ch) {
            codes.insert(PWGlyphCode(g, ch));
            codes.insert(WORD(PWGlyphCode(g, ch) + PWCODE_BOLDSTEP));
        }
    return std::vector<WORD>(codes.begin(), codes.end());
}

LOGFONT GbksLogFont(int nHeight)
{
    LOGFONT lf;
    // A negative height asks GDI for the em height rather than the cell height.
    lf.lfHeight = -nHeight;
    std::strncpy(lf.lfFaceName, GBKS_FACENAME, LF_FACESIZE - 1);
    return lf;
}

TEST(PaletteGlyphs, EveryCodeDrawsInkInItsSquare)
{
    NeedQtFontApplication();
    constexpr int kSquare = 22;
    LOGFONT lf = GbksLogFont(kSquare);
    CFont font;
    ASSERT_NE(TarvoExtCreateFont(&lf, nullptr, TARVO_GLYPHBITS, TARVO_GLYPHBITS, &font), nullptr);
    // Drawing at (2, 2) on a 26 x 26 canvas leaves a margin of 2 pixels on every side, where ink
    // that leaves the square can be counted.
    EffectCanvas canvas(kSquare + 4, kSquare + 4);
    canvas.dc.SetTextColor(RGB(0, 0, 0));
    const std::vector<WORD> codes = PaletteCodes();
    // 217 codes of the grid sets, 51 fraction halves and 696 numeral codes, the last two each
    // also bold.
    EXPECT_EQ(codes.size(), 217u + 2 * (51 + 696));
    for (WORD code : codes) {
        // Wipes the previous glyph, whose ink would otherwise count for this code too.
        canvas.Fill(RGB(255, 255, 255));
        TarvoExtTextOut(canvas.dc.GetSafeHdc(), 2, 2, kSquare, code, HFONT(font));
        const QImage image = canvas.Image();
        int ink = 0, outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) >= 128)
                    continue;
                ++ink;
                // The square covers pixels 2 to 23 both ways.
                const bool bInSquare = x >= 2 && y >= 2 && x < 2 + kSquare && y < 2 + kSquare;
                outside += bInSquare ? 0 : 1;
            }
        EXPECT_GT(ink, 4) << std::hex << code;
        EXPECT_EQ(outside, 0) << std::hex << code;
    }
}

TEST(PaletteGlyphs, NoTwoCodesDrawTheSameGlyph)
{
    NeedQtFontApplication();
    EffectCanvas canvas(8, 8);
    LOGFONT lf = GbksLogFont(48);
    CFont font;
    ASSERT_NE(TarvoExtCreateFont(&lf, nullptr, 0, 0, &font), nullptr);
    CFont* pOld = canvas.dc.SelectObject(&font);
    std::map<std::string, WORD> seen;
    for (WORD code : PaletteCodes()) {
        GLYPHMETRICS gm;
        // The call without a buffer returns the size in bytes; the second call fills a buffer of
        // that size.
        const DWORD need = TarvoGetGlyphOutline(canvas.dc.GetSafeHdc(), code, GGO_BITMAP, &gm, nullptr, 0, nullptr);
        ASSERT_NE(need, GDI_ERROR) << std::hex << code;
        std::string key(need, '\0');
        TarvoGetGlyphOutline(canvas.dc.GetSafeHdc(), code, GGO_BITMAP, &gm, nullptr, need, key.data());
        // Equal bitmap bytes don't prove equal glyphs: the same dot may sit high or low in the
        // square. Box size and origin therefore belong to the key.
        key += std::to_string(gm.gmBlackBoxX) + "x" + std::to_string(gm.gmBlackBoxY) + "@" +
               std::to_string(gm.gmptGlyphOrigin.x) + "," + std::to_string(gm.gmptGlyphOrigin.y);
        // emplace keeps the existing entry, so on a clash it->second is the earlier code.
        const auto [it, bNew] = seen.emplace(key, code);
        EXPECT_TRUE(bNew) << std::hex << code << " draws as " << it->second;
    }
    // The font is destroyed before the canvas, so it must leave the DC first.
    canvas.dc.SelectObject(pOld);
}

} // namespace
