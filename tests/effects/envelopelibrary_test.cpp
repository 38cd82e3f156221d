// The envelope library file: its bytes checked by hand, wide point counts, appending and
// rewriting beside the old file with a backup, and damaged files refused whole.
#include "Dudoviza/effects/envelopelibrary.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

CPLPoint LibPoint(double x, double y, int type, int mark = 0)
{
    CPLPoint p(CFPoint(x, y), type);
    p.mark = mark;
    return p;
}

// The marks name points 0 to 3 as anchors for EncodeEnvelopeFrame and AppendEnvelopeFrame, which
// take no index list. Add gets the indices separately.
CPLPointList LibSquare()
{
    CPLPointList points;
    for (const CPLPoint& p : {LibPoint(0, 0, PL_MOVETO, 1), LibPoint(1, 0, PL_LINETO, 1), LibPoint(1, 2, PL_LINETO, 1), LibPoint(0, 2, PL_LINETO, 1),
                              LibPoint(0, 0, PL_CLOSEFIGURE)})
        points.AddTail(p);
    return points;
}

std::string LibHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The bytes must be read as unsigned: a signed char of 0x80 or more would shift to a negative
    // index into digits.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Three anchors sit at the start and the fourth wherever the caller puts it, so a test can choose
// whether its index fits in 16 bits.
CPLPointList LibLongFrame(int nPoints, int nLastAnchor)
{
    CPLPointList points;
    for (int i = 0; i < nPoints; ++i)
        points.AddTail(LibPoint(i, i % 7, i == 0 ? PL_MOVETO : PL_LINETO, i == 0 || i == 1 || i == 2 || i == nLastAnchor));
    return points;
}

// Each test has its own temporary folder and starts without a library file in it.
class EnvelopeLibraryFile : public ::testing::Test {
protected:
    std::string Path() const { return m_dir.file(kEnvelopeLibraryName); }
    testsupport::TempDir m_dir;
};

} // namespace

TEST(EnvelopeLibraryBytes, OneFrameAsStored)
{
    CEnvelopeLibrary library;
    library.Add(LibSquare(), {0, 1, 2, 3});
    // All numbers are little-endian, and a point takes 20 bytes: two doubles and a 32-bit type.
    // The whole is 4 + 8 + 2 + 5 * 20 = 114 bytes.
    const std::string expected = "01000000"                  // one frame
                                 "0000" "0100" "0200" "0300" // anchors 0-3
                                 "0500"                      // five points
                                 "0000000000000000" "0000000000000000" "00000000"  // (0, 0) moveto
                                 "000000000000f03f" "0000000000000000" "01000000"  // (1, 0) lineto
                                 "000000000000f03f" "0000000000000040" "01000000"  // (1, 2)
                                 "0000000000000000" "0000000000000040" "01000000"  // (0, 2)
                                 "0000000000000000" "0000000000000000" "04000000"; // close
    EXPECT_EQ(LibHex(EncodeEnvelopeLibrary(library)), expected);

    CEnvelopeLibrary back;
    ASSERT_EQ(DecodeEnvelopeLibrary(EncodeEnvelopeLibrary(library), back), EnvelopeFileResult::Ok);
    ASSERT_EQ(back.GetCount(), 1);
    // The stored points have no field for marks; GetMarkedFrame has to put them back from the
    // anchor indices.
    CPLPointList marked;
    back.GetMarkedFrame(0, marked);
    int marks = 0;
    // Packs the marks into bits, first point highest: 1, 1, 1, 1, 0 gives 0b11110, so the check
    // covers their positions as well as their number.
    for (const CPLPoint& p : marked)
        marks = marks * 2 + p.mark;
    EXPECT_EQ(marks, 0b11110);
}

TEST(EnvelopeLibraryBytes, SeventyThousandPointsTakeTheWideCount)
{
    std::string frame;
    ASSERT_EQ(EncodeEnvelopeFrame(LibLongFrame(70000, 60000), frame), EnvelopeFileResult::Ok);
    // Anchors 0, 1, 2 and 60,000, then 0xFFFF and 70,000 in 32 bits.
    EXPECT_EQ(LibHex(frame.substr(0, 14)), "000001000200" "60ea" "ffff" "70110100");
    // The header is four 16-bit anchors, the 16-bit 0xFFFF and the 32-bit count, 14 bytes in all.
    EXPECT_EQ(frame.size(), 14 + 70000 * 20u);

    CEnvelopeLibrary back;
    // The length 4 is needed because the literal contains zero bytes and would otherwise end after
    // the first byte.
    ASSERT_EQ(DecodeEnvelopeLibrary(std::string("\x01\0\0\0", 4) + frame, back), EnvelopeFileResult::Ok);
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(back.m_Frames[0]->GetCount(), 70000);
    EXPECT_EQ(back.m_Anchors[0][3], 60000);
}

TEST(EnvelopeLibraryBytes, AnchorsPastSixteenBitsOrNotFourAreRefused)
{
    std::string frame;
    // Anchor indices have no wide form as the point count does, so 65,536 is the first one that
    // cannot be stored.
    EXPECT_EQ(EncodeEnvelopeFrame(LibLongFrame(70000, 65536), frame), EnvelopeFileResult::TooManyPoints);
    CPLPointList three = LibSquare();
    three.GetTail().mark = 0;
    // The closing point never had a mark, so clearing the head's leaves three.
    three.GetHead().mark = 0;
    EXPECT_EQ(EncodeEnvelopeFrame(three, frame), EnvelopeFileResult::AnchorCount);
    EXPECT_TRUE(frame.empty());
}

TEST(EnvelopeLibraryBytes, DamagedBytesGiveNoFrames)
{
    CEnvelopeLibrary two;
    two.Add(LibSquare(), {0, 1, 2, 3});
    two.Add(LibSquare(), {0, 1, 2, 3});
    const std::string good = EncodeEnvelopeLibrary(two);
    std::string countTooLarge = good;
    countTooLarge[0] = 3;
    std::string anchorPastPoints = good;
    anchorPastPoints[4 + 6] = 5; // the first frame's fourth anchor at point 5 of 0-4
    std::string pointCountTooLarge = good;
    // Byte 12 is the low byte of the first frame's point count, after the library count and four
    // anchors. 127 points would need 2,540 bytes, far more than the 224 there are.
    pointCountTooLarge[12] = 0x7F;
    // The two-byte count is replaced by 0xFFFF and 0x7FFFFFFF. Multiplied by 20 bytes a point,
    // that overflows 32 bits, so a size check done in 32-bit arithmetic could be fooled.
    std::string hugeWideCount = good.substr(0, 12) + std::string("\xff\xff\xff\xff\xff\x7f", 6) + good.substr(14);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"count too large", countTooLarge},
        {"anchor past the points", anchorPastPoints},
        {"point count too large", pointCountTooLarge},
        {"wide count too large", hugeWideCount},
        {"cut short", good.substr(0, good.size() - 1)},
        {"negative count", std::string("\xff\xff\xff\xff", 4)},
    };
    for (const auto& c : cases) {
        CEnvelopeLibrary library;
        EXPECT_EQ(DecodeEnvelopeLibrary(c.bytes, library), EnvelopeFileResult::Damaged) << c.name;
        // No frame may be kept, even where the leading ones decode properly, as with the count
        // that is one too large.
        EXPECT_EQ(library.GetCount(), 0) << c.name;
    }
    CEnvelopeLibrary none;
    // Fewer than four bytes cannot hold a count and are read as an empty library, not as damage.
    EXPECT_EQ(DecodeEnvelopeLibrary("ab", none), EnvelopeFileResult::Ok);
    EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(EnvelopeLibraryFile, SavesAppendAndCount)
{
    CPLPointList second = LibSquare();
    second.GetHead().x = 5;
    // The file does not exist yet; the first append creates it.
    ASSERT_EQ(AppendEnvelopeFrame(Path().c_str(), LibSquare()), EnvelopeFileResult::Ok);
    const std::string one = testsupport::ReadFileBytes(Path());
    ASSERT_EQ(AppendEnvelopeFrame(Path().c_str(), second), EnvelopeFileResult::Ok);
    const std::string both = testsupport::ReadFileBytes(Path());
    EXPECT_EQ(both[0], 2);
    // Past the count, the first frame's bytes must come through the second save unchanged.
    EXPECT_EQ(both.substr(4, one.size() - 4), one.substr(4));
    CEnvelopeLibrary library;
    ASSERT_EQ(ReadEnvelopeLibrary(Path().c_str(), library), EnvelopeFileResult::Ok);
    ASSERT_EQ(library.GetCount(), 2);
    EXPECT_EQ(library.m_Frames[1]->GetHead().x, 5);

    // A frame that cannot be stored leaves the library alone.
    CPLPointList bad = LibSquare();
    bad.GetHead().mark = 0;
    EXPECT_EQ(AppendEnvelopeFrame(Path().c_str(), bad), EnvelopeFileResult::AnchorCount);
    EXPECT_EQ(testsupport::ReadFileBytes(Path()), both);
}

TEST_F(EnvelopeLibraryFile, AFirstSaveThatFailsStillLeavesACount)
{
    CPLPointList bad = LibSquare();
    bad.GetHead().mark = 0;
    EXPECT_EQ(AppendEnvelopeFrame(Path().c_str(), bad), EnvelopeFileResult::AnchorCount);
    // The file is created with a count of zero even though the frame was refused, so it can be
    // read back as an empty library.
    EXPECT_EQ(testsupport::ReadFileBytes(Path()), std::string(4, '\0'));
}

TEST_F(EnvelopeLibraryFile, RewriteKeepsTheOldFileAsBackup)
{
    ASSERT_EQ(AppendEnvelopeFrame(Path().c_str(), LibSquare()), EnvelopeFileResult::Ok);
    ASSERT_EQ(AppendEnvelopeFrame(Path().c_str(), LibSquare()), EnvelopeFileResult::Ok);
    const std::string before = testsupport::ReadFileBytes(Path());
    CEnvelopeLibrary library;
    ASSERT_EQ(ReadEnvelopeLibrary(Path().c_str(), library), EnvelopeFileResult::Ok);
    // This changes only the library in memory; the file still holds both frames until the rewrite.
    library.RemoveAt(0);
    ASSERT_EQ(RewriteEnvelopeLibrary(Path().c_str(), library), EnvelopeFileResult::Ok);
    EXPECT_EQ(testsupport::ReadFileBytes(Path() + kEnvelopeBackupSuffix), before);
    CEnvelopeLibrary after;
    ASSERT_EQ(ReadEnvelopeLibrary(Path().c_str(), after), EnvelopeFileResult::Ok);
    EXPECT_EQ(after.GetCount(), 1);
}

TEST_F(EnvelopeLibraryFile, UnwritableFolderLeavesTheLibraryAsItWas)
{
    ASSERT_EQ(AppendEnvelopeFrame(Path().c_str(), LibSquare()), EnvelopeFileResult::Ok);
    const std::string before = testsupport::ReadFileBytes(Path());
    // The new contents cannot be written beside the library: a folder stands in the way.
    std::filesystem::create_directory(Path() + ".tmp");
    // With something inside it, the folder cannot be removed like an empty one to make way for the
    // temporary file.
    std::filesystem::create_directory(Path() + ".tmp/x");
    EXPECT_EQ(AppendEnvelopeFrame(Path().c_str(), LibSquare()), EnvelopeFileResult::CannotOpen);
    EXPECT_EQ(testsupport::ReadFileBytes(Path()), before);
    CEnvelopeLibrary empty;
    // Rewriting goes through the same temporary name, so it fails there too, before it touches the
    // library.
    EXPECT_EQ(RewriteEnvelopeLibrary(Path().c_str(), empty), EnvelopeFileResult::CannotOpen);
    EXPECT_EQ(testsupport::ReadFileBytes(Path()), before);
}

TEST_F(EnvelopeLibraryFile, MissingLibraryCannotBeOpened)
{
    CEnvelopeLibrary library;
    // Unlike an append, a read does not create the file.
    EXPECT_EQ(ReadEnvelopeLibrary(Path().c_str(), library), EnvelopeFileResult::CannotOpen);
    EXPECT_EQ(EnvelopeFileMessage(EnvelopeFileResult::CannotOpen, "/x/Envelop.dat"), "不能打开文件/x/Envelop.dat");
}
