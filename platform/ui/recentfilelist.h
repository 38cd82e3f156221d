// CRecentFileList: the most recently opened files, newest first, kept in the application
// profile ("File1" ... "FileN" in its section) and shown as the File menu's numbered
// commands.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

#include <vector>

class CCmdUI;

// The commands of the recent files: the first file's, up to sixteen.
constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;
constexpr UINT ID_FILE_MRU_FILE16 = 0xE11F;
constexpr UINT ID_FILE_MRU_FIRST = ID_FILE_MRU_FILE1;
constexpr UINT ID_FILE_MRU_LAST = ID_FILE_MRU_FILE16;

class CRecentFileList {
public:
    // nSize files at most, stored under lpszSection with keys made from lpszEntryFormat
    // ("File%d", counting from 1); the menu numbers them from nStart + 1.
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen = 0);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return m_nSize; }
    // The file at nIndex (0 newest), empty when there is none.
    CString operator[](int nIndex) const;
    // Puts the file first; an entry of the same path moves up instead of doubling.
    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);
    virtual void ReadList();
    virtual void WriteList();
    // The text of a menu item: "&1 name" with the file's name (or the path when another
    // entry has the same name).
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;
    // The item of the first file: shows the files as items (shb's menu puts them in place).
    virtual void UpdateMenu(CCmdUI* pCmdUI);

    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;

protected:
    int m_nSize;
    int m_nMaxDisplayLength;
    std::vector<CString> m_arrNames;
};
