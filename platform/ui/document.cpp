/*
 * Carries a document from new or loaded contents through saving to closing, and keeps the list of
 * views that show it. The file commands end in SaveModified, DoFileSave and DoSave, which settle
 * whether and under what name to save; OnSaveDocument then writes a temporary file and renames it
 * over the target. Loading and saving both go through Serialize, and their exceptions become
 * messages in ReportSaveLoadException. A template's document with m_bAutoDelete set closes and
 * deletes itself when its last view leaves, so code that removes views must expect the document to
 * vanish or hold the flag down meanwhile.
 */
#include "platform/ui/document.h"
#include "platform/ui/nestingprompt.h"

#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/core/exception.h"
#include "platform/core/file.h"
#include "platform/core/savebeside.h"
#include "platform/core/stringtable.h"
#include "platform/ui/docmanager.h"
#include "platform/ui/doctemplate.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/framewnd.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"

#include <algorithm>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

// Each row is an id, the English text and the Chinese text. The code fills in %1 and %2 by
// replacing them, so a changed text has to keep them.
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
    {AFX_IDP_FAILED_TOO_DEEP_OPEN, "%1\nThe file nests objects within one another more than %2 levels deep and cannot be opened.",
     "%1\n文件中的对象相互嵌套超过 %2 层，无法打开。"},
    {AFX_IDP_FAILED_TOO_DEEP_SAVE,
     "%1 was not saved: the document nests objects within one another more than %2 levels deep. The file on disk is unchanged.",
     "%1 未保存：文档中的对象相互嵌套超过 %2 层。磁盘上的文件未改动。"},
    {AFX_IDP_ASK_TO_SAVE, "Save changes to %1?", "是否保存对 %1 的更改?"},
    {AFX_IDS_UNTITLED, "Untitled", "无标题"},
};

// Registers the texts on first use and hands out the same handle afterwards.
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
    // Access and input/output errors have separate texts for reading and writing; a missing file
    // and a bad path share one.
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
        // Zero tells ReportSaveLoadException to keep the caller's default.
        return 0;
    }
}

} // namespace

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    // Without a path the next save asks for a name.
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    CFile file;
    // Opened before anything is deleted: a file that cannot be opened leaves the present contents
    // and flag as they were.
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    DeleteContents();
    // Set for the length of the load. A load that throws leaves it set; a complete one clears it
    // at the end.
    SetModifiedFlag();
    try {
        // Declared inside the try block, so the archive is destroyed before the handler touches
        // the file. The flag keeps its destructor from flushing after an exception.
        CArchive loadArchive(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        // Lets objects reach their document while they are being read.
        loadArchive.m_pDocument = this;
        Serialize(loadArchive);
        loadArchive.Close();
    } catch (CException* e) {
        // Abort closes the file without throwing, so a second error cannot leave this handler.
        file.Abort();
        // Drops whatever was read before the error, so no half-loaded document remains.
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
    // A name that is a symbolic link keeps its link: the file it names is replaced.
    const std::string strTarget = platform::ResolveSaveTarget(lpszPathName);
    platform::RemoveStaleTemporariesBeside(strTarget);
    // In the target's own folder, because rename cannot move a file from one file system to
    // another.
    const CString strTemp = platform::TemporaryNameBeside(strTarget.c_str());
    CFileException fe;
    CFile file;
    if (!file.Open(strTemp, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &fe)) {
        // The folder refused the temporary file: report it under the name the user chose.
        fe.m_strFileName = lpszPathName;
        ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    // Flushed before the rename: its data may go to the disk while the rest is written.
    file.WriteBehind();
    try {
        CArchive saveArchive(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        saveArchive.m_pDocument = this;
        Serialize(saveArchive);
        // Writes out what the archive still buffers, so it has to come before the file is flushed.
        // The destructor would not do it, because of bNoFlushOnDelete.
        saveArchive.Close();
        // On the disk before it replaces the old file, so that a crash leaves one of the two.
        file.Flush();
        file.Close();
        // The new file keeps the old one's permissions.
        struct stat old {};
        // When stat fails there is no old file, and the new one keeps the permissions it was
        // created with. The mask drops the file type: 0100640 becomes 0640.
        if (::stat(strTarget.c_str(), &old) == 0)
            ::chmod(strTemp, old.st_mode & 07777);
        // rename replaces the old file in one step: readers see the old or the new file whole.
        if (std::rename(strTemp, strTarget.c_str()) != 0)
            CFileException::ThrowErrno(errno, lpszPathName);
        // The rename itself on the disk: until the folder is synced a crash may bring back the
        // old entry, or none.
        platform::SyncFolderOf(strTarget);
    } catch (CException* e) {
        file.Abort();
        // If the error came before the rename, this removes the unfinished copy and the old file
        // is still in place.
        std::remove(strTemp);
        // Reported under the name the caller passed, not the link's target or the temporary name.
        ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    // Reached after the rename, so a failed save still counts as unsaved changes.
    SetModifiedFlag(FALSE);
    return TRUE;
}

CDocument::~CDocument()
{
    // Views that outlive their document (a program's error) are left without one.
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
    // The views are detached directly and not through RemoveView, which would call
    // OnChangedViewList on a document being destroyed.
    m_viewList.clear();
    // Takes the document off its template's list, which would otherwise keep a dangling pointer.
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

// Destroys the windows, empties the document and may delete it. A caller must not touch the
// document afterwards unless it knows that m_bAutoDelete is off.
void CDocument::OnCloseDocument()
{
    // The frames go first, each with its views; the document must not delete itself while
    // its last view leaves.
    const BOOL bAutoDelete = m_bAutoDelete;
    // With the flag down, OnChangedViewList just refreshes titles when the list runs empty,
    // instead of calling this method again.
    m_bAutoDelete = FALSE;
    // Starts from the front each time, because destroying one frame can take several views off the
    // list.
    while (!m_viewList.empty()) {
        CView* pView = m_viewList.front();
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr && pFrame->m_hWnd != nullptr) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else if (pView->m_hWnd != nullptr) {
            pView->DestroyWindow();
        }
        // A view that is not a window any more leaves the list by hand.
        if (!m_viewList.empty() && m_viewList.front() == pView)
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    // Done when no view is left that could still draw from the contents.
    DeleteContents();
    // Only a template's document is on the heap for sure.
    if (m_bAutoDelete && m_pDocTemplate != nullptr)
        delete this;
}

// Builds the message for objects nested too deeply. The saving text promises that the file on disk
// is unchanged, which holds because OnSaveDocument serializes into a temporary file.
CString NestingPrompt(LPCTSTR lpszPathName, BOOL bSaving, int nDeepest)
{
    CString strPrompt;
    platform::LoadStringFrom(DocumentTexts(), bSaving ? AFX_IDP_FAILED_TOO_DEEP_SAVE : AFX_IDP_FAILED_TOO_DEEP_OPEN,
                             strPrompt);
    strPrompt.Replace("%1", lpszPathName);
    strPrompt.Replace("%2", std::to_string(nDeepest).c_str());
    return strPrompt;
}

// Starts from the caller's default text and replaces it when the exception says something more
// exact; a null exception keeps the default. The exception still belongs to the caller, which
// deletes it after this returns.
void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    UINT nIDP = nIDPDefault;
    if (e != nullptr) {
        if (auto* pArchiveError = dynamic_cast<CArchiveException*>(e)) {
            switch (pArchiveError->m_cause) {
            // These four causes mean that the bytes do not form a valid archive, so the user is
            // told about the format.
            case CArchiveException::endOfFile:
            case CArchiveException::badIndex:
            case CArchiveException::badClass:
            case CArchiveException::badSchema:
                nIDP = AFX_IDP_FAILED_INVALID_FORMAT;
                break;
            case CArchiveException::tooDeep:
                nIDP = bSaving ? AFX_IDP_FAILED_TOO_DEEP_SAVE : AFX_IDP_FAILED_TOO_DEEP_OPEN;
                break;
            default:
                break;
            }
        } else if (auto* pFileError = dynamic_cast<CFileException*>(e)) {
            if (const UINT nFile = FilePrompt(pFileError->m_cause, bSaving); nFile != 0)
                nIDP = nFile;
        }
    }
    // These texts have a second placeholder for the depth limit, which the plain path below would
    // leave unfilled.
    if (nIDP == AFX_IDP_FAILED_TOO_DEEP_OPEN || nIDP == AFX_IDP_FAILED_TOO_DEEP_SAVE) {
        AfxMessageBox(NestingPrompt(lpszPathName, bSaving, CArchive::kMostNestedObjects), MB_ICONEXCLAMATION);
        return;
    }
    CString strPrompt;
    platform::LoadStringFrom(DocumentTexts(), nIDP, strPrompt);
    strPrompt.Replace("%1", lpszPathName);
    AfxMessageBox(strPrompt, MB_ICONEXCLAMATION);
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName;
    // The title is the part after the last slash: in "/home/a/plan.txt" that slash is at 7, so
    // Mid(8) gives "plan.txt". Without a slash ReverseFind gives -1, and Mid(0) keeps the whole
    // name.
    SetTitle(m_strPathName.Mid(m_strPathName.ReverseFind('/') + 1));
    if (bAddToMRU && !m_strPathName.IsEmpty()) {
        if (CWinApp* pApp = AfxGetApp(); pApp != nullptr)
            pApp->AddToRecentFileList(m_strPathName);
    }
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    // The frames show the title in their captions, so they are refreshed at once.
    UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // A copy: a view's update may close views.
    const std::vector<CView*> views = m_viewList;
    for (CView* pView : views) {
        // The sender is left out. The search compares pointers without following them, so a view
        // that was closed and deleted during the loop is skipped.
        if (pView != pSender && std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end())
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::AddView(CView* pView)
{
    // Null and a view already on the list are ignored, so a view is listed once.
    if (pView == nullptr || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end())
        return;
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    // An unknown view is ignored, so removing one twice does no harm.
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    // Has to come before the next call, which may close and delete this document.
    pView->m_pDocument = nullptr;
    // Nothing may follow this call, since the document may no longer exist.
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const
{
    // Positions count from 1 so that the first one is not null.
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    const auto nIndex = reinterpret_cast<std::uintptr_t>(rPosition);
    // A position past the end, left over after views were removed, ends the walk.
    if (nIndex == 0 || nIndex > m_viewList.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    // With two views, position 1 returns the first and becomes 2; position 2 returns the second
    // and becomes null.
    rPosition = nIndex < m_viewList.size() ? reinterpret_cast<POSITION>(nIndex + 1) : nullptr;
    return m_viewList[nIndex - 1];
}

void CDocument::OnChangedViewList()
{
    // A template's document closes with its last view.
    if (m_viewList.empty() && m_bAutoDelete && m_pDocTemplate != nullptr) {
        // May delete this document, hence the immediate return: UpdateFrameCounts would read freed
        // members.
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    for (CView* pView : m_viewList) {
        CFrameWnd* pFrame = pView->GetParentFrame();
        // A view may have no frame, or one without a window, while windows are being made or
        // destroyed.
        if (pFrame != nullptr && pFrame->m_hWnd != nullptr)
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

// TRUE means the document may close: it had no changes, they were saved, or the user chose to drop
// them.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    // The question shows the bare file name, or the title when the document has no path yet.
    CString strName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName.Mid(m_strPathName.ReverseFind('/') + 1);
    if (strName.IsEmpty())
        strName = platform::ui::DocumentText(AFX_IDS_UNTITLED);
    CString strPrompt = platform::ui::DocumentText(AFX_IDP_ASK_TO_SAVE);
    strPrompt.Replace("%1", strName);
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // A save that fails or is cancelled returns FALSE, so the document stays open with its
        // changes.
        return DoFileSave();
    default:
        // "No" lands here. The changes are not written, and the modified flag stays set.
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    // Another frame still showing the document lets this one go without asking.
    for (CView* pView : m_viewList) {
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr && pFrame != pFrameArg)
            return TRUE;
    }
    // No other frame shows the document, so closing this one would lose unsaved changes.
    return SaveModified();
}

// A hook for derived documents: OnCloseDocument calls it while the frame's window still exists.
void CDocument::PreCloseFrame(CFrameWnd* /*pFrame*/) {}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    // A null or empty name means that the user is asked. The dialog then starts with the present
    // path or, failing that, with the title.
    CString strNewName = lpszPathName != nullptr ? CString(lpszPathName) : CString();
    if (strNewName.IsEmpty()) {
        strNewName = m_strPathName;
        if (strNewName.IsEmpty() && !m_strTitle.IsEmpty()) {
            // A title "Doc1" with the template extension ".abc" is offered as "Doc1.abc"; a title
            // that already has a dot stays as it is.
            strNewName = m_strTitle;
            CString strExt;
            if (m_pDocTemplate != nullptr && m_pDocTemplate->GetDocString(strExt, CDocTemplate::filterExt) &&
                !strExt.IsEmpty() && strNewName.Find('.') < 0)
                strNewName += strExt;
        }
        CWinApp* pApp = AfxGetApp();
        CDocManager* pManager = pApp != nullptr ? pApp->m_pDocManager : nullptr;
        // Stands in when there is no application or it has no manager, so that the dialog can
        // still be shown.
        CDocManager fallback;
        if (!(pManager != nullptr ? pManager : &fallback)
                 ->DoPromptFileName(strNewName, 0, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, FALSE, m_pDocTemplate))
            return FALSE;
    }
    // A failed save keeps the old file whole (OnSaveDocument writes beside it) and the
    // document keeps its name.
    if (!OnSaveDocument(strNewName))
        return FALSE;
    // The document takes the new name after the file is written. Without bReplace it keeps its old
    // path, and the file is just a copy.
    if (bReplace)
        SetPathName(strNewName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    // A read-only file is saved under another name.
    const bool bReadOnly = !m_strPathName.IsEmpty() && ::access(m_strPathName, F_OK) == 0 &&
                           ::access(m_strPathName, W_OK) != 0;
    // A path whose file has disappeared does not count as read-only, so it is written again
    // without asking.
    if (m_strPathName.IsEmpty() || bReadOnly)
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

void CDocument::OnFileClose()
{
    // Stops on Cancel and also on a failed save.
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    // The result is not needed: a failure has already been reported, and the modified flag shows
    // that the changes remain.
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    // Null makes DoSave show the dialog even when the document has a path, which is then offered
    // as the name.
    DoSave(nullptr);
}

// Gives other code the texts of this table; the document templates take their failure message and
// the untitled name from it.
CString platform::ui::DocumentText(UINT nID)
{
    CString strText;
    platform::LoadStringFrom(DocumentTexts(), nID, strText);
    return strText;
}
