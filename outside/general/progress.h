// The progress display of the library general.
//
// Long operations call ProgressBegin, move a position within the current sub-range and call
// ProgressEnd. The state is kept here; what the user sees is drawn by a display that the
// window layer attaches (ProgressSetDisplay), which is told when the display opens, its
// text, its position in per mille and when it closes.
//
// Positions are counted in the current sub-range, 0 to 1000 when the outermost ProgressBegin
// opens it; ProgressSetSubRange counts it anew in the caller's own units (a picture's rows,
// say). ProgressSetSubPos(k) shows the position plus k steps of (sub-range ratio x width),
// so that a caller that has scaled the ratio by 1/n shares one step among n parts. A nested
// ProgressBegin works on a copy of the sub-range it finds, which its ProgressEnd drops.
// While the pause byte is non-zero the calls change nothing and nothing is shown.
// The display belongs to the UI thread: all calls come from it.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CProgressDisplay {
public:
    virtual ~CProgressDisplay() = default;
    virtual void OnProgressOpen() = 0;
    virtual void OnProgressText(const CString& strText) = 0;
    virtual void OnProgressPos(int nPermille) = 0;
    virtual void OnProgressClose() = 0;
    // Whether the user has asked the work shown to stop (a Cancel button); a display without
    // one never does.
    virtual BOOL IsCancelRequested() { return FALSE; }
};

// Attaches the visible display (null: none).
void ProgressSetDisplay(CProgressDisplay* pDisplay);

void ProgressBegin(LPCTSTR lpszText = nullptr);
void ProgressSetString(LPCTSTR lpszText);
void ProgressEnd();
// Whether the user has asked the work under way to stop, through the display shown; work that
// can stop asks between its steps.
BOOL ProgressCancelled();
// Nesting depth: 0 when no progress display is open.
int ProgressGetDepth();

void ProgressGetSubRange(int& nLower, int& nUpper);
int ProgressGetSubWidth();
void ProgressSetSubRange(int nLower, int nUpper);
// The share of the sub-range width one sub-position step stands for (1 when opened).
float& ProgressSubRatio();

void ProgressSetPos(int nPos);
void ProgressOffsetPos(int nOffset);
void ProgressSetSubPos(int nSubPos);
int ProgressGetPos();

// The byte that suppresses the progress display: callers save it, set it to 1 and put it back.
BYTE& ProgressPause();
