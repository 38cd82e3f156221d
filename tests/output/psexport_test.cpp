// The PostScript writer's exact texts: the number rule, every operator, colours by model, the
// placement functions and the image-data budget.
#include "Dudoviza/geometry/fmatrix.h"
#include "Dudoviza/output/psexport.h"
#include "outside/general/colorstruct.h"
#include "tests/output/writertext.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

using outputtest::WriterText;

namespace {

// Sets the name, model, tint and four channel values that the colour tests pass to WriteColor.
// Tint is a percentage: the default 100 is written as "1. setcolor" and 50 as "0.5 setcolor".
// Which of v0 to v3 count depends on the model, so RGB and HSB cases can hold anything in v3.
COLORSTRUCT Colour(SHORT model, const char* name, SHORT v0, SHORT v1, SHORT v2, SHORT v3, SHORT tint = 100)
{
    COLORSTRUCT c;
    std::memset(c.szName, 0, sizeof c.szName);
    // strncpy fills the rest of the array with zeros, but adds no terminator when the name takes
    // up the whole array. Code that reads szName must therefore stop at the array's size as well
    // as at a zero.
    std::strncpy(c.szName, name, sizeof c.szName);
    c.nModel = model;
    c.nTint = tint;
    c.nValue[0] = v0;
    c.nValue[1] = v1;
    c.nValue[2] = v2;
    c.nValue[3] = v3;
    return c;
}

} // namespace

// Trailing zeros are dropped but the point stays, so 72 becomes "72.". Rounding happens at the
// tenth significant digit: -0.028347014705014 is -2.8347014705014e-2, whose digits 2.834701470|5
// round up to 2.834701471. For 12345678901 the ten digits are 1.234567890, and dropping the last
// zero leaves 1.23456789e+010.
TEST(PSExportTest, NumbersTakeTenSignificantDigits)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0."},
        {72.0, "72."},
        {0.5, "0.5"},
        {-3.25, "-3.25"},
        {595.2755905, "595.2755905"},
        {1.0 / 3.0, "0.3333333333"},
        {2.0 / 3.0, "0.6666666667"},
        {0.1, "0.1"},
        {99999.99999, "99999.99999"},
        // The integer part fills all ten digits: no point.
        {1234567890.0, "1234567890"},
        // Below 0.1 and from 1e10 on: one digit, the point, three exponent digits.
        {0.05, "5.e-002"},
        {0.0123, "1.23e-002"},
        {-0.028347014705014, "-2.834701471e-002"},
        {1e-5, "1.e-005"},
        {12345678901.0, "1.23456789e+010"},
        {1e10, "1.e+010"},
        {2.5e100, "2.5e+100"},
    };
    // WriteLineWidth serves as the probe because it writes one number between a line break and its
    // operator, so the rest of the text is the number rule alone.
    for (const Case& k : cases)
        EXPECT_EQ(WriterText([&](CPSExport& e, CFile* f) { e.WriteLineWidth(f, k.value); }), std::string("\r\n") + k.text + " slw")
            << k.value;
    EXPECT_EQ(WriterText([](CPSExport& e, CFile* f) { e.WriteMoveTo(f, 1e10, -0.5); }), "\r\n1.e+010 -0.5 m");
    EXPECT_EQ(WriterText([](CPSExport& e, CFile* f) { e.WriteMoveTo(f, 0, 0); }), "\r\n0. 0. m");
}

// An operator's text starts with its own line break and normally ends without one, so calls can
// follow each other without running together. The exceptions are fixed here too: the two
// translations also end with a line break, and @k starts directly with its bracket.
TEST(PSExportTest, EveryOperatorOnItsOwnLine)
{
    using Write = std::function<void(CPSExport&, CFile*)>;
    // Several texts show a calculation. Colour bytes are divided by 255, so 51 gives 0.2 and 153
    // gives 0.6. The skew entry is the cotangent of the angle, in a field eight wide with four
    // decimals: 90 gives 0, 45 gives 1, 30 gives 1.7321 and 135 gives -1. The round rectangle
    // starts one radius along its first side, at 1 0, and its last arct turns the corner at 0 0
    // and ends on that same point, so it needs no cp.
    struct Case {
        Write write;
        const char* text;
    } cases[] = {
        {[](CPSExport& e, CFile* f) { e.WriteGSave(f); }, "\r\ngs"},
        {[](CPSExport& e, CFile* f) { e.WriteGRestore(f); }, "\r\ngr"},
        {[](CPSExport& e, CFile* f) { e.WriteNewPath(f); }, "\r\nnp"},
        {[](CPSExport& e, CFile* f) { e.WriteClosePath(f); }, "\r\ncp"},
        {[](CPSExport& e, CFile* f) { e.WriteLineTo(f, CFPoint(1.5, -2)); }, "\r\n1.5 -2. l"},
        {[](CPSExport& e, CFile* f) { e.WriteCurveTo(f, CFPoint(1, 2), CFPoint(3, 4), CFPoint(5, 6)); },
         "\r\n1. 2. 3. 4. 5. 6. c"},
        {[](CPSExport& e, CFile* f) { e.WriteStroke(f); }, "\r\nst"},
        {[](CPSExport& e, CFile* f) { e.WriteFill(f); }, "\r\nfill"},
        {[](CPSExport& e, CFile* f) { e.WriteEoFill(f); }, "\r\nef"},
        {[](CPSExport& e, CFile* f) { e.WriteClip(f); }, "\r\ncl"},
        {[](CPSExport& e, CFile* f) { e.WriteClipProc(f); }, "\r\n_tarvo_clip"},
        {[](CPSExport& e, CFile* f) { e.WriteRGBColor(f, 255, 0, 51); }, "\r\n1. 0. 0.2 setrgbcolor"},
        {[](CPSExport& e, CFile* f) { e.WriteCMYKColor(f, 0, 51, 153, 255); }, "\r\n0. 0.2 0.6 1. sc"},
        {[](CPSExport& e, CFile* f) { e.WriteScale(f, 2, 0.5); }, "\r\n2. 0.5 scale"},
        {[](CPSExport& e, CFile* f) { e.WriteTranslate(f, 10, -20); }, "\r\n10. -20. tr\r\n"},
        {[](CPSExport& e, CFile* f) { e.WriteRotate(f, 45); }, "\r\n45. ro"},
        {[](CPSExport& e, CFile* f) { e.WriteFlipY(f); }, "\r\n[1 0 0 -1 0 0] ct"},
        {[](CPSExport& e, CFile* f) { e.WriteFlipX(f); }, "\r\n[-1 0 0 1 0 0] ct"},
        {[](CPSExport& e, CFile* f) { e.WriteSkew(f, 90.0f); }, "\r\n[1 0   0.0000 1 0 0] ct"},
        {[](CPSExport& e, CFile* f) { e.WriteSkew(f, 45.0f); }, "\r\n[1 0   1.0000 1 0 0] ct"},
        {[](CPSExport& e, CFile* f) { e.WriteSkew(f, 30.0f); }, "\r\n[1 0   1.7321 1 0 0] ct"},
        {[](CPSExport& e, CFile* f) { e.WriteSkew(f, 135.0f); }, "\r\n[1 0  -1.0000 1 0 0] ct"},
        // The matrix a, b, tx, c, d, ty goes out in PostScript's order a c b d tx ty.
        {[](CPSExport& e, CFile* f) { e.WriteConcat(f, CFMatrix(1, 2, 3, 4, 5, 6)); }, "\r\n[ 1. 4. 2. 5. 3. 6.] concat"},
        {[](CPSExport& e, CFile* f) { e.WriteEllipse(f, 10, 20, 5, 5, 0, 360); }, "\r\n10. 20. 5. 5. 0. 360. ellipse"},
        {[](CPSExport& e, CFile* f) { e.WriteAnyEllipse(f, 10, 20, 30, 4, 2, 0, 360); },
         "\r\n10. 20. 30. 4. 2. 0. 360. anyellipse"},
        {[](CPSExport& e, CFile* f) { e.WriteArc(f, 1, 2, 3, 90, 180); }, "\r\n1. 2. 3. 90. 180. arc"},
        {[](CPSExport& e, CFile* f) { e.WriteArcTo(f, 1, 2, 3, 4, 0.25); }, "\r\n1. 2. 3. 4. 0.25 arct"},
        {[](CPSExport& e, CFile* f) { e.WriteRect(f, 0, 0, 10, 5); }, "\r\n0. 0. m\r\n10. 0. l\r\n10. 5. l\r\n0. 5. l\r\ncp"},
        {[](CPSExport& e, CFile* f) { e.WriteRoundRect(f, 0, 0, 10, 5, 1); },
         "\r\n1. 0. m\r\n10. 0. 10. 5. 1. arct\r\n10. 5. 0. 5. 1. arct\r\n0. 5. 0. 0. 1. arct\r\n0. 0. 10. 0. 1. arct"},
        // Members nothing calls yet.
        {[](CPSExport& e, CFile* f) { e.WriteFixedTranslate(f); }, "\r\n36.0 36.0 tr\r\n"},
        {[](CPSExport& e, CFile* f) { e.WriteEllipsePath(f, 1, 2, 3, 4, 0, 360, TRUE); },
         "\r\n1. 2. m\r\n1. 2. 3. 4. 0. 360. ellipse\r\ncp"},
        {[](CPSExport& e, CFile* f) { e.WriteEllipsePath(f, 1, 2, 3, 4, 0, 360, FALSE); }, "\r\n1. 2. 3. 4. 0. 360. ellipse"},
        {[](CPSExport& e, CFile* f) { e.WriteOperatorBP(f); }, "\r\nBP"},
        {[](CPSExport& e, CFile* f) { e.WriteOperatorEP(f); }, "\r\nEP"},
        {[](CPSExport& e, CFile* f) { e.WriteOperatorB(f); }, "\r\nB"},
        {[](CPSExport& e, CFile* f) { e.WriteOperatorAtE(f, 1, 2, 3, 4); }, "\r\n1. 2. 3. 4. @E"},
        {[](CPSExport& e, CFile* f) { e.WriteOperatorO(f, 0); }, "\r\n0 O"},
        {[](CPSExport& e, CFile* f) { e.WriteOperatorAtg(f, -3); }, "\r\n-3 @g"},
        {[](CPSExport& e, CFile* f) { e.WriteOperatorR(f, 12); }, "\r\n12 R"},
        {[](CPSExport& e, CFile* f) { e.WriteOperatorAtG(f, 1); }, "\r\n1 @G"},
        {[](CPSExport& e, CFile* f) {
             // The first four entries of a row are colour bytes scaled by 255, while the fifth
             // goes out as a plain integer: 255, 0, 51, 0, 7 becomes "1. 0. 0.2 0. 7". After the
             // bracket the ints keep their integer form and the doubles follow the number rule, so
             // 1 from ints is "1" but 1 from nums is "1.".
             const int row1[5] = {255, 0, 51, 0, 7}, row2[5] = {0, 0, 0, 255, 8}, ints[5] = {1, 2, 3, 4, 5};
             const double nums[3] = {0.5, 1, 2};
             e.WriteOperatorAtk(f, row1, row2, ints, nums, 9);
         },
         "[ 1. 0. 0.2 0. 7\r\n0. 0. 0. 1. 8\r\n] 1 2 3 4 5 0.5 1. 2. 9 @k"},
    };
    // The whole output is compared, so a lost or doubled space or line break fails as surely as a
    // wrong operator.
    for (const Case& k : cases)
        EXPECT_EQ(WriterText(k.write), k.text);
}

TEST(PSExportTest, LineCapsAndJoinsStayWithinPostScript)
{
    // The screen pen draws unknown caps round and unknown joins bevelled; PostScript would
    // stop at them, so they are written the same way.
    struct Case {
        // The values are the three that PostScript defines, the first one above them, a far larger
        // one and a negative one. Caps and joins fall back to different numbers: 3 gives cap 1 but
        // join 2.
        int value;
        const char* cap;
        const char* join;
    } cases[] = {
        {0, "\r\n0 lc", "\r\n0 lj"}, {1, "\r\n1 lc", "\r\n1 lj"}, {2, "\r\n2 lc", "\r\n2 lj"},
        {3, "\r\n1 lc", "\r\n2 lj"}, {63, "\r\n1 lc", "\r\n2 lj"}, {-1, "\r\n1 lc", "\r\n2 lj"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(WriterText([&](CPSExport& e, CFile* f) { e.WriteLineCap(f, k.value); }), k.cap);
        EXPECT_EQ(WriterText([&](CPSExport& e, CFile* f) { e.WriteLineJoin(f, k.value); }), k.join);
    }
}

TEST(PSExportTest, ColoursByModel)
{
    const auto color = [](const COLORSTRUCT& c) {
        return WriterText([&](CPSExport& e, CFile* f) { e.WriteColor(f, &c); });
    };
    // Only the low byte of a channel counts: 0x133 is cut to 0x33, which is 51, and 51 / 255 is
    // 0.2. The fourth value, 9, has no place in an RGB colour and must not show up.
    EXPECT_EQ(color(Colour(1, "Red", 255, 0, 0x133, 9)), "\r\n1. 0. 0.2 setrgbcolor");
    // 0x1FF is cut to 0xFF in the same way and gives full black, not a value above 1.
    EXPECT_EQ(color(Colour(2, "Cyan", 255, 0, 0, 0x1FF)), "\r\n1. 0. 0. 1. sc");
    // HSB: hue 120, full saturation and brightness is pure green.
    EXPECT_EQ(color(Colour(3, "Green", 120, 100, 100, 0)), "\r\n0. 1. 0. setrgbcolor");
    // The procedure turns one tint t into four CMYK amounts. Each "dup x mul exch" leaves x times
    // t below a fresh t, and the last mul uses up t itself. With t = 1 the stack ends as 0, 0.2,
    // 0.6, 0, in the order DeviceCMYK expects.
    EXPECT_EQ(color(Colour(6, "Spot", 0, 51, 153, 0)),
              "\r\n[/Separation (Spot) /DeviceCMYK {dup 0. mul exch dup 0.2 mul exch dup 0.6 mul exch 0. mul} ] "
              "setcolorspace\r\n1. setcolor\r\n");
    // The tint changes only the operand of setcolor, not the amounts in the procedure. The 16
    // characters compared are the final line together with the line breaks on both sides of it.
    const std::string half = color(Colour(6, "Half", 255, 0, 0, 0, 50));
    EXPECT_EQ(half.substr(half.size() - 16), "\r\n0.5 setcolor\r\n");
    // Every other model goes through the CMYK conversion of the library.
    for (SHORT model : {SHORT(0), SHORT(4), SHORT(5), SHORT(7), SHORT(-1)}) {
        const COLORSTRUCT c = Colour(model, "Any", 10, 20, 30, 40);
        CMYKCOLOR cmyk;
        GetColorCMYK(&c, &cmyk);
        // Both sides use WriteCMYKColor, so this checks the choice of conversion and the channel
        // order; the digits themselves are covered by the operator table.
        EXPECT_EQ(color(c), WriterText([&](CPSExport& e, CFile* f) { e.WriteCMYKColor(f, cmyk.c, cmyk.m, cmyk.y, cmyk.k); }))
            << model;
    }
}

TEST(PSExportTest, SeparationNamesAreEscapedPostScriptStrings)
{
    // A name closing the string early would break the file or run PostScript of its own;
    // every other byte, a Chinese name's or a control code, stands as it is.
    struct Case {
        const char* name;
        const char* written;
    } cases[] = {
        {"Pantone 485 C", "(Pantone 485 C)"},
        {"a) /x 1 def (", "(a\\) /x 1 def \\()"},
        {"back\\slash", "(back\\\\slash)"},
        {"tab\there", "(tab\there)"},
        {"\xBA\xEC", "(\xBA\xEC)"},
        {"\xBA\xEC(\xB5\xA5)", "(\xBA\xEC\\(\xB5\xA5\\))"},
    };
    for (const Case& k : cases) {
        const COLORSTRUCT c = Colour(6, k.name, 0, 0, 0, 255);
        const std::string text = WriterText([&](CPSExport& e, CFile* f) { e.WriteColor(f, &c); });
        const std::string start = std::string("\r\n[/Separation ") + k.written + " /DeviceCMYK";
        // Only the start is compared, up to the colour space after the name, because the procedure
        // that follows is checked in ColoursByModel. If the text were shorter, substr would return
        // less and the comparison would fail.
        EXPECT_EQ(text.substr(0, start.size()), start) << k.name;
    }
    // A name that fills its 32 bytes without a terminator is read to its end and no further.
    COLORSTRUCT full = Colour(6, "", 0, 0, 0, 255);
    // This overwrites the final zero as well, so only the array's size can end the name. The
    // bracket expected right after the 32 letters shows that no byte beyond them was taken in.
    std::memset(full.szName, 'N', sizeof full.szName);
    const std::string text = WriterText([&](CPSExport& e, CFile* f) { e.WriteColor(f, &full); });
    const std::string start = "\r\n[/Separation (" + std::string(32, 'N') + ") /DeviceCMYK";
    EXPECT_EQ(text.substr(0, start.size()), start);
}

TEST(PSExportTest, PlacementFunctions)
{
    // The corner tested is the one at the first point, between the edges to the second and the
    // fourth. The third point does not count: the next call passes 0, 0 for it and the corner is
    // still square.
    EXPECT_FALSE(CPSExport::IsSkewedCorner(0, 0, 10, 0, 10, 5, 0, 5));
    EXPECT_FALSE(CPSExport::IsSkewedCorner(3, 4, 3, -6, 0, 0, 11, 4));
    // A parallelogram with a 60-degree corner; corners 0.005 and 0.05 degree off square.
    EXPECT_TRUE(CPSExport::IsSkewedCorner(0, 0, 10, 0, 15, 8.660254f, 5, 8.660254f));
    // The two angles, in radians, lie on either side of the tolerance. Over an edge of 100 they
    // move the fourth point sideways by about 0.009 and 0.09.
    const double off = 0.005 * 3.141592653589793 / 180.0, far = 0.05 * 3.141592653589793 / 180.0;
    EXPECT_FALSE(CPSExport::IsSkewedCorner(0, 0, 100, 0, 0, 0, float(-100 * std::sin(off)), float(100 * std::cos(off))));
    EXPECT_TRUE(CPSExport::IsSkewedCorner(0, 0, 100, 0, 0, 0, float(-100 * std::sin(far)), float(100 * std::cos(far))));

    // The result follows the sign of (x1-x0)*(y2-y0) - (y1-y0)*(x2-x0): 1 when positive, 0 when
    // negative. For the edge 0,0 to 10,10 the point 25,12 gives 120 - 250, so 0, and -5,8 gives 80
    // + 50, so 1. A point on the line gives 1, except on a vertical edge running towards smaller
    // y, where 0,5 on the edge 0,10 to 0,0 gives 0.
    struct Orientation {
        int x0, y0, x1, y1, x2, y2, result;
    } orientations[] = {
        {0, 0, 10, 0, 5, 0, 1},   {0, 0, 10, 0, 5, -1, 0}, {10, 0, 0, 0, 5, 0, 1},  {10, 0, 0, 0, 5, 1, 0},
        {0, 0, 0, 10, 0, 5, 1},   {0, 0, 0, 10, 1, 5, 0},  {0, 10, 0, 0, 1, 5, 1},  {0, 10, 0, 0, 0, 5, 0},
        {0, 0, 10, 10, 0, 11, 1}, {0, 0, 10, 10, 11, 10, 0}, {10, 10, 0, 0, 0, 0, 1}, {10, 10, 0, 0, 0, 1, 0},
        // Oblique edges go by the side of the edge's line, also where a skewed corner puts P2
        // below P1 on the left or above it on the right.
        {0, 0, 10, 10, 0, 10, 1}, {0, 0, 10, 10, -5, 8, 1}, {0, 0, 10, 10, 25, 12, 0}, {10, 10, 0, 0, -5, -1, 0},
    };
    for (const Orientation& o : orientations)
        EXPECT_EQ(CPSExport::GetCornerOrientation(o.x0, o.y0, o.x1, o.y1, o.x2, o.y2, 99, 99), o.result)
            << o.x0 << "," << o.y0 << " " << o.x1 << "," << o.y1 << " " << o.x2 << "," << o.y2;

    // The angle is 360 less the arctangent of the edge, so an edge towards negative y gives 90 and
    // one towards positive y gives 270. A level edge must give 0, not 360. In the last case a rise
    // of 0.00005 over 10 would come to about 359.9997, yet it has to count as level.
    struct Angle {
        float x1, y1;
        double angle;
    } angles[] = {
        {10, -10, 45}, {10, 10, 315}, {0, 10, 270}, {0, -10, 90}, {-10, 0, 180},
        {10, 0, 0},    {-10, -10, 135}, {-10, 10, 225}, {10, 0.00005f, 0},
    };
    for (const Angle& a : angles) {
        // Starting from -1, which no case expects, keeps an output that was never set from
        // passing.
        double angle = -1, raw = -1;
        CPSExport::GetEdgeAngle(0, 0, a.x1, a.y1, &angle, &raw);
        EXPECT_NEAR(angle, a.angle, 1e-4) << a.x1 << "," << a.y1;
    }
    double angle = 0, raw = 0;
    // A start away from the origin shows that differences are used: dx is 3 and dy is 4, so raw is
    // about 53.13 and angle about 306.87.
    CPSExport::GetEdgeAngle(1, 1, 4, 5, &angle, &raw);
    EXPECT_NEAR(raw, std::atan2(4.0, 3.0) * 180.0 / 3.141592653589793, 1e-5);
    EXPECT_NEAR(angle, 360.0 - raw, 1e-12);
}

TEST(PSExportTest, EllipseCornersAndUnits)
{
    double cx, cy, a, b, ratio, start, end;
    // The corners 0,10 and 20,0 give the centre 10,5 and the half axes 10 and 5, with ratio b / a.
    // Equal start and end points mean the whole ellipse, 0 to 360, not an empty arc.
    CPSExport::GetEllipseFromCorners(0, 10, 20, 0, 5, 5, 5, 5, cx, cy, a, b, ratio, start, end);
    EXPECT_EQ(cx, 10.0);
    EXPECT_EQ(cy, 5.0);
    EXPECT_EQ(a, 10.0);
    EXPECT_EQ(b, 5.0);
    EXPECT_EQ(ratio, 0.5);
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(end, 360.0);
    // Angles are measured after scaling both axes to a unit circle, as the ellipse's parameter and
    // not as seen on paper. The point 20,10 lies 10 and 5 from the centre, which scales to 1 and 1
    // and gives 45; the plain direction would be about 26.57.
    struct Case {
        double px, py, angle;
    } cases[] = {{20, 5, 0}, {10, 10, 90}, {0, 5, 180}, {10, 0, 270}, {20, 10, 45}, {0, 10, 135}, {0, 0, 225}, {20, 0, 315}};
    for (const Case& k : cases) {
        CPSExport::GetEllipseFromCorners(0, 10, 20, 0, k.px, k.py, 20, 5, cx, cy, a, b, ratio, start, end);
        EXPECT_NEAR(start, k.angle, 1e-6) << k.px << "," << k.py;
    }

    // The four values are converted in place, with 25.3995 mm to the inch. A factor based on 25.4
    // would turn the first into about 71.9986 and fail.
    double m1 = 25.3995, m2 = 0, m3 = -25.3995, m4 = 12.69975;
    CPSExport::MillimetresToPoints(m1, m2, m3, m4);
    EXPECT_DOUBLE_EQ(m1, 72.0);
    EXPECT_EQ(m2, 0.0);
    EXPECT_DOUBLE_EQ(m3, -72.0);
    EXPECT_DOUBLE_EQ(m4, 36.0);
}

TEST(PSExportTest, ImageBudgetIsTheFreeSpaceLessTheReserve)
{
    // Sixty-four bits: a disk with more than 4 GB free is not "full".
    EXPECT_EQ(CPSExport::ImageBudget(5000000000ULL), 5000000000ULL - 1024000);
    // The result is exactly 2 to the 32nd, which would become 0 if any step were cut to 32 bits.
    EXPECT_EQ(CPSExport::ImageBudget(4294967296ULL + 1024000), 4294967296ULL);
    EXPECT_EQ(CPSExport::ImageBudget(1024001), 1u);
    // At or below the reserve the budget stays at zero. The type is unsigned, so a bare
    // subtraction would wrap round to an enormous budget.
    EXPECT_EQ(CPSExport::ImageBudget(1024000), 0u);
    EXPECT_EQ(CPSExport::ImageBudget(0), 0u);

    testsupport::TempDir dir;
    const std::string path = dir.file("drawing.ps");
    struct statvfs fs;
    ASSERT_EQ(statvfs(dir.path().c_str(), &fs), 0);
    // The block count is widened before the multiplication so that the product is formed in 64
    // bits. Measuring both before and after the constructor brackets the moment at which it takes
    // its own reading.
    const ULONGLONG before = CPSExport::ImageBudget(ULONGLONG(fs.f_bavail) * fs.f_frsize);
    CPSExport exporter(path.c_str());
    ASSERT_EQ(statvfs(dir.path().c_str(), &fs), 0);
    const ULONGLONG after = CPSExport::ImageBudget(ULONGLONG(fs.f_bavail) * fs.f_frsize);
    // Other programs write to the same disk meanwhile: allow for what they may take or free.
    constexpr ULONGLONG kOtherWriters = 256ULL << 20;
    // The allowance is added on this side because subtracting it from the smaller reading could
    // wrap below zero on a nearly full disk.
    EXPECT_GE(exporter.m_dwFreeSpace + kOtherWriters, std::min(before, after));
    EXPECT_LE(exporter.m_dwFreeSpace, std::max(before, after) + kOtherWriters);
    EXPECT_EQ(exporter.m_strOutputPath, path.c_str());
    EXPECT_EQ(exporter.m_bSideFiles, 0);
    EXPECT_EQ(exporter.m_bWriteImageInfo, 0);
    EXPECT_TRUE(exporter.m_ImageList.IsEmpty());

    // A folder that cannot be measured holds nothing back.
    CPSExport nowhere(dir.file("missing/drawing.ps").c_str());
    // With the largest possible value as budget, the test of a picture's size against it does not
    // turn pictures away just because the space is unknown.
    EXPECT_EQ(nowhere.m_dwFreeSpace, std::numeric_limits<ULONGLONG>::max());

    // Side files still open when the export ends are closed with it.
    CPSExport withFiles(path.c_str());
    // The file is left open on purpose. withFiles is declared after dir and so is destroyed before
    // it, which lets the file close while dir still exists.
    ASSERT_TRUE(withFiles.m_InfoFile.Open(dir.file("drawing_info.txt").c_str(), CFile::modeCreate | CFile::modeWrite));
}
