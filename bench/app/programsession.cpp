/*
 * Keeps one running program for the whole benchmark process and supplies the drawings that the
 * steps work on. Each size is generated once into the session's folder; the frame opens a copy of
 * that file through File Open, while the model document reads the original without a window.
 * Commands go through the test driver, and Settle then finishes the messages and idle work they
 * leave behind. Shutdown stops the program before its folder is deleted.
 */
#include "bench/app/programsession.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/mainframe.h"
#include "Dudoviza/frame/orvantaapp.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/core/folders.h"
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/gdi/screen.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/testdriver.h"
#include "tools/sampledrawing/sampledrawing.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace appbench {

namespace {

// The screen the program finds: the frame opens maximized on it, as on a user's desktop.
constexpr platform::ScreenMetrics kScreen{1280, 1024, 96, 96, 32};

// The files go to memory when the machine has a memory file system: the disk's flushes, shared
// with whatever else runs, would otherwise decide the times of Open, Save and Export on both
// sides alike.
std::string MakeFolder()
{
    // With an error code a failed query counts as no directory instead of throwing.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    // The process id keeps runs going on at the same time out of each other's folder.
    const std::filesystem::path dir = base / ("vellumet_bench_app_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

} // namespace

CAllLayer* DrawingOf(COrvantaDoc& doc)
{
    return doc.GetCurAllLayer();
}

// Adds to the selection without emptying it first, so callers that need exactly this selection
// clear it beforehand.
void SelectEverything(CAllLayer* pAll)
{
    for (CLayer* pLayer : pAll->m_LayerList) {
        if (!pLayer->IsVisible() || pLayer->IsLocked())
            continue;
        for (const CGExtItem& link : pLayer->m_Graphes.m_ItemList)
            pAll->m_SelectedList.AddSelectedItem(link);
    }
}

// The static is created on the first call. Returning a reference to the pointer lets Get fill it
// and Shutdown empty it.
std::unique_ptr<CProgramSession>& CProgramSession::Instance()
{
    static std::unique_ptr<CProgramSession> pSession;
    return pSession;
}

CProgramSession& CProgramSession::Get()
{
    // The constructor is private, which rules out std::make_unique.
    if (!Instance())
        Instance().reset(new CProgramSession);
    return *Instance();
}

void CProgramSession::Shutdown()
{
    Instance().reset();
}

CProgramSession::CProgramSession() : m_folder(MakeFolder())
{
    // Screen, profile, data folder and language are set before Start, so that the program already
    // finds them while it starts up. File needs m_folder, which the initializer list has filled by
    // now.
    platform::PinScreenMetrics(&kScreen);
    platform::SetAppProfilePath(File("Vellumet.ini").c_str());
    platform::SetUserDataFolder(File("data").c_str());
    platform::SetLanguage(platform::Language::English);
    Start();
}

CProgramSession::~CProgramSession()
{
    // The program stops while its files still exist. The error code keeps a failed removal from
    // throwing out of the destructor.
    Stop();
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
}

void CProgramSession::Start()
{
    if (!m_program.Start()) {
        std::fprintf(stderr, "bench_app: the program did not start\n");
        std::exit(1);
    }
}

void CProgramSession::Stop()
{
    if (!m_program.IsRunning())
        return;
    m_pModelDoc.reset();
    // A drawing changed by the steps is closed without saving.
    m_program.Stop();
    // The steps' document belonged to the program that has just stopped, so the pointer must not
    // outlive it.
    m_pStepsDoc = nullptr;
    m_nStepsPaths = 0;
}

CMainFrame* CProgramSession::Frame() const
{
    return m_program.Frame();
}

std::string CProgramSession::File(const std::string& name) const
{
    return m_folder + "/" + name;
}

// Returns the cached path or builds the file first. The reference stays valid when other sizes are
// added, because std::map does not move its elements. A drawing that cannot be written ends the
// run.
const std::string& CProgramSession::DrawingFile(int nPaths)
{
    auto it = m_drawings.find(nPaths);
    if (it != m_drawings.end())
        return it->second;
    const std::string path = File("random_" + std::to_string(nPaths) + ".vlm");
    COrvantaDoc doc;
    doc.OnNewDocument();
    sampledrawing::BuildRandomPaths(doc, nPaths);
    if (!doc.OnSaveDocument(path.c_str())) {
        std::fprintf(stderr, "bench_app: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    return m_drawings.emplace(nPaths, path).first->second;
}

std::string CProgramSession::StepsFile(int nPaths)
{
    const std::string path = File("steps_" + std::to_string(nPaths) + ".vlm");
    // Every call lays down a fresh copy, so saving the steps' drawing never alters the file that
    // DrawingFile hands out.
    std::filesystem::copy_file(DrawingFile(nPaths), path, std::filesystem::copy_options::overwrite_existing);
    return path;
}

void CProgramSession::CloseActive()
{
    CMDIChildWnd* pChild = Frame()->MDIGetActive();
    if (pChild == nullptr)
        return;
    // An unmodified document closes without the question whether to save it. The steps'
    // bookkeeping is not touched here, so the steps' own window is closed with CloseSteps instead.
    if (CView* pView = pChild->GetActiveView(); pView != nullptr && pView->GetDocument() != nullptr)
        pView->GetDocument()->SetModifiedFlag(FALSE);
    pChild->SendMessage(WM_CLOSE);
    m_program.Driver().Pump();
}

void CProgramSession::CloseSteps()
{
    if (m_pStepsDoc == nullptr)
        return;
    m_pStepsDoc->SetModifiedFlag(FALSE);
    m_pStepsDoc->OnCloseDocument();
    m_program.Driver().Pump();
    m_pStepsDoc = nullptr;
    m_nStepsPaths = 0;
}

COrvantaView* CProgramSession::StepsView(int nPaths)
{
    if (m_nStepsPaths != nPaths) {
        CloseSteps();
        // The answer is queued before the command, because the dialog comes up while the command
        // is running.
        m_program.Driver().AnswerFileDialog(StepsFile(nPaths).c_str());
        Command(ID_FILE_OPEN);
        m_program.Driver().Pump();
        COrvantaView* pView = ActiveView();
        if (pView == nullptr) {
            std::fprintf(stderr, "bench_app: File Open made no drawing window\n");
            std::exit(1);
        }
        m_pStepsDoc = pView->GetDocument();
        m_nStepsPaths = nPaths;
        return pView;
    }
    // For a size already open this is whatever view is active, so a benchmark that opens another
    // window has to close it again.
    return ActiveView();
}

COrvantaDoc& CProgramSession::ModelDoc(int nPaths)
{
    // Only one model is held: asking for another size destroys the previous document and with it
    // any reference or item pointer taken from it.
    if (m_nModelPaths != nPaths) {
        m_pModelDoc = std::make_unique<COrvantaDoc>();
        if (!m_pModelDoc->OnOpenDocument(DrawingFile(nPaths).c_str())) {
            std::fprintf(stderr, "bench_app: the drawing did not open\n");
            std::exit(1);
        }
        // As the frame's drawing after its first paint: every item knows its bounds, so that
        // neither side pays for them in a step that does not move anything.
        for (CLayer* pLayer : DrawingOf(*m_pModelDoc)->m_LayerList)
            for (const CGExtItem& link : pLayer->m_Graphes.m_ItemList)
                link.m_pItem->GetBoundRect(FALSE);
        m_nModelPaths = nPaths;
    }
    return *m_pModelDoc;
}

bool CProgramSession::Command(unsigned nID)
{
    if (!m_program.Driver().UpdateCommand(Frame(), nID).bEnabled)
        return false;
    m_program.Driver().SendCommand(Frame(), nID);
    return true;
}

COrvantaView* CProgramSession::ActiveView() const
{
    CMDIChildWnd* pChild = Frame()->MDIGetActive();
    // The cast gives null for a view of another kind, which callers treat like no window.
    return pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
}

void CProgramSession::Settle(COrvantaView* pView, bool bRepaint)
{
    // The view is validated before the pump, since the pump would otherwise deliver the pending
    // paint and its cost would land in the step.
    if (!bRepaint && pView != nullptr && pView->GetSafeHwnd() != nullptr)
        pView->ValidateRect(nullptr);
    m_program.Driver().Pump();
    IdlePass();
}

void CProgramSession::IdlePass()
{
    m_program.App().OnIdle(0);
}

} // namespace appbench
