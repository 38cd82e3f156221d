// Printing mode, the minimum display size, the display fonts and the glyph buffer.
#include "outside/quillan1/widetable.h"
#include "outside/quillan2/paintshapes.h"
#include "outside/quillan2/styletable.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/core/intclamp.h"
#include "platform/core/localmem.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/textmetrics.h"
#include "textengine/display/displaycore.h"
#include "textengine/display/textengineapp.h"
#include "textengine/display/textenginestate.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The font library of Chinese styles, and that of the enumerated TrueType fonts.
constexpr int FONTLIB_STYLES = 1;
constexpr int FONTLIB_TRUETYPE = 0;
// The LOGFONT precisions of every display font: TrueType output, angles of the clip.
constexpr BYTE kOutPrecision = 4;
constexpr BYTE kClipPrecision = 16;

// A character cell's picture takes one bit a pixel in rows of whole 16-bit words. A cell whose
// picture would pass this size (a text scaled far beyond any page) gets none: its characters
// are drawn from the font all the same, and no picture that large is needed or can be held.
constexpr long long kMostGlyphPictureBytes = 16LL << 20;

long long GlyphPictureBytes(int nWidth, int nHeight)
{
    constexpr long long kBitsPerWord = 16, kBytesPerWord = 2;
    return (nWidth + kBitsPerWord - 1) / kBitsPerWord * kBytesPerWord * nHeight;
}

// The size of a cell side in device pixels, reckoned where it cannot overflow and kept off
// int's most negative value, whose magnitude int cannot hold.
int CellSide(LONG a, LONG b)
{
    return std::clamp(platform::ClampToInt(static_cast<long long>(a) - b), -INT_MAX, INT_MAX);
}

// A measuring font or a final font from the display LOGFONT.
HFONT MakeFont(LOGFONT* pLogFont, LocalInfo* pInfo, int bGbkS)
{
    if (!bGbkS)
        return CreateInfoFont(pLogFont, pInfo, nullptr);
    // The display LOGFONT is the template of the fonts after this one too, whose face is the
    // current library's: only this font takes the symbol face.
    LOGFONT lf = *pLogFont;
    lf.lfCharSet = GB2312_CHARSET;
    std::strncpy(lf.lfFaceName, GBKS_FACENAME, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

} // namespace

CDisplayState& DisplayState()
{
    return GetTextEngineState().Display();
}

bool IsTurned(const FONT& font)
{
    return font.m_SimpleFont.GetCharAngle() != 0;
}

void SetPrinting(int bPrinting, HDC hdc)
{
    CDisplayState& s = DisplayState();
    // Only a change of state saves or restores the screen's operation and makes or frees the
    // reference DC: a second call in the same state would save the printer's operation as the
    // screen's and leak the reference DC.
    const int bWanted = bPrinting ? 1 : 0;
    if (bWanted == s.bPrinting)
        return;
    s.bPrinting = bWanted;
    CDC* pDC = CDC::FromHandle(hdc);
    const int bits = pDC != nullptr ? pDC->GetDeviceCaps(BITSPIXEL) : 0;
    if (bWanted) {
        s.dwSavedRop = charRasterOp;
        if (bits == 1)
            charRasterOp = CHARROP_MONOPRINTER;
    } else {
        charRasterOp = s.dwSavedRop;
    }
    SetDrawPrinting(bWanted, charRasterOp);
    SetPrintReferenceDC(bWanted, hdc);
}

int GetPrinting()
{
    return DisplayState().bPrinting;
}

void SetMinDisplaySize(int nSize)
{
    DisplayState().nMinDisplaySize = nSize;
}

int GetMinDisplaySize()
{
    return DisplayState().nMinDisplaySize;
}

void SetHostDrawProc(HOSTDRAWPROC pProc)
{
    DisplayState().pHostDraw = pProc;
}

HFONT MLCreateFontPub(LOGFONTA* pLogFont, FONT* pFont, WORD wWidth, WORD wHeight, int nVariant, CFont* pOut)
{
    if (pFont != nullptr) {
        HANDLE h = GetTextEngineState().Languages().ExtCreateFont(pLogFont, pFont, pOut, wWidth, wHeight, nVariant);
        if (h != nullptr)
            return static_cast<HFONT>(h);
    }
    return TarvoExtCreateFont(pLogFont, pFont, wWidth, wHeight, pOut);
}

HFONT CreateInfoFont(LOGFONT* pLogFont, LocalInfo* pInfo, CFont* pOut)
{
    return MLCreateFontPub(pLogFont, &pInfo->font, WORD(std::abs(pInfo->nCellWidth)),
                           WORD(std::abs(pInfo->nCellHeight)), pInfo->nFaceVariant, pOut);
}

void SetDisplayFaceName(int nLib, int nId, int nFaceVariant)
{
    char* pszFace = DisplayState().logFont.lfFaceName;
    CTextEngineState& state = GetTextEngineState();
    if (nLib == FONTLIB_TRUETYPE) {
        const CString face = state.WideTable().GetFaceName(WORD(nId));
        if (!face.IsEmpty()) {
            std::strncpy(pszFace, face.c_str(), LF_FACESIZE - 1);
            pszFace[LF_FACESIZE - 1] = '\0';
            return;
        }
    }
    GetDispName(&state.StyleTable(), nLib, nId, pszFace, nFaceVariant);
}

int GetFontClass(const FONT& font)
{
    const SIMPLEFONT& sf = font.m_SimpleFont;
    if (sf.GetFontLib() != FONTLIB_STYLES)
        return FONTCLASS_OTHER;
    return IsJTChinese(&GetTextEngineState().StyleTable(), sf.GetLibFont(FONTLIB_STYLES)) ? FONTCLASS_SIMPLIFIED
                                                                                           : FONTCLASS_CHINESE;
}

void ResetDisplayLogFont(const FONT& font)
{
    LOGFONT& lf = DisplayState().logFont;
    GetObject(GetStockObject(SYSTEM_FONT), int(sizeof(LOGFONT)), &lf);
    const SIMPLEFONT& sf = font.m_SimpleFont;
    lf.lfHeight = CFONTSIZE::CalcInSize(sf.GetYSize());
    lf.lfWidth = sf.GetYSize() != 0 ? LONG(sf.GetXSize() * (double(lf.lfHeight) / sf.GetYSize()) / 2.0) : 0;
    lf.lfEscapement = lf.lfOrientation = lf.lfWeight = 0;
    lf.lfItalic = lf.lfUnderline = lf.lfStrikeOut = 0;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = kOutPrecision;
    lf.lfClipPrecision = kClipPrecision;
}

void FollowLineBaseline(bool bAfterLine, DISPINFO* pDisp, int nLineBaseline)
{
    // Before the first line the baseline is the text's own start, not an offset of any line.
    if (bAfterLine)
        pDisp->nBaseline += nLineBaseline - pDisp->nLineBaseline;
    pDisp->nLineBaseline = nLineBaseline;
}

int BaselineOffset(const LocalInfo* pInfo, const DISPINFO* pDisp, bool bScaled)
{
    const SIMPLEFONT& sf = pInfo->font.m_SimpleFont;
    const double ratio = sf.GetLibRatio();
    if (IsTurned(pInfo->font))
        return platform::TruncToInt(ratio * CFONTSIZE::CalcInSize(sf.GetXSize()) * (bScaled ? pDisp->fXScale : 1.0f) / 256);
    return platform::TruncToInt(ratio * CFONTSIZE::CalcInSize(sf.GetYSize()) * (bScaled ? pDisp->fYScale : 1.0f) / 256);
}

int PrepareGlyphBuffer(HDC hdc, LocalInfo* pInfo, DISPINFO* pDisp)
{
    CDisplayState& s = DisplayState();
    GetTextEngineState().FontSize().SetAttr(pDisp->IsVertical(), &pInfo->font, &pInfo->wordAttr);
    int w = CFONTSIZE::CalcInSize(pInfo->font.m_SimpleFont.GetXSize());
    int h = CFONTSIZE::CalcInSize(pInfo->font.m_SimpleFont.GetYSize());
    if (!s.bPathMode && (pInfo->bSimple || !s.bPrinting)) {
        if (pDisp->fXScale != 1.0f)
            w = platform::TruncToInt(w * double(pDisp->fXScale));
        if (pDisp->fYScale != 1.0f)
            h = platform::TruncToInt(h * double(pDisp->fYScale));
    }
    POINT pts[2] = {{w, h}, {0, 0}};
    if (CDC* pDC = CDC::FromHandle(hdc))
        pDC->LPtoDP(pts, 2);
    pInfo->nCellWidth = CellSide(pts[0].x, pts[1].x);
    pInfo->nCellHeight = CellSide(pts[0].y, pts[1].y);
    const int W = std::abs(pInfo->nCellWidth), H = std::abs(pInfo->nCellHeight);
    pInfo->bTooSmall = W < s.nMinDisplaySize && H < s.nMinDisplaySize && !s.bPrinting;
    const long long nPictureBytes = GlyphPictureBytes(W, H);
    if (nPictureBytes > kMostGlyphPictureBytes) {
        pInfo->nBufferNeeded = 0;
        pInfo->bFontChanged = 1;
        return 1;
    }
    pInfo->nBufferNeeded = int(nPictureBytes);
    if (pInfo->nBufferCapacity < pInfo->nBufferNeeded) {
        if (pInfo->hGlyphBuffer != nullptr)
            LocalUnlock(pInfo->hGlyphBuffer);
        HLOCAL hNew = LocalReAlloc(pInfo->hGlyphBuffer, size_t(pInfo->nBufferNeeded), LMEM_MOVEABLE | LMEM_ZEROINIT);
        if (hNew == nullptr) {
            pInfo->pGlyphBuffer = static_cast<BYTE*>(LocalLock(pInfo->hGlyphBuffer));
            return 0;
        }
        pInfo->hGlyphBuffer = hNew;
        pInfo->pGlyphBuffer = static_cast<BYTE*>(LocalLock(hNew));
        pInfo->nBufferCapacity = pInfo->nBufferNeeded;
        pInfo->nBufferBasisWidth = pInfo->nCellWidth;
        pInfo->nBufferBasisHeight = pInfo->nCellHeight;
    }
    if (s.nCachedWidth != pInfo->nCellWidth || s.nCachedHeight != pInfo->nCellHeight
        || s.hCachedBitmap != pInfo->hGlyphBitmap) {
        HBITMAP hBitmap = CreateBitmap(W, H, 1, 1, nullptr);
        s.nCachedWidth = pInfo->nCellWidth;
        s.nCachedHeight = pInfo->nCellHeight;
        s.hCachedBitmap = hBitmap;
        if (CDC* pMem = CDC::FromHandle(pInfo->hMemDC); pMem != nullptr && hBitmap != nullptr)
            pMem->SelectObject(CBitmap::FromHandle(hBitmap));
        if (pInfo->hGlyphBitmap != nullptr)
            DeleteObject(pInfo->hGlyphBitmap);
        pInfo->hGlyphBitmap = hBitmap;
        pInfo->nBitmapBytes = int(nPictureBytes);
        pInfo->bRowRepack = (W + 7) / 8 % 2 != 0;
    }
    pInfo->bFontChanged = 1;
    return 1;
}

void CreateDisplayFont(HDC hdc, LocalInfo* pInfo, DISPINFO* pDisp, int bGbkS)
{
    CDisplayState& s = DisplayState();
    LOGFONT& lf = s.logFont;
    TarvoDisplayText(hdc);
    CDC* pDC = CDC::FromHandle(hdc);
    const SIMPLEFONT& sf = pInfo->font.m_SimpleFont;
    const bool bTurned = IsTurned(pInfo->font);
    lf.lfHeight = -CFONTSIZE::CalcInSize(bTurned ? sf.GetXSize() : sf.GetYSize());
    lf.lfWidth = 0;
    if (HFONT hMeasure = MakeFont(&lf, pInfo, bGbkS); hMeasure != nullptr && pDC != nullptr) {
        CFont* pOld = pDC->SelectObject(CFont::FromHandle(hMeasure));
        TEXTMETRIC tm;
        if (GetTextMetrics(hdc, &tm) && lf.lfHeight != 0) {
            const int other = CFONTSIZE::CalcInSize(bTurned ? sf.GetYSize() : sf.GetXSize());
            lf.lfWidth = LONG(std::fabs(double(other) / lf.lfHeight * tm.tmAveCharWidth));
        }
        pDC->SelectObject(pOld);
        DeleteObject(hMeasure);
    }
    if (!s.bPathMode && (pInfo->bSimple || !s.bPrinting)) {
        auto scaled = [](LONG v, float f) { return LONG(platform::TruncToInt(std::fabs(v * double(f)))); };
        if (pDisp->fXScale != 1.0f) {
            if (bTurned)
                lf.lfHeight = -scaled(lf.lfHeight, pDisp->fXScale);
            else
                lf.lfWidth = scaled(lf.lfWidth, pDisp->fXScale);
        }
        if (pDisp->fYScale != 1.0f) {
            if (bTurned)
                lf.lfWidth = scaled(lf.lfWidth, pDisp->fYScale);
            else
                lf.lfHeight = -scaled(lf.lfHeight, pDisp->fYScale);
        }
    }
    if (HFONT hFont = MakeFont(&lf, pInfo, bGbkS); hFont != nullptr && pDC != nullptr) {
        pDC->SelectObject(CFont::FromHandle(hFont));
        SelectIntoReferenceDC(hFont);
        if (pInfo->hCurrentFont != nullptr)
            DeleteObject(pInfo->hCurrentFont);
        pInfo->hCurrentFont = hFont;
    }
    pInfo->bFontChanged = 0;
}
