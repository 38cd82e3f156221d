// The roll-up panels' walks on the showcase drawing (a blue circle, a line across the page and
// a page frame on the first layer; a wave, a gold star and a group of rectangles on the current
// one): the Envelope and Blend panels' keys and buttons, and the moves a hand makes on a panel
// and in the drawing beside it.
#pragma once

#include "tests/realinput/dialogsweep.h"

#include <string>

namespace panelwalk {

class PanelWalk : public dialogsweep::DialogSweep {
protected:
    using Spot = dialogsweep::Spot;

    // Places in the drawing, as points of the main window's client area.
    static constexpr Spot kRectangleTool = realinput::kRectangleTool;
    static constexpr Spot kPaperBelow{900, 900};
    static constexpr int kRightButton = realinput::CXSession::kRightButton;

    // The panels: their keys, windows and the buttons pressed, as points of the panel.
    static constexpr char kEnvelopeKeys[] = "F11";
    static constexpr char kEnvelopePanel[] = "^(Envelope|包络变形)$";
    static constexpr Spot kAddCurves{72, 48};
    static constexpr Spot kAddRectangle{201, 48};
    static constexpr Spot kCreateFrom{72, 79};
    static constexpr Spot kLoad{201, 79};
    static constexpr Spot kSaveFrame{72, 109};
    static constexpr Spot kCancelFrame{201, 109};
    static constexpr Spot kEnvelopeApply{223, 204};
    // The library list opens under Load; its first cell, from the panel's corner.
    static constexpr Spot kFirstLibraryCell{165, 113};

    static constexpr char kBlendKeys[] = "ctrl+h";
    static constexpr char kBlendPanel[] = "^Blend$";
    static constexpr Spot kBlendStart{31, 136};
    static constexpr Spot kBlendEnd{80, 136};
    static constexpr Spot kBlendPath{145, 136};
    static constexpr Spot kBlendApply{207, 180};

    // The showcase drawing.
    std::string SampleDrawingArguments() const override { return std::string(); }

    void ClickDrawing(Spot spot) { m_session.ClickMain(spot.x, spot.y); }
    // The select tool takes the one object under the point.
    void SelectOnly(Spot spot)
    {
        ClickDrawing(dialogsweep::kSelectTool);
        ClickDrawing(spot);
    }
    // Nothing selected, the select tool current.
    void SelectNothing()
    {
        ClickDrawing(dialogsweep::kSelectTool);
        m_session.ClickMain(kPaperBelow.x, kPaperBelow.y, kRightButton);
    }
    void Close(const char* pszKeys, const char* pszWindow, const std::string& window)
    {
        CloseByCloseBox(dialogsweep::DialogRow{pszWindow, pszKeys, pszWindow, dialogsweep::Kind::Panel}, window);
        ASSERT_TRUE(X().WaitForWindowGone(pszWindow)) << "its close box left it open";
    }
};

} // namespace panelwalk
