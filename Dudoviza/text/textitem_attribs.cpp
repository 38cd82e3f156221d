// Character attributes over a range: the commands the rewritten attributes replace are dropped
// inside the range, the new values are written in front of it and the values in force after
// it are written behind it, so that only the range changes. And the way back: the attributes
// at the caret become the current settings.
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textattrchange.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/text/textsettings.h"
#include "Dudoviza/text/texttoolbar.h"

#include "platform/core/debug.h"
#include "platform/core/textcodec.h"
#include "textengine/include/envcommands.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr WORD kAttrWeightBold = 0x08;
constexpr WORD kAttrWeightIndexMask = 0x07;
constexpr WORD kAttrSlantAngleMask = 0x1F;
constexpr WORD kAttrSlantNegative = 0x20;
constexpr int kAttrSlantNegativeBase = 32;
constexpr WORD kAttrSlantLimit = 64;
constexpr WORD kAttrScriptOn = 1;
constexpr WORD kAttrScriptOff = 0;
constexpr WORD kAttrSuperFlag = 0x0004;
constexpr WORD kAttrSubFlag = 0x0008;
constexpr WORD kAttrChineseBase = FONTLIB_CHINESE << FONTLIB_SHIFT;
constexpr WORD kAttrLatinLibBase = FONTLIB_LATINLIB << FONTLIB_SHIFT;
constexpr TEXT kAttrVoid{TC_VOID, 0};

WORD FontLibraryOf(WORD wValue)
{
    return WORD(wValue >> FONTLIB_SHIFT);
}

bool IsLatinFontCommand(const TEXT& cell)
{
    const WORD lib = FontLibraryOf(cell.value);
    return cell.code == TC_FONT && (lib == FONTLIB_TRUETYPE || lib == FONTLIB_LATINLIB);
}

bool IsChineseFontCommand(const TEXT& cell)
{
    const WORD lib = FontLibraryOf(cell.value);
    return cell.code == TC_FONT && (lib == FONTLIB_CHINESE || lib == FONTLIB_CHINESEALT);
}

// True when a set switch of the request replaces this command.
bool IsReplacedCommand(const TEXT& cell, const TEXTATTRCHANGE& r)
{
    return (r.m_bLatinFont && IsLatinFontCommand(cell)) || (r.m_bChineseFont && IsChineseFontCommand(cell))
        || (r.m_bXSize && cell.code == TC_XSIZE) || (r.m_bYSize && cell.code == TC_YSIZE)
        || (r.m_bScript && (cell.code == TC_SUPERSCRIPT || cell.code == TC_SUBSCRIPT))
        || (r.m_bWeight && cell.code == TC_WEIGHT) || (r.m_bSlant && cell.code == TC_SLANT);
}

// Cells at each end: the selection mark, one per switch, two for the script position.
int AttribSlotCount(const TEXTATTRCHANGE& r)
{
    return 1 + (r.m_bLatinFont != 0) + (r.m_bChineseFont != 0) + (r.m_bXSize != 0) + (r.m_bYSize != 0)
        + (r.m_bScript != 0) * 2 + (r.m_bWeight != 0) + (r.m_bSlant != 0);
}

// A display name among records of 32-byte GBK names; the record or null.
template <class Rec>
const Rec* FindDisplayName(const Rec* pRecs, int nCount, const std::string& name)
{
    for (int i = 0; i < nCount; ++i)
        if (strnlen(pRecs[i].szDisplayName, sizeof(pRecs[i].szDisplayName)) == name.size()
            && std::memcmp(pRecs[i].szDisplayName, name.data(), name.size()) == 0)
            return &pRecs[i];
    return nullptr;
}

// The Chinese font value of a display name: the built-in table, then the GB2312 fonts; 0
// when neither holds it.
WORD AttribChineseValue(const CString& strName)
{
    const std::string name = platform::Gb18030FromUtf8(strName.str());
    const STYLEREC* p = FindDisplayName(CTextDefStyle::m_ChineseStyles, CTextDefStyle::m_nChineseStyles, name);
    if (p == nullptr)
        p = FindDisplayName(CTextDefStyle::m_GBStyles.data(), CTextDefStyle::m_nGBStyles, name);
    return p != nullptr ? WORD(p->wId + kAttrChineseBase) : 0;
}

// The Latin font value of a display name, and whether it is an installed font (whose
// characters are half width) rather than one of the font library (full width).
struct LatinFontValue {
    WORD wValue = 0;
    bool bFound = false;
    bool bInstalled = false;
};

LatinFontValue AttribLatinValue(const CString& strName)
{
    const std::string name = platform::Gb18030FromUtf8(strName.str());
    LatinFontValue v;
    if (const STYLEREC* p = FindDisplayName(CTextDefStyle::m_FontStyles.data(), CTextDefStyle::m_nFontStyles, name)) {
        v = {p->wId, true, true};
    } else if (const LATINSTYLEREC* q =
                   FindDisplayName(CTextDefStyle::m_LatinLibStyles, CTextDefStyle::m_nLatinLibStyles, name)) {
        v = {WORD(q->nId + kAttrLatinLibBase), true, false};
    }
    return v;
}

WORD AttribWeightWord(const CTextSettings& s)
{
    return s.m_bBold ? WORD(s.m_nWeight + kAttrWeightBold) : 0;
}

WORD AttribSlantWord(const CTextSettings& s)
{
    if (!s.m_bItalic)
        return 0;
    return WORD(s.m_nSlant >= 0 ? s.m_nSlant : kAttrSlantNegativeBase - s.m_nSlant);
}

int ScriptPositionOf(const LINEENV& env)
{
    const WORD flags = env.m_SimpleFont.GetFlagWord();
    return (flags & kAttrSuperFlag) ? kScriptSuper : (flags & kAttrSubFlag) ? kScriptSub : kScriptNormal;
}


// Writes the opening cells from the range's start on and their partners from its end on, one
// slot after the other; slots left out stay void.
class CAttribWriter {
public:
    CAttribWriter(TEXT* pCells, int nStart, int nEnd) : m_pCells(pCells), m_nStart(nStart), m_nEnd(nEnd) {}
    void Write(TEXT open, TEXT partner, bool bPartner)
    {
        Put(0, open, partner, bPartner);
        Skip(1);
    }
    void Put(int nOffset, TEXT open, TEXT partner, bool bPartner = true)
    {
        m_pCells[m_nStart + m_k + nOffset] = open;
        if (bPartner)
            m_pCells[m_nEnd + m_k + nOffset] = partner;
    }
    void Skip(int nSlots) { m_k += nSlots; }
    int PartnerIndex(int nOffset) const { return m_nEnd + m_k + nOffset; }
    TEXT* Cells() const { return m_pCells; }

private:
    TEXT* m_pCells;
    int m_nStart;
    int m_nEnd;
    int m_k = 0;
};

// A subscript switched off right behind the range and switched on again by the partner
// cancel out: both go, up to the next character.
void CancelSubscriptOff(const CTextItem& item, CAttribWriter& w, int nLen)
{
    TEXT* cells = w.Cells();
    const int partner = w.PartnerIndex(0);
    for (int k = partner + 1; k < nLen && !item.IsCharCell(cells, k); ++k)
        if (cells[k].code == TC_SUBSCRIPT) {
            ASSERT(cells[k].value == kAttrScriptOff);
            cells[k] = kAttrVoid;
            cells[partner] = kAttrVoid;
            return;
        }
}

// The two script slots. The partners give back the position in force after the range.
void WriteScriptChange(const CTextItem& item, CAttribWriter& w, int nScript, int cur, int nLen)
{
    const TEXT superOff{TC_SUPERSCRIPT, kAttrScriptOff}, superOn{TC_SUPERSCRIPT, kAttrScriptOn};
    const TEXT subOff{TC_SUBSCRIPT, kAttrScriptOff}, subOn{TC_SUBSCRIPT, kAttrScriptOn};
    switch (nScript) {
    case kScriptNormal:
        if (cur == kScriptSuper) {
            w.Put(0, superOff, superOn);
        } else if (cur == kScriptSub) {
            w.Put(0, subOff, subOn);
            CancelSubscriptOff(item, w, nLen);
        }
        break;
    case kScriptSuper:
        if (cur == kScriptSub)
            w.Put(0, subOff, subOn);
        w.Put(1, superOn, cur == kScriptSuper ? superOn : superOff);
        break;
    case kScriptSub:
        if (cur == kScriptSuper)
            w.Put(0, superOff, superOn);
        w.Put(1, subOn, cur == kScriptSub ? subOn : subOff);
        break;
    default:
        ASSERT(FALSE);
    }
    w.Skip(2);
}

} // namespace

void CTextItem::ApplyAttribChange(int nStart, int nEnd, const TEXTATTRCHANGE& request, const CTextSettings& settings)
{
    if (m_hText == nullptr || m_nTextLen <= 0)
        return;
    int start = 0, end = 0;
    bool more = false;
    LINEENV env = m_LineEnv;
    {
        CLockedCells cells(m_hText);
        if (!SelectedCellRange(cells.Get(), nStart, nEnd, start, end))
            return;
        more = HasCharAfter(cells.Get(), end);
        ScanLineEnv(cells.Get(), 0, end, &env, nullptr);
        for (int k = start; k < end; ++k)
            if (IsReplacedCommand(cells[k], request))
                cells[k].code = TC_VOID;
    }
    const int n = AttribSlotCount(request);
    if (!InsertCells(start, n))
        return;
    end += n;
    if (!InsertCells(end, n))
        return;
    CLockedCells cells(m_hText);
    CAttribWriter w(cells.Get(), start, end);
    w.Write({TC_POSMARK, POSMARK_START}, {TC_POSMARK, POSMARK_END}, true);
    const SIMPLEFONT& sf = env.m_SimpleFont;
    if (request.m_bChineseFont) {
        m_bChineseFontPending = 0;
        w.Write({TC_FONT, AttribChineseValue(settings.m_strChineseFont)},
                {TC_FONT, WORD(sf.GetLibFont(FONTLIB_CHINESE) + kAttrChineseBase)}, more);
    }
    if (request.m_bLatinFont) {
        m_bLatinFontPending = 0;
        const LatinFontValue latin = AttribLatinValue(settings.m_strLatinFont);
        ASSERT(latin.bFound);
        // Installed fonts set Western characters in half width, the font library's in full.
        if (latin.bInstalled)
            MakeHalfWidth(cells.Get(), start, end);
        else if (latin.bFound)
            MakeFullWidth(cells.Get(), start, end);
        w.Write({TC_FONT, latin.wValue}, {TC_FONT, sf.GetLibFont(FONTLIB_TRUETYPE)}, more);
    }
    if (request.m_bXSize)
        w.Write({TC_XSIZE, WORD(settings.m_nXSize)}, {TC_XSIZE, sf.GetXSize()}, more);
    if (request.m_bYSize)
        w.Write({TC_YSIZE, WORD(settings.m_nYSize)}, {TC_YSIZE, sf.GetYSize()}, more);
    if (request.m_bScript)
        WriteScriptChange(*this, w, settings.m_nScript, ScriptPositionOf(env), m_nTextLen);
    if (request.m_bWeight)
        w.Write({TC_WEIGHT, AttribWeightWord(settings)}, {TC_WEIGHT, env.GetWeight()}, true);
    if (request.m_bSlant) {
        const WORD wSlant = AttribSlantWord(settings);
        ASSERT(wSlant < kAttrSlantLimit);
        w.Write({TC_SLANT, wSlant}, {TC_SLANT, env.GetSlant()}, true);
    }
}

void CTextItem::SyncAttribsFromCaret(CTextSettings& settings, CTextToolBar* pBar) const
{
    if (m_hText == nullptr || m_nTextLen <= 0)
        return;
    LINEENV env = m_LineEnv;
    {
        CLockedCells cells(m_hText);
        const int caret = std::clamp(std::max(m_nSelStart, m_nSelEnd), 0, m_nTextLen - 1);
        ScanLineEnv(cells.Get(), 0, PrevBoundary(cells.Get(), caret), &env, nullptr);
    }
    settings.m_nScript = ScriptPositionOf(env);
    settings.m_bBold = (env.GetWeight() & kAttrWeightBold) != 0;
    if (settings.m_bBold)
        settings.m_nWeight = env.GetWeight() & kAttrWeightIndexMask;
    const WORD wSlant = env.GetSlant();
    const int nAngle = wSlant & kAttrSlantAngleMask;
    if (nAngle != 0) {
        settings.m_nSlant = (wSlant & kAttrSlantNegative) ? -nAngle : nAngle;
        settings.m_bItalic = 1;
    } else {
        settings.m_bItalic = 0;
    }
    const SIMPLEFONT& sf = env.m_SimpleFont;
    const WORD wLibrary = WORD(sf.GetFontLib());
    const bool bLatin = wLibrary == FONTLIB_TRUETYPE || wLibrary == FONTLIB_LATINLIB;
    const bool bChinese = wLibrary == FONTLIB_CHINESE || wLibrary == FONTLIB_CHINESEALT;
    CString strChosen;
    if (bLatin || bChinese) {
        WORD wCharSet = 0;
        CString strChinese = settings.m_strChineseFont, strLatin = settings.m_strLatinFont;
        // Library 2 is named through library 1's tables.
        CTextDefStyle::GetFontDisplayName(wCharSet, bLatin ? wLibrary : FONTLIB_CHINESE, sf.GetLibFont(wLibrary),
                                          strChinese, strLatin);
        strChosen = bLatin ? strLatin : strChinese;
        (bLatin ? settings.m_strLatinFont : settings.m_strChineseFont) = strChosen;
    }
    settings.m_nXSize = sf.GetXSize();
    settings.m_nYSize = sf.GetYSize();
    UpdateTextToolBar(settings, pBar);
    if (pBar == nullptr || pBar->m_wndFontBox.GetSafeHwnd() == nullptr || !(bLatin || bChinese))
        return;
    // The Chinese fonts follow the Latin ones in the box.
    const int nFrom = bLatin ? -1 : CTextDefStyle::m_nFontStyles + CTextDefStyle::m_nLatinLibStyles - 1;
    const int nIndex = pBar->m_wndFontBox.FindStringExact(nFrom, strChosen);
    if (nIndex >= 0)
        pBar->m_wndFontBox.SetCurSel(nIndex);
}
