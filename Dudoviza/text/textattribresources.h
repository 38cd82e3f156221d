// The character attribute sheet's resources: its two page templates, their control ids, the
// named sizes of the size list and the unit list's codes.
#pragma once

#include "platform/core/types.h"

#include <array>

// The pages' templates.
constexpr UINT IDD_TEXTFONTPAGE = 1596;
constexpr UINT IDD_TEXTSPACINGPAGE = 13003;

// The font page.
constexpr int IDC_TEXTATTR_FONTLIST = 1554;
constexpr int IDC_TEXTATTR_LATIN = 1556;
constexpr int IDC_TEXTATTR_CHINESE = 1560;
constexpr int IDC_TEXTATTR_LATINNAME = 1576;
constexpr int IDC_TEXTATTR_CHINESENAME = 1578;
constexpr int IDC_TEXTATTR_XSIZE = 1598;
constexpr int IDC_TEXTATTR_XSPIN = 1604;
constexpr int IDC_TEXTATTR_XUNIT = 1558;
constexpr int IDC_TEXTATTR_YSIZE = 1564;
constexpr int IDC_TEXTATTR_YSPIN = 1570;
constexpr int IDC_TEXTATTR_YUNIT = 1566;
constexpr int IDC_TEXTATTR_NAMEDSIZE = 1562;
constexpr int IDC_TEXTATTR_SAMPLE = 1574;
constexpr int IDC_TEXTATTR_SCRIPT = 1012;
constexpr int IDC_TEXTATTR_WEIGHT = 1030;
constexpr int IDC_TEXTATTR_SLANT = 1150;
constexpr int IDC_TEXTATTR_SLANTSPIN = 1153;
constexpr int IDC_TEXTATTR_BOLD = 1156;
constexpr int IDC_TEXTATTR_ITALIC = 1159;

// The spacing page.
constexpr int IDC_TEXTATTR_SPACEWIDTH = 1016;
constexpr int IDC_TEXTATTR_WORDSPACE = 1168;
constexpr int IDC_TEXTATTR_WORDSPIN = 1164;
constexpr int IDC_TEXTATTR_WORDUNIT = 1162;
constexpr int IDC_TEXTATTR_LINESPACE = 1170;
constexpr int IDC_TEXTATTR_LINESPIN = 1183;
constexpr int IDC_TEXTATTR_LINEUNIT = 1191;

// One entry of the named sizes: its label ("5\"" is the larger of the two fives) and its size
// in quarter points.
struct TEXTNAMEDSIZE {
    char szLabel[32];
    int nSize;
};
constexpr int TEXTNAMEDSIZE_COUNT = 22;
const std::array<TEXTNAMEDSIZE, TEXTNAMEDSIZE_COUNT>& TextNamedSizes();

// The slant field takes degrees from -31 to 31.
constexpr int kTextSlantLimit = 31;
// The up-down controls of sizes and spacings step within this range; the page keeps its own value.
constexpr int kTextSpinRangeLow = 0;
constexpr int kTextSpinRangeHigh = 100;

// Registers the two page templates (once).
void RegisterTextAttribTemplates();
