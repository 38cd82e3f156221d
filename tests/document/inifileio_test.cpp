// Dialog values in the profile: their stored texts, reading them back (also as a profile
// copied from the original program writes them), and the read chain of a dialog.
#include "Dudoviza/document/inifileio.h"
#include "platform/core/cstring.h"
#include "platform/core/profile.h"
#include "tests/support/assertwatch.h"

#include <gtest/gtest.h>

namespace {

// Checks how dialog values are turned into profile text and back, and when a read or write is
// refused. Stored and Put reach the profile directly, so each direction can be tested without
// trusting the other: one looks at what IniWriteValue left, the other plants text for
// IniReadValue. The profile is shared by the tests, so each works in a section of its own. Stored
// answers "<missing>" for an absent key, which tells it from a key with an empty text.
CString Stored(LPCTSTR lpszSection, LPCTSTR lpszKey)
{
    return platform::AppProfile().GetProfileString(lpszSection, lpszKey, "<missing>");
}

void Put(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszText)
{
    platform::AppProfile().WriteProfileString(lpszSection, lpszKey, lpszText);
}

TEST(IniValues, EachTypeIsWrittenInItsTextForm)
{
    // Five stands for any nonzero BOOL: it is stored as TRUE, so the number itself does not
    // survive.
    const BOOL bFive = 5, bZero = 0;
    const int nValue = -42;
    const double dTenth = 0.1, dLong = 1.234567891;
    const CString str = "宋体 12";
    // Longer than a stored value may be. The write still reports success, and the text is cut to
    // kMaxIniValueText characters.
    const CString strLong(CString('x', 150));
    EXPECT_TRUE(IniWriteValue("CIniTestDlg", "m_bOn", INI_BOOL, &bFive));
    EXPECT_TRUE(IniWriteValue("CIniTestDlg", "m_bOff", INI_BOOL, &bZero));
    EXPECT_TRUE(IniWriteValue("CIniTestDlg", "m_nCount", INI_INT, &nValue));
    EXPECT_TRUE(IniWriteValue("CIniTestDlg", "m_dTenth", INI_DOUBLE, &dTenth));
    EXPECT_TRUE(IniWriteValue("CIniTestDlg", "m_dLong", INI_DOUBLE, &dLong));
    EXPECT_TRUE(IniWriteValue("CIniTestDlg", "m_strFont", INI_STRING, &str));
    EXPECT_TRUE(IniWriteValue("CIniTestDlg", "m_strLong", INI_STRING, &strLong));
    EXPECT_EQ(Stored("CIniTestDlg", "m_bOn"), "TRUE");
    EXPECT_EQ(Stored("CIniTestDlg", "m_bOff"), "FALSE");
    EXPECT_EQ(Stored("CIniTestDlg", "m_nCount"), "-42");
    EXPECT_EQ(Stored("CIniTestDlg", "m_dTenth"), "1.000000e-001");
    EXPECT_EQ(Stored("CIniTestDlg", "m_dLong"), "1.234568e+000");
    EXPECT_EQ(Stored("CIniTestDlg", "m_strFont"), "宋体 12");
    EXPECT_EQ(Stored("CIniTestDlg", "m_strLong").GetLength(), kMaxIniValueText);

    double dRead = 0;
    EXPECT_TRUE(IniReadValue("CIniTestDlg", "m_dLong", INI_DOUBLE, &dRead));
    // Six decimals are kept in the text, so 1.234567891 comes back as 1.234568; a double is not
    // sure to survive a round trip unchanged.
    EXPECT_DOUBLE_EQ(dRead, 1.234568);
}

TEST(IniValues, StoredTextsAreReadAsTheTypeSays)
{
    struct Case {
        const char* pszText;
        int nType;
        double dExpected; // BOOL and int compared as numbers
    };
    // Only the exact capitals TRUE count as true. Numbers are read from the front as far as they
    // go, so 12abc gives 12, and text without a number gives 0 while the read still succeeds.
    // Exponents of two and three digits are both accepted.
    const Case cases[] = {
        {"TRUE", INI_BOOL, 1},       {"true", INI_BOOL, 0},           {"FALSE", INI_BOOL, 0},
        {"17", INI_INT, 17},         {"12abc", INI_INT, 12},          {"abc", INI_INT, 0},
        {"1.000000e-001", INI_DOUBLE, 0.1}, {"1.000000e-01", INI_DOUBLE, 0.1}, {"2.5", INI_DOUBLE, 2.5},
        {"x", INI_DOUBLE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        Put("CIniReadDlg", "m_value", c.pszText);
        if (c.nType == INI_DOUBLE) {
            // No case expects -1, so a read that reports success without storing anything is
            // caught.
            double d = -1;
            EXPECT_TRUE(IniReadValue("CIniReadDlg", "m_value", c.nType, &d));
            EXPECT_DOUBLE_EQ(d, c.dExpected);
        } else {
            int n = -1;
            EXPECT_TRUE(IniReadValue("CIniReadDlg", "m_value", c.nType, &n));
            EXPECT_EQ(n, static_cast<int>(c.dExpected));
        }
    }
    CString str;
    Put("CIniReadDlg", "m_str", "as  is, 1");
    EXPECT_TRUE(IniReadValue("CIniReadDlg", "m_str", INI_STRING, &str));
    EXPECT_EQ(str, "as  is, 1");
}

TEST(IniValues, MissingEmptyOrUnknownLeaveTheValueAlone)
{
    // An empty text counts as no value, just like an absent key: the read returns FALSE and n
    // keeps its 7.
    Put("CIniEmptyDlg", "m_nEmpty", "");
    int n = 7;
    EXPECT_FALSE(IniReadValue("CIniEmptyDlg", "m_nEmpty", INI_INT, &n));
    EXPECT_FALSE(IniReadValue("CIniEmptyDlg", "m_nAbsent", INI_INT, &n));
    EXPECT_EQ(n, 7);

    testsupport::AssertWatch watch;
    // The key holds a valid number, so the refusal that follows comes from the unknown type 4 and
    // not from a missing value. The read and the write each raise one assertion, which makes the
    // two counted below.
    Put("CIniEmptyDlg", "m_nSet", "3");
    EXPECT_FALSE(IniReadValue("CIniEmptyDlg", "m_nSet", 4, &n));
    EXPECT_FALSE(IniWriteValue("CIniEmptyDlg", "m_nOther", 4, &n));
    EXPECT_EQ(n, 7);
    EXPECT_EQ(Stored("CIniEmptyDlg", "m_nOther"), "<missing>");
    EXPECT_EQ(watch.Fired(), 2);
}

// A dialog that remembers three members, in the program's chained form.
class CChainTestDlg : public CInifileIO {
public:
    BOOL WriteToIni() override
    {
        // The && chain ends at the first failed write, leaving the later keys as they were.
        return WriteValue("CChainTestDlg", "m_nFirst", INI_INT, &m_nFirst) &&
               WriteValue("CChainTestDlg", "m_dSecond", INI_DOUBLE, &m_dSecond) &&
               WriteValue("CChainTestDlg", "m_bThird", INI_BOOL, &m_bThird);
    }
    BOOL ReadFromIni() override
    {
        // Members ahead of the failing key have already been replaced when this returns FALSE;
        // those behind it keep their values.
        return ReadValue("CChainTestDlg", "m_nFirst", INI_INT, &m_nFirst) &&
               ReadValue("CChainTestDlg", "m_dSecond", INI_DOUBLE, &m_dSecond) &&
               ReadValue("CChainTestDlg", "m_bThird", INI_BOOL, &m_bThird);
    }
    int m_nFirst = 1;
    double m_dSecond = 2;
    BOOL m_bThird = FALSE;
};

TEST(IniValues, ReadingStopsAtTheFirstMissingKey)
{
    // The first key is left out on purpose, so the values stored for the other two are never
    // reached. This part has to come before WriteToIni, which creates the missing key.
    Put("CChainTestDlg", "m_dSecond", "9.5");
    Put("CChainTestDlg", "m_bThird", "TRUE");
    CChainTestDlg first;
    EXPECT_FALSE(first.ReadFromIni());
    EXPECT_EQ(first.m_dSecond, 2);
    EXPECT_FALSE(first.m_bThird);

    first.m_nFirst = 30;
    first.m_dSecond = -0.25;
    EXPECT_TRUE(first.WriteToIni());
    CChainTestDlg second;
    EXPECT_TRUE(second.ReadFromIni());
    EXPECT_EQ(second.m_nFirst, 30);
    // An exact comparison works because -0.25 fits in the stored digits, as -2.500000e-001, and is
    // exact in binary.
    EXPECT_EQ(second.m_dSecond, -0.25);
    // The profile held TRUE for this key until WriteToIni replaced it, so FALSE here shows that
    // the chain wrote its last member too.
    EXPECT_FALSE(second.m_bThird);
}

} // namespace
