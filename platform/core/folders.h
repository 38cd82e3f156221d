// Where the program's files are.
//
// The program folder holds the files shipped with the program (PostScript prologs and the
// like) and is read-only: beside the executable in a build tree, <prefix>/share/vellumet when
// the executable is installed in <prefix>/bin. Files the program writes into its program
// folder (barcode settings, the envelope library, the font folder's files) go to the user's
// data folder, $XDG_DATA_HOME/Vellumet (~/.local/share/Vellumet), which starts as a copy of
// the shipped file when there is one. Settings live in $XDG_CONFIG_HOME/Vellumet
// (~/.config/Vellumet).
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

#include <string>

namespace platform {

CString GetProgramFolder();
CString GetUserDataFolder();
CString GetUserConfigFolder();

enum class FileUse { Read, Write };

// The path of a file of the program folder, named relative to it ("ps.pre",
// "font\\qxfont.ini"; backslashes are separators). For reading: the user's copy when it
// exists, else the shipped file. For writing: the user's copy, its folder made and the file
// seeded from the shipped one when the user has none yet. An absolute name, a name with a
// ".." part, or a write location that cannot be prepared gives an empty path.
CString GetProgramFilePath(LPCTSTR lpszName, FileUse use);

// Tests point the folders elsewhere; an empty path restores the default.
void SetProgramFolder(const CString& strFolder);
void SetUserDataFolder(const CString& strFolder);

// Whether a new file can be made beside the file at strPath: the probe <strPath>vrk.vrk is
// created new and removed at once. A file already of the probe's name is left alone and
// counts as no.
bool ProbeWriteBeside(const std::string& strPath);

// A path as the program's code spells it (Windows separators) turned into a local one.
CString NativePath(LPCTSTR lpszPath);

} // namespace platform
