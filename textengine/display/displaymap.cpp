// The point geometry of a scaled, skewed and rotated box, the shapes drawn under it, the
// coloured rules, and the rules drawn with the bracket pieces of the engine's symbol font.
#include "outside/quillan2/paintshapes.h"
#include "outside/quillan2/shadebrush.h"
#include "outside/quillan2/tarvooutput.h"
#include "outside/quillan2/trigonometry.h"
#include "platform/core/intclamp.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/textmetrics.h"
#include "textengine/display/displaycore.h"
#include "textengine/display/floatframe.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/fontlibtype.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>

namespace {

constexpr int kTrigScale = 10000;
// A skew whose tangent has no denominator is taken one degree short of it.
constexpr int kRightAngle = 90;

// The tangent ratio of a skew angle, a right angle taken as 89 degrees.
POINT SkewTangent(int nAngle)
{
    POINT t = Qelm_GetTan(nAngle);
    if (t.y == 0)
        t = Qelm_GetTan(nAngle % 360 == kRightAngle || nAngle % 360 == -270 ? kRightAngle - 1 : -(kRightAngle - 1));
    return t;
}

// The rule kinds drawn with bracket pieces.
constexpr WORD RULEKIND_FIRSTCHAR = 50;
constexpr WORD RULEKIND_STRETCHONLY = 58;
// Below this length a rule is one stretched character.
constexpr int kPieceRuleLength = 401;
// The font library and ratios of the bracket pieces.
constexpr int kRuleFontLib = 31;
constexpr WORD kRuleRatio = 204;
constexpr int kRuleTurn = 270;

struct RulePieces {
    WORD first, middle, last, filler;
};
// Per kind 50-57: vertical pieces, then horizontal pieces (turned by 270 degrees).
constexpr RulePieces kVerticalPieces[8] = {
    {0x98CE, 0, 0x98D0, 0x98CF}, {0x98C2, 0, 0x98C4, 0x98C3}, {0x98BC, 0, 0x98BE, 0x98BD},
    {0x98C8, 0x98C9, 0x98CA, 0x98E8}, {0x98D1, 0, 0x98D3, 0x98D2}, {0x98C5, 0, 0x98C7, 0x98C6},
    {0x98BF, 0, 0x98C1, 0x98C0}, {0x98CB, 0x98CC, 0x98CD, 0x98E8}};
constexpr RulePieces kHorizontalPieces[8] = {
    {0x98D1, 0, 0x98D3, 0x98D2}, {0x98C5, 0, 0x98C7, 0x98C6}, {0x98BF, 0, 0x98C1, 0x98C0},
    {0x98CB, 0x98CC, 0x98CD, 0x98E8}, {0x98CE, 0, 0x98D0, 0x98CF}, {0x98C2, 0, 0x98C4, 0x98C3},
    {0x98BC, 0, 0x98BE, 0x98BD}, {0x98C8, 0x98C9, 0x98CA, 0x98E8}};
// Per kind 50-58: the one stretched character, vertical and horizontal.
constexpr WORD kStretchedVertical[9] = {0x9898, 0x988C, 0x9880, 0x98A4, 0x989E, 0x9892, 0x9886, 0x98AA, 0x989B};
constexpr WORD kStretchedHorizontal[9] = {0x989B, 0x988F, 0x9883, 0x98A7, 0x98A1, 0x9895, 0x9889, 0x98AD, 0x98E7};

bool PlainMapping(const DISPINFO* pDisp)
{
    return pDisp->nRotation == 0 && pDisp->nSkew == 0 && pDisp->fXScale > 0 && pDisp->fYScale > 0;
}

// The code's two bytes, lead byte first, as TextOutA takes them.
void TextOutCode(HDC hdc, int x, int y, WORD wCode)
{
    const POINT pt{x, y};
    TarvoTextOut(hdc, pt.x, pt.y, wCode, nullptr);
    TarvoDisplayText(hdc);
}

// A rule's piece code drawn at a point at the box's scale: straight when the box is plain,
// else as an effect at the point where the box's skew and turn take it, so that the pieces
// stand where the rule's ends are mapped to, as every other piece of the box does.
void DrawPiece(HDC hdc, WORD wCode, int x, int y, int nOffset, LocalInfo* pInfo, DISPINFO* pDisp, bool bStraight)
{
    if (bStraight) {
        TextOutCode(hdc, x, y + nOffset, wCode);
        return;
    }
    const POINT p = SkewAndTurnPoint(pInfo, pDisp, x, y);
    PaintCharEffects(hdc, p.x, p.y, wCode, pInfo, pDisp, nOffset);
}

} // namespace

POINT RotatePoint(POINT centre, POINT p, int nAngle)
{
    const long long dx = p.x - centre.x, dy = p.y - centre.y;
    const long long s = Qelm_GetSin(nAngle), c = Qelm_GetCos(nAngle);
    POINT r;
    r.x = LONG(centre.x + (dy * s + dx * c + kTrigScale / 2) / kTrigScale);
    r.y = LONG(centre.y + (dy * c - dx * s + kTrigScale / 2) / kTrigScale);
    return r;
}

// The mapped coordinates are reckoned in doubles and held in int's range: a box placed far
// beyond the page, or described by no finite scale (a damaged drawing), maps its points to the
// range's ends instead of overflowing.
POINT LorRSkewPoint(int x0, POINT p, int nAngle)
{
    if (nAngle == 0)
        return p;
    const POINT t = SkewTangent(nAngle);
    POINT r = p;
    r.y = platform::TruncToInt(double(p.y) - (double(p.x) - x0) * t.x / t.y + 0.5);
    return r;
}

POINT UorDSkewPoint(int y0, POINT p, int nAngle)
{
    if (nAngle == 0)
        return p;
    const POINT t = SkewTangent(nAngle);
    POINT r = p;
    r.x = platform::TruncToInt((double(p.y) - y0) * t.x / t.y + p.x + 0.5);
    return r;
}

int ScaleAboutCentre(int nCentre, int v, float s)
{
    // A scale that is no finite number (a box described from a damaged or far placement)
    // scales nothing, as no scale (0) does.
    if (s == 1.0f || s == 0.0f || !std::isfinite(s))
        return v;
    return platform::TruncToInt(nCentre + double(s) * (double(v) - nCentre));
}

POINT MapDisplayPoint(const LocalInfo* pInfo, const DISPINFO* pDisp, int x, int y)
{
    return SkewAndTurnPoint(pInfo, pDisp, ScaleAboutCentre(pInfo->nCentreX, x, pDisp->fXScale),
                            ScaleAboutCentre(pInfo->nCentreY, y, pDisp->fYScale));
}

POINT SkewAndTurnPoint(const LocalInfo* pInfo, const DISPINFO* pDisp, int x, int y)
{
    POINT p{x, y};
    if (pDisp->nSkew != 0)
        p = UorDSkewPoint(pInfo->nCentreY, p, pDisp->nSkew);
    if (pDisp->nRotation != 0) {
        const POINT c{pInfo->nCentreX, pInfo->nCentreY};
        p = RotatePoint(c, p, pDisp->nRotation);
    }
    return p;
}

void MapDisplayRect(const RECT& rc, POINT pts[5], const LocalInfo* pInfo, const DISPINFO* pDisp)
{
    const POINT corners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    const POINT c{pInfo->nCentreX, pInfo->nCentreY};
    for (int i = 0; i < 4; ++i) {
        POINT p;
        p.x = ScaleAboutCentre(c.x, corners[i].x, pDisp->fXScale);
        p.y = ScaleAboutCentre(c.y, corners[i].y, pDisp->fYScale);
        pts[i] = RotatePoint(c, UorDSkewPoint(c.y, p, pDisp->nSkew), pDisp->nRotation);
    }
    pts[4] = pts[0];
}

int LogicalPixel(HDC hdc)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return 0;
    POINT pts[2] = {{1, 1}, {0, 0}};
    pDC->DPtoLP(pts, 2);
    return std::abs(pts[0].y - pts[1].y);
}

void ShadeMappedRect(HDC hdc, int nLeft, int nTop, int nRight, int nBottom, const SHADETYPE* pShade,
                     LocalInfo* pInfo, DISPINFO* pDisp)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return;
    RECT rc;
    rc.left = nLeft;
    rc.top = nTop;
    rc.right = nRight;
    rc.bottom = nBottom;
    POINT pts[5];
    MapDisplayRect(rc, pts, pInfo, pDisp);
    if (IsPatternShadeKind(ShadeKind(*pShade))) {
        // A pattern turns and skews with the box, laid out over the shaded rectangle as the
        // box's mapping carries it.
        SHADETYPE pattern = *pShade;
        RECT r = ShadeLayoutRect(pDisp, nLeft, nTop, nRight, nBottom);
        pattern.PolyGradShade(hdc, &r, pts, 5, pDisp->nRotation, pDisp->nSkew, &r, nullptr, nullptr);
        return;
    }
    HBRUSH hOldBrush = SelectMonoShadeBrush(hdc, pShade);
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    const int nOldRop = pDC->SetROP2(GetShadeOp(pShade));
    pDC->Polygon(pts, 5);
    pDC->SetROP2(nOldRop);
    pDC->SelectObject(pOldPen);
    CBrush* pShadeBrush = pDC->SelectObject(CBrush::FromHandle(hOldBrush));
    if (pShadeBrush != nullptr)
        DeleteObject(pShadeBrush->m_hObject);
}

// The rectangle the shade is laid out over: the piece as the box's scale sets it, moved to
// where the skew and rotation about the box's centre carry it.
RECT ShadeLayoutRect(const DISPINFO* pDisp, int x1, int y1, int x2, int y2)
{
    FRAMEPARAM plain;
    plain.scale = FPOINT(pDisp->fXScale, pDisp->fYScale);
    FRAMEPARAM turned = plain;
    turned.nSkew = pDisp->nSkew;
    turned.nRotation = pDisp->nRotation;
    const FFRAME t0 = BuildTransformFrame(pDisp->box, &plain);
    const FFRAME t1 = BuildTransformFrame(pDisp->box, &turned);
    const FFRAME piece = FFRAME::FromRect(RECT{x1, y1, x2, y2});
    RECT r = ComposeFrame(piece, t0).ToIntFrame().GetBoundRect();
    const FRAMEPARAM split = SplitTransformFrame(r, ComposeFrame(piece, t1));
    const int dx = int(split.offset.x), dy = int(split.offset.y);
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

void FrameMappedCharBox(HDC hdc, const RECT& rc, LocalInfo* pInfo, DISPINFO* pDisp)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return;
    POINT pts[5];
    MapDisplayRect(rc, pts, pInfo, pDisp);
    const int pixel = LogicalPixel(hdc);
    const WORD pattern = pInfo->font.m_Line.GetPattern();
    const bool bFine = 8 * pixel < CFONTSIZE::CalcInSize(42) || DisplayState().bPrinting;
    if (bFine && (pattern & 0x8000) == 0) {
        PaintFcPolygon(hdc, pts, 42, pattern, 5);
        return;
    }
    if (bFine) {
        FONT copy = PatternCharFont(pInfo->font, pattern);
        if (pDisp->fXScale * pDisp->fYScale < 0)
            copy.m_Line.SetParam8(1);
        for (int i = 0; i < 4; ++i)
            PaintFcLine(hdc, &pts[i], 4, 42, pattern, &copy);
        pInfo->font.m_Line.SetParam8(0);
        return;
    }
    CPen pen;
    pen.CreatePen(int(PS_INSIDEFRAME), 1, pDC->GetTextColor());
    CPen* pOld = pDC->SelectObject(&pen);
    for (int i = 0; i < 4; ++i)
        PaintSingleLine(hdc, &pts[i], CFONTSIZE::CalcInSize(42) / 2);
    pDC->SelectObject(pOld);
}

FONT PatternCharFont(const FONT& font, WORD wPattern)
{
    FONT copy = font;
    LINEENV env;
    WORD code = wPattern;
    const WORD lib = GetFontLibType(WORD(GetTextEngineState().FontSize().GetType(0, &code, &env, 0, 0)));
    if (lib != FONTLIB_NONE)
        copy.m_SimpleFont.SetFontLib(lib);
    return copy;
}

void PaintColorLine(HDC hdc, POINT* pPoints, BYTE byWidth, WORD wKind, COLOR_ITEM color)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr || pPoints == nullptr)
        return;
    int width = byWidth;
    CPen pen;
    if (wKind == LINEKIND_DOTTED) {
        pen.CreatePen(int(PS_DOT), 1, CMYKtoRGB(color));
    } else {
        const int pixel = LogicalPixel(hdc);
        if (width < 2)
            width = (wKind == 2 || wKind == 4) ? 2 : 4;
        int penWidth = width;
        if (pixel != 0) {
            penWidth = (width / pixel) * pixel;
            if (width % pixel > pixel / 2)
                penWidth += pixel;
            penWidth = std::max(penWidth, pixel);
        }
        pen.CreatePen(int(PS_INSIDEFRAME), penWidth, CMYKtoRGB(color));
    }
    CPen* pOld = pDC->SelectObject(&pen);
    PaintDrawLine(hdc, pPoints, width, wKind, 0, 100, 100, 100);
    pDC->SelectObject(pOld);
}

void DrawRepeatedChar(HDC hdc, WORD wCode, int x1, int y1, int x2, int y2, int f, LocalInfo* pInfo, DISPINFO* pDisp)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (f == 0 || pDC == nullptr)
        return;
    const int o = int(0.8 * f);
    // The pieces are drawn in the text colour that TarvoSetColor set, which the character
    // output of this library keeps as the DC's text colour.
    const UINT oldAlign = pDC->SetTextAlign(TA_BASELINE);
    const bool bVertical = x1 == x2;
    const int extent = bVertical ? y2 - y1 : x2 - x1;
    int n = extent / f;
    // Shorter than one piece: one copy at the start, and no spacing to divide by.
    const int step = n != 0 ? (extent - f) / n : 0;
    if (n == 1 && step == 0)
        n = 0;
    for (int i = 0; i <= n; ++i) {
        if (bVertical)
            DrawPiece(hdc, wCode, x1 - f / 4, y1 + i * step + f / 8, o, pInfo, pDisp, PlainMapping(pDisp));
        else
            DrawPiece(hdc, wCode, x1 + i * step + f - 3 * o / 4, y1 + o / 4 - o, o, pInfo, pDisp, false);
    }
    pDC->SetTextAlign(oldAlign);
}

void DrawStretchedChar(HDC hdc, LOGFONT* pLogFont, int nKind, int nLeft, int nTop, int nRight, int nBottom, int s,
                       LocalInfo* pInfo, DISPINFO* pDisp)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (s == 0 || pDC == nullptr)
        return;
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    // The pieces are drawn in the text colour that TarvoSetColor set, which the character
    // output of this library keeps as the DC's text colour.
    const UINT oldAlign = pDC->SetTextAlign(TA_BASELINE);
    const int k = std::clamp(nKind - int(RULEKIND_FIRSTCHAR), 0, 8);
    LOGFONT lf = *pLogFont;
    WORD code;
    int x, y;
    if (nLeft == nRight) {
        if (nBottom - nTop < 3 * s / 2) {
            nTop -= s / 8;
            nBottom -= s / 16;
        } else {
            nTop -= s / 4;
            nBottom -= s / 8;
        }
        const int h = nBottom - nTop;
        lf.lfHeight = -h;
        lf.lfWidth = tm.tmAveCharWidth;
        pInfo->nCellHeight = int(double(pInfo->nCellHeight) * h / s);
        code = kStretchedVertical[k];
        x = nLeft - s / 8;
        y = nTop;
    } else {
        if (nKind == RULEKIND_STRETCHONLY) {
            const int e = std::abs(nRight - nLeft);
            nLeft -= 3 * e / 32;
            nRight += 11 * e / 32;
        }
        lf.lfWidth = LONG(double(nRight - nLeft) * tm.tmAveCharWidth / s);
        pInfo->nCellWidth = int(double(pInfo->nCellWidth) * (nRight - nLeft) / s);
        code = kStretchedHorizontal[k];
        x = nLeft;
        y = nTop - s / 2;
    }
    CFont font;
    if (font.CreateFontIndirect(&lf)) {
        CFont* pOld = pDC->SelectObject(&font);
        pInfo->hCurrentFont = static_cast<HFONT>(font.m_hObject);
        DrawPiece(hdc, code, x, y, nLeft == nRight ? int(0.8 * (nBottom - nTop)) : int(0.8 * s), pInfo, pDisp,
                  PlainMapping(pDisp));
        TarvoDisplayText(hdc);
        pDC->SelectObject(pOld);
        pInfo->hCurrentFont = nullptr;
    }
    pDC->SetTextAlign(oldAlign);
}

void DrawCharRule(HDC hdc, TEXT, TEXT kindWidth, TEXT p1, TEXT p2, LocalInfo* pInfo, DISPINFO* pDisp)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return;
    const int kind = kindWidth.code;
    const int width = kindWidth.value;
    LocalInfo rule = *pInfo;
    rule.font = FONT();
    rule.font.m_SimpleFont.SetLanguage(0);
    rule.font.m_SimpleFont.SetFontLib(kRuleFontLib);
    rule.font.m_SimpleFont.SetXSize(WORD(width));
    rule.font.m_SimpleFont.SetYSize(WORD(width));
    rule.font.m_SimpleFont.m_wLibRatio[kRuleFontLib] = kRuleRatio;
    rule.font.m_SimpleFont.m_wCentreRatio = kRuleRatio;
    const int s = CFONTSIZE::CalcInSize(width);
    SIZE cell{s, s};
    pDC->LPtoDP(&cell);
    rule.nCellWidth = cell.cx;
    rule.nCellHeight = cell.cy;
    LOGFONT lf;
    lf.lfHeight = -s;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = 4;
    lf.lfClipPrecision = 16;
    lf.lfQuality = DRAFT_QUALITY;
    std::strncpy(lf.lfFaceName, GBKS_FACENAME, LF_FACESIZE - 1);
    CFont font;
    if (!font.CreateFontIndirect(&lf))
        return;
    CFont* pOldFont = pDC->SelectObject(&font);
    const int oldBk = pDC->SetBkMode(TRANSPARENT);
    const int oldRop = pDC->SetROP2(R2_COPYPEN);
    rule.hCurrentFont = static_cast<HFONT>(font.m_hObject);

    int x1 = ScaleAboutCentre(pInfo->nCentreX, SHORT(p1.code), pDisp->fXScale);
    int y1 = ScaleAboutCentre(pInfo->nCentreY, SHORT(p1.value), pDisp->fYScale);
    int x2 = ScaleAboutCentre(pInfo->nCentreX, SHORT(p2.code), pDisp->fXScale);
    int y2 = ScaleAboutCentre(pInfo->nCentreY, SHORT(p2.value), pDisp->fYScale);
    const bool bVertical = x1 == x2;
    if (bVertical) {
        if (y1 > y2)
            std::swap(y1, y2);
    } else {
        y2 = y1;
        if (x1 > x2)
            std::swap(x1, x2);
    }
    const int length = bVertical ? y2 - y1 : x2 - x1;
    if (length < kPieceRuleLength || kind == RULEKIND_STRETCHONLY) {
        DrawStretchedChar(hdc, &lf, kind, x1, y1, x2, y2, s, &rule, pDisp);
    } else if (kind >= RULEKIND_FIRSTCHAR && kind < RULEKIND_STRETCHONLY) {
        const RulePieces& pieces = (bVertical ? kVerticalPieces : kHorizontalPieces)[kind - RULEKIND_FIRSTCHAR];
        if (!bVertical)
            rule.font.SetRotateAngle(kRuleTurn);
        // Along the rule: a is its start and b its end; the fixed coordinate is kept in c.
        int a = bVertical ? y1 : x1, b = bVertical ? y2 : x2;
        const int c = bVertical ? x1 : y1;
        auto run = [&](WORD code, int from, int to) {
            if (bVertical)
                DrawRepeatedChar(hdc, code, c, from, c, to, s, &rule, pDisp);
            else
                DrawRepeatedChar(hdc, code, from, c, to, c, s, &rule, pDisp);
        };
        run(pieces.first, a, a + s);
        a += s / 2;
        run(pieces.last, b - s, b);
        b -= s / 2;
        if (pieces.middle == 0) {
            run(pieces.filler, a, b);
        } else {
            const int mid = (a + b) / 2;
            run(pieces.filler, a, mid - s / 4);
            run(pieces.middle, mid - s / 2, mid + s / 2);
            run(pieces.filler, mid + s / 4, b);
        }
    }
    TarvoDisplayText(hdc);
    pDC->SetROP2(oldRop);
    pDC->SetBkMode(oldBk);
    pDC->SelectObject(pOldFont);
}
