#include "platform/gdi/fontcatalog.h"

#include "platform/core/textcodec.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Width files measure at a 96-pixel em; a font of height 0 is 12 points on a 96-dpi screen.
constexpr int kWidthFileEm = 96;
constexpr int kDefaultEmPixels = 16;
// The faces the font mapper falls back on, by character set.
constexpr const char* kDefaultChineseFace = "宋体";
constexpr const char* kDefaultLatinFace = "Arial";

// The Windows face names the program and the engine fall back on, and the installed families
// that stand in for them: the Liberation fonts share the metrics of the Windows Latin
// defaults; the Chinese defaults take a Song (serif) or a Hei (sans) face; the barcode's
// readable characters take an OCR-B.
//
// A stand-in drawn on a larger body than its Windows face has a size factor: the size that
// makes its characters as large as the Windows face's at size 1. OCR-B-10 sets ten characters
// an inch at 12 points, an advance of 0.6 em; the installed OCR B's characters advance 0.723
// em, with digits as tall in proportion, so at the same size it draws a fifth larger.
constexpr double kOcrBTenPitchAdvance = 600.0;
constexpr double kOcrBInstalledAdvance = 723.0;

const struct {
    const char* pszWindows;
    const char* pszInstalled;
    double dSizeFactor = 1.0;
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
    {"OCR-B-10 BT", "OCR B", kOcrBTenPitchAdvance / kOcrBInstalledAdvance},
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
// One FreeType library per thread, made on first use: a library is not to be shared between
// threads, and starting one for every face read costs more than reading the face.
class ThreadLibrary {
public:
    ThreadLibrary()
    {
        if (FT_Init_FreeType(&m_library) != 0)
            m_library = nullptr;
    }
    ~ThreadLibrary()
    {
        if (m_library)
            FT_Done_FreeType(m_library);
    }
    ThreadLibrary(const ThreadLibrary&) = delete;
    ThreadLibrary& operator=(const ThreadLibrary&) = delete;

    FT_Library Get() const { return m_library; }

private:
    FT_Library m_library = nullptr;
};

FT_Library CatalogLibrary()
{
    thread_local ThreadLibrary library;
    return library.Get();
}

// The thread's snapshot: its list of fonts and the faces opened under it, by file and index.
struct CatalogSnapshot {
    std::vector<SYSTEMFONT> fonts;
    bool listed = false;
    std::map<std::pair<std::string, int>, FT_Face> faces;
};

thread_local CatalogSnapshot* t_pSnapshot = nullptr;

BOOL ListFromFontconfig(std::vector<SYSTEMFONT>& fonts);

// A FreeType face for the length of one call: opened and closed by it, or, under a snapshot,
// the snapshot's (opened on first use, closed when the snapshot ends).
class OpenFace {
public:
    explicit OpenFace(const SYSTEMFONT& font)
    {
        if (t_pSnapshot != nullptr) {
            const auto key = std::make_pair(font.strFile.str(), font.nFaceIndex);
            auto it = t_pSnapshot->faces.find(key);
            if (it == t_pSnapshot->faces.end())
                it = t_pSnapshot->faces.emplace(key, Open(font)).first;
            m_face = it->second;
            m_bOwned = false;
            return;
        }
        m_face = Open(font);
    }
    ~OpenFace()
    {
        if (m_face && m_bOwned)
            FT_Done_Face(m_face);
    }
    OpenFace(const OpenFace&) = delete;
    OpenFace& operator=(const OpenFace&) = delete;

    FT_Face Face() const { return m_face; }

private:
    static FT_Face Open(const SYSTEMFONT& font)
    {
        FT_Library library = CatalogLibrary();
        FT_Face face = nullptr;
        if (library == nullptr || FT_New_Face(library, font.strFile, font.nFaceIndex, &face) != 0)
            return nullptr;
        return face;
    }

    FT_Face m_face = nullptr;
    bool m_bOwned = true;
};

// The snapshot's font of a face name (already mapped), compared as fontconfig compares family
// names for the common case of a name the list holds.
bool FindInSnapshot(const CString& wanted, SYSTEMFONT& font)
{
    for (const SYSTEMFONT& listed : t_pSnapshot->fonts)
        if (listed.strFaceName.CompareNoCase(wanted) == 0) {
            font = listed;
            return true;
        }
    return false;
}

} // namespace

CFontCatalogSnapshot::CFontCatalogSnapshot()
{
    if (t_pSnapshot != nullptr)
        return;
    auto* pSnapshot = new CatalogSnapshot;
    pSnapshot->listed = ListFromFontconfig(pSnapshot->fonts);
    t_pSnapshot = pSnapshot;
    m_bOwner = true;
}

CFontCatalogSnapshot::~CFontCatalogSnapshot()
{
    if (!m_bOwner)
        return;
    for (auto& [key, face] : t_pSnapshot->faces)
        if (face)
            FT_Done_Face(face);
    delete t_pSnapshot;
    t_pSnapshot = nullptr;
}

BOOL ListSystemFonts(std::vector<SYSTEMFONT>& fonts)
{
    if (t_pSnapshot != nullptr) {
        fonts = t_pSnapshot->fonts;
        return t_pSnapshot->listed;
    }
    return ListFromFontconfig(fonts);
}

namespace {

BOOL ListFromFontconfig(std::vector<SYSTEMFONT>& fonts)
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

} // namespace

CString MapFaceName(LPCTSTR lpszFaceName)
{
    const CString name(lpszFaceName);
    for (const auto& entry : kFaceMap)
        if (name.CompareNoCase(entry.pszWindows) == 0)
            return CString(entry.pszInstalled);
    return name;
}

double FaceSizeFactor(LPCTSTR lpszFaceName)
{
    const CString name(lpszFaceName);
    for (const auto& entry : kFaceMap)
        if (name.CompareNoCase(entry.pszWindows) == 0)
            return entry.dSizeFactor;
    return 1.0;
}

BOOL FindSystemFont(LPCTSTR lpszFaceName, SYSTEMFONT& font)
{
    const CString wanted = MapFaceName(lpszFaceName);
    if (wanted.IsEmpty())
        return FALSE;
    if (t_pSnapshot != nullptr && FindInSnapshot(wanted, font))
        return TRUE;
    if (!FcInit())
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
    return GetAnsiCharAdvances(font, kWidthFileEm, 0, 255, anWidths);
}

BOOL GetAnsiCharAdvances(const SYSTEMFONT& font, int nEmPixels, UINT nFirst, UINT nLast, int* pWidths)
{
    if (nFirst > nLast || nLast > 255 || nEmPixels < 1)
        return FALSE;
    OpenFace open(font);
    FT_Face face = open.Face();
    if (!face || FT_Set_Pixel_Sizes(face, 0, FT_UInt(nEmPixels)) != 0)
        return FALSE;
    const bool symbol = font.byCharSet == FONTCHARSET_SYMBOL && FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0;
    for (UINT c = nFirst; c <= nLast; ++c) {
        FT_UInt glyph = 0;
        if (symbol) {
            glyph = FT_Get_Char_Index(face, 0xF000 | c);
            if (!glyph)
                glyph = FT_Get_Char_Index(face, c);
        } else if (c == 0) {
            // FreeType's look-up takes code 0 for "no character"; the map's first entry says
            // whether the font maps it.
            FT_UInt first = 0;
            if (FT_Get_First_Char(face, &first) == 0 && first != 0)
                glyph = first;
        } else if (const unsigned u = Cp1252ToUnicode(int(c))) {
            glyph = FT_Get_Char_Index(face, u);
        }
        int& width = pWidths[c - nFirst];
        width = 0;
        // Hinted, as the screen measures them: the advance comes rounded to whole pixels.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0)
            width = int((face->glyph->advance.x + 32) >> 6);
    }
    return TRUE;
}

int EmPixelsOfHeight(const SYSTEMFONT& font, int nHeight)
{
    if (nHeight < 0)
        return -nHeight;
    if (nHeight == 0)
        return kDefaultEmPixels;
    OpenFace open(font);
    FT_Face face = open.Face();
    int cell = 0;
    if (face) {
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        cell = os2 ? int(os2->usWinAscent) + int(os2->usWinDescent) : int(face->ascender) - int(face->descender);
    }
    if (!face || cell <= 0 || face->units_per_EM == 0)
        return nHeight;
    return std::max(1, int(std::lround(double(nHeight) * face->units_per_EM / cell)));
}

BOOL ResolveLogFont(const LOGFONT& lf, SYSTEMFONT& font)
{
    const bool wantChinese = lf.lfCharSet == FONTCHARSET_GB2312;
    if (lf.lfFaceName[0] != '\0' && FindSystemFont(lf.lfFaceName, font)
        && (!wantChinese || font.byCharSet == FONTCHARSET_GB2312))
        return TRUE;
    return FindSystemFont(wantChinese ? kDefaultChineseFace : kDefaultLatinFace, font);
}

DWORD GetSystemFontData(const SYSTEMFONT& font, DWORD dwTable, DWORD dwOffset, void* pBuffer, DWORD cbData)
{
    OpenFace open(font);
    FT_Face face = open.Face();
    if (!face || !FT_IS_SFNT(face))
        return GDI_ERROR;
    // GDI packs the tag's first character in the lowest byte; FreeType in the highest.
    const FT_ULong tag = ((dwTable & 0xFF) << 24) | ((dwTable & 0xFF00) << 8) | ((dwTable >> 8) & 0xFF00)
        | (dwTable >> 24);
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || dwOffset > length)
        return GDI_ERROR;
    const FT_ULong rest = length - dwOffset;
    if (pBuffer == nullptr || cbData == 0)
        return DWORD(rest);
    std::vector<FT_Byte> bytes(length);
    if (length != 0 && FT_Load_Sfnt_Table(face, tag, 0, bytes.data(), &length) != 0)
        return GDI_ERROR;
    const DWORD copied = DWORD(std::min<FT_ULong>(rest, cbData));
    std::memcpy(pBuffer, bytes.data() + dwOffset, copied);
    return copied;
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
