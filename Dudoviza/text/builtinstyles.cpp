// The built-in tables of the font register: the typefaces of the font library that supplies
// the text library's own fonts. The codes, the generic style names and their pairing with the
// ids are ours; the counts, the ids, the flags and the forms of the codes are fixed, since the
// cells of stored text name these fonts by id and the PostScript import finds the tables by
// their first codes ("BS" and "E-BZ").
#include "Dudoviza/text/textdefstyle.h"

#include "platform/core/textcodec.h"

#include <cstring>
#include <string>

namespace {

struct BuiltInName {
    const char* pszCode;
    const char* pszName; // UTF-8; the records hold it in the Chinese code page
};

// The Chinese typefaces, ids 0-12, 14-25, 29, 31, 34-39, 41, 42, 45, 47, 48.
constexpr BuiltInName kChineseNames[CHINESESTYLE_COUNT] = {
    {"BS", "书宋"},   {"HT", "黑体"},   {"FS", "仿宋"},   {"KT", "楷体"},   {"XBS", "小标宋"},
    {"DBS", "大标宋"}, {"ZDX", "中等线"}, {"XDX", "细等线"}, {"LS", "隶书"},   {"WB", "魏碑"},
    {"XK", "行楷"},   {"YT", "圆体"},   {"ZY", "中圆"},   {"XY", "细圆"},   {"CY", "粗圆"},
    {"DH", "大黑"},   {"ZH", "中黑"},   {"XH", "细黑"},   {"CQ", "粗倩"},   {"ZQ", "中倩"},
    {"XQ", "细倩"},   {"BZ", "报宋"},   {"CS", "长宋"},   {"BB", "扁宋"},   {"CH", "长黑"},
    {"BH", "扁黑"},   {"CK", "粗楷"},   {"XF", "细仿宋"}, {"CBH", "超粗黑"}, {"ZB", "综艺"},
    {"HB", "琥珀"},   {"XW", "新魏"},   {"ST", "舒体"},   {"LB", "隶变"},   {"YO", "姚体"},
    {"MH", "美黑"},   {"CL", "粗隶"},   {"WT", "魏体"},
};
constexpr WORD kChineseIds[CHINESESTYLE_COUNT] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 15, 16, 17, 18, 19,
    20, 21, 22, 23, 24, 25, 29, 31, 34, 35, 36, 37, 38, 39, 41, 42, 45, 47, 48,
};

// The traditional-character typefaces, ids 128-166; their names begin with "~".
constexpr BuiltInName kTradNames[TRADSTYLE_COUNT] = {
    {"FBS", "~书宋"},  {"FHT", "~黑体"},  {"FFS", "~仿宋"},  {"FKT", "~楷体"},  {"FXBS", "~小标宋"},
    {"FDBS", "~大标宋"}, {"FZDX", "~中等线"}, {"FXDX", "~细等线"}, {"FLS", "~隶书"}, {"FWB", "~魏碑"},
    {"FXK", "~行楷"},  {"FYT", "~圆体"},  {"FZY", "~中圆"},  {"FXY", "~细圆"},  {"FCY", "~粗圆"},
    {"FDH", "~大黑"},  {"FZH", "~中黑"},  {"FXH", "~细黑"},  {"FCQ", "~粗倩"},  {"FZQ", "~中倩"},
    {"FXQ", "~细倩"},  {"FBZ", "~报宋"},  {"FCS", "~长宋"},  {"FBB", "~扁宋"},  {"FCH", "~长黑"},
    {"FBH", "~扁黑"},  {"FCK", "~粗楷"},  {"FXF", "~细仿宋"}, {"FCBH", "~超粗黑"}, {"FZB", "~综艺"},
    {"FHB", "~琥珀"},  {"FXW", "~新魏"},  {"FST", "~舒体"},  {"FLB", "~隶变"},  {"FYO", "~姚体"},
    {"FMH", "~美黑"},  {"FCL", "~粗隶"},  {"FWT", "~魏体"},  {"FSS", "~宋体"},
};
constexpr WORD kTradFirstId = 128;

// The Latin typefaces: eighteen families of four styles (regular, italic, bold, bold italic),
// and three more regular faces.
constexpr BuiltInName kLatinNames[LATINLIBSTYLE_COUNT] = {
    {"E-BZ", "Book"},          {"E-BI", "Book Italic"},          {"E-BB", "Book Bold"},          {"E-BJ", "Book Bold Italic"},
    {"E-SZ", "Sans"},          {"E-SI", "Sans Italic"},          {"E-SB", "Sans Bold"},          {"E-SJ", "Sans Bold Italic"},
    {"E-MZ", "Mono"},          {"E-MI", "Mono Italic"},          {"E-MB", "Mono Bold"},          {"E-MJ", "Mono Bold Italic"},
    {"E-GZ", "Grotesque"},     {"E-GI", "Grotesque Italic"},     {"E-GB", "Grotesque Bold"},     {"E-GJ", "Grotesque Bold Italic"},
    {"E-AZ", "Antiqua"},       {"E-AI", "Antiqua Italic"},       {"E-AB", "Antiqua Bold"},       {"E-AJ", "Antiqua Bold Italic"},
    {"E-LZ", "Slab"},          {"E-LI", "Slab Italic"},          {"E-LB", "Slab Bold"},          {"E-LJ", "Slab Bold Italic"},
    {"E-DZ", "Didone"},        {"E-DI", "Didone Italic"},        {"E-DB", "Didone Bold"},        {"E-DJ", "Didone Bold Italic"},
    {"E-HZ", "Humanist"},      {"E-HI", "Humanist Italic"},      {"E-HB", "Humanist Bold"},      {"E-HJ", "Humanist Bold Italic"},
    {"E-NZ", "Condensed"},     {"E-NI", "Condensed Italic"},     {"E-NB", "Condensed Bold"},     {"E-NJ", "Condensed Bold Italic"},
    {"E-RZ", "Garalde"},       {"E-RI", "Garalde Italic"},       {"E-RB", "Garalde Bold"},       {"E-RJ", "Garalde Bold Italic"},
    {"E-TZ", "Transitional"},  {"E-TI", "Transitional Italic"},  {"E-TB", "Transitional Bold"},  {"E-TJ", "Transitional Bold Italic"},
    {"E-OZ", "Geometric"},     {"E-OI", "Geometric Italic"},     {"E-OB", "Geometric Bold"},     {"E-OJ", "Geometric Bold Italic"},
    {"E-WZ", "Wide"},          {"E-WI", "Wide Italic"},          {"E-WB", "Wide Bold"},          {"E-WJ", "Wide Bold Italic"},
    {"E-YZ", "Typewriter"},    {"E-YI", "Typewriter Italic"},    {"E-YB", "Typewriter Bold"},    {"E-YJ", "Typewriter Bold Italic"},
    {"E-PZ", "Display"},       {"E-PI", "Display Italic"},       {"E-PB", "Display Bold"},       {"E-PJ", "Display Bold Italic"},
    {"E-CZ", "Script"},        {"E-CI", "Script Italic"},        {"E-CB", "Script Bold"},        {"E-CJ", "Script Bold Italic"},
    {"E-KZ", "Blackletter"},   {"E-KI", "Blackletter Italic"},   {"E-KB", "Blackletter Bold"},   {"E-KJ", "Blackletter Bold Italic"},
    {"E-UZ", "Uncial"},        {"E-UI", "Uncial Italic"},        {"E-UB", "Uncial Bold"},        {"E-UJ", "Uncial Bold Italic"},
    {"E-EZ", "Stencil"},       {"E-QZ", "Outline"},              {"E-XZ", "Shadow"},
};
constexpr int kLatinIds[LATINLIBSTYLE_COUNT] = {
    0,  3,  4,  7,  8,  11, 12, 13, 14, 16, 19, 20, 22, 24, 26, 28, 31, 32, 35,
    36, 39, 40, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 55, 56, 59, 60, 63, 64,
    67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85,
    86, 87, 88, 89, 90, 91, 108, 109, 110, 111, 105, 106, 102, 98, 100, 92, 93, 96,
};

// The earlier list of the first Latin typefaces, kept for WriteLatinStyleFile.
constexpr WORD kLatinSetIds[LATINSTYLESET_COUNT] = {0, 3, 4, 7, 8, 11, 12, 13, 14, 16, 18, 20, 22, 24, 26};

void PutName(char (&field)[32], const char* pszUtf8)
{
    const std::string bytes = platform::Gb18030FromUtf8(pszUtf8);
    std::memset(field, 0, sizeof(field));
    std::memcpy(field, bytes.data(), std::min(bytes.size(), sizeof(field) - 1));
}

STYLEREC MakeStyle(const BuiltInName& name, WORD wId, WORD wFlag)
{
    STYLEREC rec{};
    PutName(rec.szPSName, name.pszCode);
    PutName(rec.szFaceName, name.pszCode);
    PutName(rec.szDisplayName, name.pszName);
    rec.wId = wId;
    rec.wFlag = wFlag;
    return rec;
}

} // namespace

void CTextDefStyle::FillBuiltInTables()
{
    for (int i = 0; i < CHINESESTYLE_COUNT; ++i)
        m_ChineseStyles[i] = MakeStyle(kChineseNames[i], kChineseIds[i], 0);
    for (int i = 0; i < TRADSTYLE_COUNT; ++i)
        m_TradStyles[i] = MakeStyle(kTradNames[i], WORD(kTradFirstId + i), STYLEFLAG_TRADITIONAL);
    for (int i = 0; i < LATINLIBSTYLE_COUNT; ++i) {
        LATINSTYLEREC& rec = m_LatinLibStyles[i];
        rec = LATINSTYLEREC{};
        PutName(rec.szFaceName, kLatinNames[i].pszCode);
        PutName(rec.szDisplayName, kLatinNames[i].pszName);
        rec.nId = kLatinIds[i];
        rec.nNumber = i + 1;
    }
    // The earlier set named the same typefaces by the same codes; its eleventh id is 18.
    for (int i = 0; i < LATINSTYLESET_COUNT; ++i) {
        const BuiltInName name{m_LatinLibStyles[i].szFaceName, kLatinNames[i].pszName};
        m_LatinStyleSet[i] = MakeStyle(name, kLatinSetIds[i], 0);
    }
    m_nChineseStyles = CHINESESTYLE_COUNT;
    m_nTradStyles = TRADSTYLE_COUNT;
    m_nLatinLibStyles = LATINLIBSTYLE_COUNT;
}
