// CArchive: the class library's binary archive over a CFile, byte for byte in its published
// persistent format, because drawing files, block files, guideline files and clipboard data
// are archives:
//
// - numbers little-endian: BYTE 1, WORD/SHORT 2, int/LONG/BOOL/UINT/DWORD 4, float 4, double 8;
// - counts: a WORD below 0xFFFF, else WORD 0xFFFF and a DWORD;
// - strings: length as BYTE below 255, else 0xFF + WORD below 0xFFFE, else 0xFF + WORD 0xFFFF +
//   DWORD; then the bytes in the Chinese ANSI code page (GB18030), no terminator. Reading also
//   takes the Unicode form (0xFF, WORD 0xFFFE, the length again, UTF-16LE characters);
// - objects: null is WORD 0; the first object of a class writes WORD 0xFFFF, the class record
//   (WORD schema, WORD name length, name); later objects of the class WORD 0x8000 | class index;
//   an object already written is its WORD index. One counter per archive starts at 1: a class
//   takes the next index when first written, then its object takes the next one before its
//   data. Indexes from 0x7FFF on are WORD 0x7FFF and a DWORD (0x80000000 | index for classes).
//
// Reading never goes past the data: a short file is CArchiveException::endOfFile; an unknown
// class or one of the wrong kind is badClass, a wrong schema badSchema, an index that names
// nothing written before badIndex. An object whose Serialize fails while loading is deleted by
// the archive before the exception goes on, so its destructor must cope with a partly read
// object; objects already handed to their owner stay the owner's.
//
// Objects are read and written inside one another (an object's Serialize reads or writes the
// objects it holds), a level of the stack each: past kMostNestedObjects levels reading and
// writing stop with tooDeep, so that a file of objects nested many thousand deep (a few bytes
// a level) cannot exhaust the stack.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/exception.h"
#include "platform/core/file.h"
#include "platform/core/object.h"
#include "platform/core/pointerindexmap.h"
#include "platform/core/types.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

class CDocument;

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    // The buffer of an archive made without a size: large enough that a drawing of many
    // thousand objects reaches the file in few system calls.
    static constexpr int kDefaultBufferSize = 64 * 1024;
    // The deepest nesting of objects read or written, the outermost object level 1.
    static constexpr int kMostNestedObjects = 1000;

    // Reads or writes at the file's current position through a buffer of nBufSize bytes (the
    // caller's lpBuf when given, which must hold nBufSize bytes).
    CArchive(CFile* pFile, UINT nMode, int nBufSize = kDefaultBufferSize, void* lpBuf = nullptr);
    // Closes the archive unless Close or Abort did; call Close to see write errors.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being loaded, once: the next call gives (UINT)-1.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Raw bytes. Read returns fewer than nMax bytes only at the end of the data.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax)
    {
        // A drawing writes millions of small fields: those that fit in the buffer are one copy
        // here, without a call. An archive that does not store has no end, and goes the
        // checked way even with nothing to write.
        if (m_nStoreEnd != 0 && m_nBufCur + nMax <= m_nStoreEnd) {
            std::memcpy(m_lpBufStart + m_nBufCur, lpBuf, nMax);
            m_nBufCur += nMax;
            return;
        }
        WriteThrough(lpBuf, nMax);
    }

    // Storing: writes the buffer to the file. Loading: gives unread buffered bytes back to the
    // file, so that its position is just after the data read.
    void Flush();
    void Close();
    // Lets go of the file without flushing.
    void Abort();

    // Text lines in the ANSI code page. WriteString adds no line end; ReadString stops after
    // "\n", "\r\n" or a lone "\r", which it does not keep, and returns FALSE (or NULL) at the
    // end of the data when nothing was read. ReadString(lpsz, nMax) reads at most nMax stored
    // bytes; lpsz must have room for nMax + 1.
    void WriteString(LPCTSTR lpsz);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    BOOL ReadString(CString& rString);

    // Objects in the persistent-object format. ReadObject refuses an object that is not of
    // pClassRefRequested (or derived from it) when that is given.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteObject(const CObject* pOb);
    // A class reference alone. When pObTag is given and the tag names an object (or null), the
    // result is NULL and *pObTag its index; otherwise such a tag is badIndex.
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    void WriteClass(const CRuntimeClass* pClassRef);

    // Storing: room in the written-object map for nMore objects about to be written, so that a
    // long list is not slowed by the map growing on the way. A hint only: more may follow.
    void ReserveStoredObjects(size_t nMore) { m_storeMap.Reserve(m_storeMap.GetCount() + nMore); }

    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);

    // Loading: the number of map entries (classes and objects) read so far. An object read
    // that leaves it unchanged was a reference to an object read before, which an owner must
    // refuse: holding it would make two owners of one object.
    size_t GetLoadedCount() const { return m_loadArray.size(); }

    CArchive& operator<<(BYTE by) { return PutLE<1>(by); }
    CArchive& operator<<(WORD w) { return PutLE<2>(w); }
    CArchive& operator<<(SHORT w) { return PutLE<2>(static_cast<WORD>(w)); }
    CArchive& operator<<(char ch) { return PutLE<1>(static_cast<BYTE>(ch)); }
    CArchive& operator<<(int i) { return PutLE<4>(static_cast<DWORD>(i)); }
    CArchive& operator<<(UINT u) { return PutLE<4>(u); }
    CArchive& operator<<(float f) { return PutLE<4>(std::bit_cast<std::uint32_t>(f)); }
    CArchive& operator<<(double d) { return PutLE<8>(std::bit_cast<std::uint64_t>(d)); }
    CArchive& operator<<(const CObject* pOb)
    {
        WriteObject(pOb);
        return *this;
    }

    CArchive& operator>>(BYTE& by)
    {
        by = static_cast<BYTE>(GetLE<1>());
        return *this;
    }
    CArchive& operator>>(WORD& w)
    {
        w = static_cast<WORD>(GetLE<2>());
        return *this;
    }
    CArchive& operator>>(SHORT& w)
    {
        w = static_cast<SHORT>(static_cast<WORD>(GetLE<2>()));
        return *this;
    }
    CArchive& operator>>(char& ch)
    {
        ch = static_cast<char>(GetLE<1>());
        return *this;
    }
    CArchive& operator>>(int& i)
    {
        i = static_cast<int>(static_cast<DWORD>(GetLE<4>()));
        return *this;
    }
    CArchive& operator>>(UINT& u)
    {
        u = static_cast<UINT>(GetLE<4>());
        return *this;
    }
    CArchive& operator>>(float& f)
    {
        f = std::bit_cast<float>(static_cast<std::uint32_t>(GetLE<4>()));
        return *this;
    }
    CArchive& operator>>(double& d)
    {
        d = std::bit_cast<double>(GetLE<8>());
        return *this;
    }

    // Types whose stored size differs between the original 32-bit program and this one, or
    // that would be widened silently; the caller picks the stored type.
    CArchive& operator<<(bool) = delete;
    CArchive& operator<<(signed char) = delete;
    CArchive& operator<<(long) = delete;
    CArchive& operator<<(unsigned long) = delete;
    CArchive& operator<<(long long) = delete;
    CArchive& operator<<(unsigned long long) = delete;
    CArchive& operator>>(bool&) = delete;
    CArchive& operator>>(signed char&) = delete;
    CArchive& operator>>(long&) = delete;
    CArchive& operator>>(unsigned long&) = delete;
    CArchive& operator>>(long long&) = delete;
    CArchive& operator>>(unsigned long long&) = delete;

    // Reads exactly nCount bytes or throws endOfFile.
    void EnsureRead(void* lpBuf, size_t nCount)
    {
        // A drawing reads millions of small records: those the buffer holds are one copy here.
        if (nCount <= m_nBufMax && m_nBufCur + nCount <= m_nBufMax) {
            std::memcpy(lpBuf, m_lpBufStart + m_nBufCur, nCount);
            m_nBufCur += nCount;
            return;
        }
        EnsureReadThrough(lpBuf, nCount);
    }

    CDocument* m_pDocument = nullptr;
    CString m_strFileName;

private:
    enum class EntryKind : BYTE { null, klass, object, gone };
    struct LoadEntry {
        EntryKind kind;
        void* p;
    };

    // Storing: the value's N low bytes, little-endian. On a little-endian machine with room in
    // the buffer that is one store; otherwise WriteLE.
    template <size_t N>
    CArchive& PutLE(std::uint64_t value)
    {
        if constexpr (std::endian::native == std::endian::little) {
            if (m_nBufCur + N <= m_nStoreEnd) {
                std::memcpy(m_lpBufStart + m_nBufCur, &value, N);
                m_nBufCur += N;
                return *this;
            }
        }
        WriteLE<N>(value);
        return *this;
    }
    // Write when the bytes do not fit in the buffer, or the archive does not store.
    void WriteThrough(const void* lpBuf, UINT nMax);
    // Loading: the value of the next N bytes, little-endian. When the buffer holds them (which
    // it does only while the archive loads from a file) that is one load; otherwise ReadLE.
    template <size_t N>
    std::uint64_t GetLE()
    {
        if constexpr (std::endian::native == std::endian::little) {
            if (m_nBufCur + N <= m_nBufMax) {
                std::uint64_t value = 0;
                std::memcpy(&value, m_lpBufStart + m_nBufCur, N);
                m_nBufCur += N;
                return value;
            }
        }
        return ReadLE<N>();
    }
    // EnsureRead when the bytes are not all in the buffer, or the archive does not load.
    void EnsureReadThrough(void* lpBuf, size_t nCount);

    void CheckCount();
    // Serialize of an object one level deeper than the one being read or written.
    void SerializeNested(CObject* pOb);
    void CheckStoring();
    void CheckLoading();
    // Loading: refills an exhausted buffer from the file; FALSE at the end of the data.
    BOOL RefillBuffer();
    void WriteBufferToFile();
    template <size_t N>
    void WriteLE(std::uint64_t value);
    template <size_t N>
    std::uint64_t ReadLE();
    // Reads one stored line (without its end) of at most nMax bytes; FALSE at the end of the
    // data when nothing was read.
    BOOL ReadLineBytes(std::string& line, size_t nMax);

    UINT m_nMode;
    CFile* m_pFile;
    std::vector<BYTE> m_ownBuffer;
    BYTE* m_lpBufStart;
    size_t m_nBufSize;
    size_t m_nBufCur = 0; // next byte to read or write
    // Loading from a file: end of the valid bytes; else 0, which sends every read the checked
    // way.
    size_t m_nBufMax = 0;
    // Storing to a file: the buffer's size; else 0, which sends every write the checked way.
    size_t m_nStoreEnd = 0;
    int m_nUncaughtAtStart;

    UINT m_nObjectSchema = static_cast<UINT>(-1);
    DWORD m_nMapCount = 1;
    // The objects being read or written, one inside the other.
    int m_nNesting = 0;
    CPointerIndexMap m_storeMap;
    std::vector<LoadEntry> m_loadArray;
    // Stored schemas of versionable classes read from this archive.
    std::unordered_map<const CRuntimeClass*, UINT> m_schemaMap;
};

namespace platform {

// The archive's number form put into a record its writer assembles, to write a fixed-layout
// record in one go: the value's bytes little-endian at p. Returns the byte after them.
template <class T>
    requires std::is_arithmetic_v<T>
BYTE* PutStored(BYTE* p, T value)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &value, sizeof value);
    } else {
        BYTE bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        for (size_t i = 0; i < sizeof value; ++i)
            p[i] = bytes[sizeof value - 1 - i];
    }
    return p + sizeof value;
}

// The counterpart of PutStored, for a fixed-layout record read in one go: the value whose bytes
// lie little-endian at p. Returns the byte after them.
template <class T>
    requires std::is_arithmetic_v<T>
const BYTE* GetStored(const BYTE* p, T& value)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, p, sizeof value);
    } else {
        BYTE bytes[sizeof value];
        for (size_t i = 0; i < sizeof value; ++i)
            bytes[i] = p[sizeof value - 1 - i];
        std::memcpy(&value, bytes, sizeof value);
    }
    return p + sizeof value;
}

} // namespace platform

// Reads an object of T or a class derived from it (null allowed); any other class is badClass.
template <class T>
    requires std::is_base_of_v<CObject, T>
CArchive& operator>>(CArchive& ar, T*& pOb)
{
    static_assert(platform::HasOwnRuntimeClass<T>,
                  "reading a typed object pointer needs DECLARE_SERIAL (or DECLARE_DYNAMIC) on the class");
    pOb = static_cast<T*>(ar.ReadObject(std::remove_cv_t<T>::GetThisClass()));
    return ar;
}

CArchive& operator<<(CArchive& ar, const CString& str);
CArchive& operator>>(CArchive& ar, CString& str);
