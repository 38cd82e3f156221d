/*
 * Builds LOGFONTs and turns them into font objects known by handle. The CFont creators all end in
 * the global CreateFontIndirect, which stores its own copy in a FontObject, and the CFont attaches
 * the handle it returns. Point sizes are first converted to a logical height.
 */
#include "platform/gdi/font.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/objecttable.h"
#include "platform/gdi/screen.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace platform::gdi;

CFont* CFont::FromHandle(HFONT hFont)
{
    return dynamic_cast<CFont*>(CGdiObject::FromHandle(hFont));
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    // The :: is needed, as the bare name would find this member instead.
    return Attach(::CreateFontIndirect(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    LOGFONT lf;
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    // A longer name is cut here; the global CreateFontIndirect writes the closing zero.
    if (lpszFacename != nullptr)
        std::strncpy(lf.lfFaceName, lpszFacename, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT lf;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = nPointSize;
    if (lpszFaceName != nullptr)
        std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    if (lpLogFont == nullptr)
        return FALSE;
    LOGFONT lf = *lpLogFont;
    // Tenths of a point to device pixels, then to the DC's logical units.
    const int nDpiY = pDC != nullptr ? pDC->GetDeviceCaps(LOGPIXELSY) : platform::GetScreenMetrics().nDpiY;
    // A point is 1/72 inch, hence 720: 120 tenths at 96 dpi give 16 pixels.
    POINT pt{0, static_cast<LONG>(std::lround(double(nDpiY) * lf.lfHeight / 720.0))};
    // The origin is converted as well, so that any offset in the mapping cancels out in the
    // subtraction.
    POINT ptOrg{0, 0};
    if (pDC != nullptr) {
        pDC->DPtoLP(&pt);
        pDC->DPtoLP(&ptOrg);
    }
    // Negative whichever way the y axis runs, as the size is a character height, not a cell
    // height.
    lf.lfHeight = -std::abs(pt.y - ptOrg.y);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    return GetObject(static_cast<int>(sizeof(LOGFONT)), pLogFont);
}

HFONT CreateFontIndirect(const LOGFONT* lplf)
{
    if (lplf == nullptr)
        return nullptr;
    auto p = std::make_unique<FontObject>();
    p->lf = *lplf;
    p->lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    return static_cast<HFONT>(AddObject(std::move(p)));
}
