/*
 * Turns a stretch of ruler into ticks and labels by plain arithmetic, with only the marker
 * functions touching a DC. A step chosen by RulerStepUnits is meant for RulerTickIndices, whose
 * indices times the step give the label values. Out-of-range values are clamped before they are
 * narrowed to integers.
 */
#include "Dudoviza/view/rulerticks.h"

#include "platform/core/numtext.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kRulerLabelDigits = 8;
// Further than this many ticks from 0 a ruler has lost all precision; the range is held there.
constexpr double kFarthestTick = 1e15;

long long TickIndex(double v)
{
    // The negated comparison also catches NaN, which lands on the lower limit, so llround gets
    // only values that fit.
    if (!(v > -kFarthestTick))
        return static_cast<long long>(-kFarthestTick);
    if (!(v < kFarthestTick))
        return static_cast<long long>(kFarthestTick);
    return std::llround(v);
}

} // namespace

double RulerStepUnits(double dUnits)
{
    if (!(dUnits > 0.0) || !std::isfinite(dUnits))
        return 1.0;
    double u = dUnits, m = 1.0;
    // The loop brings u into (1, 10] while u * m stays equal to dUnits. For 0.03 it ends with u =
    // 3 and m = 0.01, giving a step of 0.05; exactly 1 becomes u = 10, m = 0.1.
    while (u <= 1.0 || u > 10.0) {
        if (u <= 1.0) {
            u *= 10.0;
            m /= 10.0;
        } else {
            u /= 10.0;
            m *= 10.0;
        }
    }
    if (u <= 2.0)
        return m * 2.0;
    if (u <= 5.0)
        return m * 5.0;
    return m * 10.0;
}

RulerTickRange RulerTickIndices(double x0, double x1, double dStep)
{
    RulerTickRange range;
    if (!(dStep > 0.0) || !std::isfinite(x0) || !std::isfinite(x1))
        return range;
    // fmod keeps the sign of its first argument, so negative ends need their own branch to round
    // the right way. With step 2, the stretch -3 to 7 gives first = -4 and last = 8, so indices -2
    // to 4.
    const double r0 = std::fmod(x0, dStep);
    const double first = r0 < 0.0 ? x0 - r0 - dStep : x0 - r0;
    const double r1 = std::fmod(x1, dStep);
    const double last = r1 < 0.0 ? x1 - r1 : x1 - r1 + dStep;
    // Both are whole multiples of the step; rounding keeps a quotient like 2.9999999 at 3.
    range.nFirst = TickIndex(first / dStep);
    range.nLast = TickIndex(last / dStep);
    return range;
}

int RulerPixel(long long nPixel)
{
    return static_cast<int>(std::clamp<long long>(nPixel, -kRulerFarthestPixel, kRulerFarthestPixel));
}

int RulerMinorTick(int nFrom, int nTo, int k)
{
    // Multiplying before dividing keeps the rounding from adding up over the ticks: from 0 to 25
    // the third lies at 75 / 10 = 7.
    return static_cast<int>(nFrom + static_cast<long long>(k) * (static_cast<long long>(nTo) - nFrom) / kRulerMinorTicks);
}

CString RulerLabel(double dValue)
{
    char buffer[_CVTBUFSIZE];
    _gcvt(dValue, kRulerLabelDigits, buffer);
    const size_t n = std::strlen(buffer);
    if (n > 0 && buffer[n - 1] == '.')
        buffer[n - 1] = '\0';
    return CString(buffer);
}

std::vector<RulerGlyph> VerticalRulerLabel(const CString& label, int nTop, int nLineHeight)
{
    std::vector<RulerGlyph> glyphs;
    const char* text = label;
    const int n = static_cast<int>(std::strlen(text));
    int shift = 0;
    for (int i = 0; i < n; ++i) {
        if (text[i] == '.') {
            if (i == n - 1)
                break;
            // The shift carries on to later characters: "2.5" from top 0 with line height 10 puts
            // '2' at 0, '.' at 5 and '5' at 15.
            shift -= kRulerPointRaise;
        }
        glyphs.push_back({text[i], nTop + i * nLineHeight + shift});
    }
    return glyphs;
}

void InvertRulerMarkerColumn(CDC* pDC, int x, int nLength)
{
    for (int y = 0; y < nLength; y += 2)
        pDC->PatBlt(x, y, 1, 1, DSTINVERT);
}

void InvertRulerMarkerRow(CDC* pDC, int y, int nLength)
{
    for (int x = 0; x < nLength; x += 2)
        pDC->PatBlt(x, y, 1, 1, DSTINVERT);
}
