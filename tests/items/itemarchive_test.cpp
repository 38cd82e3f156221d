// The stored forms of the items, byte for byte against hand-checked hex: the item part (line
// attributes, fill, rotation-centre offset, type, cached bounds), then each class's fields.
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gline.h"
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
    circle.m_FillStruct.m_nKind = 2;
    SetColorCMYK(&circle.m_FillStruct.m_Color, "Red", 0, 255, 255, 0);
    ellipse.m_LineCharacter.m_nCap = 1;
    ellipse.m_LineCharacter.m_nJoin = 2;
    ellipse.m_ptRotateOffset = CFPoint(0.5, 0);
    for (CGItem* p : std::initializer_list<CGItem*>{&line, &circle, &ellipse}) {
        p->m_LineCharacter.m_dWidth = 1.0;
        p->GetBoundRect(0);
    }
    const std::string stored = Store([&](CArchive& ar) { ar << &line << &circle << &ellipse; });

    const std::string zero = "0000000000000000";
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
    Load(FromHex(expected), [&](CArchive& ar) { ar >> pLine >> pCircle >> pEllipse; });
    std::unique_ptr<CGItem> owned[] = {std::unique_ptr<CGItem>(pLine), std::unique_ptr<CGItem>(pCircle),
                                       std::unique_ptr<CGItem>(pEllipse)};
    ASSERT_NE(pEllipse, nullptr);
    EXPECT_EQ(pLine->GetEndPoint().y, 4.0);
    EXPECT_EQ(pCircle->GetItemType(), ITEM_CIRCLE);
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
    EXPECT_EQ(ToHex(Store([&](CArchive& ar) { ar << pLine << pCircle << pEllipse; })), expected);
}
