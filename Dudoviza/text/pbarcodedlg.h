// CPBarCodeDlg: the barcode dialog, which is also the data record of one barcode.
//
// The view builds it on its stack for one barcode command, runs it and, after OK, has the same
// object build the barcode as drawing items. It holds every setting the user can make (kept
// in the settings file "barcode" of the program folder from one use to the next), the fixed
// per-symbology tables, and the encoded form of the current data: the human-readable text
// m_strText and the element-width string m_strModules that the preview and the item builder
// draw from.
//
// The element-width string holds one character per bar or space, each symbol character
// starting with a bar. With a wide-to-narrow ratio (m_Layout.dRatio above 1) the characters
// are '0' narrow and '1' wide; otherwise a digit is a width in modules and a letter a corrected
// width (its distance from 'a' or 'A'). Guard bars are not in the string: the layout counts
// them.
//
// Code 128 data is a list of tokens: one start keyword in parentheses, then single characters,
// digit pairs and keywords; m_nCode128Count and m_nCode128Len describe how m_strData divides
// into them, and EditCode128Tokens keeps that structure in step with every edit.
#pragma once

#include "outside/general/colorstruct.h"
#include "platform/core/cstring.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"
#include "platform/ui/dialog.h"

class CFile;
class COrvantaView;
class LINEENV;

// One row of the layout table: how the symbol characters, the guards and the text of a
// symbology are laid out. Ten 32-bit integers and a double, in this order.
struct BARCODELAYOUT {
    int nWide;          // wide elements per symbol character
    int nNarrow;        // narrow elements per character; modules per character for fixed widths
    int nElements;      // element-width characters per symbol character
    int nStartGuard;    // elements of the start guard
    int nCentreGuard;   // elements of the centre guard
    int nEndGuard;      // elements of the end guard
    int nLeftOutside;   // 1: the first text character stands left of the symbol
    int nBeforeCentre;  // symbol characters before the centre guard
    int nRightOutside;  // index in m_strText of the character right of the symbol; 0 none
    int nGap;           // modules between two symbol characters
    double dRatio;      // wide-to-narrow ratio; 0 where widths are given as digits
};

// Encoding kinds (m_nKind): every per-kind table is indexed by one of these.
constexpr int BARCODE_UPCA = 0;
constexpr int BARCODE_UPCE = 1;
constexpr int BARCODE_EAN13 = 2;
constexpr int BARCODE_EAN8 = 3;
constexpr int BARCODE_ITF = 4;
constexpr int BARCODE_ITF14 = 5;
constexpr int BARCODE_CODE39 = 6;
constexpr int BARCODE_CODABAR = 7;
constexpr int BARCODE_CODE128 = 8;
constexpr int BARCODE_CODE93 = 9;
constexpr int BARCODE_KINDS = 10;

// Symbology types (m_nBarcodeType) beyond the ten kinds: the book numbers, encoded as EAN-13.
constexpr int BARCODE_TYPE_ISBN = 10;
constexpr int BARCODE_TYPE_ISSN = 11;
constexpr int BARCODE_TYPES = 12;

constexpr int CODE128_MAXTOKENS = 40;

// The token editor's modes: insert the item of the start/code list, insert the item of the
// data list, check what was typed in the data edit.
constexpr int CODE128_INSERT_START = 0;
constexpr int CODE128_INSERT_DATA = 1;
constexpr int CODE128_TYPED = 2;

// The first 16 bytes of the settings file; four zero bytes follow them.
constexpr char BARCODE_FILE_MAGIC[] = "VORNTALEBARCODEC";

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
    char m_szFontName[32];
    char m_szLabel[12];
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
    double m_dSize[13];
    int m_nModules[11];
    BARCODELAYOUT m_Layout;

    // --- Tables, filled by the constructor; only the ratios of rows 4, 6 and 7 change ---
    int m_nDataLength[BARCODE_KINDS];
    double m_SizeTable[BARCODE_KINDS][13];
    int m_ModuleTable[BARCODE_KINDS][11];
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

    // --- The settings file ---
    // The settings of a first use.
    void SetDefaultSettings();
    // Reads the settings file of the program folder. A missing file, or one that is not a
    // settings file or is damaged, gives the defaults, written into a new file; a damaged file
    // is reported first. FALSE (after a message) when the file can neither be read nor made.
    BOOL LoadSettings();
    // Writes the settings into the existing settings file; without one nothing is written.
    void SaveSettings();
    // Reads every field after the magic from the file's position. FALSE when the file ends
    // early or holds a value no dialog writes; the settings are then left as they were.
    BOOL ReadSettings(CFile& file);
    // Writes the whole file form, magic included, from the file's position.
    void WriteSettings(CFile& file);

    // --- Preview state ---
    void ClearPreview();
    void RedrawPreview();

    // --- Encoding ---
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

    static int CheckDigitComplement(int nSum, int m);
    static BOOL IsCharInRange(char c, char cLow, char cHigh);
    static int Code39Value(char c);
    static char Code39Char(int nValue);
    static int Code39SpaceRow(int nValue);
    void AppendCode39Elements(const char* pszBars, const char* pszSpaces);
    // The value 0-102 of a Code 128 token (its text without parentheses) in code set 0 (A),
    // 1 (B) or 2 (C); -1 when the set has no such character.
    static int Code128Value(const CString& strToken, int nSet);

    // --- Code 128 tokens ---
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

    // --- Conversions for the item builder ---
    // A fresh line environment for a barcode text: no line gap, the font of the library,
    // the sizes (points) in quarter points, the bar colour.
    void MakeBarcodeLineEnv(LINEENV& env, double dXSize, double dYSize, int nFontLib, WORD wFontId) const;

private:
    // The window side of the encoders: the check characters, the ISSN and ISBN texts, the OK
    // button and the preview's scroll bar. Without the dialog's window (or a control) they
    // do nothing, so the record also works on its own.
    void ShowCheckValue(int nCheck);
    void ShowCheckText(const CString& strCheck);
    void ShowISSNText();
    void ShowISBNText(const CString& strISBN);
    void EnableOK(BOOL bEnable);
    void PreparePreviewScroll();
    void HidePreviewScroll();

    BOOL IsDataComplete() const;
};

// Divides four lengths in points in place by 72 / 25.3995, giving millimetres.
double* PointsToMillimetres(double* pdValues);
