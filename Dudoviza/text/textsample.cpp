/*
 * Draws a preview of two fonts by passing a small text through the same typesetting as ordinary
 * text items. DrawTextSample has the cells built in a temporary item, typesets them and hands the
 * result to DispPdl. The builder first turns both display names into font command values, and
 * whether the Latin one belongs to the Latin library decides if its letters are widened. The cells
 * must be complete before Typeset, and the mapping is set only after the background has been
 * filled in client coordinates.
 */
#include "Dudoviza/text/textsample.h"

#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textitem.h"

#include "platform/core/debug.h"
#include "platform/core/textcodec.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "textengine/include/dispinfo.h"

#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr WORD kSampleChinese1 = 0xD6D0; // 中
constexpr WORD kSampleChinese2 = 0xCEC4; // 文
constexpr const char kSampleLatin[] = "AaBbYyZz";
// Cells from the Latin font command on: what a library font shows in full width.
constexpr int kSampleLatinFrom = 5;
constexpr COLORREF kSampleBackground = RGB(255, 255, 255);

// Places the library number above the id, the form a font command carries.
WORD FontValue(WORD wLibrary, WORD wId)
{
    return WORD((wLibrary << FONTLIB_SHIFT) + wId);
}

// Lengths are compared first, so "Arial" does not match "Arial Black", and a field filled to all
// 32 bytes is not read past its end.
bool DisplayNameIs(const char (&field)[32], const std::string& name)
{
    return strnlen(field, sizeof(field)) == name.size() && std::memcmp(field, name.data(), name.size()) == 0;
}

} // namespace

WORD SampleLatinFontValue(const CString& strLatinFont, bool* pbLatinLibrary)
{
    using S = CTextDefStyle;
    const std::string name = platform::Gb18030FromUtf8(strLatinFont.str());
    *pbLatinLibrary = false;
    for (int i = 0; i < S::m_nFontStyles; ++i)
        if (DisplayNameIs(S::m_FontStyles[i].szDisplayName, name))
            return FontValue(FONTLIB_TRUETYPE, S::m_FontStyles[i].wId);
    for (int i = 0; i < S::m_nLatinLibStyles; ++i)
        if (DisplayNameIs(S::m_LatinLibStyles[i].szDisplayName, name)) {
            *pbLatinLibrary = true;
            return FontValue(FONTLIB_LATINLIB, WORD(S::m_LatinLibStyles[i].nId));
        }
    // The settings may carry a Windows face name, which meets its installed stand-in here.
    WORD wLibrary = FONTLIB_TRUETYPE, wId = 0;
    if (S::FindFont(TRUE, wLibrary, wId, strLatinFont)) {
        *pbLatinLibrary = wLibrary == FONTLIB_LATINLIB;
        return FontValue(wLibrary, wId);
    }
    ASSERT(FALSE);
    return FontValue(FONTLIB_TRUETYPE, S::m_nFontStyles > 0 ? S::m_FontStyles[0].wId : 0);
}

WORD SampleChineseFontValue(const CString& strChineseFont)
{
    using S = CTextDefStyle;
    const std::string name = platform::Gb18030FromUtf8(strChineseFont.str());
    for (int i = 0; i < S::m_nChineseStyles; ++i)
        if (DisplayNameIs(S::m_ChineseStyles[i].szDisplayName, name))
            return FontValue(FONTLIB_CHINESE, S::m_ChineseStyles[i].wId);
    for (int i = 0; i < S::m_nGBStyles; ++i)
        if (DisplayNameIs(S::m_GBStyles[i].szDisplayName, name))
            return FontValue(FONTLIB_CHINESE, S::m_GBStyles[i].wId);
    WORD wLibrary = FONTLIB_CHINESE, wId = 0;
    if (S::FindFont(FALSE, wLibrary, wId, strChineseFont))
        return FontValue(FONTLIB_CHINESE, wId);
    ASSERT(FALSE);
    return FontValue(FONTLIB_CHINESE, S::m_ChineseStyles[0].wId);
}

void BuildSampleText(CTextItem& item, const CString& strLatinFont, const CString& strChineseFont)
{
    bool bLatinLibrary = false;
    const WORD latin = SampleLatinFontValue(strLatinFont, &bLatinLibrary);
    const WORD chinese = SampleChineseFontValue(strChineseFont);
    std::vector<TEXT> cells = {
        {TC_XSIZE, WORD(kTextSampleSize)},
        {TC_YSIZE, WORD(kTextSampleSize)},
        {TC_FONT, chinese},
        {0, kSampleChinese1},
        {0, kSampleChinese2},
        {TC_FONT, latin},
    };
    for (const char* p = kSampleLatin; *p != '\0'; ++p)
        cells.push_back({0, WORD(BYTE(*p))});
    // The item keeps its text as a global memory handle, so the cells are copied from the vector
    // into such a block.
    HGLOBAL hText = GlobalAlloc(GHND, sizeof(TEXT) * cells.size());
    CLockedCells block(hText);
    // The item is still untouched here, so a failed allocation leaves its former text in place.
    if (!block) {
        GlobalFree(hText);
        return;
    }
    std::memcpy(block.Get(), cells.data(), sizeof(TEXT) * cells.size());
    // The item owns its block: the old one is freed before the new handle takes its place.
    if (item.m_hText != nullptr)
        GlobalFree(item.m_hText);
    item.m_hText = hText;
    item.m_nTextLen = int(cells.size());
    if (bLatinLibrary)
        item.MakeFullWidth(block.Get(), kSampleLatinFrom, item.m_nTextLen);
}

void SetSampleMapping(CDC* pDC)
{
    // Window and viewport extents take effect only in a scalable mode, so the mode comes first.
    pDC->SetMapMode(MM_ISOTROPIC);
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportOrg(0, 0);
    // In isotropic mode the window extent has to be set before the viewport extent, which is
    // adjusted to keep both axes at one scale. Logical 210 then falls on pixel 65.
    pDC->SetWindowExt(kTextSampleWindowExtent, kTextSampleWindowExtent);
    pDC->SetViewportExt(kTextSampleViewportExtent, kTextSampleViewportExtent);
}

void DrawTextSample(CDC* pDC, const RECT& rcClient, const CString& strLatinFont, const CString& strChineseFont)
{
    // Brings back the caller's clipping and mapping at the end.
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&rcClient);
    CBrush white(kSampleBackground);
    pDC->FillRect(&rcClient, &white);

    CTextItem sample;
    BuildSampleText(sample, strLatinFont, strChineseFont);
    sample.Typeset(kTextSampleRect);
    if (sample.m_hText != nullptr && sample.m_nTextLen > 0) {
        // Locked only after Typeset, which may have given the item another block, and kept locked
        // while DispPdl draws.
        CLockedCells cells(sample.m_hText);
        DISPINFO info;
        // The range covers every typeset cell, whose number may differ from the 14 that were
        // built.
        info.nFirst = 0;
        info.nEnd = sample.m_nTextLen;
        info.nTextEnd = sample.m_nTextLen;
        info.hCells = sample.m_hText;
        info.box = kTextSampleRect;
        SetSampleMapping(pDC);
        LINEENV env = sample.m_LineEnv;
        DispPdl(pDC->GetSafeHdc(), &info, &env, nullptr, 0, nullptr);
    }
    pDC->RestoreDC(saved);
}
