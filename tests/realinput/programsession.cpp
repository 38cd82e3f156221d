#include "tests/realinput/programsession.h"

#include <QImage>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <thread>

namespace realinput {

namespace {

constexpr int kStartSeconds = 120;
constexpr int kFilePollMilliseconds = 100;
constexpr int kMillisecondsPerSecond = 1000;
// File > Exit by its menu's keys.
constexpr char kExitKeys[] = "alt+f x";
// The file is whole when its size has held for this many polls.
constexpr int kSteadyPolls = 5;
// The part of the main window below its File menu's title where the menu's pop-up opens.
constexpr int kPopupWidth = 240;
constexpr int kPopupHeight = 300;
// The window manager's close box lies this far left of the frame's right edge.
constexpr int kFrameCloseFromRight = 10;

// What the sanitizer build's crash report walks by (see Start).
constexpr char kCrashReportOptions[] = "fast_unwind_on_fatal=1";

// ":" and the value this process has for the variable; empty when it has none.
std::string InheritedOptions(const char* pszVariable)
{
    const char* pszValue = std::getenv(pszVariable);
    return pszValue != nullptr && *pszValue != '\0' ? std::string(":") + pszValue : std::string();
}

long long FileSize(const std::string& strPath)
{
    struct stat st {};
    return stat(strPath.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

} // namespace

bool CProgramSession::Start(bool bWindowManager, const std::vector<std::string>& arguments)
{
    if (!m_x.Start(bWindowManager, File("x.log"))) {
        m_strError = m_x.Error();
        return false;
    }
    const std::string home = File("home");
    mkdir(home.c_str(), 0700);
    // The session's own runtime folder, private as the desktop's is: without one Qt warns on
    // the error output, where the program must print nothing.
    const std::string runtime = File("runtime");
    mkdir(runtime.c_str(), 0700);
    std::map<std::string, std::string> variables = {
        {"DISPLAY", m_x.Display()},
        {"HOME", home},
        {"XDG_CONFIG_HOME", home + "/.config"},
        {"XDG_DATA_HOME", home + "/.local/share"},
        {"XDG_CACHE_HOME", home + "/.cache"},
        {"XDG_RUNTIME_DIR", runtime},
        {"QT_QPA_PLATFORM", "xcb"},
        // No input method: keys come as the X server sends them.
        {"QT_IM_MODULE", ""},
        {"XMODIFIERS", ""},
        // A crash in the sanitizer build reports the frames it can walk by their frame
        // pointers: the default walk reads the code at the crashing address first, and a call
        // through a broken pointer (pc 0x111, say) then ends the report with "nested bug" and
        // no frame at all. Options the run sets come after, and win.
        {"ASAN_OPTIONS", std::string(kCrashReportOptions) + InheritedOptions("ASAN_OPTIONS")},
    };
    for (const auto& [name, value] : m_programEnvironment)
        variables[name] = value;
    const std::vector<std::string> environment = EnvironmentWith(variables);
    std::vector<std::string> argv = {VELLUMET_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    if (!m_program.Start(argv, environment, File("program.log"))) {
        m_strError = "the program did not start";
        return false;
    }
    m_strMainWindow = m_x.WaitForWindow(kMainWindowPattern, kStartSeconds);
    if (m_strMainWindow.empty()) {
        m_strError = "no main window came:\n" + ProgramOutput();
        return false;
    }
    m_x.SetIdleWindow(m_strMainWindow);
    // A hand types once the window has the keyboard; until the X server has given it the
    // focus, keys go elsewhere. A window that never gets it fails the start.
    if (!m_x.WaitForFocus(m_strMainWindow, kStartSeconds)) {
        m_strError = "the main window never got the keyboard focus";
        return false;
    }
    // The program has opened what it was started with and painted it.
    if (!m_x.WaitForIdle()) {
        m_strError = "the program never became idle after it started";
        return false;
    }
    return true;
}

void CProgramSession::Stop()
{
    m_program.Stop();
    m_x.Stop();
}

bool CProgramSession::Quit()
{
    m_x.Key(kExitKeys);
    const bool bEnded = m_program.WaitForExit(kStartSeconds * kMillisecondsPerSecond) == 0;
    Stop();
    return bEnded;
}

std::string CProgramSession::ProgramOutput() const
{
    return testsupport::ReadFileBytes(File("program.log"));
}

void CProgramSession::ClickMain(int dx, int dy, int nButton) const
{
    const WindowGeometry g = MainGeometry();
    m_x.Click(g.x + dx, g.y + dy, nButton);
}

bool CProgramSession::AnswerFileDialog(const std::string& strDialogPattern, const std::string& strPath)
{
    const std::string dialog = m_x.WaitForWindow(strDialogPattern);
    // The name field has the focus as the dialog opens.
    if (dialog.empty() || !EnterPath(dialog, strPath))
        return false;
    m_x.Key("Return");
    return WaitForFile(strPath) && m_x.WaitForWindowGone(strDialogPattern);
}

bool CProgramSession::EnterPath(const std::string& strWindow, const std::string& strPath) const
{
    if (!m_x.WaitForFocus(strWindow)) {
        std::cerr << "the window " << strWindow << " never got the keyboard\n";
        return false;
    }
    // Its old text goes, the path comes.
    m_x.Key("ctrl+a");
    m_x.Type(strPath);
    const std::string field = m_x.FocusedFieldText();
    if (field != strPath) {
        std::cerr << "the field holds \"" << field << "\" where \"" << strPath << "\" was typed\n";
        return false;
    }
    return true;
}

bool CProgramSession::WaitForFile(const std::string& strPath, int nSeconds) const
{
    long long nLast = -1;
    int nSteady = 0;
    for (int i = 0; i < nSeconds * kMillisecondsPerSecond / kFilePollMilliseconds; ++i) {
        const long long nSize = FileSize(strPath);
        nSteady = nSize > 0 && nSize == nLast ? nSteady + 1 : 0;
        if (nSteady >= kSteadyPolls)
            return true;
        nLast = nSize;
        std::this_thread::sleep_for(std::chrono::milliseconds(kFilePollMilliseconds));
    }
    return false;
}

bool CProgramSession::MainMenuOpensOnClick()
{
    const std::string file = File("menustrip.png");
    const auto strip = [&] {
        const WindowGeometry g = MainGeometry();
        return m_x.Screenshot(file) ? QImage(QString::fromStdString(file)).copy(g.x, g.y, kPopupWidth, kPopupHeight)
                                    : QImage();
    };
    const QImage before = strip();
    ClickMain(kFileMenu.x, kFileMenu.y);
    // A pop-up the click opened has been painted once the program is idle.
    m_x.WaitForIdle();
    const QImage after = strip();
    const bool bOpened = before.isNull() || after.isNull() || before != after;
    if (bOpened)
        m_x.Key("Escape");
    return bOpened;
}

void CProgramSession::ClickFrameCloseBox(const std::string& strWindow)
{
    // The frame's extents: left, right, top, bottom.
    int nExtents[4] = {};
    const std::string out = m_x.Run("xprop -id " + strWindow + " _NET_FRAME_EXTENTS");
    if (const size_t at = out.find('='); at != std::string::npos) {
        std::string numbers = out.substr(at + 1);
        std::replace(numbers.begin(), numbers.end(), ',', ' ');
        std::istringstream in(numbers);
        for (int& n : nExtents)
            in >> n;
    }
    const WindowGeometry g = m_x.Geometry(strWindow);
    m_x.Click(g.x + g.width + nExtents[1] - kFrameCloseFromRight, g.y - nExtents[2] / 2);
}

void CProgramSession::Retype(const WindowGeometry& g, Spot field, const std::string& text) const
{
    m_x.Click(g.x + field.x, g.y + field.y);
    m_x.Key("End shift+Home");
    m_x.Type(text);
}

bool CProgramSession::Export(ExportType type, const std::string& name, int nDpi)
{
    // The Export dialog's fields, its list of file types and its Save button.
    constexpr Spot kFolder{240, 22};
    constexpr Spot kName{240, 52};
    constexpr Spot kTypeList{240, 81};
    constexpr Spot kResolution{120, 139};
    constexpr Spot kSave{351, 323};
    // What came before has been handled: F9 reaches the window that has the keys now.
    if (!m_x.WaitForIdle())
        return false;
    m_x.Key("F9");
    const std::string dialog = m_x.WaitForWindow(kExportDialog);
    if (dialog.empty() || !m_x.WaitForFocus(dialog))
        return false;
    const WindowGeometry g = m_x.Geometry(dialog);
    m_x.Click(g.x + kTypeList.x, g.y + kTypeList.y);
    // The list has opened once the program has taken the click; the keys choose in it.
    m_x.WaitForIdle();
    std::string keys = "Home";
    for (int i = 1; i < static_cast<int>(type); ++i)
        keys += " Down";
    m_x.Key(keys + " Return");
    // The folder and the name, each read back as typed.
    const auto retyped = [&](Spot field, const std::string& text) {
        Retype(g, field, text);
        const std::string shown = m_x.FocusedFieldText();
        if (shown != text)
            std::cerr << "the Export field holds \"" << shown << "\" where \"" << text << "\" was typed\n";
        return shown == text;
    };
    if (!retyped(kFolder, File("")) || !retyped(kName, name))
        return false;
    if (type == ExportType::Bmp)
        Retype(g, kResolution, std::to_string(nDpi));
    m_x.Click(g.x + kSave.x, g.y + kSave.y);
    return WaitForFile(File(name)) && m_x.WaitForWindowGone(kExportDialog);
}

bool CProgramSession::PrintToPdf(const std::string& name)
{
    // What came before (a dialog ending, a click) has been handled: the keys reach the window
    // that has them now.
    if (!m_x.WaitForIdle())
        return false;
    m_x.Key("ctrl+p");
    const std::string dialog = m_x.WaitForWindow(kPrintDialog);
    if (dialog.empty() || !m_x.WaitForFocus(dialog))
        return false;
    m_x.Key("Return");
    return AnswerFileDialog(kFileDialog, File(name)) && m_x.WaitForWindowGone(kPrintDialog);
}

} // namespace realinput
