#include "Dudoviza/shell/frame/positiontext.h"
#include "Dudoviza/shell/frame/windowplacement.h"

#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/ui/winapp.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

TEST(PositionTextTest, NumbersTrimmedInTheSettingsUnit)
{
    platform::SetLanguage(platform::Language::English);
    struct Case {
        double x, y;
        int nUnitIndex;
        const char* text;
    };
    const Case cases[] = {
        {72.0, 144.0, 0, "Position(72.0000,144.0000)pound"},
        {72.0, -36.0, 3, "Position(1.0000,-0.5000)inch"},
        {0.0, 0.0, 1, "Position(0.0000,0.0000)mm"},
        {-1e7, 1e7, 0, "Position(-10000000.0000,10000000.0000)pound"},
        {12.0, 0.0, 5, "Position(1.0000,0.0000)PICA"},
        // An index outside the lists counts as points.
        {1.5, 2.5, 9, "Position(1.5000,2.5000)pound"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FormatPositionText(c.x, c.y, c.nUnitIndex), c.text);
    platform::SetLanguage(platform::Language::Chinese);
    EXPECT_STREQ(FormatPositionText(0.0, 0.0, 2), "Position(0.0000,0.0000)厘米");
    platform::UseLocaleLanguage();
}

TEST(WindowPlacementTest, ExactlyTenFieldsMakeAPlacement)
{
    WINDOWPLACEMENT wp;
    wp.flags = WPF_RESTORETOMAXIMIZED;
    wp.showCmd = 3;
    wp.ptMinPosition = {-1, -1};
    wp.ptMaxPosition = {-8, -30};
    wp.rcNormalPosition = {22, 29, 1222, 829};
    EXPECT_STREQ(FormatWindowPlacement(wp), "2,3,-1,-1,-8,-30,22,29,1222,829");

    WINDOWPLACEMENT read;
    ASSERT_TRUE(ParseWindowPlacement("2,3,-1,-1,-8,-30,22,29,1222,829", read));
    EXPECT_EQ(read.length, 44u);
    EXPECT_STREQ(FormatWindowPlacement(read), "2,3,-1,-1,-8,-30,22,29,1222,829");

    WINDOWPLACEMENT untouched;
    untouched.showCmd = 77;
    for (const char* bad : {"", "2,3,-1,-1,-8,-30,22,29,1222", "2,3,-1,-1,x,-30,22,29,1222,829", "maximised"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseWindowPlacement(bad, untouched));
        EXPECT_EQ(untouched.showCmd, 77u);
    }
}

TEST(WindowPlacementTest, KeptInTheProfileSettingsSection)
{
    testsupport::TempDir dir;
    platform::SetAppProfilePath(dir.file("p.ini").c_str());
    CWinApp app("Vellumet");
    WINDOWPLACEMENT wp;
    EXPECT_FALSE(LoadWindowPlacement(&wp));
    wp.showCmd = 1;
    wp.rcNormalPosition = {10, 20, 300, 400};
    SaveWindowPlacement(&wp);
    EXPECT_EQ(testsupport::ReadFileBytes(dir.file("p.ini")), "[Settings]\nWindowPos=0,1,0,0,0,0,10,20,300,400\n");
    WINDOWPLACEMENT read;
    ASSERT_TRUE(LoadWindowPlacement(&read));
    EXPECT_EQ(read.rcNormalPosition.right, 300);
    platform::SetAppProfilePath("");
}
