// A window's full paint as the user sees it: the program, started under the offscreen
// platform, opens a plate of rosette curves, line-fill lines and relief lines (1,000, 10,000
// and 100,000 items) through File Open, and its drawing window's view paints the whole plate
// into the window's surface, which the window layer then shows. The peer is QPainter drawing
// the same outlines (stroked a pixel wide, smoothed, as the view's DC draws them) in the paint
// of a Qt window of the view's size. Both windows are painted through the same event loop.
//
// A round paints each window twice in a row, ours first in even rounds and the peer's first in
// odd ones: the first paint of a round finds the caches as the other window's paints left
// them, the second finds its own. The report gives, for the first and the second paint, the
// median time of each side, the median of the rounds' ratios (ours / peer) and, in brackets,
// the ratio of the two quickest paints; then the page faults (memory first touched) that each
// side's two paints of a round take, as a median. Each size runs in a process of its own, the
// heap left as the program has it: memory given back between paints is found again only if
// the paints keep it.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/mainframe.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/items/gpolyline.h"
#include "bench/minorfaults.h"
#include "bench/shell/platedrawing.h"
#include "platform/core/folders.h"
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/gdi/screen.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/support/programrun.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The screen the program finds: its frame opens maximized on it, as on a user's desktop.
constexpr platform::ScreenMetrics kScreen{1280, 1024, 96, 96, 32};
const int kSizes[] = {1000, 10000, 100000};
constexpr int kRounds = 11;
constexpr int kPaintsPerRound = 2;
// The target: neither paint slower than the peer's, for drawings of this many items and more
// (a small drawing's paint is shown for comparison).
constexpr double kRatioLimit = 1.0;
constexpr int kLeastHeldItems = 10000;

// The peer: a Qt window whose paint draws the outlines on white, as the view's window shows
// its drawing on its erased background.
class CPeerWindow : public QWidget {
public:
    CPeerWindow(std::vector<QPainterPath> paths, QPoint origin, QSize size)
        : m_paths(std::move(paths)), m_origin(origin)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        resize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setTransform(QTransform(1, 0, 0, -1, m_origin.x(), m_origin.y()));
        painter.setPen(QPen(Qt::black, 0));
        for (const QPainterPath& path : m_paths)
            painter.drawPath(path);
    }

private:
    std::vector<QPainterPath> m_paths;
    QPoint m_origin;
};

// The outline of each item of the drawing, mapped as the view maps it (logical units).
std::vector<QPainterPath> PeerOutlines(COrvantaView* pView, CLayer* pLayer)
{
    std::vector<QPainterPath> paths;
    for (const CGExtItem& link : pLayer->m_Graphes.m_ItemList) {
        paths.push_back(platedrawing::PeerOutline(*pView, *static_cast<CPolyLine*>(link.m_pItem)));
    }
    return paths;
}

struct Paint {
    double dMs = 0.0;
    long nFaults = 0;
};

Paint Measure(const std::function<void()>& paint)
{
    const long nFaults = benchsupport::MinorFaults();
    const auto start = std::chrono::steady_clock::now();
    paint();
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - start).count(), benchsupport::MinorFaults() - nFaults};
}

template <class T> T Median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each side's paints over the rounds: [paint][round].
struct Side {
    std::vector<Paint> paints[kPaintsPerRound];
    std::vector<long> roundFaults;
};

void PaintRound(Side& side, const std::function<void()>& paint)
{
    long nFaults = 0;
    for (std::vector<Paint>& paints : side.paints) {
        paints.push_back(Measure(paint));
        nFaults += paints.back().nFaults;
    }
    side.roundFaults.push_back(nFaults);
}

bool Report(int nItems, const CRect& client, const Side& ours, const Side& peer)
{
    std::printf("  %3dk items, %dx%d pixels\n", nItems / 1000, client.Width(), client.Height());
    static const char* const kPaintNames[kPaintsPerRound] = {"first", "second"};
    bool bMet = true;
    for (int i = 0; i < kPaintsPerRound; ++i) {
        std::vector<double> oursMs, peerMs, ratios;
        for (size_t r = 0; r < ours.paints[i].size(); ++r) {
            oursMs.push_back(ours.paints[i][r].dMs);
            peerMs.push_back(peer.paints[i][r].dMs);
            ratios.push_back(oursMs.back() / peerMs.back());
        }
        const double dRatio = Median(ratios);
        const double dQuickest =
            *std::min_element(oursMs.begin(), oursMs.end()) / *std::min_element(peerMs.begin(), peerMs.end());
        const bool bHeld = nItems >= kLeastHeldItems;
        const bool bPaintMet = !bHeld || dRatio <= kRatioLimit;
        bMet = bMet && bPaintMet;
        const char* pszVerdict = !bHeld ? "(no limit)" : bPaintMet ? "met" : "NOT MET";
        std::printf("  %3dk %-6s paint  ours %8.2f ms  peer %8.2f ms  ratio %5.2f (%5.2f)  %s\n", nItems / 1000,
                    kPaintNames[i], Median(oursMs), Median(peerMs), dRatio, dQuickest, pszVerdict);
    }
    std::printf("  %3dk page faults of two paints  ours %ld  peer %ld\n", nItems / 1000, Median(ours.roundFaults),
                Median(peer.roundFaults));
    std::fflush(stdout);
    return bMet;
}

// The program, started as the user starts it, over a profile and data folder of its own.
class CProgram {
public:
    CProgram() : m_folder(MakeFolder())
    {
        platform::PinScreenMetrics(&kScreen);
        platform::SetAppProfilePath((m_folder + "/Vellumet.ini").c_str());
        platform::SetUserDataFolder((m_folder + "/data").c_str());
        platform::SetLanguage(platform::Language::English);
        if (!m_run.Start()) {
            std::fprintf(stderr, "bench_shell_window: the program did not start\n");
            std::exit(1);
        }
    }
    ~CProgram()
    {
        m_run.Stop();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    platform::ui::CTestDriver& Driver() { return m_run.Driver(); }

    // The plate of nItems items, written as a drawing file and opened through File Open; its
    // drawing window's view.
    COrvantaView* OpenPlate(int nItems)
    {
        const std::string path = m_folder + "/plate_" + std::to_string(nItems) + ".vlm";
        {
            COrvantaDoc doc;
            doc.OnNewDocument();
            auto* pAll = new CAllLayer;
            pAll->m_pDoc = &doc;
            pAll->AddLayer(kFirstLayerName);
            doc.m_AllLayerList.AddTail(pAll);
            doc.m_pAllLayer = pAll;
            platedrawing::AddPlateItems(pAll, nItems, doc.m_PaperSize.m_dWidth, doc.m_PaperSize.m_dHeight);
            if (!doc.OnSaveDocument(path.c_str())) {
                std::fprintf(stderr, "bench_shell_window: cannot write %s\n", path.c_str());
                std::exit(1);
            }
        }
        Driver().AnswerFileDialog(path.c_str());
        Driver().SendCommand(m_run.Frame(), ID_FILE_OPEN);
        Driver().Pump();
        CMDIChildWnd* pChild = m_run.Frame()->MDIGetActive();
        auto* pView = pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
        if (pView == nullptr) {
            std::fprintf(stderr, "bench_shell_window: File Open made no drawing window\n");
            std::exit(1);
        }
        return pView;
    }

    // Closes the drawing window, its drawing unchanged.
    void Close(COrvantaView* pView)
    {
        pView->GetDocument()->SetModifiedFlag(FALSE);
        pView->GetParentFrame()->SendMessage(WM_CLOSE);
        Driver().Pump();
    }

private:
    // In memory when the machine has a memory file system.
    static std::string MakeFolder()
    {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        const std::filesystem::path dir = base / ("vellumet_bench_window_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return dir.string();
    }

    std::string m_folder;
    CProgramRun m_run;
};

bool MeasureSize(CProgram& program, int nItems)
{
    platform::ui::CTestDriver& driver = program.Driver();
    COrvantaView* pView = program.OpenPlate(nItems);
    CRect client;
    pView->GetClientRect(&client);
    CAllLayer* pAll = pView->GetCurrentDrawing();
    CPeerWindow peerWindow(PeerOutlines(pView, pAll->m_pCurLayer), QPoint(pView->m_Coords.m_ptViewportOrg.x,
                                                                        pView->m_Coords.m_ptViewportOrg.y),
                           QSize(client.Width(), client.Height()));
    peerWindow.show();
    const auto paintOurs = [&] {
        pView->Invalidate(TRUE);
        pView->UpdateWindow();
        driver.Pump();
    };
    const auto paintPeer = [&] {
        peerWindow.update();
        driver.Pump();
    };
    // Both windows shown and painted once, every item's bounds known.
    driver.Pump();
    paintOurs();
    paintPeer();

    Side ours, peer;
    for (int r = 0; r < kRounds; ++r) {
        if (r % 2 == 0) {
            PaintRound(ours, paintOurs);
            PaintRound(peer, paintPeer);
        } else {
            PaintRound(peer, paintPeer);
            PaintRound(ours, paintOurs);
        }
    }
    const bool bMet = Report(nItems, client, ours, peer);
    program.Close(pView);
    return bMet;
}

} // namespace

int main()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::printf("A window's full paint, %d rounds (ratio: median of the rounds' ours / peer; in brackets the "
                "quickest paints')\n",
                kRounds);
    std::fflush(stdout);
    bool bMet = true;
    // Each size in a process of its own, as the program runs one drawing: what the heap
    // learned from painting another drawing would otherwise decide where memory is fresh.
    for (const int nItems : kSizes) {
        const pid_t pid = fork();
        if (pid == 0) {
            CProgram program;
            const bool bSizeMet = MeasureSize(program, nItems);
            std::fflush(stdout);
            std::_Exit(bSizeMet ? 0 : 1);
        }
        int nStatus = 0;
        bMet = pid > 0 && waitpid(pid, &nStatus, 0) == pid && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0 && bMet;
    }
    std::printf("%s\n", bMet ? "every paint met its limit" : "some paint did NOT MEET its limit");
    return 0;
}
