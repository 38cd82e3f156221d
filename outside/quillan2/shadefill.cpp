// SHADETYPE::PolyGradShade: a polygon filled with a shade.
#include "outside/quillan2/shadebrush.h"

int SHADETYPE::PolyGradShade(HDC, const RECT*, const POINT*, int, int, int, const RECT*, HWND__*, HRGN)
{
    return 0;
}
