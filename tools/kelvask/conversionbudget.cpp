#include "tools/kelvask/conversionbudget.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <sys/stat.h>

namespace {

// A file takes at least a block of the disk, however small.
constexpr uint64_t kBlockBytes = 4096;
// The unit of stat's st_blocks.
constexpr uint64_t kStatBlockBytes = 512;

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

// The disk an entry takes: the blocks the system gives it, and at least one block, which
// its inode and its name in the folder cost too.
uint64_t EntryBytes(const std::string& strPath)
{
    struct stat st {};
    if (lstat(strPath.c_str(), &st) != 0)
        return kBlockBytes;
    return std::max(kBlockBytes, static_cast<uint64_t>(st.st_blocks) * kStatBlockBytes);
}

uint64_t FolderBytes(const std::string& strFolder)
{
    // The folder itself: a folder of many names takes blocks of its own.
    uint64_t nBytes = EntryBytes(strFolder);
    std::error_code error;
    // Symbolic links are not followed: only what lies in the folder counts.
    for (std::filesystem::recursive_directory_iterator it(strFolder, error), end; !error && it != end;
         it.increment(error))
        nBytes += EntryBytes(it->path().string());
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
