// Running outside programs: arguments reach the program as they are, exit codes and output
// come back, and a program that runs too long or is cancelled is ended with what it started.
#include "platform/core/processrunner.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::ProcessOutcome;
using platform::RunProcess;

TEST(ProcessRunner, ExitCodesOutputAndArgumentsAsGiven)
{
    struct Case {
        std::vector<std::string> argv;
        ProcessOutcome outcome;
        int nExitCode;
        std::string output;
    };
    const Case cases[] = {
        {{"true"}, ProcessOutcome::kExited, 0, ""},
        {{"false"}, ProcessOutcome::kExited, 1, ""},
        // No shell: quotes, spaces and dollars reach the program untouched.
        {{"printf", "%s|%s", "a b'c\"", "$HOME;*"}, ProcessOutcome::kExited, 0, "a b'c\"|$HOME;*"},
        {{"sh", "-c", "echo out; echo err >&2; exit 7"}, ProcessOutcome::kExited, 7, "out\nerr\n"},
        {{"sh", "-c", "kill -9 $$"}, ProcessOutcome::kSignalled, -1, ""},
    };
    for (const Case& c : cases) {
        auto result = RunProcess(c.argv);
        EXPECT_EQ(result.outcome, c.outcome) << c.argv[0];
        EXPECT_EQ(result.nExitCode, c.nExitCode) << c.argv[0];
        EXPECT_EQ(result.strOutput, c.output) << c.argv[0];
    }
}

TEST(ProcessRunner, AProgramThatCannotStartSaysWhy)
{
    for (const char* name : {"/no/such/program", "no-such-program-here", ""}) {
        auto result = RunProcess({name});
        EXPECT_EQ(result.outcome, ProcessOutcome::kNotStarted) << name;
        EXPECT_EQ(result.nErrno, ENOENT) << name;
        EXPECT_FALSE(result.Succeeded());
    }
    platform::ProcessOptions options;
    options.strWorkingFolder = "/no/such/folder";
    EXPECT_EQ(RunProcess({"true"}, options).outcome, ProcessOutcome::kNotStarted);
}

TEST(ProcessRunner, WorkingFolderAndOutputLimit)
{
    platform::ProcessOptions options;
    options.strWorkingFolder = "/";
    EXPECT_EQ(RunProcess({"pwd"}, options).strOutput, "/\n");

    options.nMaxOutput = 1000;
    auto result = RunProcess({"head", "-c", "300000", "/dev/zero"}, options);
    EXPECT_TRUE(result.Succeeded()); // the program is not blocked by what is dropped
    EXPECT_EQ(result.strOutput.size(), 1000u);
}

bool Gone(pid_t pid)
{
    // The orphan is reaped by whoever adopts it; give that a moment.
    for (int i = 0; i < 200; ++i) {
        if (kill(pid, 0) != 0 && errno == ESRCH)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(ProcessRunner, TimeLimitEndsTheProgramAndWhatItStarted)
{
    platform::ProcessOptions options;
    options.dwTimeLimit = 300;
    // The program starts a child that ignores SIGTERM and waits for it.
    auto result = RunProcess({"sh", "-c", "trap '' TERM; sleep 60 & echo $!; wait"}, options);
    EXPECT_EQ(result.outcome, ProcessOutcome::kTimedOut);
    ASSERT_FALSE(result.strOutput.empty());
    EXPECT_TRUE(Gone(std::stoi(result.strOutput)));
}

TEST(ProcessRunner, CancelEndsTheProgram)
{
    int nAsked = 0;
    platform::ProcessOptions options;
    options.isCancelled = [&] { return ++nAsked == 3; };
    options.nGracePeriod = 100;
    auto result = RunProcess({"sleep", "60"}, options);
    EXPECT_EQ(result.outcome, ProcessOutcome::kCancelled);
    EXPECT_EQ(nAsked, 3);
}

// A program that prints faster than its output is taken (here a reader that takes a
// millisecond a piece) never leaves the pipe empty: the time limit and the cancel test are
// still looked at on time, and end it long before it would end by itself.
TEST(ProcessRunner, AFloodOfOutputCannotHoldOffTheLooks)
{
    // 20 MB at 4 KB a millisecond would take five seconds.
    const std::vector<std::string> flood{"head", "-c", "20000000", "/dev/zero"};
    for (const bool bTimeLimit : {true, false}) {
        platform::ProcessOptions options;
        options.onOutput = [](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
        int nAsked = 0;
        if (bTimeLimit)
            options.dwTimeLimit = 300;
        else
            options.isCancelled = [&] { return ++nAsked == 10; };
        auto result = RunProcess(flood, options);
        EXPECT_EQ(result.outcome, bTimeLimit ? ProcessOutcome::kTimedOut : ProcessOutcome::kCancelled);
        EXPECT_LT(result.strOutput.size(), options.nMaxOutput + 1);
    }
}

// The program's state letter in /proc ('T' when stopped).
char ProgramState(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t at = text.rfind(')');
    return at == std::string::npos || at + 2 >= text.size() ? '?' : text[at + 2];
}

// Held while the cancel test is asked, the program is stopped at every look and goes on after
// each: it ends by itself.
TEST(ProcessRunner, HeldWhileTheCancelTestIsAsked)
{
    platform::ProcessOptions options;
    options.bHoldWhileAsking = TRUE;
    std::string pid;
    options.onOutput = [&](const std::string& text) { pid += text; };
    int nAsked = 0, nStopped = 0;
    options.isCancelled = [&] {
        if (pid.find('\n') != std::string::npos) {
            ++nAsked;
            nStopped += ProgramState(std::stoi(pid)) == 'T';
        }
        return false;
    };
    auto result = RunProcess({"sh", "-c", "echo $$; i=0; while [ $i -lt 20 ]; do i=$((i+1)); sleep 0.02; done"}, options);
    EXPECT_TRUE(result.Succeeded());
    EXPECT_GT(nAsked, 0);
    EXPECT_EQ(nStopped, nAsked);
}

} // namespace
