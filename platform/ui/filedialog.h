// CFileDialog: the common Open and Save As dialogs.
//
// Filters come in the class library's form, "Text (*.txt)|*.txt|All (*.*)|*.*||": a name and
// its patterns (separated by ';') in turns. The chosen path is read with GetPathName and its
// parts with GetFileName, GetFileExt and GetFileTitle. A Save As answer without an extension
// gets the default extension, as on Windows. Under a modal script (modalscript.h) the script
// answers instead of the user.
//
// With a child template (OFN_ENABLETEMPLATE and m_ofn.lpTemplateName) the dialog is a dialog
// of this layer: the template's controls, with the chooser's own controls (folder, file
// name, file type) in the place of its static stc32, in one window that is this object. A
// derived class handles the template's controls in its message map and data exchange, and
// is told of a new file type (OnTypeChange) and asked before a name is accepted
// (OnFileNameOK). A modal script answers it as any dialog: it sets the controls and
// presses OK.
#pragma once

#include "platform/core/cstring.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dlgtemplate.h"

#include <vector>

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
    // The child template (OFN_ENABLETEMPLATE): an id (MAKEINTRESOURCE) or a name.
    LPCTSTR lpTemplateName = nullptr;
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
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;

// The chooser's own controls in a dialog with a child template, as the class library's
// dlgs.h numbers them: the placeholder static, the file name, the file type list, the
// folder and the button that browses for a file.
constexpr int stc32 = 0x045f;
constexpr int edt1 = 0x0480;
constexpr int edt2 = 0x0481;
constexpr int cmb1 = 0x0470;
constexpr int psh1 = 0x0400;

class CFileDialog : public CDialog {
public:
    CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);
    ~CFileDialog() override = default;

    // IDOK with the chosen file, IDCANCEL when cancelled (or when the path does not fit
    // m_ofn.lpstrFile).
    INT_PTR DoModal() override;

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

    // With a child template, while the window exists: the text of one of the chooser's
    // controls (edt1 the file name, edt2 the folder), and the path they name together.
    void SetControlText(int nID, LPCTSTR lpszText);
    CString GetControlText(int nID) const;
    CString GetCurrentPath() const;

protected:
    // A new file type was chosen (m_ofn.nFilterIndex holds it).
    virtual void OnTypeChange();
    // Asked before the chosen name is accepted (m_ofn.lpstrFile holds it): TRUE keeps the
    // dialog open.
    virtual BOOL OnFileNameOK();
    BOOL OnInitDialog() override;
    // Accepts the name of the controls: the path into m_ofn.lpstrFile, OnFileNameOK, and the
    // question before an existing file is replaced.
    void OnOK() override;
    BOOL CreateModalWindow(CWnd* pOwner) override;
    void OnTypeSelChange();
    void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    BOOL HasChildTemplate() const;
    INT_PTR DoModalChooser();
    // The path answered into m_ofn; FALSE when it does not fit.
    BOOL StorePath(const CString& strPath);

    // The dialog made of the child template and the chooser's controls.
    std::vector<DLGITEMDEF> m_Items;
    DLGTEMPLATEDEF m_Template;

    CString m_strFilter; // NUL-separated, as m_ofn points at it
    CString m_strDefExt;
    char m_szFileName[4096] = {};
};
