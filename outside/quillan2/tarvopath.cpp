#include "outside/quillan2/tarvopath.h"

#include "platform/core/folders.h"
#include "platform/core/profile.h"

#include <filesystem>

namespace {

CString& ProfileName()
{
    static CString name;
    return name;
}

// A folder named in the profile, with Windows separators taken as ours and no separator at the
// end; empty when the key is missing or empty.
CString ProfileFolder(LPCTSTR lpszProfile, LPCTSTR lpszKey)
{
    char buffer[1024];
    GetPrivateProfileString("Kestravon", lpszKey, "", buffer, sizeof(buffer), lpszProfile);
    CString folder = platform::NativePath(buffer);
    folder.Trim();
    while (folder.GetLength() > 1 && folder[folder.GetLength() - 1] == '/')
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

} // namespace

void SetProfileName(LPCTSTR lpszPath)
{
    ProfileName() = platform::NativePath(lpszPath);
}

CString GetTarvoPath()
{
    if (!ProfileName().IsEmpty())
        return ProfileName();
    // Where the drawing program writes its font profile.
    return platform::GetUserDataFolder() + "/font/qxfont.ini";
}

CString GetCurrentPath()
{
    CString path = platform::GetProgramFolder();
    if (path.IsEmpty() || path[path.GetLength() - 1] != '/')
        path += '/';
    return path;
}

CString GetStyleFolder(LPCTSTR lpszProfile)
{
    const CString folder = ProfileFolder(lpszProfile, "STYLENAME");
    if (!folder.IsEmpty())
        return folder;
    const std::string parent = std::filesystem::path(platform::NativePath(lpszProfile).str()).parent_path().string();
    return CString(parent.empty() ? std::string(".") : parent);
}

CString GetWideFolder(LPCTSTR lpszProfile)
{
    CString folder = ProfileFolder(lpszProfile, "FONT");
    if (folder.IsEmpty())
        folder = GetStyleFolder(lpszProfile) + "/Wide";
    return folder;
}
