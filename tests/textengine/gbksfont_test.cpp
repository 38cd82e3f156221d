#include "outside/quillan2/glyphpath.h"
#include "outside/quillan2/tarvooutput.h"
#include "outside/quillanrecords/fontsize.h"
#include "platform/core/globalmem.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/ui/message.h"
#include "tests/textengine/textcells.h"
#include "textengine/include/dispinfo.h"
#include "tools/gbksfont/gbkscodes.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>

namespace {

void NeedWindowSystem()
{
    // The one application object of the process, as the program makes it: a text message box
    // of a later test needs widgets.
    platform::ui::EnsureApplication();
}

constexpr int kCanvasW = 400;
constexpr int kCanvasH = 400;

} // namespace

// The GBK_S font at an em of kEm logical units on a memory DC.
constexpr int kEm = 200;

class GbksFace {
public:
    GbksFace()
    {
        EXPECT_TRUE(dc_.CreateCompatibleDC(nullptr));
        LOGFONT lf;
        lf.lfHeight = -kEm;
        std::strncpy(lf.lfFaceName, GBKS_FACENAME, LF_FACESIZE - 1);
        font_.Attach(TarvoExtCreateFont(&lf, nullptr, 0, 0, nullptr));
        old_ = dc_.SelectObject(&font_);
    }
    ~GbksFace() { dc_.SelectObject(old_); }
    GbksFace(const GbksFace&) = delete;
    GbksFace& operator=(const GbksFace&) = delete;

    // The outline's point count, 0 when the code has none; its metrics in *gm.
    int Outline(WORD code, GLYPHMETRICS* gm)
    {
        const MAT2 identity = IdentityMat2();
        return GetTrueTypePathInLP(dc_, code, &identity, gm, nullptr, nullptr, 0);
    }

private:
    CDC dc_;
    CFont font_;
    CFont* old_ = nullptr;
};

TEST(GbksFontTest, EveryCodeTheEnginePlacesInItHasInk)
{
    // Written out here rather than taken from the font's own list, so that a code dropped from
    // the list fails.
    struct Range {
        WORD first, last;
        const char* what;
    } ranges[] = {
        {0x9880, 0x98AF, "stretched characters, three codes to a shape"},
        {0x98BC, 0x98D3, "bracket pieces"},
        {0x98E7, 0x98E8, "stretched rule, brace filler"},
        {0xA1C4, 0xA1C9, "large operators"},
        {0xA1CC, 0xA1CC, "radical"},
        {0xA1D1, 0xA1D3, "circled operator, integrals"},
        {0xA2A0, 0xA2A0, "dots of the many-fold integral"},
        {0xAAB1, 0xAAB2, "primes"},
        {0xABF9, 0xABF9, "empty-slot mark"},
        {0xACE9, 0xACFE, "integrals, operators, tone marks"},
        {0xBB80, 0xBB98, "graded accents"},
    };
    GbksFace face;
    int codes = 0;
    for (const Range& r : ranges) {
        for (int code = r.first; code <= r.last; ++code, ++codes) {
            GLYPHMETRICS gm;
            EXPECT_GT(face.Outline(WORD(code), &gm), 0) << r.what << " " << std::hex << code;
            EXPECT_GT(gm.gmBlackBoxX + gm.gmBlackBoxY, 0u) << r.what << " " << std::hex << code;
        }
    }
    // The font's list holds every code above and no other engine code beyond them.
    EXPECT_EQ(int(GbksGlyphs().size()), codes);
}

TEST(GbksFontTest, IntegralGlyphsHaveTheWidthsTheIntegralBoxCentresThemBy)
{
    // Kinds 0-7 of the integral box in order, and the width each is centred by, in 96ths of
    // the em; a glyph wider than that would stick out of the box.
    struct Case {
        WORD code;
        int width96;
    } cases[] = {{0xA1D2, 27}, {0xA1D3, 27}, {0xACE9, 34}, {0xACEA, 34},
                 {0xACEB, 37}, {0xACEC, 37}, {0xACED, 48}, {0xACEE, 48}};
    GbksFace face;
    for (const Case& c : cases) {
        GLYPHMETRICS gm;
        ASSERT_GT(face.Outline(c.code, &gm), 0) << std::hex << c.code;
        EXPECT_NEAR(double(gm.gmBlackBoxX) * 96 / kEm, c.width96, 1.5) << std::hex << c.code;
        EXPECT_NEAR(gm.gmptGlyphOrigin.x, 0, 2) << std::hex << c.code;
    }
}

TEST(GbksFontTest, ToneMarksOfThePrivateRowAreSmallMarksAboveTheLine)
{
    // The phonetic guide sets these in GBK_S like any user-defined code: an operator there would
    // show in place of the tone.
    GbksFace face;
    for (WORD code : {WORD(0xACF4), WORD(0xACF5), WORD(0xACF6), WORD(0xACF7), WORD(0xACFE)}) {
        GLYPHMETRICS gm;
        ASSERT_GT(face.Outline(code, &gm), 0) << std::hex << code;
        EXPECT_LT(int(gm.gmBlackBoxY), kEm / 4) << std::hex << code;
        EXPECT_GT(gm.gmptGlyphOrigin.y - int(gm.gmBlackBoxY), kEm / 3) << std::hex << code;
    }
}

TEST(GbksFontTest, BracketRulesOfEveryKindStayInTheirBox)
{
    NeedWindowSystem();
    // Each kind drawn short (one stretched character) and long (pieces), upright and lying.
    struct Rule {
        WORD x1, y1, x2, y2;
    } rules[] = {{100, 40, 100, 300}, {100, 40, 100, 900}, {40, 100, 300, 100}, {40, 100, 900, 100}};
    constexpr WORD kWidth = 48;
    for (WORD kind = 50; kind <= 58; ++kind) {
        for (const Rule& r : rules) {
            CDC dc;
            CBitmap bitmap;
            ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
            bitmap.CreateBitmap(kCanvasW, kCanvasH, 1, 32, nullptr);
            dc.SelectObject(&bitmap);
            CBrush white(RGB(255, 255, 255));
            const CRect all(0, 0, kCanvasW, kCanvasH);
            dc.FillRect(&all, &white);
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(1000, 1000);
            dc.SetViewportExt(kCanvasW, kCanvasH);
            const Cells cells = {Cmd(TC_LINERECORD, 0), TEXT{0, 1000}, TEXT{0, 1000}, Cmd(TC_LINERECORD_END, 8),
                                 Cmd(TC_DRAWELEMENT), TEXT{kind, kWidth}, TEXT{r.x1, r.y1}, TEXT{r.x2, r.y2},
                                 Cmd(TC_TEXTEND)};
            CellBlock block(cells);
            DISPINFO d;
            d.hCells = block.Handle();
            d.nEnd = int(cells.size());
            d.box.right = 1000;
            d.box.bottom = 1000;
            LINEENV env;
            DispPdl(dc, &d, &env, nullptr, 0, nullptr);
            BITMAPINFO bmi;
            bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            bmi.bmiHeader.biWidth = kCanvasW;
            bmi.bmiHeader.biHeight = -kCanvasH;
            bmi.bmiHeader.biPlanes = 1;
            bmi.bmiHeader.biBitCount = 32;
            QImage image(kCanvasW, kCanvasH, QImage::Format_RGB32);
            GetDIBits(dc, bitmap, 0, kCanvasH, image.bits(), &bmi, DIB_RGB_COLORS);
            // The rule's box grown by its width on every side, in pixels.
            const double s = double(kCanvasW) / 1000;
            const int grow = int(CFONTSIZE::CalcInSize(kWidth) * s) + 2;
            const QRect box = QRect(QPoint(int(std::min(r.x1, r.x2) * s), int(std::min(r.y1, r.y2) * s)),
                                    QPoint(int(std::max(r.x1, r.x2) * s), int(std::max(r.y1, r.y2) * s)))
                                  .adjusted(-grow, -grow, grow, grow);
            int ink = 0, outside = 0;
            for (int y = 0; y < kCanvasH; ++y)
                for (int x = 0; x < kCanvasW; ++x)
                    if (qGray(image.pixel(x, y)) < 128) {
                        ++ink;
                        outside += !box.contains(x, y);
                    }
            EXPECT_GT(ink, 20) << "kind " << kind << " from " << r.x1 << "," << r.y1;
            EXPECT_EQ(outside, 0) << "kind " << kind << " from " << r.x1 << "," << r.y1;
        }
    }
}

TEST(GbksFontTest, PrivateCodesDrawAndOutlineInGbksWhateverTheFont)
{
    NeedWindowSystem();
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    bitmap.CreateBitmap(kCanvasW, kCanvasH, 1, 32, nullptr);
    dc.SelectObject(&bitmap);
    CBrush white(RGB(255, 255, 255));
    const CRect all(0, 0, kCanvasW, kCanvasH);
    dc.FillRect(&all, &white);
    // In a Latin font, which has none of them.
    const Cells cells = {Cmd(TC_LINERECORD, 0), TEXT{0, 200}, TEXT{0, 400}, Cmd(TC_LINERECORD_END, 9),
                         Cmd(TC_FONT, 1), Cmd(TC_YPOS, 0), TEXT{20, 0xABF9}, TEXT{160, 0xACE9},
                         Cmd(TC_TEXTEND)};
    CellBlock block(cells);
    DISPINFO d;
    d.hCells = block.Handle();
    d.nEnd = int(cells.size());
    d.box.right = kCanvasW;
    d.box.bottom = kCanvasH;
    LINEENV env;
    env.m_SimpleFont.SetXSize(80);
    env.m_SimpleFont.SetYSize(80);
    DispPdl(dc, &d, &env, nullptr, 0, nullptr);
    int left = 0, right = 0;
    for (int y = 0; y < kCanvasH; ++y)
        for (int x = 0; x < kCanvasW; ++x)
            if (dc.GetPixel(x, y) != RGB(255, 255, 255))
                ++(x < 160 ? left : right);
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20);
    void* hPoints = nullptr;
    void* hTypes = nullptr;
    DISPINFO d2 = d;
    EXPECT_GT(GetTextPath(dc, &d2, &env, hPoints, hTypes), 8);
    GlobalFree(hPoints);
    GlobalFree(hTypes);
}
