/*
 * Checks the number conversions against the text forms of the Windows run time, including the
 * exact characters of each result. Tables of values go through _gcvt at a chosen digit count,
 * FormatE, and the readers StrToD and AtoF. The tests cover the choice between plain and exponent
 * form, carries in rounding, a buffer that is too small and text that is no number. The last test
 * repeats a few conversions under a decimal comma locale, where the C library's own formatting
 * would change.
 */
#include "platform/core/numtext.h"

#include "tests/support/commalocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Copies the text out of the local buffer, so the result outlives the call.
std::string Gcvt(double value, int digits = 10)
{
    char buffer[_CVTBUFSIZE];
    return _gcvt(value, digits, buffer);
}

} // namespace

TEST(GcvtTest, WritesTheWindowsForms)
{
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    // The plain form holds from 0.1 up to as many integer digits as were asked for: at 10 digits
    // 1234567890 stays plain, while 1e10 needs eleven and turns into "1.e+010". Trailing zeros go
    // but the point stays, except at one digit, which has none.
    const Case cases[] = {
        {0.0, 10, "0."},
        {72.0, 10, "72."},
        {0.5, 10, "0.5"},
        {-1.5, 10, "-1.5"},
        {-3.25, 10, "-3.25"},
        {595.2755905, 10, "595.2755905"},
        {0.2, 10, "0.2"},
        {0.05, 10, "5.e-002"},
        {0.0123, 10, "1.23e-002"},
        {0.028347014705014, 10, "2.834701471e-002"},
        {1e10, 10, "1.e+010"},
        {12345678901.0, 10, "1.23456789e+010"},
        {1234567890.0, 10, "1234567890"}, // ten integer digits: no point
        {1e-300, 10, "1.e-300"},
        {-2.5e+300, 10, "-2.5e+300"},
        {1.0 / 3.0, 10, "0.3333333333"},
        {2.0 / 3.0, 10, "0.6666666667"},
        {8.27, 16, "8.27"},
        {7.2, 16, "7.2"},
        {0.05, 1, "5e-002"},
        {7.0, 1, "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Gcvt(c.value, c.digits), c.text) << c.value << " with " << c.digits << " digits";
}

TEST(GcvtTest, RoundsOnTheDigitStringAndCarries)
{
    // Half away from zero on the decimal digits, as the Windows run time rounds.
    EXPECT_EQ(Gcvt(1234567890.5), "1234567891");
    // The carry runs through all ten kept digits and moves the point: 9.999999999|99 becomes
    // 10.00000000, then loses its zeros.
    EXPECT_EQ(Gcvt(9.99999999999), "10.");
    EXPECT_EQ(Gcvt(0.99999999999), "1.");
    // Ten integer digits choose the plain form, and the carry to eleven does not change that,
    // although 1e10 itself is written "1.e+010".
    EXPECT_EQ(Gcvt(9999999999.5), "10000000000");
    // The form is chosen before rounding: just below 0.1 stays in exponent form.
    EXPECT_EQ(Gcvt(0.0999999999999), "1.e-001");
    // Already in exponent form, so the carry raises the exponent from 10 to 11.
    EXPECT_EQ(Gcvt(99999999999.9), "1.e+011");
}

TEST(GcvtTest, SafeFormRefusesASmallBuffer)
{
    // The text "1.23e-002" needs ten bytes with its terminator.
    char small[4];
    EXPECT_EQ(_gcvt_s(small, sizeof small, 0.0123, 10), ERANGE);
    // A refused call leaves an empty string, not the first digits of a number.
    EXPECT_STREQ(small, "");
    char enough[16];
    EXPECT_EQ(_gcvt_s(enough, sizeof enough, 0.0123, 10), 0);
    EXPECT_STREQ(enough, "1.23e-002");
}

TEST(NumberTextTest, FormatEHasThreeExponentDigits)
{
    // C's own %e would give "1.500000e+00", with two exponent digits.
    EXPECT_EQ(platform::FormatE(1.5), "1.500000e+000");
    EXPECT_EQ(platform::FormatE(0.1), "1.000000e-001");
    EXPECT_EQ(platform::FormatE(-2e-10), "-2.000000e-010");
    EXPECT_EQ(platform::FormatE(0.0), "0.000000e+000");
    EXPECT_EQ(platform::FormatE(1e300), "1.000000e+300");
}

TEST(NumberTextTest, ReaderTakesTwoAndThreeDigitExponentsAndStopsAtTheNumber)
{
    struct Case {
        const char* text;
        double value;
        size_t consumed;
    };
    // The third column counts the characters read, leading blanks included: "  -7.25xyz" gives 2 +
    // 5 = 7. An exponent mark without digits is not part of the number, so "3e+" stops after the
    // 3.
    const Case cases[] = {
        {"1.500000e+000", 1.5, 13},
        {"1.5e+00", 1.5, 7},
        {"1.234568e-01", 0.1234568, 12},
        {"  -7.25xyz", -7.25, 7},
        {"+.5", 0.5, 3},
        {"2x", 2.0, 1},
        {"3e", 3.0, 1},
        {"3e+", 3.0, 1},
        {"5.", 5.0, 2},
        {"abc", 0.0, 0},
        {"-", 0.0, 0},
        {".", 0.0, 0},
        {"", 0.0, 0},
        // Forms the Windows run time does not read.
        {"0x10", 0.0, 1},
        {"inf", 0.0, 0},
        {"nan", 0.0, 0},
    };
    for (const Case& c : cases) {
        char* end = nullptr;
        EXPECT_DOUBLE_EQ(platform::StrToD(c.text, &end), c.value) << c.text;
        // Where no number is found, the end pointer must come back as the start of the text.
        EXPECT_EQ(static_cast<size_t>(end - c.text), c.consumed) << c.text;
    }
    EXPECT_DOUBLE_EQ(platform::AtoF("0.028347014705014"), 0.028347014705014);
    EXPECT_DOUBLE_EQ(platform::AtoF(nullptr), 0.0);
}

TEST(NumberTextTest, FormsStayCWithADecimalCommaLocale)
{
    testsupport::CommaLocale comma(LC_NUMERIC);
    if (!comma.active())
        GTEST_SKIP() << "cannot build a locale with a decimal comma (localedef and the locales package)";
    EXPECT_EQ(Gcvt(0.5), "0.5");
    EXPECT_EQ(platform::FormatE(1.5), "1.500000e+000");
    EXPECT_DOUBLE_EQ(platform::AtoF("2.75"), 2.75);
    CString s;
    s.Format("%.2f %g", 1.25, 0.5);
    EXPECT_EQ(s, "1.25 0.5");
    // This comes last: it puts the point back, and the checks above mean something only while the
    // comma is in force.
    platform::UseCNumericLocale();
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}
