// The prologs' text operators judged by Ghostscript, in the space a text object sets up
// (1/742 inch, y pointing down from the box's top-left corner): glyphs stand upright on
// their baseline, the typesetter's advances place every character, width, height and slant
// shape the glyphs, and a font the printer lacks costs its look but not the job.
#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/output/psexport.h"
#include "platform/core/folders.h"
#include "tests/output/writertext.h"
#include "tests/support/ghostscript.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using outputtest::WriterText;

namespace {

constexpr int kPage = 300;
// The text box's top-left corner on the page, in points.
constexpr int kBoxLeft = 20;
constexpr int kBoxTop = 280;

const char* const kProlog[] = {"ps.pre", "eps.pre"};

// The prolog as an exported file carries it, with the dictionaries open as its setup opens
// them.
std::string Prolog(const char* pszName)
{
    const std::string prolog =
        testsupport::ReadFileBytes(platform::GetProgramFilePath(pszName, platform::FileUse::Read).str());
    return prolog + "\n%%EndResource\nwQorbi6Dict begin\n@BeginSysQorbiDict\n";
}

// A page holding one text object's output, framed as the text object frames it.
std::string TextPage(const char* pszProlog, const std::string& text)
{
    return Prolog(pszProlog) + WriterText([&](CPSExport& e, CFile* f) {
               e.WriteGSave(f);
               e.WriteConcat(f, CFMatrix(1, 0, kBoxLeft, 0, 1, kBoxTop));
               e.WriteScale(f, 72.0 / 742.0, -72.0 / 742.0);
               e.WriteNewPath(f);
               f->Write("\r\n", 2);
               f->Write(text.data(), UINT(text.size()));
               e.WriteGRestore(f);
           }) +
           "\nshowpage\n";
}

// The row of the rendering (top row first) that a baseline y engine units below the box's
// top lies on.
int BaselineRow(int y)
{
    return kPage - kBoxTop + y * 72 / 742;
}

struct InkBox {
    int left = kPage, top = kPage, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

// The dark pixels' bounds within rows [rowFrom, rowTo).
InkBox Ink(const std::vector<unsigned char>& grey, int rowFrom, int rowTo)
{
    InkBox box;
    for (int y = rowFrom; y < rowTo; ++y) {
        for (int x = 0; x < kPage; ++x) {
            if (grey[size_t(y) * kPage + x] >= 128)
                continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// The first column of every run of columns holding ink within rows [rowFrom, rowTo).
std::vector<int> InkColumnStarts(const std::vector<unsigned char>& grey, int rowFrom, int rowTo)
{
    std::vector<int> starts;
    bool bPrevious = false;
    for (int x = 0; x < kPage; ++x) {
        bool bInk = false;
        for (int y = rowFrom; y < rowTo; ++y)
            bInk = bInk || grey[size_t(y) * kPage + x] < 128;
        if (bInk && !bPrevious)
            starts.push_back(x);
        bPrevious = bInk;
    }
    return starts;
}

class TextOperatorsTest : public ::testing::Test {
protected:
    // Runs without a word from Ghostscript (no error, no font substitution) and renders.
    std::vector<unsigned char> Render(const std::string& page)
    {
        int exitCode = -1;
        const std::string out = testsupport::RunGhostscript(m_dir, page, "-sDEVICE=nullpage", &exitCode);
        EXPECT_EQ(exitCode, 0) << out;
        EXPECT_EQ(out, "");
        return testsupport::RenderGrey(m_dir, page, kPage, kPage);
    }

    testsupport::TempDir m_dir;
};

} // namespace

TEST_F(TextOperatorsTest, GlyphsStandOnTheirBaselineAndTakeTheGivenAdvances)
{
    // Half an inch (36 points) high; the second line places its characters an inch apart.
    for (const char* pszProlog : kProlog) {
        SCOPED_TRACE(pszProlog);
        const std::vector<unsigned char> grey = Render(TextPage(pszProlog, "0 0 0 1 sc\r\n"
                                                                           "/Helvetica 371 371 tf\r\n"
                                                                           "(HHH) 0 371 ts\r\n"
                                                                           "(HHH) [742 742 742] 0 1113 tx"));
        ASSERT_EQ(grey.size(), size_t(kPage) * kPage);

        // Capitals rise above the baseline by Helvetica's cap height (0.718 of the size)
        // and start at the point shown from.
        const int first = BaselineRow(371), second = BaselineRow(1113);
        const InkBox line = Ink(grey, 0, (first + second) / 2);
        ASSERT_FALSE(line.Empty());
        EXPECT_NEAR(line.bottom, first - 1, 1);
        EXPECT_NEAR(line.bottom + 1 - line.top, 0.718 * 36, 1.5);
        EXPECT_NEAR(line.left, kBoxLeft + 0.079 * 36, 1.5);
        // show advances by the font's own widths (0.722 of the size per H).
        EXPECT_NEAR(line.right, kBoxLeft + 2 * 0.722 * 36 + 0.639 * 36, 1.5);

        const InkBox placed = Ink(grey, (first + second) / 2, kPage);
        EXPECT_NEAR(placed.bottom, second - 1, 1);
        const std::vector<int> starts = InkColumnStarts(grey, (first + second) / 2, kPage);
        ASSERT_EQ(starts.size(), 3u);
        EXPECT_NEAR(starts[1] - starts[0], 72, 1);
        EXPECT_NEAR(starts[2] - starts[1], 72, 1);
    }
}

TEST_F(TextOperatorsTest, WidthHeightAndSlantShapeTheGlyphs)
{
    // An H stretched to twice its width, and an I leaning either way by 20 degrees.
    for (const char* pszProlog : kProlog) {
        SCOPED_TRACE(pszProlog);
        const std::vector<unsigned char> grey = Render(TextPage(pszProlog, "/Helvetica 742 371 tf\r\n"
                                                                           "(H) 0 371 ts\r\n"
                                                                           "/Helvetica 371 371 20 tfo\r\n"
                                                                           "(I) 0 1113 ts\r\n"
                                                                           "/Helvetica 371 371 -20 tfo\r\n"
                                                                           "(I) 742 1113 ts"));
        ASSERT_EQ(grey.size(), size_t(kPage) * kPage);
        const int first = BaselineRow(371), second = BaselineRow(1113);
        const InkBox wide = Ink(grey, 0, (first + second) / 2);
        EXPECT_NEAR(wide.right + 1 - wide.left, (0.639 - 0.079) * 72, 1.5);
        EXPECT_NEAR(wide.bottom + 1 - wide.top, 0.718 * 36, 1.5);

        // The stem's left edge near its top against its foot, 22 rows apart: tan 20 degrees
        // of that.
        const double dLean = 22 * 0.36397;
        const int top = second - 24, foot = second - 2;
        const std::vector<int> topStarts = InkColumnStarts(grey, top, top + 1);
        const std::vector<int> footStarts = InkColumnStarts(grey, foot, foot + 1);
        ASSERT_EQ(topStarts.size(), 2u);
        ASSERT_EQ(footStarts.size(), 2u);
        EXPECT_NEAR(topStarts[0] - footStarts[0], dLean, 1.5);
        EXPECT_NEAR(topStarts[1] - footStarts[1], -dLean, 1.5);
    }
}

TEST_F(TextOperatorsTest, UnknownFontIsSetInHelveticaWithoutError)
{
    for (const char* pszProlog : kProlog) {
        SCOPED_TRACE(pszProlog);
        const std::string text = "(Ag) 0 371 ts\r\n(Ag) [400 400] 0 1113 tx";
        const std::vector<unsigned char> known = Render(TextPage(pszProlog, "/Helvetica 371 371 tf\r\n" + text));
        const std::vector<unsigned char> unknown =
            Render(TextPage(pszProlog, "/NoSuchFont-Bold 371 371 tf\r\n" + text));
        ASSERT_EQ(known.size(), size_t(kPage) * kPage);
        EXPECT_FALSE(Ink(known, 0, kPage).Empty());
        EXPECT_TRUE(unknown == known);
        const std::vector<unsigned char> slanted =
            Render(TextPage(pszProlog, "/NoSuchFont-Bold 371 371 12 tfo\r\n" + text));
        ASSERT_EQ(slanted.size(), size_t(kPage) * kPage);
        EXPECT_FALSE(Ink(slanted, 0, kPage).Empty());
    }
}
