#include "platform/ui/windowmanager.h"

#include <QGuiApplication>
#include <QInputEvent>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// EWMH: who asks for an activation or a state change. An application asking for its own
// window: the manager weighs the request against the user's input by its time.
constexpr std::uint32_t kSourceApplication = 1;
// _NET_WM_STATE's action that adds a state.
constexpr std::uint32_t kStateAdd = 1;
// Client messages of EWMH carry 32-bit fields.
constexpr std::uint8_t kClientMessageFormat = 32;
// A window's _NET_WM_STATE holds a handful of atoms; more are read as a damaged property.
constexpr std::uint32_t kMostStateAtoms = 64;

// The user's input being delivered: its X server time, and whether Qt still delivers it.
struct UserInput {
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    bool bHandling = false;
};

UserInput& CurrentInput()
{
    static UserInput input;
    return input;
}

struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// The X connection Qt draws through; none on the other platforms.
xcb_connection_t* Connection()
{
    const auto* pX11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return pX11 != nullptr ? pX11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* pszName)
{
    // Atoms live as long as the server: each is asked for once.
    static std::map<std::string, xcb_atom_t> known;
    if (const auto it = known.find(pszName); it != known.end())
        return it->second;
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(pszName)), pszName), nullptr));
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    known[pszName] = reply->atom;
    return reply->atom;
}

xcb_window_t RootOf(xcb_connection_t* c, xcb_window_t window)
{
    const Reply<xcb_get_geometry_reply_t> reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return reply != nullptr ? reply->root : XCB_WINDOW_NONE;
}

// The X window of a top-level widget that has one already, without creating it.
xcb_window_t WindowOf(const QWidget* pTopLevel)
{
    if (pTopLevel == nullptr || !pTopLevel->isWindow() || pTopLevel->windowHandle() == nullptr)
        return XCB_WINDOW_NONE;
    return static_cast<xcb_window_t>(pTopLevel->windowHandle()->winId());
}

// A message to the window manager about one of our windows, sent to the root window as EWMH
// asks.
void SendToWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                         const std::array<std::uint32_t, 5>& data)
{
    const xcb_window_t root = RootOf(c, window);
    if (root == XCB_WINDOW_NONE || type == XCB_ATOM_NONE)
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = kClientMessageFormat;
    event.window = window;
    event.type = type;
    for (size_t i = 0; i < data.size(); ++i)
        event.data.data32[i] = data[i];
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

// Adds a state to the _NET_WM_STATE of a window not yet mapped: the manager reads it as it
// maps the window, and Qt keeps what it finds there when it writes its own states.
void AddStateBeforeMapping(xcb_connection_t* c, xcb_window_t window, xcb_atom_t state)
{
    const xcb_atom_t property = Atom(c, "_NET_WM_STATE");
    if (property == XCB_ATOM_NONE || state == XCB_ATOM_NONE)
        return;
    std::vector<xcb_atom_t> states;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, kMostStateAtoms), nullptr));
    if (reply != nullptr && reply->type == XCB_ATOM_ATOM && reply->format == kClientMessageFormat) {
        const auto* pAtoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        states.assign(pAtoms, pAtoms + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t));
    }
    for (const xcb_atom_t a : states)
        if (a == state)
            return;
    states.push_back(state);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, kClientMessageFormat,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(c);
}

} // namespace

namespace platform::ui {

void NoteUserInput(const QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        break;
    default:
        return;
    }
    UserInput& input = CurrentInput();
    // On X11 an input event's time is the server's time of the X event.
    input.time = static_cast<xcb_timestamp_t>(static_cast<const QInputEvent*>(pEvent)->timestamp());
    if (input.bHandling)
        return;
    input.bHandling = true;
    // A call queued now runs once Qt has delivered the event and what it started.
    QMetaObject::invokeMethod(
        qGuiApp, [] { CurrentInput().bHandling = false; }, Qt::QueuedConnection);
}

void RequestActivationFromWindowManager(QWidget* pTopLevel)
{
    xcb_connection_t* c = Connection();
    const UserInput& input = CurrentInput();
    if (c == nullptr || !input.bHandling || pTopLevel == nullptr || !pTopLevel->isVisible())
        return;
    // The keyboard must be the program's already, in another of its windows.
    const QWindow* pFocusWindow = QGuiApplication::focusWindow();
    const xcb_window_t window = WindowOf(pTopLevel);
    if (pFocusWindow == nullptr || window == XCB_WINDOW_NONE || pFocusWindow == pTopLevel->windowHandle())
        return;
    // Qt counts a window as active while a window it owns (a panel, a dialog) has the keyboard:
    // for the owner it then asks the manager nothing, or sets the X focus alone, which openbox
    // does not honour, and the keys stayed with the panel just clicked. Asked here, with the
    // time of the input that moved the activation, the manager gives it as the program meant.
    SendToWindowManager(c, window, Atom(c, "_NET_ACTIVE_WINDOW"),
                        {kSourceApplication, input.time, static_cast<std::uint32_t>(pFocusWindow->winId()), 0, 0});
}

void MarkModalForWindowManager(QWidget* pTopLevel)
{
    xcb_connection_t* c = Connection();
    if (c == nullptr || pTopLevel == nullptr || !pTopLevel->isWindow())
        return;
    // The X window is made now if it is not yet: the state must be there when it is mapped.
    const auto window = static_cast<xcb_window_t>(pTopLevel->winId());
    const xcb_atom_t modal = Atom(c, "_NET_WM_STATE_MODAL");
    if (!pTopLevel->isVisible()) {
        AddStateBeforeMapping(c, window, modal);
        return;
    }
    SendToWindowManager(c, window, Atom(c, "_NET_WM_STATE"), {kStateAdd, modal, XCB_ATOM_NONE, kSourceApplication, 0});
}

} // namespace platform::ui
