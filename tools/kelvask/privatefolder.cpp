#include "tools/kelvask/privatefolder.h"

#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// mkdtemp's random characters.
constexpr size_t kRandomCharacters = 6;
// A folder unchanged for this long, and unlocked, is no live conversion's: a conversion
// locks its folder the moment it has made it.
constexpr time_t kStaleSeconds = 60;

bool IsPrivateFolderName(const char* pszName)
{
    const size_t nPrefix = std::strlen(kPrivateFolderPrefix);
    return std::strncmp(pszName, kPrivateFolderPrefix, nPrefix) == 0 &&
           std::strlen(pszName) == nPrefix + kRandomCharacters;
}

// Whether the folder fd (opened without following a link) is a stale private folder of this
// user; it is then locked by fd until fd is closed.
bool LockIfStale(int fd)
{
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        std::time(nullptr) - st.st_mtime < kStaleSeconds)
        return false;
    return flock(fd, LOCK_EX | LOCK_NB) == 0;
}

} // namespace

bool PrivateFolder::Create(const std::string& strBase)
{
    std::string pattern = strBase + "/" + kPrivateFolderPrefix + std::string(kRandomCharacters, 'X');
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        return false;
    m_strPath = buf.data();
    m_fd = open(m_strPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return m_fd >= 0 && flock(m_fd, LOCK_EX) == 0;
}

PrivateFolder::~PrivateFolder()
{
    if (!m_strPath.empty()) {
        // Ghostscript could write anything here: remove whatever is in it.
        std::error_code ignored;
        std::filesystem::remove_all(m_strPath, ignored);
    }
    if (m_fd >= 0)
        close(m_fd);
}

void RemoveStaleFolders(const std::string& strBase)
{
    DIR* pDir = opendir(strBase.c_str());
    if (pDir == nullptr)
        return;
    std::vector<std::string> names;
    while (const dirent* pEntry = readdir(pDir)) {
        if (IsPrivateFolderName(pEntry->d_name))
            names.emplace_back(pEntry->d_name);
    }
    closedir(pDir);
    for (const std::string& name : names) {
        const std::string path = strBase + "/" + name;
        const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Removed while locked, so that no other conversion takes it for its own meanwhile.
        if (LockIfStale(fd)) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        close(fd);
    }
}
