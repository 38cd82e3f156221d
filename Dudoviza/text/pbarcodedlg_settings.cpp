// The barcode dialog's settings: its record as the settings file's fields and back, its
// defaults, and the files it is read from and written to.
#include "Dudoviza/text/pbarcodedlg.h"

#include "Dudoviza/text/barcodesettings.h"

#include <cstring>

// ---------------------------------------------------------------------------------------------
// The settings file

barcode::Settings CPBarCodeDlg::TakeSettings() const
{
    barcode::Settings s;
    s.nVersion = m_nFileVersion;
    s.nType = m_nBarcodeType;
    s.bBackground = m_bBackground;
    s.bNegative = m_bNegative;
    s.bReadable = m_bReadable;
    s.dWidthReduce = m_dWidthReduce;
    s.dScale = m_dScale;
    s.dMarginLeft = m_dMarginLeft;
    s.dMarginRight = m_dMarginRight;
    s.dMarginTop = m_dMarginTop;
    s.dMarginBottom = m_dMarginBottom;
    // The three ratios are taken from their table rows, whatever the current kind is. A ratio
    // changed only in m_Layout would not be saved.
    s.dITFRatio = m_LayoutTable[BARCODE_ITF].dRatio;
    s.dCode39Ratio = m_LayoutTable[BARCODE_CODE39].dRatio;
    s.dCodabarRatio = m_LayoutTable[BARCODE_CODABAR].dRatio;
    s.bITFCheck = m_bITFCheck;
    s.bCode39Check = m_bCode39Check;
    s.bAddMark = m_bAddMark;
    s.bTitle = m_bTitle;
    s.nCodabarStart = m_nCodabarStart;
    s.nCodabarStop = m_nCodabarStop;
    // Both character fields are copied at full size, including what follows the terminating zero.
    std::memcpy(s.szFontName, m_szFontName, sizeof s.szFontName);
    std::memcpy(s.szLabel, m_szLabel, sizeof s.szLabel);
    s.strData = m_strData;
    s.foreground = m_Foreground;
    s.background = m_Background;
    s.bSuperscript = m_bSuperscript;
    s.bISBNLine = m_bISBNLine;
    s.bISSNLine = m_bISSNLine;
    s.nResolution = m_nResolution;
    s.nReduceLines = m_nReduceLines;
    s.strAddOn = m_strAddOn;
    s.strISBN = m_strISBN;
    s.nCode128Count = m_nCode128Count;
    std::memcpy(s.nCode128Len, m_nCode128Len, sizeof s.nCode128Len);
    return s;
}

// The form written stays the dialog's own.
void CPBarCodeDlg::ApplySettings(const barcode::Settings& s)
{
    // The type goes first because it sets m_nKind, which picks the layout row further down.
    // Nothing is encoded here: m_strText and m_strModules still describe the earlier data until an
    // encoder runs.
    SetBarcodeType(s.nType);
    m_bBackground = s.bBackground;
    m_bNegative = s.bNegative;
    m_bReadable = s.bReadable;
    m_dWidthReduce = s.dWidthReduce;
    m_dScale = s.dScale;
    m_dMarginLeft = s.dMarginLeft;
    m_dMarginRight = s.dMarginRight;
    m_dMarginTop = s.dMarginTop;
    m_dMarginBottom = s.dMarginBottom;
    m_LayoutTable[BARCODE_ITF].dRatio = s.dITFRatio;
    m_LayoutTable[BARCODE_CODE39].dRatio = s.dCode39Ratio;
    m_LayoutTable[BARCODE_CODABAR].dRatio = s.dCodabarRatio;
    // SetBarcodeType copied the layout row before the new ratios were in the table, so the row is
    // copied again. Without this the first encoding would use the old ratio. The size and module
    // rows hold no ratio and need no second copy.
    m_Layout = m_LayoutTable[m_nKind];
    m_bITFCheck = s.bITFCheck;
    m_bCode39Check = s.bCode39Check;
    m_bAddMark = s.bAddMark;
    m_bTitle = s.bTitle;
    m_nCodabarStart = s.nCodabarStart;
    m_nCodabarStop = s.nCodabarStop;
    std::memcpy(m_szFontName, s.szFontName, sizeof m_szFontName);
    std::memcpy(m_szLabel, s.szLabel, sizeof m_szLabel);
    m_strData = s.strData;
    m_Foreground = s.foreground;
    m_Background = s.background;
    m_bSuperscript = s.bSuperscript;
    m_bISBNLine = s.bISBNLine;
    m_bISSNLine = s.bISSNLine;
    m_nResolution = s.nResolution;
    m_nReduceLines = s.nReduceLines;
    m_strAddOn = s.strAddOn;
    m_strISBN = s.strISBN;
    // The count and the lengths describe how m_strData divides into tokens, so the three belong
    // together and must come from the same settings.
    m_nCode128Count = s.nCode128Count;
    std::memcpy(m_nCode128Len, s.nCode128Len, sizeof m_nCode128Len);
}

void CPBarCodeDlg::SetDefaultSettings()
{
    barcode::Settings s = TakeSettings();
    barcode::SetDefaultSettings(s);
    ApplySettings(s);
}

BOOL CPBarCodeDlg::LoadSettings()
{
    barcode::Settings s = TakeSettings();
    const BOOL bLoaded = barcode::LoadSettings(s);
    // Applied whatever the result, unlike in ReadSettings: the return value only tells the caller
    // whether the load succeeded.
    ApplySettings(s);
    return bLoaded;
}

void CPBarCodeDlg::SaveSettings()
{
    barcode::SaveSettings(TakeSettings());
}

BOOL CPBarCodeDlg::ReadSettings(CFile& file)
{
    barcode::Settings s = TakeSettings();
    // The fields are read into a local copy, so a file that ends early can leave that copy half
    // filled while the dialog's members stay untouched.
    if (!barcode::ReadSettings(file, s))
        return FALSE;
    ApplySettings(s);
    return TRUE;
}

void CPBarCodeDlg::WriteSettings(CFile& file)
{
    barcode::WriteSettings(file, TakeSettings());
}
