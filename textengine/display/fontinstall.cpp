#include "textengine/include/fontinstall.h"

#include "outside/quillan1/widetable.h"
#include "outside/quillan1/widthfile.h"
#include "outside/quillan2/styletable.h"
#include "outside/quillan2/systemfonts.h"
#include "outside/quillan2/tarvopath.h"
#include "platform/core/profile.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/extlanguage.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char kAnsiSection[] = "ANSI FONT";
const char kChineseSection[] = "SYSCHINESE FONT";
const char kBuyStyleFile[] = "BUYSTYLE.DEC";

// Style ids of the Chinese fonts that the maker's style list does not know: 80 + their index.
constexpr WORD UNLISTED_FIRSTID = 80;
constexpr WORD UNLISTED_LASTID = 127;

// The key names of a section, read in one request of at most 6144 bytes.
std::vector<CString> SectionKeys(LPCTSTR lpszSection, const CString& strFile)
{
    std::vector<char> buffer(6144);
    const DWORD length = GetPrivateProfileString(lpszSection, nullptr, "", buffer.data(), DWORD(buffer.size()), strFile);
    std::vector<CString> keys;
    for (DWORD i = 0; i < length;) {
        const CString key(&buffer[i]);
        if (key.IsEmpty())
            break;
        keys.push_back(key);
        i += DWORD(key.GetLength()) + 1;
    }
    return keys;
}

// A profile value without its spaces: ASCII spaces and the full-width space (U+3000, 0xA1A1 in
// the code page) are dropped.
CString RemoveSpaces(const CString& strValue)
{
    CString out(strValue);
    out.Replace("\xE3\x80\x80", "");
    out.Remove(' ');
    return out;
}

// Width-file names that the installation may take from its own list: the layout's names, and
// the temporary names of a renumbering. Anything else names no file of ours, so it is never
// deleted or renamed.
bool IsInstallerFileBase(const CString& strBase)
{
    if (WidthFileBaseId(strBase) >= 0)
        return true;
    return strBase.Left(4) == "$$$$" && WidthFileBaseId("QX" + strBase.Mid(4)) >= 0;
}

// Gone means gone: a file that was not there counts as deleted.
bool RemoveFile(const fs::path& path)
{
    std::error_code ec;
    fs::remove(path, ec);
    return !fs::exists(path, ec);
}

// Moves a file without replacing one already at the new name.
bool MoveNoReplace(const fs::path& from, const fs::path& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace move.
    std::error_code ec;
    if (fs::exists(to, ec))
        return false;
    fs::rename(from, to, ec);
    return !ec;
}

// The index of the font with the face name in a list, or -1.
int IndexOfFace(const std::vector<SYSTEMFONT>& fonts, const CString& strFace)
{
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i].strFaceName == strFace)
            return int(i);
    return -1;
}

struct INSTALLEDFONT {
    CString strFace;
    CString strBase;  // width file without extension
    int nNumber;      // index in the enumerated list
    bool bDropped = false;
};

class CFontInstaller {
public:
    CFontInstaller()
    {
        const CString profile = GetTarvoPath();
        m_FontFolder = GetStyleFolder(profile).str();
        m_WideFolder = GetWideFolder(profile).str();
        m_strFontList = CString((m_FontFolder / "FONTLIST.INI").string());
        m_strTarvoIni = CString((m_FontFolder / "TARVO.INI").string());
        m_strSetFont = GetCurrentPath() + "SETFONT.INI";
        m_bListed = ListSystemFonts(m_Fonts);
    }

    // FALSE when the machine's fonts could not be listed: then nothing is installed, since
    // every font would look gone.
    BOOL CanInstall() const { return m_bListed; }
    void InstallLatinFonts();
    void InstallChineseFonts();

private:
    fs::path WidePath(const CString& strBase) const { return m_WideFolder / (strBase.str() + ".WID"); }
    fs::path StylePath(LPCTSTR lpszName) const { return m_FontFolder / lpszName; }
    void Renumber(std::vector<INSTALLEDFONT>& installed);

    fs::path m_FontFolder;
    fs::path m_WideFolder;
    CString m_strFontList;
    CString m_strTarvoIni;
    CString m_strSetFont;
    std::vector<SYSTEMFONT> m_Fonts;
    BOOL m_bListed = FALSE;
};

void CFontInstaller::Renumber(std::vector<INSTALLEDFONT>& installed)
{
    for (INSTALLEDFONT& font : installed) {
        if (font.bDropped)
            continue;
        const CString wanted = WidthFileBase(font.nNumber);
        if (font.strBase == wanted)
            continue;
        for (INSTALLEDFONT& holder : installed) {
            if (&holder == &font || holder.bDropped || holder.strBase != wanted)
                continue;
            const CString parked = "$$$$" + wanted.Mid(2);
            if (MoveNoReplace(WidePath(holder.strBase), WidePath(parked)))
                holder.strBase = parked;
            else if (RemoveFile(WidePath(holder.strBase)))
                holder.bDropped = true;
        }
        std::error_code ec;
        if (fs::exists(WidePath(wanted), ec) || !fs::exists(WidePath(font.strBase), ec)
            || !MoveNoReplace(WidePath(font.strBase), WidePath(wanted))) {
            if (RemoveFile(WidePath(font.strBase)))
                font.bDropped = true;
            continue;
        }
        font.strBase = wanted;
        SetWidthFileId(WidePath(wanted).c_str(), WORD(font.nNumber));
    }
}

void CFontInstaller::InstallLatinFonts()
{
    // The enumerated list: the ANSI fonts, then the symbol fonts; a font's number is its index.
    std::vector<SYSTEMFONT> enumerated;
    for (BYTE charSet : {FONTCHARSET_ANSI, FONTCHARSET_SYMBOL})
        for (const SYSTEMFONT& font : m_Fonts)
            if (font.byCharSet == charSet && !font.strFaceName.IsEmpty() && font.strFaceName[0] != '@')
                enumerated.push_back(font);

    // The fonts installed before: a font no longer there loses its width file.
    std::vector<INSTALLEDFONT> installed;
    std::set<std::string> listedBefore;
    for (const CString& face : SectionKeys(kAnsiSection, m_strFontList)) {
        listedBefore.insert(face.str());
        char value[30] = {};
        GetPrivateProfileString(kAnsiSection, face, "", value, sizeof(value), m_strFontList);
        CString base = RemoveSpaces(value);
        if (!IsInstallerFileBase(base))
            base.Empty();
        const int number = IndexOfFace(enumerated, face);
        if (number < 0) {
            if (!base.IsEmpty())
                RemoveFile(WidePath(base));
            continue;
        }
        if (!base.IsEmpty())
            installed.push_back(INSTALLEDFONT{face, base, number});
    }
    Renumber(installed);

    // New fonts get their width files.
    std::error_code ec;
    fs::create_directories(m_WideFolder, ec);
    for (size_t n = 0; n < enumerated.size(); ++n) {
        const SYSTEMFONT& font = enumerated[n];
        if (listedBefore.count(font.strFaceName.str()))
            continue;
        int widths[256];
        if (!GetAnsiCharWidths(font, widths))
            continue;
        WIDTHFILE file;
        file.wFontId = WORD(n);
        file.strPSName = GetSystemFontPSName(font);
        file.strFaceName = font.strFaceName;
        for (int c = 0; c < 256; ++c)
            file.byWidths[c] = BYTE(widths[c]);
        const CString base = WidthFileBase(int(n));
        if (WriteWidthFile(WidePath(base).c_str(), file))
            installed.push_back(INSTALLEDFONT{font.strFaceName, base, int(n)});
    }

    int count = 0;
    for (const INSTALLEDFONT& font : installed)
        count += font.bDropped ? 0 : 1;
    CString number;
    number.Format("%d", count);
    WritePrivateProfileString("Kestravon", "FNTNUM", number, m_strTarvoIni);
    WritePrivateProfileString(kAnsiSection, nullptr, nullptr, m_strFontList);
    for (const SYSTEMFONT& font : enumerated) {
        CString base;
        for (const INSTALLEDFONT& inst : installed)
            if (!inst.bDropped && inst.strFace == font.strFaceName)
                base = inst.strBase;
        WritePrivateProfileString(kAnsiSection, font.strFaceName, base, m_strFontList);
    }
}

struct KNOWNFONT {
    CString strStyle;
    CString strFace;
    WORD wStyleId;
};

void InsertByStyleId(std::vector<STYLEENTRY>& entries, const STYLEENTRY& entry)
{
    auto at = std::find_if(entries.begin(), entries.end(),
                           [&](const STYLEENTRY& e) { return e.wStyleId > entry.wStyleId; });
    entries.insert(at, entry);
}

void CFontInstaller::InstallChineseFonts()
{
    std::set<std::string> listedBefore;
    for (const CString& face : SectionKeys(kChineseSection, m_strFontList))
        listedBefore.insert(face.str());

    // The maker's Chinese styles: "face, -, -, id" by style name.
    std::vector<KNOWNFONT> styles;
    for (const CString& style : SectionKeys("CHFONTS", m_strSetFont)) {
        char value[512] = {};
        GetPrivateProfileString("CHFONTS", style, "", value, sizeof(value), m_strSetFont);
        const std::string fields = RemoveSpaces(value).str();
        std::vector<std::string> parts;
        size_t start = 0;
        for (size_t comma; (comma = fields.find(',', start)) != std::string::npos; start = comma + 1)
            parts.push_back(fields.substr(start, comma - start));
        parts.push_back(fields.substr(start));
        if (parts.size() < 4 || parts[3].empty())
            continue;
        styles.push_back(KNOWNFONT{style, CString(parts[0]), WORD(std::strtoul(parts[3].c_str(), nullptr, 10))});
    }

    std::vector<KNOWNFONT> known;
    std::vector<SYSTEMFONT> unlisted;
    for (const SYSTEMFONT& font : m_Fonts) {
        if (font.byCharSet != FONTCHARSET_GB2312 || font.strFaceName.IsEmpty() || font.strFaceName[0] == '@'
            || font.strFaceName == "GBK_S")
            continue;
        // The style list's face names lost their spaces with the rest of the value; the
        // machine's names keep theirs, so they are compared without.
        bool isKnown = false;
        for (const KNOWNFONT& style : styles) {
            if (style.strFace == RemoveSpaces(font.strFaceName)) {
                known.push_back(KNOWNFONT{style.strStyle, font.strFaceName, style.wStyleId});
                isKnown = true;
            }
        }
        // Their ids must stay within 80-127, where a later run finds them again.
        if (!isKnown && unlisted.size() <= size_t(UNLISTED_LASTID - UNLISTED_FIRSTID))
            unlisted.push_back(font);
    }

    // The bought fonts' file: one record per unlisted font.
    const fs::path buyPath = StylePath(kBuyStyleFile);
    std::vector<STYLEENTRY> buy;
    int group = 0;
    ReadStyleFile(buyPath.c_str(), buy, group);
    std::vector<STYLEENTRY> kept;
    for (STYLEENTRY entry : buy) {
        const int index = IndexOfFace(unlisted, entry.strStyleName);
        if (index < 0)
            continue;
        entry.wStyleId = WORD(UNLISTED_FIRSTID + index);
        kept.push_back(entry);
    }
    for (size_t i = 0; i < unlisted.size(); ++i) {
        if (listedBefore.count(unlisted[i].strFaceName.str()))
            continue;
        STYLEENTRY entry;
        entry.strPSName = GetSystemFontPSName(unlisted[i]);
        entry.strFaceName = unlisted[i].strFaceName;
        entry.strStyleName = unlisted[i].strFaceName;
        entry.wStyleId = WORD(UNLISTED_FIRSTID + i);
        InsertByStyleId(kept, entry);
    }
    // A file left with no record would bring the styles of fonts that are gone back at the merge.
    RemoveFile(buyPath);
    if (!kept.empty())
        WriteStyleFile(buyPath.c_str(), kept, int(kept.size()));
    WritePrivateProfileString(kChineseSection, nullptr, nullptr, m_strFontList);
    for (const SYSTEMFONT& font : unlisted)
        WritePrivateProfileString(kChineseSection, font.strFaceName, "", m_strFontList);

    // The style file: first without the records an earlier run merged in (ids 80-127), found by
    // their ids wherever they stand.
    const fs::path stylePath = StylePath(TARVOSTYLE_FILENAME);
    std::vector<STYLEENTRY> styleEntries;
    int styleGroup = 0;
    ReadStyleFile(stylePath.c_str(), styleEntries, styleGroup);
    std::vector<STYLEENTRY> own;
    int ownGroup = 0;
    for (size_t i = 0; i < styleEntries.size(); ++i) {
        const WORD id = styleEntries[i].wStyleId;
        if (id >= UNLISTED_FIRSTID && id <= UNLISTED_LASTID)
            continue;
        own.push_back(styleEntries[i]);
        ownGroup += int(i) < styleGroup ? 1 : 0;
    }
    if (own.size() != styleEntries.size()) {
        RemoveFile(stylePath);
        if (!own.empty())
            WriteStyleFile(stylePath.c_str(), own, ownGroup);
    }
    for (STYLEENTRY& entry : own) {
        entry.strFaceName = "KT";
        for (const KNOWNFONT& font : known)
            if (font.strStyle == entry.strStyleName)
                entry.strFaceName = font.strFace;
    }
    for (const KNOWNFONT& font : known) {
        const bool has = std::any_of(own.begin(), own.end(),
                                     [&](const STYLEENTRY& e) { return e.strStyleName == font.strStyle; });
        if (has)
            continue;
        STYLEENTRY entry;
        entry.strPSName = font.strFace;
        entry.strFaceName = font.strFace;
        entry.strStyleName = font.strStyle;
        entry.wStyleId = font.wStyleId;
        InsertByStyleId(own, entry);
    }
    if (!own.empty()) {
        RemoveFile(stylePath);
        WriteStyleFile(stylePath.c_str(), own, int(own.size()));
    }

    // Merge the bought fonts' records in: the first groups of both files, then the rest of both.
    std::vector<STYLEENTRY> bought;
    int boughtGroup = 0;
    ReadStyleFile(buyPath.c_str(), bought, boughtGroup);
    std::error_code ec;
    if (!fs::exists(stylePath, ec)) {
        if (fs::exists(buyPath, ec))
            WriteStyleFile(stylePath.c_str(), bought, boughtGroup);
        return;
    }
    std::vector<STYLEENTRY> current;
    int currentGroup = 0;
    ReadStyleFile(stylePath.c_str(), current, currentGroup);
    if (current.empty()) {
        WriteStyleFile(stylePath.c_str(), bought, boughtGroup);
        return;
    }
    std::vector<STYLEENTRY> merged(current.begin(), current.begin() + currentGroup);
    merged.insert(merged.end(), bought.begin(), bought.begin() + boughtGroup);
    merged.insert(merged.end(), current.begin() + currentGroup, current.end());
    merged.insert(merged.end(), bought.begin() + boughtGroup, bought.end());
    WriteStyleFile(stylePath.c_str(), merged, currentGroup + boughtGroup);
}

} // namespace

void InstallNewFont()
{
    CFontInstaller installer;
    if (installer.CanInstall()) {
        installer.InstallLatinFonts();
        installer.InstallChineseFonts();
    }
    GetTextEngineState().Languages().ExtInstallNewFont();
}

void InitWideTable()
{
    CTextEngineState& state = GetTextEngineState();
    state.WideTable().Init(GetTarvoPath());
    state.Languages().ExtInitWideTable();
}

void InitStyleTable()
{
    CTextEngineState& state = GetTextEngineState();
    state.StyleTable().Init();
    state.Languages().ExtInitStyleTable(&state.StyleTable());
}
