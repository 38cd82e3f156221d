/*
 * Converts WIDTHFILE records to and from their fixed layout on disk, and font ids to and from file
 * names. Reading and writing use the same literal offsets, so a change to one needs the same
 * change in the other. The name functions accept only the spelling WidthFileBase gives, so no two
 * names stand for one id.
 */
#include "outside/quillan1/widthfile.h"

#include "outside/quillan2/stylefile.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// No terminating zero: sizeof gives exactly the six bytes that are compared and written.
const char kMagic[6] = {'Q', 'X', '-', 'Z', 'B', 'A'};

} // namespace

CString WidthFileBase(int nFontId)
{
    CString base;
    base.Format("QX%d", nFontId);
    return base;
}

int WidthFileBaseId(LPCTSTR lpszBase)
{
    const std::string base = lpszBase ? lpszBase : "";
    // At most four digits remain, so std::stoi cannot overflow; "QX2048" passes here and fails the
    // range test below.
    if (base.size() < 3 || base.size() > 6 || base.compare(0, 2, "QX") != 0)
        return -1;
    const std::string digits = base.substr(2);
    if (digits.find_first_not_of("0123456789") != std::string::npos || (digits.size() > 1 && digits[0] == '0'))
        return -1;
    const int id = std::stoi(digits);
    return id <= WIDTHFILE_MAXID ? id : -1;
}

int WidthFileNameId(LPCTSTR lpszFileName)
{
    const std::string name = lpszFileName ? lpszFileName : "";
    // The comparison is case-sensitive: "QX12.wid" gives -1.
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".WID") != 0)
        return -1;
    return WidthFileBaseId(name.substr(0, name.size() - 4).c_str());
}

BOOL ReadWidthFile(LPCTSTR lpszPath, WIDTHFILE& file)
{
    std::ifstream in(lpszPath, std::ios::binary);
    BYTE data[WIDTHFILE_SIZE];
    // A short file fails here; bytes beyond the layout are ignored.
    if (!in || !in.read(reinterpret_cast<char*>(data), WIDTHFILE_SIZE))
        return FALSE;
    if (std::memcmp(data, kMagic, sizeof(kMagic)) != 0)
        return FALSE;
    file.wFontId = WORD(data[6] | (data[7] << 8));
    file.strPSName = GetNameField(data + 8, 31);
    file.strFaceName = GetNameField(data + 39, 31);
    // Code 1 is at offset 75 and code 255 at 329; code 0 comes after them. The same exclusive or
    // scrambles and restores: 48 (0x30) is stored as 0x95.
    for (int c = 1; c < 256; ++c)
        file.byWidths[c] = data[75 + c - 1] ^ WIDTHFILE_SCRAMBLE;
    file.byWidths[0] = data[330] ^ WIDTHFILE_SCRAMBLE;
    return TRUE;
}

BOOL WriteWidthFile(LPCTSTR lpszPath, const WIDTHFILE& file)
{
    // Zeroed first, which supplies the gap at 70 to 74 and the closing zeros.
    BYTE data[WIDTHFILE_SIZE] = {};
    std::memcpy(data, kMagic, sizeof(kMagic));
    data[6] = LOBYTE(file.wFontId);
    data[7] = HIBYTE(file.wFontId);
    PutNameField(data + 8, 31, file.strPSName);
    PutNameField(data + 39, 31, file.strFaceName);
    for (int c = 1; c < 256; ++c)
        data[75 + c - 1] = file.byWidths[c] ^ WIDTHFILE_SCRAMBLE;
    data[330] = file.byWidths[0] ^ WIDTHFILE_SCRAMBLE;
    PutNameField(data + 331, 31, file.strFaceName);

    std::ofstream out(lpszPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), WIDTHFILE_SIZE);
    out.close();
    // Tested after close, because a failure to flush buffered bytes shows only then.
    if (!out) {
        std::error_code ec;
        std::filesystem::remove(lpszPath, ec);
        return FALSE;
    }
    return TRUE;
}

BOOL SetWidthFileId(LPCTSTR lpszPath, WORD wFontId)
{
    // Opening for both input and output keeps the contents and does not create a missing file.
    std::fstream io(lpszPath, std::ios::binary | std::ios::in | std::ios::out);
    if (!io)
        return FALSE;
    const char id[2] = {char(LOBYTE(wFontId)), char(HIBYTE(wFontId))};
    io.seekp(6);
    io.write(id, 2);
    io.close();
    return io ? TRUE : FALSE;
}
