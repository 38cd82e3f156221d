#include "platform/ui/document.h"

#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/core/exception.h"
#include "platform/core/file.h"
#include "platform/core/stringtable.h"
#include "platform/ui/msgbox.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

namespace {

const platform::StringTableEntry kDocumentTexts[] = {
    {AFX_IDP_FAILED_TO_OPEN_DOC, "Failed to open document.", "打开文档失败。"},
    {AFX_IDP_FAILED_TO_SAVE_DOC, "Failed to save document.", "保存文档失败。"},
    {AFX_IDP_FAILED_INVALID_FORMAT, "Unexpected file format.", "意外的文件格式。"},
    {AFX_IDP_FAILED_INVALID_PATH, "%1\nCannot find this file.\nPlease verify that the correct path and file name are given.",
     "%1\n找不到此文件。\n请验证所给的路径和文件名是否正确。"},
    {AFX_IDP_FAILED_DISK_FULL, "Destination disk drive is full.", "目标磁盘已满。"},
    {AFX_IDP_FAILED_ACCESS_READ, "Unable to read from %1, it is opened by someone else.", "无法读取 %1，它已被其他人打开。"},
    {AFX_IDP_FAILED_ACCESS_WRITE, "Unable to write to %1, it is read-only or opened by someone else.",
     "无法写入 %1，它是只读的或已被其他人打开。"},
    {AFX_IDP_FAILED_IO_ERROR_READ, "An unexpected error occurred while reading %1.", "读取 %1 时发生意外错误。"},
    {AFX_IDP_FAILED_IO_ERROR_WRITE, "An unexpected error occurred while writing %1.", "写入 %1 时发生意外错误。"},
};

HINSTANCE DocumentTexts()
{
    static HINSTANCE hModule = nullptr;
    if (hModule == nullptr)
        hModule = platform::RegisterStringTable("platform_ui_document", kDocumentTexts);
    return hModule;
}

// The prompt for a file failure, or 0 when the default prompt fits better.
UINT FilePrompt(int cause, BOOL bSaving)
{
    switch (cause) {
    case CFileException::fileNotFound:
    case CFileException::badPath:
        return AFX_IDP_FAILED_INVALID_PATH;
    case CFileException::diskFull:
        return AFX_IDP_FAILED_DISK_FULL;
    case CFileException::accessDenied:
        return bSaving ? AFX_IDP_FAILED_ACCESS_WRITE : AFX_IDP_FAILED_ACCESS_READ;
    case CFileException::hardIO:
        return bSaving ? AFX_IDP_FAILED_IO_ERROR_WRITE : AFX_IDP_FAILED_IO_ERROR_READ;
    default:
        return 0;
    }
}

// A name beside the target that no other save of this process uses at the same time; the
// leading dot keeps it out of file dialogs if it is ever left behind.
CString TemporaryNameBeside(LPCTSTR lpszPathName)
{
    static std::atomic<unsigned> s_nNext{0};
    CString strPath(lpszPathName);
    const int nSlash = strPath.ReverseFind('/');
    const CString strFolder = nSlash >= 0 ? strPath.Left(nSlash + 1) : CString();
    const CString strName = nSlash >= 0 ? strPath.Mid(nSlash + 1) : strPath;
    CString strTemp;
    strTemp.Format("%s.%s.%d.%u.tmp", static_cast<LPCTSTR>(strFolder), static_cast<LPCTSTR>(strName),
                   static_cast<int>(getpid()), s_nNext++);
    return strTemp;
}

} // namespace

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    CFile file;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag();
    try {
        CArchive loadArchive(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        loadArchive.m_pDocument = this;
        Serialize(loadArchive);
        loadArchive.Close();
    } catch (CException* e) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    const CString strTemp = TemporaryNameBeside(lpszPathName);
    CFileException fe;
    CFile file;
    if (!file.Open(strTemp, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &fe)) {
        // The folder refused the temporary file: report it under the name the user chose.
        fe.m_strFileName = lpszPathName;
        ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    try {
        CArchive saveArchive(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        saveArchive.m_pDocument = this;
        Serialize(saveArchive);
        saveArchive.Close();
        // On the disk before it replaces the old file, so that a crash leaves one of the two.
        file.Flush();
        file.Close();
        // The new file keeps the old one's permissions.
        struct stat old {};
        if (::stat(lpszPathName, &old) == 0)
            ::chmod(strTemp, old.st_mode & 07777);
        // rename replaces the old file in one step: readers see the old or the new file whole.
        if (std::rename(strTemp, lpszPathName) != 0)
            CFileException::ThrowErrno(errno, lpszPathName);
    } catch (CException* e) {
        file.Abort();
        std::remove(strTemp);
        ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    DeleteContents();
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    UINT nIDP = nIDPDefault;
    if (e != nullptr) {
        if (auto* pArchiveError = dynamic_cast<CArchiveException*>(e)) {
            switch (pArchiveError->m_cause) {
            case CArchiveException::endOfFile:
            case CArchiveException::badIndex:
            case CArchiveException::badClass:
            case CArchiveException::badSchema:
                nIDP = AFX_IDP_FAILED_INVALID_FORMAT;
                break;
            default:
                break;
            }
        } else if (auto* pFileError = dynamic_cast<CFileException*>(e)) {
            if (const UINT nFile = FilePrompt(pFileError->m_cause, bSaving); nFile != 0)
                nIDP = nFile;
        }
    }
    CString strPrompt;
    platform::LoadStringFrom(DocumentTexts(), nIDP, strPrompt);
    strPrompt.Replace("%1", lpszPathName);
    AfxMessageBox(strPrompt, MB_ICONEXCLAMATION);
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL /*bAddToMRU*/)
{
    m_strPathName = lpszPathName;
}

void CDocument::UpdateAllViews(CView* /*pSender*/, LPARAM /*lHint*/, CObject* /*pHint*/)
{
}
