// CDragFrame: the outline that shows, on the screen, where a dragged bar or window will land.
// It is a top-level outline above every window, so it shows over the frame and over the
// desktop alike; a thick outline means the bar will float, a thin one that it will dock.
#pragma once

#include "platform/core/pointrect.h"
#include "platform/core/types.h"

class QWidget;

class CDragFrame {
public:
    CDragFrame();
    ~CDragFrame();
    CDragFrame(const CDragFrame&) = delete;
    CDragFrame& operator=(const CDragFrame&) = delete;

    // Shows the outline at rectScreen (screen coordinates).
    void Show(const CRect& rectScreen, BOOL bThick);
    void Hide();
    BOOL IsShown() const;
    // Where the outline is now (empty while hidden) and whether it is thick.
    CRect GetRect() const { return m_rect; }
    BOOL IsThick() const { return m_bThick; }

private:
    QWidget* m_pOutline = nullptr;
    CRect m_rect;
    BOOL m_bThick = FALSE;
};
