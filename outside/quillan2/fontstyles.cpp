/*
 * Keeps one flat list of styles in the order they were added and answers look-ups by walking
 * through it. Library numbers are folded by ListedLib both when a style is stored and when one is
 * asked for, so a query for library 2, 3 or 31 meets the styles kept under 1. Where several styles
 * match equally well, the one added first wins.
 */
#include "outside/quillan2/fontstyles.h"

#include "outside/quillan2/styletable.h"
#include "outside/quillan2/supporttexts.h"
#include "platform/ui/listbox.h"

#include <algorithm>

namespace {

// The style file's flag of a traditional-character style.
constexpr WORD STYLEFILE_TRADITIONAL = 0xFFFF;

// The cast is unchecked, so nID must name a list box of the dialog.
CListBox* StyleListOf(CWnd* pDialog, int nID)
{
    return pDialog != nullptr ? static_cast<CListBox*>(pDialog->GetDlgItem(nID)) : nullptr;
}

WORD ValidSize(WORD wSize)
{
    return wSize >= FONTSIZE_MIN && wSize <= FONTSIZE_MAX ? wSize : WORD(FONTSIZE_DEFAULT);
}

} // namespace

void FONTSTYLES::AddStyle(int nLib, WORD wId, LPCTSTR lpszName, LPCTSTR lpszPSName, LPCTSTR lpszFace,
                          BOOL bTraditional)
{
    m_Styles.push_back({ListedLib(nLib), wId, lpszName, lpszPSName, lpszFace, bTraditional});
}

void FONTSTYLES::AddStyleTable(const STYLETABLE& table)
{
    for (int i = 0; i < table.GetCount(); ++i) {
        const STYLEENTRY* pEntry = table.GetEntry(i);
        AddStyle(STYLELIB_CHINESE, pEntry->wStyleId, pEntry->strStyleName, pEntry->strPSName, pEntry->strFaceName,
                 pEntry->wFlag == STYLEFILE_TRADITIONAL);
    }
}

// ListType and IndexToType both build this ascending list, which is what lets an item's position
// be turned back into its library. Adding styles between the two calls can shift the positions.
std::vector<int> FONTSTYLES::ListedLibs() const
{
    std::vector<int> libs;
    for (const FONTSTYLE& style : m_Styles)
        if (std::find(libs.begin(), libs.end(), style.nLib) == libs.end())
            libs.push_back(style.nLib);
    std::sort(libs.begin(), libs.end());
    return libs;
}

int FONTSTYLES::ListType(CWnd* pDialog, int nID, int nLib) const
{
    CListBox* pList = StyleListOf(pDialog, nID);
    if (pList == nullptr)
        return 0;
    pList->ResetContent();
    const std::vector<int> libs = ListedLibs();
    for (int lib : libs) {
        // An owner-drawn list without strings keeps the item's data where the text would be.
        const int nItem = pList->AddString(reinterpret_cast<LPCTSTR>(static_cast<DWORD_PTR>(lib)));
        pList->SetItemData(nItem, DWORD_PTR(lib));
    }
    const auto it = std::find(libs.begin(), libs.end(), ListedLib(nLib));
    // With no styles under the library, -1 leaves nothing selected. For libs 0, 1, 5 and nLib 3,
    // ListedLib gives 1 and entry 1 is selected.
    pList->SetCurSel(it == libs.end() ? -1 : int(it - libs.begin()));
    return int(libs.size());
}

int FONTSTYLES::ListStyle(CWnd* pDialog, int nID, int nLib, int nFlag) const
{
    CListBox* pList = StyleListOf(pDialog, nID);
    if (pList == nullptr)
        return 0;
    pList->ResetContent();
    for (const FONTSTYLE& style : m_Styles) {
        if (style.nLib != ListedLib(nLib))
            continue;
        if (nFlag == 1 && pList->FindStringExact(-1, style.strName) >= 0)
            continue;
        pList->AddString(style.strName);
    }
    return pList->GetCount();
}

int FONTSTYLES::IndexToType(int nIndex) const
{
    const std::vector<int> libs = ListedLibs();
    return nIndex >= 0 && nIndex < int(libs.size()) ? libs[size_t(nIndex)] : STYLELIB_CHINESE;
}

// The pointer refers into m_Styles, so it holds only until the next AddStyle, which may move the
// elements. An id of -1 matches nothing, since the stored ids are unsigned.
const FONTSTYLE* FONTSTYLES::Find(int nLib, int nFontId) const
{
    for (const FONTSTYLE& style : m_Styles)
        if (style.nLib == ListedLib(nLib) && style.wId == nFontId)
            return &style;
    return nullptr;
}

void FONTSTYLES::StyleToName(int nLib, int nFontId, CString& strName) const
{
    const FONTSTYLE* pStyle = Find(nLib, nFontId);
    strName = pStyle != nullptr ? pStyle->strName : CString();
}

int FONTSTYLES::NameToStyle(LPCTSTR lpszName, int nLib, int /*nReserved*/) const
{
    for (const FONTSTYLE& style : m_Styles)
        if (style.nLib == ListedLib(nLib) && style.strName == lpszName)
            return style.wId;
    return -1;
}

int FONTSTYLES::PsNameToStyle(LPCTSTR lpszName, int nLib, BOOL bTraditional) const
{
    int nFound = -1;
    for (const FONTSTYLE& style : m_Styles) {
        if (style.nLib != ListedLib(nLib))
            continue;
        if (style.strPSName.CompareNoCase(lpszName) != 0 && style.strName.CompareNoCase(lpszName) != 0)
            continue;
        if (bool(style.bTraditional) == bool(bTraditional))
            return style.wId;
        // Remembers the first style of the name with the other character set: asked for a
        // traditional style when only a simplified one with id 12 exists, the loop ends and 12 is
        // returned.
        if (nFound < 0)
            nFound = style.wId;
    }
    return nFound;
}

void FONTSTYLES::FontMapping(WORD* pFontIds, int nLib) const
{
    const FONTSTYLE* pStyle = Find(nLib, pFontIds[nLib & FONTLIB_MASK]);
    if (pStyle == nullptr)
        return;
    for (int lib = 0; lib < FONTLIB_COUNT; ++lib) {
        // The group shares one set of ids, so its other members are left as they are. Starting
        // from library 0, slots 1, 2, 3 and 31 each receive the same id if the name is found.
        if (ListedLib(lib) == ListedLib(nLib))
            continue;
        const int nId = NameToStyle(pStyle->strName, lib, 0);
        if (nId >= 0)
            pFontIds[lib] = WORD(nId);
    }
}

void FONTSTYLES::GetDispName(int nLib, int nFontId, CString& strFace, int /*nReserved*/) const
{
    const FONTSTYLE* pStyle = Find(nLib, nFontId);
    // A known style without a face name takes the fallback too.
    if (pStyle != nullptr && !pStyle->strFace.IsEmpty())
        strFace = pStyle->strFace;
    else
        strFace = ListedLib(nLib) == STYLELIB_CHINESE ? "宋体" : "Arial";
}

void StyleToName(CString& strText, int nLib)
{
    strText = LoadSupportText(IDS_SUPPORT_FONTLIB + UINT(nLib & FONTLIB_MASK));
    if (strText.IsEmpty())
        strText.Format(LoadSupportText(IDS_SUPPORT_FONTLIB_OTHER), nLib);
}

void CheckValidFont(FONT* pFont)
{
    SIMPLEFONT& font = pFont->m_SimpleFont;
    if (font.GetFontLib() < 0 || font.GetFontLib() >= FONTLIB_COUNT)
        font.SetFontLib(STYLELIB_CHINESE);
    // Ids are unsigned, so only the upper end needs a test: 2047 stays and 2048 becomes 0.
    for (WORD& wId : font.m_wFontId)
        if (wId > STYLEID_MAX)
            wId = 0;
    // Width and height are judged separately: 1 by 100 becomes 42 by 100.
    font.SetXSize(ValidSize(font.GetXSize()));
    font.SetYSize(ValidSize(font.GetYSize()));
}
