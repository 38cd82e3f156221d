/*
 * Finds a picture file's format from its first bytes, or from its name when they match nothing,
 * and computes padded row sizes. A file that cannot be opened is no error here: it falls through
 * to the extension like one with an unknown signature.
 */
#include "outside/general/imagefile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// How many leading bytes the signatures need.
constexpr size_t kSignatureBytes = 4;

int FormatFromSignature(const unsigned char* p, size_t n)
{
    // The 42 is a 16-bit number in the byte order the two letters announce, low byte first for II.
    // Each test checks n first, since a short file fills only part of the buffer.
    if (n >= 4 && ((p[0] == 'I' && p[1] == 'I' && p[2] == 42 && p[3] == 0) ||
                   (p[0] == 'M' && p[1] == 'M' && p[2] == 0 && p[3] == 42)))
        return IMAGE_FORMAT_TIFF;
    if (n >= 2 && p[0] == 'B' && p[1] == 'M')
        return IMAGE_FORMAT_BMP;
    if (n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF)
        return IMAGE_FORMAT_JPEG;
    return IMAGE_FORMAT_NONE;
}

} // namespace

int ImageFormatFromExtension(LPCTSTR lpszExtension)
{
    if (lpszExtension == nullptr)
        return IMAGE_FORMAT_NONE;
    std::string ext(lpszExtension);
    // Taking each character as unsigned keeps bytes above 127 from reaching tolower as negative
    // values, which it does not allow.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    struct Entry {
        const char* pszExtension;
        int nFormat;
    };
    static constexpr Entry kExtensions[] = {
        {"tif", IMAGE_FORMAT_TIFF}, {"tiff", IMAGE_FORMAT_TIFF}, {"awd", IMAGE_FORMAT_AWD},
        {"jpg", IMAGE_FORMAT_JPEG}, {"jpe", IMAGE_FORMAT_JPEG},  {"jpeg", IMAGE_FORMAT_JPEG},
        {"tga", IMAGE_FORMAT_TARGA}, {"bmp", IMAGE_FORMAT_BMP},  {"rle", IMAGE_FORMAT_BMP},
    };
    for (const Entry& entry : kExtensions) {
        if (ext == entry.pszExtension)
            return entry.nFormat;
    }
    return IMAGE_FORMAT_NONE;
}

int IGetFileFormat(LPCTSTR lpszPath)
{
    if (lpszPath == nullptr || *lpszPath == '\0')
        return IMAGE_FORMAT_NONE;
    if (std::FILE* pFile = std::fopen(lpszPath, "rb")) {
        std::array<unsigned char, kSignatureBytes> head{};
        const size_t n = std::fread(head.data(), 1, head.size(), pFile);
        std::fclose(pFile);
        if (const int nFormat = FormatFromSignature(head.data(), n); nFormat != IMAGE_FORMAT_NONE)
            return nFormat;
    }
    const char* pszName = std::strrchr(lpszPath, '/');
    // The dot is sought only after the last slash, so that "a.tif/photo" does not take its
    // folder's extension.
    pszName = pszName != nullptr ? pszName + 1 : lpszPath;
    const char* pszDot = std::strrchr(pszName, '.');
    return pszDot != nullptr ? ImageFormatFromExtension(pszDot + 1) : IMAGE_FORMAT_NONE;
}

DWORD AlignRowBytes(long long nBits)
{
    if (nBits < 1)
        return 0;
    // Rounds up to whole 32-bit words: 33 bits give 64 / 32 * 4 = 8 bytes.
    return DWORD((nBits + 31) / 32 * 4);
}
