// A program the suite starts beside itself (the X server, the window manager, Vellumet): its
// own environment, its output into a file, and an end by its process id, never by name.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace realinput {

// The environment of this process with the given variables set (an empty value removes it).
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes);

class CChildProcess {
public:
    CChildProcess() = default;
    ~CChildProcess() { Stop(); }
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    // Starts argv[0] (searched in PATH) with the environment; its standard output and error go
    // into strOutputFile (appended). Descriptors without close-on-exec stay open in it.
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::string& strOutputFile);
    bool IsRunning();
    // Waits up to nMilliseconds for the program to end by itself; its exit status, or -1 when
    // it still runs or was ended by a signal.
    int WaitForExit(int nMilliseconds);
    // Asks it to end (SIGTERM), then ends it (SIGKILL) when it has not after a while.
    void Stop();
    // Holds it (SIGSTOP) and lets it go on (SIGCONT): held, it reads no input, as a busy
    // program reads none.
    void Pause();
    void Resume();

private:
    pid_t m_pid = -1;
    int m_nExit = -1;
};

} // namespace realinput
