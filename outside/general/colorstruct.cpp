#include "outside/general/colorstruct.h"

#include "platform/core/archive.h"
#include "platform/core/debug.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

BYTE ClampByte(int v)
{
    return static_cast<BYTE>(std::clamp(v, 0, 255));
}

// A named colour at full tint, its screen colour cached. The whole name field is written, so
// that stored records never carry leftover bytes.
void FillColor(COLORSTRUCT* pColor, const char* pszName, SHORT nModel, BYTE v0, BYTE v1, BYTE v2, BYTE v3)
{
    ASSERT(pColor != nullptr);
    if (!pColor)
        return;
    std::memset(pColor->szName, 0, sizeof pColor->szName);
    if (pszName)
        std::strncpy(pColor->szName, pszName, sizeof pColor->szName - 1);
    pColor->nModel = nModel;
    pColor->nTint = 100;
    pColor->nValue[0] = v0;
    pColor->nValue[1] = v1;
    pColor->nValue[2] = v2;
    pColor->nValue[3] = v3;
    pColor->crCached = GetColorRGB(pColor);
}

// The CMYK of a record at the strength it is drawn with.
CMYKCOLOR InkOf(const COLORSTRUCT& color)
{
    CMYKCOLOR ink {ClampByte(color.nValue[0]), ClampByte(color.nValue[1]), ClampByte(color.nValue[2]), ClampByte(color.nValue[3])};
    if (color.nModel == COLOR_MODEL_SEPARATION) {
        const int tint = std::clamp<int>(color.nTint, 0, 100);
        ink.c = static_cast<BYTE>(ink.c * tint / 100);
        ink.m = static_cast<BYTE>(ink.m * tint / 100);
        ink.y = static_cast<BYTE>(ink.y * tint / 100);
        ink.k = static_cast<BYTE>(ink.k * tint / 100);
    }
    return ink;
}

// Black taken out of the three colours in full, so that CMYK and back gives the same RGB.
CMYKCOLOR RGBToCMYK(BYTE r, BYTE g, BYTE b)
{
    const BYTE k = static_cast<BYTE>(255 - std::max({r, g, b}));
    return CMYKCOLOR {static_cast<BYTE>(255 - r - k), static_cast<BYTE>(255 - g - k), static_cast<BYTE>(255 - b - k), k};
}

COLORREF CMYKToRGB(const CMYKCOLOR& ink)
{
    return RGB(255 - std::min(255, ink.c + ink.k), 255 - std::min(255, ink.m + ink.k), 255 - std::min(255, ink.y + ink.k));
}

// The stored bytes of a record: the name, then each word little-endian, then (with the
// screen colour) the cached COLORREF.
void ToStored(const COLORSTRUCT& color, BYTE* pOut, bool bWithRGB)
{
    std::memcpy(pOut, color.szName, sizeof color.szName);
    const SHORT words[6] = {color.nModel, color.nTint, color.nValue[0], color.nValue[1], color.nValue[2], color.nValue[3]};
    BYTE* p = pOut + sizeof color.szName;
    for (SHORT w : words) {
        *p++ = LOBYTE(static_cast<WORD>(w));
        *p++ = HIBYTE(static_cast<WORD>(w));
    }
    if (bWithRGB)
        for (int i = 0; i < 4; ++i)
            *p++ = static_cast<BYTE>(color.crCached >> (8 * i));
}

COLORSTRUCT FromStored(const BYTE* pIn, bool bWithRGB)
{
    COLORSTRUCT color;
    std::memcpy(color.szName, pIn, sizeof color.szName);
    // A name without its terminator (a damaged file) would be read past its field.
    color.szName[sizeof color.szName - 1] = '\0';
    const BYTE* p = pIn + sizeof color.szName;
    SHORT words[6];
    for (SHORT& w : words) {
        w = static_cast<SHORT>(MAKEWORD(p[0], p[1]));
        p += 2;
    }
    color.nModel = words[0];
    color.nTint = words[1];
    std::copy(words + 2, words + 6, color.nValue);
    if (bWithRGB)
        color.crCached = static_cast<COLORREF>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24));
    else
        color.crCached = GetColorRGB(&color);
    return color;
}

// The stored order of the fields, which the little-endian write below relies on.
static_assert(offsetof(COLORSTRUCT, nModel) == sizeof COLORSTRUCT::szName);
static_assert(offsetof(COLORSTRUCT, nTint) == offsetof(COLORSTRUCT, nModel) + sizeof(SHORT));
static_assert(offsetof(COLORSTRUCT, nValue) == offsetof(COLORSTRUCT, nTint) + sizeof(SHORT));
static_assert(offsetof(COLORSTRUCT, crCached) == offsetof(COLORSTRUCT, nValue) + sizeof COLORSTRUCT::nValue);

CArchive& WriteStored(CArchive& ar, const COLORSTRUCT& color, bool bWithRGB)
{
    const UINT size = static_cast<UINT>(bWithRGB ? sizeof(COLORSTRUCT) : COLOR_DESCRIPTION_SIZE);
    // On a little-endian machine the record lies in memory as it is stored (the name, the
    // words, the screen colour, without gaps): every item writes two, so they go out as
    // they are.
    if constexpr (std::endian::native == std::endian::little) {
        ar.Write(color.GetData(), size);
    } else {
        BYTE bytes[sizeof(COLORSTRUCT)];
        ToStored(color, bytes, bWithRGB);
        ar.Write(bytes, size);
    }
    return ar;
}

CArchive& ReadStored(CArchive& ar, COLORSTRUCT& color, bool bWithRGB)
{
    BYTE bytes[sizeof(COLORSTRUCT)];
    const UINT size = static_cast<UINT>(bWithRGB ? sizeof(COLORSTRUCT) : COLOR_DESCRIPTION_SIZE);
    ar.EnsureRead(bytes, size);
    // As in WriteStored: on a little-endian machine the stored record is the memory record
    // (every item reads two).
    if constexpr (std::endian::native == std::endian::little) {
        if (bWithRGB) {
            std::memcpy(color.GetData(), bytes, size);
            // A name without its terminator (a damaged file) would be read past its field.
            color.szName[sizeof color.szName - 1] = '\0';
            return ar;
        }
    }
    color = FromStored(bytes, bWithRGB);
    return ar;
}

} // namespace

// The fields InitColorBlack sets, written straight: every item read from a file makes
// several records before it reads its own over them.
COLORSTRUCT::COLORSTRUCT()
    : szName{"Black"}, nModel(COLOR_MODEL_CMYK), nTint(100), nValue{0, 0, 0, 255}, crCached(RGB(0, 0, 0))
{
}

void COLORSTRUCT::InitColorBlack()
{
    SetColorCMYK(this, "Black", 0, 0, 0, 255);
}

void COLORSTRUCT::SetColorData(const void* pDescription)
{
    ASSERT(pDescription != nullptr);
    if (!pDescription)
        return;
    std::memmove(GetData(), pDescription, COLOR_DESCRIPTION_SIZE);
    // A name without its terminator (a damaged file) would be read past its field.
    szName[sizeof szName - 1] = '\0';
    crCached = GetColorRGB(this);
}

CString COLORSTRUCT::FormatText() const
{
    CString text;
    text.Format("%d,%d,%d,%d,%d,", nModel, nValue[0], nValue[1], nValue[2], nValue[3]);
    return text;
}

void SetColorCMYK(COLORSTRUCT* pColor, const char* pszName, BYTE c, BYTE m, BYTE y, BYTE k)
{
    FillColor(pColor, pszName, COLOR_MODEL_CMYK, c, m, y, k);
}

void SetColorRGB(COLORSTRUCT* pColor, const char* pszName, BYTE r, BYTE g, BYTE b)
{
    FillColor(pColor, pszName, COLOR_MODEL_RGB, r, g, b, 0);
}

COLORREF GetColorRGB(const COLORSTRUCT* pColor)
{
    ASSERT(pColor != nullptr);
    if (!pColor)
        return RGB(0, 0, 0);
    switch (pColor->nModel) {
    case COLOR_MODEL_RGB:
        return RGB(ClampByte(pColor->nValue[0]), ClampByte(pColor->nValue[1]), ClampByte(pColor->nValue[2]));
    case COLOR_MODEL_HSB:
        return HSBToRGB(pColor->nValue[0], pColor->nValue[1], pColor->nValue[2]);
    default:
        return CMYKToRGB(InkOf(*pColor));
    }
}

void GetColorCMYK(const COLORSTRUCT* pColor, CMYKCOLOR* pCMYK)
{
    ASSERT(pColor != nullptr && pCMYK != nullptr);
    if (!pColor || !pCMYK)
        return;
    if (pColor->nModel == COLOR_MODEL_RGB || pColor->nModel == COLOR_MODEL_HSB) {
        const COLORREF rgb = GetColorRGB(pColor);
        *pCMYK = RGBToCMYK(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    } else {
        *pCMYK = InkOf(*pColor);
    }
}

void GetColorHSB(const COLORSTRUCT* pColor, HSBCOLOR* pHSB)
{
    ASSERT(pColor != nullptr && pHSB != nullptr);
    if (!pColor || !pHSB)
        return;
    if (pColor->nModel == COLOR_MODEL_HSB) {
        pHSB->hue = std::clamp<double>(pColor->nValue[0], 0.0, 360.0);
        pHSB->saturation = std::clamp<double>(pColor->nValue[1], 0.0, 100.0);
        pHSB->brightness = std::clamp<double>(pColor->nValue[2], 0.0, 100.0);
        return;
    }
    RGBToHSB(GetColorRGB(pColor), pHSB);
}

void CopyColor(COLORSTRUCT* pDest, const COLORSTRUCT* pSource)
{
    ASSERT(pDest != nullptr && pSource != nullptr);
    if (pDest && pSource)
        std::memmove(pDest, pSource, sizeof(COLORSTRUCT));
}

void ParseColorString(COLORSTRUCT* pColor, const CString& strText)
{
    ASSERT(pColor != nullptr);
    if (!pColor)
        return;
    CString text = strText;
    int i = text.Find(',');
    if (i < 0) {
        pColor->nModel = COLOR_MODEL_RGB;
        std::fill(std::begin(pColor->nValue), std::end(pColor->nValue), SHORT(0));
        return;
    }
    const int model = std::atoi(text.Left(i));
    // Each comma found is replaced, so that the next search finds the next one.
    text.SetAt(i, '?');
    int values[4];
    for (int k = 0; k < 4; ++k) {
        const int j = text.Find(',');
        if (j < 0) {
            pColor->nModel = COLOR_MODEL_RGB;
            std::fill(std::begin(pColor->nValue), std::end(pColor->nValue), SHORT(0));
            return;
        }
        values[k] = std::atoi(text.Mid(i + 1, j - i - 1));
        i = j;
        text.SetAt(j, '?');
    }
    pColor->nModel = static_cast<SHORT>(model);
    for (int k = 0; k < 4; ++k)
        pColor->nValue[k] = static_cast<SHORT>(values[k]);
}

CArchive& WriteColorStruct(CArchive& ar, const COLORSTRUCT& color)
{
    return WriteStored(ar, color, false);
}

CArchive& ReadColorStruct(CArchive& ar, COLORSTRUCT& color)
{
    return ReadStored(ar, color, false);
}

CArchive& WriteColorStructRGB(CArchive& ar, const COLORSTRUCT& color)
{
    return WriteStored(ar, color, true);
}

CArchive& ReadColorStructRGB(CArchive& ar, COLORSTRUCT& color)
{
    return ReadStored(ar, color, true);
}

void RGBToHSB(COLORREF rgb, HSBCOLOR* pHSB)
{
    ASSERT(pHSB != nullptr);
    if (!pHSB)
        return;
    const double r = GetRValue(rgb) / 255.0, g = GetGValue(rgb) / 255.0, b = GetBValue(rgb) / 255.0;
    const double hi = std::max({r, g, b});
    const double lo = std::min({r, g, b});
    const double span = hi - lo;
    double hue = 0.0;
    if (span > 0.0) {
        if (hi == r)
            hue = 60.0 * std::fmod((g - b) / span + 6.0, 6.0);
        else if (hi == g)
            hue = 60.0 * ((b - r) / span + 2.0);
        else
            hue = 60.0 * ((r - g) / span + 4.0);
    }
    pHSB->hue = hue;
    pHSB->saturation = hi > 0.0 ? span / hi * 100.0 : 0.0;
    pHSB->brightness = hi * 100.0;
}

COLORREF HSBToRGB(double hue, double saturation, double brightness)
{
    hue = std::fmod(hue, 360.0);
    if (hue < 0.0)
        hue += 360.0;
    const double s = std::clamp(saturation, 0.0, 100.0) / 100.0;
    const double v = std::clamp(brightness, 0.0, 100.0) / 100.0;
    const double c = v * s;
    const double x = c * (1.0 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1.0));
    const double m = v - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue / 60.0)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
    }
    const auto toByte = [m](double v) { return static_cast<int>(std::lround((v + m) * 255.0)); };
    return RGB(toByte(r), toByte(g), toByte(b));
}
