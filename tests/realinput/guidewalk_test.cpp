// The guide's steps taken with a real keyboard and mouse on a first start: text typed in
// Latin and Chinese (as Unicode keys) after dialogs, the Text bar's size box, edit keys in a
// dialog's field and a bar's box, the keys back in the size box after a dialog and a panel,
// a barcode read back by zbarimg, the panels' place above the main window, shapes drawn with
// the mouse, exported as EPS and sized in the Size dialog, the rosette, the relief and the
// lace, layers, printing into a PDF file and a drawing saved, opened and saved again, and a
// drawing named on the command line nudged by Ctrl+A and an arrow key at once. Every
// file is judged from outside: the exported picture's ink, the barcode decoder, Ghostscript's
// rendering of the EPS and the printed PDF, pdfimages, the saved bytes.
#include "tests/realinput/programwalk.h"
#include "tests/realinput/screenpixels.h"

#include "tests/support/runcommand.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using realinput::CXSession;
using realinput::ExportType;
using realinput::Ink;
using realinput::InkOf;
using realinput::kBezierTool;
using realinput::kBlankPaper;
using realinput::kFileDialog;
using realinput::kFileMenu;
using realinput::kGreyBelowIsInk;
using realinput::kRectangleTool;
using realinput::kSelectTool;
using realinput::kSizeBox;
using realinput::kTextTool;
using realinput::Spot;
using realinput::WindowGeometry;

// The keysym of 文, given a key of its own on the server's keyboard beside 中.
constexpr char kWenKeysym[] = "U6587";

// Points of the main window's client area (1280 x 1024 without a window manager): more tools
// of the Graphical bar, the menus and their items, and paper.
constexpr Spot kEllipseTool{136, 58};
using realinput::kSineTool;
constexpr Spot kArrayCircleButton{421, 58};
constexpr Spot kSaveAsItem{60, 111};
constexpr Spot kLayoutMenu{240, 8};
constexpr Spot kLayerManagerItem{290, 29};
constexpr Spot kTextPlace{500, 300};
constexpr Spot kBarcodePlace{450, 750};

// The Size dialog's width field and its OK button.
constexpr Spot kSizeWidth{85, 41};
constexpr Spot kSizeOk{124, 254};
// The barcode dialog's data field and OK button.
constexpr Spot kBarcodeData{230, 71};
constexpr Spot kBarcodeOk{682, 22};
constexpr char kBarcodeDialog[] = "^(Barcodes|条码)";
constexpr char kParametersDialog[] = "^(Parameters|参数设置)";
constexpr char kLayerManagerPanel[] = "^(Layer Manag|图层管理)";

constexpr char kSizeDialog[] = "^(Transformation-Size|对象尺寸)$";
// A message box of the program's own bears its name alone.
constexpr char kProgramMessageBox[] = "^Vellumet$";

constexpr char kSineDialog[] = "^(Sine|正弦)";
constexpr char kArrayCircleDialog[] = "^(Array Circ|绕圆)";
constexpr char kLinearReliefDialog[] = "^(Linear Relief|直线浮雕)";
constexpr char kLaceDialog[] = "^(Lace|自动花边)";

// The dialogs' fields and buttons, from their top left corners.
constexpr Spot kSineWidth{100, 228};
constexpr Spot kSineOk{310, 457};
constexpr Spot kArrayNum{100, 20};
constexpr Spot kArrayRotation{100, 48};
constexpr Spot kArrayTurnCopies{18, 77};
constexpr Spot kArrayOk{90, 426};
constexpr Spot kReliefAngle{110, 109};
constexpr Spot kReliefOk{90, 176};
constexpr Spot kLaceWidth{100, 20};
constexpr Spot kLaceHeight{100, 47};
constexpr Spot kLaceOk{125, 88};
// The Layer Manager: its menu button and the menu's Create, and in the row of the layer
// made last (the top row) the visibility switch and the current-layer marker.
constexpr Spot kLayerMenuButton{256, 42};
constexpr Spot kLayerCreateItem{313, 61};
constexpr Spot kTopLayerVisible{12, 64};
constexpr Spot kTopLayerMarker{83, 64};

// The view of a first start: the A4 page's top left corner in the main window and the
// window's pixels to a millimetre, as the status bar reads the pointer's place.
constexpr double kPageLeft = 385.0;
constexpr double kPageTop = 162.25;
constexpr double kViewPixelsPerMm = 2.5682;
constexpr double kMmPerInch = 25.4;
// Ghostscript renders the printed pages at this resolution.
constexpr int kPrintCheckDpi = 50;
// An arrow key's nudge on a first start: 7.2 points.
constexpr double kFirstStartNudgeInches = 0.1;

constexpr int kPanelMoveX = 150;
constexpr int kPanelMoveY = 100;
// A panel's caption strip: a point on it left of its buttons; its close button, from the
// panel's top right corner.
constexpr Spot kPanelCaption{40, 6};
constexpr Spot kPanelCloseFromRight{12, 12};
// How far a moved panel may lie from where the pointer took it; how long a window manager may
// take to put it there, polled this often.
constexpr int kPanelPlaceSlack = 2;
constexpr int kPanelPlaceSeconds = 30;
constexpr int kPanelPlacePollMilliseconds = 100;
// The steps of a drag a busy program sees only afterwards, all at once.
constexpr int kBusyDragSteps = 3;

// The dark pixels of a picture file and the box round them.
Ink InkOf(const std::string& strFile)
{
    return InkOf(QImage(QString::fromStdString(strFile)));
}

// A picture of grey pixels, dark where ink lies, and the pixels to a millimetre.
struct Page {
    QImage image;
    double pixelsPerMm = 0;
    bool Ink(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
               qGray(image.pixel(x, y)) < kGreyBelowIsInk;
    }
};

// The page's pixel for a point of the main window's view.
int PageX(const Page& page, double viewX)
{
    return static_cast<int>(std::lround((viewX - kPageLeft) / kViewPixelsPerMm * page.pixelsPerMm));
}
int PageY(const Page& page, double viewY)
{
    return static_cast<int>(std::lround((viewY - kPageTop) / kViewPixelsPerMm * page.pixelsPerMm));
}

// The inked pixels of the page inside a box of the view (corners in view pixels), or of
// those not inked in `before` when given.
int InkIn(const Page& page, Spot from, Spot to, const Page* before = nullptr)
{
    int n = 0;
    for (int y = PageY(page, from.y); y <= PageY(page, to.y); ++y) {
        for (int x = PageX(page, from.x); x <= PageX(page, to.x); ++x)
            n += page.Ink(x, y) && (before == nullptr || !before->Ink(x, y)) ? 1 : 0;
    }
    return n;
}

// A file as Ghostscript renders it in grey at the check's resolution, with the options that
// pick what to render; an empty image when it cannot.
Page RenderWithGhostscript(const std::string& strFile, const std::string& strOptions)
{
    const std::string png = strFile + ".png";
    int nExit = -1;
    testsupport::RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE " + strOptions + " -sDEVICE=pnggray -r" +
                                std::to_string(kPrintCheckDpi) + " -sOutputFile=" + realinput::Quoted(png) + " " +
                                realinput::Quoted(strFile),
                            &nExit);
    Page page;
    if (nExit == 0)
        page.image = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_Grayscale8);
    page.pixelsPerMm = kPrintCheckDpi / kMmPerInch;
    return page;
}

// The first page of a PDF file.
Page RenderPdf(const std::string& strPdf)
{
    return RenderWithGhostscript(strPdf, "-dFirstPage=1 -dLastPage=1");
}

// An EPS file, cropped to its bounding box.
Page RenderEps(const std::string& strEps)
{
    return RenderWithGhostscript(strEps, "-dEPSCrop");
}

// The inked pixels of a rendered EPS file inside a box of the view (corners in view pixels),
// the file's top left corner lying at the view's point `origin`.
int EpsInkIn(const Page& eps, Spot origin, Spot from, Spot to)
{
    const auto pixel = [&](int view, int start) {
        return static_cast<int>(std::lround((view - start) / kViewPixelsPerMm * eps.pixelsPerMm));
    };
    int n = 0;
    for (int y = pixel(from.y, origin.y); y <= pixel(to.y, origin.y); ++y) {
        for (int x = pixel(from.x, origin.x); x <= pixel(to.x, origin.x); ++x)
            n += eps.Ink(x, y) ? 1 : 0;
    }
    return n;
}

// How many pictures pdfimages finds in a PDF file (-1 when it cannot read it): a print of
// curves has none.
int PdfPictureCount(const std::string& strPdf)
{
    int nExit = -1;
    const std::string list = testsupport::RunCommand("pdfimages -list " + realinput::Quoted(strPdf), &nExit);
    if (nExit != 0)
        return -1;
    // Two lines of heading, then one line for each picture.
    return static_cast<int>(std::count(list.begin(), list.end(), '\n')) - 2;
}

class GuideWalk : public realinput::ProgramWalk {
protected:
    const CXSession& X() { return m_session.X(); }
    WindowGeometry Main() const { return m_session.MainGeometry(); }
    void Click(Spot spot, int nButton = 1) { m_session.ClickMain(spot.x, spot.y, nButton); }
    // Opens a menu and clicks one of its items.
    void ChooseMenuItem(Spot menu, Spot item)
    {
        Click(menu);
        EXPECT_TRUE(m_session.WaitForIdle());
        Click(item);
    }
    // Answers a dialog: each field retyped, then its OK clicked; false when it never came or
    // stayed open.
    bool AnswerDialog(const char* pszPattern, std::initializer_list<std::pair<Spot, std::string>> fields, Spot ok)
    {
        const std::string dialog = X().WaitForWindow(pszPattern);
        if (dialog.empty() || !X().WaitForFocus(dialog))
            return false;
        const WindowGeometry g = X().Geometry(dialog);
        for (const auto& [field, text] : fields)
            m_session.Retype(g, field, text);
        X().Click(g.x + ok.x, g.y + ok.y);
        return X().WaitForWindowGone(pszPattern);
    }
    // File > Save As with the mouse.
    void SaveAsByMenu()
    {
        Click(kFileMenu);
        EXPECT_TRUE(m_session.WaitForIdle());
        Click(kSaveAsItem);
    }
    // A tool of the Graphical bar, then clicks on the page.
    void DrawWith(Spot tool, std::initializer_list<Spot> clicks)
    {
        Click(tool);
        for (Spot spot : clicks)
            Click(spot);
    }
    // The Select tool's right click on paper lets go of every object.
    void SelectNothing()
    {
        Click(kSelectTool);
        Click(kBlankPaper, CXSession::kRightButton);
    }
    // The Select tool's band: a click on paper, a move, a click; it picks what lies inside.
    void BandSelect(Spot from, Spot to)
    {
        Click(kSelectTool);
        Click(from);
        X().MoveMouse(Main().x + (from.x + to.x) / 2, Main().y + (from.y + to.y) / 2);
        Click(to);
    }
};

// A very first start types, and so does the view after a dialog has come and gone: Latin
// letters and Chinese characters (Unicode keys) make ink in the exported picture.
TEST_F(GuideWalk, TypedTextReachesTheDrawingOnAFirstStartAndAfterDialogs)
{
    X().MoveMouse(Main().x + kBlankPaper.x, Main().y + kBlankPaper.y);
    X().Key("F2");
    ASSERT_FALSE(X().WaitForWindowWithKeyboard(kParametersDialog).empty());
    X().Key("Escape");
    ASSERT_TRUE(X().WaitForWindowGone(kParametersDialog));

    Click(kTextTool);
    Click(kTextPlace);
    X().Type("Vellum");
    ASSERT_TRUE(m_session.Export(ExportType::Bmp, "latin.bmp", 144));
    const Ink latin = InkOf(m_session.File("latin.bmp"));
    EXPECT_GT(latin.nPixels, 0);
    // Six letters of 10.5 points at 144 dpi: far wider than high.
    EXPECT_GT(latin.Width(), 2 * latin.Height());

    // After the Export dialog the same text goes on, in Chinese, on keys of their own as the
    // user's keyboard or input method has them (a key bound only for the moment of its press
    // can be read by a busy program after it is unbound, as a key without a character).
    ASSERT_TRUE(X().GiveKeys({realinput::kChineseKeysym, kWenKeysym})) << "the keyboard took no new keys";
    // The program reads the keyboard's new keys before the first of them comes.
    ASSERT_TRUE(m_session.WaitForIdle());
    X().Type("中文");
    ASSERT_TRUE(m_session.Export(ExportType::Bmp, "chinese.bmp", 144));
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
    m_session.Retype(Main(), kSizeBox, "36");
    X().Key("Return");
    X().Type("llum");
    ASSERT_TRUE(m_session.Export(ExportType::Bmp, "sized.bmp", 72));
    const Ink ink = InkOf(m_session.File("sized.bmp"));
    // 36-point letters at 72 dpi stand more than 20 pixels high; 10.5-point ones about 8.
    EXPECT_GT(ink.Height(), 20);
}

// The keys go back to the Text bar's size box, where they were, when a dialog has come and gone
// and when a panel opened by the menu's keys is closed by its own button: the menu keys reach
// the menu after the dialog, and the size typed after the panel reaches the selected text.
// (Were the focus handed to the drawing instead, the digits and Return would do nothing there
// and the text would keep its size.)
TEST_F(GuideWalk, TheSizeBoxHasTheKeysAgainAfterADialogAndAPanel)
{
    Click(kTextTool);
    Click(kTextPlace);
    X().Type("Vellum");
    BandSelect({kTextPlace.x - 20, kTextPlace.y - 20}, {kTextPlace.x + 100, kTextPlace.y + 30});
    Click(kSizeBox);
    X().Key("F2");
    ASSERT_FALSE(X().WaitForWindowWithKeyboard(kParametersDialog).empty());
    X().Key("Escape");
    ASSERT_TRUE(X().WaitForWindowGone(kParametersDialog));
    X().Key("alt+l");
    X().Key("Return");
    const std::string panel = X().WaitForWindow(kLayerManagerPanel);
    ASSERT_FALSE(panel.empty());
    const WindowGeometry g = X().Geometry(panel);
    X().Click(g.x + g.width - kPanelCloseFromRight.x, g.y + kPanelCloseFromRight.y);
    ASSERT_TRUE(X().WaitForWindowGone(kLayerManagerPanel));

    X().Key("End shift+Home");
    X().Type("48");
    X().Key("Return");
    ASSERT_TRUE(m_session.Export(ExportType::Bmp, "resized.bmp", 72));
    const Ink ink = InkOf(m_session.File("resized.bmp"));
    // 48-point letters at 72 dpi stand over 30 pixels high; 10.5-point ones about 8.
    EXPECT_GT(ink.Height(), 30);
}

// A rectangle and an oval drawn with the mouse, exported as EPS: Ghostscript finds their ink
// where they were drawn and none elsewhere. The Size dialog (F4) on the rectangle refuses a
// width that is no number with its message, after Tab and a click on OK, and stays open; the
// rectangle is then as it was. A width that is a number sizes it about its centre.
TEST_F(GuideWalk, TheSizeDialogRefusesAWidthThatIsNoNumberAndTheEpsExportShowsTheShapes)
{
    constexpr Spot kBoxCorner{450, 250}, kBoxOpposite{650, 400};
    constexpr Spot kOvalCentre{800, 550}, kOvalAxisEnd{860, 550}, kOvalReach{800, 520};
    constexpr Spot kOvalBottom{800, 580}, kOvalLeft{740, 550};
    // Band corners on paper round the rectangle alone.
    constexpr Spot kBandFrom{430, 230}, kBandTo{670, 420};
    // The new width, in millimetres (the dialog's unit on a first start).
    constexpr double kNewWidthMm = 100.0;
    constexpr int kNear = 3;

    DrawWith(kRectangleTool, {kBoxCorner, kBoxOpposite});
    DrawWith(kEllipseTool, {kOvalCentre, kOvalAxisEnd, kOvalReach});
    SelectNothing();
    BandSelect(kBandFrom, kBandTo);
    X().Key("F4");
    std::string dialog = X().WaitForWindowWithKeyboard(kSizeDialog);
    ASSERT_FALSE(dialog.empty());
    WindowGeometry g = X().Geometry(dialog);
    m_session.Retype(g, kSizeWidth, "abc");
    X().Key("Tab");
    X().Click(g.x + kSizeOk.x, g.y + kSizeOk.y);
    ASSERT_FALSE(X().WaitForWindowWithKeyboard(kProgramMessageBox).empty());
    EXPECT_TRUE(X().HasWindow(kSizeDialog));
    X().Key("Return");
    ASSERT_TRUE(X().WaitForWindowGone(kProgramMessageBox));
    EXPECT_TRUE(X().HasWindow(kSizeDialog));
    // A click on the drawing while the dialog is open leaves the keyboard with the dialog:
    // Escape cancels it.
    Click(kBlankPaper);
    X().Key("Escape");
    ASSERT_TRUE(X().WaitForWindowGone(kSizeDialog));

    // With nothing selected the whole drawing is exported.
    SelectNothing();
    ASSERT_TRUE(m_session.Export(ExportType::Eps, "refused.eps"));
    const Page refused = RenderEps(m_session.File("refused.eps"));
    ASSERT_FALSE(refused.image.isNull());
    // The file holds the two shapes and no more: its ink spans them.
    const Ink span = InkOf(refused.image);
    const double mmWide = (kOvalAxisEnd.x - kBoxCorner.x) / kViewPixelsPerMm;
    const double mmHigh = (kOvalBottom.y - kBoxCorner.y) / kViewPixelsPerMm;
    EXPECT_NEAR(span.Width(), mmWide * refused.pixelsPerMm, kNear);
    EXPECT_NEAR(span.Height(), mmHigh * refused.pixelsPerMm, kNear);
    // The rectangle's sides, its empty inside, the oval's ends and its empty middle, and the
    // paper between them.
    const Spot origin = kBoxCorner;
    EXPECT_GT(EpsInkIn(refused, origin, {kBoxCorner.x - 2, 280}, {kBoxCorner.x + 2, 370}), 0);
    EXPECT_GT(EpsInkIn(refused, origin, {kBoxOpposite.x - 2, 280}, {kBoxOpposite.x + 2, 370}), 0);
    EXPECT_GT(EpsInkIn(refused, origin, {480, kBoxOpposite.y - 2}, {620, kBoxOpposite.y + 2}), 0);
    EXPECT_EQ(EpsInkIn(refused, origin, {kBoxCorner.x + 8, kBoxCorner.y + 8}, {kBoxOpposite.x - 8, kBoxOpposite.y - 8}), 0);
    EXPECT_GT(EpsInkIn(refused, origin, {kOvalLeft.x - 2, 540}, {kOvalLeft.x + 2, 560}), 0);
    EXPECT_GT(EpsInkIn(refused, origin, {790, kOvalBottom.y - 2}, {810, kOvalBottom.y + 2}), 0);
    EXPECT_EQ(EpsInkIn(refused, origin, {kOvalCentre.x - 40, 540}, {kOvalCentre.x + 40, 560}), 0);
    EXPECT_EQ(EpsInkIn(refused, origin, {kBoxOpposite.x + 8, kBoxCorner.y}, {kOvalAxisEnd.x, kOvalReach.y - 8}), 0);
    EXPECT_EQ(EpsInkIn(refused, origin, {kBoxCorner.x, kBoxOpposite.y + 8}, {kOvalLeft.x - 8, kOvalBottom.y}), 0);

    // A width that is a number: the rectangle grows about its centre, the oval stays.
    SelectNothing();
    BandSelect(kBandFrom, kBandTo);
    X().Key("F4");
    dialog = X().WaitForWindowWithKeyboard(kSizeDialog);
    ASSERT_FALSE(dialog.empty());
    g = X().Geometry(dialog);
    m_session.Retype(g, kSizeWidth, "100");
    X().Key("Tab");
    X().Click(g.x + kSizeOk.x, g.y + kSizeOk.y);
    ASSERT_TRUE(X().WaitForWindowGone(kSizeDialog));
    // With nothing selected the whole drawing is exported.
    SelectNothing();
    ASSERT_TRUE(m_session.Export(ExportType::Eps, "sized.eps"));
    const Page sized = RenderEps(m_session.File("sized.eps"));
    ASSERT_FALSE(sized.image.isNull());
    const double boxCentreX = (kBoxCorner.x + kBoxOpposite.x) / 2.0;
    const int newLeft = static_cast<int>(std::lround(boxCentreX - kNewWidthMm / 2 * kViewPixelsPerMm));
    const int newRight = static_cast<int>(std::lround(boxCentreX + kNewWidthMm / 2 * kViewPixelsPerMm));
    const Ink grown = InkOf(sized.image);
    EXPECT_NEAR(grown.Width(), (kOvalAxisEnd.x - newLeft) / kViewPixelsPerMm * sized.pixelsPerMm, kNear);
    EXPECT_NEAR(grown.Height(), span.Height(), kNear);
    const Spot newOrigin{newLeft, kBoxCorner.y};
    EXPECT_GT(EpsInkIn(sized, newOrigin, {newRight - 2, 280}, {newRight + 2, 370}), 0);
    EXPECT_EQ(EpsInkIn(sized, newOrigin, {kBoxOpposite.x - 8, 280}, {kBoxOpposite.x + 8, 370}), 0);
    EXPECT_GT(EpsInkIn(sized, newOrigin, {kOvalLeft.x - 2, 540}, {kOvalLeft.x + 2, 560}), 0);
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

    ASSERT_TRUE(m_session.Export(ExportType::Bmp, "barcode.bmp", 300));
    int nExit = -1;
    const std::string decoded =
        testsupport::RunCommand("zbarimg -q --raw " + realinput::Quoted(m_session.File("barcode.bmp")), &nExit);
    EXPECT_EQ(decoded, "5901234123457\n");
}

// The plate of the guide's second and third sections, drawn with the mouse: a rectangle, an
// oval inside it and a small Bezier curve above it; a sine curve turned into a rosette; the
// oval made a linear relief and the curve a lace border. Printed into PDF files before the
// relief and lace and after them, Ghostscript finds each shape's ink where it was drawn, and
// pdfimages finds no picture: the print is curves.
TEST_F(GuideWalk, ShapesAndPatternsDrawnWithTheMousePrintWhereTheyWereDrawn)
{
    constexpr Spot kFrameCorner{450, 250}, kFrameOpposite{850, 700};
    constexpr Spot kOvalCentre{550, 600}, kOvalAxisEnd{630, 600}, kOvalReach{550, 560};
    constexpr Spot kOvalBottom{550, 640};
    constexpr Spot kRosetteCentre{700, 400};
    // The Bezier curve: three nodes, each dragged out to its handle.
    constexpr Spot kNodes[] = {{560, 200}, {650, 200}, {740, 200}};
    constexpr int kHandle = 20;

    DrawWith(kRectangleTool, {kFrameCorner, kFrameOpposite});
    DrawWith(kEllipseTool, {kOvalCentre, kOvalAxisEnd, kOvalReach});
    Click(kBezierTool);
    for (size_t i = 0; i < std::size(kNodes); ++i) {
        const int dy = i % 2 == 0 ? -kHandle : kHandle;
        X().Drag(Main().x + kNodes[i].x, Main().y + kNodes[i].y, Main().x + kNodes[i].x + kHandle,
                 Main().y + kNodes[i].y + dy);
    }
    // The Select tool ends the curve.
    Click(kSelectTool);

    // The rosette: one and a half wave lengths from its centre, 24 copies 15 degrees apart.
    Click(kSineTool);
    ASSERT_TRUE(AnswerDialog(kSineDialog, {{kSineWidth, "120"}}, kSineOk));
    Click(kRosetteCentre);
    // The curve is picked with the selection band.
    BandSelect({kRosetteCentre.x - 10, kRosetteCentre.y - 35}, {kRosetteCentre.x + 120, kRosetteCentre.y + 40});
    Click(kArrayCircleButton);
    const std::string array = X().WaitForWindowWithKeyboard(kArrayCircleDialog);
    ASSERT_FALSE(array.empty());
    const WindowGeometry a = X().Geometry(array);
    m_session.Retype(a, kArrayNum, "24");
    m_session.Retype(a, kArrayRotation, "15");
    X().Click(a.x + kArrayTurnCopies.x, a.y + kArrayTurnCopies.y);
    X().Click(a.x + kArrayOk.x, a.y + kArrayOk.y);
    ASSERT_TRUE(X().WaitForWindowGone(kArrayCircleDialog));
    Click(kRosetteCentre);

    ASSERT_TRUE(m_session.PrintToPdf("shapes.pdf"));
    EXPECT_EQ(PdfPictureCount(m_session.File("shapes.pdf")), 0);
    const Page shapes = RenderPdf(m_session.File("shapes.pdf"));
    ASSERT_FALSE(shapes.image.isNull());
    // The frame's four sides, away from the corners.
    EXPECT_GT(InkIn(shapes, {kFrameCorner.x - 3, 300}, {kFrameCorner.x + 3, 500}), 0);
    EXPECT_GT(InkIn(shapes, {kFrameOpposite.x - 3, 300}, {kFrameOpposite.x + 3, 650}), 0);
    EXPECT_GT(InkIn(shapes, {480, kFrameCorner.y - 3}, {820, kFrameCorner.y + 3}), 0);
    EXPECT_GT(InkIn(shapes, {480, kFrameOpposite.y - 3}, {820, kFrameOpposite.y + 3}), 0);
    // Nothing beyond it but the curve above it.
    EXPECT_EQ(InkIn(shapes, {kFrameOpposite.x + 8, 100}, {1100, 900}), 0);
    EXPECT_EQ(InkIn(shapes, {300, kFrameOpposite.y + 8}, {1100, 1000}), 0);
    EXPECT_GT(InkIn(shapes, {kNodes[1].x - 10, 170}, {kNodes[1].x + 10, 230}), 0);
    // The oval: ink at the ends of its axes, none in its middle.
    EXPECT_GT(InkIn(shapes, {kOvalAxisEnd.x - 4, 590}, {kOvalAxisEnd.x + 4, 610}), 0);
    EXPECT_GT(InkIn(shapes, {540, kOvalBottom.y - 4}, {560, kOvalBottom.y + 4}), 0);
    constexpr Spot kOvalInsideFrom{500, 585}, kOvalInsideTo{600, 615};
    EXPECT_EQ(InkIn(shapes, kOvalInsideFrom, kOvalInsideTo), 0);
    // The rosette: its copies meet at its centre and reach out on every side.
    EXPECT_GT(InkIn(shapes, {kRosetteCentre.x - 3, kRosetteCentre.y - 3}, {kRosetteCentre.x + 3, kRosetteCentre.y + 3}), 0);
    constexpr int kPetal = 60;
    for (const Spot side : {Spot{-kPetal, 0}, Spot{kPetal, 0}, Spot{0, -kPetal}, Spot{0, kPetal}}) {
        const Spot at{kRosetteCentre.x + side.x, kRosetteCentre.y + side.y};
        EXPECT_GT(InkIn(shapes, {at.x - 10, at.y - 10}, {at.x + 10, at.y + 10}), 0) << side.x << "," << side.y;
    }

    // The oval becomes a relief of lines across it, the curve a lace border round the plate.
    BandSelect({460, 550}, {640, 650});
    X().Key("alt+c");
    X().Key("n");
    ASSERT_TRUE(AnswerDialog(kLinearReliefDialog, {{kReliefAngle, "30"}}, kReliefOk));
    BandSelect({540, 160}, {780, 235});
    X().Key("ctrl+l");
    ASSERT_TRUE(AnswerDialog(kLaceDialog, {{kLaceWidth, "440"}, {kLaceHeight, "480"}}, kLaceOk));

    ASSERT_TRUE(m_session.PrintToPdf("patterns.pdf"));
    EXPECT_EQ(PdfPictureCount(m_session.File("patterns.pdf")), 0);
    const Page patterns = RenderPdf(m_session.File("patterns.pdf"));
    ASSERT_FALSE(patterns.image.isNull());
    EXPECT_GT(InkIn(patterns, kOvalInsideFrom, kOvalInsideTo), 0);
    // The lace's new ink runs along all four sides of the plate.
    const int nLeft = InkIn(patterns, {300, 300}, {kFrameCorner.x + 40, 650}, &shapes);
    const int nRight = InkIn(patterns, {kFrameOpposite.x - 40, 300}, {1000, 650}, &shapes);
    const int nTop = InkIn(patterns, {500, 150}, {800, kFrameCorner.y + 40}, &shapes);
    const int nBottom = InkIn(patterns, {650, 600}, {840, 660}, &shapes);
    EXPECT_GT(nLeft, 0);
    EXPECT_GT(nRight, 0);
    EXPECT_GT(nTop, 0);
    EXPECT_GT(nBottom, 0);
}

// Layers with real input: the Layer Manager makes a second layer and makes it current, a
// rectangle drawn next goes into it, and hiding the layer keeps it off the print while the
// oval on the first layer prints. The drawing is saved, opened again and saved once more: the
// two files are the same bytes, and the opened drawing prints as the first did until the
// layer is shown again. Open and Print come by their keys after a file dialog, so the
// keyboard must be back in the main window when such a dialog has gone.
TEST_F(GuideWalk, ALayerKeepsItsObjectsThroughPrintSaveAndOpen)
{
    constexpr Spot kOvalCentre{800, 800}, kOvalAxisEnd{880, 800}, kOvalReach{800, 770};
    constexpr Spot kBoxCorner{420, 700}, kBoxOpposite{600, 850};
    X().Key("alt+l");
    X().Key("Return");
    const std::string panel = X().WaitForWindow(kLayerManagerPanel);
    ASSERT_FALSE(panel.empty());
    const WindowGeometry g = X().Geometry(panel);
    DrawWith(kEllipseTool, {kOvalCentre, kOvalAxisEnd, kOvalReach});
    X().Click(g.x + kLayerMenuButton.x, g.y + kLayerMenuButton.y);
    X().Click(g.x + kLayerCreateItem.x, g.y + kLayerCreateItem.y);
    X().Click(g.x + kTopLayerMarker.x, g.y + kTopLayerMarker.y);
    DrawWith(kRectangleTool, {kBoxCorner, kBoxOpposite});
    Click(kSelectTool);
    X().Click(g.x + kTopLayerVisible.x, g.y + kTopLayerVisible.y);

    const auto boxInk = [&](const Page& page) {
        return InkIn(page, {kBoxCorner.x - 3, 720}, {kBoxCorner.x + 3, 830});
    };
    const auto ovalInk = [&](const Page& page) {
        return InkIn(page, {kOvalAxisEnd.x - 4, 790}, {kOvalAxisEnd.x + 4, 810});
    };
    // Keys typed in a panel are the panel's: the drawing takes the keyboard back by a click on
    // its paper before Ctrl+P.
    Click(kBlankPaper);
    ASSERT_TRUE(m_session.PrintToPdf("layers.pdf"));
    const Page printed = RenderPdf(m_session.File("layers.pdf"));
    ASSERT_FALSE(printed.image.isNull());
    EXPECT_GT(ovalInk(printed), 0);
    EXPECT_EQ(boxInk(printed), 0);

    // File > Save As from the menu (the panel was the last window clicked), File > Open by its
    // key, and File > Save As again.
    SaveAsByMenu();
    ASSERT_TRUE(m_session.AnswerFileDialog(kFileDialog, m_session.File("plate.vlm")));
    X().Key("ctrl+o");
    ASSERT_TRUE(m_session.AnswerFileDialog(kFileDialog, m_session.File("plate.vlm")));
    ASSERT_FALSE(X().WaitForWindow("^Vellumet.*plate").empty());
    SaveAsByMenu();
    ASSERT_TRUE(m_session.AnswerFileDialog(kFileDialog, m_session.File("again.vlm")));
    const std::string saved = testsupport::ReadFileBytes(m_session.File("plate.vlm"));
    EXPECT_FALSE(saved.empty());
    EXPECT_TRUE(saved == testsupport::ReadFileBytes(m_session.File("again.vlm")));

    ASSERT_TRUE(m_session.PrintToPdf("opened.pdf"));
    const Page opened = RenderPdf(m_session.File("opened.pdf"));
    EXPECT_GT(ovalInk(opened), 0);
    EXPECT_EQ(boxInk(opened), 0);
    // The panel shows the opened drawing's layers: its visibility switch brings the box back.
    X().Click(g.x + kTopLayerVisible.x, g.y + kTopLayerVisible.y);
    Click(kBlankPaper);
    ASSERT_TRUE(m_session.PrintToPdf("output.pdf"));
    const Page output = RenderPdf(m_session.File("output.pdf"));
    EXPECT_GT(ovalInk(output), 0);
    EXPECT_GT(boxInk(output), 0);
}

// The ways to the Text tool on a very first start.
enum class TextToolWay { BarButton, MenuKeys };

class FirstStartWalk : public GuideWalk, public ::testing::WithParamInterface<std::tuple<bool, TextToolWay>> {
protected:
    bool WithWindowManager() const override { return std::get<0>(GetParam()); }
};

// On a very first start (no profile, nothing cached) text is typed the moment the window is
// there: the Text tool by its bar button or by View > Tools through the menu's keys, with a
// window manager and without.
TEST_P(FirstStartWalk, TextTypedRightAfterAVeryFirstStartMakesInk)
{
    if (std::get<1>(GetParam()) == TextToolWay::BarButton) {
        Click(kTextTool);
    } else {
        // Text is the eleventh of the Tools.
        X().Key("alt+v");
        X().Key("o");
        X().Key("Down Down Down Down Down Down Down Down Down Down Return");
    }
    Click(kTextPlace);
    X().Type("Vellum");
    ASSERT_TRUE(m_session.Export(ExportType::Bmp, "first.bmp", 144));
    const Ink ink = InkOf(m_session.File("first.bmp"));
    EXPECT_GT(ink.nPixels, 0);
    EXPECT_GT(ink.Width(), 2 * ink.Height());
}

INSTANTIATE_TEST_SUITE_P(RealInput, FirstStartWalk,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(TextToolWay::BarButton, TextToolWay::MenuKeys)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, TextToolWay>>& info) {
                             return std::string(std::get<0>(info.param) ? "WithWindowManager" : "WithoutWindowManager") +
                                    (std::get<1>(info.param) == TextToolWay::BarButton ? "ByButton" : "ByMenuKeys");
                         });

// A very first start with a drawing named on its command line, as a file manager starts the
// program, with a window manager: the drawing's paths written beforehand by sampledrawing.
class OpenedDrawingWalk : public GuideWalk {
protected:
    bool WithWindowManager() const override { return true; }
    std::vector<std::string> CommandLine() override
    {
        const std::string drawing = m_session.File("paths.vlm");
        int nExit = -1;
        testsupport::RunCommand(std::string(VELLUMET_SAMPLEDRAWING) + " " + realinput::Quoted(drawing) + " " +
                                    std::to_string(kPaths),
                                &nExit);
        EXPECT_EQ(nExit, 0);
        return {drawing};
    }
    static constexpr int kPaths = 3;
};

// Ctrl+A and the Right arrow key the moment the window is there, with no click in the drawing
// before, move every object right by the nudge: the print after the keys is the print after
// Undo moved right by that much, and no more up or down.
TEST_F(OpenedDrawingWalk, CtrlAAndAnArrowKeyMoveTheDrawingRightAway)
{
    X().Key("ctrl+a");
    X().Key("Right");
    ASSERT_TRUE(m_session.PrintToPdf("moved.pdf"));
    X().Key("ctrl+z");
    ASSERT_TRUE(m_session.PrintToPdf("undone.pdf"));
    const Page moved = RenderPdf(m_session.File("moved.pdf"));
    const Page undone = RenderPdf(m_session.File("undone.pdf"));
    ASSERT_FALSE(moved.image.isNull());
    ASSERT_FALSE(undone.image.isNull());
    const Ink before = InkOf(undone.image);
    const Ink after = InkOf(moved.image);
    ASSERT_GT(before.nPixels, 0);
    // The edges of the ink fall on whole pixels: a pixel either way.
    constexpr int kNear = 1;
    const double nudge = kFirstStartNudgeInches * kPrintCheckDpi;
    EXPECT_NEAR(after.left - before.left, nudge, kNear);
    EXPECT_NEAR(after.right - before.right, nudge, kNear);
    EXPECT_NEAR(after.top, before.top, kNear);
    EXPECT_NEAR(after.bottom, before.bottom, kNear);
    // The same paths: no ink lost or gained on the way.
    EXPECT_NEAR(after.nPixels, before.nPixels, before.nPixels / 50);
}

class PanelWalk : public GuideWalk, public ::testing::WithParamInterface<bool> {
protected:
    bool WithWindowManager() const override { return GetParam(); }
    // The Layer Manager, opened from its menu; its X window, empty when it never came.
    std::string OpenPanel()
    {
        ChooseMenuItem(kLayoutMenu, kLayerManagerItem);
        const std::string panel = X().WaitForWindow(kLayerManagerPanel);
        EXPECT_TRUE(m_session.WaitForIdle());
        return panel;
    }
    // The panel's place once it has come within the slack of the place given. A window manager
    // moves a panel dragged by its caption on its own time, after the program is idle; a panel
    // that never comes there is judged where it lies.
    WindowGeometry PlaceNear(const std::string& panel, int x, int y)
    {
        WindowGeometry g = X().Geometry(panel);
        for (int i = 0; i < kPanelPlaceSeconds * 1000 / kPanelPlacePollMilliseconds; ++i) {
            if (std::abs(g.x - x) <= kPanelPlaceSlack && std::abs(g.y - y) <= kPanelPlaceSlack)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(kPanelPlacePollMilliseconds));
            g = X().Geometry(panel);
        }
        return g;
    }
};

// A panel stays above the main window when the drawing is clicked, and moves by its own
// caption, with a window manager and without one.
TEST_P(PanelWalk, PanelsStayAboveTheFrameAndMoveByTheirCaption)
{
    const std::string panel = OpenPanel();
    ASSERT_FALSE(panel.empty());
    Click(kSelectTool);
    Click(kBlankPaper);
    ASSERT_TRUE(m_session.WaitForIdle());
    EXPECT_TRUE(X().IsAbove(panel, m_session.MainWindow()));

    const WindowGeometry before = X().Geometry(panel);
    X().Drag(before.x + kPanelCaption.x, before.y + kPanelCaption.y, before.x + kPanelCaption.x + kPanelMoveX,
             before.y + kPanelCaption.y + kPanelMoveY);
    ASSERT_TRUE(m_session.WaitForIdle());
    const WindowGeometry after = PlaceNear(panel, before.x + kPanelMoveX, before.y + kPanelMoveY);
    EXPECT_NEAR(after.x - before.x, kPanelMoveX, kPanelPlaceSlack);
    EXPECT_NEAR(after.y - before.y, kPanelMoveY, kPanelPlaceSlack);
    EXPECT_TRUE(X().IsAbove(panel, m_session.MainWindow()));
}

// A panel dragged by its caption while the program is busy, and a key pressed after the drop:
// the moves, the release and the key wait in the X server's queue and come to the program
// together. The panel ends where the button came up, as it does under a window manager's move.
TEST_P(PanelWalk, APanelDraggedWhileTheProgramIsBusyEndsWhereTheButtonCameUp)
{
    const std::string panel = OpenPanel();
    ASSERT_FALSE(panel.empty());
    const WindowGeometry before = X().Geometry(panel);
    const int x0 = before.x + kPanelCaption.x, y0 = before.y + kPanelCaption.y;
    X().MoveMouse(x0, y0);
    ASSERT_TRUE(m_session.WaitForIdle());
    X().Run("xdotool mousedown 1");
    ASSERT_TRUE(m_session.WaitForIdle());
    m_session.PauseProgram();
    for (int nStep = 1; nStep <= kBusyDragSteps; ++nStep)
        X().MoveMouse(x0 + kPanelMoveX * nStep / kBusyDragSteps, y0 + kPanelMoveY * nStep / kBusyDragSteps);
    X().Run("xdotool mouseup 1");
    X().Key("shift");
    m_session.ResumeProgram();
    ASSERT_TRUE(m_session.WaitForIdle());
    const WindowGeometry after = PlaceNear(panel, before.x + kPanelMoveX, before.y + kPanelMoveY);
    EXPECT_NEAR(after.x - before.x, kPanelMoveX, kPanelPlaceSlack);
    EXPECT_NEAR(after.y - before.y, kPanelMoveY, kPanelPlaceSlack);
}

INSTANTIATE_TEST_SUITE_P(RealInput, PanelWalk, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithWindowManager" : "WithoutWindowManager";
                         });

} // namespace
