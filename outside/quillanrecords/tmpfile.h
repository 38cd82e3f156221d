// TMPFILE: a temporary file of the text-support library, made for one task in a folder the
// caller names and removed when the task is done.
//
// The class is split as its maker split it: Quillan2 makes and removes the file; the
// destructor, which removes it, is emitted and exported by libquillan3, so a host that frees
// the object there gets the same removal.
#pragma once

#include "outside/quillanrecords/recordsapi.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class QUILLAN_RECORDS_API TMPFILE {
public:
    TMPFILE() = default;
    TMPFILE(const TMPFILE&) = delete;
    TMPFILE& operator=(const TMPFILE&) = delete;
    // Removes the file (RemoveTmpFile). libquillan3.
    ~TMPFILE();

    // Makes a new empty file of a name no other file has in the folder; an earlier file is
    // removed first. FALSE when none can be made; the object then names none. Quillan2.
    BOOL CreateTmpFile(LPCTSTR lpszFolder);
    // Removes the file the object names, if any; it names none afterwards. Quillan2.
    void RemoveTmpFile();

    // The file's full path; empty while the object names none.
    const CString& GetTmpFileName() const { return m_strPath; }

private:
    CString m_strPath;
};
