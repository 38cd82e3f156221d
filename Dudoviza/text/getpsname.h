// The PostScript name of an installed outline font: the string of the first record with name
// id 6 in the font's 'name' table, read through the font's data on a DC.
//
// The 'name' table (16-bit big-endian): format selector (0), record count, offset of the
// string storage, then 12-byte records: platform, encoding, language, name id, length, offset
// within the storage. The first name-id-6 record decides, whatever its platform. Its string
// loses its zero bytes (UTF-16 text of ASCII characters becomes ASCII; 8-bit text stays) and
// must then fit the 31 bytes of a style record; a string that does not, a record or string
// lying outside the table, another format or no such record give FALSE, and the caller uses
// the face name.
#pragma once

#include "platform/core/types.h"

class CDC;

// The size of the name buffers: 31 bytes and the terminator.
constexpr int PSNAME_BUFSIZE = 32;
constexpr WORD NAMEID_POSTSCRIPT = 6;

// The font of the face name (UTF-8; with bGB2312 asked for in the GB2312 character set, so a
// Chinese face is read itself rather than a stand-in) on the desktop's DC. TRUE with the name
// in szBuffer; FALSE leaves szBuffer as it was.
BOOL GetPSName(LPCTSTR lpszFaceName, char szBuffer[PSNAME_BUFSIZE], BOOL bGB2312);
// The same from the font selected into a DC.
BOOL GetPSNameFromDC(CDC* pDC, char szBuffer[PSNAME_BUFSIZE]);
// The same from a 'name' table of nSize bytes.
BOOL ExtractPSName(const BYTE* pTable, DWORD nSize, char szBuffer[PSNAME_BUFSIZE]);
// Keeps the bytes of the first n that are not 0, in order, and ends them with a zero byte.
void RemoveZeroBytes(char* pBuffer, int n);
// A table tag as GetFontData takes it: the first character in the lowest byte.
DWORD MakeTableTag(char c1, char c2, char c3, char c4);
WORD ReadBigEndian16(const BYTE* p);
