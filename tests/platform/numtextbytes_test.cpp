// The number text compared byte for byte with the printf-based conversion it replaced, which
// is kept here as the judge: over the values at the edges of every form and over random bit
// patterns, for every digit count the writers and callers use.
#include "platform/core/numtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

namespace {

// ---- The earlier conversion: "%.16e" under the C locale, then the Windows assembly -------

struct ReferenceDigits {
    std::string digits;
    int decpt = 0;
};

ReferenceDigits ReferenceDecompose(double magnitude)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char text[64];
    const locale_t previous = uselocale(cLocale);
    std::snprintf(text, sizeof text, "%.16e", magnitude);
    uselocale(previous);
    ReferenceDigits d;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits += *p;
    d.decpt = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
    return d;
}

void ReferenceRound(ReferenceDigits& d, int n)
{
    if (static_cast<int>(d.digits.size()) <= n) {
        d.digits.append(static_cast<size_t>(n) - d.digits.size(), '0');
        return;
    }
    const bool up = d.digits[static_cast<size_t>(n)] >= '5';
    d.digits.resize(static_cast<size_t>(n));
    if (!up)
        return;
    int i = n - 1;
    for (; i >= 0; --i) {
        if (d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
        } else {
            ++d.digits[static_cast<size_t>(i)];
            break;
        }
    }
    if (i < 0) {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.decpt;
    }
}

std::string ReferenceGcvt(double value, int digits)
{
    digits = std::clamp(digits, 1, 40);
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value))
        return sign + "1.#INF";
    if (std::isnan(value))
        return sign + "1.#QNAN";
    ReferenceDigits d = ReferenceDecompose(std::fabs(value));
    const int magnitude = d.decpt - 1;
    std::string out = sign;
    if (value != 0.0 && (magnitude < -1 || magnitude > digits - 1)) {
        ReferenceRound(d, digits);
        out += d.digits[0];
        if (digits > 1) {
            out += '.';
            out.append(d.digits, 1, std::string::npos);
            while (out.back() == '0')
                out.pop_back();
        }
        char exponent[16];
        const int e = d.decpt - 1;
        std::snprintf(exponent, sizeof exponent, "e%c%03d", e < 0 ? '-' : '+', e < 0 ? -e : e);
        return out + exponent;
    }
    if (value == 0.0) {
        d.digits.assign(1, '0');
        d.decpt = 1;
    }
    const int decimals = digits - d.decpt;
    ReferenceRound(d, d.decpt + decimals);
    const auto digitAt = [&d](int i) {
        return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0';
    };
    if (d.decpt > 0) {
        for (int i = 0; i < d.decpt; ++i)
            out += digitAt(i);
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i)
            out += digitAt(d.decpt + i);
        while (out.back() == '0')
            out.pop_back();
    }
    return out;
}

std::string ReferenceFormatE(double value)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char text[64];
    const locale_t previous = uselocale(cLocale);
    std::snprintf(text, sizeof text, "%e", value);
    uselocale(previous);
    std::string s = text;
    const size_t e = s.find('e');
    if (e != std::string::npos && e + 2 < s.size() && s.size() - (e + 2) < 3)
        s.insert(e + 2, 3 - (s.size() - (e + 2)), '0');
    return s;
}

// ---- The comparison ----------------------------------------------------------------------

// The digit counts callers ask for: the PostScript writer's 10, the profile's 15 and 17, the
// least and the most, and counts past the 17 digits a double has.
constexpr int kDigitCounts[] = {1, 2, 6, 9, 10, 11, 14, 15, 16, 17, 18, 25, 40};

// The number of values whose text differs; each difference is reported.
int CompareWithReference(double value)
{
    int nDiffering = 0;
    for (int digits : kDigitCounts) {
        char buffer[_CVTBUFSIZE];
        const std::string now = _gcvt(value, digits, buffer);
        const std::string before = ReferenceGcvt(value, digits);
        if (now != before) {
            ++nDiffering;
            ADD_FAILURE() << "_gcvt(" << value << ", " << digits << "): \"" << now << "\", before \"" << before << "\"";
        }
    }
    const std::string e = platform::FormatE(value).str();
    if (e != ReferenceFormatE(value)) {
        ++nDiffering;
        ADD_FAILURE() << "FormatE(" << value << "): \"" << e << "\", before \"" << ReferenceFormatE(value) << "\"";
    }
    return nDiffering;
}

double FromBits(uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

TEST(NumberTextBytes, EdgeValuesAsBefore)
{
    using limits = std::numeric_limits<double>;
    std::vector<double> values = {
        0.0, -0.0, 0.1, -0.1, 1e-5, 1e16, 1e15, 1e10, 9999999999.0, 9999999999.5, 99999999995.0,
        0.099999999995, 0.09999999999, 0.5, 0.05, 0.25, 72.0, 595.2755905, 2.6131, 1.0 / 3.0, 2.0 / 3.0,
        0.95, 0.9999999999, 0.99999999995, 1.00000000005, 123456789.5, 1234567890123.0,
        limits::max(), -limits::max(), limits::min(), limits::denorm_min(), -limits::denorm_min(),
        FromBits(0x000FFFFFFFFFFFFFull), limits::epsilon(), limits::infinity(), -limits::infinity(),
        limits::quiet_NaN(), -limits::quiet_NaN(), 0.5e-300, 4.35, 2.675, 1.005, 5e-324 * 3,
    };
    // Every power of ten a double holds, with its neighbours on either side.
    for (int e = -323; e <= 308; ++e) {
        const double p = std::pow(10.0, e);
        values.push_back(p);
        values.push_back(std::nextafter(p, 0.0));
        values.push_back(std::nextafter(p, limits::infinity()));
        values.push_back(-5 * p);
    }
    int nDiffering = 0;
    for (double value : values)
        nDiffering += CompareWithReference(value);
    EXPECT_EQ(nDiffering, 0);
}

TEST(NumberTextBytes, RandomValuesAsBefore)
{
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> page(-2000.0, 2000.0);
    int nDiffering = 0;
    for (int i = 0; i < 20000 && nDiffering < 20; ++i) {
        // Any bit pattern, and the coordinates a drawing holds.
        nDiffering += CompareWithReference(FromBits(random()));
        nDiffering += CompareWithReference(page(random));
        nDiffering += CompareWithReference(std::round(page(random) * 1000.0) / 1000.0);
        // Up to 15 digits, where the shortest digits decide, and ties at the 10th and 11th.
        nDiffering += CompareWithReference(std::round(page(random) * 1e11) / 1e11);
        nDiffering += CompareWithReference((std::round(page(random) * 1e6) + 0.5) / 1e7);
    }
    EXPECT_EQ(nDiffering, 0);
}

TEST(NumberTextBytes, TiesAndDecadeEndsAsBefore)
{
    // Values of the plain form's magnitudes and of those around them that lie on a rounding
    // tie of their tenth digit, or a hair either side of it, and the values at either end of
    // each decade.
    std::mt19937_64 random(1214);
    std::uniform_int_distribution<long long> tenDigits(1000000000LL, 9999999999LL);
    int nDiffering = 0;
    for (int e = -15; e <= 23; ++e) {
        const double scale = std::pow(10.0, 9 - e);
        for (int i = 0; i < 300 && nDiffering < 20; ++i) {
            const double tie = (static_cast<double>(tenDigits(random)) + 0.5) / scale;
            for (double value : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300), -tie,
                                 tie * (1.0 + 1e-12), tie * (1.0 - 1e-12), tie * 1.0000123})
                nDiffering += CompareWithReference(value);
        }
        const double power = std::pow(10.0, e + 1);
        double below = power;
        for (int k = 0; k < 8; ++k) {
            below = std::nextafter(below, 0.0);
            nDiffering += CompareWithReference(below);
        }
        double above = power;
        for (int k = 0; k < 8; ++k) {
            above = std::nextafter(above, 1e300);
            nDiffering += CompareWithReference(above);
        }
        nDiffering += CompareWithReference(power * (1.0 - 5e-15));
        nDiffering += CompareWithReference(power * (1.0 - 5e-11));
        nDiffering += CompareWithReference(power * (1.0 + 5e-14));
    }
    EXPECT_EQ(nDiffering, 0);
}
