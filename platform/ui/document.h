// CDocument: the class library's document: new, open and save through an archive, the
// modified flag, the path and title, its views (which UpdateAllViews tells of changes) and
// the file commands Save, Save As and Close with the save-changes prompt.
//
// Saving writes the archive to a temporary file beside the target and renames it over the
// target only when the whole archive was written, so a failed save leaves the previous file
// as it was. Failures of opening and saving are shown with the class library's prompts.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/ui/cmdtarget.h"

#include <vector>

class CArchive;
class CDocTemplate;
class CException;
class CFrameWnd;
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
// A file or document whose objects are nested deeper than an archive reads or writes
// (CArchiveException::tooDeep); %2 is the deepest nesting taken.
constexpr UINT AFX_IDP_FAILED_TOO_DEEP_OPEN = 0xF127;
constexpr UINT AFX_IDP_FAILED_TOO_DEEP_SAVE = 0xF128;
// "Save changes to %1?"
constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xF103;
// The title of a document without a file ("Untitled").
constexpr UINT AFX_IDS_UNTITLED = 0xE003;

// The file commands of documents and the application.
constexpr UINT ID_FILE_NEW = 0xE100;
constexpr UINT ID_FILE_OPEN = 0xE101;
constexpr UINT ID_FILE_CLOSE = 0xE102;
constexpr UINT ID_FILE_SAVE = 0xE103;
constexpr UINT ID_FILE_SAVE_AS = 0xE104;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
    DECLARE_MESSAGE_MAP()
public:
    CDocument() = default;
    // Detaches the views that still show it.
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // Empties the document; not modified.
    virtual BOOL OnNewDocument();
    // Empties the document and reads it from the file; a failure is reported, leaves the
    // document empty and gives FALSE.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Writes the document to the file (see above); a failure is reported and gives FALSE.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Destroys the frames of its views, empties it and, when a template made it (and
    // m_bAutoDelete is set), deletes it.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    // Shows the prompt that fits the exception (nIDPDefault when none does).
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);

    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    const CString& GetPathName() const { return m_strPathName; }

    // The title shown in frames: the file name of the path, or the template's "Untitled"
    // name for a new document.
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetTitle() const { return m_strTitle; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // ---- Views
    // Calls OnUpdate of every view but pSender.
    virtual void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    // Called when a view comes or goes; a document that lost its last view closes.
    virtual void OnChangedViewList();
    // Every view's frame updates its title.
    void UpdateFrameCounts();

    // ---- Closing and saving
    // Asks "Save changes to <title>?" when modified: Yes saves (FALSE when the save fails
    // or its dialog is cancelled), No goes on, Cancel gives FALSE.
    virtual BOOL SaveModified();
    // Whether the frame may close: for the document's last frame, SaveModified.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    // Saves to lpszPathName, or asks for a name (Save As) when it is null; bReplace makes the
    // name the document's path. FALSE when cancelled or failed (the old file stays whole).
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();
    // The document is deleted by OnCloseDocument when a template made it.
    BOOL m_bAutoDelete = TRUE;
    // The template that made the document, set by the template.
    CDocTemplate* m_pDocTemplate = nullptr;

    // File commands (the document's message map).
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

protected:
    CString m_strPathName;
    CString m_strTitle;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_viewList;
};

namespace platform::ui {
// The document layer's own texts (the AFX_IDP_ and AFX_IDS_ ids above) in the current language.
CString DocumentText(UINT nID);
} // namespace platform::ui
