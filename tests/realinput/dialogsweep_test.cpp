// Every dialog and panel the program opens from its keys, once with a real keyboard and mouse,
// under a window manager: opened by its command, closed by Escape, opened again and closed by
// its close box; while a modal dialog runs, a click on the main window's File menu opens
// nothing. The drawing saved after the sweep has the bytes it had before it, and the program
// printed nothing on the way.
#include "tests/realinput/programsession.h"

#include "tests/support/runcommand.h"

#include <QImage>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

namespace dialogsweep {

using realinput::CProgramSession;
using realinput::CXSession;
using realinput::WindowGeometry;

// The main window's File menu title, and the strip below it where its pop-up would open.
constexpr int kFileMenuX = 20;
constexpr int kFileMenuY = 7;
constexpr int kMenuStripWidth = 240;
constexpr int kMenuStripHeight = 300;
// A panel's own close button, from its top right corner.
constexpr int kPanelCloseFromRight = 12;
constexpr int kPanelCloseFromTop = 12;
// The window manager's close button: this far left of the frame's right edge, in the middle of
// its title bar.
constexpr int kFrameCloseFromRight = 10;
constexpr char kSaveAsDialog[] = "^(Save As|另存为)$";
constexpr int kSweepPaths = 3;

enum class Kind { Modal, Panel };

struct DialogRow {
    const char* pszName;
    // The keys of its command (xdotool names), from the drawing with everything selected.
    const char* pszKeys;
    const char* pszWindow;
    Kind kind;
};

const DialogRow kDialogs[] = {
    {"Parameters", "F2", "^(Parameters|参数设置)$", Kind::Modal},
    {"Positions", "F3", "^(Transformation-Positon|对象位置)$", Kind::Modal},
    {"Size", "F4", "^(Transformation-Size|对象尺寸)$", Kind::Modal},
    {"Export", "F9", "^(输出|Export)$", Kind::Modal},
    {"Print", "ctrl+p", "^(Print|打印)$", Kind::Modal},
    {"Bar Codes", "ctrl+t", "^(Barcodes|条形码)", Kind::Modal},
    {"Grid Setup", "alt+l Up Up Return", "^(Grid Setup|网格设置)$", Kind::Modal},
    {"Guideline Setup", "alt+l Up Return", "^(Guideline setup|辅助线设置)$", Kind::Modal},
    {"Layer Manager", "alt+l Return", "^(Layer Manag|图层管理)", Kind::Panel},
    {"Blend", "ctrl+h", "^Blend$", Kind::Panel},
    {"Envelope", "F11", "^(Envelope|包络变形)$", Kind::Panel},
    {"Deformation around a Curve", "ctrl+e", "^(Deformation around a curve|沿曲线变形)$", Kind::Panel},
    {"Contour", "ctrl+m", "^Contour$", Kind::Panel},
    {"Fill with Curves", "F12", "^(Fill with curves|曲线填充)$", Kind::Panel},
    {"Clip", "ctrl+k", "^(Clip|剪裁)$", Kind::Panel},
};

// The frame the window manager draws round a window: left, right, top, bottom.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

class DialogSweep : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CXSession::ToolsPresent(true))
            GTEST_SKIP() << "Xvfb, xdotool or openbox is not installed";
        const std::string drawing = m_session.File("sweep.vlm");
        int nExit = -1;
        testsupport::RunCommand(std::string(VELLUMET_SAMPLEDRAWING) + " " + realinput::Quoted(drawing) + " " +
                                    std::to_string(kSweepPaths),
                                &nExit);
        ASSERT_EQ(nExit, 0);
        ASSERT_TRUE(m_session.Start(true, {drawing})) << m_session.Error();
    }
    void TearDown() override
    {
        if (HasFailure())
            std::cerr << "The program printed:\n" << m_session.ProgramOutput() << '\n';
        m_session.Stop();
    }

    const CXSession& X() { return m_session.X(); }

    // File > Save As under a new name; false when no file came.
    bool SaveAs(const std::string& name)
    {
        X().Key("alt+f");
        X().Key("a");
        return m_session.AnswerFileDialog(kSaveAsDialog, m_session.File(name));
    }

    FrameExtents ExtentsOf(const std::string& window)
    {
        FrameExtents e;
        const std::string out = X().Run("xprop -id " + window + " _NET_FRAME_EXTENTS");
        const size_t at = out.find('=');
        if (at == std::string::npos)
            return e;
        std::string numbers = out.substr(at + 1);
        for (char& ch : numbers)
            ch = ch == ',' ? ' ' : ch;
        std::istringstream in(numbers);
        in >> e.left >> e.right >> e.top >> e.bottom;
        return e;
    }

    // The strip of the main window below its File menu, as the screen shows it now.
    QImage MenuStrip()
    {
        const std::string file = m_session.File("strip.png");
        if (!X().Screenshot(file))
            return QImage();
        const WindowGeometry g = m_session.MainGeometry();
        return QImage(QString::fromStdString(file)).copy(g.x, g.y, kMenuStripWidth, kMenuStripHeight);
    }

    // A click on the main window's File menu while a modal dialog runs opens nothing.
    void ExpectMainMenuInert()
    {
        const QImage before = MenuStrip();
        m_session.ClickMain(kFileMenuX, kFileMenuY);
        X().Run("sleep 0.5");
        const QImage after = MenuStrip();
        ASSERT_FALSE(before.isNull());
        EXPECT_TRUE(before == after) << "the File menu opened behind a modal dialog";
        if (!(before == after))
            X().Key("Escape"); // the menu, so that the dialog's Escape reaches the dialog
    }

    // Opens the row's window by its command; its X window, empty when it never came.
    std::string Open(const DialogRow& row)
    {
        X().Key(row.pszKeys);
        return X().WaitForWindow(row.pszWindow);
    }

    void CloseByCloseBox(const DialogRow& row, const std::string& window)
    {
        const WindowGeometry g = X().Geometry(window);
        if (row.kind == Kind::Panel) {
            // A panel draws its own caption.
            X().Click(g.x + g.width - kPanelCloseFromRight, g.y + kPanelCloseFromTop);
            return;
        }
        const FrameExtents e = ExtentsOf(window);
        X().Click(g.x + g.width + e.right - kFrameCloseFromRight, g.y - e.top / 2);
    }

    CProgramSession m_session;
};

TEST_F(DialogSweep, EveryDialogOpensAndClosesByEscapeAndItsCloseBoxLeavingTheDrawing)
{
    ASSERT_TRUE(SaveAs("before.vlm"));
    // Dialogs that work on objects open on the whole drawing.
    X().Key("ctrl+a");
    for (const DialogRow& row : kDialogs) {
        SCOPED_TRACE(row.pszName);
        std::string window = Open(row);
        ASSERT_FALSE(window.empty()) << "it never opened";
        if (row.kind == Kind::Modal)
            ExpectMainMenuInert();
        X().Key("Escape");
        EXPECT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "Escape left it open";
        if (X().HasWindow(row.pszWindow))
            continue;
        window = Open(row);
        ASSERT_FALSE(window.empty()) << "it never opened again";
        CloseByCloseBox(row, window);
        EXPECT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "its close box left it open";
        if (X().HasWindow(row.pszWindow))
            X().Key("Escape");
    }
    ASSERT_TRUE(SaveAs("after.vlm"));
    EXPECT_EQ(testsupport::ReadFileBytes(m_session.File("after.vlm")),
              testsupport::ReadFileBytes(m_session.File("before.vlm")));
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

} // namespace dialogsweep
