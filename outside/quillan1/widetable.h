// The width table: the single-byte widths of every font of library 0, loaded from the width
// files once at a host's start-up (InitWideTable of the engine calls Init). One table per
// process (GetpWideTable).
//
// A font id without a width file is measured with the default Latin face ("Arial", through
// the face map of systemfonts.h), measured once when first needed; when that face is not
// installed either, every code is half an em (48).
#pragma once

#include "outside/quillan1/widthfile.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

class CWideTable {
public:
    CWideTable() = default;
    // The id index points into the table's own files.
    CWideTable(const CWideTable&) = delete;
    CWideTable& operator=(const CWideTable&) = delete;

    // Loads every width file of the width folder that the profile names (GetWideFolder),
    // replacing what was loaded before. Files that are not width files, or are damaged, are
    // passed over. FALSE when the folder cannot be read (the table is then empty).
    BOOL Init(LPCTSTR lpszProfile);

    // Width of a single-byte code in a font of library 0, in 1/96 em.
    WORD ANSIWide(BYTE byCode, WORD wFontId) const;

    int GetFontCount() const { return int(m_Fonts.size()); }
    // How often Init has loaded the table: widths kept from it hold while this stays.
    unsigned GetLoadCount() const { return m_nLoads; }
    BOOL HasFont(WORD wFontId) const { return m_Fonts.count(wFontId) != 0; }
    // The names the width file gives; empty for a font without one.
    CString GetFaceName(WORD wFontId) const;
    CString GetPSName(WORD wFontId) const;

private:
    const std::array<BYTE, 256>& DefaultWidths() const;

    std::map<WORD, WIDTHFILE> m_Fonts;
    // The widths of each loaded font by its id (null: none), so that the width of a character,
    // asked for every character typeset, is two look-ups into arrays; the map holds the files.
    std::vector<const BYTE*> m_WidthsById;
    unsigned m_nLoads = 0;
    mutable std::optional<std::array<BYTE, 256>> m_DefaultWidths;
};

CWideTable* GetpWideTable();
