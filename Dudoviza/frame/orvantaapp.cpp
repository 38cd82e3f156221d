/*
 * Sets up the application object, routes application-wide commands and shuts the program down. The
 * constructor records the system version and program folder, then opens the colour-conversion
 * tables from that folder, so the path must be filled first. Opening a document wraps the base
 * class's work in a progress object. ExitInstance and the destructor share the m_bSettingsSaved
 * flag, which SaveSettings sets, so the destructor writes settings only if no save has happened.
 */
#include "Dudoviza/frame/orvantaapp.h"
#include "Dudoviza/frame/aboutdlg.h"
#include "Dudoviza/frame/picturereadprogress.h"
#include "Dudoviza/frame/splashwnd.h"

#include "Dudoviza/items/generalcurve.h"
#include "Dudoviza/frame/commandids.h"
#include "platform/ui/document.h"
#include "platform/ui/view.h"
#include "Dudoviza/frame/rulerx.h"
#include "outside/convert/convert.h"
#include "platform/core/folders.h"
#include "platform/core/messagehook.h"
#include "platform/ui/windefs.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD kVersionInfoSize = sizeof(OSVERSIONINFO);
// Five 4-byte DWORDs plus the 128-byte text: 20 + 128 = 148.
static_assert(kVersionInfoSize == 148, "the version record keeps its stored size");
// The only kind of colour table.
constexpr WORD kConvertTableKind = 1;

// The version record of the running kernel.
void FillVersionInfo(OSVERSIONINFO& info)
{
    // Zeroing first means numbers that uname or sscanf does not supply stay 0. A release of
    // "6.8.0-45-generic" gives 6, 8 and 0, as parsing stops at the dash.
    std::memset(&info, 0, sizeof info);
    info.dwOSVersionInfoSize = kVersionInfoSize;
    info.dwPlatformId = VER_PLATFORM_WIN32_NT;
    utsname name {};
    if (uname(&name) == 0)
        std::sscanf(name.release, "%u.%u.%u", &info.dwMajorVersion, &info.dwMinorVersion, &info.dwBuildNumber);
}

} // namespace

BEGIN_MESSAGE_MAP(COrvantaApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

COrvantaApp::COrvantaApp()
    : CWinApp("Vellumet"), m_szProgramPath {}, m_osvi {}, m_nUndoSteps(0), m_nSnapField(0), m_dNudge(0.0),
      m_nUnitIndex(0), m_dDuplicateX(0.0), m_dDuplicateY(0.0)
{
    FillVersionInfo(m_osvi);
    // The program folder: where the shipped files are (beside the executable in a build
    // tree), cut to the record's size.
    const CString strFolder = platform::GetProgramFolder();
    // Copies at most 254 characters; the zeroed last byte of the array keeps the path terminated.
    std::strncpy(m_szProgramPath, strFolder, sizeof m_szProgramPath - 1);
    // A failure is only reported; construction goes on without the tables.
    if (!LoadConvertTables())
        platform::ReportMessage("Can't Load Convert Table", MB_OK);
    // Holds until LoadSettings replaces it with the profile's value.
    m_nUndoSteps = 10;
}

COrvantaApp::~COrvantaApp()
{
    if (!m_bSettingsSaved)
        SaveSettings();
    CurveFuncRelease(&m_pCurveFunc);
}

BOOL COrvantaApp::LoadConvertTables()
{
    CONVERTPARAM param {};
    param.lpszPath = m_szProgramPath;
    WORD wStatus = CONVERT_STATUS_OK;
    if (!OpenConvertTable1(kConvertTableKind, &param, &wStatus) || wStatus != CONVERT_STATUS_OK)
        return FALSE;
    // Reset so that the second check sees only the second call's status.
    wStatus = CONVERT_STATUS_OK;
    if (!OpenConvertTable2(kConvertTableKind, &param, &wStatus) || wStatus != CONVERT_STATUS_OK)
        return FALSE;
    SetConvertTablePath(m_szProgramPath);
    return TRUE;
}

BOOL COrvantaApp::IsWinNT()
{
    OSVERSIONINFO info;
    FillVersionInfo(info);
    return info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

int COrvantaApp::GetMaxCoord()
{
    // FillVersionInfo sets the NT id unconditionally, so this yields kMaxCoord32, 2147483647.
    return IsWinNT() ? kMaxCoord32 : kMaxCoord16;
}

// The splash window, when the program has one, would look at each message first.
BOOL COrvantaApp::PreTranslateMessage(MSG* pMsg)
{
    // The first key or click ends a splash window and goes no further.
    if (CSplashWnd::FilterMessage(pMsg))
        return TRUE;
    return CWinApp::PreTranslateMessage(pMsg);
}

CDocument* COrvantaApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    // Must exist before the base call reads the drawing, and outlive it so cancelled pictures can
    // be reported.
    CPictureReadProgress progress(m_pMainWnd);
    CDocument* pDocument = CWinApp::OpenDocumentFile(lpszFileName);
    progress.ReportCancelled();
    return pDocument;
}

void COrvantaApp::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.DoModal();
}

int COrvantaApp::ExitInstance()
{
    SaveSettings();
    // Counterpart of CreateSharedObjects in InitInstance.
    CRulerX::DeleteSharedObjects();
    return CWinApp::ExitInstance();
}

COrvantaApp* GetOrvantaApp()
{
    return dynamic_cast<COrvantaApp*>(AfxGetApp());
}
