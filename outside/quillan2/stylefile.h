// The style file: the records that name the Chinese typefaces and the fonts that set them.
// The drawing program writes it at every start (tarvostyle.dec in the font folder), the
// engine's font installation merges its own records into it, and the style table loads it.
//
// Layout, little-endian: a 16-bit record count N, a 16-bit count G of the records of the first
// group (they come first), then N records of 100 bytes: PostScript or font file name (32),
// face name used to create the font (32), style name shown to the user and used as the key
// (32), 16-bit style id, 16-bit flag (0, or 0xFFFF for the traditional-character table). Names
// are in the Chinese code page, zero-terminated, at most 31 bytes, zero-padded.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

#include <vector>

// The file's name in the font folder.
constexpr const char* TARVOSTYLE_FILENAME = "tarvostyle.dec";

constexpr int STYLEFILE_HEADERSIZE = 4;
constexpr int STYLEENTRY_SIZE = 100;

struct STYLEENTRY {
    CString strPSName;
    CString strFaceName;
    CString strStyleName;
    WORD wStyleId = 0;
    WORD wFlag = 0;
};

// Reads a style file. A file that is missing, or shorter than its header says, counts as empty:
// FALSE, with no records and a first group of 0. A first-group count above N is taken as N.
BOOL ReadStyleFile(LPCTSTR lpszPath, std::vector<STYLEENTRY>& entries, int& nFirstGroup);

// Writes the records (names longer than a field are cut at a character boundary). A file that
// cannot be written whole is removed: FALSE. More than 65535 records are not written.
BOOL WriteStyleFile(LPCTSTR lpszPath, const std::vector<STYLEENTRY>& entries, int nFirstGroup);

// A name as a zero-padded field of nSize bytes in the code page, and back; the reader stops at
// the field's first zero byte or its end.
void PutNameField(BYTE* pField, int nSize, const CString& strName);
CString GetNameField(const BYTE* pField, int nSize);
