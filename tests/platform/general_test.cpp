/*
 * Checks the shared helpers for length units, colour records, progress display, memory blocks and
 * messages, mostly against worked values and by round trips. Colour records are followed from
 * their layout in memory through model conversions and the text form to the bytes in an archive,
 * where a 44-byte form and a 48-byte form with the screen colour exist. Language, resource handle,
 * message hook and progress display are state shared by the whole process, so a test that changes
 * one sets it back for the next. Calls that must raise an assertion are counted by a watcher
 * instead of stopping the run.
 */
#include "outside/general/general.h"

#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/core/file.h"
#include "platform/core/stringtable.h"

#include "tests/platform/exceptioncheck.h"

#include "tests/support/assertwatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using QuietAsserts = testsupport::AssertWatch;

TEST(GeneralUnitsTest, ConvertsLinearlyBetweenAllUnits)
{
    EXPECT_DOUBLE_EQ(LengthConvert(1.0, UNIT_INCH, UNIT_POINT, 0), 72.0);
    // An inch counts as 25.3995 mm here, not 25.4, so one millimetre is 72 / 25.3995 = 2.83470147
    // points. The usual value would miss the tolerance of the next check.
    EXPECT_DOUBLE_EQ(LengthConvert(25.3995, UNIT_MM, UNIT_POINT, 0), 72.0);
    EXPECT_NEAR(LengthConvert(1.0, UNIT_MM, UNIT_POINT, 0), 2.8347014705014, 1e-12);
    EXPECT_DOUBLE_EQ(LengthConvert(2.0, UNIT_CM, UNIT_MM, 0), 20.0);
    EXPECT_DOUBLE_EQ(LengthConvert(1.5, UNIT_M, UNIT_CM, 0), 150.0);
    EXPECT_DOUBLE_EQ(LengthConvert(2.0, UNIT_PICA, UNIT_POINT, 0), 24.0);
    EXPECT_DOUBLE_EQ(LengthConvert(42.0, UNIT_QUARTERPOINT, UNIT_POINT, 0), 10.5);
    EXPECT_DOUBLE_EQ(LengthConvert(-3.0, UNIT_INCH, UNIT_PICA, 0), -18.0);

    const int units[] = {UNIT_INCH, UNIT_MM, UNIT_CM, UNIT_M, UNIT_POINT, UNIT_PICA, UNIT_QUARTERPOINT};
    // Runs through all pairs, a unit with itself included. Zero must stay exactly zero, as the
    // conversions are pure factors, and going there and back must give the start value.
    for (int from : units) {
        for (int to : units) {
            EXPECT_EQ(LengthConvert(0.0, from, to, 0), 0.0);
            EXPECT_DOUBLE_EQ(LengthConvert(LengthConvert(123.456, from, to, 0), to, from, 0), 123.456) << from << "->" << to;
        }
    }

    // The watcher is created just before the bad call, so its count covers that call alone. An
    // unknown unit raises one assertion and hands the length back unconverted.
    QuietAsserts quiet;
    EXPECT_EQ(LengthConvert(5.0, 7, UNIT_POINT, 0), 5.0);
    EXPECT_EQ(quiet.Fired(), 1);
}

TEST(GeneralUnitsTest, StandardUnitsAndTheirNames)
{
    // The position in this list is the index that GetStandardUnit takes. Metres can be converted
    // but are not in the list; an index outside 0 to 5 falls back to points.
    const int expected[] = {UNIT_POINT, UNIT_MM, UNIT_CM, UNIT_INCH, UNIT_QUARTERPOINT, UNIT_PICA};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(GetStandardUnit(i), expected[i]);
    EXPECT_EQ(GetStandardUnit(-1), UNIT_POINT);
    EXPECT_EQ(GetStandardUnit(6), UNIT_POINT);

    // Unit names follow the language set for the process, so it is fixed before each group of
    // checks and given back to the locale at the end. An unknown unit has an empty name.
    platform::SetLanguage(platform::Language::English);
    EXPECT_EQ(GetUnitName(UNIT_MM), "mm");
    EXPECT_EQ(GetUnitName(UNIT_INCH), "inch");
    platform::SetLanguage(platform::Language::Chinese);
    EXPECT_EQ(GetUnitName(UNIT_QUARTERPOINT), "级");
    EXPECT_EQ(GetUnitName(UNIT_POINT), "磅");
    EXPECT_EQ(GetUnitName(9), "");
    platform::UseLocaleLanguage();
}

TEST(ColorStructTest, NewColourIsCachedBlackInTheStoredLayout)
{
    const COLORSTRUCT black;
    EXPECT_STREQ(black.szName, "Black");
    EXPECT_EQ(black.nModel, COLOR_MODEL_CMYK);
    EXPECT_EQ(black.nValue[3], 255);
    EXPECT_EQ(black.GetCachedRGB(), RGB(0, 0, 0));
    // The text form is the model number and the four values, each followed by a comma, the last
    // one too. Name and tint are not part of it.
    EXPECT_EQ(black.FormatText(), "2,0,0,0,255,");
    // The name's unused bytes are zero, so that stored records do not depend on memory.
    for (size_t i = std::strlen("Black"); i < sizeof black.szName; ++i)
        EXPECT_EQ(black.szName[i], 0);
    EXPECT_EQ(black.GetData(), reinterpret_cast<const BYTE*>(&black));
    // The layout is also the stored form: 32 bytes of name, the model at 32, the tint at 34 and
    // four 16-bit values from 36 to 43, which makes 44 bytes. Moving a field would change the
    // stored data.
    EXPECT_EQ(reinterpret_cast<const BYTE*>(&black.nModel) - black.GetData(), 32);
    EXPECT_EQ(reinterpret_cast<const BYTE*>(&black.nValue[0]) - black.GetData(), 36);
    // Byte for byte the record InitColorBlack makes over any other.
    COLORSTRUCT reset;
    // A name longer than "Black" is put in first, so that any of its letters left behind the new
    // terminator would make the byte comparison fail.
    SetColorRGB(&reset, "a longer name than black's name", 9, 8, 7);
    reset.nTint = 40;
    reset.InitColorBlack();
    EXPECT_EQ(std::memcmp(&reset, &black, sizeof black), 0);

    COLORSTRUCT white;
    SetColorCMYK(&white, "white", 0, 0, 0, 0);
    EXPECT_EQ(GetColorRGB(&white), RGB(255, 255, 255));
    EXPECT_EQ(white.GetCachedRGB(), RGB(255, 255, 255));
}

TEST(ColorStructTest, ConversionsBetweenModels)
{
    // The meaning of v0 to v3 depends on the model: red, green, blue; cyan, magenta, yellow,
    // black; or hue, saturation, brightness. For a separation they are the CMYK values at full
    // tint.
    struct Case {
        SHORT model, tint, v0, v1, v2, v3;
        COLORREF rgb;
        CMYKCOLOR cmyk;
    };
    // From RGB, black is 255 minus the largest channel: RGB(0, 0, 128) gives black 127 and cyan
    // and magenta 128. From CMYK, black is added to each ink and cut at 255: 100, 0, 0, 200 gives
    // 255 - 255 = 0 and twice 255 - 200 = 55. A tint scales the inks and drops the fraction: 51
    // and 153 at 50 percent become 25 and 76, so green is 230 and blue 179.
    const Case cases[] = {
        {COLOR_MODEL_RGB, 0, 255, 0, 0, 0, RGB(255, 0, 0), {0, 255, 255, 0}},
        {COLOR_MODEL_RGB, 0, 0, 128, 255, 0, RGB(0, 128, 255), {255, 127, 0, 0}},
        {COLOR_MODEL_RGB, 0, 300, -5, 10, 0, RGB(255, 0, 10), {0, 255, 245, 0}}, // clamped
        {COLOR_MODEL_CMYK, 0, 0, 0, 0, 255, RGB(0, 0, 0), {0, 0, 0, 255}},
        {COLOR_MODEL_CMYK, 0, 255, 0, 0, 0, RGB(0, 255, 255), {255, 0, 0, 0}},
        {COLOR_MODEL_CMYK, 0, 100, 0, 0, 200, RGB(0, 55, 55), {100, 0, 0, 200}},
        {COLOR_MODEL_HSB, 0, 0, 100, 100, 0, RGB(255, 0, 0), {0, 255, 255, 0}},
        {COLOR_MODEL_HSB, 0, 240, 100, 50, 0, RGB(0, 0, 128), {128, 128, 0, 127}},
        {COLOR_MODEL_HSB, 0, 120, 0, 100, 0, RGB(255, 255, 255), {0, 0, 0, 0}},
        {COLOR_MODEL_SEPARATION, 50, 0, 51, 153, 0, RGB(255, 230, 179), {0, 25, 76, 0}},
        {COLOR_MODEL_SEPARATION, 100, 0, 51, 153, 0, RGB(255, 204, 102), {0, 51, 153, 0}},
        {5, 0, 10, 20, 30, 40, RGB(205, 195, 185), {10, 20, 30, 40}}, // other models read as CMYK
    };
    for (const Case& c : cases) {
        COLORSTRUCT color;
        // The fields are written directly, not through a setter, so the cache keeps the black from
        // the constructor. That is what lets the last check in this loop see whether a conversion
        // wrote to it.
        color.nModel = c.model;
        color.nTint = c.tint;
        color.nValue[0] = c.v0;
        color.nValue[1] = c.v1;
        color.nValue[2] = c.v2;
        color.nValue[3] = c.v3;
        EXPECT_EQ(GetColorRGB(&color), c.rgb) << color.FormatText().c_str();
        CMYKCOLOR cmyk {};
        GetColorCMYK(&color, &cmyk);
        EXPECT_EQ((std::vector<int> {cmyk.c, cmyk.m, cmyk.y, cmyk.k}), (std::vector<int> {c.cmyk.c, c.cmyk.m, c.cmyk.y, c.cmyk.k}))
            << color.FormatText().c_str();
        // Computing never touches the cache.
        EXPECT_EQ(color.GetCachedRGB(), RGB(0, 0, 0));
    }

    // CMYK from RGB and back gives the same screen colour.
    for (COLORREF rgb : {RGB(12, 200, 77), RGB(255, 255, 0), RGB(1, 2, 3), RGB(128, 128, 128)}) {
        // For RGB(12, 200, 77) black is 55, cyan 188, magenta 0 and yellow 123; on the way back
        // red is 255 - (188 + 55) = 12. Nothing is rounded in either direction, so the match can
        // be exact.
        COLORSTRUCT a;
        SetColorRGB(&a, "", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
        CMYKCOLOR cmyk {};
        GetColorCMYK(&a, &cmyk);
        COLORSTRUCT b;
        SetColorCMYK(&b, "", cmyk.c, cmyk.m, cmyk.y, cmyk.k);
        EXPECT_EQ(GetColorRGB(&b), rgb);
    }
}

TEST(ColorStructTest, HsbOfScreenColours)
{
    struct Case {
        COLORREF rgb;
        double hue, saturation, brightness;
    };
    // Hue is in degrees, the other two in percent. Orange has the hue 60 * 128 / 255 = 30.1176,
    // which shows that the result is not rounded to whole degrees. Colours without saturation,
    // black and white, report hue 0.
    const Case cases[] = {
        {RGB(255, 0, 0), 0, 100, 100},
        {RGB(0, 255, 0), 120, 100, 100},
        {RGB(0, 0, 255), 240, 100, 100},
        {RGB(255, 0, 255), 300, 100, 100},
        {RGB(255, 255, 255), 0, 0, 100},
        {RGB(0, 0, 0), 0, 0, 0},
        {RGB(255, 128, 0), 30.117647058823529, 100, 100},
    };
    for (const Case& c : cases) {
        HSBCOLOR hsb {};
        RGBToHSB(c.rgb, &hsb);
        EXPECT_NEAR(hsb.hue, c.hue, 1e-9);
        EXPECT_NEAR(hsb.saturation, c.saturation, 1e-9);
        EXPECT_NEAR(hsb.brightness, c.brightness, 1e-9);
        EXPECT_EQ(HSBToRGB(hsb.hue, hsb.saturation, hsb.brightness), c.rgb);
    }
    // Hue is an angle and wraps around: 360 is the same as 0, and -120 the same as 240.
    EXPECT_EQ(HSBToRGB(360.0, 100, 100), RGB(255, 0, 0));
    EXPECT_EQ(HSBToRGB(-120.0, 100, 100), RGB(0, 0, 255));

    COLORSTRUCT cmyk;
    SetColorCMYK(&cmyk, "cyan", 255, 0, 0, 0);
    HSBCOLOR hsb {};
    GetColorHSB(&cmyk, &hsb);
    EXPECT_NEAR(hsb.hue, 180.0, 1e-9);
    // A record already in HSB gives back its own numbers, cut to their range, without a detour
    // through 8-bit RGB that would lose precision. Hence the exact comparisons.
    COLORSTRUCT stored;
    stored.nModel = COLOR_MODEL_HSB;
    stored.nValue[0] = 200;
    stored.nValue[1] = 150; // out of range: clamped
    stored.nValue[2] = 40;
    GetColorHSB(&stored, &hsb);
    EXPECT_EQ(hsb.hue, 200.0);
    EXPECT_EQ(hsb.saturation, 100.0);
    EXPECT_EQ(hsb.brightness, 40.0);
}

TEST(ColorStructTest, TextFormAndDescriptionCopies)
{
    struct Case {
        const char* text;
        SHORT model, v0, v1, v2, v3;
    };
    // Five numbers are needed, each closed by a comma. If one is missing, as in the second row
    // without its last comma, the record becomes model 1 with zero values instead of keeping a
    // part. Spaces and signs are accepted, text after the fifth comma is ignored, and a field
    // without digits reads as 0.
    const Case cases[] = {
        {"2,0,0,0,255,", 2, 0, 0, 0, 255},
        {"2,0,0,0,255", 1, 0, 0, 0, 0},
        {"1,0,0,255,0,", 1, 0, 0, 255, 0},
        {"3, 200 ,50,-7,0,trailing", 3, 200, 50, -7, 0},
        {"1,0,0,0", 1, 0, 0, 0, 0},
        {"", 1, 0, 0, 0, 0},
        {"6", 1, 0, 0, 0, 0},
        {"x,y,,,,", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        COLORSTRUCT color;
        // Name and tint get recognisable values first, because the text form does not carry them
        // and parsing must leave them alone, even when the text is incomplete.
        SetColorCMYK(&color, "keep", 9, 9, 9, 9);
        color.nTint = 77;
        ParseColorString(&color, c.text);
        EXPECT_EQ(color.nModel, c.model) << c.text;
        EXPECT_EQ((std::vector<int> {color.nValue[0], color.nValue[1], color.nValue[2], color.nValue[3]}),
                  (std::vector<int> {c.v0, c.v1, c.v2, c.v3}))
            << c.text;
        EXPECT_STREQ(color.szName, "keep");
        EXPECT_EQ(color.nTint, 77);
    }

    COLORSTRUCT source;
    SetColorRGB(&source, "Sky", 0, 128, 255);
    // The cached colour disagrees with the values on purpose: a copy must take it over as it is,
    // while SetColorData below must compute it anew.
    source.crCached = RGB(1, 2, 3); // as loaded from a file
    COLORSTRUCT copy;
    CopyColor(&copy, &source);
    EXPECT_EQ(std::memcmp(&copy, &source, sizeof copy), 0);

    // SetColorData takes the 44-byte description and refreshes the cache.
    COLORSTRUCT target;
    target.SetColorData(source.GetData());
    EXPECT_STREQ(target.szName, "Sky");
    EXPECT_EQ(target.GetCachedRGB(), RGB(0, 128, 255));
    // A name without its terminator is cut inside its field.
    BYTE damaged[COLOR_DESCRIPTION_SIZE];
    std::memcpy(damaged, source.GetData(), sizeof damaged);
    // Fills the name field to its last byte, so no zero is left to end it. Loading keeps 31
    // letters and uses the last byte for the terminator; otherwise reading the name would run on
    // into the model.
    std::memset(damaged, 'A', 32);
    target.SetColorData(damaged);
    EXPECT_EQ(std::strlen(target.szName), 31u);
}

namespace {

// Turns every callback into a string, in order of arrival. The tests compare the whole list, so an
// extra or repeated event fails just as a missing one does.
class RecordingDisplay : public CProgressDisplay {
public:
    void OnProgressOpen() override { events.push_back("open"); }
    void OnProgressText(const CString& strText) override { events.push_back("text " + strText.str()); }
    void OnProgressPos(int nPermille) override { events.push_back(std::to_string(nPermille)); }
    void OnProgressClose() override { events.push_back("close"); }
    std::vector<std::string> events;
};

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override { ProgressSetDisplay(&m_display); }
    // A test that stops early can leave progress levels open. They are ended while the display is
    // still set, and it is detached after that, because the recorder is destroyed together with
    // the fixture.
    void TearDown() override
    {
        while (ProgressGetDepth() > 0)
            ProgressEnd();
        ProgressSetDisplay(nullptr);
    }
    std::vector<std::string>& Events() { return m_display.events; }

    RecordingDisplay m_display;
};

} // namespace

TEST_F(ProgressTest, LayerExportSharesTheRangeAmongItemsAndGroups)
{
    // A layer of two items, the second a group of four members.
    ProgressBegin("Output PS...");
    int lo = -1, hi = -1;
    ProgressGetSubRange(lo, hi);
    const int w = ProgressGetSubWidth();
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, w);
    // ProgressSubRatio gives access to the stored ratio itself, so it can be assigned to. The
    // caller has to save it and put it back, as is done here for the layer and again for the
    // group.
    const float saved = ProgressSubRatio();
    ProgressSubRatio() = saved / 2;
    ProgressSetPos(1 * w / 2);
    {
        const float groupSaved = ProgressSubRatio();
        // The layer's share is already a half, so each group member gets a quarter of that, an
        // eighth of the range. From 500 the four steps reach 625, 750, 875 and 1000.
        ProgressSubRatio() *= 1.0f / 4;
        for (int k = 1; k <= 4; ++k)
            ProgressSetSubPos(k);
        ProgressSubRatio() = groupSaved;
    }
    // The position is already at the end after the last member, and setting it again sends no
    // second "1000": a value that has not changed is not reported.
    ProgressSetPos(2 * w / 2);
    ProgressSubRatio() = saved;
    ProgressEnd();
    EXPECT_EQ(Events(), (std::vector<std::string> {"open", "0", "text Output PS...", "500", "625", "750", "875", "1000", "close"}));
    EXPECT_EQ(ProgressGetDepth(), 0);
}

TEST_F(ProgressTest, OwnSubRangesNestingAndPause)
{
    ProgressBegin();
    ProgressSetString("图象浮雕,请等待...");
    ProgressSetSubRange(0, 400);
    // The display works in thousandths of the current sub-range: 100 of 400 is shown as 250.
    ProgressOffsetPos(100);
    EXPECT_EQ(ProgressGetPos(), 100);

    // A nested generator works on a copy of what it finds and leaves the outer range alone.
    ProgressBegin();
    int lo, hi;
    ProgressGetSubRange(lo, hi);
    EXPECT_EQ(hi - lo, 400);
    // The nested level reports in its own range, so 5 of 10 appears as 500. It sends no "open" or
    // "close" of its own, and the outer range and position are back after its end.
    ProgressSetSubRange(0, 10);
    ProgressSetPos(5);
    ProgressEnd();
    EXPECT_EQ(ProgressGetSubWidth(), 400);
    EXPECT_EQ(ProgressGetPos(), 100);

    // Paused: nothing moves and nothing is shown.
    const BYTE savedPause = ProgressPause();
    // Without the pause, the next step would move the position to 200 and the text would be
    // recorded. The old flag is put back rather than cleared, so that pauses can be nested.
    ProgressPause() = 1;
    ProgressOffsetPos(100);
    ProgressSetString("hidden");
    ProgressPause() = savedPause;
    EXPECT_EQ(ProgressGetPos(), 100);

    // An empty sub-range shows the start.
    ProgressSetSubRange(0, 0);
    // A range of width zero leaves nothing to divide by, so the display shows 0 wherever the
    // position moves.
    ProgressOffsetPos(3);
    ProgressEnd();
    EXPECT_EQ(Events(), (std::vector<std::string> {"open", "0", "text 图象浮雕,请等待...", "250", "500", "0", "close"}));

    QuietAsserts quiet;
    // There is no open level left, so this call has no matching begin and must raise exactly one
    // assertion.
    ProgressEnd();
    EXPECT_EQ(quiet.Fired(), 1);
}

TEST(GeneralMemoryTest, BlocksAreZeroedAndFreedToNull)
{
    auto* p = static_cast<BYTE*>(StaticAlloc(12 * 100, 1, 1));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 1200; ++i)
        ASSERT_EQ(p[i], 0);
    // MemFree also sets the caller's variable to null, which makes the second call harmless
    // instead of a double free.
    MemFree(p);
    EXPECT_EQ(p, nullptr);
    MemFree(p); // freeing null is harmless

    // A request for zero bytes still gives a real pointer that has to be freed, so null can be
    // kept for failure.
    LPVOID empty = StaticAlloc(0, 1, 0);
    EXPECT_NE(empty, nullptr);
    MemFree(empty);
    EXPECT_EQ(empty, nullptr);
    // The product of the two sizes is 2 to the power of 32, which would wrap to 0 in 32 bits and
    // yield a tiny block. It must be refused, as must a negative size.
    EXPECT_EQ(StaticAlloc(0x10000, 0x10000, 0), nullptr);
    EXPECT_EQ(StaticAlloc(16, -1, 0), nullptr);
}

namespace {
// The hook is a plain function and has no place for a context pointer, so what it receives is
// collected in a variable at namespace scope.
std::vector<std::pair<std::string, UINT>> g_shown;
int RecordMessage(LPCTSTR lpszText, UINT nType)
{
    g_shown.emplace_back(lpszText, nType);
    // The value stands for the user's answer. Finding it as the result of the report call proves
    // that the hook's return value is passed through to the caller.
    return 2;
}
} // namespace

TEST(GeneralMessagesTest, MessagesAndResourcesGoThroughTheStringTable)
{
    platform::SetLanguage(platform::Language::Chinese);
    SetGeneralMessageHook(RecordMessage);
    EXPECT_EQ(GReportGenaralErrMSG(IDS_GENERAL_NOMEMORY, 0), 2);
    // The hook is removed before the results are checked, because a failing ASSERT leaves the test
    // at once and would leave the hook in place for later tests.
    SetGeneralMessageHook(nullptr);
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].first, "内存不足。");

    platform::SetLanguage(platform::Language::English);
    // The colour mode names have consecutive identifiers, so an offset from the first one selects
    // a name. An identifier without a text gives an empty string.
    EXPECT_EQ(GLoadResourceFromGeneral(IDS_GENERAL_COLORMODE + 4), "RGB");
    EXPECT_EQ(GLoadResourceFromGeneral(99999), "");

    // With general's resources current, the program's own loading finds its texts; the
    // previous handle goes back afterwards.
    const HINSTANCE before = AfxGetResourceHandle();
    const HINSTANCE previous = SetGeneralResourceHandle();
    EXPECT_EQ(previous, before);
    EXPECT_EQ(AfxGetResourceHandle(), GetGeneralResourceHandle());
    CString text;
    EXPECT_TRUE(text.LoadString(IDS_GENERAL_FILEERROR));
    EXPECT_EQ(text, "Cannot open or read the file");
    AfxSetResourceHandle(previous);
    platform::UseLocaleLanguage();
}

namespace {

std::string StoreColor(const COLORSTRUCT& color, bool bWithRGB)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    bWithRGB ? WriteColorStructRGB(ar, color) : WriteColorStruct(ar, color);
    // Closing the archive writes out what is still in its buffer; the length taken before that
    // could be too short.
    ar.Close();
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void LoadColor(const std::string& bytes, COLORSTRUCT& color, bool bWithRGB)
{
    // The bytes are copied because CMemFile works on a writable buffer that it does not own. The
    // copy is declared before the file, so it outlives it.
    std::vector<BYTE> block(bytes.begin(), bytes.end());
    CMemFile file(block.data(), static_cast<UINT>(block.size()));
    CArchive ar(&file, CArchive::load);
    bWithRGB ? ReadColorStructRGB(ar, color) : ReadColorStruct(ar, color);
    ar.Close();
}

} // namespace

TEST(ColorStructTest, ArchiveFormsByteForByte)
{
    COLORSTRUCT color;
    SetColorCMYK(&color, "Black", 0, 0, 0, 255);
    color.nTint = -2; // the second word is stored as it stands
    color.nValue[1] = 0x1234;

    std::string description("Black", 5);
    description.append(27, '\0');
    // The length is given because the literal contains zero bytes, at which it would otherwise
    // end. The words are stored low byte first: 2 is 02 00, the tint -2 is FE FF, 0x1234 is 34 12
    // and 255 is FF 00.
    description += std::string("\x02\x00\xFE\xFF\x00\x00\x34\x12\x00\x00\xFF\x00", 12);
    ASSERT_EQ(description.size(), COLOR_DESCRIPTION_SIZE);
    EXPECT_EQ(StoreColor(color, false), description);
    // A COLORREF has red in its lowest byte, so low byte first it is stored as red, green, blue
    // and a zero.
    color.crCached = RGB(0x11, 0x22, 0x33);
    EXPECT_EQ(StoreColor(color, true), description + std::string("\x11\x22\x33\x00", 4));

    // The 48-byte form loads its stored screen colour as it is; the 44-byte form computes it.
    COLORSTRUCT loaded;
    LoadColor(description + std::string("\x01\x02\x03\x00", 4), loaded, true);
    EXPECT_STREQ(loaded.szName, "Black");
    EXPECT_EQ(loaded.nTint, -2);
    EXPECT_EQ(loaded.nValue[1], 0x1234);
    EXPECT_EQ(loaded.GetCachedRGB(), RGB(1, 2, 3));
    // The same record is used again on purpose: its cache still holds RGB(1, 2, 3), which must be
    // replaced although this form brings no screen colour.
    LoadColor(description, loaded, false);
    EXPECT_EQ(loaded.GetCachedRGB(), GetColorRGB(&loaded));
    EXPECT_EQ(StoreColor(loaded, false), description);

    // A short archive throws and leaves the record alone; an unterminated name stays in its field.
    COLORSTRUCT untouched;
    SetColorRGB(&untouched, "Keep", 1, 2, 3);
    // One byte is missing here. In the next case the 44-byte description is complete but the
    // 4-byte colour after it is not, and even then the record must stay untouched.
    EXPECT_TRUE(testsupport::ThrowsCException<CArchiveException>([&] { LoadColor(description.substr(0, 43), untouched, false); },
                                                                  CArchiveException::endOfFile));
    EXPECT_TRUE(testsupport::ThrowsCException<CArchiveException>([&] { LoadColor(description, untouched, true); },
                                                                  CArchiveException::endOfFile));
    EXPECT_STREQ(untouched.szName, "Keep");
    std::string damaged = description;
    damaged.replace(0, 32, std::string(32, 'N'));
    LoadColor(damaged, loaded, false);
    EXPECT_EQ(std::strlen(loaded.szName), 31u);
}

TEST(ColorStructTest, RandomRecordsAcrossBufferEnds)
{
    // Records of random contents, written through a small buffer between odd numbers of
    // bytes so that they fall across its ends: each is its name, its six words and (in the
    // 48-byte form) its screen colour, little-endian, and reads back as it was.
    std::mt19937 random(1215);
    constexpr int kRecords = 500;
    constexpr int kSmallBuffer = 128;
    auto word = [](std::string& s, unsigned v) {
        s.push_back(static_cast<char>(v & 0xFF));
        s.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    std::vector<COLORSTRUCT> colors(kRecords);
    CMemFile file;
    std::string expected;
    {
        CArchive ar(&file, CArchive::store, kSmallBuffer);
        for (int i = 0; i < kRecords; ++i) {
            COLORSTRUCT& color = colors[static_cast<size_t>(i)];
            // The name is filled with non-zero bytes before a terminator is put at a random place,
            // and one always in the last byte. The bytes behind the first terminator therefore
            // hold data too, and the comparison shows that they are stored as they are.
            for (char& ch : color.szName)
                ch = static_cast<char>(1 + random() % 255);
            color.szName[random() % sizeof color.szName] = '\0';
            color.szName[sizeof color.szName - 1] = '\0';
            color.nModel = static_cast<SHORT>(random());
            color.nTint = static_cast<SHORT>(random());
            for (SHORT& v : color.nValue)
                v = static_cast<SHORT>(random());
            color.crCached = static_cast<COLORREF>(random());
            const bool bWithRGB = i % 2 == 0;
            // Writes 0, 1 or 2 single bytes in front of a record, so that the records shift
            // against the 128-byte buffer. The reading loop has to skip by the same i % 3 and
            // choose the form by the same i % 2, or it loses its place.
            for (int k = 0; k < i % 3; ++k) {
                ar << static_cast<BYTE>(k);
                expected.push_back(static_cast<char>(k));
            }
            bWithRGB ? WriteColorStructRGB(ar, color) : WriteColorStruct(ar, color);
            expected.append(color.szName, sizeof color.szName);
            // The expected bytes are built by hand, without the functions under test, so a mistake
            // made alike in writing and reading would still be found.
            for (const SHORT w : {color.nModel, color.nTint, color.nValue[0], color.nValue[1], color.nValue[2], color.nValue[3]})
                word(expected, static_cast<WORD>(w));
            if (bWithRGB) {
                word(expected, color.crCached & 0xFFFF);
                word(expected, color.crCached >> 16);
            }
        }
        ar.Close();
    }
    std::string stored(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(stored.data(), static_cast<UINT>(stored.size()));
    ASSERT_EQ(stored, expected);

    std::vector<BYTE> block(stored.begin(), stored.end());
    CMemFile input(block.data(), static_cast<UINT>(block.size()));
    CArchive ar(&input, CArchive::load);
    for (int i = 0; i < kRecords; ++i) {
        const COLORSTRUCT& color = colors[static_cast<size_t>(i)];
        BYTE by = 0;
        for (int k = 0; k < i % 3; ++k)
            ar >> by;
        COLORSTRUCT loaded;
        const bool bWithRGB = i % 2 == 0;
        bWithRGB ? ReadColorStructRGB(ar, loaded) : ReadColorStruct(ar, loaded);
        // Compares the 44-byte description alone. The short form does not store the random cached
        // colour but computes a new one on loading, so the cache is compared just for the records
        // written in the long form.
        EXPECT_EQ(std::memcmp(loaded.GetData(), color.GetData(), COLOR_DESCRIPTION_SIZE), 0) << i;
        if (bWithRGB) {
            EXPECT_EQ(loaded.GetCachedRGB(), color.GetCachedRGB()) << i;
        }
    }
    ar.Close();
}
