/*
 * Turns typed measures into line units and back. ParseMeasure is the one reader of text:
 * CheckItemString reports only its verdict, while UnittoLine goes on to convert by the kind it
 * found. LinetoUnit runs the other way and undoes the same scale, so a length shown and typed
 * again returns to its value within the places shown. DotMoveRight stands apart and edits digits
 * as text, without floating-point rounding.
 */
#include "outside/quillan2/measuretext.h"

#include "outside/quillan2/lineunits.h"
#include "outside/quillanrecords/fontsize.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// What a measure counts: the dialog's unit, characters or lines of the default text.
enum class MeasureKind { Unit, Characters, Lines };

// The number as typed, before scale or unit is applied.
struct MEASURE {
    double dValue = 0;
    MeasureKind kind = MeasureKind::Unit;
};

constexpr const char* kCharactersSuffix = "字";
constexpr const char* kLinesSuffix = "行";

// Decimal places that give every line unit of a unit back (line, pt, mm, inch, -, cm, Q, pica).
constexpr int kUnitPlaces[] = {0, 0, 2, 2, 4, 0, 3, 1, 3};

const char* SkipSpaces(const char* p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

const char* SkipDigits(const char* p)
{
    while (*p >= '0' && *p <= '9')
        ++p;
    return p;
}

// Compares bytes and moves p only on a match, so a second suffix can be tried at the same place.
bool TakeSuffix(const char*& p, const char* pszSuffix)
{
    const size_t n = std::strlen(pszSuffix);
    if (std::strncmp(p, pszSuffix, n) != 0)
        return false;
    p += n;
    return true;
}

// Scans the number by hand first, so from_chars sees only sign, digits and point. "1e5" stops at
// the e, which is then refused as trailing text. On failure measure may already hold a value.
bool ParseMeasure(LPCTSTR lpszText, MEASURE& measure)
{
    if (lpszText == nullptr)
        return false;
    const char* pStart = SkipSpaces(lpszText);
    const char* p = pStart;
    if (*p == '-' || *p == '+')
        ++p;
    const char* pDigits = p;
    p = SkipDigits(p);
    // Digits may stand on either side of the point: ".5" and "5." pass, "." and "-" do not.
    bool bDigits = p != pDigits;
    if (*p == '.') {
        const char* pFraction = ++p;
        p = SkipDigits(p);
        bDigits = bDigits || p != pFraction;
    }
    if (!bDigits)
        return false;
    // from_chars takes no plus sign.
    const char* pNumber = *pStart == '+' ? pStart + 1 : pStart;
    if (std::from_chars(pNumber, p, measure.dValue).ec != std::errc())
        return false;
    p = SkipSpaces(p);
    measure.kind = TakeSuffix(p, kCharactersSuffix) ? MeasureKind::Characters
                   : TakeSuffix(p, kLinesSuffix)    ? MeasureKind::Lines
                                                    : MeasureKind::Unit;
    // Anything left after the suffix and spaces makes the whole text invalid, such as "2mm".
    return *SkipSpaces(p) == '\0';
}

bool HasScale(int nMeasure1, int nMeasure2)
{
    // Guards the divisions by either measure; without two positive values lengths stay 1:1.
    return nMeasure1 > 0 && nMeasure2 > 0;
}

} // namespace

BOOL CheckItemString(LPCTSTR lpszText)
{
    MEASURE measure;
    return ParseMeasure(lpszText, measure);
}

BOOL UnittoLine(LPCTSTR lpszText, LONG* pResult, int nUnit, int nMeasure1, int nMeasure2, int /*nLayout*/,
                LONG lLineGap, int nCharSize)
{
    *pResult = 0;
    MEASURE measure;
    if (!ParseMeasure(lpszText, measure))
        return FALSE;
    double dLines = 0;
    switch (measure.kind) {
    case MeasureKind::Characters:
        // Characters and lines are sizes of the host's text, so the display scale is not applied
        // to them.
        dLines = measure.dValue * CFONTSIZE::CalcInSize(nCharSize);
        break;
    case MeasureKind::Lines:
        dLines = measure.dValue * (double(CFONTSIZE::CalcInSize(nCharSize)) + double(lLineGap));
        break;
    case MeasureKind::Unit:
        if (!IsLineUnit(nUnit))
            return FALSE;
        dLines = measure.dValue * LinesPerUnit(nUnit);
        // Shown to real: at 1:2, 10 mm typed is 292.13 line units and becomes 584.
        if (HasScale(nMeasure1, nMeasure2))
            dLines = dLines * nMeasure2 / nMeasure1;
        break;
    }
    // The negated comparison also turns away a NaN, and it must come before lround, whose result
    // is unspecified when out of range.
    if (!(std::fabs(dLines) < double(std::numeric_limits<LONG>::max())))
        return FALSE;
    *pResult = LONG(std::lround(dLines));
    return TRUE;
}

void LinetoUnit(LONG lLines, CString& strText, int nUnit, int nMeasure1, int nMeasure2, int nLayout,
                LONG /*lLineGap*/)
{
    if (!IsLineUnit(nUnit))
        nUnit = LINEUNIT_LINE;
    double dValue = lLines / LinesPerUnit(nUnit);
    // Real to shown, the inverse of UnittoLine: at 1:2, 584 line units show as "10" mm.
    if (HasScale(nMeasure1, nMeasure2))
        dValue = dValue * nMeasure1 / nMeasure2;
    int nPlaces = kUnitPlaces[nUnit];
    // The layout can only reduce the places, never add any.
    if (nLayout > 0 && nLayout < nPlaces)
        nPlaces = nLayout;
    strText.Format("%.*f", nPlaces, dValue);
    std::string text = strText.str();
    // Zeros are stripped only behind a point; otherwise "100" would become "1".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    // A small negative value can round to "-0.00", which the stripping leaves as "-0".
    if (text == "-0")
        text = "0";
    strText = text.c_str();
}

void DotMoveRight(CString& strNumber, int nPlaces)
{
    const std::string text = strNumber.str();
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos)
        return;
    if (text[i] == '-' || text[i] == '+')
        ++i;
    const size_t nIntEnd = text.find_first_not_of("0123456789", i);
    const size_t nIntStop = nIntEnd == std::string::npos ? text.size() : nIntEnd;
    std::string fraction;
    size_t nRest = nIntStop;
    if (nIntStop < text.size() && text[nIntStop] == '.') {
        const size_t nFracEnd = text.find_first_not_of("0123456789", nIntStop + 1);
        nRest = nFracEnd == std::string::npos ? text.size() : nFracEnd;
        fraction = text.substr(nIntStop + 1, nRest - nIntStop - 1);
    }
    std::string moved = text.substr(0, nIntStop);
    // A negative count moves nothing.
    const size_t nMove = nPlaces > 0 ? size_t(nPlaces) : 0;
    // A fraction no longer than the move is used up, so the point goes too; "12.3456" moved by 2
    // keeps one and gives "1234.56".
    if (fraction.size() <= nMove) {
        moved += fraction + std::string(nMove - fraction.size(), '0');
    } else {
        moved += fraction.substr(0, nMove) + "." + fraction.substr(nMove);
    }
    strNumber = (moved + text.substr(nRest)).c_str();
}
