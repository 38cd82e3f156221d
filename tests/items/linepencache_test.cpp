// Pens kept for a drawing pass: one pen for each look of a line, the pen
// CreateLineCharacterPen makes for it, and room made for new looks by letting the oldest go.
#include "Dudoviza/items/linepencache.h"
#include "tests/items/itemtest.h"

#include <gtest/gtest.h>

using namespace itemtest;

namespace {

LOGPEN LogPenOf(const CPen* pPen)
{
    LOGPEN lp{};
    pPen->GetLogPen(&lp);
    return lp;
}

void ExpectSamePen(const CPen* pPen, const CPen* pExpected)
{
    const LOGPEN a = LogPenOf(pPen), b = LogPenOf(pExpected);
    EXPECT_EQ(a.lopnStyle, b.lopnStyle);
    EXPECT_EQ(a.lopnWidth.x, b.lopnWidth.x);
    EXPECT_EQ(a.lopnColor, b.lopnColor);
}

} // namespace

TEST_F(ItemTest, LinePenCacheKeepsOnePenPerLook)
{
    TestView view;
    view.m_Coords.m_Zoom.m_dZoom = 2.0;
    CLinePenCache cache;
    CLineCharacter line;
    line.m_dWidth = 1.2;
    CPen* pPen = cache.PenFor(&line, &view);
    ASSERT_NE(pPen, nullptr);
    CPen made;
    ASSERT_TRUE(CreateLineCharacterPen(&made, &line, &view));
    ExpectSamePen(pPen, &made);
    CLineCharacter same;
    same.Copy(line);
    EXPECT_EQ(cache.PenFor(&same, &view), pPen);

    // Width, colour and cap each make another look.
    CLineCharacter wider, red, flat;
    for (CLineCharacter* p : {&wider, &red, &flat})
        p->Copy(line);
    wider.m_dWidth = 3.0;
    SetColorRGB(&red.m_Color, "Red", 255, 0, 0);
    flat.m_nCap = 0;
    for (const CLineCharacter* p : {&wider, &red, &flat}) {
        CPen* pOther = cache.PenFor(p, &view);
        ASSERT_NE(pOther, nullptr);
        EXPECT_NE(pOther, pPen);
        CPen expected;
        CreateLineCharacterPen(&expected, p, &view);
        ExpectSamePen(pOther, &expected);
    }

    // More looks than the cache keeps: each pen handed out is still the look asked for.
    for (int i = 0; i < 20; ++i) {
        CLineCharacter look;
        look.Copy(line);
        look.m_dWidth = 1.0 + i;
        const CPen* pLook = cache.PenFor(&look, &view);
        ASSERT_NE(pLook, nullptr);
        EXPECT_EQ(LogPenOf(pLook).lopnWidth.x, 2 + 2 * i);
    }
}
