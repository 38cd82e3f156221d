// The Fill with Lines dialog through the dialog driver, on a view with selected outlines: which
// figure bounds the outer region, the result tree, the line counts and first lines, the
// background and Exchange, refused gaps that keep the dialog open, the profile keys as written
// and read back, and the pattern as Ghostscript paints it.
#include "Dudoviza/dialogs/interlacelinedlg.h"
#include "Dudoviza/generators/linefill.h"
#include "Dudoviza/dialogs/poutlinedlg.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/output/writertext.h"
#include "tests/shell/drawingviewfixture.h"
#include "tests/support/commalocale.h"
#include "tests/support/ghostscript.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using platform::ui::ChooseComboItem;
using platform::ui::EnterText;

namespace {

constexpr double kFillPitchOneMM = 2.8347014705014;

CPolyLine* FillSquares(std::initializer_list<CFRect> squares)
{
    auto* pPath = new CPolyLine;
    for (const CFRect& r : squares) {
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(r.left, r.top), PL_MOVETO));
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(r.right, r.top), PL_LINETO));
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(r.right, r.bottom), PL_LINETO));
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(r.left, r.bottom), PL_LINETO));
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(r.left, r.bottom), PL_CLOSEFIGURE));
    }
    return pPath;
}

int FillFigureCount(CGItem* pItem)
{
    CPath path;
    pItem->GetPath(path);
    return static_cast<int>(path.m_FigureArray.GetSize());
}

CGItem* FillChild(CGroupItem* pGroup, int n)
{
    const POSITION pos = pGroup->FindChildIndex(n);
    return pos != nullptr ? pGroup->GetItemAt(pos).m_pItem : nullptr;
}

// The lines group a clip container clips.
CGroupItem* FillLines(CGItem* pClip)
{
    auto* pContainer = dynamic_cast<CGClipItem*>(pClip);
    if (pContainer == nullptr || pContainer->m_ClippedItems.GetCount() != 1)
        return nullptr;
    return dynamic_cast<CGroupItem*>(pContainer->m_ClippedItems.GetHead());
}

// The two ends of a line of the pattern.
std::pair<CFPoint, CFPoint> FillLineEnds(CGItem* pItem)
{
    auto* pLine = dynamic_cast<CPolyLine*>(pItem);
    if (pLine == nullptr || pLine->m_PointList.GetCount() != 2)
        return {};
    return {pLine->m_PointList.GetHead(), pLine->m_PointList.GetTail()};
}

::testing::AssertionResult FillAt(const CFPoint& p, double x, double y)
{
    if (p.x == x && p.y == y)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") is not (" << x << ", " << y << ")";
}

// The section's lines as the profile file holds them.
std::string FillSectionText()
{
    const std::string text = testsupport::ReadFileBytes(static_cast<LPCTSTR>(platform::AppProfile().GetPath()));
    const size_t start = text.find(std::string("[") + kInterlaceSection + "]");
    if (start == std::string::npos)
        return "";
    const size_t end = text.find("\n[", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

class FillWithLinesDialog : public drawingviewtest::DrawingView {
protected:
    void SetUp() override
    {
        DrawingView::SetUp();
        platform::SetLanguage(platform::Language::English);
        ClearSection();
    }
    void TearDown() override
    {
        ClearSection();
        platform::UseLocaleLanguage();
        DrawingView::TearDown();
    }
    static void ClearSection() { platform::AppProfile().WriteProfileString(kInterlaceSection, nullptr, nullptr); }

public:
    void Select(CGItem* pItem)
    {
        Drawing()->AddItem(pItem);
        Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
    }

protected:
    INT_PTR Run(const std::function<void(CWnd*)>& act, UINT nButton = IDOK)
    {
        CInterlaceLineDlg dialog(m_pView);
        m_driver.AnswerDialog([&](CWnd* p) {
            act(p);
            m_driver.ClickButton(p, nButton);
        });
        return dialog.DoModal();
    }
    // OK with both gaps typed.
    INT_PTR RunWithGaps(const char* pszH, const char* pszV, const std::function<void(CWnd*)>& more = {})
    {
        return Run([&](CWnd* p) {
            EnterText(m_driver, p, IDC_INTERLACE_HSPACE, pszH);
            EnterText(m_driver, p, IDC_INTERLACE_VSPACE, pszV);
            if (more)
                more(p);
        });
    }
    CGroupItem* Result() { return dynamic_cast<CGroupItem*>(Item(ItemCount() - 1)); }
};

} // namespace

TEST_F(FillWithLinesDialog, TheOuterFigureTheClipPathsAndTheLinesFollowTheFigures)
{
    struct Case {
        const char* pszName;
        std::function<void(FillWithLinesDialog*)> select;
        CFRect rcUnion;
        int nOuterFigures; // in the outer clip path
        CFRect rcInner;    // the bounds of the inner clip path
    };
    const Case cases[] = {
        // A square with a square hole: the outer square bounds the ring, the hole is inner.
        {"hole",
         [](FillWithLinesDialog* t) {
             t->Select(FillSquares({CFRect(100, 100, 300, 300), CFRect(150, 150, 250, 250)}));
         },
         CFRect(100, 100, 300, 300), 2, CFRect(150, 150, 250, 250)},
        // Two squares side by side, one a little higher: neither spans both, so the rectangle
        // around them is added.
        {"side by side",
         [](FillWithLinesDialog* t) {
             t->Select(new CRectangle(CFPoint(100, 100), CFPoint(200, 200), 0.0));
             t->Select(new CRectangle(CFPoint(250, 120), CFPoint(350, 220), 0.0));
         },
         CFRect(100, 100, 350, 220), 3, CFRect(100, 100, 350, 220)},
        // Side by side at one height: the union is no taller than the first, which stays the
        // outer figure; nothing is added.
        {"side by side, level",
         [](FillWithLinesDialog* t) {
             t->Select(new CRectangle(CFPoint(100, 100), CFPoint(200, 200), 0.0));
             t->Select(new CRectangle(CFPoint(250, 100), CFPoint(350, 200), 0.0));
         },
         CFRect(100, 100, 350, 200), 2, CFRect(250, 100, 350, 200)},
        // 100 x 10 then 10 x 100: the second is not both wider and taller than the first, and
        // the union is no wider than the first, so the first bounds the outer region as it is.
        {"100 x 10, 10 x 100",
         [](FillWithLinesDialog* t) {
             t->Select(new CRectangle(CFPoint(100, 100), CFPoint(200, 110), 0.0));
             t->Select(new CRectangle(CFPoint(100, 100), CFPoint(110, 200), 0.0));
         },
         CFRect(100, 100, 200, 200), 2, CFRect(100, 100, 110, 200)},
        {"10 x 100, 100 x 10",
         [](FillWithLinesDialog* t) {
             t->Select(new CRectangle(CFPoint(100, 100), CFPoint(110, 200), 0.0));
             t->Select(new CRectangle(CFPoint(100, 100), CFPoint(200, 110), 0.0));
         },
         CFRect(100, 100, 200, 200), 2, CFRect(100, 100, 200, 110)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Drawing()->m_SelectedList.RemoveAllSelected();
        c.select(this);
        const int nItemsBefore = ItemCount();
        const INT_PTR nSelected = Drawing()->m_SelectedList.GetCount();
        // Lines of width 0 and no stored gaps: 1.0 mm, a pitch of 2.8347... points.
        ClearSection();
        platform::AppProfile().WriteProfileString(kInterlaceSection, kInterlaceKeyHWidth, "0");
        platform::AppProfile().WriteProfileString(kInterlaceSection, kInterlaceKeyVWidth, "0");
        ASSERT_EQ(Run([](CWnd*) {}), IDOK);
        ASSERT_EQ(ItemCount(), nItemsBefore + 1);
        CGroupItem* pResult = Result();
        ASSERT_NE(pResult, nullptr);
        ASSERT_EQ(pResult->GetCount(), 2);
        auto* pOuter = dynamic_cast<CGClipItem*>(FillChild(pResult, 0));
        auto* pInner = dynamic_cast<CGClipItem*>(FillChild(pResult, 1));
        ASSERT_NE(pOuter, nullptr);
        ASSERT_NE(pInner, nullptr);
        EXPECT_EQ(FillFigureCount(pOuter->m_pClipPath), c.nOuterFigures);
        EXPECT_EQ(pOuter->m_nClipRule, 1);
        CPath inner;
        pInner->m_pClipPath->GetPath(inner);
        const CFRect rcInner = inner.GetBoundRect();
        EXPECT_DOUBLE_EQ(rcInner.left, c.rcInner.left);
        EXPECT_DOUBLE_EQ(rcInner.right, c.rcInner.right);
        EXPECT_DOUBLE_EQ(rcInner.top, c.rcInner.top);
        EXPECT_DOUBLE_EQ(rcInner.bottom, c.rcInner.bottom);

        // Vertical lines in the outer region, horizontal ones in the inner; each family from
        // 10 points before the union while less than 10 points past it, one pitch apart.
        CGroupItem* pVertical = FillLines(pOuter);
        CGroupItem* pHorizontal = FillLines(pInner);
        ASSERT_NE(pVertical, nullptr);
        ASSERT_NE(pHorizontal, nullptr);
        const CFRect& u = c.rcUnion;
        EXPECT_EQ(pVertical->GetCount(), static_cast<int>(std::ceil((u.Width() + 20) / kFillPitchOneMM)));
        EXPECT_EQ(pHorizontal->GetCount(), static_cast<int>(std::ceil((u.Height() + 20) / kFillPitchOneMM)));
        const auto [v0a, v0b] = FillLineEnds(FillChild(pVertical, 0));
        EXPECT_TRUE(FillAt(v0a, u.left - 10, u.top - 10));
        EXPECT_TRUE(FillAt(v0b, u.left - 10, u.bottom + 10));
        const auto [v1a, v1b] = FillLineEnds(FillChild(pVertical, 1));
        EXPECT_DOUBLE_EQ(v1a.x, u.left - 10 + kFillPitchOneMM);
        const auto [h0a, h0b] = FillLineEnds(FillChild(pHorizontal, 0));
        EXPECT_TRUE(FillAt(h0a, u.left - 10, u.top - 10));
        EXPECT_TRUE(FillAt(h0b, u.right + 10, u.top - 10));
        const auto [hLastA, hLastB] = FillLineEnds(FillChild(pHorizontal, pHorizontal->GetCount() - 1));
        EXPECT_LT(hLastA.y, u.bottom + 10);
        EXPECT_GE(hLastA.y + kFillPitchOneMM, u.bottom + 10);
        // No colour stored: model 1 with zero components.
        auto* pLine = dynamic_cast<CPolyLine*>(FillChild(pHorizontal, 0));
        ASSERT_NE(pLine, nullptr);
        EXPECT_EQ(pLine->m_LineCharacter.m_dWidth, 0.0);
        EXPECT_EQ(pLine->m_LineCharacter.m_Color.nModel, COLOR_MODEL_RGB);
        EXPECT_EQ(pLine->m_LineCharacter.m_Color.GetCachedRGB(), RGB(0, 0, 0));
        // The selected objects are left as they were and stay selected.
        EXPECT_EQ(Drawing()->m_SelectedList.GetCount(), nSelected);
    }
}

TEST_F(FillWithLinesDialog, ExchangeSwapsTheFamiliesAndABackgroundTakesTheStoredColour)
{
    Select(FillSquares({CFRect(100, 100, 300, 300), CFRect(150, 150, 250, 250)}));
    const struct {
        int nChoice;
        bool bBackground;
    } cases[] = {{kInterlaceBackEmpty, false}, {kInterlaceBackPrevious, true}, {kInterlaceBackNew, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nChoice);
        platform::AppProfile().WriteProfileString(kInterlaceSection, kInterlaceKeyBackColor, "1,10,20,30,0,");
        ASSERT_EQ(Run([&](CWnd* p) {
                      m_driver.ClickButton(p, IDC_INTERLACE_EXCHANGE);
                      // A new colour not picked after all: the stored one stays.
                      if (c.nChoice == kInterlaceBackNew)
                          m_driver.AnswerDialog(IDCANCEL);
                      ChooseComboItem(p, IDC_INTERLACE_BACKCOLOR, c.nChoice);
                  }),
                  IDOK);
        CGroupItem* pResult = Result();
        ASSERT_NE(pResult, nullptr);
        ASSERT_EQ(pResult->GetCount(), c.bBackground ? 3 : 2);
        int n = 0;
        if (c.bBackground) {
            auto* pBack = dynamic_cast<CPolyLine*>(FillChild(pResult, n++));
            ASSERT_NE(pBack, nullptr);
            EXPECT_EQ(pBack->m_FillStruct.m_nKind, FILL_EVENODD);
            EXPECT_EQ(pBack->m_FillStruct.m_Color.GetCachedRGB(), RGB(10, 20, 30));
            CPath back;
            pBack->GetPath(back);
            ASSERT_EQ(back.m_FigureArray.GetSize(), 1);
            EXPECT_DOUBLE_EQ(back.GetBoundRect().Width(), 200.0);
        }
        // Exchanged: horizontal lines in the outer region, vertical ones in the hole.
        const auto [o0, o1] = FillLineEnds(FillChild(FillLines(FillChild(pResult, n)), 0));
        EXPECT_EQ(o0.y, o1.y);
        const auto [i0, i1] = FillLineEnds(FillChild(FillLines(FillChild(pResult, n + 1)), 0));
        EXPECT_EQ(i0.x, i1.x);
    }
    EXPECT_EQ(m_driver.Unanswered(), 0);
}

TEST_F(FillWithLinesDialog, GapsThatWouldNeverEndOrMakeTooManyLinesAreRefusedAndTheDialogStaysOpen)
{
    Select(FillSquares({CFRect(100, 100, 300, 300), CFRect(150, 150, 250, 250)}));
    const int nItemsBefore = ItemCount();
    platform::AppProfile().WriteProfileString(kInterlaceSection, kInterlaceKeyHWidth, "0");
    platform::AppProfile().WriteProfileString(kInterlaceSection, kInterlaceKeyVWidth, "0");
    const std::string strStored = FillSectionText();
    const struct {
        const char* pszH;
        const char* pszV;
        const char* pszMessage;
    } cases[] = {
        {"0", "1", "greater than 0"},   // with width 0 the pitch is 0: the lines would never end
        {"1", "-2", "greater than 0"},  // a negative pitch
        {"0.0005", "1", "100000"},      // 220 points in 0.0014-point steps: over 100,000 lines
        {"1", "1x", "number"},          // no number: the class library's own message
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszH) + " " + c.pszV);
        m_driver.ClearTranscript();
        const INT_PTR nResult = Run(
            [&](CWnd* p) {
                EnterText(m_driver, p, IDC_INTERLACE_HSPACE, c.pszH);
                EnterText(m_driver, p, IDC_INTERLACE_VSPACE, c.pszV);
                m_driver.AnswerMessageBox(IDOK);
                m_driver.ClickButton(p, IDOK);
                // The dialog, then one message.
                ASSERT_EQ(m_driver.Transcript().size(), 2u);
                EXPECT_EQ(m_driver.Transcript()[1].kind, platform::ui::ShownPrompt::MessageBox);
                EXPECT_NE(std::string(m_driver.Transcript()[1].strText).find(c.pszMessage), std::string::npos)
                    << m_driver.Transcript()[1].strText;
            },
            IDCANCEL);
        // OK did not end it: Cancel did.
        EXPECT_EQ(nResult, IDCANCEL);
        EXPECT_EQ(ItemCount(), nItemsBefore);
        EXPECT_EQ(FillSectionText(), strStored);
    }
    // 100,000 lines in a family are allowed, one more is not.
    LineFillStyle style;
    style.dHSpaceMM = 0.0;
    style.dVSpaceMM = 1.0;
    style.horizontal.m_dWidth = 1.0;
    EXPECT_EQ(CheckLineFill(CFRect(0, 0, 10, 100000 - 20), style), kLineFillAccepted);
    EXPECT_EQ(CheckLineFill(CFRect(0, 0, 10, 100000 - 19.5), style), kLineFillTooManyLines);
}

namespace {

// One OK that sets every kind of value, the section compared byte for byte, then a second
// dialog that reads them back.
void FillProfileRoundTrip(platform::ui::CTestDriver& driver,
                          const std::function<INT_PTR(const std::function<void(CWnd*)>&)>& run)
{
    platform::AppProfile().WriteProfileString(kInterlaceSection, kInterlaceKeyBackColor, "2,1,2,3,4,");
    ASSERT_EQ(run([&](CWnd* p) {
                  EnterText(driver, p, IDC_INTERLACE_HSPACE, "0.29");
                  EnterText(driver, p, IDC_INTERLACE_VSPACE, "2.25");
                  driver.AnswerDialog([&](CWnd* pStroke) {
                      EnterText(driver, pStroke, IDC_OUTLINE_WIDTH, "0.5");
                      driver.ClickButton(pStroke, IDOK);
                  });
                  driver.ClickButton(p, IDC_INTERLACE_HLINE);
              }),
              IDOK);
    // Gaps are truncated: 0.29 mm is 28999.99... hundred-thousandths. Widths never stored are
    // a new line's (0.01 mm), so that a first fill shows its lines.
    EXPECT_EQ(FillSectionText(), "[InterlaceLine Dialog]\n"
                                 "底色=2,1,2,3,4,\n"
                                 "水平线颜色=1,0,0,0,0,\n"
                                 "水平线线宽=1.417351\n"
                                 "竖直线颜色=1,0,0,0,0,\n"
                                 "竖直线线宽=0.028347\n"
                                 "内框线颜色=1,0,0,0,0,\n"
                                 "内框线线宽=0.028347\n"
                                 "外框线颜色=1,0,0,0,0,\n"
                                 "外框线线宽=0.028347\n"
                                 "横线间隔=28999\n"
                                 "竖线间隔=225000\n");
    CInterlaceLineDlg back(nullptr);
    back.ExchangeSettings(FALSE);
    EXPECT_DOUBLE_EQ(back.m_HLineChar.m_dWidth, 1.417351);
    EXPECT_DOUBLE_EQ(back.m_fHSpace, 0.28999);
    EXPECT_DOUBLE_EQ(back.m_fVSpace, 2.25);
    EXPECT_EQ(back.m_BackColor.nModel, COLOR_MODEL_CMYK);
    EXPECT_EQ(back.m_BackColor.nValue[3], 4);
    // A stored negative gap is read as the unsigned number it is.
    platform::AppProfile().WriteProfileInt(kInterlaceSection, kInterlaceKeyVSpace, -100000);
    back.ExchangeSettings(FALSE);
    EXPECT_DOUBLE_EQ(back.m_fVSpace, 4294867296.0 / 100000.0);
}

} // namespace

TEST_F(FillWithLinesDialog, SettingsAreWrittenAsStoredAndReadBack)
{
    Select(FillSquares({CFRect(100, 100, 300, 300), CFRect(150, 150, 250, 250)}));
    FillProfileRoundTrip(m_driver, [&](const std::function<void(CWnd*)>& act) { return Run(act); });
    // The dialog shows what it read.
    Run(
        [&](CWnd* p) {
            EXPECT_EQ(m_driver.GetItemText(p, IDC_INTERLACE_HSPACE), "0.28999");
            EXPECT_EQ(platform::ui::GetCurSel(p, IDC_INTERLACE_BACKCOLOR), kInterlaceBackEmpty);
        },
        IDCANCEL);
}

TEST_F(FillWithLinesDialog, SettingsKeepTheirFormUnderAGermanLocale)
{
    testsupport::CommaLocale german(LC_ALL);
    if (!german.active())
        GTEST_SKIP() << "no German locale";
    Select(FillSquares({CFRect(100, 100, 300, 300), CFRect(150, 150, 250, 250)}));
    FillProfileRoundTrip(m_driver, [&](const std::function<void(CWnd*)>& act) { return Run(act); });
}

TEST_F(FillWithLinesDialog, GhostscriptPaintsOnlyHorizontalLinesInTheHoleAndOnlyVerticalOnesAroundIt)
{
    Select(FillSquares({CFRect(100, 100, 300, 300), CFRect(150, 150, 250, 250)}));
    CProfile& profile = platform::AppProfile();
    profile.WriteProfileString(kInterlaceSection, kInterlaceKeyHWidth, "1.0");
    profile.WriteProfileString(kInterlaceSection, kInterlaceKeyVWidth, "1.0");
    ASSERT_EQ(RunWithGaps("3", "3"), IDOK);
    CGroupItem* pResult = Result();
    ASSERT_NE(pResult, nullptr);

    constexpr int kSize = 400;
    testsupport::TempDir dir;
    const std::string page = testsupport::PostScriptProlog() +
                             outputtest::WriterText([&](CPSExport& e, CFile* f) { pResult->OutputPS(f, 0, &e); }) +
                             "\nshowpage\n";
    const std::vector<unsigned char> grey = testsupport::RenderGrey(dir, page, kSize, kSize);
    ASSERT_EQ(grey.size(), size_t(kSize) * kSize);
    // Document y is up, pixel rows go down.
    const auto dark = [&](int x, int y) { return grey[size_t(kSize - 1 - y) * kSize + x] < 128; };
    // Inside the hole, away from its outline: each row is all dark or all light.
    int nDarkRows = 0;
    for (int y = 155; y <= 245; ++y) {
        int nDark = 0;
        for (int x = 155; x <= 245; ++x)
            nDark += dark(x, y);
        EXPECT_TRUE(nDark == 0 || nDark == 91) << y << ": " << nDark;
        nDarkRows += nDark == 91;
    }
    EXPECT_GE(nDarkRows, 9);
    // In the ring left of the hole: each column is all dark or all light.
    int nDarkColumns = 0;
    for (int x = 105; x <= 145; ++x) {
        int nDark = 0;
        for (int y = 105; y <= 295; ++y)
            nDark += dark(x, y);
        EXPECT_TRUE(nDark == 0 || nDark == 191) << x << ": " << nDark;
        nDarkColumns += nDark == 191;
    }
    EXPECT_GE(nDarkColumns, 4);
    // Nothing outside the outer square.
    for (int x = 0; x < kSize; x += 7)
        EXPECT_FALSE(dark(x, 320)) << x;
}
