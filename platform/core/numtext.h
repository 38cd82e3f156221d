// Numbers as text, always in the C locale.
//
// PostScript output, the profile and the stored settings write numbers with a point as the
// decimal separator whatever the user's locale. Qt sets LC_NUMERIC from the environment when
// the application object is created, so the program puts it back with
// platform::UseCNumericLocale() right after that; the functions here do not depend on it and
// CString::Format switches to the C locale for the duration of each call, so neither path can
// write "0,5".
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

#include <cstddef>

// Buffer size that holds any _gcvt result.
constexpr int _CVTBUFSIZE = 349;

// The C run time's _gcvt as the Windows run time writes it: `digits` significant digits
// (1 to 40), plain notation when the decimal exponent e of the value satisfies -1 <= e < digits,
// else one digit, a point, the other digits and a three-digit exponent ("5.e-002",
// "1.e+010"). Trailing zeros after the point are dropped but the point stays ("72.", "0.").
// Rounding is half away from zero on the 17-digit decimal form of the value, as on Windows.
// buffer must hold _CVTBUFSIZE characters; returns buffer.
char* _gcvt(double value, int digits, char* buffer);
// As _gcvt into a buffer of `size` characters; returns 0, or ERANGE (buffer emptied when it has
// room for the terminator) when the text does not fit.
int _gcvt_s(char* buffer, size_t size, double value, int digits);

namespace platform {

// Room for any _gcvt text, without its terminator.
constexpr size_t kGcvtTextSize = 128;
// The _gcvt text of value written at out (room for kGcvtTextSize characters) without a
// terminator, for writers that assemble their text in place; returns its end.
char* GcvtText(char* out, double value, int digits);

// printf's "%e" in the Windows form: six digits after the point and an exponent of at least
// three digits ("1.500000e+000", "-2.000000e-010").
CString FormatE(double value);

// strtod and atof of the C locale. They read what the Windows run time reads (optional
// blanks, sign, digits with an optional point, an exponent of any number of digits, so both
// "1e-05" and "1e-005"), and nothing else: no hexadecimal forms, no "inf" or "nan", which
// would otherwise put infinities into stored settings. No number gives 0 with *end at s.
double StrToD(const char* s, char** end);
double AtoF(const char* s);

// Puts LC_NUMERIC back to "C" (the program calls it right after creating the Qt application
// object, which sets the user's locale).
void UseCNumericLocale();

// Makes the calling thread format and read numbers in the C locale while it lives, whatever
// the process locale is (printf-family calls inside, such as CString::Format).
class CNumericLocaleScope {
public:
    CNumericLocaleScope();
    ~CNumericLocaleScope();
    CNumericLocaleScope(const CNumericLocaleScope&) = delete;
    CNumericLocaleScope& operator=(const CNumericLocaleScope&) = delete;

private:
    void* m_previous;
};

} // namespace platform
