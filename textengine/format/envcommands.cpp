#include "textengine/include/envcommands.h"

#include <algorithm>

namespace {

// Data words an attribute block of each kind carries before its close.
int BlockDataWords(int kind)
{
    switch (kind) {
    case 1:
        return 7;
    case 2:
        return 6;
    case 3:
        return 13;
    case 4:
        return 9;
    default:
        return 0;
    }
}

// Head values of the attribute blocks: cells after the head (close included) and kind.
constexpr WORD BLOCK_3D = 0x0801;
constexpr WORD BLOCK_OUTLINE = 0x0702;
constexpr WORD BLOCK_BKSHADE = 0x0E03;
constexpr WORD BLOCK_STROKE = 0x0A04;

// Superscript and subscript characters are set at this size.
WORD ReducedSize(WORD size) { return WORD(std::max(21, size * 4 / 7)); }

class CELLWRITER {
public:
    explicit CELLWRITER(TEXT* pOut) : m_pOut(pOut) {}
    void Put(WORD code, WORD value) { m_pOut[m_nCount++] = TEXT{code, value}; }
    void PutBlock(WORD head, const WORD* pData)
    {
        Put(0x8A81, head);
        for (int i = 0; i < BlockDataWords(LOBYTE(head)); ++i)
            Put(0, pData[i]);
        Put(0x8A41, head);
    }
    int Count() const { return m_nCount; }

private:
    TEXT* m_pOut;
    int m_nCount = 0;
};

} // namespace

int FONT::VarFontCmt(const TEXT* pCell, int& nIndex, int nRemain)
{
    const int n = HIBYTE(pCell->value);
    const int kind = LOBYTE(pCell->value);
    nRemain = std::max(nRemain, 1);
    if (n + 1 > nRemain) {
        // The block runs past the end of the text: it is damaged, so it is only passed over.
        nIndex += nRemain;
        return nRemain;
    }
    const int need = BlockDataWords(kind);
    const TEXT* d = pCell + 1;
    if (need > 0 && n - 1 >= need) {
        switch (kind) {
        case 1:
            m_Dim3.m_wMode = d[0].value;
            m_Dim3.m_Color1.SetCM(d[1].value);
            m_Dim3.m_Color1.SetYK(d[2].value);
            m_Dim3.m_Color2.SetCM(d[3].value);
            m_Dim3.m_Color2.SetYK(d[4].value);
            m_Dim3.m_Color3.SetCM(d[5].value);
            m_Dim3.m_Color3.SetYK(d[6].value);
            break;
        case 2:
            m_Outline.m_wWidth = d[0].value;
            m_Outline.m_wFlags = d[1].value;
            m_Outline.m_SecondColor.SetCM(d[2].value);
            m_Outline.m_SecondColor.SetYK(d[3].value);
            m_Outline.m_FirstColor.SetCM(d[4].value);
            m_Outline.m_FirstColor.SetYK(d[5].value);
            break;
        case 3:
            m_SimpleFont.SetFlagWord(WORD((m_SimpleFont.GetFlagWord() & 0x0FFF) | (d[0].value & 0xF000)));
            m_SimpleFont.m_wBoxAngle = d[1].value;
            m_Shade.m_wType = d[2].value;
            m_Shade.SetLevel(d[3].value);
            m_Shade.m_dwExtra = d[4].value;
            m_Shade.m_lParam1 = d[5].value;
            m_Shade.m_lParam2 = d[6].value;
            m_Shade.m_Color1.SetCM(d[7].value);
            m_Shade.m_Color1.SetYK(d[8].value);
            m_Shade.m_Color2.SetCM(d[9].value);
            m_Shade.m_Color2.SetYK(d[10].value);
            m_SimpleFont.m_BoxColor.SetCM(d[11].value);
            m_SimpleFont.m_BoxColor.SetYK(d[12].value);
            break;
        case 4:
            m_SimpleFont.SetAddLineFlag((d[0].value & 0x0800) != 0);
            m_Line.m_byKind = LOBYTE(d[1].value);
            m_Line.m_byWidth = LOBYTE(d[2].value);
            m_Line.m_byPosition = LOBYTE(d[3].value);
            m_Line.m_wDoubleGap = d[4].value;
            m_Line.m_wExtra = d[5].value;
            m_Line.m_lOffset = static_cast<SHORT>(d[6].value);
            m_Line.m_Color.SetCM(d[7].value);
            m_Line.m_Color.SetYK(d[8].value);
            break;
        }
    }
    nIndex += n + 1;
    return n + 1;
}

int CheckEnv(const TEXT* pText, int* pIndex, FONT* pFont, int nLen)
{
    const TEXT& cell = pText[*pIndex];
    const WORD v = cell.value;
    SIMPLEFONT& sf = pFont->m_SimpleFont;
    switch (cell.code) {
    case 0x8A23:
        if (v == sf.m_wXSize)
            return 0;
        sf.m_wXSize = v;
        return 1;
    case 0x8A24:
        if (v == sf.m_wYSize)
            return 0;
        sf.m_wYSize = v;
        return 1;
    case 0x8A21:
        sf.SetFontLib(v >> 11);
        sf.SetLibFont(v >> 11, WORD(v & 0x7FF));
        return 0;
    case 0x8A08:
        // Pattern numbers above 273 do not exist: keep the contour bit and the low five bits.
        pFont->m_wHollow = (v & 0x7FFF) > 273 ? WORD(v & 0x801F) : v;
        return 0;
    case 0x8A04:
        pFont->m_Outline.ConvertFromOldOutline(v);
        return 0;
    case 0x8A05:
        pFont->m_wSlant = v;
        return 0;
    case 0x8801:
        sf.m_wCharAngle = v;
        return 0;
    case 0x8A06:
        pFont->m_wRotate = v;
        return 0;
    case 0x8A07:
        pFont->m_Dim3.ConvertFromOld3D(v);
        return 0;
    case 0x8A30:
        pFont->m_Dim3.m_Color1.SetCM(v);
        return 0;
    case 0x8A31:
        pFont->m_Dim3.m_Color2.SetCM(v);
        return 0;
    case 0x8A32:
        pFont->m_Dim3.m_Color3.SetCM(v);
        return 0;
    case 0x8A34:
        pFont->m_Dim3.m_Color1.SetYK(v);
        return 0;
    case 0x8A35:
        pFont->m_Dim3.m_Color2.SetYK(v);
        return 0;
    case 0x8A36:
        pFont->m_Dim3.m_Color3.SetYK(v);
        return 0;
    case 0x8A09:
        pFont->m_wWeight = v;
        return 0;
    case 0x8A0E:
        sf.SetEmphasis1(v == 1);
        sf.SetEmphasis2(v == 2);
        return 0;
    case 0x8A11:
        if (v) {
            sf.SetSuperscript(TRUE);
            sf.SetSubscript(FALSE);
        } else {
            sf.SetSuperscript(FALSE);
        }
        return 0;
    case 0x8A12:
        if (v) {
            sf.SetSubscript(TRUE);
            sf.SetSuperscript(FALSE);
        } else {
            sf.SetSubscript(FALSE);
        }
        return 0;
    case 0x8A0F:
        pFont->m_Line.m_wPattern = v;
        return 1;
    case 0x8A10:
        pFont->m_Shade.m_wType = v;
        return 1;
    case 0x8A15:
        pFont->m_wEdgeDistance = v;
        return 1;
    case 0x8A19:
        sf.SetUpright(v & 1);
        return 0;
    case 0x8A25:
        sf.SetLanguage(v);
        return 0;
    case 0x8A81: {
        int i = *pIndex;
        pFont->VarFontCmt(&cell, i, nLen - *pIndex);
        *pIndex = i - 1;
        return 0;
    }
    default:
        Addp(&cell, pIndex, nLen);
        --*pIndex;
        return 0;
    }
}

int CheckLineEnv(const TEXT* pText, int* pIndex, LINEENV* pEnv, int nLen)
{
    const WORD v = pText[*pIndex].value;
    const LONG sv = static_cast<SHORT>(v);
    switch (pText[*pIndex].code) {
    case 0x8A0A:
        pEnv->m_nLineGap = sv;
        pEnv->m_dwLinePitch &= ~DWORD(0x3);
        return 0;
    case 0x8A1C:
        pEnv->m_dwLinePitch = (pEnv->m_dwLinePitch & 0xFFFF0000) | v;
        return 0;
    case 0x8A1A:
        pEnv->m_nParaSpace = sv;
        return 0;
    case 0x8A1B:
        pEnv->m_nFirstIndent = sv;
        return 0;
    case 0x8A0C:
        pEnv->m_nCharSpace = sv;
        return 0;
    case 0x8A14:
        pEnv->m_dwClassSpace = (pEnv->m_dwClassSpace & ~DWORD(0x3F)) | (v & 0x3F);
        return 0;
    case 0x8A17:
        pEnv->m_nLeftIndent = sv;
        return 0;
    case 0x8A18:
        pEnv->m_nRightIndent = sv;
        return 0;
    case 0x8A3B:
        pEnv->m_TextColor.SetCM(v);
        return 0;
    case 0x8A3C:
        pEnv->m_TextColor.SetYK(v);
        return 0;
    case 0x8A33:
        pEnv->m_dwWordDivision = (pEnv->m_dwWordDivision & ~DWORD(0x3)) | (v & 0x3);
        return 0;
    case 0x8A37:
        pEnv->m_RunMark.SetWord(v);
        return 0;
    case 0x8A26:
        pEnv->m_dwTighten = (pEnv->m_dwTighten & 0xFFFF0000) | v;
        return 0;
    case 0x8A27:
        pEnv->m_nSpaceDivisor = sv;
        return 0;
    default:
        return CheckEnv(pText, pIndex, pEnv, nLen);
    }
}

int ScanLineEnv(const TEXT* pText, int nFirst, int nEnd, LINEENV* pEnv, int* pYOffset)
{
    bool keep = true;
    int lastY = 0;
    for (int i = nFirst; i < nEnd; ++i) {
        const TEXT& cell = pText[i];
        if (!IsCmt(cell.code))
            continue;
        switch (cell.code) {
        case 0x8001:
            lastY = cell.value;
            break;
        case 0x8081:
            if (cell.value & 0x2)
                keep = false;
            break;
        case 0x8041:
            keep = true;
            break;
        case 0x8A0D:
            if (pYOffset)
                *pYOffset = static_cast<SHORT>(cell.value);
            break;
        default:
            if (keep) {
                CheckLineEnv(pText, &i, pEnv, nEnd);
            } else {
                // Display-only sizes: step over the command with its cells, leave no trace.
                LINEENV saved = *pEnv;
                CheckLineEnv(pText, &i, pEnv, nEnd);
                *pEnv = saved;
            }
            break;
        }
    }
    return lastY;
}

int ScanLineEnv1(const void* pText, int nFirst, int nEnd, void* pEnv)
{
    return ScanLineEnv(static_cast<const TEXT*>(pText), nFirst, nEnd, static_cast<LINEENV*>(pEnv), nullptr);
}

int GetFontEnv(TEXT* pOut, const FONT* pCur, const FONT* pPrev, int bBothSizes)
{
    CELLWRITER out(pOut);
    const SIMPLEFONT& cur = pCur->m_SimpleFont;
    const SIMPLEFONT& prev = pPrev->m_SimpleFont;

    if (bBothSizes || cur.m_wXSize != prev.m_wXSize)
        out.Put(0x8A23, cur.m_wXSize);
    if (bBothSizes || cur.m_wYSize != prev.m_wYSize)
        out.Put(0x8A24, cur.m_wYSize);

    // Every 0x8A21 also makes its library current, so the current library's cell comes last.
    const int curLib = cur.GetFontLib() & 0x1F;
    bool fontWritten = false;
    for (int j = 0; j < 32; ++j) {
        if (j == curLib || cur.m_wFontId[j] == prev.m_wFontId[j])
            continue;
        out.Put(0x8A21, WORD((j << 11) | (cur.m_wFontId[j] & 0x7FF)));
        fontWritten = true;
    }
    const WORD curFont = WORD((curLib << 11) | (cur.m_wFontId[curLib] & 0x7FF));
    const int prevLib = prev.GetFontLib() & 0x1F;
    const WORD prevFont = WORD((prevLib << 11) | (prev.m_wFontId[prevLib] & 0x7FF));
    if (fontWritten || curFont != prevFont)
        out.Put(0x8A21, curFont);

    if (pCur->m_wHollow != pPrev->m_wHollow)
        out.Put(0x8A08, pCur->m_wHollow);
    if (pCur->m_wSlant != pPrev->m_wSlant)
        out.Put(0x8A05, pCur->m_wSlant);
    if (cur.m_wCharAngle != prev.m_wCharAngle)
        out.Put(0x8801, cur.m_wCharAngle);
    if (pCur->m_wRotate != pPrev->m_wRotate)
        out.Put(0x8A06, pCur->m_wRotate);

    if (!pCur->m_Dim3.IsTheSame3D(&pPrev->m_Dim3)) {
        const DIM_3& d = pCur->m_Dim3;
        const WORD data[] = {d.m_wMode, d.m_Color1.GetCM(), d.m_Color1.GetYK(), d.m_Color2.GetCM(),
                             d.m_Color2.GetYK(), d.m_Color3.GetCM(), d.m_Color3.GetYK()};
        out.PutBlock(BLOCK_3D, data);
    }
    if (!pCur->m_Outline.IsTheSameOutline(&pPrev->m_Outline)) {
        const OUTLINE& o = pCur->m_Outline;
        const WORD data[] = {o.m_wWidth, o.m_wFlags, o.m_SecondColor.GetCM(), o.m_SecondColor.GetYK(),
                             o.m_FirstColor.GetCM(), o.m_FirstColor.GetYK()};
        out.PutBlock(BLOCK_OUTLINE, data);
    }
    if (!pCur->IsTheSameStroke(pPrev)) {
        const LINESTYLE& l = pCur->m_Line;
        const WORD data[] = {cur.GetFlagWord(), l.m_byKind, l.m_byWidth, l.m_byPosition, l.m_wDoubleGap,
                             l.m_wExtra, LOWORD(l.m_lOffset), l.m_Color.GetCM(), l.m_Color.GetYK()};
        out.PutBlock(BLOCK_STROKE, data);
    }
    if (!pCur->IsTheSameBkShade(pPrev)) {
        const SHADETYPE& s = pCur->m_Shade;
        const WORD data[] = {cur.GetFlagWord(), cur.m_wBoxAngle, s.m_wType, s.GetLevel(), LOWORD(s.m_dwExtra),
                             LOWORD(s.m_lParam1), LOWORD(s.m_lParam2), s.m_Color1.GetCM(), s.m_Color1.GetYK(),
                             s.m_Color2.GetCM(), s.m_Color2.GetYK(), cur.m_BoxColor.GetCM(), cur.m_BoxColor.GetYK()};
        out.PutBlock(BLOCK_BKSHADE, data);
    }

    if (pCur->m_wWeight != pPrev->m_wWeight)
        out.Put(0x8A09, pCur->m_wWeight);

    // The reduced sizes go inside a display-only bracket, so that a replay keeps the nominal
    // sizes.
    auto putScript = [&](WORD code, BOOL bNow, BOOL bBefore) {
        if (bNow == bBefore)
            return;
        out.Put(code, WORD(bNow ? 1 : 0));
        if (bNow) {
            out.Put(0x8081, 2);
            out.Put(0x8A23, ReducedSize(cur.m_wXSize));
            out.Put(0x8A24, ReducedSize(cur.m_wYSize));
            out.Put(0x8041, 0);
        }
    };
    putScript(0x8A11, cur.IsSuperscript(), prev.IsSuperscript());
    putScript(0x8A12, cur.IsSubscript(), prev.IsSubscript());
    if (cur.GetEmphasis1() != prev.GetEmphasis1() || cur.GetEmphasis2() != prev.GetEmphasis2())
        out.Put(0x8A0E, WORD(cur.GetEmphasis1() ? 1 : cur.GetEmphasis2() ? 2 : 0));

    if (pCur->m_Line.m_wPattern != pPrev->m_Line.m_wPattern)
        out.Put(0x8A0F, pCur->m_Line.m_wPattern);
    if (pCur->m_Shade.m_wType != pPrev->m_Shade.m_wType)
        out.Put(0x8A10, pCur->m_Shade.m_wType);
    if (pCur->m_wEdgeDistance != pPrev->m_wEdgeDistance)
        out.Put(0x8A15, pCur->m_wEdgeDistance);
    if (cur.GetUpright() != prev.GetUpright())
        out.Put(0x8A19, WORD(cur.GetUpright() ? 1 : 0));
    if (cur.GetLanguage() != prev.GetLanguage())
        out.Put(0x8A25, cur.GetLanguage());
    return out.Count();
}

int GetLineEnv(TEXT* pOut, const LINEENV* pCur, const LINEENV* pPrev)
{
    CELLWRITER out(pOut);
    if (pCur->m_nLeftIndent != pPrev->m_nLeftIndent)
        out.Put(0x8A17, LOWORD(pCur->m_nLeftIndent));
    if (pCur->m_nRightIndent != pPrev->m_nRightIndent)
        out.Put(0x8A18, LOWORD(pCur->m_nRightIndent));
    if (pCur->m_nParaSpace != pPrev->m_nParaSpace)
        out.Put(0x8A1A, LOWORD(pCur->m_nParaSpace));
    if (pCur->m_nFirstIndent != pPrev->m_nFirstIndent)
        out.Put(0x8A1B, LOWORD(pCur->m_nFirstIndent));
    // A line gap command also switches the pitch mode off, so when one is written the pitch
    // word follows it (whenever it differs, or carries a mode to be kept); otherwise it keeps
    // its own place.
    const bool gapDiffers = pCur->m_nLineGap != pPrev->m_nLineGap;
    const bool pitchDiffers = pCur->GetLinePitch() != pPrev->GetLinePitch();
    if (pitchDiffers && !gapDiffers)
        out.Put(0x8A1C, LOWORD(pCur->GetLinePitch()));
    if (gapDiffers) {
        out.Put(0x8A0A, LOWORD(pCur->m_nLineGap));
        if (pitchDiffers || (pCur->GetLinePitch() & 0x3))
            out.Put(0x8A1C, LOWORD(pCur->GetLinePitch()));
    }
    if (pCur->m_nCharSpace != pPrev->m_nCharSpace)
        out.Put(0x8A0C, LOWORD(pCur->m_nCharSpace));
    if (pCur->GetClassSpace() != pPrev->GetClassSpace())
        out.Put(0x8A14, LOWORD(pCur->GetClassSpace()));
    if (!(pCur->m_TextColor == pPrev->m_TextColor)) {
        out.Put(0x8A3B, pCur->m_TextColor.GetCM());
        out.Put(0x8A3C, pCur->m_TextColor.GetYK());
    }
    if (pCur->GetWordDivision() != pPrev->GetWordDivision())
        out.Put(0x8A33, LOWORD(pCur->GetWordDivision()));
    if (pCur->GetRunMark() != pPrev->GetRunMark())
        out.Put(0x8A37, pCur->GetRunMark());
    if (pCur->GetTighten() != pPrev->GetTighten())
        out.Put(0x8A26, LOWORD(pCur->GetTighten()));
    if (pCur->m_nSpaceDivisor != pPrev->m_nSpaceDivisor)
        out.Put(0x8A27, LOWORD(pCur->m_nSpaceDivisor));
    return out.Count();
}
