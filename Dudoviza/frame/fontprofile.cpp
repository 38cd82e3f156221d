/*
 * Builds the whole font profile as one string in memory and writes it in a single call.
 * FontProfileText fixes the order of the lines and their line ends. WriteFontProfile opens the
 * file before it builds the text, and reports success only when the full text was written and the
 * file closed without error.
 */
#include "Dudoviza/frame/fontprofile.h"

#include "platform/core/textcodec.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kLineEnd = "\r\n";
// The width files' folder inside the font folder.
constexpr const char* kWideFolderName = "Wide";
// Entries the engine counts in and the unit of its sizes (3: quarter points).
constexpr int kEngineEntryCount = 73;
constexpr int kEngineFontGroups = 9;
constexpr int kFontDefaultUnit = 3;

std::string FontProfileText(const CString& strFontFolder, UINT nFontCount)
{
    const std::string folder(static_cast<LPCTSTR>(strFontFolder));
    // The cast keeps the low 16 bits: a count of 65537 would be written as 1.
    const unsigned fontCount = static_cast<unsigned short>(nFontCount);
    std::string text;
    auto line = [&text](const std::string& s) { text += s + kLineEnd; };
    line("[Kestravon]");
    line("STYLENAME = " + folder);
    line("FONT = " + folder + "/" + kWideFolderName);
    line("FNTNUM = " + std::to_string(fontCount));
    line("ENUMBER = " + std::to_string(kEngineEntryCount));
    line("FNUMBER = " + std::to_string(kEngineFontGroups));
    line("FontDefaultUnit = " + std::to_string(kFontDefaultUnit));
    line("[FONT NAME]");
    line("English = \"Arial\"");
    line(platform::Gb18030FromUtf8("Chinese = \"书宋(简)\""));
    return text;
}

} // namespace

BOOL WriteFontProfile(const CString& strPath, const CString& strFontFolder, UINT nFontCount)
{
    std::FILE* f = std::fopen(static_cast<LPCTSTR>(strPath), "wb");
    if (f == nullptr)
        return FALSE;
    const std::string text = FontProfileText(strFontFolder, nFontCount);
    const bool bWritten = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose stands first so that it runs even after a short write; it can also fail by itself,
    // when buffered bytes no longer fit on the disk.
    return (std::fclose(f) == 0 && bWritten) ? TRUE : FALSE;
}
