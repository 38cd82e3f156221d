// The plate exported as PostScript, EPS and BMP through the Export dialog: Ghostscript runs
// both PostScript files, the EPS file's bounding box is the drawing's, the rendered pages and
// the bitmap (read by Qt's image reader) show what the view shows, and zbarimg reads the
// barcode off the rendered page.
#include "tests/e2e/scenario_images.h"
#include "tests/e2e/scenario_session.h"

#include "Dudoviza/dialogs/exportdlg.h"
#include "tests/support/ghostscript.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

using namespace scenario;

constexpr double kAgreementNeeded = 0.95;
// Each object over its own bounds: a missing or moved object shows there, where the whole
// plate would hide it. Glyphs, hinted on the screen and not on the page, agree least.
constexpr double kEachObjectNeeded = 0.85;
// The EPS bounding box holds the ink: the objects' bounds, which hold half their line width
// round the outline, grown by the reach of mitred corners past that; for the plate's
// hairlines that is a few hundredths of a point.
constexpr double kMitreReach = 0.05;

TEST_F(Session, ExportedFilesShowWhatTheViewShows)
{
    ASSERT_NO_FATAL_FAILURE(MakePlate());
    const CFRect bounds = DrawingBounds();
    const std::string ps = m_dir.file("plate.ps"), eps = m_dir.file("plate.eps"), bmp = m_dir.file("plate.bmp");
    Export(kExportPostScript, ps);
    Export(kExportEPS, eps);
    Export(kExportBMP, bmp, kCompareDpi);
    EXPECT_EQ(Driver().Unanswered(), 0);

    testsupport::PSBoundingBox box;
    ASSERT_TRUE(testsupport::ReadBoundingBox(testsupport::ReadFileBytes(eps), "%%BoundingBox:", box));
    EXPECT_LE(box.llx, bounds.left);
    EXPECT_LE(box.lly, bounds.top);
    EXPECT_GE(box.urx, bounds.right);
    EXPECT_GE(box.ury, bounds.bottom);
    EXPECT_NEAR(box.llx, bounds.left, kMitreReach);
    EXPECT_NEAR(box.lly, bounds.top, kMitreReach);
    EXPECT_NEAR(box.urx, bounds.right, kMitreReach);
    EXPECT_NEAR(box.ury, bounds.bottom, kMitreReach);

    std::string messages;
    const InkMask page = PageInk(ps, bounds, &messages);
    ASSERT_GT(page.Count(), 0) << messages;
    EXPECT_EQ(messages, "");
    const InkMask encapsulated = PageInk(eps, bounds, &messages);
    ASSERT_GT(encapsulated.Count(), 0) << messages;
    EXPECT_EQ(messages, "");
    const InkMask bitmap = ImageInk(bmp, bounds);
    ASSERT_GT(bitmap.Count(), 0);
    const InkMask screen = ScreenInk(Driver(), View(), bounds);
    ASSERT_GT(screen.Count(), 0);
    EXPECT_GE(InkAgreement(screen, page), kAgreementNeeded);
    EXPECT_GE(InkAgreement(screen, encapsulated), kAgreementNeeded);
    EXPECT_GE(InkAgreement(screen, bitmap), kAgreementNeeded);
    for (CGItem* pItem : Items()) {
        SCOPED_TRACE(pItem->GetItemType());
        const CFRect part = pItem->GetBoundRect(FALSE);
        EXPECT_GT(Part(page, bounds, part).Count(), 0);
        EXPECT_GE(InkAgreement(Part(screen, bounds, part), Part(page, bounds, part)), kEachObjectNeeded);
        EXPECT_GE(InkAgreement(Part(screen, bounds, part), Part(bitmap, bounds, part)), kEachObjectNeeded);
    }

    EXPECT_EQ(ReadBarcodes(ps + ".pgm"), std::string(kBarcodeDecoded) + "\n");
}

} // namespace
