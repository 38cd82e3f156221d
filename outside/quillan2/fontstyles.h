// The fonts a host offers for each font library: the lists of the font dialogs and the look-ups
// between a font id, its name and its PostScript name. A host fills one FONTSTYLES (from the
// style table for the Chinese library, by AddStyle for the others) and hands it to the dialogs.
//
// The libraries 1, 2, 3 and 31 form one group, listed and kept under library 1.
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

#include <vector>

class CWnd;
class STYLETABLE;

constexpr int STYLELIB_LATIN = 0;
constexpr int STYLELIB_CHINESE = 1;
constexpr int STYLELIB_SECOND = 2;
constexpr int STYLELIB_FOREIGN = 3;
constexpr int STYLELIB_GROUP = 31;
// The highest font id a library keeps.
constexpr WORD STYLEID_MAX = 2047;
// Sizes a FONT may hold, in quarter points, and the size a bad one becomes.
constexpr int FONTSIZE_MIN = 2;
constexpr int FONTSIZE_MAX = 30915;
constexpr int FONTSIZE_DEFAULT = 42;

// Whether a library belongs to the group of library 1.
constexpr bool IsChineseGroup(int nLib)
{
    return nLib == STYLELIB_CHINESE || nLib == STYLELIB_SECOND || nLib == STYLELIB_FOREIGN ||
           nLib == STYLELIB_GROUP;
}
// The library a font of nLib is listed and kept under.
constexpr int ListedLib(int nLib)
{
    return IsChineseGroup(nLib) ? STYLELIB_CHINESE : nLib;
}

struct FONTSTYLE {
    int nLib = 0;
    WORD wId = 0;
    CString strName;    // shown in the lists
    CString strPSName;  // typed in a font-number field
    CString strFace;    // the face a sample is drawn in
    BOOL bTraditional = FALSE;
};

class FONTSTYLES {
public:
    void AddStyle(int nLib, WORD wId, LPCTSTR lpszName, LPCTSTR lpszPSName, LPCTSTR lpszFace,
                  BOOL bTraditional = FALSE);
    // Adds the style table's records as the styles of library 1.
    void AddStyleTable(const STYLETABLE& table);

    // Fills the type list nID of the dialog with the libraries that have styles (ascending, the
    // group as library 1), each item's data its library, and selects the library's entry.
    // Returns the number of entries.
    int ListType(CWnd* pDialog, int nID, int nLib) const;
    // Fills the font list nID with the names of the library's styles. nFlag 1: the list shows
    // only one entry per name (a simplified and a traditional style of one name are one font).
    int ListStyle(CWnd* pDialog, int nID, int nLib, int nFlag) const;
    // The library of an entry of the type list; 1 off the list.
    int IndexToType(int nIndex) const;
    // The name of a font id of a library; empty when the library has no such font.
    void StyleToName(int nLib, int nFontId, CString& strName) const;
    // The font id of a name shown in a list; -1 when the library has no such font.
    int NameToStyle(LPCTSTR lpszName, int nLib, int nReserved) const;
    // The font id of a PostScript name (or a shown name), case ignored; of two styles of the
    // name, the one whose character set is bTraditional. -1 when the library has none.
    int PsNameToStyle(LPCTSTR lpszName, int nLib, BOOL bTraditional) const;
    // Brings the font ids of the other libraries in line with the id of nLib: a library that has
    // a font of the same name takes that font. In place.
    void FontMapping(WORD* pFontIds, int nLib) const;
    // The face a sample of the font is drawn in; "Arial" (Latin libraries) or "宋体" when the
    // font is unknown.
    void GetDispName(int nLib, int nFontId, CString& strFace, int nReserved) const;

    const std::vector<FONTSTYLE>& GetStyles() const { return m_Styles; }

private:
    const FONTSTYLE* Find(int nLib, int nFontId) const;
    std::vector<int> ListedLibs() const;

    std::vector<FONTSTYLE> m_Styles;
};

// The caption of a font library ("汉字"); a library without a caption of its own is named by
// its number.
void StyleToName(CString& strText, int nLib);
// Corrects a FONT to values the engine takes: a library outside 0-31 becomes 1, a font id
// above 2047 becomes 0, a size outside 2..30915 quarter points becomes 42.
void CheckValidFont(FONT* pFont);
