// The user's guide: an HTML page shipped in the program folder (guide/guide.html, its
// pictures beside it), opened with the desktop's program for it. It is all the help there is.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The guide's name in the program folder.
constexpr const char kUserGuideName[] = "guide\\guide.html";

// The guide's path when the file can be read, else empty.
CString FindUserGuide();

// Opens the guide with the desktop, at the section lpszAnchor names (its start when null or
// empty). When it is not installed or the desktop cannot open it, a message box says so, with
// the path, and nothing is opened. TRUE when it was opened.
BOOL OpenUserGuide(LPCTSTR lpszAnchor = nullptr);
