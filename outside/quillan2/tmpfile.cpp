#include "outside/quillanrecords/tmpfile.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// mkstemp replaces the six X's with characters that make the name unique.
const char kTmpFilePattern[] = "/qtmpXXXXXX";

} // namespace

BOOL TMPFILE::CreateTmpFile(LPCTSTR lpszFolder)
{
    RemoveTmpFile();
    std::string path = std::string(lpszFolder ? lpszFolder : "") + kTmpFilePattern;
    const int fd = mkstemp(path.data());
    if (fd < 0)
        return FALSE;
    close(fd);
    m_strPath = path.c_str();
    return TRUE;
}

void TMPFILE::RemoveTmpFile()
{
    if (m_strPath.IsEmpty())
        return;
    std::remove(m_strPath.c_str());
    m_strPath.Empty();
}
