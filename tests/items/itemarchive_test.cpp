// The stored forms of the items, byte for byte against hand-checked hex: the item part (line
// attributes, fill, rotation-centre offset, type, cached bounds), then each class's fields.
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/gsinecurve.h"
#include "tests/support/archivebytes.h"

#include <gtest/gtest.h>

#include <memory>

using testsupport::FromHex;
using testsupport::Load;
using testsupport::Store;
using testsupport::ToHex;

namespace {

// CMYK "Black" (0, 0, 0, 255) at tint 100 with its screen colour 0, 48 bytes.
const std::string kBlack = "426c61636b000000000000000000000000000000000000000000000000000000"
                           "0200" "6400" "0000" "0000" "0000" "ff00" "00000000";
// CMYK "Red" (0, 255, 255, 0) with its screen colour RGB(255, 0, 0).
const std::string kRed = "5265640000000000000000000000000000000000000000000000000000000000"
                         "0200" "6400" "0000" "ff00" "ff00" "0000" "ff000000";

// Line attributes of width 1 without dashes, then a fill.
std::string ItemPart(const std::string& cap, const std::string& join, const std::string& fill)
{
    // Joins the fields in their stored order; cap, join and fill come from the caller as finished
    // hex. Numbers are stored low byte first, so the double 1.0, 3ff0000000000000, reads
    // 000000000000f03f here.
    return kBlack + "000000000000f03f" // width 1.0
           + "0000000000000000" + "00000000" // dash offset 0, no dash lengths
           + cap + join + "0000000000002440" // miter 10.0
           + fill;
}

} // namespace

TEST(ItemArchiveTest, EachClassByteForByte)
{
    CLine line(CFPoint(1, 2), CFPoint(3, 4));
    CCircle circle(CFPoint(2, 3), 0.5);
    CEllipse ellipse(CFPoint(0, 0), CFPoint(4, 0), 1.0);
    // The circle and the ellipse get values that differ from the line's defaults, so a field
    // written in the wrong place changes the expected bytes.
    circle.m_FillStruct.m_nKind = 2;
    SetColorCMYK(&circle.m_FillStruct.m_Color, "Red", 0, 255, 255, 0);
    ellipse.m_LineCharacter.m_nCap = 1;
    ellipse.m_LineCharacter.m_nJoin = 2;
    ellipse.m_ptRotateOffset = CFPoint(0.5, 0);
    // The list's type is spelled out because pointers to three different classes give no common
    // type by themselves.
    for (CGItem* p : std::initializer_list<CGItem*>{&line, &circle, &ellipse}) {
        p->m_LineCharacter.m_dWidth = 1.0;
        // The item part contains the cached bounds, so they are computed before storing. Although
        // the outer bounds are asked for, the stored ones are those of the geometry: the line has
        // 1, 2, 3, 4 despite its width of 1.
        p->GetBoundRect(0);
    }
    // Writing through pointers puts a class header before each object. The three classes differ,
    // so each one brings its full header with schema and name.
    const std::string stored = Store([&](CArchive& ar) { ar << &line << &circle << &ellipse; });

    const std::string zero = "0000000000000000";
    // Two hex digits make one byte. In the line's header 0500 is the length 5, followed by the
    // letters of CLine; the other names follow the same pattern with lengths 7 and 8.
    const std::string expected =
        // CLine: new class, schema 1, the name.
        "ffff" "0100" "0500" "434c696e65" +
        ItemPart("02000000", "00000000", "00000000" + kBlack) + zero + zero + // no rotation offset
        "01000000" +                                                             // type 1
        "000000000000f03f" "0000000000000040" "0000000000000840" "0000000000001040" + // bounds 1, 2, 3, 4
        "000000000000f03f" "0000000000000040" "0000000000000840" "0000000000001040" + // (1, 2), (3, 4)
        // CCircle, filled by the winding rule in red.
        "ffff" "0100" "0700" "43436972636c65" +
        ItemPart("02000000", "00000000", "02000000" + kRed) + zero + zero + "03000000" +
        "000000000000f83f" "0000000000000440" "0000000000000440" "0000000000000c40" + // 1.5, 2.5, 2.5, 3.5
        "0000000000000040" "0000000000000840" "000000000000e03f" +                     // (2, 3), 0.5
        // CEllipse with round caps, bevel joins and a rotation offset (0.5, 0).
        "ffff" "0100" "0800" "43456c6c69707365" +
        ItemPart("01000000", "02000000", "00000000" + kBlack) + "000000000000e03f" + zero + "06000000" +
        zero + "000000000000f0bf" "0000000000001040" "000000000000f03f" + // bounds 0, -1, 4, 1
        zero + zero + "0000000000001040" + zero + "000000000000f03f";        // (0, 0), (4, 0), 1
    EXPECT_EQ(ToHex(stored), expected);

    CLine* pLine = nullptr;
    CCircle* pCircle = nullptr;
    CEllipse* pEllipse = nullptr;
    // Reads the expected hex rather than the bytes just stored, so loading is checked against the
    // fixed form on its own.
    Load(FromHex(expected), [&](CArchive& ar) { ar >> pLine >> pCircle >> pEllipse; });
    // The archive creates the objects and the caller has to delete them. They are taken over
    // before the first ASSERT, which would otherwise return and leak them.
    std::unique_ptr<CGItem> owned[] = {std::unique_ptr<CGItem>(pLine), std::unique_ptr<CGItem>(pCircle),
                                       std::unique_ptr<CGItem>(pEllipse)};
    ASSERT_NE(pEllipse, nullptr);
    EXPECT_EQ(pLine->GetEndPoint().y, 4.0);
    EXPECT_EQ(pCircle->GetItemType(), ITEM_CIRCLE);
    // The stored ff000000 is the screen colour with red in its lowest byte.
    EXPECT_EQ(pCircle->m_FillStruct.m_Color.GetCachedRGB(), RGB(255, 0, 0));
    EXPECT_EQ(pEllipse->GetItemType(), ITEM_ELLIPSE);
    EXPECT_EQ(pEllipse->m_ptRotateOffset.x, 0.5);
    // A loaded item has no owner, id or selection, and recomputes its bounds when asked.
    for (auto& p : owned) {
        EXPECT_EQ(p->m_bBoundsValid, 0);
        EXPECT_EQ(p->GetGraphes(), nullptr);
        EXPECT_EQ(p->GetID(), -1);
        EXPECT_EQ(p->m_bSelected, 0);
    }
    // Stored again without asking for the bounds first, the loaded items still give the same
    // bytes, bounds included.
    EXPECT_EQ(ToHex(Store([&](CArchive& ar) { ar << pLine << pCircle << pEllipse; })), expected);
}

TEST(ItemArchiveTest, RectangleAndSineCurveByteForByte)
{
    // The corners are given in reverse order but stored sorted, (10, 20) before (110, 80), so the
    // second corner read back has x = 110.
    CRectangle rect(CFPoint(110, 80), CFPoint(10, 20), 2.5);
    rect.m_nCornerStyle = 1;
    CSineCurve sine(10, 100, 0.5, 200);
    // Moves the curve by (5, 7). Its own extent of 0 to 200 and -10 to 10 becomes the stored
    // bounds 5, -3, 205, 17.
    sine.m_Matrix = CFMatrix(1, 0, 5, 0, 1, 7);
    for (CGItem* p : std::initializer_list<CGItem*>{&rect, &sine}) {
        p->m_LineCharacter.m_dWidth = 1.0;
        p->GetBoundRect(0);
    }
    const std::string stored = Store([&](CArchive& ar) { ar << &rect << &sine; });

    const std::string zero = "0000000000000000", one = "000000000000f03f";
    // Kept as a string of its own because the damaged cases below search for it. The same corners
    // also stand just before it as the cached bounds, but only this part starts with the version
    // and radius.
    const std::string rectPart = "01"                                   // version
                                 "0000000000000440"                     // radius 2.5
                                 "0000000000002440" "0000000000003440"  // (10, 20)
                                 "0000000000805b40" "0000000000005440"  // (110, 80)
                                 "01000000";                            // concave
    // 1 byte of version, 8 of radius, 2 * 16 for the corners and 4 for the corner style make 45.
    EXPECT_EQ(rectPart.size() / 2, 45u);
    const std::string expected =
        "ffff" "0100" "0a00" "4352656374616e676c65" + ItemPart("02000000", "00000000", "00000000" + kBlack) + zero +
        zero + "02000000" + "0000000000002440" "0000000000003440" "0000000000805b40" "0000000000005440" + rectPart +
        "ffff" "0100" "0a00" "4353696e654375727665" + ItemPart("02000000", "00000000", "00000000" + kBlack) + zero +
        zero + "04000000" + "0000000000001440" "00000000000008c0" "0000000000a06940" "0000000000003140" + // 5, -3, 205, 17
        "0000000000002440" "0000000000005940" "000000000000e03f" "0000000000006940" + // 10, 100, 0.5, 200
        one + zero + "0000000000001440" + zero + one + "0000000000001c40";            // (1, 0, 5, 0, 1, 7)
    EXPECT_EQ(ToHex(stored), expected);

    CRectangle* pRect = nullptr;
    CSineCurve* pSine = nullptr;
    Load(FromHex(expected), [&](CArchive& ar) { ar >> pRect >> pSine; });
    std::unique_ptr<CGItem> owned[] = {std::unique_ptr<CGItem>(pRect), std::unique_ptr<CGItem>(pSine)};
    ASSERT_NE(pSine, nullptr);
    EXPECT_EQ(pRect->GetRadius(), 2.5);
    EXPECT_EQ(pRect->m_nCornerStyle, 1);
    EXPECT_EQ(pRect->GetCorner2().x, 110);
    EXPECT_EQ(pSine->m_Matrix.ty, 7);
    EXPECT_EQ(pSine->m_dPhase, 0.5);
    EXPECT_EQ(ToHex(Store([&](CArchive& ar) { ar << pRect << pSine; })), expected);

    // A rectangle part that cannot give an outline (a negative or missing radius) is not
    // restored; its layer drops it.
    for (const char* radius : {"00000000000000c0", "000000000000f87f"}) {
        std::string damaged = expected;
        // Skips the two digits of the version byte and overwrites the 16 digits of the radius. The
        // length stays the same, so all later fields keep their places. The two values are -2.0
        // and a NaN.
        damaged.replace(damaged.find(rectPart) + 2, 16, radius);
        CRectangle* pDamaged = nullptr;
        CSineCurve* pAfter = nullptr;
        Load(FromHex(damaged), [&](CArchive& ar) { ar >> pDamaged >> pAfter; });
        std::unique_ptr<CGItem> gone[] = {std::unique_ptr<CGItem>(pDamaged), std::unique_ptr<CGItem>(pAfter)};
        // The object is still created and handed out, only marked as not valid, so the caller must
        // check the flag and delete it all the same.
        EXPECT_EQ(pDamaged->m_bValid, 0);
        // This holds only if the rectangle reads its whole part even when the radius is bad;
        // stopping early would make the curve start in the middle of the rectangle's bytes.
        EXPECT_EQ(pAfter->m_bValid, 1) << "what follows reads on";
    }
}
