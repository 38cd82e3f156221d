// The machine's fonts, through fontconfig and FreeType: the one catalog behind the font
// enumeration and font measuring of the device contexts and the text libraries.
//
// Every scalable outline font counts as a TrueType font, CFF outlines included. A family is
// listed once, under its English name, by its regular face. Its character set is the one
// Windows would report first for it: GB2312 when the font covers simplified Chinese, else ANSI
// when it has the Latin letters and digits, else symbol when its characters sit in the symbol
// area U+F020-U+F0FF; families of other scripts are not listed. Stored records give a face
// name 31 bytes in the Chinese code page, so a family whose name does not fit is not listed
// either.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/gdi/gdidefs.h"

#include <vector>

constexpr BYTE FONTCHARSET_ANSI = 0;
constexpr BYTE FONTCHARSET_SYMBOL = 2;
constexpr BYTE FONTCHARSET_GB2312 = 134;

// Longest face or PostScript name a stored record holds, in bytes of the code page.
constexpr int FONTNAME_MAXBYTES = 31;

struct SYSTEMFONT {
    CString strFaceName;  // the family, as a Windows face name
    CString strFile;      // the font file
    int nFaceIndex = 0;   // the face inside a collection file
    BYTE byCharSet = FONTCHARSET_ANSI;
};

// While one lives, the look-ups of the calling thread (listing, finding a face, reading widths,
// tables and names) work from one list of the machine's fonts taken when it began, and open
// each font file once, keeping it open until it ends: a pass over every installed font (the
// start-up's style and width files) then costs one listing and one opening per font. A name
// the list does not hold is still looked up among every name of every family. Nested ones
// share the outermost.
class CFontCatalogSnapshot {
public:
    CFontCatalogSnapshot();
    ~CFontCatalogSnapshot();
    CFontCatalogSnapshot(const CFontCatalogSnapshot&) = delete;
    CFontCatalogSnapshot& operator=(const CFontCatalogSnapshot&) = delete;

private:
    bool m_bOwner = false;
};

// The installed families, sorted by face name (byte order), so that the order and the font
// numbers taken from it stay the same from run to run while the fonts do. FALSE when the
// machine's fonts cannot be listed at all (fontconfig does not start).
BOOL ListSystemFonts(std::vector<SYSTEMFONT>& fonts);

// The installed family that stands in for a Windows face name the program uses as a default
// (the table in README.md); any other name is returned as it is.
CString MapFaceName(LPCTSTR lpszFaceName);

// What the size of a text in a Windows face name is multiplied by when its stand-in draws it:
// the installed family's characters then come out as large as the Windows face's. 1 for a
// stand-in of the same body and for any name without a stand-in; the drawing of a face by its
// installed name is never scaled.
double FaceSizeFactor(LPCTSTR lpszFaceName);

// The font of a face name (after MapFaceName), matched against every name of a family, in any
// language, without regard to ASCII case. FALSE when no such font is installed.
BOOL FindSystemFont(LPCTSTR lpszFaceName, SYSTEMFONT& font);

// Advance widths of the single-byte codes 0-255 in pixels of a 96-pixel em, as Windows
// measures them: a code is taken in the Windows Latin code page (1252), or in the symbol area
// for a symbol font; a code the font lacks has the width of its missing-glyph mark. FALSE when
// the font cannot be read.
BOOL GetAnsiCharWidths(const SYSTEMFONT& font, int anWidths[256]);
// The same for the codes nFirst to nLast (at most 255) at an em of nEmPixels pixels.
BOOL GetAnsiCharAdvances(const SYSTEMFONT& font, int nEmPixels, UINT nFirst, UINT nLast, int* pWidths);

// The em in pixels of a font created with a height of nHeight device pixels: a negative height
// is the em itself, a positive one the cell (the font's Windows ascent plus descent), 0 the
// default size. At least 1.
int EmPixelsOfHeight(const SYSTEMFONT& font, int nHeight);

// The font GDI would realize for a logical font: the face named, when it is installed and
// carries the character set asked for (ANSI, symbol and the default set are carried by every
// face; GB2312 only by a Chinese font); otherwise the stand-in of the default face of that
// character set ("宋体" for GB2312, "Arial" for the others). FALSE when not even that is
// installed.
BOOL ResolveLogFont(const LOGFONT& lf, SYSTEMFONT& font);

// GetFontData over the font file: the table dwTable (its four tag characters packed with the
// first in the lowest byte; 0 for the whole file) from dwOffset. Without a buffer (or with
// cbData 0) the bytes there are to the table's end; else up to cbData bytes copied. GDI_ERROR
// when the font has no such table or the offset lies past its end.
DWORD GetSystemFontData(const SYSTEMFONT& font, DWORD dwTable, DWORD dwOffset, void* pBuffer, DWORD cbData);

// The font's PostScript name: the first name with id 6 of its 'name' table, or, when the font
// has none (or an empty one), the face name with every space made a hyphen; cut at its first
// space.
CString GetSystemFontPSName(const SYSTEMFONT& font);
