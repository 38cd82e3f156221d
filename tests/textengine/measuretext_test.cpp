// Lengths typed and shown in the dialogs' units: each unit code against its inch, the round
// trip of line units through the shown text, measures in characters and lines of the host's
// default text, bad entries, the decimal point shift of the size fields, and the environment a
// host that registered none converts with.
#include "outside/quillan2/lineunits.h"
#include "outside/quillan2/measuretext.h"
#include "outside/quillanrecords/fontsize.h"
#include "platform/core/stringtable.h"
#include "textengine/include/globalenv.h"

#include <gtest/gtest.h>

namespace {

// LINEUNIT_UNUSED is left out because UnittoLine refuses it, so it has no round trip to check.
constexpr int kUnits[] = {LINEUNIT_LINE, LINEUNIT_POINT, LINEUNIT_MM, LINEUNIT_INCH,
                          LINEUNIT_CM,   LINEUNIT_Q,     LINEUNIT_PICA};

// The gap of 54 and the font size of 42, which is 10.5 pt in quarter points, only come into play
// for entries counted in 字 or 行.
LONG ToLine(LPCTSTR lpszText, int nUnit, int nMeasure1 = 1, int nMeasure2 = 1)
{
    // Starting at -1, a value none of the callers expect, shows up a call that reports success
    // without storing a result.
    LONG lLines = -1;
    EXPECT_TRUE(UnittoLine(lpszText, &lLines, nUnit, nMeasure1, nMeasure2, 0, 54, 42)) << lpszText;
    return lLines;
}

TEST(MeasureText, AnInchInEachUnitIs742LineUnits)
{
    // The texts all describe one inch: 6 picas of 12 points make 72 points, and 101.6 Q at four to
    // the millimetre make 25.4 mm.
    const struct {
        int nUnit;
        const char* pszInch;
    } cases[] = {{LINEUNIT_LINE, "742"}, {LINEUNIT_POINT, "72"}, {LINEUNIT_MM, "25.4"}, {LINEUNIT_INCH, "1"},
                 {LINEUNIT_CM, "2.54"},  {LINEUNIT_Q, "101.6"},  {LINEUNIT_PICA, "6"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ToLine(c.pszInch, c.nUnit), 742) << c.nUnit;
        CString shown;
        LinetoUnit(742, shown, c.nUnit, 1, 1, 0, 54);
        EXPECT_STREQ(shown, c.pszInch) << c.nUnit;
    }
}

TEST(MeasureText, EveryLineValueComesBackThroughItsShownText)
{
    for (int nUnit : kUnits)
        for (LONG lLines : {0L, 1L, 7L, 29L, 741L, 2047L, 2048L, 123457L, -29L}) {
            // The shown text needs enough decimals to tell neighbouring values apart. One line
            // unit is 1/742 inch, about 0.00135, so two decimals in inches would turn 1 into 0.
            CString shown;
            LinetoUnit(lLines, shown, nUnit, 1, 1, 0, 54);
            EXPECT_EQ(ToLine(shown, nUnit), lLines) << nUnit << " " << shown.c_str();
        }
}

TEST(MeasureText, PlacesScaleAndMeasuresOfTheDefaultText)
{
    CString shown;
    // A places argument of 1 rounds 0.99 to 1.0 and the trailing zero is dropped. An argument of 0
    // does not mean whole numbers, as the 12.7 below shows.
    LinetoUnit(29, shown, LINEUNIT_MM, 1, 1, 1, 54);
    EXPECT_STREQ(shown, "1");  // 0.99 mm at one place
    LinetoUnit(742, shown, LINEUNIT_MM, 1, 2, 0, 54);
    EXPECT_STREQ(shown, "12.7");  // shown at half size
    // Reading back undoes the scale: 12.7 mm is 371 line units, and the measures 1 and 2 double it
    // to 742.
    EXPECT_EQ(ToLine("12.7", LINEUNIT_MM, 1, 2), 742);
    // A character of 10.5 pt is 108 line units; a line adds the gap of 54.
    const LONG lEm = CFONTSIZE::CalcInSize(42);
    // The suffix overrides the unit passed in, so this is 2 * 108 = 216 line units and not 2 mm.
    // The next entry gives 1.5 * (108 + 54) = 243.
    EXPECT_EQ(ToLine("2字", LINEUNIT_MM), 2 * lEm);
    EXPECT_EQ(ToLine(" 1.5 行 ", LINEUNIT_INCH), LONG(1.5 * double(lEm + 54)));
}

TEST(MeasureText, BadEntriesAreRefused)
{
    for (const char* psz : {"", " ", "-", ".", "abc", "1.2.3", "1e5", "12mm", "2字字", "+"}) {
        EXPECT_FALSE(CheckItemString(psz)) << psz;
        // The 5 proves that a refused entry sets the result to 0 instead of leaving the old value.
        LONG lLines = 5;
        EXPECT_FALSE(UnittoLine(psz, &lLines, LINEUNIT_MM, 1, 1, 0, 54, 42)) << psz;
        EXPECT_EQ(lLines, 0);
    }
    for (const char* psz : {"0", "+1", "-2.5", ".5", "3.", " 42 ", "1字"})
        EXPECT_TRUE(CheckItemString(psz)) << psz;
    LONG lLines = 0;
    EXPECT_FALSE(UnittoLine("1", &lLines, LINEUNIT_UNUSED, 1, 1, 0, 54, 42));
    // The text is well formed, but this many inches times 742 is about 7.4e13, far more than 32
    // bits hold.
    EXPECT_FALSE(UnittoLine("99999999999", &lLines, LINEUNIT_INCH, 1, 1, 0, 54, 42));
}

TEST(MeasureText, UnitNames)
{
    platform::SetLanguage(platform::Language::Chinese);
    CString name;
    GetUnitStr(LINEUNIT_MM, name);
    EXPECT_STREQ(name, "毫米");
    // The string still holds the previous name here, so the check also proves that an unknown unit
    // clears it.
    GetUnitStr(LINEUNIT_UNUSED, name);
    EXPECT_TRUE(name.IsEmpty());
    platform::SetLanguage(platform::Language::English);
    GetUnitStr(LINEUNIT_POINT, name);
    EXPECT_STREQ(name, "pt");
    // The language is shared by the whole process, so it is put back for the tests that run
    // afterwards.
    platform::UseLocaleLanguage();
}

TEST(MeasureText, DotMoveRight)
{
    // The shift works on the characters, not on a number: 0.0625 keeps its leading zeros as
    // 0062.5. Missing digits are filled with zeros ahead of any trailing text, and a dot that ends
    // up last is dropped.
    const struct {
        const char* pszIn;
        int nPlaces;
        const char* pszOut;
    } cases[] = {{"1.5", 3, "1500"},      {"12", 3, "12000"},     {"0.0625", 3, "0062.5"},
                 {"-2.25", 3, "-2250"},   {" 3.1x", 3, " 3100x"}, {"10.5", 1, "105"},
                 {"", 3, ""},             {".25", 3, "250"}};
    for (const auto& c : cases) {
        CString text = c.pszIn;
        DotMoveRight(text, c.nPlaces);
        EXPECT_STREQ(text, c.pszOut) << c.pszIn;
    }
}

TEST(MeasureText, AHostWithoutEnvironmentConvertsWithTheDefault)
{
    const GLOBALENV& env = ConversionEnv(nullptr);
    EXPECT_EQ(&env, &DefaultGlobalEnv());
    EXPECT_EQ(env.GetUnit(MSR_LENGTH), LINEUNIT_MM);
    EXPECT_EQ(env.GetUnit(MSR_FONTSIZE), LINEUNIT_POINT);
    LONG lLines = 0;
    ASSERT_TRUE(env.UnitToLine("25.4", &lLines, env.GetUnit(MSR_LENGTH)));
    EXPECT_EQ(lLines, 742);
    ASSERT_TRUE(env.UnitToLine("1行", &lLines, LINEUNIT_MM));
    EXPECT_EQ(lLines, CFONTSIZE::CalcInSize(env.m_DefLineEnv.m_SimpleFont.GetXSize()) + env.m_DefLineEnv.m_nLineGap);
    GLOBALENV host;
    host.m_Msr.SetUnit(MSR_LENGTH, LINEUNIT_INCH);
    // Comparing addresses shows that the host's own environment is used, not a copy.
    EXPECT_EQ(&ConversionEnv(&host), &host);
}

} // namespace
