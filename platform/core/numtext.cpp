#include "platform/core/numtext.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
// start from before they round to the digits asked for.
struct DecimalDigits {
    std::string digits;
    int decpt = 0;
};

DecimalDigits Decompose(double magnitude)
{
    char text[64];
    {
        platform::CNumericLocaleScope c;
        std::snprintf(text, sizeof text, "%.16e", magnitude);
    }
    DecimalDigits d;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits += *p;
    d.decpt = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
    return d;
}

// Rounds to n significant digits, half away from zero on the next digit, as the Windows run
// time rounds its digit string. A carry out of the first digit moves the decimal point.
void RoundDigits(DecimalDigits& d, int n)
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

std::string GcvtText(double value, int digits)
{
    digits = std::clamp(digits, 1, 40);
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value))
        return sign + "1.#INF";
    if (std::isnan(value))
        return sign + "1.#QNAN";

    DecimalDigits d = Decompose(std::fabs(value));
    // The choice of form looks at the exponent before rounding, as the Windows run time does.
    const int magnitude = d.decpt - 1;
    std::string out = sign;
    if (value != 0.0 && (magnitude < -1 || magnitude > digits - 1)) {
        RoundDigits(d, digits);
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
        out += exponent;
        return out;
    }

    if (value == 0.0) {
        d.digits.assign(1, '0');
        d.decpt = 1;
    }
    const int decimals = digits - d.decpt;
    RoundDigits(d, d.decpt + decimals);
    const auto digitAt = [&d](int i) { return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0'; };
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

} // namespace

char* _gcvt(double value, int digits, char* buffer)
{
    const std::string text = GcvtText(value, digits);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

int _gcvt_s(char* buffer, size_t size, double value, int digits)
{
    if (!buffer || size == 0)
        return EINVAL;
    const std::string text = GcvtText(value, digits);
    if (text.size() + 1 > size) {
        buffer[0] = '\0';
        return ERANGE;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return 0;
}

namespace platform {

CString FormatE(double value)
{
    char text[64];
    {
        CNumericLocaleScope c;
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
