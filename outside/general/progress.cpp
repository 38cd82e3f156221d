/*
 * Tracks nested progress ranges on a stack and passes the position of the innermost one to a
 * display. ProgressBegin pushes a frame, the setters change the top frame, and ProgressEnd pops
 * it, so the two calls must pair up. The display opens with the outermost ProgressBegin and closes
 * with its ProgressEnd. All callers share one state, including the pause flag, which makes the
 * position and range setters do nothing.
 */
#include "outside/general/progress.h"

#include "platform/core/debug.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kFullRange = 1000;

struct ProgressFrame {
    int nLower = 0;
    int nUpper = kFullRange;
    int nPos = 0;
    float fRatio = 1.0f;
};

struct ProgressState {
    std::vector<ProgressFrame> frames; // one per open ProgressBegin, innermost last
    CProgressDisplay* pDisplay = nullptr;
    bool bShown = false;   // the display was opened for the outermost Begin
    // The last position sent, so that repeats are skipped; -1 matches no real position, so the
    // first one gets through.
    int nShownPermille = -1;
    BYTE bPause = 0;
    float fIdleRatio = 1.0f; // what ProgressSubRatio refers to while nothing is open
};

ProgressState& State()
{
    static ProgressState s;
    return s;
}

ProgressFrame* Current()
{
    ProgressState& s = State();
    return s.frames.empty() ? nullptr : &s.frames.back();
}

// Shows a position given as a fraction of the current sub-range.
void Show(double fraction)
{
    ProgressState& s = State();
    if (!s.bShown || !s.pDisplay || s.bPause)
        return;
    const int permille = static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 1000.0));
    if (permille == s.nShownPermille)
        return;
    s.nShownPermille = permille;
    s.pDisplay->OnProgressPos(permille);
}

void ShowPos(const ProgressFrame& f, double extraSteps)
{
    const int width = f.nUpper - f.nLower;
    if (width == 0) {
        Show(0.0);
        return;
    }
    // The innermost range fills the whole display: position 250 in the range 200 to 400 gives
    // 0.25, shown as 250 of 1000.
    Show(static_cast<double>(f.nPos - f.nLower) / width + extraSteps);
}

} // namespace

BOOL ProgressCancelled()
{
    const ProgressState& s = State();
    return s.bShown && s.pDisplay != nullptr && s.pDisplay->IsCancelRequested();
}

void ProgressSetDisplay(CProgressDisplay* pDisplay)
{
    ProgressState& s = State();
    // The old display is closed before it is replaced. The new one stays unused until the next
    // outermost ProgressBegin opens it.
    if (s.bShown && s.pDisplay)
        s.pDisplay->OnProgressClose();
    s.pDisplay = pDisplay;
    s.bShown = false;
    s.nShownPermille = -1;
}

void ProgressBegin(LPCTSTR lpszText)
{
    ProgressState& s = State();
    // An inner level starts as a copy of the outer one, whose range and position return untouched
    // at ProgressEnd.
    s.frames.push_back(s.frames.empty() ? ProgressFrame {} : s.frames.back());
    // If paused here, the display stays closed for the whole nest, even when the pause is lifted
    // later.
    if (s.frames.size() == 1 && !s.bPause) {
        s.bShown = true;
        s.nShownPermille = -1;
        if (s.pDisplay)
            s.pDisplay->OnProgressOpen();
        Show(0.0);
    }
    if (lpszText)
        ProgressSetString(lpszText);
}

void ProgressSetString(LPCTSTR lpszText)
{
    ProgressState& s = State();
    if (s.bShown && s.pDisplay && !s.bPause)
        s.pDisplay->OnProgressText(CString(lpszText));
}

void ProgressEnd()
{
    ProgressState& s = State();
    ASSERT(!s.frames.empty());
    if (s.frames.empty())
        return;
    s.frames.pop_back();
    // The pause flag is not tested, so a display that was opened also gets closed during a pause.
    if (s.frames.empty() && s.bShown) {
        s.bShown = false;
        if (s.pDisplay)
            s.pDisplay->OnProgressClose();
    }
}

int ProgressGetDepth()
{
    return static_cast<int>(State().frames.size());
}

void ProgressGetSubRange(int& nLower, int& nUpper)
{
    const ProgressFrame* f = Current();
    nLower = f ? f->nLower : 0;
    nUpper = f ? f->nUpper : kFullRange;
}

int ProgressGetSubWidth()
{
    const ProgressFrame* f = Current();
    return f ? f->nUpper - f->nLower : kFullRange;
}

void ProgressSetSubRange(int nLower, int nUpper)
{
    ProgressFrame* f = Current();
    if (!f || State().bPause)
        return;
    f->nLower = nLower;
    f->nUpper = nUpper;
    // The position moves to the new start, but nothing is shown until the next position call.
    f->nPos = nLower;
}

// With a frame open, the reference points into the stack: use it before the next ProgressBegin,
// which may move the frames, or ProgressEnd, which removes one.
float& ProgressSubRatio()
{
    ProgressFrame* f = Current();
    return f ? f->fRatio : State().fIdleRatio;
}

void ProgressSetPos(int nPos)
{
    ProgressFrame* f = Current();
    if (!f || State().bPause)
        return;
    f->nPos = nPos;
    ShowPos(*f, 0.0);
}

void ProgressOffsetPos(int nOffset)
{
    ProgressFrame* f = Current();
    if (!f || State().bPause)
        return;
    f->nPos += nOffset;
    ShowPos(*f, 0.0);
}

void ProgressSetSubPos(int nSubPos)
{
    const ProgressFrame* f = Current();
    if (!f || State().bPause)
        return;
    // The ratio is the share of the range per sub-step, and nPos stays as it is. At 500 of 0 to
    // 1000, ratio 0.01 and sub-position 10 show 600.
    ShowPos(*f, static_cast<double>(nSubPos) * f->fRatio);
}

int ProgressGetPos()
{
    const ProgressFrame* f = Current();
    return f ? f->nPos : 0;
}

BYTE& ProgressPause()
{
    return State().bPause;
}
