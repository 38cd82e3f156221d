// The extended-character palette: a small floating window from which the user of an editing
// host picks characters that are hard to type (numbered and staff notation, chess and card
// symbols, numeral codes, characters with added marks, fractions and others). The host makes it
// once for its editing window and receives the chosen characters as messages:
//
// - a single code as WM_CHAR with the code as wParam;
// - two codes with the pair message: wParam 2, lParam = second code << 16 | first code;
// - three or more with the list message: wParam = count, lParam = pointer to the 16-bit codes
//   (good only while the message is handled);
// - a composed character of the added-mark set with the compose message: wParam = position << 8
//   | offset << 4 | distance, lParam = added character << 16 | main character;
// - when the window is closed, WM_COMMAND with the close command (posted).
//
// The window keeps its screen position in the engine profile ([ExtChar] left, top).
#pragma once

#include "platform/core/types.h"
#include "textengine/include/quillan3api.h"

// ShowExtCharWindow's command that closes the palette for good.
constexpr int EXTCHAR_CLOSE = 16;

// Makes the palette object for the owner (the host's editing window); the system window is made
// on the first show. A palette made before goes.
QUILLAN3_API void CreateExtChar(HWND hOwner, UINT nCloseCommand, int nPairMessage, int nListMessage,
                                int nComposeMessage);
// Shows the palette with a ShowWindow command (making its window the first time), or with
// EXTCHAR_CLOSE closes it: after that, and before CreateExtChar, nothing happens.
QUILLAN3_API void ShowExtCharWindow(int nCmdShow);
// Fills a list box with the nine number types, shows it and selects nSelect.
QUILLAN3_API void FillPWNumberTypeListBox(HWND hListBox, int nSelect);
