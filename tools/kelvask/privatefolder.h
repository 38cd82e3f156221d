// kelvask's private folder, <TMPDIR>/kelvask.XXXXXX: Ghostscript's only place to write, removed
// with whatever is in it when the conversion ends whichever way. While the conversion lives
// it holds a lock on the folder; a conversion killed outright loses the lock but leaves the
// folder, and the next conversion removes it (RemoveStaleFolders). The folder carries a
// marker file the converter writes on making it, so that a folder of the user's that merely
// has such a name is never taken for one.
#pragma once

#include <string>

// The name of a private folder before its six random characters.
constexpr char kPrivateFolderPrefix[] = "kelvask.";

class PrivateFolder {
public:
    PrivateFolder() = default;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    ~PrivateFolder();

    // Makes the folder in strBase, locks it and marks it as the converter's; false when it
    // cannot.
    bool Create(const std::string& strBase);
    std::string File(const char* name) const { return m_strPath + "/" + name; }
    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
    int m_fd = -1; // the folder, open and locked
};

// Removes the private folders in strBase that a conversion left behind: only a folder named
// kelvask. and six characters, a real folder (not a link) of this user, holding the
// converter's marker, unchanged for kStaleSeconds and whose lock nobody holds. A live
// conversion holds its lock, and a folder made a moment ago (not locked yet) is too new and
// has no marker yet.
void RemoveStaleFolders(const std::string& strBase);
