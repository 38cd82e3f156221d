/*
 * Builds a document, its frame and its view from three runtime classes, and keeps track of the
 * documents that each template has open. Opening runs CreateNewDocument, CreateNewFrame, then
 * OnNewDocument or OnOpenDocument, and last InitialUpdateFrame; a failure on the way takes down
 * what was already made. Document and template point at each other, so AddDocument and
 * RemoveDocument change both sides, and a dying document calls RemoveDocument itself. Titles and
 * file matching read the string that LoadTemplate loads, so that call has to come first.
 */
#include "platform/ui/doctemplate.h"

#include "platform/core/debug.h"
#include "platform/ui/createcontext.h"
#include "platform/ui/document.h"
#include "platform/ui/framewnd.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/view.h"
#include "platform/ui/waitcursor.h"

#include <algorithm>
#include <cstdint>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

// ---------------------------------------------------------------------------- CDocTemplate

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass), m_nIDResource(nIDResource)
{
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    // An empty string stands for "not loaded yet": a second call keeps what is there, and a load
    // that brought nothing is tried again.
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    // Fields are separated by '\n'; a missing field is empty.
    CString strRest = m_strDocStrings;
    // Each round cuts off one leading field. With "A\nB\nC" and index 1, one round leaves "B\nC",
    // and the part before the next separator, "B", is the answer.
    for (int i = 0; i < index; ++i) {
        const int nEnd = strRest.Find('\n');
        if (nEnd < 0) {
            // Cleared so that the caller does not go on with an old value.
            rString.Empty();
            return FALSE;
        }
        strRest = strRest.Mid(nEnd + 1);
    }
    // The last field needs no separator after it: without one, the whole rest is taken.
    const int nEnd = strRest.Find('\n');
    rString = nEnd >= 0 ? strRest.Left(nEnd) : strRest;
    return !rString.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // A document that has meanwhile been given to another template keeps that one.
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    CObject* pObject = m_pDocClass->CreateObject();
    // The class may make any CObject. One that is not a document gives null here, and pObject is
    // still there to be deleted.
    auto* pDocument = dynamic_cast<CDocument*>(pObject);
    if (pDocument == nullptr) {
        TRACE("Warning: Dynamic create of document type %s failed.\n", m_pDocClass->m_lpszClassName);
        delete pObject;
        return nullptr;
    }
    // A virtual call: CMultiDocTemplate also puts the document on its list. From here on, deleting
    // the document takes it off again.
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // The frame learns its document and view class through this context. It lives on the stack, so
    // it may be used during LoadFrame but not kept.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (m_pFrameClass == nullptr)
        return nullptr;
    CObject* pObject = m_pFrameClass->CreateObject();
    auto* pFrame = dynamic_cast<CFrameWnd*>(pObject);
    if (pFrame == nullptr) {
        TRACE("Warning: Dynamic create of frame %s failed.\n", m_pFrameClass->m_lpszClassName);
        delete pObject;
        return nullptr;
    }
    // A frame whose creation failed has deleted itself with its window.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        TRACE("Warning: CDocTemplate couldn't create a frame.\n");
        return nullptr;
    }
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    // Null goes back with every result except yesAlreadyOpen.
    rpDocMatch = nullptr;
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* pDoc = GetNextDoc(pos);
        // The paths are compared as text, so another spelling of the same file, such as a relative
        // path, does not match.
        if (pDoc != nullptr && pDoc->GetPathName() == lpszPathName) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    CString strFilterExt;
    if (GetDocString(strFilterExt, filterExt) && !strFilterExt.IsEmpty()) {
        const CString strPath(lpszPathName);
        const int nDot = strPath.ReverseFind('.');
        // The dot must come after the last slash: in "/a.b/notes" the dot is at 2 and the slash at
        // 4, so there is no extension. Mid keeps the dot, so the template's extension has to be
        // written with it, as ".abc".
        if (nDot >= 0 && nDot > strPath.ReverseFind('/') && strPath.Mid(nDot).CompareNoCase(strFilterExt) == 0)
            return yesAttemptNative;
    }
    // Other files are still accepted, just ranked below an extension that fits; noAttempt is not
    // returned here.
    return yesAttemptForeign;
}

BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* pDoc = GetNextDoc(pos);
        // The first refusal ends the walk; documents saved before it stay saved.
        if (pDoc != nullptr && !pDoc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL /*bEndSession*/)
{
    // Closing removes the document from the list: take the first until none is left.
    for (POSITION pos = GetFirstDocPosition(); pos != nullptr; pos = GetFirstDocPosition()) {
        CDocument* pDoc = GetNextDoc(pos);
        // A template's document deletes itself (and leaves the list) when it closes; one
        // that does not leaves the list here.
        const BOOL bDeletesItself = pDoc->m_bAutoDelete;
        // pDoc may be deleted by this call, which is why its flag was read beforehand.
        pDoc->OnCloseDocument();
        if (!bDeletesItself)
            RemoveDocument(pDoc);
    }
}

// ---------------------------------------------------------------------------- CMultiDocTemplate

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

// The pointers are cleared because a document destroyed later would otherwise call RemoveDocument
// on a template that is gone.
CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents still open lose their template; they are the program's to close.
    for (CDocument* pDoc : m_docList)
        pDoc->m_pDocTemplate = nullptr;
    // The keys are a loaded table, which lives as long as the program.
    if (m_hMenuShared != nullptr)
        ::DestroyMenu(m_hMenuShared);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    // Loaded once: every window of the template shares them.
    if (m_hMenuShared == nullptr)
        m_hMenuShared = ::LoadMenu(nullptr, MAKEINTRESOURCE(m_nIDResource));
    // Stays null when nothing was loaded, and is then tried again on the next call.
    if (m_hAccelTable == nullptr)
        m_hAccelTable = ::LoadAccelerators(nullptr, MAKEINTRESOURCE(m_nIDResource));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    // One entry per document, or walks over the list would visit it twice.
    if (std::find(m_docList.begin(), m_docList.end(), pDoc) == m_docList.end())
        m_docList.push_back(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), pDoc), m_docList.end());
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    // A position is an index counted from 1 and cast to a pointer, which leaves null free to mean
    // the end.
    return m_docList.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    const auto nIndex = reinterpret_cast<std::uintptr_t>(rPos);
    // Also catches a position that lies past the end because the list has shrunk.
    if (nIndex == 0 || nIndex > m_docList.size()) {
        rPos = nullptr;
        return nullptr;
    }
    // With two documents, position 1 returns the first and becomes 2; position 2 returns the
    // second and becomes null. Removing a document during a walk moves the later ones down, so one
    // would be skipped.
    rPos = nIndex < m_docList.size() ? reinterpret_cast<POSITION>(nIndex + 1) : nullptr;
    return m_docList[nIndex - 1];
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (pDocument == nullptr) {
        AfxMessageBox(platform::ui::DocumentText(AFX_IDP_FAILED_TO_OPEN_DOC));
        return nullptr;
    }
    // The frame's views come and go while it is made: the document must survive that.
    const BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    // Put back before anything can fail below, since destroying the frame relies on it to delete
    // the document.
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr) {
        AfxMessageBox(platform::ui::DocumentText(AFX_IDP_FAILED_TO_OPEN_DOC));
        // There is no frame whose last view could close the document, so it is deleted directly;
        // its destructor takes it off the list.
        delete pDocument;
        return nullptr;
    }
    if (lpszPathName == nullptr) {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument()) {
            // Destroying the frame closes the document with its last view.
            pFrame->DestroyWindow();
            return nullptr;
        }
        // Counted after success, so a failed attempt does not use up a number.
        ++m_nUntitledCount;
    } else {
        CWaitCursor wait;
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            // OnOpenDocument has already told the user; just the frame, and the document with it,
            // has to go.
            pFrame->DestroyWindow();
            return nullptr;
        }
        pDocument->SetPathName(lpszPathName);
    }
    // Comes last so that the views' first update finds the contents in place.
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (GetDocString(strDocName, docName) && !strDocName.IsEmpty()) {
        CString strNumber;
        // With the doc name "Doc" and a count of 0 the title is "Doc1". The count itself is raised
        // in OpenDocumentFile.
        strNumber.Format("%u", m_nUntitledCount + 1);
        strDocName += strNumber;
    } else {
        // Without a doc name the title is the bare text, with no number.
        strDocName = platform::ui::DocumentText(AFX_IDS_UNTITLED);
    }
    pDocument->SetTitle(strDocName);
}
