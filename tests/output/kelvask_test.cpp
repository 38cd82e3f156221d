// The converter kelvask: hand-written PostScript for each painting operator goes through
// Ghostscript and the converter, and the import file it writes is read back by the reader.
// Hostile PostScript ends in a message and leaves no file behind.
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/linked/gimageitem.h"
#include "outside/picfile/imagereader.h"
#include "Dudoviza/import/importedpostscript.h"
#include "platform/core/archive.h"
#include "platform/core/exception.h"
#include "platform/core/file.h"
#include "platform/core/folders.h"
#include "platform/core/processrunner.h"
#include "Dudoviza/output/psexport.h"
#include "tests/output/testdrawing.h"
#include "tests/support/ghostscript.h"
#include "tests/support/runcommand.h"
#include "tests/support/tempdir.h"
#include "tests/items/itemtest.h"
#include "platform/ui/testing/testdriver.h"

#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using testsupport::TempDir;

// The exit codes of kelvask (tools/kelvask/main.cpp).
constexpr int kExitPostScript = 3;
constexpr int kExitTime = 4;
constexpr int kExitLimit = 7;

std::string ConverterPath()
{
    return std::string(platform::GetProgramFolder()) + "/kelvask";
}

struct Conversion {
    platform::ProcessResult result;
    std::vector<std::unique_ptr<CGItem>> items; // the paths read back, in file order
};

// Runs the converter on the PostScript with its private folders under dir.
Conversion Convert(const TempDir& dir, const std::string& postscript, std::vector<std::string> extra = {},
                   DWORD dwTimeLimit = platform::kProcessNoTimeLimit)
{
    const std::string in = dir.file("in.ps"), out = dir.file("out.imp");
    testsupport::WriteFileBytes(in, postscript);
    std::filesystem::create_directory(dir.file("tmp"));
    setenv("TMPDIR", dir.file("tmp").c_str(), 1);
    std::vector<std::string> argv{ConverterPath()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    argv.insert(argv.end(), {"-dNOPAUSE", in, "-O:", out});
    platform::ProcessOptions options;
    options.dwTimeLimit = dwTimeLimit;
    Conversion conversion;
    conversion.result = platform::RunProcess(argv, options);
    unsetenv("TMPDIR");
    if (!conversion.result.Succeeded() || !std::filesystem::exists(out))
        return conversion;
    CFile file(out.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load, 4096);
    std::unique_ptr<CGItem> pItem(ReadImportedPostScript(ar, "Book"));
    if (auto* pGroup = dynamic_cast<CGroupItem*>(pItem.get())) {
        for (POSITION pos = pGroup->GetHeadPosition(); pos;)
            conversion.items.emplace_back(pGroup->GetNext(pos).m_pItem);
        pGroup->DetachChildren();
    } else if (pItem) {
        conversion.items.push_back(std::move(pItem));
    }
    return conversion;
}

std::vector<CPLPoint> Points(const CGItem* pItem)
{
    std::vector<CPLPoint> out;
    if (auto* pLine = dynamic_cast<const CPolyLine*>(pItem))
        for (const CPLPoint& p : pLine->m_PointList)
            out.push_back(p);
    return out;
}

bool FolderEmpty(const std::string& path)
{
    return std::filesystem::is_empty(path);
}

std::vector<std::string> TiffsUnder(const std::string& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".tif")
            found.push_back(entry.path().string());
    return found;
}

TEST(Kelvask, PaintingOperatorsBecomePaths)
{
    struct Case {
        const char* name;
        const char* ps;
        size_t nPaths;
        int fillKind;           // of the first path; -1 for a stroke
        size_t nPoints;         // of the first path
        double x0, y0;          // its first point
    };
    const Case cases[] = {
        {"fill", "10 20 moveto 110 20 lineto 60 70 lineto closepath fill", 1, FILL_WINDING, 4, 10, 20},
        {"eofill", "10 20 moveto 110 20 lineto 60 70 lineto eofill", 1, FILL_EVENODD, 3, 10, 20},
        {"stroke", "5 5 moveto 50 5 lineto stroke", 1, -1, 2, 5, 5},
        {"scaled", "2 3 scale 5 5 moveto 50 5 lineto stroke", 1, -1, 2, 10, 15},
        {"curveto", "0 0 moveto 10 20 30 40 50 0 curveto stroke", 1, -1, 4, 0, 0},
        {"rectfill", "10 20 30 40 rectfill", 1, FILL_WINDING, 5, 10, 20},
        {"rectfill array", "[0 0 1 1 5 5 1 1] rectfill", 1, FILL_WINDING, 10, 5, 5},
        {"rectstroke matrix", "1 1 2 2 [2 0 0 2 0 0] rectstroke", 1, -1, 5, 1, 1},
        {"ufill", "{0 0 10 10 setbbox 0 0 moveto 10 0 lineto 10 10 lineto closepath} ufill", 1, FILL_WINDING, 4, 0, 0},
        {"ustroke", "{0 0 10 10 setbbox 0 0 moveto 10 10 lineto} ustroke", 1, -1, 2, 0, 0},
        {"close then line", "0 0 moveto 10 0 lineto closepath 0 10 lineto stroke", 1, -1, 5, 0, 0},
        {"empty path", "fill newpath stroke 0 0 moveto fill", 0, 0, 0, 0, 0},
        {"page after page", "0 0 moveto 1 1 lineto stroke showpage 2 2 moveto 3 3 lineto stroke showpage", 2, -1, 2, 0, 0},
        // A picture's data is consumed as data, not run; what follows it still converts.
        {"image", "1 1 8 [1 0 0 1 0 0] currentfile /ASCIIHexDecode filter image\nff>\n0 0 moveto 1 0 lineto stroke", 1, -1, 2, 0, 0},
        {"shfill", "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >> shfill 0 0 moveto 1 0 lineto stroke", 1, -1, 2, 0, 0},
    };
    TempDir dir;
    for (const Case& c : cases) {
        Conversion conv = Convert(dir, std::string("%!PS\n") + c.ps + "\n");
        ASSERT_TRUE(conv.result.Succeeded()) << c.name << ": " << conv.result.strOutput;
        std::vector<CPolyLine*> paths;
        for (auto& pItem : conv.items)
            if (auto* p = dynamic_cast<CPolyLine*>(pItem.get()))
                paths.push_back(p);
        ASSERT_EQ(paths.size(), c.nPaths) << c.name;
        if (c.nPaths == 0)
            continue;
        CPolyLine* pLine = paths[0];
        ASSERT_NE(pLine, nullptr) << c.name;
        EXPECT_EQ(c.fillKind < 0 ? -1 : pLine->m_FillStruct.m_nKind, c.fillKind) << c.name;
        auto pts = Points(pLine);
        ASSERT_EQ(pts.size(), c.nPoints) << c.name;
        EXPECT_NEAR(pts[0].x, c.x0, 1.0 / 4096) << c.name;
        EXPECT_NEAR(pts[0].y, c.y0, 1.0 / 4096) << c.name;
    }
}

TEST(Kelvask, StrokeAttributesColoursAndCurvesCarryOver)
{
    TempDir dir;
    Conversion conv = Convert(dir, "%!PS\n"
                                   "2 2 scale 1.5 setlinewidth 1 setlinecap 2 setlinejoin 0.25 0.5 0.75 setrgbcolor\n"
                                   "0 0 moveto 1 2 3 4 5.5 0.25 curveto stroke\n"
                                   "0.1 0.2 0.3 0.4 setcmykcolor 0 0 moveto 1 1 lineto stroke\n"
                                   "0.5 setgray 0 0 moveto 1 1 lineto stroke\n"
                                   "[/Separation /Spot /DeviceRGB {pop 1 0 0}] setcolorspace 1 setcolor 0 0 moveto 1 1 lineto stroke\n");
    ASSERT_TRUE(conv.result.Succeeded()) << conv.result.strOutput;
    ASSERT_EQ(conv.items.size(), 4u);
    auto* pFirst = dynamic_cast<CPolyLine*>(conv.items[0].get());
    ASSERT_NE(pFirst, nullptr);
    const CLineCharacter& lc = pFirst->m_LineCharacter;
    EXPECT_NEAR(lc.m_dWidth, 3.0, 1e-4); // 1.5 in a space scaled by 2
    EXPECT_EQ(lc.m_nCap, 1);
    EXPECT_EQ(lc.m_nJoin, 2);
    EXPECT_EQ(lc.m_Color.nModel, COLOR_MODEL_RGB);
    EXPECT_EQ(lc.m_Color.nValue[0], 63);
    EXPECT_EQ(lc.m_Color.nValue[1], 127);
    EXPECT_EQ(lc.m_Color.nValue[2], 191);
    // The curve's points are exact in 1/4096 pt: control points first, then the end.
    auto pts = Points(pFirst);
    ASSERT_EQ(pts.size(), 4u);
    const double expected[][2] = {{0, 0}, {2, 4}, {6, 8}, {11, 0.5}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(pts[i].x, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(pts[i].y, expected[i][1]) << i;
    }
    auto colourOf = [&](size_t i) { return dynamic_cast<CPolyLine*>(conv.items[i].get())->m_LineCharacter.m_Color; };
    EXPECT_EQ(colourOf(1).nModel, COLOR_MODEL_CMYK);
    EXPECT_EQ(colourOf(1).nValue[3], 102);
    EXPECT_EQ(colourOf(2).nModel, COLOR_MODEL_RGB); // grey as equal parts
    EXPECT_EQ(colourOf(2).nValue[1], 127);
    EXPECT_EQ(colourOf(3).nModel, COLOR_MODEL_RGB); // other spaces through their RGB
    EXPECT_GE(colourOf(3).nValue[0], 250);
}

TEST(Kelvask, TextBecomesItsOutlines)
{
    const char* shows[] = {
        "(Hi) show",
        "1 0 (Hi) ashow",
        "2 0 8#151 (Hi) widthshow",
        "(Hi) [10 10] xshow",
        "{pop pop} (Hi) kshow",
    };
    TempDir dir;
    for (const char* show : shows) {
        Conversion conv = Convert(dir, std::string("%!PS\n/Helvetica findfont 20 scalefont setfont 100 200 moveto ") + show +
                                           " 0 0 moveto 1 0 rlineto stroke\n");
        ASSERT_TRUE(conv.result.Succeeded()) << show << conv.result.strOutput;
        ASSERT_EQ(conv.items.size(), 2u) << show; // the outlines, then the line after the text
        CFRect bounds = conv.items[0]->GetBoundRect(TRUE);
        EXPECT_NEAR(bounds.left, 100, 3) << show;
        EXPECT_NEAR(std::min(bounds.top, bounds.bottom), 200, 1) << show; // "Hi" sits on the baseline
        EXPECT_GT(std::fabs(bounds.bottom - bounds.top), 10) << show;
        EXPECT_EQ(dynamic_cast<CPolyLine*>(conv.items[0].get())->m_FillStruct.m_nKind, FILL_WINDING) << show;
    }
}

TEST(Kelvask, NotesTellWhatWasLeftOut)
{
    TempDir dir;
    Conversion conv = Convert(dir, "%!PS\n[/DeviceN [/A /B] /DeviceRGB {pop pop 0 0 0}] setcolorspace\n"
                                   "<< /ImageType 1 /Width 1 /Height 1 /BitsPerComponent 8 /Decode [0 1 0 1]\n"
                                   "   /ImageMatrix [1 0 0 1 0 0] /DataSource <0000> >> image /a glyphshow\n"
                                   "0 0 moveto 1 1 lineto stroke\n");
    ASSERT_TRUE(conv.result.Succeeded()) << conv.result.strOutput;
    EXPECT_EQ(conv.items.size(), 1u); // the stroke after the picture: its data was consumed
    EXPECT_NE(conv.result.strOutput.find("kelvask: note: a picture in a colour space of several components was left out"),
              std::string::npos);
    EXPECT_NE(conv.result.strOutput.find("kelvask: note: a character shown by glyph name was left out"), std::string::npos);
}

TEST(Kelvask, HostilePostScriptEndsInAMessageAndLeavesNoFile)
{
    TempDir dir;
    const std::string victim = dir.file("victim.txt");
    testsupport::WriteFileBytes(victim, "keep");
    struct Case {
        std::string ps;
        int nExitCode;
        const char* text; // in the message
    };
    const Case cases[] = {
        {"{} loop", kExitTime, "did not finish"},
        {"(" + victim + ") deletefile", kExitPostScript, "deletefile"},
        {"(" + victim + ") (r) file 100 string readstring", kExitPostScript, "file"},
        {"(" + dir.file("written.txt") + ") (w) file (x) writestring", kExitPostScript, "file"},
        {"100000 100000 8 [1 0 0 1 0 0] {<00>} image", kExitPostScript, "too large"},
        {"(unbalanced", kExitPostScript, "error"},
    };
    for (const Case& c : cases) {
        // Only the endless loop meets the time limit; the others fail on their own, however
        // slowly the machine runs.
        const bool bLoop = c.nExitCode == kExitTime;
        Conversion conv = Convert(dir, "%!PS\n" + c.ps + "\n", {bLoop ? "-dTimeLimit=2" : "-dTimeLimit=120"});
        EXPECT_EQ(conv.result.outcome, platform::ProcessOutcome::kExited) << c.ps;
        EXPECT_EQ(conv.result.nExitCode, c.nExitCode) << c.ps << ": " << conv.result.strOutput;
        EXPECT_NE(conv.result.strOutput.find("kelvask: "), std::string::npos) << c.ps;
        EXPECT_NE(conv.result.strOutput.find(c.text), std::string::npos) << c.ps << ": " << conv.result.strOutput;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.imp"))) << c.ps;
        EXPECT_TRUE(FolderEmpty(dir.file("tmp"))) << c.ps;
    }
    EXPECT_EQ(testsupport::ReadFileBytes(victim), "keep");
    EXPECT_FALSE(std::filesystem::exists(dir.file("written.txt")));
    EXPECT_EQ(TiffsUnder(dir.file("")), std::vector<std::string>());
}

// The temporary folder the converter is given (TMPDIR) is the system's shared one for every
// other program: the PostScript may not read, write or delete there, nor climb out of the
// converter's private folder inside it. Each attempt is refused and said.
TEST(Kelvask, HostileFilesCannotReachTheTemporaryFolder)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("tmp"));
    const std::string victim = dir.file("tmp/victim.txt"), secret = dir.file("tmp/secret.txt");
    testsupport::WriteFileBytes(victim, "keep");
    testsupport::WriteFileBytes(secret, "password");
    // The private folder's parent is the temporary folder: a relative climb from there.
    const std::string climb = "KVFolder (../escaped.txt) concatstrings";
    struct Case {
        std::string ps;
        bool bError; // refused with an error; else the attempt finds nothing
    };
    const Case cases[] = {
        {"(" + victim + ") deletefile", true},
        {"(" + secret + ") (r) file 100 string readstring pop ==", true},
        {"(" + dir.file("tmp/written.txt") + ") (w) file dup (x) writestring closefile", true},
        {climb + " (w) file dup (x) writestring closefile", true},
        {"(" + dir.file("tmp") + "/*) { == } 100 string filenameforall", false},
    };
    for (const Case& c : cases) {
        Conversion conv = Convert(dir, "%!PS\n" + c.ps + "\n0 0 moveto 1 1 lineto stroke\n");
        EXPECT_EQ(conv.result.outcome, platform::ProcessOutcome::kExited) << c.ps;
        EXPECT_EQ(conv.result.nExitCode, c.bError ? kExitPostScript : 0) << c.ps << ": " << conv.result.strOutput;
        if (c.bError)
            EXPECT_NE(conv.result.strOutput.find("kelvask: the PostScript stopped with an error"), std::string::npos)
                << c.ps << ": " << conv.result.strOutput;
        EXPECT_EQ(conv.result.strOutput.find("password"), std::string::npos) << c.ps;
        EXPECT_EQ(conv.result.strOutput.find("victim"), std::string::npos) << c.ps;
    }
    EXPECT_EQ(testsupport::ReadFileBytes(victim), "keep");
    EXPECT_FALSE(std::filesystem::exists(dir.file("tmp/written.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("tmp/escaped.txt")));
    // Only the two files the test made stay in the temporary folder.
    size_t nLeft = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.file("tmp")))
        ++nLeft;
    EXPECT_EQ(nLeft, 2u);
}

// A small file that makes a great deal: pictures past the picture limit are left out with a
// note, and a file that writes past the file limit is stopped with a message; nothing of
// either stays behind.
TEST(Kelvask, AmplifiersAreLimitedAndSaidSo)
{
    TempDir dir;
    // Forty pictures of 100 x 100 grey samples (10,000 bytes each) against 100,000 bytes.
    Conversion pictures = Convert(dir,
                                  "%!PS\n40 { gsave 100 100 scale 100 100 8 [100 0 0 100 0 0] "
                                  "{ 100 string } image grestore } repeat\n",
                                  {"-dPictureLimit=100000"});
    ASSERT_TRUE(pictures.result.Succeeded()) << pictures.result.strOutput;
    EXPECT_EQ(pictures.items.size(), 10u);
    EXPECT_NE(pictures.result.strOutput.find("kelvask: note: pictures past the"), std::string::npos)
        << pictures.result.strOutput;
    for (const std::string& tiff : TiffsUnder(dir.file("")))
        std::filesystem::remove(tiff);
    std::filesystem::remove(dir.file("out.imp"));

    // Paths without end: the records pass the file limit.
    Conversion paths = Convert(dir, "%!PS\n{ 0 0 moveto 1 1 lineto stroke } loop\n", {"-dFileLimit=2000000"});
    EXPECT_EQ(paths.result.outcome, platform::ProcessOutcome::kExited);
    EXPECT_EQ(paths.result.nExitCode, kExitLimit) << paths.result.strOutput;
    EXPECT_NE(paths.result.strOutput.find("kelvask: the PostScript wrote more than"), std::string::npos)
        << paths.result.strOutput;
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.imp")));
    EXPECT_TRUE(FolderEmpty(dir.file("tmp")));
}

// The whole conversion is held to one total of disk at once: files the PostScript writes in
// its folder (many small ones, each under the file limit), and the pictures placed beside the
// input (one-bit indexed samples that become RGB files 24 times their size). Ghostscript is
// stopped with a message, or the pictures past the total are left out with a note; the
// pictures placed stay within it, and nothing else stays behind.
TEST(Kelvask, TheWholeConversionIsHeldToItsTotalAndSaidSo)
{
    TempDir dir;
    constexpr unsigned long long kTotal = 2u << 20;
    const std::string total = "-dTotalLimit=" + std::to_string(kTotal);
    // Forty files of 100,000 bytes.
    Conversion files = Convert(dir,
                               "%!PS\n/s 1000 string def\n0 1 39 { 10 string cvs KVFolder (f) concatstrings exch "
                               "concatstrings (w) file 100 { dup s writestring } repeat closefile } for\n"
                               "0 0 moveto 1 1 lineto stroke\n",
                               {total});
    EXPECT_EQ(files.result.outcome, platform::ProcessOutcome::kExited);
    EXPECT_EQ(files.result.nExitCode, kExitLimit) << files.result.strOutput;
    EXPECT_NE(files.result.strOutput.find("kelvask: the PostScript wrote more than the 2 MB a conversion may take in all"),
              std::string::npos)
        << files.result.strOutput;
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.imp")));
    EXPECT_TRUE(FolderEmpty(dir.file("tmp")));

    // Ten pictures of 300 x 300 one-bit samples (11 KB each) become RGB files of 270 KB.
    Conversion pictures = Convert(dir,
                                  "%!PS\n10 { gsave 100 100 scale [/Indexed /DeviceRGB 1 <ff00000000ff>] setcolorspace "
                                  "<< /ImageType 1 /Width 300 /Height 300 /BitsPerComponent 1 /Decode [0 1] "
                                  "/ImageMatrix [300 0 0 300 0 0] /DataSource { 38 string } >> image grestore } repeat\n",
                                  {total});
    ASSERT_TRUE(pictures.result.Succeeded()) << pictures.result.strOutput;
    EXPECT_GT(pictures.items.size(), 0u);
    EXPECT_LT(pictures.items.size(), 10u);
    EXPECT_NE(pictures.result.strOutput.find("kelvask: note: pictures past the 2 MB a conversion may take in all were left out"),
              std::string::npos)
        << pictures.result.strOutput;
    unsigned long long nPlaced = 0;
    for (const std::string& tiff : TiffsUnder(dir.file("")))
        nPlaced += std::filesystem::file_size(tiff);
    EXPECT_GT(nPlaced, kTotal / 2);
    EXPECT_LE(nPlaced + std::filesystem::file_size(dir.file("out.imp")), kTotal);
    EXPECT_TRUE(FolderEmpty(dir.file("tmp")));
}

// The last count the PostScript itself reported on a progress line of its own (kelvask
// passes them on): how far it came before it was stopped.
unsigned long long LastReported(const std::string& output)
{
    constexpr const char* kLine = "kelvask: progress: 0 ";
    const size_t at = output.rfind(kLine);
    return at == std::string::npos ? 0 : std::stoull(output.substr(at + std::strlen(kLine)));
}

// Ghostscript may flood the converter with output (empty lines, the costliest to sort) while
// it writes: the time limit and the total still hold it. Each flood reports how far it has
// come, and stops by itself far past the total, so that a converter that lets it through
// still ends.
TEST(Kelvask, AFloodOfOutputCannotOutrunTheLimits)
{
    TempDir dir;
    const std::string lines = "/nl 65536 string def 0 1 65535 { nl exch 10 put } for\n";
    const std::string report = "(kvprogress 0 ) print n =string cvs print (\n) print flush\n";
    // The converter's own limit of a second ends it, long before the test's of ten.
    constexpr DWORD kTimeTestMilliseconds = 10000, kTestMilliseconds = 60000;
    Conversion time = Convert(dir, "%!PS\n" + lines + "{ nl print } loop\n", {"-dTimeLimit=1"}, kTimeTestMilliseconds);
    EXPECT_EQ(time.result.outcome, platform::ProcessOutcome::kExited);
    EXPECT_EQ(time.result.nExitCode, kExitTime) << time.result.strOutput;
    EXPECT_TRUE(FolderEmpty(dir.file("tmp")));

    // 4 MB into a file, then 64 KB of empty lines, up to 256 MB, against a total of 16 MB.
    constexpr unsigned long long kTotal = 16u << 20, kFloodBytes = 256u << 20;
    Conversion disk = Convert(dir,
                              "%!PS\n" + lines + "/d 65536 string def /f KVFolder (big) concatstrings (w) file def\n"
                              "/n 0 def { 64 { f d writestring } repeat f flushfile /n n 4194304 add def nl print\n" +
                                  report + "n " + std::to_string(kFloodBytes) + " ge { exit } if } loop\n",
                              {"-dTotalLimit=" + std::to_string(kTotal)}, kTestMilliseconds);
    EXPECT_EQ(disk.result.outcome, platform::ProcessOutcome::kExited);
    EXPECT_EQ(disk.result.nExitCode, kExitLimit) << disk.result.strOutput;
    // Past the total by no more than Ghostscript writes between two looks, far below the total
    // again.
    EXPECT_GT(LastReported(disk.result.strOutput), 0u) << disk.result.strOutput;
    EXPECT_LE(LastReported(disk.result.strOutput), 2 * kTotal);
    EXPECT_TRUE(FolderEmpty(dir.file("tmp")));

    // One-byte files, each followed by 4 KB of empty lines, up to 30,000 against a total of 4 MB:
    // each file takes a block of the disk however small.
    constexpr unsigned long long kFilesTotal = 4u << 20, kBlock = 4096;
    Conversion files = Convert(dir,
                               "%!PS\n" + lines + "/n 0 def { KVFolder (f) concatstrings n 10 string cvs concatstrings "
                               "(w) file dup (x) writestring closefile /n n 1 add def nl 0 4096 getinterval print\n"
                               "n 64 mod 0 eq { " + report + "} if n 30000 ge { exit } if } loop\n",
                               {"-dTotalLimit=" + std::to_string(kFilesTotal)}, kTestMilliseconds);
    EXPECT_EQ(files.result.outcome, platform::ProcessOutcome::kExited);
    EXPECT_EQ(files.result.nExitCode, kExitLimit) << files.result.strOutput;
    EXPECT_GT(LastReported(files.result.strOutput), 0u) << files.result.strOutput;
    EXPECT_LE(LastReported(files.result.strOutput) * kBlock, 2 * kFilesTotal);
    EXPECT_TRUE(FolderEmpty(dir.file("tmp")));
}

// A converter killed outright leaves its private folder behind; the next conversion removes
// it, and only it: never a live conversion's (locked), one just made, a file, a link, a
// folder of another name, or a folder of the user's that merely has such a name (the user's
// kelvask.backup and the document in it stay).
TEST(Kelvask, AKilledConvertersFolderIsRemovedByTheNext)
{
    TempDir dir;
    const std::string tmp = dir.file("tmp");
    std::filesystem::create_directory(tmp);
    testsupport::WriteFileBytes(dir.file("loop.ps"), "%!PS\n{} loop\n");
    // In a session of its own, so that the converter and Ghostscript are killed together.
    int nExit = -1;
    testsupport::RunCommand("cd '" + dir.file("") + "' && TMPDIR='" + tmp + "' setsid '" + ConverterPath() +
                                "' -dNOPAUSE loop.ps -O: loop.imp & p=$!; "
                                "for i in $(seq 100); do ls '" + tmp + "' | grep -q kelvask && break; sleep 0.1; done; "
                                "sleep 0.5; kill -9 -$p; wait $p",
                            &nExit);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(tmp))
        left.push_back(entry.path().string());
    ASSERT_EQ(left.size(), 1u);
    const std::string killed = left[0];

    const std::string live = tmp + "/kelvask.Live01", fresh = tmp + "/kelvask.Fresh1", other = tmp + "/kelvask.other-name",
                      file = tmp + "/kelvask.File01", link = tmp + "/kelvask.Link01", target = dir.file("target");
    for (const std::string& folder : {live, fresh, other, target})
        std::filesystem::create_directory(folder);
    testsupport::WriteFileBytes(target + "/keep.txt", "keep");
    const std::string backup = tmp + "/kelvask.backup";
    std::filesystem::create_directory(backup);
    testsupport::WriteFileBytes(backup + "/plate.vlm", "the user's document");
    testsupport::WriteFileBytes(file, "keep");
    std::filesystem::create_directory_symlink(target, link);
    const int fdLive = open(live.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fdLive, 0);
    ASSERT_EQ(flock(fdLive, LOCK_EX), 0);
    // An hour later for everything but the one just made.
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string& path : {killed, live, other, file, target, backup})
        std::filesystem::last_write_time(path, hourAgo);

    Conversion conv = Convert(dir, "%!PS\n0 0 moveto 1 1 lineto stroke\n");
    ASSERT_TRUE(conv.result.Succeeded()) << conv.result.strOutput;
    EXPECT_FALSE(std::filesystem::exists(killed));
    for (const std::string& path : {live, fresh, other, file})
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(testsupport::ReadFileBytes(target + "/keep.txt"), "keep");
    EXPECT_EQ(testsupport::ReadFileBytes(backup + "/plate.vlm"), "the user's document");
    close(fdLive);
}

// While it runs the converter says how far it has come: pages ended and bytes read.
TEST(Kelvask, ProgressComesAsThePagesEnd)
{
    TempDir dir;
    Conversion conv = Convert(dir, "%!PS\n0 0 moveto 1 1 lineto stroke showpage\n"
                                   "0 0 moveto 2 2 lineto stroke showpage\n");
    ASSERT_TRUE(conv.result.Succeeded()) << conv.result.strOutput;
    EXPECT_NE(conv.result.strOutput.find("kelvask: progress: 1 "), std::string::npos) << conv.result.strOutput;
    EXPECT_NE(conv.result.strOutput.find("kelvask: progress: 2 "), std::string::npos) << conv.result.strOutput;
}

TEST(Kelvask, EndedByItsCallerItCleansUp)
{
    TempDir dir;
    // The caller's time limit ends kelvask (SIGTERM to its group); kelvask removes its folder.
    Conversion conv = Convert(dir, "%!PS\n{} loop\n", {}, 500);
    EXPECT_EQ(conv.result.outcome, platform::ProcessOutcome::kTimedOut);
    EXPECT_TRUE(FolderEmpty(dir.file("tmp")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.imp")));
}

CPolyLine* NewPath(std::initializer_list<CPLPoint> points, int nFill)
{
    auto* p = new CPolyLine;
    for (const CPLPoint& point : points)
        p->m_PointList.AddTail(point);
    p->m_FillStruct.m_nKind = nFill;
    p->m_LineCharacter.m_dWidth = 1.5;
    return p;
}

// The export of a drawing, converted and exported again: every point within 1/4096 pt, and
// Ghostscript paints the same pixels from both files.
TEST(Kelvask, ExportImportExportKeepsPointsAndPixels)
{
    TempDir dir;
    COrvantaDoc doc;
    CLayer* pLayer = outputtest::NewDrawing(doc);
    std::vector<std::vector<CPLPoint>> originals = {
        {CPLPoint(CFPoint(100.25, 100.5), PL_MOVETO), CPLPoint(CFPoint(300.125, 140), PL_LINETO),
         CPLPoint(CFPoint(200, 260.75), PL_LINETO), CPLPoint(CFPoint(100.25, 100.5), PL_CLOSEFIGURE)},
        {CPLPoint(CFPoint(50, 400), PL_MOVETO), CPLPoint(CFPoint(80.3, 480.1), PL_BEZIERTO),
         CPLPoint(CFPoint(160.7, 320.9), PL_BEZIERTO), CPLPoint(CFPoint(220.01, 410.02), PL_BEZIERTO)},
    };
    pLayer->m_Graphes.AddItem(NewPath({originals[0][0], originals[0][1], originals[0][2], originals[0][3]}, FILL_EVENODD));
    pLayer->m_Graphes.AddItem(NewPath({originals[1][0], originals[1][1], originals[1][2], originals[1][3]}, FILL_NONE));
    PSExportRequest request;
    request.strPathName = dir.file("first.ps").c_str();
    request.strFileTitle = "first.ps";
    CPSExport first(request.strPathName);
    ASSERT_TRUE(first.ExportPostScript(&doc, request));

    Conversion conv = Convert(dir, testsupport::ReadFileBytes(dir.file("first.ps")));
    ASSERT_TRUE(conv.result.Succeeded()) << conv.result.strOutput;
    // Each path is filled and stroked by the export: the fill comes first, then the stroke.
    std::vector<CPolyLine*> strokes;
    for (auto& pItem : conv.items) {
        auto* pLine = dynamic_cast<CPolyLine*>(pItem.get());
        if (pLine && pLine->m_FillStruct.m_nKind == FILL_NONE && Points(pLine).size() >= 4)
            strokes.push_back(pLine);
    }
    ASSERT_EQ(strokes.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        auto pts = Points(strokes[k]);
        ASSERT_GE(pts.size(), originals[k].size());
        for (size_t i = 0; i < originals[k].size(); ++i) {
            EXPECT_NEAR(pts[i].x, originals[k][i].x, 1.0 / 4096) << k << " " << i;
            EXPECT_NEAR(pts[i].y, originals[k][i].y, 1.0 / 4096) << k << " " << i;
            EXPECT_EQ(pts[i].type, originals[k][i].type) << k << " " << i;
        }
        EXPECT_NEAR(strokes[k]->m_LineCharacter.m_dWidth, 1.5, 1e-3);
    }

    // The converted objects exported again render as the first export does.
    COrvantaDoc again;
    CLayer* pAgain = outputtest::NewDrawing(again);
    for (auto& pItem : conv.items)
        pAgain->m_Graphes.AddItem(pItem.release());
    request.strPathName = dir.file("second.ps").c_str();
    request.strFileTitle = "second.ps";
    CPSExport second(request.strPathName);
    ASSERT_TRUE(second.ExportPostScript(&again, request));
    const int w = 595, h = 842;
    auto firstGrey = testsupport::RenderGrey(dir, testsupport::ReadFileBytes(dir.file("first.ps")), w, h);
    auto secondGrey = testsupport::RenderGrey(dir, testsupport::ReadFileBytes(dir.file("second.ps")), w, h);
    ASSERT_EQ(firstGrey.size(), size_t(w) * h);
    ASSERT_EQ(secondGrey.size(), firstGrey.size());
    int nDiffer = 0, nInk = 0;
    for (size_t i = 0; i < firstGrey.size(); ++i) {
        nInk += firstGrey[i] < 128;
        nDiffer += (firstGrey[i] < 128) != (secondGrey[i] < 128);
    }
    EXPECT_GT(nInk, 1000);
    EXPECT_EQ(nDiffer, 0);
}

// The linked picture as a PostScript page: its file's samples as ImageMagick decodes them,
// painted into the parallelogram of the item's corners.
std::string PictureAsPage(const CGImageItem& image)
{
    const int w = image.GetImageWidth(), h = image.GetImageHeight();
    const char* model = "gray";
    int nComponents = 1;
    if (image.GetColorMode() == IMAGE_MODE_RGB)
        model = "rgb", nComponents = 3;
    else if (image.GetColorMode() == IMAGE_MODE_CMYK)
        model = "cmyk", nComponents = 4;
    int nExit = -1;
    const std::string samples = testsupport::RunCommand(
        "convert '" + std::string(image.GetFileName()) + "' -depth 8 " + model + ":- 2>/dev/null", &nExit);
    if (nExit != 0 || samples.size() != size_t(w) * h * nComponents)
        return std::string();
    std::string hex;
    char byte[3];
    for (unsigned char c : samples) {
        std::snprintf(byte, sizeof byte, "%02x", c);
        hex += byte;
    }
    // Pixel (u, v), rows from the top, lands at corner 0 + u (corner 1 - corner 0) / w +
    // v (corner 3 - corner 0) / h.
    const CFPoint c0 = image.GetCorner(0), c1 = image.GetCorner(1), c3 = image.GetCorner(3);
    char matrix[256];
    std::snprintf(matrix, sizeof matrix, "[%.9g %.9g %.9g %.9g %.9g %.9g] concat\n", (c1.x - c0.x) / w,
                  (c1.y - c0.y) / w, (c3.x - c0.x) / h, (c3.y - c0.y) / h, c0.x, c0.y);
    return "%!PS\n" + std::string(matrix) + std::to_string(w) + " " + std::to_string(h) + " 8 [1 0 0 1 0 0] <" +
           hex + "> false " + std::to_string(nComponents) + " colorimage showpage\n";
}

// Each kind of picture, turned, scaled, mirrored or skewed on the page: the converter links
// a TIFF beside the input whose samples, painted where the item's corners say, give
// Ghostscript's rendering of the source.
TEST(Kelvask, PicturesBecomeLinkedTiffsPaintedWhereTheSourcePaintsThem)
{
    struct Case {
        const char* name;
        const char* place; // the user space the picture is painted in
        const char* picture;
        int nMode;
    };
    const Case cases[] = {
        {"one bit", "300 400 translate 30 rotate 200 150 scale", "4 3 1 [4 0 0 -3 0 3] {<50a060>} image", IMAGE_MODE_BW},
        {"one bit, inverted decode", "100 500 translate 240 120 scale",
         "<< /ImageType 1 /Width 4 /Height 3 /BitsPerComponent 1 /Decode [1 0] /ImageMatrix [4 0 0 3 0 0]"
         " /DataSource <50a060> >> image", IMAGE_MODE_BW},
        {"grey through a filter, first row at the bottom", "120 300 translate -20 rotate 200 150 scale",
         "/DeviceGray setcolorspace << /ImageType 1 /Width 4 /Height 3 /BitsPerComponent 8 /Decode [0 1]"
         " /ImageMatrix [4 0 0 3 0 0] /DataSource currentfile /ASCIIHexDecode filter >> image\n"
         "00 40 80 c0 ff c0 80 40 20 60 a0 e0>", IMAGE_MODE_GRAY},
        {"grey, four bits, decode reversed", "100 300 translate 240 150 scale",
         "<< /ImageType 1 /Width 4 /Height 3 /BitsPerComponent 4 /Decode [1 0] /ImageMatrix [4 0 0 -3 0 3]"
         " /DataSource <0f48 c3a5 7e19> >> image", IMAGE_MODE_GRAY},
        {"RGB, mirrored", "400 300 translate 200 150 scale",
         "4 3 8 [-4 0 0 3 4 0] {<ff0000 00ff00 0000ff ffffff 000000 ffff00 00ffff ff00ff 808080 400000 004000 000040>}"
         " false 3 colorimage", IMAGE_MODE_RGB},
        {"RGB, a source each", "200 200 translate 45 rotate 180 120 scale",
         "4 3 8 [4 0 0 -3 0 3] <ff0000ff8000ff004000ff00> <00ff00ff80ff0000c0ff00ff> <0000ffff00ffff00c00000ff>"
         " true 3 colorimage", IMAGE_MODE_RGB},
        {"CMYK, skewed", "150 300 translate [1 0 0.5 1 0 0] concat 200 150 scale",
         "/DeviceCMYK setcolorspace << /ImageType 1 /Width 4 /Height 3 /BitsPerComponent 8 /Decode [0 1 0 1 0 1 0 1]"
         " /ImageMatrix [4 0 0 -3 0 3] /DataSource <ff000000 00ff0000 0000ff00 000000ff 00000000 80808000"
         " ff00ff00 00ffff00 ffff0000 000000ff 00000000 40000040> >> image", IMAGE_MODE_CMYK},
        {"indexed", "100 300 translate 10 rotate 240 150 scale",
         "[/Indexed /DeviceRGB 3 <ff0000 00ff00 0000ff 000000>] setcolorspace << /ImageType 1 /Width 4 /Height 3"
         " /BitsPerComponent 2 /Decode [0 3] /ImageMatrix [4 0 0 -3 0 3] /DataSource <1b e4 4e> >> image", IMAGE_MODE_RGB},
        {"mask", "300 300 translate -60 rotate 200 150 scale",
         "0 0 1 setrgbcolor 4 3 false [4 0 0 -3 0 3] {<50a060>} imagemask", IMAGE_MODE_RGB},
    };
    TempDir dir;
    const int w = 595, h = 842;
    for (const Case& c : cases) {
        const std::string page = std::string("%!PS\ngsave ") + c.place + "\n" + c.picture + "\ngrestore\n"
                                 "10 10 moveto 20 20 lineto stroke showpage\n";
        Conversion conv = Convert(dir, page);
        ASSERT_TRUE(conv.result.Succeeded()) << c.name << ": " << conv.result.strOutput;
        ASSERT_EQ(conv.items.size(), 2u) << c.name << ": " << conv.result.strOutput;
        auto* pImage = dynamic_cast<CGImageItem*>(conv.items[0].get());
        ASSERT_NE(pImage, nullptr) << c.name;
        // Beside the input, named after it.
        const std::string path(pImage->GetFileName());
        EXPECT_EQ(path.rfind(dir.file("in-"), 0), 0u) << c.name << ": " << path;
        EXPECT_EQ(pImage->GetColorMode(), c.nMode) << c.name;
        EXPECT_EQ(pImage->GetImageWidth(), 4) << c.name;

        const auto source = testsupport::RenderGrey(dir, page, w, h);
        const auto again = testsupport::RenderGrey(dir, PictureAsPage(*pImage), w, h);
        ASSERT_EQ(source.size(), size_t(w) * h) << c.name;
        ASSERT_EQ(again.size(), source.size()) << c.name;
        int nPainted = 0, nDiffer = 0;
        for (size_t i = 0; i < source.size(); ++i) {
            nPainted += source[i] < 250;
            nDiffer += std::abs(int(source[i]) - int(again[i])) > 40;
        }
        EXPECT_GT(nPainted, 5000) << c.name;
        // Only along the samples' edges may the two pick a neighbouring sample.
        EXPECT_LT(nDiffer, 600) << c.name << ": " << nDiffer << " of " << nPainted;
    }
}

// The page rendered by Ghostscript in colour at one pixel a point, top row first.
QImage RenderColour(const TempDir& dir, const std::string& postscript, int w, int h)
{
    const std::string ppm = dir.file("colour.ppm");
    int nExit = -1;
    testsupport::RunGhostscript(dir, postscript,
                                "-sDEVICE=ppmraw -r72 -g" + std::to_string(w) + "x" + std::to_string(h) +
                                    " -dGraphicsAlphaBits=1 -sOutputFile='" + ppm + "'",
                                &nExit);
    return nExit == 0 ? QImage(QString::fromStdString(ppm)) : QImage();
}

// A linked picture magnified well past its pixels, turned, mirrored or skewed: the screen
// paints each sample's cell where Ghostscript paints it from the source. Each cell is judged
// at its centre, far from the neighbouring cells.
TEST(Kelvask, MagnifiedPictureCellsOnScreenLieWhereTheSourcePaintsThem)
{
    struct Case {
        const char* name;
        double m[6]; // the user space the picture's unit square is painted in
        const char* imageMatrix;
    };
    const Case cases[] = {
        {"turned", {187.94, 68.40, -44.46, 122.16, 130, 60}, "[6 0 0 -4 0 4]"},
        {"upright", {200, 0, 0, 130, 130, 60}, "[6 0 0 -4 0 4]"},
        {"turned back", {-100, -173.2, 86.6, -50, 330, 400}, "[6 0 0 -4 0 4]"},
        {"first row at the bottom", {150, -86.6, 65, 112.6, 100, 300}, "[6 0 0 4 0 0]"},
        {"mirrored", {187.94, 68.40, -44.46, 122.16, 130, 60}, "[-6 0 0 -4 6 4]"},
        {"skewed", {200, 30, 70, 140, 100, 500}, "[6 0 0 -4 0 4]"},
        {"small cells", {72, -20, 18, 50, 400, 600}, "[6 0 0 -4 0 4]"},
    };
    constexpr int kW = 595, kH = 842, kCols = 6, kRows = 4;
    platform::ui::CTestDriver driver;
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char place[200];
        std::snprintf(place, sizeof place, "[%g %g %g %g %g %g] concat", c.m[0], c.m[1], c.m[2], c.m[3], c.m[4], c.m[5]);
        const std::string page = std::string("%!PS\ngsave ") + place + "\n6 4 8 " + c.imageMatrix +
                                 " {<ff0000 ff8000 ffff00 00ff00 00ffff 0000ff 800080 ff00ff ffffff 000000 808080 c0c0c0"
                                 " 0000ff 00ffff 00ff00 ffff00 ff8000 ff0000 404040 ffffff ff00ff 800080 008080 808000>}"
                                 " false 3 colorimage\ngrestore showpage\n";
        Conversion conv = Convert(dir, page);
        ASSERT_TRUE(conv.result.Succeeded()) << conv.result.strOutput;
        ASSERT_EQ(conv.items.size(), 1u) << conv.result.strOutput;
        auto* pImage = dynamic_cast<CGImageItem*>(conv.items[0].get());
        ASSERT_NE(pImage, nullptr);

        itemtest::TestView view(kW, kH);
        CDC* pDC = view.GetViewDC();
        view.PrepareDC(pDC);
        pImage->DrawPath(pDC, &view);
        view.ReleaseViewDC(pDC);
        const std::vector<COLORREF> screen = view.SurfacePixels();
        const QImage source = RenderColour(dir, page, kW, kH);
        ASSERT_EQ(source.width(), kW);
        ASSERT_EQ(source.height(), kH);
        int nWrong = 0;
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kCols; ++col) {
                // The cell's centre in the unit square, through the user space onto the page.
                const double u = (col + 0.5) / kCols, v = (row + 0.5) / kRows;
                const double x = c.m[0] * u + c.m[2] * v + c.m[4], y = c.m[1] * u + c.m[3] * v + c.m[5];
                const int px = int(x), py = kH - 1 - int(y);
                const QRgb want = source.pixel(px, py);
                const COLORREF got = screen[size_t(py) * kW + px];
                const bool bSame = std::abs(qRed(want) - int(GetRValue(got))) < 8 &&
                                   std::abs(qGreen(want) - int(GetGValue(got))) < 8 &&
                                   std::abs(qBlue(want) - int(GetBValue(got))) < 8;
                nWrong += !bSame;
                EXPECT_TRUE(bSame) << "cell " << col << "," << row << " at " << px << "," << py << ": source " << std::hex
                                   << (want & 0xffffff) << ", screen " << got;
            }
        EXPECT_EQ(nWrong, 0);
    }
}

TEST(Kelvask, PicturesNeverOverwriteAFileAndLongPathsAreLeftOut)
{
    const std::string picture = "%!PS\n100 100 translate 50 50 scale 2 2 8 [2 0 0 2 0 0] {<00ff80c0>} image\n"
                                "0 0 moveto 1 1 lineto stroke\n";
    TempDir dir;
    // A file of the first name stays as it is; the picture takes the next name.
    testsupport::WriteFileBytes(dir.file("in-1.tif"), "keep");
    Conversion conv = Convert(dir, picture);
    ASSERT_TRUE(conv.result.Succeeded()) << conv.result.strOutput;
    ASSERT_EQ(conv.items.size(), 2u);
    EXPECT_EQ(std::string(dynamic_cast<CGImageItem*>(conv.items[0].get())->GetFileName()), dir.file("in-2.tif"));
    EXPECT_EQ(testsupport::ReadFileBytes(dir.file("in-1.tif")), "keep");

    // A path of 131 bytes is linked; one byte more and the picture is left out with a note
    // (the paths still come in). Each in a folder of its own, so both would be "-1.tif".
    for (size_t nLength : {size_t(131), size_t(132)}) {
        const std::string folder = dir.file("long" + std::to_string(nLength));
        std::filesystem::create_directory(folder);
        const size_t nFixed = folder.size() + 1 + std::strlen("-1.tif");
        ASSERT_LT(nFixed, nLength);
        const std::string chosen = folder + "/" + std::string(nLength - nFixed, 'n') + ".ps";
        Conversion longConv = Convert(dir, picture, {"-sChosenFile=" + chosen});
        ASSERT_TRUE(longConv.result.Succeeded()) << longConv.result.strOutput;
        const bool bLinked = nLength <= 131;
        EXPECT_EQ(longConv.items.size(), bLinked ? 2u : 1u) << nLength;
        EXPECT_EQ(TiffsUnder(folder).size(), bLinked ? 1u : 0u) << nLength;
        if (bLinked)
            EXPECT_EQ(std::string(dynamic_cast<CGImageItem*>(longConv.items[0].get())->GetFileName()).size(), 131u);
        else
            EXPECT_NE(longConv.result.strOutput.find("longer than 131 bytes"), std::string::npos) << longConv.result.strOutput;
    }

    // A folder that takes no files: the user's import folder, never the temporary folder.
    setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
    Conversion elsewhere = Convert(dir, picture, {"-sChosenFile=" + dir.file("gone/plate.ps")});
    unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(elsewhere.result.Succeeded()) << elsewhere.result.strOutput;
    ASSERT_EQ(elsewhere.items.size(), 2u);
    EXPECT_EQ(std::string(dynamic_cast<CGImageItem*>(elsewhere.items[0].get())->GetFileName()),
              dir.file("data/Vellumet/import/plate-1.tif"));
    EXPECT_TRUE(FolderEmpty(dir.file("tmp")));
}

TEST(Kelvask, APictureWhoseDataEndsEarlyKeepsItsRows)
{
    TempDir dir;
    // Two of four rows come; the picture is the top half of its place.
    Conversion conv = Convert(dir, "%!PS\n100 100 translate 80 80 scale\n"
                                   "2 4 8 [2 0 0 -4 0 4] currentfile /ASCIIHexDecode filter image\n00ff80c0>\n"
                                   "2 4 8 [2 0 0 -4 0 4] {<>} image\n");
    ASSERT_TRUE(conv.result.Succeeded()) << conv.result.strOutput;
    ASSERT_EQ(conv.items.size(), 1u) << conv.result.strOutput; // the second has no data at all
    auto* pImage = dynamic_cast<CGImageItem*>(conv.items[0].get());
    ASSERT_NE(pImage, nullptr);
    EXPECT_EQ(pImage->GetImageHeight(), 2);
    const CFRect bounds = pImage->GetBoundRect(TRUE);
    EXPECT_NEAR(std::min(bounds.top, bounds.bottom), 140, 1e-3);
    EXPECT_NEAR(std::max(bounds.top, bounds.bottom), 180, 1e-3);
    EXPECT_NE(conv.result.strOutput.find("a picture without data was left out"), std::string::npos);
}

TEST(Kelvask, BadArgumentsAndUnreadableInput)
{
    auto usage = platform::RunProcess({ConverterPath(), "-dNOPAUSE", "in.ps"});
    EXPECT_EQ(usage.nExitCode, 1);
    EXPECT_NE(usage.strOutput.find("usage"), std::string::npos);
    auto missing = platform::RunProcess({ConverterPath(), "-dNOPAUSE", "/no/such.ps", "-O:", "/tmp/never.imp"});
    EXPECT_EQ(missing.nExitCode, 2);
    EXPECT_FALSE(std::filesystem::exists("/tmp/never.imp"));
}

} // namespace
