// The EPS bounding box holds all the ink Ghostscript paints: the tips of mitred corners up to
// the miter limit the file sets, and the corners of projecting caps.
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/output/psexport.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/output/testdrawing.h"
#include "tests/support/ghostscript.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>
#include <string>

namespace {

constexpr double kWidth = 10.0;
constexpr int kJoinRound = 1;
constexpr int kCapButt = 0;
constexpr int kCapRound = 1;

class EpsBoundsTest : public ::testing::Test {
protected:
    // One open path of kWidth with the join and cap, exported as an EPS without preview.
    std::string ExportPath(const std::vector<CFPoint>& points, int nJoin, int nCap)
    {
        COrvantaDoc doc;
        CLayer* pLayer = outputtest::NewDrawing(doc);
        auto* pPath = new CPolyLine;
        int type = PL_MOVETO;
        for (const CFPoint& point : points) {
            pPath->m_PointList.AddTail(CPLPoint(point, type));
            type = PL_LINETO;
        }
        pPath->m_LineCharacter.m_dWidth = kWidth;
        pPath->m_LineCharacter.m_nJoin = nJoin;
        pPath->m_LineCharacter.m_nCap = nCap;
        pLayer->m_Graphes.AddItem(pPath);
        PSExportRequest request;
        request.strPathName = m_dir.file("path.eps").c_str();
        request.strFileTitle = "path.eps";
        request.nFormat = 2;
        CPSExport exporter(m_dir.file("path.eps").c_str());
        if (!exporter.ExportPostScript(&doc, request))
            return {};
        return testsupport::ReadFileBytes(m_dir.file("path.eps"));
    }

    platform::ui::CTestDriver m_driver;
    testsupport::TempDir m_dir;
};

} // namespace

TEST_F(EpsBoundsTest, BoxHoldsMitredTipsAndProjectingCaps)
{
    struct Case {
        const char* what;
        std::vector<CFPoint> points;
        int nJoin;
        int nCap;
    } cases[] = {
        // Corners of 50 degrees: mitred, their tips 2.35 half widths beyond the corner.
        {"mitred zigzag", {CFPoint(100, 100), CFPoint(130, 164), CFPoint(160, 100), CFPoint(190, 164)}, kPSJoinMiter,
         kCapButt},
        // Corners of 20 degrees pass the miter limit and are bevelled.
        {"bevelled zigzag", {CFPoint(100, 100), CFPoint(110, 157), CFPoint(120, 100), CFPoint(130, 157)},
         kPSJoinMiter, kCapButt},
        // A diagonal's square ends reach half a width along and across the line.
        {"projecting caps", {CFPoint(100, 100), CFPoint(200, 200)}, kPSJoinMiter, kPSCapProjecting},
        {"round", {CFPoint(100, 100), CFPoint(130, 164), CFPoint(160, 100)}, kJoinRound, kCapRound},
    };
    // The box may be wider than the ink, but by no more than the reach of a mitre at the
    // limit from a corner whose ink stops right there.
    const double slack = kWidth / 2.0 * CPSExport::kMiterLimit + 1.0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string text = ExportPath(k.points, k.nJoin, k.nCap);
        ASSERT_FALSE(text.empty());
        testsupport::PSBoundingBox declared, ink;
        ASSERT_TRUE(testsupport::ReadBoundingBox(text, "%%BoundingBox:", declared));
        const std::string out = testsupport::RunGhostscript(m_dir, text + "\nshowpage\n", "-r720 -sDEVICE=bbox");
        ASSERT_TRUE(testsupport::ReadBoundingBox(out, "%%HiResBoundingBox:", ink)) << out;
        EXPECT_GE(ink.llx, declared.llx - 0.2);
        EXPECT_GE(ink.lly, declared.lly - 0.2);
        EXPECT_LE(ink.urx, declared.urx + 0.2);
        EXPECT_LE(ink.ury, declared.ury + 0.2);
        EXPECT_LE(ink.llx - declared.llx, slack);
        EXPECT_LE(ink.lly - declared.lly, slack);
        EXPECT_LE(declared.urx - ink.urx, slack);
        EXPECT_LE(declared.ury - ink.ury, slack);
    }
}
