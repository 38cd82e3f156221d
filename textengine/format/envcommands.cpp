/*
 * Translates between environment structures and the command cells in a text, in both directions.
 * When reading, ScanLineEnv walks a range and gives each command to CheckLineEnv, which handles
 * the line's settings and passes the rest to CheckEnv; attribute blocks go on to VarFontCmt. When
 * writing, GetFontEnv and GetLineEnv compare a current state with a previous one and put out cells
 * for the differences, so that replaying them over the previous state leads to the current one.
 * Both directions share the block sizes and the order of the data words, so a change to one side
 * needs the same change on the other.
 */
#include "textengine/include/envcommands.h"

#include "textengine/include/commands.h"

#include <algorithm>
#include <iterator>

namespace {

// Data words an attribute block of each kind carries before its close.
int BlockDataWords(int kind)
{
    // PutBlock writes this many words and VarFontCmt requires at least this many, so the numbers
    // must match the data arrays in GetFontEnv and the highest d[] index read for the kind. An
    // unlisted kind gets 0 and sets nothing when read.
    switch (kind) {
    case ATTRKIND_3D:
        return 7;
    case ATTRKIND_OUTLINE:
        return 6;
    case ATTRKIND_BKSHADE:
        return 13;
    case ATTRKIND_STROKE:
        return 9;
    default:
        return 0;
    }
}

// The value of a TC_FONT cell.
WORD FontValue(int nLib, WORD wFontId) { return WORD((nLib << FONTVALUE_LIBSHIFT) | (wFontId & FONTVALUE_IDMASK)); }

// Superscript and subscript characters are set at this size.
WORD ReducedSize(WORD size) { return WORD(std::max(21, size * 4 / 7)); }

// Appends cells to a buffer the caller owns and counts them. It knows no capacity, so the buffer
// must be large enough beforehand.
class CELLWRITER {
public:
    explicit CELLWRITER(TEXT* pOut) : m_pOut(pOut) {}
    void Put(WORD code, WORD value) { m_pOut[m_nCount++] = TEXT{code, value}; }
    // The length of pData is taken from the kind in the low byte of head, not from the array
    // itself, so a short array would be read past its end. The block takes two cells more than its
    // data.
    void PutBlock(WORD head, const WORD* pData)
    {
        Put(TC_ATTRBLOCK, head);
        for (int i = 0; i < BlockDataWords(LOBYTE(head)); ++i)
            Put(0, pData[i]);
        Put(TC_ATTRBLOCK_END, head);
    }
    int Count() const { return m_nCount; }

private:
    TEXT* m_pOut;
    int m_nCount = 0;
};

} // namespace

// Reads one attribute block whose head is at pCell. The high byte of the head counts the cells
// after it, close included, and the low byte is the kind. nRemain counts the cells from the head
// to the end of the text. nIndex moves to the cell after the block, and the distance moved is
// returned.
int FONT::VarFontCmt(const TEXT* pCell, int& nIndex, int nRemain)
{
    const int n = HIBYTE(pCell->value);
    const int kind = LOBYTE(pCell->value);
    // At least one cell is stepped over even when nRemain is zero or negative, so a scan cannot
    // stop on the same cell for good.
    nRemain = std::max(nRemain, 1);
    if (n + 1 > nRemain) {
        // The block runs past the end of the text: it is damaged, so it is only passed over.
        nIndex += nRemain;
        return nRemain;
    }
    const int need = BlockDataWords(kind);
    const TEXT* d = pCell + 1;
    // n includes the close, so n - 1 data words are available. A 3D block needs 7 words, hence n
    // of at least 8. A shorter block is stepped over without changing anything; in a longer one
    // the extra words are ignored.
    if (need > 0 && n - 1 >= need) {
        switch (kind) {
        case ATTRKIND_3D:
            m_Dim3.m_wMode = d[0].value;
            m_Dim3.m_Color1.SetCM(d[1].value);
            m_Dim3.m_Color1.SetYK(d[2].value);
            m_Dim3.m_Color2.SetCM(d[3].value);
            m_Dim3.m_Color2.SetYK(d[4].value);
            m_Dim3.m_Color3.SetCM(d[5].value);
            m_Dim3.m_Color3.SetYK(d[6].value);
            break;
        case ATTRKIND_OUTLINE:
            m_Outline.m_wWidth = d[0].value;
            m_Outline.m_wFlags = d[1].value;
            m_Outline.m_SecondColor.SetCM(d[2].value);
            m_Outline.m_SecondColor.SetYK(d[3].value);
            m_Outline.m_FirstColor.SetCM(d[4].value);
            m_Outline.m_FirstColor.SetYK(d[5].value);
            break;
        case ATTRKIND_BKSHADE:
            // GetFontEnv writes the whole flag word, but just the bits that belong to shading are
            // taken here. The others keep their current values, since other commands set them.
            m_SimpleFont.SetFlagWord(
                WORD((m_SimpleFont.GetFlagWord() & ~ATTRBKSHADE_FLAGBITS) | (d[0].value & ATTRBKSHADE_FLAGBITS)));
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
        case ATTRKIND_STROKE:
            // The stroke block also carries the whole flag word, and one bit of it is used.
            m_SimpleFont.SetAddLineFlag((d[0].value & ATTRSTROKE_ADDLINEBIT) != 0);
            m_Line.m_byKind = LOBYTE(d[1].value);
            m_Line.m_byWidth = LOBYTE(d[2].value);
            m_Line.m_byPosition = LOBYTE(d[3].value);
            m_Line.m_wDoubleGap = d[4].value;
            m_Line.m_wExtra = d[5].value;
            // The cast restores the sign of an offset stored in 16 bits: 0xFFFE becomes -2.
            m_Line.m_lOffset = static_cast<SHORT>(d[6].value);
            m_Line.m_Color.SetCM(d[7].value);
            m_Line.m_Color.SetYK(d[8].value);
            break;
        }
    }
    // Unknown kinds and short blocks end here too, so the scan continues after the close.
    nIndex += n + 1;
    return n + 1;
}

// Applies the command at *pIndex to pFont and leaves *pIndex on the command's last cell, so that
// the caller's own increment reaches the next one. nLen is the end index of the text, not a count
// from *pIndex. The result is 1 for a size that changed and for a frame, shade or edge distance
// command, even with an equal value. It is 0 for everything else, including commands that did set
// something.
int CheckEnv(const TEXT* pText, int* pIndex, FONT* pFont, int nLen)
{
    const TEXT& cell = pText[*pIndex];
    const WORD v = cell.value;
    SIMPLEFONT& sf = pFont->m_SimpleFont;
    switch (cell.code) {
    case TC_XSIZE:
        if (v == sf.m_wXSize)
            return 0;
        sf.m_wXSize = v;
        return 1;
    case TC_YSIZE:
        if (v == sf.m_wYSize)
            return 0;
        sf.m_wYSize = v;
        return 1;
    case TC_FONT:
        // One cell does two things: it makes the library current and stores the font for that
        // library. The order of several TC_FONT cells therefore matters.
        sf.SetFontLib(v >> FONTVALUE_LIBSHIFT);
        sf.SetLibFont(v >> FONTVALUE_LIBSHIFT, WORD(v & FONTVALUE_IDMASK));
        return 0;
    case TC_HOLLOW:
        // Pattern numbers above the last do not exist: keep the contour bit and the low five bits.
        pFont->m_wHollow = (v & HOLLOW_PATTERNMASK) > HOLLOW_LASTPATTERN ? WORD(v & HOLLOW_KEPTBITS) : v;
        return 0;
    case TC_OLDOUTLINE:
        pFont->m_Outline.ConvertFromOldOutline(v);
        return 0;
    case TC_SLANT:
        pFont->m_wSlant = v;
        return 0;
    case TC_CHARANGLE:
        sf.m_wCharAngle = v;
        return 0;
    case TC_ROTATE:
        pFont->m_wRotate = v;
        return 0;
    case TC_OLD3D:
        pFont->m_Dim3.ConvertFromOld3D(v);
        return 0;
    case TC_3DCOLOR1_CM:
        pFont->m_Dim3.m_Color1.SetCM(v);
        return 0;
    case TC_3DCOLOR2_CM:
        pFont->m_Dim3.m_Color2.SetCM(v);
        return 0;
    case TC_3DCOLOR3_CM:
        pFont->m_Dim3.m_Color3.SetCM(v);
        return 0;
    case TC_3DCOLOR1_YK:
        pFont->m_Dim3.m_Color1.SetYK(v);
        return 0;
    case TC_3DCOLOR2_YK:
        pFont->m_Dim3.m_Color2.SetYK(v);
        return 0;
    case TC_3DCOLOR3_YK:
        pFont->m_Dim3.m_Color3.SetYK(v);
        return 0;
    case TC_WEIGHT:
        pFont->m_wWeight = v;
        return 0;
    case TC_EMPHASIS:
        // Both flags are set from one value, so any value other than the two kinds clears both.
        sf.SetEmphasis1(v == EMPHASIS_KIND1);
        sf.SetEmphasis2(v == EMPHASIS_KIND2);
        return 0;
    case TC_SUPERSCRIPT:
        // Turning superscript on turns subscript off, but turning it off leaves subscript alone.
        // TC_SUBSCRIPT mirrors this. GetFontEnv can thus write the superscript cell first in
        // either direction: from subscript to superscript, the later subscript 0 does not undo the
        // new superscript.
        if (v) {
            sf.SetSuperscript(TRUE);
            sf.SetSubscript(FALSE);
        } else {
            sf.SetSuperscript(FALSE);
        }
        return 0;
    case TC_SUBSCRIPT:
        if (v) {
            sf.SetSubscript(TRUE);
            sf.SetSuperscript(FALSE);
        } else {
            sf.SetSubscript(FALSE);
        }
        return 0;
    case TC_CHARFRAME:
        pFont->m_Line.m_wPattern = v;
        return 1;
    case TC_SHADE:
        pFont->m_Shade.m_wType = v;
        return 1;
    case TC_EDGEDISTANCE:
        pFont->m_wEdgeDistance = v;
        return 1;
    case TC_UPRIGHT:
        sf.SetUpright(v & 1);
        return 0;
    case TC_LANGUAGE:
        sf.SetLanguage(v);
        return 0;
    case TC_ATTRBLOCK: {
        int i = *pIndex;
        // VarFontCmt leaves i after the block, and one is taken off for the caller's increment.
        // With the head at 10 and a count of 8, i becomes 19 and *pIndex 18.
        pFont->VarFontCmt(&cell, i, nLen - *pIndex);
        *pIndex = i - 1;
        return 0;
    }
    default:
        // Other commands may span several cells; the decrement again leaves the index on the last
        // of them.
        Addp(&cell, pIndex, nLen);
        --*pIndex;
        return 0;
    }
}

// Handles the settings that belong to the line and passes other commands to CheckEnv with the same
// environment as its font. The line commands are single cells, so they leave *pIndex alone and
// return 0.
int CheckLineEnv(const TEXT* pText, int* pIndex, LINEENV* pEnv, int nLen)
{
    const WORD v = pText[*pIndex].value;
    // Gaps, indents and spacings may be negative, so they are read as signed: 0xFFF4 is -12.
    const LONG sv = static_cast<SHORT>(v);
    switch (pText[*pIndex].code) {
    case TC_LINEGAP:
        pEnv->m_nLineGap = sv;
        // A line gap ends any pitch mode. A pitch meant to stay in force must come after the gap
        // in the text, which is the order GetLineEnv writes.
        pEnv->m_dwLinePitch &= ~LINEPITCH_MODEMASK;
        return 0;
    case TC_LINEPITCH:
        // The word replaces the masked part and leaves the remaining bits of the pitch as they
        // were.
        pEnv->m_dwLinePitch = (pEnv->m_dwLinePitch & ~LINEPITCH_WORDMASK) | v;
        return 0;
    case TC_PARASPACE:
        pEnv->m_nParaSpace = sv;
        return 0;
    case TC_FIRSTINDENT:
        pEnv->m_nFirstIndent = sv;
        return 0;
    case TC_CHARSPACE:
        pEnv->m_nCharSpace = sv;
        return 0;
    case TC_CLASSSPACE:
        pEnv->m_dwClassSpace = (pEnv->m_dwClassSpace & ~CLASSSPACE_MASK) | (v & CLASSSPACE_MASK);
        return 0;
    case TC_LEFTINDENT:
        pEnv->m_nLeftIndent = sv;
        return 0;
    case TC_RIGHTINDENT:
        pEnv->m_nRightIndent = sv;
        return 0;
    case TC_TEXTCOLOR_CM:
        pEnv->m_TextColor.SetCM(v);
        return 0;
    case TC_TEXTCOLOR_YK:
        pEnv->m_TextColor.SetYK(v);
        return 0;
    case TC_WORDDIVISION:
        pEnv->m_dwWordDivision = (pEnv->m_dwWordDivision & ~WORDDIVISION_MASK) | (v & WORDDIVISION_MASK);
        return 0;
    case TC_RUNMARK:
        pEnv->m_RunMark.SetWord(v);
        return 0;
    case TC_TIGHTEN:
        pEnv->m_dwTighten = (pEnv->m_dwTighten & ~TIGHTEN_MASK) | v;
        return 0;
    case TC_SPACEDIVISOR:
        pEnv->m_nSpaceDivisor = sv;
        return 0;
    default:
        return CheckEnv(pText, pIndex, pEnv, nLen);
    }
}

// Replays the commands from nFirst up to, but not including, nEnd into pEnv, which must hold the
// state at nFirst. The result is the value of the last TC_YPOS, or 0 without one. *pYOffset is
// written just when a TC_YOFFSET occurs, so the caller must initialise it.
int ScanLineEnv(const TEXT* pText, int nFirst, int nEnd, LINEENV* pEnv, int* pYOffset)
{
    // A single flag, not a depth: the first TC_BRACKET_END makes commands count again, however
    // many brackets were opened.
    bool keep = true;
    int lastY = 0;
    for (int i = nFirst; i < nEnd; ++i) {
        const TEXT& cell = pText[i];
        if (!IsCmt(cell.code))
            continue;
        switch (cell.code) {
        case TC_YPOS:
            lastY = cell.value;
            break;
        case TC_BRACKET:
            if (cell.value & BRACKET_DISPLAYONLY)
                keep = false;
            break;
        case TC_BRACKET_END:
            keep = true;
            break;
        case TC_YOFFSET:
            if (pYOffset)
                *pYOffset = static_cast<SHORT>(cell.value);
            break;
        case TC_KERN:
        case TC_VOID:
        case TC_LINEEND:
            // One cell that sets nothing of the environment: a spaced text (a barcode's digits)
            // has one between every two characters.
            break;
        default:
            if (keep) {
                // The index is passed by address because a command may cover several cells; the
                // loop then steps from its last one. Passing nEnd as the length keeps a block from
                // being read beyond the range.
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

// The same scan for callers without the types. The casts check nothing, so pText must point to
// TEXT cells and pEnv to a LINEENV.
int ScanLineEnv1(const void* pText, int nFirst, int nEnd, void* pEnv)
{
    return ScanLineEnv(static_cast<const TEXT*>(pText), nFirst, nEnd, static_cast<LINEENV*>(pEnv), nullptr);
}

// Writes the cells that turn pPrev into pCur and returns their number, 0 when nothing differs and
// bBothSizes is not set. With 32 libraries and every part different the output reaches 98 cells,
// and pOut must have room for what is written. bBothSizes puts out both sizes even when they are
// equal.
int GetFontEnv(TEXT* pOut, const FONT* pCur, const FONT* pPrev, int bBothSizes)
{
    CELLWRITER out(pOut);
    const SIMPLEFONT& cur = pCur->m_SimpleFont;
    const SIMPLEFONT& prev = pPrev->m_SimpleFont;

    if (bBothSizes || cur.m_wXSize != prev.m_wXSize)
        out.Put(TC_XSIZE, cur.m_wXSize);
    if (bBothSizes || cur.m_wYSize != prev.m_wYSize)
        out.Put(TC_YSIZE, cur.m_wYSize);

    // Every TC_FONT also makes its library current, so the current library's cell comes last.
    const int curLib = cur.GetFontLib() & FONTLIB_MASK;
    // Records that another library's cell went out and so became current, which forces a final
    // cell for the right library even if its font is unchanged.
    bool fontWritten = false;
    // Most differences leave the libraries' fonts alone: one comparison of the whole array
    // spares the walk over all 32.
    const bool sameFonts = std::equal(std::begin(cur.m_wFontId), std::end(cur.m_wFontId), std::begin(prev.m_wFontId));
    for (int j = 0; j < FONTLIB_COUNT && !sameFonts; ++j) {
        // With library 2 current and the fonts of 0 and 5 changed, the cells come out for 0, 5 and
        // then 2.
        if (j == curLib || cur.m_wFontId[j] == prev.m_wFontId[j])
            continue;
        out.Put(TC_FONT, FontValue(j, cur.m_wFontId[j]));
        fontWritten = true;
    }
    const WORD curFont = FontValue(curLib, cur.m_wFontId[curLib]);
    const int prevLib = prev.GetFontLib() & FONTLIB_MASK;
    const WORD prevFont = FontValue(prevLib, prev.m_wFontId[prevLib]);
    // The values compared hold library and font together, so a mere switch of library also gives a
    // cell.
    if (fontWritten || curFont != prevFont)
        out.Put(TC_FONT, curFont);

    if (pCur->m_wHollow != pPrev->m_wHollow)
        out.Put(TC_HOLLOW, pCur->m_wHollow);
    if (pCur->m_wSlant != pPrev->m_wSlant)
        out.Put(TC_SLANT, pCur->m_wSlant);
    if (cur.m_wCharAngle != prev.m_wCharAngle)
        out.Put(TC_CHARANGLE, cur.m_wCharAngle);
    if (pCur->m_wRotate != pPrev->m_wRotate)
        out.Put(TC_ROTATE, pCur->m_wRotate);

    if (!pCur->m_Dim3.IsTheSame3D(&pPrev->m_Dim3)) {
        const DIM_3& d = pCur->m_Dim3;
        // The order must be that of the d[] indices in VarFontCmt, and the number of words that of
        // BlockDataWords.
        const WORD data[] = {d.m_wMode, d.m_Color1.GetCM(), d.m_Color1.GetYK(), d.m_Color2.GetCM(),
                             d.m_Color2.GetYK(), d.m_Color3.GetCM(), d.m_Color3.GetYK()};
        out.PutBlock(ATTRBLOCK_3D, data);
    }
    if (!pCur->m_Outline.IsTheSameOutline(&pPrev->m_Outline)) {
        const OUTLINE& o = pCur->m_Outline;
        // The second colour precedes the first, as the reading side expects.
        const WORD data[] = {o.m_wWidth, o.m_wFlags, o.m_SecondColor.GetCM(), o.m_SecondColor.GetYK(),
                             o.m_FirstColor.GetCM(), o.m_FirstColor.GetYK()};
        out.PutBlock(ATTRBLOCK_OUTLINE, data);
    }
    if (!pCur->IsTheSameStroke(pPrev)) {
        const LINESTYLE& l = pCur->m_Line;
        const WORD data[] = {cur.GetFlagWord(), l.m_byKind, l.m_byWidth, l.m_byPosition, l.m_wDoubleGap,
                             l.m_wExtra, LOWORD(l.m_lOffset), l.m_Color.GetCM(), l.m_Color.GetYK()};
        out.PutBlock(ATTRBLOCK_STROKE, data);
    }
    if (!pCur->IsTheSameBkShade(pPrev)) {
        const SHADETYPE& s = pCur->m_Shade;
        const WORD data[] = {cur.GetFlagWord(), cur.m_wBoxAngle, s.m_wType, s.GetLevel(), LOWORD(s.m_dwExtra),
                             LOWORD(s.m_lParam1), LOWORD(s.m_lParam2), s.m_Color1.GetCM(), s.m_Color1.GetYK(),
                             s.m_Color2.GetCM(), s.m_Color2.GetYK(), cur.m_BoxColor.GetCM(), cur.m_BoxColor.GetYK()};
        out.PutBlock(ATTRBLOCK_BKSHADE, data);
    }

    if (pCur->m_wWeight != pPrev->m_wWeight)
        out.Put(TC_WEIGHT, pCur->m_wWeight);

    // The reduced sizes go inside a display-only bracket, so that a replay keeps the nominal
    // sizes.
    auto putScript = [&](WORD code, BOOL bNow, BOOL bBefore) {
        // An unchanged flag writes nothing, not even reduced sizes for a nominal size that has
        // changed.
        if (bNow == bBefore)
            return;
        // The flag's own cell stays outside the bracket, so a replay does keep it.
        out.Put(code, WORD(bNow ? 1 : 0));
        if (bNow) {
            out.Put(TC_BRACKET, BRACKET_DISPLAYONLY);
            // A size of 42 gives 42 * 4 / 7 = 24. A size of 28 would give 16 and is raised to the
            // minimum of 21.
            out.Put(TC_XSIZE, ReducedSize(cur.m_wXSize));
            out.Put(TC_YSIZE, ReducedSize(cur.m_wYSize));
            out.Put(TC_BRACKET_END, 0);
        }
    };
    putScript(TC_SUPERSCRIPT, cur.IsSuperscript(), prev.IsSuperscript());
    putScript(TC_SUBSCRIPT, cur.IsSubscript(), prev.IsSubscript());
    // One cell tells both flags. If both are set, the first kind wins.
    if (cur.GetEmphasis1() != prev.GetEmphasis1() || cur.GetEmphasis2() != prev.GetEmphasis2())
        out.Put(TC_EMPHASIS,
                cur.GetEmphasis1() ? EMPHASIS_KIND1 : cur.GetEmphasis2() ? EMPHASIS_KIND2 : EMPHASIS_NONE);

    // The pattern is not among the stroke block's words, so it needs a cell of its own.
    if (pCur->m_Line.m_wPattern != pPrev->m_Line.m_wPattern)
        out.Put(TC_CHARFRAME, pCur->m_Line.m_wPattern);
    if (pCur->m_Shade.m_wType != pPrev->m_Shade.m_wType)
        out.Put(TC_SHADE, pCur->m_Shade.m_wType);
    if (pCur->m_wEdgeDistance != pPrev->m_wEdgeDistance)
        out.Put(TC_EDGEDISTANCE, pCur->m_wEdgeDistance);
    if (cur.GetUpright() != prev.GetUpright())
        out.Put(TC_UPRIGHT, WORD(cur.GetUpright() ? 1 : 0));
    if (cur.GetLanguage() != prev.GetLanguage())
        out.Put(TC_LANGUAGE, cur.GetLanguage());
    return out.Count();
}

// Writes differences in the line's own settings, at most 14 cells, and returns their number. The
// font part of the environment is not compared here; GetFontEnv does that.
int GetLineEnv(TEXT* pOut, const LINEENV* pCur, const LINEENV* pPrev)
{
    CELLWRITER out(pOut);
    // Signed values are cut to their low 16 bits, and CheckLineEnv extends the sign again. Values
    // outside the range of a SHORT do not survive the trip.
    if (pCur->m_nLeftIndent != pPrev->m_nLeftIndent)
        out.Put(TC_LEFTINDENT, LOWORD(pCur->m_nLeftIndent));
    if (pCur->m_nRightIndent != pPrev->m_nRightIndent)
        out.Put(TC_RIGHTINDENT, LOWORD(pCur->m_nRightIndent));
    if (pCur->m_nParaSpace != pPrev->m_nParaSpace)
        out.Put(TC_PARASPACE, LOWORD(pCur->m_nParaSpace));
    if (pCur->m_nFirstIndent != pPrev->m_nFirstIndent)
        out.Put(TC_FIRSTINDENT, LOWORD(pCur->m_nFirstIndent));
    // A line gap command also switches the pitch mode off, so when one is written the pitch
    // word follows it (whenever it differs, or carries a mode to be kept); otherwise it keeps
    // its own place.
    const bool gapDiffers = pCur->m_nLineGap != pPrev->m_nLineGap;
    const bool pitchDiffers = pCur->GetLinePitch() != pPrev->GetLinePitch();
    if (pitchDiffers && !gapDiffers)
        out.Put(TC_LINEPITCH, LOWORD(pCur->GetLinePitch()));
    if (gapDiffers) {
        out.Put(TC_LINEGAP, LOWORD(pCur->m_nLineGap));
        // Suppose the gap goes from 10 to 12 while the pitch stays the same with a mode set: the
        // gap cell clears the mode on replay, so the unchanged pitch must be written again.
        // Without a mode there is nothing to restore.
        if (pitchDiffers || (pCur->GetLinePitch() & LINEPITCH_MODEMASK))
            out.Put(TC_LINEPITCH, LOWORD(pCur->GetLinePitch()));
    }
    if (pCur->m_nCharSpace != pPrev->m_nCharSpace)
        out.Put(TC_CHARSPACE, LOWORD(pCur->m_nCharSpace));
    if (pCur->GetClassSpace() != pPrev->GetClassSpace())
        out.Put(TC_CLASSSPACE, LOWORD(pCur->GetClassSpace()));
    // Both halves are written even if one differs.
    if (!(pCur->m_TextColor == pPrev->m_TextColor)) {
        out.Put(TC_TEXTCOLOR_CM, pCur->m_TextColor.GetCM());
        out.Put(TC_TEXTCOLOR_YK, pCur->m_TextColor.GetYK());
    }
    if (pCur->GetWordDivision() != pPrev->GetWordDivision())
        out.Put(TC_WORDDIVISION, LOWORD(pCur->GetWordDivision()));
    if (pCur->GetRunMark() != pPrev->GetRunMark())
        out.Put(TC_RUNMARK, pCur->GetRunMark());
    if (pCur->GetTighten() != pPrev->GetTighten())
        out.Put(TC_TIGHTEN, LOWORD(pCur->GetTighten()));
    if (pCur->m_nSpaceDivisor != pPrev->m_nSpaceDivisor)
        out.Put(TC_SPACEDIVISOR, LOWORD(pCur->m_nSpaceDivisor));
    return out.Count();
}
