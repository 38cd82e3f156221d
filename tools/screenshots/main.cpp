// screenshots <folder>: writes the pictures of the user's guide (docs/guide.md) into the
// folder, each taken from the program running offscreen in this process and driven through
// its menus, mouse and dialogs as the guide tells a user to. The program's settings, data and
// exported files go to a temporary folder, so the user's own are never read or changed.
// scripts/screenshots refreshes docs/guide/ with it. Exit status 0 when every picture was
// written, 1 with the problems listed otherwise, 2 for a wrong call.
#include "tools/screenshots/guideshots.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// A folder of its own under the system's temporary folder, removed again at the end.
class CWorkFolder {
public:
    CWorkFolder()
    {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::string pattern = (base.empty() ? std::string("/tmp") : base.string()) + "/vellumet-screenshots-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~CWorkFolder()
    {
        std::error_code error;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, error);
    }
    CWorkFolder(const CWorkFolder&) = delete;
    CWorkFolder& operator=(const CWorkFolder&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// The program's home and desktop folders inside the work folder, and no screen.
void UseWorkFolder(const std::string& work)
{
    const std::string config = work + "/config";
    const std::string data = work + "/data";
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(data);
    setenv("HOME", work.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots <folder>\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    if (!std::filesystem::is_directory(argv[1])) {
        std::fprintf(stderr, "screenshots: cannot make the folder %s\n", argv[1]);
        return 2;
    }
    CWorkFolder work;
    if (work.Path().empty()) {
        std::fprintf(stderr, "screenshots: cannot make a temporary folder\n");
        return 1;
    }
    UseWorkFolder(work.Path());
    const std::string folder = std::filesystem::absolute(argv[1]).string();
    int nExit = 0;
    {
        CGuideShots shots(folder.c_str(), work.Path().c_str());
        nExit = shots.Run() ? 0 : 1;
        for (const std::string& name : shots.Written())
            std::printf("%s\n", name.c_str());
        for (const std::string& problem : shots.Problems())
            std::fprintf(stderr, "screenshots: %s\n", problem.c_str());
    }
    return nExit;
}
