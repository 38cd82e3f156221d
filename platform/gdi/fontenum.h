// Font enumeration and the font queries of device contexts, over the machine's font catalog
// (fontcatalog.h): EnumFontFamilies, the display DC that fonts are measured on, and the
// CDC calls GetCharWidth and GetFontData (fontenum.cpp).
//
// Every scalable outline font is a TrueType font here, CFF outlines included; a family is
// reported once, with the character set the catalog gives it: ANSI, GB2312 or symbol.
#pragma once

#include "platform/core/types.h"
#include "platform/gdi/gdidefs.h"
#include "platform/gdi/textmetrics.h"

// Font types reported to an enumeration callback.
constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD DEVICE_FONTTYPE = 0x0002;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;

constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE HANGUL_CHARSET = 129;
constexpr BYTE OUT_STROKE_PRECIS = 3;
constexpr BYTE TMPF_FIXED_PITCH = 0x01;
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;
constexpr DWORD NTM_ITALIC = 0x00000001;
constexpr DWORD NTM_BOLD = 0x00000020;
constexpr DWORD NTM_REGULAR = 0x00000040;

// The metrics record an enumeration callback receives. Only what the catalog knows without
// opening the font is filled (character set, weight, italic, pitch and family, the style
// flags); the measured fields are 0: select the font into a DC to measure it.
struct NEWTEXTMETRIC : TEXTMETRIC {
    DWORD ntmFlags = 0;
    UINT ntmSizeEM = 0;
    UINT ntmCellHeight = 0;
    UINT ntmAvgWidth = 0;
};

// Called once per family: its logical font (face name, character set, weight, output
// precision; height 0), its metrics and its font type. Nonzero goes on.
using FONTENUMPROC = int (*)(const LOGFONT* lpelf, const NEWTEXTMETRIC* lpntm, DWORD dwFontType, LPARAM lParam);

// Enumerates the installed families (lpszFamily null) or the one family named, over one list
// of the machine's fonts taken at the start of the call. Returns the last value the callback
// returned, or 0 when nothing was enumerated (or hdc names no DC).
int EnumFontFamilies(HDC hdc, LPCTSTR lpszFamily, FONTENUMPROC lpEnumFontFamProc, LPARAM lParam);

// A DC of the display ("DISPLAY", any case): the information DC of CreateIC, measuring only;
// it draws nowhere visible. Other drivers give null. Delete it with DeleteDC.
HDC CreateDC(LPCTSTR lpszDriver, LPCTSTR lpszDevice, LPCTSTR lpszOutput, const void* lpInitData);
