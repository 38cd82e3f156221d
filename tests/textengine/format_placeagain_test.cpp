// Typesetting through the host interface as the drawing program does it on every edit: the
// formatted cells go back through the program's source and are typeset again, and nothing
// may move.
#include "textengine/format/rectformat.h"
#include "textengine/include/fontinstall.h"

#include "tests/textengine/fontfixture.h"
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/textcells.h"

#include <gtest/gtest.h>

namespace {

constexpr RECT kProgramRect{0, 0, 0x7FFF, 0x7FFF};
constexpr RECT kColumnRect{0, 0, 30 * 108, 0x7FFF};

class Retypeset : public testing::Test {
protected:
    Retypeset() : m_fonts({"Liberation Sans"})
    {
        InstallNewFont();
        InitWideTable();
    }
    // A new text object's first cells, the given content, and the paragraph end.
    static Cells NewText(const Cells& content)
    {
        Cells cells = {Cmd(TC_FONT, 0x0000), Cmd(TC_FONT, 0x0800), Cmd(TC_XSIZE, 42), Cmd(TC_YSIZE, 42),
                       Cmd(TC_POSMARK, POSMARK_START)};
        cells.insert(cells.end(), content.begin(), content.end());
        cells.push_back(Cmd(TC_LINEEND));
        return cells;
    }
    static Cells Word(const char* text)
    {
        Cells cells;
        for (const char* p = text; *p; ++p)
            cells.push_back(Ch(BYTE(*p)));
        return cells;
    }
    // What a reader sees of formatted cells: the line records' geometry and the characters
    // with their x, without the void cells and repeated commands a reformatting may add.
    static Cells Layout(const Cells& out)
    {
        Cells seen;
        for (size_t i = 0; i < out.size(); ++i) {
            if (out[i].code == TC_LINERECORD && i + LINERECORD_CELLS <= out.size()) {
                seen.insert(seen.end(), {out[i], out[i + 1], out[i + 2]});
                i += LINERECORD_CELLS - 1;
            } else if (!IsCmt(out[i].code)) {
                seen.push_back(out[i]);
            }
        }
        return seen;
    }
    // The characters only, each with the cell of its turn when it has one.
    static Cells Turns(const Cells& out)
    {
        Cells seen;
        for (size_t i = 0; i < out.size(); ++i) {
            if (out[i].code == TC_LINERECORD)
                i += LINERECORD_CELLS - 1;
            else if (out[i].code == TC_CHARANGLE)
                seen.push_back(out[i]);
            else if (!IsCmt(out[i].code))
                seen.push_back(Ch(out[i].value));
        }
        return seen;
    }

    EngineFolder m_engine;
    TestFontSet m_fonts;
};

TEST_F(Retypeset, FormattedTextComesBackUnchanged)
{
    const Cells hanzi = {Ch(0xD6D0), Ch(0xCEC4), Ch(0xA3AC), Ch(0xD7D6), Ch(0xA1A3)};
    struct Case {
        const char* what;
        Cells content;
    } cases[] = {
        {"mixed", Joined({hanzi, Word("Guilloche lines "), hanzi, Word("and rosettes."), hanzi})},
        {"attributes", Joined({Word("plain "), {Cmd(TC_SLANT, 12), Cmd(TC_WEIGHT, 8)}, hanzi,
                             {Cmd(TC_TEXTCOLOR_CM, 0x1020), Cmd(TC_TEXTCOLOR_YK, 0x3040)}, Word("colour"),
                             {Cmd(TC_SLANT, 0), Cmd(TC_XSIZE, 60), Cmd(TC_YSIZE, 60)}, Word("large")})},
        {"scripts", Joined({Word("x"), {Cmd(TC_SUPERSCRIPT, 1)}, Word("2"), {Cmd(TC_SUPERSCRIPT, 0)}, Word(" + H"),
                          {Cmd(TC_SUBSCRIPT, 1)}, Word("2"), {Cmd(TC_SUBSCRIPT, 0)}, Word("O")})},
        {"spacing", Joined({{Cmd(TC_CHARSPACE, 12)}, hanzi, {Cmd(TC_TAB)}, Word("tab"), {Cmd(TC_KERN, 40)},
                          Word("kern"), {Cmd(TC_SPACEDIVISOR, 3)}, Word("a b c")})},
        {"paragraphs", Joined({hanzi, {Cmd(TC_LINEEND), Cmd(TC_PARASTART)}, Word("second "), hanzi,
                             {Cmd(TC_LINEBREAK)}, hanzi})},
    };
    for (const RECT& rc : {kProgramRect, kColumnRect}) {
        for (const Case& c : cases) {
            const TYPESETRUN first = TestHost::Typeset(NewText(c.content), rc);
            ASSERT_FALSE(first.out.empty()) << c.what;
            EXPECT_TRUE(first.overflow.empty()) << c.what;
            const TYPESETRUN again = TestHost::Typeset(first.out, rc);
            EXPECT_EQ(Layout(again.out), Layout(first.out)) << c.what << ", width " << rc.right;
            EXPECT_TRUE(again.overflow.empty()) << c.what;
            // A font met at a line's left is written again there, and a Latin run after a font
            // command keeps its reserved cell: the first reformatting may add such cells, and
            // from then on the cells stay exactly as they are.
            const TYPESETRUN third = TestHost::Typeset(again.out, rc);
            EXPECT_EQ(third.out, again.out) << c.what << ", width " << rc.right;
        }
    }
}

TEST_F(Retypeset, TurnedCharactersInVerticalText)
{
    BLKATTR vertical;
    vertical.dwFlags = BLKATTR_VERTICAL;
    const TYPESETRUN run = TestHost::Typeset(NewText({Ch(0xD6D0), Ch('a'), Ch('b'), Ch(0xD6D0)}), kProgramRect,
                                             TestHost::ProgramLineEnv(), vertical);
    EXPECT_EQ(Turns(run.out), (Cells{Ch(0xD6D0), Cmd(TC_CHARANGLE, 90), Ch('a'), Ch('b'), Cmd(TC_CHARANGLE, 0), Ch(0xD6D0)}))
        << "Latin letters lie on their side in a vertical line; hanzi stand";
}

} // namespace

namespace {

TEST_F(Retypeset, ALineStartsAtItsLeftWhateverSpaceTheLastLineAskedFor)
{
    LINEENV spaced = TestHost::ProgramLineEnv();
    spaced.m_nCharSpace = 20;
    const Cells text = NewText({Ch(0xD6D0), Ch(0xCEC4), Cmd(TC_LINEEND), Ch(0xD6D0), Ch(0xCEC4)});
    const Cells layout = Layout(TestHost::Typeset(text, kProgramRect, spaced).out);
    // Two lines: record, character, character each.
    ASSERT_EQ(layout.size(), 10u);
    EXPECT_EQ(layout[3].code, 0) << "letter spacing comes between characters";
    EXPECT_EQ(layout[4].code, 108 + 20);
    EXPECT_EQ(layout[8].code, 0) << "not before the first one of the next line";

    // A line that ends after a hanzi because the next Latin word finds no room: the quarter em
    // between them stays on the first line.
    const RECT narrow{0, 0, 3 * 108, 0x7FFF};  // the third hanzi ends at the right
    const Cells mixed = Layout(
        TestHost::Typeset(NewText({Ch(0xD6D0), Ch(0xCEC4), Ch(0xD6D0), Ch('a'), Ch('b')}), narrow).out);
    ASSERT_EQ(mixed.size(), 11u) << "three hanzi, then the word on a line of its own";
    EXPECT_EQ(mixed[9].code, 0);
}

} // namespace
