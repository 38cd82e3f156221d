// The host's registration: its environment, which the dialogs that convert lengths read (a
// host that registers none gets the default environment through ConversionEnv), and its
// object-drawing callback, which the display calls for objects embedded in text.
#include "textengine/display/dialogglobals.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/decorationdialogs.h"

void InitTarvoword(GLOBALENV* pEnv, HOSTDRAWPROC pfnDraw)
{
    DialogGlobals().m_pHostEnv = pEnv;
    SetHostDrawProc(pfnDraw);
}
