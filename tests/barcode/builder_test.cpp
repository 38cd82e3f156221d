// The barcode built as drawing items: the background box, bearers and bars where the size
// table puts them, the readable characters clear of every bar, the font look-up and the title
// cells.
#include "tests/barcode/barcodeitems.h"

#include "Dudoviza/text/barcodefont.h"
#include "Dudoviza/text/glyphboundscache.h"
#include "Dudoviza/text/keptcharwidths.h"
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/shorttypesets.h"
#include "Dudoviza/text/textdefstyle.h"
#include "platform/core/textcodec.h"
#include "platform/gdi/fontcatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

using barcodetest::BarcodeItems;
using barcodetest::GlyphBoxes;
using barcodetest::MmRect;
using barcodetest::Overlap;
using barcodetest::Rects;
using barcodetest::Texts;

namespace {

constexpr double kMm = 1e-6;
// Millimetres of one dot at 3600 dpi.
constexpr double kDotAt3600 = 25.3995 / 3600;

// The characters of a typeset text, in order.
std::string Characters(const CTextItem& item)
{
    std::string out;
    CLockedCells cells(item.m_hText);
    for (int i = 0; cells && i < item.m_nTextLen; ++i)
        if (item.IsCharCell(cells.Get(), i))
            out += static_cast<char>(cells[i].value);
    return out;
}

// The origin of a text item (the upper-left corner of its text box), millimetres.
CFPoint TextOrigin(CTextItem* pText)
{
    const CFRect rc = pText->GetBoundRect(TRUE);
    return CFPoint(rc.left / barcode::POINTS_PER_MILLIMETRE, rc.bottom / barcode::POINTS_PER_MILLIMETRE);
}

std::vector<MmRect> Bars(const std::vector<MmRect>& rects)
{
    std::vector<MmRect> bars;
    std::copy_if(rects.begin(), rects.end(), std::back_inserter(bars), [](const MmRect& r) { return r.bForeground; });
    return bars;
}

void ExpectRect(const MmRect& r, double x1, double y1, double x2, double y2, const char* what)
{
    EXPECT_NEAR(r.x1, x1, kMm) << what;
    EXPECT_NEAR(r.y1, y1, kMm) << what;
    EXPECT_NEAR(r.x2, x2, kMm) << what;
    EXPECT_NEAR(r.y2, y2, kMm) << what;
}

// The quarter points a text of dPoints in the default font gets: its stand-in, OCR B, is drawn
// at its size factor.
int DefaultFontQuarterPoints(double dPoints)
{
    return static_cast<int>(dPoints * FaceSizeFactor(barcode::DEFAULT_BARCODE_FONT) * 4);
}

} // namespace

TEST_F(BarcodeItems, FontIsFoundThroughItsStandIn)
{
    int nLib = -1;
    WORD wId = 0xFFFF;
    barcode::LookUpBarcodeFont(barcode::DEFAULT_BARCODE_FONT, nLib, wId);
    const int nOCRB = barcode::FindBarcodeFontRecord(CTextDefStyle::m_FontStyles.data(),
                                                     CTextDefStyle::m_nFontStyles, "OCR B");
    ASSERT_GE(nOCRB, 0) << "fonts-ocr-b is installed by the setup";
    EXPECT_EQ(nLib, FONTLIB_TRUETYPE);
    EXPECT_EQ(wId, CTextDefStyle::m_FontStyles[size_t(nOCRB)].wId);
    // The stand-in is drawn on a larger body than OCR-B-10 (ten characters an inch at 12
    // points); chosen by its own name it keeps its size.
    double dFactor = 0;
    barcode::LookUpBarcodeFont(barcode::DEFAULT_BARCODE_FONT, nLib, wId, &dFactor);
    EXPECT_DOUBLE_EQ(dFactor, 600.0 / 723.0);
    barcode::LookUpBarcodeFont("OCR B", nLib, wId, &dFactor);
    EXPECT_EQ(wId, CTextDefStyle::m_FontStyles[size_t(nOCRB)].wId);
    EXPECT_EQ(dFactor, 1.0);
    barcode::LookUpBarcodeFont("No Such Font", nLib, wId, &dFactor);
    EXPECT_EQ(dFactor, 1.0);
    // Compared exactly: another case is another name.
    barcode::LookUpBarcodeFont("ocr b", nLib, wId);
    EXPECT_EQ(nLib, 0);
    EXPECT_EQ(wId, 0);
    // A built-in Chinese typeface that no installed font shares its name with.
    const auto utf8Name = [](const STYLEREC& r) {
        return platform::Utf8FromGb18030(std::string(r.szDisplayName, strnlen(r.szDisplayName, sizeof r.szDisplayName)));
    };
    const STYLEREC* pChinese = nullptr;
    for (int i = 0; i < CTextDefStyle::m_nChineseStyles && pChinese == nullptr; ++i)
        if (barcode::FindBarcodeFontRecord(CTextDefStyle::m_FontStyles.data(), CTextDefStyle::m_nFontStyles,
                                           utf8Name(CTextDefStyle::m_ChineseStyles[i]).c_str()) < 0)
            pChinese = &CTextDefStyle::m_ChineseStyles[i];
    ASSERT_NE(pChinese, nullptr);
    const STYLEREC& chinese = *pChinese;
    const std::string name = utf8Name(chinese);
    barcode::LookUpBarcodeFont(name.c_str(), nLib, wId);
    EXPECT_EQ(nLib, FONTLIB_CHINESE);
    EXPECT_EQ(wId, chinese.wId);
}

TEST_F(BarcodeItems, TitleCellsTellMagnificationAndReduction)
{
    struct Case {
        double dScale, dReduce;
        const char* text;
    };
    for (const Case& c : {Case{1.0, 20.0, "M 100  B 20"}, Case{0.8, 0.0, "M 80  B 0"}, Case{1.994, 99.5, "M 199  B 100"}}) {
        CPBarCodeDlg dlg(nullptr);
        dlg.m_dScale = c.dScale;
        dlg.m_dWidthReduce = c.dReduce;
        CTextItem item;
        dlg.SetTitleCells(&item);
        ASSERT_EQ(item.m_nTextLen, int(std::strlen(c.text)) + 1) << c.text;
        EXPECT_EQ(GlobalSize(item.m_hText), size_t(barcode::TITLE_CELL_COUNT) * sizeof(TEXT));
        CLockedCells cells(item.m_hText);
        std::string text;
        for (int i = 0; i + 1 < item.m_nTextLen; ++i) {
            EXPECT_EQ(cells[i].code, 0);
            text += char(cells[i].value);
        }
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(cells[item.m_nTextLen - 1].code, TC_LINEEND);
    }
}

TEST_F(BarcodeItems, BackgroundAndBarsFollowTheSizeTable)
{
    struct Case {
        const char* what;
        double dScale;
        BOOL bReadable, bSuperscript;
        // The background box and the first bar (the start guard's), millimetres.
        double boxX2, boxY1, boxY2, barX1, barY1, barY2;
    };
    const double s8 = 0.8;
    const Case cases[] = {
        {"plain", 1.0, TRUE, FALSE, 37.29, 0.0, 26.26, 3.63, 25.93 - 24.5, 25.93},
        {"magnified", 2.0, TRUE, FALSE, 2 * 37.29, 0.0, 2 * 26.26, 2 * 3.63, 2 * (25.93 - 24.5), 2 * 25.93},
        {"reduced", s8, TRUE, FALSE, s8 * 37.29, 0.0, s8 * 26.26, s8 * 3.63, s8 * (25.93 - 24.5), s8 * 25.93},
        // Without readable characters the box ends at the guard bars' bottom.
        {"unreadable", 1.0, FALSE, FALSE, 37.29, 25.93 - 24.5, 26.26, 3.63, 25.93 - 24.5, 25.93},
        // The superscript option grows the box by 5 mm each way.
        {"superscript", 1.0, TRUE, TRUE, 37.29 + 5, 0.0, 26.26 + 5, 3.63 + 2.5, 25.93 - 24.5 + 2.5, 25.93 + 2.5},
    };
    for (const Case& c : cases) {
        auto pDlg = Record(BARCODE_EAN13, "400638133393");
        pDlg->m_dWidthReduce = 0;
        pDlg->m_dScale = c.dScale;
        pDlg->m_bReadable = c.bReadable;
        pDlg->m_bSuperscript = c.bSuperscript;
        auto pGroup = Build(*pDlg);
        const std::vector<MmRect> rects = Rects(*pGroup, *pDlg);
        ASSERT_EQ(rects.size(), 31u) << c.what << ": background, 6 guard bars, 2 bars for each of 12 digits";
        EXPECT_FALSE(rects[0].bForeground) << c.what;
        ExpectRect(rects[0], 0, c.boxY1, c.boxX2, c.boxY2, c.what);
        ExpectRect(rects[1], c.barX1, c.barY1, c.barX1 + c.dScale * 0.33, c.barY2, c.what);
        // The end guard's last bar ends 95 modules after the first began.
        EXPECT_NEAR(rects.back().x2, c.barX1 + c.dScale * 31.35, kMm) << c.what;
        EXPECT_NEAR(pDlg->m_dTotalWidth, c.boxX2, kMm) << c.what;
        EXPECT_EQ(Texts(*pGroup).size(), c.bReadable ? 2u : 0u) << c.what;
    }
}

TEST_F(BarcodeItems, NegativeSwapsTheColours)
{
    auto pDlg = Record(BARCODE_EAN8, "9638507");
    pDlg->m_bNegative = TRUE;
    auto pGroup = Build(*pDlg);
    int nBlack = 0, nWhite = 0;
    for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;) {
        auto* pRect = dynamic_cast<CRectangle*>(pGroup->GetNext(pos).m_pItem);
        if (pRect == nullptr)
            continue;
        const std::string name = pRect->m_FillStruct.m_Color.szName;
        (name == "black" ? nBlack : nWhite) += 1;
        EXPECT_EQ(pRect->m_FillStruct.m_nKind, FILL_WINDING);
        EXPECT_EQ(pRect->m_LineCharacter.m_dWidth, 0.0);
    }
    EXPECT_EQ(nBlack, 1) << "the background takes the bar colour";
    EXPECT_EQ(nWhite, 2 * 8 + 6);
    for (CTextItem* pText : Texts(*pGroup))
        EXPECT_EQ(pText->m_LineEnv.m_TextColor.K, 0) << "texts take the background colour";
}

TEST_F(BarcodeItems, ITF14BearersEncloseTheBars)
{
    auto pDlg = Record(BARCODE_ITF14, "1540014128876");
    pDlg->m_dWidthReduce = 0;
    auto pGroup = Build(*pDlg);
    const std::vector<MmRect> rects = Rects(*pGroup, *pDlg);
    ASSERT_GT(rects.size(), 5u);
    const double tw = 153.828, th = 39.3 + 9.6, yb = 39.3 + 4.8, g = 31.8;
    ExpectRect(rects[0], 0, 0, tw, th, "background");
    ExpectRect(rects[1], 0, th - 4.8, tw, th, "top bearer");
    ExpectRect(rects[2], 0, th - 9.6 - g, tw, th - 4.8 - g, "bottom bearer");
    ExpectRect(rects[3], 0, th - 4.8 - g, 4.8, th - 4.8, "left bearer");
    ExpectRect(rects[4], tw - 4.8, th - 4.8 - g, tw, th - 4.8, "right bearer");
    // The bars touch the top and bottom bearers and leave the quiet zones inside the sides.
    const MmRect& first = rects[5];
    EXPECT_NEAR(first.y2, yb, kMm);
    EXPECT_NEAR(first.y1, yb - g, kMm);
    EXPECT_NEAR(first.x1, 4.8 + 10.9, kMm);
    EXPECT_NEAR(tw - 4.8 - rects.back().x2, 10.9, 1e-3);
    const std::vector<CTextItem*> texts = Texts(*pGroup);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->m_LineEnv.m_SimpleFont.GetXSize(), 24 * 4) << "the main text of ITF-14 is 2F, the stand-in unscaled";
    EXPECT_EQ(Characters(*texts[0]), "15400141288763");
}

TEST_F(BarcodeItems, ITFLeavesTenModulesRightOfTheSymbol)
{
    // ITF-14: the quiet zones scale with the symbol, the bearers keep their width.
    for (double dScale : {0.8, 1.0, 2.0}) {
        auto pDlg = Record(BARCODE_ITF14, "1540014128876");
        pDlg->m_dWidthReduce = 0;
        pDlg->m_dScale = dScale;
        auto pGroup = Build(*pDlg);
        const std::vector<MmRect> rects = Rects(*pGroup, *pDlg);
        const double x = dScale * 1.016;
        EXPECT_NEAR(rects[4].x1 - rects.back().x2, dScale * 10.9, 1e-3) << dScale;
        EXPECT_GE(rects[4].x1 - rects.back().x2, 10 * x) << dScale;
        EXPECT_NEAR(rects[5].x1 - rects[3].x2, dScale * 10.9, kMm) << dScale;
    }
    for (const char* data : {"123456", "1234567890123456"}) {
        // With the data's length the symbol grows, the quiet zones stay.
        auto pDlg = Record(BARCODE_ITF, data);
        pDlg->m_dWidthReduce = 0;
        auto pGroup = Build(*pDlg);
        const std::vector<MmRect> rects = Rects(*pGroup, *pDlg);
        const double x = pDlg->m_dSize[BARCODE_SIZE_MODULE];
        EXPECT_GE(rects[0].x2 - rects.back().x2, 10 * x - kMm) << data;
        EXPECT_NEAR(rects[1].x1 - rects[0].x1, 6.35, kMm) << data;
    }
}

TEST_F(BarcodeItems, SnappedBarsKeepTheirLeftEdgeAndLoseADot)
{
    auto pDlg = Record(BARCODE_EAN13, "400638133393");
    pDlg->m_nReduceLines = 1;
    pDlg->m_nResolution = 3600;
    pDlg->m_dWidthReduce = 20;
    auto pGroup = Build(*pDlg);
    const MmRect guard = Rects(*pGroup, *pDlg)[1];
    // 0.33 mm less 20 micrometres is 43.94 dots, taken as 44, drawn 43.
    EXPECT_NEAR(guard.x1, 3.63 + 0.01, kMm);
    EXPECT_NEAR(guard.x2 - guard.x1, 43 * kDotAt3600, kMm);
}

TEST_F(BarcodeItems, UPCAEndDigitsStandOutsideOverLongBars)
{
    auto pDlg = Record(BARCODE_UPCA, "01234567890");
    pDlg->m_dWidthReduce = 0;
    auto pGroup = Build(*pDlg);
    const std::vector<MmRect> bars = Bars(Rects(*pGroup, *pDlg));
    const double x0 = 2.97, x = 0.33, yb = 25.93;
    for (const MmRect& bar : bars) {
        const long dModule = std::lround((bar.x1 - x0) / x);
        const bool bOuterDigit = (dModule >= 3 && dModule < 10) || (dModule >= 85 && dModule < 92);
        const bool bGuard = dModule < 3 || (dModule >= 45 && dModule < 50) || dModule >= 92;
        EXPECT_NEAR(yb - bar.y1, bOuterDigit || bGuard ? 24.5 : 22.85, kMm) << "bar at module " << dModule;
    }
    const std::vector<CTextItem*> texts = Texts(*pGroup);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(Characters(*texts[0]), "1234567890");
    EXPECT_EQ(Characters(*texts[1]), "0");
    EXPECT_EQ(Characters(*texts[2]), "5");
    EXPECT_EQ(texts[1]->m_LineEnv.m_SimpleFont.GetXSize(), DefaultFontQuarterPoints(9)) << "outside characters are 9 points";
}

TEST_F(BarcodeItems, MarksAndLinesSitWhereTheyBelong)
{
    // ISBN with ">": its glyph ends one module before the right end of the quiet zone.
    auto pIsbn = Record(BARCODE_TYPE_ISBN, "978030640615");
    pIsbn->m_bAddMark = TRUE;
    pIsbn->m_strISBN = "030-640-615";
    pIsbn->m_cISBNCheck = '7';
    auto pGroup = Build(*pIsbn);
    std::vector<CTextItem*> texts = Texts(*pGroup);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(Characters(*texts[2]), ">");
    const std::vector<MmRect> mark = GlyphBoxes(texts[2]);
    ASSERT_EQ(mark.size(), 1u);
    EXPECT_NEAR(mark[0].x2, 37.29 - 0.33, 1e-3);
    EXPECT_EQ(Characters(*texts[3]), "ISBN 030-640-615-7");
    // The line is centred over the 95 modules of the symbol, F above the bars.
    const CFPoint line = TextOrigin(texts[3]);
    EXPECT_NEAR(line.y, 25.93 + 12 / barcode::POINTS_PER_MILLIMETRE, 1e-3);
    const double dLineWidth = texts[3]->GetTextSize().cx * 25.3995 / 742;
    EXPECT_NEAR(line.x + dLineWidth / 2, 3.63 + 95 * 0.33 / 2, 0.05);

    // ISSN with ">", a title and a label.
    auto pIssn = Record(BARCODE_TYPE_ISSN, "977123456700", "13");
    pIssn->m_dWidthReduce = 0;
    pIssn->m_bAddMark = TRUE;
    pIssn->m_bTitle = TRUE;
    std::strcpy(pIssn->m_szLabel, "Plate 7");
    pGroup = Build(*pIssn);
    texts = Texts(*pGroup);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(Characters(*texts[2]), "13>");
    EXPECT_EQ(Characters(*texts[3]), "ISSN " + std::string(pIssn->m_strISSN.str()));
    EXPECT_EQ(Characters(*texts[4]), "M 100  B 0");
    EXPECT_EQ(Characters(*texts[5]), "Plate 7");
    const double dLine = 12 / barcode::POINTS_PER_MILLIMETRE;
    const CFPoint title = TextOrigin(texts[4]);
    EXPECT_NEAR(title.x, 3.63, 1e-6);
    EXPECT_NEAR(title.y, 25.93 + dLine * 2 / 3 + dLine, 1e-6);
    const CFPoint label = TextOrigin(texts[5]);
    EXPECT_NEAR(label.y, 25.93 + dLine * 2 / 3 * 2 + dLine, 1e-6);
    // The box holds the lines above the symbol; the add-on widens it by 27 modules.
    const std::vector<MmRect> rects = Rects(*pGroup, *pIssn);
    ExpectRect(rects[0], 0, 0, 37.29 + 27 * 0.33, 26.26 + dLine * 2 / 3 * 2 + dLine, "ISSN box");
}

TEST_F(BarcodeItems, DigitsFillTheTextRegionUnderTheBars)
{
    // EAN-13's digits hang from T9 below the bar tops down to the box's bottom edge: 2.75 mm at
    // magnification 1, which the stand-in's digits fill, within the quarter point its size is
    // cut to.
    for (double dScale : {0.8, 1.0, 2.0}) {
        SCOPED_TRACE(dScale);
        auto pDlg = Record(BARCODE_EAN13, "400638133393");
        pDlg->m_dScale = dScale;
        auto pGroup = Build(*pDlg);
        double dTallest = 0;
        for (const MmRect& glyph : GlyphBoxes(Texts(*pGroup)[0]))
            dTallest = std::max(dTallest, glyph.y2 - glyph.y1);
        const double dRegion = dScale * (25.93 - 23.18);
        EXPECT_LE(dTallest, dRegion);
        EXPECT_GT(dTallest, 0.95 * dRegion);
    }
}

namespace {

// A symbol of every type that has readable text; the book numbers carry ">" after the symbol
// (the ISBN's at the end of the right quiet zone, close to the end guard); the eights fill the
// whole digit cell.
struct TextCase {
    int nType;
    std::string data, addOn;
};
const TextCase kTextCases[] = {
    {BARCODE_UPCA, "01234567890", ""},      {BARCODE_UPCE, "123456", ""},
    {BARCODE_EAN13, "400638133393", ""},    {BARCODE_EAN8, "9638507", ""},
    {BARCODE_ITF, "12345678", ""},          {BARCODE_ITF14, "1540014128876", ""},
    {BARCODE_CODE39, "CODE-39", ""},        {BARCODE_CODABAR, "40156-$:/.+", ""},
    {BARCODE_CODE93, "TEST93", ""},         {BARCODE_TYPE_ISBN, "978030640615", ""},
    {BARCODE_TYPE_ISSN, "977123456700", "13"}, {BARCODE_EAN13, "888888888888", ""},
};

} // namespace

class BarcodeTextCases : public BarcodeItems {
protected:
    // Each text case built at magnifications 0.8, 1 and 2, the book numbers with their mark.
    template <class Check>
    static void ForEachTextCase(Check check)
    {
        for (double dScale : {0.8, 1.0, 2.0}) {
            for (const TextCase& c : kTextCases) {
                SCOPED_TRACE(c.data + " at " + std::to_string(dScale));
                auto pDlg = Record(c.nType, c.data, c.addOn);
                pDlg->m_dScale = dScale;
                pDlg->m_bAddMark = c.nType == BARCODE_TYPE_ISSN || c.nType == BARCODE_TYPE_ISBN;
                auto pGroup = Build(*pDlg);
                check(c, *pDlg, *pGroup);
            }
        }
    }
};

TEST_F(BarcodeTextCases, TextInkBoundsAreTheCurvesOwnToTheBit)
{
    // The builder aligns by the outlines' bounds without making curves: every text it places,
    // at every magnification, has the same bounds walked as made into curves.
    ForEachTextCase([](const TextCase&, CPBarCodeDlg&, CGroupItem& group) {
        for (CTextItem* pText : Texts(group)) {
            std::unique_ptr<CGItem> pCurves(pText->TurnIntoCurves());
            CFRect got;
            ASSERT_EQ(pText->GetCurvesBounds(got), pCurves != nullptr) << Characters(*pText);
            if (!pCurves)
                continue;
            const CFRect want = pCurves->GetBoundRect(TRUE);
            EXPECT_EQ(got.left, want.left) << Characters(*pText);
            EXPECT_EQ(got.top, want.top) << Characters(*pText);
            EXPECT_EQ(got.right, want.right) << Characters(*pText);
            EXPECT_EQ(got.bottom, want.bottom) << Characters(*pText);
        }
    });
}

TEST_F(BarcodeTextCases, ReadableTextNeverTouchesABar)
{
    ForEachTextCase([](const TextCase& c, CPBarCodeDlg& dlg, CGroupItem& group) {
        const std::vector<MmRect> rects = Rects(group, dlg);
        const std::vector<MmRect> bars = Bars(rects);
        // The background as the builder laid it out, before the width reduction narrowed it.
        const MmRect box{0, 0, dlg.m_dTotalWidth, dlg.m_dTotalHeight, false};
        ASSERT_FALSE(rects[0].bForeground);
        int nGlyphs = 0;
        for (CTextItem* pText : Texts(group)) {
            for (const MmRect& glyph : GlyphBoxes(pText)) {
                ++nGlyphs;
                for (const MmRect& bar : bars)
                    EXPECT_FALSE(Overlap(glyph, bar)) << Characters(*pText) << " glyph " << glyph.x1 << ".." << glyph.x2 << " y " << glyph.y1 << ".." << glyph.y2 << " bar " << bar.x1 << ".." << bar.x2 << " y " << bar.y1 << ".." << bar.y2;
                // And no character reaches out of the background.
                EXPECT_TRUE(glyph.x1 >= box.x1 - kMm && glyph.x2 <= box.x2 + kMm && glyph.y1 >= box.y1 - kMm
                            && glyph.y2 <= box.y2 + kMm)
                    << Characters(*pText) << " glyph " << glyph.x1 << ".." << glyph.x2 << " y " << glyph.y1 << ".." << glyph.y2;
            }
        }
        EXPECT_GE(nGlyphs, int(c.data.size()));
    });
    // Code 128: characters, digit pairs and the letters of control keywords; set keywords
    // print nothing.
    CPBarCodeDlg dlg(nullptr);
    barcodetest::EncodeCode128(dlg, {"(STARTC)", "12", "34", "(CODEA)", "A", "(HT)", "B"});
    ASSERT_TRUE(dlg.m_bValid);
    auto pGroup = Build(dlg);
    const std::vector<CTextItem*> texts = Texts(*pGroup);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(Characters(*texts[0]), "1234AHTB");
    const std::vector<MmRect> bars = Bars(Rects(*pGroup, dlg));
    for (const MmRect& glyph : GlyphBoxes(texts[0]))
        for (const MmRect& bar : bars)
            EXPECT_FALSE(Overlap(glyph, bar));
}

namespace {

// What a built barcode shows of its texts: each text's transform and cells, bit for bit, and
// the ink of each glyph as it is drawn.
std::string TextPicture(CGroupItem& group)
{
    std::string out;
    const auto add = [&out](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
    for (CTextItem* pText : Texts(group)) {
        const CFMatrix& m = pText->m_Matrix;
        for (const double d : {m.a, m.b, m.tx, m.c, m.d, m.ty})
            add(&d, sizeof d);
        CLockedCells cells(pText->m_hText);
        if (cells)
            add(cells.Get(), sizeof(TEXT) * size_t(pText->m_nTextLen));
        for (const MmRect& glyph : GlyphBoxes(pText))
            for (const double d : {glyph.x1, glyph.y1, glyph.x2, glyph.y2})
                add(&d, sizeof d);
    }
    return out;
}

} // namespace

TEST_F(BarcodeItems, ReadableTextAfterOtherSizesAndFontsIsAsIfMadeFirst)
{
    // The glyphs' bounds, the short texts and the character widths kept from earlier barcodes
    // must never stand in for those of another size or font: each barcode, built after the
    // others, is the one built with nothing kept.
    struct Variant {
        int nType;
        const char* data;
        double dScale;
        const char* font;
    };
    const Variant variants[] = {
        {BARCODE_EAN13, "400638133393", 1.0, barcode::DEFAULT_BARCODE_FONT},
        {BARCODE_EAN13, "400638133393", 2.0, barcode::DEFAULT_BARCODE_FONT},
        {BARCODE_EAN13, "400638133393", 1.0, "DejaVu Sans"},
        {BARCODE_UPCA, "01234567890", 0.8, "DejaVu Sans"},
        {BARCODE_UPCA, "01234567890", 0.8, barcode::DEFAULT_BARCODE_FONT},
        {BARCODE_EAN13, "400638133393", 1.0, barcode::DEFAULT_BARCODE_FONT},
    };
    const auto picture = [](const Variant& v) {
        auto pDlg = Record(v.nType, v.data);
        pDlg->m_dScale = v.dScale;
        std::strncpy(pDlg->m_szFontName, v.font, sizeof pDlg->m_szFontName - 1);
        auto pGroup = Build(*pDlg);
        return TextPicture(*pGroup);
    };
    std::vector<std::string> warm;
    for (const Variant& v : variants)
        warm.push_back(picture(v));
    EXPECT_GT(CGlyphBoundsCache::Shared().GetCount(), 0u);
    EXPECT_GT(CShortTextTypesets::Shared().GetCount(), 0u);
    EXPECT_GT(CKeptCharWidths::Shared().GetCount(), 0u);
    for (size_t i = 0; i < std::size(variants); ++i) {
        CGlyphBoundsCache::Shared().Clear();
        CShortTextTypesets::Shared().Clear();
        CKeptCharWidths::Shared().Clear();
        EXPECT_EQ(warm[i], picture(variants[i])) << "variant " << i;
    }
    // Not one picture for all: size and font move the ink.
    EXPECT_NE(warm[0], warm[1]);
    EXPECT_NE(warm[0], warm[2]);
    EXPECT_NE(warm[3], warm[4]);
    EXPECT_EQ(warm[0], warm[5]);
}
