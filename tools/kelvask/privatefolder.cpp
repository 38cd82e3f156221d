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

// The marker a conversion writes into its folder the moment it has made and locked it; a
// folder without it is none of the converter's, whatever its name.
constexpr char kMarkerName[] = ".kelvask-folder";
constexpr char kMarkerText[] = "kelvask private folder\n";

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

// Whether the folder fd holds the converter's marker: a file (not a link) of exactly its text.
bool HasMarker(int fd)
{
    const int markerFd = openat(fd, kMarkerName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (markerFd < 0)
        return false;
    struct stat st {};
    char text[sizeof kMarkerText] = {};
    const bool bMarked = fstat(markerFd, &st) == 0 && S_ISREG(st.st_mode) &&
                         read(markerFd, text, sizeof text) == static_cast<ssize_t>(sizeof kMarkerText - 1) &&
                         std::memcmp(text, kMarkerText, sizeof kMarkerText - 1) == 0;
    close(markerFd);
    return bMarked;
}

bool WriteMarker(int fd)
{
    const int markerFd = openat(fd, kMarkerName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (markerFd < 0)
        return false;
    const bool bWritten = write(markerFd, kMarkerText, sizeof kMarkerText - 1) == static_cast<ssize_t>(sizeof kMarkerText - 1);
    return close(markerFd) == 0 && bWritten;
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
    return m_fd >= 0 && flock(m_fd, LOCK_EX) == 0 && WriteMarker(m_fd);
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
        if (LockIfStale(fd) && HasMarker(fd)) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        close(fd);
    }
}
