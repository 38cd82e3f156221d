// INSIDE THE WINDOW LAYER: the captions the layer draws itself, on the small windows of
// floating bars and on restored document windows (a strip in the caption colour with the
// title and the caption buttons), and the frame around a document window.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"

class CDC;

namespace platform::ui {

// The caption buttons, drawn as the glyph each shows.
enum class CaptionButton { Close, Minimize, Maximize, Restore };

// The caption strip: filled in the (in)active caption colour, the title at its left, cut
// where the buttons begin (nTextRight).
void DrawCaptionStrip(CDC* pDC, const CRect& rect, const CString& strTitle, BOOL bActive, int nTextRight);
void DrawCaptionButton(CDC* pDC, const CRect& rect, CaptionButton button, BOOL bPressed);
// A raised frame nWidth pixels wide just inside rect, in the face colour.
void DrawWindowFrame(CDC* pDC, const CRect& rect, int nWidth, BOOL bActive);

} // namespace platform::ui
