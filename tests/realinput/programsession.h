// The real program, started as a user starts it: its own process on the suite's X server,
// with a fresh, empty home folder (no profile, no data folder, nothing cached), driven only
// by X input. The files it writes are judged by outside programs.
#pragma once

#include "tests/realinput/xsession.h"
#include "tests/support/tempdir.h"

#include <string>
#include <vector>

namespace realinput {

// The main window's name: the program's name and the drawing's.
constexpr char kMainWindowPattern[] = "^Vellumet";

class CProgramSession {
public:
    CProgramSession() = default;
    ~CProgramSession() { Stop(); }

    // Starts the X server (and openbox when bWindowManager) and the program with the
    // arguments of its command line (a drawing to open), and waits for its main window. False
    // with the reason in Error().
    bool Start(bool bWindowManager = false, const std::vector<std::string>& arguments = {});
    void Stop();

    CXSession& X() { return m_x; }
    const std::string& Error() const { return m_strError; }
    std::string File(const std::string& name) const { return m_dir.file(name); }
    // What the program printed (its standard output and error).
    std::string ProgramOutput() const;
    const std::string& MainWindow() const { return m_strMainWindow; }
    WindowGeometry MainGeometry() const { return m_x.Geometry(m_strMainWindow); }

    // A point of the main window, from its top left corner.
    void ClickMain(int dx, int dy, int nButton = 1) const;

    // Runs a dialog that asks for a file (Export, Save As): waits for it, types the path into
    // its name field and presses Return; then waits until the file exists and the dialog has
    // gone. False when the file never came.
    bool AnswerFileDialog(const std::string& strDialogPattern, const std::string& strPath);
    // Waits until the file exists and has stopped growing.
    bool WaitForFile(const std::string& strPath, int nSeconds = 60) const;

    // Whether a click on the main window's File menu opened its pop-up (the screen below the
    // menu's title changed); Escape closes a pop-up it opened.
    bool MainMenuOpensOnClick();
    // Clicks the close box the window manager draws in the middle of a window's title bar.
    void ClickFrameCloseBox(const std::string& strWindow);

private:
    testsupport::TempDir m_dir;
    CXSession m_x;
    CChildProcess m_program;
    std::string m_strMainWindow;
    std::string m_strError;
};

// A point of a window, from the top left corner of its client area.
struct Spot {
    int x, y;
};
// The names of the file dialogs (Save As, Open) and of the Print dialog.
constexpr char kFileDialogPattern[] = "^(Save As|Open|另存为|打开)$";
constexpr char kPrintDialogPattern[] = "^(Print|打印)$";

} // namespace realinput
