// CTemporaryOutput: an export's file, written under a temporary name beside the chosen one.
// Only Commit puts it under the chosen name; anything else (a failure, a write that throws)
// removes it, so the chosen name holds either the old file or a complete export. A chosen name
// that is a symbolic link keeps its link: the file it names is the one replaced.
#pragma once

#include "platform/core/file.h"
#include "platform/core/types.h"

#include <string>

class CTemporaryOutput {
public:
    explicit CTemporaryOutput(const std::string& strTarget);
    ~CTemporaryOutput();
    CTemporaryOutput(const CTemporaryOutput&) = delete;
    CTemporaryOutput& operator=(const CTemporaryOutput&) = delete;

    BOOL Open();
    CFile* File() { return &m_file; }
    // Syncs and closes the file (a failing sync or close throws like a failing write) and
    // renames it.
    BOOL Commit();

private:
    std::string m_strTarget;
    std::string m_strTemp;
    CBufferedFile m_file;
    BOOL m_bCommitted = FALSE;
};
