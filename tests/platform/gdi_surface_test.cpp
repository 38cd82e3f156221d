// The window layer's bridge: a DC drawing on a window's image, and text, which needs the
// window system's application object.
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/screen.h"
#include "platform/gdi/surface.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace {

// Text needs a QGuiApplication; made once for the whole executable unless one exists.
bool EnsureGuiApplication()
{
    // The cast fails for a plain QCoreApplication, which cannot serve text. Qt allows one
    // application object per process, so in that case none can be added and the caller has to skip
    // its test.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        return true;
    if (QCoreApplication::instance() != nullptr)
        return false;
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // must be static. The object itself is never deleted.
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return app != nullptr;
}

// Gives each test a white 80 x 40 image and default screen metrics. Drawing is black on white, so
// a red channel below 128 is enough to tell ink from paper.
class Surface : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ScreenMetrics screen;
        platform::PinScreenMetrics(&screen);
        image.fill(Qt::white);
    }
    void TearDown() override { platform::PinScreenMetrics(nullptr); }
    bool Dark(int x, int y) const { return qRed(image.pixel(x, y)) < 128; }

    QImage image{80, 40, QImage::Format_RGB32};
};

TEST_F(Surface, DrawsOnTheWindowsImageWithinItsVisibleRegion)
{
    QImage argb(10, 10, QImage::Format_ARGB32);
    // A surface has to be in the RGB32 format; an image with an alpha channel gets no DC.
    EXPECT_EQ(platform::gdi::CreateSurfaceDC(&argb, nullptr), nullptr);

    auto* pWnd = reinterpret_cast<CWnd*>(this); // only compared, never used
    CDC dc;
    ASSERT_TRUE(dc.Attach(platform::gdi::CreateSurfaceDC(&image, pWnd)));
    EXPECT_EQ(dc.GetWindow(), pWnd);
    EXPECT_EQ(CDC::FromHandle(dc.m_hDC), &dc);
    dc.MoveTo(0, 5);
    // LineTo leaves out its end point, so a line to x = 80 fills the row up to the last column,
    // 79.
    dc.LineTo(80, 5);
    EXPECT_TRUE(Dark(0, 5));
    EXPECT_TRUE(Dark(79, 5));

    // A paint limited to the left half.
    platform::gdi::SetSurfaceVisibleRegion(dc, QRegion(0, 0, 40, 40));
    dc.MoveTo(0, 10);
    dc.LineTo(80, 10);
    // The region covers columns 0 to 39, so the line stops between 39 and 40. The clip box and
    // PtVisible must report the same limit that drawing obeys.
    EXPECT_TRUE(Dark(39, 10));
    EXPECT_FALSE(Dark(40, 10));
    EXPECT_FALSE(dc.PtVisible(50, 10));
    CRect box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 40, 40));
    EXPECT_TRUE(dc.DeleteDC());
    EXPECT_EQ(dc.m_hDC, nullptr);
}

TEST_F(Surface, TextIsDrawnInTheSelectedFontAndMeasuredInLogicalUnits)
{
    if (!EnsureGuiApplication())
        GTEST_SKIP() << "another kind of application object exists";
    CDC dc;
    ASSERT_TRUE(dc.Attach(platform::gdi::CreateSurfaceDC(&image, nullptr)));
    LOGFONT lf;
    // A negative height sets the character height without the internal leading, so the measured
    // cell is at least 16 high and somewhat more with the leading.
    lf.lfHeight = -16;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    const CSize extent = dc.GetTextExtent("Hi", 2);
    EXPECT_GT(extent.cx, 8);
    EXPECT_GE(extent.cy, 16);
    EXPECT_LE(extent.cy, 22);
    EXPECT_TRUE(dc.TextOut(10, 5, "Hi", 2));
    // Ink only inside the cell at (10, 5), top-left aligned.
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Dark(x, y))
                (x >= 10 && x < 10 + extent.cx && y >= 5 && y < 5 + extent.cy ? inside : outside)++;
    // A minimum of ink is needed, since an empty picture would also have nothing outside the cell.
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);

    // Twice the scale: the same logical extent, drawn twice as large.
    dc.SetMapMode(MM_ANISOTROPIC);
    // One logical unit becomes two pixels. The extents are set after the mapping mode because
    // MM_ANISOTROPIC is what lets them be chosen freely. The tolerance of 1 allows for rounding
    // when the larger glyphs are measured.
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2);
    const CSize scaled = dc.GetTextExtent("Hi", 2);
    EXPECT_NEAR(scaled.cx, extent.cx, 1);
    EXPECT_NEAR(scaled.cy, extent.cy, 1);
}

// A font object keeps what it became at one scale: drawn at another scale, or after another
// font, it draws what a font never drawn before draws, in every alignment.
TEST_F(Surface, AFontDrawsAtEachScaleAsAFreshFontDoes)
{
    if (!EnsureGuiApplication())
        GTEST_SKIP() << "another kind of application object exists";
    LOGFONT lf;
    lf.lfHeight = 14;
    lf.lfWidth = 7;
    std::strcpy(lf.lfFaceName, "DejaVu Sans Mono");
    CFont kept;
    ASSERT_TRUE(kept.CreateFontIndirect(&lf));
    struct Case {
        int nScale;
        UINT nAlign;
        int nBkMode;
    };
    // The order matters, because the kept font goes through all rows: scales 1, 2, 2, 1, 1. The
    // last two come back to a scale already used after drawing at another.
    const Case cases[] = {
        {1, TA_LEFT | TA_TOP, TRANSPARENT}, {2, TA_LEFT | TA_TOP, TRANSPARENT}, {2, TA_CENTER | TA_BASELINE, OPAQUE},
        {1, TA_RIGHT | TA_BOTTOM, TRANSPARENT}, {1, TA_LEFT | TA_TOP, OPAQUE},
    };
    for (const Case& c : cases) {
        // Draws on an image and a DC of its own, so the font is the one thing that can carry state
        // from call to call. The background colour shows in the OPAQUE rows, where it exposes a
        // wrong cell size.
        auto draw = [&](CFont& font) {
            QImage out(80, 40, QImage::Format_RGB32);
            out.fill(Qt::white);
            CDC dc;
            dc.Attach(platform::gdi::CreateSurfaceDC(&out, nullptr));
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(1, 1);
            dc.SetViewportExt(c.nScale, c.nScale);
            dc.SelectObject(&font);
            dc.SetTextAlign(c.nAlign);
            dc.SetBkMode(c.nBkMode);
            dc.SetBkColor(RGB(0, 0, 255));
            dc.TextOut(20, 10, "12", 2);
            const CSize extent = dc.GetTextExtent("12", 2);
            dc.DeleteDC();
            return std::make_pair(out, extent);
        };
        // A new font for each row is the reference, as it has nothing left over from an earlier
        // scale.
        CFont fresh;
        ASSERT_TRUE(fresh.CreateFontIndirect(&lf));
        const auto [freshImage, freshExtent] = draw(fresh);
        const auto [keptImage, keptExtent] = draw(kept);
        EXPECT_EQ(keptImage, freshImage) << "scale " << c.nScale << " align " << c.nAlign;
        EXPECT_EQ(keptExtent, freshExtent);
        // Two blank images would be equal too, so the comparison above proves something only if
        // ink was drawn.
        QImage blank(80, 40, QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_NE(keptImage, blank) << "nothing drawn";
    }
}

} // namespace
