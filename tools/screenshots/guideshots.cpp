// CGuideShots: the program started and stopped, the user's ways with it, and the pictures.
#include "tools/screenshots/guideshots.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/frame/mainframe.h"
#include "Dudoviza/frame/orvantaapp.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/core/folders.h"
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/gdi/screen.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/testdriver.h"

#include <QImage>

#include <cstdio>

namespace {

// The screen the pictures are taken on, and the main window's place on it: large enough for
// the bars and a page, small enough for a page of the guide.
constexpr platform::ScreenMetrics kGuideScreen{1280, 1024, 96, 96, 32};
constexpr int kFrameWidth = 1000;
constexpr int kFrameHeight = 720;

} // namespace

// Only notes the folders: m_folder receives the pictures, m_work holds the profile and the user
// data of the run. The program is not started before Run.
CGuideShots::CGuideShots(const char* pszFolder, const char* pszWorkFolder) : m_folder(pszFolder), m_work(pszWorkFolder)
{
}

CGuideShots::~CGuideShots()
{
    // Catches the case where the program started but StartProgram gave up for want of a frame or a
    // view. Once the program has been stopped, this returns at once.
    StopProgram();
}

// A problem within a step does not end the run: the later steps still take their pictures, and the
// result is TRUE only when no problem was noted at all.
BOOL CGuideShots::Run()
{
    if (!StartProgram()) {
        Problem("the program did not start");
        return FALSE;
    }
    // The guide's order: each step builds on the drawing the steps before it left.
    ShootEmptyPage();
    ShootShapes();
    ShootRosette();
    ShootRelief();
    ShootLace();
    ShootText();
    ShootBarcode();
    ShootLayers();
    ShootExport();
    ShootPrint();
    StopProgram();
    return m_problems.empty();
}

BOOL CGuideShots::StartProgram()
{
    // Screen, profile, data folder and language are set before the start, so that the program
    // comes up with them and not with the settings of the machine or its user.
    platform::PinScreenMetrics(&kGuideScreen);
    platform::SetAppProfilePath((m_work + "/Vellumet.ini").c_str());
    platform::SetUserDataFolder((m_work + "/data").c_str());
    platform::SetLanguage(platform::Language::English);
    // The frame and the view are checked here because Drawing, Client and the mouse helpers use
    // them without a test of their own.
    if (!m_program.Start() || Frame() == nullptr || View() == nullptr)
        return FALSE;
    Frame()->ShowWindow(SW_SHOWNORMAL);
    Frame()->MoveWindow(0, 0, kFrameWidth, kFrameHeight);
    // Lets the showing and resizing take effect before the first step works out positions in the
    // view.
    m_program.Driver().Pump();
    return TRUE;
}

void CGuideShots::StopProgram()
{
    if (!m_program.IsRunning())
        return;
    // The drawing is the guide's, not the user's: nothing is saved on the way out.
    m_program.Stop();
    // The program is stopped first, so that it shuts down while the work folder's settings still
    // hold; only then are they taken back.
    platform::SetUserDataFolder("");
    platform::SetAppProfilePath("");
    platform::PinScreenMetrics(nullptr);
}

CMainFrame* CGuideShots::Frame() const
{
    return m_program.Frame();
}

// Null when there is no frame, no active child window, or an active view of another class. It is
// looked up anew on each call, so it follows the active window.
COrvantaView* CGuideShots::View() const
{
    CMDIChildWnd* pChild = Frame() != nullptr ? Frame()->MDIGetActive() : nullptr;
    return pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
}

// Needs an active view: the result of View is used without a test for null.
CAllLayer* CGuideShots::Drawing() const
{
    return View()->GetCurrentDrawing();
}

// Adds up the lists of all the layers, not just the current one: layers with 2, 0 and 5 items give
// 7.
int CGuideShots::ItemCount() const
{
    int nCount = 0;
    for (CLayer* pLayer : Drawing()->m_LayerList)
        nCount += static_cast<int>(pLayer->m_Graphes.m_ItemList.GetCount());
    return nCount;
}

// Notes a problem itself when the command cannot be chosen, so a caller needs the result only to
// decide whether to go on.
BOOL CGuideShots::Command(UINT nID)
{
    if (m_program.Driver().ChooseMenuCommand(Frame(), nID)) {
        m_program.Driver().Pump();
        return TRUE;
    }
    Problem("command " + std::to_string(nID) + " is disabled");
    return FALSE;
}

// Takes a point of the drawing and converts it with the view as it is now, so a result should not
// be kept across a scroll or a zoom.
CPoint CGuideShots::Client(double x, double y) const
{
    return View()->DocToClient(x, y);
}

void CGuideShots::ClickAt(double x, double y, UINT nFlags)
{
    m_program.Driver().Click(View(), Client(x, y), nFlags);
    m_program.Driver().Pump();
}

void CGuideShots::DragAt(double x0, double y0, double x1, double y1)
{
    // Press, a few moves along the way, release, as a hand drags.
    constexpr int kSteps = 4;
    // Both ends are converted before the button goes down, so the path stays fixed in the window
    // even if the view moves during the drag.
    const CPoint from = Client(x0, y0);
    const CPoint to = Client(x1, y1);
    m_program.Driver().LButtonDown(View(), from);
    // Multiplying before dividing keeps the whole-pixel steps even and ends exactly on the target:
    // a distance of 10 gives 2, 5, 7 and 10. Dividing first would stop at 8, short of the point of
    // release.
    for (int i = 1; i <= kSteps; ++i)
        m_program.Driver().MouseMove(View(), CPoint(from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps),
                             MK_LBUTTON);
    m_program.Driver().LButtonUp(View(), to);
    m_program.Driver().Pump();
}

CGItem* CGuideShots::LastItem() const
{
    return Drawing()->GetLastItem().m_pItem;
}

// Makes pItem the whole selection. It must be an item of the current drawing.
void CGuideShots::Select(CGItem* pItem)
{
    DeselectAll();
    CAllLayer* pDrawing = Drawing();
    pDrawing->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
    // The selection list was changed directly, so the views are told here; the hint and the list
    // say that the trackers are what changed.
    View()->GetDocument()->UpdateAllViews(nullptr, HINT_TRACKERS, &pDrawing->m_SelectedList);
    m_program.Driver().Pump();
}

void CGuideShots::DeselectAll()
{
    View()->DeselectAll();
    m_program.Driver().Pump();
}

// Call it before the command that opens the dialog. fn may be empty and prepares the dialog for
// the picture; fn2 must be set, since it is called untested, and runs after the picture is taken.
void CGuideShots::AnswerAndShoot(const char* pszName, std::function<void(CWnd*)> fn, std::function<void(CWnd*)> fn2)
{
    // The handler copies both functions but keeps only the pointer of pszName, so the name's text
    // must live until the dialog has been answered, as a literal does.
    m_program.Driver().AnswerDialog([this, pszName, fn, fn2](CWnd* pDialog) {
        if (fn)
            fn(pDialog);
        // What fn changed must be painted before the window is grabbed.
        m_program.Driver().Pump();
        ShootWindow(pszName, pDialog);
        fn2(pDialog);
    });
}

void CGuideShots::ShootFrame(const char* pszName)
{
    m_program.Driver().Pump();
    ShootWindow(pszName, Frame());
}

void CGuideShots::ShootWindow(const char* pszName, CWnd* pWnd)
{
    const QImage image = m_program.Driver().GrabImage(pWnd);
    const std::string path = m_folder + "/" + pszName;
    // An empty grab and a failed save are noted as the same problem, and the name then stays out
    // of m_written.
    if (image.isNull() || !image.save(QString::fromStdString(path), "PNG")) {
        Problem(std::string("could not write ") + path);
        return;
    }
    m_written.push_back(pszName);
}

// Puts the current step's name in front of the text. m_pszStep must point to text even before the
// first step, as Run notes a failed start through here.
void CGuideShots::Problem(const std::string& text)
{
    m_problems.push_back(std::string(m_pszStep) + ": " + text);
}

// Only notes the failure and returns, so a caller that cannot go on without the condition has to
// test it as well.
void CGuideShots::Expect(bool bTrue, const char* pszWhat)
{
    if (!bTrue)
        Problem(std::string("expected ") + pszWhat);
}
