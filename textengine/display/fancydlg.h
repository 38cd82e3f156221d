// CFancyDlg (IDD_FANCY): the decorative border of a LINESTYLE: a fancy line drawn from one of
// the hundred patterns of the pattern file, previewed twelve at a time, or a character line
// repeating one character; its width in points, its colour or gradient.
//
// The dialog edits the style it is given in its own form (the pattern number without the file
// offset of 2 while it is open); DlgGetFancy hands it a working copy and writes that back
// only when the user accepts, so a cancelled dialog leaves the caller's style as it was.
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "platform/ui/dialog.h"

constexpr UINT IDD_FANCY = 109;
constexpr int IDC_FANCY_WIDTHLABEL = 34;
constexpr int IDC_FANCY_UNIT = 201;
constexpr int IDC_FANCY_CODELABEL = 202;
constexpr int IDC_FANCY_FIRSTCELL = 360;
constexpr int IDC_FANCY_LASTCELL = 371;
constexpr int IDC_FANCY_WIDTH = 374;
constexpr int IDC_FANCY_SCROLL = 375;
constexpr int IDC_FANCY_CODE = 376;
constexpr int IDC_FANCY_GRADCOLORS = 380;
constexpr int IDC_FANCY_FANCYLINE = 381;
constexpr int IDC_FANCY_CHARLINE = 382;
constexpr int IDC_FANCY_GRADIENT = 383;
constexpr int IDC_FANCY_FONT = 384;
constexpr int IDC_FANCY_COLOR = 413;
constexpr int IDC_FANCY_REMOVE = 1002;

// Line kinds of a LINESTYLE that the dialog writes.
constexpr BYTE FRAMEKIND_PLAIN = 1;
constexpr BYTE FRAMEKIND_FANCY = 3;
constexpr BYTE FRAMEKIND_CHARACTER = 4;
// The pattern word of a fancy line is the pattern number plus this (the file's first two
// entries are never drawn).
constexpr int FANCY_PATTERNOFFSET = 2;
constexpr int FANCY_PATTERNCOUNT = 100;
// Twelve patterns are shown, so the first one shown is at most 88.
constexpr int FANCY_CELLS = 12;
constexpr int FANCY_LASTFIRSTSHOWN = FANCY_PATTERNCOUNT - FANCY_CELLS;
// The width byte's range, quarter points.
constexpr int FANCY_WIDTHMIN = 1;
constexpr int FANCY_WIDTHMAX = 254;

// Where the pieces of cell i of the preview go, in its 240 x 160 logical space: the cell's
// origin, and for each piece of a pattern entry (FancyPiece order) its offset from it.
POINT FancyCellOrigin(int nCell);
POINT FancyPieceOffset(int nPiece);

class CFancyDlg : public CDialog {
public:
    CFancyDlg(LINESTYLE* pStyle, COLOR_ITEM* pColor, COLOR_ITEM* pColor2, int nGradientOn, int nEnable,
              CWnd* pParent = nullptr);

    int m_nFirstShown = 0;
    LINESTYLE* m_pStyle;
    COLOR_ITEM* m_pColor;
    COLOR_ITEM* m_pColor2;
    int m_nGradient = 0;
    int m_nGradientOn;
    int m_nEnable;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

private:
    void OpenCharacterLine();
    void OpenFancyLine();
    void EnableCells(BOOL bEnable);
    void EnableItem(int nID, BOOL bEnable);
    void CheckPatternCell();
    void OnCell(int nID);
    void OnFancyLine();
    void OnCharacterLine();
    void OnGradientBox();
    void OnColor();
    void OnFont();
    void OnRemove();
    void OnAccept();
    BOOL ReadWidth();
    BOOL ReadCharacter();
    void PaintPreview(CDC* pDC);
    CScrollBar* Bar();
    // The bar's thumb at the first pattern shown.
    void MoveThumb();
};

// The dialog's template (once).
void RegisterFancyTemplate();
