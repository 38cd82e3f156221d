// Finding a linked file again when a drawing is loaded and the file is not where it was: the
// file beside the drawing, else the user is asked. Paths are kept as stored, never changed in
// case; a name is what follows the last separator ('/' or, in drawings made elsewhere, '\').
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The message shown before the user is asked: general's file error, then the separator
// text and the path.
constexpr const char* kLinkedImageMessageSeparator = "\n";
constexpr const char* kLinkedEpsMessageSeparator = ":\n";
// The filter of the dialog that asks for an EPS file.
constexpr const char* kLinkedEpsFilter = "EPS Format File(*.eps)|*.eps|";

// Where the last separator of a path is; -1 without one.
int LastPathSeparator(const CString& strPath);
// The path of the file of the same name in the folder of strDrawingPath: the drawing's
// folder followed by the path's last separator and what follows it (the whole path when it
// has no separator).
CString PathBesideDrawing(const CString& strPath, const CString& strDrawingPath);
// The dialog filter for a picture: "图象文件|*" and the extension with its dot, then "|".
CString LinkedImageFilter(const CString& strPath);
// The dialog title: "寻找文件-->>>>>", seven blanks and the separator and name.
CString LinkedSearchTitle(const CString& strPath);

// When strPath names no file: tries the file beside the drawing, then shows the message and
// asks with a file dialog. TRUE when strPath names a file at the end (perhaps a new path);
// FALSE when the user cancelled, with strPath as it was.
BOOL FindLinkedFile(CString& strPath, const CString& strDrawingPath, const char* pszSeparator,
                    const CString& strFilter);
