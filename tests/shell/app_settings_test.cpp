/*
 * Checks how the application object reads its settings from a profile file and writes them back
 * when it is destroyed. The fixture points the profile at a temporary folder; a test then either
 * writes the text itself and compares what LoadSettings leaves, or lets one object write and a
 * second one read. Unusable values must fall back to the defaults listed in Loaded, and numbers
 * must be written with a decimal point under a locale that uses a comma.
 */
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/frame/orvantaapp.h"

#include "platform/core/profile.h"
#include "tests/support/commalocale.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

// The application object over a profile file of the test's own.
class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetAppProfilePath(m_dir.file("Vellumet.ini").c_str()); }
    // Loading settings hands the page and undo limit to every later document of the process.
    void TearDown() override
    {
        // The application objects are local to the test bodies and write their settings as they
        // go, so the path may be dropped here but not earlier.
        platform::SetAppProfilePath("");
        DocumentDefaults() = m_savedDefaults;
    }

    void WriteProfile(const std::string& text) { testsupport::WriteFileBytes(m_dir.file("Vellumet.ini"), text); }
    std::string ProfileText() const { return testsupport::ReadFileBytes(m_dir.file("Vellumet.ini")); }

    testsupport::TempDir m_dir;
    // A copy taken when the fixture is built, before SetUp and the test body, so no loaded setting
    // can be in it.
    const CDocumentDefaults m_savedDefaults = DocumentDefaults();
};

// What LoadSettings leaves, starting from the defaults.
struct Loaded {
    // A case names just the fields that differ from these defaults. Designated initialisers must
    // follow the order of declaration, so moving a field means checking the cases too.
    UINT nUndoSteps = 10;
    UINT nSnapField = 8;
    int nUnitIndex = 1;
    double dNudge = 7.2;
    double dDuplicateX = 18.0;
    double dDuplicateY = 18.0;
    const char* pszPaper = "A4";
    int bLandscape = 0;
    double dWidth = 8.27;
    double dHeight = 11.69;
};

void ExpectLoaded(const COrvantaApp& app, const Loaded& want)
{
    EXPECT_EQ(app.m_nUndoSteps, want.nUndoSteps);
    EXPECT_EQ(app.m_nSnapField, want.nSnapField);
    EXPECT_EQ(app.m_nUnitIndex, want.nUnitIndex);
    EXPECT_DOUBLE_EQ(app.m_dNudge, want.dNudge);
    EXPECT_DOUBLE_EQ(app.m_dDuplicateX, want.dDuplicateX);
    EXPECT_DOUBLE_EQ(app.m_dDuplicateY, want.dDuplicateY);
    EXPECT_STREQ(app.m_DefaultPaper.m_strName, want.pszPaper);
    EXPECT_EQ(app.m_DefaultPaper.m_bLandscape, want.bLandscape);
    // Paper sizes are compared to a hundredth, while the lengths above must agree to within a few
    // units in the last place.
    EXPECT_NEAR(app.m_DefaultPaper.m_dWidth, want.dWidth, 0.01);
    EXPECT_NEAR(app.m_DefaultPaper.m_dHeight, want.dHeight, 0.01);
}

} // namespace

TEST_F(AppSettingsTest, ProfileValuesAreCheckedAsTheyAreRead)
{
    struct Case {
        const char* profile;
        Loaded want;
    };
    // Most cases sit on a limit: a snap field of 3 is refused and 4 is taken, units run from 0 to
    // 5, and a nudge must be above 0 and at most 72000. Duplicate offsets may be zero or negative.
    // A known paper name overrides the stored size, and any landscape value other than 0 becomes 1
    // and exchanges the sides, so A4 turns into 11.69 by 8.27.
    const Case cases[] = {
        {"", {}},
        {"[Setting]\nUndo Steps=0\n", {}},
        {"[Setting]\nUndo Steps=25\n", {.nUndoSteps = 25}},
        {"[Setting]\nSnap Field=3\n", {}},
        {"[Setting]\nSnap Field=0\n", {}},
        {"[Setting]\nSnap Field=4\n", {.nSnapField = 4}},
        // Compared unsigned: a negative field is a huge one, not a small one.
        {"[Setting]\nSnap Field=-1\n", {.nSnapField = 0xFFFFFFFFu}},
        {"[Setting]\nUnit=6\n", {}},
        {"[Setting]\nUnit=-1\n", {}},
        {"[Setting]\nUnit=0\n", {.nUnitIndex = 0}},
        {"[Setting]\nUnit=5\n", {.nUnitIndex = 5}},
        {"[Setting]\nNudge=0\n", {}},
        {"[Setting]\nNudge=-3\n", {}},
        {"[Setting]\nNudge=72001\n", {}},
        {"[Setting]\nNudge=72000\n", {.dNudge = 72000.0}},
        {"[Setting]\nNudge=0.5\n", {.dNudge = 0.5}},
        {"[Setting]\nNudge=nan\n", {}},
        {"[Setting]\nDuplicate--X=-36.5\nDuplicate--Y=0\n", {.dDuplicateX = -36.5, .dDuplicateY = 0.0}},
        {"[Page Setting]\nPaperSize=Custom\nPaperWidth=5\nPaperHeight=7\n",
         {.pszPaper = "Custom", .dWidth = 5.0, .dHeight = 7.0}},
        {"[Page Setting]\nPaperSize=A4\nPaperWidth=5\nPaperHeight=7\n", {}},
        {"[Page Setting]\nPaperSize=A4\nLandScape=7\n", {.bLandscape = 1, .dWidth = 11.69, .dHeight = 8.27}},
        // An unknown name is a custom page of the stored size...
        {"[Page Setting]\nPaperSize=Poster\nPaperWidth=20\n", {.pszPaper = "Poster", .dWidth = 20.0}},
        // ...but never an empty one.
        {"[Page Setting]\nPaperSize=Custom\nPaperWidth=0\nPaperHeight=-2\n", {.pszPaper = "Custom"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        // The object of the previous case wrote its own settings as it went, so the file is filled
        // anew before each load.
        WriteProfile(c.profile);
        COrvantaApp app;
        app.LoadSettings();
        ExpectLoaded(app, c.want);
    }
}

TEST_F(AppSettingsTest, SettingsSurviveARestartInTheCFormWhateverTheLocale)
{
    // The whole locale switched, as a user's own would be.
    testsupport::CommaLocale comma(LC_ALL);
    {
        COrvantaApp app;
        app.LoadSettings();
        app.m_nUndoSteps = 40;
        app.m_nSnapField = 12;
        app.m_nUnitIndex = 3;
        app.m_dNudge = 0.1;
        // Needs 14 significant digits, so a shorter number format would lose its end. The next
        // value is small enough to be written with an exponent.
        app.m_dDuplicateX = 1234.5678901234;
        app.m_dDuplicateY = -1e-7;
        app.m_DefaultPaper.m_strName = "Custom";
        app.m_DefaultPaper.m_bLandscape = 1;
        app.m_DefaultPaper.m_dWidth = 3.25;
        app.m_DefaultPaper.m_dHeight = 4.5;
        // Written once, when the application object goes.
    }
    const std::string text = ProfileText();
    // The line end is part of the search, so extra digits such as 0.10000000000000001 would fail.
    EXPECT_NE(text.find("Nudge=0.1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Duplicate--X=1234.5678901234\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Duplicate--Y=-1.e-007\n"), std::string::npos) << text;
    EXPECT_NE(text.find("PaperWidth=3.25\n"), std::string::npos) << text;
    EXPECT_EQ(text.find(','), std::string::npos) << text;
    EXPECT_LT(text.find("[Setting]"), text.find("[Page Setting]"));

    // The comma locale is still in force, so this checks that reading ignores it as well.
    COrvantaApp again;
    again.LoadSettings();
    ExpectLoaded(again, {.nUndoSteps = 40, .nSnapField = 12, .nUnitIndex = 3, .dNudge = 0.1,
                         .dDuplicateX = 1234.5678901234, .dDuplicateY = -1e-7, .pszPaper = "Custom",
                         .bLandscape = 1, .dWidth = 3.25, .dHeight = 4.5});
    // Comes last so that the checks above run in either case; the skip just tells that the comma
    // was not tested.
    if (!comma.active())
        GTEST_SKIP() << "no German locale to build here; the C-locale run passed";
}

TEST(AppLimitsTest, ThirtyTwoBitCoordinates)
{
    EXPECT_TRUE(COrvantaApp::IsWinNT());
    EXPECT_EQ(COrvantaApp::GetMaxCoord(), 2147483647);
}
