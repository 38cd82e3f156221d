// Start-up of the program.
#include "Dudoviza/shell/frame/orvantaapp.h"

BOOL COrvantaApp::InitInstance()
{
    Enable3dControls();
    InitFontConfiguration();
    LoadSettings();
    return TRUE;
}
