// Running an outside program and waiting for it: the program and its arguments go over as an
// argument vector (no shell, so no quoting and no word splitting of paths), the wait has a
// time limit and can be cancelled by the caller, and the caller learns how the program ended
// and what it printed.
//
// The program runs in a process group of its own, so that ending it (time limit, cancel) ends
// whatever it started too: the group gets SIGTERM, and SIGKILL when it has not ended after a
// grace period. Its standard input is /dev/null; its standard output and error are collected
// together, up to a limit.
#pragma once

#include "platform/core/types.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// How a run ended.
enum class ProcessOutcome {
    kExited,     // the program ended by itself; nExitCode holds its code
    kSignalled,  // the program was ended by a signal it did not ask for
    kTimedOut,   // the time limit passed; the program was ended
    kCancelled,  // the caller's cancel test answered true; the program was ended
    kNotStarted, // the program could not be started (nErrno says why)
};

constexpr DWORD kProcessNoTimeLimit = 0xFFFFFFFF;

struct ProcessOptions {
    // The folder the program starts in; empty keeps the caller's.
    std::string strWorkingFolder;
    // Milliseconds; kProcessNoTimeLimit waits for good.
    DWORD dwTimeLimit = kProcessNoTimeLimit;
    // Asked once a look at the program (every nPollInterval, whatever it prints); true ends
    // the program.
    std::function<bool()> isCancelled;
    // TRUE stops the program (SIGSTOP) while isCancelled is asked and lets it go on after, so
    // that what the test measures of its work (the files it writes) holds still meanwhile.
    // Only the program itself is held, not what it started.
    BOOL bHoldWhileAsking = FALSE;
    // Output beyond this many bytes is read and dropped, so a talkative program cannot block
    // on a full pipe nor fill the caller's memory.
    size_t nMaxOutput = 64 * 1024;
    // An upper bound for the program's address space in bytes; 0 sets none.
    unsigned long long nMemoryLimit = 0;
    // An upper bound for the size of any file the program writes (RLIMIT_FSIZE); 0 sets
    // none. A program that writes past it gets SIGXFSZ.
    unsigned long long nFileSizeLimit = 0;
    // Variables set (NAME, value) in the program's environment over the caller's.
    std::vector<std::pair<std::string, std::string>> environment;
    // Told each piece of output as it comes, before the limit of nMaxOutput applies.
    std::function<void(const std::string&)> onOutput;
    // FALSE runs the program in the caller's process group (a helper that is itself run by
    // RunProcess, so that ending the helper's group ends both).
    BOOL bOwnProcessGroup = TRUE;
    // Milliseconds between two looks at the program (has it ended, the time limit, the cancel
    // test). Output is read between them as it comes, but never for longer: a program that
    // floods its output cannot hold the looks off.
    int nPollInterval = 20;
    // Milliseconds between SIGTERM and SIGKILL when the program has to be ended.
    int nGracePeriod = 2000;
};

struct ProcessResult {
    ProcessOutcome outcome = ProcessOutcome::kNotStarted;
    int nExitCode = -1;   // kExited only
    int nSignal = 0;      // kSignalled only
    int nErrno = 0;       // kNotStarted only
    std::string strOutput; // standard output and error as they came, up to nMaxOutput

    // The program ended by itself with exit code 0.
    bool Succeeded() const { return outcome == ProcessOutcome::kExited && nExitCode == 0; }
};

// Runs argv[0] (looked up in PATH when it holds no slash) with argv as its arguments and
// waits for it as options say.
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

} // namespace platform
