// The guide's steps taken with a real keyboard and mouse on a first start: text typed in
// Latin and Chinese (as Unicode keys) after dialogs, the Text bar's size box, edit keys in a
// dialog's field and a bar's box, a barcode read back by zbarimg, and the panels' place above
// the main window. Every file is judged from outside: the exported picture's ink, the
// barcode decoder.
#include "tests/realinput/programsession.h"

#include "tests/support/runcommand.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using realinput::CProgramSession;
using realinput::CXSession;
using realinput::WindowGeometry;

// Points of the main window's client area (1280 x 1024 without a window manager): the tools
// of the Graphical bar, the Text bar's size box, the menus and their items, and paper.
struct Spot {
    int x, y;
};
constexpr Spot kSelectTool{17, 60};
constexpr Spot kTextTool{248, 60};
constexpr Spot kSizeBox{444, 28};
constexpr Spot kLayoutMenu{240, 8};
constexpr Spot kLayerManagerItem{290, 29};
constexpr Spot kTextPlace{500, 300};
constexpr Spot kBarcodePlace{450, 750};
// Paper well away from where panels open.
constexpr Spot kBlankPaper{150, 900};

// The Export dialog's fields and button, from its top left corner.
constexpr Spot kExportFolder{240, 22};
constexpr Spot kExportName{240, 52};
constexpr Spot kExportResolution{120, 139};
constexpr Spot kExportSave{351, 323};
constexpr char kExportDialog[] = "^(输出|Export)$";
// The barcode dialog's data field and OK button.
constexpr Spot kBarcodeData{230, 71};
constexpr Spot kBarcodeOk{682, 22};
constexpr char kBarcodeDialog[] = "^(Barcodes|条码)";
constexpr char kParametersDialog[] = "^(Parameters|参数设置)";
constexpr char kLayerManagerPanel[] = "^(Layer Manag|图层管理)";

constexpr int kGreyBelowIsInk = 128;
constexpr int kPanelMoveX = 150;
constexpr int kPanelMoveY = 100;
// A panel's caption strip: a point on it left of its buttons.
constexpr Spot kPanelCaption{40, 6};

// The dark pixels of a picture file and the box round them.
struct Ink {
    int nPixels = 0;
    int left = 0, top = 0, right = -1, bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

Ink InkOf(const std::string& strFile)
{
    Ink ink;
    const QImage image = QImage(QString::fromStdString(strFile)).convertToFormat(QImage::Format_Grayscale8);
    ink.left = image.width();
    ink.top = image.height();
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] >= kGreyBelowIsInk)
                continue;
            ++ink.nPixels;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

class GuideWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CXSession::ToolsPresent(WithWindowManager()))
            GTEST_SKIP() << "Xvfb, xdotool or openbox is not installed";
        ASSERT_TRUE(m_session.Start(WithWindowManager())) << m_session.Error();
    }
    void TearDown() override
    {
        if (HasFailure())
            std::cerr << "The program printed:\n" << m_session.ProgramOutput() << '\n';
        m_session.Stop();
    }
    // The panels' place is the window manager's business where there is one: their test runs
    // with openbox and without.
    virtual bool WithWindowManager() const { return false; }

    const CXSession& X() { return m_session.X(); }
    WindowGeometry Main() const { return m_session.MainGeometry(); }
    void Click(Spot spot, int nButton = 1) { m_session.ClickMain(spot.x, spot.y, nButton); }
    // Replaces the text of the field under the point: the caret goes to its end and the old
    // text is selected back to its start with the keys every field knows.
    void Retype(const WindowGeometry& g, Spot field, const std::string& text)
    {
        X().Click(g.x + field.x, g.y + field.y);
        X().Key("End shift+Home");
        X().Type(text);
    }
    // Opens a menu and clicks one of its items.
    void ChooseMenuItem(Spot menu, Spot item)
    {
        Click(menu);
        X().Run("sleep 0.5");
        Click(item);
    }
    // File > Export (F9) as a BMP picture at nDpi; false when no file came.
    bool ExportPicture(const std::string& name, int nDpi)
    {
        X().Key("F9");
        const std::string dialog = X().WaitForWindow(kExportDialog);
        if (dialog.empty())
            return false;
        const WindowGeometry g = X().Geometry(dialog);
        Retype(g, kExportFolder, m_session.File(""));
        Retype(g, kExportName, name);
        Retype(g, kExportResolution, std::to_string(nDpi));
        X().Click(g.x + kExportSave.x, g.y + kExportSave.y);
        return m_session.WaitForFile(m_session.File(name)) && X().WaitForWindowGone(kExportDialog);
    }

    CProgramSession m_session;
};

// A very first start types, and so does the view after a dialog has come and gone: Latin
// letters and Chinese characters (Unicode keys) make ink in the exported picture.
TEST_F(GuideWalk, TypedTextReachesTheDrawingOnAFirstStartAndAfterDialogs)
{
    X().MoveMouse(Main().x + kBlankPaper.x, Main().y + kBlankPaper.y);
    X().Key("F2");
    ASSERT_FALSE(X().WaitForWindow(kParametersDialog).empty());
    X().Key("Escape");
    ASSERT_TRUE(X().WaitForWindowGone(kParametersDialog));

    Click(kTextTool);
    Click(kTextPlace);
    X().Type("Vellum");
    ASSERT_TRUE(ExportPicture("latin.bmp", 144));
    const Ink latin = InkOf(m_session.File("latin.bmp"));
    EXPECT_GT(latin.nPixels, 0);
    // Six letters of 10.5 points at 144 dpi: far wider than high.
    EXPECT_GT(latin.Width(), 2 * latin.Height());

    // After the Export dialog the same text goes on, in Chinese.
    X().Type("中文");
    ASSERT_TRUE(ExportPicture("chinese.bmp", 144));
    const Ink both = InkOf(m_session.File("chinese.bmp"));
    EXPECT_GT(both.nPixels, latin.nPixels);
    // Two characters of a full em each.
    EXPECT_GT(both.Width(), latin.Width() + latin.Height());
}

// Return in the Text bar's size box gives the keys back to the open text: the letters typed
// next come in the new size.
TEST_F(GuideWalk, ReturnInTheSizeBoxGivesTheKeysBackToTheText)
{
    Click(kTextTool);
    Click(kTextPlace);
    X().Type("Ve");
    Retype(Main(), kSizeBox, "36");
    X().Key("Return");
    X().Type("llum");
    ASSERT_TRUE(ExportPicture("sized.bmp", 72));
    const Ink ink = InkOf(m_session.File("sized.bmp"));
    // 36-point letters at 72 dpi stand more than 20 pixels high; 10.5-point ones about 8.
    EXPECT_GT(ink.Height(), 20);
}

// Ctrl+A in a dialog's field selects the field's text (not every object of the drawing), and
// Backspace and Delete in the size box edit the box (Delete erases no object).
TEST_F(GuideWalk, EditKeysInFieldsStayInTheFields)
{
    X().Key("ctrl+t");
    const std::string dialog = X().WaitForWindow(kBarcodeDialog);
    ASSERT_FALSE(dialog.empty());
    const WindowGeometry g = X().Geometry(dialog);
    X().Click(g.x + kBarcodeData.x, g.y + kBarcodeData.y);
    X().Type("999");
    X().Key("ctrl+a");
    X().Type("590123412345");
    X().Click(g.x + kBarcodeOk.x, g.y + kBarcodeOk.y);
    ASSERT_TRUE(X().WaitForWindowGone(kBarcodeDialog));
    Click(kBarcodePlace);

    // The new barcode is selected; the keys in the size box are the box's.
    Click(kSizeBox);
    X().Key("End BackSpace BackSpace BackSpace BackSpace Home Delete");
    X().Type("12");
    X().Key("Return");

    ASSERT_TRUE(ExportPicture("barcode.bmp", 300));
    int nExit = -1;
    const std::string decoded =
        testsupport::RunCommand("zbarimg -q --raw " + realinput::Quoted(m_session.File("barcode.bmp")), &nExit);
    EXPECT_EQ(decoded, "5901234123457\n");
}

class PanelWalk : public GuideWalk, public ::testing::WithParamInterface<bool> {
protected:
    bool WithWindowManager() const override { return GetParam(); }
};

// A panel stays above the main window when the drawing is clicked, and moves by its own
// caption, with a window manager and without one.
TEST_P(PanelWalk, PanelsStayAboveTheFrameAndMoveByTheirCaption)
{
    ChooseMenuItem(kLayoutMenu, kLayerManagerItem);
    const std::string panel = X().WaitForWindow(kLayerManagerPanel);
    ASSERT_FALSE(panel.empty());
    Click(kSelectTool);
    Click(kBlankPaper);
    X().Run("sleep 0.5");
    EXPECT_TRUE(X().IsAbove(panel, m_session.MainWindow()));

    const WindowGeometry before = X().Geometry(panel);
    X().Drag(before.x + kPanelCaption.x, before.y + kPanelCaption.y, before.x + kPanelCaption.x + kPanelMoveX,
             before.y + kPanelCaption.y + kPanelMoveY);
    X().Run("sleep 0.5");
    const WindowGeometry after = X().Geometry(panel);
    EXPECT_NEAR(after.x - before.x, kPanelMoveX, 2);
    EXPECT_NEAR(after.y - before.y, kPanelMoveY, 2);
    EXPECT_TRUE(X().IsAbove(panel, m_session.MainWindow()));
}

INSTANTIATE_TEST_SUITE_P(RealInput, PanelWalk, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithWindowManager" : "WithoutWindowManager";
                         });

} // namespace
