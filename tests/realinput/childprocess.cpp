/*
 * Runs a child program in its own process group and ends it by signalling that group. Start builds
 * the argument and environment arrays and spawns the child. IsRunning does the reaping, and the
 * other members rely on it to set m_pid back to -1 once the child is gone, so that no signal goes
 * to a process id the system may have given out again.
 */
#include "tests/realinput/childprocess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace realinput {

namespace {

constexpr int kExitPollMilliseconds = 20;
constexpr int kTermGraceMilliseconds = 5000;

// The pointers lead into the strings themselves, so the vector must outlive the spawn call
// unchanged. The closing null ends the list for posix_spawnp.
std::vector<char*> PointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes)
{
    std::vector<std::string> result;
    for (char** p = environ; *p != nullptr; ++p) {
        const std::string entry(*p);
        const std::string name = entry.substr(0, entry.find('='));
        // A changed name is dropped here and added back below unless its value is empty, so no
        // inherited entry stands beside its replacement.
        if (changes.count(name) == 0)
            result.push_back(entry);
    }
    for (const auto& [name, value] : changes) {
        if (!value.empty())
            result.push_back(name + "=" + value);
    }
    return result;
}

bool CChildProcess::Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                          const std::string& strOutputFile)
{
    Stop();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, strOutputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    // File actions run in order: standard output must already be the file when standard error is
    // made a copy of it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> args = argv, env = environment;
    std::vector<char*> pArgs = PointersTo(args), pEnv = PointersTo(env);
    // A group of its own, so that the child's children go with it.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    const int nError = posix_spawnp(&m_pid, pArgs[0], &actions, &attr, pArgs.data(), pEnv.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error number, and m_pid can't be relied on after a failure.
    if (nError != 0)
        m_pid = -1;
    m_nExit = -1;
    return m_pid > 0;
}

bool CChildProcess::IsRunning()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    const pid_t done = waitpid(m_pid, &status, WNOHANG);
    if (done == 0)
        return true;
    // An exit status can be collected once, so it is kept for WaitForExit; death by a signal gives
    // -1.
    m_nExit = done == m_pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m_pid = -1;
    return false;
}

int CChildProcess::WaitForExit(int nMilliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMilliseconds);
    while (IsRunning()) {
        if (std::chrono::steady_clock::now() >= end)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(kExitPollMilliseconds));
    }
    return m_nExit;
}

void CChildProcess::Stop()
{
    if (!IsRunning())
        return;
    // A held program takes no SIGTERM until it goes on.
    Resume();
    kill(-m_pid, SIGTERM);
    // A child ended by SIGTERM itself also yields -1, the same as a timeout; m_pid tells the two
    // apart.
    if (WaitForExit(kTermGraceMilliseconds) >= 0 || m_pid <= 0)
        return;
    kill(-m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

void CChildProcess::Pause()
{
    if (IsRunning())
        kill(-m_pid, SIGSTOP);
}

void CChildProcess::Resume()
{
    if (IsRunning())
        kill(-m_pid, SIGCONT);
}

} // namespace realinput
