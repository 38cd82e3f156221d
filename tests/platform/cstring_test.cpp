/*
 * Checks string editing, formatting and rectangle arithmetic against the MFC and GDI conventions
 * that callers rely on.
 */
#include "platform/core/cstring.h"
#include "platform/core/pointrect.h"

#include <gtest/gtest.h>

TEST(CStringTest, EditingMembersKeepMultiByteTextIntact)
{
    CString s("  线条 Width=12,5 ");
    s.TrimLeft();
    s.TrimRight();
    EXPECT_EQ(s, "线条 Width=12,5");
    // Positions count bytes: the two Chinese characters take three each in UTF-8 and the space
    // one, so the word starts at 7.
    EXPECT_EQ(s.Find("Width"), 7);
    EXPECT_EQ(s.ReverseFind(','), s.GetLength() - 2);
    s.MakeUpper(); // Chinese bytes untouched
    EXPECT_EQ(s, "线条 WIDTH=12,5");
    EXPECT_EQ(s.Mid(7, 5), "WIDTH");
    EXPECT_EQ(s.Right(4), "12,5");
    EXPECT_EQ(s.Left(100), s);
    EXPECT_EQ(s.Mid(100), "");
    EXPECT_EQ(s.Replace(",", "."), 1);
    EXPECT_EQ(s.Right(4), "12.5");
    EXPECT_EQ(CString("abc").CompareNoCase("ABD"), -1);
    EXPECT_EQ(CString("ab").Compare("ab"), 0);
}

TEST(CStringTest, BufferAndFormat)
{
    CString s;
    char* p = s.GetBuffer(16);
    std::snprintf(p, 16, "%d-%s", 42, "x");
    // Sets the length from the terminator written through p; the pointer must not be used after
    // this.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "42-x");
    s.Format("%.2f|%5d|%s", 1.5, 7, "z");
    EXPECT_EQ(s, "1.50|    7|z");
    s.AppendFormat("%c", '!');
    EXPECT_EQ(s.Right(1), "!");
}

TEST(RectTest, GdiRules)
{
    CRect a(0, 0, 10, 10), b(5, 5, 20, 20), empty(3, 3, 3, 8);
    EXPECT_TRUE(a.PtInRect(CPoint(0, 0)));
    EXPECT_FALSE(a.PtInRect(CPoint(10, 5))); // right edge excluded
    EXPECT_EQ(a & b, CRect(5, 5, 10, 10));
    EXPECT_EQ(a | empty, a); // an empty operand does not widen the union
    CRect none;
    const CRect far(20, 20, 30, 30);
    // Without an overlap the call fails and also clears the result.
    EXPECT_FALSE(none.IntersectRect(&a, &far));
    EXPECT_TRUE(none.IsRectNull());
    CRect flipped(10, 10, 0, 0);
    EXPECT_TRUE(flipped.IsRectEmpty());
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, a);
    // The low word holds -3 as 65533, so each half must be sign-extended when unpacked.
    EXPECT_EQ(CPoint(static_cast<DWORD>(MAKELONG(static_cast<WORD>(-3), 7))), CPoint(-3, 7));
}
