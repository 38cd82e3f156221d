// Where the pictures of a conversion go, and how they get there. A picture is written in
// kelvask's private folder and moved, finished, to a name of its own: beside the file the
// user chose when a new file can be made there (the write probe), else in the user's import
// folder ($XDG_DATA_HOME/Vellumet/import), never the temporary folder. Names are
// <name>-<k>.tif after the chosen file's name without its extension, k the first number
// whose file does not exist; an existing file is never written over. The import file holds a
// path of at most kMaxPicturePath bytes: a picture whose path would be longer is left out.
#pragma once

#include <string>
#include <vector>

constexpr size_t kMaxPicturePath = 131;

class CPicturePlacement {
public:
    explicit CPicturePlacement(std::string strChosenPath);
    CPicturePlacement(const CPicturePlacement&) = delete;
    CPicturePlacement& operator=(const CPicturePlacement&) = delete;

    // Moves the finished file to its place; its path comes back in strPlaced. False, with a
    // note for the user, when the picture cannot be placed (the finished file stays).
    bool Place(const std::string& strFinished, std::string& strPlaced, std::string& strNote);
    // Removes every picture placed so far: the conversion did not end well.
    void RemovePlaced();

private:
    bool ChooseFolder(std::string& strNote);

    std::string m_strChosenPath;
    std::string m_strFolder; // chosen at the first picture
    int m_nNext = 1;
    std::vector<std::string> m_placed;
};
