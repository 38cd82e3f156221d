#include "platform/core/numtext.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <string>

namespace {

locale_t CLocale()
{
    // Created once and kept for the life of the process.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// The value's first 17 significant decimal digits and the position of the decimal point
// relative to them (value = 0.D × 10^decpt), which is what the Windows run time's conversions
// start from before they round to the digits asked for. Room for the most digits _gcvt asks
// for; std::to_chars gives the correctly rounded digits without any locale in the way.
constexpr int kMostDigits = 40;
constexpr int kDecomposedDigits = 17;

struct DecimalDigits {
    char digits[kMostDigits + 1];
    int count = 0;
    int decpt = 0;
};

// Reads an exponent as to_chars writes it ("e+05", "e-324").
int ExponentOf(const char* p, const char* end)
{
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    int e = 0;
    for (; p < end; ++p)
        e = e * 10 + (*p - '0');
    return negative ? -e : e;
}

// The shortest digits that read back as the value, when they settle the result: they do when
// there are 17 of them, or when they are no more than the digits asked for and those are at
// most 15. The shortest digits lie
// within half a unit in the last place of the value, the 17-digit form within half a unit of
// its 17th digit; at 15 digits both are within a ninth of a unit of the 15th digit, so the
// 17-digit form rounds to the shortest digits. A power of ten is left out: its 17-digit form
// may lie just below it, with another exponent, and the form chosen looks at that exponent.
// Only normal values: their unit in the last place is at most 2^-52 of them.
bool DecomposeShortest(double magnitude, int digits, DecimalDigits& d)
{
    constexpr int kShortestSettles = 15;
    char text[40];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    d.count = 0;
    const char* p = text;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits[d.count++] = *p;
    d.decpt = (p < r.ptr ? ExponentOf(p + 1, r.ptr) : 0) + 1;
    // Shortest digits that need all 17 are the 17 closest to the value: the 17-digit form.
    if (d.count == kDecomposedDigits)
        return true;
    // Below the normal range a unit in the last place is no longer that small a part.
    if (digits > kShortestSettles || magnitude < std::numeric_limits<double>::min())
        return false;
    return d.count <= digits && !(d.count == 1 && d.digits[0] == '1');
}

void Decompose(double magnitude, DecimalDigits& d)
{
    char text[40];
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, kDecomposedDigits - 1);
    d.count = 0;
    const char* p = text;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits[d.count++] = *p;
    d.decpt = (p < r.ptr ? ExponentOf(p + 1, r.ptr) : 0) + 1;
}

// Rounds to n significant digits, half away from zero on the next digit, as the Windows run
// time rounds its digit string. A carry out of the first digit moves the decimal point.
void RoundDigits(DecimalDigits& d, int n)
{
    if (d.count <= n) {
        std::memset(d.digits + d.count, '0', static_cast<size_t>(n - d.count));
        d.count = n;
        return;
    }
    const bool up = d.digits[n] >= '5';
    d.count = n;
    if (!up)
        return;
    int i = n - 1;
    for (; i >= 0; --i) {
        if (d.digits[i] == '9') {
            d.digits[i] = '0';
        } else {
            ++d.digits[i];
            break;
        }
    }
    if (i < 0) {
        std::memmove(d.digits + 1, d.digits, static_cast<size_t>(n - 1));
        d.digits[0] = '1';
        ++d.decpt;
    }
}

// Appends at out the decimal digits of n (at least nWidth of them); returns the end.
char* PutUnsigned(char* out, unsigned n, int nWidth)
{
    char reversed[12];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    for (; count < nWidth; ++count)
        reversed[count] = '0';
    while (count > 0)
        *out++ = reversed[--count];
    return out;
}

char* DropTrailingZeros(char* begin, char* end)
{
    while (end > begin && end[-1] == '0')
        --end;
    return end;
}

// Appends at out the nWidth lowest decimal digits of n, leading zeros included; returns the end.
char* PutDigits(char* out, uint64_t n, int nWidth)
{
    for (int i = nWidth - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    return out + nWidth;
}

// The text of a value that needs no decimal digit string: most numbers an export writes are
// coordinates, widths and colour parts with ten digits, and the digit string costs several
// times the rest. The value is scaled to an integer of `digits` digits by one product or
// quotient with an exact power of ten, which lies within 2e-6 of the exact scaled value (and
// of its 17-digit form, which the rounding follows) below 1e10. The digit string decides
// wherever that is not enough: a product within kTieMargin of a rounding tie, a rounding that
// carries into one more digit, and a value so near the end of its decade that its 17-digit
// form may lie in the next or the one before (an exact power of ten from 1 up is no such
// value). Returns nullptr for every value it leaves to the digit string.
constexpr int kQuickDigits = 10;
constexpr int kLeastQuickDecade = -13;
constexpr int kMostQuickDecade = 21;
// The decades' starts 10^-13 to 10^22 as the nearest doubles; those from 1 up are exact.
constexpr double kDecadeStarts[kMostQuickDecade - kLeastQuickDecade + 2] = {
    1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4,
    1e5,   1e6,   1e7,   1e8,   1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMostExactPower = 22;
constexpr double kExactPowers[kMostExactPower + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr double kTieMargin = 1e-4;
constexpr double kDecadeMargin = 1e-13;
constexpr int kExponentDigits = 3;

char* QuickForm(char* out, double magnitude, int digits)
{
    if (digits > kQuickDigits)
        return nullptr;
    if (magnitude == 0.0) {
        *out++ = '0';
        if (digits > 1)
            *out++ = '.';
        return out;
    }
    if (!(magnitude >= kDecadeStarts[0] && magnitude < kDecadeStarts[kMostQuickDecade - kLeastQuickDecade + 1]))
        return nullptr;
    // The decade, searched from 1 outwards: most numbers written lie a few decades from it.
    int e = 0;
    if (magnitude >= 1.0) {
        while (magnitude >= kDecadeStarts[e - kLeastQuickDecade + 1])
            ++e;
    } else {
        do
            --e;
        while (magnitude < kDecadeStarts[e - kLeastQuickDecade]);
    }
    const double lower = kDecadeStarts[e - kLeastQuickDecade], upper = kDecadeStarts[e - kLeastQuickDecade + 1];
    if (upper - magnitude < kDecadeMargin * upper || (e < 0 && magnitude - lower <= kDecadeMargin * lower))
        return nullptr;
    const int shift = digits - 1 - e;
    if (shift > kMostExactPower || -shift > kMostExactPower)
        return nullptr;
    const double scaled = shift >= 0 ? magnitude * kExactPowers[shift] : magnitude / kExactPowers[-shift];
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < kTieMargin)
        return nullptr;
    const uint64_t n = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    if (n < static_cast<uint64_t>(kExactPowers[digits - 1]) || n >= static_cast<uint64_t>(kExactPowers[digits]))
        return nullptr;

    if (e >= -1 && e <= digits - 1) {
        // Plain: the integer digits (or 0), then the decimals without their trailing zeros.
        const uint64_t unit = static_cast<uint64_t>(kExactPowers[shift]);
        if (e >= 0)
            out = PutDigits(out, n / unit, e + 1);
        else
            *out++ = '0';
        if (shift > 0) {
            char* const point = out;
            *out++ = '.';
            out = DropTrailingZeros(point, PutDigits(out, n % unit, shift));
        }
        return out;
    }
    const uint64_t unit = static_cast<uint64_t>(kExactPowers[digits - 1]);
    *out++ = static_cast<char>('0' + n / unit);
    if (digits > 1) {
        char* const point = out;
        *out++ = '.';
        out = DropTrailingZeros(point, PutDigits(out, n % unit, digits - 1));
    }
    *out++ = 'e';
    *out++ = e < 0 ? '-' : '+';
    return PutUnsigned(out, static_cast<unsigned>(e < 0 ? -e : e), kExponentDigits);
}

using platform::kGcvtTextSize;

// The _gcvt text of value at out (room for kGcvtTextSize characters); returns its end,
// without a terminator.
char* GcvtInto(char* out, double value, int digits)
{
    digits = std::clamp(digits, 1, kMostDigits);
    if (std::signbit(value))
        *out++ = '-';
    if (std::isinf(value) || std::isnan(value)) {
        const char* text = std::isinf(value) ? "1.#INF" : "1.#QNAN";
        const size_t n = std::strlen(text);
        std::memcpy(out, text, n);
        return out + n;
    }
    if (char* end = QuickForm(out, std::fabs(value), digits))
        return end;

    DecimalDigits d;
    if (!DecomposeShortest(std::fabs(value), digits, d))
        Decompose(std::fabs(value), d);
    // The choice of form looks at the exponent before rounding, as the Windows run time does.
    const int magnitude = d.decpt - 1;
    if (value != 0.0 && (magnitude < -1 || magnitude > digits - 1)) {
        RoundDigits(d, digits);
        *out++ = d.digits[0];
        if (digits > 1) {
            char* const point = out;
            *out++ = '.';
            std::memcpy(out, d.digits + 1, static_cast<size_t>(digits - 1));
            out = DropTrailingZeros(point, out + digits - 1);
        }
        const int e = d.decpt - 1;
        *out++ = 'e';
        *out++ = e < 0 ? '-' : '+';
        return PutUnsigned(out, static_cast<unsigned>(e < 0 ? -e : e), 3);
    }

    if (value == 0.0) {
        d.digits[0] = '0';
        d.count = 1;
        d.decpt = 1;
    }
    const int decimals = digits - d.decpt;
    RoundDigits(d, d.decpt + decimals);
    const auto digitAt = [&d](int i) { return i >= 0 && i < d.count ? d.digits[i] : '0'; };
    if (d.decpt > 0) {
        for (int i = 0; i < d.decpt; ++i)
            *out++ = digitAt(i);
    } else {
        *out++ = '0';
    }
    if (decimals > 0) {
        char* const point = out;
        *out++ = '.';
        for (int i = 0; i < decimals; ++i)
            *out++ = digitAt(d.decpt + i);
        out = DropTrailingZeros(point, out);
    }
    return out;
}

} // namespace

char* _gcvt(double value, int digits, char* buffer)
{
    char text[kGcvtTextSize];
    const size_t n = static_cast<size_t>(GcvtInto(text, value, digits) - text);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return buffer;
}

int _gcvt_s(char* buffer, size_t size, double value, int digits)
{
    if (!buffer || size == 0)
        return EINVAL;
    char text[kGcvtTextSize];
    const size_t n = static_cast<size_t>(GcvtInto(text, value, digits) - text);
    if (n + 1 > size) {
        buffer[0] = '\0';
        return ERANGE;
    }
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return 0;
}

namespace platform {

char* GcvtText(char* out, double value, int digits)
{
    return GcvtInto(out, value, digits);
}

CString FormatE(double value)
{
    char text[64];
    if (std::isfinite(value)) {
        // The digits printf's "%e" gives, without its dependence on the locale.
        const std::to_chars_result r = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific, 6);
        *r.ptr = '\0';
    } else {
        // "inf" and "nan" are the same in every locale.
        std::snprintf(text, sizeof text, "%e", value);
    }
    std::string s = text;
    const size_t e = s.find('e');
    if (e != std::string::npos && e + 2 < s.size()) {
        const size_t first = e + 2; // after the exponent's sign
        const size_t count = s.size() - first;
        if (count < 3)
            s.insert(first, 3 - count, '0');
    }
    return CString(s);
}

double StrToD(const char* s, char** end)
{
    if (end)
        *end = const_cast<char*>(s);
    if (!s)
        return 0.0;
    const char* p = s;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const char* start = p;
    if (*p == '+' || *p == '-')
        ++p;
    int mantissaDigits = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        ++mantissaDigits;
    if (*p == '.') {
        ++p;
        for (; *p >= '0' && *p <= '9'; ++p)
            ++mantissaDigits;
    }
    if (mantissaDigits == 0)
        return 0.0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-')
            ++q;
        if (*q >= '0' && *q <= '9') {
            while (*q >= '0' && *q <= '9')
                ++q;
            p = q;
        }
    }
    // The scanned span holds only the forms above, so the C library reads exactly it.
    const std::string span(start, p);
    const double value = strtod_l(span.c_str(), nullptr, CLocale());
    if (end)
        *end = const_cast<char*>(p);
    return value;
}

double AtoF(const char* s)
{
    return StrToD(s, nullptr);
}

void UseCNumericLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}

CNumericLocaleScope::CNumericLocaleScope()
    : m_previous(uselocale(CLocale()))
{
}

CNumericLocaleScope::~CNumericLocaleScope()
{
    uselocale(static_cast<locale_t>(m_previous));
}

} // namespace platform
