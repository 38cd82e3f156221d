/*
 * Finds a font's PostScript name by parsing the raw bytes of its 'name' table. GetPSName selects a
 * temporary font for the face into the screen DC and passes that DC to GetPSNameFromDC, which asks
 * for the table's size, then its bytes, and hands them to ExtractPSName. szBuffer is written only
 * after a name has passed every check, so a failure at any step leaves it untouched.
 */
#include "Dudoviza/text/getpsname.h"

#include "platform/core/debug.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/ui/wnd.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kNameHeaderSize = 6;
constexpr int kNameRecordSize = 12;
constexpr int kRecordNameIdAt = 6;
constexpr int kRecordLengthAt = 8;
constexpr int kRecordOffsetAt = 10;
// Room a reader may write past the table: two zero bytes, as the table was read into.
constexpr DWORD kTableSlack = 2;

} // namespace

WORD ReadBigEndian16(const BYTE* p)
{
    return WORD((p[0] << 8) | p[1]);
}

DWORD MakeTableTag(char c1, char c2, char c3, char c4)
{
    // The casts through BYTE stop a negative char from spreading its sign bits; 'n', 'a', 'm', 'e'
    // gives 0x656D616E.
    return DWORD(BYTE(c1)) | (DWORD(BYTE(c2)) << 8) | (DWORD(BYTE(c3)) << 16) | (DWORD(BYTE(c4)) << 24);
}

void RemoveZeroBytes(char* pBuffer, int n)
{
    const std::string copy(pBuffer, size_t(n));
    int out = 0;
    for (char c : copy)
        if (c != '\0')
            pBuffer[out++] = c;
    // With no zero bytes among the n, this writes at pBuffer[n], so the buffer needs n + 1 bytes.
    // The bytes 00 41 00 42 become "AB".
    pBuffer[out] = '\0';
}

BOOL ExtractPSName(const BYTE* pTable, DWORD nSize, char szBuffer[PSNAME_BUFSIZE])
{
    if (pTable == nullptr || nSize < kNameHeaderSize || ReadBigEndian16(pTable) != 0)
        return FALSE;
    const DWORD count = ReadBigEndian16(pTable + 2);
    const DWORD storage = ReadBigEndian16(pTable + 4);
    for (DWORD i = 0; i < count; ++i) {
        const DWORD at = kNameHeaderSize + i * kNameRecordSize;
        // A record outside the table is no record.
        if (at + kNameRecordSize > nSize)
            return FALSE;
        const BYTE* rec = pTable + at;
        if (ReadBigEndian16(rec + kRecordNameIdAt) != NAMEID_POSTSCRIPT)
            continue;
        const DWORD length = ReadBigEndian16(rec + kRecordLengthAt);
        const DWORD offset = storage + ReadBigEndian16(rec + kRecordOffsetAt);
        // Testing offset first keeps the unsigned nSize - offset from wrapping round.
        if (offset > nSize || length > nSize - offset)
            return FALSE;
        std::vector<char> name(length + 1);
        std::memcpy(name.data(), pTable + offset, length);
        RemoveZeroBytes(name.data(), int(length));
        // The first name-id-6 record decides: a name too long for the record is no name.
        if (std::strlen(name.data()) >= size_t(PSNAME_BUFSIZE))
            return FALSE;
        std::strcpy(szBuffer, name.data());
        return TRUE;
    }
    return FALSE;
}

BOOL GetPSNameFromDC(CDC* pDC, char szBuffer[PSNAME_BUFSIZE])
{
    const DWORD tag = MakeTableTag('n', 'a', 'm', 'e');
    // A null buffer of length 0 asks only for the table's size.
    const DWORD size = pDC->GetFontData(tag, 0, nullptr, 0);
    if (size == 0 || size == GDI_ERROR)
        return FALSE;
    std::vector<BYTE> table(size + kTableSlack);
    if (pDC->GetFontData(tag, 0, table.data(), size) != size)
        return FALSE;
    return ExtractPSName(table.data(), size, szBuffer);
}

BOOL GetPSName(LPCTSTR lpszFaceName, char szBuffer[PSNAME_BUFSIZE], BOOL bGB2312)
{
    HDC hDC = ::GetDC(nullptr);
    ASSERT(hDC != nullptr);
    if (hDC == nullptr)
        return FALSE;
    LOGFONT lf;
    std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
    if (bGB2312)
        lf.lfCharSet = GB2312_CHARSET;
    CFont font;
    BOOL bFound = FALSE;
    if (font.CreateFontIndirect(&lf)) {
        CDC* pDC = CDC::FromHandle(hDC);
        CFont* pOld = pDC->SelectObject(&font);
        bFound = GetPSNameFromDC(pDC, szBuffer);
        // The old font goes back first, because GDI does not delete a font still selected into a
        // DC.
        pDC->SelectObject(pOld);
    }
    ::ReleaseDC(nullptr, hDC);
    font.DeleteObject();
    return bFound;
}
