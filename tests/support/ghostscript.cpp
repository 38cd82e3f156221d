/*
 * Runs Ghostscript through RunCommand and turns what it prints or draws into values a test can
 * compare. PostScript text goes into a file in the caller's temporary folder, and a rendered page
 * comes back through a PGM file there, whose header is parsed before its pixels are taken. The
 * file names are fixed, so a later call with the same folder overwrites an earlier one's files.
 * The mask comparison works on pixels alone and needs no Ghostscript.
 */
#include "tests/support/ghostscript.h"
#include "tests/support/runcommand.h"

#include "platform/core/folders.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <algorithm>
#include <cstdio>
#include <sstream>

namespace testsupport {

std::string PostScriptProlog()
{
    const std::string prolog = ReadFileBytes(platform::GetProgramFilePath("ps.pre", platform::FileUse::Read).str());
    // Returned without the setup lines, so that a caller can tell a missing prolog by the empty
    // string.
    if (prolog.empty())
        return prolog;
    return prolog + "\n%%EndResource\nwQorbi6Dict begin\n@BeginSysQorbiDict\n";
}
std::string RunGhostscript(const TempDir& dir, const std::string& postscript, const std::string& args, int* pExit)
{
    const std::string input = dir.file("in.ps");
    WriteFileBytes(input, postscript);
    // The options stand before the input, since Ghostscript applies them in order. Its error
    // stream is joined in because RunCommand captures standard output only.
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE " + args + " '" + input + "' 2>&1";
    return RunCommand(command, pExit);
}

bool ReadBoundingBox(const std::string& text, const char* pszComment, PSBoundingBox& box)
{
    // Only the first occurrence is tried: one followed by "(atend)" instead of numbers gives
    // false, even if the numbers come later in the text.
    const size_t at = text.find(pszComment);
    if (at == std::string::npos)
        return false;
    // The comment's leading "%%" read as two literal percent signs.
    const std::string format = "%%%%" + std::string(pszComment + 2) + " %lf %lf %lf %lf";
    return std::sscanf(text.c_str() + at, format.c_str(), &box.llx, &box.lly, &box.urx, &box.ury) == 4;
}

std::vector<unsigned char> RenderGrey(const TempDir& dir, const std::string& postscript, int w, int h)
{
    const std::string pgm = dir.file("out.pgm");
    int exitCode = -1;
    RunGhostscript(dir, postscript,
                   "-sDEVICE=pgmraw -r72 -g" + std::to_string(w) + "x" + std::to_string(h) +
                       " -dGraphicsAlphaBits=1 -sOutputFile='" + pgm + "'",
                   &exitCode);
    if (exitCode != 0)
        return {};
    const std::string bytes = ReadFileBytes(pgm);
    // "P5", width, height and maximum, with comment lines between them, then the pixels.
    size_t at = 0;
    std::string header;
    // The fourth field ends at a single white space, and the loop's last step moves past it. So at
    // rests on the first pixel, even when that pixel's value looks like a space.
    for (int fields = 0; fields < 4 && at < bytes.size(); ++at) {
        const char ch = bytes[at];
        if (ch == '#') {
            while (at < bytes.size() && bytes[at] != '\n')
                ++at;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(ch))) {
            if (!header.empty() && header.back() != ' ')
                ++fields, header += ' ';
            continue;
        }
        header += ch;
    }
    // A 2 x 3 page must have collected "P5 2 3 255 " and have at least 6 bytes left.
    const size_t size = size_t(w) * h;
    if (header != "P5 " + std::to_string(w) + " " + std::to_string(h) + " 255 " || bytes.size() - at < size)
        return {};
    return std::vector<unsigned char>(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + size));
}

PixelComparison CompareDarkPixels(const std::vector<bool>& reference, const std::vector<bool>& other, int w, int h)
{
    PixelComparison result;
    const auto dark = [&](int x, int y) { return reference[size_t(y) * w + x]; };
    // The outermost rows and columns are left out of all three counts, so that the 3 x 3
    // neighbourhood below stays inside the masks.
    for (int y = 1; y + 1 < h; ++y) {
        for (int x = 1; x + 1 < w; ++x) {
            result.dark += dark(x, y);
            if (dark(x, y) == other[size_t(y) * w + x])
                continue;
            ++result.differing;
            bool onOutline = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    onOutline = onOutline || dark(x + dx, y + dy) != dark(x, y);
            // Counted when all nine reference pixels agree: a light pixel in the middle of a dark
            // 3 x 3 block counts, but not if one of its neighbours is light in the reference too.
            result.offOutline += !onOutline;
        }
    }
    return result;
}

std::vector<unsigned char> RenderFileGrey(const TempDir& dir, const std::string& path, int nDpi, int& w, int& h)
{
    const std::string pgm = dir.file("page.pgm");
    // An image left by an earlier call would otherwise be read as this page if Ghostscript wrote
    // none.
    std::remove(pgm.c_str());
    int nExit = -1;
    RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -dGraphicsAlphaBits=1 -r" + std::to_string(nDpi) +
                   " -sOutputFile='" + pgm + "' '" + path + "' 2>&1",
               &nExit);
    EXPECT_EQ(nExit, 0);
    std::istringstream in(ReadFileBytes(pgm));
    // "P5", width, height and the largest value, with '#' comment lines between them.
    std::string magic;
    in >> magic;
    int fields[3] = {};
    for (int& nField : fields) {
        std::string comment;
        while (in >> std::ws && in.peek() == '#')
            std::getline(in, comment);
        in >> nField;
    }
    // With no image the fields stay 0 and the result is empty. A negative number must not reach
    // the size_t product below.
    w = std::max(fields[0], 0);
    h = std::max(fields[1], 0);
    // Just one white space parts the maximum from the pixels; skipping more could swallow pixel
    // bytes.
    in.get();
    std::vector<unsigned char> grey(size_t(w) * size_t(h));
    in.read(reinterpret_cast<char*>(grey.data()), std::streamsize(grey.size()));
    return grey;
}

} // namespace testsupport
