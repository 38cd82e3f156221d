// The items' square node marker, drawn straight into a device context.
#include "Dudoviza/items/squaremarker.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"

#include <gtest/gtest.h>

// The marker is drawn twice on a grey 32-bit bitmap and judged by single pixels, once filled and
// once hollow; the pen and brush are compared only after both drawings.
TEST(SquareMarkerTest, FilledOrOutlinedAndTheDCLeftAsItWas)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    bitmap.CreateBitmap(200, 200, 1, 32, nullptr);
    dc.SelectObject(&bitmap);
    // Smoothing would blend edge pixels with the grey, and the exact colour comparisons would
    // fail.
    dc.SetAntialias(FALSE);
    const CRect all(0, 0, 200, 200);
    CBrush grey(RGB(128, 128, 128));
    dc.FillRect(&all, &grey);
    CPen* pPen = dc.GetCurrentPen();
    CBrush* pBrush = dc.GetCurrentBrush();

    DrawSquareMarker(&dc, 60, 100, FALSE, FALSE);
    EXPECT_EQ(dc.GetPixel(60, 100), RGB(255, 255, 255)); // white fill
    // The marker reaches 50 pixels left of its point: 60 - 50 = 10, and below 100 - 50 = 50.
    EXPECT_EQ(dc.GetPixel(10, 100), RGB(255, 255, 255)); // its left edge
    EXPECT_EQ(dc.GetPixel(5, 100), RGB(128, 128, 128));

    dc.FillRect(&all, &grey);
    DrawSquareMarker(&dc, 100, 100, TRUE, FALSE);
    EXPECT_EQ(dc.GetPixel(100, 100), RGB(128, 128, 128)); // hollow
    EXPECT_EQ(dc.GetPixel(50, 100), RGB(0, 0, 255));      // blue outline
    EXPECT_EQ(dc.GetCurrentPen(), pPen);
    EXPECT_EQ(dc.GetCurrentBrush(), pBrush);
}
