// Runs a shell command (an outside judge such as Ghostscript, tiffinfo or zint) and gives
// back what it printed on its standard output.
#pragma once

#include <string>

namespace testsupport {

// pExit, when given, receives the exit status (-1 when the command could not run).
std::string RunCommand(const std::string& command, int* pExit = nullptr);

} // namespace testsupport
