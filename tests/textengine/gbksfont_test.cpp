#include "outside/quillan2/glyphpath.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/core/globalmem.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "tests/textengine/textcells.h"
#include "textengine/include/dispinfo.h"
#include "tools/gbksfont/gbkscodes.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <cstring>

namespace {

void NeedWindowSystem()
{
    // Kept to the process's end, as Qt's own globals outlive no destructor of ours.
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "test_textengine";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
}

constexpr int kCanvasW = 400;
constexpr int kCanvasH = 400;

} // namespace

TEST(GbksFontTest, EveryCodeHasAnOutline)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    LOGFONT lf;
    lf.lfHeight = -200;
    std::strncpy(lf.lfFaceName, GBKS_FACENAME, LF_FACESIZE - 1);
    CFont font;
    font.Attach(TarvoExtCreateFont(&lf, nullptr, 0, 0, nullptr));
    CFont* pOld = dc.SelectObject(&font);
    const MAT2 identity = IdentityMat2();
    for (const GbksGlyph& g : GbksGlyphs()) {
        GLYPHMETRICS gm;
        EXPECT_GT(GetTrueTypePathInLP(dc, g.code, &identity, &gm, nullptr, nullptr, 0), 0) << std::hex << g.code;
        EXPECT_GT(gm.gmBlackBoxX + gm.gmBlackBoxY, 0u) << std::hex << g.code;
    }
    dc.SelectObject(pOld);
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
