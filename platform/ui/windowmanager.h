// What this layer asks of an X11 window manager, through the EWMH requests every such manager
// reads. The window system the program was written for decides activation itself; under a
// window manager the manager decides it, and a window the program activates or runs modally
// must be asked for, or the manager keeps the keyboard where its own rules put it. Nothing is
// asked on other platforms (offscreen, Wayland).
#pragma once

class QEvent;
class QWidget;

namespace platform::ui {

// Sees every event of the program's windows as it arrives and notes a mouse button or key:
// until Qt has delivered it, activation the program moves is the user's doing, and the window
// manager is asked for it with the event's time.
void NoteUserInput(const QEvent* pEvent);

// Asks the window manager to activate a top-level window of the program (_NET_ACTIVE_WINDOW).
// Only while the program handles the user's input and already holds the keyboard: activation
// moves from one of its own windows to another, and no other application loses the keyboard.
void RequestActivationFromWindowManager(QWidget* pTopLevel);

// Tells the window manager that a top-level window runs modally for its owner
// (_NET_WM_STATE_MODAL): a click on the owner then leaves the keyboard with the window.
void MarkModalForWindowManager(QWidget* pTopLevel);

} // namespace platform::ui
