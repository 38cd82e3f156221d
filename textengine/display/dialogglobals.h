// The process-wide state of the library's dialogs, kept in the library's state object: the
// values the last call handed in stay for the next one.
#pragma once

#include "outside/quillan2/correctcolor.h"
#include "outside/quillanrecords/fontenv.h"
#include "platform/core/types.h"
#include "platform/ui/windefs.h"

struct CUSTOM_COLOR;
class FONTSTYLES;
class GLOBALENV;

class CDialogGlobals {
public:
    // The custom colour table of the colour buttons (every DlgGet... entry that takes one,
    // and SetpColor); null: the colour buttons are blank and do nothing.
    CUSTOM_COLOR* m_pCustomColors = nullptr;
    // The font style table of the font dialog (DlgGetFont).
    FONTSTYLES* m_pFontStyles = nullptr;
    // The host's environment (InitTarvoword; its drawing callback is the display's); null
    // until then.
    GLOBALENV* m_pHostEnv = nullptr;
    // Set while the fancy-border dialog runs for the font attribute dialog: the font dialog
    // refuses to open then.
    BOOL m_bFancyFromAttr = FALSE;
    // The font of a character line of the fancy-border dialog.
    FONT m_FancyCharFont;
    // The screen colours of the fancy-border and gradient dialogs' patterns and buttons.
    CORRECT_COLOR m_ColorCorrector;
};

// The library's dialog state (GetTextEngineState().Dialogs()).
CDialogGlobals& DialogGlobals();

// Runs a dialog whose working copy is m_Font on a copy of the caller's record and writes it
// back when the user accepts; the modal result.
template <class DIALOG>
int RunOnFontCopy(DIALOG& dlg, FONT* pFont)
{
    dlg.m_Font = *pFont;
    const auto nResult = dlg.DoModal();
    if (nResult == IDOK)
        *pFont = dlg.m_Font;
    return int(nResult);
}
