/*
 * Answers size and timing queries from the GDI layer's screen metrics, a table of fixed pixel
 * sizes, and two settings kept for the whole program. The double-click time is worked out at each
 * call: a time set by the program comes first, then Qt's, then the built-in 500 when no Qt
 * application exists.
 */
#include "platform/ui/sysmetrics.h"

#include "platform/gdi/screen.h"
#include "platform/ui/qtbridge.h"

#include <QApplication>
#include <QStyle>
#include <QStyleHints>

namespace {

UINT g_nDoubleClickTime = 0; // 0: the default
UINT g_nCaretBlinkTime = 530;
constexpr UINT kDefaultDoubleClickTime = 500;

} // namespace

int GetSystemMetrics(int nIndex)
{
    const platform::ScreenMetrics screen = platform::GetScreenMetrics();
    switch (nIndex) {
    // Full-screen and maximized sizes are the whole screen, with nothing taken off for a caption
    // or borders.
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
        return screen.nWidth;
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
    case SM_CYMAXIMIZED:
        return screen.nHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 17;
    case SM_CYCAPTION:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYMENU:
        return 19;
    case SM_MOUSEPRESENT:
        return 1;
    case SM_CXMIN:
        return 112;
    case SM_CYMIN:
        return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    default:
        return 0;
    }
}

UINT GetDoubleClickTime()
{
    // After SetDoubleClickTime(300) this returns 300 without asking Qt; after
    // SetDoubleClickTime(0) the question passes on to Qt, which was given 500 if the application
    // existed.
    if (g_nDoubleClickTime != 0)
        return g_nDoubleClickTime;
    if (QGuiApplication::instance() != nullptr)
        return static_cast<UINT>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    return kDefaultDoubleClickTime;
}

BOOL SetDoubleClickTime(UINT uInterval)
{
    g_nDoubleClickTime = uInterval;
    // Qt decides what is a double click; it takes the same time.
    if (QGuiApplication::instance() != nullptr)
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(
            static_cast<int>(uInterval != 0 ? uInterval : kDefaultDoubleClickTime));
    return TRUE;
}

UINT GetCaretBlinkTime()
{
    return g_nCaretBlinkTime;
}

BOOL SetCaretBlinkTime(UINT uMSeconds)
{
    // Zero is refused and the old time kept, so GetCaretBlinkTime never returns 0.
    if (uMSeconds == 0)
        return FALSE;
    g_nCaretBlinkTime = uMSeconds;
    return TRUE;
}

DWORD GetTickCount()
{
    return platform::ui::MessageTimeNow();
}
