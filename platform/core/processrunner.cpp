#include "platform/core/processrunner.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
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

// Reads what is there without blocking; keeps at most nMax bytes in total, and tells the
// caller every piece.
void DrainOutput(int fd, std::string& out, const ProcessOptions& options)
{
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            return;
        if (options.onOutput)
            options.onOutput(std::string(buf, static_cast<size_t>(n)));
        size_t room = out.size() < options.nMaxOutput ? options.nMaxOutput - out.size() : 0;
        out.append(buf, std::min(room, static_cast<size_t>(n)));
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

// Watches the started program until it ends, the time passes or the caller cancels.
void WaitForProgram(pid_t pid, int outFd, const ProcessOptions& options, ProcessResult& result)
{
    fcntl(outFd, F_SETFL, fcntl(outFd, F_GETFL) | O_NONBLOCK);
    const auto start = ProcessClock::now();
    for (;;) {
        pollfd pfd{outFd, POLLIN, 0};
        poll(&pfd, 1, options.nPollInterval);
        DrainOutput(outFd, result.strOutput, options);
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            DrainOutput(outFd, result.strOutput, options);
            SetExitStatus(result, status);
            return;
        }
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(ProcessClock::now() - start);
        if (options.dwTimeLimit != kProcessNoTimeLimit && elapsed.count() >= options.dwTimeLimit) {
            EndProgram(pid, options);
            result.outcome = ProcessOutcome::kTimedOut;
            return;
        }
        if (options.isCancelled && options.isCancelled()) {
            EndProgram(pid, options);
            result.outcome = ProcessOutcome::kCancelled;
            return;
        }
    }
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
