/*
 * Saves a DC before resetting its mapping, so that RestoreDC can bring the caller's own mapping
 * back.
 */
#include "outside/quillan2/dcpixelmap.h"

#include "platform/gdi/dc.h"

int ChangeDCMap(HDC hdc)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return 0;
    const int nSaved = pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportOrg(0, 0);
    return nSaved;
}
