// CDocManager: the application's templates and the file commands that are not any one
// document's: New, Open (the file dialog, then the template that fits), and the check that
// every document may close.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

#include <vector>

class CDocTemplate;
class CDocument;

class CDocManager {
public:
    CDocManager() = default;
    virtual ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // The manager owns the templates added.
    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetDocumentCount() const;

    // A new document of the first template.
    virtual void OnFileNew();
    // Asks for a file (the templates' filters) and opens it.
    virtual void OnFileOpen();
    // Opens the file with the template that fits it best; an open document of that path is
    // activated instead. Null when it failed.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // The file dialog of Open and Save As: TRUE with the chosen path.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);

private:
    std::vector<CDocTemplate*> m_templateList;
};
