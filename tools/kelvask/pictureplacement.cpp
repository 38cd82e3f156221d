/*
 * Puts each finished picture under the first free numbered name in one folder and keeps a list of
 * what it put there. Place asks ChooseFolder for the folder, then offers names to MoveNew until
 * one is free, and MoveNew falls back on CopyNew where a hard link cannot be made. The folder, the
 * next number and the list last from one call to the next, so a run's pictures stay together and
 * RemovePlaced can take them back.
 */
#include "tools/kelvask/pictureplacement.h"

#include "platform/core/folders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

constexpr char kImportFolder[] = "/import";
constexpr char kPictureExtension[] = ".tif";
// Names tried for one picture before it is given up.
constexpr int kMaxTries = 10000;

std::string FolderOf(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name such as "plan.eps" has no parent; without the "." the joined path would start at
    // the root.
    return folder.empty() ? std::string(".") : folder.string();
}

// O_EXCL refuses a name in use with EEXIST, which sends Place on to the next number. A failure
// while copying is reported as EIO instead, so Place gives up, and the partial copy is removed.
bool CopyNew(const std::string& from, const std::string& to, int& nErrno)
{
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        nErrno = errno;
        return false;
    }
    const int out = open(to.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    if (out < 0) {
        nErrno = errno;
        close(in);
        return false;
    }
    char buf[65536];
    bool bOk = true;
    for (ssize_t n; bOk && (n = read(in, buf, sizeof buf)) != 0;) {
        bOk = n > 0;
        for (ssize_t done = 0; bOk && done < n;) {
            const ssize_t w = write(out, buf + done, size_t(n - done));
            bOk = w > 0;
            done += bOk ? w : 0;
        }
    }
    close(in);
    // close comes first in the expression so that it runs even after a failed copy; it can also
    // report a late write error.
    bOk = close(out) == 0 && bOk;
    if (!bOk) {
        nErrno = EIO;
        unlink(to.c_str());
    }
    return bOk;
}

// Moves the file to a name that does not exist yet; EEXIST when it does.
bool MoveNew(const std::string& from, const std::string& to, int& nErrno)
{
    // link fails when the target exists, where rename would silently replace it.
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return true;
    }
    nErrno = errno;
    if (nErrno == EEXIST)
        return false;
    // Another file system, or one without links: a copy made new.
    if (!CopyNew(from, to, nErrno))
        return false;
    unlink(from.c_str());
    return true;
}

} // namespace

CPicturePlacement::CPicturePlacement(std::string strChosenPath) : m_strChosenPath(std::move(strChosenPath)) {}

bool CPicturePlacement::ChooseFolder(std::string& strNote)
{
    if (!m_strFolder.empty())
        return true;
    if (platform::ProbeWriteBeside(m_strChosenPath)) {
        m_strFolder = FolderOf(m_strChosenPath);
        return true;
    }
    const std::string folder = std::string(platform::GetUserDataFolder()) + kImportFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        strNote = "a picture was left out: no folder takes its file";
        return false;
    }
    m_strFolder = folder;
    return true;
}

bool CPicturePlacement::Place(const std::string& strFinished, std::string& strPlaced, std::string& strNote)
{
    if (!ChooseFolder(strNote))
        return false;
    // stem drops the last extension only: "plan.v2.eps" gives "plan.v2-1.tif".
    const std::string base = m_strFolder + "/" + std::filesystem::path(m_strChosenPath).stem().string() + "-";
    // m_nNext moves on with each taken name, so the next picture does not try those names again.
    for (int nTry = 0; nTry < kMaxTries; ++nTry, ++m_nNext) {
        const std::string candidate = base + std::to_string(m_nNext) + kPictureExtension;
        // Longer numbers only make longer paths.
        if (candidate.size() > kMaxPicturePath) {
            strNote = "a picture was left out: its file's path would be longer than " + std::to_string(kMaxPicturePath) +
                      " bytes";
            return false;
        }
        int nErrno = 0;
        if (MoveNew(strFinished, candidate, nErrno)) {
            // The return skips the loop's own increment, so the used number is passed here.
            ++m_nNext;
            m_placed.push_back(candidate);
            strPlaced = candidate;
            return true;
        }
        if (nErrno != EEXIST) {
            strNote = "a picture was left out: its file cannot be written";
            return false;
        }
    }
    strNote = "a picture was left out: no free file name";
    return false;
}

void CPicturePlacement::RemovePlaced()
{
    for (const std::string& path : m_placed)
        unlink(path.c_str());
    m_placed.clear();
}
