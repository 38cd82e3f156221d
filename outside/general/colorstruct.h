// The colour record of the library general and its conversions.
//
// A colour is a 44-byte description, the form the drawing file, the block file and the
// barcode settings store byte for byte, followed by the screen colour cached from it:
//   name   32 bytes, NUL-terminated, in the Chinese ANSI code page like every stored name
//   model  16-bit: 1 RGB, 2 CMYK, 3 HSB, 6 separation (spot) colour
//   tint   16-bit: per cent of a separation colour; copied and stored for the other models
//   four 16-bit components:
//          RGB  red, green, blue (0-255) and an unused fourth
//          CMYK cyan, magenta, yellow, black (0-255)
//          HSB  hue (0-360), saturation and brightness (0-100) and an unused fourth
//          separation: the colour's CMYK (0-255) at full strength
// Any other model is taken as CMYK. Out-of-range components are clamped when converted.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

#include <cstddef>

class CArchive;

constexpr SHORT COLOR_MODEL_RGB = 1;
constexpr SHORT COLOR_MODEL_CMYK = 2;
constexpr SHORT COLOR_MODEL_HSB = 3;
constexpr SHORT COLOR_MODEL_SEPARATION = 6;

// Bytes of the stored colour description (name and six words).
constexpr size_t COLOR_DESCRIPTION_SIZE = 44;

struct CMYKCOLOR {
    BYTE c, m, y, k;
};

struct HSBCOLOR {
    double hue;        // degrees, 0 up to 360
    double saturation; // 0-100
    double brightness; // 0-100
};

struct COLORSTRUCT {
    char szName[32];
    SHORT nModel;
    SHORT nTint;
    SHORT nValue[4];
    COLORREF crCached; // the screen colour of the description, kept up to date by SetColorData

    // A new colour is CMYK "Black" (0, 0, 0, 255) with its screen colour cached.
    COLORSTRUCT();
    void InitColorBlack();

    // Copies a 44-byte description (of another record: its GetData()) and caches its screen
    // colour.
    void SetColorData(const void* pDescription);
    COLORREF GetCachedRGB() const { return crCached; }
    BYTE* GetData() { return reinterpret_cast<BYTE*>(this); }
    const BYTE* GetData() const { return reinterpret_cast<const BYTE*>(this); }

    // The profile's text form: model and the four components, each followed by a comma.
    CString FormatText() const;
};
static_assert(sizeof(COLORSTRUCT) == COLOR_DESCRIPTION_SIZE + sizeof(COLORREF));
static_assert(offsetof(COLORSTRUCT, crCached) == COLOR_DESCRIPTION_SIZE);

// Fill the record as a named CMYK or RGB colour (tint 100) and cache its screen colour.
void SetColorCMYK(COLORSTRUCT* pColor, const char* pszName, BYTE c, BYTE m, BYTE y, BYTE k);
void SetColorRGB(COLORSTRUCT* pColor, const char* pszName, BYTE r, BYTE g, BYTE b);

// The colour converted: to the screen (computed, the cache is neither read nor written), to
// CMYK bytes for PostScript, to HSB.
COLORREF GetColorRGB(const COLORSTRUCT* pColor);
void GetColorCMYK(const COLORSTRUCT* pColor, CMYKCOLOR* pCMYK);
void GetColorHSB(const COLORSTRUCT* pColor, HSBCOLOR* pHSB);

// Copies the whole record, the cached screen colour included.
void CopyColor(COLORSTRUCT* pDest, const COLORSTRUCT* pSource);

// Sets the model and the four components from the profile's text form. The text must hold
// five numbers each followed by a comma; when a comma is missing the record gets model 1
// (RGB) and four zero components. Name, tint and cached colour are left as they are.
void ParseColorString(COLORSTRUCT* pColor, const CString& strText);

// The archive forms: the 44-byte description (the document's colour list; loading caches the
// screen colour anew) and the 48-byte form with the cached screen colour (items; loading keeps
// the stored value). Words are little-endian. A short archive throws the archive's
// end-of-file exception and leaves the record as it was.
CArchive& WriteColorStruct(CArchive& ar, const COLORSTRUCT& color);
CArchive& ReadColorStruct(CArchive& ar, COLORSTRUCT& color);
CArchive& WriteColorStructRGB(CArchive& ar, const COLORSTRUCT& color);
CArchive& ReadColorStructRGB(CArchive& ar, COLORSTRUCT& color);

// HSB of the colour model 3 and RGB screen colours.
void RGBToHSB(COLORREF rgb, HSBCOLOR* pHSB);
COLORREF HSBToRGB(double hue, double saturation, double brightness);
