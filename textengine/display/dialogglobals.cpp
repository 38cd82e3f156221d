/*
 * Forwards to the engine state object for the dialog state, keeping no copy here.
 */
#include "textengine/display/dialogglobals.h"

#include "textengine/display/textenginestate.h"

CDialogGlobals& DialogGlobals()
{
    return GetTextEngineState().Dialogs();
}
