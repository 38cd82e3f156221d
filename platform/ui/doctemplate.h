// CDocTemplate: what makes a kind of document: its document, frame and view classes and its
// resource id, whose string holds "\n<new name>\n<file new name>\n<filter name>\n<extension>\n
// <file type id>\n<file type name>" (see GetDocString). CMultiDocTemplate makes a frame and a
// view for every document it opens, inside the main MDI frame.
#pragma once

#include "platform/core/cstring.h"
#include "platform/ui/accelerator.h"
#include "platform/ui/cmdtarget.h"
#include "platform/ui/windefs.h"

#include <vector>

class CDocument;
class CFrameWnd;
class CView;
struct CRuntimeClass;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The fields of the template's string (GetDocString).
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };
    // How well a file fits the template (MatchDocType).
    enum Confidence {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen,
    };

    ~CDocTemplate() override;

    // The string resource nIDResource is read when the template is added to the application.
    virtual void LoadTemplate();
    // One field of the template's string; FALSE when it is empty or absent.
    virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;

    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;

    virtual CDocument* CreateNewDocument();
    // A frame for pDoc with a new view of m_pViewClass (pOther: a frame to copy the view of).
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    // A new document (lpszPathName null) or the file, in a new frame; null on failure (the
    // failure has been reported).
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    // The title of a new document: the doc name (or "Untitled") with a number.
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    virtual Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch);
    // Whether every document of the template may close (SaveModified of each).
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);

    UINT GetResourceID() const { return m_nIDResource; }
    CRuntimeClass* m_pDocClass = nullptr;
    CRuntimeClass* m_pFrameClass = nullptr;
    CRuntimeClass* m_pViewClass = nullptr;

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                 CRuntimeClass* pViewClass);
    UINT m_nIDResource = 0;
    CString m_strDocStrings;
};

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    // Destroys the shared menu: the template owns it, the frames only show it.
    ~CMultiDocTemplate() override;

    // Loads, besides the string, the menu and the keys of nIDResource when they are
    // registered.
    void LoadTemplate() override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

    // The number the next untitled document gets.
    UINT m_nUntitledCount = 0;
    // The menu the MDI frame shows while one of this template's windows is active, and the
    // keys that go with it (null when none is registered).
    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;

private:
    std::vector<CDocument*> m_docList;
};
