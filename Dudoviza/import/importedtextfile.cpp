#include "Dudoviza/import/importedtextfile.h"

#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/text/textsettings.h"
#include "platform/core/debug.h"
#include "platform/core/globalmem.h"
#include "platform/core/textcodec.h"
#include "textengine/include/commands.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTabColumns = 8;
// The Chinese font when the settings' one is in no table: library 1, id 0.
constexpr WORD kChineseFallbackFont = 0x800;
constexpr unsigned char kUtf8Bom[3] = {0xEF, 0xBB, 0xBF};

// The length of the UTF-8 sequence starting at p, 0 when it is not one.
size_t Utf8SequenceLength(const unsigned char* p, size_t nLeft)
{
    size_t n = p[0] < 0x80 ? 1 : (p[0] & 0xE0) == 0xC0 ? 2 : (p[0] & 0xF0) == 0xE0 ? 3 : (p[0] & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || n > nLeft)
        return 0;
    for (size_t i = 1; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    return n;
}

// UTF-8 with at least one character beyond ASCII; a sequence cut by the size limit at the end
// does not count against it. *pnValid receives the length without such a cut sequence.
bool IsUtf8Text(const std::string& bytes, size_t* pnValid)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    bool bWide = false;
    size_t i = 0;
    while (i < bytes.size()) {
        size_t n = Utf8SequenceLength(p + i, bytes.size() - i);
        if (n == 0) {
            if (bytes.size() - i < 4 && bytes.size() == kImportTextMaxBytes && p[i] >= 0xC0)
                break; // cut at the limit
            return false;
        }
        bWide = bWide || n > 1;
        i += n;
    }
    *pnValid = i;
    return bWide;
}

WORD FontValue(BOOL bLatin, const CString& strName, WORD wFallback)
{
    WORD wLibrary = FONTLIB_LATINLIB, wId = 0;
    if (!CTextDefStyle::FindFont(bLatin, wLibrary, wId, strName)) {
        ASSERT(!bLatin);
        return wFallback;
    }
    return WORD((wLibrary << FONTLIB_SHIFT) + wId);
}

void AppendTextCells(const std::string& bytes, std::vector<TEXT>& cells)
{
    int nColumn = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(bytes[i]);
        if (ch & 0x80) {
            const unsigned char trail = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
            cells.push_back({0, WORD(ch << 8 | trail)});
            ++i;
            nColumn += 2;
        } else if (ch >= 0x20) {
            cells.push_back({0, ch});
            ++nColumn;
        } else if (ch == '\n') {
            if (i + 1 == bytes.size())
                break;
            cells.push_back({TC_LINEEND, 0});
            cells.push_back({TC_POSMARK, POSMARK_START});
            nColumn = 0;
        } else if (ch == '\t') {
            do {
                cells.push_back({0, ' '});
                ++nColumn;
            } while (nColumn % kTabColumns != 0);
        }
    }
}

bool IsEmptyText(const std::vector<TEXT>& cells)
{
    return std::none_of(cells.begin(), cells.end(), [](const TEXT& cell) { return cell.code == 0; });
}

} // namespace

BOOL ReadImportTextFile(const std::string& path, std::string& bytes)
{
    FILE* pFile = std::fopen(path.c_str(), "rb");
    if (!pFile)
        return FALSE;
    bytes.assign(kImportTextMaxBytes, '\0');
    const size_t n = std::fread(bytes.data(), 1, bytes.size(), pFile);
    const bool bError = std::ferror(pFile) != 0;
    std::fclose(pFile);
    if (bError)
        return FALSE;
    bytes.resize(n);
    const bool bBom = bytes.size() >= 3 && std::equal(kUtf8Bom, kUtf8Bom + 3, reinterpret_cast<const unsigned char*>(bytes.data()));
    if (bBom)
        bytes.erase(0, 3);
    size_t nValid = 0;
    if (IsUtf8Text(bytes, &nValid) || (bBom && nValid == bytes.size()))
        bytes = platform::Gb18030FromUtf8(std::string_view(bytes).substr(0, nValid));
    return TRUE;
}

BOOL SetImportedText(CTextItem& item, const std::string& bytes, WORD wColourCM, WORD wColourYK,
                     const CTextSettings& settings)
{
    std::vector<TEXT> cells{
        {TC_FONT, FontValue(TRUE, settings.m_strLatinFont, 0)},
        {TC_FONT, FontValue(FALSE, settings.m_strChineseFont, kChineseFallbackFont)},
        {TC_TEXTCOLOR_CM, wColourCM},
        {TC_TEXTCOLOR_YK, wColourYK},
    };
    AppendTextCells(bytes, cells);
    cells.push_back({TC_LINEEND, 0});
    HGLOBAL hText = GlobalAlloc(GHND, sizeof(TEXT) * cells.size());
    if (!hText)
        return FALSE;
    {
        CLockedCells locked(hText);
        std::copy(cells.begin(), cells.end(), locked.Get());
    }
    if (item.m_hText)
        GlobalFree(item.m_hText);
    item.m_hText = hText;
    item.m_nTextLen = int(cells.size());
    item.Typeset(RECT{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT});
    // Characters that went in and none that came out: the typesetter refused the block (too
    // long for it) and has said so.
    if (item.IsEmpty() && !IsEmptyText(cells))
        return FALSE;
    // As the drawing file gives the text back, so that its first save and open keep it.
    item.EndWithParagraph();
    item.CalcTextExtent();
    return TRUE;
}
