#include "tests/realinput/programsession.h"

#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace realinput {

namespace {

constexpr int kStartSeconds = 120;
constexpr int kFilePollMilliseconds = 100;
// The file is whole when its size has held for this many polls.
constexpr int kSteadyPolls = 5;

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
    const std::vector<std::string> environment = EnvironmentWith({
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
    });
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
    // A hand types once the window has the keyboard; until the X server has given it the
    // focus, keys go elsewhere. A window that never gets it fails the start.
    for (int i = 0; i < kStartSeconds * 1000 / kFilePollMilliseconds; ++i) {
        if (m_x.FocusedWindowName().rfind("Vellumet", 0) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(kFilePollMilliseconds));
    }
    m_strError = "the main window never got the keyboard focus";
    return false;
}

void CProgramSession::Stop()
{
    m_program.Stop();
    m_x.Stop();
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
    if (m_x.WaitForWindow(strDialogPattern).empty())
        return false;
    // The name field has the focus: its old text goes, the path comes.
    m_x.Key("ctrl+a");
    m_x.Type(strPath);
    m_x.Key("Return");
    return WaitForFile(strPath) && m_x.WaitForWindowGone(strDialogPattern);
}

bool CProgramSession::WaitForFile(const std::string& strPath, int nSeconds) const
{
    long long nLast = -1;
    int nSteady = 0;
    for (int i = 0; i < nSeconds * 1000 / kFilePollMilliseconds; ++i) {
        const long long nSize = FileSize(strPath);
        nSteady = nSize > 0 && nSize == nLast ? nSteady + 1 : 0;
        if (nSteady >= kSteadyPolls)
            return true;
        nLast = nSize;
        std::this_thread::sleep_for(std::chrono::milliseconds(kFilePollMilliseconds));
    }
    return false;
}

} // namespace realinput
