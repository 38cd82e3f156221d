#include "outside/picfile/epsbbox.h"

#include "outside/picfile/epspreview.h"
#include "platform/core/exception.h"
#include "platform/core/file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kBoundingBoxComment = "%%BoundingBox:";
constexpr const char* kEndComments = "%%EndComments";
constexpr const char* kAtEnd = "(atend)";
// The header comments are looked for in the first bytes of the PostScript, a box given at
// the end in its last bytes.
constexpr ULONGLONG kSearchBytes = 64 * 1024;

std::string ReadPart(CFile* pFile, ULONGLONG nOffset, ULONGLONG nLength)
{
    std::string text(size_t(nLength), '\0');
    pFile->Seek(LONGLONG(nOffset), CFile::begin);
    text.resize(pFile->Read(text.data(), UINT(nLength)));
    return text;
}

// Four numbers after the comment; the C locale's point whatever the user's locale.
bool ParseBox(const char* p, float box[4])
{
    double v[4];
    for (double& d : v) {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (*p == '+')
            ++p;
        const auto result = std::from_chars(p, p + std::strlen(p), d);
        if (result.ec != std::errc())
            return false;
        p = result.ptr;
    }
    for (int i = 0; i < 4; ++i)
        box[i] = float(v[i]);
    return true;
}

// The first box comment of the text: 1 found, 0 none, -1 "(atend)". With bStopAtEnd the
// search ends at the end of the header comments.
int FindBox(const std::string& text, bool bStopAtEnd, float box[4])
{
    size_t at = 0;
    while (at < text.size()) {
        size_t nEol = text.find_first_of("\r\n", at);
        if (nEol == std::string::npos)
            nEol = text.size();
        const std::string line = text.substr(at, nEol - at);
        if (line.rfind(kBoundingBoxComment, 0) == 0) {
            const std::string rest = line.substr(std::strlen(kBoundingBoxComment));
            if (rest.find(kAtEnd) != std::string::npos)
                return -1;
            if (ParseBox(rest.c_str(), box))
                return 1;
        }
        if (bStopAtEnd && line.rfind(kEndComments, 0) == 0)
            return 0;
        at = nEol + 1;
    }
    return 0;
}

} // namespace

BOOL ReadEpsBoundingBox(CFile* pFile, float box[4])
{
    if (pFile == nullptr)
        return FALSE;
    try {
        const ULONGLONG nFileSize = pFile->GetLength();
        ULONGLONG nStart = 0, nLength = nFileSize;
        BYTE head[kDosEpsHeaderSize] = {};
        pFile->SeekToBegin();
        const UINT nHead = pFile->Read(head, sizeof head);
        DosEpsHeader header;
        if (ParseDosEpsHeader(head, nHead, nFileSize, header)) {
            nStart = header.nPSOffset;
            nLength = header.nPSLength;
        }
        const std::string first = ReadPart(pFile, nStart, std::min(nLength, kSearchBytes));
        float found[4];
        const int nFirst = FindBox(first, true, found);
        if (nFirst == 0)
            return FALSE;
        if (nFirst < 0) {
            const ULONGLONG nTail = std::min(nLength, kSearchBytes);
            const std::string last = ReadPart(pFile, nStart + nLength - nTail, nTail);
            // The box at the end is the last one given.
            size_t at = last.rfind(kBoundingBoxComment);
            if (at == std::string::npos || FindBox(last.substr(at), false, found) != 1)
                return FALSE;
        }
        std::copy(found, found + 4, box);
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}
