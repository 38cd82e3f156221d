/*
 * Collects single characters into runs and draws them together on a device context. TarvoTextOut
 * converts a code and queues it with its position in one process-wide state; TarvoDisplayText
 * draws the queues and empties them. The colour functions flush before they touch the context.
 * Since drawing is delayed, a caller that selects another font must flush first, or the waiting
 * characters are drawn with the new one. Font creation and the stored printing mode are separate
 * from this path.
 */
#include "outside/quillan2/tarvooutput.h"

#include "outside/quillan2/enginefonts.h"
#include "outside/quillan2/systemfonts.h"
#include "outside/quillanrecords/localinfo.h"
#include "platform/core/textcodec.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/textmetrics.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// The characters collected for one DC, and the colours a TarvoChangeColor pair keeps.
struct Collected {
    HDC hdc = nullptr;
    // Sampled when a run starts and kept until the next run, so it describes the font selected at
    // that moment.
    bool bGbkS = false;
    std::vector<POINT> points;
    std::vector<char32_t> chars;
    std::vector<POINT> symbolPoints;  // user-defined codes, drawn in GBK_S
    std::vector<char32_t> symbolChars;
    // Indexed by colour mode; an entry is meaningful only while bChanged of the same mode is true.
    COLORREF crSaved[3] = {};
    bool bChanged[3] = {};
    int bPrinting = 0;
    DWORD dwRop = 0;
};

Collected& State()
{
    static Collected state;
    return state;
}

// The placeholder marks' grey.
constexpr COLORREF kPlaceholderGrey = RGB(128, 128, 128);

// The Windows Latin code page's characters at 0x80-0x9F; the rest of the upper half is
// Latin-1.
constexpr char16_t kTarvoCp1252High[32] = {0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D, 0x017D, 0x8F,
                                      0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178};

char32_t DoubleByteChar(WORD wCode)
{
    // One table for the whole code page, filled on first use: a page is drawn many times.
    static std::array<char32_t, 0x8000> table = [] {
        std::array<char32_t, 0x8000> t{};
        for (int i = 0; i < 0x8000; ++i) {
            const char gb[2] = {char((0x8000 + i) >> 8), char(i & 0xFF)};
            const QString s = QString::fromUtf8(platform::Utf8FromGb18030(std::string_view(gb, 2)));
            const QList<uint> ucs = s.toUcs4();
            // A pair that does not decode to exactly one character becomes U+FFFD, the replacement
            // character.
            t[i] = ucs.size() == 1 ? char32_t(ucs[0]) : char32_t(0xFFFD);
        }
        return t;
    }();
    // The code must be 0x8000 or above, which TarvoCharOf checks before it calls. 0xB0A1 reads
    // entry 0x30A1.
    return table[wCode - 0x8000];
}

bool SelectedFaceIsGbkS(HDC hdc)
{
    CDC* pDC = CDC::FromHandle(hdc);
    CFont* pFont = pDC != nullptr ? pDC->GetCurrentFont() : nullptr;
    LOGFONT lf;
    return pFont != nullptr && pFont->GetLogFont(&lf) != 0 && std::strcmp(lf.lfFaceName, GBKS_FACENAME) == 0;
}

} // namespace

COLORREF CMYKtoRGB(COLOR_ITEM c)
{
    // Ink and black are both taken from 255, with a floor of zero: ink 100 and black 50 give 105,
    // while ink 200 and black 100 give 0 instead of wrapping round in the byte.
    auto channel = [&c](BYTE ink) { return BYTE(std::max(0, 255 - int(ink) - int(c.K))); };
    return RGB(channel(c.C), channel(c.M), channel(c.Y));
}

bool IsGbkUserDefined(WORD wCode)
{
    const BYTE lead = HIBYTE(wCode), trail = LOBYTE(wCode);
    if (lead >= 0xAA && lead <= 0xAF)
        return trail >= 0xA1 && trail <= 0xFE;
    if (lead >= 0xF8 && lead <= 0xFE)
        return trail >= 0xA1 && trail <= 0xFE;
    // In this zone the trail bytes lie below those of the other two, and 0x7F is excluded: 0xA140
    // is accepted, 0xA17F is not.
    if (lead >= 0xA1 && lead <= 0xA7)
        return trail >= 0x40 && trail <= 0xA0 && trail != 0x7F;
    return false;
}

char32_t TarvoCharOf(WORD wCode, bool bGbkS)
{
    // In GBK_S the whole code is shifted by the base, single-byte codes included, so this test
    // must come before the code page conversions.
    if (bGbkS)
        return GBKS_CODEBASE + wCode;
    if (wCode >= 0x8000)
        return DoubleByteChar(wCode);
    const BYTE b = LOBYTE(wCode);
    if (b >= 0x80 && b < 0xA0)
        return kTarvoCp1252High[b - 0x80];
    return b;
}

void TarvoCkeyDCInit(HDC hdc, int)
{
    // Characters still queued are discarded here, not drawn, so text waiting for an earlier
    // context must be flushed before this call.
    Collected& s = State();
    s.points.clear();
    s.chars.clear();
    s.symbolPoints.clear();
    s.symbolChars.clear();
    s.hdc = hdc;
    std::fill(std::begin(s.bChanged), std::end(s.bChanged), false);
}

void TarvoSetColor(HDC hdc, COLORREF crText, COLORREF crBack, int)
{
    // Characters already queued belong to the old colours, so they are drawn before the new ones
    // are set.
    TarvoDisplayText(hdc);
    if (CDC* pDC = CDC::FromHandle(hdc)) {
        pDC->SetTextColor(crText);
        pDC->SetBkColor(crBack);
    }
}

void TarvoChangeColor(HDC hdc, int, int nMode)
{
    if (nMode < TARVOCOLOR_SHAPE || nMode > TARVOCOLOR_PLACEHOLDER)
        return;
    TarvoDisplayText(hdc);
    Collected& s = State();
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return;
    // Calls work in pairs for each mode: the first saves the text colour, the second puts it back.
    // Only the placeholder mode also sets a colour of its own.
    if (!s.bChanged[nMode]) {
        s.crSaved[nMode] = pDC->GetTextColor();
        if (nMode == TARVOCOLOR_PLACEHOLDER)
            pDC->SetTextColor(kPlaceholderGrey);
    } else {
        pDC->SetTextColor(s.crSaved[nMode]);
    }
    s.bChanged[nMode] = !s.bChanged[nMode];
}

void TarvoTextOut(HDC hdc, int x, int y, WORD wCode, LocalInfo*)
{
    Collected& s = State();
    if (s.hdc != hdc || (s.chars.empty() && s.symbolChars.empty())) {
        // The flush comes before the handle is replaced, because the queued characters must go to
        // the context they were collected for. The face is looked up once per run, not for each
        // character.
        TarvoDisplayText(s.hdc);
        s.hdc = hdc;
        s.bGbkS = SelectedFaceIsGbkS(hdc);
    }
    POINT pt;
    pt.x = x;
    pt.y = y;
    // These codes need another font, so they wait in queues of their own. When GBK_S is already
    // selected, they stay in the ordinary run.
    if (!s.bGbkS && IsGbkUserDefined(wCode)) {
        s.symbolPoints.push_back(pt);
        s.symbolChars.push_back(TarvoCharOf(wCode, true));
        return;
    }
    s.points.push_back(pt);
    s.chars.push_back(TarvoCharOf(wCode, s.bGbkS));
}

namespace {

// The user-defined codes collected, in GBK_S at the size of the DC's font.
void DrawSymbolRun(CDC* pDC, Collected& s)
{
    CFont* pCurrent = pDC->GetCurrentFont();
    LOGFONT lf;
    if (pCurrent == nullptr || pCurrent->GetLogFont(&lf) == 0)
        return;
    std::strncpy(lf.lfFaceName, GBKS_FACENAME, LF_FACESIZE - 1);
    RegisterEngineFonts();
    CFont symbol;
    if (!symbol.CreateFontIndirect(&lf))
        return;
    CFont* pOld = pDC->SelectObject(&symbol);
    DrawCharacterRun(s.hdc, s.symbolPoints.data(), s.symbolChars.data(), int(s.symbolChars.size()));
    // The old font goes back before the local CFont is destroyed, since a font must not be deleted
    // while it is selected in a context.
    pDC->SelectObject(pOld);
}

} // namespace

// The argument is ignored: the run is drawn on the context stored with the queues, whichever
// handle the caller passes.
void TarvoDisplayText(HDC)
{
    Collected& s = State();
    if (s.chars.empty() && s.symbolChars.empty())
        return;
    if (CDC* pDC = CDC::FromHandle(s.hdc)) {
        // A transparent background keeps a character's cell from painting over its neighbours; the
        // old mode is restored afterwards.
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        DrawCharacterRun(s.hdc, s.points.data(), s.chars.data(), int(s.chars.size()));
        if (!s.symbolChars.empty())
            DrawSymbolRun(pDC, s);
        pDC->SetBkMode(nOldMode);
    }
    // The queues are emptied even when the context could not be found, so old characters cannot
    // turn up in a later run.
    s.points.clear();
    s.chars.clear();
    s.symbolPoints.clear();
    s.symbolChars.clear();
}

void EndTarvoDisplayText(HDC hdc)
{
    TarvoDisplayText(hdc);
    State().hdc = nullptr;
}

HFONT TarvoExtCreateFont(LOGFONT* pLogFont, const FONT* pFont, WORD, WORD wHeight, CFont* pOut)
{
    if (pLogFont == nullptr)
        return nullptr;
    RegisterEngineFonts();
    LOGFONT lf = *pLogFont;
    // A negative height asks for the character height, not the cell height: 96 becomes -96. When
    // pFont is given, or wHeight is zero, the height in the LOGFONT stands.
    if (pFont == nullptr && wHeight != 0)
        lf.lfHeight = -int(wHeight);
    const CString face = MapFaceName(lf.lfFaceName);
    std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    // Weight and slant are drawn by the effect renderer, never by the face.
    (void)pFont;
    HFONT h = CreateFontIndirect(&lf);
    // The CFont takes over the same handle that is returned, so a caller that passes one must not
    // delete the handle as well.
    if (h != nullptr && pOut != nullptr)
        pOut->Attach(h);
    return h;
}

HFONT TarvoCreateFont(LOGFONT* pLogFont, LocalInfo* pInfo)
{
    if (pInfo == nullptr)
        return TarvoExtCreateFont(pLogFont, nullptr, 0, 0, nullptr);
    return TarvoExtCreateFont(pLogFont, &pInfo->font, WORD(std::abs(pInfo->nCellWidth)),
                              WORD(std::abs(pInfo->nCellHeight)), nullptr);
}

void SetDrawPrinting(int bPrinting, DWORD dwRop)
{
    // These two values are only stored for the getters; TarvoCkeyDCInit leaves them as they are.
    State().bPrinting = bPrinting;
    State().dwRop = dwRop;
}

int GetDrawPrinting()
{
    return State().bPrinting;
}

DWORD GetDrawRop()
{
    return State().dwRop;
}
