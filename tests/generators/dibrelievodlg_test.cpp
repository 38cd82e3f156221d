// The image engine's dialogs driven through the test driver: what they offer, what they hand
// the generators, the unit switch of the widths, and the values they refuse.
#include "Dudoviza/generators/setimagelineprop.h"
#include "Dudoviza/generators/setimgrelievopropdlg.h"
#include "Dudoviza/generators/setmultilineprop.h"
#include "Dudoviza/generators/setnewoptodlg.h"
#include "outside/general/units.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

using platform::ui::CTestDriver;

namespace {

// Fixture that plays a modal dialog from start to end: Run queues a handler, the handler works the
// controls and presses OK, and the tests then read the result, the dialog's parameters and
// m_bStayedOpen. The helpers taking a CWnd* read live controls, so they belong inside the act
// callback.
class ImageDialogs : public ::testing::Test {
protected:
    // Runs the dialog: act drives it, then OK; a dialog that stays open is ended with Cancel.
    INT_PTR Run(CDialog& dialog, const std::function<void(CWnd*)>& act)
    {
        m_bStayedOpen = false;
        // Emptying the transcript here keeps LastMessage from returning a message left by an
        // earlier run in the same test.
        m_driver.ClearTranscript();
        // Queued before DoModal, which does not return until the dialog ends, so nothing after
        // that call could still work the controls.
        m_driver.AnswerDialog([&](CWnd* p) {
            act(p);
            m_driver.ClickButton(p, IDOK);
            // Still modal after OK means the dialog refused its input. It has to be ended here or
            // DoModal would not return, and IDCANCEL keeps the refusal distinct from an accepted
            // IDOK.
            if (p->ContinueModal()) {
                m_bStayedOpen = true;
                static_cast<CDialog*>(p)->EndDialog(IDCANCEL);
            }
        });
        return dialog.DoModal();
    }
    static std::string Caption(CWnd* p)
    {
        CString str;
        p->GetWindowText(str);
        return std::string(str);
    }
    std::string Text(CWnd* p, UINT nID) { return std::string(m_driver.GetItemText(p, nID)); }
    double Number(CWnd* p, UINT nID) { return std::atof(m_driver.GetItemText(p, nID)); }
    // The last message box's text.
    std::string LastMessage() const
    {
        // Searched from the newest entry back, skipping prompts of other kinds; with no message
        // box shown the result is an empty string.
        for (auto it = m_driver.Transcript().rbegin(); it != m_driver.Transcript().rend(); ++it)
            if (it->kind == platform::ui::ShownPrompt::MessageBox)
                return std::string(it->strText);
        return std::string();
    }

    CTestDriver m_driver;
    bool m_bStayedOpen = false;
};

// One typed value: it goes into field nID of a fresh dialog whose other edit fields are left
// alone, so bAccepted is the verdict on that value.
struct FieldCase {
    UINT nID;
    const char* pszValue;
    bool bAccepted;
};

} // namespace

TEST_F(ImageDialogs, ReliefDialogOffersItsDefaultsAndChecksItsRanges)
{
    CSetImgRelievoPropDlg first;
    ASSERT_EQ(Run(first,
                  [&](CWnd* p) {
                      EXPECT_EQ(Text(p, IDC_RELIEF_DEPTH), "5");
                      EXPECT_EQ(Text(p, IDC_RELIEF_LINESPACE), "3");
                      EXPECT_EQ(Text(p, IDC_RELIEF_POINTSPACE), "1");
                      EXPECT_EQ(m_driver.GetCheck(p, IDC_IMAGE_HORIZONTAL), BST_CHECKED);
                      EXPECT_EQ(m_driver.GetCheck(p, IDC_IMAGE_VERTICAL), BST_UNCHECKED);
                      m_driver.SetCheck(p, IDC_IMAGE_VERTICAL, BST_CHECKED);
                  }),
              IDOK);
    EXPECT_TRUE(first.GetParams().bVertical);
    // The fields take less than their arrows reach.
    const FieldCase cases[] = {
        {IDC_RELIEF_DEPTH, "0", true},          {IDC_RELIEF_DEPTH, "200", true},
        {IDC_RELIEF_DEPTH, "201", false},       {IDC_RELIEF_LINESPACE, "0", false},
        {IDC_RELIEF_LINESPACE, "200", true},    {IDC_RELIEF_POINTSPACE, "0", false},
        {IDC_RELIEF_POINTSPACE, "1000", false},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.nID) + " " + c.pszValue);
        CSetImgRelievoPropDlg dialog;
        // Filled inside the callback, because the spin control has a window only while the dialog
        // is open, and checked after Run returns.
        int nUpper = 0, nLower = 0;
        const INT_PTR nResult = Run(dialog, [&](CWnd* p) {
            dialog.m_spinDepth.GetRange32(nLower, nUpper);
            m_driver.SetItemText(p, c.nID, c.pszValue);
        });
        // The depth arrows run up to 1000 while a typed 201 is refused, so the spin range cannot
        // stand in for the field's own check.
        EXPECT_EQ(nUpper, 1000);
        EXPECT_EQ(nResult == IDOK, c.bAccepted);
        EXPECT_EQ(m_bStayedOpen, !c.bAccepted);
    }
}

TEST_F(ImageDialogs, MultiLineAndDeflectionRanges)
{
    const FieldCase multiCases[] = {
        {IDC_MULTILINE_LINES, "256", true},    {IDC_MULTILINE_LINES, "257", false},
        {IDC_MULTILINE_LINES, "0", false},     {IDC_MULTILINE_LINESPACE, "101", false},
        {IDC_MULTILINE_POINTSPACE, "100", true},
    };
    for (const FieldCase& c : multiCases) {
        SCOPED_TRACE(c.pszValue);
        CSetMultilineProp dialog;
        int nLower = 0, nUpper = 0;
        const INT_PTR nResult = Run(dialog, [&](CWnd* p) {
            dialog.m_spinLines.GetRange32(nLower, nUpper);
            m_driver.SetItemText(p, c.nID, c.pszValue);
        });
        // Here the limits differ the other way: the arrows stop at 255, yet a typed 256 is
        // accepted and 257 is refused.
        EXPECT_EQ(nUpper, 255);
        EXPECT_EQ(nResult == IDOK, c.bAccepted);
        if (c.bAccepted) {
            // Two cases get here: 256 typed lines must come back as 256, while a point spacing of
            // 100 leaves the line count at its default of 5.
            EXPECT_EQ(dialog.GetParams().nLines, c.nID == IDC_MULTILINE_LINES ? 256 : 5);
        }
    }
    const FieldCase deflectionCases[] = {
        {IDC_DEFLECTION_HATCHSPACE, "0.25", true}, {IDC_DEFLECTION_HATCHSPACE, "0", false},
        {IDC_DEFLECTION_HATCHSPACE, "-1", false},  {IDC_DEFLECTION_LEVELS, "101", false},
        {IDC_DEFLECTION_LINESPACE, "0", false},
    };
    for (const FieldCase& c : deflectionCases) {
        SCOPED_TRACE(c.pszValue);
        CSetNewOptoDlg dialog;
        const INT_PTR nResult = Run(dialog, [&](CWnd* p) {
            // Hatch mode is switched on before the value is typed, so each case, including the
            // levels and line spacing ones, is judged with that mode on.
            m_driver.ClickButton(p, IDC_DEFLECTION_HATCHMODE);
            m_driver.SetItemText(p, c.nID, c.pszValue);
        });
        EXPECT_EQ(nResult == IDOK, c.bAccepted);
        if (c.bAccepted) {
            EXPECT_EQ(dialog.GetParams().nMode, kHatchMode);
            EXPECT_DOUBLE_EQ(dialog.GetParams().dHatchSpace, 0.25);
        } else if (c.nID == IDC_DEFLECTION_HATCHSPACE) {
            EXPECT_EQ(LastMessage(), "The hatch spacing must be greater than 0!");
        }
    }
}

TEST_F(ImageDialogs, LineDialogOpensForEachPattern)
{
    CSetImageLineProp dashes(0);
    Run(dashes, [&](CWnd* p) {
        EXPECT_EQ(Caption(p), "图像对象属性");
        EXPECT_TRUE(platform::ui::IsItemEnabled(p, IDC_LINEPROP_HORIZONTAL));
        EXPECT_TRUE(platform::ui::IsItemVisible(p, IDC_LINEPROP_MAXWIDTH));
        EXPECT_FALSE(platform::ui::IsItemVisible(p, IDC_LINEPROP_MAXSIZE));
        EXPECT_EQ(Text(p, IDC_LINEPROP_MAX_LABEL), "最大线宽");
    });
    CSetImageLineProp objects(0);
    // Called before DoModal creates the window, so the object has to remember these settings and
    // apply them when the dialog opens.
    objects.EnableHorizontal(FALSE);
    objects.EnableVertical(FALSE);
    objects.SetCaption("对象底纹属性");
    Run(objects, [&](CWnd* p) {
        EXPECT_EQ(Caption(p), "对象底纹属性");
        EXPECT_FALSE(platform::ui::IsItemEnabled(p, IDC_LINEPROP_HORIZONTAL));
        EXPECT_FALSE(platform::ui::IsItemEnabled(p, IDC_LINEPROP_VERTICAL));
        // Size mode: the per-cent fields take the widths' place and the unit list is off.
        m_driver.ClickButton(p, IDC_LINEPROP_SIZEMODE);
        EXPECT_FALSE(platform::ui::IsItemVisible(p, IDC_LINEPROP_MAXWIDTH));
        EXPECT_TRUE(platform::ui::IsItemVisible(p, IDC_LINEPROP_MAXSIZE));
        EXPECT_FALSE(platform::ui::IsItemEnabled(p, IDC_LINEPROP_UNIT));
        EXPECT_EQ(Text(p, IDC_LINEPROP_MIN_LABEL), "最小尺寸");
        EXPECT_EQ(m_driver.GetCheck(p, IDC_LINEPROP_WIDTHMODE), BST_UNCHECKED);
    });
    EXPECT_TRUE(objects.GetParams().bSizeMode);
}

TEST_F(ImageDialogs, UnitSwitchKeepsTheWidthsInPoints)
{
    CSetImageLineProp dialog(0);
    ASSERT_EQ(Run(dialog,
                  [&](CWnd* p) {
                      m_driver.SetItemText(p, IDC_LINEPROP_MAXWIDTH, "3");
                      platform::ui::ChooseComboItem(p, IDC_LINEPROP_UNIT, 1); // millimetres
                      // Switching the unit rewrites the numbers in the fields. The maximum was
                      // just typed as 3; the minimum was not touched, so 0.5 is its default in
                      // points.
                      EXPECT_NEAR(Number(p, IDC_LINEPROP_MAXWIDTH), LengthConvert(3, UNIT_POINT, UNIT_MM, 0), 1e-6);
                      EXPECT_NEAR(Number(p, IDC_LINEPROP_MINWIDTH), LengthConvert(0.5, UNIT_POINT, UNIT_MM, 0), 1e-6);
                      platform::ui::ChooseComboItem(p, IDC_LINEPROP_UNIT, 3); // inches
                  }),
              IDOK);
    // The list is left on inches, yet the getters and the parameters must answer in points: 3 and
    // 0.5 again, within 1e-6 after two conversions.
    EXPECT_NEAR(dialog.GetMaxWidth(), 3.0, 1e-6);
    EXPECT_NEAR(dialog.GetMinWidth(), 0.5, 1e-6);
    EXPECT_NEAR(dialog.GetParams().dMaxWidth, 3.0, 1e-6);
}

TEST_F(ImageDialogs, LineDialogRefusals)
{
    struct Case {
        const char* name;
        bool bSizeMode;
        UINT nID;
        const char* pszValue;
        const char* pszMessage; // null: accepted
    };
    // The values lean on the untouched defaults. A maximum width of 0.5 equals the default minimum
    // and is refused; 914.4 passes and 914.5 does not. The same 0.5 passes in size mode, where the
    // widths are not compared, and a minimum size of 100 is refused because the default maximum is
    // not above it.
    const Case cases[] = {
        {"equal widths", false, IDC_LINEPROP_MAXWIDTH, "0.5", "线宽太大或线宽最大值小于或等于最小值!"},
        {"too wide", false, IDC_LINEPROP_MAXWIDTH, "914.5", "线宽太大或线宽最大值小于或等于最小值!"},
        {"widest", false, IDC_LINEPROP_MAXWIDTH, "914.4", nullptr},
        {"widths not checked in size mode", true, IDC_LINEPROP_MAXWIDTH, "0.5", nullptr},
        {"equal sizes", true, IDC_LINEPROP_MINSIZE, "100", "尺寸最大值小于或等于最小值!"},
        {"no point spacing", false, IDC_LINEPROP_POINTSPACE, "0", ""},
        {"no line spacing", true, IDC_LINEPROP_LINESPACE, "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSetImageLineProp dialog(0);
        const INT_PTR nResult = Run(dialog, [&](CWnd* p) {
            if (c.bSizeMode)
                m_driver.ClickButton(p, IDC_LINEPROP_SIZEMODE);
            m_driver.SetItemText(p, c.nID, c.pszValue);
        });
        EXPECT_EQ(nResult == IDOK, c.pszMessage == nullptr);
        // A null message marks an accepted case and an empty one a refusal whose wording is not
        // compared; only the remaining cases check the text.
        if (c.pszMessage != nullptr && *c.pszMessage != '\0') {
            EXPECT_EQ(LastMessage(), c.pszMessage);
        }
    }
}
