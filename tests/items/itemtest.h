// Shared pieces of the item tests: a view with a window surface of its own, a canvas that
// items draw on as the view draws them, the PostScript an item writes, and Ghostscript's
// rendering of it.
#pragma once

#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/output/psexport.h"
#include "Dudoviza/view/coordsitemview.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/screen.h"
#include "platform/ui/wnd.h"
#include "tests/output/writertext.h"
#include "tests/support/assertwatch.h"
#include "tests/support/ghostscript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace itemtest {

using testsupport::AssertWatch;

// A rectangle's or point's coordinates as computed, within a few units in the last place.
inline void ExpectRect(const CFRect& r, double l, double t, double rr, double b)
{
    EXPECT_DOUBLE_EQ(r.left, l);
    EXPECT_DOUBLE_EQ(r.top, t);
    EXPECT_DOUBLE_EQ(r.right, rr);
    EXPECT_DOUBLE_EQ(r.bottom, b);
}

inline void ExpectPoint(const CFPoint& p, double x, double y)
{
    EXPECT_DOUBLE_EQ(p.x, x);
    EXPECT_DOUBLE_EQ(p.y, y);
}

// The same within tol, for coordinates that went through turns and curves.
inline void ExpectRectNear(const CFRect& r, double l, double t, double rr, double b, double tol = 1e-9)
{
    EXPECT_NEAR(r.left, l, tol);
    EXPECT_NEAR(r.top, t, tol);
    EXPECT_NEAR(r.right, rr, tol);
    EXPECT_NEAR(r.bottom, b, tol);
}

inline void ExpectPointNear(const CFPoint& p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// A view whose coordinate side is its CViewCoords at zoom 1 with the document origin at the
// bottom left of its w x h client area, and whose window surface is a bitmap. GetViewDC hands
// out a fresh DC on that surface each time, as a window's GetDC does.
class TestView : public CCoordsItemView {
public:
    explicit TestView(int w = 320, int h = 240) : m_nWidth(w), m_nHeight(h)
    {
        m_Coords.m_Zoom.m_dZoom = 1.0;
        m_Coords.m_ptViewportOrg = CPoint(0, h);
        m_Coords.m_rcScreenLogical = CRect(-100000, -100000, 100000, 100000);
        m_Surface.CreateBitmap(w, h, 1, 32, nullptr);
        ClearSurface();
    }

    CWnd* GetViewWindow() const override { return m_pWindow; }
    BOOL GetViewClientRect(CRect* pRect) const override
    {
        if (m_pWindow == nullptr)
            return FALSE;
        m_pWindow->GetClientRect(pRect);
        return TRUE;
    }
    CDC* GetViewDC() override
    {
        ++m_nDCs;
        CDC* pDC = new CDC;
        pDC->CreateCompatibleDC(nullptr);
        pDC->SelectObject(&m_Surface);
        pDC->SetAntialias(FALSE);
        return pDC;
    }
    void ReleaseViewDC(CDC* pDC) override
    {
        --m_nDCs;
        delete pDC;
    }
    void InvalidateViewRect(const CRect& rect, BOOL bErase) override { m_Invalid.push_back({rect, bErase}); }

    unsigned int GetSnapDistance() const override { return m_nSnapDistance; }
    // Snapping goes to the points a test lists, when one is within the snap distance.
    BOOL SnapPoint(CFPoint point, CFPoint* pOut) override
    {
        for (const CFPoint& target : m_SnapTargets) {
            if (std::hypot(target.x - point.x, target.y - point.y) * m_Coords.m_Zoom.m_dZoom < m_nSnapDistance) {
                *pOut = target;
                return TRUE;
            }
        }
        *pOut = point;
        return FALSE;
    }

    void ClearSurface()
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&m_Surface);
        CBrush white(RGB(255, 255, 255));
        const CRect all(0, 0, m_nWidth, m_nHeight);
        dc.FillRect(&all, &white);
    }
    // The surface's pixels, top row first.
    std::vector<COLORREF> SurfacePixels()
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&m_Surface);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < m_nHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x)
                pixels.push_back(dc.GetPixel(x, y));
        return pixels;
    }

    struct Invalidation {
        CRect rect;
        BOOL bErase;
    };

    int m_nWidth, m_nHeight;
    CBitmap m_Surface;
    // A view's window is only compared, never used, so any address names one.
    CWnd* m_pWindow = nullptr;
    int m_nDCs = 0;
    unsigned int m_nSnapDistance = 8;
    std::vector<CFPoint> m_SnapTargets;
    std::vector<Invalidation> m_Invalid;
};

// A white bitmap drawn on through a memory DC in the view's mapping, unsmoothed.
class Canvas {
public:
    Canvas(TestView& view) : m_w(view.m_nWidth), m_h(view.m_nHeight)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(m_w, m_h, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        dc.SetAntialias(FALSE);
        CBrush white(RGB(255, 255, 255));
        const CRect all(0, 0, m_w, m_h);
        dc.FillRect(&all, &white);
        view.PrepareDC(&dc);
    }
    COLORREF Pixel(int x, int y)
    {
        dc.SaveDC();
        dc.SetMapMode(MM_TEXT);
        dc.SetViewportOrg(0, 0);
        const COLORREF c = dc.GetPixel(x, y);
        dc.RestoreDC(-1);
        return c;
    }
    // Pixels that are not white, top row first.
    std::vector<bool> DarkMask()
    {
        dc.SaveDC();
        dc.SetMapMode(MM_TEXT);
        dc.SetViewportOrg(0, 0);
        std::vector<bool> mask(size_t(m_w) * m_h);
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                mask[size_t(y) * m_w + x] = dc.GetPixel(x, y) != RGB(255, 255, 255);
        dc.RestoreDC(-1);
        return mask;
    }
    int CountDark()
    {
        int n = 0;
        for (bool b : DarkMask())
            n += b;
        return n;
    }

    int m_w, m_h;
    CDC dc;
    CBitmap bitmap;
};

// Pins the screen for the view's mapping.
class ItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ScreenMetrics screen;
        platform::PinScreenMetrics(&screen);
    }
    void TearDown() override { platform::PinScreenMetrics(nullptr); }
};

// A new closed axis-parallel box path of the line width.
inline CPolyLine* BoxPath(double l, double t, double r, double b, double width = 0.0)
{
    CPolyLine* p = new CPolyLine;
    p->m_PointList.AddTail(CPLPoint(CFPoint(l, t), PL_MOVETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(r, t), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(r, b), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(l, b), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(l, t), PL_CLOSEFIGURE));
    p->m_LineCharacter.m_dWidth = width;
    return p;
}

// What an item writes as PostScript.
inline std::string PostScriptOf(CGItem& item)
{
    return outputtest::WriterText([&](CPSExport& e, CFile* f) { item.OutputPS(f, 0, &e); });
}

// Ghostscript's rendering of an item's PostScript as a dark-pixel mask, in the view's size.
// Ghostscript is told to paint the pixels whose centres are inside a shape, as the device
// context does, rather than every pixel the shape touches.
inline std::vector<bool> GhostscriptMask(const testsupport::TempDir& dir, CGItem& item, int w, int h)
{
    const std::string page = testsupport::PostScriptProlog() + "0 0 .setfilladjust2\n" + PostScriptOf(item) +
                             "\nshowpage\n";
    const std::vector<unsigned char> grey = testsupport::RenderGrey(dir, page, w, h);
    std::vector<bool> mask(grey.size());
    for (size_t i = 0; i < grey.size(); ++i)
        mask[i] = grey[i] < 128;
    return mask;
}

} // namespace itemtest
