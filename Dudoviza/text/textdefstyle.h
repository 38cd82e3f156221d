// CTextDefStyle: the register of the fonts text objects can use, and the font files written
// at every start.
//
// Font libraries, as the font command carries them (value = library << 11 | id):
//   0  the outline fonts installed on the machine, enumerated at start-up (m_FontStyles), by
//      enumeration index;
//   1  the Chinese typefaces of the font library (m_ChineseStyles), then the installed GB2312
//      fonts (m_GBStyles, ids 192 + n); 2 counts as 1 where names are looked up;
//   3  the Latin typefaces of the font library (m_LatinLibStyles).
// Ids are 11 bits, so a font that would get an id above 2047 is left out of every table and
// file. All tables are class-wide: the one object the application keeps carries nothing.
//
// EnumSystemFonts fills the tables from one list of the machine's fonts and writes one width
// file per enumerated font; SaveStyleFile writes the style file. Both go into the font folder
// of the user's data folder ("font", "font/Wide"). Names in the records are in the Chinese code
// page, as the files hold them; the lookups take and give UTF-8.
//
// Once the text tool bar exists the built-in Chinese and Latin tables are hidden for the rest
// of the run by setting m_nChineseStyles and m_nLatinLibStyles to 0: lookups and font lists then
// see the installed fonts only, while the style file was written with the full tables.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/gdi/fontenum.h"

#include <array>
#include <vector>

// The style record, 100 bytes, in memory as in the style file (little-endian).
struct STYLEREC {
    char szPSName[32];      // PostScript name (built-in records: the typeface code)
    char szFaceName[32];    // the face a font is created with (built-in records: the code)
    char szDisplayName[32]; // shown in the font lists
    WORD wId;               // font id within its library
    WORD wFlag;             // 0, or STYLEFLAG_TRADITIONAL
};
static_assert(sizeof(STYLEREC) == 100, "a style record is 100 bytes");

// A record of the built-in Latin library table (memory only).
struct LATINSTYLEREC {
    char szFaceName[32];    // an "E-" code
    char szDisplayName[32];
    int nId;
    int nNumber;            // running number 1-75; nothing reads it
};
static_assert(sizeof(LATINSTYLEREC) == 72, "a Latin library record is 72 bytes");

// Font libraries of the font command.
constexpr WORD FONTLIB_TRUETYPE = 0;
constexpr WORD FONTLIB_CHINESE = 1;
constexpr WORD FONTLIB_CHINESEALT = 2;
constexpr WORD FONTLIB_LATINLIB = 3;
constexpr int FONTLIB_SHIFT = 11;
constexpr int FONTID_MAX = 2047;

constexpr WORD STYLEFLAG_TRADITIONAL = 0xFFFF;
constexpr WORD GBSTYLE_FIRSTID = 192;
constexpr int CHINESESTYLE_COUNT = 38;
constexpr int TRADSTYLE_COUNT = 39;
constexpr int LATINLIBSTYLE_COUNT = 75;
constexpr int LATINSTYLESET_COUNT = 15;
// One installed flag per built-in Chinese record, then per Latin library record.
constexpr int INSTALLEDFLAG_COUNT = CHINESESTYLE_COUNT + LATINLIBSTYLE_COUNT;

// The style file and the width files, relative to the program folder.
constexpr const char* kStyleFileName = "font\\tarvostyle.dec";
constexpr const char* kWidthFileNameFormat = "font\\Wide\\QX%d.WID";

class CTextDefStyle {
public:
    // Fills the built-in tables (full counts) and empties the enumerated ones.
    CTextDefStyle();
    // Frees the enumerated tables.
    ~CTextDefStyle();
    CTextDefStyle(const CTextDefStyle&) = delete;
    CTextDefStyle& operator=(const CTextDefStyle&) = delete;

    // Enumerates the machine's fonts into m_FontStyles, m_FontCharSets, m_GBStyles, m_Installed
    // and m_SortedFontNames, writing a width file per enumerated font.
    static void EnumSystemFonts();
    // Counts the enumerations: what was measured in the machine's fonts before the last one
    // may no longer hold.
    static unsigned GetFontGeneration() { return m_nFontGeneration; }
    // Writes the style file into the font folder; FALSE when it could not be written (an older
    // file is then left as it was).
    static BOOL SaveStyleFile();
    // Writes the style file's content to an open file: the two counts, then the records.
    static BOOL WriteStyleFile(int fd);
    // Writes the width file of the font just added to m_FontStyles: face and PostScript name
    // (UTF-8), the advances of the codes 0-255 at a 96-pixel em.
    static BOOL WriteWidthFile(LPCTSTR lpszFaceName, LPCTSTR lpszPSName, const int anWidths[256]);
    // Appends a GB2312 font to m_GBStyles; FALSE when its id would pass the id limit.
    static BOOL AddGBFont(LPCTSTR lpszFaceName);
    // Name to (library, id): Latin looks in the Latin library, then the enumerated fonts;
    // Chinese in the built-in Chinese table, then the GB2312 fonts. Exact comparison first; a
    // Windows face name the program uses as a default then meets its installed stand-in. FALSE,
    // outputs unchanged, when nothing matches.
    static BOOL FindFont(BOOL bLatin, WORD& wLibrary, WORD& wId, const CString& strName);
    // (library, id) to the face a font is created with; the character set for libraries 0-2.
    // Names that nothing matches keep their values.
    static void GetFontFaceName(WORD& wCharSet, WORD wLibrary, WORD wId, CString& strChinese, CString& strLatin);
    // The same with the names shown to the user (library 2 is not accepted here).
    static void GetFontDisplayName(WORD& wCharSet, WORD wLibrary, WORD wId, CString& strChinese,
                                   CString& strLatin);
    // Writes the earlier 15-record Latin style set: its count, then the records.
    static BOOL WriteLatinStyleFile(int fd);

    static STYLEREC m_ChineseStyles[CHINESESTYLE_COUNT];
    static int m_nChineseStyles;
    static unsigned m_nFontGeneration;
    static STYLEREC m_TradStyles[TRADSTYLE_COUNT];
    static int m_nTradStyles;
    static LATINSTYLEREC m_LatinLibStyles[LATINLIBSTYLE_COUNT];
    static int m_nLatinLibStyles;
    static STYLEREC m_LatinStyleSet[LATINSTYLESET_COUNT];
    static std::vector<STYLEREC> m_FontStyles;
    static int m_nFontStyles;
    static std::vector<WORD> m_FontCharSets;
    static std::vector<std::array<char, 32>> m_SortedFontNames;
    static std::vector<STYLEREC> m_GBStyles;
    static int m_nGBStyles;
    static int m_Installed[INSTALLEDFLAG_COUNT];

private:
    static void FillBuiltInTables();
    static void ClearEnumeratedTables();
};

// Enumeration callbacks of EnumSystemFonts. EnumStyleFontProc examines one family and always
// goes on; CountTrueTypeProc counts the TrueType families into the int at lParam.
int EnumStyleFontProc(const LOGFONT* lpelf, const NEWTEXTMETRIC* lpntm, DWORD dwFontType, LPARAM lParam);
int CountTrueTypeProc(const LOGFONT* lpelf, const NEWTEXTMETRIC* lpntm, DWORD dwFontType, LPARAM lParam);
// Adds a GB2312 font whose face does not begin with "@" to m_GBStyles (TRUE); else FALSE.
BOOL AddGBFontProc(const LOGFONT* lpelf, const NEWTEXTMETRIC* lpntm, DWORD dwFontType);
// Writes the style file "tarvostyle.dec" into the current folder through a temporary register.
BOOL WriteLocalStyleFile();
