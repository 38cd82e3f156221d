// Ghostscript renders the PostScript of a lace as the device context draws it: the band and
// its mitred corners reach the page as they reach the screen.
#include <gtest/gtest.h>

#include <memory>

#include "Dudoviza/generators/lacemaker.h"
#include "Dudoviza/items/selecteditemlist.h"
#include "generatorfixtures.h"
#include "tests/items/itemtest.h"
#include "tests/support/tempdir.h"

using gentest::MakePath;

namespace {

class LaceGhostscript : public itemtest::ItemTest {};

TEST_F(LaceGhostscript, BandRendersAsDrawn)
{
    // The frame comes out as x 60 to 260, y 12.5 to 212.5: inside the 320 x 240 page.
    CPolyLine* unit = MakePath({{150, 220, PL_MOVETO}, {155, 210, PL_BEZIERTO}, {165, 210, PL_BEZIERTO}, {170, 220, PL_BEZIERTO}});
    unit->m_LineCharacter.m_dWidth = 3.0;
    std::unique_ptr<CPolyLine> owner(unit);
    CSELECTEDITEMLIST selection;
    selection.AddSelectedItem(CGExtItem(unit));
    CLaceMaker maker(&selection, 200, 200);
    std::unique_ptr<CGItem> lace(maker.MakeLace());
    selection.RemoveAllSelected();
    ASSERT_NE(lace, nullptr);

    itemtest::TestView view;
    itemtest::Canvas canvas(view);
    ASSERT_TRUE(lace->Draw(&canvas.dc, &view));
    testsupport::TempDir dir;
    const std::vector<bool> gs = itemtest::GhostscriptMask(dir, *lace, view.m_nWidth, view.m_nHeight);
    ASSERT_EQ(gs.size(), size_t(view.m_nWidth) * view.m_nHeight);
    const testsupport::PixelComparison cmp = testsupport::CompareDarkPixels(gs, canvas.DarkMask(), view.m_nWidth, view.m_nHeight);
    EXPECT_EQ(cmp.offOutline, 0);
    EXPECT_GT(cmp.dark, 2000);
    // A thin stroke may differ by a pixel along both its edges; what matters is that every
    // difference lies on the outline.
    EXPECT_LT(cmp.differing, cmp.dark / 3) << cmp.differing << " of " << cmp.dark;
}

} // namespace
