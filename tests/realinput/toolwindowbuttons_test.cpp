// The controls of the windows opened from the File menu, the tools and the Help menu that the
// other walks leave alone, each pressed once with a real mouse under a window manager: Import's
// Browse, Print Setup's Landscape and Copies, the tools' settings sheet's other pages and the
// About box's links. Each effect is judged by what the user keeps: the drawing saved, the
// screen, the printed PDF as Ghostscript renders it, the address the desktop is handed. The
// program prints nothing on the way.
#include "tests/realinput/dialogsweep.h"

#include "tests/support/runcommand.h"
#include "tests/support/tempdir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// A namespace of its own: the suite is built as one unit with the other walks.
namespace toolwindowbuttons {
namespace {

using dialogsweep::Box;
using dialogsweep::Spot;
using realinput::WindowGeometry;

// The main window's tools on the Graphical bar, and the paper right of the page where the
// sample drawing has no line, as points of its client area.
using realinput::kRectangleTool;
using realinput::kFreehandTool;
using realinput::kPolygonTool;
using realinput::kSpiralTool;
constexpr Spot kShapeFrom{960, 420};
constexpr Spot kShapeTo{1060, 520};
// The free-hand stroke: a zigzag of this many teeth across the paper from kShapeFrom.
constexpr int kZigzagTeeth = 8;
constexpr int kZigzagStep = 24;
constexpr int kZigzagHeight = 14;
// Where an imported picture shows: the window's drawing area.
constexpr Box kDrawingArea{0, 120, 1280, 950};

// Window names.
constexpr char kChooser[] = "^(Open|打开)$";
constexpr char kPrintSetupDialog[] = "^(Print Setup|打印设置)$";
constexpr char kToolSheet[] = "^(Tool Properties|工具属性)$";

// Import's window: its folder field, its Browse button and its Open button. The chooser Browse opens: the first
// row of its file list.
constexpr Spot kImportFolder{240, 22};
constexpr Spot kImportBrowse{433, 22};
constexpr Spot kImportOpen{349, 146};
constexpr Spot kChooserFirstRow{144, 70};
// The row's name begins there: its letters lie this far right and this far up and down.
constexpr int kRowWidth = 80;
constexpr int kRowReach = 6;
// Print Setup: the copies field, the Landscape box, OK and Cancel.
constexpr Spot kSetupCopies{95, 48};
constexpr Spot kSetupLandscape{18, 107};
constexpr Spot kSetupOk{214, 143};
constexpr Spot kSetupCancel{298, 143};
// The tools' settings sheet: its tabs, the control of each page it changes, OK and Cancel.
constexpr Spot kRectangleTab{52, 23};
constexpr Spot kSpiralTab{211, 23};
constexpr Spot kFreehandTab{301, 23};
constexpr Spot kConcave{42, 103};
constexpr Spot kRings{133, 60};
constexpr Spot kAutotrace{114, 60};
constexpr Spot kSheetOk{292, 306};
constexpr Spot kSheetCancel{387, 306};
// The About box's two links, and the rows of the box their texts lie in, from the left edge of
// the links up to their controls' right edges (the OK button begins just right of them).
constexpr Spot kWebLink{200, 101};
constexpr Spot kSupportLink{200, 120};
constexpr Box kWebLinkRow{130, 94, 308, 108};
constexpr Box kSupportLinkRow{130, 113, 306, 127};
// A link's text shown whole ends at least this far left of its control's right edge: a text
// cut by the edge has ink up to it.
constexpr int kLinkClearance = 3;
// The links' colour: blue well above red and green.
constexpr int kLinkBlueAbove = 60;

// The addresses the About box shows.
constexpr char kWebAddress[] = "https://vellumet.example/";
constexpr char kSupportAddress[] = "help@vellumet.example";
constexpr char kMailto[] = "mailto:";

// The picture imported: black, this many pixels square.
constexpr int kPictureSide = 60;
// Ghostscript renders the printed pages at this resolution, enough to tell their sides apart.
constexpr int kPageCheckDpi = 10;
constexpr int kPrintedCopies = 2;
constexpr int kCancelledCopies = 3;
// How long the desktop's opener may take to be started, in tenths of a second.
constexpr int kOpenerPolls = 100;
// A window that goes while another of its name stays: polled a fifth of a second apart.
constexpr int kWindowPolls = 150;

// The column right of the rightmost pixel in the links' colour within a row of a picture; 0
// when there is none.
int LinkTextRight(const QImage& image, const Box& row)
{
    int nRight = 0;
    for (int y = row.top; y < row.bottom; ++y) {
        for (int x = row.left; x < row.right; ++x) {
            const QRgb rgb = image.pixel(x, y);
            if (qBlue(rgb) > qRed(rgb) + kLinkBlueAbove && qBlue(rgb) > qGreen(rgb) + kLinkBlueAbove)
                nRight = std::max(nRight, x + 1);
        }
    }
    return nRight;
}

// Writes an executable shell script.
bool WriteScript(const std::string& path, const std::string& body)
{
    std::ofstream(path) << "#!/bin/sh\n" << body;
    return chmod(path.c_str(), 0755) == 0;
}

// The size of each page of a PDF file as Ghostscript renders it; empty when it renders none.
std::vector<QSize> PrintedPages(const std::string& pdf)
{
    testsupport::TempDir dir;
    int nExit = -1;
    testsupport::RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r" + std::to_string(kPageCheckDpi) +
                                " -sOutputFile=" + realinput::Quoted(dir.file("page%d.pgm")) + " " +
                                realinput::Quoted(pdf) + " 2>&1",
                            &nExit);
    std::vector<QSize> pages;
    for (int n = 1; nExit == 0; ++n) {
        const QImage page(QString::fromStdString(dir.file("page" + std::to_string(n) + ".pgm")));
        if (page.isNull())
            break;
        pages.push_back(page.size());
    }
    return pages;
}

class ToolWindowButtons : public dialogsweep::DialogSweep {
protected:
    // The desktop's opener and browser are stand-ins that write down what they are handed, so
    // that no walk starts a real one.
    void SetUp() override
    {
        const std::string stubs = m_session.File("stubs");
        mkdir(stubs.c_str(), 0700);
        ASSERT_TRUE(WriteScript(stubs + "/xdg-open", "printf '%s\\n' \"$@\" >> " + realinput::Quoted(OpenerLog()) + "\n"));
        ASSERT_TRUE(WriteScript(stubs + "/browser", "printf '%s\\n' \"$@\" >> " + realinput::Quoted(BrowserLog()) + "\n"));
        const char* pszPath = std::getenv("PATH");
        m_session.SetProgramEnvironment("PATH", stubs + ":" + (pszPath != nullptr ? pszPath : ""));
        m_session.SetProgramEnvironment("BROWSER", stubs + "/browser");
        DialogSweep::SetUp();
    }

    std::string OpenerLog() const { return m_session.File("xdg-open.log"); }
    std::string BrowserLog() const { return m_session.File("browser.log"); }

    WindowGeometry Main() { return m_session.MainGeometry(); }
    void Click(Spot spot) { m_session.ClickMain(spot.x, spot.y); }

    // A window of the name other than the one given, once it shows; empty when none came.
    std::string WaitForOther(const char* pszWindow, const std::string& known)
    {
        for (int i = 0; i < kWindowPolls; ++i) {
            const std::string window = X().WaitForWindow(pszWindow);
            if (!window.empty() && window != known)
                return window;
            X().Run("sleep 0.2");
        }
        return std::string();
    }
    // Waits until the window is no longer shown; false when it still is.
    bool WaitForWindowIdGone(const std::string& window)
    {
        for (int i = 0; i < kWindowPolls; ++i) {
            if (X().Run("xdotool search --onlyvisible --name . | grep -x " + window).empty())
                return true;
            X().Run("sleep 0.2");
        }
        return false;
    }

    // File > Print into a PDF file; the pages Ghostscript renders from it.
    std::vector<QSize> Print(const std::string& name)
    {
        EXPECT_TRUE(m_session.PrintToPdf(name)) << "no " << name << " was printed";
        WaitForMainFocus();
        return PrintedPages(m_session.File(name));
    }

    // The tools' settings sheet opened by a double click on the Polygon tool, turned to a page.
    std::string OpenToolSheetAt(Spot tab)
    {
        const WindowGeometry g = Main();
        X().DoubleClick(g.x + kPolygonTool.x, g.y + kPolygonTool.y);
        const std::string sheet = X().WaitForWindow(kToolSheet);
        if (!sheet.empty())
            ClickIn(sheet, tab);
        return sheet;
    }

    // The lines the desktop's opener was handed, once it has been handed nLines.
    std::string OpenerArguments(size_t nLines)
    {
        // Once idle the program has handled the click and started the opener; the polls give
        // the opener its time.
        EXPECT_TRUE(m_session.WaitForIdle()) << "the program never became idle";
        std::string log;
        for (int i = 0; i < kOpenerPolls; ++i) {
            log = testsupport::ReadFileBytes(OpenerLog());
            if (static_cast<size_t>(std::count(log.begin(), log.end(), '\n')) >= nLines)
                break;
            X().Run("sleep 0.1");
        }
        return log;
    }
};

// File > Import's Browse opens a chooser over it in the folder Import shows; the picture
// double-clicked there fills Import's folder and name, and Open places it: the drawing saved
// links it, and its ink shows until Undo takes it away.
TEST_F(ToolWindowButtons, ImportsBrowseChoosesThePictureOpenPlaces)
{
    const std::string folder = m_session.File("pictures");
    mkdir(folder.c_str(), 0700);
    QImage picture(kPictureSide, kPictureSide, QImage::Format_RGB888);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder + "/black.bmp"), "BMP"));

    const std::string import = Open("F10", kChooser);
    ASSERT_FALSE(import.empty());
    ASSERT_TRUE(WaitForFocus(import));
    // Browse starts in the folder Import shows, where the picture is the only file.
    m_session.Retype(X().Geometry(import), {kImportFolder.x, kImportFolder.y}, folder);
    ClickIn(import, kImportBrowse);
    const std::string chooser = WaitForOther(kChooser, import);
    ASSERT_FALSE(chooser.empty()) << "Browse opened no chooser";
    // The chooser lists the folder's files a moment after it shows (it reads the folder aside):
    // the first row's name is waited for.
    const WindowGeometry g = X().Geometry(chooser);
    bool bListed = false;
    for (int i = 0; i < kWindowPolls && !bListed; ++i)
        bListed = realinput::InkOf(Screen().copy(g.x + kChooserFirstRow.x, g.y + kChooserFirstRow.y - kRowReach,
                                                 kRowWidth, 2 * kRowReach))
                      .nPixels > 0;
    ASSERT_TRUE(bListed) << "the chooser never listed the picture";
    ASSERT_TRUE(WaitForFocus(chooser));
    X().DoubleClick(g.x + kChooserFirstRow.x, g.y + kChooserFirstRow.y);
    ASSERT_TRUE(WaitForWindowIdGone(chooser)) << "the chooser did not take the picture";
    ASSERT_TRUE(X().HasWindow(kChooser)) << "Import ended with its chooser";
    ClickIn(import, kImportOpen);
    ASSERT_TRUE(X().WaitForWindowGone(kChooser));
    WaitForMainFocus();

    const int nInkPlaced = realinput::InkOf(MainPart(kDrawingArea)).nPixels;
    EXPECT_NE(Saved("imported").find("black.bmp"), std::string::npos) << "the drawing does not link the picture";
    // The picture's ink is what Undo takes away (the screen before the import may show a
    // window not painted yet).
    X().Key("ctrl+z");
    EXPECT_GT(nInkPlaced - realinput::InkOf(MainPart(kDrawingArea)).nPixels, kPictureSide * kPictureSide / 4)
        << "the picture does not show";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Print Setup's Landscape (on the drawing's own page) and two copies with OK: the next print
// has two pages, each lying wide. The same dialog left by Cancel with Landscape cleared and
// three copies changes nothing.
TEST_F(ToolWindowButtons, PrintSetupTurnsThePagesAndCountsTheCopiesOnOkOnly)
{
    const std::vector<QSize> upright = Print("upright.pdf");
    ASSERT_EQ(upright.size(), 1u);
    ASSERT_LT(upright[0].width(), upright[0].height());
    const auto setUp = [&](int nCopies, Spot button) {
        const std::string dialog = Open("alt+f r", kPrintSetupDialog);
        ASSERT_FALSE(dialog.empty());
        ASSERT_TRUE(WaitForFocus(dialog));
        ClickIn(dialog, kSetupLandscape);
        m_session.Retype(X().Geometry(dialog), {kSetupCopies.x, kSetupCopies.y}, std::to_string(nCopies));
        ClickIn(dialog, button);
        ASSERT_TRUE(X().WaitForWindowGone(kPrintSetupDialog));
        WaitForMainFocus();
    };

    setUp(kPrintedCopies, kSetupOk);
    const std::vector<QSize> turned = Print("turned.pdf");
    EXPECT_EQ(turned.size(), size_t(kPrintedCopies)) << "the copies were not printed";
    for (const QSize& page : turned) {
        EXPECT_EQ(page.width(), upright[0].height()) << "the page is not turned";
        EXPECT_EQ(page.height(), upright[0].width()) << "the page is not turned";
    }

    setUp(kCancelledCopies, kSetupCancel);
    EXPECT_EQ(Print("cancelled.pdf"), turned) << "Cancel took the setup over";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// The tools' settings sheet's Rectangle, Spiral Curves and Free Hand pages, reached by their
// tabs: each page's setting changed and cancelled leaves what its tool draws next as it was
// (the drawing saved has the same bytes); changed with OK it changes it.
TEST_F(ToolWindowButtons, TheToolSheetsOtherPagesChangeTheirToolOnOkOnly)
{
    // A hand's drag through the points: the program sees the pointer at each of them before it
    // moves on (a busy program that catches up late gets only the last place of several moves,
    // and a free-hand line with fewer points).
    const auto drag = [&](const std::vector<Spot>& spots) {
        const WindowGeometry g = Main();
        const auto moveTo = [&](Spot spot) {
            X().MoveMouse(g.x + spot.x, g.y + spot.y);
            EXPECT_TRUE(m_session.WaitForIdle());
        };
        moveTo(spots[0]);
        X().Run("xdotool mousedown 1");
        for (size_t i = 1; i < spots.size(); ++i)
            moveTo(spots[i]);
        X().Run("xdotool mouseup 1");
    };
    std::vector<Spot> zigzag;
    for (int i = 0; i <= kZigzagTeeth; ++i)
        zigzag.push_back({kShapeFrom.x + i * kZigzagStep, kShapeFrom.y + (i % 2 == 0 ? 0 : kZigzagHeight)});
    struct Row {
        const char* pszName;
        Spot tool;
        Spot tab;
        // Changes the page's setting in the sheet.
        std::function<void(const std::string&)> change;
        // Draws with the tool.
        std::function<void()> draw;
    };
    const Row rows[] = {
        {"rectangle corners", kRectangleTool, kRectangleTab, [&](const std::string& sheet) { ClickIn(sheet, kConcave); },
         [&] {
             // The rectangle is drawn by two clicks.
             Click(kShapeFrom);
             X().MoveMouse(Main().x + kShapeTo.x, Main().y + kShapeTo.y);
             Click(kShapeTo);
         }},
        {"spiral rings", kSpiralTool, kSpiralTab,
         [&](const std::string& sheet) { m_session.Retype(X().Geometry(sheet), {kRings.x, kRings.y}, "2"); },
         [&] { drag({kShapeFrom, kShapeTo}); }},
        {"free-hand autotrace", kFreehandTool, kFreehandTab,
         [&](const std::string& sheet) { m_session.Retype(X().Geometry(sheet), {kAutotrace.x, kAutotrace.y}, "10"); },
         [&] { drag(zigzag); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        const auto drawn = [&] {
            Click(row.tool);
            row.draw();
            const std::string saved = Saved("drawn");
            X().Key("ctrl+z");
            return saved;
        };
        const auto runSheet = [&](Spot button) {
            const std::string sheet = OpenToolSheetAt(row.tab);
            ASSERT_FALSE(sheet.empty());
            row.change(sheet);
            ClickIn(sheet, button);
            ASSERT_TRUE(X().WaitForWindowGone(kToolSheet));
            WaitForMainFocus();
        };
        const std::string plain = drawn();
        runSheet(kSheetCancel);
        EXPECT_TRUE(drawn() == plain) << "Cancel took the setting over";
        runSheet(kSheetOk);
        EXPECT_FALSE(drawn() == plain) << "OK did not take the setting over";
    }
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// The About box shows its two addresses whole, and its links hand them to the desktop's
// opener, the web page as it stands and the support address as a mail address; nothing else is
// started, the box goes on answering, and the program prints nothing.
TEST_F(ToolWindowButtons, TheAboutBoxsLinksHandTheAddressesItShowsToTheDesktop)
{
    const std::string about = Open(dialogsweep::kAboutKeys, dialogsweep::kAboutBox);
    ASSERT_FALSE(about.empty());
    const WindowGeometry g = X().Geometry(about);
    const QImage box = Screen().copy(g.x, g.y, g.width, g.height);
    for (const Box& row : {kWebLinkRow, kSupportLinkRow}) {
        const int nRight = LinkTextRight(box, row);
        EXPECT_GT(nRight, row.left) << "no link shows at " << row.top;
        EXPECT_LE(nRight, row.right - kLinkClearance) << "the link at " << row.top << " is cut off by its edge";
    }
    ClickIn(about, kWebLink);
    EXPECT_EQ(OpenerArguments(1), std::string(kWebAddress) + "\n");
    ClickIn(about, kSupportLink);
    EXPECT_EQ(OpenerArguments(2), std::string(kWebAddress) + "\n" + kMailto + kSupportAddress + "\n");
    EXPECT_FALSE(std::filesystem::exists(BrowserLog())) << "the browser was started as well";

    ClickIn(about, dialogsweep::kAboutOk);
    EXPECT_TRUE(X().WaitForWindowGone(dialogsweep::kAboutBox)) << "the box stopped answering";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

} // namespace
} // namespace toolwindowbuttons
