#include "Dudoviza/text/pbarcodedlg.h"

#include "Dudoviza/text/barcodepatterns.h"
#include "platform/core/debug.h"
#include "platform/core/exception.h"
#include "platform/core/file.h"
#include "platform/core/folders.h"
#include "platform/core/stringtable.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/msgbox.h"
#include "outside/quillanrecords/lineenv.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// --- The per-kind tables the constructor copies into the dialog ---

const int kDataLength[BARCODE_KINDS] = {11, 6, 12, 7, 40, 13, 40, 40, 200, 40};

// Millimetres at magnification 1: module width, left and right quiet zones, symbol width,
// total width, total height, guard-bar height, bar height, bars-and-text height, drops to the
// text and to the outside characters, outside-character width, gap between characters.
const double kSizeTable[BARCODE_KINDS][13] = {
    {0.33, 2.97, 2.97, 31.35, 37.29, 25.93, 24.5, 22.85, 25.93, 23.18, 23.87, 1.32, 0},
    {0.33, 2.97, 2.31, 16.83, 22.11, 25.93, 24.5, 22.85, 25.93, 23.18, 23.87, 1.32, 0},
    {0.33, 3.63, 2.31, 31.35, 37.29, 26.26, 24.5, 22.85, 25.93, 23.18, 23.18, 1.98, 0},
    {0.33, 2.31, 2.31, 22.11, 26.73, 21.64, 19.88, 18.23, 21.31, 18.56, 0, 0, 0},
    {0.51, 6.35, 6.35, 0, 0, 43.35, 35.19, 35.19, 43.35, 35.7, 0, 0, 0},
    {1.016, 10.9, 10.9, 122.428, 153.828, 39.3, 31.8, 31.8, 39.3, 31.8, 31.8, 31.8, 0},
    {0.51, 6.35, 6.35, 0, 0, 43.35, 35.19, 35.19, 43.35, 35.7, 0, 0, 1.35},
    {0.51, 6.35, 6.35, 0, 0, 43.35, 35.19, 35.19, 43.35, 35.7, 0, 0, 1.35},
    {0.51, 6.35, 6.35, 0, 0, 43.35, 35.19, 35.19, 43.35, 35.7, 0, 0, 0},
    {0.51, 6.35, 6.35, 0, 0, 43.35, 35.19, 35.19, 43.35, 35.7, 0, 0, 0},
};

// The same quantities in whole modules for the preview (column c is size column c + 1).
const int kModuleTable[BARCODE_KINDS][11] = {
    {9, 9, 95, 113, 78, 74, 69, 78, 70, 72, 4},
    {9, 7, 51, 67, 78, 74, 69, 78, 70, 72, 4},
    {11, 7, 95, 113, 79, 74, 69, 78, 70, 70, 5},
    {7, 7, 67, 81, 65, 60, 55, 64, 56, 0, 0},
    {10, 10, 0, 0, 85, 69, 69, 85, 70, 0, 0},
    {10, 10, 106, 136, 48, 31, 31, 43, 36, 0, 0},
    {10, 10, 0, 0, 85, 69, 69, 85, 70, 0, 0},
    {10, 10, 0, 0, 85, 69, 69, 85, 70, 0, 0},
    {10, 10, 0, 0, 85, 69, 69, 85, 70, 0, 0},
    {10, 10, 0, 0, 85, 69, 69, 85, 70, 0, 0},
};

const BARCODELAYOUT kLayoutTable[BARCODE_KINDS] = {
    {0, 7, 5, 3, 5, 3, 1, 6, 11, 0, 0},
    {0, 7, 5, 3, 0, 6, 1, 0, 7, 0, 0},
    {0, 7, 5, 3, 5, 3, 1, 6, 0, 0, 0},
    {0, 7, 5, 3, 5, 3, 0, 4, 0, 0, 0},
    {2, 3, 5, 4, 0, 3, 0, 0, 0, 0, 3.0},
    {2, 3, 5, 4, 0, 3, 0, 0, 0, 0, 2.5},
    {3, 6, 9, 0, 0, 0, 0, 0, 0, 3, 3.0},
    {2, 5, 7, 0, 0, 0, 0, 0, 0, 3, 3.0},
    {0, 11, 6, 0, 0, 1, 0, 0, 0, 0, 0},
    {0, 9, 6, 0, 0, 1, 0, 0, 0, 0, 0},
};

// --- Limits of the stored values: what the dialog's edits and lists can produce ---
constexpr double kMaxMargin = 500.0;
constexpr double kMaxScale = 2.0;
constexpr double kMaxWidthReduce = 99.0;
constexpr double kMinRatio = 2.0;
constexpr double kMaxRatio = 3.0;
constexpr int kMaxResolution = 99999;   // the resolution field takes five digits
constexpr int kMaxDataText = 200;       // the data edit's longest limit (Code 128)
constexpr int kMaxAddOnText = 2;
constexpr int kMaxISBNText = 11;
constexpr int kMaxCode128Token = 8;     // "(STARTA)" and its kind are the longest tokens

const char kSettingsFileName[] = "barcode";

// The names of the control characters 0-31, the Code 128 keywords of code set A.
const char* const kControlNames[32] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "HT", "LF", "VT", "FF", "CR", "SO", "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US",
};

struct KeywordValue {
    const char* pszName;
    int nValue;
};

const KeywordValue kSetAKeywords[] = {
    {"FNC3", 96}, {"FNC2", 97}, {"SHIFT", 98}, {"CODEC", 99}, {"CODEB", 100}, {"FNC4", 101}, {"FNC1", 102},
};
const KeywordValue kSetBKeywords[] = {
    {"DEL", 95}, {"FNC3", 96}, {"FNC2", 97}, {"SHIFT", 98}, {"CODEC", 99}, {"FNC4", 100}, {"CODEA", 101}, {"FNC1", 102},
};
const KeywordValue kSetCKeywords[] = {
    {"CODEB", 100}, {"CODEA", 101}, {"FNC1", 102},
};

template <size_t N>
int KeywordLookUp(const KeywordValue (&table)[N], const CString& strToken)
{
    for (const KeywordValue& k : table) {
        if (strToken == k.pszName)
            return k.nValue;
    }
    return -1;
}

BOOL IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Lengths in millimetres per point: the program's inch is 25.3995 mm.
constexpr double kPointsPerMillimetre = 2.8347014705014;

// --- The settings file's little-endian fields ---

class CSettingsWriter {
public:
    explicit CSettingsWriter(CFile& file) : m_file(file) {}

    void Bytes(const void* p, UINT n) { m_file.Write(p, n); }
    void Int(int n)
    {
        const auto u = static_cast<std::uint32_t>(n);
        const BYTE b[4] = {BYTE(u), BYTE(u >> 8), BYTE(u >> 16), BYTE(u >> 24)};
        Bytes(b, 4);
    }
    void Double(double d)
    {
        const auto u = std::bit_cast<std::uint64_t>(d);
        BYTE b[8];
        for (int i = 0; i < 8; ++i)
            b[i] = BYTE(u >> (8 * i));
        Bytes(b, 8);
    }
    // Its length, its characters and a NUL.
    void String(const CString& s)
    {
        Int(s.GetLength());
        Bytes(s.c_str(), UINT(s.GetLength() + 1));
    }

private:
    CFile& m_file;
};

// Reads fields and remembers the first one that was missing or out of its range; every read
// after that does nothing, so a reader can read on and ask once at the end.
class CSettingsReader {
public:
    explicit CSettingsReader(CFile& file) : m_file(file) {}

    BOOL IsGood() const { return m_bGood; }

    void Bytes(void* p, UINT n)
    {
        if (m_bGood && m_file.Read(p, n) != n)
            m_bGood = FALSE;
    }
    int Int(int nMin, int nMax)
    {
        BYTE b[4] = {};
        Bytes(b, 4);
        const auto n = static_cast<int>(std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) |
                                        (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24));
        return Check(n >= nMin && n <= nMax) ? n : nMin;
    }
    int AnyInt() { return Int(INT32_MIN, INT32_MAX); }
    // A stored BOOL is TRUE for any value but 0, as the check boxes take it.
    BOOL Bool() { return AnyInt() != 0 ? TRUE : FALSE; }
    double Double(double dMin, double dMax)
    {
        BYTE b[8] = {};
        Bytes(b, 8);
        std::uint64_t u = 0;
        for (int i = 0; i < 8; ++i)
            u |= std::uint64_t(b[i]) << (8 * i);
        const double d = std::bit_cast<double>(u);
        return Check(std::isfinite(d) && d >= dMin && d <= dMax) ? d : dMin;
    }
    // A length n, then n characters and their NUL; the text ends at its first NUL.
    CString String(int nMaxLength)
    {
        const int n = Int(0, nMaxLength);
        if (!m_bGood)
            return CString();
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        Bytes(buf.data(), UINT(n + 1));
        return CString(buf.data(), int(strnlen(buf.data(), static_cast<size_t>(n))));
    }

private:
    BOOL Check(bool bInRange)
    {
        if (!bInRange)
            m_bGood = FALSE;
        return m_bGood;
    }

    CFile& m_file;
    BOOL m_bGood = TRUE;
};

// The messages of the settings file. The first is the program's own text; the second tells
// that a file was there but could not be used.
const char kFileFailedText[] = "无法打开或创建条形码文件!";

void ShowSettingsMessage(LPCTSTR lpszText)
{
    AfxMessageBox(lpszText, MB_OK);
}

void ShowDamagedSettingsMessage()
{
    ShowSettingsMessage(platform::GetLanguage() == platform::Language::Chinese
                            ? "条形码文件已损坏，将使用默认设置。"
                            : "The barcode settings file is damaged; the default settings are used.");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction, type and tables

CPBarCodeDlg::CPBarCodeDlg(COrvantaView* pView, CWnd* pParent)
    : CDialog(IDD, pParent),
      m_pOwnerView(pView),
      m_nStartCodeSel(-1),
      m_nDataCodeSel(-1),
      m_nFileVersion(2),
      m_bValid(FALSE),
      m_bSettingText(FALSE),
      m_bDrawPreview(TRUE),
      m_nScrollX(0),
      m_bIgnoreUpdate(TRUE),
      m_bCode128Inserted(FALSE),
      m_rcPreviewClient(0, 0, 0, 0),
      m_rcPreview(0, 0, 0, 0),
      m_crDisabledFace(0)
{
    std::memcpy(m_nDataLength, kDataLength, sizeof m_nDataLength);
    std::memcpy(m_SizeTable, kSizeTable, sizeof m_SizeTable);
    std::memcpy(m_ModuleTable, kModuleTable, sizeof m_ModuleTable);
    std::memcpy(m_LayoutTable, kLayoutTable, sizeof m_LayoutTable);
    m_cISBNCheck = 0;
    // The settings come from the settings file when the dialog starts; until then they hold
    // the defaults, so that nothing ever encodes or draws from values no one set.
    SetDefaultSettings();
}

CPBarCodeDlg::~CPBarCodeDlg() = default;

BOOL CPBarCodeDlg::SetBarcodeType(int nType)
{
    ASSERT(nType >= 0 && nType < BARCODE_TYPES);
    if (nType < 0 || nType >= BARCODE_TYPES)
        return FALSE;
    m_nBarcodeType = nType;
    m_nKind = (nType == BARCODE_TYPE_ISBN || nType == BARCODE_TYPE_ISSN) ? BARCODE_EAN13 : nType;
    CopyKindRows();
    return TRUE;
}

void CPBarCodeDlg::CopyKindRows()
{
    ASSERT(m_nKind >= 0 && m_nKind < BARCODE_KINDS);
    if (m_nKind < 0 || m_nKind >= BARCODE_KINDS)
        return;
    std::memcpy(m_dSize, m_SizeTable[m_nKind], sizeof m_dSize);
    std::memcpy(m_nModules, m_ModuleTable[m_nKind], sizeof m_nModules);
    m_Layout = m_LayoutTable[m_nKind];
}

// ---------------------------------------------------------------------------------------------
// The settings file

void CPBarCodeDlg::SetDefaultSettings()
{
    SetBarcodeType(BARCODE_EAN13);
    m_nResolution = 3600;
    m_nReduceLines = 0;
    m_bBackground = TRUE;
    m_bNegative = FALSE;
    m_bReadable = TRUE;
    m_dWidthReduce = 20.0;
    m_dScale = 1.0;
    m_dMarginLeft = m_dMarginRight = m_dMarginTop = m_dMarginBottom = 0.0;
    m_LayoutTable[BARCODE_ITF].dRatio = 3.0;
    m_LayoutTable[BARCODE_CODE39].dRatio = 3.0;
    m_LayoutTable[BARCODE_CODABAR].dRatio = 3.0;
    m_Layout = m_LayoutTable[m_nKind];
    m_bITFCheck = FALSE;
    m_bCode39Check = FALSE;
    m_bAddMark = FALSE;
    m_bTitle = FALSE;
    m_nCodabarStart = 0;
    m_nCodabarStop = 1;
    // The name fields are stored whole, so what follows the name is kept defined.
    std::memset(m_szFontName, 0, sizeof m_szFontName);
    std::strcpy(m_szFontName, "OCR-B-10 BT");
    std::memset(m_szLabel, 0, sizeof m_szLabel);
    m_strData.Empty();
    m_strAddOn.Empty();
    m_strISBN.Empty();
    SetColorCMYK(&m_Foreground, "black", 0, 0, 0, 255);
    SetColorCMYK(&m_Background, "white", 0, 0, 0, 0);
    m_bSuperscript = FALSE;
    m_bISBNLine = TRUE;
    m_bISSNLine = TRUE;
    m_nCode128Count = 0;
    std::memset(m_nCode128Len, 0, sizeof m_nCode128Len);
}

BOOL CPBarCodeDlg::LoadSettings()
{
    const CString strPath = platform::GetProgramFilePath(kSettingsFileName, platform::FileUse::Write);
    BOOL bDamaged = FALSE;
    CFile file;
    if (!strPath.IsEmpty() && file.Open(strPath, CFile::modeReadWrite | CFile::modeNoInherit)) {
        BOOL bRead = FALSE;
        try {
            // Only the 16 characters and the NUL after them decide; the next three bytes may
            // hold anything.
            char szMagic[21] = {};
            if (file.Read(szMagic, 20) == 20 && std::strcmp(szMagic, BARCODE_FILE_MAGIC) == 0)
                bRead = ReadSettings(file);
        } catch (CFileException* e) {
            e->Delete();
        }
        file.Abort();
        if (bRead)
            return TRUE;
        bDamaged = TRUE;
    }
    if (bDamaged)
        ShowDamagedSettingsMessage();

    SetDefaultSettings();
    if (strPath.IsEmpty() || !file.Open(strPath, CFile::modeCreate | CFile::modeReadWrite | CFile::modeNoInherit)) {
        ShowSettingsMessage(kFileFailedText);
        return FALSE;
    }
    try {
        WriteSettings(file);
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        file.Abort();
    }
    return TRUE;
}

void CPBarCodeDlg::SaveSettings()
{
    const CString strPath = platform::GetProgramFilePath(kSettingsFileName, platform::FileUse::Write);
    CFile file;
    if (strPath.IsEmpty() || !file.Open(strPath, CFile::modeReadWrite | CFile::modeNoInherit))
        return;
    try {
        WriteSettings(file);
        // A file written by an older form may be longer; what is left of it means nothing.
        file.SetLength(file.GetPosition());
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        file.Abort();
    }
}

void CPBarCodeDlg::WriteSettings(CFile& file)
{
    CSettingsWriter w(file);
    char magic[20] = {};
    std::memcpy(magic, BARCODE_FILE_MAGIC, 16);
    w.Bytes(magic, sizeof magic);
    w.Int(m_nFileVersion);
    w.Int(m_nBarcodeType);
    w.Int(m_bBackground);
    w.Int(m_bNegative);
    w.Int(m_bReadable);
    w.Double(m_dWidthReduce);
    w.Double(m_dScale);
    w.Double(m_dMarginLeft);
    w.Double(m_dMarginRight);
    w.Double(m_dMarginTop);
    w.Double(m_dMarginBottom);
    w.Double(m_LayoutTable[BARCODE_ITF].dRatio);
    w.Double(m_LayoutTable[BARCODE_CODE39].dRatio);
    w.Double(m_LayoutTable[BARCODE_CODABAR].dRatio);
    w.Int(m_bITFCheck);
    w.Int(m_bCode39Check);
    w.Int(m_bAddMark);
    w.Int(m_bTitle);
    w.Int(m_nCodabarStart);
    w.Int(m_nCodabarStop);
    w.Bytes(m_szFontName, sizeof m_szFontName);
    w.Bytes(m_szLabel, sizeof m_szLabel);
    w.String(m_strData);
    w.Bytes(m_Foreground.GetData(), COLOR_DESCRIPTION_SIZE);
    w.Bytes(m_Background.GetData(), COLOR_DESCRIPTION_SIZE);
    w.Int(m_bSuperscript);
    w.Int(m_bISBNLine);
    w.Int(m_bISSNLine);
    w.Int(m_nResolution);
    w.Int(m_nReduceLines);
    w.String(m_strAddOn);
    w.String(m_strISBN);
    const int nCount = (m_nCode128Count >= 0 && m_nCode128Count <= CODE128_MAXTOKENS) ? m_nCode128Count : 0;
    w.Int(nCount);
    for (int i = 0; i < nCount; ++i)
        w.Int(m_nCode128Len[i]);
}

// Every field is read into a local first and checked against what the dialog can produce, so
// that a damaged file changes nothing and no value read here can later index a table.
BOOL CPBarCodeDlg::ReadSettings(CFile& file)
{
    CSettingsReader r(file);
    const int nVersion = r.AnyInt();
    const int nType = r.Int(0, BARCODE_TYPES - 1);
    const BOOL bBackground = r.Bool();
    const BOOL bNegative = r.Bool();
    const BOOL bReadable = r.Bool();
    const double dWidthReduce = r.Double(0.0, kMaxWidthReduce);
    const double dScale = r.Double(0.0, kMaxScale);
    const double dMarginLeft = r.Double(0.0, kMaxMargin);
    const double dMarginRight = r.Double(0.0, kMaxMargin);
    const double dMarginTop = r.Double(0.0, kMaxMargin);
    const double dMarginBottom = r.Double(0.0, kMaxMargin);
    const double dITFRatio = r.Double(kMinRatio, kMaxRatio);
    const double dCode39Ratio = r.Double(kMinRatio, kMaxRatio);
    const double dCodabarRatio = r.Double(kMinRatio, kMaxRatio);
    const BOOL bITFCheck = r.Bool();
    const BOOL bCode39Check = r.Bool();
    const BOOL bAddMark = r.Bool();
    const BOOL bTitle = r.Bool();
    const int nCodabarStart = r.Int(0, 3);
    const int nCodabarStop = r.Int(0, 3);
    char szFontName[sizeof m_szFontName];
    char szLabel[sizeof m_szLabel];
    r.Bytes(szFontName, sizeof szFontName);
    r.Bytes(szLabel, sizeof szLabel);
    const CString strData = r.String(kMaxDataText);
    BYTE foreground[COLOR_DESCRIPTION_SIZE];
    BYTE background[COLOR_DESCRIPTION_SIZE];
    r.Bytes(foreground, sizeof foreground);
    r.Bytes(background, sizeof background);
    const BOOL bSuperscript = r.Bool();
    const BOOL bISBNLine = r.Bool();
    const BOOL bISSNLine = r.Bool();
    const int nResolution = r.Int(0, kMaxResolution);
    const int nReduceLines = r.Int(0, 1);
    const CString strAddOn = r.String(kMaxAddOnText);
    const CString strISBN = r.String(kMaxISBNText);
    int nCode128Count = m_nCode128Count;
    int nCode128Len[CODE128_MAXTOKENS];
    std::memcpy(nCode128Len, m_nCode128Len, sizeof nCode128Len);
    if (nVersion > 1) {
        nCode128Count = r.Int(0, CODE128_MAXTOKENS);
        for (int i = 0; r.IsGood() && i < nCode128Count; ++i)
            nCode128Len[i] = r.Int(1, kMaxCode128Token);
    }
    if (!r.IsGood())
        return FALSE;

    SetBarcodeType(nType);
    m_bBackground = bBackground;
    m_bNegative = bNegative;
    m_bReadable = bReadable;
    m_dWidthReduce = dWidthReduce;
    m_dScale = dScale;
    m_dMarginLeft = dMarginLeft;
    m_dMarginRight = dMarginRight;
    m_dMarginTop = dMarginTop;
    m_dMarginBottom = dMarginBottom;
    m_LayoutTable[BARCODE_ITF].dRatio = dITFRatio;
    m_LayoutTable[BARCODE_CODE39].dRatio = dCode39Ratio;
    m_LayoutTable[BARCODE_CODABAR].dRatio = dCodabarRatio;
    m_Layout = m_LayoutTable[m_nKind];
    m_bITFCheck = bITFCheck;
    m_bCode39Check = bCode39Check;
    m_bAddMark = bAddMark;
    m_bTitle = bTitle;
    m_nCodabarStart = nCodabarStart;
    m_nCodabarStop = nCodabarStop;
    // The fields are kept as stored, bytes after the name included; only a name that fills
    // its whole field loses its last character to the terminator.
    std::memcpy(m_szFontName, szFontName, sizeof m_szFontName);
    m_szFontName[sizeof m_szFontName - 1] = '\0';
    std::memcpy(m_szLabel, szLabel, sizeof m_szLabel);
    m_szLabel[sizeof m_szLabel - 1] = '\0';
    m_strData = strData;
    m_Foreground.SetColorData(foreground);
    m_Foreground.szName[sizeof m_Foreground.szName - 1] = '\0';
    m_Background.SetColorData(background);
    m_Background.szName[sizeof m_Background.szName - 1] = '\0';
    m_bSuperscript = bSuperscript;
    m_bISBNLine = bISBNLine;
    m_bISSNLine = bISSNLine;
    m_nResolution = nResolution;
    m_nReduceLines = nReduceLines;
    m_strAddOn = strAddOn;
    m_strISBN = strISBN;
    m_nCode128Count = nCode128Count;
    std::memcpy(m_nCode128Len, nCode128Len, sizeof m_nCode128Len);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Preview state

// Control ids the record reaches.
namespace {
constexpr int IDC_DATA = 1008;
constexpr int IDC_CHECKDIGIT = 1092;
constexpr int IDC_PREVIEW = 11083;
constexpr int IDC_PREVIEWSCROLL = 11096;
constexpr int IDC_STARTCODES = 11092;
constexpr int IDC_DATACODES = 11093;
constexpr int IDC_ISBN = 11297;
constexpr int IDC_ISSN = 11298;
} // namespace

void CPBarCodeDlg::ClearPreview()
{
    if (CWnd* pFrame = GetSafeHwnd() != nullptr ? GetDlgItem(IDC_PREVIEW) : nullptr) {
        if (CDC* pDC = pFrame->GetDC()) {
            CBrush brush(m_crDisabledFace);
            pDC->FillRect(&m_rcPreviewClient, &brush);
            pFrame->ReleaseDC(pDC);
        }
    }
    m_bValid = FALSE;
    EnableOK(FALSE);
}

void CPBarCodeDlg::RedrawPreview()
{
    ClearPreview();
    m_bValid = TRUE;
    EnableOK(TRUE);
    m_bDrawPreview = TRUE;
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(&m_rcPreview, TRUE);
}

// ---------------------------------------------------------------------------------------------
// Encoding

// The data's length and characters fit the kind (the data edit's limits and filter, which a
// settings file can pass by), and Code 128 data divides into valid tokens.
BOOL CPBarCodeDlg::IsDataComplete() const
{
    const int n = m_strData.GetLength();
    if (n == 0 || m_nKind < 0 || m_nKind >= BARCODE_KINDS)
        return FALSE;
    if (m_nKind == BARCODE_ITF || m_nKind >= BARCODE_CODE39) {
        if (n > m_nDataLength[m_nKind])
            return FALSE;
    } else if (n != m_nDataLength[m_nKind]) {
        return FALSE;
    }
    if (m_nKind == BARCODE_CODE128)
        return WalkCode128Tokens(m_strData, m_nCode128Len, m_nCode128Count, nullptr, nullptr);
    for (int i = 0; i < n; ++i) {
        if (IsRefusedChar(m_strData[i]))
            return FALSE;
    }
    return TRUE;
}

static BOOL IsAddOnComplete(const CString& strAddOn)
{
    return strAddOn.GetLength() == 2 && IsDigit(strAddOn[0]) && IsDigit(strAddOn[1]);
}

void CPBarCodeDlg::EncodeBarcode()
{
    const int n = m_strData.GetLength();
    const BOOL bDataComplete = IsDataComplete();
    if (bDataComplete && (m_nBarcodeType != BARCODE_TYPE_ISSN || IsAddOnComplete(m_strAddOn))) {
        m_bValid = TRUE;
        EnableOK(TRUE);
        switch (m_nKind) {
        case BARCODE_UPCA: EncodeUPCA(); break;
        case BARCODE_UPCE: EncodeUPCE(); break;
        case BARCODE_EAN13: EncodeEAN13(); break;
        case BARCODE_EAN8: EncodeEAN8(); break;
        case BARCODE_ITF:
        case BARCODE_ITF14: EncodeITF(); break;
        case BARCODE_CODE39: EncodeCode39(); break;
        case BARCODE_CODABAR: EncodeCodabar(); break;
        case BARCODE_CODE128: EncodeCode128(); break;
        case BARCODE_CODE93: EncodeCode93(); break;
        default: break;
        }
        PreparePreviewScroll();
        m_bDrawPreview = TRUE;
        return;
    }

    m_nCode128Count = 0;
    HidePreviewScroll();
    ClearPreview();
    if (m_nBarcodeType == BARCODE_TYPE_ISSN) {
        if (n != m_nDataLength[m_nKind]) {
            ShowCheckText(CString());
            if (!m_strISSN.IsEmpty()) {
                m_strISSN.Empty();
                ShowISSNText();
            }
        } else if (bDataComplete && m_strISSN.IsEmpty()) {
            // The ISSN text can be shown before the add-on is typed.
            EncodeEAN13();
        }
    } else {
        ShowCheckText(CString());
    }
}

void CPBarCodeDlg::EncodeUPCA()
{
    m_strModules.Empty();
    int s3 = 0;
    int s1 = 0;
    for (int i = 0; i < 11; ++i)
        (i % 2 == 0 ? s3 : s1) += m_strData[i] - '0';
    const int nCheck = CheckDigitComplement(3 * s3 + s1, 10);
    ShowCheckValue(nCheck);

    for (int i = 0; i < 11; ++i)
        m_strModules += barcode::UPCDigit(m_strData[i] - '0', i < 6 ? barcode::SetA : barcode::SetC);
    m_strText = m_strData + char('0' + nCheck);
    m_strModules += barcode::UPCDigit(nCheck, barcode::SetC);
}

void CPBarCodeDlg::EncodeUPCE()
{
    m_strModules.Empty();
    int d[6];
    for (int i = 0; i < 6; ++i)
        d[i] = m_strData[i] - '0';

    // The ten UPC-A digits after the number system 0 that the six digits stand for.
    int p[10] = {};
    p[0] = d[0];
    p[1] = d[1];
    if (d[5] < 3) {
        p[2] = d[5];
        p[7] = d[2];
        p[8] = d[3];
        p[9] = d[4];
    } else if (d[5] == 3) {
        p[2] = d[2];
        p[8] = d[3];
        p[9] = d[4];
    } else if (d[5] == 4) {
        p[2] = d[2];
        p[3] = d[3];
        p[9] = d[4];
    } else {
        p[2] = d[2];
        p[3] = d[3];
        p[4] = d[4];
        p[9] = d[5];
    }
    int nSum = 0;
    for (int i = 0; i < 10; ++i)
        nSum += p[i] * (i % 2 == 0 ? 1 : 3);
    const int nCheck = CheckDigitComplement(nSum, 10);
    ShowCheckValue(nCheck);

    m_strText = "0" + m_strData + char('0' + nCheck);
    const char* pszParity = barcode::UPCEParity(nCheck);
    if (std::strlen(pszParity) != 6)
        return;
    for (int i = 0; i < 6; ++i)
        m_strModules += barcode::UPCDigit(d[i], pszParity[i] == '1' ? barcode::SetA : barcode::SetB);
}

void CPBarCodeDlg::EncodeEAN13()
{
    m_strModules.Empty();
    int sOdd = 0;
    int sEven = 0;
    for (int i = 0; i < 12; ++i)
        (i % 2 == 1 ? sOdd : sEven) += m_strData[i] - '0';
    const int nCheck = CheckDigitComplement(3 * sOdd + sEven, 10);
    ShowCheckValue(nCheck);

    if (m_nBarcodeType == BARCODE_TYPE_ISSN) {
        // "977", the seven ISSN digits and two more: the ISSN digits weighted 8 down to 2.
        int nSum = 0;
        for (int k = 8; k >= 2; --k)
            nSum += k * (m_strData[11 - k] - '0');
        const int c = (nSum % 11 == 0) ? 0 : 11 - nSum % 11;
        const char cCheck = (c == 10) ? 'X' : char('0' + c);
        m_strISSN = m_strData.Mid(3, 4) + "-" + m_strData.Mid(7, 3) + cCheck;
        ShowISSNText();
    }
    if (m_nBarcodeType == BARCODE_TYPE_ISBN)
        ShowISBNText(MakeISBNText());
    if (m_nBarcodeType == BARCODE_TYPE_ISSN && !IsAddOnComplete(m_strAddOn))
        return;

    m_strText = m_strData + char('0' + nCheck);
    const char* pszParity = barcode::EAN13Parity(m_strText[0] - '0');
    if (std::strlen(pszParity) != 6)
        return;
    for (int i = 1; i <= 6; ++i)
        m_strModules += barcode::EANDigit(m_strText[i] - '0', pszParity[i - 1] == '1' ? barcode::SetA : barcode::SetB);
    for (int i = 7; i <= 12; ++i)
        m_strModules += barcode::EANDigit(m_strText[i] - '0', barcode::SetC);

    if (m_nBarcodeType == BARCODE_TYPE_ISSN) {
        // The two-digit add-on takes its sets from its value modulo 4.
        const int a = m_strAddOn[0] - '0';
        const int b = m_strAddOn[1] - '0';
        const int v = (10 * a + b) % 4;
        m_strModules += barcode::EANDigit(a, v >= 2 ? barcode::SetB : barcode::SetA);
        m_strModules += barcode::EANDigit(b, v % 2 == 1 ? barcode::SetB : barcode::SetA);
    }
}

CString CPBarCodeDlg::MakeISBNText() const
{
    CString str;
    int k = 3;
    for (int i = 0; i < 11 && k <= 11 && k < m_strData.GetLength(); ++i) {
        if (i >= m_strISBN.GetLength() || IsDigit(m_strISBN[i]))
            str += m_strData[k++];
        else
            str += m_strISBN[i];
    }
    return str;
}

void CPBarCodeDlg::EncodeEAN8()
{
    m_strModules.Empty();
    int nSum = 0;
    for (int i = 0; i < 7; ++i)
        nSum += (m_strData[i] - '0') * (i % 2 == 0 ? 3 : 1);
    const int nCheck = CheckDigitComplement(nSum, 10);
    ShowCheckValue(nCheck);

    m_strText = m_strData + char('0' + nCheck);
    for (int i = 0; i < 8; ++i)
        m_strModules += barcode::EANDigit(m_strText[i] - '0', i < 4 ? barcode::SetA : barcode::SetC);
}

void CPBarCodeDlg::EncodeITF()
{
    m_strModules.Empty();
    if (m_bITFCheck || m_nKind == BARCODE_ITF14) {
        // Weight 3 falls on the rightmost data digit, as the symbology defines the check
        // digit; counting from the left would give another digit for data of even length,
        // which scanners reject.
        const int n = m_strData.GetLength();
        int nSum = 0;
        for (int i = 0; i < n; ++i)
            nSum += (m_strData[i] - '0') * ((n - 1 - i) % 2 == 0 ? 3 : 1);
        const int nCheck = CheckDigitComplement(nSum, 10);
        ShowCheckValue(nCheck);
        m_strText = m_strData + char('0' + nCheck);
    } else {
        m_strText = m_strData;
    }
    if (m_strText.GetLength() % 2 == 1)
        m_strText = "0" + m_strText;

    // The first digit of a pair gives the bars, the second the spaces.
    for (int i = 0; i + 1 < m_strText.GetLength(); i += 2) {
        const char* pszBars = barcode::TwoOfFive(m_strText[i] - '0');
        const char* pszSpaces = barcode::TwoOfFive(m_strText[i + 1] - '0');
        if (std::strlen(pszBars) != 5 || std::strlen(pszSpaces) != 5)
            continue;
        for (int j = 0; j < 5; ++j) {
            m_strModules += pszBars[j];
            m_strModules += pszSpaces[j];
        }
    }

    if (m_nKind == BARCODE_ITF) {
        const int n = m_strText.GetLength();
        const double r = m_Layout.dRatio;
        m_nModules[2] = 7 * n + 8;
        m_nModules[3] = m_nModules[2] + 20;
        m_dSize[3] = ((2 * r + 3) * n + 6 + r) * m_dSize[0];
        m_dSize[4] = m_dSize[3] + 20 * m_dSize[0];
    }
}

void CPBarCodeDlg::EncodeCode39()
{
    m_strData.MakeUpper();
    m_strModules.Empty();
    AppendCode39Elements(barcode::Code39Bars(43), barcode::Code39Spaces(Code39SpaceRow(43)));
    int nSum = 0;
    for (int i = 0; i < m_strData.GetLength(); ++i) {
        const int v = Code39Value(m_strData[i]);
        AppendCode39Elements(barcode::Code39Bars(v), barcode::Code39Spaces(Code39SpaceRow(v)));
        nSum += v;
    }
    int n = m_strData.GetLength();
    m_strText = "*" + m_strData;
    if (m_bCode39Check) {
        const int c = nSum % 43;
        m_strText += Code39Char(c);
        AppendCode39Elements(barcode::Code39Bars(c), barcode::Code39Spaces(Code39SpaceRow(c)));
        ++n;
        ShowCheckText(CString(Code39Char(c)));
    }
    m_strText += "*";
    AppendCode39Elements(barcode::Code39Bars(43), barcode::Code39Spaces(Code39SpaceRow(43)));

    const double r = m_Layout.dRatio;
    m_nModules[2] = 15 * n + 27;
    m_nModules[3] = m_nModules[2] + 20;
    m_dSize[3] = (n + 2) * (3 * r + 6) * m_dSize[0] + (n + 1) * m_dSize[12];
    m_dSize[4] = m_dSize[3] + 2 * m_dSize[1];
}

void CPBarCodeDlg::EncodeCodabar()
{
    CString strElements;
    int ns = 0;
    int ws = 0;
    for (int i = 0; i < m_strData.GetLength(); ++i) {
        const char c = m_strData[i];
        int nRow;
        if (IsCharInRange(c, '0', '9')) {
            nRow = c - '0';
            ++ns;
        } else if (c == '-' || c == '$') {
            nRow = (c == '-') ? 10 : 11;
            ++ns;
        } else if (c == ':' || c == '/' || c == '.' || c == '+') {
            nRow = (c == ':') ? 12 : (c == '/') ? 13 : (c == '.') ? 14 : 15;
            ++ws;
        } else {
            // Not a Codabar character (the data edit lets none through): left out.
            continue;
        }
        strElements += barcode::CodabarPattern(nRow);
    }
    m_strText = char('a' + m_nCodabarStart) + m_strData + char('a' + m_nCodabarStop);
    m_strModules = barcode::CodabarPattern(barcode::CODABAR_STARTSTOP + m_nCodabarStart);
    m_strModules += strElements;
    m_strModules += barcode::CodabarPattern(barcode::CODABAR_STARTSTOP + m_nCodabarStop);

    const double r = m_Layout.dRatio;
    m_nModules[2] = 9 * ns + 10 * (ws + 2) + 3 * (ns + ws + 1);
    m_nModules[3] = m_nModules[2] + 20;
    m_dSize[3] = (ns * (2 * r + 5) + (ws + 2) * (3 * r + 4)) * m_dSize[0] + (ns + ws + 1) * m_dSize[12];
    m_dSize[4] = m_dSize[3] + 2 * m_dSize[1];
}

void CPBarCodeDlg::EncodeCode128()
{
    m_strModules.Empty();
    int nSet = 0;
    int values[CODE128_MAXTOKENS] = {};
    if (!WalkCode128Tokens(m_strData, m_nCode128Len, m_nCode128Count, &nSet, values))
        return;
    int nSum = barcode::CODE128_STARTA + nSet;
    m_strModules += barcode::Code128Pattern(barcode::CODE128_STARTA + nSet);
    for (int i = 1; i < m_nCode128Count; ++i) {
        m_strModules += barcode::Code128Pattern(values[i]);
        nSum += i * values[i];
    }
    const int nCheck = nSum % 103;
    ShowCheckValue(nCheck);
    m_strText = m_strData;
    m_strModules += barcode::Code128Pattern(nCheck);
    m_strModules += barcode::Code128Pattern(barcode::CODE128_STOP);

    m_nModules[2] = 11 * m_nCode128Count + 24;
    m_nModules[3] = m_nModules[2] + 20;
    m_dSize[3] = m_nModules[2] * m_dSize[0];
    m_dSize[4] = m_dSize[3] + 2 * m_dSize[1];
}

void CPBarCodeDlg::EncodeCode93()
{
    m_strData.MakeUpper();
    const int n = m_strData.GetLength();
    m_strModules = barcode::Code93Pattern(barcode::CODE93_STARTSTOP);
    // The weights count from the right end of the data, C's from 1 to 20 and K's from 1 to 15
    // with C itself as K's first position.
    int nSumC = 0;
    int nSumK = 0;
    for (int i = 0; i < n; ++i) {
        const int v = Code39Value(m_strData[i]);
        m_strModules += barcode::Code93Pattern(v);
        nSumC += v * ((n - i - 1) % 20 + 1);
        nSumK += v * ((n - i) % 15 + 1);
    }
    const int c = nSumC % 47;
    const int k = (nSumK + c) % 47;
    m_strModules += barcode::Code93Pattern(c);
    m_strModules += barcode::Code93Pattern(k);
    m_strModules += barcode::Code93Pattern(barcode::CODE93_STARTSTOP);

    CString strCheck;
    strCheck += Code39Char(c);
    strCheck += Code39Char(k);
    m_strText = m_strData + strCheck;
    ShowCheckText(strCheck);

    const int m = n + 2;
    m_nModules[2] = 9 * (m + 2) + 1;
    m_nModules[3] = m_nModules[2] + 20;
    m_dSize[3] = m_nModules[2] * m_dSize[0];
    m_dSize[4] = m_dSize[3] + 2 * m_dSize[1];
}

// ---------------------------------------------------------------------------------------------
// Character functions

int CPBarCodeDlg::CheckDigitComplement(int nSum, int m)
{
    return nSum % m == 0 ? 0 : m - nSum % m;
}

BOOL CPBarCodeDlg::IsCharInRange(char c, char cLow, char cHigh)
{
    if (cHigh == '~')
        return c == cLow;
    return cLow <= c && c <= cHigh;
}

int CPBarCodeDlg::Code39Value(char c)
{
    if (IsCharInRange(c, '0', '9'))
        return c - '0';
    if (IsCharInRange(c, 'a', 'z'))
        return c - 'a' + 10;
    if (IsCharInRange(c, 'A', 'Z'))
        return c - 'A' + 10;
    switch (c) {
    case '-': return 36;
    case '.': return 37;
    case ' ': return 38;
    case '$': return 39;
    case '/': return 40;
    case '+': return 41;
    case '%': return 42;
    default: return 0;
    }
}

char CPBarCodeDlg::Code39Char(int nValue)
{
    static const char kSigns[] = "-. $/+%";
    if (nValue >= 0 && nValue <= 9)
        return char('0' + nValue);
    if (nValue >= 10 && nValue <= 35)
        return char('A' + nValue - 10);
    if (nValue >= 36 && nValue <= 42)
        return kSigns[nValue - 36];
    return '0';
}

int CPBarCodeDlg::Code39SpaceRow(int nValue)
{
    if (nValue >= 39 && nValue <= 42)
        return nValue - 35;
    if (nValue == 43)
        return 3;
    return nValue / 10;
}

void CPBarCodeDlg::AppendCode39Elements(const char* pszBars, const char* pszSpaces)
{
    if (std::strlen(pszBars) != 5 || std::strlen(pszSpaces) != 4)
        return;
    for (int i = 0; i < 4; ++i) {
        m_strModules += pszBars[i];
        m_strModules += pszSpaces[i];
    }
    m_strModules += pszBars[4];
}

BOOL CPBarCodeDlg::IsRefusedChar(char c) const
{
    switch (m_nKind) {
    case BARCODE_UPCA:
    case BARCODE_UPCE:
    case BARCODE_EAN13:
    case BARCODE_EAN8:
    case BARCODE_ITF:
    case BARCODE_ITF14:
        return !IsDigit(c);
    case BARCODE_CODE39:
    case BARCODE_CODE93:
        return !(IsDigit(c) || IsCharInRange(c, 'A', 'Z') || IsCharInRange(c, 'a', 'z') ||
                 std::strchr("-. $/+%", c) != nullptr) || c == '\0';
    case BARCODE_CODABAR:
        return !(IsDigit(c) || std::strchr("+-/:.$", c) != nullptr) || c == '\0';
    default:
        return FALSE;
    }
}

// Set C takes only digit pairs: a token of other characters has no value there rather than
// the value its character codes would compute to.
int CPBarCodeDlg::Code128Value(const CString& strToken, int nSet)
{
    const int nLen = strToken.GetLength();
    switch (nSet) {
    case 0:
        if (nLen == 1) {
            const auto c = static_cast<signed char>(strToken[0]);
            return (c >= 32 && c <= 95) ? c - 32 : -1;
        }
        for (int i = 0; i < 32; ++i) {
            if (strToken == kControlNames[i])
                return 64 + i;
        }
        return KeywordLookUp(kSetAKeywords, strToken);
    case 1:
        if (nLen == 1) {
            const auto c = static_cast<signed char>(strToken[0]);
            return (c >= 32 && c <= 126) ? c - 32 : -1;
        }
        return KeywordLookUp(kSetBKeywords, strToken);
    case 2:
        if (nLen == 2) {
            if (!IsDigit(strToken[0]) || !IsDigit(strToken[1]))
                return -1;
            return 10 * (strToken[0] - '0') + (strToken[1] - '0');
        }
        return KeywordLookUp(kSetCKeywords, strToken);
    default:
        return -1;
    }
}

// ---------------------------------------------------------------------------------------------
// Code 128 tokens

BOOL CPBarCodeDlg::WalkCode128Tokens(const CString& strText, const int* pLengths, int nCount, int* pnStartSet,
                                     int* pValues)
{
    if (pLengths == nullptr || nCount < 1 || nCount > CODE128_MAXTOKENS)
        return FALSE;
    int nTotal = 0;
    for (int i = 0; i < nCount; ++i) {
        if (pLengths[i] < 1 || pLengths[i] > kMaxCode128Token)
            return FALSE;
        nTotal += pLengths[i];
    }
    if (nTotal != strText.GetLength() || pLengths[0] != 8)
        return FALSE;
    const CString strStart = strText.Left(8);
    if (strStart != "(STARTA)" && strStart != "(STARTB)" && strStart != "(STARTC)")
        return FALSE;

    int nSet = strText[6] - 'A';
    if (pnStartSet != nullptr)
        *pnStartSet = nSet;
    int nShiftSet = -1;
    int p = 8;
    for (int i = 1; i < nCount; ++i) {
        const int nLen = pLengths[i];
        if (nLen == 8)
            return FALSE;  // only one start
        CString strToken;
        if (nLen <= 2) {
            strToken = strText.Mid(p, nLen);
        } else {
            if (strText[p] != '(' || strText[p + nLen - 1] != ')')
                return FALSE;
            strToken = strText.Mid(p + 1, nLen - 2);
        }
        const int v = Code128Value(strToken, nShiftSet >= 0 ? nShiftSet : nSet);
        if (v < 0)
            return FALSE;
        if (pValues != nullptr)
            pValues[i] = v;
        nShiftSet = -1;
        if (nLen >= 7) {
            if (strToken == "SHIFT")
                nShiftSet = (nSet == 0) ? 1 : 0;
            else
                nSet = strToken[strToken.GetLength() - 1] - 'A';
        }
        p += nLen;
    }
    return TRUE;
}

BOOL CPBarCodeDlg::EditCode128Tokens(int nMode, const CString& strEdit, int nSelStart, int nSelEnd,
                                     const CString& strItem, CString& rstrNewText)
{
    // 1. The old text and the edit's.
    const CString strOld = m_strData;
    const int nOldLen = strOld.GetLength();
    const int nNewLen = strEdit.GetLength();
    m_strData = strEdit;
    auto Refuse = [&]() {
        m_strData = strOld;
        return FALSE;
    };
    if (nSelStart < 0 || nSelEnd < nSelStart || nSelEnd > nNewLen || m_nCode128Count < 0 ||
        m_nCode128Count > CODE128_MAXTOKENS)
        return Refuse();

    int nStart = nSelStart;
    int nEnd = nSelEnd;
    BOOL bInPlace = FALSE;   // a character typed over one of the same place: no new structure
    BOOL bNewToken = TRUE;   // a new token takes the range's place
    int nTokenLen = 1;
    CString strWork;
    int nNewCount = 0;

    // 2. What typing did.
    if (nMode == CODE128_TYPED) {
        if (nNewLen == 0) {
            m_nCode128Count = 0;
            rstrNewText = strEdit;
            return TRUE;
        }
        if (nStart < 7)
            return Refuse();  // inside the start token
        if (nNewLen >= nOldLen) {
            // One character is one new token; a paste of several cannot be divided into
            // tokens here and is refused.
            if (nNewLen - nOldLen > 1)
                return Refuse();
            nNewCount = m_nCode128Count + nNewLen - nOldLen;
            bInPlace = (nNewLen == nOldLen);
            if (!(bInPlace && strEdit[nStart - 1] == '(')) {
                --nStart;
                --nEnd;
            }
        } else {
            nEnd = nStart + nOldLen - nNewLen;
            if (strEdit == strOld.Left(nStart) + strOld.Right(nNewLen - nStart))
                bNewToken = FALSE;
            else
                --nStart;
        }
        strWork = strEdit;
    } else if (nMode == CODE128_INSERT_START || nMode == CODE128_INSERT_DATA) {
        if (strItem.IsEmpty() || nSelEnd > nOldLen)
            return Refuse();
    } else {
        return Refuse();
    }

    // 3. The old tokens the range covers: from token s up to token t.
    int s = -1;
    int t = -1;
    int p = 0;
    for (int i = 0; i <= m_nCode128Count && i <= CODE128_MAXTOKENS; ++i) {
        if (s < 0 && p == nStart)
            s = i;
        if (s >= 0 && p == nEnd) {
            t = i;
            break;
        }
        if (p > nEnd || i == m_nCode128Count)
            break;
        p += m_nCode128Len[i];
    }
    if (s < 0 || t < 0)
        return Refuse();

    // 4. The text after the change and its number of tokens.
    if (nMode == CODE128_TYPED) {
        if (!bNewToken)
            nNewCount = m_nCode128Count - t + s;
        else if (nNewLen < nOldLen)
            nNewCount = m_nCode128Count - t + s + 1;
    } else {
        const CString strToken = IsDigit(strItem[0]) ? strItem : "(" + strItem + ")";
        nTokenLen = strToken.GetLength();
        strWork = strOld.Left(nStart) + strToken + strOld.Mid(nEnd);
        nNewCount = m_nCode128Count - t + s + 1;
    }

    // 5.
    if (nNewCount > CODE128_MAXTOKENS)
        return Refuse();

    // 6. The new lengths.
    std::vector<int> lengths;
    if (bInPlace) {
        lengths.assign(m_nCode128Len, m_nCode128Len + m_nCode128Count);
    } else {
        lengths.assign(m_nCode128Len, m_nCode128Len + s);
        if (bNewToken)
            lengths.push_back(nTokenLen);
        lengths.insert(lengths.end(), m_nCode128Len + t, m_nCode128Len + m_nCode128Count);
    }
    if (static_cast<int>(lengths.size()) != nNewCount || nNewCount < 1)
        return Refuse();

    // 7. One start token first, then tokens valid in their code sets.
    if (lengths[0] != 8 || (bNewToken && s != 0 && nTokenLen == 8))
        return Refuse();
    if (!WalkCode128Tokens(strWork, lengths.data(), nNewCount, nullptr, nullptr))
        return Refuse();

    // 8.
    if (!bInPlace) {
        m_nCode128Count = nNewCount;
        std::copy(lengths.begin(), lengths.end(), m_nCode128Len);
    }
    if (nMode != CODE128_TYPED)
        m_bCode128Inserted = TRUE;
    m_strData = strWork;
    rstrNewText = strWork;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Conversions for the item builder

void CPBarCodeDlg::MakeBarcodeLineEnv(LINEENV& env, double dXSize, double dYSize, int nFontLib, WORD wFontId) const
{
    env = LINEENV();
    env.m_nLineGap = 0;
    env.m_SimpleFont.SetLibFont(nFontLib, wFontId);
    env.m_SimpleFont.SetXSize(static_cast<WORD>(static_cast<SHORT>(dXSize * 4)));
    env.m_SimpleFont.SetYSize(static_cast<WORD>(static_cast<SHORT>(dYSize * 4)));
    CMYKCOLOR cmyk;
    GetColorCMYK(&m_Foreground, &cmyk);
    env.m_TextColor.C = cmyk.c;
    env.m_TextColor.M = cmyk.m;
    env.m_TextColor.Y = cmyk.y;
    env.m_TextColor.K = cmyk.k;
}

double* PointsToMillimetres(double* pdValues)
{
    for (int i = 0; i < 4; ++i)
        pdValues[i] /= kPointsPerMillimetre;
    return pdValues;
}

// ---------------------------------------------------------------------------------------------
// The window side

BOOL CPBarCodeDlg::EditCode128Tokens(int nMode)
{
    CWnd* pEdit = GetSafeHwnd() != nullptr ? GetDlgItem(IDC_DATA) : nullptr;
    if (pEdit == nullptr)
        return FALSE;
    CString strEdit;
    pEdit->GetWindowText(strEdit);
    DWORD dwStart = 0;
    DWORD dwEnd = 0;
    pEdit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    const int nStart = static_cast<int>(dwStart);
    const int nEnd = static_cast<int>(dwEnd);

    CString strItem;
    if (nMode != CODE128_TYPED) {
        const int nSel = (nMode == CODE128_INSERT_START) ? m_nStartCodeSel : m_nDataCodeSel;
        CWnd* pList = GetDlgItem(nMode == CODE128_INSERT_START ? IDC_STARTCODES : IDC_DATACODES);
        if (pList == nullptr || nSel < 0)
            return FALSE;
        const auto nLen = static_cast<int>(pList->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nSel)));
        if (nLen <= 0)
            return FALSE;
        pList->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nSel),
                           reinterpret_cast<LPARAM>(strItem.GetBuffer(nLen)));
        strItem.ReleaseBuffer();
    }

    CString strNew;
    if (!EditCode128Tokens(nMode, strEdit, nStart, nEnd, strItem, strNew))
        return FALSE;
    if (nMode != CODE128_TYPED) {
        // The token replaces the selection; the edit's change notification reads the text
        // back and encodes it.
        const CString strToken = strNew.Mid(nStart, strNew.GetLength() - strEdit.GetLength() + (nEnd - nStart));
        pEdit->SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(strToken.c_str()));
    }
    return TRUE;
}

void CPBarCodeDlg::ShowCheckValue(int nCheck)
{
    CString str;
    str.Format("%d", nCheck);
    ShowCheckText(str);
}

void CPBarCodeDlg::ShowCheckText(const CString& strCheck)
{
    if (GetSafeHwnd() != nullptr && GetDlgItem(IDC_CHECKDIGIT) != nullptr)
        SetDlgItemText(IDC_CHECKDIGIT, strCheck);
}

void CPBarCodeDlg::ShowISSNText()
{
    if (GetSafeHwnd() != nullptr && GetDlgItem(IDC_ISSN) != nullptr)
        SetDlgItemText(IDC_ISSN, m_strISSN);
}

// m_strISBN follows through the edit's change notification.
void CPBarCodeDlg::ShowISBNText(const CString& strISBN)
{
    if (GetSafeHwnd() != nullptr && GetDlgItem(IDC_ISBN) != nullptr)
        SetDlgItemText(IDC_ISBN, strISBN);
}

void CPBarCodeDlg::EnableOK(BOOL bEnable)
{
    if (CWnd* pOK = GetSafeHwnd() != nullptr ? GetDlgItem(IDOK) : nullptr)
        pOK->EnableWindow(bEnable);
}

void CPBarCodeDlg::PreparePreviewScroll()
{
    CWnd* pBar = GetSafeHwnd() != nullptr ? GetDlgItem(IDC_PREVIEWSCROLL) : nullptr;
    if (m_nModules[3] > m_rcPreviewClient.right - 1) {
        if (pBar != nullptr) {
            pBar->ShowWindow(SW_SHOW);
            pBar->SetScrollRange(SB_CTL, 0, m_nModules[3] - m_rcPreviewClient.right + 1);
            pBar->SetScrollPos(SB_CTL, 0);
        }
    } else {
        if (pBar != nullptr)
            pBar->ShowWindow(SW_HIDE);
        m_nScrollX = 0;
    }
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(&m_rcPreview, TRUE);
}

void CPBarCodeDlg::HidePreviewScroll()
{
    if (CWnd* pBar = GetSafeHwnd() != nullptr ? GetDlgItem(IDC_PREVIEWSCROLL) : nullptr)
        pBar->ShowWindow(SW_HIDE);
    m_nScrollX = 0;
}
