#include "platform/core/folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {
namespace {

struct FolderOverrides {
    std::mutex mutex;
    std::string programFolder;
    std::string userDataFolder;
};

FolderOverrides& Overrides()
{
    static FolderOverrides o;
    return o;
}

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path, else the fallback below
// the home folder (relative values are ignored, as the XDG rules say).
std::string XdgFolder(const char* variable, const char* fallback)
{
    if (const char* v = std::getenv(variable); v && *v == '/')
        return v;
    return HomeFolder() + "/" + fallback;
}

std::string DefaultProgramFolder()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return fs::current_path(ec).string();
    const fs::path exeFolder = exe.parent_path();
    const fs::path installed = exeFolder.parent_path() / "share" / "vellumet";
    if (exeFolder.filename() == "bin" && fs::is_directory(installed, ec))
        return installed.string();
    return exeFolder.string();
}

// A relative name that stays inside its folder, or nothing.
bool SafeRelativeName(const fs::path& name)
{
    if (name.empty() || name.is_absolute())
        return false;
    for (const fs::path& part : name)
        if (part == "..")
            return false;
    return true;
}

// Copies the shipped file into place through a temporary file, so that an interrupted copy
// never leaves a half file that would then be taken for the user's own.
bool SeedCopy(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::path temp = to;
    temp += ".seed-" + std::to_string(getpid());
    if (!fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec)) {
        fs::remove(temp, ec);
        return false;
    }
    // Shipped files may be read-only; the user's copy is there to be written.
    fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    fs::rename(temp, to, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

} // namespace

CString GetProgramFolder()
{
    FolderOverrides& o = Overrides();
    std::lock_guard lock(o.mutex);
    return CString(o.programFolder.empty() ? DefaultProgramFolder() : o.programFolder);
}

CString GetUserDataFolder()
{
    FolderOverrides& o = Overrides();
    std::lock_guard lock(o.mutex);
    return CString(o.userDataFolder.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") + "/Vellumet" : o.userDataFolder);
}

CString GetUserConfigFolder()
{
    return CString(XdgFolder("XDG_CONFIG_HOME", ".config") + "/Vellumet");
}

CString GetProgramFilePath(LPCTSTR lpszName, FileUse use)
{
    const fs::path name = fs::path(NativePath(lpszName).str()).lexically_normal();
    if (!SafeRelativeName(name))
        return CString();
    const fs::path user = fs::path(GetUserDataFolder().str()) / name;
    const fs::path shipped = fs::path(GetProgramFolder().str()) / name;
    std::error_code ec;
    if (use == FileUse::Read)
        return CString((fs::exists(user, ec) ? user : shipped).string());

    fs::create_directories(user.parent_path(), ec);
    if (!fs::is_directory(user.parent_path(), ec))
        return CString();
    if (!fs::exists(user, ec) && fs::is_regular_file(shipped, ec) && !SeedCopy(shipped, user))
        return CString();
    return CString(user.string());
}

void SetProgramFolder(const CString& strFolder)
{
    FolderOverrides& o = Overrides();
    std::lock_guard lock(o.mutex);
    o.programFolder = strFolder.str();
}

void SetUserDataFolder(const CString& strFolder)
{
    FolderOverrides& o = Overrides();
    std::lock_guard lock(o.mutex);
    o.userDataFolder = strFolder.str();
}

CString NativePath(LPCTSTR lpszPath)
{
    CString path(lpszPath);
    path.Replace('\\', '/');
    return path;
}

bool ProbeWriteBeside(const std::string& strPath)
{
    const std::string probe = strPath + "vrk.vrk";
    const int fd = open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

} // namespace platform
