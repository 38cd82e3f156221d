// An owner-drawn list box paints only what was invalidated: a part of one row repainted leaves
// the other rows on the surface as the last whole paint drew them (the layer manager repaints
// single cells of its rows this way).
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/listbox.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/wnd.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

constexpr int kRows = 3;
constexpr int kRowHeight = 20;
constexpr UINT kListId = 100;
constexpr int kListWidth = 120;
constexpr int kListHeight = 100;
constexpr COLORREF kRowColour = RGB(200, 40, 40);
constexpr QRgb kRgbMask = 0xFFFFFF;

// Fills each row with one colour.
class CColourRowsList : public CListBox {
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
        CBrush brush(kRowColour);
        pDC->FillRect(&lpDrawItemStruct->rcItem, &brush);
    }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override
    {
        lpMeasureItemStruct->itemHeight = kRowHeight;
    }
};

TEST(UiListPaint, APartOfOneRowRepaintedLeavesTheOtherRowsPainted)
{
    platform::ui::CTestDriver driver;
    CWnd parent;
    ASSERT_TRUE(driver.CreateTopLevel(&parent, CRect(0, 0, 200, 150)));
    CColourRowsList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY,
                            CRect(0, 0, kListWidth, kListHeight), &parent, kListId));
    for (int i = 0; i < kRows; ++i)
        list.AddString(reinterpret_cast<LPCTSTR>(static_cast<INT_PTR>(i + 1)));
    list.Invalidate();
    const QImage whole = driver.SurfaceImage(&list);
    const QPoint inFirstRow(kListWidth / 2, kRowHeight / 2);
    const QRgb rowColour = qRgb(GetRValue(kRowColour), GetGValue(kRowColour), GetBValue(kRowColour));
    ASSERT_EQ(whole.pixel(inFirstRow) & kRgbMask, rowColour & kRgbMask) << "the rows were never drawn";

    const CRect rcCell(10, kRowHeight + 2, 30, 2 * kRowHeight - 2);
    list.InvalidateRect(&rcCell, FALSE);
    list.UpdateWindow();
    EXPECT_TRUE(driver.SurfaceImage(&list) == whole) << "the rows outside the invalid cell were wiped";
}

} // namespace
