// The formatter's set-up: working arrays sized from the line width, the placement helpers, the
// destination buffer's life, and the engine's own redrawing of the lines it formed.
#include "platform/core/globalmem.h"
#include "platform/gdi/dc.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/windc.h"
#include "platform/ui/wnd.h"
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/textcells.h"
#include "textengine/format/rectformat.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

void InitOver(RECTFORMAT& f, OP_BLOCKBASE& block, LINEENV& env, int nWidth, HWND hWnd = nullptr)
{
    f.Init(reinterpret_cast<void*>(&TestHost::UngetChars), reinterpret_cast<void*>(&TestHost::GetChar),
           reinterpret_cast<void*>(&TestHost::ReadBlock), reinterpret_cast<void*>(&TestHost::Remaining), 0, 42, nWidth,
           hWnd, nullptr, &block, &env);
}

} // namespace

TEST(FormatState, LineArraysHoldALinesWorthOfCharacters)
{
    struct Case {
        const char* name;
        int width;
        WORD size;
        int count;
    };
    const Case cases[] = {
        {"below five ems", 100, 42, 5},
        {"twenty ems", 20 * 108, 42, 20},
        {"very wide", 100000, 42, 256},
        {"size 0 counts an em of 1", 1000, 0, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost host(Cells{});
        OP_BLOCKBASE block;
        LINEENV env;
        env.m_SimpleFont.SetXSize(c.size);
        env.m_SimpleFont.SetYSize(c.size);
        RECTFORMAT f;
        InitOver(f, block, env, c.width);
        EXPECT_EQ(f.m_Stretch.m_nCapacity, c.count);
        EXPECT_EQ(f.m_Shrink.m_nCapacity, c.count);
        EXPECT_EQ(f.m_Break.m_nCapacity, c.count);
        EXPECT_EQ(f.m_Extent.m_nCapacity, 10);
        EXPECT_EQ(f.m_Refresh.m_nCapacity, 10);
        // Growing keeps what was stored and moves the base only through the result.
        f.m_pBreak[0].x1 = 77;
        int n = c.count - 1;
        void* p = f.m_Break.AddBufp(&n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(n, c.count);
        EXPECT_EQ(f.m_Break.m_nCapacity, c.count + 5);
        EXPECT_EQ(static_cast<BREAKPOINT*>(p)[0].x1, 77);
        f.m_pBreak = static_cast<BREAKPOINT*>(p);
    }
}

TEST(FormatState, PlacementHelpers)
{
    RECTFORMAT f;
    f.SetPlaceRectMax2(500, 0x5000);
    EXPECT_EQ(f.GetPlaceRect().bottom, 0x3000);
    EXPECT_EQ(f.GetPlaceRect().right, 500);
    f.SetPlaceRectMax(40);
    EXPECT_EQ(f.GetPlaceRect().top, 40);
    EXPECT_EQ(f.GetPlaceRect().right, 0x3000);
    EXPECT_FALSE(f.IsPlaceRectEmpty());
    f.SetPlaceRectMax1(0);
    EXPECT_TRUE(f.IsPlaceRectEmpty());
}

TEST(FormatState, DestinationBufferOutlivesTheFormatter)
{
    const long before = platform::GlobalBlockCount();
    HGLOBAL h = nullptr;
    {
        TestHost host(Cells{});
        OP_BLOCKBASE block;
        LINEENV env;
        RECTFORMAT f;
        InitOver(f, block, env, 1000);
        ASSERT_TRUE(f.AllocDestBuf(DESTBUF_INITCELLS));
        f.WriteChar(TC_XSIZE, 48);
        h = f.GetDestHandle();
        // Resizing to 0 frees it: the handle is gone.
        EXPECT_FALSE(f.ReAllocDestBuf(0));
        EXPECT_EQ(f.GetDestHandle(), nullptr);
        ASSERT_TRUE(f.AllocDestBuf(DESTBUF_INITCELLS));
        f.WriteChar(TC_XSIZE, 48);
        h = f.GetDestHandle();
    }
    // The formatter is gone; its output is still there, unlocked, for its owner.
    const auto* p = static_cast<const TEXT*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], Cmd(TC_XSIZE, 48));
    EXPECT_FALSE(GlobalUnlock(h));
    GlobalFree(h);
    EXPECT_EQ(platform::GlobalBlockCount(), before);
}

// Interactive formatting erases each line's rectangle on the device context before the line
// is drawn; a block turned by 90 or 270 degrees has no slope to shift its centre by.
TEST(FormatState, RedrawingErasesTheLinesFormed)
{
    for (int rotate : {0, 90, 270}) {
        SCOPED_TRACE(rotate);
        platform::ui::CTestDriver driver;
        CWnd wnd;
        ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, 200, 160)));
        {
            CClientDC dc(&wnd);
            dc.PatBlt(0, 0, 200, 160, BLACKNESS);
        }
        const Cells text = {Cmd(TC_POSMARK, POSMARK_START), Ch(0xB0A1), Cmd(TC_LINEEND)};
        TestHost host(text);
        OP_BLOCKBASE block;
        LINEENV env;
        env.m_SimpleFont.SetXSize(21);
        env.m_SimpleFont.SetYSize(21);
        env.m_nLineGap = 0;
        RECTFORMAT f;
        InitOver(f, block, env, 200, wnd.GetSafeHwnd());
        BLKATTR attr;
        attr.rcFrame = RECT{0, 0, 200, 160};
        attr.nRotate = rotate;
        f.SetBlkAttr(attr);
        CClientDC dc(&wnd);
        f.RectFormatting(1, 0, dc.GetSafeHdc(), 0);
        if (HGLOBAL h = f.GetDestHandle())
            GlobalFree(h);
        f.ForgetDestBuf();
        EXPECT_EQ(f.GetRefreshCount(), 0);
        const QImage image = driver.SurfaceImage(&wnd);
        if (rotate == 0) {
            // The line is 54 units high: erased above, black below; its one character is
            // drawn at its left, so the erase shows to its right.
            EXPECT_EQ(image.pixel(150, 10) & 0xFFFFFF, 0xFFFFFFu);
            EXPECT_EQ(image.pixel(10, 120) & 0xFFFFFF, 0u);
        }
    }
}

// Interactive formatting draws a math box's empty slots only when its caller asks for them
// (RectFormatting's last argument), as the display shows placeholders.
TEST(FormatState, RedrawingShowsEmptySlotsWhenAsked)
{
    int inks[2] = {0, 0};
    for (int bShow : {0, 1}) {
        platform::ui::CTestDriver driver;
        CWnd wnd;
        ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, 200, 160)));
        {
            CClientDC dc(&wnd);
            dc.PatBlt(0, 0, 200, 160, WHITENESS);
        }
        const Cells text = {Cmd(TC_MATHBOX, 0), Ch(TEXT_PLACEHOLDER), Cmd(TC_ARGEND), Ch(TEXT_PLACEHOLDER),
                            Cmd(TC_ARGEND), Cmd(TC_MATHBOX_END), Cmd(TC_LINEEND)};
        TestHost host(text);
        OP_BLOCKBASE block;
        LINEENV env;
        env.m_SimpleFont.SetXSize(42);
        env.m_SimpleFont.SetYSize(42);
        env.m_nLineGap = 0;
        RECTFORMAT f;
        InitOver(f, block, env, 200, wnd.GetSafeHwnd());
        BLKATTR attr;
        attr.rcFrame = RECT{0, 0, 200, 160};
        f.SetBlkAttr(attr);
        CClientDC dc(&wnd);
        f.RectFormatting(1, 0, dc.GetSafeHdc(), bShow);
        if (HGLOBAL h = f.GetDestHandle())
            GlobalFree(h);
        f.ForgetDestBuf();
        const QImage image = driver.SurfaceImage(&wnd);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inks[bShow] += qGray(image.pixel(x, y)) < 250;
    }
    // The fraction's bar either way; the two slots' marks (drawn grey) only when asked.
    EXPECT_GT(inks[0], 0);
    EXPECT_GT(inks[1], inks[0] + 20);
}
