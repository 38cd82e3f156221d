/*
 * Turns a position in points into the status bar's text: both coordinates are converted to the
 * chosen unit, printed with four decimals and trimmed, and followed by the unit's name cut to ten
 * characters.
 */
#include "Dudoviza/frame/positiontext.h"

#include "outside/general/units.h"

namespace {

// The unit's name is cut to this many characters.
constexpr int kMaxUnitNameChars = 10;

CString FormatCoordinate(double value)
{
    CString str;
    str.Format("%13.4f", value);
    str.Trim();
    return str;
}

// The first nChars characters of UTF-8 text.
CString LeftChars(const CString& str, int nChars)
{
    const LPCTSTR p = str;
    int nByte = 0;
    for (int nSeen = 0; p[nByte] != '\0'; ++nByte) {
        // Continuation bytes of UTF-8 look like 10xxxxxx, so only the other bytes count as
        // characters and the cut never splits one.
        const bool bStartsChar = (static_cast<unsigned char>(p[nByte]) & 0xC0) != 0x80;
        if (bStartsChar && nSeen++ == nChars)
            break;
    }
    return str.Left(nByte);
}

} // namespace

CString FormatPositionText(double x, double y, int nUnitIndex)
{
    const int nUnit = GetStandardUnit(nUnitIndex);
    const double ux = LengthConvert(x, UNIT_POINT, nUnit, 0);
    const double uy = LengthConvert(y, UNIT_POINT, nUnit, 0);
    return "Position(" + FormatCoordinate(ux) + "," + FormatCoordinate(uy) + ")" +
           LeftChars(GetUnitName(nUnit), kMaxUnitNameChars);
}
