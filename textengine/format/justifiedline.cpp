// A justified line (TC_JUSTIFYEND): its tokens are set at their natural width, then spread so
// that the last one ends at the line's right; a single token is centred in the room left.
#include "textengine/format/rectformat.h"

#include "platform/core/cstring.h"
#include "platform/core/globalmem.h"
#include "platform/ui/msgbox.h"
#include "textengine/include/commands.h"

#include <algorithm>

namespace {

constexpr WORD kJlClose = 3;            // the value that closes a justified line
constexpr WORD kJlKeepIndents = JUSTIFY_KEEPINDENTS;
constexpr int kJlPenLimit = 28672;
constexpr int kJlListStepBytes = 128;
constexpr int kJlStateDone = 1;
constexpr char kJlTooLong[] = "Too long in one justified line!";

bool JlLineEnd(WORD code) { return code == TC_LINEEND || code == TC_LINEBREAK; }

// The output index after each token, in movable global memory that grows in steps.
class JLPOSITIONS {
public:
    JLPOSITIONS() : m_h(GlobalAlloc(GMEM_MOVEABLE, kJlListStepBytes)) {}
    ~JLPOSITIONS() { GlobalFree(m_h); }
    JLPOSITIONS(const JLPOSITIONS&) = delete;
    JLPOSITIONS& operator=(const JLPOSITIONS&) = delete;

    bool IsValid() const { return m_h != nullptr; }
    // Appends one index; false when the list cannot grow.
    bool Add(int nIndex)
    {
        const size_t need = (m_nCount + 1) * sizeof(int);
        if (need > GlobalSize(m_h)) {
            HGLOBAL hNew = GlobalReAlloc(m_h, GlobalSize(m_h) + kJlListStepBytes, GMEM_MOVEABLE);
            if (!hNew)
                return false;
            m_h = hNew;
        }
        auto* p = static_cast<int*>(GlobalLock(m_h));
        if (!p)
            return false;
        p[m_nCount++] = nIndex;
        GlobalUnlock(m_h);
        return true;
    }
    int Count() const { return int(m_nCount); }
    int At(int k) const
    {
        const auto* p = static_cast<const int*>(GlobalLock(m_h));
        const int v = p ? p[k] : 0;
        GlobalUnlock(m_h);
        return v;
    }

private:
    HGLOBAL m_h;
    size_t m_nCount = 0;
};

} // namespace

int RECTFORMAT::JustifyLine()
{
    const WORD a = m_Cur.value;
    if (a == kJlClose) {
        WriteChar(TC_JUSTIFYCLOSE, 0);
        m_Cur.code = TC_VOID;
        return kJlStateDone;
    }
    JLPOSITIONS list;
    if (!list.IsValid())
        return kJlStateDone;
    const int written = m_nUsed;
    WriteChar(TC_JUSTIFYEND, a);
    InitGlue();
    ReadCurrent();
    m_dwFlags |= RF_JUSTIFYING;
    DoLineCommands(1);
    if (m_Cur.code == TC_JUSTIFYCLOSE) {
        m_dwFlags &= ~RF_JUSTIFYING;
        m_pDest[written].code = TC_VOID;
        ReadCurrent();
        return RFSTATE_JUSTIFYMORE;
    }
    m_wJustifyFrom = WORD(m_nUsed);
    bool stopped = false;
    while (!IsEndCmt(m_Cur.code) && m_Cur.code != TC_JUSTIFYCLOSE) {
        if (DoLineCommands(1) || IsEndCmt(m_Cur.code) || m_Cur.code == TC_JUSTIFYCLOSE)
            break;
        AddBreakPoint(FormToken());
        // A list that cannot grow ends the line where it stands, as the pen limit does.
        if (!list.Add(m_nUsed)) {
            stopped = true;
            break;
        }
        if (m_x > kJlPenLimit) {
            ::MessageBox(m_hWnd, kJlTooLong, "", MB_OK | MB_ICONWARNING);
            stopped = true;
            break;
        }
    }
    m_dwFlags &= ~RF_JUSTIFYING;
    SpreadJustified(list.Count() - 1, [&list](int k) { return list.At(k); });

    const bool closing = (m_Cur.code == TC_JUSTIFYEND && m_Cur.value == kJlClose) || m_Cur.code == TC_JUSTIFYCLOSE;
    if (closing || stopped) {
        WriteChar(TC_JUSTIFYCLOSE, 0);
        // A line stopped at the limit stands before a cell not yet placed, which starts the
        // next line; only a closing cell is read past.
        if (closing)
            ReadCurrent();
        DoLineCommands(1);
        if (JlLineEnd(m_Cur.code)) {
            WriteChar(m_Cur.code, m_Cur.value);
            ReadCurrent();
        } else if (m_Cur.code == TC_ALIGNEND && (m_CentreRun.wKind || m_RightRun.wKind)) {
            WriteChar(TC_ALIGNEND, 0);
            while (m_Cur.code == TC_ALIGNEND)
                ReadCurrent();
        }
    } else if (JlLineEnd(m_Cur.code)) {
        WriteChar(TC_JUSTIFYCLOSE, 0);
        WriteChar(m_Cur.code, m_Cur.value);
        m_Cur = TEXT{TC_JUSTIFYEND, kJlKeepIndents};
    } else if (a == kJlKeepIndents) {
        return RFSTATE_JUSTIFIED;
    }
    return RFSTATE_AGAIN;
}

void RECTFORMAT::SpreadJustified(int n, const std::function<int(int)>& entry)
{
    const int d0 = m_nLineRight - m_x;
    if (n > 0) {
        const int step = d0 / n;
        const int extra = d0 % n;
        int amount = d0;
        for (int k = n, done = 0; k >= 1; --k, ++done) {
            ModifyXY(amount, 0, entry(k - 1), entry(k));
            amount -= step + (done < extra ? 1 : 0);
        }
    } else if (n == 0) {
        ModifyXY(std::max(d0 / 2, 0), 0, m_wJustifyFrom, m_nUsed);
    }
    if (m_nTokenXAfter != m_nTokenXBefore)
        m_nTokenXAfter = m_nLineRight;
    m_x = m_nLineRight;
}
