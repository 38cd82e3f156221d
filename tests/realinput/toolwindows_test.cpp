// The file choosers, the windows opened from tools and a dialog opened from a dialog, with a
// real keyboard and mouse under a window manager: each opened as a user opens it, the main
// window's menu inert while a modal one runs, closed by Escape and by its close box, and each
// button used once, its effect judged by the screen, Ghostscript or the drawing saved. The
// program prints nothing on the way.
#include "tests/realinput/programsession.h"
#include "tests/realinput/screenpixels.h"

#include "tests/support/ghostscript.h"
#include "tests/support/runcommand.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

// A namespace of its own: the suite is built as one unit with the other walks.
namespace toolwindows {
namespace {

using realinput::CProgramSession;
using realinput::CXSession;
using realinput::DrawnRight;
using realinput::kBezierTool;
using realinput::kFileDialog;
using realinput::kPrintDialog;
using realinput::kSelectTool;
using realinput::kTextTool;
using realinput::Spot;
using realinput::WindowGeometry;

// A box of a window's client area.
struct Box {
    int left, top, right, bottom;
};

// The main window: the Graphical bar's tools, the File and Transform menus and Characteristic,
// and places on the paper right of the page, where the sample drawing has no line.
constexpr Spot kModifierTool{45, 60};
constexpr Spot kPolygonTool{159, 60};
constexpr Spot kTransformMenu{118, 7};
constexpr Spot kCharacteristicItem{155, 240};
constexpr Spot kCurveNodes[] = {{960, 200}, {1050, 200}, {1140, 200}};
constexpr int kHandle = 20;
constexpr Box kCurveArea{930, 160, 1200, 250};
constexpr Spot kPolygonFrom{960, 420};
constexpr Spot kPolygonTo{1060, 520};
constexpr Box kPolygonArea{940, 400, 1080, 540};
constexpr Spot kTextPlace{960, 700};
// (Left of the view's scroll bar.)
constexpr Box kTextArea{940, 660, 1250, 720};
// Where an imported picture and an opened drawing show: the window's drawing area.
constexpr Box kDrawingArea{0, 120, 1280, 950};

// Window names.
constexpr char kOpenChooser[] = "^(Open|打开)$";
constexpr char kPrintSetupDialog[] = "^(Print Setup|打印设置)$";
constexpr char kToolSheet[] = "^(Tool Properties|工具属性)$";
constexpr char kNodeEditor[] = "^(Node Editor|节点编辑)";
constexpr char kCharacterSheet[] = "^字符特性$";
constexpr char kBarcodeDialog[] = "^(Barcodes|条形码)";
constexpr char kAdvancedDialog[] = "^(Advanced barcode options|条码高级选项)$";
constexpr char kLaceDialog[] = "^(Lace|自动花边)$";

// The dialogs' controls, from their client areas' corners.
constexpr Spot kPrintSetupPaper{200, 77};
constexpr Spot kPrintSetupOk{214, 143};
constexpr Spot kPrintSetupCancel{298, 143};
constexpr Spot kSheetStar{110, 58};
constexpr Spot kSheetOk{292, 306};
constexpr Spot kSheetCancel{387, 306};
constexpr Spot kCharacterTextTab{120, 23};
constexpr Spot kCharacterWordSpace{190, 90};
constexpr Spot kCharacterOk{440, 342};
constexpr Spot kCharacterCancel{548, 342};
constexpr Spot kBarcodeData{230, 71};
constexpr Spot kBarcodeCancel{682, 52};
constexpr Spot kBarcodeAdvance{682, 81};
constexpr Box kBarcodePreview{12, 92, 620, 246};
constexpr Spot kAdvancedNegative{18, 18};
constexpr Spot kAdvancedOk{302, 22};
constexpr Spot kAdvancedCancel{302, 52};
constexpr Spot kLaceWidthUp{151, 17};
constexpr Spot kLaceHeightDown{151, 55};
constexpr Spot kLaceOk{128, 89};
constexpr Spot kLaceCancel{212, 89};
// The Node Editor's buttons from the panel's top left corner: the buttons in its rows, then its
// elastic check box, which gives the keys back to the main window (a disabled button leaves
// them with the panel); its own close box from its top right corner.
constexpr Spot kNodeDelete{52, 44};
constexpr Spot kNodeButtons[] = {{20, 44}, {84, 44}, {117, 44}, {20, 71},  {52, 71},   {84, 71},  {117, 71},
                                 {20, 98}, {52, 98}, {84, 98},  {117, 98}, {117, 126}, {14, 126}};
constexpr Spot kPanelCloseFromRight{12, 12};

constexpr int kSamplePaths = 3;
// How long a window opened by its keys may take to show, and how often its keys are pressed.
constexpr int kOpenSeconds = 20;
constexpr int kOpenTries = 3;
constexpr int kGreyBelowIsInk = 128;
// Ghostscript renders the printed pages at this resolution: an A4 page is 413 pixels wide,
// an A3 page 585.
constexpr int kPrintCheckDpi = 50;
constexpr int kA4WidthPixels = 413;
constexpr int kA3WidthPixels = 585;
constexpr int kPageSizeSlack = 2;
// The caret's width at most, and how much further right three word spaces of 20 points put a
// text's end at least (at the first start's 2.57 pixels a millimetre, 60 points are 54 pixels).
constexpr int kCaretWidth = 3;
constexpr int kWordSpreadPixels = 30;
// The picture imported: black, this many pixels square.
constexpr int kPictureSide = 60;

// The dark pixels of a picture.
int InkIn(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < kGreyBelowIsInk ? 1 : 0;
    }
    return n;
}

class ToolWindowWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CXSession::ToolsPresent(true))
            GTEST_SKIP() << "Xvfb, xdotool, xclip or openbox is not installed";
        const std::string drawing = m_session.File("sample.vlm");
        ASSERT_TRUE(WriteSampleDrawing(drawing, {std::to_string(kSamplePaths)}));
        ASSERT_TRUE(m_session.Start(true, {drawing})) << m_session.Error();
    }
    void TearDown() override
    {
        if (HasFailure())
            std::cerr << "The program printed:\n" << m_session.ProgramOutput() << '\n';
        m_session.Stop();
    }

    static bool WriteSampleDrawing(const std::string& path, const std::vector<std::string>& arguments)
    {
        std::string command = std::string(VELLUMET_SAMPLEDRAWING) + " " + realinput::Quoted(path);
        for (const std::string& argument : arguments)
            command += " " + argument;
        int nExit = -1;
        testsupport::RunCommand(command, &nExit);
        return nExit == 0;
    }

    const CXSession& X() { return m_session.X(); }
    WindowGeometry Main() const { return m_session.MainGeometry(); }
    void Click(Spot spot) { m_session.ClickMain(spot.x, spot.y); }
    void ClickIn(const std::string& window, Spot spot)
    {
        const WindowGeometry g = X().Geometry(window);
        X().Click(g.x + spot.x, g.y + spot.y);
    }
    // The screen once the program has painted what the last input did, and a box of it as a
    // window's client area holds it.
    QImage Screen()
    {
        EXPECT_TRUE(m_session.WaitForIdle()) << "the program never became idle";
        const std::string file = m_session.File("screen.png");
        EXPECT_TRUE(X().Screenshot(file));
        return QImage(QString::fromStdString(file));
    }
    QImage Part(const std::string& window, const Box& box)
    {
        const WindowGeometry g = X().Geometry(window);
        return Screen().copy(g.x + box.left, g.y + box.top, box.right - box.left, box.bottom - box.top);
    }
    QImage MainPart(const Box& box) { return Part(m_session.MainWindow(), box); }

    bool SaveAs(const std::string& name)
    {
        return !Open("alt+f a", kFileDialog).empty() && m_session.AnswerFileDialog(kFileDialog, m_session.File(name));
    }
    std::string Saved(const std::string& name) { return testsupport::ReadFileBytes(m_session.File(name)); }

    // Whether the keyboard is with the window, waiting a moment for the activation a click on
    // another window moved to come back.
    bool HasKeyboard(const std::string& window) { return X().WaitForFocus(window); }
    // The window a command's keys open; empty when it never came.
    // Opens a window by its keys. On a loaded machine a menu may open only after the key meant
    // for it has gone to the window below, and then stays open: it is closed and the keys are
    // pressed again.
    std::string Open(const std::string& strKeys, const char* pszWindow)
    {
        for (int i = 0; i < kOpenTries; ++i) {
            X().Key(strKeys);
            const std::string window = X().WaitForWindow(pszWindow, kOpenSeconds);
            if (!window.empty())
                return window;
            X().Key("Escape Escape");
        }
        return std::string();
    }
    // Escape ends the window, and so does its close box once it is open again; while a modal
    // one runs, the main menu opens nothing.
    void ExpectEscapeAndCloseBoxEnd(const std::function<std::string()>& open, const char* pszWindow,
                                    bool bPanel = false)
    {
        const std::string first = open();
        ASSERT_FALSE(first.empty()) << pszWindow << " never opened";
        if (!bPanel) {
            EXPECT_FALSE(m_session.MainMenuOpensOnClick()) << pszWindow << ": the File menu opened behind it";
            EXPECT_TRUE(HasKeyboard(first)) << pszWindow << ": the keyboard stayed with the main window clicked";
        }
        X().Key("Escape");
        EXPECT_TRUE(X().WaitForWindowGone(pszWindow)) << pszWindow << ": Escape left it open";
        if (X().HasWindow(pszWindow))
            return;
        const std::string window = open();
        ASSERT_FALSE(window.empty()) << pszWindow << " never opened again";
        if (bPanel) {
            const WindowGeometry g = X().Geometry(window);
            X().Click(g.x + g.width - kPanelCloseFromRight.x, g.y + kPanelCloseFromRight.y);
        } else {
            m_session.ClickFrameCloseBox(window);
        }
        EXPECT_TRUE(X().WaitForWindowGone(pszWindow)) << pszWindow << ": its close box left it open";
    }

    // File > Print (Ctrl+P) into a PDF file; its first page's width in pixels at the check's
    // resolution, 0 when no page came.
    int PrintedPageWidth(const std::string& name)
    {
        X().Key("ctrl+p");
        const std::string dialog = X().WaitForWindow(kPrintDialog);
        if (dialog.empty() || !X().WaitForFocus(dialog))
            return 0;
        X().Key("Return");
        if (!m_session.AnswerFileDialog(kFileDialog, m_session.File(name)) ||
            !X().WaitForWindowGone(kPrintDialog))
            return 0;
        int w = 0, h = 0;
        testsupport::TempDir dir;
        testsupport::RenderFileGrey(dir, m_session.File(name), kPrintCheckDpi, w, h);
        return w;
    }

    // An open Bezier curve of three nodes dragged out to their handles on the paper right of
    // the page, ended by the Select tool.
    void DrawCurve()
    {
        Click(kBezierTool);
        for (const Spot node : kCurveNodes)
            X().Drag(Main().x + node.x, Main().y + node.y, Main().x + node.x + kHandle, Main().y + node.y - kHandle);
        Click(kSelectTool);
    }

    CProgramSession m_session;
};

// File > Open and File > Import (their keys) and Print Setup (the File menu's keys): each
// leaves the main menu inert while it runs and ends by Escape and by its close box; the
// drawing saved after them has the bytes it had before.
TEST_F(ToolWindowWalk, FileChoosersEndByEscapeAndTheirCloseBoxLeavingTheDrawing)
{
    ASSERT_TRUE(SaveAs("before.vlm"));
    struct Chooser {
        const char* pszKeys;
        const char* pszWindow;
    };
    for (const Chooser& chooser : {Chooser{"ctrl+o", kOpenChooser}, Chooser{"F10", kOpenChooser},
                                   Chooser{"alt+f r", kPrintSetupDialog}}) {
        SCOPED_TRACE(chooser.pszKeys);
        ExpectEscapeAndCloseBoxEnd([&] { return Open(chooser.pszKeys, chooser.pszWindow); }, chooser.pszWindow);
    }
    ASSERT_TRUE(SaveAs("after.vlm"));
    EXPECT_EQ(Saved("after.vlm"), Saved("before.vlm"));
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// File > Import brings in a picture the test wrote: its ink shows in the drawing and the
// drawing saved links it. File > Open then shows another drawing in a window of its own.
TEST_F(ToolWindowWalk, ImportPlacesAPictureAndOpenShowsADrawing)
{
    QImage picture(kPictureSide, kPictureSide, QImage::Format_RGB888);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(QString::fromStdString(m_session.File("black.bmp")), "BMP"));
    const int nInkBefore = InkIn(MainPart(kDrawingArea));

    X().Key("F10");
    const std::string chooser = X().WaitForWindow(kOpenChooser);
    ASSERT_FALSE(chooser.empty());
    // The name field has the keys: a whole path typed there and Return take the file.
    ASSERT_TRUE(m_session.EnterPath(chooser, m_session.File("black.bmp")));
    X().Key("Return");
    ASSERT_TRUE(X().WaitForWindowGone(kOpenChooser));
    const int nInkAfter = InkIn(MainPart(kDrawingArea));
    // The picture shows at least at half its side (a quarter of its pixels).
    EXPECT_GT(nInkAfter - nInkBefore, kPictureSide * kPictureSide / 4);
    ASSERT_TRUE(SaveAs("imported.vlm"));
    EXPECT_NE(Saved("imported.vlm").find("black.bmp"), std::string::npos);

    const std::string other = m_session.File("other.vlm");
    ASSERT_TRUE(WriteSampleDrawing(other, {"1", "100"}));
    const QImage before = MainPart(kDrawingArea);
    X().Key("ctrl+o");
    ASSERT_TRUE(m_session.AnswerFileDialog(kOpenChooser, other));
    ASSERT_FALSE(X().WaitForWindow("^Vellumet.*other").empty());
    const QImage shown = MainPart(kDrawingArea);
    EXPECT_GT(InkIn(shown), 0);
    EXPECT_FALSE(shown == before) << "the opened drawing does not show";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Print Setup's Cancel leaves the next print on the drawing's page (A4); its OK with A3 chosen
// prints on A3, as Ghostscript measures the printed page.
TEST_F(ToolWindowWalk, PrintSetupOkChoosesThePaperAndCancelDoesNot)
{
    const auto chooseA3 = [&] {
        const std::string dialog = Open("alt+f r", kPrintSetupDialog);
        EXPECT_FALSE(dialog.empty());
        ClickIn(dialog, kPrintSetupPaper);
        EXPECT_TRUE(m_session.WaitForIdle());
        // The list opens on the drawing's page; A3 is the next.
        X().Key("Down Return");
        return dialog;
    };
    ClickIn(chooseA3(), kPrintSetupCancel);
    ASSERT_TRUE(X().WaitForWindowGone(kPrintSetupDialog));
    EXPECT_NEAR(PrintedPageWidth("cancelled.pdf"), kA4WidthPixels, kPageSizeSlack);
    ClickIn(chooseA3(), kPrintSetupOk);
    ASSERT_TRUE(X().WaitForWindowGone(kPrintSetupDialog));
    EXPECT_NEAR(PrintedPageWidth("a3.pdf"), kA3WidthPixels, kPageSizeSlack);
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// A double click on the Polygon tool opens the tools' settings sheet on the polygon's page:
// modal, ended by Escape and its close box; Star and Cancel leave the next polygon as it was
// drawn before, Star and OK make it a star.
TEST_F(ToolWindowWalk, TheToolSheetTakesTheStarOnOkOnly)
{
    const auto openSheet = [&] {
        const WindowGeometry g = Main();
        X().DoubleClick(g.x + kPolygonTool.x, g.y + kPolygonTool.y);
        return X().WaitForWindow(kToolSheet);
    };
    // The polygon drawn with the tool's settings of the moment, as the screen shows it; then
    // undone.
    const auto drawPolygon = [&] {
        Click(kPolygonTool);
        X().Drag(Main().x + kPolygonFrom.x, Main().y + kPolygonFrom.y, Main().x + kPolygonTo.x,
                 Main().y + kPolygonTo.y);
        const QImage drawn = MainPart(kPolygonArea);
        X().Key("ctrl+z");
        return drawn;
    };
    const QImage plain = drawPolygon();
    ASSERT_GT(InkIn(plain), 0);
    ExpectEscapeAndCloseBoxEnd(openSheet, kToolSheet);

    std::string sheet = openSheet();
    ASSERT_FALSE(sheet.empty());
    ClickIn(sheet, kSheetStar);
    ClickIn(sheet, kSheetCancel);
    ASSERT_TRUE(X().WaitForWindowGone(kToolSheet));
    EXPECT_TRUE(drawPolygon() == plain) << "Cancel took the star over";

    sheet = openSheet();
    ASSERT_FALSE(sheet.empty());
    ClickIn(sheet, kSheetStar);
    ClickIn(sheet, kSheetOk);
    ASSERT_TRUE(X().WaitForWindowGone(kToolSheet));
    EXPECT_FALSE(drawPolygon() == plain) << "OK did not take the star over";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// A double click on the Modifier tool shows the Node Editor, which Escape and its close box
// end. On a curve under node editing its Delete button takes the picked node away (the curve
// changes on the screen, and Undo brings it back as it was); every other button and the
// elastic box are pressed once, and the program goes on: the elastic box, pressed last, gives
// the keys back to the main window, where Save As opens by its keys.
TEST_F(ToolWindowWalk, TheNodeEditorsButtonsEditTheCurve)
{
    DrawCurve();
    const auto openPanel = [&] {
        const WindowGeometry g = Main();
        X().DoubleClick(g.x + kModifierTool.x, g.y + kModifierTool.y);
        return X().WaitForWindow(kNodeEditor);
    };
    ExpectEscapeAndCloseBoxEnd(openPanel, kNodeEditor, true);

    const std::string panel = openPanel();
    ASSERT_FALSE(panel.empty());
    // The first click puts the curve under node editing, the second picks its middle node.
    Click(kCurveNodes[1]);
    Click(kCurveNodes[1]);
    const QImage picked = MainPart(kCurveArea);
    ClickIn(panel, kNodeDelete);
    EXPECT_FALSE(MainPart(kCurveArea) == picked) << "Delete left the curve as it was";
    X().Key("ctrl+z");
    Click(kCurveNodes[1]);
    EXPECT_TRUE(MainPart(kCurveArea) == picked) << "Undo did not bring the node back";

    for (const Spot button : kNodeButtons) {
        Click(kCurveNodes[1]);
        ClickIn(panel, button);
    }
    EXPECT_TRUE(X().HasWindow(kNodeEditor));
    EXPECT_TRUE(HasKeyboard(m_session.MainWindow())) << "the elastic box left the keys with the panel";
    ASSERT_TRUE(SaveAs("edited.vlm"));
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Transform > Characteristic on a text being typed: the sheet is modal and ends by Escape and
// its close box; a word space typed on its Text Properties page and cancelled leaves the text
// as it stands, the same space with OK spreads its words.
TEST_F(ToolWindowWalk, TextPropertiesSpreadTheWordsOnOkOnly)
{
    Click(kTextTool);
    Click(kTextPlace);
    X().Type("Vel lum Vel lum");
    // The text's right end, as the screen shows it; the caret blinking there moves it by its
    // width at most.
    const int nTypedRight = DrawnRight(MainPart(kTextArea));
    ASSERT_GT(nTypedRight, 0);
    const auto openSheet = [&] {
        Click(kTransformMenu);
        EXPECT_TRUE(m_session.WaitForIdle());
        Click(kCharacteristicItem);
        return X().WaitForWindow(kCharacterSheet);
    };
    ExpectEscapeAndCloseBoxEnd(openSheet, kCharacterSheet);
    const auto typeWordSpace = [&](const std::string& sheet) {
        ClickIn(sheet, kCharacterTextTab);
        ClickIn(sheet, kCharacterWordSpace);
        X().Key("End shift+Home");
        X().Type("20");
    };

    std::string sheet = openSheet();
    ASSERT_FALSE(sheet.empty());
    typeWordSpace(sheet);
    ClickIn(sheet, kCharacterCancel);
    ASSERT_TRUE(X().WaitForWindowGone(kCharacterSheet));
    EXPECT_NEAR(DrawnRight(MainPart(kTextArea)), nTypedRight, kCaretWidth) << "Cancel spread the words";

    sheet = openSheet();
    ASSERT_FALSE(sheet.empty());
    typeWordSpace(sheet);
    ClickIn(sheet, kCharacterOk);
    ASSERT_TRUE(X().WaitForWindowGone(kCharacterSheet));
    EXPECT_GT(DrawnRight(MainPart(kTextArea)), nTypedRight + kWordSpreadPixels) << "OK left the words where they were";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// The barcode dialog's Advance opens the advanced options over it. While they run, a click on
// the barcode dialog's Cancel and keys typed into its data field do nothing and the main menu
// is inert; Escape and the close box end them alone. "negative" with Cancel leaves the preview
// as it was, with OK it turns it dark; then the barcode dialog takes typed data again.
TEST_F(ToolWindowWalk, TheAdvancedOptionsHoldTheBarcodeDialogBeneathThem)
{
    X().Key("ctrl+t");
    const std::string barcode = X().WaitForWindowWithKeyboard(kBarcodeDialog);
    ASSERT_FALSE(barcode.empty());
    ClickIn(barcode, kBarcodeData);
    X().Type("590123412345");
    const QImage preview = Part(barcode, kBarcodePreview);
    const int nPreviewInk = InkIn(preview);
    ASSERT_GT(nPreviewInk, 0);
    const auto openAdvanced = [&] {
        ClickIn(barcode, kBarcodeAdvance);
        return X().WaitForWindow(kAdvancedDialog);
    };

    // Other data typed beneath them, were it taken, would show another preview.
    ASSERT_FALSE(openAdvanced().empty());
    ClickIn(barcode, kBarcodeCancel);
    ClickIn(barcode, kBarcodeData);
    X().Key("ctrl+a");
    X().Type("99");
    EXPECT_TRUE(X().HasWindow(kBarcodeDialog)) << "Cancel beneath the advanced options ended the barcode dialog";
    EXPECT_FALSE(m_session.MainMenuOpensOnClick()) << "the File menu opened behind the advanced options";
    X().Key("Escape");
    ASSERT_TRUE(X().WaitForWindowGone(kAdvancedDialog)) << "Escape went past the advanced options";
    EXPECT_TRUE(X().HasWindow(kBarcodeDialog)) << "Escape in the advanced options ended the barcode dialog";
    EXPECT_TRUE(Part(barcode, kBarcodePreview) == preview)
        << "the barcode dialog took input beneath the advanced options";

    std::string advanced = openAdvanced();
    ASSERT_FALSE(advanced.empty());
    m_session.ClickFrameCloseBox(advanced);
    ASSERT_TRUE(X().WaitForWindowGone(kAdvancedDialog));
    EXPECT_TRUE(X().HasWindow(kBarcodeDialog));

    advanced = openAdvanced();
    ASSERT_FALSE(advanced.empty());
    ClickIn(advanced, kAdvancedNegative);
    ClickIn(advanced, kAdvancedCancel);
    ASSERT_TRUE(X().WaitForWindowGone(kAdvancedDialog));
    EXPECT_TRUE(Part(barcode, kBarcodePreview) == preview) << "Cancel took the negative over";

    advanced = openAdvanced();
    ASSERT_FALSE(advanced.empty());
    ClickIn(advanced, kAdvancedNegative);
    ClickIn(advanced, kAdvancedOk);
    ASSERT_TRUE(X().WaitForWindowGone(kAdvancedDialog));
    const QImage negative = Part(barcode, kBarcodePreview);
    EXPECT_GT(InkIn(negative), nPreviewInk)
        << "OK did not take the negative over";

    // The barcode dialog has the keys again: other data makes another preview.
    ClickIn(barcode, kBarcodeData);
    X().Key("ctrl+a");
    X().Type("978020137962");
    EXPECT_FALSE(Part(barcode, kBarcodePreview) == negative) << "the barcode dialog took no keys after them";
    X().Key("Escape");
    EXPECT_TRUE(X().WaitForWindowGone(kBarcodeDialog));
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Lace (Ctrl+L) on an open curve: Cancel adds nothing (the drawing saved is the curve's
// bytes), OK makes the lace, and the width's up arrow and the height's down arrow change the
// lace OK makes next.
TEST_F(ToolWindowWalk, TheLaceButtonsCancelMakeAndResizeTheLace)
{
    DrawCurve();
    // The selection band round the curve.
    Click({kCurveArea.left, kCurveArea.top});
    X().MoveMouse(Main().x + kCurveNodes[1].x, Main().y + kCurveNodes[1].y);
    Click({kCurveArea.right, kCurveArea.bottom});
    ASSERT_TRUE(SaveAs("curve.vlm"));
    const auto runLace = [&](std::initializer_list<Spot> buttons) {
        X().Key("ctrl+l");
        const std::string lace = X().WaitForWindow(kLaceDialog);
        ASSERT_FALSE(lace.empty());
        for (const Spot button : buttons)
            ClickIn(lace, button);
        ASSERT_TRUE(X().WaitForWindowGone(kLaceDialog));
    };

    runLace({kLaceCancel});
    ASSERT_TRUE(SaveAs("cancelled.vlm"));
    EXPECT_EQ(Saved("cancelled.vlm"), Saved("curve.vlm"));

    runLace({kLaceOk});
    ASSERT_TRUE(SaveAs("laced.vlm"));
    EXPECT_GT(Saved("laced.vlm").size(), Saved("curve.vlm").size());
    X().Key("ctrl+z");

    runLace({kLaceWidthUp, kLaceHeightDown, kLaceOk});
    ASSERT_TRUE(SaveAs("resized.vlm"));
    EXPECT_GT(Saved("resized.vlm").size(), Saved("curve.vlm").size());
    EXPECT_NE(Saved("resized.vlm"), Saved("laced.vlm"));
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

} // namespace
} // namespace toolwindows
