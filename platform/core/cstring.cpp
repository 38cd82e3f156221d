/*
 * Byte-level text operations for CString, carried out on the std::string it holds in m_str.
 * Positions and lengths are byte counts passed as int, and searches turn npos into -1. The
 * extracting methods return new strings, while the editing ones change m_str in place or build a
 * result and swap it in. Most null text arguments are read as empty text or leave the string
 * alone. Format and AppendFormat both run through FormatV, and a buffer from GetBuffer should be
 * closed with ReleaseBuffer, which sets the length again.
 */
#include "platform/core/cstring.h"

#include "platform/core/debug.h"
#include "platform/core/numtext.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {
// The blanks are listed outright, so the locale plays no part and bytes of multi-byte characters
// never count as space.
bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v'; }
char AsciiUpper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }
char AsciiLower(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }
} // namespace

char CString::GetAt(int nIndex) const
{
    // The last valid index is GetLength() - 1; past the assertion, asking for the terminator's
    // position or beyond yields 0 without touching m_str.
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    if (nIndex < 0 || nIndex >= GetLength())
        return 0;
    return m_str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch)
{
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    if (nIndex >= 0 && nIndex < GetLength())
        m_str[static_cast<size_t>(nIndex)] = ch;
}

int CString::Compare(const char* psz) const
{
    return std::strcmp(m_str.c_str(), psz ? psz : "");
}

int CString::CompareNoCase(const char* psz) const
{
    // Both sides are folded to lower case, so '_' (0x5F) sorts before every letter. The bytes are
    // compared unsigned, which puts those above 0x7F after ASCII. The walk ends at the first
    // difference or at a shared terminator.
    const char* a = m_str.c_str();
    const char* b = psz ? psz : "";
    for (;; ++a, ++b) {
        const unsigned char ca = static_cast<unsigned char>(AsciiLower(*a));
        const unsigned char cb = static_cast<unsigned char>(AsciiLower(*b));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

CString CString::Mid(int nFirst) const
{
    // A start past the end makes this count negative, which the other overload turns into 0. For
    // "abc", Mid(-2) passes a count of 5; the start becomes 0 and substr clips the count to 3.
    return Mid(nFirst, GetLength() - nFirst);
}

CString CString::Mid(int nFirst, int nCount) const
{
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    // Needed because substr throws when the start lies beyond the end.
    if (nFirst >= GetLength())
        return CString();
    return CString(m_str.substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
}

CString CString::Left(int nCount) const
{
    if (nCount <= 0)
        return CString();
    return CString(m_str.substr(0, static_cast<size_t>(nCount)));
}

CString CString::Right(int nCount) const
{
    if (nCount <= 0)
        return CString();
    if (nCount >= GetLength())
        return *this;
    return CString(m_str.substr(m_str.size() - static_cast<size_t>(nCount)));
}

CString CString::SpanIncluding(const char* pszCharSet) const
{
    // A null set spans nothing here, giving an empty result; in SpanExcluding it stops nothing, so
    // the text is kept up to its first zero byte.
    return Left(static_cast<int>(std::strspn(m_str.c_str(), pszCharSet ? pszCharSet : "")));
}

CString CString::SpanExcluding(const char* pszCharSet) const
{
    return Left(static_cast<int>(std::strcspn(m_str.c_str(), pszCharSet ? pszCharSet : "")));
}

// Only ASCII letters change case: bytes of multi-byte characters must stay intact.
void CString::MakeUpper() { std::transform(m_str.begin(), m_str.end(), m_str.begin(), AsciiUpper); }
void CString::MakeLower() { std::transform(m_str.begin(), m_str.end(), m_str.begin(), AsciiLower); }
void CString::MakeReverse() { std::reverse(m_str.begin(), m_str.end()); }

int CString::Replace(char chOld, char chNew)
{
    int n = 0;
    for (char& c : m_str)
        if (c == chOld) {
            c = chNew;
            ++n;
        }
    return n;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    // An empty search text would match at every position without advancing pos, so the loop would
    // never end.
    if (!pszOld || !*pszOld)
        return 0;
    const std::string from(pszOld);
    const std::string to(pszNew ? pszNew : "");
    int n = 0;
    std::string out;
    size_t pos = 0;
    // The search resumes after each match in the original text, so replacements are not scanned
    // again and matches don't overlap: replacing "aa" with "b" in "aaa" gives "ba" and returns 1.
    for (size_t hit; (hit = m_str.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        out.append(m_str, pos, hit - pos);
        out += to;
        ++n;
    }
    if (n) {
        out.append(m_str, pos, std::string::npos);
        m_str.swap(out);
    }
    return n;
}

int CString::Remove(char ch)
{
    const auto old = m_str.size();
    // std::remove packs the kept characters to the front and erase cuts the leftover tail; the
    // drop in size is the number removed.
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return static_cast<int>(old - m_str.size());
}

int CString::Insert(int nIndex, char ch)
{
    // An index below 0 inserts at the front and one past the end appends. The return value is the
    // new length, not the position.
    nIndex = std::clamp(nIndex, 0, GetLength());
    m_str.insert(static_cast<size_t>(nIndex), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, const char* psz)
{
    nIndex = std::clamp(nIndex, 0, GetLength());
    if (psz)
        m_str.insert(static_cast<size_t>(nIndex), psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    if (nIndex < 0)
        nIndex = 0;
    // erase clips the count at the end of the string, so an oversized nCount deletes just the
    // rest.
    if (nCount > 0 && nIndex < GetLength())
        m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
    return GetLength();
}

void CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_str.size() && IsSpace(m_str[i]))
        ++i;
    m_str.erase(0, i);
}

void CString::TrimLeft(char chTarget)
{
    size_t i = 0;
    while (i < m_str.size() && m_str[i] == chTarget)
        ++i;
    m_str.erase(0, i);
}

void CString::TrimLeft(const char* pszTargets)
{
    const size_t i = m_str.find_first_not_of(pszTargets ? pszTargets : "");
    // npos means every character is a target, or the string is empty, so everything goes. With a
    // null set the first character already fails to match and nothing is trimmed.
    m_str.erase(0, i == std::string::npos ? m_str.size() : i);
}

void CString::TrimRight()
{
    while (!m_str.empty() && IsSpace(m_str.back()))
        m_str.pop_back();
}

void CString::TrimRight(char chTarget)
{
    while (!m_str.empty() && m_str.back() == chTarget)
        m_str.pop_back();
}

void CString::TrimRight(const char* pszTargets)
{
    const size_t i = m_str.find_last_not_of(pszTargets ? pszTargets : "");
    m_str.erase(i == std::string::npos ? 0 : i + 1);
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    const size_t i = m_str.find(ch, static_cast<size_t>(nStart));
    return i == std::string::npos ? -1 : static_cast<int>(i);
}

int CString::Find(const char* psz, int nStart) const
{
    // Unlike the single-character search, a start equal to the length is accepted: an empty psz is
    // found there.
    if (nStart < 0 || nStart > GetLength() || !psz)
        return -1;
    const size_t i = m_str.find(psz, static_cast<size_t>(nStart));
    return i == std::string::npos ? -1 : static_cast<int>(i);
}

int CString::ReverseFind(char ch) const
{
    const size_t i = m_str.rfind(ch);
    return i == std::string::npos ? -1 : static_cast<int>(i);
}

int CString::FindOneOf(const char* pszCharSet) const
{
    const size_t i = m_str.find_first_of(pszCharSet ? pszCharSet : "");
    return i == std::string::npos ? -1 : static_cast<int>(i);
}

void CString::FormatV(const char* pszFormat, va_list args)
{
    // Stored settings and PostScript are formatted through here: a decimal comma from the
    // user's locale would make them unreadable.
    platform::CNumericLocaleScope cNumbers;
    // The measuring pass uses up the list it is given, so it works on a copy and leaves args for
    // the writing pass.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    if (n < 0) {
        m_str.clear();
        return;
    }
    // vsnprintf also writes a terminator, so a result of 5 characters needs 6 bytes; the resize
    // below drops the extra one.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), pszFormat, args);
    out.resize(static_cast<size_t>(n));
    // m_str is replaced only after both passes, so an argument may point into this string's own
    // text.
    m_str.swap(out);
}

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormat(const char* pszFormat, ...)
{
    // Formatting into a separate string keeps the existing text in place while the arguments are
    // read, and a failed format appends nothing.
    CString tail;
    va_list args;
    va_start(args, pszFormat);
    tail.FormatV(pszFormat, args);
    va_end(args);
    m_str += tail.m_str;
}

char* CString::GetBuffer(int nMinBufLength)
{
    // The string itself is lengthened, with zero bytes filling the new part, and it is never
    // shortened here. "ab" with a minimum of 10 has length 10 until ReleaseBuffer trims it.
    if (nMinBufLength > GetLength())
        m_str.resize(static_cast<size_t>(nMinBufLength));
    return m_str.data();
}

char* CString::GetBufferSetLength(int nNewLength)
{
    m_str.resize(static_cast<size_t>(nNewLength < 0 ? 0 : nNewLength));
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    // A negative length means the text ends at the first zero byte. An explicit length is capped
    // at the current one, so releasing can't grow the string.
    if (nNewLength < 0)
        nNewLength = static_cast<int>(std::strlen(m_str.c_str()));
    m_str.resize(static_cast<size_t>(std::min(nNewLength, GetLength())));
}

namespace platform {
bool IsUtf8Boundary(const CString& s, int index)
{
    if (index <= 0 || index >= s.GetLength())
        return index == 0 || index == s.GetLength();
    // UTF-8 continuation bytes have the form 10xxxxxx, and an index on one falls inside a
    // character. For the bytes C3 A9, index 1 is refused, while 0 and 2, the two ends, are
    // accepted.
    return (static_cast<unsigned char>(s.str()[static_cast<size_t>(index)]) & 0xC0) != 0x80;
}
} // namespace platform
