// The Layer Manager with a real mouse, on the showcase drawing (layer Front above BackGround):
// the label before the current layer's name shows its whole text; a row dragged by its name
// lands on top and is the row shown selected; a double click on a row's colour swatch opens
// the colour dialog, whose Cancel leaves the layer and the drawing as they were and whose OK
// gives the layer the colour picked, which its swatch shows. The program prints nothing on the
// way.
#include "tests/realinput/dialogsweep.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace layermanagerwalk {
namespace {

using dialogsweep::Box;
using dialogsweep::DialogRow;
using dialogsweep::DialogSweep;
using dialogsweep::kColourDialog;
using dialogsweep::kLayerKeys;
using dialogsweep::kLayerPanel;
using dialogsweep::Kind;
using dialogsweep::Spot;
using realinput::Ink;
using realinput::InkOf;
using realinput::IsColour;
using realinput::PixelsOf;
using realinput::Rgb;
using realinput::WindowGeometry;

// The panel, as points of its window: the rows (Front on top, BackGround below), a row's name
// and its colour swatch at the right end.
constexpr int kTopRow = 65;
constexpr int kSecondRow = 84;
constexpr int kNameColumn = 138;
constexpr int kSwatchColumn = 262;
// The top row's name cell, and the strip of the label before the current layer's name, short of
// where the name stood when the label was cut off.
constexpr Box kTopRowName{110, 58, 240, 73};
constexpr Box kCurrentLabel{0, 34, 87, 52};
// "Current Layer" whole on one line ends right of this; wrapped after "Current", whose second
// line the label cuts off, it ends near 53.
constexpr int kWholeLabelRight = 80;

// The colour dialog opens on the layer's colour (black) in CMYK: its magenta, yellow and black
// fields, OK and Cancel.
constexpr Spot kMagentaField{110, 156};
constexpr Spot kYellowField{110, 185};
constexpr Spot kBlackField{110, 214};
constexpr Spot kColourOk{217, 324};
constexpr Spot kColourCancel{303, 324};

// A selected row's name stands on navy over most of its cell.
constexpr Rgb kNavy{0, 0, 128};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr int kFewestNavyPixels = 500;

class LayerManagerWalk : public DialogSweep {
protected:
    std::string SampleDrawingArguments() const override { return std::string(); }

    std::string OpenPanel() { return Open(kLayerKeys, kLayerPanel); }
    void ClosePanel(const std::string& panel)
    {
        CloseByCloseBox(DialogRow{kLayerPanel, kLayerKeys, kLayerPanel, Kind::Panel}, panel);
        ASSERT_TRUE(X().WaitForWindowGone(kLayerPanel)) << "its close box left it open";
    }
    // The colour of a point of a window, as the screen shows it once the program has painted.
    QRgb ShownAt(const std::string& window, Spot spot)
    {
        const WindowGeometry g = X().Geometry(window);
        return Screen().pixel(g.x + spot.x, g.y + spot.y);
    }
    // The colour dialog a double click on the second row's swatch opens; empty when none came.
    std::string OpenColourDialog(const std::string& panel)
    {
        const WindowGeometry g = X().Geometry(panel);
        X().DoubleClick(g.x + kSwatchColumn, g.y + kSecondRow);
        return X().WaitForWindow(kColourDialog);
    }
};

TEST_F(LayerManagerWalk, LabelShowsWholeAndADraggedRowLandsOnTopSelected)
{
    const std::string panel = OpenPanel();
    ASSERT_FALSE(panel.empty()) << "it never opened";
    const Box label = OnScreen(panel, kCurrentLabel);
    const Ink ink = InkOf(Screen().copy(label.left, label.top, label.right - label.left, label.bottom - label.top));
    EXPECT_GT(ink.right, kWholeLabelRight) << "the label is cut off";

    const WindowGeometry g = X().Geometry(panel);
    X().Drag(g.x + kNameColumn, g.y + kSecondRow, g.x + kNameColumn, g.y + kTopRow);
    EXPECT_GT(PixelsOf(Screen(), kNavy, OnScreen(panel, kTopRowName)), kFewestNavyPixels)
        << "the row dragged to the top is not shown selected";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

TEST_F(LayerManagerWalk, SwatchDoubleClickOpensTheColourDialogWhoseOkColoursTheLayer)
{
    const std::string before = Saved("before");
    std::string panel = OpenPanel();
    ASSERT_FALSE(panel.empty()) << "it never opened";
    std::string dialog = OpenColourDialog(panel);
    ASSERT_FALSE(dialog.empty()) << "the swatch opened no colour dialog";
    WaitForFocus(dialog);
    m_session.Retype(X().Geometry(dialog), {kBlackField.x, kBlackField.y}, "0");
    ClickIn(dialog, kColourCancel);
    ASSERT_TRUE(X().WaitForWindowGone(kColourDialog)) << "Cancel left it open";
    EXPECT_TRUE(IsColour(ShownAt(panel, {kSwatchColumn, kSecondRow}), kBlack)) << "Cancel changed the swatch";
    ClosePanel(panel);
    EXPECT_TRUE(Saved("cancelled") == before) << "Cancel changed the drawing";

    panel = OpenPanel();
    ASSERT_FALSE(panel.empty()) << "it never opened again";
    dialog = OpenColourDialog(panel);
    ASSERT_FALSE(dialog.empty()) << "the swatch opened no colour dialog again";
    WaitForFocus(dialog);
    const WindowGeometry d = X().Geometry(dialog);
    for (const Spot field : {kMagentaField, kYellowField})
        m_session.Retype(d, {field.x, field.y}, "255");
    m_session.Retype(d, {kBlackField.x, kBlackField.y}, "0");
    ClickIn(dialog, kColourOk);
    ASSERT_TRUE(X().WaitForWindowGone(kColourDialog)) << "OK left it open";
    EXPECT_TRUE(IsColour(ShownAt(panel, {kSwatchColumn, kSecondRow}), kRed)) << "the swatch did not take the colour";
    // The layer keeps it: the panel opened again shows it (drawing files hold no layer colour).
    ClosePanel(panel);
    panel = OpenPanel();
    ASSERT_FALSE(panel.empty()) << "it never opened a third time";
    EXPECT_TRUE(IsColour(ShownAt(panel, {kSwatchColumn, kSecondRow}), kRed)) << "the layer lost the colour";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

} // namespace
} // namespace layermanagerwalk
