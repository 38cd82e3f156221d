#include "platform/core/processrunner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

using ProcessClock = std::chrono::steady_clock;

// Both ends of a pipe, closed on exec so that only the descriptors the child keeps on
// purpose survive into the program.
struct RunnerPipe {
    int fd[2] = {-1, -1};
    bool Open() { return pipe2(fd, O_CLOEXEC) == 0; }
    void Close(int i)
    {
        if (fd[i] >= 0)
            close(fd[i]);
        fd[i] = -1;
    }
    ~RunnerPipe()
    {
        Close(0);
        Close(1);
    }
};

// The child between fork and exec: only async-signal-safe calls. Reports a failure as its
// errno through the report pipe, which exec closes on success.
[[noreturn]] void RunChild(char* const* argv, char* const* envp, const ProcessOptions& options, int outFd, int reportFd)
{
    if (options.bOwnProcessGroup)
        setpgid(0, 0);
    // The program must not outlive whoever waits for it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (options.nMemoryLimit != 0) {
        rlimit limit{options.nMemoryLimit, options.nMemoryLimit};
        setrlimit(RLIMIT_AS, &limit);
    }
    if (options.nFileSizeLimit != 0) {
        rlimit limit{options.nFileSizeLimit, options.nFileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    int nullFd = open("/dev/null", O_RDONLY);
    if (nullFd >= 0)
        dup2(nullFd, STDIN_FILENO);
    dup2(outFd, STDOUT_FILENO);
    dup2(outFd, STDERR_FILENO);
    if (!options.strWorkingFolder.empty() && chdir(options.strWorkingFolder.c_str()) != 0) {
        int err = errno;
        (void)!write(reportFd, &err, sizeof err);
        _exit(127);
    }
    execvpe(argv[0], argv, envp);
    int err = errno;
    (void)!write(reportFd, &err, sizeof err);
    _exit(127);
}

// The size of one read from the program's output.
constexpr size_t kReadPiece = 4096;
// How often a round looks whether the program has ended, where the system cannot say so at
// once (no pidfd).
constexpr int kExitLookMilliseconds = 1;

// Keeps a piece of output (at most nMaxOutput bytes in all) and tells the caller of it.
void TakeOutput(const char* p, size_t n, std::string& out, const ProcessOptions& options)
{
    if (options.onOutput)
        options.onOutput(std::string(p, n));
    const size_t room = out.size() < options.nMaxOutput ? options.nMaxOutput - out.size() : 0;
    out.append(p, std::min(room, n));
}

int MillisecondsUntil(ProcessClock::time_point when)
{
    const auto now = ProcessClock::now();
    if (when <= now)
        return 0;
    // Rounded up, so that a wait never ends just before its time and spins.
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(when - now).count());
}

// Whether the program has ended, without reaping it.
bool HasEnded(pid_t pid)
{
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// The program's output pipe and, where the system has them, a descriptor that becomes
// readable when the program ends.
struct ProgramWatch {
    pid_t pid = -1;
    int outFd = -1;
    int exitFd = -1;
    bool bOutputOpen = true;
};

// Reads the program's output as it comes until the time given, and no longer however much
// it prints; returns early when the program has ended.
void ReadOutputUntil(ProgramWatch& watch, ProcessClock::time_point until, ProcessResult& result,
                     const ProcessOptions& options)
{
    char buf[kReadPiece];
    for (;;) {
        pollfd fds[2];
        nfds_t nFds = 0;
        if (watch.bOutputOpen)
            fds[nFds++] = pollfd{watch.outFd, POLLIN, 0};
        if (watch.exitFd >= 0)
            fds[nFds++] = pollfd{watch.exitFd, POLLIN, 0};
        int nWait = MillisecondsUntil(until);
        if (watch.exitFd < 0 && !watch.bOutputOpen)
            nWait = std::min(nWait, kExitLookMilliseconds);
        const int nReady = poll(fds, nFds, nWait);
        if (nReady < 0 && errno == EINTR)
            continue;
        if (nReady <= 0) {
            if (watch.exitFd < 0 && !watch.bOutputOpen && MillisecondsUntil(until) > 0 && !HasEnded(watch.pid))
                continue;
            return;
        }
        if (watch.exitFd >= 0 && (fds[nFds - 1].revents & POLLIN) != 0)
            return;
        const ssize_t n = read(watch.outFd, buf, sizeof buf);
        if (n > 0)
            TakeOutput(buf, static_cast<size_t>(n), result.strOutput, options);
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            watch.bOutputOpen = false;
        if (MillisecondsUntil(until) == 0)
            return;
    }
}

// What is left in the pipe once the program has ended; what it started may still write, so
// this too stops at a round's length.
void ReadRemainingOutput(ProgramWatch& watch, ProcessResult& result, const ProcessOptions& options)
{
    const auto until = ProcessClock::now() + std::chrono::milliseconds(options.nPollInterval);
    char buf[kReadPiece];
    while (watch.bOutputOpen && ProcessClock::now() < until) {
        const ssize_t n = read(watch.outFd, buf, sizeof buf);
        if (n > 0)
            TakeOutput(buf, static_cast<size_t>(n), result.strOutput, options);
        else if (n == 0 || errno != EINTR)
            return;
    }
}

// The caller's environment with the options' variables set over it, as strings for exec.
std::vector<std::string> ProgramEnvironment(const ProcessOptions& options)
{
    std::vector<std::string> env;
    for (char** p = environ; p != nullptr && *p != nullptr; ++p) {
        const std::string entry = *p;
        const std::string name = entry.substr(0, entry.find('='));
        bool bReplaced = false;
        for (const auto& [strName, strValue] : options.environment)
            bReplaced = bReplaced || strName == name;
        if (!bReplaced)
            env.push_back(entry);
    }
    for (const auto& [strName, strValue] : options.environment)
        env.push_back(strName + "=" + strValue);
    return env;
}

void SignalProgram(pid_t pid, bool bGroup, int nSignal)
{
    if (bGroup)
        kill(-pid, nSignal);
    else
        kill(pid, nSignal);
}

// Ends the program: SIGTERM, then SIGKILL after the grace period; reaps it.
void EndProgram(pid_t pid, const ProcessOptions& options)
{
    SignalProgram(pid, options.bOwnProcessGroup, SIGTERM);
    auto deadline = ProcessClock::now() + std::chrono::milliseconds(options.nGracePeriod);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (ProcessClock::now() >= deadline) {
            SignalProgram(pid, options.bOwnProcessGroup, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        usleep(10 * 1000);
    }
    // What the program started in its group goes too, even when the program itself obeyed.
    if (options.bOwnProcessGroup)
        kill(-pid, SIGKILL);
}

void SetExitStatus(ProcessResult& result, int status)
{
    if (WIFEXITED(status)) {
        result.outcome = ProcessOutcome::kExited;
        result.nExitCode = WEXITSTATUS(status);
    } else {
        result.outcome = ProcessOutcome::kSignalled;
        result.nSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
}

// Stops the program and waits until it has stopped; false when it ended instead (status then
// says how).
bool HoldProgram(pid_t pid, int& status)
{
    kill(pid, SIGSTOP);
    for (;;) {
        const pid_t nWaited = waitpid(pid, &status, WUNTRACED);
        if (nWaited == pid)
            return WIFSTOPPED(status);
        if (nWaited < 0 && errno != EINTR) {
            // Not ours to wait for any more: taken as ended by a signal.
            status = SIGKILL;
            return false;
        }
    }
}

// Asks the caller's cancel test, the program held meanwhile when the options say so. An
// answer of true leaves SIGTERM waiting for the program before it goes on, so that a held
// program does nothing more. False with bEnded when the program ended before it was held.
bool AskCancelled(pid_t pid, const ProcessOptions& options, int& status, bool& bEnded)
{
    bEnded = false;
    if (!options.isCancelled)
        return false;
    if (!options.bHoldWhileAsking)
        return options.isCancelled();
    if (!HoldProgram(pid, status)) {
        bEnded = true;
        return false;
    }
    const bool bCancelled = options.isCancelled();
    if (bCancelled)
        kill(pid, SIGTERM);
    kill(pid, SIGCONT);
    return bCancelled;
}

void FinishEnded(ProgramWatch& watch, int status, ProcessResult& result, const ProcessOptions& options)
{
    ReadRemainingOutput(watch, result, options);
    SetExitStatus(result, status);
}

// Watches the started program until it ends, the time passes or the caller cancels; between
// two looks it reads what the program prints.
void WaitForProgram(pid_t pid, int outFd, const ProcessOptions& options, ProcessResult& result)
{
    fcntl(outFd, F_SETFL, fcntl(outFd, F_GETFL) | O_NONBLOCK);
    ProgramWatch watch;
    watch.pid = pid;
    watch.outFd = outFd;
    watch.exitFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    const auto start = ProcessClock::now();
    for (;;) {
        ReadOutputUntil(watch, ProcessClock::now() + std::chrono::milliseconds(options.nPollInterval), result, options);
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            FinishEnded(watch, status, result, options);
            break;
        }
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(ProcessClock::now() - start);
        if (options.dwTimeLimit != kProcessNoTimeLimit && elapsed.count() >= options.dwTimeLimit) {
            EndProgram(pid, options);
            result.outcome = ProcessOutcome::kTimedOut;
            break;
        }
        bool bEnded = false;
        const bool bCancelled = AskCancelled(pid, options, status, bEnded);
        if (bEnded) {
            FinishEnded(watch, status, result, options);
            break;
        }
        if (bCancelled) {
            EndProgram(pid, options);
            result.outcome = ProcessOutcome::kCancelled;
            break;
        }
    }
    if (watch.exitFd >= 0)
        close(watch.exitFd);
}

} // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options)
{
    ProcessResult result;
    if (argv.empty() || argv[0].empty()) {
        result.nErrno = ENOENT;
        return result;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // Made before fork: the child may only make async-signal-safe calls.
    const std::vector<std::string> environment = ProgramEnvironment(options);
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    RunnerPipe output;
    RunnerPipe report;
    if (!output.Open() || !report.Open()) {
        result.nErrno = errno;
        return result;
    }
    pid_t pid = fork();
    if (pid < 0) {
        result.nErrno = errno;
        return result;
    }
    if (pid == 0)
        RunChild(args.data(), envp.data(), options, output.fd[1], report.fd[1]);
    output.Close(1);
    report.Close(1);

    // Exec closes the report pipe: nothing to read means the program runs.
    int childErr = 0;
    ssize_t nReport;
    do {
        nReport = read(report.fd[0], &childErr, sizeof childErr);
    } while (nReport < 0 && errno == EINTR);
    if (nReport == static_cast<ssize_t>(sizeof childErr)) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.nErrno = childErr;
        return result;
    }
    WaitForProgram(pid, output.fd[0], options, result);
    return result;
}

} // namespace platform
