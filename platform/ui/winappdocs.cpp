// CWinApp: documents, recent files, the command line and the application's commands.
#include "platform/ui/winapp.h"

#include "platform/ui/commandlineinfo.h"
#include "platform/ui/docmanager.h"
#include "platform/ui/doctemplate.h"
#include "platform/ui/document.h"
#include "platform/ui/printdialog.h"
#include "platform/ui/recentfilelist.h"
#include "platform/ui/view.h"
#include "platform/ui/cmdui.h"
#include "platform/ui/wnd.h"

#include <algorithm>

#include <sys/stat.h>

// Connects the application object to its document manager, its recent-file list and the program's
// arguments. The document calls pass through to m_pDocManager, which the first AddDocTemplate
// makes; until then they do nothing or give null, 0 or TRUE. At start-up SetCommandLineArguments
// must come before ParseCommandLine, whose result ProcessShellCommand then acts on. The handlers
// for New, Open and Print Setup are not in the map below, so a derived class has to map them,
// while Exit and the recent files are mapped here.
BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

namespace {

// The saved profile is looked up by these names; changing one leaves the settings already stored
// out of reach.
const char kRecentFileSection[] = "Recent File List";
const char kRecentFileEntry[] = "File%d";
const char kSettingsSection[] = "Settings";
const char kPreviewPagesEntry[] = "PreviewPages";

// A Linux path begins with '/', as a switch does: an argument is a switch only when it is
// one word ("/Embedding") and names no file.
bool IsSwitch(const CString& strArg)
{
    // An empty argument or a lone "-" or "/" has no switch name after it, so it counts as a file.
    if (strArg.GetLength() < 2)
        return false;
    // A dash decides without a look at the disk: a file named "-a.txt" has to be given as
    // "./-a.txt".
    if (strArg[0] == '-')
        return true;
    // "/home/a.txt" has a second slash and is a path; "/Embedding" has none and goes on to the
    // disk check.
    if (strArg[0] != '/' || strArg.Find('/', 1) >= 0)
        return false;
    struct stat st {};
    // "/tmp" exists and is a path. Any failure of stat, not just a missing file, makes the
    // argument a switch.
    return ::stat(strArg, &st) != 0;
}

} // namespace

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (m_pDocManager == nullptr)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager != nullptr ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    return m_pDocManager != nullptr ? m_pDocManager->GetNextDocTemplate(pos) : nullptr;
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocManager != nullptr ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->Add(lpszPathName);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    delete m_pRecentFileList;
    // Cleared at once, because with nMaxMRU 0 no new list follows and the other methods test this
    // pointer.
    m_pRecentFileList = nullptr;
    if (nMaxMRU != 0) {
        // Cut to the number of ids reserved for recent files, so that each entry has a command id.
        const int nSize = static_cast<int>(std::min<UINT>(nMaxMRU, ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1));
        m_pRecentFileList = new CRecentFileList(0, kRecentFileSection, kRecentFileEntry, nSize);
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(kSettingsSection, kPreviewPagesEntry, 0);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->WriteList();
    // Zero is also what LoadStdProfileSettings reads for a missing entry, so it is not written.
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(kSettingsSection, kPreviewPagesEntry, static_cast<int>(m_nNumPreviewPages));
}

BOOL CWinApp::SaveAllModified()
{
    // Without a manager there are no documents to save, and TRUE lets the closing go on.
    return m_pDocManager == nullptr || m_pDocManager->SaveAllModified();
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager != nullptr)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount() const
{
    return m_pDocManager != nullptr ? m_pDocManager->GetDocumentCount() : 0;
}

void CWinApp::SetCommandLineArguments(int argc, char** argv)
{
    // A second call replaces the arguments instead of adding to them.
    m_arguments.clear();
    for (int i = 1; i < argc; ++i)
        m_arguments.emplace_back(argv[i]);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    const size_t nCount = m_arguments.size();
    for (size_t i = 0; i < nCount; ++i) {
        const CString& strArg = m_arguments[i];
        const bool bFlag = IsSwitch(strArg);
        // Only one character goes: "/Embedding" becomes "Embedding", but "--x" becomes "-x".
        const CString strParam = bFlag ? strArg.Mid(1) : strArg;
        // The last argument is marked as such. Without arguments ParseParam is never called and
        // rCmdInfo keeps its initial values.
        rCmdInfo.ParseParam(strParam, bFlag, i + 1 == nCount);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // Through the route, so that the program's own New handler runs.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        // OnFileNew returns nothing, so success is judged by whether a main window exists now.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        CDocument* pDoc = OpenDocumentFile(rCmdInfo.m_strFileName);
        if (pDoc == nullptr || m_pMainWnd == nullptr)
            return FALSE;
        // SendMessage returns only when the command was handled, so the close below cannot
        // overtake the printing.
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        // Printing from the command line ends the program.
        m_pMainWnd->SendMessage(WM_CLOSE);
        return FALSE;
    }
    case CCommandLineInfo::AppUnregister:
        return FALSE;
    default:
        return TRUE;
    }
}

void CWinApp::EnableShellOpen() {}

void CWinApp::RegisterShellFileTypes(BOOL /*bCompat*/) {}

void CWinApp::OnFileNew()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->OnFileOpen();
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog dialog(TRUE);
    dialog.TakeSetup(m_printSetup);
    // Cancel leaves the earlier setup as it was.
    if (dialog.DoModal() == IDOK)
        m_printSetup = dialog.GetSetup();
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == nullptr)
        return FALSE;
    const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FIRST);
    // A copy, so that the path stays valid if opening the file changes the list.
    const CString strPath = (*m_pRecentFileList)[nIndex];
    if (strPath.IsEmpty())
        return FALSE;
    // A file that cannot be opened any more leaves the list.
    if (OpenDocumentFile(strPath) == nullptr)
        m_pRecentFileList->Remove(nIndex);
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    // Without a list the menu item is greyed.
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->UpdateMenu(pCmdUI);
    else if (pCmdUI != nullptr)
        pCmdUI->Enable(FALSE);
}
