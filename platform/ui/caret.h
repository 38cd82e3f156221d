// The system caret: one per program, belonging to the window that created it, drawn by
// inverting its rectangle on the window's surface and blinking by a timer. It is taken off
// the surface while the window paints and put back afterwards, so painting never leaves a
// stale caret behind.
#pragma once

#include "platform/core/pointrect.h"
#include "platform/ui/windefs.h"

// hBitmap null gives a solid caret of nWidth x nHeight; a bitmap's size replaces them. The
// new caret is hidden (ShowCaret shows it). A width or height of 0 takes the system's 1 pixel
// or the default height (16).
BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight);
BOOL DestroyCaret();
// Hiding is counted: the caret shows again after as many ShowCaret calls.
BOOL ShowCaret(HWND hWnd);
BOOL HideCaret(HWND hWnd);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT lpPoint);

namespace platform::ui {
// The window layer takes the caret off before a window paints and scrolls, and puts it
// back after.
void CaretSuspend(HWND hWnd);
void CaretResume(HWND hWnd);
// The caret is destroyed with its window.
void CaretWindowDestroyed(HWND hWnd);
// The caret's rectangle in hWnd's client coordinates; FALSE when hWnd has no caret.
BOOL GetCaretRect(HWND hWnd, RECT& rc);
// Whether the caret is drawn on the surface now (tests).
bool IsCaretDrawn();
} // namespace platform::ui
