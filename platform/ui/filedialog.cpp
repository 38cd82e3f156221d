#include "platform/ui/filedialog.h"

#include "platform/ui/modalscript.h"
#include "platform/ui/qtbridge.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

#include <cstring>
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
        if (!strInitial.IsEmpty())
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

    const int nSlash = strPath.ReverseFind('/');
    const CString strName = strPath.Mid(nSlash + 1);
    if (!m_bOpenFileDialog && m_ofn.lpstrDefExt != nullptr && *m_ofn.lpstrDefExt != '\0' && strName.Find('.') < 0)
        strPath += CString(".") + m_ofn.lpstrDefExt;
    if (m_ofn.lpstrFile == nullptr || static_cast<DWORD>(strPath.GetLength()) + 1 > m_ofn.nMaxFile)
        return IDCANCEL; // the caller's buffer cannot hold the answer
    std::memcpy(m_ofn.lpstrFile, strPath.c_str(), static_cast<size_t>(strPath.GetLength()) + 1);
    m_ofn.nFileOffset = static_cast<WORD>(nSlash + 1);
    const int nDot = strPath.ReverseFind('.');
    m_ofn.nFileExtension = static_cast<WORD>(nDot > nSlash ? nDot + 1 : strPath.GetLength());
    return IDOK;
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
