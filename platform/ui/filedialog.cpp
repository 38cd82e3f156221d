#include "platform/ui/filedialog.h"

#include "platform/ui/combobox.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/focus.h"
#include "platform/ui/modalscript.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/qtbridge.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// The name and patterns of each filter of a NUL-separated list.
std::vector<std::pair<CString, CString>> FilterPairs(LPCTSTR lpstrFilter)
{
    std::vector<std::pair<CString, CString>> pairs;
    if (lpstrFilter == nullptr)
        return pairs;
    const char* p = lpstrFilter;
    while (*p != '\0') {
        CString strName(p);
        p += std::strlen(p) + 1;
        // A name without patterns ends the list (a malformed filter is cut there).
        if (*p == '\0')
            break;
        CString strPatterns(p);
        p += std::strlen(p) + 1;
        pairs.emplace_back(strName, strPatterns);
    }
    return pairs;
}

QString QtFilterOf(const CString& strName, const CString& strPatterns)
{
    QStringList patterns;
    for (const QString& part : QString::fromUtf8(strPatterns.c_str()).split(';', Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        // "*.*" means every file on Windows; Qt's "*.*" would want a dot.
        patterns << (pattern == "*.*" ? QString("*") : pattern);
    }
    QString name = QString::fromUtf8(strName.c_str()).trimmed();
    const QString list = patterns.join(' ');
    // Qt reads the patterns from the last parentheses of the name.
    if (!name.endsWith("(" + list + ")"))
        name += " (" + list + ")";
    return name;
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog)
{
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    m_ofn.hwndOwner = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    if (lpszFileName != nullptr) {
        std::strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
        m_szFileName[sizeof m_szFileName - 1] = '\0';
    }
    if (lpszDefExt != nullptr) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFilter != nullptr) {
        m_strFilter = lpszFilter;
        // The class library's form: '|' separates, "||" ends; in memory NULs do. A filter
        // without its final "||" is taken as ended all the same.
        m_strFilter += "||";
        char* p = m_strFilter.GetBuffer(m_strFilter.GetLength());
        for (char* q = p; *q != '\0'; ++q) {
            if (*q == '|')
                *q = '\0';
        }
        m_ofn.lpstrFilter = p;
        m_ofn.nFilterIndex = 1;
    }
}

CString CFileDialog::GetFilterText() const
{
    CString strText;
    for (const auto& [strName, strPatterns] : FilterPairs(m_ofn.lpstrFilter))
        strText += strName + "|" + strPatterns + "|";
    if (!strText.IsEmpty())
        strText += "|";
    return strText;
}

INT_PTR CFileDialog::DoModal()
{
    return HasChildTemplate() ? CDialog::DoModal() : DoModalChooser();
}

INT_PTR CFileDialog::DoModalChooser()
{
    const CString strTitle =
        m_ofn.lpstrTitle != nullptr ? CString(m_ofn.lpstrTitle) : CString(m_bOpenFileDialog ? "Open" : "Save As");
    CString strInitial = m_ofn.lpstrFile != nullptr ? CString(m_ofn.lpstrFile) : CString();
    if (m_ofn.lpstrInitialDir != nullptr && strInitial.Find('/') < 0)
        strInitial = CString(m_ofn.lpstrInitialDir) + "/" + strInitial;

    CString strPath;
    BOOL bChosen = FALSE;
    if (platform::ui::CModalScript* pScript = platform::ui::GetModalScript(); pScript != nullptr) {
        bChosen = pScript->OnFileDialog(m_bOpenFileDialog, strTitle, GetFilterText(), strInitial, strPath);
    } else {
        platform::ui::EnsureApplication();
        const platform::ui::CActivationReturn activationReturn;
        QFileDialog dialog(platform::ui::WidgetOf(CWnd::FromHandle(m_ofn.hwndOwner)), QString::fromUtf8(strTitle.c_str()));
        dialog.setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(m_bOpenFileDialog && (m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                                   : QFileDialog::AnyFile);
        if (!(m_ofn.Flags & OFN_OVERWRITEPROMPT))
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        QStringList filters;
        for (const auto& [strName, strPatterns] : FilterPairs(m_ofn.lpstrFilter))
            filters << QtFilterOf(strName, strPatterns);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            const int nIndex = static_cast<int>(m_ofn.nFilterIndex) - 1;
            if (nIndex >= 0 && nIndex < filters.size())
                dialog.selectNameFilter(filters[nIndex]);
        }
        if (m_ofn.lpstrDefExt != nullptr)
            dialog.setDefaultSuffix(QString::fromUtf8(m_ofn.lpstrDefExt));
        // A folder is where the chooser starts; a file is picked in its own folder.
        std::error_code ec;
        if (!strInitial.IsEmpty() && std::filesystem::is_directory(strInitial.str(), ec))
            dialog.setDirectory(QString::fromUtf8(strInitial.c_str()));
        else if (!strInitial.IsEmpty())
            dialog.selectFile(QString::fromUtf8(strInitial.c_str()));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            strPath = dialog.selectedFiles().front().toUtf8().constData();
            const int nIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
            if (nIndex >= 0)
                m_ofn.nFilterIndex = static_cast<DWORD>(nIndex + 1);
            bChosen = TRUE;
        }
    }
    if (!bChosen || strPath.IsEmpty())
        return IDCANCEL;
    // The caller's buffer cannot hold an answer too long for it.
    return StorePath(strPath) ? IDOK : IDCANCEL;
}

BOOL CFileDialog::StorePath(const CString& strChosen)
{
    CString strPath = strChosen;
    const int nSlash = strPath.ReverseFind('/');
    const CString strName = strPath.Mid(nSlash + 1);
    if (!m_bOpenFileDialog && m_ofn.lpstrDefExt != nullptr && *m_ofn.lpstrDefExt != '\0' && strName.Find('.') < 0)
        strPath += CString(".") + m_ofn.lpstrDefExt;
    if (m_ofn.lpstrFile == nullptr || static_cast<DWORD>(strPath.GetLength()) + 1 > m_ofn.nMaxFile)
        return FALSE;
    std::memcpy(m_ofn.lpstrFile, strPath.c_str(), static_cast<size_t>(strPath.GetLength()) + 1);
    m_ofn.nFileOffset = static_cast<WORD>(nSlash + 1);
    const int nDot = strPath.ReverseFind('.');
    m_ofn.nFileExtension = static_cast<WORD>(nDot > nSlash ? nDot + 1 : strPath.GetLength());
    return TRUE;
}

CString CFileDialog::GetPathName() const
{
    return m_ofn.lpstrFile != nullptr ? CString(m_ofn.lpstrFile) : CString();
}

CString CFileDialog::GetFileName() const
{
    const CString strPath = GetPathName();
    return strPath.Mid(strPath.ReverseFind('/') + 1);
}

CString CFileDialog::GetFileExt() const
{
    const CString strName = GetFileName();
    const int nDot = strName.ReverseFind('.');
    return nDot >= 0 ? strName.Mid(nDot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    const CString strName = GetFileName();
    const int nDot = strName.ReverseFind('.');
    return nDot >= 0 ? strName.Left(nDot) : strName;
}

// ------------------------------------------------------------------ with a child template

BEGIN_MESSAGE_MAP(CFileDialog, CDialog)
    ON_CONTROL(CBN_SELCHANGE, cmb1, OnTypeSelChange)
    ON_CONTROL(BN_CLICKED, psh1, OnBrowse)
END_MESSAGE_MAP()

namespace {

// The chooser's own controls, in the place of the template's stc32.
const DLGITEMDEF kChooserItems[] = {
    {.nID = edt2, .kind = DlgItemKind::Edit, .pszEnglish = "Folder:", .pszChinese = "文件夹:", .dwStyle = WS_TABSTOP,
     .cx = 170},
    {.nID = psh1, .kind = DlgItemKind::PushButton, .pszEnglish = "Browse...", .pszChinese = "浏览...",
     .dwStyle = WS_TABSTOP, .nLayout = DLI_SAMEROW},
    {.nID = edt1, .kind = DlgItemKind::Edit, .pszEnglish = "File name:", .pszChinese = "文件名:",
     .dwStyle = WS_TABSTOP, .cx = 170},
    {.nID = cmb1, .kind = DlgItemKind::ComboBox, .pszEnglish = "Save as type:", .pszChinese = "保存类型:",
     .dwStyle = WS_TABSTOP | WS_VSCROLL, .cx = 170},
};
// An open chooser's type list shows the files of a type instead of the type a file is saved as.
constexpr const char* kOpenTypeEnglish = "Files of type:";
constexpr const char* kOpenTypeChinese = "文件类型:";

// The chooser's controls with the type list's label for the way the chooser goes.
std::vector<DLGITEMDEF> ChooserItems(bool bOpen)
{
    std::vector<DLGITEMDEF> items(std::begin(kChooserItems), std::end(kChooserItems));
    for (DLGITEMDEF& item : items)
        if (bOpen && item.nID == cmb1) {
            item.pszEnglish = kOpenTypeEnglish;
            item.pszChinese = kOpenTypeChinese;
        }
    return items;
}
const DLGITEMDEF kSaveButton = {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "&Save",
                                .pszChinese = "保存(&S)"};
const DLGITEMDEF kOpenButton = {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "&Open",
                                .pszChinese = "打开(&O)"};
const DLGITEMDEF kCancelButton = {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel",
                                  .pszChinese = "取消"};

} // namespace

BOOL CFileDialog::HasChildTemplate() const
{
    return (m_ofn.Flags & OFN_ENABLETEMPLATE) != 0 && m_ofn.lpTemplateName != nullptr &&
           platform::ui::FindDialogTemplate(m_ofn.lpTemplateName) != nullptr;
}

BOOL CFileDialog::CreateModalWindow(CWnd* pOwner)
{
    const DLGTEMPLATEDEF* pChild = platform::ui::FindDialogTemplate(m_ofn.lpTemplateName);
    if (pChild == nullptr)
        return FALSE;
    m_Items.clear();
    const std::vector<DLGITEMDEF> chooser = ChooserItems(m_bOpenFileDialog != FALSE);
    bool bPlaced = false;
    for (size_t i = 0; i < pChild->nItems; ++i) {
        if (pChild->pItems[i].nID == stc32 && !bPlaced) {
            m_Items.insert(m_Items.end(), chooser.begin(), chooser.end());
            bPlaced = true;
            continue;
        }
        m_Items.push_back(pChild->pItems[i]);
    }
    // A template without the placeholder has the chooser above its own controls.
    if (!bPlaced)
        m_Items.insert(m_Items.begin(), chooser.begin(), chooser.end());
    m_Items.push_back(m_bOpenFileDialog ? kOpenButton : kSaveButton);
    m_Items.push_back(kCancelButton);
    m_Template = DLGTEMPLATEDEF{};
    m_Template.nID = 0;
    m_Template.pszEnglish = m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle : (m_bOpenFileDialog ? "Open" : "Save As");
    m_Template.pszChinese = m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle : (m_bOpenFileDialog ? "打开" : "另存为");
    m_Template.pItems = m_Items.data();
    m_Template.nItems = m_Items.size();
    if (!CreateFromTemplate(&m_Template, pOwner, true))
        return FALSE;
    // The chooser starts in its name field whatever the options' OnInitDialog answered, so
    // that a name (or a whole path) typed at once and Return takes that file.
    if (CWnd* pName = GetDlgItem(edt1))
        GotoDlgCtrl(pName);
    return TRUE;
}

BOOL CFileDialog::OnInitDialog()
{
    if (auto* pTypes = static_cast<CComboBox*>(GetDlgItem(cmb1))) {
        pTypes->ResetContent();
        for (const auto& [strName, strPatterns] : FilterPairs(m_ofn.lpstrFilter))
            pTypes->AddString(strName);
        pTypes->SetCurSel(static_cast<int>(m_ofn.nFilterIndex) - 1);
    }
    // The folder: the one given, else the one of the initial name, else the current one.
    const CString strFile = m_ofn.lpstrFile != nullptr ? CString(m_ofn.lpstrFile) : CString();
    const int nSlash = strFile.ReverseFind('/');
    CString strFolder;
    if (m_ofn.lpstrInitialDir != nullptr && *m_ofn.lpstrInitialDir != '\0')
        strFolder = m_ofn.lpstrInitialDir;
    else if (nSlash >= 0)
        strFolder = strFile.Left(nSlash == 0 ? 1 : nSlash);
    else {
        std::error_code ec;
        strFolder = std::filesystem::current_path(ec).string().c_str();
    }
    SetDlgItemText(edt2, strFolder);
    SetDlgItemText(edt1, strFile.Mid(nSlash + 1));
    return CDialog::OnInitDialog();
}

void CFileDialog::SetControlText(int nID, LPCTSTR lpszText)
{
    if (m_hWnd != nullptr)
        SetDlgItemText(nID, lpszText);
}

CString CFileDialog::GetControlText(int nID) const
{
    CString strText;
    if (m_hWnd != nullptr)
        GetDlgItemText(nID, strText);
    return strText;
}

CString CFileDialog::GetCurrentPath() const
{
    const CString strName = GetControlText(edt1);
    if (strName.IsEmpty() || strName[0] == '/')
        return strName;
    CString strFolder = GetControlText(edt2);
    while (strFolder.GetLength() > 1 && strFolder[strFolder.GetLength() - 1] == '/')
        strFolder = strFolder.Left(strFolder.GetLength() - 1);
    if (strFolder.IsEmpty())
        return strName;
    return strFolder == "/" ? "/" + strName : strFolder + "/" + strName;
}

void CFileDialog::OnTypeSelChange()
{
    if (auto* pTypes = static_cast<CComboBox*>(GetDlgItem(cmb1))) {
        const int nSel = pTypes->GetCurSel();
        if (nSel >= 0)
            m_ofn.nFilterIndex = static_cast<DWORD>(nSel + 1);
    }
    OnTypeChange();
}

void CFileDialog::OnBrowse()
{
    // The chooser starts where this dialog points: at the name typed, else in its folder.
    const CString strStart = GetControlText(edt1).IsEmpty() ? GetControlText(edt2) : GetCurrentPath();
    CFileDialog chooser(m_bOpenFileDialog, nullptr, strStart, m_ofn.Flags & ~OFN_ENABLETEMPLATE, nullptr, this);
    chooser.m_ofn.lpstrFilter = m_ofn.lpstrFilter;
    chooser.m_ofn.nFilterIndex = m_ofn.nFilterIndex;
    if (chooser.DoModal() != IDOK)
        return;
    const CString strPath = chooser.GetPathName();
    const int nSlash = strPath.ReverseFind('/');
    SetDlgItemText(edt2, strPath.Left(nSlash <= 0 ? 1 : nSlash));
    SetDlgItemText(edt1, strPath.Mid(nSlash + 1));
}

void CFileDialog::OnTypeChange() {}

BOOL CFileDialog::OnFileNameOK()
{
    return FALSE;
}

void CFileDialog::OnOK()
{
    const CString strPath = GetCurrentPath();
    if (GetControlText(edt1).IsEmpty() || !StorePath(strPath)) {
        if (CWnd* pName = GetDlgItem(edt1))
            GotoDlgCtrl(pName);
        return;
    }
    if (OnFileNameOK())
        return;
    const CString strChosen = GetPathName();
    std::error_code ec;
    if (!m_bOpenFileDialog && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && std::filesystem::exists(strChosen.str(), ec)) {
        const CString strAsk = strChosen + " already exists.\nDo you want to replace it?";
        if (AfxMessageBox(strAsk, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return;
    }
    if (m_bOpenFileDialog && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !std::filesystem::exists(strChosen.str(), ec)) {
        AfxMessageBox(strChosen + "\nFile not found.", MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}
