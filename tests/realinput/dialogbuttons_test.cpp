// The modal dialogs' controls beyond OK and Cancel, pressed once each with a real mouse and
// judged by what the user keeps: the array dialogs' colour swatches colour the copies they
// make; the Operator's Window mirrors the selection and its Stroke button strokes it; the Lace
// dialog's unit lists give the same lace in another unit; Characteristic's font list and its
// second page's space width reach the text being typed; Page Setup's "default" box gives the
// new drawings its page; and the barcode's advanced options make barcodes that still decode.
#include "tests/realinput/dialogsweep.h"

#include "tests/support/runcommand.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dialogbuttons {
namespace {

using dialogsweep::Box;
using dialogsweep::DialogSweep;
using dialogsweep::kColourDialog;
using dialogsweep::Spot;
using realinput::ChangedPixels;
using realinput::DrawnRight;
using realinput::ExportType;
using realinput::Ink;
using realinput::InkOf;
using realinput::PixelsOf;
using realinput::Rgb;
using realinput::WindowGeometry;

// ---- The colour dialog the swatches open: its RGB button, its red, green and blue fields.
constexpr Spot kColourRgb{18, 100};
constexpr Spot kColourFields[] = {{110, 126}, {110, 155}, {110, 184}};
constexpr Spot kColourOk{216, 323};

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
// Thirty copies of a star's outline, drawn one pixel wide, show far more than this many pixels
// of the first and of the last colour.
constexpr int kFewestCopyPixels = 40;

// The showcase drawing, in the main window: a box round the gold star alone (for the selection
// band), its centre, the edge of the ellipse on the first layer, and paper clear of every shape.
constexpr Box kAroundTheStar{580, 262, 732, 418};
constexpr Spot kStarCentre{655, 348};
constexpr Spot kEllipseEdge{868, 348};
constexpr Spot kShowcasePaper{700, 600};

// Where an array's copies go once the dialog's OK is pressed.
enum class ThenPick { Nothing, Point, Ellipse };

struct SwatchRow {
    const char* pszName;
    const char* pszKeys;
    const char* pszWindow;
    // The colour blend's check box, the first copy's swatch and the last copies' swatches.
    Spot colourBlend;
    Spot from;
    std::vector<Spot> to;
    Spot ok;
    ThenPick pick;
};

const SwatchRow kSwatchRows[] = {
    {"Array", "alt+a Up Up Return", "^(Rectangle Array|矩阵排列)$", {18, 329}, {110, 357}, {{135, 387}, {125, 417}},
     {133, 599}, ThenPick::Nothing},
    {"Array around a Circle", "alt+a Up Up Up Up Return", "^(Array Circularly|绕园排列)$", {28, 123}, {83, 151},
     {{66, 181}}, {91, 426}, ThenPick::Point},
    {"Array around an Ellipse", "alt+a Up Up Up Return", "^(Array around an Ellipse|绕椭圆排列)$", {28, 149},
     {83, 177}, {{66, 206}}, {86, 369}, ThenPick::Ellipse},
};

// ---- The Operator's Window (in the main window): its mirror buttons and Stroke. Stroke opens
// the Outline dialog, whose round corner and OK are pressed.
constexpr Spot kMirrorLeftRight{856, 518};
constexpr Spot kMirrorTopBottom{856, 543};
constexpr Spot kOperatorStroke{890, 531};
// The bar keeps the keyboard once a button of it is pressed, as a window of its own does; a click
// on the main window's status bar gives the main window the keys again, leaving the selection.
constexpr Spot kStatusBar{700, 1000};
constexpr char kOutlineDialog[] = "^(Outline Dialog|勾画轮廓)$";
constexpr Spot kOutlineRoundCorner{28, 126};
constexpr Spot kOutlineOk{88, 377};

// ---- The Lace dialog on an open curve drawn on the paper right of the page.
constexpr char kLaceKeys[] = "ctrl+l";
constexpr char kLaceDialog[] = "^(Lace|自动花边)$";
using realinput::kBezierTool;
constexpr Spot kCurveNodes[] = {{960, 200}, {1050, 200}, {1140, 200}};
constexpr int kHandle = 20;
constexpr Spot kAroundCurveFrom{940, 160};
constexpr Spot kAroundCurveTo{1180, 235};
constexpr Spot kLaceWidth{100, 20};
constexpr Spot kLaceHeight{100, 47};
constexpr Spot kLaceOk{128, 89};
// A unit list opens with its chosen unit over the list, the others below it a row apart.
constexpr Spot kLaceWidthUnit{215, 20};
constexpr Spot kLaceHeightUnit{215, 47};
constexpr int kUnitRow = 21;
enum LaceUnit { kPound = 0, kMillimetre = 1, kCentimetre = 2, kInch = 3 };

// ---- Characteristic, opened by the Transform menu over a text being typed.
using realinput::kTextTool;
constexpr Spot kTransformMenu{118, 7};
constexpr Spot kCharacteristicItem{155, 240};
constexpr char kCharacterSheet[] = "^字符特性$";
constexpr Spot kTextPlace{960, 700};
constexpr Box kTextArea{940, 660, 1250, 720};
constexpr Spot kFontLiberationMono{90, 245};
constexpr Spot kCharacterTextTab{120, 23};
constexpr Spot kSpaceWidthList{215, 60};
// The list's second width: a space a whole character wide.
constexpr Spot kSpaceWidthWhole{215, 60 + kUnitRow};
constexpr Spot kCharacterOk{440, 342};
// Twelve narrow letters in a fixed-width face stand this much wider than in the proportional one
// (about 20 pixels against 50 at the first start's scale), and whole-width spaces widen the text
// by more than two pixels each.
constexpr int kWiderFacePixels = 15;
constexpr int kWiderSpacesPixels = 8;
constexpr char kNarrowText[] = "iii iii iii iii iii iii";

// ---- Page Setup: Landscape, the "default" box and OK.
constexpr char kPageSetupKeys[] = "alt+f p Return";
constexpr char kPageSetupDialog[] = "^(Page Setup|页面设置)$";
constexpr Spot kLandscape{92, 135};
constexpr Spot kPageDefault{18, 412};
constexpr Spot kPageSetupOk{146, 450};
constexpr char kNewKeys[] = "ctrl+n";
constexpr char kNewDrawingPattern[] = "^Vellumet - Vellumet";

// ---- The barcode dialog and its advanced options.
constexpr char kBarcodeKeys[] = "ctrl+t";
constexpr char kBarcodeDialog[] = "^(Barcodes|条形码)";
constexpr char kAdvancedDialog[] = "^(Advanced barcode options|条码高级选项)$";
constexpr Spot kBarcodeData{230, 71};
constexpr Spot kBarcodeOk{682, 22};
constexpr Spot kBarcodeAdvance{682, 81};
constexpr Spot kAdvancedSuperscript{18, 42};
constexpr Spot kAdvancedTitle{18, 65};
constexpr Spot kAdvancedLabel{184, 92};
constexpr Spot kAdvancedResolution{229, 124};
constexpr Spot kResolution1200{160, 140};
constexpr Spot kAdvancedReduceLines{229, 153};
constexpr Spot kReduceLinesOne{150, 173};
constexpr Spot kAdvancedOk{302, 22};
constexpr char kBarcodeDigits[] = "590123412345";
constexpr char kBarcodeDecoded[] = "5901234123457\n";
constexpr Spot kBarcodePlace{450, 880};
constexpr int kBarcodeDpi = 300;
// Superscript adds 2.5 mm round the barcode: 5 mm to its width, 59 pixels at 300 dpi.
constexpr int kSuperscriptGrowth = 50;
// A title or a label line above the bars raises the ink by a line of small type at least.
constexpr int kTextLineGrowth = 10;

class DialogButtons : public DialogSweep {
protected:
    void ClickMain(Spot spot) { m_session.ClickMain(spot.x, spot.y); }

    // A swatch pressed, and the colour typed into the colour dialog it opens as red, green and
    // blue; OK takes it.
    void ChooseColour(const std::string& window, Spot swatch, Rgb colour)
    {
        ClickIn(window, swatch);
        const std::string dialog = X().WaitForWindow(kColourDialog);
        ASSERT_FALSE(dialog.empty()) << "the swatch opened no colour dialog";
        ClickIn(dialog, kColourRgb);
        const int values[] = {colour.r, colour.g, colour.b};
        for (int i = 0; i < 3; ++i) {
            ClickIn(dialog, kColourFields[i]);
            X().Key("ctrl+a");
            X().Type(std::to_string(values[i]));
        }
        ClickIn(dialog, kColourOk);
        ASSERT_TRUE(X().WaitForWindowGone(kColourDialog));
        WaitForFocus(window);
    }

    // An item of a drop-down list: the list opened by a click, the item clicked nRows below the
    // chosen one.
    void ChooseInList(const std::string& window, Spot list, int nRows)
    {
        ClickIn(window, list);
        EXPECT_TRUE(m_session.WaitForIdle());
        ClickIn(window, {list.x, list.y + nRows * kUnitRow});
        EXPECT_TRUE(m_session.WaitForIdle());
    }

    // An open Bezier curve drawn right of the page and picked alone with the selection band.
    void DrawCurve()
    {
        const WindowGeometry m = m_session.MainGeometry();
        ClickMain(kBezierTool);
        for (const Spot node : kCurveNodes)
            X().Drag(m.x + node.x, m.y + node.y, m.x + node.x + kHandle, m.y + node.y - kHandle);
        ClickMain(dialogsweep::kSelectTool);
        SelectCurve();
    }
    void SelectCurve() { SelectBand({kAroundCurveFrom.x, kAroundCurveFrom.y, kAroundCurveTo.x, kAroundCurveTo.y}, kCurveNodes[1]); }
    // The selection band from one corner of a box to the other, passing over a point inside it.
    void SelectBand(const Box& box, Spot inside)
    {
        const WindowGeometry m = m_session.MainGeometry();
        ClickMain({box.left, box.top});
        X().MoveMouse(m.x + inside.x, m.y + inside.y);
        ClickMain({box.right, box.bottom});
    }
};

class ShowcaseButtons : public DialogButtons {
protected:
    std::string SampleDrawingArguments() const override { return std::string(); }
};

// A drawing without paths: what is exported is the barcode alone.
class EmptyDrawingButtons : public DialogButtons {
protected:
    std::string SampleDrawingArguments() const override { return " 0"; }
};

} // namespace

// Each array dialog on the gold star: its colour blend ticked, red chosen in the first copy's
// swatch and green in the last copies' ones; the copies made show both colours where the drawing
// had neither, and Undo gives back the drawing.
TEST_F(ShowcaseButtons, ArraySwatchesColourTheCopies)
{
    const std::string before = Saved("before");
    const QImage plain = Screen();
    ASSERT_LT(PixelsOf(plain, kRed, dialogsweep::kDrawingArea), kFewestCopyPixels);
    ASSERT_LT(PixelsOf(plain, kGreen, dialogsweep::kDrawingArea), kFewestCopyPixels);
    for (const SwatchRow& row : kSwatchRows) {
        SCOPED_TRACE(row.pszName);
        // The star alone is selected, whatever Undo left selected.
        SelectBand(kAroundTheStar, kStarCentre);
        const QImage selected = Screen();
        const std::string window = Open(row.pszKeys, row.pszWindow);
        ASSERT_FALSE(window.empty()) << "it never opened";
        ClickIn(window, row.colourBlend);
        ChooseColour(window, row.from, kRed);
        for (const Spot to : row.to)
            ChooseColour(window, to, kGreen);
        ClickIn(window, row.ok);
        ASSERT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "OK left it open";
        WaitForMainFocus();
        if (row.pick == ThenPick::Point)
            ClickMain(kShowcasePaper);
        else if (row.pick == ThenPick::Ellipse)
            ClickMain(kEllipseEdge);
        const QImage copies = Screen();
        EXPECT_GT(PixelsOf(copies, kRed, dialogsweep::kDrawingArea), kFewestCopyPixels) << "no copy is red";
        EXPECT_GT(PixelsOf(copies, kGreen, dialogsweep::kDrawingArea), kFewestCopyPixels) << "no copy is green";
        EXPECT_TRUE(Saved(std::string(row.pszName) + "-done") != before) << "it changed nothing";
        // Undo puts the star back over the layer's later shapes (a change's old items come back
        // last), so the drawing is judged by what the screen shows: the star selected again, the
        // pointer where it was (the status bar tells where).
        X().Key("ctrl+z");
        const WindowGeometry m = m_session.MainGeometry();
        X().MoveMouse(m.x + kAroundTheStar.right, m.y + kAroundTheStar.bottom);
        EXPECT_EQ(ChangedPixels(selected, Screen(), dialogsweep::kDrawingArea), 0) << "Undo left a change on the screen";
    }
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// The Operator's Window's mirror buttons turn the selection over and Undo turns it back, the
// screen then as it was, the bar's preview with its grey frame too; its Stroke button opens the
// Outline dialog, whose OK strokes the selection.
TEST_F(DialogButtons, OperatorsWindowMirrorsAndStrokesTheSelection)
{
    std::string before = Saved("before");
    X().Key("ctrl+a");
    X().Key(dialogsweep::kOperatorKeys);
    const QImage shown = Screen();
    for (const Spot mirror : {kMirrorLeftRight, kMirrorTopBottom}) {
        SCOPED_TRACE(mirror.y);
        ClickMain(mirror);
        ClickMain(kStatusBar);
        WaitForMainFocus();
        EXPECT_GT(ChangedPixels(shown, Screen(), dialogsweep::kDrawingArea), 0) << "the drawing did not turn";
        ExpectTransformedThenUndone(before, shown, "mirror");
        // Undone within rounding: the next steps start from the drawing as it is now.
        before = Saved("mirrored-back");
    }
    ClickMain(kOperatorStroke);
    const std::string outline = X().WaitForWindow(kOutlineDialog);
    ASSERT_FALSE(outline.empty()) << "Stroke opened no Outline dialog";
    ClickIn(outline, kOutlineRoundCorner);
    ClickIn(outline, kOutlineOk);
    ASSERT_TRUE(X().WaitForWindowGone(kOutlineDialog));
    ClickMain(kStatusBar);
    WaitForMainFocus();
    ExpectChangedThenUndone(before, "stroke");
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// A lace of 300 by 200 points, made again after its width is shown in inches and its height in
// millimetres by the unit lists, is the same lace on the screen.
TEST_F(DialogButtons, LaceUnitListsKeepTheLaceSize)
{
    DrawCurve();
    const QImage curve = Screen();
    std::string window = Open(kLaceKeys, kLaceDialog);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(WaitForFocus(window));
    ClickIn(window, kLaceWidth);
    X().Key("ctrl+a");
    X().Type("300");
    ClickIn(window, kLaceHeight);
    X().Key("ctrl+a");
    X().Type("200");
    ClickIn(window, kLaceOk);
    ASSERT_TRUE(X().WaitForWindowGone(kLaceDialog));
    WaitForMainFocus();
    const QImage inPoints = Screen();
    ASSERT_GT(ChangedPixels(curve, inPoints, dialogsweep::kDrawingArea), 0) << "no lace came";

    X().Key("ctrl+z");
    SelectCurve();
    window = Open(kLaceKeys, kLaceDialog);
    ASSERT_FALSE(window.empty());
    ChooseInList(window, kLaceWidthUnit, kInch - kPound);
    ChooseInList(window, kLaceHeightUnit, kMillimetre - kPound);
    ClickIn(window, kLaceOk);
    ASSERT_TRUE(X().WaitForWindowGone(kLaceDialog));
    WaitForMainFocus();
    EXPECT_EQ(ChangedPixels(inPoints, Screen(), dialogsweep::kDrawingArea), 0)
        << "the lace in inches and millimetres is not the lace in points";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Characteristic on a text being typed, its line selected: a fixed-width face chosen in the font
// list widens the narrow letters, and whole-width spaces chosen on the second page widen the
// spaces between them.
TEST_F(DialogButtons, CharacteristicFontListAndSpaceWidthReachTheText)
{
    ClickMain(kTextTool);
    ClickMain(kTextPlace);
    X().Type(kNarrowText);
    const int nTyped = DrawnRight(MainPart(kTextArea));
    ASSERT_GT(nTyped, 0);
    const auto openSheet = [&] {
        X().Key("End shift+Home");
        ClickMain(kTransformMenu);
        EXPECT_TRUE(m_session.WaitForIdle());
        ClickMain(kCharacteristicItem);
        return X().WaitForWindow(kCharacterSheet);
    };

    std::string sheet = openSheet();
    ASSERT_FALSE(sheet.empty());
    ClickIn(sheet, kFontLiberationMono);
    ClickIn(sheet, kCharacterOk);
    ASSERT_TRUE(X().WaitForWindowGone(kCharacterSheet));
    const int nFixed = DrawnRight(MainPart(kTextArea));
    EXPECT_GT(nFixed, nTyped + kWiderFacePixels) << "the face chosen did not reach the text";

    sheet = openSheet();
    ASSERT_FALSE(sheet.empty());
    ClickIn(sheet, kCharacterTextTab);
    ChooseInList(sheet, kSpaceWidthList, 1);
    ClickIn(sheet, kCharacterOk);
    ASSERT_TRUE(X().WaitForWindowGone(kCharacterSheet));
    EXPECT_GT(DrawnRight(MainPart(kTextArea)), nFixed + kWiderSpacesPixels)
        << "the space width chosen did not reach the text";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Page Setup's Landscape with OK turns the drawing's page only; with "default" ticked too, every
// new drawing takes it, also after the program is started again.
TEST_F(DialogButtons, PageSetupDefaultGivesNewDrawingsThePage)
{
    // New drawings are named by their number; the keys go to the new one once it shows.
    int nNew = 0;
    const auto newDrawing = [&](const std::string& name) {
        X().Key(kNewKeys);
        EXPECT_FALSE(X().WaitForWindow(kNewDrawingPattern + std::to_string(++nNew) + "$").empty());
        return Saved(name);
    };
    const auto landscape = [&](bool bDefault) {
        const std::string window = Open(kPageSetupKeys, kPageSetupDialog);
        ASSERT_FALSE(window.empty());
        ClickIn(window, kLandscape);
        if (bDefault)
            ClickIn(window, kPageDefault);
        ClickIn(window, kPageSetupOk);
        ASSERT_TRUE(X().WaitForWindowGone(kPageSetupDialog));
        WaitForMainFocus();
    };
    const std::string portrait = newDrawing("portrait");
    landscape(false);
    EXPECT_TRUE(Saved("turned") != portrait) << "OK kept the page";
    EXPECT_TRUE(newDrawing("after-plain-ok") == portrait) << "without the default box, a new drawing took the page";
    landscape(true);
    Saved("turned-default");
    const std::string wide = newDrawing("after-default");
    EXPECT_TRUE(wide != portrait) << "with the default box, a new drawing kept the old page";
    EXPECT_EQ(m_session.ProgramOutput(), "");

    // The default outlives the program: the drawing the next start opens has that page.
    ASSERT_TRUE(m_session.Quit()) << "File > Exit did not end the program";
    ASSERT_TRUE(m_session.Start(true)) << m_session.Error();
    EXPECT_TRUE(Saved("after-restart") == wide) << "after a restart, a new drawing had the old page";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Barcodes made as the advanced options are ticked one after another (the barcode dialog keeps
// them from one barcode to the next) still decode: the title and then the label stand above the
// bars, superscript widens the barcode by its margins, and reduced lines at 1200 dpi keep it
// readable.
TEST_F(EmptyDrawingButtons, AdvancedBarcodeOptionsMakeBarcodesThatDecode)
{
    struct OptionRow {
        const char* pszName;
        std::vector<Spot> clicks;
        const char* pszTyped;
    };
    const OptionRow rows[] = {
        {"plain", {}, nullptr},
        {"title", {kAdvancedTitle}, nullptr},
        {"label", {kAdvancedLabel}, "LOT42"},
        {"superscript", {kAdvancedSuperscript}, nullptr},
        {"reduced lines", {kAdvancedResolution, kResolution1200, kAdvancedReduceLines, kReduceLinesOne}, nullptr},
    };
    struct Made {
        int width = 0;
        Ink ink;
    };
    std::vector<Made> made;
    for (const OptionRow& row : rows) {
        SCOPED_TRACE(row.pszName);
        const std::string dialog = Open(kBarcodeKeys, kBarcodeDialog);
        ASSERT_FALSE(dialog.empty());
        ASSERT_TRUE(WaitForFocus(dialog));
        ClickIn(dialog, kBarcodeData);
        X().Key("ctrl+a");
        X().Type(kBarcodeDigits);
        if (!row.clicks.empty()) {
            ClickIn(dialog, kBarcodeAdvance);
            const std::string advanced = X().WaitForWindow(kAdvancedDialog);
            ASSERT_FALSE(advanced.empty());
            for (const Spot click : row.clicks) {
                ClickIn(advanced, click);
                EXPECT_TRUE(m_session.WaitForIdle());
            }
            if (row.pszTyped != nullptr)
                X().Type(row.pszTyped);
            ClickIn(advanced, kAdvancedOk);
            ASSERT_TRUE(X().WaitForWindowGone(kAdvancedDialog));
            WaitForFocus(dialog);
        }
        ClickIn(dialog, kBarcodeOk);
        ASSERT_TRUE(X().WaitForWindowGone(kBarcodeDialog));
        WaitForMainFocus();
        ClickMain(kBarcodePlace);
        const std::string file = std::to_string(made.size()) + "-barcode.bmp";
        ASSERT_TRUE(m_session.Export(ExportType::Bmp, file, kBarcodeDpi));
        int nExit = -1;
        EXPECT_EQ(testsupport::RunCommand("zbarimg -q --raw " + realinput::Quoted(m_session.File(file)), &nExit),
                  kBarcodeDecoded);
        const QImage picture(QString::fromStdString(m_session.File(file)));
        made.push_back({picture.width(), InkOf(picture)});
        X().Key("ctrl+z");
    }
    ASSERT_EQ(made.size(), std::size(rows));
    EXPECT_GT(made[1].ink.Height(), made[0].ink.Height() + kTextLineGrowth) << "no title above the bars";
    EXPECT_GT(made[2].ink.Height(), made[1].ink.Height() + kTextLineGrowth) << "no label above the title";
    EXPECT_GT(made[3].width, made[2].width + kSuperscriptGrowth) << "superscript added no margin";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

} // namespace dialogbuttons
