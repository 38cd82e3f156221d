// CFONTSIZE::GetDecoW: the advance of a character with its own frame or shade.
#include "outside/quillanrecords/fontenv.h"
#include "outside/quillanrecords/fontsize.h"

int CFONTSIZE::GetDecoW(const FONT* pFont, int nEm)
{
    return pFont != nullptr ? nEm + 2 * int(pFont->GetEdgeDistance()) : nEm;
}
