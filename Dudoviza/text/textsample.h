// The typeset sample of the character sheet's font page: "中文" in the Chinese font and
// AaBbYyZz in the Latin font, always at 10.5 points, drawn by the text library into a sample
// area whose mapping shows 420 logical units in 130 pixels.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"
#include "textengine/include/textcell.h"

#include <vector>

class CDC;
class CTextItem;

// The sample's size (quarter points), where it is typeset (engine units) and its mapping.
constexpr int kTextSampleSize = 42;
constexpr RECT kTextSampleRect{20, 25, 32767, 32767};
constexpr int kTextSampleWindowExtent = 420;
constexpr int kTextSampleViewportExtent = 130;

// The font command values of the sample's fonts, looked up by display name: Latin in the
// installed fonts (library 0), then the Latin library (library 3); Chinese in the built-in
// Chinese table, then the GB2312 fonts (library 1). A name that matches nothing exactly meets
// its installed stand-in as the font register finds it, and failing that the first font of the
// table (a caller error, asserted). *pbLatinLibrary tells that the Latin font is a library font.
WORD SampleLatinFontValue(const CString& strLatinFont, bool* pbLatinLibrary);
WORD SampleChineseFontValue(const CString& strChineseFont);

// The sample's 14 cells before typesetting: both sizes, the Chinese font and its two
// characters, the Latin font and its eight; a Latin library font gets full-width letters.
void BuildSampleText(CTextItem& item, const CString& strLatinFont, const CString& strChineseFont);

// The sample area's mapping: isotropic, origins 0, 420 logical units to 130 pixels.
void SetSampleMapping(CDC* pDC);

// Fills rcClient white and draws the typeset sample of the two fonts on pDC (the sample area's
// client coordinates), clipped to rcClient.
void DrawTextSample(CDC* pDC, const RECT& rcClient, const CString& strLatinFont, const CString& strChineseFont);
