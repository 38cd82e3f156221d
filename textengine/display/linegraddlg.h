// CLineGradDlg (dialog 500): the gradient of a fancy border: start and end colour, one-way or
// cyclic, and the percentage at which the ramp starts, with a preview line.
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "platform/ui/dialog.h"
#include "platform/ui/scrollbar.h"

#include <vector>

constexpr UINT IDD_LINEGRAD = 500;
constexpr int IDC_LINEGRAD_START = 501;
constexpr int IDC_LINEGRAD_END = 502;
constexpr int IDC_LINEGRAD_ONEWAY = 503;
constexpr int IDC_LINEGRAD_CYCLIC = 504;
constexpr int IDC_LINEGRAD_PERCENTBAR = 505;
constexpr int IDC_LINEGRAD_PERCENT = 506;

// The dialog's modes (the radio group) and the start percentage's range.
constexpr int LINEGRADMODE_ONEWAY = 0;
constexpr int LINEGRADMODE_CYCLIC = 1;
constexpr int LINEGRAD_PERCENTMAX = 100;
// The most steps the preview line is drawn in.
constexpr int LINEGRAD_MAXSTEPS = 42;

// The colours of the preview line's steps, left to right; one colour when the two are equal.
std::vector<COLOR_ITEM> LineGradPreviewColors(COLOR_ITEM start, COLOR_ITEM end, int nMode, int nPercent);

class CLineGradDlg : public CDialog {
public:
    explicit CLineGradDlg(CWnd* pParent = nullptr);

    CScrollBar m_PercentBar;
    int m_nMode = LINEGRADMODE_ONEWAY;
    COLOR_ITEM m_Start;
    COLOR_ITEM m_End;
    int m_nPercent = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnPaint() override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnStartColor();
    void OnEndColor();
    void OnMode(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    void ChooseColor(COLOR_ITEM& color);
    void ShowPercent();
    void RepaintBand();
    void PaintPreview(CDC* pDC);
};

// The dialog's template (once).
void RegisterLineGradTemplate();
