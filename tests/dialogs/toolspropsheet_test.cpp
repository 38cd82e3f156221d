// The tool settings sheet through the dialog driver: its pages and captions, the polygon
// page's vertex rules and its preview judged pixel by pixel against corners computed here,
// the spiral and freehand pages' arrows and limits, the counts that would harm the tools or
// the preview held in bounds, and the profile keys the pages write.
#include "Dudoviza/dialogs/polygonpreview.h"
#include "Dudoviza/dialogs/toolspropsheet.h"
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using platform::ui::CTestDriver;
using platform::ui::DialogItem;
using platform::ui::EnterText;
using platform::ui::StepSpin;

namespace {

// Coordinates are kept as doubles, because corners and points along a stroke seldom fall on whole
// pixels. InkNear does the rounding.
struct Pixel {
    double x;
    double y;
};

// Each test gets a profile file of its own in a temporary directory, so the pages open on their
// defaults and the saved keys can be read back byte for byte. Run opens the sheet, hands the shown
// page to the test's lambda and returns how the sheet ended.
class ToolsSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetLanguage(platform::Language::English);
        platform::SetAppProfilePath(CString(m_dir.file("Vellumet.ini")));
    }
    void TearDown() override
    {
        platform::SetAppProfilePath(CString());
        platform::UseLocaleLanguage();
    }
    // Runs the sheet on a page; act gets the page shown first and should end the sheet.
    INT_PTR Run(CToolsPropSheet& sheet, int nPage, const std::function<void(CWnd* pSheet, CWnd* pPage)>& act)
    {
        // The page is chosen before DoModal so that the sheet opens on it. Passing act by
        // reference is fine, because the lambda is called before Run returns.
        sheet.SetActivePage(nPage);
        m_driver.AnswerDialog([&](CWnd* p) { act(p, sheet.GetActivePage()); });
        return sheet.DoModal();
    }
    void ClickOk(CWnd* pSheet) { platform::ui::ClickButtonWithMouse(m_driver, pSheet, IDOK); }
    std::string Text(CWnd* pPage, int nID) { return std::string(m_driver.GetItemText(pPage, nID)); }

    // The preview as drawn, and the area its figures are laid in.
    QImage Preview(CWnd* pPage, CRect& rcArea)
    {
        // The preview is found by its control id and its client area is shrunk by 4 pixels a side.
        // That margin has to equal the one the page draws with, or the computed corners miss the
        // strokes.
        CWnd* pArea = DialogItem(pPage, IDC_POLYGON_PREVIEW);
        pArea->GetClientRect(&rcArea);
        rcArea.DeflateRect(4, 4);
        return m_driver.SurfaceImage(pArea);
    }

    testsupport::TempDir m_dir;
    CTestDriver m_driver;
};

// Corner k of a regular n-gon in the area: the middle of the top edge turned about the
// middle by k steps of 2π / n (clockwise on the screen, y growing downwards).
Pixel Corner(const CRect& rc, int n, double k)
{
    // The sum is halved as integers before it becomes a double, so edges 4 and 97 give 50 and not
    // 50.5. Centre does the same, which keeps both on one middle.
    const double cx = (rc.left + rc.right) / 2;
    const double cy = (rc.top + rc.bottom) / 2;
    // The radius is the distance from the middle to the top edge, so the figure fits the height.
    // With n = 4, corner 0 is at the top and corner 1 is at cx + r, cy. Steps beyond n wrap round
    // by the sine and cosine, so callers may pass k + 1 or k + 2 freely.
    const double r = cy - rc.top;
    const double a = k * 2.0 * std::numbers::pi / n;
    return {cx + r * std::sin(a), cy - r * std::cos(a)};
}

Pixel Middle(const Pixel& a, const Pixel& b)
{
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

Pixel Centre(const CRect& rc)
{
    return {double((rc.left + rc.right) / 2), double((rc.top + rc.bottom) / 2)};
}

// Lines are drawn smoothed: a pixel this dark or darker is ink.
constexpr int kInkGray = 160;

// Whether an inked pixel lies within 2 pixels of the point.
bool InkNear(const QImage& image, const Pixel& p)
{
    // The search covers a 5 by 5 square, which absorbs rounding and smoothed edges. Pixels outside
    // the image are skipped, so a corner near the border can be asked for.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int x = int(std::lround(p.x)) + dx, y = int(std::lround(p.y)) + dy;
            if (image.valid(x, y) && qGray(image.pixel(x, y)) < kInkGray)
                return true;
        }
    }
    return false;
}

// The corners of the figure joined, point to point, are inked; the places listed as empty
// are not.
void ExpectStrokes(const QImage& image, const std::vector<std::pair<Pixel, Pixel>>& strokes,
                   const std::vector<Pixel>& empty, const std::string& what)
{
    for (const auto& [a, b] : strokes) {
        EXPECT_TRUE(InkNear(image, a)) << what << " corner " << a.x << "," << a.y;
        // Testing the quarter points as well as the corner tells a drawn line from two marked
        // ends. The far end b is not tested here; in a closed figure it is the start of another
        // stroke.
        for (const double t : {0.25, 0.5, 0.75}) {
            const Pixel q{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
            EXPECT_TRUE(InkNear(image, q)) << what << " stroke at " << q.x << "," << q.y;
        }
    }
    // A place counts as empty when its whole 5 by 5 square has no ink, so callers must choose
    // points well away from any expected stroke.
    for (const Pixel& p : empty)
        EXPECT_FALSE(InkNear(image, p)) << what << " empty at " << p.x << "," << p.y;
}

} // namespace

TEST_F(ToolsSheet, PagesCaptionsAndTheFirstPageFollowTheCaller)
{
    CToolsPropSheet sheet(0, nullptr, 0);
    std::vector<std::string> tabs;
    bool bApply = true;
    int nActive = -1;
    Run(sheet, kToolsPageSpiral, [&](CWnd* pSheet, CWnd*) {
        nActive = sheet.GetActiveIndex();
        auto* pTabs = static_cast<CTabCtrl*>(DialogItem(pSheet, AFX_IDC_TAB_CONTROL));
        for (int i = 0; i < pTabs->GetItemCount(); ++i) {
            char sz[64] = "";
            TCITEM item;
            // GetItem fills in what the mask asks for, and copies the caption into the buffer
            // given by pszText, no more than cchTextMax characters.
            item.mask = TCIF_TEXT;
            item.pszText = sz;
            item.cchTextMax = sizeof sz;
            pTabs->GetItem(i, &item);
            tabs.push_back(sz);
        }
        bApply = pSheet->GetDlgItem(ID_APPLY_NOW) != nullptr;
        m_driver.ClickButton(pSheet, IDCANCEL);
    });
    EXPECT_EQ(nActive, kToolsPageSpiral);
    EXPECT_EQ(tabs, (std::vector<std::string>{"Rectangle", "Polygon", "Spiral Curves", "Free Hand"}));
    EXPECT_FALSE(bApply);
    EXPECT_EQ(m_driver.Transcript()[0].strTitle, "Tool Properties");
    // The pages must be found by class name in the runtime class table and be creatable without
    // arguments. CreateObject returns a new object that the caller deletes.
    for (const char* pszName :
         {"CRectToolPropPage", "CPolygonToolPropPage", "CSpiralToolPropPage", "CFreehandToolPropPage"}) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(pszName);
        ASSERT_NE(pClass, nullptr) << pszName;
        CObject* pPage = pClass->CreateObject();
        EXPECT_NE(dynamic_cast<CPropertyPage*>(pPage), nullptr) << pszName;
        delete pPage;
    }
}

// The plain polygon needs at least 3 vertices and the star at least 5. Typing 4 and choosing the
// star gives 5, going back to the polygon leaves it at 5, and three steps down give 4, 3 and 3
// again because the floor holds.
TEST_F(ToolsSheet, StarRaisesTheVertexCountWhichThePolygonKeepsAndTheArrowsLowerAgain)
{
    CToolsPropSheet sheet(0, nullptr, 0);
    std::vector<std::string> shown;
    std::vector<BOOL> sharpnessEnabled;
    Run(sheet, kToolsPagePolygon, [&](CWnd* pSheet, CWnd* pPage) {
        shown.push_back(Text(pPage, IDC_POLYGON_POINTNUM) + "/" + Text(pPage, IDC_POLYGON_SHARPNESS));
        // The sharpness field is live for the starlike kind alone among the two looked at here:
        // off on the opening plain polygon, on after the third button is clicked.
        sharpnessEnabled.push_back(platform::ui::IsItemEnabled(pPage, IDC_POLYGON_SHARPNESS));
        EnterText(m_driver, pPage, IDC_POLYGON_POINTNUM, "4");
        m_driver.ClickButton(pPage, IDC_POLYGON_STAR);
        shown.push_back(Text(pPage, IDC_POLYGON_POINTNUM));
        m_driver.ClickButton(pPage, IDC_POLYGON_PLAIN);
        shown.push_back(Text(pPage, IDC_POLYGON_POINTNUM));
        for (int i = 0; i < 3; ++i) {
            StepSpin(pPage, IDC_POLYGON_POINTNUM_SPIN, -1);
            shown.push_back(Text(pPage, IDC_POLYGON_POINTNUM));
        }
        m_driver.ClickButton(pPage, IDC_POLYGON_STARLIKE);
        sharpnessEnabled.push_back(platform::ui::IsItemEnabled(pPage, IDC_POLYGON_SHARPNESS));
        EnterText(m_driver, pPage, IDC_POLYGON_SHARPNESS, "130");
        // The focus leaves the sharpness field before its text is read; by then 130 must have
        // become 100, the upper limit.
        platform::ui::FocusItem(pPage, IDC_POLYGON_POINTNUM);
        shown.push_back(Text(pPage, IDC_POLYGON_SHARPNESS));
        ClickOk(pSheet);
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"5/50", "5", "5", "4", "3", "3", "100"}));
    EXPECT_EQ(sharpnessEnabled, (std::vector<BOOL>{FALSE, TRUE}));
    EXPECT_EQ(sheet.m_PolygonPage.m_nPointNum, 3);
    EXPECT_EQ(sheet.m_PolygonPage.m_nSharpness, 100);
    EXPECT_EQ(sheet.m_PolygonPage.m_nType, 2);
}

TEST_F(ToolsSheet, TypedVertexCountsAreHeldToWhatThePreviewAndTheToolTake)
{
    struct Case {
        const char* pszTyped;
        bool bStar;
        int nWhileTyping; // taken from the field's text as it changes
        int nAfterOk;
    };
    // The limits are 3 to 1000 for a polygon and from 5 for a star. The first text is beyond a
    // 32-bit int, so it is held to 1000 for the preview yet refused at OK, whereas 2000 is a valid
    // int and is quietly brought down to 1000.
    const Case cases[] = {
        {"99999999999", false, 1000, -1}, // no int: the range check refuses OK
        {"2000", false, 1000, 1000},
        {"-5", false, 3, 3},
        {"0", true, 5, 5},
        {"4", true, 5, 5},
    };
    for (const Case& c : cases) {
        // The transcript is cleared for each case, because the refused one counts its entries and
        // expects exactly the sheet and one message box.
        m_driver.ClearTranscript();
        CToolsPropSheet sheet(0, nullptr, 0);
        int nWhileTyping = 0;
        const INT_PTR nResult = Run(sheet, kToolsPagePolygon, [&](CWnd* pSheet, CWnd* pPage) {
            if (c.bStar)
                m_driver.ClickButton(pPage, IDC_POLYGON_STAR);
            EnterText(m_driver, pPage, IDC_POLYGON_POINTNUM, c.pszTyped);
            // The member is read before OK, which shows that the count is already limited at the
            // moment the text changes. The preview uses it right away, so an unlimited value must
            // not stay there even briefly.
            nWhileTyping = sheet.m_PolygonPage.m_nPointNum;
            // The preview is drawn from that count.
            CRect rc;
            EXPECT_FALSE(Preview(pPage, rc).isNull());
            if (c.nAfterOk < 0)
                m_driver.AnswerMessageBox(IDOK);
            // Enter in the field presses OK, which takes the page's values.
            m_driver.PressKey(DialogItem(pPage, IDC_POLYGON_POINTNUM), VK_RETURN);
            // After the refusal the sheet is still open, so it has to be cancelled or DoModal
            // would not return.
            if (c.nAfterOk < 0)
                m_driver.ClickButton(pSheet, IDCANCEL);
        });
        EXPECT_EQ(nWhileTyping, c.nWhileTyping) << c.pszTyped;
        if (c.nAfterOk < 0) {
            EXPECT_EQ(nResult, IDCANCEL) << c.pszTyped;
            ASSERT_EQ(m_driver.Transcript().size(), 2u) << c.pszTyped;
            EXPECT_EQ(m_driver.Transcript()[1].strText, "Please enter an integer.");
        } else {
            EXPECT_EQ(nResult, IDOK) << c.pszTyped;
            EXPECT_EQ(sheet.m_PolygonPage.m_nPointNum, c.nAfterOk) << c.pszTyped;
        }
        EXPECT_EQ(m_driver.Unanswered(), 0) << c.pszTyped;
    }
    EXPECT_EQ(ClampPolygonPointNum(-1, FALSE), 3);
    EXPECT_EQ(ClampPolygonPointNum(4, TRUE), 5);
    // The argument is wider than 32 bits on purpose. Cut down to an int, 2 to the power 40 would
    // be 0 and come out as 5 instead of the maximum.
    EXPECT_EQ(ClampPolygonPointNum(1LL << 40, TRUE), kPolygonMaxVertices);
}

TEST_F(ToolsSheet, PolygonPreviewDrawsTheCornersOfEachKind)
{
    struct Case {
        const char* pszWhat;
        int nKindButton;
        const char* pszVertices;
        const char* pszSharpness; // null: the field is left alone
    };
    const Case cases[] = {
        {"polygon 5", IDC_POLYGON_PLAIN, "5", nullptr},
        {"star 7/2", IDC_POLYGON_STAR, "7", nullptr},
        {"star 6", IDC_POLYGON_STAR, "6", nullptr},
        {"starlike 100", IDC_POLYGON_STARLIKE, "6", "100"},
        {"starlike 0", IDC_POLYGON_STARLIKE, "6", "0"},
    };
    for (const Case& c : cases) {
        CToolsPropSheet sheet(0, nullptr, 0);
        QImage image;
        CRect rc;
        Run(sheet, kToolsPagePolygon, [&](CWnd* pSheet, CWnd* pPage) {
            m_driver.ClickButton(pPage, c.nKindButton);
            EnterText(m_driver, pPage, IDC_POLYGON_POINTNUM, c.pszVertices);
            if (c.pszSharpness != nullptr) {
                EnterText(m_driver, pPage, IDC_POLYGON_SHARPNESS, c.pszSharpness);
                platform::ui::FocusItem(pPage, IDC_POLYGON_POINTNUM);
            }
            // Pending paints are run first, so that the picture shows the values just entered. It
            // has to be taken before Cancel, while the page's window still exists.
            m_driver.Pump();
            image = Preview(pPage, rc);
            m_driver.ClickButton(pSheet, IDCANCEL);
        });
        ASSERT_FALSE(image.isNull()) << c.pszWhat;
        const std::string what = c.pszWhat;
        const int n = std::atoi(c.pszVertices);
        std::vector<std::pair<Pixel, Pixel>> strokes;
        std::vector<Pixel> empty;
        const Pixel centre = Centre(rc);
        // At sharpness 100 the points between the corners lie on the straight edges, so the
        // starlike figure looks like the plain polygon and shares its expected strokes.
        if (what == "polygon 5" || what == "starlike 100") {
            for (int k = 0; k < n; ++k)
                strokes.push_back({Corner(rc, n, k), Corner(rc, n, k + 1)});
            empty.push_back(centre);
        } else if (what == "starlike 0") {
            for (int k = 0; k < n; ++k) {
                // At sharpness 0 the points between the corners fall into the middle. The figure
                // shrinks to spokes, and the middles of the outer edges must stay blank.
                strokes.push_back({Corner(rc, n, k), centre});
                empty.push_back(Middle(Corner(rc, n, k), Corner(rc, n, k + 1)));
            }
        } else {
            // {7/2} in one stroke, or two triangles for 6: every corner joined to the one two
            // steps on, never to its neighbour, and the middle left empty.
            for (int k = 0; k < n; ++k) {
                // The index may pass n: for seven corners, k = 6 joins corner 8, which is corner
                // 1. Following these steps gives 0, 2, 4, 6, 1, 3, 5 and back to 0 for seven, but
                // 0, 2, 4 and 1, 3, 5 for six.
                strokes.push_back({Corner(rc, n, k), Corner(rc, n, k + 2)});
                empty.push_back(Middle(Corner(rc, n, k), Corner(rc, n, k + 1)));
            }
            empty.push_back(centre);
        }
        ExpectStrokes(image, strokes, empty, what);
    }
}

TEST_F(ToolsSheet, SpiralAndFreehandPagesKeepTheirCountsInRange)
{
    CToolsPropSheet sheet(0, nullptr, 0);
    // Values set on the page objects before the sheet runs are what the pages show when they open.
    sheet.m_SpiralPage.m_RingNum = 1;
    sheet.m_SpiralPage.m_bClockwise = 0;
    sheet.m_FreehandPage.m_nAutoTrace = 4;
    std::vector<std::string> shown;
    int nCounterChecked = -1;
    Run(sheet, kToolsPageSpiral, [&](CWnd* pSheet, CWnd* pSpiral) {
        nCounterChecked = m_driver.GetCheck(pSpiral, IDC_SPIRAL_COUNTERCLOCKWISE);
        // One ring is the lower limit, so stepping down from 1 leaves 1.
        StepSpin(pSpiral, IDC_SPIRAL_RINGS_SPIN, -1);
        shown.push_back(Text(pSpiral, IDC_SPIRAL_RINGS));
        // The arrows count from the value last taken, not from what is typed.
        m_driver.SetItemText(pSpiral, IDC_SPIRAL_RINGS, "9");
        StepSpin(pSpiral, IDC_SPIRAL_RINGS_SPIN, +1);
        shown.push_back(Text(pSpiral, IDC_SPIRAL_RINGS));
        // A typed 0 would reach the spiral tool, which divides by it: it is one ring.
        EnterText(m_driver, pSpiral, IDC_SPIRAL_RINGS, "0");
        m_driver.ClickButton(pSpiral, IDC_SPIRAL_CLOCKWISE);

        platform::ui::ClickTab(m_driver, pSheet, AFX_IDC_TAB_CONTROL, kToolsPageFreehand);
        CWnd* pFreehand = sheet.GetActivePage();
        // The spiral field is read after the tab change: leaving the page has turned the typed 0
        // into 1.
        shown.push_back(Text(pSpiral, IDC_SPIRAL_RINGS));
        shown.push_back(Text(pFreehand, IDC_FREEHAND_AUTOTRACE));
        // This field is corrected while it is being typed in, so 15 already reads 10 without
        // leaving it. Ten is also where the up arrow stops, and the down arrow then gives 9.
        EnterText(m_driver, pFreehand, IDC_FREEHAND_AUTOTRACE, "15");
        shown.push_back(Text(pFreehand, IDC_FREEHAND_AUTOTRACE));
        StepSpin(pFreehand, IDC_FREEHAND_AUTOTRACE_SPIN, +1);
        shown.push_back(Text(pFreehand, IDC_FREEHAND_AUTOTRACE));
        StepSpin(pFreehand, IDC_FREEHAND_AUTOTRACE_SPIN, -1);
        shown.push_back(Text(pFreehand, IDC_FREEHAND_AUTOTRACE));
        ClickOk(pSheet);
    });
    EXPECT_EQ(nCounterChecked, BST_CHECKED);
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "1", "4", "10", "10", "9"}));
    EXPECT_EQ(sheet.m_SpiralPage.m_RingNum, 1u);
    EXPECT_EQ(sheet.m_SpiralPage.m_bClockwise, 1);
    EXPECT_EQ(sheet.m_FreehandPage.m_nAutoTrace, 9);
}

TEST_F(ToolsSheet, PagesWriteTheirProfileKeysExactly)
{
    // The key is written before the sheet is built, and the rectangle page then opens with its
    // concave button checked.
    platform::AppProfile().WriteProfileInt("矩形参数", "园角", 1);
    CToolsPropSheet sheet(0, nullptr, 0);
    sheet.m_SpiralPage.m_RingNum = 7;
    sheet.m_SpiralPage.m_bClockwise = 0;
    int nConcave = -1;
    Run(sheet, kToolsPageRectangle, [&](CWnd* pSheet, CWnd* pRect) {
        nConcave = m_driver.GetCheck(pRect, IDC_RECT_CONCAVE);
        m_driver.ClickButton(pRect, IDC_RECT_CONVEX);
        platform::ui::ClickTab(m_driver, pSheet, AFX_IDC_TAB_CONTROL, kToolsPagePolygon);
        m_driver.ClickButton(sheet.GetActivePage(), IDC_POLYGON_STAR);
        EnterText(m_driver, sheet.GetActivePage(), IDC_POLYGON_POINTNUM, "8");
        ClickOk(pSheet);
    });
    EXPECT_EQ(nConcave, BST_CHECKED);
    // The page took the new value 0, but the file compared below still says 1. OK updates the page
    // objects, and writing to the profile is left to SaveSettings, which is not called for the
    // rectangle page.
    EXPECT_EQ(sheet.m_RectPage.m_nRoundCorner, 0);
    sheet.m_SpiralPage.SaveSettings();
    sheet.m_PolygonPage.SaveSettings();
    // Sections appear in the order they were first written, so saving the polygon page before the
    // spiral one would change this text. The flag is stored as the word TRUE or FALSE and the
    // polygon's kind as a number, 1 for the star.
    EXPECT_EQ(testsupport::ReadFileBytes(m_dir.file("Vellumet.ini")), "[矩形参数]\n"
                                                                     "园角=1\n"
                                                                     "[CSpiralToolPropDlg]\n"
                                                                     "m_RingNum=7\n"
                                                                     "m_bClockwise=FALSE\n"
                                                                     "[CPolygonToolPropertyDlg]\n"
                                                                     "m_nSharpness=50\n"
                                                                     "m_nPointNum=8\n"
                                                                     "type=1\n");
    sheet.m_SpiralPage.m_bClockwise = 1;
    sheet.m_SpiralPage.SaveSettings();
    EXPECT_EQ(platform::AppProfile().GetProfileString("CSpiralToolPropDlg", "m_bClockwise", ""), "TRUE");
}
