// Guideline files (".gln"): the document's guideline list alone, in the object archive form
// the drawing file holds it in (a count, then the GUIDELINE objects).
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/list.h"

class GUIDELINE;

// The extension appended to a chosen name unless it already ends in exactly ".gln".
CString GuideLineFilePath(const CString& strPath, const CString& strExtension);

// Writes the list; FALSE when the file cannot be made or written (nothing is left half done
// in the caller's list, which is only read).
BOOL StoreGuideLineFile(const CString& strPath, const CTypedPtrList<CObList, GUIDELINE*>& list);

// Outcome of reading a guideline file.
enum class GuideLineFileResult {
    Read,        // every guideline appended
    CannotOpen,  // the file cannot be opened; nothing appended
    Damaged,     // short, another class or schema, a null or repeated object; nothing appended
};

// Appends the file's guidelines to the list, all of them or none.
GuideLineFileResult ReadGuideLineFile(const CString& strPath, CTypedPtrList<CObList, GUIDELINE*>& list);
