// The line-colour buttons of the background-box and added-line dialogs: owner-drawn white
// buttons with a two-step shadow on the bottom and right, the caption "线的颜色" centred and a
// swatch of the line's colour right of it. The library's texts the dialogs show and the
// message of a refused value live here too.
#pragma once

#include "platform/core/cstring.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/windefs.h"

class CWnd;

// Library texts of the decoration dialogs.
constexpr UINT IDS_LINECOLOR = 730;
constexpr UINT IDS_BADVALUE = 735;
constexpr UINT IDS_DEFAULTSSAVED = 736;

// The OK box with the library's text of an id, over the dialog.
void ShowEngineMessage(CWnd* pDlg, UINT nID);

// Draws the button into its item: the swatch (nSwatchWidth wide, as tall as the caption)
// starts nGap pixels right of the caption.
void DrawLineColorButton(const DRAWITEMSTRUCT& item, COLORREF crLine, int nSwatchWidth, int nGap);
