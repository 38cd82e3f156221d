// The little-endian fields of the barcode settings file: 32-bit integers, doubles, byte
// fields and counted strings.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CFile;

namespace barcode {

class CFieldWriter {
public:
    explicit CFieldWriter(CFile& file) : m_file(file) {}

    void Bytes(const void* p, UINT n);
    void Int(int n);
    void Double(double d);
    // Its length, its characters and a NUL.
    void String(const CString& s);

private:
    CFile& m_file;
};

// Reads fields and remembers the first one that was missing or out of its range; every read
// after that does nothing, so a reader can read on and ask once at the end. A value out of
// its range reads as the range's lowest.
class CFieldReader {
public:
    explicit CFieldReader(CFile& file) : m_file(file) {}

    BOOL IsGood() const { return m_bGood; }

    void Bytes(void* p, UINT n);
    int Int(int nMin, int nMax);
    int AnyInt();
    // A stored BOOL is TRUE for any value but 0, as the check boxes take it.
    BOOL Bool();
    // Only a finite value in range is good.
    double Double(double dMin, double dMax);
    // A length n up to nMaxLength, then n characters and their NUL; the text ends at its
    // first NUL.
    CString String(int nMaxLength);

private:
    BOOL Check(bool bInRange);

    CFile& m_file;
    BOOL m_bGood = TRUE;
};

} // namespace barcode
