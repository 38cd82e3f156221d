// Font enumeration and the font queries of DCs over the machine's fonts (setup installs the
// Liberation, DejaVu and Chinese families these tests name).
#include "platform/gdi/dc.h"
#include "platform/gdi/fontcatalog.h"
#include "platform/gdi/fontenum.h"
#include "platform/gdi/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(FontEnum, EveryFamilyOnceAsTrueTypeWithItsCharacterSet)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateDC("display", nullptr, nullptr, nullptr));
    // The display name above is matched without regard to case, while a printer driver name is
    // refused.
    EXPECT_FALSE(CDC().CreateDC("WINSPOOL", nullptr, nullptr, nullptr));
    struct Seen {
        std::vector<std::string> faces;
        std::vector<int> charSets;
        int calls = 0;
    } seen;
    // The lambda captures nothing, so that it converts to a plain callback pointer; its state
    // travels through lParam instead.
    auto proc = [](const LOGFONT* lf, const NEWTEXTMETRIC* ntm, DWORD type, LPARAM lParam) -> int {
        auto* s = reinterpret_cast<Seen*>(lParam);
        ++s->calls;
        EXPECT_EQ(type, TRUETYPE_FONTTYPE);
        EXPECT_EQ(ntm->tmCharSet, lf->lfCharSet);
        s->faces.push_back(lf->lfFaceName);
        s->charSets.push_back(lf->lfCharSet);
        return 1;
    };
    // A null family name asks for all families, and the return value is the callback's last
    // answer.
    EXPECT_EQ(EnumFontFamilies(dc, nullptr, proc, reinterpret_cast<LPARAM>(&seen)), 1);
    std::vector<SYSTEMFONT> listed;
    ASSERT_TRUE(ListSystemFonts(listed));
    // The loop indexes both lists together, so a difference in size has to end the test here.
    ASSERT_EQ(seen.faces.size(), listed.size());
    for (size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(seen.faces[i], listed[i].strFaceName.str());
        EXPECT_TRUE(seen.charSets[i] == ANSI_CHARSET || seen.charSets[i] == GB2312_CHARSET
                    || seen.charSets[i] == SYMBOL_CHARSET);
    }
    // A callback that answers 0 stops the enumeration.
    seen = Seen();
    auto stop = [](const LOGFONT*, const NEWTEXTMETRIC*, DWORD, LPARAM lParam) -> int {
        ++reinterpret_cast<Seen*>(lParam)->calls;
        return 0;
    };
    EXPECT_EQ(EnumFontFamilies(dc, nullptr, stop, reinterpret_cast<LPARAM>(&seen)), 0);
    EXPECT_EQ(seen.calls, 1);
    // The stopping callback recorded no faces after the reset, so the last face can only come from
    // this call.
    EXPECT_EQ(EnumFontFamilies(dc, "Liberation Serif", proc, reinterpret_cast<LPARAM>(&seen)), 1);
    EXPECT_EQ(seen.faces.back(), "Liberation Serif");
}

TEST(FontEnum, FontsResolveByFaceAndCharacterSet)
{
    struct Case {
        const char* face;
        BYTE charSet;
        const char* resolved;
    };
    const Case cases[] = {
        {"Liberation Serif", ANSI_CHARSET, "Liberation Serif"},
        {"Arial", DEFAULT_CHARSET, "Liberation Sans"},
        {"宋体", GB2312_CHARSET, "AR PL UMing CN"},
        {"WenQuanYi Zen Hei", GB2312_CHARSET, "WenQuanYi Zen Hei"},
        {"WenQuanYi Zen Hei", ANSI_CHARSET, "WenQuanYi Zen Hei"},
        {"Liberation Serif", GB2312_CHARSET, "AR PL UMing CN"},
        {"No Such Face", ANSI_CHARSET, "Liberation Sans"},
        {"", GB2312_CHARSET, "AR PL UMing CN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + "/" + std::to_string(c.charSet));
        LOGFONT lf;
        std::strcpy(lf.lfFaceName, c.face);
        lf.lfCharSet = c.charSet;
        SYSTEMFONT font;
        ASSERT_TRUE(ResolveLogFont(lf, font));
        EXPECT_EQ(font.strFaceName.str(), c.resolved);
    }
}

TEST(FontEnum, CharWidthsFollowHeightAndMappingAndFontDataReadsTables)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    int widths[3] = {};
    EXPECT_TRUE(dc.GetCharWidth('A', 'C', widths)) << "the DC's default font measures too";
    CFont font;
    LOGFONT lf;
    std::strcpy(lf.lfFaceName, "Liberation Mono");
    // A negative height sets the em size rather than the cell height, which makes the width 1229 *
    // 96 / 2048 = 57.6, rounded to 58.
    lf.lfHeight = -96;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CFont* pOld = dc.SelectObject(&font);
    ASSERT_TRUE(dc.GetCharWidth('A', 'C', widths));
    // A monospaced em of 96 pixels: 1229 of 2048 units.
    EXPECT_EQ(widths[0], 58);
    EXPECT_EQ(widths[2], 58);
    // Character codes stop at 255, so a range reaching 256 is refused as a whole.
    EXPECT_FALSE(dc.GetCharWidth(250, 256, widths));
    // Twice the logical units per pixel: the same font measures half as wide... at twice the
    // height asked for, so the same logical widths.
    dc.SetMapMode(MM_ANISOTROPIC);
    // The mode must be set first, because MM_TEXT ignores extents. The 96 logical units are now 48
    // pixels, so the glyph is about 28.8 pixels wide, or 58 logical units again; the tolerance
    // allows for rounding.
    dc.SetWindowExt(2, 2);
    dc.SetViewportExt(1, 1);
    int scaled = 0;
    ASSERT_TRUE(dc.GetCharWidth('A', 'A', &scaled));
    EXPECT_NEAR(scaled, 58, 1);

    // The first letter of a table tag goes in the lowest byte.
    const DWORD tag = 'n' | ('a' << 8) | ('m' << 16) | (DWORD('e') << 24);
    // A null buffer of length 0 asks only for the size of the table.
    const DWORD size = dc.GetFontData(tag, 0, nullptr, 0);
    ASSERT_NE(size, GDI_ERROR);
    ASSERT_GT(size, 6u);
    std::vector<BYTE> table(size);
    EXPECT_EQ(dc.GetFontData(tag, 0, table.data(), size), size);
    EXPECT_EQ(table[0] << 8 | table[1], 0) << "format selector";
    // Only two bytes remain from this offset, so 100 requested bytes yield 2. An offset beyond the
    // end, or a table the font lacks, is an error instead.
    EXPECT_EQ(dc.GetFontData(tag, size - 2, table.data(), 100), 2u);
    EXPECT_EQ(dc.GetFontData(tag, size + 1, table.data(), 4), GDI_ERROR);
    EXPECT_EQ(dc.GetFontData('x' | ('x' << 8) | ('x' << 16) | (DWORD('x') << 24), 0, nullptr, 0), GDI_ERROR);
    // The font is declared after the DC and so is destroyed first; it must no longer be selected
    // by then.
    dc.SelectObject(pOld);
}

// Under a snapshot every look-up answers as it does against the machine's fonts directly.
TEST(FontEnum, SnapshotAnswersAsTheMachineDoes)
{
    struct Answer {
        std::string file;
        int index = -1;
        std::string psName;
        DWORD nameTableSize = 0;
        std::vector<int> widths = std::vector<int>(256);
        // The defaulted comparison covers each field, so one check compares file, index, name,
        // table size and all 256 widths.
        bool operator==(const Answer&) const = default;
    };
    const DWORD nameTag = 'n' | ('a' << 8) | ('m' << 16) | (DWORD('e') << 24);
    auto ask = [&](const std::string& face) {
        Answer a;
        SYSTEMFONT font;
        // This look-up does not fall back to another face as ResolveLogFont does; an unknown name
        // keeps the default answer with index -1.
        if (!FindSystemFont(face.c_str(), font))
            return a;
        a.file = font.strFile.str();
        a.index = font.nFaceIndex;
        a.psName = GetSystemFontPSName(font).str();
        a.nameTableSize = GetSystemFontData(font, nameTag, 0, nullptr, 0);
        EXPECT_TRUE(GetAnsiCharWidths(font, a.widths.data()));
        return a;
    };
    std::vector<SYSTEMFONT> listed;
    ASSERT_TRUE(ListSystemFonts(listed));
    ASSERT_FALSE(listed.empty());
    // Names the list holds, in another case, and Windows names that stand for installed ones.
    std::vector<std::string> faces = {"liberation serif", "Arial", "宋体", "No Such Face"};
    // Appended after the four fixed names, so index 3 stays the unknown face checked at the end.
    for (const SYSTEMFONT& font : listed)
        faces.push_back(font.strFaceName.str());
    // The direct answers must be gathered before the snapshot below exists, or the test would
    // compare the snapshot with itself.
    std::vector<Answer> direct;
    for (const std::string& face : faces)
        direct.push_back(ask(face));

    CFontCatalogSnapshot snapshot;
    // A second snapshot within the first must not change the answers; it is destroyed first, while
    // the outer one is still alive.
    CFontCatalogSnapshot nested;
    std::vector<SYSTEMFONT> again;
    ASSERT_TRUE(ListSystemFonts(again));
    ASSERT_EQ(again.size(), listed.size());
    for (size_t i = 0; i < faces.size(); ++i) {
        SCOPED_TRACE(faces[i]);
        // Asked twice: the second answer comes from the face kept open.
        EXPECT_TRUE(ask(faces[i]) == direct[i]);
        EXPECT_TRUE(ask(faces[i]) == direct[i]);
    }
    EXPECT_EQ(direct[3].index, -1) << "an unknown face stays unknown";
}

} // namespace
