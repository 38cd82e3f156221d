#include "Dudoviza/export/temporaryoutput.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

CTemporaryOutput::CTemporaryOutput(const std::string& strTarget)
    : m_strTarget(strTarget), m_strTemp(strTarget + ".vellumet-" + std::to_string(::getpid()) + ".part")
{
}

CTemporaryOutput::~CTemporaryOutput()
{
    if (m_file.m_hFile != CFile::hFileNull)
        m_file.Abort();
    if (!m_bCommitted) {
        std::error_code ec;
        std::filesystem::remove(m_strTemp, ec);
    }
}

BOOL CTemporaryOutput::Open()
{
    return m_file.Open(m_strTemp.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
}

BOOL CTemporaryOutput::Commit()
{
    m_file.Close();
    std::error_code ec;
    std::filesystem::rename(m_strTemp, m_strTarget, ec);
    m_bCommitted = !ec;
    return m_bCommitted;
}
