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

// Reads fields and remembers the first one that was missing; every read after that does
// nothing, so a reader can read on and ask once at the end. A number outside its range is
// clamped to it (a value that is not a number reads as the range's lowest), so that one odd
// value does not cost the file's other values.
class CFieldReader {
public:
    explicit CFieldReader(CFile& file) : m_file(file) {}

    BOOL IsGood() const { return m_bGood; }

    void Bytes(void* p, UINT n);
    int Int(int nMin, int nMax);
    int AnyInt();
    // A stored BOOL is TRUE for any value but 0, as the check boxes take it.
    BOOL Bool();
    double Double(double dMin, double dMax);
    // A length n, then n characters and their NUL; the text ends at its first NUL and is cut
    // to nMaxLength. A negative length, or one the rest of the file cannot hold, is missing.
    CString String(int nMaxLength);

private:
    CFile& m_file;
    BOOL m_bGood = TRUE;
};

} // namespace barcode
