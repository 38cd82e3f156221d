// The export dialog: the name it offers, its options by file type, the white edge in its
// three units, the size of the BMP that results, its range checks and the values it keeps.
#include "Dudoviza/dialogs/exportdlg.h"
#include "outside/picfile/pictureopendlg.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/winapp.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using platform::ui::CTestDriver;

namespace {

// Writes into the section the dialog reads. Call it before constructing a CExportDlg: the tests
// read m_szFileName straight after construction, without DoModal, so the stored type has to be
// there by then.
void StoreSetting(const char* pszKey, int nValue)
{
    AfxGetApp()->WriteProfileInt(kExportSettingsSection, pszKey, nValue);
}

} // namespace

// The dialog keeps its choices in the application's profile, which outlives a single test. The
// section is therefore emptied before each test, so that none depends on what an earlier one
// stored.
class ExportDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh section for every test: no type, no folder stored.
        AfxGetApp()->WriteProfileString(kExportSettingsSection, nullptr, nullptr);
    }
    // Runs the dialog; act drives it and ends it.
    INT_PTR Run(CExportDlg& dialog, const std::function<void(CWnd*)>& act)
    {
        // The answer is registered before DoModal, which does not return until the dialog ends.
        // Capturing act by reference holds because the callback runs inside that call.
        m_driver.AnswerDialog([&](CWnd* pDlg) {
            act(pDlg);
            // If act left the dialog open, Cancel ends it, or DoModal would not return. After an
            // accepted OK the click is skipped, so the result stays IDOK.
            if (pDlg->ContinueModal())
                m_driver.ClickButton(pDlg, IDCANCEL);
        });
        return dialog.DoModal();
    }

    CTestDriver m_driver;
    testsupport::TempDir m_dir;
};

TEST_F(ExportDialogTest, OffersTheDocumentsNameWithTheStoredType)
{
    StoreSetting("输出格式", kExportEPS);
    CExportDlg eps(100, 100, "card.vlm", kExportFilter);
    EXPECT_STREQ(eps.m_szFileName, "card.eps");
    // SetUp runs once per test, so the EPS type stored above has to be removed here before the
    // default can be seen.
    AfxGetApp()->WriteProfileString(kExportSettingsSection, nullptr, nullptr);
    // Nothing stored: BMP; a title without a dot gives only the extension.
    CExportDlg bmp(100, 100, "Untitled", kExportFilter);
    EXPECT_STREQ(bmp.m_szFileName, ".bmp");
    EXPECT_EQ(bmp.GetFileType(), kExportBMP);
}

TEST_F(ExportDialogTest, OptionsFollowTheFileType)
{
    CExportDlg dialog(100, 100, "card.vlm", kExportFilter);
    struct Seen {
        BOOL bCurves, bPreview, bPreviewDpi, bWhiteEdge;
        CString strName;
    };
    // Snapshots are taken while the dialog is open, because its controls are gone once Run
    // returns. The checks below index them in the order of the look calls.
    std::vector<Seen> seen;
    const auto look = [&](CWnd* p) {
        seen.push_back({platform::ui::IsItemVisible(p, IDC_EXPORT_TEXT_TO_CURVES),
                        platform::ui::IsItemVisible(p, IDC_EXPORT_PREVIEW),
                        platform::ui::IsItemVisible(p, IDC_EXPORT_PREVIEW_RESOLUTION),
                        platform::ui::IsItemVisible(p, IDC_EXPORT_WHITEEDGE), m_driver.GetItemText(p, edt1)});
    };
    Run(dialog, [&](CWnd* p) {
        look(p);
        // File types count from 1, as nFilterIndex does, but combo entries count from 0, hence the
        // - 1.
        platform::ui::ChooseComboItem(p, cmb1, kExportEPS - 1);
        look(p);
        m_driver.ClickButton(p, IDC_EXPORT_PREVIEW);
        look(p);
        platform::ui::ChooseComboItem(p, cmb1, kExportPostScript - 1);
        look(p);
    });
    ASSERT_EQ(seen.size(), 4u);
    // BMP: the picture's options only.
    EXPECT_FALSE(seen[0].bCurves);
    EXPECT_TRUE(seen[0].bWhiteEdge);
    EXPECT_EQ(seen[0].strName, "card.bmp");
    // EPS with its preview (checked by default) and its resolution.
    EXPECT_TRUE(seen[1].bCurves);
    EXPECT_TRUE(seen[1].bPreview);
    EXPECT_TRUE(seen[1].bPreviewDpi);
    EXPECT_FALSE(seen[1].bWhiteEdge);
    EXPECT_EQ(seen[1].strName, "card.eps");
    // Preview unchecked: its resolution goes.
    EXPECT_TRUE(seen[2].bPreview);
    EXPECT_FALSE(seen[2].bPreviewDpi);
    EXPECT_TRUE(seen[3].bCurves);
    EXPECT_FALSE(seen[3].bPreview);
    EXPECT_EQ(seen[3].strName, "card.ps");
}

TEST_F(ExportDialogTest, WhiteEdgeInItsThreeUnitsAndTheSizeOfThePicture)
{
    // 72 x 36 points is 1 x 0.5 inch, so 300 dpi gives a picture of 300 x 150 pixels.
    CExportDlg dialog(72, 36, "card.vlm", kExportFilter);
    CString strSize, strMillimetres, strInches;
    double dPoints = 0;
    Run(dialog, [&](CWnd* p) {
        // The resolution is entered before the edge, because an edge in pixels is turned into
        // points by it. The size text is read at once, without OK, so it has to follow the typing.
        platform::ui::EnterText(m_driver, p, IDC_EXPORT_RESOLUTION, "300");
        strSize = m_driver.GetItemText(p, IDC_EXPORT_SIZE_TEXT);
        platform::ui::ChooseComboItem(p, IDC_EXPORT_UNIT, kWhiteEdgePixels);
        platform::ui::EnterText(m_driver, p, IDC_EXPORT_WHITEEDGE, "30");
        dPoints = dialog.m_dWhiteEdgePoints;
        // From here on just the unit changes. The same 7.2 points are shown again in millimetres,
        // then in inches, without a new value being typed.
        platform::ui::ChooseComboItem(p, IDC_EXPORT_UNIT, kWhiteEdgeMillimetres);
        strMillimetres = m_driver.GetItemText(p, IDC_EXPORT_WHITEEDGE);
        platform::ui::ChooseComboItem(p, IDC_EXPORT_UNIT, kWhiteEdgeInches);
        strInches = m_driver.GetItemText(p, IDC_EXPORT_WHITEEDGE);
    });
    // A row takes 300 x 3 = 900 bytes, already a multiple of 4. 900 x 150 = 135000, plus 54 bytes
    // of BMP headers, gives 135054.
    EXPECT_EQ(strSize, "图象尺寸: 300 x 150\n文件大小: 135054");
    // 30 pixels / 300 dpi x 72 = 7.2 points.
    EXPECT_NEAR(dPoints, 7.2, 1e-9);
    // 7.2 points are 0.1 inch, and the dialog counts 25.3995 mm to the inch. A factor of 25.4
    // would show 2.54 and fail here.
    EXPECT_EQ(strMillimetres, "2.53995");
    EXPECT_EQ(strInches, "0.1");
}

// An A3 page (842 x 1191 points) at 2400 dpi: more bytes than an int holds, counted right.
TEST_F(ExportDialogTest, SizeOfALargePictureIsCountedWithoutOverflow)
{
    // The width comes to 28066.67 pixels and is cut to 28066. Its 84198 bytes a row are padded to
    // 84200, and 84200 x 39700 + 54 = 3342740054, beyond the 2147483647 a 32-bit int can hold.
    CExportDlg dialog(842, 1191, "plate.vlm", kExportFilter);
    CString strSize;
    Run(dialog, [&](CWnd* p) {
        platform::ui::EnterText(m_driver, p, IDC_EXPORT_RESOLUTION, "2400");
        strSize = m_driver.GetItemText(p, IDC_EXPORT_SIZE_TEXT);
    });
    // 842 / 72 * 2400 = 28066 wide, 1191 / 72 * 2400 = 39700 high; rows of 84200 bytes.
    EXPECT_EQ(strSize, "图象尺寸: 28066 x 39700\n文件大小: 3342740054");
}

TEST_F(ExportDialogTest, PreviewResolutionOutOfRangeKeepsTheDialogOpen)
{
    // One value below the range, one just above it, and the highest accepted. No type is chosen,
    // so the dialog stands at BMP and the check applies there too.
    for (const char* pszValue : {"0", "201", "200"}) {
        CExportDlg dialog(72, 36, "card.vlm", kExportFilter);
        bool bOpen = false;
        Run(dialog, [&](CWnd* p) {
            m_driver.SetItemText(p, edt2, m_dir.path().c_str());
            m_driver.SetItemText(p, IDC_EXPORT_PREVIEW_RESOLUTION, pszValue);
            // Queued before the click, since the message box runs inside the handling of OK.
            m_driver.AnswerMessageBox(IDOK);
            m_driver.ClickButton(p, IDOK);
            // Read inside the callback: once it returns, Run cancels a dialog that is still open
            // and the difference is lost.
            bOpen = p->ContinueModal() != FALSE;
        });
        EXPECT_EQ(bOpen, std::string(pszValue) != "200") << pszValue;
    }
}

TEST_F(ExportDialogTest, ChoicesAreKeptAndTheNextDialogOpensInTheirFolder)
{
    CExportDlg first(72, 36, "card.vlm", kExportFilter);
    const INT_PTR nResult = Run(first, [&](CWnd* p) {
        platform::ui::ChooseComboItem(p, cmb1, kExportEPS - 1);
        m_driver.SetItemText(p, edt2, m_dir.path().c_str());
        // Text to curves starts checked, so this click turns it off. The request and the second
        // dialog are both expected to show it off.
        m_driver.ClickButton(p, IDC_EXPORT_TEXT_TO_CURVES);
        m_driver.ClickButton(p, IDOK);
    });
    // The checks below rest on what an accepted OK leaves behind, so a refused one stops the test
    // here.
    ASSERT_EQ(nResult, IDOK);
    EXPECT_EQ(first.GetPathName(), CString(m_dir.file("card.eps").c_str()));
    const PSExportRequest request = first.MakeRequest();
    EXPECT_EQ(request.nFormat, kExportEPS);
    EXPECT_EQ(request.bTextToCurves, 0);
    EXPECT_EQ(request.strFileTitle, "card.eps");

    // Another document name and no choices made: the folder, the type and the curves option can
    // come just from the stored settings.
    CExportDlg second(72, 36, "other.vlm", kExportFilter);
    CString strFolder;
    Run(second, [&](CWnd* p) { strFolder = m_driver.GetItemText(p, edt2); });
    // The folder was typed without a closing slash and comes back with one.
    EXPECT_EQ(strFolder, CString((m_dir.path() + "/").c_str()));
    EXPECT_EQ(second.GetFileType(), kExportEPS);
    EXPECT_FALSE(second.m_bTextToCurves);
}

TEST(FileExportDialog, TypeChangeReplacesTheExtension)
{
    CTestDriver driver;
    CFileExportDlg dialog(FALSE, nullptr, "/out/card.ps", OFN_OVERWRITEPROMPT, kExportFilter);
    // The cases share one dialog, so each starts from the path the one before left. Their order
    // matters: type 5 is expected to leave card.eps as it stands after the EPS case.
    const struct {
        int nType;
        const char* pszPath;
    } cases[] = {{kExportBMP, "/out/card.bmp"}, {kExportEPS, "/out/card.eps"}, {5, "/out/card.eps"}};
    for (const auto& c : cases) {
        dialog.m_ofn.nFilterIndex = DWORD(c.nType);
        // Called directly, without showing the dialog. The handler works from nFilterIndex, which
        // must be set first.
        dialog.OnTypeChange();
        EXPECT_EQ(dialog.GetPathName(), c.pszPath) << c.nType;
    }
}

// The choosers with options start in their name field, and the type list's label says what
// the chooser does: the Export chooser saves a file of the type, the Import chooser shows the
// files of the type.
TEST(FileChoosers, StartInTheNameFieldAndLabelTheTypeListForTheirWay)
{
    CTestDriver driver;
    std::vector<std::string> texts;
    const auto collect = [&](CWnd* pDlg) {
        EXPECT_EQ(CWnd::GetFocus(), pDlg->GetDlgItem(edt1));
        // Goes through the direct children in sibling order and gathers their texts, so a label is
        // found by its words and needs no control ID.
        for (CWnd* pChild = pDlg->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetNextWindow()) {
            CString text;
            pChild->GetWindowText(text);
            texts.emplace_back(static_cast<const char*>(text));
        }
        // Ends the dialog, without which the DoModal below would not return.
        driver.ClickButton(pDlg, IDCANCEL);
    };
    // Compares the whole text of a control, not a part of it.
    const auto has = [&](const char* pszText) { return std::find(texts.begin(), texts.end(), pszText) != texts.end(); };
    CExportDlg exportChooser(100, 100, "card.vlm", kExportFilter);
    driver.AnswerDialog(collect);
    exportChooser.DoModal();
    EXPECT_TRUE(has("Save as type:"));
    EXPECT_FALSE(has("Files of type:"));
    // Both dialogs collect into the same vector. Without this, "Save as type:" from the first
    // would still be found in the second.
    texts.clear();
    CPictureOpenDlg importChooser;
    driver.AnswerDialog(collect);
    importChooser.DoModal();
    EXPECT_TRUE(has("Files of type:"));
    EXPECT_FALSE(has("Save as type:"));
}
