// The document export judged by Ghostscript: a drawing of every item class as PostScript and
// as EPS runs without error, the EPS bounding box is the one Ghostscript measures, and the
// faults of the chosen path and format are refused or mended.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/gsinecurve.h"
#include "Dudoviza/output/psexport.h"
#include "platform/core/folders.h"
#include "platform/gdi/screen.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/items/itemtest.h"
#include "tests/support/ghostscript.h"
#include "tests/output/testdrawing.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

CPolyLine* Path(std::initializer_list<CFPoint> points)
{
    auto* p = new CPolyLine;
    int type = PL_MOVETO;
    for (const CFPoint& point : points) {
        p->m_PointList.AddTail(CPLPoint(point, type));
        type = PL_LINETO;
    }
    return p;
}

class DocExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLayer* pLayer = outputtest::NewDrawing(m_doc);
        CGraphes& g = pLayer->m_Graphes;
        g.AddItem(new CLine(CFPoint(100, 100), CFPoint(300, 140)));
        g.AddItem(new CRectangle(CFPoint(120, 200), CFPoint(260, 300), 0.0));
        g.AddItem(new CCircle(CFPoint(400, 200), 50));
        g.AddItem(new CEllipse(CFPoint(330, 400), CFPoint(470, 460), 30));
        g.AddItem(Path({CFPoint(100, 400), CFPoint(200, 380), CFPoint(150, 480)}));
        auto* pSine = new CSineCurve(20, 60, 0, 240);
        pSine->Offset(150, 550);
        g.AddItem(pSine);
        auto* pGroup = new CGroupItem;
        pGroup->AddItem(CGExtItem(new CCircle(CFPoint(480, 600), 20)));
        pGroup->AddItem(CGExtItem(new CLine(CFPoint(460, 640), CFPoint(520, 660))));
        g.AddItem(pGroup);
        auto* pClip = new CGClipItem(Path({CFPoint(100, 650), CFPoint(250, 650), CFPoint(250, 750), CFPoint(100, 750)}));
        pClip->GetItemList().AddTail(new CCircle(CFPoint(175, 700), 80));
        g.AddItem(pClip);
    }

    PSExportRequest Request(const std::string& name, int nFormat)
    {
        PSExportRequest request;
        request.strPathName = m_dir.file(name).c_str();
        request.strFileTitle = name.c_str();
        request.nFormat = nFormat;
        return request;
    }

    platform::ui::CTestDriver m_driver;
    testsupport::TempDir m_dir;
    COrvantaDoc m_doc;
};

} // namespace

TEST_F(DocExportTest, PostScriptAndEpsRunUnderGhostscript)
{
    for (int nFormat : {1, 2}) {
        SCOPED_TRACE(nFormat);
        const std::string name = nFormat == 1 ? "Card.ps" : "Card.eps";
        CPSExport exporter(m_dir.file(name).c_str());
        ASSERT_TRUE(exporter.ExportPostScript(&m_doc, Request(name, nFormat)));
        const std::string text = testsupport::ReadFileBytes(m_dir.file(name));
        EXPECT_EQ(text.rfind(nFormat == 1 ? "%!PS-Adobe-3.0\r\n" : "%!PS-Adobe-3.0 EPSF-3.0\r\n", 0), 0u);
        EXPECT_NE(text.find("\r\n%%Title: " + name + "\r\n"), std::string::npos);
        EXPECT_EQ(text.find("\r\nshowpage") != std::string::npos, nFormat == 1);
        EXPECT_EQ(text.substr(text.size() - 7), "\r\n%%EOF");
        if (nFormat == 1) {
            EXPECT_NE(text.find("%%BoundingBox: 0. 0. 595.44 841.68\r\n"), std::string::npos);
        }
        int exitCode = -1;
        const std::string out = testsupport::RunGhostscript(m_dir, text + "\n", "-sDEVICE=nullpage", &exitCode);
        EXPECT_EQ(exitCode, 0) << out;
        EXPECT_EQ(out, "");
        // Nothing but the exported file is left in the folder.
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.file("")))
            files += entry.path().filename() == name;
        EXPECT_EQ(files, 1);
    }
}

TEST_F(DocExportTest, EpsBoundingBoxIsWhatGhostscriptMeasures)
{
    CPSExport exporter(m_dir.file("b.eps").c_str());
    ASSERT_TRUE(exporter.ExportPostScript(&m_doc, Request("b.eps", 2)));
    const std::string text = testsupport::ReadFileBytes(m_dir.file("b.eps"));
    testsupport::PSBoundingBox declared, ink;
    ASSERT_TRUE(testsupport::ReadBoundingBox(text, "%%BoundingBox:", declared));
    const std::string out = testsupport::RunGhostscript(m_dir, text + "\nshowpage\n", "-sDEVICE=bbox");
    ASSERT_TRUE(testsupport::ReadBoundingBox(out, "%%HiResBoundingBox:", ink)) << out;
    // The item bounds include half the line width, as the ink does.
    EXPECT_NEAR(ink.llx, declared.llx, 1.5);
    EXPECT_NEAR(ink.lly, declared.lly, 1.5);
    EXPECT_NEAR(ink.urx, declared.urx, 1.5);
    EXPECT_NEAR(ink.ury, declared.ury, 1.5);
}

TEST_F(DocExportTest, PathKeepsItsCaseAndDxfIsRefused)
{
    // The extension is found whatever its case and the path is written as chosen.
    CPSExport upper(m_dir.file("CARD.PS").c_str());
    ASSERT_TRUE(upper.ExportPostScript(&m_doc, Request("CARD.PS", 1)));
    EXPECT_TRUE(std::filesystem::exists(m_dir.file("CARD.PS")));
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("card.ps")));
    // Without an extension ".eps" is added to path and title.
    CPSExport bare(m_dir.file("Plate").c_str());
    ASSERT_TRUE(bare.ExportPostScript(&m_doc, Request("Plate", 2)));
    EXPECT_NE(testsupport::ReadFileBytes(m_dir.file("Plate.eps")).find("%%Title: Plate.eps\r\n"), std::string::npos);

    m_driver.AnswerMessageBox(IDOK);
    CPSExport dxf(m_dir.file("card.dxf").c_str());
    EXPECT_FALSE(dxf.ExportPostScript(&m_doc, Request("card.dxf", 3)));
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("card.dxf")));
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_NE(std::string(m_driver.Transcript()[0].strText).find("DXF"), std::string::npos);
}

TEST_F(DocExportTest, FailedExportLeavesTheChosenNameAlone)
{
    // A prolog that cannot be found fails the export after the header was written: the old
    // file under the chosen name stays as it was and no temporary file remains.
    testsupport::WriteFileBytes(m_dir.file("old.ps"), "old");
    platform::SetProgramFolder(m_dir.file("empty").c_str());
    platform::SetUserDataFolder(m_dir.file("user").c_str());
    m_driver.AnswerMessageBox(IDOK);
    CPSExport exporter(m_dir.file("old.ps").c_str());
    EXPECT_FALSE(exporter.ExportPostScript(&m_doc, Request("old.ps", 1)));
    platform::SetProgramFolder("");
    platform::SetUserDataFolder("");
    EXPECT_EQ(testsupport::ReadFileBytes(m_dir.file("old.ps")), "old");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_dir.file("")))
        ++files;
    EXPECT_EQ(files, 1);
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_EQ(m_driver.Transcript()[0].strText, CString("ps.pre or eps.pre are not found"));
}

// The exported page as Ghostscript paints it is the drawing as the screen's drawing code
// paints it, one pixel per point, but for pixels along the outlines.
TEST_F(DocExportTest, GhostscriptPaintsWhatTheScreenDraws)
{
    constexpr int kW = 596, kH = 842;
    platform::ScreenMetrics screen;
    platform::PinScreenMetrics(&screen);
    CPSExport exporter(m_dir.file("page.ps").c_str());
    ASSERT_TRUE(exporter.ExportPostScript(&m_doc, Request("page.ps", 1)));
    const std::vector<unsigned char> grey =
        testsupport::RenderGrey(m_dir, "0 0 .setfilladjust2\n" + testsupport::ReadFileBytes(m_dir.file("page.ps")), kW, kH);
    ASSERT_EQ(grey.size(), size_t(kW) * kH);

    itemtest::TestView view(kW, kH);
    CDC* pDC = view.GetViewDC();
    view.PrepareDC(pDC);
    m_doc.GetCurAllLayer()->Draw(pDC, &view);
    view.ReleaseViewDC(pDC);
    const std::vector<COLORREF> screenPixels = view.SurfacePixels();
    platform::PinScreenMetrics(nullptr);

    std::vector<bool> gsDark(grey.size()), dcDark(grey.size());
    for (size_t i = 0; i < grey.size(); ++i) {
        gsDark[i] = grey[i] < 128;
        dcDark[i] = GetRValue(screenPixels[i]) + GetGValue(screenPixels[i]) + GetBValue(screenPixels[i]) < 3 * 128;
    }
    const testsupport::PixelComparison cmp = testsupport::CompareDarkPixels(gsDark, dcDark, kW, kH);
    EXPECT_GT(cmp.dark, 1000);
    EXPECT_LT(cmp.offOutline, cmp.dark / 100) << cmp.offOutline << " of " << cmp.dark;
    // Lines one pixel wide may land a pixel apart, so disagreeing pixels are no measure of
    // them; the amount of ink is.
    const long dcCount = std::count(dcDark.begin(), dcDark.end(), true);
    const long gsCount = std::count(gsDark.begin(), gsDark.end(), true);
    EXPECT_NEAR(double(dcCount), double(gsCount), gsCount / 4.0);
}
