// Where the input method puts its windows. The desktop's input method asks a window's widget
// for the cursor rectangle, beside which it opens the candidate list; the window layer asks
// the window first (WM_IME_REQUEST with IMR_QUERYCHARPOSITION: the caret the program draws
// itself), and takes the system caret's rectangle when the window does not answer.
#pragma once

#include "platform/core/pointrect.h"
#include "platform/ui/windefs.h"

constexpr UINT WM_IME_REQUEST = 0x0288;
// WM_IME_REQUEST's wParam: where a character of the composition goes (lParam an
// IMECHARPOSITION the window fills; the answer is TRUE when it did).
constexpr WPARAM IMR_QUERYCHARPOSITION = 0x0006;

struct IMECHARPOSITION {
    DWORD dwSize = sizeof(IMECHARPOSITION);
    DWORD dwCharPos = 0;      // the character of the composition asked about; 0 is its start
    POINT pt{0, 0};           // the top left of the character, screen coordinates
    UINT cLineHeight = 0;     // the height of its line, pixels
    RECT rcDocument{0, 0, 0, 0}; // the editing area, screen coordinates
};

namespace platform::ui {
// The cursor rectangle of the window, client coordinates: the window's own answer to
// IMR_QUERYCHARPOSITION, else the caret's rectangle when the window has the caret; FALSE when
// neither.
BOOL GetInputCursorRect(HWND hWnd, RECT& rc);
// Tells the input method that the cursor rectangle may have moved: the caret went elsewhere.
void InputCursorMoved(HWND hWnd);
} // namespace platform::ui
