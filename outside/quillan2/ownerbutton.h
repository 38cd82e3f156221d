// The colour buttons of the text dialogs: an owner-drawn button showing its caption and a
// swatch of the colour it stands for.
#pragma once

#include "platform/core/types.h"
#include "platform/gdi/gdidefs.h"

class CWnd;

// Draws button nID of the dialog: the face, a raised edge (bRaised) or a pressed one, the
// caption on the left and a swatch of the colour on the right. hPalette is the custom colour
// table's palette for palette devices (none needed on true-colour surfaces).
void DrawOwnerButton(CWnd* pDlg, int nID, COLORREF crColor, LPCTSTR lpszCaption, BOOL bRaised, HANDLE hPalette);
