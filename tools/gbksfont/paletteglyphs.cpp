/*
 * Builds the table of palette glyphs, pairing each code with an advance and a function that draws
 * it. Nothing is drawn yet: the functions run later on a caller's CGlyphCanvas, so they capture
 * what they need by value. PaletteGlyphs takes notation, chess and other symbols from design lists
 * whose order must match the code tables, lets the fraction and numeral builders append entries
 * with computed codes, and sorts the result. Positions and sizes are in ems, y growing upwards.
 * Frames that continue into a neighbouring cell run to x = 0 or x = 1 so that they join.
 */
#include "tools/gbksfont/paletteglyphs.h"

#include "outside/quillan1/pwnumbercodes.h"
#include "textengine/display/extcharcells.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

using Draw = std::function<void(CGlyphCanvas&)>;
constexpr double M = kCanvasMiddle;

// A number's figures side by side, centred at (cx, cy), each h high, together no wider than w.
void Figures(CGlyphCanvas& c, int n, bool bBold, double cx, double cy, double h, double w)
{
    const std::string digits = std::to_string(n);
    const int k = int(digits.size());
    // The pitch is 0.62 of the height unless that would pass the width: 12 at h 0.42 and w 0.55
    // gets min(0.2604, 0.275) = 0.2604, so its figures stand 0.1302 to either side of cx. n must
    // not be negative, since the minus sign would be counted and drawn as a figure.
    const double pitch = std::min(h * 0.62, w / k);
    for (int i = 0; i < k; ++i)
        c.Char(char32_t(digits[size_t(i)]), bBold, cx + (i - (k - 1) / 2.0) * pitch, cy, h, pitch * 0.9);
}

// ---------------------------------------------------------------------------- Numeral codes

// One character of a numeral code: a figure or a Chinese numeral.
void NumeralChar(CGlyphCanvas& c, int nChar, bool bBold, double cx, double cy, double h, bool bCut = false,
                 double maxW = 0)
{
    // A value below PWCHAR_CHINESE is the figure itself and is added to '0'. For a Chinese numeral
    // maxW narrows only the width: h 0.72 with maxW 0.42 asks for 0.42 wide by 0.72 high, and 0
    // means no limit.
    if (nChar < PWCHAR_CHINESE)
        c.Char(char32_t('0' + nChar), bBold, cx, cy, h, maxW, bCut);
    else
        c.Chinese(nChar, bBold, cx, cy, maxW > 0 ? std::min(h, maxW) : h, h, bCut);
}

// A radius of 0.48 leaves 0.02 of the em free at the left and right of a whole ring.
constexpr double kRingR = 0.48;
// This is half the height: the box runs from M - 0.40 to M + 0.40, so it is 0.80 high and, from
// 0.06 to 0.94, 0.88 wide.
constexpr double kBoxH = 0.40;
constexpr double kBoxL = 0.06, kBoxR = 0.94;

void CircleType(CGlyphCanvas& c, int piece, double t)
{
    // A single piece is a whole ring and is done here. A first or last piece gets the left or
    // right half and goes on to the bars that lead to its neighbour; any other piece is bars
    // alone.
    switch (piece) {
    case PWPIECE_SINGLE: c.Ring(0.5, M, kRingR, kRingR, t); return;
    case PWPIECE_FIRST: c.Ring(0.5, M, kRingR, kRingR, t, 90, 270); break;
    case PWPIECE_LAST: c.Ring(0.5, M, kRingR, kRingR, t, -90, 90); break;
    default: break;
    }
    // The bars begin or end at 0.5, where the half ring stops, and otherwise run to the cell's
    // edge: 0.5 to 1.0 for a first piece, 0.0 to 0.5 for a last one.
    const double x0 = piece == PWPIECE_FIRST ? 0.5 : 0.0, x1 = piece == PWPIECE_LAST ? 0.5 : 1.0;
    c.Rect(x0, M + kRingR - t, x1, M + kRingR);
    c.Rect(x0, M - kRingR, x1, M - kRingR + t);
}

void NegCircleType(CGlyphCanvas& c, int piece)
{
    // An end piece is half a disc plus a rectangle as high as the disc over the other half, so the
    // fill meets the neighbour's without a step.
    switch (piece) {
    case PWPIECE_SINGLE: c.Disc(0.5, M, kRingR, kRingR); return;
    case PWPIECE_FIRST: c.Disc(0.5, M, kRingR, kRingR, 90, 270); c.Rect(0.5, M - kRingR, 1.0, M + kRingR); return;
    case PWPIECE_LAST: c.Disc(0.5, M, kRingR, kRingR, -90, 90); c.Rect(0.0, M - kRingR, 0.5, M + kRingR); return;
    default: c.Rect(0.0, M - kRingR, 1.0, M + kRingR); return;
    }
}

void BoxType(CGlyphCanvas& c, int piece, double t)
{
    // An upright side is drawn only where the run ends. On an open side the bars ignore the
    // margin, so a first piece spans 0.06 to 1.0 and touches the piece after it.
    const bool bLeft = piece == PWPIECE_SINGLE || piece == PWPIECE_FIRST;
    const bool bRight = piece == PWPIECE_SINGLE || piece == PWPIECE_LAST;
    const double x0 = bLeft ? kBoxL : 0.0, x1 = bRight ? kBoxR : 1.0;
    c.Rect(x0, M + kBoxH - t, x1, M + kBoxH);
    c.Rect(x0, M - kBoxH, x1, M - kBoxH + t);
    if (bLeft)
        c.Rect(kBoxL, M - kBoxH, kBoxL + t, M + kBoxH);
    if (bRight)
        c.Rect(kBoxR - t, M - kBoxH, kBoxR, M + kBoxH);
}

void NegBoxType(CGlyphCanvas& c, int piece)
{
    const bool bLeft = piece == PWPIECE_SINGLE || piece == PWPIECE_FIRST;
    const bool bRight = piece == PWPIECE_SINGLE || piece == PWPIECE_LAST;
    // Keeps the outer edges of BoxType, so that filled and outlined boxes have the same size.
    c.Rect(bLeft ? kBoxL : 0.0, M - kBoxH, bRight ? kBoxR : 1.0, M + kBoxH);
}

void ShadowBoxType(CGlyphCanvas& c, int piece, double t)
{
    BoxType(c, piece, t);
    const bool bLeft = piece == PWPIECE_SINGLE || piece == PWPIECE_FIRST;
    const bool bRight = piece == PWPIECE_SINGLE || piece == PWPIECE_LAST;
    constexpr double kShadow = 0.07;
    // The shadow is two strips, set off by 0.07 to the right and down. This one lies under the box
    // and takes in the lower right corner, so the right strip can start at the box's bottom edge;
    // that one stops 0.07 short of the top.
    c.Rect(bLeft ? kBoxL + kShadow : 0.0, M - kBoxH - kShadow, bRight ? kBoxR + kShadow : 1.0, M - kBoxH);
    if (bRight)
        c.Rect(kBoxR, M - kBoxH, kBoxR + kShadow, M + kBoxH - kShadow);
}

void NumeralGlyph(CGlyphCanvas& c, int type, int piece, int ch, bool bBold)
{
    // Besides the frame's lines this sets the dot after a numeral, whose radius is 0.05 + t / 4:
    // 0.065 plain and 0.0725 bold.
    const double t = bBold ? 0.09 : 0.06;
    switch (type) {
    case PWTYPE_CIRCLE: CircleType(c, piece, t); NumeralChar(c, ch, bBold, 0.5, M, 0.5); return;
    // The fill has to come before the numeral, which is passed with bCut to be cut out of it; in
    // the other order the fill would cover it. The filled box keeps the same order.
    case PWTYPE_NEGCIRCLE: NegCircleType(c, piece); NumeralChar(c, ch, bBold, 0.5, M, 0.5, true); return;
    case PWTYPE_BOX: BoxType(c, piece, t); NumeralChar(c, ch, bBold, 0.5, M, 0.46); return;
    case PWTYPE_NEGBOX: NegBoxType(c, piece); NumeralChar(c, ch, bBold, 0.5, M, 0.46, true); return;
    case PWTYPE_SHADOWBOX: ShadowBoxType(c, piece, t); NumeralChar(c, ch, bBold, 0.5, M, 0.46); return;
    case PWTYPE_DOT:
        NumeralChar(c, ch, bBold, 0.42, M, 0.6);
        c.Disc(0.86, 0.02, 0.05 + t / 4, 0.05 + t / 4);
        return;
    case PWTYPE_PAREN:
        // A first piece leaves out the closing parenthesis and a last piece the opening one, while
        // a single piece has both. The numeral stays at the centre of the cell in each case.
        if (piece != PWPIECE_LAST)
            c.Char(U'(', bBold, 0.10, M, 0.9);
        if (piece != PWPIECE_FIRST)
            c.Char(U')', bBold, 0.90, M, 0.9);
        NumeralChar(c, ch, bBold, 0.5, M, 0.5);
        return;
    case PWTYPE_VPAREN:
        // For text set downwards the parentheses are arcs above and below the numeral: 25 to 155
        // degrees is the top of an ellipse, 205 to 335 its bottom. A first piece lacks the lower
        // arc, a last piece the upper.
        if (piece != PWPIECE_LAST)
            c.Ring(0.5, M + 0.18, 0.40, 0.26, t, 25, 155);
        if (piece != PWPIECE_FIRST)
            c.Ring(0.5, M - 0.18, 0.40, 0.26, t, 205, 335);
        NumeralChar(c, ch, bBold, 0.5, M, 0.42);
        return;
    // These codes advance only half an em, so the numeral is centred at 0.25 and held to 0.42,
    // which leaves 0.04 on each side.
    case PWTYPE_DIGITS: NumeralChar(c, ch, bBold, 0.25, M, 0.72, false, 0.42); return;
    default: NumeralChar(c, ch, bBold, 0.5, M, 0.72); return;
    }
}

void AddNumeralCodes(std::vector<PaletteGlyph>& glyphs)
{
    // Each group yields PWCHAR_COUNT characters, both plain and bold, with the bold code
    // PWCODE_BOLDSTEP above the plain one.
    for (int g = 0; g < PWGLYPH_GROUPS; ++g) {
        const PWGlyphGroup group = kPWGlyphGroups[g];
        const double advance = group.nType == PWTYPE_DIGITS ? 0.5 : 1.0;
        for (int ch = 0; ch < PWCHAR_COUNT; ++ch)
            for (int bold = 0; bold < 2; ++bold)
                glyphs.push_back({std::uint16_t(PWGlyphCode(g, ch) + (bold ? PWCODE_BOLDSTEP : 0)), advance,
                                  [group, ch, bold](CGlyphCanvas& c) {
                                      NumeralGlyph(c, group.nType, group.nPiece, ch, bold != 0);
                                  }});
    }
}

// ---------------------------------------------------------------------------- Fractions

// The first code of a fraction carries the numerator and the rule, and takes no room: the
// denominator's code after it completes the cell.
void AddFractions(std::vector<PaletteGlyph>& glyphs)
{
    // Two kinds of fraction are made here: one-figure parts on either side of a slanted rule, and
    // wide ones with a level rule and denominators of two figures. Bold shifts the codes of both
    // by the same step.
    for (int bold = 0; bold < 2; ++bold) {
        const std::uint16_t step = bold ? kExtFracBoldStep : 0;
        const bool b = bold != 0;
        const double t = b ? 0.09 : 0.06;
        for (int d = 0; d < 10; ++d) {
            glyphs.push_back({std::uint16_t(kExtFracNumerators + step + d), 0.0, [d, b, t](CGlyphCanvas& c) {
                                  c.Char(char32_t('0' + d), b, 0.28, 0.62, 0.40);
                                  // The rule rises from lower left to upper right, between the
                                  // numerator at (0.28, 0.62) and the place of the denominator at
                                  // (0.72, 0.16).
                                  c.Line(0.22, -0.04, 0.78, 0.90, t);
                              }});
            glyphs.push_back({std::uint16_t(kExtFracDenominators + step + d), 1.0,
                              [d, b](CGlyphCanvas& c) { c.Char(char32_t('0' + d), b, 0.72, 0.16, 0.40); }});
        }
        for (int j = 0; j < kExtFracWideNumeratorCount; ++j)
            glyphs.push_back({std::uint16_t(kExtFracWideNumerators + step + j), 0.0, [j, b, t](CGlyphCanvas& c) {
                                  // The wide numerators start at 1, so j = 0 draws 1. The wide
                                  // denominators start at 11, so k = 0 draws 11 and k = 9 draws
                                  // 20.
                                  Figures(c, j + 1, b, 0.5, 0.68, 0.34, 0.7);
                                  c.Rect(0.08, M - t / 2, 0.92, M + t / 2);
                              }});
        for (int k = 0; k < 10; ++k)
            glyphs.push_back({std::uint16_t(kExtFracWideDenominators + step + k), 1.0,
                              [k, b](CGlyphCanvas& c) { Figures(c, k + 11, b, 0.5, 0.16, 0.34, 0.7); }});
    }
}

// ---------------------------------------------------------------------------- Notation

std::vector<Draw> StaffDesigns()
{
    const double t = 0.06;
    // The stem rises at the right of the head from 0.12 to 0.86, and the flagged note below starts
    // its flag at the stem's top, (0.59, 0.86); move one and the other must follow.
    auto note = [](CGlyphCanvas& c, bool bFilled, bool bStem) {
        if (bFilled)
            c.Disc(0.42, 0.12, 0.17, 0.12);
        else
            c.Ring(0.42, 0.12, 0.17, 0.12, 0.05);
        if (bStem)
            c.Rect(0.54, 0.12, 0.59, 0.86);
    };
    auto text = [](const char* s, double h) {
        // The returned function keeps the pointer and not the letters, so s must outlive it, as
        // the string literals passed below do. Letters stand 0.34 apart: those of "mf" are centred
        // at 0.33 and 0.67.
        return [s, h](CGlyphCanvas& c) {
            const int k = int(std::char_traits<char>::length(s));
            for (int i = 0; i < k; ++i)
                c.Char(char32_t(s[i]), false, 0.5 + (i - (k - 1) / 2.0) * 0.34, M, h, 0.34);
        };
    };
    auto ch = [](char32_t u, double h) { return [u, h](CGlyphCanvas& c) { c.Char(u, false, 0.5, M, h); }; };
    // A design's place in this list is its index into kExtStaffCodes, so putting one in or taking
    // one out changes the glyph of the codes after it.
    return {
        ch(U'\u2669', 0.86), ch(U'\u266A', 0.86), ch(U'\u266B', 0.86), ch(U'\u266C', 0.86),
        ch(U'\u266D', 0.80), ch(U'\u266E', 0.86), ch(U'\u266F', 0.86),
        [note](CGlyphCanvas& c) { note(c, false, false); },
        [note](CGlyphCanvas& c) { note(c, false, true); },
        [note](CGlyphCanvas& c) { note(c, true, true); c.Line(0.59, 0.86, 0.80, 0.55, 0.06); },
        [t](CGlyphCanvas& c) { c.Rect(0.5 - t / 2, -0.05, 0.5 + t / 2, 0.91); },
        [t](CGlyphCanvas& c) { c.Rect(0.36, -0.05, 0.36 + t, 0.91); c.Rect(0.58, -0.05, 0.58 + t, 0.91); },
        [t](CGlyphCanvas& c) { c.Rect(0.30, -0.05, 0.30 + t, 0.91); c.Rect(0.50, -0.05, 0.66, 0.91); },
        [t](CGlyphCanvas& c) {
            // The next design is this one mirrored about x = 0.5: the thick bar at 0.18 to 0.34
            // becomes 0.66 to 0.82, and the dots move from 0.68 to 0.32.
            c.Rect(0.18, -0.05, 0.34, 0.91); c.Rect(0.44, -0.05, 0.44 + t, 0.91);
            c.Disc(0.68, 0.60, 0.06, 0.06); c.Disc(0.68, 0.26, 0.06, 0.06);
        },
        [t](CGlyphCanvas& c) {
            c.Disc(0.32, 0.60, 0.06, 0.06); c.Disc(0.32, 0.26, 0.06, 0.06);
            c.Rect(0.50, -0.05, 0.50 + t, 0.91); c.Rect(0.66, -0.05, 0.82, 0.91);
        },
        [](CGlyphCanvas& c) { for (int i = 0; i < 5; ++i) c.Rect(0.02, 0.03 + i * 0.2, 0.98, 0.07 + i * 0.2); },
        [](CGlyphCanvas& c) { c.Rect(0.1, 0.62, 0.9, 0.66); c.Rect(0.3, 0.44, 0.7, 0.62); },
        [](CGlyphCanvas& c) { c.Rect(0.1, 0.30, 0.9, 0.34); c.Rect(0.3, 0.34, 0.7, 0.52); },
        [](CGlyphCanvas& c) {
            c.Line(0.40, 0.88, 0.62, 0.62, 0.08); c.Line(0.62, 0.62, 0.42, 0.40, 0.14);
            c.Line(0.42, 0.40, 0.62, 0.16, 0.08); c.Line(0.62, 0.16, 0.46, 0.00, 0.08);
        },
        [](CGlyphCanvas& c) { c.Disc(0.40, 0.62, 0.08, 0.08); c.Line(0.40, 0.55, 0.68, 0.62, 0.06); c.Line(0.68, 0.64, 0.44, 0.0, 0.06); },
        [t](CGlyphCanvas& c) { c.Ring(0.5, 0.20, 0.42, 0.46, t, 0, 180); c.Disc(0.5, 0.26, 0.07, 0.07); },
        ch(U'>', 0.5),
        [](CGlyphCanvas& c) { c.Disc(0.5, M, 0.09, 0.09); },
        [](CGlyphCanvas& c) { c.Rect(0.2, M - 0.04, 0.8, M + 0.04); },
        [t](CGlyphCanvas& c) { c.Ring(0.5, 0.62, 0.44, 0.34, t, 200, 340); },
        [t](CGlyphCanvas& c) { c.Line(0.06, M, 0.94, M + 0.28, t); c.Line(0.06, M, 0.94, M - 0.28, t); },
        [t](CGlyphCanvas& c) { c.Line(0.94, M, 0.06, M + 0.28, t); c.Line(0.94, M, 0.06, M - 0.28, t); },
        text("p", 0.6), text("f", 0.7), text("mf", 0.55), text("mp", 0.55), text("pp", 0.55), text("ff", 0.6),
        text("tr", 0.55),
        ch(U'\u00D7', 0.5),
        [](CGlyphCanvas& c) { c.Char(U'\u266D', false, 0.30, M, 0.80, 0.4); c.Char(U'\u266D', false, 0.70, M, 0.80, 0.4); },
        [t](CGlyphCanvas& c) {
            c.Ring(0.5, M, 0.30, 0.34, t); c.Rect(0.5 - t / 2, -0.05, 0.5 + t / 2, 0.91);
            c.Rect(0.06, M - t / 2, 0.94, M + t / 2);
        },
        ch(U'\u00A7', 0.86), ch(U'\u2019', 0.4),
    };
}

std::vector<Draw> NumberedDesigns()
{
    // The order has to follow kExtNumberedCodes: 1 to 7 with a dot above, 1 to 7 with a dot below,
    // 0, 1 with one rule and with two rules under it, and a dash, 18 designs in all.
    std::vector<Draw> designs;
    for (int i = 0; i < 7; ++i)
        designs.push_back([i](CGlyphCanvas& c) {
            // The figure sits low to make room for the dot: 0.56 high around 0.32, it ends at
            // 0.60, and the dot starts at 0.76. The second loop does the reverse.
            c.Char(char32_t('1' + i), false, 0.5, 0.32, 0.56);
            c.Disc(0.5, 0.82, 0.06, 0.06);
        });
    for (int i = 0; i < 7; ++i)
        designs.push_back([i](CGlyphCanvas& c) {
            c.Char(char32_t('1' + i), false, 0.5, 0.52, 0.56);
            c.Disc(0.5, 0.0, 0.06, 0.06);
        });
    designs.push_back([](CGlyphCanvas& c) { c.Char(U'0', false, 0.5, 0.45, 0.56); });
    designs.push_back([](CGlyphCanvas& c) { c.Char(U'1', false, 0.5, 0.52, 0.56); c.Rect(0.15, 0.06, 0.85, 0.11); });
    designs.push_back([](CGlyphCanvas& c) {
        c.Char(U'1', false, 0.5, 0.56, 0.5);
        c.Rect(0.15, 0.12, 0.85, 0.17);
        c.Rect(0.15, -0.02, 0.85, 0.03);
    });
    designs.push_back([](CGlyphCanvas& c) { c.Rect(0.08, M - 0.04, 0.92, M + 0.04); });
    return designs;
}

// ---------------------------------------------------------------------------- Chess, cards, others

std::vector<Draw> ChessDesigns()
{
    // The Unicode chess pieces, suits and dice faces give 12 + 8 + 6 designs, and 40 cards follow,
    // 66 in all. A card's index is 26 + 10 * suit + rank - 1, so the ten of hearts is at 26 + 10 +
    // 9 = 45.
    std::vector<Draw> designs;
    for (char32_t u = 0x2654; u <= 0x265F; ++u)
        designs.push_back([u](CGlyphCanvas& c) { c.Char(u, false, 0.5, M, 0.86); });
    for (char32_t u = 0x2660; u <= 0x2667; ++u)
        designs.push_back([u](CGlyphCanvas& c) { c.Char(u, false, 0.5, M, 0.80); });
    for (char32_t u = 0x2680; u <= 0x2685; ++u)
        designs.push_back([u](CGlyphCanvas& c) { c.Char(u, false, 0.5, M, 0.86); });
    // The cards run spades, hearts, diamonds, clubs, which is not code point order, so the suits
    // are listed one by one.
    constexpr char32_t kSuits[4] = {0x2660, 0x2665, 0x2666, 0x2663};
    for (char32_t suit : kSuits) {
        for (int rank = 1; rank <= 10; ++rank) {
            designs.push_back([suit, rank](CGlyphCanvas& c) {
                const double t = 0.05;
                c.Rect(0.14, -0.05, 0.86, -0.05 + t);
                c.Rect(0.14, 0.91 - t, 0.86, 0.91);
                c.Rect(0.14, -0.05 + t, 0.14 + t, 0.91 - t);
                c.Rect(0.86 - t, -0.05 + t, 0.86, 0.91 - t);
                if (rank == 1)
                    c.Char(U'A', false, 0.34, 0.72, 0.26);
                else
                    Figures(c, rank, false, 0.36, 0.72, 0.26, 0.34);
                c.Char(suit, false, 0.56, 0.22, 0.38);
            });
        }
    }
    return designs;
}

std::vector<Draw> OthersDesigns()
{
    // The loops add 12 + 3 + 10 + 5 + 21 + 18 + 25 = 94 designs, and a design's index here is the
    // argument PaletteGlyphs gives to ExtOthersCode.
    std::vector<Draw> designs;
    for (char32_t u = 0x2160; u <= 0x216B; ++u)
        designs.push_back([u](CGlyphCanvas& c) { c.Char(u, false, 0.5, M, 0.78, 0.9); });
    for (char32_t u = 0x2170; u <= 0x2172; ++u)
        designs.push_back([u](CGlyphCanvas& c) { c.Char(u, false, 0.5, M, 0.78, 0.9); });
    for (int i = 1; i <= 10; ++i)
        designs.push_back([i](CGlyphCanvas& c) {
            c.Char(U'(', false, 0.12, M, 0.85);
            c.Char(U')', false, 0.88, M, 0.85);
            // One to nine follow PWCHAR_CHINESE in order, but ten has a constant of its own: i = 3
            // gives PWCHAR_CHINESE + 3, while at i = 10 the PWCHAR_CHINESE terms cancel and leave
            // PWCHAR_TEN.
            c.Chinese(PWCHAR_CHINESE + (i == 10 ? PWCHAR_TEN - PWCHAR_CHINESE : i), false, 0.5, M, 0.52, 0.52);
        });
    constexpr char32_t kSigns[5] = {0x203B, 0x2606, 0x2605, 0x25CE, 0x2116};
    for (char32_t u : kSigns)
        designs.push_back([u](CGlyphCanvas& c) { c.Char(u, false, 0.5, M, 0.80, 0.9); });
    for (int n = 0; n <= 20; ++n)
        designs.push_back([n](CGlyphCanvas& c) {
            // The number stands left of the centre to make room for the dot at 0.84. For 20 the
            // pitch is 0.5 * 0.62 = 0.31, just what the width limit 0.62 / 2 allows.
            Figures(c, n, false, 0.40, M + 0.05, 0.5, 0.62);
            c.Disc(0.84, 0.10, 0.05, 0.05);
        });
    for (int n = 1; n <= 18; ++n)
        designs.push_back([n](CGlyphCanvas& c) {
            c.Char(U'(', false, 0.08, M, 0.75);
            c.Char(U')', false, 0.92, M, 0.75);
            Figures(c, n, false, 0.5, M, 0.42, 0.6);
        });
    for (int n = 1; n <= 25; ++n)
        designs.push_back([n](CGlyphCanvas& c) {
            c.Ring(0.5, M, 0.47, 0.47, 0.04);
            Figures(c, n, false, 0.5, M, 0.42, 0.55);
        });
    return designs;
}

} // namespace

std::vector<PaletteGlyph> PaletteGlyphs()
{
    std::vector<PaletteGlyph> glyphs;
    // The numbered notation's own codes, then the staff codes (some of which it shares).
    const std::vector<Draw> numbered = NumberedDesigns();
    // Stopping at kExtNumberedOwnCodes keeps the shared codes from being added twice. The index is
    // not checked against the list, so it must hold at least that many designs; the same goes for
    // the three loops below.
    for (int i = 0; i < kExtNumberedOwnCodes; ++i)
        glyphs.push_back({kExtNumberedCodes[i], 1.0, numbered[size_t(i)]});
    const std::vector<Draw> staff = StaffDesigns();
    for (size_t i = 0; i < std::size(kExtStaffCodes); ++i)
        glyphs.push_back({kExtStaffCodes[i], 1.0, staff[i]});
    const std::vector<Draw> chess = ChessDesigns();
    for (int a = 0; a < kExtChessCells; ++a)
        glyphs.push_back({ExtChessCode(a), 1.0, chess[size_t(a)]});
    const std::vector<Draw> others = OthersDesigns();
    for (int a = 0; a < kExtOthersCells; ++a)
        glyphs.push_back({ExtOthersCode(a), 1.0, others[size_t(a)]});
    AddFractions(glyphs);
    AddNumeralCodes(glyphs);
    // std::sort gives equal codes no fixed order, so a code has to come from one source only for
    // its glyph to be certain.
    std::sort(glyphs.begin(), glyphs.end(), [](const PaletteGlyph& a, const PaletteGlyph& b) { return a.code < b.code; });
    return glyphs;
}
