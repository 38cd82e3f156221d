// The register's start-up: the enumeration of the machine's fonts, the width file of each, and
// the style file.
#include "Dudoviza/text/getpsname.h"
#include "Dudoviza/text/textdefstyle.h"

#include "outside/quillan1/widthfile.h"
#include "platform/core/debug.h"
#include "platform/core/folders.h"
#include "platform/core/textcodec.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/fontcatalog.h"
#include "platform/ui/wnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Widths are measured at this character height, in pixels of the display.
constexpr LONG kWidthFileHeight = -96;
constexpr int kStyleFileMode = 0666;
constexpr const char* kVerticalPrefix = "@";
constexpr const char* kLocalStyleFileName = "tarvostyle.dec";

void PutField(char (&field)[32], const std::string& bytes)
{
    std::memset(field, 0, sizeof(field));
    std::memcpy(field, bytes.data(), std::min(bytes.size(), sizeof(field) - 1));
}

bool IsVertical(const LOGFONT& lf)
{
    return std::strncmp(lf.lfFaceName, kVerticalPrefix, 1) == 0;
}

// A record of an installed font: PostScript name (the face name when it has none), face name,
// display name = face name, id.
STYLEREC InstalledRecord(LPCTSTR lpszFace, BOOL bGB2312, WORD wId)
{
    char szPSName[32] = {};
    const std::string face = platform::Gb18030FromUtf8(lpszFace);
    STYLEREC rec{};
    PutField(rec.szPSName, GetPSName(lpszFace, szPSName, bGB2312) ? std::string(szPSName) : face);
    PutField(rec.szFaceName, face);
    PutField(rec.szDisplayName, face);
    rec.wId = wId;
    return rec;
}

// A face equal to a built-in code marks that typeface installed. TRUE when it did.
bool MarkInstalledBuiltIn(const LOGFONT& lf)
{
    using S = CTextDefStyle;
    for (int i = 0; i < S::m_nChineseStyles; ++i)
        if (std::strcmp(lf.lfFaceName, S::m_ChineseStyles[i].szFaceName) == 0) {
            S::m_Installed[i] = 1;
            return true;
        }
    for (int i = 0; i < S::m_nLatinLibStyles; ++i)
        if (std::strcmp(lf.lfFaceName, S::m_LatinLibStyles[i].szFaceName) == 0) {
            S::m_Installed[CHINESESTYLE_COUNT + i] = 1;
            return true;
        }
    return false;
}

// Measures the font at a 96-pixel character height on the display and writes its width file.
// A font that cannot be created or measured keeps its record without a width file.
void MeasureAndWriteWidths(const LOGFONT& enumerated, const STYLEREC& rec)
{
    LOGFONT lf = enumerated;
    lf.lfHeight = kWidthFileHeight;
    lf.lfWidth = 0;
    lf.lfWeight = FW_NORMAL;
    CDC dc;
    if (!dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr))
        return;
    CFont font;
    if (!font.CreateFontIndirect(&lf))
        return;
    CFont* pOld = dc.SelectObject(&font);
    int widths[256] = {};
    const BOOL bMeasured = dc.GetCharWidth(0, 255, widths);
    dc.SelectObject(pOld);
    font.DeleteObject();
    if (bMeasured)
        CTextDefStyle::WriteWidthFile(lf.lfFaceName,
                                      platform::Utf8FromGb18030(std::string(rec.szPSName, strnlen(rec.szPSName, 32))).c_str(),
                                      widths);
}

// Adds an enumerated font to library 0, unless its id would pass the limit.
void AddEnumeratedFont(const LOGFONT& lf, BOOL bGB2312)
{
    using S = CTextDefStyle;
    if (S::m_nFontStyles > FONTID_MAX)
        return;
    S::m_FontStyles.push_back(InstalledRecord(lf.lfFaceName, bGB2312, WORD(S::m_nFontStyles)));
    S::m_FontCharSets.push_back(lf.lfCharSet);
    ++S::m_nFontStyles;
    MeasureAndWriteWidths(lf, S::m_FontStyles.back());
}

int WriteAll(int fd, const void* pData, size_t nBytes)
{
    const auto* p = static_cast<const char*>(pData);
    while (nBytes > 0) {
        const ssize_t n = ::write(fd, p, nBytes);
        if (n <= 0)
            return FALSE;
        p += n;
        nBytes -= size_t(n);
    }
    return TRUE;
}

BOOL WriteWord(int fd, WORD w)
{
    const BYTE bytes[2] = {LOBYTE(w), HIBYTE(w)};
    return WriteAll(fd, bytes, sizeof(bytes));
}

BOOL WriteRecords(int fd, const STYLEREC* pRecords, int nCount)
{
    return nCount <= 0 || WriteAll(fd, pRecords, sizeof(STYLEREC) * size_t(nCount));
}

// Writes the style file at strPath through a file beside it renamed over it, so that a failed
// write leaves the older file.
BOOL WriteStyleFileAt(const CString& strPath)
{
    if (strPath.IsEmpty())
        return FALSE;
    const std::string temp = strPath.str() + ".new";
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_TRUNC, kStyleFileMode);
    if (fd < 0)
        return FALSE;
    const BOOL bWritten = CTextDefStyle::WriteStyleFile(fd);
    if (::close(fd) != 0 || !bWritten || std::rename(temp.c_str(), strPath) != 0) {
        std::remove(temp.c_str());
        return FALSE;
    }
    return TRUE;
}

} // namespace

int CountTrueTypeProc(const LOGFONT*, const NEWTEXTMETRIC*, DWORD dwFontType, LPARAM lParam)
{
    if ((dwFontType & TRUETYPE_FONTTYPE) != 0)
        ++*reinterpret_cast<int*>(lParam);
    return 1;
}

BOOL AddGBFontProc(const LOGFONT* lpelf, const NEWTEXTMETRIC*, DWORD)
{
    if (lpelf->lfCharSet != GB2312_CHARSET || IsVertical(*lpelf))
        return FALSE;
    CTextDefStyle::AddGBFont(lpelf->lfFaceName);
    return TRUE;
}

int EnumStyleFontProc(const LOGFONT* lpelf, const NEWTEXTMETRIC* lpntm, DWORD dwFontType, LPARAM)
{
    if ((dwFontType & TRUETYPE_FONTTYPE) == 0)
        return 1;
    const BYTE charSet = lpelf->lfCharSet;
    // Windows NT lists Hangul fonts apart; this system is always NT.
    if (charSet == HANGUL_CHARSET)
        return 1;
    if (charSet == ANSI_CHARSET) {
        AddEnumeratedFont(*lpelf, FALSE);
        return 1;
    }
    if (MarkInstalledBuiltIn(*lpelf))
        return 1;
    AddGBFontProc(lpelf, lpntm, dwFontType);
    // The name table is read with the GB2312 set asked for only from a GB2312 font: asked of
    // a symbol font it would make the font mapper hand over the default Chinese font instead.
    if (!IsVertical(*lpelf))
        AddEnumeratedFont(*lpelf, charSet == GB2312_CHARSET);
    return 1;
}

void CTextDefStyle::EnumSystemFonts()
{
    // The desktop's DC, as the enumeration of a program without windows takes it.
    HDC hDC = ::GetDC(nullptr);
    ASSERT(hDC != nullptr);
    if (hDC == nullptr)
        return;
    ++m_nFontGeneration;
    // One list of the machine's fonts, read once; the tables grow as it is walked. Each font
    // is opened once for its names and widths, however often they are asked for.
    {
        CFontCatalogSnapshot snapshot;
        EnumFontFamilies(hDC, nullptr, &EnumStyleFontProc, 0);
    }
    m_SortedFontNames.clear();
    for (const STYLEREC& rec : m_FontStyles) {
        std::array<char, 32> name{};
        std::memcpy(name.data(), rec.szDisplayName, name.size());
        m_SortedFontNames.push_back(name);
    }
    std::stable_sort(m_SortedFontNames.begin(), m_SortedFontNames.end(),
                     [](const auto& a, const auto& b) { return std::strncmp(a.data(), b.data(), a.size()) < 0; });
    ::ReleaseDC(nullptr, hDC);
}

BOOL CTextDefStyle::AddGBFont(LPCTSTR lpszFaceName)
{
    if (GBSTYLE_FIRSTID + m_nGBStyles > FONTID_MAX)
        return FALSE;
    m_GBStyles.push_back(InstalledRecord(lpszFaceName, TRUE, WORD(GBSTYLE_FIRSTID + m_nGBStyles)));
    ++m_nGBStyles;
    return TRUE;
}

BOOL CTextDefStyle::WriteWidthFile(LPCTSTR lpszFaceName, LPCTSTR lpszPSName, const int anWidths[256])
{
    CString strName;
    strName.Format(kWidthFileNameFormat, m_nFontStyles - 1);
    const CString strPath = platform::GetProgramFilePath(strName, platform::FileUse::Write);
    if (strPath.IsEmpty())
        return FALSE;
    WIDTHFILE file;
    file.wFontId = WORD(m_nFontStyles - 1);
    file.strPSName = lpszPSName;
    file.strFaceName = lpszFaceName;
    // A width of 256 pixels or more keeps its low 8 bits, as the layout holds one byte.
    for (int c = 0; c < 256; ++c)
        file.byWidths[c] = BYTE(anWidths[c]);
    return ::WriteWidthFile(strPath, file);
}

BOOL CTextDefStyle::SaveStyleFile()
{
    return WriteStyleFileAt(platform::GetProgramFilePath(kStyleFileName, platform::FileUse::Write));
}

BOOL CTextDefStyle::WriteStyleFile(int fd)
{
    return WriteWord(fd, WORD(m_nChineseStyles + m_nTradStyles + m_nGBStyles))
        && WriteWord(fd, WORD(m_nChineseStyles + m_nGBStyles)) && WriteRecords(fd, m_ChineseStyles, m_nChineseStyles)
        && WriteRecords(fd, m_TradStyles, m_nTradStyles) && WriteRecords(fd, m_GBStyles.data(), m_nGBStyles);
}

BOOL CTextDefStyle::WriteLatinStyleFile(int fd)
{
    return WriteWord(fd, WORD(LATINSTYLESET_COUNT)) && WriteRecords(fd, m_LatinStyleSet, LATINSTYLESET_COUNT);
}

BOOL WriteLocalStyleFile()
{
    // The register's own tables: a temporary register would empty the enumerated ones when it
    // goes.
    return WriteStyleFileAt(CString(kLocalStyleFileName));
}
