// CFile (an operating-system file, unbuffered) and CMemFile (a file in memory), the devices
// archives read and write. Failures are CFileException pointers (exception.h); Open alone
// reports through its result and the optional exception object instead.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/exception.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

#include <vector>

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    // Share modes are accepted and have no effect: POSIX files have no share locks.
    // typeText and typeBinary make no difference to a CFile.
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    static constexpr int hFileNull = -1;

    CFile();
    // Opens the file or throws a CFileException.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    // Closes an open file, ignoring errors (call Close to see them).
    ~CFile() override;

    // A directory is refused (accessDenied), as Windows refuses to open one as a file.
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

    virtual ULONGLONG GetPosition() const;
    // The new position; a position before the start is badSeek.
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetLength() const;

    // The number of bytes read, less than nCount only at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    // Writes all nCount bytes or throws (diskFull, hardIO, ...).
    virtual void Write(const void* lpBuf, UINT nCount);

    // Puts the written data on the disk (fdatasync: the data and what is needed to read it
    // back, not the times).
    virtual void Flush();
    virtual void Close();
    // Closes without reporting errors.
    virtual void Abort();

    // For a file that will be flushed when finished (a document saved whole before it
    // replaces the old one): from now on the written data starts on its way to the disk a
    // step at a time while the writer goes on, so that Flush waits only for the last step.
    void WriteBehind() { m_bWriteBehind = TRUE; }

    // The full path of the open file, and its last component.
    virtual CString GetFilePath() const { return m_strFileName; }
    virtual CString GetFileName() const;

    // Windows does not replace an existing file on rename, so neither does this.
    static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
    static void Remove(LPCTSTR lpszFileName);

    int m_hFile = hFileNull;

protected:
    BOOL m_bCloseOnDelete = FALSE;
    CString m_strFileName;

private:
    // How much written data WriteBehind lets wait before it starts it to the disk.
    static constexpr ULONGLONG kWriteBehindStep = 1024 * 1024;

    void StartWriteBack(UINT nWritten);
    // The file object without a file, as Close and Abort leave it.
    void ForgetHandle();

    BOOL m_bWriteBehind = FALSE;
    ULONGLONG m_nWaiting = 0; // written since the last step started
};

// A file written through one buffer in memory, for writers that make many small writes (the
// PostScript export writes one operator at a time): the bytes reach the file when the buffer
// is full, before anything that reads, seeks, measures or syncs the file, and on Close. Abort
// and the destructor drop what is still buffered, as they leave the file unfinished anyway;
// a writer that keeps its result calls Close and sees its errors there. A failed write drops
// the buffered bytes with it, so the error is reported once and the file never holds a part
// written after a gap.
class CBufferedFile : public CFile {
    DECLARE_DYNAMIC(CBufferedFile)
public:
    static constexpr size_t kBufferSize = 256 * 1024;

    CBufferedFile();
    ~CBufferedFile() override;

    ULONGLONG GetPosition() const override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetLength() const override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    // Writes the buffer out and syncs the file.
    void Flush() override;
    void Close() override;
    void Abort() override;

    // Writes the buffered bytes to the file, without syncing it.
    void WriteBuffer() const;

private:
    // Buffered bytes are part of the file's state as its users see it, so the const
    // questions (position, length) write them out first.
    mutable std::vector<BYTE> m_buffer;
};

// A file in one block of memory: either grown by the file itself (nGrowBytes at a time, freed
// on Close) or the caller's block. A caller's block with nGrowBytes 0 has a fixed size (its
// whole size is the file's data; writing past it is a CMemoryException); with nGrowBytes set
// it starts empty and may be reallocated, so it must come from malloc, and Detach tells where
// it went. Either way the block stays the caller's.
class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Hands the block to the caller (free it with free()) and leaves the file empty; read
    // GetLength first for the data's size.
    BYTE* Detach();

    // Memory files have no name to open.
    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    // Positions past the end are allowed; a write there fills the gap with zeros.
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetLength() const override { return m_nFileSize; }
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

protected:
    // The block operations, replaceable by a memory file over another kind of memory.
    virtual BYTE* Alloc(size_t nBytes);
    virtual BYTE* Realloc(BYTE* lpMem, size_t nBytes);
    virtual void Free(BYTE* lpMem);
    virtual void GrowFile(size_t dwNewLen);

    UINT m_nGrowBytes;
    size_t m_nPosition = 0;
    size_t m_nBufferSize = 0;
    size_t m_nFileSize = 0;
    BYTE* m_lpBuffer = nullptr;
    BOOL m_bAutoDelete = TRUE;
};
