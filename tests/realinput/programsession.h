// The real program, started as a user starts it: its own process on the suite's X server,
// with a fresh, empty home folder (no profile, no data folder, nothing cached), driven only
// by X input. The files it writes are judged by outside programs.
#pragma once

#include "tests/realinput/xsession.h"
#include "tests/support/tempdir.h"

#include <map>
#include <string>
#include <vector>

namespace realinput {

// The main window's name: the program's name and the drawing's.
constexpr char kMainWindowPattern[] = "^Vellumet";

// A point of a window, from its top left corner.
struct Spot {
    int x, y;
};
// Points of the main window (1280 x 1024 without a window manager): tools of the Graphical
// bar, the Text bar's size box, the File menu, and paper well away from where panels open.
constexpr Spot kSelectTool{17, 60};
constexpr Spot kRectangleTool{90, 58};
constexpr Spot kPolygonTool{159, 58};
constexpr Spot kSpiralTool{183, 58};
constexpr Spot kFreehandTool{206, 58};
constexpr Spot kBezierTool{228, 58};
constexpr Spot kTextTool{248, 60};
constexpr Spot kSineTool{352, 58};
constexpr Spot kSizeBox{444, 28};
constexpr Spot kFileMenu{20, 7};
constexpr Spot kBlankPaper{150, 900};
// The names of the file chooser (Save As, Open, the printer's file) and of the Print and Export
// dialogs.
constexpr char kFileDialog[] = "^(Save As|Open|另存为|打开)$";
constexpr char kPrintDialog[] = "^(Print|打印)$";
constexpr char kExportDialog[] = "^(输出|Export)$";
// The Export dialog's file types, numbered in its list's order.
enum class ExportType { PostScript = 1, Eps = 2, Bmp = 4 };

class CProgramSession {
public:
    CProgramSession() = default;
    ~CProgramSession() { Stop(); }

    // Starts the X server (and openbox when bWindowManager) and the program with the
    // arguments of its command line (a drawing to open), and waits for its main window. False
    // with the reason in Error().
    bool Start(bool bWindowManager = false, const std::vector<std::string>& arguments = {});
    void Stop();
    // Ends the program as a user does, with File > Exit, when no drawing has changes to ask
    // about, then its X session (the home folder stays for the next Start); false when the
    // program did not end by itself, cleanly.
    bool Quit();

    CXSession& X() { return m_x; }
    const std::string& Error() const { return m_strError; }
    std::string File(const std::string& name) const { return m_dir.file(name); }
    // What the program printed (its standard output and error).
    std::string ProgramOutput() const;
    const std::string& MainWindow() const { return m_strMainWindow; }
    WindowGeometry MainGeometry() const { return m_x.Geometry(m_strMainWindow); }

    // A point of the main window, from its top left corner.
    void ClickMain(int dx, int dy, int nButton = 1) const;
    // Holds the program and lets it go on: while held it handles no input, as when it is busy,
    // and the X server queues what the user does meanwhile.
    void PauseProgram() { m_program.Pause(); }
    void ResumeProgram() { m_program.Resume(); }

    // Runs a dialog that asks for a file (Export, Save As): waits for it and for it to hold the
    // keyboard, types the path into its name field, reads it back and presses Return; then
    // waits until the file exists and the dialog has gone. False when the file never came.
    bool AnswerFileDialog(const std::string& strDialogPattern, const std::string& strPath);
    // Once the window holds the keyboard, replaces the text of its field that has the focus
    // with the path; false (the reason on the error output) when the field, read back, holds
    // something else.
    bool EnterPath(const std::string& strWindow, const std::string& strPath) const;
    // Waits until the program has handled every input sent so far and painted what it did;
    // false when it never did.
    bool WaitForIdle() const { return m_x.WaitForIdle(); }
    // Waits until the main window holds the keyboard (as it takes it back from a dialog that
    // went); false when it never did.
    bool WaitForMainFocus() const { return m_x.WaitForFocus(m_strMainWindow); }
    // Waits until the file exists and has stopped growing.
    bool WaitForFile(const std::string& strPath, int nSeconds = 60) const;

    // Whether a click on the main window's File menu opened its pop-up (the screen below the
    // menu's title changed); Escape closes a pop-up it opened.
    bool MainMenuOpensOnClick();
    // Clicks the close box the window manager draws in the middle of a window's title bar.
    void ClickFrameCloseBox(const std::string& strWindow);

    // Replaces the text of the field at a point of a window: the caret goes to its end and the
    // old text is selected back to its start with the keys every field knows.
    void Retype(const WindowGeometry& g, Spot field, const std::string& text) const;
    // File > Export (F9) into this session's folder, in a type picked from the dialog's list
    // with the keys, a picture at nDpi; false when no file came.
    bool Export(ExportType type, const std::string& name, int nDpi = 0);
    // File > Print (Ctrl+P) into a PDF file in this session's folder: the printer list offers
    // the file when no printer is set up, and OK asks for its name.
    bool PrintToPdf(const std::string& name);

    // A variable of the program's environment for the next Start, over the session's own
    // (QT_IM_MODULE=compose, for instance, to type through Qt's input method).
    void SetProgramEnvironment(const std::string& strName, const std::string& strValue)
    {
        m_programEnvironment[strName] = strValue;
    }

private:
    testsupport::TempDir m_dir;
    CXSession m_x;
    CChildProcess m_program;
    std::string m_strMainWindow;
    std::string m_strError;
    std::map<std::string, std::string> m_programEnvironment;
};

} // namespace realinput
