// The inks kept by layout: a text is measured from them only when every value its walk reads is
// the kept layout's; the gaps between the environment's fields do not count.
#include "Dudoviza/text/textinklayouts.h"

#include "textengine/include/commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <vector>

namespace {

// A line environment made in memory full of the byte: the gaps between its fields hold it.
class FilledEnv {
public:
    explicit FilledEnv(unsigned char fill)
    {
        std::memset(m_bytes, fill, sizeof m_bytes);
        m_pEnv = new (m_bytes) LINEENV;
        m_pEnv->m_SimpleFont.SetXSize(48);
        m_pEnv->m_SimpleFont.SetYSize(48);
    }
    FilledEnv(const FilledEnv&) = delete;
    FilledEnv& operator=(const FilledEnv&) = delete;
    ~FilledEnv() { m_pEnv->~LINEENV(); }
    LINEENV& Env() { return *m_pEnv; }

private:
    alignas(LINEENV) unsigned char m_bytes[sizeof(LINEENV)];
    LINEENV* m_pEnv = nullptr;
};

struct LayoutFixture {
    FilledEnv env{0x00};
    CFMatrix matrix;
    // A kern between two characters, at 10 and 70.
    std::vector<TEXT> cells = {{TC_KERN, 5}, {10, '4'}, {TC_KERN, 0xFFFD}, {70, '2'}, {TC_LINEEND, 0}};

    CTextInkLayouts::Text Text() { return {7, &env.Env(), &matrix, cells.data(), int(cells.size())}; }
};

CTextInkLayouts::CharInk KeptInk(double left, double right)
{
    return {true, CFRect(left, 1.0, right, 2.0)};
}

TEST(TextInkLayouts, ATextOfAKeptLayoutJoinsItsCharactersKeptInks)
{
    CTextInkLayouts layouts;
    LayoutFixture kept;
    bool bAny = false;
    CFRect rect;
    EXPECT_FALSE(layouts.Join(kept.Text(), bAny, rect));
    layouts.Keep(kept.Text(), {{1, '4', KeptInk(1.0, 3.0)}, {3, '2', KeptInk(7.0, 9.0)}});
    kept.cells[1].value = '2';
    layouts.Keep(kept.Text(), {{1, '2', KeptInk(2.0, 4.0)}, {3, '4', {false, CFRect()}}});
    EXPECT_EQ(layouts.GetCount(), 1u);

    // Another text of that layout, its gaps filled otherwise: '2' then '2'.
    LayoutFixture other;
    FilledEnv ones(0xFF);
    CTextInkLayouts::Text text = other.Text();
    text.pEnv = &ones.Env();
    other.cells[1].value = '2';
    ASSERT_TRUE(layouts.Join(text, bAny, rect));
    EXPECT_TRUE(bAny);
    EXPECT_EQ(rect.left, 2.0);
    EXPECT_EQ(rect.right, 9.0);
    // '2' then a character without ink.
    other.cells[3].value = '4';
    ASSERT_TRUE(layouts.Join(text, bAny, rect));
    EXPECT_EQ(rect.left, 2.0);
    EXPECT_EQ(rect.right, 4.0);
}

// A long text takes no room: it is measured by its walk every time.
TEST(TextInkLayouts, ALongTextIsNotKept)
{
    CTextInkLayouts layouts;
    LayoutFixture text;
    text.cells.assign(CTextInkLayouts::kMaxCells + 1, TEXT{TC_KERN, 1});
    text.cells[1] = {10, '4'};
    layouts.Keep(text.Text(), {{1, '4', KeptInk(1.0, 3.0)}});
    EXPECT_EQ(layouts.GetCount(), 0u);
    bool bAny = false;
    CFRect rect;
    EXPECT_FALSE(layouts.Join(text.Text(), bAny, rect));
}

// Whatever else the walk would read differently, the kept inks are not the text's.
TEST(TextInkLayouts, AnyOtherValueTheWalkReadsIsAnotherLayout)
{
    const std::pair<const char*, std::function<void(LayoutFixture&, CTextInkLayouts::Text&)>> changes[] = {
        {"a code not kept in its place", [](LayoutFixture& f, CTextInkLayouts::Text&) { f.cells[1].value = '7'; }},
        {"a double-byte code", [](LayoutFixture& f, CTextInkLayouts::Text&) { f.cells[3].value = 0xB0A1; }},
        {"a command's value", [](LayoutFixture& f, CTextInkLayouts::Text&) { f.cells[2].value = 0xFFFC; }},
        {"a character's place", [](LayoutFixture& f, CTextInkLayouts::Text&) { f.cells[3].code = 71; }},
        {"one cell fewer", [](LayoutFixture&, CTextInkLayouts::Text& t) { --t.nCells; }},
        {"the font register's generation", [](LayoutFixture&, CTextInkLayouts::Text& t) { ++t.nGeneration; }},
        {"an environment field", [](LayoutFixture& f, CTextInkLayouts::Text&) { f.env.Env().SetSlant(3); }},
        {"the size", [](LayoutFixture& f, CTextInkLayouts::Text&) { f.env.Env().m_SimpleFont.SetYSize(49); }},
        {"the transform's last bit", [](LayoutFixture& f, CTextInkLayouts::Text&) { f.matrix.ty = 0x1p-1074; }},
        {"minus zero", [](LayoutFixture& f, CTextInkLayouts::Text&) { f.matrix.tx = -0.0; }},
    };
    for (const auto& [what, change] : changes) {
        CTextInkLayouts layouts;
        LayoutFixture kept;
        layouts.Keep(kept.Text(), {{1, '4', KeptInk(1.0, 3.0)}, {3, '2', KeptInk(7.0, 9.0)}});
        LayoutFixture other;
        CTextInkLayouts::Text text = other.Text();
        bool bAny = false;
        CFRect rect(-1.0, -1.0, -1.0, -1.0);
        ASSERT_TRUE(layouts.Join(text, bAny, rect)) << what;
        change(other, text);
        rect = CFRect(-1.0, -1.0, -1.0, -1.0);
        EXPECT_FALSE(layouts.Join(text, bAny, rect)) << what;
        EXPECT_EQ(rect.left, -1.0) << what;
    }
}

} // namespace
