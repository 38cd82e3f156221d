// The clip container: clipped drawing judged against Ghostscript, both clip rules, the stored
// form, hit testing, PostScript blocks and results, searching by type.
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "tests/items/itemtest.h"
#include "tests/support/archivebytes.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace itemtest;
using testsupport::Load;
using testsupport::Store;

namespace {

// The box is filled and its outline has width zero, so what a test sees painted comes from the
// fill. The caller gets a bare pointer and hands it to a container, which owns it from then on.
CRectangle* FilledBox(double l, double t, double r, double b)
{
    CRectangle* p = new CRectangle(CFPoint(l, t), CFPoint(r, b), 0);
    p->m_FillStruct.m_nKind = FILL_WINDING;
    p->m_LineCharacter.m_dWidth = 0.0;
    return p;
}

// Two circles about one centre, running the same way, as one path item without fill.
CPolyLine* TwoCircles(CFPoint c, double r1, double r2)
{
    // Both circles go into one path in the same direction, so the inner disc is enclosed twice.
    // The winding rule counts 2 there and keeps it, while the even-odd rule finds an even number
    // and leaves a hole. With opposite directions both rules would give the ring, and the two
    // could not be told apart.
    CPath path;
    CCircle(c, r1).GetPath(path);
    CCircle(c, r2).GetPath(path);
    CPolyLine* p = new CPolyLine;
    PathToPolyLine(path, p);
    p->m_LineCharacter.m_dWidth = 0.0;
    return p;
}

// Writes nothing and reports failure, to show how a container passes on a member's result.
class FailingBox : public CPolyLine {
public:
    BOOL OutputPS(CFile*, int, CPSExport*) override { return FALSE; }
};

class ClipItemTest : public ItemTest {
protected:
    // Drawn by the device context and by Ghostscript: the same pixels but along outlines.
    void ExpectSamePixels(CGClipItem& clip, int nMinDark, int nMaxDark)
    {
        // The same item is drawn twice, once through the device context and once through
        // Ghostscript, and the two masks are compared pixel by pixel, so they must have equal
        // sizes first. A failed ASSERT leaves this helper but not the test that called it.
        TestView view;
        Canvas canvas(view);
        ASSERT_TRUE(clip.Draw(&canvas.dc, &view));
        const std::vector<bool> gs = GhostscriptMask(m_dir, clip, view.m_nWidth, view.m_nHeight);
        ASSERT_EQ(gs.size(), size_t(view.m_nWidth) * view.m_nHeight);
        const testsupport::PixelComparison cmp =
            testsupport::CompareDarkPixels(gs, canvas.DarkMask(), view.m_nWidth, view.m_nHeight);
        // Differences are tolerated along outlines, where the two rasterizers may round
        // differently, and must stay below a tenth of the dark pixels. The bounds on the dark
        // count catch the case where both drawings agree but are wrong, such as two empty pages.
        EXPECT_EQ(cmp.offOutline, 0);
        EXPECT_GT(cmp.dark, nMinDark);
        EXPECT_LT(cmp.dark, nMaxDark);
        EXPECT_LT(cmp.differing, cmp.dark / 10) << cmp.differing << " of " << cmp.dark;
    }
    testsupport::TempDir m_dir;
};

} // namespace

TEST_F(ClipItemTest, EllipseClipsALargeRectangleOnScreenAsInPostScript)
{
    CEllipse* pEllipse = new CEllipse(CFPoint(60, 120), CFPoint(260, 120), 60);
    pEllipse->m_FillStruct.m_nKind = FILL_WINDING;
    pEllipse->m_LineCharacter.m_dWidth = 2.0;
    CGClipItem clip(pEllipse);
    // The box reaches past the ellipse on all sides, so the clip alone limits the dark area. The
    // half axes 100 and 60 give about 18850 pixels, between the two bounds.
    clip.GetItemList().AddTail(FilledBox(-500, -500, 800, 800));
    // The ellipse's area is about pi * 100 * 60; nothing outside it is painted.
    ExpectSamePixels(clip, 17000, 20500);
}

TEST_F(ClipItemTest, EvenOddRuleClipsToTheRingAndWindingToTheDisc)
{
    for (WORD rule : {WORD(1), WORD(0)}) {
        SCOPED_TRACE(rule);
        CGClipItem clip(TwoCircles(CFPoint(160, 120), 100, 50));
        clip.m_nClipRule = rule;
        clip.GetItemList().AddTail(FilledBox(-500, -500, 800, 800));
        const double disc = 3.14159 * 100 * 100, hole = 3.14159 * 50 * 50;
        const double expected = rule == 1 ? disc - hole : disc;
        // For rule 1 the ring is about 23562 pixels, accepted between 22383 and 24740; for rule 0
        // the disc is about 31416, accepted between 29845 and 32986. The ranges do not overlap, so
        // applying the wrong rule fails.
        ExpectSamePixels(clip, int(expected * 0.95), int(expected * 1.05));
    }
}

TEST(ClipItemStoreTest, StoresFlagRuleItemsAndClipPath)
{
    CGClipItem clip(BoxPath(0, 0, 50, 40));
    // The drawing tests use rules 0 and 1; 2 shows that the stored number itself comes back.
    clip.m_nClipRule = 2;
    clip.GetItemList().AddTail(new CCircle(CFPoint(5, 5), 3));
    clip.GetItemList().AddTail(BoxPath(1, 1, 2, 2));
    const std::string bytes = Store([&](CArchive& ar) { clip.Serialize(ar); });

    CGClipItem loaded;
    Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.m_bValid, 1);
    EXPECT_EQ(loaded.m_byFlag, 1);
    EXPECT_EQ(loaded.m_nClipRule, 2);
    ASSERT_EQ(loaded.GetItemList().GetCount(), 2);
    EXPECT_EQ(loaded.GetItemList().GetHead()->GetItemType(), ITEM_CIRCLE);
    ASSERT_NE(loaded.m_pClipPath, nullptr);
    EXPECT_EQ(loaded.m_pClipPath->GetItemType(), ITEM_POLYLINE);
    // Both items lie inside the clip path, so a right edge of 50 has to come from the path that
    // was loaded.
    EXPECT_DOUBLE_EQ(loaded.GetBoundRect(1).right, 50);

    std::unique_ptr<CGItem> pCopy(loaded.Clone(1));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(static_cast<CGClipItem&>(*pCopy).GetItemList().GetCount(), 2);
    // The copy needs a clip path of its own: both containers own theirs, and a shared one would be
    // deleted twice.
    EXPECT_NE(static_cast<CGClipItem&>(*pCopy).m_pClipPath, loaded.m_pClipPath);
}

TEST(ClipItemStoreTest, DamagedListsMarkTheContainerInvalid)
{
    // The flag, the rule, no items, then a clip path list of zero elements.
    CGClipItem source(BoxPath(0, 0, 1, 1));
    const std::string itemPart = Store([&](CArchive& ar) { source.CGItem::Serialize(ar); });
    // One byte of flag, two of rule (low byte first) and two of item count, then two for the clip
    // path count. The explicit lengths are needed because the literals contain zero bytes, at
    // which a plain conversion to a string would stop.
    const std::string noClipPath = itemPart + std::string("\x01\x01\x00\x00\x00", 5) + std::string("\x00\x00", 2);
    CGClipItem loaded;
    Load(noClipPath, [&](CArchive& ar) { loaded.Serialize(ar); });
    // Such data does not throw on loading; the caller has to look at m_bValid.
    EXPECT_EQ(loaded.m_bValid, 0);
    EXPECT_EQ(loaded.m_pClipPath, nullptr);
}

TEST(ClipItemBehaviourTest, OffsetHitAndItemsByType)
{
    CGClipItem clip(BoxPath(0, 0, 50, 50));
    clip.GetItemList().AddTail(BoxPath(100, 0, 120, 20));
    CGroupItem* pGroup = new CGroupItem;
    pGroup->AddItem(CGExtItem(BoxPath(0, 0, 1, 1)));
    pGroup->AddItem(CGExtItem(BoxPath(0, 0, 1, 1)));
    clip.GetItemList().AddTail(pGroup);

    CPtrList paths;
    clip.GetItemsByType(ITEM_POLYLINE, paths);
    // The four are the clip path, the box and the group's two members: the search goes down into
    // groups, and the clip path comes first. The list holds borrowed pointers, which stay valid as
    // long as the container keeps those items.
    ASSERT_EQ(paths.GetCount(), 4);
    EXPECT_EQ(paths.GetHead(), clip.m_pClipPath);

    TestView view;
    EXPECT_EQ(clip.GetHitDistance(CFPoint(0, 25), &view), 0.0);
    // On an item's line far outside the clip area.
    EXPECT_EQ(clip.GetHitDistance(CFPoint(100, 10), &view), 0.0);

    // The area is the clip path's, found without drawing on the view.
    EXPECT_TRUE(clip.PtInArea(&view, CFPoint(25, 25)));
    // The point is inside the box at 100 to 120 but outside the clip path, which ends at 50, so
    // items do not add to the area.
    EXPECT_FALSE(clip.PtInArea(&view, CFPoint(110, 10)));
    for (COLORREF c : view.SurfacePixels())
        ASSERT_EQ(c, RGB(255, 255, 255));

    // Asking for the bounds before the move makes sure that a result kept from this call would not
    // be returned after it. The move must reach the clip path (0 to 10) and the items (100 to 110)
    // alike.
    clip.GetBoundRect(1);
    clip.Offset(10, 0);
    EXPECT_DOUBLE_EQ(clip.GetBoundRect(1).left, 10);
    EXPECT_DOUBLE_EQ(clip.GetItemList().GetHead()->GetBoundRect(1).left, 110);

    // A rectangle clip path becomes a path item under rotation.
    CGClipItem rect(FilledBox(0, 0, 10, 10));
    // The complex number holds the cosine and sine of a quarter turn, which takes (x, y) to (-y,
    // x), so the box from 0 to 10 ends up between -10 and 0. The path must be read from the
    // container again afterwards, since the rectangle passed in has been replaced.
    rect.RotateCS(CFPoint(0, 0), CFComplex(0, 1));
    EXPECT_EQ(rect.m_pClipPath->GetItemType(), ITEM_POLYLINE);
    EXPECT_DOUBLE_EQ(rect.GetBoundRect(1).left, -10);
}

TEST(ClipItemPostScriptTest, RuleStrokeBlockAndCombinedResult)
{
    CGClipItem clip(BoxPath(0, 0, 50, 50));
    clip.GetItemList().AddTail(BoxPath(10, 10, 20, 20));
    std::string ps = PostScriptOf(clip);
    EXPECT_NE(ps.find("_tarvo_clip"), std::string::npos);
    EXPECT_EQ(ps.find("\r\nst"), std::string::npos);

    clip.m_nClipRule = 0;
    // A line width on the clip path, however small, is what brings in the stroke; the same
    // container wrote none before.
    clip.m_pClipPath->m_LineCharacter.m_dWidth = 0.002;
    ps = PostScriptOf(clip);
    EXPECT_EQ(ps.find("_tarvo_clip"), std::string::npos);
    EXPECT_NE(ps.find("\r\ncl"), std::string::npos);
    EXPECT_NE(ps.find("\r\nst"), std::string::npos);

    // An item that fails to write fails the container, though the page stays balanced.
    BOOL bResult = TRUE;
    clip.GetItemList().AddTail(new FailingBox);
    // bResult starts as TRUE, so the FALSE checked below must come from OutputPS. The failing item
    // is last, after a box that writes normally.
    ps = outputtest::WriterText([&](CPSExport& e, CFile* f) { bResult = clip.OutputPS(f, 0, &e); });
    EXPECT_FALSE(bResult);
    size_t gs = 0, gr = 0;
    // The line break in the search text ties the match to the start of a line, and ++at steps past
    // a match so that it is not found again.
    for (size_t at = 0; (at = ps.find("\r\ngs", at)) != std::string::npos; ++at)
        ++gs;
    for (size_t at = 0; (at = ps.find("\r\ngr", at)) != std::string::npos; ++at)
        ++gr;
    EXPECT_EQ(gs, gr);
}
