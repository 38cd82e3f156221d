// Placed EPS files inside the PostScript: the PostScript section copied byte for byte
// (epstool's extraction is the truth for DOS EPS files), in blocks of 10240 bytes, and
// Ghostscript runs the result.
#include "Dudoviza/output/psexport.h"
#include "tests/support/ghostscript.h"
#include "tests/support/runcommand.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::ReadFileBytes;
using testsupport::RunCommand;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

const std::string kBeginLine = "\r\n%Begin EPS File\r\n";

// A memory file that remembers the size of every write.
class CCountingFile : public CMemFile {
public:
    void Write(const void* lpBuf, UINT nCount) override
    {
        m_Writes.push_back(nCount);
        CMemFile::Write(lpBuf, nCount);
    }
    std::string Text()
    {
        std::string out(size_t(GetLength()), '\0');
        SeekToBegin();
        Read(out.data(), UINT(out.size()));
        return out;
    }
    std::vector<UINT> m_Writes;
};

// An EPS of exactly nBytes that fills the square 10 10 40 40 black.
std::string SquareEps(size_t nBytes)
{
    std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 10 40 40\n10 10 30 30 rectfill\n";
    const std::string tail = "showpage\n%%EOF\n";
    // Comment lines of up to 80 bytes fill the file to its size.
    for (size_t nLeft = nBytes - eps.size() - tail.size(); nLeft > 0;) {
        const size_t n = std::min<size_t>(80, nLeft);
        eps += n == 1 ? std::string("\n") : "%" + std::string(n - 2, 'x') + "\n";
        nLeft -= n;
    }
    eps += tail;
    return eps;
}

} // namespace

class EpsEmbedTest : public ::testing::Test {
protected:
    // What EmbedEPSFile wrote after its begin line, the sizes of those writes, and its result.
    struct Embedded {
        std::string bytes;
        std::vector<UINT> writes;
        BOOL bResult = FALSE;
    };
    Embedded Embed(const std::string& path)
    {
        CPSExport exporter("out.ps");
        CCountingFile file;
        Embedded e;
        e.bResult = exporter.EmbedEPSFile(&file, path.c_str());
        const std::string text = file.Text();
        EXPECT_EQ(text.substr(0, kBeginLine.size()), kBeginLine);
        e.bytes = text.substr(std::min(text.size(), kBeginLine.size()));
        e.writes.assign(file.m_Writes.begin() + 1, file.m_Writes.end());
        return e;
    }

    TempDir m_dir;
};

TEST_F(EpsEmbedTest, PlainFilesAreCopiedWholeUpToAShortBlock)
{
    struct Case {
        size_t nSize;
        std::vector<UINT> writes;
    };
    const Case cases[] = {{10240, {10240, 0}}, {500, {500}}, {20481, {10240, 10240, 1}}};
    for (const Case& c : cases) {
        const std::string path = m_dir.file("plain.eps");
        WriteFileBytes(path, SquareEps(c.nSize));
        const Embedded e = Embed(path);
        EXPECT_TRUE(e.bResult);
        EXPECT_EQ(e.bytes, ReadFileBytes(path));
        EXPECT_EQ(e.writes, c.writes) << c.nSize;
    }
}

TEST_F(EpsEmbedTest, DosEpsGivesOnlyItsPostScriptSection)
{
    struct Case {
        size_t nSize;
        std::vector<UINT> writes;
    };
    const Case cases[] = {{20480, {10240, 10240}}, {25000, {10240, 10240, 4520}}, {700, {700}}};
    for (const Case& c : cases) {
        const std::string plain = m_dir.file("plain.eps"), dos = m_dir.file("dos.eps"), back = m_dir.file("back.ps");
        WriteFileBytes(plain, SquareEps(c.nSize));
        int nExit = -1;
        RunCommand("epstool --quiet --add-tiff-preview --device tiffg3 '" + plain + "' '" + dos + "' 2>&1", &nExit);
        ASSERT_EQ(nExit, 0);
        RunCommand("epstool --quiet --extract-postscript '" + dos + "' '" + back + "' 2>&1", &nExit);
        ASSERT_EQ(nExit, 0);
        const Embedded e = Embed(dos);
        EXPECT_TRUE(e.bResult);
        // The preview never reaches the output.
        EXPECT_EQ(e.bytes, ReadFileBytes(back));
        EXPECT_EQ(e.writes, c.writes) << c.nSize;
    }
}

TEST_F(EpsEmbedTest, MissingFilesAndSectionsPastTheEndFail)
{
    EXPECT_FALSE(Embed(m_dir.file("none.eps")).bResult);

    const std::string plain = m_dir.file("plain.eps"), dos = m_dir.file("dos.eps");
    WriteFileBytes(plain, SquareEps(3000));
    int nExit = -1;
    RunCommand("epstool --quiet --add-tiff-preview --device tiffg3 '" + plain + "' '" + dos + "' 2>&1", &nExit);
    ASSERT_EQ(nExit, 0);
    // The header still names a PostScript section of 3000 bytes; the file now ends within it.
    std::string bytes = ReadFileBytes(dos);
    const uint32_t nStart = uint8_t(bytes[4]) | uint8_t(bytes[5]) << 8;
    bytes.resize(nStart + 1000);
    WriteFileBytes(dos, bytes);
    EXPECT_FALSE(Embed(dos).bResult);
}

TEST_F(EpsEmbedTest, GhostscriptRunsThePlacedFile)
{
    const std::string path = m_dir.file("square.eps");
    WriteFileBytes(path, SquareEps(12000));
    CPSExport exporter("out.ps");
    CCountingFile file;
    exporter.WriteBeginEPSF(&file);
    ASSERT_TRUE(exporter.EmbedEPSFile(&file, path.c_str()));
    exporter.WriteEndEPSF(&file);
    const std::string body = file.Text();
    const std::string end = "\r\nEndEPSF\r\n%End EPS File";
    EXPECT_EQ(body.substr(body.size() - end.size()), end);
    // The placed file's showpage is made harmless: only the page's own one prints.
    const std::string ps = testsupport::PostScriptProlog() + "\ngsave 20 20 translate" + body + "\ngrestore\nshowpage\n";
    const auto grey = testsupport::RenderGrey(m_dir, ps, 80, 80);
    ASSERT_EQ(grey.size(), 80u * 80u);
    // The square 30..60 in page points, top row first.
    EXPECT_EQ(grey[size_t(80 - 45) * 80 + 45], 0);
    EXPECT_EQ(grey[size_t(80 - 25) * 80 + 25], 255);
    EXPECT_EQ(grey[size_t(80 - 65) * 80 + 65], 255);
}
