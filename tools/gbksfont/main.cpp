// gbksfont <source.ttf> <bold.ttf> <GBK_S.ttf>: writes the engine's symbol font GBK_S, each of
// its codes c at U+F0000 + c with the outline of a character of the source font (a TrueType font
// with quadratic outlines, as DejaVu Sans is), or, for the palette's codes, a glyph composed from
// characters of the source and its bold face and simple shapes. The font is written whole to a
// temporary file and renamed, so a failed run leaves no half font behind.
#include "tools/gbksfont/gbkscodes.h"
#include "tools/gbksfont/glyphcanvas.h"
#include "tools/gbksfont/paletteglyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Code 0x9880 becomes U+F9880. Such characters need more than 16 bits, which is why the character
// map below uses 32-bit groups.
constexpr char32_t kCodeBase = 0xF0000;
constexpr char kFamily[] = "GBK_S";

// Font files are big-endian. Only the low 16 bits are written, so a negative value passed through
// int16_t comes out in two's complement: -2 is written as FF FE.
void U16(Bytes& b, unsigned v)
{
    b.push_back(std::uint8_t(v >> 8));
    b.push_back(std::uint8_t(v));
}
void U32(Bytes& b, std::uint32_t v)
{
    U16(b, v >> 16);
    U16(b, v & 0xFFFF);
}
// Keeps glyph records and tables on four-byte boundaries, on which the offsets written below rely.
void Pad4(Bytes& b)
{
    while (b.size() % 4 != 0)
        b.push_back(0);
}

// The record's bytes together with the figures that the metric and limit tables need later. The
// advance is not part of the record; the box and counts are filled in by GlyphFromOutline.
struct Glyph {
    Bytes data;  // the glyf record, empty for a glyph without outline
    unsigned advance = 0;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int contours = 0, points = 0;
};

using Outline = GbksOutline;

// Loads a character's outline unscaled; false when the source has none or it is not quadratic.
bool LoadOutline(FT_Face face, char32_t ch, FT_Outline& out, FT_Pos& advance)
{
    const FT_UInt index = FT_Get_Char_Index(face, ch);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
        return false;
    // This copies the outline's header but not its points, which stay in the face's glyph slot.
    // They hold only until the next glyph is loaded from that face, so a caller must append them
    // first.
    out = face->glyph->outline;
    advance = face->glyph->advance.x;
    if (out.n_points == 0 || out.n_contours == 0)
        return false;
    for (int i = 0; i < out.n_points; ++i)
        if (FT_CURVE_TAG(out.tags[i]) == FT_CURVE_TAG_CUBIC)
            return false;
    return true;
}

// Appends an outline, each point taken to (cx + (x - cx) * sx + dx, cy + (y - cy) * sy + dy).
void Append(Outline& o, const FT_Outline& src, double sx, double sy, double cx, double cy, double dx, double dy)
{
    // The source numbers its points from 0, so its contour ends are shifted by the points already
    // there: after 20 points, an end of 9 becomes 29.
    const int base = int(o.xs.size());
    for (int i = 0; i < src.n_points; ++i) {
        o.xs.push_back(int(std::lround(cx + (src.points[i].x - cx) * sx + dx)));
        o.ys.push_back(int(std::lround(cy + (src.points[i].y - cy) * sy + dy)));
        o.on.push_back(FT_CURVE_TAG(src.tags[i]) == FT_CURVE_TAG_ON);
    }
    for (int c = 0; c < src.n_contours; ++c)
        o.ends.push_back(base + src.contours[c]);
}

// Declared ahead because CopyGlyph, defined first, finishes with it.
bool GlyphFromOutline(const Outline& o, Glyph& g);

// One glyph of the source, its x widened, with its overlay centred on its ink, as a simple
// TrueType glyph.
bool CopyGlyph(FT_Face face, const GbksGlyph& entry, Glyph& g)
{
    FT_Outline src;
    FT_Pos advance = 0;
    if (!LoadOutline(face, entry.source, src, advance))
        return false;
    g.advance = unsigned(std::lround(advance * entry.widen));
    Outline o;
    if (entry.inkWidth96 > 0) {
        FT_BBox ink;
        FT_Outline_Get_CBox(&src, &ink);
        // The width is given in 96ths of an em: 48 in a font of 2048 units per em makes 1024
        // units.
        const double width = double(entry.inkWidth96) * face->units_per_EM / 96;
        // Stretching about the left ink edge and then moving that edge to 0 makes the ink fill 0
        // to width exactly. The advance is the same width, so the glyph has no side bearings.
        Append(o, src, width / double(ink.xMax - ink.xMin), 1.0, double(ink.xMin), 0.0, -double(ink.xMin), 0.0);
        g.advance = unsigned(std::lround(width));
    } else {
        // Stretching about x 0 scales the space beside the ink by the same factor as the advance.
        Append(o, src, entry.widen, 1.0, 0.0, 0.0, 0.0, 0.0);
    }
    if (entry.overlay != 0) {
        // The box is measured on the stretched base before the overlay joins the outline,
        // otherwise the overlay would shift its own target.
        const int x0 = *std::min_element(o.xs.begin(), o.xs.end());
        const int x1 = *std::max_element(o.xs.begin(), o.xs.end());
        const int y0 = *std::min_element(o.ys.begin(), o.ys.end());
        const int y1 = *std::max_element(o.ys.begin(), o.ys.end());
        // This load overwrites src and advance; the base is already copied and g.advance already
        // set, so the overlay never changes the glyph's width.
        if (!LoadOutline(face, entry.overlay, src, advance))
            return false;
        FT_BBox box;
        FT_Outline_Get_CBox(&src, &box);
        const double cx = (box.xMin + box.xMax) / 2.0, cy = (box.yMin + box.yMax) / 2.0;
        // The overlay is scaled about its own centre and then moved by the distance between the
        // centres: a base centred at 300 and an overlay at 250 give a shift of 50.
        Append(o, src, entry.overlayScale, entry.overlayScale, cx, cy, (x0 + x1) / 2.0 - cx, (y0 + y1) / 2.0 - cy);
    }
    return GlyphFromOutline(o, g);
}

// The glyf record of an outline (g.advance set by the caller).
bool GlyphFromOutline(const Outline& o, Glyph& g)
{
    // An empty outline is refused, so a palette glyph that drew nothing counts as a failure in
    // main.
    if (o.xs.empty())
        return false;
    const int n = int(o.xs.size());
    g.xMin = *std::min_element(o.xs.begin(), o.xs.end());
    g.xMax = *std::max_element(o.xs.begin(), o.xs.end());
    g.yMin = *std::min_element(o.ys.begin(), o.ys.end());
    g.yMax = *std::max_element(o.ys.begin(), o.ys.end());
    g.contours = int(o.ends.size());
    g.points = n;
    Bytes& b = g.data;
    // The order is fixed by the format: contour count, box, contour ends, instruction length,
    // flags, then the x and the y values.
    U16(b, unsigned(g.contours));
    U16(b, unsigned(std::int16_t(g.xMin)));
    U16(b, unsigned(std::int16_t(g.yMin)));
    U16(b, unsigned(std::int16_t(g.xMax)));
    U16(b, unsigned(std::int16_t(g.yMax)));
    for (int end : o.ends)
        U16(b, unsigned(end));
    U16(b, 0);  // no instructions
    // Only the on-curve bit is ever set. With the other bits clear, a reader expects one flag per
    // point and a full 16-bit difference for both coordinates, which is what follows.
    for (int i = 0; i < n; ++i)
        b.push_back(o.on[i] ? 0x01 : 0x00);
    // Coordinates are stored as differences from the point before, the first from 0: 100, 350, 300
    // becomes 100, 250, -50.
    int last = 0;
    for (int x : o.xs) {
        U16(b, unsigned(std::int16_t(x - last)));
        last = x;
    }
    // The y values start again from 0, not from the last x.
    last = 0;
    for (int y : o.ys) {
        U16(b, unsigned(std::int16_t(y - last)));
        last = y;
    }
    // The padding becomes part of the record, so the next glyph's offset in loca is a multiple of
    // four.
    Pad4(b);
    return true;
}

// Adds the data as big-endian 32-bit words and lets the sum wrap. Bytes beyond the end count as 0,
// so a table gives the same sum with or without its padding.
std::uint32_t CheckSum(const Bytes& b)
{
    std::uint32_t sum = 0;
    for (size_t i = 0; i < b.size(); i += 4) {
        std::uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k)
            v = (v << 8) | (i + k < b.size() ? b[i + k] : 0);
        sum += v;
    }
    return sum;
}

Bytes NameTable()
{
    const std::vector<std::pair<unsigned, std::string>> names = {
        {1, kFamily}, {2, "Regular"}, {3, "GBK_S Regular"}, {4, kFamily}, {5, "Version 1.0"}, {6, kFamily}};
    Bytes b, strings;
    U16(b, 0);
    U16(b, unsigned(names.size()));
    // Where the strings begin: a 6-byte header and six records of 12 bytes put them at 78.
    U16(b, unsigned(6 + 12 * names.size()));
    for (const auto& [id, text] : names) {
        // Windows, Unicode BMP, US English: UTF-16 big-endian.
        U16(b, 3);
        U16(b, 1);
        U16(b, 0x409);
        U16(b, id);
        // Length and offset are in bytes and taken before the text is appended: the first name is
        // 10 bytes at 0, so the second starts at 10. Widening each char to one UTF-16 unit is
        // right only while the names are plain ASCII.
        U16(b, unsigned(2 * text.size()));
        U16(b, unsigned(strings.size()));
        for (char ch : text)
            U16(strings, unsigned(std::uint8_t(ch)));
    }
    b.insert(b.end(), strings.begin(), strings.end());
    return b;
}

// A format 12 map of U+F0000 + code to the glyphs, one group per glyph.
Bytes CmapTable(const std::vector<std::pair<char32_t, unsigned>>& map)
{
    // One subtable for Windows with full Unicode, starting at byte 12, right after the 4-byte
    // header and its 8-byte record.
    Bytes b;
    U16(b, 0);
    U16(b, 1);
    U16(b, 3);
    U16(b, 10);
    U32(b, 12);
    U16(b, 12);
    U16(b, 0);
    // The subtable's length counts its own 16-byte header and 12 bytes per group.
    U32(b, std::uint32_t(16 + 12 * map.size()));
    U32(b, 0);
    U32(b, std::uint32_t(map.size()));
    // First and last character of a group are the same. The format wants groups in ascending
    // order, so the caller must pass the map sorted by character.
    for (const auto& [ch, glyph] : map) {
        U32(b, ch);
        U32(b, ch);
        U32(b, glyph);
    }
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: gbksfont <source.ttf> <bold.ttf> <GBK_S.ttf>\n");
        return 2;
    }
    FT_Library lib;
    FT_Face face, boldFace;
    if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, argv[1], 0, &face) != 0 ||
        FT_New_Face(lib, argv[2], 0, &boldFace) != 0) {
        std::fprintf(stderr, "gbksfont: cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    // Units per em, ascender and descender come from the regular face. The canvas takes its units
    // from the same face, so copied and composed glyphs share one scale.
    const unsigned upem = face->units_per_EM;
    const int ascender = face->ascender, descender = face->descender;
    std::vector<Glyph> glyphs(1);  // glyph 0: the missing glyph, empty
    // The missing glyph shows nothing but still moves the pen by half an em.
    glyphs[0].advance = upem / 2;
    std::vector<std::pair<char32_t, unsigned>> map;
    for (const GbksGlyph& entry : GbksGlyphs()) {
        Glyph g;
        if (!CopyGlyph(face, entry, g)) {
            std::fprintf(stderr, "gbksfont: the source has no quadratic outline for U+%04X%s (code 0x%04X)\n",
                         unsigned(entry.source), entry.overlay != 0 ? " or its overlay" : "", unsigned(entry.code));
            return 1;
        }
        // The size before the push is the index the glyph is about to get; the first copied glyph
        // becomes 1.
        map.emplace_back(kCodeBase + entry.code, unsigned(glyphs.size()));
        glyphs.push_back(std::move(g));
    }
    CGlyphCanvas canvas(face, boldFace);
    for (const PaletteGlyph& entry : PaletteGlyphs()) {
        const char32_t ch = kCodeBase + entry.code;
        // The search covers the copied glyphs and the palette glyphs so far. A repeated code would
        // put two groups for one character into the map.
        if (std::any_of(map.begin(), map.end(), [ch](const auto& m) { return m.first == ch; })) {
            std::fprintf(stderr, "gbksfont: code 0x%04X is given twice\n", unsigned(entry.code));
            return 1;
        }
        // The canvas is reused, so without this a glyph would also carry the pieces of those
        // before it, and an earlier failure.
        canvas.Clear();
        entry.draw(canvas);
        Glyph g;
        g.advance = unsigned(std::lround(entry.advance * upem));
        // A piece that could not be drawn is reported only here, through the canvas's flag, after
        // the whole drawing has run.
        if (canvas.Failed() || !GlyphFromOutline(canvas.Outline(), g)) {
            std::fprintf(stderr, "gbksfont: the palette glyph of code 0x%04X cannot be made\n", unsigned(entry.code));
            return 1;
        }
        map.emplace_back(ch, unsigned(glyphs.size()));
        glyphs.push_back(std::move(g));
    }
    // Sorts by character for the character map. The pairs carry glyph indices, so the glyphs
    // themselves keep their places.
    std::sort(map.begin(), map.end());
    // By now every outline has been turned into bytes of its own, and the metrics are held in
    // local variables, so nothing below needs the faces.
    FT_Done_Face(boldFace);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    Bytes glyf, loca, hmtx;
    // Starting from 0, the common box always takes in the origin: if no glyph reached left of 40,
    // xMin would still be 0.
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0, maxPoints = 0, maxContours = 0;
    unsigned maxAdvance = 0;
    for (const Glyph& g : glyphs) {
        // The offset is noted before the data is added. The missing glyph has no data, so its
        // offset equals the next one, which is how the format marks an empty glyph.
        U32(loca, std::uint32_t(glyf.size()));
        glyf.insert(glyf.end(), g.data.begin(), g.data.end());
        U16(hmtx, g.advance);
        // The left side bearing is the ink's left edge itself, so readers do not shift the outline
        // when they place it.
        U16(hmtx, unsigned(std::int16_t(g.data.empty() ? 0 : g.xMin)));
        if (!g.data.empty()) {
            xMin = std::min(xMin, g.xMin);
            yMin = std::min(yMin, g.yMin);
            xMax = std::max(xMax, g.xMax);
            yMax = std::max(yMax, g.yMax);
            maxPoints = std::max(maxPoints, g.points);
            maxContours = std::max(maxContours, g.contours);
        }
        maxAdvance = std::max(maxAdvance, g.advance);
    }
    // One offset more than there are glyphs, since a glyph's length is the distance to the next
    // offset.
    U32(loca, std::uint32_t(glyf.size()));

    Bytes head;
    U32(head, 0x00010000);
    U32(head, 0x00010000);
    // This field is at byte 8 of the table, where the patch near the end of main writes. It must
    // be 0 while the checksums are taken.
    U32(head, 0);  // checksum adjustment, set below
    U32(head, 0x5F0F3CF5);
    U16(head, 0x000B);
    U16(head, upem);
    for (int i = 0; i < 4; ++i)
        U32(head, 0);  // created and modified: the epoch of the format
    U16(head, unsigned(std::int16_t(xMin)));
    U16(head, unsigned(std::int16_t(yMin)));
    U16(head, unsigned(std::int16_t(xMax)));
    U16(head, unsigned(std::int16_t(yMax)));
    U16(head, 0);
    U16(head, 8);
    U16(head, 2);
    // Must agree with the 32-bit offsets written to loca above; 0 here would make readers take
    // them as 16-bit ones.
    U16(head, 1);  // long loca offsets
    U16(head, 0);

    Bytes hhea;
    U32(hhea, 0x00010000);
    U16(hhea, unsigned(std::int16_t(ascender)));
    U16(hhea, unsigned(std::int16_t(descender)));
    U16(hhea, 0);
    U16(hhea, maxAdvance);
    // The smallest left bearing is the common xMin, because the bearings in hmtx are the glyphs'
    // own xMin values.
    U16(hhea, unsigned(std::int16_t(xMin)));
    U16(hhea, 0);
    U16(hhea, unsigned(std::int16_t(xMax)));
    U16(hhea, 1);
    U16(hhea, 0);
    U16(hhea, 0);
    for (int i = 0; i < 5; ++i)
        U16(hhea, 0);
    // Every glyph has its own advance in hmtx, so this count equals the number of glyphs.
    U16(hhea, unsigned(glyphs.size()));

    Bytes maxp;
    U32(maxp, 0x00010000);
    U16(maxp, unsigned(glyphs.size()));
    // Readers may size their buffers from these limits, so they must cover the largest glyph. The
    // composite and instruction limits are 0 because the font has neither.
    U16(maxp, unsigned(maxPoints));
    U16(maxp, unsigned(maxContours));
    U16(maxp, 0);
    U16(maxp, 0);
    U16(maxp, 2);
    for (int i = 0; i < 8; ++i)
        U16(maxp, 0);

    Bytes os2;
    U16(os2, 4);
    U16(os2, upem / 2);  // average width
    U16(os2, 400);
    U16(os2, 5);
    U16(os2, 0);
    for (int i = 0; i < 10; ++i)
        U16(os2, 0);  // sub- and superscript sizes, strike-out
    U16(os2, 0);      // family class
    for (int i = 0; i < 10; ++i)
        os2.push_back(0);  // panose
    for (int i = 0; i < 4; ++i)
        U32(os2, 0);  // unicode ranges
    os2.insert(os2.end(), {'V', 'L', 'M', 'T'});
    U16(os2, 0x0040);  // regular
    // First and last character are 16-bit fields; characters above U+FFFF are recorded as 0xFFFF.
    U16(os2, 0xFFFF);
    U16(os2, 0xFFFF);
    U16(os2, unsigned(std::int16_t(ascender)));
    U16(os2, unsigned(std::int16_t(descender)));
    U16(os2, 0);
    // Windows may clip ink outside these two heights, so they come from the real ink box and not
    // from the source's ascender and descender. The lower one is stored as a positive distance.
    U16(os2, unsigned(std::max(0, yMax)));
    U16(os2, unsigned(std::max(0, -yMin)));
    U32(os2, 0);
    U32(os2, 0);
    U16(os2, 0);
    U16(os2, 0);
    U16(os2, 0);
    U16(os2, 0);
    U16(os2, 0);

    Bytes post;
    // Version 3 of this table carries no glyph names, so only zero fields follow.
    U32(post, 0x00030000);
    for (int i = 0; i < 7; ++i)
        U32(post, 0);

    // Tables in tag order, each four-byte aligned, then the directory before them.
    std::map<std::string, Bytes> tables = {{"OS/2", os2}, {"cmap", CmapTable(map)}, {"glyf", glyf}, {"head", head},
                                           {"hhea", hhea}, {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp},
                                           {"name", NameTable()}, {"post", post}};
    // The map iterates its tags in byte order, which is the order the directory needs; the
    // capitals of OS/2 put it first.
    const unsigned n = unsigned(tables.size());
    unsigned entrySelector = 0;
    // Finds the largest power of two not above n, for the directory's search fields: ten tables
    // give 3, so the fields are 16 << 3 = 128, then 3, then 160 - 128 = 32.
    while ((2u << entrySelector) <= n)
        ++entrySelector;
    Bytes font;
    U32(font, 0x00010000);
    U16(font, n);
    U16(font, 16u << entrySelector);
    U16(font, entrySelector);
    U16(font, n * 16 - (16u << entrySelector));
    // Offsets count from the start of the file: a 12-byte header and ten 16-byte entries put the
    // first table at 172.
    std::uint32_t offset = 12 + 16 * n;
    size_t headOffset = 0;
    Bytes body;
    for (auto& [tag, data] : tables) {
        font.insert(font.end(), tag.begin(), tag.end());
        U32(font, CheckSum(data));
        U32(font, offset);
        // The length leaves out the padding that is added to the body below.
        U32(font, std::uint32_t(data.size()));
        if (tag == "head")
            headOffset = offset;
        body.insert(body.end(), data.begin(), data.end());
        Pad4(body);
        offset = std::uint32_t(12 + 16 * n + body.size());
    }
    font.insert(font.end(), body.begin(), body.end());
    // Summed over the complete file with the field still 0, so that after the patch the whole file
    // adds up to the constant. The head entry in the directory keeps the sum taken with 0, as the
    // format asks.
    const std::uint32_t adjust = 0xB1B0AFBA - CheckSum(font);
    for (int k = 0; k < 4; ++k)
        font[headOffset + 8 + k] = std::uint8_t(adjust >> (24 - 8 * k));

    // The temporary file sits beside the target, so the rename stays within one directory.
    const std::string temp = std::string(argv[3]) + ".part";
    {
        // The enclosing block ends the stream's life, so the file is closed before it is renamed.
        std::ofstream out(temp, std::ios::binary);
        out.write(reinterpret_cast<const char*>(font.data()), std::streamsize(font.size()));
        if (!out) {
            std::fprintf(stderr, "gbksfont: cannot write %s\n", temp.c_str());
            std::filesystem::remove(temp);
            return 1;
        }
    }
    std::filesystem::rename(temp, argv[3]);
    return 0;
}
