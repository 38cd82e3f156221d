// The program as a user runs it, inside the benchmark process: the application object started
// over a profile and data folder of its own, its main frame under the test driver (offscreen
// windows, scripted answers to every dialog), and the drawings the benchmarks work on,
// written once by the sample drawing builder. One session serves every benchmark of the run.
#pragma once

#include "tests/support/programrun.h"

#include <map>
#include <memory>
#include <string>

class CAllLayer;
class CMainFrame;
class COrvantaApp;
class COrvantaDoc;
class COrvantaView;

namespace platform::ui {
class CTestDriver;
}

namespace appbench {

class CProgramSession {
public:
    // The session of the run, started on first use.
    static CProgramSession& Get();
    // The end of the run: the program closed when it was started, its folder removed.
    static void Shutdown();
    ~CProgramSession();
    CProgramSession(const CProgramSession&) = delete;
    CProgramSession& operator=(const CProgramSession&) = delete;

    CMainFrame* Frame() const;
    platform::ui::CTestDriver& Driver() { return m_program.Driver(); }
    COrvantaApp& App() { return m_program.App(); }

    // The drawing of nPaths random paths as the sample drawing builder writes it (written on
    // first use); the steps' own copy, which Save overwrites.
    const std::string& DrawingFile(int nPaths);
    std::string StepsFile(int nPaths);
    // A file in the session's folder.
    std::string File(const std::string& name) const;

    // The frame's drawing of nPaths paths, opened through File Open on first use (another
    // size's drawing is closed first); its view is the active one.
    COrvantaView* StepsView(int nPaths);
    // Closes the steps' drawing with its window, when one is open, changes dropped.
    void CloseSteps();
    // Closes the active drawing window (its drawing marked unchanged first).
    void CloseActive();

    // The same drawing opened by the document alone, no window anywhere.
    COrvantaDoc& ModelDoc(int nPaths);

    // A menu command as the user chooses it, without the pending messages: the update
    // handlers the menu runs first, then the command to the frame when it is enabled; false
    // when it was not enabled.
    bool Command(unsigned nID);
    // The active drawing window's view, null when none.
    COrvantaView* ActiveView() const;

    // What the message loop does after every command before it waits: pending messages,
    // the repaint the command asked for (only when bRepaint: otherwise it is taken back, as
    // the full repaint is measured as a step of its own), and the idle pass that brings the
    // bars' buttons up to date.
    void Settle(COrvantaView* pView, bool bRepaint);
    // The idle pass alone.
    void IdlePass();

private:
    CProgramSession();
    static std::unique_ptr<CProgramSession>& Instance();
    void Start();
    // Closes the main frame as the user does and runs the exit step.
    void Stop();

    std::string m_folder;
    // The drawings written so far, by their number of paths.
    std::map<int, std::string> m_drawings;
    CProgramRun m_program;
    int m_nStepsPaths = 0;
    COrvantaDoc* m_pStepsDoc = nullptr;
    int m_nModelPaths = 0;
    std::unique_ptr<COrvantaDoc> m_pModelDoc;
};

// The drawing of a document (its current drawing).
CAllLayer* DrawingOf(COrvantaDoc& doc);
// Selects every item of the drawing's visible, unlocked layers, as Select All does.
void SelectEverything(CAllLayer* pAll);

} // namespace appbench
