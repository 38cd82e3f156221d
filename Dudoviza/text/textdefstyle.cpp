/*
 * Looks fonts up in the class-wide tables, from a name to a library and id and from those back to
 * names. Names are turned from UTF-8 into the tables' code page before they are compared, and back
 * again when they are returned. The searches are linear and bounded by the separate counts rather
 * than by the array sizes, so setting a count to 0 hides its table without erasing it. The tables
 * must be filled before a lookup can find anything.
 */
#include "Dudoviza/text/textdefstyle.h"

#include "platform/core/debug.h"
#include "platform/core/textcodec.h"
#include "platform/gdi/fontcatalog.h"

#include <cstring>
#include <string>

STYLEREC CTextDefStyle::m_ChineseStyles[CHINESESTYLE_COUNT];
int CTextDefStyle::m_nChineseStyles = 0;
unsigned CTextDefStyle::m_nFontGeneration = 0;
STYLEREC CTextDefStyle::m_TradStyles[TRADSTYLE_COUNT];
int CTextDefStyle::m_nTradStyles = 0;
LATINSTYLEREC CTextDefStyle::m_LatinLibStyles[LATINLIBSTYLE_COUNT];
int CTextDefStyle::m_nLatinLibStyles = 0;
STYLEREC CTextDefStyle::m_LatinStyleSet[LATINSTYLESET_COUNT];
std::vector<STYLEREC> CTextDefStyle::m_FontStyles;
int CTextDefStyle::m_nFontStyles = 0;
// Runs parallel to m_FontStyles: entry i is the character set of font record i, so both must grow
// and be cleared together.
std::vector<WORD> CTextDefStyle::m_FontCharSets;
std::vector<std::array<char, 32>> CTextDefStyle::m_SortedFontNames;
std::vector<STYLEREC> CTextDefStyle::m_GBStyles;
int CTextDefStyle::m_nGBStyles = 0;
// Chinese record i has flag i, Latin library record i has flag 38 + i, which makes 113 flags.
int CTextDefStyle::m_Installed[INSTALLEDFLAG_COUNT];

namespace {

// A record's name field as UTF-8.
CString FieldText(const char (&field)[32])
{
    return CString(platform::Utf8FromGb18030(std::string(field, strnlen(field, sizeof(field)))));
}

bool FieldIs(const char (&field)[32], const std::string& bytes)
{
    // strnlen stops at 32 bytes because a full field may have no terminator. Comparing lengths
    // first keeps a name from matching a longer one that begins with it.
    return strnlen(field, sizeof(field)) == bytes.size() && std::memcmp(field, bytes.data(), bytes.size()) == 0;
}

// One pass of FindFont over the tables, with the name in the code page.
BOOL FindFontBytes(BOOL bLatin, WORD& wLibrary, WORD& wId, const std::string& name)
{
    using S = CTextDefStyle;
    // The first match wins, so a name in both tables gives the Latin library. The outputs are
    // written only on a match, which lets the caller try a second name.
    if (bLatin) {
        for (int i = 0; i < S::m_nLatinLibStyles; ++i)
            if (FieldIs(S::m_LatinLibStyles[i].szDisplayName, name)) {
                wLibrary = FONTLIB_LATINLIB;
                wId = WORD(S::m_LatinLibStyles[i].nId);
                return TRUE;
            }
        for (int i = 0; i < S::m_nFontStyles; ++i)
            if (FieldIs(S::m_FontStyles[i].szDisplayName, name)) {
                wLibrary = FONTLIB_TRUETYPE;
                wId = S::m_FontStyles[i].wId;
                return TRUE;
            }
        return FALSE;
    }
    for (int i = 0; i < S::m_nChineseStyles; ++i)
        if (FieldIs(S::m_ChineseStyles[i].szDisplayName, name)) {
            wLibrary = FONTLIB_CHINESE;
            wId = S::m_ChineseStyles[i].wId;
            return TRUE;
        }
    for (int i = 0; i < S::m_nGBStyles; ++i)
        if (FieldIs(S::m_GBStyles[i].szDisplayName, name)) {
            wLibrary = FONTLIB_CHINESE;
            wId = S::m_GBStyles[i].wId;
            return TRUE;
        }
    return FALSE;
}

const STYLEREC* FindById(const STYLEREC* pRecords, int nCount, WORD wId)
{
    for (int i = 0; i < nCount; ++i)
        if (pRecords[i].wId == wId)
            return &pRecords[i];
    return nullptr;
}

const LATINSTYLEREC* FindLatinById(WORD wId)
{
    for (int i = 0; i < CTextDefStyle::m_nLatinLibStyles; ++i)
        if (WORD(CTextDefStyle::m_LatinLibStyles[i].nId) == wId)
            return &CTextDefStyle::m_LatinLibStyles[i];
    return nullptr;
}

// The record of a Chinese font: the built-in table first, then the GB2312 fonts; *pbBuiltIn
// tells which.
const STYLEREC* FindChineseById(WORD wId, bool* pbBuiltIn)
{
    using S = CTextDefStyle;
    // A built-in record hides a GB2312 font with the same id. Once the built-in count is 0, only
    // the GB2312 fonts are searched.
    if (const STYLEREC* p = FindById(S::m_ChineseStyles, S::m_nChineseStyles, wId)) {
        *pbBuiltIn = true;
        return p;
    }
    *pbBuiltIn = false;
    return FindById(S::m_GBStyles.data(), S::m_nGBStyles, wId);
}

} // namespace

// Since the tables are class-wide, constructing another object brings hidden built-in tables back
// and empties the enumerated ones for everyone.
CTextDefStyle::CTextDefStyle()
{
    FillBuiltInTables();
    ClearEnumeratedTables();
}

CTextDefStyle::~CTextDefStyle()
{
    ClearEnumeratedTables();
}

// The counts have to be reset with the vectors: the lookups loop up to the counts and would
// otherwise read past the end.
void CTextDefStyle::ClearEnumeratedTables()
{
    m_FontStyles.clear();
    m_FontCharSets.clear();
    m_SortedFontNames.clear();
    m_GBStyles.clear();
    m_nFontStyles = 0;
    m_nGBStyles = 0;
    std::memset(m_Installed, 0, sizeof(m_Installed));
}

BOOL CTextDefStyle::FindFont(BOOL bLatin, WORD& wLibrary, WORD& wId, const CString& strName)
{
    if (FindFontBytes(bLatin, wLibrary, wId, platform::Gb18030FromUtf8(strName.str())))
        return TRUE;
    // The program's default faces carry Windows names; the installed family that stands in for
    // one is registered under its own name.
    const CString strStandIn = MapFaceName(strName);
    // When the mapping returns the same name, a second pass could only repeat the failed search,
    // so it is skipped.
    return strStandIn != strName && FindFontBytes(bLatin, wLibrary, wId, platform::Gb18030FromUtf8(strStandIn.str()));
}

void CTextDefStyle::GetFontFaceName(WORD& wCharSet, WORD wLibrary, WORD wId, CString& strChinese, CString& strLatin)
{
    switch (wLibrary) {
    case FONTLIB_TRUETYPE:
        if (const STYLEREC* p = FindById(m_FontStyles.data(), m_nFontStyles, wId)) {
            strLatin = FieldText(p->szDisplayName);
            // The record's distance from the start of the table is its index into the character
            // sets.
            wCharSet = m_FontCharSets[size_t(p - m_FontStyles.data())];
        }
        return;
    case FONTLIB_CHINESE:
    case FONTLIB_CHINESEALT: {
        // Set before the search, so an unknown id still changes the character set while the name
        // stays as it was.
        wCharSet = GB2312_CHARSET;
        bool bBuiltIn = false;
        if (const STYLEREC* p = FindChineseById(wId, &bBuiltIn))
            strChinese = bBuiltIn ? FieldText(p->szFaceName) : FieldText(p->szDisplayName);
        return;
    }
    case FONTLIB_LATINLIB:
        if (const LATINSTYLEREC* p = FindLatinById(wId))
            strLatin = FieldText(p->szFaceName);
        return;
    default:
        ASSERT(FALSE);
    }
}

// Only the Chinese library sets wCharSet here; for the others the caller's value remains.
void CTextDefStyle::GetFontDisplayName(WORD& wCharSet, WORD wLibrary, WORD wId, CString& strChinese,
                                       CString& strLatin)
{
    switch (wLibrary) {
    case FONTLIB_TRUETYPE:
        if (const STYLEREC* p = FindById(m_FontStyles.data(), m_nFontStyles, wId))
            strLatin = FieldText(p->szDisplayName);
        return;
    case FONTLIB_CHINESE: {
        wCharSet = GB2312_CHARSET;
        bool bBuiltIn = false;
        if (const STYLEREC* p = FindChineseById(wId, &bBuiltIn))
            strChinese = FieldText(p->szDisplayName);
        return;
    }
    case FONTLIB_LATINLIB:
        if (const LATINSTYLEREC* p = FindLatinById(wId))
            strLatin = FieldText(p->szDisplayName);
        return;
    default:
        ASSERT(FALSE);
    }
}
