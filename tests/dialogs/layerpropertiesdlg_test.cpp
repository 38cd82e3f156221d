// The layer properties dialog: what OK writes into the layer (a long name cut to what the
// layer stores), the pictures following their check boxes, and a colour chosen and then
// cancelled leaving the layer as it was.
#include "Dudoviza/dialogs/layerpropertiesdlg.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/panels/layermanagerresources.h"
#include "outside/general/colorstruct.h"
#include "platform/core/stringtable.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <string>

namespace {

using platform::ui::ClickButtonWithMouse;
using platform::ui::CTestDriver;

// The colour dialog's first component (cyan of the layer's CMYK black).
constexpr UINT kColourFirstComponent = 2621;

// Runs the layer properties dialog modally on a layer owned by the fixture and compares that layer
// before and after. A test first queues a lambda with AnswerDialog, then calls DoModal; the lambda
// works the controls while the dialog is open and must press the button that closes it. What the
// window shows is checked inside the lambda, and what reached the layer after DoModal returns.
class LayerPropertiesDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetLanguage(platform::Language::English);
        // A known starting colour, so the colour test can tell the chosen one from it.
        SetColorRGB(m_layer.GetColor(), "", 10, 20, 30);
    }
    void TearDown() override { platform::UseLocaleLanguage(); }

    // Asks the static control itself which bitmap it shows, so a member that changed without the
    // control being updated fails the comparison.
    HBITMAP ShownPicture(CWnd* pDlg, UINT nID)
    {
        return reinterpret_cast<HBITMAP>(platform::ui::DialogItem(pDlg, nID)->SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
    }

    CTestDriver m_driver;
    CLayer m_layer{"Ink"};
};

TEST_F(LayerPropertiesDialog, OkWritesEveryValueAndCutsALongName)
{
    // The length must stay above kMaxLayerName: substr would otherwise return the whole string and
    // no cut would be tested.
    const std::string strLong(300, 'n');
    m_driver.AnswerDialog([&](CWnd* pDlg) {
        EXPECT_EQ(m_driver.GetItemText(pDlg, IDC_LAYERPROP_NAME), "Ink");
        // The box is the inverse of the lock: an unlocked layer shows 1, and the one click below
        // clears it, so IsLocked() becomes 1.
        EXPECT_EQ(m_driver.GetCheck(pDlg, IDC_LAYERPROP_EDITABLE), 1);
        m_driver.SetItemText(pDlg, IDC_LAYERPROP_NAME, strLong.c_str());
        m_driver.ClickButton(pDlg, IDC_LAYERPROP_EDITABLE);
        m_driver.ClickButton(pDlg, IDC_LAYERPROP_OUTPUT);
        m_driver.ClickButton(pDlg, IDC_LAYERPROP_USECOLOR);
        ClickButtonWithMouse(m_driver, pDlg, IDOK);
    });
    CPLayerSettingsDlg dialog(&m_layer, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::string(m_layer.GetName()), strLong.substr(0, kMaxLayerName));
    EXPECT_EQ(m_layer.IsLocked(), 1);
    EXPECT_EQ(m_layer.IsOutput(), 0);
    EXPECT_EQ(m_layer.IsVisible(), 1);
    EXPECT_EQ(m_layer.GetUseLayerColor(), 1);
}

TEST_F(LayerPropertiesDialog, PicturesFollowTheCheckBoxes)
{
    // Starting locked, the one click on the editable box further down has to end at IsLocked() 0.
    m_layer.SetLocked(1);
    m_driver.AnswerDialog([&](CWnd* pDlg) {
        auto* pDialog = static_cast<CPLayerSettingsDlg*>(pDlg);
        EXPECT_EQ(pDialog->EditablePicture(), IDB_LAYER_LOCKED);
        EXPECT_EQ(pDialog->VisiblePicture(), IDB_LAYER_VISIBLE);
        EXPECT_EQ(ShownPicture(pDlg, IDC_LAYERPROP_EDITABLE_PICTURE), pDialog->m_hbmEditable);

        m_driver.ClickButton(pDlg, IDC_LAYERPROP_VISIBLE);
        EXPECT_EQ(pDialog->VisiblePicture(), IDB_LAYER_HIDDEN);
        EXPECT_EQ(ShownPicture(pDlg, IDC_LAYERPROP_VISIBLE_PICTURE), pDialog->m_hbmVisible);
        // The second click restores the box, which is why the layer is still visible after OK.
        m_driver.ClickButton(pDlg, IDC_LAYERPROP_VISIBLE);
        EXPECT_EQ(pDialog->VisiblePicture(), IDB_LAYER_VISIBLE);
        m_driver.ClickButton(pDlg, IDC_LAYERPROP_EDITABLE);
        EXPECT_EQ(pDialog->EditablePicture(), IDB_LAYER_UNLOCKED);
        m_driver.ClickButton(pDlg, IDC_LAYERPROP_OUTPUT);
        EXPECT_EQ(pDialog->OutputPicture(), IDB_LAYER_NO_OUTPUT);
        EXPECT_EQ(ShownPicture(pDlg, IDC_LAYERPROP_OUTPUT_PICTURE), pDialog->m_hbmOutput);
        ClickButtonWithMouse(m_driver, pDlg, IDOK);
    });
    CPLayerSettingsDlg dialog(&m_layer, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(m_layer.IsVisible(), 1);
    EXPECT_EQ(m_layer.IsLocked(), 0);
    EXPECT_EQ(m_layer.IsOutput(), 0);
    // The bitmap handle is null again once DoModal has returned, so the picture comparisons have
    // to run inside the lambda.
    EXPECT_EQ(dialog.m_hbmVisible, nullptr);
}

TEST_F(LayerPropertiesDialog, ColourChosenShowsInTheSwatchAndReachesTheLayerOnlyOnOk)
{
    // A copy, not the pointer, so a change to the layer's colour cannot alter the reference value.
    const COLORSTRUCT before = *m_layer.GetColor();
    // The two start values differ, so the equality check below fails if the lambda never runs.
    COLORREF crSwatch = 0;
    COLORREF crChosen = 1;
    auto chooseColour = [&](CWnd* pDlg, UINT nClose) {
        // Queued before the click on the colour button, because that click does not return until
        // the colour dialog has closed.
        m_driver.AnswerDialog([&](CWnd* pColourDlg) {
            platform::ui::EnterText(m_driver, pColourDlg, kColourFirstComponent, "200");
            ClickButtonWithMouse(m_driver, pColourDlg, IDOK);
        });
        ClickButtonWithMouse(m_driver, pDlg, IDC_LAYERPROP_COLOR);
        CWnd* pSwatch = platform::ui::DialogItem(pDlg, IDC_LAYERPROP_COLOR);
        CRect rc;
        pSwatch->GetClientRect(&rc);
        const QImage image = m_driver.SurfaceImage(pSwatch);
        const QRgb pixel = image.pixel(rc.CenterPoint().x, rc.CenterPoint().y);
        // QRgb and COLORREF order their bytes differently, so the pixel is rebuilt by component
        // before it is compared.
        crSwatch = RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
        crChosen = GetColorRGB(&static_cast<CPLayerSettingsDlg*>(pDlg)->m_Color);
        ClickButtonWithMouse(m_driver, pDlg, nClose);
    };

    m_driver.AnswerDialog([&](CWnd* pDlg) { chooseColour(pDlg, IDCANCEL); });
    CPLayerSettingsDlg cancelled(&m_layer, nullptr);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(crSwatch, crChosen);
    // Without a real change of colour, the unchanged layer checked next would prove nothing.
    EXPECT_NE(crChosen, GetColorRGB(&before));
    EXPECT_EQ(std::memcmp(m_layer.GetColor(), &before, sizeof before), 0);
    EXPECT_STREQ(m_layer.GetName(), "Ink");

    m_driver.AnswerDialog([&](CWnd* pDlg) { chooseColour(pDlg, IDOK); });
    CPLayerSettingsDlg accepted(&m_layer, nullptr);
    EXPECT_EQ(accepted.DoModal(), IDOK);
    EXPECT_EQ(m_layer.GetColor()->GetCachedRGB(), crChosen);
    EXPECT_EQ(m_driver.Unanswered(), 0);
}

} // namespace
