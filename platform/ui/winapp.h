// The application object: CWinThread (the message loop) and CWinApp (name, profile,
// cursors, the wait cursor). The program makes one CWinApp object (static, before main)
// and calls AfxWinMain from main; AfxGetApp finds it from anywhere.
//
// The profile members read and write the application profile of the core layer
// (platform::AppProfile), whose file is named after the program.
//
// Documents: the application holds the document templates (through its document manager)
// and answers New, Open, the recent files and Print Setup; the command line says what to
// open at start-up (ParseCommandLine, ProcessShellCommand).
//
// Ending: the main frame's closing ends the loop; SIGTERM and SIGINT close the main frame
// as the user would, so that the program writes its settings and ends with status 0.
#pragma once


#include "platform/core/cstring.h"
#include "platform/ui/cmdtarget.h"
#include "platform/ui/printsetup.h"
#include "platform/ui/windefs.h"

#include <vector>

class CCommandLineInfo;
class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;

// The application's commands.
constexpr UINT ID_APP_ABOUT = 0xE140;
constexpr UINT ID_APP_EXIT = 0xE141;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread() = default;
    ~CWinThread() override = default;

    CWnd* m_pMainWnd = nullptr;
    CWnd* m_pActiveWnd = nullptr;
    BOOL m_bAutoDelete = FALSE;

    virtual BOOL InitInstance();
    // The message loop: runs until PostQuitMessage, then ExitInstance; returns its result.
    virtual int Run();
    // Sees every queued message first (posted, timer and input messages): by default the
    // window the message is for and its parents, up to the main window, then the main window.
    // TRUE takes the message.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // One round of the loop; FALSE once the quit message was posted.
    virtual BOOL PumpMessage();
    // Called when the loop has nothing to do; lCount counts the calls since the last message.
    // By default it lets the main window and its bars update their command items
    // (WM_IDLEUPDATECMDUI). TRUE asks for more idle time.
    virtual BOOL OnIdle(LONG lCount);
    virtual int ExitInstance();
    virtual CWnd* GetMainWnd();
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
    DECLARE_MESSAGE_MAP()
public:
    // The one application object; its name is lpszAppName or, when null, the program's
    // file name.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    virtual BOOL InitApplication();
    // The profile is a file of our own; the registry key changes nothing.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    // 3D controls are Qt's own look; kept for the start-up sequence.
    BOOL Enable3dControls() { return TRUE; }

    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);

    // The program's cursor by resource id (or MAKEINTRESOURCE), or a standard one (IDC_*).
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    // The program's icon by resource id, or a standard one (IDI_*).
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;

    // 1 begins a wait, -1 ends one, 0 shows the wait cursor again during a wait.
    virtual void DoWaitCursor(int nCode);
    // Shows AfxMessageBox's message; the caption is the application's name.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    // ---- Documents
    // The application owns the templates added (through its document manager).
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    // Opens the file (an open document of that path is activated instead); null on failure.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // Puts the file first in the recent files.
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    // Reads the recent files ("Recent File List", nMaxMRU of them; 0: none are kept) and the
    // print preview's page count ("Settings", "PreviewPages").
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    // Writes what LoadStdProfileSettings read.
    void SaveStdProfileSettings();
    // Whether every document may close (each asked to save its changes).
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    int GetOpenDocumentCount() const;

    // ---- Command line and shell
    // Reads the program's arguments (as AfxWinMain got them) into rCmdInfo.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // Does what the command line asks: a new document or the file opened. FALSE when it failed.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // Opening files from the desktop needs no set-up on Linux: the desktop entry starts the
    // program with the file. Kept for the start-up sequence.
    void EnableShellOpen();
    // The desktop entry and the MIME type of the templates' files are installed with the
    // program; nothing is written at run time.
    void RegisterShellFileTypes(BOOL bCompat = FALSE);

    // The program's arguments (without the program's name).
    void SetCommandLineArguments(int argc, char** argv);

    // ---- Ending
    // Runs the loop; SIGTERM and SIGINT close the main frame.
    int Run() override;
    // Writes the standard profile settings (recent files) and gives the exit code.
    int ExitInstance() override;

    // ---- Commands of the application's map
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    BOOL OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    CDocManager* m_pDocManager = nullptr;
    // What Print Setup (and the last Print) chose: the next Print starts from it.
    CPrintSetup m_printSetup;
    CRecentFileList* m_pRecentFileList = nullptr;
    // The number of pages the print preview shows.
    UINT m_nNumPreviewPages = 0;

private:
    CString m_strAppName;
    CString m_strExeName;
    std::vector<CString> m_arguments;
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
// The application's main window (or, during a modal loop started by the program, still the
// main window).
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();

namespace platform::ui {
// The wait cursor through the application object's DoWaitCursor (directly without one).
void AppWaitCursor(int nCode);
} // namespace platform::ui

// The program's main: makes the Qt application, then InitApplication, InitInstance and Run
// of the application object. Returns the exit code.
int AfxWinMain(int argc, char** argv);
