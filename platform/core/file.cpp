/*
 * Gives disk files, buffered files and memory blocks one set of calls for reading, writing and
 * seeking. CFile works straight on a POSIX descriptor and turns failed system calls into
 * CFileException. CBufferedFile collects small writes in m_buffer and hands them to CFile before
 * it seeks, reads or measures. CMemFile keeps position, length and capacity itself and grows its
 * block on demand. Call Close on a disk file before destruction: the destructors drop buffered
 * bytes and report no errors.
 */
#include "platform/core/file.h"

#include "platform/core/debug.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CBufferedFile, CFile)
IMPLEMENT_DYNAMIC(CMemFile, CFile)

namespace {

CString AbsolutePath(LPCTSTR lpszFileName)
{
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(lpszFileName, ec);
    return ec ? CString(lpszFileName) : CString(path.lexically_normal().string());
}

} // namespace

CFile::CFile() = default;

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    ASSERT(m_hFile == hFileNull);
    // ASSERT returns after reporting, so the condition is tested again here to keep an open
    // descriptor from being overwritten and lost.
    if (m_hFile != hFileNull || lpszFileName == nullptr || *lpszFileName == '\0') {
        if (pError) {
            pError->m_cause = lpszFileName == nullptr || *lpszFileName == '\0' ? CFileException::badPath
                                                                                : CFileException::generic;
            pError->m_lOsError = -1;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }

    int flags = O_CLOEXEC;
    switch (nOpenFlags & 3) {
    case modeRead:
        flags |= O_RDONLY;
        break;
    case modeWrite:
        flags |= O_WRONLY;
        break;
    default:
        flags |= O_RDWR;
        break;
    }
    // modeNoTruncate matters only along with modeCreate: the pair creates a missing file but keeps
    // the content of an existing one, while modeCreate alone empties it.
    if (nOpenFlags & modeCreate)
        flags |= (nOpenFlags & modeNoTruncate) ? O_CREAT : (O_CREAT | O_TRUNC);

    int fd;
    do {
        fd = ::open(lpszFileName, flags, 0666);
    } while (fd < 0 && errno == EINTR);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        // Linux lets a directory be opened read-only, and the failure would show up only at the
        // first read. Turning it into EISDIR here makes Open fail with accessDenied.
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            fd = -1;
            error = EISDIR;
        }
    }
    if (fd < 0) {
        if (pError) {
            pError->m_cause = CFileException::ErrnoToException(error);
            pError->m_lOsError = error;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_hFile = fd;
    m_bCloseOnDelete = TRUE;
    m_strFileName = AbsolutePath(lpszFileName);
    return TRUE;
}

ULONGLONG CFile::GetPosition() const
{
    ASSERT(m_hFile != hFileNull);
    const off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0)
        CFileException::ThrowErrno(errno, m_strFileName);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    ASSERT(m_hFile != hFileNull);
    const int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : SEEK_END;
    const off_t pos = ::lseek(m_hFile, static_cast<off_t>(lOff), whence);
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<ULONGLONG>(pos);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    ASSERT(m_hFile != hFileNull);
    if (dwNewLen > static_cast<ULONGLONG>(std::numeric_limits<off_t>::max()) ||
        ::ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0)
        CFileException::ThrowErrno(errno, m_strFileName);
}

ULONGLONG CFile::GetLength() const
{
    ASSERT(m_hFile != hFileNull);
    struct stat st {};
    if (::fstat(m_hFile, &st) != 0)
        CFileException::ThrowErrno(errno, m_strFileName);
    return static_cast<ULONGLONG>(st.st_size);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    ASSERT(m_hFile != hFileNull);
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
    BYTE* p = static_cast<BYTE*>(lpBuf);
    UINT nRead = 0;
    // read may return fewer bytes than asked, so the loop goes on until nCount is reached or read
    // gives 0 at the end of the file. A result below nCount therefore means the end, not an error.
    while (nRead < nCount) {
        const ssize_t n = ::read(m_hFile, p + nRead, nCount - nRead);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            CFileException::ThrowErrno(errno, m_strFileName);
        }
        if (n == 0)
            break;
        nRead += static_cast<UINT>(n);
    }
    return nRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    ASSERT(m_hFile != hFileNull);
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
    const BYTE* p = static_cast<const BYTE*>(lpBuf);
    UINT nWritten = 0;
    while (nWritten < nCount) {
        const ssize_t n = ::write(m_hFile, p + nWritten, nCount - nWritten);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            CFileException::ThrowErrno(errno, m_strFileName);
        }
        if (n == 0)
            AfxThrowFileException(CFileException::diskFull, ENOSPC, m_strFileName);
        nWritten += static_cast<UINT>(n);
    }
    if (m_bWriteBehind)
        StartWriteBack(nCount);
}

void CFile::StartWriteBack(UINT nWritten)
{
    // The count runs across calls and restarts at zero rather than at the remainder, because one
    // request covers the whole file.
    m_nWaiting += nWritten;
    if (m_nWaiting < kWriteBehindStep)
        return;
    m_nWaiting = 0;
    // Only starts the writing (of every dirty page not yet under way): Flush still waits for
    // all of it and sees its errors. A file system that cannot do it loses nothing.
    ::sync_file_range(m_hFile, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    // The size and the blocks of a grown file go with the data; only the times may lag, which
    // nothing that reads the file back depends on.
    if (::fdatasync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        CFileException::ThrowErrno(errno, m_strFileName);
}

void CFile::ForgetHandle()
{
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_bWriteBehind = FALSE;
    m_nWaiting = 0;
    m_strFileName.Empty();
}

void CFile::Close()
{
    // The object forgets the handle before close runs, so an exception leaves it closed and the
    // destructor cannot close the same number again. The file name is gone by then too, hence
    // nullptr in the throw.
    const int fd = m_hFile;
    ForgetHandle();
    // The descriptor is gone even when close reports an error, so it is never retried.
    if (fd != hFileNull && ::close(fd) != 0 && errno != EINTR)
        CFileException::ThrowErrno(errno, nullptr);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        ::close(m_hFile);
    ForgetHandle();
}

CString CFile::GetFileName() const
{
    const int slash = m_strFileName.ReverseFind('/');
    return slash < 0 ? m_strFileName : m_strFileName.Mid(slash + 1);
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    // rename would silently replace an existing target, so one is refused first. lstat does not
    // follow links, so even a link to nowhere counts as existing.
    struct stat st {};
    if (::lstat(lpszNewName, &st) == 0)
        AfxThrowFileException(CFileException::accessDenied, EEXIST, lpszOldName);
    if (std::rename(lpszOldName, lpszNewName) != 0)
        CFileException::ThrowErrno(errno, lpszOldName);
}

void CFile::Remove(LPCTSTR lpszFileName)
{
    if (::unlink(lpszFileName) != 0)
        CFileException::ThrowErrno(errno, lpszFileName);
}

CBufferedFile::CBufferedFile()
{
    m_buffer.reserve(kBufferSize);
}

CBufferedFile::~CBufferedFile()
{
    m_buffer.clear();
}

// Writes the pending bytes at the descriptor's current offset. Emptying the buffer on failure too
// keeps a later call from sending bytes a second time, some of which may already be in the file.
void CBufferedFile::WriteBuffer() const
{
    if (m_buffer.empty())
        return;
    // Emptied whether the write succeeds or throws.
    struct Emptied {
        std::vector<BYTE>& buffer;
        ~Emptied() { buffer.clear(); }
    } emptied{m_buffer};
    const_cast<CBufferedFile*>(this)->CFile::Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
}

ULONGLONG CBufferedFile::GetPosition() const
{
    // Pending bytes belong right after the descriptor's offset: offset 100 with 20 bytes waiting
    // gives 120, without a write.
    return CFile::GetPosition() + m_buffer.size();
}

ULONGLONG CBufferedFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // Pending bytes belong at the old offset, so they must go out before it moves.
    WriteBuffer();
    return CFile::Seek(lOff, nFrom);
}

void CBufferedFile::SetLength(ULONGLONG dwNewLen)
{
    // Written after the cut, the pending bytes could lengthen the file again.
    WriteBuffer();
    CFile::SetLength(dwNewLen);
}

ULONGLONG CBufferedFile::GetLength() const
{
    WriteBuffer();
    return CFile::GetLength();
}

UINT CBufferedFile::Read(void* lpBuf, UINT nCount)
{
    WriteBuffer();
    return CFile::Read(lpBuf, nCount);
}

void CBufferedFile::Write(const void* lpBuf, UINT nCount)
{
    ASSERT(m_hFile != hFileNull);
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
    // Waiting bytes go first, which keeps the file in the order of the calls, also when the block
    // below skips the buffer.
    if (m_buffer.size() + nCount > kBufferSize)
        WriteBuffer();
    // A block as large as the buffer goes out as it is, without a copy.
    if (nCount >= kBufferSize) {
        CFile::Write(lpBuf, nCount);
        return;
    }
    const BYTE* p = static_cast<const BYTE*>(lpBuf);
    m_buffer.insert(m_buffer.end(), p, p + nCount);
}

void CBufferedFile::Flush()
{
    WriteBuffer();
    CFile::Flush();
}

void CBufferedFile::Close()
{
    try {
        WriteBuffer();
    } catch (...) {
        CFile::Abort();
        throw;
    }
    CFile::Close();
}

void CBufferedFile::Abort()
{
    m_buffer.clear();
    CFile::Abort();
}

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() { Close(); }

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    ASSERT(m_lpBuffer == nullptr);
    if (lpBuffer == nullptr && nBufferSize != 0)
        AfxThrowInvalidArgException();
    if (m_lpBuffer != nullptr)
        Close();
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    m_nBufferSize = nBufferSize;
    // With no grow size the block is existing content, readable to its end. With one it is empty
    // room for writing, so the length starts at 0.
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_lpBuffer = lpBuffer;
    // The caller keeps ownership, so Close will not free the block. Growing passes it to Realloc,
    // so a block with a grow size must come from malloc, and its address may change; Detach
    // returns the current one.
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nFileSize = 0;
    m_nBufferSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return lpBuffer;
}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException* pError)
{
    ASSERT(FALSE);
    if (pError) {
        pError->m_cause = CFileException::generic;
        pError->m_lOsError = -1;
    }
    return FALSE;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // With a length of 10, an offset of -3 from end gives 7. A position past the end is allowed
    // and leaves the length alone until something is written.
    LONGLONG base = 0;
    if (nFrom == current)
        base = static_cast<LONGLONG>(m_nPosition);
    else if (nFrom == end)
        base = static_cast<LONGLONG>(m_nFileSize);
    const LONGLONG lNewPos = base + lOff;
    if (lNewPos < 0 || (lOff > 0 && lNewPos < base))
        AfxThrowFileException(CFileException::badSeek);
    m_nPosition = static_cast<size_t>(lNewPos);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > std::numeric_limits<size_t>::max() / 2)
        AfxThrowMemoryException();
    const size_t nNewLen = static_cast<size_t>(dwNewLen);
    if (nNewLen > m_nBufferSize)
        GrowFile(nNewLen);
    if (nNewLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, nNewLen - m_nFileSize);
    if (nNewLen < m_nPosition)
        m_nPosition = nNewLen;
    m_nFileSize = nNewLen;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // At or past the end is an ordinary empty read, and testing it first keeps the subtraction
    // below from wrapping around.
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    const size_t n = std::min<size_t>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    // Example: length 4, position 10, 2 bytes to write. nEnd is 12, bytes 4 to 9 are zeroed, the
    // data lands in 10 and 11, and the length becomes 12. A write inside the file leaves the
    // length alone.
    const size_t nEnd = m_nPosition + nCount;
    if (nEnd > m_nBufferSize)
        GrowFile(nEnd);
    // A write after a seek past the end leaves no stale bytes in the gap.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = nEnd;
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

void CMemFile::Close()
{
    // Clearing the pointer after the free makes a second Close harmless, which the destructor
    // relies on after an explicit one.
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
}

BYTE* CMemFile::Alloc(size_t nBytes) { return static_cast<BYTE*>(std::malloc(nBytes)); }

BYTE* CMemFile::Realloc(BYTE* lpMem, size_t nBytes) { return static_cast<BYTE*>(std::realloc(lpMem, nBytes)); }

void CMemFile::Free(BYTE* lpMem) { std::free(lpMem); }

void CMemFile::GrowFile(size_t dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    // A caller's block of fixed size cannot grow.
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    // Whole steps of the grow size, and at least half again the current size, so that a
    // large file is not copied once per step.
    size_t nNewBufferSize = std::max(dwNewLen, m_nBufferSize + m_nBufferSize / 2);
    // Rounds up to whole steps: 100 bytes in an empty file with a grow size of 1024 give (100 +
    // 1023) / 1024 = 1 step. A full block of 4096 that needs 4097 asks for 6144, exactly 6 steps.
    nNewBufferSize = (nNewBufferSize + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
    // The old block stays valid when realloc fails, so m_lpBuffer is replaced only after the test
    // and the content survives the exception.
    BYTE* lpNew = m_lpBuffer == nullptr ? Alloc(nNewBufferSize) : Realloc(m_lpBuffer, nNewBufferSize);
    if (lpNew == nullptr)
        AfxThrowMemoryException();
    m_lpBuffer = lpNew;
    m_nBufferSize = nNewBufferSize;
}
