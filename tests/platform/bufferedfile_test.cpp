// The buffered file: what its users see (position, length, bytes read back, a header patched
// after seeking back) is what an unbuffered file would show, the bytes reach the disk on
// Close, and a failed write is reported once, at the call that writes the buffer out.
#include "platform/core/file.h"
#include "tests/platform/exceptioncheck.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using testsupport::ThrowsCException;

TEST(BufferedFileTest, ShowsTheFileAsWrittenAndPatchesAfterSeeking)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("out.bin");
    CBufferedFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
    file.Write("HEAD", 4);
    file.Write("body", 4);
    // Nothing has reached the disk yet, but the file's users see all of it.
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    EXPECT_EQ(file.GetPosition(), 8u);
    EXPECT_EQ(file.GetLength(), 8u);
    // A block larger than the buffer goes out behind what was buffered before it.
    const std::string large(CBufferedFile::kBufferSize + 10, 'x');
    file.Write(large.data(), static_cast<UINT>(large.size()));
    file.Write("tail", 4);
    const ULONGLONG nEnd = file.GetPosition();
    EXPECT_EQ(nEnd, 8u + large.size() + 4u);
    file.Seek(0, CFile::begin);
    file.Write("head", 4);
    file.Seek(0, CFile::end);
    file.Write("!", 1);
    file.Seek(4, CFile::begin);
    char body[4] = {};
    EXPECT_EQ(file.Read(body, 4), 4u);
    EXPECT_EQ(std::string(body, 4), "body");
    file.Close();

    const std::string expected = "headbody" + large + "tail!";
    std::string written(expected.size() + 1, '\0');
    CFile check(path.c_str(), CFile::modeRead);
    written.resize(check.Read(written.data(), static_cast<UINT>(written.size())));
    EXPECT_TRUE(written == expected);
}

TEST(BufferedFileTest, AbortLeavesTheBufferUnwritten)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("abandoned.bin");
    {
        CBufferedFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        file.Write("never", 5);
        file.Abort();
    }
    {
        CBufferedFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        file.Write("dropped", 7);
    }
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

// A full disk: the error comes from Close, once, and the file is closed all the same.
TEST(BufferedFileTest, AFullDiskFailsTheClose)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    CBufferedFile file;
    ASSERT_TRUE(file.Open("/dev/full", CFile::modeWrite));
    file.Write("bytes", 5);
    EXPECT_TRUE(ThrowsCException<CFileException>([&] { file.Close(); }, CFileException::diskFull));
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
}
