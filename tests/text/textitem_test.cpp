// The text object: its stored form byte for byte, damaged stored counts, geometry and extent.
#include "tests/text/textcells.h"

#include "tests/support/archivebytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::FromHex;
using testsupport::ToHex;

// The item part of a text item as the base class stores it.
std::string ItemPart()
{
    // The qualified call runs CGItem's own Serialize even if it is virtual, so none of the text
    // part gets into these bytes.
    return testsupport::Store([](CArchive& ar) {
        CTextItem item;
        item.CGItem::Serialize(ar);
    });
}

// The text part by hand: transform (1, 0, 100, 0, 1, 200), line gap 54, word spacing 12,
// space width 4, six cells, size 300 x 120, then a line record, the character a at x 0 and the
// paragraph end.
const char kTextPartHex[] =
    "000000000000f03f 0000000000000000 0000000000005940"
    "0000000000000000 000000000000f03f 0000000000006940"
    "36000000 0c000000 04000000"
    "06000000 2c010000 78000000"
    "03805000 e0ff0a00 00002c01 3f800000"
    "00006100 01920000";

TEST(TextItemArchive, StoredFormLoadsAndStoresByteForByte)
{
    const std::string fixture = ItemPart() + FromHex(kTextPartHex);
    CTextItem item;
    // Set to 3 so that the zeros checked below prove that loading resets the caret and the
    // selection.
    item.m_nCaret = item.m_nSelStart = item.m_nSelEnd = 3;
    testsupport::Load(fixture, [&item](CArchive& ar) { item.Serialize(ar); });
    EXPECT_EQ(item.m_Matrix.tx, 100.0);
    EXPECT_EQ(item.m_Matrix.ty, 200.0);
    EXPECT_EQ(item.m_LineEnv.m_nLineGap, 54);
    EXPECT_EQ(item.m_LineEnv.m_nCharSpace, 12);
    EXPECT_EQ(item.m_LineEnv.m_nSpaceDivisor, 4);
    // Loading takes the stored size as it stands: 120 is not the height the cells give.
    EXPECT_EQ(item.GetTextSize(), CSize(300, 120));
    EXPECT_EQ(item.m_nTextLen, 6);
    EXPECT_EQ(item.m_nCaret, 0);
    EXPECT_EQ(item.m_nSelStart, 0);
    EXPECT_EQ(item.m_nSelEnd, 0);
    EXPECT_EQ(VisibleText(item), "|a~");
    // Stored before CalcTextExtent runs, because the height it changes to 90 is part of the stored
    // form.
    EXPECT_EQ(ToHex(testsupport::Store([&item](CArchive& ar) { item.Serialize(ar); })), ToHex(fixture));
    // The extent from the cells: bottom of the last line 0x50 + 0x0A, right end 300.
    item.CalcTextExtent();
    EXPECT_EQ(item.GetTextSize(), CSize(300, 90));
}

TEST(TextItemArchive, ObjectRoundTripThroughTheArchive)
{
    CTextItem item;
    SetCells(item, {{TC_FONT, 0x1800}, {0, 'x'}, {TC_LINEEND, 0}});
    item.m_Matrix.Translate(5.0, 6.0);
    // Storing through a pointer makes the archive write the class with the object, so the load
    // creates a new CTextItem, which the caller owns.
    const std::string bytes = testsupport::Store([&item](CArchive& ar) { ar << &item; });
    CTextItem* pLoaded = nullptr;
    testsupport::Load(bytes, [&pLoaded](CArchive& ar) { ar >> pLoaded; });
    ASSERT_NE(pLoaded, nullptr);
    std::unique_ptr<CTextItem> loaded(pLoaded);
    EXPECT_EQ(loaded->GetItemType(), ITEM_TEXT);
    EXPECT_EQ(GetCells(*loaded), GetCells(item));
    EXPECT_EQ(loaded->m_Matrix.tx, 5.0);
}

TEST(TextItemArchive, DamagedCountsAreRefusedAndAMissingParagraphEndIsAdded)
{
    // The first 60 bytes are the transform, six doubles of 8, and three ints of 4; the cut falls
    // just before the cell count, which withCount then supplies.
    const std::string head = ItemPart() + FromHex(kTextPartHex).substr(0, 60);
    auto withCount = [&head](const std::string& countHex, const std::string& cellsHex) {
        return head + FromHex(countHex + "2c010000 78000000" + cellsHex);
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Counts are little-endian: ffffffff is -1, ffffff7f is 2147483647, and 0a000000 claims ten
    // cells where two follow.
    const Case damaged[] = {
        {"negative count", withCount("ffffffff", "")},
        {"count past the cap", withCount("ffffff7f", "00006100")},
        {"count past the data", withCount("0a000000", "00006100 01920000")},
    };
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.what);
        bool thrown = false;
        try {
            testsupport::Load(c.bytes, [](CArchive& ar) {
                CTextItem item;
                item.Serialize(ar);
            });
        } catch (CArchiveException* e) {
            thrown = true;
            e->Delete();
        }
        EXPECT_TRUE(thrown);
    }
    CTextItem item;
    testsupport::Load(withCount("02000000", "00006100 00006200"), [&item](CArchive& ar) { item.Serialize(ar); });
    EXPECT_EQ(VisibleText(item), "|ab~");
    CTextItem empty;
    testsupport::Load(withCount("00000000", ""), [&empty](CArchive& ar) { empty.Serialize(ar); });
    // A count of zero still leaves one cell, the added paragraph end, and IsEmpty must not take it
    // for text.
    EXPECT_EQ(empty.m_nTextLen, 1);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(TextItemGeometry, DistanceBoundsAndTransforms)
{
    CTextItem item;
    // Two lines: the height is the last line's bottom, the width the widest line.
    SetCells(item, {{TC_LINERECORD, 100}, {0xFFE0, 20}, {0, 742}, {TC_LINERECORD_END, 0}, {0, 'a'},
                    {TC_LINERECORD, 200}, {0xFFE0, 20}, {0, 371}, {TC_LINERECORD_END, 0}, {0, 'b'},
                    {TC_LINEEND, 0}});
    item.RecalcBoundRect();
    // The last line gives 200 + 20 = 220; 742 is the wider of 742 and 371.
    EXPECT_EQ(item.GetTextSize(), CSize(742, 220));
    // 742 units are 72 points; the box lies below the origin.
    EXPECT_NEAR(item.m_rcBounds.right, 72.0, 1e-9);
    EXPECT_NEAR(item.m_rcBounds.top, -220.0 * 72 / 742, 1e-9);
    // y grows upwards, so the box runs from about -21.35 to 0 and y = -10 lies inside. 32767 is
    // the answer for a miss.
    EXPECT_EQ(item.GetDistance(CFPoint(36.0, -10.0)), 0.0);
    EXPECT_EQ(item.GetDistance(CFPoint(72.0, -10.0)), 32767.0) << "the edge is outside";
    EXPECT_EQ(item.GetDistance(CFPoint(36.0, 0.0)), 32767.0);
    EXPECT_EQ(item.GetDistance(CFPoint(36.0, 10.0)), 32767.0);

    const CFPoint centre = item.GetCenter(FALSE);
    // Scale works about the box's centre, so the centre stays while the width goes from 72 to 144;
    // m_rcBounds has to be computed again before it is read.
    item.Scale(2.0, 3.0);
    item.RecalcBoundRect();
    EXPECT_NEAR(item.GetCenter(FALSE).x, centre.x, 1e-9);
    EXPECT_NEAR(item.GetCenter(FALSE).y, centre.y, 1e-9);
    EXPECT_NEAR(item.m_rcBounds.right - item.m_rcBounds.left, 144.0, 1e-9);

    CTextItem moved;
    moved.m_Matrix.Scale(2.0, 2.0);
    // The third argument is the x shift. Applied the other way round, the shift would be doubled
    // too and give (22, 2).
    moved.Transform(CFMatrix(1, 0, 10, 0, 1, 0));
    // The item's own transform first: (1, 1) -> (2, 2) -> (12, 2).
    const CFPoint p = moved.m_Matrix.TransformPoint(CFPoint(1.0, 1.0));
    EXPECT_EQ(p.x, 12.0);
    EXPECT_EQ(p.y, 2.0);

    // The rows (1, 0) and (2, 0) have determinant 1*0 - 0*2 = 0, so a point cannot be carried back
    // into the text's own units.
    item.m_Matrix.SetMatrix(1, 0, 0, 2, 0, 0);
    EXPECT_EQ(item.GetDistance(CFPoint(1.0, -1.0)), 32767.0) << "no inverse";
}

// A move carries the text's computed box along; turned and stretched, the box carried through
// the moves agrees with the box computed again from the moved placement.
TEST(TextItemGeometry, AMoveCarriesTheBoxAlong)
{
    const auto make = [] {
        auto item = std::make_unique<CTextItem>();
        SetCells(*item, {{TC_LINERECORD, 100}, {0xFFE0, 20}, {0, 742}, {TC_LINERECORD_END, 0}, {0, 'a'},
                         {TC_LINEEND, 0}});
        item->Scale(1.5, 0.75);
        item->RotateCS(CFPoint(10, 20), CFComplex(0.6, 0.8));
        return item;
    };
    std::unique_ptr<CTextItem> kept = make(), fresh = make();
    // Asking for the box computes it, so kept has one to carry, while fresh is made to have none.
    const CFRect before = kept->GetBoundRect(TRUE);
    fresh->InvalidateBounds();
    for (const CFPoint d : {CFPoint(7.2, 0), CFPoint(0, -36), CFPoint(1234.5678, -987.654321)}) {
        kept->Offset(d.x, d.y);
        fresh->Offset(d.x, d.y);
    }
    // Checked before GetBoundRect is called again, since that call may settle the state; a move
    // must not make fresh's missing box valid.
    EXPECT_EQ(kept->m_bBoundsValid, kBoundsMoved);
    EXPECT_EQ(fresh->m_bBoundsValid, 0);
    const CFRect carried = kept->GetBoundRect(TRUE), computed = fresh->GetBoundRect(TRUE);
    EXPECT_NEAR(carried.left, computed.left, 1e-9);
    EXPECT_NEAR(carried.top, computed.top, 1e-9);
    EXPECT_NEAR(carried.right, computed.right, 1e-9);
    EXPECT_NEAR(carried.bottom, computed.bottom, 1e-9);
    // The shifts add up to 7.2 + 1234.5678 = 1241.7678 and -36 - 987.654321 = -1023.654321; this
    // catches both boxes being wrong in the same way.
    EXPECT_NEAR(computed.left, before.left + 1241.7678, 1e-9);
    EXPECT_NEAR(computed.bottom, before.bottom - 1023.654321, 1e-9);
}

TEST(TextItemGeometry, CopiesOwnTheirCells)
{
    CTextItem item;
    SetCells(item, {{0, 'a'}, {TC_LINEEND, 0}});
    item.m_nSelEnd = 1;
    std::unique_ptr<CGItem> copy(item.Clone(1));
    auto* pText = static_cast<CTextItem*>(copy.get());
    // A shared handle would let an edit of one item change the other's cells.
    EXPECT_NE(pText->m_hText, item.m_hText);
    EXPECT_EQ(GetCells(*pText), GetCells(item));
    EXPECT_EQ(pText->m_nSelEnd, 1);
    EXPECT_FALSE(pText->IsEmpty());
}

} // namespace
