// The barcode dialog's record handed to the engines: encoding the symbol, the character
// tables, the Code 128 tokens, and the conversions the item builder asks of it.
#include "Dudoviza/text/pbarcodedlg.h"

#include "Dudoviza/text/barcodepatterns.h"

#include <cstring>

// ---------------------------------------------------------------------------------------------
// Encoding

barcode::SymbolInput CPBarCodeDlg::TakeSymbolInput() const
{
    barcode::SymbolInput in;
    in.nKind = m_nKind;
    in.nType = m_nBarcodeType;
    // A kind outside the table gives length 0 instead of a read beyond the array.
    in.nDataLength = (m_nKind >= 0 && m_nKind < BARCODE_KINDS) ? m_nDataLength[m_nKind] : 0;
    in.strData = m_strData;
    in.strAddOn = m_strAddOn;
    in.bITFCheck = m_bITFCheck;
    in.bCode39Check = m_bCode39Check;
    in.nCodabarStart = m_nCodabarStart;
    in.nCodabarStop = m_nCodabarStop;
    in.nCode128Count = m_nCode128Count;
    std::memcpy(in.nCode128Len, m_nCode128Len, sizeof in.nCode128Len);
    // The ratio comes from the current kind's working copy, not from m_LayoutTable. A ratio
    // changed in the table reaches the encoder only after the row has been copied into m_Layout
    // again.
    in.dRatio = m_Layout.dRatio;
    return in;
}

barcode::Symbol CPBarCodeDlg::TakeSymbol() const
{
    // The check text has no member in the record, so it is not filled here; it is a result that
    // StoreSymbol passes straight to its control.
    barcode::Symbol sym;
    sym.strData = m_strData;
    sym.strText = m_strText;
    sym.strModules = m_strModules;
    sym.strISSN = m_strISSN;
    std::memcpy(sym.dSize, m_dSize, sizeof sym.dSize);
    std::memcpy(sym.nModules, m_nModules, sizeof sym.nModules);
    return sym;
}

void CPBarCodeDlg::StoreSymbol(const barcode::Symbol& sym)
{
    // The data is written back along with the results, so an encoder that alters sym.strData
    // alters the record's own data.
    m_strData = sym.strData;
    m_strText = sym.strText;
    m_strModules = sym.strModules;
    m_strISSN = sym.strISSN;
    std::memcpy(m_dSize, sym.dSize, sizeof m_dSize);
    std::memcpy(m_nModules, sym.nModules, sizeof m_nModules);
    // An empty check text leaves the control as it is. Clearing it is left to ShowIncompleteData,
    // which calls ShowCheckText with an empty string itself.
    if (!sym.strCheck.IsEmpty())
        ShowCheckText(sym.strCheck);
}

void CPBarCodeDlg::RunEncoder(void (*pEncoder)(const barcode::SymbolInput&, barcode::Symbol&))
{
    // The symbol starts from the current state, so whatever an encoder does not set keeps its
    // earlier value. The input is a separate copy, and writing to the symbol does not change what
    // the encoder reads.
    barcode::Symbol sym = TakeSymbol();
    pEncoder(TakeSymbolInput(), sym);
    StoreSymbol(sym);
}

BOOL CPBarCodeDlg::IsDataComplete() const
{
    return barcode::IsDataComplete(TakeSymbolInput());
}

void CPBarCodeDlg::EncodeBarcode()
{
    // An ISSN needs its add-on as well as complete data before OK is enabled; for the other types
    // the add-on is not checked here.
    if (IsDataComplete() && (m_nBarcodeType != BARCODE_TYPE_ISSN || barcode::IsAddOnComplete(m_strAddOn))) {
        m_bValid = TRUE;
        EnableOK(TRUE);
        RunEncoder(barcode::EncodeSymbol);
        // EncodeSymbol is run directly and not through EncodeEAN13, so the book number texts have
        // to be shown here too.
        if (m_nKind == BARCODE_EAN13)
            ShowBookNumbers();
        // This follows the encoder because the scroll range is computed from the module total it
        // stored.
        PreparePreviewScroll();
        m_bDrawPreview = TRUE;
        return;
    }
    ShowIncompleteData();
}

void CPBarCodeDlg::ShowIncompleteData()
{
    // Taken before the token count is cleared, since that count is part of the input the check
    // receives.
    const BOOL bDataComplete = IsDataComplete();
    m_nCode128Count = 0;
    HidePreviewScroll();
    // This leaves m_bValid FALSE and OK disabled. The EncodeEAN13 call further down changes
    // neither, so an ISSN text can appear while the barcode still cannot be accepted.
    ClearPreview();
    if (m_nBarcodeType != BARCODE_TYPE_ISSN) {
        // For an ISSN there are two cases. Data of the wrong length loses both its check character
        // and its ISSN text; data of the full length that only lacks its add-on keeps an ISSN text
        // already there, or gets one if there is none.
        ShowCheckText(CString());
    } else if (m_strData.GetLength() != m_nDataLength[m_nKind]) {
        ShowCheckText(CString());
        if (!m_strISSN.IsEmpty()) {
            // The member is emptied first because ShowISSNText displays the member. With nothing
            // to clear, the control is not written at all.
            m_strISSN.Empty();
            ShowISSNText();
        }
    } else if (bDataComplete && m_strISSN.IsEmpty()) {
        // The ISSN text can be shown before the add-on is typed.
        EncodeEAN13();
    }
}

// This and the other encoders for a single symbology do not test whether the data is complete and
// set neither m_bValid nor the OK button. EncodeBarcode is the entry that does both.
void CPBarCodeDlg::EncodeUPCA()
{
    RunEncoder(barcode::EncodeUPCA);
}

void CPBarCodeDlg::EncodeUPCE()
{
    RunEncoder(barcode::EncodeUPCE);
}

void CPBarCodeDlg::EncodeEAN13()
{
    RunEncoder(barcode::EncodeEAN13);
    // Needs the ISSN text and the data that RunEncoder has just stored.
    ShowBookNumbers();
}

void CPBarCodeDlg::EncodeEAN8()
{
    RunEncoder(barcode::EncodeEAN8);
}

void CPBarCodeDlg::EncodeITF()
{
    RunEncoder(barcode::EncodeITF);
}

void CPBarCodeDlg::EncodeCode39()
{
    RunEncoder(barcode::EncodeCode39);
}

void CPBarCodeDlg::EncodeCodabar()
{
    RunEncoder(barcode::EncodeCodabar);
}

void CPBarCodeDlg::EncodeCode128()
{
    RunEncoder(barcode::EncodeCode128);
}

void CPBarCodeDlg::EncodeCode93()
{
    RunEncoder(barcode::EncodeCode93);
}

CString CPBarCodeDlg::MakeISBNText() const
{
    return barcode::MakeISBNText(m_strData, m_strISBN);
}

BOOL CPBarCodeDlg::IsRefusedChar(char c) const
{
    return barcode::IsRefusedChar(m_nKind, c);
}

// ---------------------------------------------------------------------------------------------
// Character functions

int CPBarCodeDlg::CheckDigitComplement(int nSum, int m)
{
    return barcode::CheckDigitComplement(nSum, m);
}

BOOL CPBarCodeDlg::IsCharInRange(char c, char cLow, char cHigh)
{
    return barcode::IsCharInRange(c, cLow, cHigh);
}

int CPBarCodeDlg::Code39Value(char c)
{
    return barcode::Code39Value(c);
}

char CPBarCodeDlg::Code39Char(int nValue)
{
    return barcode::Code39Char(nValue);
}

int CPBarCodeDlg::Code39SpaceRow(int nValue)
{
    return barcode::Code39SpaceRow(nValue);
}

// Appends one character straight to m_strModules, outside RunEncoder. Neither pointer may be null,
// as both go to strlen.
void CPBarCodeDlg::AppendCode39Elements(const char* pszBars, const char* pszSpaces)
{
    // Both lengths are checked before anything is appended, so a wrong one leaves m_strModules
    // without a partial character.
    if (std::strlen(pszBars) != barcode::CODE39_BAR_COUNT || std::strlen(pszSpaces) != barcode::CODE39_SPACE_COUNT)
        return;
    // Bars and spaces alternate, beginning and ending with a bar. Code 39 has five bars and four
    // spaces to a character, so bars ABCDE and spaces wxyz give AwBxCyDzE, the last bar being
    // added after the loop.
    for (size_t i = 0; i < barcode::CODE39_SPACE_COUNT; ++i) {
        m_strModules += pszBars[i];
        m_strModules += pszSpaces[i];
    }
    m_strModules += pszBars[barcode::CODE39_SPACE_COUNT];
}

int CPBarCodeDlg::Code128Value(const CString& strToken, int nSet)
{
    return barcode::Code128Value(strToken, nSet);
}

// ---------------------------------------------------------------------------------------------
// Code 128 tokens

BOOL CPBarCodeDlg::WalkCode128Tokens(const CString& strText, const int* pLengths, int nCount, int* pnStartSet,
                                     int* pValues)
{
    return barcode::WalkCode128Tokens(strText, pLengths, nCount, pnStartSet, pValues);
}

barcode::Code128Tokens CPBarCodeDlg::TakeTokens() const
{
    barcode::Code128Tokens tokens;
    tokens.strData = m_strData;
    tokens.nCount = m_nCode128Count;
    std::memcpy(tokens.nLen, m_nCode128Len, sizeof tokens.nLen);
    return tokens;
}

void CPBarCodeDlg::StoreTokens(const barcode::Code128Tokens& tokens)
{
    m_strData = tokens.strData;
    m_nCode128Count = tokens.nCount;
    std::memcpy(m_nCode128Len, tokens.nLen, sizeof m_nCode128Len);
}

BOOL CPBarCodeDlg::EditCode128Tokens(int nMode, const CString& strEdit, int nSelStart, int nSelEnd,
                                     const CString& strItem, CString& rstrNewText)
{
    // The edit is tried on a copy, which is stored only when it is accepted. A refusal therefore
    // needs no undoing.
    barcode::Code128Tokens tokens = TakeTokens();
    if (!barcode::EditCode128Tokens(tokens, {nMode, strEdit, nSelStart, nSelEnd, strItem}, rstrNewText))
        return FALSE;
    StoreTokens(tokens);
    // Set for an accepted insertion only; a typed change leaves the flag as it was.
    if (nMode != CODE128_TYPED)
        m_bCode128Inserted = TRUE;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Conversions for the item builder

void CPBarCodeDlg::MakeBarcodeLineEnv(LINEENV& env, double dXSize, double dYSize, int nFontLib, WORD wFontId) const
{
    barcode::MakeBarcodeLineEnv(env, m_Foreground, dXSize, dYSize, nFontLib, wFontId);
}

void CPBarCodeDlg::AddBarRectangle(double x1, double y1, double x2, double y2, CGroupItem* pGroup,
                                   BOOL bForeground) const
{
    // Bars and background areas get the same narrowing values; bForeground chooses nothing but the
    // colour. The group must not be null, which BuildBarcodeItems has checked before the builder
    // starts.
    const barcode::BarNarrowing narrowing{m_dWidthReduce, m_nReduceLines, m_nResolution};
    barcode::AddBarRectangle(*pGroup, barcode::NarrowBar(x1, y1, x2, y2, narrowing),
                             bForeground ? m_Foreground : m_Background, m_pBarPrototype);
}

void CPBarCodeDlg::LookUpBarcodeFont(int& nFontLib, WORD& wFontId, double* pdSizeFactor) const
{
    // The length is bounded by the field, so a name that fills it without a terminating zero is
    // not read past its end.
    const CString strName(m_szFontName, static_cast<int>(strnlen(m_szFontName, sizeof m_szFontName)));
    barcode::LookUpBarcodeFont(strName, nFontLib, wFontId, pdSizeFactor);
}

void CPBarCodeDlg::SetTitleCells(CTextItem* pItem) const
{
    barcode::SetTitleCells(*pItem, m_dScale, m_dWidthReduce);
}
