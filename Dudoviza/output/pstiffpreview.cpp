// CPSExport: the EPS preview as an uncompressed big-endian RGB TIFF, its directory built value
// by value in the machine's order and turned into the file's.
#include "Dudoviza/output/psexport.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr uint16_t kTiffShort = 3;
constexpr uint16_t kTiffLong = 4;
constexpr uint16_t kTiffRational = 5;
// An entry is a tag, a type, a count and a value field: 2 + 2 + 4 + 4 bytes. SwapTiffBytes tells
// an entry from a plain number by this size alone.
constexpr int kTiffEntrySize = 12;

void Reverse(BYTE* pData, int nSize)
{
    std::reverse(pData, pData + nSize);
}

// One TIFF number, built in the machine's order and put into the file's.
template <class T>
void PutValue(std::string& out, T value)
{
    BYTE bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof bytes);
    CPSExport::SwapTiffBytes(bytes, int(sizeof bytes));
    out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void PutEntry(std::string& out, uint16_t tag, uint16_t type, uint32_t count, uint32_t value)
{
    // Zeroed because a single SHORT fills just half of the value field, and the other two bytes
    // are written too.
    BYTE entry[kTiffEntrySize] = {};
    std::memcpy(entry, &tag, 2);
    std::memcpy(entry + 2, &type, 2);
    std::memcpy(entry + 4, &count, 4);
    // A single SHORT stands in the first two bytes of the value field.
    if (type == kTiffShort && count == 1) {
        const uint16_t shortValue = uint16_t(value);
        std::memcpy(entry + 8, &shortValue, 2);
    } else {
        std::memcpy(entry + 8, &value, 4);
    }
    CPSExport::SwapTiffBytes(entry, kTiffEntrySize);
    out.append(reinterpret_cast<const char*>(entry), sizeof entry);
}

} // namespace

void CPSExport::SwapTiffBytes(BYTE* pData, int nSize)
{
    // The file is big-endian; a big-endian machine already built the values that way.
    if constexpr (std::endian::native == std::endian::big)
        return;
    if (nSize != kTiffEntrySize) {
        Reverse(pData, nSize);
        return;
    }
    // Type and count are read before they are reversed, since they decide how the value field is
    // turned. A single SHORT 1 has to become 00 01 00 00; reversing all four bytes would give 00
    // 00 00 01, which reads as 0.
    uint16_t type = 0;
    uint32_t count = 0;
    std::memcpy(&type, pData + 2, 2);
    std::memcpy(&count, pData + 4, 4);
    Reverse(pData, 2);
    Reverse(pData + 2, 2);
    Reverse(pData + 4, 4);
    if (type == kTiffShort && count == 1)
        Reverse(pData + 8, 2);
    else
        Reverse(pData + 8, 4);
}

BOOL CPSExport::WriteTiffPreview(CFile* pFile, const BYTE* pRows, int nWidth, int nHeight)
{
    if (nWidth <= 0 || nHeight <= 0)
        return FALSE;
    const uint32_t w = static_cast<uint32_t>(nWidth), h = static_cast<uint32_t>(nHeight);
    const uint32_t pixelBytes = w * h * 3;
    std::string head;
    head += "MM";
    PutValue<uint16_t>(head, 42);
    PutValue<uint32_t>(head, 8);
    PutValue<uint16_t>(head, 13);
    // TIFF wants the entries in ascending order of tag.
    PutEntry(head, 256, kTiffLong, 1, w);
    PutEntry(head, 257, kTiffLong, 1, h);
    // Three SHORTs do not fit into the value field, so 170 is their offset. The directory starts
    // at 8 and takes 2 + 13 x 12 + 4 bytes, ending at 170; the SHORTs end at 176 and the two
    // rationals at 192, where the pixels begin. One more entry would move all four offsets by 12.
    PutEntry(head, 258, kTiffShort, 3, 170);
    PutEntry(head, 259, kTiffShort, 1, 1);
    PutEntry(head, 262, kTiffShort, 1, 2);
    PutEntry(head, 273, kTiffLong, 1, 192);
    PutEntry(head, 277, kTiffShort, 1, 3);
    PutEntry(head, 278, kTiffLong, 1, h);
    PutEntry(head, 279, kTiffLong, 1, pixelBytes);
    PutEntry(head, 282, kTiffRational, 1, 176);
    PutEntry(head, 283, kTiffRational, 1, 184);
    PutEntry(head, 284, kTiffShort, 1, 1);
    PutEntry(head, 296, kTiffShort, 1, 2);
    PutValue<uint32_t>(head, 0);
    for (int i = 0; i < 3; ++i)
        PutValue<uint16_t>(head, 8);
    for (int i = 0; i < 2; ++i) {
        PutValue<uint32_t>(head, 72);
        PutValue<uint32_t>(head, 1);
    }
    pFile->Write(head.data(), static_cast<UINT>(head.size()));

    // Source rows are padded to four bytes, written rows are not: a width of 5 is read in steps of
    // 16 bytes and written as 15.
    const size_t stride = (size_t(w) * 24 + 31) / 32 * 4;
    std::string row(size_t(w) * 3, '\0');
    for (uint32_t y = 0; y < h; ++y) {
        // The source holds its bottom row first and TIFF its top row, so the rows are taken from
        // the end. Each pixel's first and third bytes change places as well, from BGR to RGB.
        const BYTE* pSource = pRows + (h - 1 - y) * stride;
        for (uint32_t x = 0; x < w; ++x) {
            row[x * 3] = static_cast<char>(pSource[x * 3 + 2]);
            row[x * 3 + 1] = static_cast<char>(pSource[x * 3 + 1]);
            row[x * 3 + 2] = static_cast<char>(pSource[x * 3]);
        }
        pFile->Write(row.data(), static_cast<UINT>(row.size()));
    }
    return TRUE;
}
