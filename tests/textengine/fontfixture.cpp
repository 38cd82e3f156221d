/*
 * Sets up the fonts that the text library sees in a test and reads reference widths from font
 * files. EngineFolder and TestFontSet change process-wide state in their constructors (profile
 * name, current fontconfig configuration) and put it back in their destructors, so nested objects
 * must end in reverse order. The WriteWidths overloads fill a table of 256 widths and meet in the
 * one that takes the table.
 */
#include "tests/textengine/fontfixture.h"

#include "outside/quillan1/widetable.h"
#include "outside/quillan2/tarvopath.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <filesystem>
#include <fstream>

EngineFolder::EngineFolder()
{
    std::filesystem::create_directories(WideFolder());
    // The stream is a temporary, so the profile is flushed and closed at the end of this
    // statement, before its name is given to the library.
    std::ofstream(Profile()) << "[Kestravon]\nFNTNUM = 0\n";
    SetProfileName(Profile().c_str());
}

EngineFolder::~EngineFolder()
{
    // The body runs before m_dir is destroyed, so the library has let go of the profile name while
    // the folder still exists.
    SetProfileName("");
    GetpWideTable()->Init(GetTarvoPath());
}

std::string EngineFolder::WidePath(int nFontId) const
{
    return WideFolder() + "/" + WidthFileBase(nFontId).str() + ".WID";
}

void EngineFolder::WriteWidths(int nFontId, int nWidth, const char* pszFace) const
{
    BYTE widths[256];
    for (BYTE& w : widths)
        w = BYTE(nWidth);
    WriteWidths(nFontId, widths, pszFace);
}

void EngineFolder::WriteWidths(int nFontId, BYTE (*widthOf)(int), const char* pszFace) const
{
    BYTE widths[256];
    for (int c = 0; c < 256; ++c)
        widths[c] = widthOf(c);
    WriteWidths(nFontId, widths, pszFace);
}

void EngineFolder::WriteWidths(int nFontId, const BYTE (&widths)[256], const char* pszFace) const
{
    WIDTHFILE file;
    file.wFontId = WORD(nFontId);
    file.strFaceName = pszFace;
    file.strPSName = "TestPS";
    for (int c = 0; c < 256; ++c)
        file.byWidths[c] = widths[c];
    WriteWidthFile(WidePath(nFontId).c_str(), file);
}

std::string FontFileOf(const char* pszFamily)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(pszFamily));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>("Regular"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* family = nullptr;
    FcChar8* path = nullptr;
    // Fontconfig answers with its nearest match even for a family that is not installed, so the
    // family found is compared with the one asked for. The path belongs to the match and is copied
    // before that is destroyed.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch
        && FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(pszFamily)) == 0
        && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

TestFontSet::TestFontSet(std::initializer_list<const char*> families)
{
    FcInit();
    m_previous = FcConfigGetCurrent();
    // Setting another configuration drops the library's hold on the old one; this reference keeps
    // it alive for the destructor.
    FcConfigReference(m_previous);
    FcConfig* config = FcConfigCreate();
    // Files are looked up in the configuration still current here, so a set made inside another
    // one finds only the outer set's fonts. A family without a file is left out silently.
    for (const char* family : families) {
        const std::string file = FontFileOf(family);
        if (!file.empty())
            FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()));
    }
    FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}

TestFontSet::~TestFontSet()
{
    FcConfigSetCurrent(m_previous);
    FcConfigDestroy(m_previous);
}

int IndependentAdvance(const std::string& file, unsigned nCodePoint)
{
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0)
        return -1;
    int advance = -1;
    if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
        // A character the font lacks maps to glyph 0 and yields that glyph's advance, not -1.
        // Metrics are in font units: 1139 units in an em of 2048 give 1139 * 96 / 2048 = 53.4,
        // rounded to 53.
        const FT_UInt glyph = FT_Get_Char_Index(face, nCodePoint);
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) == 0)
            advance = int(std::lround(face->glyph->metrics.horiAdvance * 96.0 / face->units_per_EM));
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return advance;
}
