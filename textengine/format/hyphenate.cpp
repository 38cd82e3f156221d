// Hyphenation of the word that crosses the line's right end: English words through the
// letter-pattern trie, Russian words (GB2312 row 7) by their letter classes. A split that fits
// inserts a bracketed hyphen before the letter that starts the next line and adds a break
// record there, for the over-full line to end at.
#include "textengine/format/rectformat.h"

#include "textengine/display/textenginestate.h"
#include "textengine/format/charwidth.h"
#include "textengine/format/hyphenbuffers.h"
#include "textengine/include/commands.h"
#include "textengine/include/envcommands.h"
#include "textengine/include/extlanguage.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The word's cells the routine looks at, at most.
constexpr int kHyMaxCells = 252;

// The trie's record tags and the boundary marker.
constexpr BYTE kHyTagInner = 'A';
constexpr BYTE kHyTagEnd = 'B';
constexpr BYTE kHyTagEndGoesOn = 'C';
constexpr BYTE kHyMarker = 0x60;
constexpr int kHyRecordBytes = 4;
constexpr int kHyValuesPerWord = 5;
constexpr int kHyValueBits = 3;
constexpr WORD kHyValueMask = 0x7;
constexpr WORD kHyMoreValues = 0x8000;

// Characters the English collection skips, and the codes of full-width Latin letters.
constexpr WORD kHySpace = 0x20;
constexpr WORD kHyFullWidthLatin = 0xA3C1;
constexpr WORD kHyFullWidthOffset = 0xA380;
constexpr WORD kHyRow0Latin = 0xA0C1;
constexpr WORD kHyRow0Offset = 0xA080;
// GB2312 row 7: Cyrillic.
constexpr WORD kHyCyrillicFirst = 0xA7A1;
constexpr WORD kHyCyrillicLast = 0xA7FE;
constexpr BYTE kHyCyrillicRow = 0xA7;

// Hyphens by language: '-' for language 0; for language 3 the full-width hyphen in a font of
// library 1 above id 80, else the row-10 hyphen.
constexpr int kHyLanguageLatin = 0;
constexpr int kHyLanguageChinese = 3;
constexpr int kHyLanguageShift = 8;
constexpr WORD kHyHyphen = '-';
constexpr WORD kHyFullWidthHyphen = 0xA3AD;
constexpr WORD kHyRow10Hyphen = 0xAAB2;
constexpr int kHyFontLib1 = 1;
constexpr WORD kHyFullWidthFontFrom = 80;
constexpr int kHyTypeLatin = 26;
constexpr int kHyTypeChinese = 1;
constexpr int kHyTypeFind = -1;
constexpr WORD kHyTurnQuarter = 90;
constexpr WORD kHyTurnNone = 0;

// Russian letter classes (the uppercase low bytes of row 7).
constexpr int kHyRuVowel = 1;
constexpr int kHyRuShortI = 2;
constexpr int kHyRuSign = 3;
constexpr int kHyRuConsonant = 4;
constexpr int kHyRuLowerAdd = 4;
constexpr BYTE kHyRuUpperFirst = 0xA1;
constexpr BYTE kHyRuUpperLast = 0xC1;
constexpr BYTE kHyRuLowerFirst = 0xD1;
constexpr BYTE kHyRuLowerLast = 0xF1;
constexpr BYTE kHyRuCaseStep = 0x30;
constexpr BYTE kHyRuVowels[] = {0xA1, 0xA6, 0xA7, 0xAA, 0xB0, 0xB5, 0xBD, 0xBF, 0xC0, 0xC1};
constexpr BYTE kHyRuShortILetter = 0xAB;
constexpr BYTE kHyRuSigns[] = {0xBC, 0xBE};
constexpr int kHyRuShortest = 4;

HYPHENBUFFERS& HyBuffers()
{
    HYPHENBUFFERS& b = GetTextEngineState().Hyphenation();
    if (!b.bLoaded) {
        b.Trie = HyphenTrieTable();
        b.Values = HyphenValueTable();
        b.bLoaded = true;
    }
    return b;
}

WORD HyValueWord(const HYPHENTABLE& t, int index)
{
    const size_t at = size_t(index) * 2;
    if (index < 0 || at + 1 >= t.nBytes)
        return 0;
    return WORD(t.pData[at] | (t.pData[at + 1] << 8));
}

// Raises the gap values from position nAt by the values of one word.
void HyApplyWord(HYPHENBUFFERS& b, WORD w, int nAt)
{
    for (int k = 0; k < kHyValuesPerWord; ++k) {
        const int gap = nAt + k;
        const BYTE v = BYTE((w >> (kHyValueBits * k)) & kHyValueMask);
        if (gap < HYPHEN_GAPBYTES && v > b.Gaps[gap])
            b.Gaps[gap] = v;
    }
}

// The pattern walk from one start position of the framed word.
void HyWalkFrom(HYPHENBUFFERS& b, int nFramed, int s)
{
    int base = 0;
    for (int pos = s; pos < nFramed; ++pos) {
        const BYTE c = b.Framed[pos];
        if (c < kHyMarker || c > 'z')
            return;
        const size_t at = size_t(base + (c - kHyMarker)) * kHyRecordBytes;
        if (at + kHyRecordBytes > b.Trie.nBytes)
            return;
        const BYTE* r = b.Trie.pData + at;
        // Nodes overlap: a slot of another node holds another letter.
        if (r[1] != c)
            return;
        const int field = r[2] | (r[3] << 8);
        switch (r[0]) {
        case kHyTagInner:
            base = field;
            break;
        case kHyTagEndGoesOn:
            HyApplyWord(b, HyValueWord(b.Values, field), s);
            base = HyValueWord(b.Values, field + 1);
            break;
        case kHyTagEnd: {
            const WORD w = HyValueWord(b.Values, field);
            HyApplyWord(b, w, s);
            if (w & kHyMoreValues)
                HyApplyWord(b, HyValueWord(b.Values, field + 1), s + kHyValuesPerWord);
            return;
        }
        default:
            return;
        }
    }
}

bool HyIn(const char* set, BYTE c) { return c != 0 && std::strchr(set, c) != nullptr; }
BYTE HyLower(BYTE c) { return (c >= 'A' && c <= 'Z') ? BYTE(c - 'A' + 'a') : c; }
bool HyAsciiLetter(BYTE c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int HyRuBase(BYTE c) { return (RECTFORMAT::RussianLetterClass(c) - 1) % 4 + 1; }
bool HyRuVowel(BYTE c) { return HyRuBase(c) == kHyRuVowel; }
bool HyRuConsonant(BYTE c) { return HyRuBase(c) == kHyRuConsonant; }
bool HyRuSign(BYTE c) { return HyRuBase(c) == kHyRuSign; }
bool HyRuVowelOrShortI(BYTE c) { return HyRuBase(c) == kHyRuVowel || HyRuBase(c) == kHyRuShortI; }
BYTE HyRuUpper(BYTE c) { return (c >= kHyRuLowerFirst && c <= kHyRuLowerLast) ? BYTE(c - kHyRuCaseStep) : c; }

// One letter of the word being hyphenated: its byte, its cell and its x.
struct HYLETTER {
    BYTE byLetter;
    int nIndex;
    int x;
};

} // namespace

// --- the word routines ---

int RECTFORMAT::RussianLetterClass(BYTE byLetter)
{
    int add = 0;
    if (byLetter >= kHyRuLowerFirst && byLetter <= kHyRuLowerLast) {
        byLetter = BYTE(byLetter - kHyRuCaseStep);
        add = kHyRuLowerAdd;
    }
    int cls = kHyRuConsonant;
    if (std::find(std::begin(kHyRuVowels), std::end(kHyRuVowels), byLetter) != std::end(kHyRuVowels))
        cls = kHyRuVowel;
    else if (byLetter == kHyRuShortILetter)
        cls = kHyRuShortI;
    else if (std::find(std::begin(kHyRuSigns), std::end(kHyRuSigns), byLetter) != std::end(kHyRuSigns))
        cls = kHyRuSign;
    return cls + add;
}

int RECTFORMAT::HyphenateEnglishWord(const BYTE* pLetters, BYTE* pResult)
{
    const int n = int(strnlen(reinterpret_cast<const char*>(pLetters), HYPHEN_WORDBYTES));
    std::fill(pResult, pResult + n, BYTE(0));
    if (n < 2 || n > HYPHEN_MAXLETTERS)
        return -1;
    HYPHENBUFFERS& b = HyBuffers();
    const int framed = n + 2;
    b.Framed[0] = kHyMarker;
    for (int i = 0; i < n; ++i)
        b.Framed[i + 1] = HyLower(pLetters[i]);
    b.Framed[n + 1] = kHyMarker;
    std::fill(std::begin(b.Gaps), std::end(b.Gaps), BYTE(0));
    for (b.nStart = 0; b.nStart < framed; ++b.nStart)
        HyWalkFrom(b, framed, b.nStart);

    // The gap before framed position m + 1 lies after letter m.
    auto odd = [&](int m) { return (b.Gaps[m + 1] & 1) != 0; };
    int found = -1;
    const BYTE first = b.Framed[1], last = b.Framed[n];
    for (int m = 1; m < n; ++m) {
        bool allowed = odd(m);
        if (m == 1 && !HyIn("aeiou", first))
            allowed = false;
        if (m == n - 1 && !HyIn("aiouy", last))
            allowed = false;
        if (allowed) {
            pResult[m - 1] = 1;
            found = 0;
        }
    }
    return found;
}

int RECTFORMAT::HyphenateEnglish(const BYTE* pWord, BYTE* pResult)
{
    const int n = int(strnlen(reinterpret_cast<const char*>(pWord), HYPHEN_WORDBYTES));
    std::fill(pResult, pResult + n, BYTE(0));
    int found = -1;
    for (int i = 0; i < n;) {
        if (!HyAsciiLetter(pWord[i])) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && HyAsciiLetter(pWord[j]))
            ++j;
        if (j - i > 1) {
            BYTE run[HYPHEN_WORDBYTES]{};
            std::copy(pWord + i, pWord + j, run);
            if (HyphenateEnglishWord(run, pResult + i) == 0)
                found = 0;
        }
        i = j;
    }
    return found;
}

int RECTFORMAT::HyphenateRussian(const BYTE* pLetters, BYTE* pResult)
{
    const int n = int(strnlen(reinterpret_cast<const char*>(pLetters), HYPHEN_WORDBYTES));
    std::fill(pResult, pResult + n, BYTE(0));
    if (n < kHyRuShortest)
        return -1;
    auto breakAfter = [&](int i) {
        if (i >= 0 && i < n - 1)
            pResult[i] = 1;
    };
    // Backward: a break before a consonant that a vowel or short i follows; a sign breaks
    // before the consonant in front of it, or after itself before a short i.
    for (int i = n - 2; i >= 0; --i) {
        if (!HyRuVowelOrShortI(pLetters[i + 1]))
            continue;
        if (HyRuConsonant(pLetters[i]))
            breakAfter(i - 1);
        else if (HyRuSign(pLetters[i])) {
            if (i > 0 && HyRuConsonant(pLetters[i - 1]))
                breakAfter(i - 2);
            else if (HyRuBase(pLetters[i + 1]) == kHyRuShortI)
                breakAfter(i);
        }
    }
    // Forward: no break before the first vowel; a break after a doubled consonant goes
    // between the two.
    bool vowelSeen = false;
    for (int k = 0; k < n; ++k) {
        vowelSeen = vowelSeen || HyRuVowel(pLetters[k]);
        if (!pResult[k])
            continue;
        if (!vowelSeen) {
            pResult[k] = 0;
            continue;
        }
        const bool doubled = k > 0 && HyRuUpper(pLetters[k]) == HyRuUpper(pLetters[k - 1]) && HyRuConsonant(pLetters[k]);
        if (doubled && k - 1 > 0) {
            pResult[k] = 0;
            pResult[k - 1] = 1;
        }
    }
    pResult[0] = 0;
    return 0;
}

// --- splitting the word in the line ---

int RECTFORMAT::Hyphenate(int nBreak)
{
    const int a = nBreak;
    if (!m_pDest || !m_pBreak || a < 0 || a > m_nBreakCount)
        return 0;
    const int first = a == 0 ? m_nLineStart + LINERECORD_CELLS : int(m_pBreak[a - 1].wIndex);
    int end = a + 1 < m_nBreakCount ? int(m_pBreak[a + 1].wIndex) : m_nUsed;
    end = std::min({end, m_nUsed, first + kHyMaxCells});
    if (first < 0 || first >= end)
        return 0;
    EXTLANGUAGE* pModules = GetExtLanguage();
    const LINEENV& env = *m_pLineEnv;

    // The route: Russian when a character is a row-7 Cyrillic letter or a module's letter.
    bool russian = false;
    for (int i = first; i < end && !russian;) {
        const TEXT& c = m_pDest[i];
        if (IsCmt(c.code)) {
            int next = i;
            Addp(&c, &next, end);
            i = std::max(next, i + 1);
            continue;
        }
        DWORD reply = 0;
        russian = (c.value >= kHyCyrillicFirst && c.value <= kHyCyrillicLast)
                  || (pModules && pModules->ExtGetHyphenLetter(&env, c.value, &reply) && reply);
        ++i;
    }

    std::vector<HYLETTER> letters;
    for (int i = first; i < end;) {
        const TEXT& c = m_pDest[i];
        if (IsCmt(c.code)) {
            int next = i;
            Addp(&c, &next, end);
            i = std::max(next, i + 1);
            continue;
        }
        const WORD ch = c.value;
        BYTE byModule = 0;
        const bool fromModule = pModules
                                && pModules->ExtHyphenQuery(russian ? MLMSG_HYPHENQUERY2 : MLMSG_HYPHENQUERY1, &env, ch,
                                                            &byModule)
                                && byModule;
        BYTE by = 0;
        if (fromModule)
            by = byModule;
        else if (!russian && ch != kHySpace && ch != TEXT_PLACEHOLDER)
            by = ch >= kHyFullWidthLatin ? BYTE(ch - kHyFullWidthOffset)
                 : ch >= kHyRow0Latin    ? BYTE(ch - kHyRow0Offset)
                                         : BYTE(ch & 0xFF);
        else if (russian && HIBYTE(ch) == kHyCyrillicRow)
            by = LOBYTE(ch);
        if (by)
            letters.push_back(HYLETTER{by, i, SHORT(c.code)});
        ++i;
    }
    const int n = int(letters.size());
    BYTE word[HYPHEN_WORDBYTES]{};
    BYTE flags[HYPHEN_WORDBYTES]{};
    if (n + 1 > HYPHEN_WORDBYTES) {
        if (a != 0)
            return 0;
    } else {
        for (int k = 0; k < n; ++k)
            word[k] = letters[size_t(k)].byLetter;
        const int r = russian ? HyphenateRussian(word, flags) : HyphenateEnglish(word, flags);
        if (r != 0 && (russian || a != 0))
            return 0;
    }

    // The latest break whose hyphen still ends within the line.
    for (int k = std::min(n, HYPHEN_MAXLETTERS) - 2; k >= 0; --k) {
        if (!flags[k])
            continue;
        const HYLETTER& next = letters[size_t(k + 1)];
        LINEENV at = *m_pStartEnv;
        ScanLineEnv(m_pDest, m_nLineStart + LINERECORD_CELLS, next.nIndex, &at, nullptr);
        const int language = at.m_SimpleFont.GetLanguage() >> kHyLanguageShift;
        WORD hyphen = kHyHyphen;
        int type = kHyTypeLatin;
        if (language == kHyLanguageChinese) {
            hyphen = at.m_SimpleFont.GetLibFont(kHyFontLib1) > kHyFullWidthFontFrom ? kHyFullWidthHyphen : kHyRow10Hyphen;
            type = kHyTypeChinese;
        } else if (language != kHyLanguageLatin) {
            if (!pModules || !pModules->ExtGetHyphenChar(&at, &hyphen))
                return 0;
            type = kHyTypeFind;
        }
        const bool vertical = (m_BlkAttr.dwFlags & BLKATTR_VERTICAL) != 0;
        WORD width = 0;
        int offset = 0;
        GetFontSize().GetCharW(&width, hyphen, type, &at, vertical, &offset, 0);
        if (next.x + width > m_nLineRight)
            continue;
        std::vector<TEXT> run{{TC_BRACKET, 0}};
        const bool turn = vertical && at.m_SimpleFont.GetCharAngle() == kHyTurnNone;
        if (turn)
            run.push_back({TC_CHARANGLE, kHyTurnQuarter});
        run.push_back({WORD(std::clamp(next.x + offset, 0, 0x7FFF)), hyphen});
        if (turn)
            run.push_back({TC_CHARANGLE, kHyTurnNone});
        run.push_back({TC_BRACKET_END, 0});
        return InsertHyphenRun(a, next.nIndex, next.x, run.data(), int(run.size()), width);
    }
    // The first break record may not carry its word whole: it is cut at the last letter that
    // still starts within the line, with an empty cell in place of a hyphen.
    if (a != 0 || n < 2)
        return 0;
    for (int j = std::min(n, HYPHEN_MAXLETTERS + 1) - 1; j >= 1; --j) {
        if (letters[size_t(j)].x > m_nLineRight)
            continue;
        const TEXT voidCell{TC_VOID, 0};
        return InsertHyphenRun(a, letters[size_t(j)].nIndex, letters[size_t(j)].x, &voidCell, 1, 0);
    }
    return 0;
}

int RECTFORMAT::InsertHyphenRun(int a, int nAt, int x, const TEXT* pRun, int nCells, int nWidth)
{
    // Room for the new break record first: nothing has changed when there is none.
    int count = m_nBreakCount;
    void* p = m_Break.AddBufp(&count);
    if (!p)
        return 0;
    m_pBreak = static_cast<BREAKPOINT*>(p);
    InsertCells(nAt, pRun, nCells, TRUE);
    // The records after a move up; the open record at the end moves with them.
    std::copy_backward(m_pBreak + a + 1, m_pBreak + m_nBreakCount + 1, m_pBreak + m_nBreakCount + 2);
    m_nBreakCount = count;
    m_pBreak[a + 1] = m_pBreak[a];
    BREAKPOINT& bp = m_pBreak[a];
    const SHORT split = SHORT(x + nWidth);
    bp.x1 = bp.x2 = split;
    bp.wIndex = WORD(nAt + nCells);
    ModifyXY(nWidth, 0, nAt + nCells - 1, m_nUsed);
    m_x += nWidth;
    for (int k = a + 1; k <= m_nBreakCount; ++k) {
        BREAKPOINT& later = m_pBreak[k];
        later.wIndex = WORD(later.wIndex + nCells);
        later.x1 = SHORT(later.x1 + nWidth);
        later.x2 = SHORT(later.x2 + nWidth);
        if (k != a + 1)
            later.x3 = SHORT(later.x3 + nWidth);
    }
    m_pBreak[a + 1].x3 = split;
    return nCells;
}
