/*
 * Keeps the list of document templates and turns new, open, save and close requests into calls on
 * them. The list order matters: the first template serves File New and supplies the default
 * extension, and an earlier template wins an equal match. Opening by prompt runs from OnFileOpen
 * through DoPromptFileName to OpenDocumentFile, by way of the application object when there is
 * one.
 */
#include "platform/ui/docmanager.h"

#include "platform/ui/doctemplate.h"
#include "platform/ui/document.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/framewnd.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// The file dialog's filter of one template: "Name (*.ext)|*.ext|".
CString FilterOf(CDocTemplate* pTemplate)
{
    // The extension must bring its own dot, as only "*" is put before it: "Parts (*.prt)" and
    // ".prt" give "Parts (*.prt)|*.prt|". A template lacking either string adds nothing to the
    // filter.
    CString strName;
    CString strExt;
    if (pTemplate == nullptr || !pTemplate->GetDocString(strName, CDocTemplate::filterName) ||
        !pTemplate->GetDocString(strExt, CDocTemplate::filterExt))
        return CString();
    return strName + "|*" + strExt + "|";
}

// Paths are compared as the files they name.
CString CanonicalPath(LPCTSTR lpszPath)
{
    // With a null buffer realpath allocates the result, so it is released with free. It fails for
    // a file that does not exist, and the path is then used as given.
    std::unique_ptr<char, decltype(&std::free)> pResolved(::realpath(lpszPath, nullptr), &std::free);
    return pResolved != nullptr ? CString(pResolved.get()) : CString(lpszPath);
}

} // namespace

CDocManager::~CDocManager()
{
    // The manager owns the templates added to it, so a caller must not delete them.
    for (CDocTemplate* pTemplate : m_templateList)
        delete pTemplate;
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate == nullptr)
        return;
    pTemplate->LoadTemplate();
    m_templateList.push_back(pTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    // A POSITION here is a one-based index, not a pointer, which leaves null free to mean the end.
    return m_templateList.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    const auto nIndex = reinterpret_cast<std::uintptr_t>(pos);
    if (nIndex == 0 || nIndex > m_templateList.size()) {
        pos = nullptr;
        return nullptr;
    }
    // With two templates, position 1 returns element 0 and moves to 2; position 2 returns element
    // 1 and becomes null.
    pos = nIndex < m_templateList.size() ? reinterpret_cast<POSITION>(nIndex + 1) : nullptr;
    return m_templateList[nIndex - 1];
}

int CDocManager::GetDocumentCount() const
{
    int nCount = 0;
    for (CDocTemplate* pTemplate : m_templateList) {
        POSITION pos = pTemplate->GetFirstDocPosition();
        while (pos != nullptr) {
            // Called to advance pos; the document returned is not needed.
            pTemplate->GetNextDoc(pos);
            ++nCount;
        }
    }
    return nCount;
}

void CDocManager::OnFileNew()
{
    if (m_templateList.empty())
        return;
    m_templateList.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString strFileName;
    if (!DoPromptFileName(strFileName, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr)
        pApp->OpenDocumentFile(strFileName);
    else
        OpenDocumentFile(strFileName);
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (lpszFileName == nullptr || *lpszFileName == '\0')
        return nullptr;
    const CString strPath = CanonicalPath(lpszFileName);
    CDocTemplate* pBestTemplate = nullptr;
    CDocument* pOpenDocument = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    for (CDocTemplate* pTemplate : m_templateList) {
        CDocument* pMatch = nullptr;
        const CDocTemplate::Confidence match = pTemplate->MatchDocType(strPath, pMatch);
        // Strictly greater, so the first of equal matches stays, and a template answering
        // noAttempt is not chosen.
        if (match > bestMatch) {
            bestMatch = match;
            pBestTemplate = pTemplate;
        }
        if (match == CDocTemplate::yesAlreadyOpen) {
            pOpenDocument = pMatch;
            break;
        }
    }
    if (pOpenDocument != nullptr) {
        // The file is open already: its window comes forward.
        POSITION pos = pOpenDocument->GetFirstViewPosition();
        // A document without a view has no frame to activate but is still returned, not opened
        // twice.
        if (CView* pView = pos != nullptr ? pOpenDocument->GetNextView(pos) : nullptr; pView != nullptr) {
            if (CFrameWnd* pFrame = pView->GetParentFrame(); pFrame != nullptr)
                pFrame->ActivateFrame();
        }
        return pOpenDocument;
    }
    if (pBestTemplate == nullptr)
        return nullptr;
    return pBestTemplate->OpenDocumentFile(strPath);
}

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT /*nIDSTitle*/, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate)
{
    CString strFilter;
    CString strDefExt;
    if (pTemplate != nullptr) {
        strFilter = FilterOf(pTemplate);
        pTemplate->GetDocString(strDefExt, CDocTemplate::filterExt);
    } else {
        for (CDocTemplate* pEach : m_templateList)
            strFilter += FilterOf(pEach);
        if (!m_templateList.empty())
            m_templateList.front()->GetDocString(strDefExt, CDocTemplate::filterExt);
    }
    strFilter += "All Files (*.*)|*||";
    // The dialog gets the default extension without its dot: ".prt" becomes "prt".
    if (strDefExt.Left(1) == ".")
        strDefExt = strDefExt.Mid(1);
    CFileDialog dialog(bOpenFileDialog, strDefExt.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strDefExt),
                       fileName.IsEmpty() ? nullptr : static_cast<LPCTSTR>(fileName), lFlags, strFilter,
                       AfxGetMainWnd());
    // On cancel fileName keeps the caller's value.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

BOOL CDocManager::SaveAllModified()
{
    for (CDocTemplate* pTemplate : m_templateList) {
        // The first refusal stops the loop, though earlier templates may have saved their
        // documents already.
        if (!pTemplate->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    for (CDocTemplate* pTemplate : m_templateList)
        pTemplate->CloseAllDocuments(bEndSession);
}
