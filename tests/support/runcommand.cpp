/*
 * Reads a shell command's output through a pipe until it ends, and only then closes the pipe,
 * which waits for the shell and yields its status.
 */
#include "tests/support/runcommand.h"

#include <cstdio>
#include <sys/wait.h>

namespace testsupport {

std::string RunCommand(const std::string& command, int* pExit)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        if (pExit != nullptr)
            *pExit = -1;
        return out;
    }
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
        out.append(buf, n);
    const int status = pclose(pipe);
    // A shell ended by a signal has no exit status and gives -1.
    if (pExit != nullptr)
        *pExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

} // namespace testsupport
