#include "tests/realinput/xsession.h"

#include "tests/support/runcommand.h"
#include "tests/support/tempdir.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace realinput {

namespace {

constexpr int kServerReadyMilliseconds = 20000;
constexpr int kWindowManagerReadySeconds = 60;
constexpr int kWindowManagerStarts = 3;
constexpr int kWindowPollMilliseconds = 50;
// Between keys: the program reads each key's events before the next arrives, as from a hand.
constexpr int kKeyDelayMilliseconds = 40;
constexpr char kPointerRest[] = "0.2";
constexpr int kDoubleClickGapMilliseconds = 40;
// The program's idle answer (platform/ui/idleanswer.h): the number asked, and as xprop shows
// the answer.
constexpr char kPingProperty[] = "_VELLUMET_PING";
constexpr char kPongProperty[] = "_VELLUMET_PONG";
constexpr char kPongShown[] = "_VELLUMET_PONG(CARDINAL) = ";
// The clipboard is read within this time, or the program holding it does not answer.
constexpr int kClipboardSeconds = 30;

bool ProgramPresent(const std::string& strName)
{
    int nExit = -1;
    testsupport::RunCommand("command -v " + strName + " >/dev/null 2>&1", &nExit);
    return nExit == 0;
}

// Reads the display number Xvfb writes when it is ready; -1 when it ended or took too long.
int ReadDisplayNumber(int fd)
{
    std::string text;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kServerReadyMilliseconds);
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, kWindowPollMilliseconds) <= 0)
            continue;
        char buf[32];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            return -1;
        text.append(buf, static_cast<size_t>(n));
        if (text.find('\n') != std::string::npos)
            return std::atoi(text.c_str());
    }
    return -1;
}

// The sections of the keyboard's description that xkbcomp writes: each runs from its header
// to a line of its own that closes it.
constexpr char kKeyCodesSection[] = "xkb_keycodes";
constexpr char kSymbolsSection[] = "xkb_symbols";
constexpr char kSectionClose[] = "\n};";

// Where the section's closing line starts (its newline); npos without the section.
size_t SectionEnd(const std::string& keymap, const char* pszSection)
{
    const size_t at = keymap.find(pszSection);
    return at == std::string::npos ? at : keymap.find(kSectionClose, at);
}

std::string Section(const std::string& keymap, const char* pszSection)
{
    const size_t begin = keymap.find(pszSection);
    const size_t end = SectionEnd(keymap, pszSection);
    return end == std::string::npos ? std::string() : keymap.substr(begin, end - begin);
}

// The text of each line of a section, without its indentation.
std::vector<std::string> SectionLines(const std::string& keymap, const char* pszSection)
{
    std::vector<std::string> lines;
    std::istringstream in(Section(keymap, pszSection));
    for (std::string line; std::getline(in, line);) {
        const size_t text = line.find_first_not_of(' ');
        if (text != std::string::npos)
            lines.push_back(line.substr(text));
    }
    return lines;
}

// The name between the first pair of angle brackets at or after from ("<I230>" gives "I230").
std::string KeyName(const std::string& line, size_t from = 0)
{
    const size_t open = line.find('<', from);
    const size_t close = open == std::string::npos ? open : line.find('>', open);
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

// The keys the keyboard names but gives no symbols, lowest key code first. The server's own
// keyboard gives symbols to nearly every key code (the media keys up to 255 among them), so
// the keys are looked for rather than assumed.
std::vector<std::string> SpareKeys(const std::string& keymap)
{
    // "<I230> = 230;" names a key code; "alias <MENU> = <COMP>;" gives a key a second name.
    std::map<int, std::string> named;
    std::map<std::string, std::string> aliases;
    for (const std::string& line : SectionLines(keymap, kKeyCodesSection)) {
        const size_t equals = line.find('=');
        if (line.rfind("alias", 0) == 0 && equals != std::string::npos)
            aliases[KeyName(line)] = KeyName(line, equals);
        else if (line.front() == '<' && equals != std::string::npos)
            named[std::atoi(line.c_str() + equals + 1)] = KeyName(line);
    }
    std::set<std::string> used;
    for (const std::string& line : SectionLines(keymap, kSymbolsSection)) {
        if (line.rfind("key", 0) != 0)
            continue;
        const std::string name = KeyName(line);
        const auto alias = aliases.find(name);
        used.insert(alias != aliases.end() ? alias->second : name);
    }
    std::vector<std::string> spare;
    for (const auto& [nKeyCode, name] : named)
        if (used.count(name) == 0)
            spare.push_back(name);
    return spare;
}

// Whether a key of the keyboard carries the keysym: a word of a key's list of symbols.
bool IsKeyOf(const std::string& keymap, const std::string& keysym)
{
    const std::string symbols = Section(keymap, kSymbolsSection);
    const auto isSeparator = [](char c) { return c == ' ' || c == ',' || c == '[' || c == ']'; };
    for (size_t at = symbols.find(keysym); at != std::string::npos; at = symbols.find(keysym, at + 1)) {
        const size_t after = at + keysym.size();
        if (at > 0 && isSeparator(symbols[at - 1]) && after < symbols.size() && isSeparator(symbols[after]))
            return true;
    }
    return false;
}

} // namespace

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

bool CXSession::ToolsPresent(bool bWindowManager)
{
    return ProgramPresent("Xvfb") && ProgramPresent("xdotool") && ProgramPresent("xclip") &&
           (!bWindowManager || ProgramPresent("openbox"));
}

bool CXSession::StartServer(int nDisplay, const std::string& strLogFile)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    // The write end goes to Xvfb, which writes the display number there when it is ready.
    fcntl(fds[1], F_SETFD, 0);
    std::vector<std::string> argv = {"Xvfb"};
    if (nDisplay >= 0)
        argv.push_back(":" + std::to_string(nDisplay));
    const std::string screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
    // No auto-repeat: on a loaded machine xdotool's release of a key can come later than the
    // server's repeat delay, and the key would be typed again, as no hand does.
    // No reset when the last client leaves: the keys given to the keyboard before the program
    // starts (or between two programs) stay, as a user's keyboard keeps its keys.
    argv.insert(argv.end(), {"-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-r",
                             "-noreset"});
    const bool bStarted = m_server.Start(argv, EnvironmentWith({}), strLogFile);
    close(fds[1]);
    const int nReady = bStarted ? ReadDisplayNumber(fds[0]) : -1;
    close(fds[0]);
    if (nReady < 0) {
        m_server.Stop();
        return false;
    }
    m_strDisplay = ":" + std::to_string(nReady);
    return true;
}

bool CXSession::Start(bool bWindowManager, const std::string& strLogFile)
{
    Stop();
    bool bStarted = false;
    if (const char* pszRange = std::getenv("VELLUMET_TEST_DISPLAYS"); pszRange != nullptr && *pszRange != '\0') {
        int nFirst = -1, nLast = -1;
        char dash = 0;
        std::istringstream in(pszRange);
        in >> nFirst >> dash >> nLast;
        for (int n = nFirst; n >= 0 && n <= nLast && !bStarted; ++n) {
            // A display another server holds is passed over (its lock file says so).
            if (access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) == 0)
                continue;
            bStarted = StartServer(n, strLogFile);
        }
    } else {
        bStarted = StartServer(-1, strLogFile);
    }
    if (!bStarted) {
        m_strError = "no X server could be started";
        return false;
    }
    if (!bWindowManager)
        return true;
    // Openbox is ready when it has claimed the screen. On a loaded machine it has been seen to
    // end before it claimed it; it is started again then, within the same time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kWindowManagerReadySeconds);
    int nStarts = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (!m_windowManager.IsRunning()) {
            if (nStarts == kWindowManagerStarts)
                break;
            ++nStarts;
            m_windowManager.Start({"openbox"}, EnvironmentWith({{"DISPLAY", m_strDisplay}}), strLogFile);
        }
        if (Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(kWindowPollMilliseconds));
    }
    m_strError = "openbox did not start (started " + std::to_string(nStarts) + " times):\n" +
                 testsupport::ReadFileBytes(strLogFile);
    return false;
}

void CXSession::Stop()
{
    m_windowManager.Stop();
    m_server.Stop();
    m_strDisplay.clear();
}

std::string CXSession::Run(const std::string& command, int* pExit) const
{
    return testsupport::RunCommand("DISPLAY=" + m_strDisplay + " " + command + " 2>/dev/null", pExit);
}

std::string CXSession::WaitForWindow(const std::string& strNamePattern, int nSeconds) const
{
    const std::string out = Run("timeout " + std::to_string(nSeconds) + " xdotool search --sync --onlyvisible --name " +
                                Quoted(strNamePattern));
    std::istringstream lines(out);
    std::string line, last;
    while (std::getline(lines, line)) {
        if (!line.empty())
            last = line;
    }
    return last;
}

std::string CXSession::WaitForWindowWithKeyboard(const std::string& strNamePattern, int nSeconds) const
{
    const std::string window = WaitForWindow(strNamePattern, nSeconds);
    return !window.empty() && WaitForFocus(window, nSeconds) ? window : std::string();
}

bool CXSession::WaitForWindowGone(const std::string& strNamePattern, int nSeconds) const
{
    for (int i = 0; i < nSeconds * 1000 / kWindowPollMilliseconds; ++i) {
        if (!HasWindow(strNamePattern))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(kWindowPollMilliseconds));
    }
    return false;
}

bool CXSession::HasWindow(const std::string& strNamePattern) const
{
    return !Run("xdotool search --onlyvisible --name " + Quoted(strNamePattern)).empty();
}

WindowGeometry CXSession::Geometry(const std::string& strWindow) const
{
    // xwininfo gives the client area's place on the screen also inside a window manager's frame.
    WindowGeometry g;
    std::istringstream lines(Run("xwininfo -id " + strWindow));
    std::string line;
    while (std::getline(lines, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string name = line.substr(0, colon);
        const int value = std::atoi(line.c_str() + colon + 1);
        if (name.find("Absolute upper-left X") != std::string::npos)
            g.x = value;
        else if (name.find("Absolute upper-left Y") != std::string::npos)
            g.y = value;
        else if (name.find("Width") != std::string::npos)
            g.width = value;
        else if (name.find("Height") != std::string::npos)
            g.height = value;
    }
    return g;
}

std::string CXSession::FocusedWindowName() const
{
    std::string name = Run("xdotool getwindowfocus getwindowname");
    while (!name.empty() && name.back() == '\n')
        name.pop_back();
    return name;
}

bool CXSession::WaitForFocus(const std::string& strWindow, int nSeconds) const
{
    const unsigned long id = std::stoul("0" + strWindow);
    for (int i = 0; i < nSeconds * 1000 / kWindowPollMilliseconds; ++i) {
        if (std::stoul("0" + Run("xdotool getwindowfocus")) == id)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(kWindowPollMilliseconds));
    }
    return false;
}

bool CXSession::WaitForIdle(int nSeconds) const
{
    if (m_strIdleWindow.empty())
        return true;
    const std::string number = std::to_string(++m_nPings);
    Run("xprop -id " + m_strIdleWindow + " -f " + kPingProperty + " 32c -set " + kPingProperty + " " + number);
    const std::string answered = kPongShown + number;
    for (int i = 0; i < nSeconds * 1000 / kWindowPollMilliseconds; ++i) {
        if (Run("xprop -id " + m_strIdleWindow + " " + kPongProperty).rfind(answered + "\n", 0) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(kWindowPollMilliseconds));
    }
    return false;
}

std::string CXSession::FocusedFieldText() const
{
    Key("ctrl+a ctrl+c");
    if (!WaitForIdle())
        return std::string();
    return Run("timeout " + std::to_string(kClipboardSeconds) + " xclip -o -selection clipboard -t UTF8_STRING");
}

bool CXSession::IsAbove(const std::string& a, const std::string& b) const
{
    const unsigned long idA = std::stoul(a), idB = std::stoul(b);
    // Bottom to top.
    std::vector<unsigned long> order;
    const std::string stacking = Run("xprop -root _NET_CLIENT_LIST_STACKING");
    if (const size_t hash = stacking.find('#'); hash != std::string::npos) {
        std::istringstream ids(stacking.substr(hash + 1));
        std::string id;
        while (std::getline(ids, id, ','))
            order.push_back(std::stoul(id, nullptr, 16));
    } else {
        // xwininfo lists the top-level windows top first.
        std::istringstream lines(Run("xwininfo -root -children"));
        std::string line;
        while (std::getline(lines, line)) {
            const size_t pos = line.find("0x");
            if (pos != std::string::npos && line.find('"') != std::string::npos)
                order.insert(order.begin(), std::stoul(line.substr(pos), nullptr, 16));
        }
    }
    int nA = -1, nB = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == idA)
            nA = static_cast<int>(i);
        if (order[i] == idB)
            nB = static_cast<int>(i);
    }
    return nA >= 0 && nB >= 0 && nA > nB;
}

void CXSession::Key(const std::string& strKeys) const
{
    Run("xdotool key --delay " + std::to_string(kKeyDelayMilliseconds) + " " + strKeys);
}

void CXSession::Type(const std::string& strText) const
{
    Run("xdotool type --delay " + std::to_string(kKeyDelayMilliseconds * 2) + " -- " + Quoted(strText));
}

void CXSession::Click(int x, int y, int nButton) const
{
    // The pointer rests a moment before the press, as a hand's does: a menu marks the item under
    // it only once it has seen the pointer there.
    Run("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " sleep " + kPointerRest +
        " click " + std::to_string(nButton));
}

void CXSession::DoubleClick(int x, int y) const
{
    // The program has seen the pointer there before the clicks, which come closer together
    // than any double-click time even when xdotool waits its turn on a busy machine.
    MoveMouse(x, y);
    WaitForIdle();
    Run(std::string("xdotool sleep ") + kPointerRest + " click --repeat 2 --delay " +
        std::to_string(kDoubleClickGapMilliseconds) + " 1");
}

void CXSession::MoveMouse(int x, int y) const
{
    Run("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y));
}

bool CXSession::PointerAt(int& x, int& y) const
{
    // "x:640 y:512 screen:0 window:4194310"
    return std::sscanf(Run("xdotool getmouselocation").c_str(), "x:%d y:%d", &x, &y) == 2;
}

void CXSession::Drag(int x0, int y0, int x1, int y1) const
{
    // A hand's drag: press, rest, move in steps, rest, release; the program sees each step
    // before the next comes.
    const std::string rest = std::string(" sleep ") + kPointerRest;
    Run("xdotool mousemove --sync " + std::to_string(x0) + " " + std::to_string(y0) + rest + " mousedown 1" + rest);
    WaitForIdle();
    Run("xdotool mousemove --sync " + std::to_string((x0 + x1) / 2) + " " + std::to_string((y0 + y1) / 2) + rest);
    WaitForIdle();
    Run("xdotool mousemove --sync " + std::to_string(x1) + " " + std::to_string(y1) + rest);
    WaitForIdle();
    Run("xdotool mouseup 1");
}

bool CXSession::Screenshot(const std::string& strFile) const
{
    int nExit = -1;
    Run("import -window root " + Quoted(strFile), &nExit);
    return nExit == 0;
}

std::string CXSession::Keymap(const std::string& strFile) const
{
    int nExit = -1;
    Run("xkbcomp -xkb " + m_strDisplay + " " + Quoted(strFile), &nExit);
    return nExit == 0 ? testsupport::ReadFileBytes(strFile) : std::string();
}

bool CXSession::GiveKeys(const std::vector<std::string>& keysyms) const
{
    const testsupport::TempDir dir;
    const std::string file = dir.file("keymap.xkb");
    const std::string keymap = Keymap(file);
    const std::vector<std::string> spare = SpareKeys(keymap);
    const size_t symbolsEnd = SectionEnd(keymap, kSymbolsSection);
    if (symbolsEnd == std::string::npos || spare.size() < keysyms.size())
        return false;
    // At the section's end: a later definition of a key is the one the keyboard keeps.
    std::string keys;
    for (size_t i = 0; i < keysyms.size(); ++i)
        keys += "    key <" + spare[i] + "> { [ " + keysyms[i] + " ] };\n";
    std::ofstream(file) << keymap.substr(0, symbolsEnd + 1) << keys << keymap.substr(symbolsEnd + 1);
    int nExit = -1;
    Run("xkbcomp " + Quoted(file) + " " + m_strDisplay, &nExit);
    // What the server took, as it reads its keyboard back.
    const std::string given = nExit == 0 ? Keymap(file) : std::string();
    return std::all_of(keysyms.begin(), keysyms.end(),
                       [&](const std::string& keysym) { return IsKeyOf(given, keysym); });
}

} // namespace realinput
