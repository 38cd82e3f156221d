#include "outside/quillan2/systemfonts.h"

#include "platform/core/textcodec.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

namespace {

// The Windows face names the program and the engine fall back on, and the installed families
// that stand in for them: the Liberation fonts share the metrics of the Windows Latin
// defaults; the Chinese defaults take a Song (serif) or a Hei (sans) face.
const struct {
    const char* pszWindows;
    const char* pszInstalled;
} kFaceMap[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"System", "DejaVu Sans"},
    {"宋体", "AR PL UMing CN"},
    {"SimSun", "AR PL UMing CN"},
    {"书宋(简)", "AR PL UMing CN"},
    {"KT", "AR PL UMing CN"},
    {"黑体", "WenQuanYi Zen Hei"},
    {"SimHei", "WenQuanYi Zen Hei"},
};

// Windows code page 1252 from 0x80 to 0x9F; 0 marks the five codes it leaves undefined.
const unsigned kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

unsigned Cp1252ToUnicode(int c)
{
    return (c >= 0x80 && c < 0xA0) ? kCp1252High[c - 0x80] : unsigned(c);
}

bool FitsStoredName(const std::string& name)
{
    return !name.empty() && platform::Gb18030FromUtf8(name).size() <= size_t(FONTNAME_MAXBYTES);
}

// The English family name of a pattern, or its first one.
std::string EnglishFamily(FcPattern* pattern)
{
    FcChar8* family = nullptr;
    FcChar8* lang = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (FcPatternGetString(pattern, FC_FAMILYLANG, i, &lang) == FcResultMatch
            && std::strcmp(reinterpret_cast<const char*>(lang), "en") == 0)
            return reinterpret_cast<const char*>(family);
    }
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch)
        return reinterpret_cast<const char*>(family);
    return std::string();
}

// How far a face is from the regular one that represents its family; lower is nearer.
int FaceDistance(FcPattern* pattern)
{
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    int width = FC_WIDTH_NORMAL;
    FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
    FcPatternGetInteger(pattern, FC_WIDTH, 0, &width);
    return (slant != FC_SLANT_ROMAN ? 10000 : 0) + std::abs(width - FC_WIDTH_NORMAL) * 10
        + std::abs(weight - FC_WEIGHT_REGULAR);
}

// The character set Windows would report first for the face, or -1 for a font of another script.
int CharSetOf(FcPattern* pattern)
{
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(pattern, FC_LANG, 0, &langs) == FcResultMatch
        && FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangEqual)
        return FONTCHARSET_GB2312;
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &chars) != FcResultMatch)
        return -1;
    bool latin = true;
    for (FcChar32 c = '0'; c <= 'z' && latin; ++c)
        if (std::isalnum(static_cast<int>(c)) && !FcCharSetHasChar(chars, c))
            latin = false;
    if (latin)
        return FONTCHARSET_ANSI;
    for (FcChar32 c = 0xF020; c <= 0xF0FF; ++c)
        if (FcCharSetHasChar(chars, c))
            return FONTCHARSET_SYMBOL;
    return -1;
}

struct Candidate {
    FcPattern* pattern;
    int distance;
    std::string file;
    int index;
};

// The scalable outline faces matching the pattern (a family, or anything), their representative
// face chosen per English family name.
std::map<std::string, Candidate> ListFaces(FcPattern* filter, FcFontSet** ppSet)
{
    FcPatternAddBool(filter, FC_SCALABLE, FcTrue);
    FcPatternAddBool(filter, FC_OUTLINE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT,
                                            FC_WIDTH, FC_CHARSET, FC_LANG, nullptr);
    *ppSet = FcFontList(nullptr, filter, objects);
    FcObjectSetDestroy(objects);

    std::map<std::string, Candidate> families;
    if (!*ppSet)
        return families;
    for (int i = 0; i < (*ppSet)->nfont; ++i) {
        FcPattern* pattern = (*ppSet)->fonts[i];
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
        const std::string family = EnglishFamily(pattern);
        if (family.empty())
            continue;
        Candidate candidate{pattern, FaceDistance(pattern), reinterpret_cast<const char*>(file), index};
        auto it = families.find(family);
        // Ties go to the lower file and face index, so that the choice never depends on the
        // order of fontconfig's cache.
        if (it == families.end())
            families.emplace(family, candidate);
        else if (std::tie(candidate.distance, candidate.file, candidate.index)
                 < std::tie(it->second.distance, it->second.file, it->second.index))
            it->second = candidate;
    }
    return families;
}

bool Describe(const std::string& family, const Candidate& candidate, SYSTEMFONT& font)
{
    const int charSet = CharSetOf(candidate.pattern);
    if (charSet < 0 || !FitsStoredName(family))
        return false;
    font.strFaceName = family;
    font.strFile = candidate.file;
    font.nFaceIndex = candidate.index;
    font.byCharSet = BYTE(charSet);
    return true;
}

// A FreeType face open for the length of one call.
class OpenFace {
public:
    explicit OpenFace(const SYSTEMFONT& font)
    {
        if (FT_Init_FreeType(&m_library) != 0) {
            m_library = nullptr;
            return;
        }
        if (FT_New_Face(m_library, font.strFile, font.nFaceIndex, &m_face) != 0)
            m_face = nullptr;
    }
    ~OpenFace()
    {
        if (m_face)
            FT_Done_Face(m_face);
        if (m_library)
            FT_Done_FreeType(m_library);
    }
    OpenFace(const OpenFace&) = delete;
    OpenFace& operator=(const OpenFace&) = delete;

    FT_Face Face() const { return m_face; }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

} // namespace

BOOL ListSystemFonts(std::vector<SYSTEMFONT>& fonts)
{
    fonts.clear();
    if (!FcInit())
        return FALSE;
    FcPattern* filter = FcPatternCreate();
    FcFontSet* set = nullptr;
    for (const auto& [family, candidate] : ListFaces(filter, &set)) {
        SYSTEMFONT font;
        if (Describe(family, candidate, font))
            fonts.push_back(font);
    }
    const bool listed = set != nullptr;
    if (set)
        FcFontSetDestroy(set);
    FcPatternDestroy(filter);
    std::sort(fonts.begin(), fonts.end(),
              [](const SYSTEMFONT& a, const SYSTEMFONT& b) { return a.strFaceName.Compare(b.strFaceName) < 0; });
    return listed;
}

CString MapFaceName(LPCTSTR lpszFaceName)
{
    const CString name(lpszFaceName);
    for (const auto& entry : kFaceMap)
        if (name.CompareNoCase(entry.pszWindows) == 0)
            return CString(entry.pszInstalled);
    return name;
}

BOOL FindSystemFont(LPCTSTR lpszFaceName, SYSTEMFONT& font)
{
    const CString wanted = MapFaceName(lpszFaceName);
    if (wanted.IsEmpty() || !FcInit())
        return FALSE;
    FcPattern* filter = FcPatternCreate();
    FcPatternAddString(filter, FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.c_str()));
    FcFontSet* set = nullptr;
    BOOL found = FALSE;
    // Fontconfig matches family names without regard to case already; every face listed has
    // the wanted name among its family names.
    for (const auto& [family, candidate] : ListFaces(filter, &set)) {
        if (Describe(family, candidate, font)) {
            found = TRUE;
            break;
        }
    }
    if (set)
        FcFontSetDestroy(set);
    FcPatternDestroy(filter);
    return found;
}

BOOL GetAnsiCharWidths(const SYSTEMFONT& font, int anWidths[256])
{
    OpenFace open(font);
    FT_Face face = open.Face();
    if (!face || FT_Set_Pixel_Sizes(face, 0, 96) != 0)
        return FALSE;
    const bool symbol = font.byCharSet == FONTCHARSET_SYMBOL && FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0;
    for (int c = 0; c < 256; ++c) {
        FT_UInt glyph = 0;
        if (symbol) {
            glyph = FT_Get_Char_Index(face, 0xF000 | c);
            if (!glyph)
                glyph = FT_Get_Char_Index(face, c);
        } else if (const unsigned u = Cp1252ToUnicode(c)) {
            glyph = FT_Get_Char_Index(face, u);
        }
        anWidths[c] = 0;
        // Hinted, as the screen measures them: the advance comes rounded to whole pixels.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0)
            anWidths[c] = int((face->glyph->advance.x + 32) >> 6);
    }
    return TRUE;
}

CString GetSystemFontPSName(const SYSTEMFONT& font)
{
    std::string name;
    OpenFace open(font);
    if (FT_Face face = open.Face(); face && FT_IS_SFNT(face)) {
        const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
        for (FT_UInt i = 0; i < count; ++i) {
            FT_SfntName entry;
            if (FT_Get_Sfnt_Name(face, i, &entry) != 0 || entry.name_id != TT_NAME_ID_PS_NAME)
                continue;
            const std::string bytes(reinterpret_cast<const char*>(entry.string), entry.string_len);
            if (entry.platform_id == TT_PLATFORM_APPLE_UNICODE || entry.platform_id == TT_PLATFORM_MICROSOFT) {
                // UTF-16, big-endian in the table.
                std::string le(bytes);
                for (size_t k = 0; k + 1 < le.size(); k += 2)
                    std::swap(le[k], le[k + 1]);
                name = platform::Utf8FromUtf16Le(le);
            } else {
                name = bytes;
            }
            name = name.substr(0, name.find('\0'));
            break;
        }
    }
    if (name.empty()) {
        name = font.strFaceName.str();
        std::replace(name.begin(), name.end(), ' ', '-');
    }
    return CString(name.substr(0, name.find(' ')));
}
