// A user's session on the real main frame: the program started as the tests start it, and
// the steps a user takes to make a plate, each through the menus, the tools and the mouse,
// with the dialogs answered by the test driver. Points are document points (y upwards);
// the steps click at the view pixels those points show at.
#pragma once

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/items/gitem.h"
#include "tests/shell/programtest.h"

#include <string>
#include <vector>

namespace scenario {

// Where the plate's parts lie on the page, in points: a row of shapes, a row of generated
// work and a row of text and barcode, the whole of it inside a few inches.
struct Layout {
    // The rectangle that becomes the linear relief, from corner to corner.
    CFPoint rectFrom{60, 570};
    CFPoint rectTo{160, 630};
    // The ellipse that gets the contour: centre, the end of its first axis, a point on it.
    CFPoint ellipseCentre{290, 600};
    CFPoint ellipseAxis{330, 600};
    CFPoint ellipseRim{290, 625};
    // The lace unit: an open Bezier arch between two nodes, hanging below them.
    CFPoint laceFrom{300, 470};
    CFPoint laceTo{320, 470};
    // The sine curve's start, which is also the rosette's centre.
    CFPoint sineStart{140, 440};
    CFPoint textAt{60, 310};
    CFPoint barcodeAt{200, 250};
};

// The plate's data: what the user types and encodes.
constexpr char kLatinText[] = "Vellumet";
constexpr char kChineseText[] = "中文";
constexpr char kBarcodeData[] = "400638133393";
constexpr char kBarcodeDecoded[] = "EAN-13:4006381333931";
constexpr int kRosetteCopies = 8;

class Session : public programtest::ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    COrvantaView* View();
    CAllLayer* Drawing() { return View()->GetCurrentDrawing(); }
    // Runs a command as the menu does: FALSE when its item is greyed.
    BOOL Command(UINT nID) { return Driver().ChooseMenuCommand(Frame(), nID); }
    std::vector<CGItem*> Items();
    int UndoCount();
    CPoint Client(const CFPoint& point);
    void ClickAt(const CFPoint& point, UINT nFlags = 0);
    void DragAt(const CFPoint& from, const CFPoint& to);
    // The select tool, everything deselected by its right button, then a click on the object
    // under the point; the object clicked.
    CGItem* SelectAt(const CFPoint& point);
    // The select tool's box from one corner to the other: the object wholly inside it.
    CGItem* SelectInBox(const CFPoint& from, const CFPoint& to);
    // The one object selected; a failure when there is not exactly one.
    CGItem* TheSelected();

    // The steps; each returns what it made (null when it made nothing).
    CGItem* DrawRectangle();
    CGItem* DrawEllipse();
    CGItem* DrawLaceUnit();
    CGItem* MakeRosette();
    CGItem* MakeLinearRelief();
    CGItem* MakeContour();
    CGItem* MakeLace();
    CGItem* WriteText();
    CGItem* PlaceBarcode();
    // Every step in order, each checked as it goes.
    void MakePlate();

    // Files, through the File menu.
    void SaveAs(const std::string& path);
    void CloseDrawing();
    void Open(const std::string& path);
    // Export with the dialog: the type (kExportPostScript ..), the file, and for BMP its
    // resolution.
    void Export(int nType, const std::string& path, int nDpi = 0);

    // The bounds of everything drawn, as the export takes them.
    CFRect DrawingBounds();

    Layout m_layout;
};

} // namespace scenario
