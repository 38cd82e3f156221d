// The view's zoom commands, free functions over the view.
#pragma once

#include "platform/core/types.h"

class COrvantaView;

// The zoom commands; a message box says when a limit or an empty frame refuses one.
void ZoomStep(COrvantaView* pView, BOOL bZoomIn);
void ZoomActual(COrvantaView* pView);
void ZoomToPage(COrvantaView* pView);
void ZoomToAll(COrvantaView* pView);
void ZoomToSelection(COrvantaView* pView);
