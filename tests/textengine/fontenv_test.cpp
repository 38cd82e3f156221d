/*
 * Pins down the records that hold a text's font and line settings: their defaults, the packing of
 * colours and bit fields, and which record owns the GDI object cached in a shade. The first three
 * tests set fields and read them back. The last two give SetCache a counting callback in place of
 * a real release function, then copy, assign, replay and destroy records and compare the count
 * with the releases expected. The counter is shared by the whole file, so each part that measures
 * releases sets it to 0 first.
 */
#include "outside/quillanrecords/lineenv.h"
#include "textengine/include/envcommands.h"

#include "tests/textengine/textcells.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

TEST(FontEnvTest, DefaultsOfTheRecords)
{
    const LINEENV env;
    const SIMPLEFONT& sf = env.m_SimpleFont;
    EXPECT_EQ(sf.GetFlagWord(), 0);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(sf.m_wFontId[i], 0);
        EXPECT_EQ(sf.m_wLibRatio[i], 204);
    }
    EXPECT_EQ(sf.GetBaseRatio(), 204);
    EXPECT_EQ(sf.GetCentreRatio(), 128);
    EXPECT_EQ(sf.GetFontLib(), 0);
    EXPECT_EQ(sf.GetXSize(), 42);
    EXPECT_EQ(sf.GetYSize(), 42);
    EXPECT_EQ(sf.GetCharAngle(), 0);
    EXPECT_EQ(sf.GetBoxAngle(), 0);
    EXPECT_EQ(sf.GetBoxColor().GetPacked(), 0x000000FFu);

    EXPECT_EQ(env.m_nLineGap, 54);
    EXPECT_EQ(env.GetLinePitch(), 0x0288u);
    EXPECT_EQ(env.m_nParaSpace, 0);
    EXPECT_EQ(env.m_nFirstIndent, 216);
    EXPECT_EQ(env.m_nCharSpace, 0);
    EXPECT_EQ(env.m_nLeftIndent, 0);
    EXPECT_EQ(env.m_nRightIndent, 0);
    EXPECT_EQ(env.GetClassSpace(), 1u);
    EXPECT_EQ(env.m_TextColor, COLOR_ITEM());
    EXPECT_EQ(env.GetWordDivision(), 3u);
    EXPECT_EQ(env.GetRunMark(), 0);
    EXPECT_EQ(env.GetTighten(), 0u);
    EXPECT_EQ(env.m_nSpaceDivisor, 0);

    EXPECT_EQ(env.m_Line.GetKind(), 1);
    EXPECT_EQ(env.m_Line.GetWidth(), 2);
    EXPECT_EQ(env.m_Line.GetPattern(), 0);
    EXPECT_EQ(env.m_Line.m_wParam[0], 23085);
    EXPECT_EQ(env.GetEdgeDistance(), 0);
    EXPECT_EQ(env.m_Shade.GetType(), 0x9200);
    EXPECT_EQ(env.m_Shade.GetLevel(), 1);
    EXPECT_EQ(env.m_Shade.m_lLimit1, -1);
    EXPECT_EQ(env.m_Shade.GetCache(), nullptr);

    const LINESTYLE fancy(7);
    EXPECT_EQ(fancy.GetKind(), 3);
    EXPECT_EQ(fancy.GetWidth(), 42);
    EXPECT_EQ(fancy.GetPattern(), 7);
    EXPECT_EQ(fancy.GetDoubleGap(), 4);
}

TEST(FontEnvTest, ColourForms)
{
    COLOR_ITEM c;
    // The setters take the components in pairs, the first in the high byte: 0x1234 gives C = 0x12,
    // and 0x5678 gives K = 0x78. The packed form runs from C in the top byte down to K in the
    // lowest.
    c.SetCM(0x1234);
    c.SetYK(0x5678);
    EXPECT_EQ(c.C, 0x12);
    EXPECT_EQ(c.K, 0x78);
    EXPECT_EQ(c.GetPacked(), 0x12345678u);
    c.SetPacked(0xA1B2C3D4);
    EXPECT_EQ(c.GetCM(), 0xA1B2);
    EXPECT_EQ(c.GetYK(), 0xC3D4);
}

TEST(FontEnvTest, VarFontAndBitFields)
{
    FONT font;
    EXPECT_EQ(font.VarFont(), 0);
    font.m_Outline.SetFirstColor(COLOR_ITEM{1, 2, 3, 4});
    font.m_Outline.SetSecondColor(COLOR_ITEM{1, 2, 3, 4});
    EXPECT_EQ(font.VarFont(), 0) << "colours alone are no variant";
    font.m_Outline.SetWidth(1);
    EXPECT_EQ(font.VarFont(), 1);

    SIMPLEFONT sf;
    sf.SetLanguage(0x1F00);
    EXPECT_EQ(sf.GetLanguage(), 0x1F00);
    // 0x2100 has one bit inside the mask 0x1F00 and one above it, so 0x0100 is left. The flag word
    // stores the field two bits lower, 0x0100 as 0x0040, which also proves that the 0x1F00 set
    // before was cleared first.
    sf.SetLanguage(0x2100);
    EXPECT_EQ(sf.GetLanguage(), 0x0100) << "five bits are kept";
    EXPECT_EQ(sf.GetFlagWord(), 0x0040);

    font.SetHollowContour(TRUE);
    // The contour switch is the top bit and the pattern the 15 bits below it. All ones alone would
    // not show whether setting a pattern disturbs the switch; the pattern 3 does, as 0x8003 must
    // still carry it.
    font.SetHollowPattern(0xFFFF);
    EXPECT_EQ(font.GetHollow(), 0xFFFF);
    font.SetHollowPattern(3);
    EXPECT_EQ(font.GetHollow(), 0x8003);
    DIM_3 d;
    // Depth is cut to its 11 bits, 0x07FF, and direction 2 lands at bit 12 as 0x2000, giving
    // 0x27FF. Bit 11, the shadow bit, has to stay clear although the depth passed in was all ones.
    d.SetDepth(0xFFFF);
    d.SetDirection(2);
    d.SetShadowOnly(FALSE);
    EXPECT_EQ(d.GetMode(), 0x27FF);
    d.SetShadowOnly(TRUE);
    d.SetShadowOnly(FALSE);
    EXPECT_EQ(d.GetMode() & 0x0800, 0x0800) << "the shadow bit is never cleared";
}

namespace {

// The callback ignores its handle and just counts, so the address of a local int can serve as the
// cached object.
int g_freed = 0;
void CountFree(HANDLE) { ++g_freed; }

} // namespace

// The shade's cached GDI object belongs to one record: copies of FONT and LINEENV, which are
// made freely (saved environments, working copies), must never free it a second time.
TEST(FontEnvTest, ShadeCacheIsNeverOwnedByACopy)
{
    g_freed = 0;
    int object = 0;
    {
        LINEENV env;
        env.m_Shade.SetType(0x0005);
        env.m_Shade.SetCache(&object, CountFree);
        {
            LINEENV copy = env;
            FONT font = env;
            LINEENV assigned;
            assigned = env;
            EXPECT_EQ(copy.m_Shade.GetCache(), nullptr);
            EXPECT_EQ(font.m_Shade.GetCache(), nullptr);
            EXPECT_EQ(assigned.m_Shade.GetType(), 0x0005) << "the shade itself is copied";
            EXPECT_EQ(assigned.m_Shade.GetCache(), nullptr);
        }
        // All three copies are destroyed by now. A count above 0 would mean that one of them had
        // taken the cache along.
        EXPECT_EQ(g_freed, 0);
        env = env;
        EXPECT_EQ(env.m_Shade.GetCache(), &object) << "self-assignment keeps the cache";
    }
    EXPECT_EQ(g_freed, 1);

    // A replay that saves and restores the environment around display-only commands drops
    // the cache of the environment it restores (the shade may have changed) and frees it once.
    g_freed = 0;
    {
        LINEENV env;
        env.m_Shade.SetCache(&object, CountFree);
        // The size change stands inside the bracket and the shade after it, so the replay restores
        // the environment once and then sets shade type 3 on the restored one.
        const Cells text = {Cmd(TC_BRACKET, 2), Cmd(TC_XSIZE, 24), Cmd(TC_BRACKET_END), Cmd(TC_SHADE, 3)};
        ScanLineEnv(text.data(), 0, int(text.size()), &env, nullptr);
        EXPECT_EQ(env.m_Shade.GetType(), 3);
    }
    EXPECT_EQ(g_freed, 1);
}

// The walk over a text copies its font at every line: copying in the same shade keeps the
// cached object made for it; a copy that changes any field of the shade frees it, once.
TEST(FontEnvTest, ACopyOfTheSameShadeKeepsItsCache)
{
    int object = 0;
    LINEENV env;
    env.m_Shade.SetType(0x0005);
    const std::pair<const char*, std::function<void(SHADETYPE&)>> changes[] = {
        {"none", [](SHADETYPE&) {}},
        {"type", [](SHADETYPE& s) { s.SetType(0x0006); }},
        {"colour 1", [](SHADETYPE& s) { s.m_Color1.C = 9; }},
        {"colour 2", [](SHADETYPE& s) { s.m_Color2.K = 9; }},
        {"extra", [](SHADETYPE& s) { s.SetExtra(1); }},
        {"params", [](SHADETYPE& s) { s.SetParams(64, 65); }},
        {"level", [](SHADETYPE& s) { s.SetLevel(2); }},
        {"limit", [](SHADETYPE& s) { s.m_lLimit2 = 3; }},
        {"reserved", [](SHADETYPE& s) { s.m_dwReserved = 1; }},
    };
    for (const auto& [pszChange, change] : changes) {
        g_freed = 0;
        {
            // The line is built anew for every row because a changed shade uses up its cache. The
            // cache is set after the copy from env, since copying does not bring one along.
            FONT line = env;
            line.m_Shade.SetCache(&object, CountFree);
            LINEENV next = env;
            change(next.m_Shade);
            line = next;
            const bool bSame = std::string(pszChange) == "none";
            EXPECT_EQ(line.m_Shade.GetCache(), bSame ? &object : nullptr) << pszChange;
            // For a changed row the release has to happen during the assignment itself; for "none"
            // it must wait until the line is destroyed.
            EXPECT_EQ(g_freed, bSame ? 0 : 1) << pszChange;
            EXPECT_EQ(line.m_Shade.GetType(), next.m_Shade.GetType()) << pszChange;
            EXPECT_TRUE(line.m_Shade.m_Color1 == next.m_Shade.m_Color1) << pszChange;
            EXPECT_EQ(next.m_Shade.GetCache(), nullptr) << pszChange;
        }
        // Both kinds of row end at exactly 1: the unchanged line frees its object in the
        // destructor, and a changed line must not free it there again.
        EXPECT_EQ(g_freed, 1) << pszChange;
    }
}
