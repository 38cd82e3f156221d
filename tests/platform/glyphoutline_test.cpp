// Glyph outlines and outline metrics over the font files: the record kinds of each outline
// format, the buffer protocol, the scaling by the font's height and the DC's mapping, glyphs
// kept by a thread against freshly decoded ones; and the AND block transfer that masks draw
// with.
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/glyphoutline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <thread>
#include <vector>

namespace {

// The kinds of record of an outline, counted, and the contours.
struct RecordCount {
    int contours = 0, lines = 0, quadratic = 0, cubic = 0, other = 0;
    double maxY = 0;
};

RecordCount CountRecords(const std::vector<BYTE>& bytes)
{
    RecordCount n;
    size_t at = 0;
    while (at + sizeof(TTPOLYGONHEADER) <= bytes.size()) {
        TTPOLYGONHEADER h;
        std::memcpy(&h, bytes.data() + at, sizeof(h));
        EXPECT_EQ(h.dwType, TT_POLYGON_TYPE);
        ++n.contours;
        for (size_t r = at + sizeof(h); r < at + h.cb;) {
            WORD head[2];
            std::memcpy(head, bytes.data() + r, sizeof(head));
            n.lines += head[0] == TT_PRIM_LINE;
            n.quadratic += head[0] == TT_PRIM_QSPLINE;
            n.cubic += head[0] == TT_PRIM_CSPLINE;
            if (head[0] == TT_PRIM_CSPLINE) {
                EXPECT_EQ(head[1] % 3, 0) << "three points a cubic curve";
            }
            for (int i = 0; i < head[1]; ++i) {
                POINTFX p;
                std::memcpy(&p, bytes.data() + r + 4 + 8 * size_t(i), sizeof(p));
                n.maxY = std::max(n.maxY, p.y.value + p.y.fract / 65536.0);
            }
            r += 4 + 8 * size_t(head[1]);
        }
        at += h.cb;
    }
    EXPECT_EQ(at, bytes.size());
    return n;
}

struct Outlined {
    UINT em = 0;
    std::vector<BYTE> bytes;
};

Outlined Outline(CDC& dc, const char* face, BYTE charSet, UINT code, LONG height = 0)
{
    Outlined o;
    LOGFONT lf;
    std::strcpy(lf.lfFaceName, face);
    lf.lfCharSet = charSet;
    lf.lfHeight = height;
    CFont font;
    EXPECT_TRUE(font.CreateFontIndirect(&lf));
    CFont* pOld = dc.SelectObject(&font);
    OUTLINETEXTMETRIC otm;
    EXPECT_EQ(GetOutlineTextMetrics(dc, UINT(sizeof(otm)), &otm), UINT(sizeof(otm)));
    o.em = otm.otmEMSquare;
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS gm;
    const DWORD n = GetGlyphOutline(dc, code, GGO_NATIVE, &gm, 0, nullptr, &identity);
    if (n != GDI_ERROR && n > 0) {
        o.bytes.resize(n);
        EXPECT_EQ(GetGlyphOutline(dc, code, GGO_NATIVE, &gm, n - 1, o.bytes.data(), &identity), GDI_ERROR)
            << "a buffer too small";
        EXPECT_EQ(GetGlyphOutline(dc, code, GGO_NATIVE, &gm, n, o.bytes.data(), &identity), n);
    }
    dc.SelectObject(pOld);
    return o;
}

TEST(GlyphOutline, TrueTypeGivesQuadraticRecordsAndCffCubicOnes)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    const Outlined dejavu = Outline(dc, "DejaVu Sans", 0, 'O', -2048);
    EXPECT_EQ(dejavu.em, 2048u);
    const RecordCount tt = CountRecords(dejavu.bytes);
    EXPECT_EQ(tt.contours, 2);
    EXPECT_GT(tt.quadratic, 0);
    EXPECT_EQ(tt.cubic, 0);
    // At an em of the design units the top of the O is the font's own 1520, overshoot included.
    EXPECT_NEAR(tt.maxY, 1520.0, 1e-9);

    const Outlined noto = Outline(dc, "Noto Sans CJK SC", 134, 0xD6D0, -1000);
    EXPECT_EQ(noto.em, 1000u);
    const RecordCount cff = CountRecords(noto.bytes);
    EXPECT_GT(cff.contours, 0);
    EXPECT_EQ(cff.quadratic, 0);

    const Outlined ocr = Outline(dc, "OCR B", 0, 'O', -1000);
    const RecordCount ocrRecords = CountRecords(ocr.bytes);
    EXPECT_GT(ocrRecords.cubic, 0);
    EXPECT_EQ(ocrRecords.quadratic, 0);

    // Half the em, half the outline; a space has none.
    const RecordCount half = CountRecords(Outline(dc, "DejaVu Sans", 0, 'O', -1024).bytes);
    EXPECT_NEAR(half.maxY, 760.0, 1e-9);
    EXPECT_TRUE(Outline(dc, "DejaVu Sans", 0, ' ', -1024).bytes.empty());
}

TEST(GlyphOutline, WithoutFontOrGlyphThereIsNoOutline)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    GLYPHMETRICS gm;
    LOGFONT lf;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CFont* pOld = dc.SelectObject(&font);
    // A code the face lacks, and a format this platform does not give.
    EXPECT_EQ(GetGlyphOutline(dc, 0xF7FE, GGO_NATIVE, &gm, 0, nullptr, nullptr), GDI_ERROR);
    EXPECT_EQ(GetGlyphOutline(dc, 'A', 1, &gm, 0, nullptr, nullptr), GDI_ERROR);
    EXPECT_EQ(GetGlyphOutline(dc, 'A', GGO_METRICS, &gm, 0, nullptr, nullptr), 0u);
    EXPECT_GT(gm.gmCellIncX, 0);
    EXPECT_EQ(GetOutlineTextMetrics(dc, 4, nullptr), UINT(sizeof(OUTLINETEXTMETRIC)));
    dc.SelectObject(pOld);
    EXPECT_EQ(GetOutlineTextMetrics(nullptr, 0, nullptr), 0u);
}

TEST(GlyphOutline, AndTransferKeepsOnlyWhatBothHold)
{
    CDC dest, src;
    dest.CreateCompatibleDC(nullptr);
    src.CreateCompatibleDC(nullptr);
    CBitmap a, b;
    a.CreateBitmap(4, 1, 1, 32, nullptr);
    b.CreateBitmap(4, 1, 1, 32, nullptr);
    dest.SelectObject(&a);
    src.SelectObject(&b);
    const COLORREF d[4] = {RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 255), RGB(0, 0, 0)};
    const COLORREF s[4] = {RGB(0, 255, 0), RGB(255, 255, 255), RGB(0, 0, 255), RGB(255, 255, 255)};
    for (int x = 0; x < 4; ++x) {
        dest.SetPixel(x, 0, d[x]);
        src.SetPixel(x, 0, s[x]);
    }
    ASSERT_TRUE(dest.BitBlt(0, 0, 4, 1, &src, 0, 0, SRCAND));
    EXPECT_EQ(dest.GetPixel(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(dest.GetPixel(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(dest.GetPixel(2, 0), RGB(0, 0, 255));
    EXPECT_EQ(dest.GetPixel(3, 0), RGB(0, 0, 0));
}

// Everything a walk hands on, in order.
class WalkRecord final : public CGlyphOutlineSink {
public:
    void BeginFigure(double x, double y) override { Add('M', {x, y}); }
    void LineTo(double x, double y) override { Add('L', {x, y}); }
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override
    {
        Add('C', {x1, y1, x2, y2, x3, y3});
    }
    void EndFigure() override { Add('E', {}); }
    std::vector<double> values;

private:
    void Add(char kind, std::initializer_list<double> v)
    {
        values.push_back(kind);
        values.insert(values.end(), v);
    }
};

// The walk of GetGlyphOutline's records, record by record.
WalkRecord WalkOfRecords(const std::vector<BYTE>& bytes)
{
    WalkRecord walk;
    for (size_t at = 0; at + sizeof(TTPOLYGONHEADER) <= bytes.size();) {
        TTPOLYGONHEADER h;
        std::memcpy(&h, bytes.data() + at, sizeof(h));
        double cx = h.pfxStart.x.value + h.pfxStart.x.fract / 65536.0;
        double cy = h.pfxStart.y.value + h.pfxStart.y.fract / 65536.0;
        walk.BeginFigure(cx, cy);
        for (size_t r = at + sizeof(h); r < at + h.cb;) {
            WORD head[2];
            std::memcpy(head, bytes.data() + r, sizeof(head));
            WalkNativeRecord(head[0], bytes.data() + r + 4, head[1], cx, cy, walk);
            r += 4 + 8 * size_t(head[1]);
        }
        walk.EndFigure();
        at += h.cb;
    }
    return walk;
}

struct GlyphReading {
    std::vector<BYTE> small;  // the records at a small size, turned
    std::vector<BYTE> em;     // the records at an em of the design units
    std::vector<double> walk; // the walk at that em
    std::vector<double> again;
};

struct KeptCase {
    const char* face;
    BYTE charSet;
    UINT code;
};

// Reads each glyph in a thread of its own, whose faces start empty: with bSmallFirst the small
// turned size first, so that what is read at the em comes from the glyph kept then.
std::vector<GlyphReading> ReadInFreshThread(const std::vector<KeptCase>& cases, bool bSmallFirst)
{
    std::vector<GlyphReading> out(cases.size());
    std::thread reader([&] {
        CDC dc;
        ASSERT_TRUE(dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
        const MAT2 turn{{0, 0}, {0x4000, 0}, {0xC000, -1}, {0, 0}};
        const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
        // The font of the case at the height, selected; at height 0 its em is read first.
        auto select = [&](const KeptCase& c, LONG height, CFont& font) {
            LOGFONT lf;
            std::strcpy(lf.lfFaceName, c.face);
            lf.lfCharSet = c.charSet;
            if (height == 0) {
                CFont probe;
                EXPECT_TRUE(probe.CreateFontIndirect(&lf));
                CFont* pOld = dc.SelectObject(&probe);
                OUTLINETEXTMETRIC otm;
                EXPECT_EQ(GetOutlineTextMetrics(dc, UINT(sizeof(otm)), &otm), UINT(sizeof(otm))) << c.face;
                dc.SelectObject(pOld);
                height = -LONG(otm.otmEMSquare);
            }
            lf.lfHeight = height;
            EXPECT_TRUE(font.CreateFontIndirect(&lf));
            return dc.SelectObject(&font);
        };
        auto read = [&](const KeptCase& c, LONG height, const MAT2& m, std::vector<BYTE>& bytes) {
            CFont font;
            CFont* pOld = select(c, height, font);
            GLYPHMETRICS gm;
            const DWORD n = GetGlyphOutline(dc, c.code, GGO_NATIVE, &gm, 0, nullptr, &m);
            ASSERT_NE(n, GDI_ERROR) << c.face;
            bytes.resize(n);
            EXPECT_EQ(GetGlyphOutline(dc, c.code, GGO_NATIVE, &gm, n, bytes.data(), &m), n);
            dc.SelectObject(pOld);
        };
        auto walk = [&](const KeptCase& c, std::vector<double>& values) {
            CFont font;
            CFont* pOld = select(c, 0, font);
            WalkRecord record;
            EXPECT_EQ(WalkGlyphOutline(dc, c.code, &identity, record), 1u) << c.face;
            values = record.values;
            dc.SelectObject(pOld);
        };
        for (size_t i = 0; i < cases.size(); ++i) {
            if (bSmallFirst)
                read(cases[i], -37, turn, out[i].small);
            read(cases[i], 0, identity, out[i].em);
            walk(cases[i], out[i].walk);
            walk(cases[i], out[i].again);
            if (!bSmallFirst)
                read(cases[i], -37, turn, out[i].small);
        }
    });
    reader.join();
    return out;
}

TEST(GlyphOutline, KeptGlyphsGiveTheOutlinesOfFreshlyDecodedOnes)
{
    const std::vector<KeptCase> cases = {{"DejaVu Sans", 0, 'g'},
                                         {"WenQuanYi Zen Hei", 134, 0xD6D0},
                                         {"Noto Sans CJK SC", 134, 0xD7D6},
                                         {"OCR B", 0, '8'}};
    const std::vector<GlyphReading> emFirst = ReadInFreshThread(cases, false);
    const std::vector<GlyphReading> smallFirst = ReadInFreshThread(cases, true);
    for (size_t i = 0; i < cases.size(); ++i) {
        const char* face = cases[i].face;
        ASSERT_FALSE(emFirst[i].em.empty()) << face;
        EXPECT_EQ(emFirst[i].small, smallFirst[i].small) << face;
        EXPECT_EQ(emFirst[i].em, smallFirst[i].em) << face;
        EXPECT_NE(emFirst[i].small, emFirst[i].em) << face;
        // The walk at the em is kept after the first; every one is the walk of the records.
        const std::vector<double> records = WalkOfRecords(emFirst[i].em).values;
        EXPECT_EQ(emFirst[i].walk, records) << face;
        EXPECT_EQ(emFirst[i].again, records) << face;
        EXPECT_EQ(smallFirst[i].walk, records) << face;
        EXPECT_EQ(smallFirst[i].again, records) << face;
    }
}

} // namespace
