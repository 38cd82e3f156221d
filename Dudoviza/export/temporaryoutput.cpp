#include "Dudoviza/export/temporaryoutput.h"

#include "platform/core/savebeside.h"

#include <unistd.h>

#include <cstdio>

CTemporaryOutput::CTemporaryOutput(const std::string& strTarget)
    : m_strTarget(platform::ResolveSaveTarget(strTarget)), m_strTemp(m_strTarget + ".vellumet-" + std::to_string(::getpid()) + ".part")
{
}

CTemporaryOutput::~CTemporaryOutput()
{
    if (m_file.m_hFile != CFile::hFileNull)
        m_file.Abort();
    if (!m_bCommitted) {
        std::remove(m_strTemp.c_str());
    }
}

BOOL CTemporaryOutput::Open()
{
    return m_file.Open(m_strTemp.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
}

BOOL CTemporaryOutput::Commit()
{
    // On the disk before it replaces the old file, so that a crash leaves one of the two.
    m_file.Flush();
    m_file.Close();
    // A failed rename leaves its reason in errno for the caller's message.
    m_bCommitted = std::rename(m_strTemp.c_str(), m_strTarget.c_str()) == 0;
    return m_bCommitted;
}
