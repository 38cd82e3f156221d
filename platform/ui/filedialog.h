// CFileDialog: the common Open and Save As dialogs.
//
// Filters come in the class library's form, "Text (*.txt)|*.txt|All (*.*)|*.*||": a name and
// its patterns (separated by ';') in turns. The chosen path is read with GetPathName and its
// parts with GetFileName, GetFileExt and GetFileTitle. A Save As answer without an extension
// gets the default extension, as on Windows. Under a modal script (modalscript.h) the script
// answers instead of the user.
#pragma once

#include "platform/core/cstring.h"
#include "platform/ui/wnd.h"

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    // Names and patterns separated by NULs, ended by two NULs.
    LPCTSTR lpstrFilter = nullptr;
    LPTSTR lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    // 1 for the first filter.
    DWORD nFilterIndex = 0;
    LPTSTR lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    LPTSTR lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    LPCTSTR lpstrDefExt = nullptr;
};

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
constexpr DWORD OFN_EXPLORER = 0x00080000;

class CFileDialog : public CWnd {
public:
    CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);
    ~CFileDialog() override = default;

    // IDOK with the chosen file, IDCANCEL when cancelled (or when the path does not fit
    // m_ofn.lpstrFile).
    virtual INT_PTR DoModal();

    CString GetPathName() const;
    // The name with its extension.
    CString GetFileName() const;
    // The extension without its dot; empty when there is none.
    CString GetFileExt() const;
    // The name without its extension.
    CString GetFileTitle() const;

    OPENFILENAME m_ofn;
    BOOL m_bOpenFileDialog;

    // The filter of m_ofn in the "Name|patterns|...||" form (what a script is shown).
    CString GetFilterText() const;

private:
    CString m_strFilter; // NUL-separated, as m_ofn points at it
    CString m_strDefExt;
    char m_szFileName[4096] = {};
};
