// The prompt for a file or document whose objects nest deeper than an archive reads or writes
// (CArchiveException::tooDeep). The archive counts every level it reads; a document whose own
// containers take levels around the objects its user makes says how deep those may nest,
// counted as the user counts them.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// "<path>: ... more than nDeepest levels deep ..." for opening or saving.
CString NestingPrompt(LPCTSTR lpszPathName, BOOL bSaving, int nDeepest);
