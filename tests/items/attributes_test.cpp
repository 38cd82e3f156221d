// Line and fill attributes: the profile's default line style, copies, stored forms, the
// screen pens and the PostScript attributes.
#include "Dudoviza/items/fillstruct.h"
#include "Dudoviza/items/linecharacter.h"
#include "platform/core/profile.h"
#include "platform/gdi/pen.h"
#include "tests/items/itemtest.h"
#include "tests/platform/exceptioncheck.h"
#include "tests/support/archivebytes.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace itemtest;
using testsupport::Bytes;
using testsupport::Load;
using testsupport::Store;

namespace {

// A profile of its own for each test, holding the given entries of the line style section.
class LineProfile {
public:
    // A null argument leaves its entry out of the file, so a test can see what the line style does
    // when that entry is missing. The path is set before the first write, so the entries land in
    // this object's own folder.
    LineProfile(const char* capJoin, const char* color, const char* width)
    {
        platform::SetAppProfilePath(m_dir.file("profile.ini").c_str());
        CProfile& profile = platform::AppProfile();
        if (capJoin)
            profile.WriteProfileString(kLineProfileSection, "CapJoin", capJoin);
        if (color)
            profile.WriteProfileString(kLineProfileSection, "Color", color);
        if (width)
            profile.WriteProfileString(kLineProfileSection, "LineW", width);
    }
    // The profile path is shared by the whole process, so it is put back here. The destructor body
    // runs before m_dir is destroyed, so the path no longer points into the folder when that goes.
    // Two of these objects must not overlap in time.
    ~LineProfile() { platform::SetAppProfilePath(""); }

private:
    testsupport::TempDir m_dir;
};

COLORSTRUCT Ink(const char* name, BYTE c, BYTE m, BYTE y, BYTE k)
{
    COLORSTRUCT color;
    SetColorCMYK(&color, name, c, m, y, k);
    return color;
}

} // namespace

// Each row writes a profile, constructs a line and compares what the constructor read. Saved 6 is
// 2 + 4 * 1, so join 2 and cap 1; 9 is 1 + 4 * 2, so join 1 and cap 2; 256 has a low byte of 0, so
// both are 0. With 255, or no entry, the saved colour and width are ignored too, which is why
// those rows carry values that must not show up.
TEST(LineCharacterTest, DefaultsFromTheProfile)
{
    struct Case {
        const char* capJoin;
        const char* color;
        const char* width;
        int cap, join;
        double dWidth;
        SHORT model;
        SHORT values[4];
    } cases[] = {
        // No saved style: square caps, miter joins, 0.01 mm black.
        {nullptr, "2,9,9,9,9,", "5", 2, 0, 0.028347014705014, 2, {0, 0, 0, 255}},
        {"255", "2,9,9,9,9,", "5", 2, 0, 0.028347014705014, 2, {0, 0, 0, 255}},
        // The stroke dialog saves join + 4 cap; only the low byte counts.
        {"6", "2,0,0,0,255,", "1.5", 1, 2, 1.5, 2, {0, 0, 0, 255}},
        {"256", "3,200,50,80,0,", "0.5", 0, 0, 0.5, 3, {200, 50, 80, 0}},
        // A colour text without its last comma is RGB black; a width that is no number 0.
        {"1", "2,0,0,0,255", "wide", 0, 1, 0.0, 1, {0, 0, 0, 0}},
        {"9", "2,1,2,3,4,", nullptr, 2, 1, 0.028347014705014, 2, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capJoin ? c.capJoin : "none");
        // Must come before the line, whose default constructor reads the profile. It lives for one
        // pass of the loop, so the next row starts without this row's entries.
        LineProfile profile(c.capJoin, c.color, c.width);
        const CLineCharacter line;
        EXPECT_EQ(line.m_nCap, c.cap);
        EXPECT_EQ(line.m_nJoin, c.join);
        EXPECT_EQ(line.m_dWidth, c.dWidth);
        EXPECT_EQ(line.m_dMiterLimit, 10.0);
        EXPECT_EQ(line.m_Color.nModel, c.model);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(line.m_Color.nValue[i], c.values[i]);
        // The cached screen colour has to agree with the colour just read from the profile, and
        // not be left over or unset.
        EXPECT_EQ(line.m_Color.GetCachedRGB(), GetColorRGB(&line.m_Color));
        EXPECT_EQ(line.GetDash(), nullptr);
    }
}

// Copy and the copy constructor both leave the source's dash pattern behind, but differ in the
// result: Copy keeps the pattern the target already had, while a new copy has none. For fills,
// assignment takes only the kind, and Copy takes kind and colour.
TEST(LineCharacterTest, CopiesLeaveDashesAndFillAssignmentKeepsColour)
{
    CLineCharacter source;
    source.m_Color = Ink("Ink", 10, 20, 30, 40);
    // Set by hand after Ink, which replaces the whole colour, so the checks below show that a copy
    // carries the cached value along.
    source.m_Color.crCached = RGB(1, 2, 3);
    source.m_dWidth = 3.5;
    source.m_nCap = 0;
    source.m_nJoin = 1;
    source.m_dMiterLimit = 4.0;
    source.EditDash().m_Lengths.Add(2.0);

    CLineCharacter target;
    target.EditDash().m_Lengths.Add(7.0);
    target.EditDash().m_Lengths.Add(8.0);
    target.Copy(source);
    const CLineCharacter copy(source);
    // The cast gives both pointers one type; a braced list of mixed pointer types would not
    // compile in a range for.
    for (const CLineCharacter* p : {static_cast<const CLineCharacter*>(&target), &copy}) {
        EXPECT_STREQ(p->m_Color.szName, "Ink");
        EXPECT_EQ(p->m_Color.GetCachedRGB(), RGB(1, 2, 3));
        EXPECT_EQ(p->m_dWidth, 3.5);
        EXPECT_EQ(p->m_nCap, 0);
        EXPECT_EQ(p->m_nJoin, 1);
        EXPECT_EQ(p->m_dMiterLimit, 4.0);
    }
    ASSERT_NE(target.GetDash(), nullptr);
    // Two lengths are the target's own 7 and 8; the source's single 2 would give a count of one.
    EXPECT_EQ(target.GetDash()->m_Lengths.GetSize(), 2);
    EXPECT_EQ(copy.GetDash(), nullptr);

    CFillStruct red;
    red.m_nKind = 2;
    red.m_Color = Ink("Red", 0, 255, 255, 0);
    CFillStruct none;
    none.m_Color = Ink("Blue", 255, 255, 0, 0);
    CFillStruct assigned(red), copied(red);
    assigned = none;
    EXPECT_EQ(assigned.m_nKind, 0);
    // The kind went to 0 but the colour stayed, so setting the kind back later finds the old
    // colour again.
    EXPECT_STREQ(assigned.m_Color.szName, "Red");
    copied.Copy(none);
    EXPECT_EQ(copied.m_nKind, 0);
    EXPECT_STREQ(copied.m_Color.szName, "Blue");
    assigned = red;
    EXPECT_EQ(assigned.m_nKind, 2);
}

// Pins the byte layout: colour 48, width 8, dash offset 8, dash count 4, 8 for each length, cap 4,
// join 4, miter limit 8. The fill follows as kind 4 and colour 48. With two lengths the line takes
// 100 bytes and both together 152. Changing order or size here would break reading of data already
// stored.
TEST(LineCharacterTest, StoredFormsKeepTheCachedColour)
{
    CLineCharacter line;
    line.m_Color = Ink("Ink", 0, 0, 0, 128);
    // Not what the colour computes: the stored value comes back, not a recomputed one.
    line.m_Color.crCached = RGB(9, 8, 7);
    line.m_dWidth = 0.5;
    line.EditDash().m_dOffset = 1.25;
    line.EditDash().m_Lengths.Add(3.0);
    line.EditDash().m_Lengths.Add(1.0);
    line.m_nCap = 1;
    line.m_nJoin = 2;
    line.m_dMiterLimit = 6.0;
    CFillStruct fill;
    fill.m_nKind = 1;
    fill.m_Color = line.m_Color;

    const std::string stored = Store([&](CArchive& ar) { ar << line << fill; });
    std::string color(48, '\0');
    std::memcpy(color.data(), "Ink", 3);
    // The name fills the first 32 bytes, padded with zeros. The last 16 are six 16-bit words,
    // starting with the colour model and ending with the four components, then the cached colour
    // in 32 bits.
    color.replace(32, 16, Bytes().w(2).w(100).w(0).w(0).w(0).w(128).i32(RGB(9, 8, 7)).s);
    EXPECT_EQ(stored, color + Bytes().d(0.5).d(1.25).i32(2).d(3.0).d(1.0).i32(1).i32(2).d(6.0).s + Bytes().i32(1).s + color);

    CLineCharacter loaded;
    // A pattern already present must be replaced by the loaded one, not added to; the count of two
    // below would otherwise be three.
    loaded.EditDash().m_Lengths.Add(99.0);
    CFillStruct loadedFill;
    Load(stored, [&](CArchive& ar) { ar >> loaded >> loadedFill; });
    EXPECT_EQ(loaded.m_Color.GetCachedRGB(), RGB(9, 8, 7));
    EXPECT_EQ(loadedFill.m_Color.GetCachedRGB(), RGB(9, 8, 7));
    ASSERT_NE(loaded.GetDash(), nullptr);
    ASSERT_EQ(loaded.GetDash()->m_Lengths.GetSize(), 2);
    EXPECT_EQ(loaded.GetDash()->m_Lengths[1], 1.0);
    EXPECT_EQ(Store([&](CArchive& ar) { ar << loaded << loadedFill; }), stored);

    // A damaged count of dash lengths is refused, and one larger than the data ends there.
    std::string damaged = stored;
    // Offset 64 is the dash count: 48 bytes of colour, 8 of width and 8 of dash offset come before
    // it.
    damaged.replace(64, 4, Bytes().i32(-1).s);
    EXPECT_TRUE(testsupport::ThrowsCException<CArchiveException>([&] { Load(damaged, [&](CArchive& ar) { ar >> loaded; }); },
                                                                  CArchiveException::generic));
    damaged.replace(64, 4, Bytes().i32(0x7FFFFFFF).s);
    EXPECT_TRUE(testsupport::ThrowsCException<CArchiveException>([&] { Load(damaged, [&](CArchive& ar) { ar >> loaded; }); },
                                                                  CArchiveException::endOfFile));
}

// Pen width is line width times zoom, cut to whole pixels and never below 1: 2.9 * 4 = 11.6 gives
// 11, and 0.028 * 1 gives 1. Caps 0, 1, 2 map to flat, round, square and joins 0, 1, 2 to miter,
// round, bevel.
TEST_F(ItemTest, PensFollowTheZoomWithAtLeastOnePixel)
{
    TestView view;
    struct Case {
        double zoom, width;
        int cap, join;
        int pixels;
        DWORD style;
    } cases[] = {
        {1.0, 0.028347014705014, 2, 0, 1, PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_JOIN_MITER},
        {4.0, 2.9, 0, 1, 11, PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_ROUND},
        {2.0, 3.0, 1, 2, 6, PS_GEOMETRIC | PS_ENDCAP_ROUND | PS_JOIN_BEVEL},
        // Values PostScript does not know are drawn round and bevelled.
        {1.0, 5.0, 7, 9, 5, PS_GEOMETRIC | PS_ENDCAP_ROUND | PS_JOIN_BEVEL},
    };
    for (const Case& c : cases) {
        view.GetViewZoom().m_dZoom = c.zoom;
        CLineCharacter line;
        line.m_dWidth = c.width;
        line.m_nCap = c.cap;
        line.m_nJoin = c.join;
        line.m_Color = Ink("Ink", 0, 255, 0, 0);
        CPen pen;
        ASSERT_TRUE(CreateLineCharacterPen(&pen, &line, &view));
        LOGPEN lp;
        pen.GetLogPen(&lp);
        EXPECT_EQ(lp.lopnWidth.x, c.pixels);
        // The LOGPEN style comes back without the pen type bits, so PS_GEOMETRIC is masked out of
        // the expected value.
        EXPECT_EQ(lp.lopnStyle, c.style & ~PS_TYPE_MASK);
        EXPECT_EQ(lp.lopnColor, line.m_Color.GetCachedRGB());

        CPen selected;
        ASSERT_TRUE(CreateSelectedPen(&selected, &line, &view));
        selected.GetLogPen(&lp);
        // The selected pen is blue whatever the line's own colour is.
        EXPECT_EQ(lp.lopnColor, RGB(0, 0, 255));
        // Only the first row, 0.028 pixels wide, falls below one pixel; there the selected pen is
        // dashed instead of following the line's width.
        if (c.width * c.zoom < 1.0)
            EXPECT_EQ(lp.lopnStyle, PS_DASH);
        else
            EXPECT_EQ(lp.lopnWidth.x, c.pixels);
    }
}

// The dash pattern is held only when the stored form names one: every form comes back with
// its bytes, -0 as the offset too, and only offset +0 without lengths loads as none.
TEST(LineCharacterTest, DashFormsStoreBackAsRead)
{
    const struct {
        const char* name;
        double dOffset;
        std::vector<double> lengths;
        bool bHeld;
    } cases[] = {
        {"none", 0.0, {}, false},
        {"offset -0", -0.0, {}, true},
        {"offset only", 2.5, {}, true},
        {"lengths at offset 0", 0.0, {3.0, 1.0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string color(48, '\0');
        Bytes stored;
        stored.s = color;
        stored.d(0.5).d(c.dOffset).i32(static_cast<int>(c.lengths.size()));
        for (double d : c.lengths)
            stored.d(d);
        stored.i32(1).i32(2).d(6.0);

        CLineCharacter loaded;
        // Gives the line a pattern beforehand, so the first row also shows that loading a form
        // without one removes it.
        loaded.EditDash().m_Lengths.Add(99.0);
        Load(stored.s, [&](CArchive& ar) { ar >> loaded; });
        EXPECT_EQ(loaded.GetDash() != nullptr, c.bHeld);
        EXPECT_EQ(Store([&](CArchive& ar) { ar << loaded; }), stored.s);
    }
}

// Each attribute goes on its own line, led by a line break. Components are written as fractions of
// 255: 51 becomes 0.2, 102 becomes 0.4 and 255 becomes 1. The dash length set here does not appear
// in the text, so OutputPS leaves dashes out.
TEST(LineCharacterTest, PostScriptAttributes)
{
    CLineCharacter line;
    line.m_dWidth = 0.5;
    line.m_nCap = 1;
    line.m_nJoin = 2;
    line.m_Color = Ink("Ink", 51, 0, 102, 255);
    line.EditDash().m_Lengths.Add(4.0);
    std::string text = outputtest::WriterText([&](CPSExport& e, CFile* f) { EXPECT_TRUE(line.OutputPS(f, 0, &e)); });
    EXPECT_EQ(text, "\r\n0.5 slw\r\n1 lc\r\n2 lj\r\n0.2 0. 0.4 1. sc");

    // A separation colour goes through the writer's colour operator, never through CMYK.
    line.m_Color.nModel = COLOR_MODEL_SEPARATION;
    // Copied after the model is changed, so the expected text comes from the same separation
    // colour that the line then writes.
    COLORSTRUCT spot = line.m_Color;
    const std::string separation = outputtest::WriterText([&](CPSExport& e, CFile* f) { e.WriteColor(f, &spot); });
    text = outputtest::WriterText([&](CPSExport& e, CFile* f) { line.OutputPS(f, 0, &e); });
    EXPECT_EQ(text, "\r\n0.5 slw\r\n1 lc\r\n2 lj" + separation);

    CFillStruct fill;
    fill.m_Color = Ink("Ink", 0, 0, 0, 51);
    // A new fill has kind 0, which writes nothing even though a colour is set.
    EXPECT_EQ(outputtest::WriterText([&](CPSExport& e, CFile* f) { fill.OutputPS(f, 0, &e); }), "");
    fill.m_nKind = 2;
    EXPECT_EQ(outputtest::WriterText([&](CPSExport& e, CFile* f) { fill.OutputPS(f, 0, &e); }), "\r\n0. 0. 0. 0.2 sc");
}
