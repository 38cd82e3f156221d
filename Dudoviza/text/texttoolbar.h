// CTextToolBar: the main frame's dockable bar for text: a font box, a size box and check
// buttons for bold, italic, superscript and subscript. It only shows and offers the current
// text settings; its notifications and commands go to the view, whose handlers change the
// settings and the selected text, and UpdateTextToolBar shows the settings again.
//
// The two boxes sit over separators of the bar while it lies horizontally; docked vertically
// the boxes are hidden and their places become ordinary buttons.
//
// Making the bar empties the built-in Chinese and Latin library tables of the style register
// for the rest of the run, so the font box lists the installed fonts only: first the sorted
// enumerated faces (Latin), then the GB2312 fonts again (Chinese).
#pragma once

#include "platform/ui/combobox.h"
#include "platform/ui/toolbar.h"

class CTextSettings;

// Controls and commands of the bar.
constexpr UINT IDC_TEXTBAR_FONTSIZE = 1550;
constexpr UINT IDC_TEXTBAR_FONTNAME = 1552;
constexpr UINT ID_TEXT_BOLD = 1580;
constexpr UINT ID_TEXT_ITALIC = 1582;
constexpr UINT ID_TEXT_SUPERSCRIPT = 1584;
constexpr UINT ID_TEXT_SUBSCRIPT = 1586;
constexpr UINT ID_TEXTBAR_SIZEPLACE = 32857;
constexpr UINT ID_TEXTBAR_FONTPLACE = 32859;
constexpr UINT ID_TEXTBAR_FIND = 57636;
constexpr UINT IDW_TEXTBAR = 33866;
constexpr UINT IDR_TEXTBAR = 123;
// Images of the font list: installed or library-only, Latin or Chinese.
constexpr UINT IDB_FONT_LATIN_INSTALLED = 1606;
constexpr UINT IDB_FONT_LATIN_LIBRARY = 1600;
constexpr UINT IDB_FONT_CHINESE_INSTALLED = 1608;
constexpr UINT IDB_FONT_CHINESE_LIBRARY = 1612;

// The owner-drawn list of fonts.
class CFontBar : public CComboBox {
    DECLARE_DYNAMIC(CFontBar)
};

// The editable list of sizes in points.
class CFontSizeBar : public CComboBox {
    DECLARE_DYNAMIC(CFontSizeBar)
};

// The bar's images, tips and the font list's bitmaps; registered once, on first use.
void RegisterTextBarResources();
// The four bitmaps of font lists (installed or library, Latin or Chinese); registered once.
void RegisterFontBitmaps();

class CTextToolBar : public CToolBar {
    DECLARE_DYNAMIC(CTextToolBar)
public:
    CTextToolBar();
    ~CTextToolBar() override;

    // Creates and fills the bar under the parent; FALSE at the first step that fails. A frame
    // that keeps its bars' layout passes the window id the layout knows the bar by.
    BOOL CreateTextBar(CWnd* pParentWnd, int nBitmap, BOOL bToolTips, UINT nID = IDW_TEXTBAR);
    // Horizontal layout: both boxes shown over their separators. TRUE.
    BOOL ShowCombos();
    // Vertical layout: both boxes hidden, their places made buttons. TRUE.
    BOOL HideCombos();
    // Keeps the argument and loads the bar's bitmap, whatever the argument.
    BOOL LoadBarBitmap(int nBitmap);
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    // Enter in the size box applies the typed size (the command IDOK to the owner).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The state of a font box entry: installed on the machine, and a Latin (not Chinese) font.
    void GetFontItemState(int nIndex, BOOL& bInstalled, BOOL& bLatin) const;

    BOOL IsVertical() const { return m_bVertical; }

    int m_nBitmap = 1;
    CFontBar m_wndFontBox;
    CFontSizeBar m_wndSizeBox;
    BOOL m_bVertical = FALSE;

protected:
    BOOL CreateFontBox();
    BOOL CreateSizeBox();
    // Moves a box over its separator's place and shows it.
    void PlaceCombo(CComboBox& box, int nIndex, int nOffset);
    // One entry of the font box: its bitmap and its text in the colours given.
    void DrawFontEntry(CDC* pDC, int nIndex, const CRect& rect, bool bHighlighted);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
};

// Shows the settings on the bar: the Latin font, the size in points and the four buttons.
// Nothing without a bar.
void UpdateTextToolBar(const CTextSettings& settings, CTextToolBar* pBar);
