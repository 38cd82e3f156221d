// CDocument: the class library's document, as far as the program's document needs it: new,
// open and save through an archive, the modified flag, the path, and the views' update hook.
//
// Saving writes the archive to a temporary file beside the target and renames it over the
// target only when the whole archive was written, so a failed save leaves the previous file
// as it was. Failures of opening and saving are shown with the class library's prompts.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/ui/cmdtarget.h"

class CArchive;
class CException;
class CView;

// The class library's prompt ids for documents.
constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 0xF101;
constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 0xF102;
constexpr UINT AFX_IDP_FAILED_INVALID_FORMAT = 0xF120;
constexpr UINT AFX_IDP_FAILED_INVALID_PATH = 0xF121;
constexpr UINT AFX_IDP_FAILED_DISK_FULL = 0xF122;
constexpr UINT AFX_IDP_FAILED_ACCESS_READ = 0xF123;
constexpr UINT AFX_IDP_FAILED_ACCESS_WRITE = 0xF124;
constexpr UINT AFX_IDP_FAILED_IO_ERROR_READ = 0xF125;
constexpr UINT AFX_IDP_FAILED_IO_ERROR_WRITE = 0xF126;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // Empties the document; not modified.
    virtual BOOL OnNewDocument();
    // Empties the document and reads it from the file; a failure is reported, leaves the
    // document empty and gives FALSE.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Writes the document to the file (see above); a failure is reported and gives FALSE.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    // Shows the prompt that fits the exception (nIDPDefault when none does).
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);

    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    const CString& GetPathName() const { return m_strPathName; }

    // Tells the views of the document; the document has no views of its own to walk, so
    // the view layer provides them by overriding.
    virtual void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

protected:
    CString m_strPathName;
    BOOL m_bModified = FALSE;
};
