/*
 * Moves numbers, strings, classes and objects between memory and a CFile through one buffer. The
 * inline operators in the header handle what fits in the buffer; the functions here take over when
 * it is full, exhausted or not usable in that direction, and there the mode is checked. Objects go
 * through WriteObject and ReadObject, which handle the class first, number the object next and
 * then let it serialize itself, so calls nest as the objects do. The storing map and the loading
 * array must give the same numbers in the same order, or references stop matching.
 */
#include "platform/core/archive.h"

#include "platform/core/debug.h"
#include "platform/core/textcodec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>

namespace {

// Tags of the persistent-object format.
constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr DWORD dwBigClassTag = 0x80000000;
// Short indexes must stay below this value. Object 0x7FFF would look like this escape, and class
// 0x7FFF would become 0x8000 | 0x7FFF = 0xFFFF, the new-class tag.
constexpr WORD wBigObjectTag = 0x7FFF;
// The class library stops numbering here; more entries cannot be stored.
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;

// Applies to the archive's own buffer only; a buffer the caller supplies is used at the size
// given.
constexpr size_t kMinBufferSize = 128;
// Long strings are read in steps of this size, so a damaged length never makes the reader
// allocate more than the data that is really there.
constexpr size_t kReadChunk = 64 * 1024;

// A length of 150000 is read as 65536, 65536 and 18928 bytes. When the data ends early, EnsureRead
// throws during the step that runs out.
void ReadBytes(CArchive& ar, std::string& out, ULONGLONG nCount)
{
    out.clear();
    while (nCount > 0) {
        const size_t k = static_cast<size_t>(std::min<ULONGLONG>(nCount, kReadChunk));
        const size_t old = out.size();
        out.resize(old + k);
        ar.EnsureRead(out.data() + old, k);
        nCount -= k;
    }
}

// The stored length of a string and whether its characters are UTF-16 (the Unicode form).
ULONGLONG ReadStringLength(CArchive& ar, bool& bUnicode)
{
    bUnicode = false;
    BYTE bLength = 0;
    ar >> bLength;
    if (bLength < 0xFF)
        return bLength;
    WORD wLength = 0;
    ar >> wLength;
    // The mark is followed by a fresh length that starts again at one byte: FF FE FF 05 means five
    // UTF-16 characters. In that second length 0xFFFE is no longer a mark but an ordinary value.
    if (wLength == 0xFFFE) {
        bUnicode = true;
        ar >> bLength;
        if (bLength < 0xFF)
            return bLength;
        ar >> wLength;
    }
    if (wLength < 0xFFFF)
        return wLength;
    UINT dwLength = 0;
    ar >> dwLength;
    return dwLength;
}

} // namespace

// The file stays the caller's: it is never deleted here and must outlive the archive's use of it.
// m_nStoreEnd becomes non-zero only for storing, which is what opens the inline write path in the
// header.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_nMode(nMode), m_pFile(pFile), m_nUncaughtAtStart(std::uncaught_exceptions())
{
    ASSERT(pFile != nullptr);
    if (pFile == nullptr)
        AfxThrowArchiveException(CArchiveException::generic);
    if (lpBuf != nullptr && nBufSize > 0) {
        m_lpBufStart = static_cast<BYTE*>(lpBuf);
        m_nBufSize = static_cast<size_t>(nBufSize);
    } else {
        // A negative size is first raised to 0 and then to the minimum, so -5 gives 128 bytes.
        m_ownBuffer.resize(std::max(kMinBufferSize, static_cast<size_t>(std::max(nBufSize, 0))));
        m_lpBufStart = m_ownBuffer.data();
        m_nBufSize = m_ownBuffer.size();
    }
    m_strFileName = pFile->GetFilePath();
    if (IsStoring())
        m_nStoreEnd = m_nBufSize;
    // Entry 0 stands for null, so a stored index can be used directly as a position in the array;
    // the first class read lands at 1, as m_nMapCount does.
    m_loadArray.push_back({EntryKind::null, nullptr});
}

// The count of exceptions is compared with the one at construction, so an archive made and
// finished inside clean-up code during unwinding still flushes.
CArchive::~CArchive()
{
    // Flushing while an exception unwinds would finish a file whose writer gave up.
    if (m_pFile != nullptr && !(m_nMode & bNoFlushOnDelete) && std::uncaught_exceptions() <= m_nUncaughtAtStart) {
        // An exception leaving a destructor would end the program, so both kinds are swallowed
        // here. Abort below then drops the file that a failed Close still holds.
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
            ASSERT(!"archive could not be flushed when destroyed; call Close to see the error");
        } catch (...) {
            ASSERT(!"archive could not be flushed when destroyed; call Close to see the error");
        }
    }
    Abort();
}

UINT CArchive::GetObjectSchema()
{
    const UINT nResult = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return nResult;
}

void CArchive::CheckStoring()
{
    ASSERT(m_pFile != nullptr);
    if (m_pFile == nullptr)
        AfxThrowArchiveException(CArchiveException::generic, m_strFileName);
    if (IsLoading())
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
}

void CArchive::CheckLoading()
{
    ASSERT(m_pFile != nullptr);
    if (m_pFile == nullptr)
        AfxThrowArchiveException(CArchiveException::generic, m_strFileName);
    if (IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
}

void CArchive::CheckCount()
{
    if (m_nMapCount >= nMaxMapCount)
        AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
}

// With 999 objects open, one more is accepted and becomes level 1000; the next is refused. The
// level is restored on failure too, so a caller that catches the exception does not lose depth.
void CArchive::SerializeNested(CObject* pOb)
{
    if (m_nNesting >= kMostNestedObjects)
        AfxThrowArchiveException(CArchiveException::tooDeep, m_strFileName);
    ++m_nNesting;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        --m_nNesting;
        throw;
    }
    --m_nNesting;
}

// At the end of the data both positions are 0, so the inline readers find nothing in the buffer
// and take the checked path.
BOOL CArchive::RefillBuffer()
{
    if (m_nBufCur < m_nBufMax)
        return TRUE;
    m_nBufCur = 0;
    m_nBufMax = m_pFile->Read(m_lpBufStart, static_cast<UINT>(m_nBufSize));
    return m_nBufMax > 0;
}

void CArchive::WriteBufferToFile()
{
    if (m_nBufCur > 0) {
        const size_t n = m_nBufCur;
        // Emptied before the write: if Write throws, a later Flush or Close does not send the same
        // bytes again.
        m_nBufCur = 0;
        m_pFile->Write(m_lpBufStart, static_cast<UINT>(n));
    }
}

// Buffered bytes are used up before the file is touched, which keeps the order. With 100 bytes
// buffered, a 64 KB buffer and a request for 70000, the 100 are copied and the other 69900 are
// read straight into the caller's memory.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    BYTE* p = static_cast<BYTE*>(lpBuf);
    size_t nLeft = nMax;
    while (nLeft > 0) {
        if (m_nBufCur == m_nBufMax) {
            // A large request goes straight to the file instead of through the buffer.
            if (nLeft >= m_nBufSize) {
                nLeft -= m_pFile->Read(p, static_cast<UINT>(nLeft));
                break;
            }
            if (!RefillBuffer())
                break;
        }
        const size_t k = std::min(nLeft, m_nBufMax - m_nBufCur);
        std::memcpy(p, m_lpBufStart + m_nBufCur, k);
        m_nBufCur += k;
        p += k;
        nLeft -= k;
    }
    return static_cast<UINT>(nMax - nLeft);
}

// Read counts in a UINT, so larger requests are split into pieces of 1 GB. On a short read the
// bytes that were there have already been consumed and copied when the exception goes out.
void CArchive::EnsureReadThrough(void* lpBuf, size_t nCount)
{
    BYTE* p = static_cast<BYTE*>(lpBuf);
    while (nCount > 0) {
        const UINT k = static_cast<UINT>(std::min<size_t>(nCount, 0x40000000));
        if (Read(p, k) != k)
            AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
        p += k;
        nCount -= k;
    }
}

void CArchive::WriteThrough(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    const BYTE* p = static_cast<const BYTE*>(lpBuf);
    size_t nLeft = nMax;
    while (nLeft > 0) {
        if (m_nBufCur == m_nBufSize)
            WriteBufferToFile();
        // Going straight to the file is right only with an empty buffer, as earlier bytes must
        // come first. With a 128-byte buffer filled to 100, a write of 200 copies 28, writes the
        // buffer out and sends the other 172 directly.
        if (m_nBufCur == 0 && nLeft >= m_nBufSize) {
            m_pFile->Write(p, static_cast<UINT>(nLeft));
            return;
        }
        const size_t k = std::min(nLeft, m_nBufSize - m_nBufCur);
        std::memcpy(m_lpBufStart + m_nBufCur, p, k);
        m_nBufCur += k;
        p += k;
        nLeft -= k;
    }
}

// The value 0x1234 with N = 2 is stored as 34 12. The body is visible only in this file, so each
// size used by the header needs an explicit instantiation below.
template <size_t N>
void CArchive::WriteLE(std::uint64_t value)
{
    BYTE bytes[N];
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(bytes, &value, N);
    else
        for (size_t i = 0; i < N; ++i)
            bytes[i] = static_cast<BYTE>(value >> (8 * i));
    Write(bytes, N);
}

// The sizes the number operators store, called from their inline parts in the header.
template void CArchive::WriteLE<1>(std::uint64_t);
template void CArchive::WriteLE<2>(std::uint64_t);
template void CArchive::WriteLE<4>(std::uint64_t);
template void CArchive::WriteLE<8>(std::uint64_t);

template <size_t N>
std::uint64_t CArchive::ReadLE()
{
    BYTE bytes[N];
    const BYTE* pBytes = bytes;
    // The bytes are used where they lie when the buffer holds them all. A value split across two
    // fills goes through EnsureRead, which gathers it in the local array and also reports a wrong
    // mode or a closed archive.
    if (m_pFile != nullptr && IsLoading() && m_nBufMax - m_nBufCur >= N) {
        pBytes = m_lpBufStart + m_nBufCur;
        m_nBufCur += N;
    } else {
        EnsureRead(bytes, N);
    }
    std::uint64_t value = 0;
    // As WriteLE: on a little-endian machine the bytes are the value's low bytes as they lie.
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(&value, pBytes, N);
    else
        for (size_t i = 0; i < N; ++i)
            value |= static_cast<std::uint64_t>(pBytes[i]) << (8 * i);
    return value;
}

// The sizes the number operators read, called from their inline parts in the header.
template std::uint64_t CArchive::ReadLE<1>();
template std::uint64_t CArchive::ReadLE<2>();
template std::uint64_t CArchive::ReadLE<4>();
template std::uint64_t CArchive::ReadLE<8>();

void CArchive::Flush()
{
    if (m_pFile == nullptr)
        return;
    // With 65536 bytes buffered and 1000 consumed, the file is moved back by 64536.
    if (IsLoading()) {
        // Give the read-ahead back, so the file is positioned just after what was consumed.
        if (m_nBufMax != m_nBufCur)
            m_pFile->Seek(-static_cast<LONGLONG>(m_nBufMax - m_nBufCur), CFile::current);
        m_nBufCur = m_nBufMax = 0;
    } else {
        WriteBufferToFile();
    }
}

// If Flush throws, m_pFile stays set, so the archive still counts as open. After success, further
// reads or writes of data end in the generic exception of the checks.
void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
    m_nStoreEnd = 0;
}

void CArchive::Abort()
{
    m_pFile = nullptr;
    m_nStoreEnd = 0;
    // Forgetting the buffered bytes also stops the inline readers, which look only at these
    // positions and not at m_pFile.
    m_nBufCur = m_nBufMax = 0;
}

DWORD_PTR CArchive::ReadCount()
{
    WORD wCount = 0;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    UINT dwCount = 0;
    *this >> dwCount;
    return dwCount;
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // 0xFFFF itself needs the long form because that word is the mark. 70000 (0x11170) is stored
    // as FF FF 70 11 01 00.
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    // The 32-bit form is the only one the stored files know.
    if (dwCount > 0xFFFFFFFFu)
        AfxThrowArchiveException(CArchiveException::generic, m_strFileName);
    *this << static_cast<WORD>(0xFFFF) << static_cast<UINT>(dwCount);
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    ASSERT(pClassRef != nullptr);
    if (pClassRef == nullptr || pClassRef->m_wSchema == NON_SERIAL_SCHEMA) {
        TRACE("CArchive::WriteClass: %s is not serializable\n", pClassRef ? pClassRef->m_lpszClassName : "(null)");
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    }
    // Classes and objects share one map keyed by address. Class index 3 is written as 0x8003;
    // index 0x8000 as 0x7FFF followed by 0x80008000.
    if (const DWORD* pClassIndex = m_storeMap.Find(pClassRef)) {
        const DWORD nClassIndex = *pClassIndex;
        if (nClassIndex < wBigObjectTag)
            *this << static_cast<WORD>(wClassTag | nClassIndex);
        else
            *this << wBigObjectTag << static_cast<UINT>(dwBigClassTag | nClassIndex);
        return;
    }
    *this << wNewClassTag;
    pClassRef->Store(*this);
    CheckCount();
    m_storeMap.Add(pClassRef, m_nMapCount++);
}

// For A, B and A again, all of one class, the class gets index 1, A 2 and B 3; the stream holds
// the class record and A's data, 0x8001 and B's data, then 0x0002. Objects are recognised by
// address, so they must stay alive until storing is finished: a new object at a freed address
// would be written as a reference to the old one.
void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (pOb == nullptr) {
        *this << wNullTag;
        return;
    }
    if (const DWORD* pObIndex = m_storeMap.Find(pOb)) {
        const DWORD nObIndex = *pObIndex;
        if (nObIndex < wBigObjectTag)
            *this << static_cast<WORD>(nObIndex);
        else
            *this << wBigObjectTag << static_cast<UINT>(nObIndex);
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    CheckCount();
    // Entered before its data is written, so an object that leads back to itself is stored there
    // as an index instead of recursing.
    m_storeMap.Add(pOb, m_nMapCount++);
    SerializeNested(const_cast<CObject*>(pOb));
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    WORD wTag = 0;
    *this >> wTag;
    DWORD obTag;
    if (wTag == wBigObjectTag) {
        UINT dwTag = 0;
        *this >> dwTag;
        obTag = dwTag;
    } else {
        // Widens the short tag to the long form: 0x8005 becomes 0x80000005 and 0x0005 stays 5. The
        // new-class tag 0xFFFF becomes 0x80007FFF, which passes the class test below and is then
        // told apart by wTag.
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);
    }

    if (!(obTag & dwBigClassTag)) {
        // An object (or null) where only a class may stand.
        if (pObTag == nullptr)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == wNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (pClassRef == nullptr || pClassRef->m_wSchema == NON_SERIAL_SCHEMA || pClassRef->m_pfnCreateObject == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        // A different stored schema is accepted only for a versionable class. It is remembered
        // because later objects of the class carry just the class index, yet their Serialize needs
        // the same schema.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema) {
            if (!(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
                AfxThrowArchiveException(CArchiveException::badSchema, m_strFileName);
            m_schemaMap[pClassRef] = nSchema;
        }
        CheckCount();
        m_loadArray.push_back({EntryKind::klass, pClassRef});
        ++m_nMapCount;
    } else {
        // Only an entry that really is a class may be used as one; the class library would
        // take an object's address for a class record here.
        const DWORD nClassIndex = obTag & ~dwBigClassTag;
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || m_loadArray[nClassIndex].kind != EntryKind::klass)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        pClassRef = static_cast<CRuntimeClass*>(m_loadArray[nClassIndex].p);
        nSchema = pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA;
        // Most files store no other schema than the classes' own: no look-up per object then.
        if (!m_schemaMap.empty())
            if (const auto it = m_schemaMap.find(pClassRef); it != m_schemaMap.end())
                nSchema = it->second;
    }

    if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested))
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);

    if (pSchema != nullptr)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag != nullptr)
        *pObTag = obTag;
    return pClassRef;
}

// A reference returns the very pointer handed out earlier, while a new object is created, numbered
// and loaded, and then belongs to the caller.
CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (pClassRef == nullptr) {
        // A reference to an object read before (or null): it must be one.
        if (obTag >= m_loadArray.size())
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        const LoadEntry& entry = m_loadArray[obTag];
        if (entry.kind == EntryKind::null)
            return nullptr;
        // Refuses an index that names a class, and one whose object was deleted after a failed
        // load.
        if (entry.kind != EntryKind::object)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        CObject* pOb = static_cast<CObject*>(entry.p);
        if (pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        return pOb;
    }

    CheckCount();
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == nullptr)
        AfxThrowMemoryException();
    const size_t index = m_loadArray.size();
    // Numbered before its data is read, matching WriteObject, so references back to it from inside
    // resolve; they then point to an object that is still partly read.
    m_loadArray.push_back({EntryKind::object, pOb});
    ++m_nMapCount;

    // Objects read inside this one set the schema for themselves, so the outer value is put back
    // afterwards.
    const UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try {
        SerializeNested(pOb);
    } catch (...) {
        // The object is nobody's yet. Everything read inside it is gone with it (or was
        // deleted by its own failure), so later references to them are refused.
        m_nObjectSchema = nSchemaSave;
        // Entries are marked, not removed, so the indexes of later ones still match the file.
        // Class entries stay usable.
        for (size_t i = index; i < m_loadArray.size(); ++i)
            if (m_loadArray[i].kind == EntryKind::object)
                m_loadArray[i] = {EntryKind::gone, nullptr};
        delete pOb;
        throw;
    }
    m_nObjectSchema = nSchemaSave;
    return pOb;
}

void CArchive::WriteString(LPCTSTR lpsz)
{
    if (lpsz == nullptr)
        return;
    const std::string bytes = platform::Gb18030FromUtf8(lpsz);
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

// nMax bytes may be taken without reaching the line end, which is then left for the next call:
// "abc\n" read with nMax 3 gives "abc" and then an empty line.
BOOL CArchive::ReadLineBytes(std::string& line, size_t nMax)
{
    CheckLoading();
    line.clear();
    bool bAny = false;
    while (line.size() < nMax) {
        if (!RefillBuffer())
            return bAny;
        bAny = true;
        const BYTE ch = m_lpBufStart[m_nBufCur++];
        if (ch == '\n')
            return TRUE;
        if (ch == '\r') {
            // The refill lets a "\r\n" split between two buffer fills count as one line end.
            if (RefillBuffer() && m_lpBufStart[m_nBufCur] == '\n')
                ++m_nBufCur;
            return TRUE;
        }
        line += static_cast<char>(ch);
    }
    return TRUE;
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    ASSERT(lpsz != nullptr);
    if (lpsz == nullptr)
        return nullptr;
    std::string line;
    if (!ReadLineBytes(line, nMax))
        return nullptr;
    const std::string text = platform::Utf8FromGb18030(line);
    // Converted text can be longer than the stored bytes; cut it on a character boundary.
    size_t n = std::min<size_t>(text.size(), nMax);
    // Two Chinese characters of two stored bytes each take six bytes in UTF-8. With nMax 4 the cut
    // falls inside the second, so n steps back to 3 and one whole character is kept.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(lpsz, text.data(), n);
    lpsz[n] = '\0';
    return lpsz;
}

BOOL CArchive::ReadString(CString& rString)
{
    std::string line;
    if (!ReadLineBytes(line, static_cast<size_t>(-1))) {
        rString.Empty();
        return FALSE;
    }
    rString = platform::Utf8FromGb18030(line);
    return TRUE;
}

// The length counts converted bytes, not characters: 300 bytes are announced as FF 2C 01. A length
// of exactly 0xFFFE takes the DWORD form, as that word marks Unicode text when read.
CArchive& operator<<(CArchive& ar, const CString& str)
{
    const std::string bytes = platform::Gb18030FromUtf8(str.str());
    const size_t nLength = bytes.size();
    if (nLength < 255) {
        ar << static_cast<BYTE>(nLength);
    } else {
        ar << static_cast<BYTE>(0xFF);
        if (nLength < 0xFFFE) {
            ar << static_cast<WORD>(nLength);
        } else {
            if (nLength >= 0xFFFFFFFFu)
                AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
            ar << static_cast<WORD>(0xFFFF) << static_cast<UINT>(nLength);
        }
    }
    ar.Write(bytes.data(), static_cast<UINT>(nLength));
    return ar;
}

// The Unicode length counts 16-bit units, hence the doubling, done in 64 bits so it cannot
// overflow. The string is assigned only after its bytes have been read, so a short file leaves it
// unchanged.
CArchive& operator>>(CArchive& ar, CString& str)
{
    bool bUnicode = false;
    const ULONGLONG nLength = ReadStringLength(ar, bUnicode);
    std::string bytes;
    ReadBytes(ar, bytes, bUnicode ? nLength * 2 : nLength);
    str = bUnicode ? platform::Utf8FromUtf16Le(bytes) : platform::Utf8FromGb18030(bytes);
    return ar;
}
