// The class library's exceptions. The program throws them as pointers and the catcher deletes
// them:
//
//     try { ... throw new CArchiveException(CArchiveException::badClass); ... }
//     catch (CException* e) { ...; e->Delete(); }
//
// A CFileException may also be a local object that CFile::Open fills with the details of a
// failure; such an object is never Deleted.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/object.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
    ~CException() override = default;

    // Frees an exception thrown with new; one made with bAutoDelete FALSE stays.
    void Delete();

    BOOL m_bAutoDelete;
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException() = default;
};

// Thrown by the collections for an index or position that does not exist, where reading or
// writing on would touch memory that is not theirs.
class CInvalidArgException : public CException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    CInvalidArgException() = default;
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
    ~CFileException() override = default;

    // The cause that an errno value stands for.
    static int ErrnoToException(int nErrno);
    [[noreturn]] static void ThrowErrno(int nErrno, LPCTSTR lpszFileName = nullptr);

    int m_cause;
    LONG m_lOsError; // the errno value, or -1
    CString m_strFileName;
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    // tooDeep: objects nested deeper than the archive reads or writes (CArchive).
    enum { none, generic, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema, tooDeep };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr);
    ~CArchiveException() override = default;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
