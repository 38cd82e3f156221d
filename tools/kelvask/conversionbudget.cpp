#include "tools/kelvask/conversionbudget.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// A file takes at least a block of the disk, however small.
constexpr uint64_t kBlockBytes = 4096;

} // namespace

bool CConversionBudget::Take(uint64_t nBytes)
{
    if (nBytes > Left())
        return false;
    m_nTaken += nBytes;
    return true;
}

bool CConversionBudget::MeasureFolder(const std::string& strFolder)
{
    m_nFolder = FolderBytes(strFolder);
    return InUse() <= m_nLimit;
}

uint64_t FolderBytes(const std::string& strFolder)
{
    uint64_t nBytes = 0;
    std::error_code error;
    // Symbolic links are not followed: only what lies in the folder counts.
    for (std::filesystem::recursive_directory_iterator it(strFolder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code sizeError;
        const uint64_t nSize = it->is_regular_file(sizeError) ? it->file_size(sizeError) : 0;
        nBytes += sizeError ? kBlockBytes : std::max(kBlockBytes, (nSize + kBlockBytes - 1) / kBlockBytes * kBlockBytes);
    }
    return nBytes;
}

CBudgetStreamBuf::int_type CBudgetStreamBuf::overflow(int_type ch)
{
    if (traits_type::eq_int_type(ch, traits_type::eof()))
        return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
}

std::streamsize CBudgetStreamBuf::xsputn(const char* p, std::streamsize n)
{
    if (m_bPassed || n < 0 || !m_budget.Take(uint64_t(n))) {
        m_bPassed = m_bPassed || n > 0;
        return 0;
    }
    return m_target.sputn(p, n);
}
