// Phonetic annotation: zhuyin symbols or pinyin letters that follow a Chinese character are
// collected, measured by Quillan1 and set small beside or along it; zhuyin symbols set as
// text keep their tone marks with them. The annotation's reach above and below the line comes
// back for the line's extent.
#include "textengine/format/rectformat.h"

#include "outside/quillan1/phoneticrecord.h"
#include "textengine/format/charwidth.h"
#include "textengine/include/commands.h"

#include <algorithm>

namespace {

// Run mark fields.
constexpr WORD kPhKindMask = 0x3;
constexpr WORD kPhKindZhuyin = 1;
constexpr WORD kPhKindZhuyinText = 2;
constexpr WORD kPhKindPinyin = 3;
// The mark packs five fields: kind in bits 0-1, position in bits 2-3, then three of four bits
// each. 0x4685 reads as kind 1, position 1, x size 8, y size 6 and gap 4, the last three in
// sixteenths.
constexpr int kPhPositionShift = 2;
constexpr WORD kPhPositionMask = 0x3;
constexpr int kPhXSizeShift = 4;
constexpr int kPhYSizeShift = 8;
constexpr int kPhGapShift = 12;
constexpr WORD kPhFieldMask = 0xF;
constexpr int kPhSixteenths = 16;

constexpr int kPhMaxZhuyin = 3;
constexpr int kPhMaxPinyin = 6;
constexpr WORD kPhTurnQuarter = 90;
constexpr WORD kPhTurnNone = 0;
constexpr int kPhChineseLibrary = 1;
constexpr WORD kPhLightTone = 0xACFE;

struct PHRANGE {
    WORD wFirst;
    WORD wLast;
};
// Both ends of a range belong to it, so a single code is a range whose ends are equal.
constexpr PHRANGE kPhPinyin[] = {{0xA3C1, 0xA3DA}, {0xA3E1, 0xA3FA}, {0xA8A1, 0xA8C0}, {0xA29A, 0xA29E},
                                 {0xA1A5, 0xA1A7}, {0xA3A4, 0xA3A4}, {0xA3DE, 0xA3DE}, {0xA3E0, 0xA3E0}};

bool PhIn(const PHRANGE* first, const PHRANGE* last, WORD ch)
{
    return std::any_of(first, last, [ch](const PHRANGE& r) { return ch >= r.wFirst && ch <= r.wLast; });
}
bool PhZhuyinSymbol(WORD ch) { return ch >= 0xA8C4 && ch <= 0xA8E9; }
bool PhToneMark(WORD ch) { return (ch >= 0xACF4 && ch <= 0xACF7) || ch == kPhLightTone; }

int PhField(WORD mark, int shift) { return (mark >> shift) & kPhFieldMask; }
int PhPosition(WORD mark) { return (mark >> kPhPositionShift) & kPhPositionMask; }
int PhKind(WORD mark) { return mark & kPhKindMask; }
int PhIn742(int quarterPoints) { return CFONTSIZE::CalcInSize(quarterPoints); }
// The top goes in the high word, the bottom in the low. Each is cut to 16 bits first, or a
// negative bottom would spread its sign over the top: -5 and 3 give 0xFFFB0003.
DWORD PhExtent(int top, int bottom) { return (DWORD(WORD(SHORT(top))) << 16) | WORD(SHORT(bottom)); }

} // namespace

int IsPinyinChar(WORD wChar) { return PhIn(std::begin(kPhPinyin), std::end(kPhPinyin), wChar) ? 1 : 0; }

// With bText the current cell is the first symbol; without it the current cell is the base, which
// is stepped over first. On return m_Cur stands behind the last symbol taken. If the run mark is
// off, neither the record nor the reading position changes.
void RECTFORMAT::CollectPhonetics(ZYRECORD* pRecord, int bText)
{
    const WORD mark = m_pLineEnv->GetRunMark();
    if (!m_pLineEnv->m_RunMark.IsOn())
        return;
    const bool vertical = (m_BlkAttr.dwFlags & BLKATTR_VERTICAL) != 0;
    const bool pinyin = PhKind(mark) == kPhKindPinyin;
    const int position = PhPosition(mark);
    ZYRECORD& r = *pRecord;
    r.m_dwFlags = pinyin ? ZYFLAG_PINYIN : 0;
    if (bText) {
        if (vertical)
            r.m_dwFlags |= ZYFLAG_VERTICAL;
    } else if (position != 1 && position != 3) {
        // Positions 0 and 2 stack the annotation downwards, 1 and 3 lay it out across, whichever
        // way the block runs.
        r.m_dwFlags |= ZYFLAG_VERTICAL;
        if (pinyin && (!vertical || m_pLineEnv->m_SimpleFont.GetUpright()))
            r.m_dwFlags |= ZYFLAG_UPRIGHT;
    }
    const SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    // Text keeps the font's own size. Otherwise a zero field means the default, half the base for
    // pinyin and a third for zhuyin: a base of 48 gives 24 or 16, and a field of 6 gives 18. The
    // floor of 1 keeps a tiny font from a zero size.
    auto size = [&](int base, int field) {
        if (bText)
            return base;
        const int v = field ? base * field / kPhSixteenths : (pinyin ? base / 2 : base / 3);
        return std::max(v, 1);
    };
    r.m_nXSize = size(sf.GetXSize(), PhField(mark, kPhXSizeShift));
    r.m_nYSize = size(sf.GetYSize(), PhField(mark, kPhYSizeShift));

    TEXT cand = m_Cur;
    WORD candMark = 0;
    int skipped = 0;
    if (!bText) {
        ReadCurrent();
        skipped = PeekNextChar(&cand, &candMark);
    }
    ZYITEM pending;
    bool hasPending = false;
    // A symbol waits in pending until the next character shows whether a tone mark belongs to it.
    // Symbols A and B with a tone t become two items, A alone and B with t.
    auto store = [&] {
        if (hasPending && r.m_nCount < ZYRECORD_MAXITEMS)
            r.m_Items[r.m_nCount++] = pending;
        hasPending = false;
    };
    bool lastWasTone = false;
    while (!IsCmt(cand.code)) {
        const WORD ch = cand.value;
        // The waiting symbol is not in the count yet, so it is added here to hold the limit.
        const int held = r.m_nCount + (hasPending ? 1 : 0);
        const bool tone = !pinyin && PhToneMark(ch);
        // Tone marks are exempt from the limit of three, so a full zhuyin group can still take its
        // tone. Leaving here keeps the commands before the refused character unread, for the
        // caller to meet.
        if (pinyin ? (!IsPinyinChar(ch) || held >= kPhMaxPinyin)
                   : (!(PhZhuyinSymbol(ch) || tone) || (!tone && held >= kPhMaxZhuyin)))
            break;
        // A tone mark cannot open an annotation; it needs a symbol waiting or another tone just
        // before it.
        if (tone && !hasPending && !lastWasTone)
            break;
        // The commands the look-ahead passed over are dropped.
        bool failed = false;
        // Addp gives the number of cells to read for each command passed over; at least one is
        // read, so that a zero count still moves on. A false ReadCurrent counts as failure only
        // once the source has ended.
        for (int k = 0; k < skipped && !failed; ++k) {
            int next = 0;
            Addp(&m_Cur, &next);
            for (int n = std::max(next, 1); n > 0 && !failed; --n)
                failed = !ReadCurrent() && m_bSourceEnded;
        }
        // The reading must have arrived at the very character the look-ahead saw; otherwise the
        // annotation ends with what it has.
        if (failed || m_Cur.value != ch || IsCmt(m_Cur.code))
            break;
        if (tone) {
            if (lastWasTone) {
                // A second tone mark ends the annotation with an item of its own.
                pending = ZYITEM{};
                pending.dwTone = ch;
                pending.dwToneMark = candMark;
                hasPending = true;
                store();
                ReadCurrent();
                break;
            }
            pending.dwTone = ch;
            pending.dwToneMark = candMark;
            store();
            lastWasTone = true;
        } else {
            store();
            pending = ZYITEM{};
            pending.dwChar = ch;
            pending.dwMark = candMark;
            hasPending = true;
            lastWasTone = false;
        }
        ReadCurrent();
        skipped = PeekNextChar(&cand, &candMark);
    }
    // The last symbol is still waiting unless a tone closed its item, in which case this does
    // nothing.
    store();
}

// The item offsets run along x when bAlong is set and along y otherwise. The size, turn and font
// cells change only the output, never the environment's font, which is why the closing cells can
// be written back from that font.
void RECTFORMAT::WritePhonetics(ZYRECORD* pRecord, int x, int y, int bAlong)
{
    const ZYRECORD& r = *pRecord;
    if (r.m_nCount <= 0)
        return;
    SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    const bool turned = (r.m_dwFlags & ZYFLAG_PINYIN) && (r.m_dwFlags & ZYFLAG_VERTICAL) && !(r.m_dwFlags & ZYFLAG_UPRIGHT);
    WriteChar(TC_BRACKET, 0);
    WriteChar(TC_XSIZE, WORD(r.m_nXSize));
    WriteChar(TC_YSIZE, WORD(r.m_nYSize));
    if (turned)
        WriteChar(TC_CHARANGLE, kPhTurnQuarter);
    WriteChar(TC_FONT, WORD((kPhChineseLibrary << FONTVALUE_LIBSHIFT) | (sf.GetLibFont(kPhChineseLibrary) & FONTVALUE_IDMASK)));
    WriteChar(TC_BRACKET_END, 0);
    const int across = PhIn742(bAlong ? r.m_nYSize : r.m_nXSize);
    // Each character gets its own height cell, since a tone stands higher than its symbol. The x
    // is clamped because a cell code beyond 0x7FFF would read as a command.
    auto put = [&](WORD ch, int offset, int yShift) {
        const int cx = bAlong ? x + offset : x;
        const int cy = bAlong ? y + yShift : y + offset + yShift;
        WriteChar(TC_YPOS, WORD(cy));
        WriteChar(WORD(std::clamp(cx, 0, 0x7FFF)), ch);
    };
    for (int k = 0; k < std::min(r.m_nCount, ZYRECORD_MAXITEMS); ++k) {
        const ZYITEM& item = r.m_Items[k];
        SetPosMark(WORD(item.dwMark));
        // The low word is the character, the high word its signed offset. An item made for a
        // second tone has no character here.
        if (LOWORD(item.dwChar))
            put(LOWORD(item.dwChar), SHORT(HIWORD(item.dwChar)), 0);
        if (!LOWORD(item.dwTone))
            continue;
        SetPosMark(WORD(item.dwToneMark));
        // The light tone stands at its symbol; the others where the measuring put them, above.
        const int offset = LOWORD(item.dwTone) == kPhLightTone ? SHORT(HIWORD(item.dwChar)) : SHORT(HIWORD(item.dwTone));
        put(LOWORD(item.dwTone), offset, -across / 2);
    }
    WriteChar(TC_BRACKET, 0);
    WriteChar(TC_XSIZE, sf.GetXSize());
    WriteChar(TC_YSIZE, sf.GetYSize());
    if (turned)
        WriteChar(TC_CHARANGLE, kPhTurnNone);
    const int lib = sf.GetFontLib();
    WriteChar(TC_FONT, WORD((lib << FONTVALUE_LIBSHIFT) | (sf.GetLibFont(lib) & FONTVALUE_IDMASK)));
    WriteChar(TC_BRACKET_END, 0);
    // Puts the height back to that of the line, or the next character would stand at the
    // annotation's.
    WriteChar(TC_YPOS, WORD(WrittenOffset()));
}

// Besides answering, this records the current offset as written when none was, without putting out
// a cell. Code that compares offsets to decide whether a height cell is due will then find nothing
// to write, so a caller needing the cell must emit it first.
int RECTFORMAT::WrittenOffset()
{
    if (m_nWrittenOffset == VOFFSET_NONE)
        m_nWrittenOffset = m_nVOffset + m_nCharShift;
    return m_nWrittenOffset;
}

// Sets the base character, b wide at x0, with its annotation, and moves the pen past both. The
// base is saved at once because collecting moves m_Cur beyond it.
DWORD RECTFORMAT::AnnotateChar(int x0, int b)
{
    const WORD base = m_Cur.value;
    const WORD mark = m_pLineEnv->GetRunMark();
    const bool vertical = (m_BlkAttr.dwFlags & BLKATTR_VERTICAL) != 0;
    const bool reversed = (m_BlkAttr.dwFlags & BLKATTR_REVERSED) != 0;
    const int position = PhPosition(mark);
    const bool pinyin = PhKind(mark) == kPhKindPinyin;
    const int H = int(m_WordAttr.m_nLineHeight);
    const int em = EmWidth();
    const bool sideways = vertical ? (position == 0 || position == 2) : (position == 1 || position == 3);
    const int D = sideways ? H : em;
    // The base is drawn at the written offset, which a character opening a line has not had
    // yet: without its cell the display would keep the previous line's.
    EmitVOffset();
    const int w = WrittenOffset();

    ZYRECORD rec;
    CollectPhonetics(&rec, 0);
    const bool annVertical = (rec.m_dwFlags & ZYFLAG_VERTICAL) != 0;
    int L = em, T = 0;
    if (rec.m_nCount > 0) {
        const CSize size = rec.Formatting(&GetFontSize(), m_pLineEnv);
        L = size.cx;
        T = size.cy;
    } else {
        // With nothing collected, room is still kept for an annotation: for a size of 30, 50 when
        // stacked and 45 when laid across.
        const int s = PhIn742(annVertical ? rec.m_nXSize : rec.m_nYSize);
        T = annVertical ? s + 2 * s / 3 : s + s / 2;
    }
    const int gapField = PhField(mark, kPhGapShift);
    // The gap is a share of D, the line height or the em depending on the side: with D at 64, an
    // empty field gives 16 and a field of 6 gives 24.
    const int g = gapField ? D * gapField / kPhSixteenths : D / 4;
    const int r = reversed ? -1 : 1;
    const int sx = PhIn742(rec.m_nXSize), sy = PhIn742(rec.m_nYSize);

    int top = 0, bottom = 0;
    // The annotation runs the same way as the line, so the shorter of the two is centred on the
    // longer. With L 60 and b 40 the base starts 10 further on and the pen moves 60.
    if (annVertical == vertical) {
        const int baseX = b < L ? x0 + (L - b) / 2 : x0;
        const int annX = b < L ? x0 : x0 + (b - L) / 2;
        int y = 0;
        if (vertical && position == 2) {
            const int G = pinyin ? PhIn742(rec.m_nXSize * 2 / 3) : PhIn742(rec.m_nXSize / 3);
            y = r * (T + g - G) + w;
            (reversed ? top : bottom) = reversed ? G - T - g : T + g - G;
        } else if (vertical) {
            y = -r * (H + g) + w;
            (reversed ? bottom : top) = reversed ? T + g : -(T + g);
        } else if (position == 3) {
            y = w - T - g;
            top = -(T + g);
        } else {
            y = H + w + g - PhIn742(rec.m_nYSize / 3);
            bottom = T + g;
        }
        WriteChar(WORD(std::clamp(baseX, 0, 0x7FFF)), base);
        WritePhonetics(&rec, annX, y, 1);
        m_x += std::max(L, b);
    } else {
        // Here the annotation takes a strip of its own in the line, before the base for positions
        // 2 and 3 and behind it for 0 and 1. The trims u and v shift the characters only; the pen
        // always moves by b + T + g.
        int baseX = x0, annX = 0;
        if (position == 2 || position == 3) {
            int v = 0, u = 0;
            if (pinyin && position == 2)
                v = sx;
            else if (pinyin)
                v = sy * 2 / 3, u = sy / 2;
            else
                v = (position == 2 ? sx : sy) / 2;
            annX = x0 - u;
            baseX = x0 + T + g - v;
        } else {
            int v = 0;
            if (pinyin)
                v = position == 1 ? sy * 3 / 4 : 0;
            else
                v = position == 1 ? sy / 2 : sx / 3;
            annX = x0 + b + g - v;
        }
        // Centres the annotation on the line height. In a horizontal block with H 60 and L 80 it
        // starts 10 above the written offset, and the extent grows by 10 each way; a shorter one
        // adds nothing.
        const int y = vertical ? -r * (H - L) / 2 + w : w - (L - H) / 2;
        if (L > H) {
            top = -(L - H) / 2;
            bottom = (L - H) / 2;
        }
        WriteChar(WORD(std::clamp(baseX, 0, 0x7FFF)), base);
        WritePhonetics(&rec, annX, y, 0);
        m_x += b + T + g;
    }
    return PhExtent(top, bottom);
}

// Sets symbols with their tones at full text size. Without a symbol it returns 0 and leaves the
// pen where it was.
DWORD RECTFORMAT::SetZhuyinText()
{
    ZYRECORD rec;
    CollectPhonetics(&rec, 1);
    if (rec.m_nCount <= 0)
        return 0;
    const bool vertical = (m_BlkAttr.dwFlags & BLKATTR_VERTICAL) != 0;
    const bool reversed = (m_BlkAttr.dwFlags & BLKATTR_REVERSED) != 0;
    const CSize size = rec.Formatting(&GetFontSize(), m_pLineEnv);
    const SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    const int s = PhIn742(vertical ? sf.GetXSize() : sf.GetYSize());
    const int w = WrittenOffset();
    // In a horizontal line the group's lower edge is kept level with the text, so the surplus
    // rises: s 40 and a height of 60 start it 20 higher and return a top of -20.
    WritePhonetics(&rec, m_x, vertical ? w : w + s - int(size.cy), 1);
    m_x += size.cx;
    const int beyond = std::max(int(size.cy) - s, 0);
    return vertical && reversed ? PhExtent(0, beyond) : PhExtent(-beyond, 0);
}
