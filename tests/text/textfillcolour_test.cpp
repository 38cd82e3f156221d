// The fill of a text object is the colour of its characters: after the fill is set and the
// text typeset, every character reads that colour, whatever the fill's kind.
#include "tests/text/textcells.h"

#include "Dudoviza/items/fillstruct.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textsettings.h"
#include "outside/general/colorstruct.h"
#include "textengine/include/envcommands.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

CTextSettings BookFonts()
{
    CTextSettings s;
    s.m_strLatinFont = "Book";
    s.m_strChineseFont = "书宋";
    return s;
}

TEST(TextFillColour, EveryCharacterTakesTheFillColourWhateverItsKind)
{
    CTextDefStyle fontRegister;
    CTextItem item;
    item.SetText("Ab\ncd", 0x0000, 0x00FF, BookFonts());
    ASSERT_EQ(CharacterColours(item).size(), 4u);
    for (const auto& colour : CharacterColours(item))
        EXPECT_EQ(colour, std::make_pair(WORD(0x0000), WORD(0x00FF))) << "black as made";

    struct Case {
        const char* what;
        int nKind;
        BYTE c, m, y, k;
    } cases[] = {
        {"an even-odd fill", 1, 0, 255, 0, 0},
        {"a winding fill", 2, 10, 20, 30, 40},
        // An empty fill keeps its old colour in the item's record; the text takes the new one.
        {"an empty fill", 0, 0, 0, 0, 255},
    };
    for (const Case& c : cases) {
        CFillStruct fill;
        fill.m_nKind = c.nKind;
        SetColorCMYK(&fill.m_Color, "ink", c.c, c.m, c.y, c.k);
        item.SetFillStruct(fill);
        const auto want = std::make_pair(WORD(c.c << 8 | c.m), WORD(c.y << 8 | c.k));
        for (const auto& colour : CharacterColours(item))
            EXPECT_EQ(colour, want) << c.what;
        std::string shown = VisibleText(item);
        std::erase(shown, '|');
        EXPECT_EQ(shown, "Ab~cd~") << c.what;
    }
}

} // namespace
