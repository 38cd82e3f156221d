// The default line style every new line character starts from is read from the profile once
// and kept: a change of the profile, by a write or by pointing it at another file, is seen by
// the next line character made.
#include "Dudoviza/items/linecharacter.h"
#include "platform/core/profile.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

TEST(LineDefaultsTest, ANewLineSeesAChangedDefault)
{
    testsupport::TempDir dir;
    platform::SetAppProfilePath(dir.file("first.ini").c_str());
    CProfile& profile = platform::AppProfile();
    profile.WriteProfileString(kLineProfileSection, "CapJoin", "6");
    profile.WriteProfileString(kLineProfileSection, "Color", "2,0,0,0,255,");
    profile.WriteProfileString(kLineProfileSection, "LineW", "1.5");
    EXPECT_DOUBLE_EQ(CLineCharacter().m_dWidth, 1.5);
    EXPECT_DOUBLE_EQ(CLineCharacter().m_dWidth, 1.5);

    profile.WriteProfileString(kLineProfileSection, "LineW", "2.25");
    profile.WriteProfileInt(kLineProfileSection, "CapJoin", 9);
    const CLineCharacter changed;
    EXPECT_DOUBLE_EQ(changed.m_dWidth, 2.25);
    EXPECT_EQ(changed.m_nCap, 2);
    EXPECT_EQ(changed.m_nJoin, 1);

    // Another profile file without a line style: the built-in one holds again.
    platform::SetAppProfilePath(dir.file("second.ini").c_str());
    const CLineCharacter builtIn;
    EXPECT_NE(builtIn.m_dWidth, 2.25);
    platform::SetAppProfilePath("");
}
