/*
 * Keeps a most-recently-used list of file paths, newest first, and shows it as numbered menu
 * items. The list is an array with a fixed number of places, where an empty string marks a free
 * one. ReadList fills it from the application's profile and WriteList stores it there, so changes
 * made by Add and Remove last only once WriteList has run. UpdateMenu turns a command id into an
 * index and takes the item's text from GetDisplayName.
 */
#include "platform/ui/recentfilelist.h"

#include "platform/ui/cmdui.h"
#include "platform/ui/winapp.h"

#include <algorithm>

namespace {

// Profile keys count from 1: index 0 with a format such as "File%d" gives "File1".
CString EntryName(const CString& strFormat, int nIndex)
{
    CString strEntry;
    strEntry.Format(strFormat, nIndex + 1);
    return strEntry;
}

// Without a slash ReverseFind gives -1, so Mid starts at 0 and the whole string is the name.
CString FileNameOf(const CString& strPath)
{
    return strPath.Mid(strPath.ReverseFind('/') + 1);
}

} // namespace

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat),
      m_nSize(std::max(nSize, 0)), m_nMaxDisplayLength(nMaxDispLen)
{
    m_arrNames.resize(static_cast<size_t>(m_nSize));
}

CString CRecentFileList::operator[](int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return CString();
    return m_arrNames[static_cast<size_t>(nIndex)];
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    // With no places, end() - 1 below would be invalid.
    if (m_nSize == 0 || lpszPathName == nullptr || *lpszPathName == '\0')
        return;
    const CString strPath(lpszPathName);
    // The same file moves to the top; otherwise the oldest falls off the end.
    auto it = std::find(m_arrNames.begin(), m_arrNames.end(), strPath);
    if (it == m_arrNames.end())
        it = m_arrNames.end() - 1;
    // Moves the chosen place to the front and the ones before it down by one. With A, B, C, adding
    // B gives B, A, C; adding D brings C's place to the front, where D overwrites it.
    std::rotate(m_arrNames.begin(), it, it + 1);
    m_arrNames.front() = strPath;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    m_arrNames.erase(m_arrNames.begin() + nIndex);
    // Refills the end, since the other methods index up to m_nSize without checking the array's
    // length.
    m_arrNames.emplace_back();
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    for (int i = 0; i < m_nSize; ++i)
        m_arrNames[static_cast<size_t>(i)] =
            pApp->GetProfileString(m_strSectionName, EntryName(m_strEntryFormat, i), "");
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        const CString& strName = m_arrNames[static_cast<size_t>(i)];
        // An empty place removes its key, so a shorter list leaves no stale names behind.
        pApp->WriteProfileString(m_strSectionName, EntryName(m_strEntryFormat, i),
                                 strName.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strName));
    }
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR /*lpszCurDir*/, int /*nCurDir*/,
                                     BOOL bAtLeastName) const
{
    const CString strPath = (*this)[nIndex];
    if (strPath.IsEmpty())
        return FALSE;
    CString strShown = bAtLeastName ? FileNameOf(strPath) : strPath;
    // Two files of the same name are told apart by their paths.
    for (int i = 0; i < m_nSize; ++i) {
        if (i != nIndex && !m_arrNames[static_cast<size_t>(i)].IsEmpty() &&
            FileNameOf(m_arrNames[static_cast<size_t>(i)]) == FileNameOf(strPath))
            strShown = strPath;
    }
    // The dots count towards the limit: with 20, a longer text becomes "..." and its last 17
    // characters.
    if (m_nMaxDisplayLength > 0 && strShown.GetLength() > m_nMaxDisplayLength)
        strShown = "..." + strShown.Right(m_nMaxDisplayLength - 3);
    // m_nStart shifts the numbers shown, not the files.
    strName.Format("&%d %s", nIndex + 1 + static_cast<int>(m_nStart), static_cast<LPCTSTR>(strShown));
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    if (pCmdUI == nullptr)
        return;
    CString strName;
    const int nIndex = static_cast<int>(pCmdUI->m_nID - ID_FILE_MRU_FIRST);
    if (GetDisplayName(strName, nIndex, nullptr, 0)) {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetText(strName);
    } else {
        // No recent file: the first item says so and is disabled.
        pCmdUI->Enable(FALSE);
    }
}
