#include "Dudoviza/text/barcodesettings.h"

#include "Dudoviza/text/barcodefilefields.h"
#include "Dudoviza/text/barcodefont.h"
#include "Dudoviza/text/barcodekinds.h"
#include "platform/core/exception.h"
#include "platform/core/file.h"
#include "platform/core/folders.h"
#include "platform/core/savebeside.h"
#include "platform/core/stringtable.h"
#include "platform/ui/msgbox.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace barcode {

namespace {

// --- Limits of the stored values: what the dialog's edits and lists can produce; a stored
// value outside them is read as the nearest limit ---
constexpr double kMaxMargin = 500.0;
constexpr double kMaxScale = 2.0;
constexpr double kMaxWidthReduce = 99.0;
constexpr double kMinRatio = 2.0;
constexpr double kMaxRatio = 3.0;
constexpr int kMaxResolution = 99999;   // the resolution field takes five digits
constexpr int kMaxDataText = 200;       // the data edit's longest limit (Code 128)
constexpr int kMaxAddOnText = 2;
constexpr int kMaxISBNText = 11;
constexpr int kLastCodabarLetter = 3;   // "d"
constexpr int kMaxReduceLines = 1;

// The magic's 16 characters and the four bytes after them.
constexpr UINT kMagicLength = 16;
constexpr UINT kMagicFieldSize = 20;

const char kSettingsFileName[] = "barcode";

// --- The first-use values ---
constexpr int kDefaultResolution = 3600;
constexpr double kDefaultWidthReduce = 20.0;
constexpr double kDefaultRatio = 3.0;
constexpr int kDefaultCodabarStop = 1;   // "b"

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

// The fields up to the font name: type, switches, sizes, ratios, checks, Codabar letters.
void ReadLeadingFields(CFieldReader& r, Settings& s)
{
    s.nType = r.Int(0, BARCODE_TYPES - 1);
    s.bBackground = r.Bool();
    s.bNegative = r.Bool();
    s.bReadable = r.Bool();
    s.dWidthReduce = r.Double(0.0, kMaxWidthReduce);
    s.dScale = r.Double(0.0, kMaxScale);
    s.dMarginLeft = r.Double(0.0, kMaxMargin);
    s.dMarginRight = r.Double(0.0, kMaxMargin);
    s.dMarginTop = r.Double(0.0, kMaxMargin);
    s.dMarginBottom = r.Double(0.0, kMaxMargin);
    s.dITFRatio = r.Double(kMinRatio, kMaxRatio);
    s.dCode39Ratio = r.Double(kMinRatio, kMaxRatio);
    s.dCodabarRatio = r.Double(kMinRatio, kMaxRatio);
    s.bITFCheck = r.Bool();
    s.bCode39Check = r.Bool();
    s.bAddMark = r.Bool();
    s.bTitle = r.Bool();
    s.nCodabarStart = r.Int(0, kLastCodabarLetter);
    s.nCodabarStop = r.Int(0, kLastCodabarLetter);
}

// A stored colour: its 44-byte description, the name cut at its field's end.
void ReadColor(CFieldReader& r, COLORSTRUCT& color)
{
    BYTE description[COLOR_DESCRIPTION_SIZE];
    r.Bytes(description, sizeof description);
    if (!r.IsGood())
        return;
    color.SetColorData(description);
    color.szName[sizeof color.szName - 1] = '\0';
}

// The fields from the font name on. The name fields are kept as stored, bytes after the name
// included; only a name that fills its whole field loses its last character to the
// terminator.
void ReadTrailingFields(CFieldReader& r, int nVersion, Settings& s)
{
    r.Bytes(s.szFontName, sizeof s.szFontName);
    s.szFontName[sizeof s.szFontName - 1] = '\0';
    r.Bytes(s.szLabel, sizeof s.szLabel);
    s.szLabel[sizeof s.szLabel - 1] = '\0';
    s.strData = r.String(kMaxDataText);
    ReadColor(r, s.foreground);
    ReadColor(r, s.background);
    s.bSuperscript = r.Bool();
    s.bISBNLine = r.Bool();
    s.bISSNLine = r.Bool();
    s.nResolution = r.Int(0, kMaxResolution);
    s.nReduceLines = r.Int(0, kMaxReduceLines);
    s.strAddOn = r.String(kMaxAddOnText);
    s.strISBN = r.String(kMaxISBNText);
    if (nVersion > 1) {
        s.nCode128Count = r.Int(0, CODE128_MAXTOKENS);
        for (int i = 0; r.IsGood() && i < s.nCode128Count; ++i)
            s.nCode128Len[i] = r.Int(1, CODE128_MAX_TOKEN_LENGTH);
    }
}

void WriteLeadingFields(CFieldWriter& w, const Settings& s)
{
    w.Int(s.nType);
    w.Int(s.bBackground);
    w.Int(s.bNegative);
    w.Int(s.bReadable);
    w.Double(s.dWidthReduce);
    w.Double(s.dScale);
    w.Double(s.dMarginLeft);
    w.Double(s.dMarginRight);
    w.Double(s.dMarginTop);
    w.Double(s.dMarginBottom);
    w.Double(s.dITFRatio);
    w.Double(s.dCode39Ratio);
    w.Double(s.dCodabarRatio);
    w.Int(s.bITFCheck);
    w.Int(s.bCode39Check);
    w.Int(s.bAddMark);
    w.Int(s.bTitle);
    w.Int(s.nCodabarStart);
    w.Int(s.nCodabarStop);
}

void WriteTrailingFields(CFieldWriter& w, const Settings& s)
{
    w.Bytes(s.szFontName, sizeof s.szFontName);
    w.Bytes(s.szLabel, sizeof s.szLabel);
    w.String(s.strData);
    w.Bytes(s.foreground.GetData(), COLOR_DESCRIPTION_SIZE);
    w.Bytes(s.background.GetData(), COLOR_DESCRIPTION_SIZE);
    w.Int(s.bSuperscript);
    w.Int(s.bISBNLine);
    w.Int(s.bISSNLine);
    w.Int(s.nResolution);
    w.Int(s.nReduceLines);
    w.String(s.strAddOn);
    w.String(s.strISBN);
    const int nCount = (s.nCode128Count >= 0 && s.nCode128Count <= CODE128_MAXTOKENS) ? s.nCode128Count : 0;
    w.Int(nCount);
    for (int i = 0; i < nCount; ++i)
        w.Int(s.nCode128Len[i]);
}

// What reading the settings file gave.
enum class FileRead { Read, NotSettings, Damaged };

// Reads the file whole when it opens with the magic; exceptions of a short file read as a
// damaged file.
FileRead ReadSettingsFile(CFile& file, Settings& settings)
{
    try {
        // Only the 16 characters and the NUL after them decide; the next three bytes may
        // hold anything.
        char szMagic[kMagicFieldSize + 1] = {};
        if (file.Read(szMagic, kMagicFieldSize) != kMagicFieldSize || std::strcmp(szMagic, BARCODE_FILE_MAGIC) != 0)
            return FileRead::NotSettings;
        return ReadSettings(file, settings) ? FileRead::Read : FileRead::Damaged;
    } catch (CFileException* e) {
        e->Delete();
    }
    return FileRead::Damaged;
}

// Writes the settings into a new file beside the settings file and renames it over that, so
// that a write that fails (a full disk) leaves the old file whole. FALSE when the new file
// could not be made, written or put in place.
BOOL WriteSettingsBeside(const CString& strPath, const Settings& settings)
{
    const std::string strTarget = platform::ResolveSaveTarget(strPath.str());
    const CString strTemp = platform::TemporaryNameBeside(strTarget.c_str());
    CFile file;
    if (!file.Open(strTemp, CFile::modeCreate | CFile::modeWrite | CFile::modeNoInherit))
        return FALSE;
    try {
        WriteSettings(file, settings);
        file.Flush();
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        file.Abort();
        std::remove(strTemp);
        return FALSE;
    }
    if (std::rename(strTemp, strTarget.c_str()) != 0) {
        std::remove(strTemp);
        return FALSE;
    }
    return TRUE;
}

CString SettingsFilePath()
{
    return platform::GetProgramFilePath(kSettingsFileName, platform::FileUse::Write);
}

} // namespace

void SetDefaultSettings(Settings& s)
{
    s.nType = BARCODE_EAN13;
    s.nResolution = kDefaultResolution;
    s.nReduceLines = 0;
    s.bBackground = TRUE;
    s.bNegative = FALSE;
    s.bReadable = TRUE;
    s.dWidthReduce = kDefaultWidthReduce;
    s.dScale = 1.0;
    s.dMarginLeft = s.dMarginRight = s.dMarginTop = s.dMarginBottom = 0.0;
    s.dITFRatio = s.dCode39Ratio = s.dCodabarRatio = kDefaultRatio;
    s.bITFCheck = FALSE;
    s.bCode39Check = FALSE;
    s.bAddMark = FALSE;
    s.bTitle = FALSE;
    s.nCodabarStart = 0;
    s.nCodabarStop = kDefaultCodabarStop;
    // The name fields are stored whole, so what follows the name is kept defined.
    std::memset(s.szFontName, 0, sizeof s.szFontName);
    std::strcpy(s.szFontName, DEFAULT_BARCODE_FONT);
    std::memset(s.szLabel, 0, sizeof s.szLabel);
    s.strData.Empty();
    s.strAddOn.Empty();
    s.strISBN.Empty();
    SetColorCMYK(&s.foreground, "black", 0, 0, 0, 255);
    SetColorCMYK(&s.background, "white", 0, 0, 0, 0);
    s.bSuperscript = FALSE;
    s.bISBNLine = TRUE;
    s.bISSNLine = TRUE;
    s.nCode128Count = 0;
    std::memset(s.nCode128Len, 0, sizeof s.nCode128Len);
}

// Every field is read into a copy first and clamped to what the dialog can produce, so that a
// file cut short changes nothing and no value read here can later index a table.
BOOL ReadSettings(CFile& file, Settings& settings)
{
    CFieldReader r(file);
    Settings s = settings;
    const int nVersion = r.AnyInt();
    ReadLeadingFields(r, s);
    ReadTrailingFields(r, nVersion, s);
    if (!r.IsGood())
        return FALSE;
    settings = s;
    return TRUE;
}

void WriteSettings(CFile& file, const Settings& settings)
{
    CFieldWriter w(file);
    char magic[kMagicFieldSize] = {};
    std::memcpy(magic, BARCODE_FILE_MAGIC, kMagicLength);
    w.Bytes(magic, sizeof magic);
    w.Int(settings.nVersion);
    WriteLeadingFields(w, settings);
    WriteTrailingFields(w, settings);
}

BOOL LoadSettings(Settings& settings)
{
    const CString strPath = SettingsFilePath();
    CFile file;
    if (!strPath.IsEmpty() && file.Open(strPath, CFile::modeReadWrite | CFile::modeNoInherit)) {
        const FileRead read = ReadSettingsFile(file, settings);
        file.Abort();
        if (read == FileRead::Read)
            return TRUE;
        // A file that is not a settings file, an empty one too, counts as none.
        if (read == FileRead::Damaged)
            ShowDamagedSettingsMessage();
    }

    SetDefaultSettings(settings);
    if (strPath.IsEmpty() || !WriteSettingsBeside(strPath, settings)) {
        ShowSettingsMessage(kFileFailedText);
        return FALSE;
    }
    return TRUE;
}

BOOL SaveSettings(const Settings& settings)
{
    const CString strPath = SettingsFilePath();
    // Only a settings file is replaced: without one (nothing there, or a folder of its name)
    // nothing is written.
    struct stat existing {};
    if (strPath.IsEmpty() || ::stat(strPath, &existing) != 0 || !S_ISREG(existing.st_mode))
        return TRUE;
    if (WriteSettingsBeside(strPath, settings))
        return TRUE;
    ShowSettingsMessage(kFileFailedText);
    return FALSE;
}

} // namespace barcode
