// Glyph outlines placed at their characters, plain or bent by slant, rotation and the display
// frame, into the DC's path or into growing PolyDraw arrays; and the print reference DC from
// which outlines are read while printing.
#include "outside/quillan2/glyphpath.h"
#include "platform/core/globalmem.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobject.h"
#include "platform/gdi/textmetrics.h"
#include "textengine/display/chareffects.h"
#include "textengine/display/displaycore.h"
#include "textengine/display/floatframe.h"

#include <cmath>
#include <vector>

namespace {

// The slant word's angle bits and its direction bit; the rotation word's angle bits.
constexpr WORD kSlantAngleMask = 0x001F;
constexpr WORD kSlantNegative = 0x0020;
constexpr WORD kRotateAngleMask = 0x01FF;
constexpr int kGlyphPointGuess = 256;

struct GlyphOutline {
    std::vector<POINT> points;
    std::vector<BYTE> types;
    GLYPHMETRICS metrics;
};

// Where the effect outline's slant is taken about, and along which axis.
enum class SlantForm { ClipPath, Arrays };

int GetGlyphPathLP(HDC hdc, WORD wCode, const MAT2* pMatrix, GLYPHMETRICS* pMetrics, POINT* pPoints, BYTE* pTypes,
                   int nCapacity)
{
    HDC hRef = DisplayState().hPrintRefDC;
    return GetTrueTypePathInLP(hRef != nullptr ? hRef : hdc, wCode, pMatrix, pMetrics, pPoints, pTypes, nCapacity);
}

// The glyph's outline placed at (x, y): y upwards in the font, downwards in the DC.
bool ReadPlaced(HDC hdc, int x, int y, WORD wCode, GlyphOutline& out)
{
    const MAT2 identity = IdentityMat2();
    // Most glyphs fit a first guess and are read in one pass over the font; a larger one is
    // counted and read again.
    out.points.resize(kGlyphPointGuess);
    out.types.resize(kGlyphPointGuess);
    int got = GetGlyphPathLP(hdc, wCode, &identity, &out.metrics, out.points.data(), out.types.data(),
                             kGlyphPointGuess);
    if (got >= kGlyphPointGuess) {
        const int n = GetGlyphPathLP(hdc, wCode, &identity, &out.metrics, nullptr, nullptr, 0);
        if (n <= 0)
            return false;
        out.points.resize(size_t(n));
        out.types.resize(size_t(n));
        got = GetGlyphPathLP(hdc, wCode, &identity, &out.metrics, out.points.data(), out.types.data(), n);
    }
    if (got <= 0)
        return false;
    out.points.resize(size_t(got));
    out.types.resize(size_t(got));
    for (POINT& p : out.points) {
        p.x = x + p.x;
        p.y = y - p.y;
    }
    return true;
}

// Slant, then rotation, then the display frame, on every point. The cell's size is taken in the
// glyph's own units: scaled by (sx, sy) where the font already carries the box's scale, as
// the points and nOffset are, so that the slant turns about the bottom of the cell at every
// zoom.
void ApplyFontEffects(GlyphOutline& g, int x, int y, LocalInfo* pInfo, int nOffset, SlantForm form, double sx = 1.0,
                      double sy = 1.0)
{
    const FONT& font = pInfo->font;
    const SIMPLEFONT& sf = font.m_SimpleFont;
    const bool bTurned = IsTurned(font);
    const int xSize = int(CFONTSIZE::CalcInSize(sf.GetXSize()) * sx);
    const int ySize = int(CFONTSIZE::CalcInSize(sf.GetYSize()) * sy);
    if (const WORD slant = font.GetSlant(); slant != 0) {
        const int a = (slant & kSlantNegative) ? -int(slant & kSlantAngleMask) : int(slant & kSlantAngleMask);
        for (POINT& p : g.points) {
            if (!bTurned)
                p = UorDSkewPoint(y + ySize - nOffset, p, a);
            else if (form == SlantForm::ClipPath)
                p = LorRSkewPoint(x + nOffset - xSize, p, a);
            else
                p = UorDSkewPoint(y + xSize, p, a);
        }
    }
    if (const int angle = font.GetRotate() & kRotateAngleMask; angle != 0) {
        const int w = g.metrics.gmCellIncX > 0 ? g.metrics.gmCellIncX : xSize;
        POINT c;
        if (!bTurned) {
            c.x = x + w / 2;
            c.y = y + ySize / 2 - nOffset;
        } else {
            c.x = x + nOffset - ySize / 2;
            c.y = y + w / 2;
        }
        for (POINT& p : g.points)
            p = RotatePoint(c, p, -angle);
    }
}

void ApplyEffects(GlyphOutline& g, int x, int y, LocalInfo* pInfo, DISPINFO* pDisp, int nOffset, SlantForm form)
{
    ApplyFontEffects(g, x, y, pInfo, nOffset, form);
    FRAMEPARAM param;
    param.scale = FPOINT(pDisp->fXScale, pDisp->fYScale);
    param.nSkew = pDisp->nSkew;
    param.nRotation = pDisp->nRotation;
    const FFRAME frame = BuildTransformFrame(pDisp->box, &param);
    for (POINT& p : g.points)
        p = frame.MapPoint(FPOINT::FromPoint(p)).ToPoint();
}

int ReplayIntoPath(HDC hdc, const GlyphOutline& g)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return 0;
    pDC->PolyDraw(g.points.data(), g.types.data(), int(g.points.size()));
    pDC->CloseFigure();
    return 1;
}

// Appends the outline to the arrays, growing both; GLYPHARRAYS_NOMEMORY and the arrays as
// they were when they cannot grow.
int AppendToArrays(const GlyphOutline& g, HGLOBAL* phPoints, HGLOBAL* phTypes, int* pnCount)
{
    if (*pnCount < 1)
        *pnCount = 0;
    const int n = int(g.points.size());
    const int total = *pnCount + n;
    HGLOBAL hPoints, hTypes;
    if (*pnCount == 0) {
        hPoints = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size_t(total) * sizeof(POINT));
        hTypes = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size_t(total));
        if (hPoints == nullptr || hTypes == nullptr) {
            GlobalFree(hPoints);
            GlobalFree(hTypes);
            return GLYPHARRAYS_NOMEMORY;
        }
    } else {
        hPoints = GlobalReAlloc(*phPoints, size_t(total) * sizeof(POINT), GMEM_MOVEABLE | GMEM_ZEROINIT);
        if (hPoints == nullptr)
            return GLYPHARRAYS_NOMEMORY;
        *phPoints = hPoints;
        hTypes = GlobalReAlloc(*phTypes, size_t(total), GMEM_MOVEABLE | GMEM_ZEROINIT);
        if (hTypes == nullptr)
            return GLYPHARRAYS_NOMEMORY;
    }
    auto* pPoints = static_cast<POINT*>(GlobalLock(hPoints));
    auto* pTypes = static_cast<BYTE*>(GlobalLock(hTypes));
    if (pPoints == nullptr || pTypes == nullptr) {
        GlobalUnlock(hPoints);
        GlobalUnlock(hTypes);
        if (*pnCount == 0) {
            GlobalFree(hPoints);
            GlobalFree(hTypes);
        }
        return GLYPHARRAYS_NOMEMORY;
    }
    for (int i = 0; i < n; ++i) {
        pPoints[*pnCount + i] = g.points[size_t(i)];
        pTypes[*pnCount + i] = g.types[size_t(i)];
    }
    GlobalUnlock(hPoints);
    GlobalUnlock(hTypes);
    *phPoints = hPoints;
    *phTypes = hTypes;
    *pnCount = total;
    return GLYPHARRAYS_APPENDED;
}

} // namespace

void SetPrintReferenceDC(int bPrinting, HDC hPrinter)
{
    CDisplayState& s = DisplayState();
    if (!bPrinting) {
        if (s.hPrintRefDC != nullptr)
            DeleteDC(s.hPrintRefDC);
        s.hPrintRefDC = nullptr;
        return;
    }
    if (s.hPrintRefDC != nullptr)
        return;
    s.hPrintRefDC = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    CDC* pRef = CDC::FromHandle(s.hPrintRefDC);
    CDC* pPrinter = CDC::FromHandle(hPrinter);
    if (pRef == nullptr || pPrinter == nullptr)
        return;
    // The default mapping mode ignores extents; they are given for a host that changes it.
    pRef->SetWindowOrg(pPrinter->GetWindowOrg());
    pRef->SetViewportOrg(pPrinter->GetViewportOrg());
    pRef->SetWindowExt(pPrinter->GetWindowExt());
    pRef->SetViewportExt(pPrinter->GetViewportExt());
}

HGDIOBJ SelectIntoReferenceDC(HGDIOBJ hObject)
{
    CDC* pRef = CDC::FromHandle(DisplayState().hPrintRefDC);
    if (pRef == nullptr)
        return nullptr;
    CGdiObject* pOld = pRef->SelectObject(CGdiObject::FromHandle(hObject));
    return pOld != nullptr ? pOld->m_hObject : nullptr;
}

int AddPlainGlyphPath(HDC hdc, int x, int y, WORD wCode, LocalInfo*, DISPINFO*)
{
    GlyphOutline g;
    if (ReadPlaced(hdc, x, y, wCode, g))
        ReplayIntoPath(hdc, g);
    return 1;
}

int AddEffectGlyphPath(HDC hdc, int x, int y, WORD wCode, LocalInfo* pInfo, DISPINFO* pDisp, int nOffset)
{
    GlyphOutline g;
    if (ReadPlaced(hdc, x, y, wCode, g)) {
        ApplyEffects(g, x, y, pInfo, pDisp, nOffset, SlantForm::ClipPath);
        ReplayIntoPath(hdc, g);
    }
    return 1;
}

int AppendPlainGlyphArrays(HDC hdc, int x, int y, WORD wCode, LocalInfo*, DISPINFO*, HGLOBAL* phPoints,
                           HGLOBAL* phTypes, int* pnCount)
{
    GlyphOutline g;
    if (!ReadPlaced(hdc, x, y, wCode, g))
        return GLYPHARRAYS_NOOUTLINE;
    return AppendToArrays(g, phPoints, phTypes, pnCount);
}

int BuildEffectGlyphArrays(HDC hdc, int x, int y, WORD wCode, LocalInfo* pInfo, DISPINFO* pDisp, HGLOBAL* phPoints,
                           HGLOBAL* phTypes, int* pnCount, int nOffset)
{
    GlyphOutline g;
    if (!ReadPlaced(hdc, x, y, wCode, g))
        return GLYPHARRAYS_NOOUTLINE;
    ApplyEffects(g, x, y, pInfo, pDisp, nOffset, SlantForm::Arrays);
    return AppendToArrays(g, phPoints, phTypes, pnCount);
}

void PaintCharEffects(HDC hdc, int x, int y, WORD wCode, LocalInfo* pInfo, DISPINFO* pDisp, int nOffset)
{
    CDC* pDC = CDC::FromHandle(hdc);
    GlyphOutline g;
    if (pDC == nullptr || !ReadPlaced(hdc, 0, 0, wCode, g))
        return;
    // The character's own slant and rotation about its cell, then the box's scale (unless the
    // font already carries it), skew and rotation about the character's mapped point (x, y),
    // the top of its cell; the caller gives the baseline offset in the font's own units.
    const bool bFontScaled = !DisplayState().bPathMode && (pInfo->bSimple || !DisplayState().bPrinting);
    // nOffset is at the box's scale; the glyph is only where the font carries it.
    if (bFontScaled)
        ApplyFontEffects(g, 0, 0, pInfo, nOffset, SlantForm::Arrays, std::fabs(pDisp->fXScale),
                         std::fabs(pDisp->fYScale));
    else
        ApplyFontEffects(g, 0, 0, pInfo, BaselineOffset(pInfo, pDisp, false), SlantForm::Arrays);
    FFRAME frame(1.0f);
    if (IsTurned(pInfo->font))
        frame = RotateFrame(float(-90 * DEGREE_TO_RADIAN));
    if (!bFontScaled)
        frame = ComposeFrame(frame, ScaleFrame(FPOINT(pDisp->fXScale, pDisp->fYScale)));
    else if (pDisp->fXScale < 0 || pDisp->fYScale < 0)
        frame = ComposeFrame(frame, ScaleFrame(FPOINT(pDisp->fXScale < 0 ? -1.0f : 1.0f, pDisp->fYScale < 0 ? -1.0f : 1.0f)));
    // The baseline lies nOffset below the point along the character's own y, before the box
    // skews and turns it.
    frame = ComposeFrame(frame, TranslateFrame(IsTurned(pInfo->font) ? FPOINT(float(-nOffset), 0.0f)
                                                                     : FPOINT(0.0f, float(nOffset))));
    frame = ComposeFrame(frame, SkewFrame(float(pDisp->nSkew * DEGREE_TO_RADIAN)));
    frame = ComposeFrame(frame, RotateFrame(float(pDisp->nRotation * DEGREE_TO_RADIAN)));
    frame = ComposeFrame(frame, TranslateFrame(FPOINT(float(x), float(y))));
    for (POINT& p : g.points)
        p = frame.MapPoint(FPOINT::FromPoint(p)).ToPoint();
    PaintEffectPasses(hdc, g.points.data(), g.types.data(), int(g.points.size()), pInfo, pDisp);
}
