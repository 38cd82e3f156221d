// Width files: the advance widths of the 256 single-byte codes of one font of library 0, for
// the width table. The drawing program writes one per enumerated font at every start, and the
// engine's font installation writes the same files; the width table reads them.
//
// Name: "QX" and the font id in decimal without leading zeros, then ".WID" ("QX0.WID",
// "QX12.WID"), in the width folder. Layout, 365 bytes, little-endian:
//   0   6   "QX-ZBA"
//   6   2   the font id
//   8   31  PostScript name, zero-terminated and zero-padded
//   39  31  face name, the same way
//   70  5   zeros
//   75  255 widths of the codes 1 to 255
//   330 1   width of the code 0
//   331 31  face name again
//   362 1   0
//   363 2   0
// A width is the low 8 bits of the advance in pixels of a font whose em is 96 pixels,
// combined by exclusive or with WIDTHFILE_SCRAMBLE. Names are in the Chinese code page.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

constexpr int WIDTHFILE_SIZE = 365;
constexpr BYTE WIDTHFILE_SCRAMBLE = 0xA5;
// Font ids are 11 bits in the font command.
constexpr int WIDTHFILE_MAXID = 2047;

struct WIDTHFILE {
    WORD wFontId = 0;
    CString strPSName;
    CString strFaceName;
    BYTE byWidths[256] = {};  // by code, plain (not scrambled)
};

// "QX12" for the font 12: the name without its extension, as profiles list it.
CString WidthFileBase(int nFontId);
// The font id of such a name, or -1 when the text is not one ("QX012", "qx1", "../QX1" and
// ids above WIDTHFILE_MAXID are not).
int WidthFileBaseId(LPCTSTR lpszBase);
// The font id of a file name "QX12.WID", or -1.
int WidthFileNameId(LPCTSTR lpszFileName);

// FALSE for a file that cannot be read, is shorter than the layout or lacks the magic.
BOOL ReadWidthFile(LPCTSTR lpszPath, WIDTHFILE& file);
// Writes the file whole; a file that cannot be written whole is removed (FALSE).
BOOL WriteWidthFile(LPCTSTR lpszPath, const WIDTHFILE& file);
// Rewrites the font id of an existing width file in place.
BOOL SetWidthFileId(LPCTSTR lpszPath, WORD wFontId);
