// The converter kelvask: hand-written PostScript for each painting operator goes through
// Ghostscript and the converter, and the import file it writes is read back by the reader.
// Hostile PostScript ends in a message and leaves no file behind.
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/output/import/importedpostscript.h"
#include "platform/core/archive.h"
#include "platform/core/exception.h"
#include "platform/core/file.h"
#include "platform/core/folders.h"
#include "platform/core/processrunner.h"
#include "Dudoviza/output/psexport.h"
#include "tests/output/testdrawing.h"
#include "tests/support/ghostscript.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::TempDir;

// The exit codes of kelvask (tools/kelvask/main.cpp).
constexpr int kExitPostScript = 3;
constexpr int kExitTime = 4;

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
        ASSERT_EQ(conv.items.size(), c.nPaths) << c.name;
        if (c.nPaths == 0)
            continue;
        auto* pLine = dynamic_cast<CPolyLine*>(conv.items[0].get());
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
    Conversion conv = Convert(dir, "%!PS\n1 1 8 [1 0 0 1 0 0] {<00>} image /a glyphshow\n");
    ASSERT_TRUE(conv.result.Succeeded());
    EXPECT_NE(conv.result.strOutput.find("kelvask: note: a picture was left out"), std::string::npos);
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
