/*
 * Converts style records between memory and a packed byte image of the whole file. Reading loads
 * all the bytes, checks their number against the record count and then decodes; writing builds the
 * full image before it opens the file. Both directions use the field offsets 0, 32, 64, 96 and 98,
 * so a layout change must be made in both.
 */
#include "outside/quillan2/stylefile.h"

#include "platform/core/textcodec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

WORD GetWord(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
void PutWord(BYTE* p, WORD w)
{
    p[0] = LOBYTE(w);
    p[1] = HIBYTE(w);
}

} // namespace

void PutNameField(BYTE* pField, int nSize, const CString& strName)
{
    // The zero fill supplies the terminator and the padding, since the copy at the end writes only
    // the kept bytes.
    std::memset(pField, 0, size_t(nSize));
    std::string bytes = platform::Gb18030FromUtf8(strName.str());
    // Cut at a character boundary of the code page: a lead byte (bit 7 set) begins a two-byte
    // or four-byte sequence, whose length its second byte tells.
    size_t keep = 0;
    while (keep < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[keep]);
        size_t len = 1;
        if (b >= 0x81 && keep + 1 < bytes.size()) {
            const auto b2 = static_cast<unsigned char>(bytes[keep + 1]);
            len = (b2 >= 0x30 && b2 <= 0x39) ? 4 : 2;
        }
        // One byte stays free for the terminator. In a 32-byte field with 30 bytes kept, a
        // two-byte character would need 32, more than 31, and is dropped whole.
        if (keep + len > size_t(nSize - 1))
            break;
        keep += len;
    }
    std::memcpy(pField, bytes.data(), keep);
}

CString GetNameField(const BYTE* pField, int nSize)
{
    const BYTE* end = static_cast<const BYTE*>(std::memchr(pField, 0, size_t(nSize)));
    const size_t len = end ? size_t(end - pField) : size_t(nSize);
    return CString(platform::Utf8FromGb18030(std::string_view(reinterpret_cast<const char*>(pField), len)));
}

BOOL ReadStyleFile(LPCTSTR lpszPath, std::vector<STYLEENTRY>& entries, int& nFirstGroup)
{
    entries.clear();
    nFirstGroup = 0;
    std::ifstream in(lpszPath, std::ios::binary);
    if (!in)
        return FALSE;
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < size_t(STYLEFILE_HEADERSIZE))
        return FALSE;
    const BYTE* p = reinterpret_cast<const BYTE*>(data.data());
    const int count = GetWord(p);
    // This check keeps the loop inside the data: 3 records need 304 bytes. Bytes after the last
    // record are ignored.
    if (data.size() < size_t(STYLEFILE_HEADERSIZE) + size_t(count) * STYLEENTRY_SIZE)
        return FALSE;
    for (int i = 0; i < count; ++i) {
        const BYTE* r = p + STYLEFILE_HEADERSIZE + i * STYLEENTRY_SIZE;
        STYLEENTRY entry;
        entry.strPSName = GetNameField(r, 32);
        entry.strFaceName = GetNameField(r + 32, 32);
        entry.strStyleName = GetNameField(r + 64, 32);
        entry.wStyleId = GetWord(r + 96);
        entry.wFlag = GetWord(r + 98);
        entries.push_back(entry);
    }
    nFirstGroup = std::min<int>(GetWord(p + 2), count);
    return TRUE;
}

BOOL WriteStyleFile(LPCTSTR lpszPath, const std::vector<STYLEENTRY>& entries, int nFirstGroup)
{
    // The header stores the count in 16 bits, so a larger one would wrap.
    if (entries.size() > 0xFFFF)
        return FALSE;
    std::string data(STYLEFILE_HEADERSIZE + entries.size() * STYLEENTRY_SIZE, '\0');
    BYTE* p = reinterpret_cast<BYTE*>(data.data());
    PutWord(p, WORD(entries.size()));
    PutWord(p + 2, WORD(std::clamp<int>(nFirstGroup, 0, int(entries.size()))));
    for (size_t i = 0; i < entries.size(); ++i) {
        BYTE* r = p + STYLEFILE_HEADERSIZE + i * STYLEENTRY_SIZE;
        PutNameField(r, 32, entries[i].strPSName);
        PutNameField(r + 32, 32, entries[i].strFaceName);
        PutNameField(r + 64, 32, entries[i].strStyleName);
        PutWord(r + 96, entries[i].wStyleId);
        PutWord(r + 98, entries[i].wFlag);
    }
    std::ofstream out(lpszPath, std::ios::binary | std::ios::trunc);
    out.write(data.data(), std::streamsize(data.size()));
    out.close();
    // Closing flushes the buffer, so this test also catches a failure to open and one that shows
    // only in the last write.
    if (!out) {
        std::error_code ec;
        std::filesystem::remove(lpszPath, ec);
        return FALSE;
    }
    return TRUE;
}
