// CPBarCodeDlg: the barcode dialog, which is also the data record of one barcode.
//
// The view builds it on its stack for one barcode command, runs it and, after OK, has the same
// object build the barcode as drawing items. It holds every setting the user can make (kept
// in the settings file, barcodesettings.h), the fixed per-kind tables (barcodekinds.h), and
// the encoded form of the current data (barcodeencoders.h): the human-readable text m_strText
// and the element-width string m_strModules that the preview and the item builder draw from.
//
// The record's work is done by free functions over plain data; the dialog copies its members
// into their records, calls them, stores what they give back and shows it in its controls.
//
// Code 128 data is a list of tokens (code128tokens.h); m_nCode128Count and m_nCode128Len
// describe how m_strData divides into them, and EditCode128Tokens (code128editor.h) keeps that
// structure in step with every edit.
#pragma once

#include "Dudoviza/text/barcodechars.h"
#include "Dudoviza/text/barcodeconversions.h"
#include "Dudoviza/text/barcodeencoders.h"
#include "Dudoviza/text/barcodefont.h"
#include "Dudoviza/text/barcodekinds.h"
#include "Dudoviza/text/barcodesettings.h"
#include "Dudoviza/text/barcodetextcells.h"
#include "Dudoviza/text/barrectangle.h"
#include "Dudoviza/text/code128editor.h"
#include "Dudoviza/text/code128tokens.h"
#include "outside/general/colorstruct.h"
#include "platform/core/cstring.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"
#include "platform/ui/dialog.h"

class CDC;
class CDocument;
class CFile;
class CGroupItem;
class CRectangle;
class COrvantaView;
class CScrollBar;
class CTextItem;
class LINEENV;

class CPBarCodeDlg : public CDialog {
public:
    enum { IDD = 1616 };

    // The view is kept but not used. The settings get their values from LoadSettings (or
    // SetDefaultSettings); the constructor fills the tables and the working state.
    explicit CPBarCodeDlg(COrvantaView* pView, CWnd* pParent = nullptr);
    ~CPBarCodeDlg() override;
    CPBarCodeDlg(const CPBarCodeDlg&) = delete;
    CPBarCodeDlg& operator=(const CPBarCodeDlg&) = delete;

    // --- Settings (stored in the settings file) ---
    int m_nBarcodeType;
    CString m_strData;
    CString m_strAddOn;
    CString m_strISBN;
    COLORSTRUCT m_Foreground;
    COLORSTRUCT m_Background;
    BOOL m_bBackground;
    BOOL m_bNegative;
    BOOL m_bSuperscript;
    BOOL m_bTitle;
    double m_dMarginLeft;
    double m_dMarginRight;
    double m_dMarginTop;
    double m_dMarginBottom;
    BOOL m_bReadable;
    double m_dWidthReduce;  // micrometres
    double m_dScale;
    BOOL m_bITFCheck;
    BOOL m_bCode39Check;
    BOOL m_bAddMark;
    int m_nCodabarStart;    // 0-3: "a" to "d"
    int m_nCodabarStop;
    char m_szFontName[barcode::FONT_NAME_SIZE];
    char m_szLabel[barcode::LABEL_SIZE];
    int m_nResolution;      // dots per inch
    int m_nReduceLines;     // 0 or 1
    BOOL m_bISBNLine;
    BOOL m_bISSNLine;
    int m_nCode128Count;
    int m_nCode128Len[CODE128_MAXTOKENS];

    // --- Encoded state (written by the encoders, not stored) ---
    int m_nKind;
    CString m_strText;
    CString m_strModules;
    CString m_strISSN;
    char m_cISBNCheck;
    double m_dSize[BARCODE_SIZE_COLUMNS];
    int m_nModules[BARCODE_MODULE_COLUMNS];
    BARCODELAYOUT m_Layout;

    // --- Tables, filled by the constructor; only the ratios of rows 4, 6 and 7 change ---
    int m_nDataLength[BARCODE_KINDS];
    double m_SizeTable[BARCODE_KINDS][BARCODE_SIZE_COLUMNS];
    int m_ModuleTable[BARCODE_KINDS][BARCODE_MODULE_COLUMNS];
    BARCODELAYOUT m_LayoutTable[BARCODE_KINDS];

    // --- Dialog working state (not stored) ---
    COrvantaView* m_pOwnerView;
    int m_nStartCodeSel;
    int m_nDataCodeSel;
    int m_nFileVersion;
    BOOL m_bValid;
    BOOL m_bSettingText;
    BOOL m_bDrawPreview;
    int m_nScrollX;
    BOOL m_bIgnoreUpdate;
    BOOL m_bCode128Inserted;
    CRect m_rcPreviewClient;
    CRect m_rcPreview;
    COLORREF m_crDisabledFace;

    // --- Type and tables ---
    // Sets the type and the encoding kind that goes with it (the book numbers are EAN-13).
    // A type outside 0-11 is refused (FALSE) and changes nothing.
    BOOL SetBarcodeType(int nType);
    // Copies the kind's rows of the three tables into m_dSize, m_Layout and m_nModules.
    void CopyKindRows();

    // --- The settings file (barcodesettings.h) ---
    // The settings of a first use.
    void SetDefaultSettings();
    // Reads the settings file of the program folder. A missing file, one that is not a settings
    // file (empty, or with another magic) or a damaged one gives the defaults, written into a
    // new file; only a damaged file is reported first. FALSE (after a message) when the file
    // can neither be read nor made.
    BOOL LoadSettings();
    // Writes the settings into the existing settings file; without one nothing is written.
    void SaveSettings();
    // Reads every field after the magic from the file's position; a value outside what the
    // dialog can show is clamped to its range. FALSE when the file ends early; the settings
    // are then left as they were.
    BOOL ReadSettings(CFile& file);
    // Writes the whole file form, magic included, from the file's position.
    void WriteSettings(CFile& file);

    // --- Preview state ---
    void ClearPreview();
    void RedrawPreview();

    // --- Encoding (barcodeencoders.h) ---
    // Encodes complete data and enables OK; otherwise clears the preview and the check
    // characters and leaves m_bValid FALSE.
    void EncodeBarcode();
    void EncodeUPCA();
    void EncodeUPCE();
    void EncodeEAN13();
    void EncodeEAN8();
    void EncodeITF();
    void EncodeCode39();
    void EncodeCodabar();
    void EncodeCode128();
    void EncodeCode93();

    // The ISBN text rebuilt from EAN-13 data: the digits of m_strISBN replaced by data digits
    // 4 to 12, its hyphens kept in place.
    CString MakeISBNText() const;
    // TRUE when the data edit refuses the character for the current kind (kinds 0-7 and 9;
    // Code 128 is checked token by token).
    BOOL IsRefusedChar(char c) const;

    // The character functions of barcodechars.h.
    static int CheckDigitComplement(int nSum, int m);
    static BOOL IsCharInRange(char c, char cLow, char cHigh);
    static int Code39Value(char c);
    static char Code39Char(int nValue);
    static int Code39SpaceRow(int nValue);
    void AppendCode39Elements(const char* pszBars, const char* pszSpaces);
    // The value 0-102 of a Code 128 token (its text without parentheses) in code set 0 (A),
    // 1 (B) or 2 (C); -1 when the set has no such character.
    static int Code128Value(const CString& strToken, int nSet);

    // --- Code 128 tokens (code128editor.h) ---
    // The dialog's entry: takes the data edit's text and selection and, for an insertion, the
    // selected item of list 11092 (CODE128_INSERT_START) or 11093 (CODE128_INSERT_DATA), and
    // puts an accepted insertion into the edit.
    BOOL EditCode128Tokens(int nMode);
    // Checks a change of the data edit against the token structure and takes the new
    // structure when it is valid. nMode CODE128_INSERT_START/DATA inserts strItem (a keyword
    // or digit pair of the lists) over the selection nSelStart..nSelEnd of strEdit (the edit's
    // text, unchanged); CODE128_TYPED checks strEdit as typed, with the selection after the
    // change. On success rstrNewText is the edit's text to show; on refusal m_strData and the
    // token structure are as before.
    BOOL EditCode128Tokens(int nMode, const CString& strEdit, int nSelStart, int nSelEnd,
                           const CString& strItem, CString& rstrNewText);
    // The values of the tokens after the start token, with the start token's code set; FALSE
    // when the lengths do not divide strText into valid tokens. pValues may be null.
    static BOOL WalkCode128Tokens(const CString& strText, const int* pLengths, int nCount,
                                  int* pnStartSet, int* pValues);

    // --- Conversions for the item builder (barcodeconversions.h) ---
    // A fresh line environment for a barcode text: no line gap, the font of the library,
    // the sizes (points) in quarter points, the bar colour.
    void MakeBarcodeLineEnv(LINEENV& env, double dXSize, double dYSize, int nFontLib, WORD wFontId) const;
    // One bar (x1 < x2) or background area, in millimetres at final size, as a rectangle item
    // added to the group: narrowed by the width reduction and, with m_nReduceLines, snapped to
    // the resolution's dots (barrectangle.h); in the bar colour when bForeground, else in the
    // background colour.
    void AddBarRectangle(double x1, double y1, double x2, double y2, CGroupItem* pGroup, BOOL bForeground) const;
    // Where the font m_szFontName is found (barcodefont.h): library and id, both 0 when no font
    // of the register has that name.
    // pdSizeFactor, when given: what the texts' sizes are multiplied by, below 1 when the font
    // is a stand-in that draws on a larger body than the face named.
    void LookUpBarcodeFont(int& nFontLib, WORD& wFontId, double* pdSizeFactor = nullptr) const;
    // The title text (magnification and bar width reduction) as the item's cells.
    void SetTitleCells(CTextItem* pItem) const;

    // --- Building the barcode as drawing items (barcodebuilder.h) ---
    // Fills the group with the barcode of the encoded state: rectangles for the background,
    // bearers and bars, text items for the readable characters and the text lines. The
    // document is not used. Changes the settings it builds from (colours swapped when negative,
    // margins grown for the superscript), so it runs once on a dialog that closed with OK.
    void BuildBarcodeItems(CGroupItem* pGroup, CDocument* pDoc);

    // --- Results of BuildBarcodeItems: the background box, millimetres ---
    double m_dTotalWidth = 0.0;
    double m_dTotalHeight = 0.0;
    // While the builder runs: the rectangle AddBarRectangle copies (the builder's own).
    const CRectangle* m_pBarPrototype = nullptr;

    // ==== The window side: controls, handlers, filters and OK (pbarcodedlg_window.cpp), the
    // preview (barcodepreview.cpp) ====

    // Sets the controls for the current kind: the font list, the kind's table rows, which
    // options show, and the data length.
    void ArrangeControls();
    // The data length beside the data edit, and the edit's limit.
    void ShowDataLength();
    // Keeps the magnification within the kind's limits (ITF-14 0.625 to 1.2, others 0.8 up).
    void ClampScale();
    // The number edit's text checked and limited into rdTarget; a refused character (one per
    // pass) is deleted with a beep, and a changed text is written back.
    void FilterNumberEdit(int nID, double& rdTarget, double dMin, double dMax);
    // The ISBN text against the data, with a message when it does not fit.
    BOOL CheckISBNText();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnPaint() override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    void OnTypeChange();
    void OnDataUpdate();
    void OnBackgroundClicked();
    void OnForegroundColor();
    void OnBackgroundColor();
    void OnMarginLeftChange();
    void OnMarginRightChange();
    void OnMarginTopChange();
    void OnMarginBottomChange();
    void OnRatioChange();
    void OnCheckOptionClicked();
    void OnAddMarkClicked();
    void OnReadableClicked();
    void OnFontSelChange();
    void OnStartCodeSelChange();
    void OnDataCodeSelChange();
    void OnCodabarStartSelChange();
    void OnCodabarStopSelChange();
    void OnScaleChange();
    void OnScaleKillFocus();
    void OnScaleSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnReduceChange();
    void OnAddOnChange();
    void OnISBNChange();
    void OnISSNChange();
    void OnAdvance();
    void OnISBNLineClicked();
    void OnISSNLineClicked();
    DECLARE_MESSAGE_MAP()

private:
    // Window-side helpers.
    void FillFontList();
    // The font name field set from a list text: the name, then zeros to the end of the field.
    void SetFontName(const CString& strName);
    void ShowItem(int nID, BOOL bShow);
    BOOL IsChecked(int nID) const;
    // The number as the dialog writes it back into a number edit.
    void SetNumberText(int nID, double dValue);
    void FilterCode128Data();
    void FilterPlainData();
    void InsertCode128Item(int nMode, int nSel);
    void CodabarLetterChanged();
    void PickColor(COLORSTRUCT& rColor, int nButtonId);

    // Preview painting steps.
    struct PreviewGeometry;
    void PaintPreview(CDC& dc);
    void PaintPreviewSymbol(CDC& dc, PreviewGeometry& g);
    void PaintPreviewAddOn(CDC& dc, PreviewGeometry& g);
    void PaintPreviewOutside(CDC& dc, const PreviewGeometry& g);
    // The preview scrolled by nDelta pixels (positive: right), the strip uncovered invalidated.
    void ScrollPreview(int nDelta);

    // ==== end of the window side ====

private:
    // The members as the records of the free functions, and back.
    barcode::Settings TakeSettings() const;
    void ApplySettings(const barcode::Settings& settings);
    barcode::SymbolInput TakeSymbolInput() const;
    barcode::Symbol TakeSymbol() const;
    void StoreSymbol(const barcode::Symbol& sym);
    barcode::Code128Tokens TakeTokens() const;
    void StoreTokens(const barcode::Code128Tokens& tokens);

    // Runs one encoder over the record and stores and shows its result.
    void RunEncoder(void (*pEncoder)(const barcode::SymbolInput&, barcode::Symbol&));
    // The failed encoding: what is cleared, and the ISSN text that data without its add-on
    // still gives.
    void ShowIncompleteData();

    // The window side of the encoders: the check characters, the ISSN and ISBN texts, the OK
    // button and the preview's scroll bar. Without the dialog's window (or a control) they
    // do nothing, so the record also works on its own.
    void ShowCheckText(const CString& strCheck);
    void ShowISSNText();
    void ShowISBNText(const CString& strISBN);
    void ShowBookNumbers();
    void EnableOK(BOOL bEnable);
    void PreparePreviewScroll();
    void HidePreviewScroll();
    // The selected item of list nListId at nSel; FALSE when there is none.
    BOOL GetListItem(int nListId, int nSel, CString& rstrItem);

    BOOL IsDataComplete() const;
};

// Cuts the zeros after the last non-zero digit behind the point, and the point when only
// zeros follow it: 2.50000 gives 2.5, 3.00000 gives 3. A text without a point is kept.
void TrimZeros(CString& strText);
