// A text that is the whole drawing (or the whole selection) is exported with all its ink: the
// top of a Chinese character rises above the text's laid-out box, and the EPS box and the BMP
// picture must still hold it.
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/export/bitmapexport.h"
#include "Dudoviza/export/inkbounds.h"
#include "Dudoviza/output/psexport.h"
#include "Dudoviza/text/textsettings.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/output/testdrawing.h"
#include "tests/support/ghostscript.h"
#include "tests/support/tempdir.h"
#include "tests/text/textcells.h"
#include "tests/text/textstartup.h"
#include "textengine/include/commands.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <string>

namespace inkexport {

constexpr WORD kZhong = 0xD6D0;          // 中 in GBK
constexpr int kQuarterPoints36 = 36 * 4; // the text's size in quarter points
constexpr double kTextX = 100.0, kTextY = 400.0;
constexpr RECT kTypesetRect{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT};
// Four pixels a point: a margin of whole points keeps the pixel grid where it was.
constexpr int kBitmapDpi = 288;
constexpr double kMarginPoints = 10.0;
// A picture's edge this far from the text's box does not touch it.
constexpr double kClearOfBox = 0.5;
// How far Ghostscript's hi-res ink box may pass the declared box by rounding alone.
constexpr double kBoxRounding = 0.2;

class TextInkExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_startUp.Start(); }
    static void TearDownTestSuite() { s_startUp.Stop(); }

    void SetUp() override
    {
        CLayer* pLayer = outputtest::NewDrawing(m_doc);
        m_pText = new CTextItem;
        CTextSettings settings;
        settings.m_strLatinFont = "DejaVu Sans";
        settings.m_nXSize = settings.m_nYSize = kQuarterPoints36;
        m_pText->InitNewText(settings);
        Cells cells = GetCells(*m_pText);
        cells.resize(cells.size() - 2);
        cells.push_back({0, kZhong});
        cells.push_back({TC_POSMARK, POSMARK_START});
        cells.push_back({TC_LINEEND, 0});
        SetCells(*m_pText, cells);
        m_pText->Typeset(kTypesetRect);
        m_pText->CalcTextExtent();
        m_pText->Offset(kTextX, kTextY);
        m_pText->InvalidateBounds();
        pLayer->m_Graphes.AddItem(m_pText);
    }

    std::string Export(const char* pszName, int nFormat)
    {
        PSExportRequest request;
        request.strPathName = m_dir.file(pszName).c_str();
        request.strFileTitle = pszName;
        request.nFormat = nFormat;
        CPSExport exporter(m_dir.file(pszName).c_str());
        if (!exporter.ExportPostScript(&m_doc, request))
            return {};
        return testsupport::ReadFileBytes(m_dir.file(pszName));
    }

    // The number of dark pixels of the BMP of the area, as an image decoder reads it.
    int BitmapInk(const char* pszName, const CFRect& area)
    {
        const std::string path = m_dir.file(pszName);
        EXPECT_TRUE(ExportBitmapFile(path.c_str(), kBitmapDpi, area, m_doc.m_pAllLayer, RGB(255, 255, 255)));
        QImageReader reader(QString::fromStdString(path));
        const QImage image = reader.read();
        EXPECT_FALSE(image.isNull()) << reader.errorString().toStdString();
        int nDark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                nDark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return nDark;
    }

    static inline texttest::CTextStartUp s_startUp;
    platform::ui::CTestDriver m_driver;
    testsupport::TempDir m_dir;
    COrvantaDoc m_doc;
    CTextItem* m_pText = nullptr;
};

TEST_F(TextInkExport, EpsBoxHoldsTheInkGhostscriptPaints)
{
    const std::string eps = Export("zhong.eps", 2);
    ASSERT_FALSE(eps.empty());
    testsupport::PSBoundingBox declared, ink, page;
    ASSERT_TRUE(testsupport::ReadBoundingBox(eps, "%%BoundingBox:", declared));
    const std::string out = testsupport::RunGhostscript(m_dir, eps + "\nshowpage\n", "-r720 -sDEVICE=bbox");
    ASSERT_TRUE(testsupport::ReadBoundingBox(out, "%%HiResBoundingBox:", ink)) << out;
    EXPECT_GE(ink.llx, declared.llx - kBoxRounding);
    EXPECT_GE(ink.lly, declared.lly - kBoxRounding);
    EXPECT_LE(ink.urx, declared.urx + kBoxRounding);
    EXPECT_LE(ink.ury, declared.ury + kBoxRounding);

    // The full page shows the same ink: the EPS lost none of it to its own page clip.
    const std::string ps = Export("zhong.ps", 1);
    ASSERT_FALSE(ps.empty());
    const std::string pageOut = testsupport::RunGhostscript(m_dir, ps, "-r720 -sDEVICE=bbox");
    ASSERT_TRUE(testsupport::ReadBoundingBox(pageOut, "%%HiResBoundingBox:", page)) << pageOut;
    EXPECT_NEAR(page.ury, ink.ury, kBoxRounding);
    EXPECT_NEAR(page.lly, ink.lly, kBoxRounding);
    EXPECT_LE(declared.ury - declared.lly, (page.ury - page.lly) * 2.0);
}

TEST_F(TextInkExport, BitmapOfTheSelectionHoldsAllItsInk)
{
    m_pText->GetSelectFlag() = 1;
    m_doc.m_pAllLayer->m_SelectedList.AddSelectedItem(CGExtItem(m_pText));
    // The area the Export command takes for the selection, and one with room around it.
    const CFRect area = SelectionInkBounds(m_doc.m_pAllLayer);
    CFRect roomy = area;
    roomy.InflateRect(kMarginPoints, kMarginPoints);
    const int nTight = BitmapInk("tight.bmp", area);
    const int nRoomy = BitmapInk("roomy.bmp", roomy);
    ASSERT_GT(nRoomy, 0);
    EXPECT_EQ(nTight, nRoomy);

    // A picture (or a band of a tall one) holding only the ink above the text's box draws
    // that ink too. y grows upwards: the top of 中 passes the box's larger y.
    const CFRect box = m_pText->GetBoundRect(TRUE);
    ASSERT_GT(area.bottom, box.bottom + 2.0 * kClearOfBox);
    const CFRect above(area.left, box.bottom + kClearOfBox, area.right, area.bottom);
    EXPECT_GT(BitmapInk("above.bmp", above), 0);
}

} // namespace inkexport
