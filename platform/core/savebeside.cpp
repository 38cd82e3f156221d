/*
 * Names temporary files beside a target and later recognises leftovers by taking the same name
 * pattern apart, so the format in TemporaryNameBeside and the parsing in TemporaryOwner must
 * change together. The target has to be resolved through its links before a name is made, because
 * the folder is taken from the path's text alone and a rename works only within one file system.
 * When ownership of a leftover cannot be settled, the file is kept.
 */
#include "platform/core/savebeside.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

// As the system resolves a path: beyond this many links it gives up.
constexpr int kMaxLinks = 40;
constexpr std::string_view kTempSuffix = ".tmp";

// Keeps the trailing slash so that a name can be appended directly; a bare name gives an empty
// string, which callers that open the folder replace with ".".
std::string FolderOf(const std::string& strPath)
{
    const size_t nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash + 1);
}

bool AllDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return false;
    }
    return true;
}

// The process id of a ".<name>.<pid>.<serial>.tmp" entry; 0 for any other name.
pid_t TemporaryOwner(std::string_view name)
{
    if (name.size() < 2 || name[0] != '.' || name.size() <= kTempSuffix.size() ||
        name.substr(name.size() - kTempSuffix.size()) != kTempSuffix)
        return 0;
    // Parsed from the right, since the file's own name may contain dots: ".plan.v2.1234.7.tmp"
    // loses its suffix, then serial 7, then yields process id 1234.
    name.remove_suffix(kTempSuffix.size());
    const size_t nSerialDot = name.rfind('.');
    if (nSerialDot == std::string_view::npos || !AllDigits(name.substr(nSerialDot + 1)))
        return 0;
    name = name.substr(0, nSerialDot);
    const size_t nPidDot = name.rfind('.');
    // The drawing's own name stands between the leading dot and the process id.
    if (nPidDot == std::string_view::npos || nPidDot < 2)
        return 0;
    const std::string_view pid = name.substr(nPidDot + 1);
    // Nine digits at most keep the number within a 32-bit pid_t.
    if (!AllDigits(pid) || pid.size() > 9)
        return 0;
    return pid_t(std::atol(std::string(pid).c_str()));
}

std::string ExecutableOf(pid_t pid)
{
    const std::string link = pid == 0 ? "/proc/self/exe" : "/proc/" + std::to_string(pid) + "/exe";
    char target[4096];
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : std::string();
}

// A process of this program still running under that id.
bool IsRunningHere(pid_t pid)
{
    if (pid == ::getpid())
        return true;
    // Signal 0 delivers nothing and only tests for existence. Only ESRCH proves the process gone;
    // a refusal such as EPERM means that it exists.
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return false;
    // Alive, or not ours to signal: the same program unless its executable says otherwise.
    const std::string strOther = ExecutableOf(pid);
    // An unreadable link gives an empty string and counts as this program, so the doubtful file
    // stays.
    return strOther.empty() || strOther == ExecutableOf(0);
}

} // namespace

std::string ResolveSaveTarget(const std::string& strPath)
{
    std::string strTarget = strPath;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st {};
        // Also ends at a path that does not exist, which lets a dangling link yield the file it
        // names.
        if (::lstat(strTarget.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return strTarget;
        char link[4096];
        const ssize_t n = ::readlink(strTarget.c_str(), link, sizeof link - 1);
        if (n <= 0)
            return strTarget;
        const std::string strLink(link, size_t(n));
        // A relative target is joined to the link's own folder: "/a/b" pointing to "../c" becomes
        // "/a/../c", left for the system to resolve.
        strTarget = strLink[0] == '/' ? strLink : FolderOf(strTarget) + strLink;
    }
    return strPath;
}

CString TemporaryNameBeside(LPCTSTR lpszPathName)
{
    // Shared by all threads; the atomic increment gives concurrent saves different serials.
    static std::atomic<unsigned> s_nNext{0};
    CString strPath(lpszPathName);
    const int nSlash = strPath.ReverseFind('/');
    const CString strFolder = nSlash >= 0 ? strPath.Left(nSlash + 1) : CString();
    const CString strName = nSlash >= 0 ? strPath.Mid(nSlash + 1) : strPath;
    CString strTemp;
    strTemp.Format("%s.%s.%d.%u.tmp", static_cast<LPCTSTR>(strFolder), static_cast<LPCTSTR>(strName),
                   static_cast<int>(getpid()), s_nNext++);
    return strTemp;
}

void RemoveStaleTemporariesBeside(const std::string& strPath)
{
    const std::string strFolder = FolderOf(strPath);
    DIR* pDir = ::opendir(strFolder.empty() ? "." : strFolder.c_str());
    if (pDir == nullptr)
        return;
    while (const dirent* pEntry = ::readdir(pDir)) {
        const pid_t pid = TemporaryOwner(pEntry->d_name);
        // Zero marks a foreign name and must stop here, because kill with process id 0 addresses
        // the caller's whole process group.
        if (pid <= 0 || IsRunningHere(pid))
            continue;
        const std::string strFile = strFolder + pEntry->d_name;
        // Only plain files: a link of that name is nobody's temporary file.
        struct stat st {};
        if (::lstat(strFile.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            std::remove(strFile.c_str());
    }
    ::closedir(pDir);
}

bool SyncFolderOf(const std::string& strPath)
{
    const std::string strFolder = FolderOf(strPath);
    const int fd = ::open(strFolder.empty() ? "." : strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Syncing a file does not cover its directory entry, so the folder itself is synced to make a
    // rename last through a crash.
    const bool bSynced = ::fsync(fd) == 0;
    ::close(fd);
    return bSynced;
}

} // namespace platform
