// Replacing a file by writing its new form beside it and renaming that over it, the way every
// writer of a user's file here keeps the old file whole until the new one is complete.
//
// The rename replaces whatever entry has the chosen name: a symbolic link would become a plain
// file and its target keep the old contents, so writers first follow the link to the file it
// names. A save killed before its rename leaves its temporary file; the next save into that
// folder removes such files of processes of this program that have ended.
#pragma once

#include "platform/core/cstring.h"

#include <string>

namespace platform {

// The file a write to strPath should replace: strPath itself, or, when it is a symbolic link
// (of a chain of them), the file the last one names, relative targets taken from the link's
// folder. A link to a file that does not exist yet gives that file's path; a loop gives
// strPath.
std::string ResolveSaveTarget(const std::string& strPath);

// A name beside the target that no other save of this process uses at the same time:
// ".<name>.<process id>.<serial>.tmp" in the target's folder, the leading dot keeping it out
// of file dialogs if it is ever left behind.
CString TemporaryNameBeside(LPCTSTR lpszPathName);

// Removes the temporary files of TemporaryNameBeside's form in strPath's folder whose process
// is gone (or is now another program): what killed saves left behind. Those of running
// processes of this program, this one included, stay.
void RemoveStaleTemporariesBeside(const std::string& strPath);

// Puts the folder's entries (a rename into it) on the disk; false when it cannot.
bool SyncFolderOf(const std::string& strPath);

} // namespace platform
