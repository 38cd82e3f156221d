// An X server of the suite's own (Xvfb), optionally a window manager (openbox) on it, and
// real input through xdotool: key presses, typed text and mouse clicks arrive as X events,
// as a user's do. Windows are waited for by polling with a time limit, never by sleeping.
//
// The display is picked among VELLUMET_TEST_DISPLAYS ("first-last", e.g. "71-79") when set,
// else Xvfb picks a free one itself (-displayfd), so that parallel runs never collide.
#pragma once

#include "tests/realinput/childprocess.h"

#include <string>
#include <vector>

namespace realinput {

// The keysym of 中, the Chinese character the walks type.
constexpr char kChineseKeysym[] = "U4E2D";

struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
};

class CXSession {
public:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 1024;

    CXSession() = default;
    ~CXSession() { Stop(); }
    CXSession(const CXSession&) = delete;
    CXSession& operator=(const CXSession&) = delete;

    // Whether Xvfb, xdotool and xclip are on this machine (and openbox when bWindowManager).
    static bool ToolsPresent(bool bWindowManager);
    // Starts the server (and openbox); strLogFile takes their output. False when it could
    // not (the reason in Error()).
    bool Start(bool bWindowManager, const std::string& strLogFile);
    void Stop();
    const std::string& Display() const { return m_strDisplay; }
    const std::string& Error() const { return m_strError; }

    // Runs a shell command against this display; what it printed.
    std::string Run(const std::string& command, int* pExit = nullptr) const;
    // The newest visible window whose name matches the regular expression, waiting up to
    // nSeconds; empty when none came.
    std::string WaitForWindow(const std::string& strNamePattern, int nSeconds = 30) const;
    // The same window once it also holds the keyboard focus, for keys sent to it next; empty
    // when it never came or never took the keyboard.
    std::string WaitForWindowWithKeyboard(const std::string& strNamePattern, int nSeconds = 30) const;
    // Waits until no visible window's name matches; false when one still does.
    bool WaitForWindowGone(const std::string& strNamePattern, int nSeconds = 30) const;
    // Whether a visible window's name matches now.
    bool HasWindow(const std::string& strNamePattern) const;
    WindowGeometry Geometry(const std::string& strWindow) const;
    std::string FocusedWindowName() const;
    // Waits until the window (an X window's number) holds the keyboard focus; false when it
    // never did. Keys sent before reach whichever window had it.
    bool WaitForFocus(const std::string& strWindow, int nSeconds = 30) const;

    // The program's window that answers whether it is idle (a ping it answers once it has
    // handled every event before it and nothing more comes); none until set.
    void SetIdleWindow(const std::string& strWindow) { m_strIdleWindow = strWindow; }
    // Waits until the program has handled all input sent so far and painted what it did; true
    // at once without an idle window, false when the program never answered.
    bool WaitForIdle(int nSeconds = 120) const;
    // The text of the field that holds the keyboard, as a hand reads it back: Ctrl+A, Ctrl+C
    // and what the clipboard then holds, once the program has copied it. The text stays
    // selected, so that what is typed next replaces it.
    std::string FocusedFieldText() const;
    // Whether window a lies above window b on the screen (by the window manager's stacking
    // list, or without one by the order of the screen's top-level windows).
    bool IsAbove(const std::string& a, const std::string& b) const;

    // Real input: xdotool key names ("ctrl+a", "Return", "F9"), text typed character by
    // character (any Unicode character, through a spare key code), clicks at screen points.
    void Key(const std::string& strKeys) const;
    void Type(const std::string& strText) const;
    // xdotool's number for the right mouse button.
    static constexpr int kRightButton = 3;
    void Click(int x, int y, int nButton = 1) const;
    void DoubleClick(int x, int y) const;
    void MoveMouse(int x, int y) const;
    // Where the pointer is on the screen; false when xdotool could not say.
    bool PointerAt(int& x, int& y) const;
    void Drag(int x0, int y0, int x1, int y1) const;

    // The whole screen as a PNG file.
    bool Screenshot(const std::string& strFile) const;

    // Keys of their own for keysyms the keyboard lacks ("U4E2D" for 中, "Multi_key"), as a
    // keyboard with such keys has. Type and Key otherwise bind a spare key code for the moment
    // of each key and unbind it at once, and a program that reads the keyboard's new mapping
    // only after the unbinding gets a key without a character. False when the keyboard has no
    // spare keys for them or did not take them.
    bool GiveKeys(const std::vector<std::string>& keysyms) const;

private:
    // The keyboard's description as xkbcomp reads it from the server (through the file);
    // empty when it could not.
    std::string Keymap(const std::string& strFile) const;
    bool StartServer(int nDisplay, const std::string& strLogFile);

    CChildProcess m_server;
    CChildProcess m_windowManager;
    std::string m_strDisplay;
    std::string m_strError;
    std::string m_strIdleWindow;
    mutable unsigned m_nPings = 0;
};

// A shell word: the text in single quotes.
std::string Quoted(const std::string& text);

} // namespace realinput
