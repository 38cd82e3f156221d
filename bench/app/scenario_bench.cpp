// The steps of a user's session, each through its command on the real main frame (the router,
// the update handler the menu runs first, the handler, the panel refresh it sends, the pending
// messages and the bars' idle pass) against the same operation called on the drawing itself.
// The repaint a command asks for is taken back, as the full repaint is a step of its own.
#include "bench/app/appbench.h"
#include "bench/app/programsession.h"

#include "Dudoviza/dialogs/exportdlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoplaceparams.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/output/psexport.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/mainframe.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/view/coordsitemview.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace appbench {

namespace {

// The nudge of the arrow key at the program's default setting, in points.
constexpr double kNudge = 7.2;

CProgramSession& Session()
{
    return CProgramSession::Get();
}

// Counts hidden and locked layers too, unlike SelectEverything, so it can check that a whole file
// was loaded.
int ItemCount(CAllLayer* pAll)
{
    int n = 0;
    for (CLayer* pLayer : pAll->m_LayerList)
        n += static_cast<int>(pLayer->m_Graphes.m_ItemList.GetCount());
    return n;
}

// Serves as a cheap probe for whether the selection moved. It needs a first layer with at least
// one item in it.
double FirstItemLeft(CAllLayer* pAll)
{
    return pAll->m_LayerList.GetHead()->m_Graphes.m_ItemList.GetHead().m_pItem->GetBoundRect(FALSE).left;
}

// The steps' view with nothing selected, or with everything.
COrvantaView* PreparedView(int nPaths, bool bAllSelected)
{
    // Opening the drawing, changing the selection and settling all happen here, before the
    // caller's timed loop, so the first round does not pay for refreshes left over from the
    // preparation.
    COrvantaView* pView = Session().StepsView(nPaths);
    CAllLayer* pAll = pView->GetCurrentDrawing();
    pAll->m_SelectedList.RemoveAllSelected();
    if (bAllSelected)
        SelectEverything(pAll);
    Session().Settle(pView, false);
    return pView;
}

CAllLayer* PreparedModel(int nPaths, bool bAllSelected)
{
    // The model has no window, so there is nothing to settle after the selection changes.
    CAllLayer* pAll = DrawingOf(Session().ModelDoc(nPaths));
    pAll->m_SelectedList.RemoveAllSelected();
    if (bAllSelected)
        SelectEverything(pAll);
    return pAll;
}

// ---- Open

void OpenCommand(benchmark::State& state, int nPaths)
{
    // The steps' drawing is closed first, because the loop closes whichever window is active and
    // StepsView would be left with a pointer to a closed document.
    Session().CloseSteps();
    // Fetched outside the loop, so that generating the file on first use is not timed.
    const std::string path = Session().DrawingFile(nPaths);
    for (auto _ : state) {
        Session().Driver().AnswerFileDialog(path.c_str());
        Session().Command(ID_FILE_OPEN);
        COrvantaView* pView = Session().ActiveView();
        Session().Settle(pView, false);
        // The count check and the closing of the window are left out of the time; OpenModel
        // likewise destroys its document with the clock stopped.
        state.PauseTiming();
        if (pView == nullptr || ItemCount(pView->GetCurrentDrawing()) != nPaths)
            state.SkipWithError("File Open did not open the drawing");
        Session().CloseActive();
        state.ResumeTiming();
    }
}

void OpenModel(benchmark::State& state, int nPaths)
{
    const std::string path = Session().DrawingFile(nPaths);
    for (auto _ : state) {
        auto pDoc = std::make_unique<COrvantaDoc>();
        if (!pDoc->OnOpenDocument(path.c_str()))
            state.SkipWithError("the drawing did not open");
        state.PauseTiming();
        pDoc.reset();
        state.ResumeTiming();
    }
}

// ---- Full repaint: Refresh (F5) and the paint it asks for, against the drawing's items
// drawn into an image of the view's size at the view's zoom; with nothing selected, and with
// everything selected (each item draws its selection frame).

void RepaintCommand(benchmark::State& state, int nPaths, bool bSelected)
{
    COrvantaView* pView = PreparedView(nPaths, bSelected);
    for (auto _ : state) {
        Session().Command(ID_VIEW_REFRESH);
        // UpdateWindow paints at once, within the timed step. Settle is then told to let repaints
        // through, so nothing the refresh asked for is taken back.
        pView->UpdateWindow();
        Session().Settle(pView, true);
    }
}

void RepaintModel(benchmark::State& state, int nPaths, bool bSelected)
{
    // The view supplies only the client size and the coordinates; the items drawn are those of the
    // model document, at the same zoom and position as in the window.
    COrvantaView* pView = Session().StepsView(nPaths);
    CRect client;
    pView->GetClientRect(&client);
    CCoordsItemView coords;
    coords.m_Coords = pView->m_Coords;
    CAllLayer* pAll = PreparedModel(nPaths, bSelected);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(client.Width(), client.Height(), 1, 32, nullptr);
    // The earlier bitmap is kept to be selected again at the end: the local bitmap is destroyed
    // before the DC, and GDI does not delete a bitmap that is still selected.
    CBitmap* pOld = dc.SelectObject(&bitmap);
    CBrush white(RGB(255, 255, 255));
    for (auto _ : state) {
        dc.FillRect(&client, &white);
        // The fill uses client pixels, so it comes before PrepareDC changes the mapping. Saving
        // and restoring the DC brings the pixel mapping back for the next round's fill.
        const int nSaved = dc.SaveDC();
        coords.PrepareDC(&dc);
        pAll->Draw(&dc, &coords);
        dc.RestoreDC(nSaved);
    }
    dc.SelectObject(pOld);
}

// This and the next three functions fix the selection flag, so that the repaint fits the
// two-parameter function pointers of the step table.
void RepaintCommandNone(benchmark::State& state, int nPaths)
{
    RepaintCommand(state, nPaths, false);
}

void RepaintModelNone(benchmark::State& state, int nPaths)
{
    RepaintModel(state, nPaths, false);
}

void RepaintCommandAll(benchmark::State& state, int nPaths)
{
    RepaintCommand(state, nPaths, true);
}

void RepaintModelAll(benchmark::State& state, int nPaths)
{
    RepaintModel(state, nPaths, true);
}

// ---- Select All

void SelectAllCommand(benchmark::State& state, int nPaths)
{
    COrvantaView* pView = PreparedView(nPaths, false);
    CAllLayer* pAll = pView->GetCurrentDrawing();
    for (auto _ : state) {
        Session().Command(ID_EDIT_SELECTALL);
        Session().Settle(pView, false);
        state.PauseTiming();
        // Equality holds only if every item lies on a visible, unlocked layer, which the generated
        // drawing has to provide.
        if (pAll->m_SelectedList.GetCount() != nPaths)
            state.SkipWithError("Select All did not select every item");
        // Each round has to start from an empty selection. The refresh that clearing causes is
        // settled while the clock is stopped, so it does not leak into the next round.
        pAll->m_SelectedList.RemoveAllSelected();
        Session().Settle(pView, false);
        state.ResumeTiming();
    }
}

void SelectAllModel(benchmark::State& state, int nPaths)
{
    CAllLayer* pAll = PreparedModel(nPaths, false);
    for (auto _ : state) {
        // The same loop as in PreparedModel with everything selected, here as the measured
        // operation itself; the clearing afterwards is not timed.
        SelectEverything(pAll);
        state.PauseTiming();
        pAll->m_SelectedList.RemoveAllSelected();
        state.ResumeTiming();
    }
}

// ---- Nudge (the right arrow key) and Undo

// The nudge as the view makes it, on the drawing alone: every selected item moved, one move
// record in the history.
void NudgeDrawing(COrvantaDoc& doc, CAllLayer* pAll)
{
    // The record carries the offset and the items it applied to, which is what Undo has to
    // reverse. It is passed on to the undo manager and not freed here.
    auto* pUndo = new CUndoMoveParam;
    pUndo->m_dOffsetX = kNudge;
    for (const CGExtItem& link : pAll->m_SelectedList) {
        link.m_pItem->Offset(kNudge, 0.0);
        pUndo->m_AffectedList.AddTail(link.m_pItem);
    }
    doc.GetUndoManager().AddUndo(pUndo);
}

void NudgeCommand(benchmark::State& state, int nPaths)
{
    COrvantaView* pView = PreparedView(nPaths, true);
    CAllLayer* pAll = pView->GetCurrentDrawing();
    // Read once before the loop: since each round undoes its move, every round is compared with
    // the same starting position.
    const double dLeft = FirstItemLeft(pAll);
    for (auto _ : state) {
        Session().Driver().PressKey(pView, VK_RIGHT);
        Session().Settle(pView, false);
        state.PauseTiming();
        if (FirstItemLeft(pAll) <= dLeft)
            state.SkipWithError("the arrow key did not move the selection");
        // Undo is called on the manager directly and outside the time, only to put the items back;
        // without it the drawing would drift 7.2 points to the right each round.
        pView->GetDocument()->GetUndoManager().Undo();
        Session().Settle(pView, false);
        state.ResumeTiming();
    }
}

void NudgeModel(benchmark::State& state, int nPaths)
{
    COrvantaDoc& doc = Session().ModelDoc(nPaths);
    CAllLayer* pAll = PreparedModel(nPaths, true);
    for (auto _ : state) {
        NudgeDrawing(doc, pAll);
        state.PauseTiming();
        // Takes the nudge back untimed, so every round moves the same items from the same place.
        doc.GetUndoManager().Undo();
        state.ResumeTiming();
    }
}

void UndoCommand(benchmark::State& state, int nPaths)
{
    COrvantaView* pView = PreparedView(nPaths, true);
    CAllLayer* pAll = pView->GetCurrentDrawing();
    const double dLeft = FirstItemLeft(pAll);
    for (auto _ : state) {
        // The nudge that gives Undo something to reverse, with its settling, is preparation. The
        // clock runs only for the Undo command and what follows from it.
        state.PauseTiming();
        Session().Driver().PressKey(pView, VK_RIGHT);
        Session().Settle(pView, false);
        state.ResumeTiming();
        Session().Command(ID_EDIT_UNDO);
        Session().Settle(pView, false);
        state.PauseTiming();
        if (FirstItemLeft(pAll) != dLeft)
            state.SkipWithError("Undo did not move the selection back");
        state.ResumeTiming();
    }
}

void UndoModel(benchmark::State& state, int nPaths)
{
    COrvantaDoc& doc = Session().ModelDoc(nPaths);
    CAllLayer* pAll = PreparedModel(nPaths, true);
    for (auto _ : state) {
        state.PauseTiming();
        // Makes one new move record per round, so the timed Undo has exactly that move to take
        // back and the items end where they began.
        NudgeDrawing(doc, pAll);
        state.ResumeTiming();
        doc.GetUndoManager().Undo();
    }
}

// ---- Save (into the file it came from)

void SaveCommand(benchmark::State& state, int nPaths)
{
    COrvantaView* pView = PreparedView(nPaths, true);
    // Must match the name that StepsFile builds, as Save writes to the file the drawing was opened
    // from: for 10000 paths that is steps_10000.vlm.
    const std::string path = Session().File("steps_" + std::to_string(nPaths) + ".vlm");
    for (auto _ : state) {
        state.PauseTiming();
        // With the old file gone, the check after the command proves that this round wrote one.
        // SaveModel removes its file as well, so both sides create a new file each time.
        std::filesystem::remove(path);
        state.ResumeTiming();
        Session().Command(ID_FILE_SAVE);
        Session().Settle(pView, false);
        state.PauseTiming();
        if (!std::filesystem::exists(path))
            state.SkipWithError("Save wrote no file");
        state.ResumeTiming();
    }
}

void SaveModel(benchmark::State& state, int nPaths)
{
    COrvantaDoc& doc = Session().ModelDoc(nPaths);
    // Called for its effect on the selection, so that both sides save with everything selected;
    // the returned drawing is not needed.
    PreparedModel(nPaths, true);
    // A name of its own keeps the model's output away from the generated drawing and from the
    // steps' copy.
    const std::string path = Session().File("model_" + std::to_string(nPaths) + ".vlm");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        state.ResumeTiming();
        if (!doc.OnSaveDocument(path.c_str()))
            state.SkipWithError("the drawing was not saved");
    }
}

// ---- Export PostScript: the Export dialog answered with the PostScript type, a folder and a
// name, against the exporter called with the same request.

void ExportCommand(benchmark::State& state, int nPaths)
{
    COrvantaView* pView = PreparedView(nPaths, true);
    const std::string name = "command_" + std::to_string(nPaths) + ".ps";
    const std::string path = Session().File(name);
    platform::ui::CTestDriver& driver = Session().Driver();
    for (auto _ : state) {
        // The answer runs later, while the command has the dialog open. Its captures are
        // references, which hold because the command finishes within the same round.
        driver.AnswerDialog([&](CWnd* pDialog) {
            // The combo box counts from 0, so the format number less one is the index.
            platform::ui::ChooseComboItem(pDialog, cmb1, kExportPostScript - 1);
            // An empty name makes File return the folder with a closing slash, so that folder and
            // file name fill their separate fields.
            driver.SetItemText(pDialog, edt2, Session().File("").c_str());
            driver.SetItemText(pDialog, edt1, name.c_str());
            driver.ClickButton(pDialog, IDOK);
        });
        Session().Command(ID_FILE_EXPORT);
        Session().Settle(pView, false);
        state.PauseTiming();
        // An answer still pending means that the dialog never came up; left in the queue, it would
        // be given to some later dialog.
        if (!std::filesystem::exists(path) || driver.PendingAnswers() != 0)
            state.SkipWithError("Export wrote no PostScript file");
        // The file is removed so that the next round's check cannot be satisfied by this round's
        // output.
        std::filesystem::remove(path);
        state.ResumeTiming();
    }
}

void ExportModel(benchmark::State& state, int nPaths)
{
    COrvantaDoc& doc = Session().ModelDoc(nPaths);
    PreparedModel(nPaths, true);
    const std::string name = "model_" + std::to_string(nPaths) + ".ps";
    // The request does not change between rounds, so it is filled once outside the timed loop;
    // only the exporter is made anew each time.
    PSExportRequest request;
    request.strPathName = Session().File(name).c_str();
    request.strFileTitle = name.c_str();
    request.nFormat = kExportPostScript;
    for (auto _ : state) {
        CPSExport exporter(request.strPathName);
        exporter.m_bCMYKImages = 1;
        if (!exporter.ExportPostScript(&doc, request))
            state.SkipWithError("the export failed");
    }
}

} // namespace

void RegisterScenarioBenchmarks(std::vector<benchratio::Comparison>& comparisons)
{
    struct Step {
        const char* pszName;
        void (*command)(benchmark::State&, int);
        void (*model)(benchmark::State&, int);
    };
    // Each row pairs a command with the model operation it is measured against. A new step needs
    // both functions, with the same selection prepared on each side.
    static const Step kSteps[] = {
        {"Open", OpenCommand, OpenModel},
        {"FullRepaint", RepaintCommandNone, RepaintModelNone},
        {"SelectAll", SelectAllCommand, SelectAllModel},
        {"FullRepaintSelected", RepaintCommandAll, RepaintModelAll},
        {"Nudge", NudgeCommand, NudgeModel},
        {"Undo", UndoCommand, UndoModel},
        {"Save", SaveCommand, SaveModel},
        {"ExportPostScript", ExportCommand, ExportModel},
    };
    for (const int nPaths : kDrawingSizes) {
        for (const Step& step : kSteps) {
            // BenchName gives names such as Open_Command_10k and Open_Command_100k. The growth
            // report pairs the sizes by that ending, and the comparison finds both benchmarks by
            // these same strings.
            const std::string command = BenchName(step.pszName, "Command", nPaths);
            const std::string model = BenchName(step.pszName, "Model", nPaths);
            // The function pointer and the size are captured by value, because the benchmarks run
            // after this function has returned.
            RegisterRounds(command, [fn = step.command, nPaths](benchmark::State& s) { fn(s, nPaths); });
            RegisterRounds(model, [fn = step.model, nPaths](benchmark::State& s) { fn(s, nPaths); });
            // A command passes up to 1.2 times its model: against a model of 10 ms it may take 12
            // ms.
            comparisons.push_back({command, model, kCommandLimit});
        }
    }
}

} // namespace appbench
