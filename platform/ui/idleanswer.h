// Tells anyone driving the program through the X server when it has done what it was asked.
//
// A driver (the real-input walks, an accessibility tool) sends keys and clicks and then needs
// to know that the program has handled them and painted the result before it looks at the
// screen; a fixed wait is too short on a busy machine and wasted on an idle one. It sets the
// CARDINAL property _VELLUMET_PING on one of the program's top-level windows; the change
// reaches the program after every input sent before it, and once the program has handled all
// of that and an interval passed without any event, it writes the same number into
// _VELLUMET_PONG on that window. Nothing happens on other platforms (offscreen, Wayland).
#pragma once

namespace platform::ui {

// Starts answering pings; once per application, after it exists.
void AnswerIdlePings();

} // namespace platform::ui
