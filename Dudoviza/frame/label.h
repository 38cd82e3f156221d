// CLabel: a static text with its own colours and font that can flash: its text blinking, or
// its background taking random colours, switching between the two every few ticks. A click
// stops the flashing or starts the background flash; a label made a link opens its text.
//
// The label paints itself, so that its font and colours show whatever the dialog's own
// static drawing does.
#pragma once

#include "platform/core/cstring.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/static.h"

// m_nFlashMode.
constexpr int kFlashNone = 0;
constexpr int kFlashWaiting = 1;
constexpr int kFlashText = 2;
constexpr int kFlashBack = 3;

// The one timer of a label and its period.
constexpr UINT_PTR kLabelTimerId = 1;
constexpr UINT kLabelTimerPeriod = 500;
// The tick counter shared by all labels runs 0 to this and wraps; at this value the flash
// switches between text and background.
constexpr int kLabelSwitchTick = 5;

class CLabel : public CStatic {
public:
    CLabel();
    ~CLabel() override;
    CLabel(const CLabel&) = delete;
    CLabel& operator=(const CLabel&) = delete;

    // An empty text keeps the control's present text for flashing; any other text becomes
    // the control's text.
    CLabel& KeepText(const CString& strText);
    CLabel& ChangeTextColour(COLORREF crText);
    CLabel& ChangeBackColour(COLORREF crBack);
    CLabel& ChangeWeight(BOOL bBold);
    CLabel& ChangeUnderline(BOOL bUnderline);
    CLabel& ChangeItalic(BOOL bItalic);
    CLabel& ChangeHeight(int nHeight);
    CLabel& ChangeFace(const CString& strFace);
    CLabel& ChangeSunken(BOOL bSunken);
    CLabel& ChangeBorder(BOOL bBorder);
    CLabel& StartTextFlash(BOOL bStart);
    CLabel& StartBackFlash(BOOL bStart);
    CLabel& ChangeFlashMode(int nMode);
    CLabel& ChangeLink(BOOL bLink);
    CLabel& ChangeLinkCursor(HCURSOR hCursor);

    // The tick counter shared by all labels.
    static int GetTickCounter() { return s_nTicks; }

    int m_nFlashMode = kFlashNone;
    COLORREF m_crText = 0;
    HBRUSH m_hBackBrush = nullptr;
    LOGFONT m_lf{};
    CFont m_font;
    CString m_strText;
    int m_bPhase = 0;
    int m_bTimer = 0;
    int m_bLink = 0;
    HCURSOR m_hLinkCursor = nullptr;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

private:
    // The font made again from m_lf, and the label redrawn.
    void RemakeFont();
    void Redraw();
    void StartTimer();
    void StopFlash();
    // A background-flash tick: a random colour from the time-seeded generator.
    void RandomBackColour();
    // Every kLabelSwitchTick shared ticks: text flash to background flash and back.
    void SwitchFlash();

    static int s_nTicks;
};
