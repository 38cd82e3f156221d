/*
 * Turns numbers and text into bytes and back through a CFile, shifts fixing the byte order
 * whatever the machine's own. Transfers pass through each class's Bytes, and the reader's m_bGood
 * falls there or in String's length check. Fields carry no tags, so they must be read in the order
 * written.
 */
#include "Dudoviza/text/barcodefilefields.h"

#include "platform/core/file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace barcode {

namespace {

constexpr UINT kIntBytes = 4;
constexpr UINT kDoubleBytes = 8;

} // namespace

void CFieldWriter::Bytes(const void* p, UINT n)
{
    m_file.Write(p, n);
}

void CFieldWriter::Int(int n)
{
    const auto u = static_cast<std::uint32_t>(n);
    const BYTE b[kIntBytes] = {BYTE(u), BYTE(u >> 8), BYTE(u >> 16), BYTE(u >> 24)};
    Bytes(b, kIntBytes);
}

void CFieldWriter::Double(double d)
{
    const auto u = std::bit_cast<std::uint64_t>(d);
    BYTE b[kDoubleBytes];
    for (UINT i = 0; i < kDoubleBytes; ++i)
        b[i] = BYTE(u >> (8 * i));
    Bytes(b, kDoubleBytes);
}

void CFieldWriter::String(const CString& s)
{
    Int(s.GetLength());
    Bytes(s.c_str(), UINT(s.GetLength() + 1));
}

void CFieldReader::Bytes(void* p, UINT n)
{
    if (m_bGood && m_file.Read(p, n) != n)
        m_bGood = FALSE;
}

int CFieldReader::Int(int nMin, int nMax)
{
    return std::clamp(AnyInt(), nMin, nMax);
}

int CFieldReader::AnyInt()
{
    // Zeroed so that a read skipped after a failure gives 0, which Int still clamps: range 1 to 5
    // yields 1.
    BYTE b[kIntBytes] = {};
    Bytes(b, kIntBytes);
    return static_cast<int>(std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
                            (std::uint32_t(b[3]) << 24));
}

BOOL CFieldReader::Bool()
{
    return AnyInt() != 0 ? TRUE : FALSE;
}

double CFieldReader::Double(double dMin, double dMax)
{
    BYTE b[kDoubleBytes] = {};
    Bytes(b, kDoubleBytes);
    std::uint64_t u = 0;
    for (UINT i = 0; i < kDoubleBytes; ++i)
        u |= std::uint64_t(b[i]) << (8 * i);
    const double d = std::bit_cast<double>(u);
    // NaN is tested first because clamp's comparisons with it are false and would return it.
    return std::isnan(d) ? dMin : std::clamp(d, dMin, dMax);
}

CString CFieldReader::String(int nMaxLength)
{
    const int n = AnyInt();
    // The NUL needs a byte too: with 10 left, the longest n is 9. Checked before n sizes the
    // buffer.
    if (m_bGood && (n < 0 || ULONGLONG(n) >= m_file.GetLength() - m_file.GetPosition()))
        m_bGood = FALSE;
    if (!m_bGood)
        return CString();
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    Bytes(buf.data(), UINT(n + 1));
    // The whole field is already consumed, so cutting the text does not shift the next field.
    return CString(buf.data(), int(strnlen(buf.data(), static_cast<size_t>(std::min(n, nMaxLength)))));
}

} // namespace barcode
