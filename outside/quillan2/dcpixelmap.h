// Setting a DC up for drawing bitmaps pixel for pixel, and back.
#pragma once

#include "platform/gdi/gdidefs.h"

// Saves the DC's state and maps one logical unit to one device pixel with both origins at 0,
// so that bitmap positions given in device pixels land where they say. The result is the
// saved-state number to hand to RestoreDC; 0 when the handle names no DC.
int ChangeDCMap(HDC hdc);
