/*
 * Init reads the width files of one folder into a map that owns them and an array of pointers
 * indexed by font id. ANSIWide answers from the array, while the name getters search the map. An
 * id without a file takes the default widths, which are worked out on the first such request and
 * survive later calls of Init.
 */
#include "outside/quillan1/widetable.h"

#include "outside/quillan2/systemfonts.h"
#include "outside/quillan2/tarvopath.h"

#include <filesystem>

namespace fs = std::filesystem;

BOOL CWideTable::Init(LPCTSTR lpszProfile)
{
    // The pointers in m_WidthsById aim into the map's entries, so both are emptied together,
    // before the early return for an unreadable folder.
    m_Fonts.clear();
    m_WidthsById.assign(size_t(WIDTHFILE_MAXID) + 1, nullptr);
    ++m_nLoads;
    const fs::path folder = GetWideFolder(lpszProfile).str();
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return FALSE;
    for (const fs::directory_entry& entry : it) {
        const int id = WidthFileNameId(entry.path().filename().c_str());
        WIDTHFILE file;
        if (id < 0 || !entry.is_regular_file(ec) || !ReadWidthFile(entry.path().c_str(), file))
            continue;
        // The name says which font the file is for; the id inside is only its copy.
        file.wFontId = WORD(id);
        WIDTHFILE& kept = m_Fonts[WORD(id)];
        kept = file;
        // A std::map never moves its entries on insertion, so this pointer holds until the next
        // Init.
        m_WidthsById[size_t(id)] = kept.byWidths;
    }
    return TRUE;
}

WORD CWideTable::ANSIWide(BYTE byCode, WORD wFontId) const
{
    // An id above WIDTHFILE_MAXID lies outside the array and takes the default widths too.
    const BYTE* widths = wFontId < m_WidthsById.size() ? m_WidthsById[wFontId] : nullptr;
    return widths ? widths[byCode] : DefaultWidths()[byCode];
}

CString CWideTable::GetFaceName(WORD wFontId) const
{
    const auto it = m_Fonts.find(wFontId);
    return it != m_Fonts.end() ? it->second.strFaceName : CString();
}

CString CWideTable::GetPSName(WORD wFontId) const
{
    const auto it = m_Fonts.find(wFontId);
    return it != m_Fonts.end() ? it->second.strPSName : CString();
}

const std::array<BYTE, 256>& CWideTable::DefaultWidths() const
{
    if (!m_DefaultWidths) {
        std::array<BYTE, 256> widths;
        widths.fill(48);
        SYSTEMFONT font;
        int measured[256];
        if (FindSystemFont("Arial", font) && GetAnsiCharWidths(font, measured))
            for (int c = 0; c < 256; ++c)
                widths[size_t(c)] = BYTE(measured[c]);
        // Kept even when Arial was not measured, so a failed search is not repeated for each
        // character.
        m_DefaultWidths = widths;
    }
    return *m_DefaultWidths;
}

CWideTable* GetpWideTable()
{
    static CWideTable table;
    return &table;
}
