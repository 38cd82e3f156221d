// Start-up of the program, in the order the program's parts depend on: fonts, settings and
// resources before the document template, the template before the main frame, the frame
// before the command line opens a drawing in it.
#include "Dudoviza/frame/orvantaapp.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/frame/childframe.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/mainframe.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/frame/resources.h"
#include "Dudoviza/frame/rulerx.h"

#include "platform/core/stringtable.h"
#include "platform/ui/commandlineinfo.h"
#include "platform/ui/doctemplate.h"
#include "platform/ui/message.h"

namespace {
constexpr UINT kRecentFileCount = 4;
} // namespace

// There are no OLE libraries to start and no automation server to register on this system:
// started for embedding or automation the program ends at once, successfully.
BOOL COrvantaApp::InitInstance()
{
    Enable3dControls();
    InitFontConfiguration();
    LoadStdProfileSettings(kRecentFileCount);
    LoadSettings();
    AfxSetResourceHandle(RegisterShellResources());
    RegisterRulerTemplates();
    CRulerX::CreateSharedObjects();

    AddDocTemplate(new CMultiDocTemplate(IDR_DRAWINGTYPE, RUNTIME_CLASS(COrvantaDoc), RUNTIME_CLASS(CChildFrame),
                                         RUNTIME_CLASS(COrvantaView)));
    auto* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        delete pMainFrame;
        return FALSE;
    }
    m_pMainWnd = pMainFrame;
    pMainFrame->DragAcceptFiles();
    EnableShellOpen();
    RegisterShellFileTypes(FALSE);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated) {
        pMainFrame->DestroyWindow();
        m_pMainWnd = nullptr;
        PostQuitMessage(0);
        return TRUE;
    }
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    m_nCmdShow = SW_SHOWMAXIMIZED;
    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->UpdateWindow();
    return TRUE;
}
